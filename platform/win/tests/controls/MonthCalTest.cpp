// SysMonthCal32: where the hit codes lie and which dates they name, the
// notifications of clicks (a neighbour month's date scrolling to it), the
// keys, the range stopping both, the arrows scrolling and repeating on the
// clock, several months in a wide window, bold days and the look.
#include "ControlFixture.h"

#include "win/MonthCal.h"
#include "win/UpDown.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace ctltest;
namespace inject = win::testing::inject;

namespace {

SYSTEMTIME Date(int y, int m, int d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    return st;
}

std::string Text(const SYSTEMTIME& st)
{
    char buf[32];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
    return buf;
}

struct Note {
    UINT code;
    std::string start;
    std::string end;
};

class MonthCalTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        on(WM_NOTIFY, [this](HWND, UINT, WPARAM, LPARAM l, LRESULT&) {
            auto* hdr = reinterpret_cast<NMHDR*>(l);
            if (hdr->code == MCN_SELCHANGE || hdr->code == MCN_SELECT) {
                auto* nm = reinterpret_cast<NMSELCHANGE*>(l);
                notes.push_back({hdr->code, Text(nm->stSelStart), Text(nm->stSelEnd)});
            } else if (hdr->code == MCN_GETDAYSTATE) {
                auto* nm = reinterpret_cast<NMDAYSTATE*>(l);
                dayStateAsked.push_back(Text(nm->stStart) + " x" + std::to_string(nm->cDayState));
                for (int i = 0; i < nm->cDayState; ++i)
                    nm->prgDayState[i] = 1u << 9;  // the 10th of every month
            }
            return true;
        });
    }

    // A calendar of its own minimum size (or `months` wide) on 15 December
    // 2026, today the 28th, weeks from Monday.
    HWND calendar(DWORD style = 0, int months = 1)
    {
        HWND h = make(MONTHCAL_CLASS, "", style | WS_TABSTOP, {10, 10, 300, 300}, 200);
        RECT r{};
        EXPECT_TRUE(MonthCal_GetMinReqRect(h, &r));
        SetWindowPos(h, nullptr, 0, 0, r.right * months + 8 * (months - 1), r.bottom, SWP_NOMOVE | SWP_NOZORDER);
        SYSTEMTIME today = Date(2026, 12, 28);
        MonthCal_SetToday(h, &today);
        send(h, MCM_SETFIRSTDAYOFWEEK, 0, 0);
        SYSTEMTIME sel[2] = {Date(2026, 12, 15), Date(2026, 12, 15)};
        if (style & MCS_MULTISELECT)
            EXPECT_TRUE(send(h, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(sel)));
        else
            EXPECT_TRUE(MonthCal_SetCurSel(h, sel));
        pump();
        notes.clear();
        return h;
    }

    static MCHITTESTINFO hit(HWND h, POINT pt)
    {
        MCHITTESTINFO info{};
        info.cbSize = sizeof info;
        info.pt = pt;
        MonthCal_HitTest(h, &info);
        return info;
    }

    // The centre of the cell the calendar shows `date` in with `code`.
    static POINT where(HWND h, const SYSTEMTIME& date, UINT code = MCHT_CALENDARDATE)
    {
        RECT c;
        GetClientRect(h, &c);
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < c.bottom; y += 2)
            for (int x = 0; x < c.right; x += 2) {
                MCHITTESTINFO i = hit(h, {x, y});
                if (i.uHit == code && Text(i.st) == Text(date)) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        EXPECT_GT(n, 0) << Text(date);
        return n ? POINT{static_cast<int>(sx / n), static_cast<int>(sy / n)} : POINT{-1, -1};
    }

    static std::string selection(HWND h)
    {
        SYSTEMTIME st{};
        MonthCal_GetCurSel(h, &st);
        return Text(st);
    }

    static std::string firstShown(HWND h)
    {
        SYSTEMTIME range[2];
        send(h, MCM_GETMONTHRANGE, GMR_VISIBLE, reinterpret_cast<LPARAM>(range));
        return Text(range[0]);
    }

    std::vector<Note> notes;
    std::vector<std::string> dayStateAsked;
};

TEST_F(MonthCalTest, HitCodesCoverTheMonthAndNameTheirDates)
{
    HWND cal = calendar(MCS_WEEKNUMBERS);
    RECT c;
    GetClientRect(cal, &c);
    std::map<UINT, std::set<std::string>> dates;
    std::map<UINT, POINT> firstPoint;
    for (int y = 0; y < c.bottom; y += 2)
        for (int x = 0; x < c.right; x += 2) {
            MCHITTESTINFO i = hit(cal, {x, y});
            EXPECT_EQ(static_cast<UINT>(send(cal, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&i))), i.uHit);
            if (!firstPoint.count(i.uHit))
                firstPoint[i.uHit] = {x, y};
            if (i.uHit & MCHT_CALENDAR)
                dates[i.uHit].insert(Text(i.st));
        }
    for (UINT code : {MCHT_TITLEBK, MCHT_TITLEMONTH, MCHT_TITLEYEAR, MCHT_TITLEBTNPREV, MCHT_TITLEBTNNEXT,
                      MCHT_CALENDARDAY, MCHT_CALENDARDATE, MCHT_CALENDARDATEPREV, MCHT_CALENDARDATENEXT,
                      MCHT_CALENDARWEEKNUM, MCHT_TODAYLINK})
        EXPECT_TRUE(firstPoint.count(code)) << std::hex << code;
    // December 2026 starts on a Tuesday: with weeks from Monday, the 30th
    // of November comes first and six weeks reach the 10th of January.
    EXPECT_EQ(dates[MCHT_CALENDARDATE].size(), 31u);
    EXPECT_EQ(*dates[MCHT_CALENDARDATE].begin(), "2026-12-01");
    EXPECT_EQ(dates[MCHT_CALENDARDATEPREV], (std::set<std::string>{"2026-11-30"}));
    EXPECT_EQ(dates[MCHT_CALENDARDATENEXT].size(), 10u);
    EXPECT_EQ(*dates[MCHT_CALENDARDATENEXT].rbegin(), "2027-01-10");
    // The weekday names carry the dates of the first row, Monday first.
    EXPECT_EQ(dates[MCHT_CALENDARDAY].size(), 7u);
    EXPECT_EQ(*dates[MCHT_CALENDARDAY].begin(), "2026-11-30");
    EXPECT_EQ(dates[MCHT_CALENDARWEEKNUM].size(), 6u);
    // In the title the month comes before the year, the arrows at its ends.
    EXPECT_LT(firstPoint[MCHT_TITLEBTNPREV].x, firstPoint[MCHT_TITLEMONTH].x);
    EXPECT_LT(firstPoint[MCHT_TITLEMONTH].x, firstPoint[MCHT_TITLEYEAR].x);
    EXPECT_LT(firstPoint[MCHT_TITLEYEAR].x, firstPoint[MCHT_TITLEBTNNEXT].x);
    EXPECT_GT(firstPoint[MCHT_TODAYLINK].y, firstPoint[MCHT_CALENDARDATENEXT].y);
    EXPECT_EQ(hit(cal, {-5, 10}).uHit, static_cast<UINT>(MCHT_NOWHERE));

    // One cell's dates lie in order: the 16th right of the 15th, the 22nd below.
    POINT d15 = where(cal, Date(2026, 12, 15)), d16 = where(cal, Date(2026, 12, 16)),
          d22 = where(cal, Date(2026, 12, 22));
    EXPECT_GT(d16.x, d15.x);
    EXPECT_EQ(d16.y, d15.y);
    EXPECT_EQ(d22.x, d15.x);
    EXPECT_GT(d22.y, d15.y);
    desk->screenshot("month-calendar.png");
}

TEST_F(MonthCalTest, ClicksSelectAndNotifyADateOfTheNextMonthScrollsThere)
{
    HWND cal = calendar();
    inject::click(cal, where(cal, Date(2026, 12, 3)));
    pump();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, MCN_SELCHANGE);
    EXPECT_EQ(notes[0].start, "2026-12-03");
    EXPECT_EQ(notes[0].end, "2026-12-03");
    EXPECT_EQ(notes[1].code, MCN_SELECT);
    EXPECT_EQ(selection(cal), "2026-12-03");
    EXPECT_EQ(GetFocus(), cal);

    notes.clear();
    // The view moves to January only once the button is up: until then the
    // pressed point still names the 2nd of January (a caller hit-tests the
    // release there).
    const POINT jan2 = where(cal, Date(2027, 1, 2), MCHT_CALENDARDATENEXT);
    inject::move(cal, jan2);
    inject::press();
    pump();
    MCHITTESTINFO atRelease = hit(cal, jan2);
    EXPECT_EQ(atRelease.uHit, static_cast<UINT>(MCHT_CALENDARDATENEXT));
    EXPECT_EQ(Text(atRelease.st), "2027-01-02");
    EXPECT_EQ(firstShown(cal), "2026-12-01");
    inject::release();
    pump();
    EXPECT_EQ(selection(cal), "2027-01-02");
    EXPECT_EQ(firstShown(cal), "2027-01-01");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].code, MCN_SELECT);

    // The today line selects today.
    notes.clear();
    RECT c;
    GetClientRect(cal, &c);
    POINT todayLink{-1, -1};
    for (int y = c.bottom - 1; y > 0 && todayLink.x < 0; --y)
        for (int x = 0; x < c.right; ++x)
            if (hit(cal, {x, y}).uHit == MCHT_TODAYLINK) {
                todayLink = {x + 20, y - 3};
                break;
            }
    inject::click(cal, todayLink);
    pump();
    EXPECT_EQ(selection(cal), "2026-12-28");
    EXPECT_EQ(firstShown(cal), "2026-12-01");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].code, MCN_SELECT);

    // A drag moves the selection with the pointer; the release selects.
    notes.clear();
    inject::drag(cal, where(cal, Date(2026, 12, 7)), where(cal, Date(2026, 12, 9)));
    pump();
    EXPECT_EQ(selection(cal), "2026-12-09");
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().code, MCN_SELECT);
    EXPECT_EQ(notes.back().start, "2026-12-09");
}

TEST_F(MonthCalTest, KeysMoveTheSelectionAndTheRangeStopsThem)
{
    HWND cal = calendar();
    SetFocus(cal);
    struct Case {
        std::vector<int> keys;  // a chord: modifiers first
        std::string selected;
        std::string first;
    };
    const std::vector<Case> cases = {
        {{VK_LEFT}, "2026-12-14", "2026-12-01"},
        {{VK_RIGHT}, "2026-12-16", "2026-12-01"},
        {{VK_UP}, "2026-12-08", "2026-12-01"},
        {{VK_DOWN}, "2026-12-22", "2026-12-01"},
        {{VK_PRIOR}, "2026-11-15", "2026-11-01"},
        {{VK_NEXT}, "2027-01-15", "2027-01-01"},
        {{VK_CONTROL, VK_NEXT}, "2027-12-15", "2027-12-01"},
        {{VK_CONTROL, VK_PRIOR}, "2025-12-15", "2025-12-01"},
        {{VK_HOME}, "2026-12-01", "2026-12-01"},
        {{VK_END}, "2026-12-31", "2026-12-01"},
    };
    for (const Case& c : cases) {
        SYSTEMTIME start = Date(2026, 12, 15);
        MonthCal_SetCurSel(cal, &start);
        notes.clear();
        if (c.keys.size() == 2)
            inject::chord({c.keys[0]}, c.keys[1]);
        else
            inject::key(c.keys[0]);
        pump();
        EXPECT_EQ(selection(cal), c.selected) << "key " << c.keys.back();
        EXPECT_EQ(firstShown(cal), c.first) << "key " << c.keys.back();
        ASSERT_EQ(notes.size(), 1u) << "key " << c.keys.back();
        EXPECT_EQ(notes[0].code, MCN_SELCHANGE);
        EXPECT_EQ(notes[0].start, c.selected);
    }

    // 10 to 20 December: keys, clicks and the arrows stop at its ends.
    SYSTEMTIME range[2] = {Date(2026, 12, 10), Date(2026, 12, 20)};
    ASSERT_TRUE(MonthCal_SetRange(cal, GDTR_MIN | GDTR_MAX, range));
    SYSTEMTIME back[2];
    EXPECT_EQ(MonthCal_GetRange(cal, back), static_cast<DWORD>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(Text(back[1]), "2026-12-20");
    SYSTEMTIME outside = Date(2026, 12, 25);
    EXPECT_FALSE(MonthCal_SetCurSel(cal, &outside));
    EXPECT_EQ(selection(cal), "2026-12-20") << "the 31st moved into the range";
    inject::key(VK_DOWN);
    pump();
    EXPECT_EQ(selection(cal), "2026-12-20");
    inject::key(VK_HOME);
    pump();
    EXPECT_EQ(selection(cal), "2026-12-10");
    inject::key(VK_NEXT);
    pump();
    EXPECT_EQ(firstShown(cal), "2026-12-01");
    EXPECT_EQ(selection(cal), "2026-12-20");
    notes.clear();
    inject::click(cal, where(cal, Date(2026, 12, 5)));
    pump();
    EXPECT_EQ(selection(cal), "2026-12-20") << "a date outside the range is not taken";
    EXPECT_TRUE(notes.empty() || notes[0].code != MCN_SELCHANGE);
}

TEST_F(MonthCalTest, ArrowsScrollTheMonthsAndRepeatWhileHeld)
{
    HWND cal = calendar(0, 2);
    EXPECT_EQ(send(cal, MCM_GETMONTHRANGE, GMR_VISIBLE, 0), 2) << "a window twice as wide shows two months";
    EXPECT_EQ(send(cal, MCM_GETMONTHDELTA), 2);
    RECT c;
    GetClientRect(cal, &c);
    POINT next{-1, -1};
    for (int x = c.right - 1; x > c.right / 2 && next.x < 0; --x)
        for (int y = 0; y < 40; ++y)
            if (hit(cal, {x, y}).uHit == MCHT_TITLEBTNNEXT) {
                next = {x - 4, y + 4};
                break;
            }
    ASSERT_GE(next.x, 0);
    send(cal, MCM_SETMONTHDELTA, 1);
    inject::move(cal, next);
    inject::press();
    pump();
    EXPECT_EQ(firstShown(cal), "2027-01-01");
    EXPECT_EQ(selection(cal), "2027-01-15") << "the selection moves with the months";
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, MCN_SELCHANGE);
    win::testing::advance(500);
    EXPECT_EQ(firstShown(cal), "2027-02-01");
    win::testing::advance(500);
    EXPECT_EQ(firstShown(cal), "2027-04-01");
    inject::release();
    pump();
    win::testing::advance(1000);
    EXPECT_EQ(firstShown(cal), "2027-04-01");
    EXPECT_EQ(selection(cal), "2027-04-15");
    // The wheel: a month a notch, towards the past when turned away.
    inject::wheel(cal, {20, 60}, -2 * WHEEL_DELTA);
    pump();
    EXPECT_EQ(firstShown(cal), "2027-06-01");
    inject::wheel(cal, {20, 60}, WHEEL_DELTA);
    pump();
    EXPECT_EQ(firstShown(cal), "2027-05-01");
    EXPECT_EQ(selection(cal), "2027-05-15");
    desk->screenshot("month-calendar-two.png");
}

TEST_F(MonthCalTest, TheTitleChoosesAMonthFromAMenuAndStepsTheYear)
{
    HWND cal = calendar();
    RECT c;
    GetClientRect(cal, &c);
    POINT month{-1, -1}, year{-1, -1};
    for (int y = 0; y < 40 && (month.x < 0 || year.x < 0); ++y)
        for (int x = 0; x < c.right; ++x) {
            UINT code = hit(cal, {x, y}).uHit;
            if (code == MCHT_TITLEMONTH && month.x < 0)
                month = {x + 2, y + 2};
            if (code == MCHT_TITLEYEAR && year.x < 0)
                year = {x + 2, y + 2};
        }
    ASSERT_GE(month.x, 0);
    ASSERT_GE(year.x, 0);

    // The menu of months: the third is March, of the year shown.
    inject::click(cal, month);
    for (int i = 0; i < 3; ++i)
        inject::key(VK_DOWN);
    inject::then([&] {
        MSG msg;
        while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
            DispatchMessage(&msg);
        desk->screenshot("month-calendar-month-menu.png");
    });
    inject::key(VK_RETURN);
    pump();
    EXPECT_EQ(firstShown(cal), "2026-03-01");
    EXPECT_EQ(selection(cal), "2026-03-15");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, MCN_SELCHANGE);

    // The year: an up-down beside it, a year a click.
    inject::click(cal, year);
    pump();
    HWND spin = FindWindowEx(cal, nullptr, UPDOWN_CLASS, nullptr);
    ASSERT_TRUE(spin);
    EXPECT_TRUE(IsWindowVisible(spin));
    RECT sr;
    GetClientRect(spin, &sr);
    inject::click(spin, {sr.right / 2, 2});
    inject::click(spin, {sr.right / 2, 2});
    inject::click(spin, {sr.right / 2, sr.bottom - 2});
    pump();
    desk->screenshot("month-calendar-year-spin.png");
    EXPECT_EQ(firstShown(cal), "2027-03-01");
    EXPECT_EQ(selection(cal), "2027-03-15");
    // Anything else puts it away.
    inject::click(cal, where(cal, Date(2027, 3, 10)));
    pump();
    EXPECT_FALSE(IsWindowVisible(spin));
    EXPECT_EQ(selection(cal), "2027-03-10");
}

TEST_F(MonthCalTest, StyleChangesResizeTheMonths)
{
    HWND cal = calendar();
    RECT plain{}, weeks{}, noToday{};
    MonthCal_GetMinReqRect(cal, &plain);
    SetWindowLong(cal, GWL_STYLE, GetWindowLong(cal, GWL_STYLE) | MCS_WEEKNUMBERS);
    MonthCal_GetMinReqRect(cal, &weeks);
    EXPECT_GT(weeks.right, plain.right) << "room for the week numbers";
    EXPECT_EQ(weeks.bottom, plain.bottom);
    SetWindowLong(cal, GWL_STYLE, GetWindowLong(cal, GWL_STYLE) | MCS_NOTODAY);
    MonthCal_GetMinReqRect(cal, &noToday);
    EXPECT_LT(noToday.bottom, weeks.bottom) << "no today line";
    SetWindowPos(cal, nullptr, 0, 0, noToday.right, noToday.bottom, SWP_NOMOVE | SWP_NOZORDER);
    bool weekNumbers = false;
    for (int y = 0; y < noToday.bottom && !weekNumbers; y += 2)
        weekNumbers = hit(cal, {4, y}).uHit == static_cast<UINT>(MCHT_CALENDARWEEKNUM);
    EXPECT_TRUE(weekNumbers);
}

TEST_F(MonthCalTest, AMultipleSelectionStretchesWithShiftUpToItsLimit)
{
    HWND cal = calendar(MCS_MULTISELECT);
    SYSTEMTIME sel[2] = {Date(2026, 12, 15), Date(2026, 12, 15)};
    ASSERT_TRUE(send(cal, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(sel)));
    send(cal, MCM_SETMAXSELCOUNT, 5);
    SetFocus(cal);
    inject::chord({VK_SHIFT}, VK_RIGHT);
    inject::chord({VK_SHIFT}, VK_RIGHT);
    pump();
    SYSTEMTIME got[2];
    send(cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got));
    EXPECT_EQ(Text(got[0]), "2026-12-15");
    EXPECT_EQ(Text(got[1]), "2026-12-17");
    // Shift+click beyond the limit stops at five days.
    inject::key_down(VK_SHIFT);
    inject::click(cal, where(cal, Date(2026, 12, 25)));
    inject::key_up(VK_SHIFT);
    pump();
    send(cal, MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(got));
    EXPECT_EQ(Text(got[0]), "2026-12-15");
    EXPECT_EQ(Text(got[1]), "2026-12-19");
    SYSTEMTIME tooLong[2] = {Date(2026, 12, 1), Date(2026, 12, 9)};
    EXPECT_FALSE(send(cal, MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(tooLong)));
}

TEST_F(MonthCalTest, DayStateIsAskedForTheMonthsShownAndDrawsThoseDaysBold)
{
    HWND cal = calendar(MCS_DAYSTATE);
    ASSERT_FALSE(dayStateAsked.empty());
    // November's last day and January's first ten are shown: three months.
    EXPECT_EQ(dayStateAsked.back(), "2026-11-01 x3");
    SYSTEMTIME range[2];
    EXPECT_EQ(send(cal, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(range)), 3);
    EXPECT_EQ(Text(range[0]), "2026-11-30");
    EXPECT_EQ(Text(range[1]), "2027-01-10");
    // The 10th is drawn in a heavier face than the 11th, its neighbour.
    POINT p10 = where(cal, Date(2026, 12, 10)), p11 = where(cal, Date(2026, 12, 17));
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    int bold = CountColor(cal, {p10.x - 10, p10.y - 7, p10.x + 10, p10.y + 7}, ink);
    int plain = CountColor(cal, {p11.x - 10, p11.y - 7, p11.x + 10, p11.y + 7}, ink);
    EXPECT_GT(bold, plain);
}

} // namespace
