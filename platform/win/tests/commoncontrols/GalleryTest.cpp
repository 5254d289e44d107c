// The common controls gallery headless: every control of this family in one
// dialog from a resource script, driven by injected input, and screenshots
// of what a person would see (the date-time picker's calendar dropped down
// included).
#include "data/CommonControlsIds.h"
#include "gallery/Gallery.h"

#include "win/Animate.h"
#include "win/DateTimePick.h"
#include "win/MonthCal.h"
#include "win/ReBar.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace inject = win::testing::inject;

namespace {

SYSTEMTIME Day()
{
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 15;
    return st;
}

POINT Centre(HWND h)
{
    RECT r;
    GetClientRect(h, &r);
    return POINT{r.right / 2, r.bottom / 2};
}

TEST(CommonControlsGallery, HoldsEveryControlAndAnswersTheUser)
{
    win::testing::HeadlessDesktop desk(1024, 768);
    ccgallery::Log log;
    HWND dlg = ccgallery::Create(nullptr, &log, Day());
    ASSERT_TRUE(dlg);
    win::testing::pump_dialog(dlg);
    std::set<std::string> classes;
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[40];
        GetClassName(c, cls, sizeof cls);
        classes.insert(cls);
    }
    for (const char* cls : {"msctls_progress32", "msctls_updown32", "SysDateTimePick32", "SysMonthCal32",
                            "SysAnimate32", "ReBarWindow32"})
        EXPECT_TRUE(classes.count(cls)) << cls;
    HWND rebar = GetDlgItem(dlg, IDC_CC_REBAR);
    EXPECT_EQ(SendMessage(rebar, RB_GETBANDCOUNT, 0, 0), 2);
    EXPECT_TRUE(Animate_IsPlaying(GetDlgItem(dlg, IDC_CC_ANIMATE)));
    win::testing::advance(450);
    desk.screenshot("commoncontrols-gallery.png");

    // Step the progress bar, the up-down twice, a date in the calendar.
    inject::click(GetDlgItem(dlg, IDC_CC_STEP), Centre(GetDlgItem(dlg, IDC_CC_STEP)));
    HWND spin = GetDlgItem(dlg, IDC_CC_SPIN);
    RECT sr;
    GetClientRect(spin, &sr);
    inject::click(spin, {sr.right / 2, 3});
    inject::click(spin, {sr.right / 2, 3});
    POINT day22 = ccgallery::DatePoint(GetDlgItem(dlg, IDC_CC_CALENDAR), 2026, 12, 22);
    inject::click(day22);
    // The date picker's calendar, dropped by its button and chosen from by keys.
    HWND date = GetDlgItem(dlg, IDC_CC_DATE);
    RECT dr;
    GetClientRect(date, &dr);
    inject::click(date, {dr.right - 6, dr.bottom / 2});
    inject::then([&] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            DispatchMessage(&msg);
        desk.screenshot("commoncontrols-gallery-dropped.png");
    });
    inject::key(VK_RIGHT);
    inject::key(VK_RETURN);
    // The second band dragged below the first.
    RECT band{};
    SendMessage(rebar, RB_GETRECT, 1, reinterpret_cast<LPARAM>(&band));
    inject::drag(rebar, {band.left + 3, (band.top + band.bottom) / 2}, {band.left + 3, band.bottom + 8});
    win::testing::pump_dialog(dlg);
    desk.screenshot("commoncontrols-gallery-after.png");
    inject::click(GetDlgItem(dlg, IDOK), Centre(GetDlgItem(dlg, IDOK)));
    win::testing::pump_until_idle();
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_EQ(log.events, (std::vector<std::string>{"progress: 40", "spin: 6", "spin: 7", "calendar: 2026-12-22",
                                                    "date: 2026-12-16", "bands moved"}));
    EXPECT_EQ(log.finalState, (std::vector<std::string>{"progress: 40", "spin: 7", "date: 2026-12-16",
                                                        "time: 09:30:00", "calendar: 2026-12-22", "bands: 2 rows"}));
}

} // namespace
