// SysDateTimePick32: formats and their fields, editing the fields by keys
// (steps, wrapping, typed digits and names, the range), the check box of
// DTS_SHOWNONE, the up-down variant, and the drop-down calendar chosen from
// by keys and by the mouse, dismissed by Esc and by a click elsewhere.
#include "ControlFixture.h"

#include "win/DateTimePick.h"
#include "win/UpDown.h"

#include <string>
#include <vector>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

SYSTEMTIME At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(mo);
    st.wDay = static_cast<WORD>(d);
    st.wHour = static_cast<WORD>(h);
    st.wMinute = static_cast<WORD>(mi);
    st.wSecond = static_cast<WORD>(s);
    return st;
}

struct Change {
    UINT code;
    DWORD flags;
    std::string when;
};

class DateTimePickTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT&) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code == DTN_DATETIMECHANGE) {
                auto* nm = reinterpret_cast<NMDATETIMECHANGE*>(l);
                changes.push_back({hdr->code, nm->dwFlags, nm->dwFlags == GDT_VALID ? Format(nm->st) : "none"});
            } else if (hdr->code == DTN_DROPDOWN) {
                calendarAtDropDown = DateTime_GetMonthCal(hdr->hwndFrom);
                changes.push_back({hdr->code, 0, ""});
            } else if (hdr->code == DTN_CLOSEUP)
                changes.push_back({hdr->code, 0, ""});
            return true;
        });
    }

    static std::string Format(const SYSTEMTIME& st)
    {
        char buf[64];
        snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                 st.wSecond);
        return buf;
    }

    HWND picker(DWORD style, const char* format, const SYSTEMTIME& value)
    {
        HWND h = make(DATETIMEPICK_CLASS, "", style | WS_TABSTOP, {20, 20, 260, 44}, 300);
        if (format)
            DateTime_SetFormat(h, format);
        DateTime_SetSystemtime(h, GDT_VALID, &value);
        pump();
        changes.clear();
        return h;
    }

    static std::string value(HWND h)
    {
        SYSTEMTIME st{};
        if (DateTime_GetSystemtime(h, &st) == GDT_NONE)
            return "none";
        return Format(st);
    }

    std::vector<Change> changes;
    HWND calendarAtDropDown = nullptr;
};

TEST_F(DateTimePickTest, FormatsShowTheirFields)
{
    struct Case {
        const char* format;
        std::string shown;
    };
    const SYSTEMTIME when = At(2026, 3, 7, 14, 5, 9);
    const std::vector<Case> cases = {
        {"yyyy'-'MM'-'dd", "2026-03-07"},
        {"d/M/yy", "7/3/26"},
        {"dddd, MMMM d, yyyy", "Saturday, March 7, 2026"},
        {"ddd MMM", "Sat Mar"},
        {"HH':'mm':'ss", "14:05:09"},
        {"h:mm tt", "2:05 PM"},
        {"hh t", "02 P"},
        {"'It''s' yyyy", "It's 2026"},
        {"yyyy.MM", "2026.03"},
    };
    HWND h = picker(0, nullptr, when);
    for (const Case& c : cases) {
        DateTime_SetFormat(h, c.format);
        EXPECT_EQ(textOf(h), c.shown) << c.format;
    }
    // Back to the style's format: the locale's short date.
    DateTime_SetFormat(h, nullptr);
    char shortDate[64] = {};
    GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, shortDate, sizeof shortDate);
    EXPECT_EQ(textOf(h), shortDate);
    EXPECT_TRUE(changes.empty()) << "setting a format changes no value";
}

TEST_F(DateTimePickTest, KeysEditTheFieldInFocus)
{
    struct Case {
        std::string keys;  // R right, L left, U up, D down, H home, E end, digits and letters typed
        std::string value;
        size_t changes;
    };
    const std::vector<Case> cases = {
        {"U", "2027-12-28 09:05:00", 1},      // the year first
        {"D", "2025-12-28 09:05:00", 1},
        {"RU", "2026-01-28 09:05:00", 1},     // the month wraps and leaves the year
        {"RRU", "2026-12-29 09:05:00", 1},
        {"RRUUUU", "2026-12-01 09:05:00", 4}, // the 31st wraps to the 1st
        {"RRH", "2026-12-01 09:05:00", 1},
        {"RRE", "2026-12-31 09:05:00", 1},
        {"RRRRD", "2026-12-28 09:04:00", 1},  // the minute
        {"RRRRLU", "2026-12-28 10:05:00", 1}, // back to the hour
        {"RRRRRRR", "2026-12-28 09:05:00", 0},
        {"RR31", "2026-12-31 09:05:00", 2},   // typed: 3, then 31
        {"RR4", "2026-12-04 09:05:00", 1},    // 4 leaves no room for a second digit
        {"RR45", "2026-12-05 09:05:00", 2},
        {"2031", "2031-12-28 09:05:00", 1},   // a year takes four digits
        {"R2", "2026-02-28 09:05:00", 1},
        {"RRR23", "2026-12-28 23:05:00", 2},
        {"RRR7", "2026-12-28 07:05:00", 1},
    };
    for (const Case& c : cases) {
        HWND h = picker(0, "yyyy'-'MM'-'dd HH':'mm", At(2026, 12, 28, 9, 5));
        SetFocus(h);
        for (char k : c.keys) {
            switch (k) {
            case 'R': inject::key(VK_RIGHT); break;
            case 'L': inject::key(VK_LEFT); break;
            case 'U': inject::key(VK_UP); break;
            case 'D': inject::key(VK_DOWN); break;
            case 'H': inject::key(VK_HOME); break;
            case 'E': inject::key(VK_END); break;
            default: inject::type(std::string(1, k)); break;
            }
        }
        pump();
        EXPECT_EQ(value(h), c.value) << c.keys;
        EXPECT_EQ(changes.size(), c.changes) << c.keys;
        if (!changes.empty()) {
            EXPECT_EQ(changes.back().when, c.value) << c.keys;
        }
        DestroyWindow(h);
    }
}

TEST_F(DateTimePickTest, NamesHalvesOfTheDayAndTheRange)
{
    HWND h = picker(0, "MMMM d, yyyy h:mm tt", At(2026, 1, 31, 9, 30));
    SetFocus(h);
    inject::type("f");  // February: the 31st becomes the 28th
    pump();
    EXPECT_EQ(value(h), "2026-02-28 09:30:00");
    EXPECT_EQ(textOf(h), "February 28, 2026 9:30 AM");
    inject::type("ju");  // June, then July by the second letter
    pump();
    EXPECT_EQ(textOf(h), "June 28, 2026 9:30 AM");
    inject::type("l");
    pump();
    EXPECT_EQ(textOf(h), "July 28, 2026 9:30 AM");
    for (int i = 0; i < 5; ++i)
        inject::key(VK_RIGHT);
    inject::type("p");
    pump();
    EXPECT_EQ(value(h), "2026-07-28 21:30:00");

    // The range stops steps and typing at its ends.
    SYSTEMTIME range[2] = {At(2026, 7, 1), At(2026, 7, 30, 23, 59, 59)};
    ASSERT_TRUE(DateTime_SetRange(h, GDTR_MIN | GDTR_MAX, range));
    SYSTEMTIME back[2];
    EXPECT_EQ(DateTime_GetRange(h, back), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    for (int i = 0; i < 4; ++i)
        inject::key(VK_LEFT);  // the day
    inject::type("31");
    pump();
    EXPECT_EQ(value(h), "2026-07-30 23:59:59") << "kept at the end of the range";
    inject::key(VK_LEFT);
    inject::key(VK_UP);
    pump();
    EXPECT_EQ(value(h), "2026-07-30 23:59:59");
}

TEST_F(DateTimePickTest, ShowNoneChecksAndUnchecksTheValue)
{
    HWND h = picker(DTS_SHOWNONE, "yyyy'-'MM'-'dd", At(2026, 5, 1));
    EXPECT_EQ(value(h), "2026-05-01 00:00:00");
    SetFocus(h);
    inject::key(VK_SPACE);
    pump();
    EXPECT_EQ(value(h), "none");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].flags, static_cast<DWORD>(GDT_NONE));
    inject::key(VK_UP);
    pump();
    EXPECT_EQ(changes.size(), 1u) << "no value to step";
    inject::click(h, {9, 12});  // the check box
    pump();
    EXPECT_EQ(value(h), "2026-05-01 00:00:00");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].flags, static_cast<DWORD>(GDT_VALID));
    EXPECT_TRUE(DateTime_SetSystemtime(h, GDT_NONE, nullptr));
    EXPECT_EQ(value(h), "none");
    HWND plain = picker(0, nullptr, At(2026, 5, 1));
    EXPECT_FALSE(DateTime_SetSystemtime(plain, GDT_NONE, nullptr)) << "only with DTS_SHOWNONE";
    SYSTEMTIME bad = At(2026, 2, 30);
    EXPECT_FALSE(DateTime_SetSystemtime(plain, GDT_VALID, &bad));
}

TEST_F(DateTimePickTest, TheUpDownVariantStepsTheFieldInFocus)
{
    HWND h = picker(DTS_UPDOWN | DTS_TIMEFORMAT, "HH':'mm", At(2026, 5, 1, 10, 59));
    HWND spin = FindWindowEx(h, nullptr, UPDOWN_CLASS, nullptr);
    ASSERT_TRUE(spin);
    RECT r;
    GetClientRect(spin, &r);
    SetFocus(h);
    inject::key(VK_RIGHT);
    inject::click(spin, {r.right / 2, 3});
    pump();
    EXPECT_EQ(value(h), "2026-05-01 10:00:00") << "the minutes wrap";
    inject::click(spin, {r.right / 2, r.bottom - 3});
    pump();
    EXPECT_EQ(value(h), "2026-05-01 10:59:00");
    EXPECT_EQ(GetFocus(), h);
    EXPECT_EQ(changes.size(), 2u);
    desk->screenshot("date-time-updown.png");
}

TEST_F(DateTimePickTest, TheDropDownCalendarChoosesADate)
{
    HWND h = picker(0, "yyyy'-'MM'-'dd HH':'mm", At(2026, 12, 15, 8, 30));
    SetFocus(h);
    inject::key(VK_F4);
    pump();
    HWND cal = DateTime_GetMonthCal(h);
    ASSERT_TRUE(cal);
    EXPECT_EQ(calendarAtDropDown, cal) << "DTN_DROPDOWN comes with the calendar in place";
    EXPECT_TRUE(IsWindowVisible(cal));
    RECT me, dropped;
    GetWindowRect(h, &me);
    GetWindowRect(cal, &dropped);
    EXPECT_EQ(dropped.top, me.bottom);
    EXPECT_EQ(dropped.left, me.left);
    SYSTEMTIME shown{};
    MonthCal_GetCurSel(cal, &shown);
    EXPECT_EQ(shown.wDay, 15);
    EXPECT_EQ(GetFocus(), h) << "the focus stays in the picker";
    desk->screenshot("date-time-dropped.png");

    // Keys move the calendar's selection; Enter takes it, time kept.
    inject::key(VK_RIGHT);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    pump();
    EXPECT_FALSE(DateTime_GetMonthCal(h));
    EXPECT_FALSE(IsWindow(cal));
    EXPECT_EQ(value(h), "2026-12-23 08:30:00");
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].code, DTN_DROPDOWN);
    EXPECT_EQ(changes[1].code, DTN_DATETIMECHANGE);
    EXPECT_EQ(changes[1].when, "2026-12-23 08:30:00");
    EXPECT_EQ(changes[2].code, DTN_CLOSEUP);

    // The button drops it; a click on a date chooses that date.
    changes.clear();
    RECT c;
    GetClientRect(h, &c);
    inject::click(h, {c.right - 8, c.bottom / 2});
    pump();
    cal = DateTime_GetMonthCal(h);
    ASSERT_TRUE(cal);
    POINT at{-1, -1};
    RECT cc;
    GetClientRect(cal, &cc);
    for (int y = 0; y < cc.bottom && at.x < 0; y += 2)
        for (int x = 0; x < cc.right; x += 2) {
            MCHITTESTINFO info{};
            info.cbSize = sizeof info;
            info.pt = {x, y};
            if (MonthCal_HitTest(cal, &info) == MCHT_CALENDARDATE && info.st.wDay == 4) {
                at = {x + 3, y + 3};
                break;
            }
        }
    inject::click(cal, at);
    pump();
    EXPECT_FALSE(DateTime_GetMonthCal(h));
    EXPECT_EQ(value(h), "2026-12-04 08:30:00");
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].code, DTN_CLOSEUP);

    // Esc, and a click elsewhere, close it without a change.
    for (int way = 0; way < 2; ++way) {
        changes.clear();
        inject::chord({VK_MENU}, VK_DOWN);
        pump();
        ASSERT_TRUE(DateTime_GetMonthCal(h)) << way;
        inject::key(VK_RIGHT);
        if (way == 0)
            inject::key(VK_ESCAPE);
        else
            inject::click(parent(), {400, 300});
        pump();
        EXPECT_FALSE(DateTime_GetMonthCal(h)) << way;
        EXPECT_EQ(value(h), "2026-12-04 08:30:00") << way;
        ASSERT_EQ(changes.size(), 2u) << way;
        EXPECT_EQ(changes[1].code, DTN_CLOSEUP) << way;
    }
}

} // namespace
