// The date cell: the month calendar opens on the button, on Enter and on
// Ctrl+Down, and the day picked by mouse or keyboard is stored as text.
//
// The cell talks to its calendar only through the month calendar's
// messages; the test gives it a small stand-in calendar of its own that
// answers them (selection, hit test, today), so that the picked days are
// known.
#include "GridTest.h"

#include "grid/LatticeCommonControls.h"
#include "grid/LatticeDateTime.h"

#include <string>

namespace {

namespace inject = win::testing::inject;

// The stand-in calendar: one month of 7 x 5 days, 20 x 16 pixels each,
// from y = 20; below them the today line.
struct StandIn {
    SYSTEMTIME selected {};
    bool refuseSelection = false;
    HWND hwnd = nullptr;
};
StandIn g_calendar;

LRESULT CALLBACK CalendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_POPUP) // not the cell's measuring probe
            g_calendar.hwnd = hwnd;
        return 0;
    case MCM_SETCURSEL:
        g_calendar.selected = *reinterpret_cast<SYSTEMTIME*>(lParam);
        return TRUE;
    case MCM_GETCURSEL:
        if (g_calendar.refuseSelection)
            return FALSE;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = g_calendar.selected;
        return TRUE;
    case MCM_GETTODAY: {
        SYSTEMTIME today {};
        today.wYear = 2027;
        today.wMonth = 1;
        today.wDay = 15;
        *reinterpret_cast<SYSTEMTIME*>(lParam) = today;
        return TRUE;
    }
    case MCM_GETMINREQRECT:
        *reinterpret_cast<RECT*>(lParam) = {0, 0, 140, 120};
        return TRUE;
    case MCM_HITTEST: {
        auto* hit = reinterpret_cast<MCHITTESTINFO*>(lParam);
        hit->uHit = 0;
        const POINT p = hit->pt;
        if (p.y >= 100) {
            hit->uHit = MCHT_TODAYLINK;
        } else if (p.y >= 20) {
            const int day = (p.y - 20) / 16 * 7 + p.x / 20 + 1;
            hit->st = g_calendar.selected;
            hit->st.wDay = static_cast<WORD>(day > 31 ? day - 31 : day);
            hit->uHit = MCHT_CALENDARDATE;
            if (day > 31) {
                hit->st.wMonth = static_cast<WORD>(hit->st.wMonth % 12 + 1);
                hit->uHit = MCHT_CALENDARDATENEXT;
            }
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RIGHT)
            ++g_calendar.selected.wDay;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class DateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = new win::testing::HeadlessDesktop(1024, 768);
        g_calendar = StandIn();
        WNDCLASS wc {};
        if (!GetClassInfo(nullptr, "GridTestCalendar", &wc)) {
            wc.lpfnWndProc = CalendarProc;
            wc.lpszClassName = "GridTestCalendar";
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
            ASSERT_TRUE(RegisterClass(&wc));
        }
        LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
        ASSERT_TRUE(frame.CreateEx(0, cls, "Dates", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        ASSERT_TRUE(other.Create("other", WS_CHILD | WS_VISIBLE, CRect(500, 350, 600, 400), &frame, 7));
        ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 300), &frame, 1));
        dates.SetCalendarClass("GridTestCalendar");
        index = grid.RegisterCellType(&dates);
        grid.SetColCount(3);
        grid.SetRowCount(4);
        CLatticeCell cell;
        grid.ReadStoredCell(1, 1, &cell);
        cell.SetTypeIndex(index);
        cell.AssignText(COleDateTime(2027, 3, 15, 0, 0, 0).Format(VAR_DATEVALUEONLY));
        grid.StoreCell(1, 1, &cell);
        grid.MoveCurrentTo(1, 1);
        grid.SetFocus();
        win::testing::pump_until_idle();
    }
    void TearDown() override
    {
        grid.DestroyWindow();
        frame.DestroyWindow();
        delete desk;
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    static std::string Day(int y, int m, int d) { return std::string(COleDateTime(y, m, d, 0, 0, 0).Format(VAR_DATEVALUEONLY)); }
    std::string Shown() { return grid.CellText(1, 1) ? grid.CellText(1, 1) : ""; }
    // Then, once the calendar is up, a click at (x, y) in it.
    void ThenClickCalendar(int x, int y)
    {
        inject::then([x, y] {
            ASSERT_NE(g_calendar.hwnd, nullptr);
            inject::click(g_calendar.hwnd, {x, y});
        });
    }
    void PressButton()
    {
        CRect r;
        grid.GetCellRect(1, 1, &r);
        inject::click(grid.GetCellArea()->GetSafeHwnd(), {r.right - 5, r.top + 5});
    }
    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CButton other;
    CLatticeCtrl grid;
    CLatticeDateTimeType dates;
    int index = -1;
};

TEST_F(DateTest, AClickedDayIsStored)
{
    PressButton();
    ThenClickCalendar(2 * 20 + 5, 20 + 16 + 5); // second week, third day: the 10th
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 10));
    EXPECT_FALSE(dates.IsCalendarOpen());
}

TEST_F(DateTest, TrailingDaysAndTheTodayLineCount)
{
    PressButton();
    ThenClickCalendar(4 * 20 + 5, 20 + 4 * 16 + 5); // day 33: the 2nd of next month
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 4, 2));
    PressButton();
    ThenClickCalendar(30, 105);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 1, 15));
}

TEST_F(DateTest, EnterTakesTheDayTheCalendarChose)
{
    grid.GetCellArea()->SetFocus();
    inject::key(VK_RETURN);
    inject::then([] { ASSERT_NE(g_calendar.hwnd, nullptr); });
    inject::key(VK_RIGHT);
    inject::key(VK_RIGHT);
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 17));
    // Ctrl+Down opens it as well.
    inject::chord({VK_CONTROL}, VK_DOWN);
    inject::key(VK_RIGHT);
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 18));
}

TEST_F(DateTest, EscapeOrAClickElsewhereStoresNothing)
{
    grid.GetCellArea()->SetFocus();
    inject::key(VK_RETURN);
    inject::key(VK_RIGHT);
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 15));
    EXPECT_FALSE(dates.IsCalendarOpen());

    int clicked = 0;
    win::testing::MessageLog log(other.GetSafeHwnd());
    PressButton();
    inject::then([this] { inject::click(other.GetSafeHwnd(), {10, 10}); });
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 15));
    clicked = static_cast<int>(log.count(WM_LBUTTONDOWN));
    EXPECT_EQ(clicked, 1) << "the click still reaches the other window";
}

TEST_F(DateTest, AnInvalidDateIsNeverStored)
{
    g_calendar.refuseSelection = true;
    grid.PutText(1, 1, "not a date");
    grid.GetCellArea()->SetFocus();
    inject::key(VK_RETURN);
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), "not a date");
}

TEST_F(DateTest, ReadOnlyCellsOpenTheCalendarButStoreNothing)
{
    CLatticeCell cell;
    grid.ReadStoredCell(1, 1, &cell);
    cell.SetReadOnly(1);
    grid.StoreCell(1, 1, &cell);
    PressButton();
    ThenClickCalendar(25, 25);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 15));
}

// A date type whose application asks for a number of months.
class CMonthsDateType : public CLatticeDateTimeType {
public:
    int columns = 1, rows = 1;
    int Notify(int typeIndex, int col, int row, int code, LPARAM param) override
    {
        if (code == LCN_CALENDAROPENING) {
            auto* info = reinterpret_cast<CLatticeCalendarInfo*>(param);
            info->columns = columns;
            info->rows = rows;
        }
        return CLatticeDateTimeType::Notify(typeIndex, col, row, code, param);
    }
};

// The calendar is as large as the months asked for; more than a year of
// months falls back to one.
TEST_F(DateTest, TheCalendarIsSizedToTheMonthsAskedFor)
{
    CMonthsDateType months;
    months.SetCalendarClass("GridTestCalendar");
    const int type = grid.RegisterCellType(&months);
    grid.PutTypeIndex(1, 1, type);
    struct Case {
        int columns, rows;
        int monthsAcross, monthsDown;
    } cases[] = {{1, 1, 1, 1}, {3, 1, 3, 1}, {2, 2, 2, 2}, {1, 3, 1, 3}, {4, 4, 1, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.columns) + "x" + std::to_string(k.rows));
        months.columns = k.columns;
        months.rows = k.rows;
        CRect shown;
        grid.GetCellArea()->SetFocus();
        inject::key(VK_RETURN);
        inject::then([&shown] {
            ASSERT_NE(g_calendar.hwnd, nullptr);
            ::GetWindowRect(g_calendar.hwnd, &shown);
        });
        inject::key(VK_ESCAPE);
        win::testing::pump_until_idle();
        // The stand-in's month is 140 x 120 and it has no font of its own.
        RECT want {0, 0, 146 * k.monthsAcross - 6, 120 * k.monthsDown};
        AdjustWindowRectEx(&want, WS_POPUP, FALSE, WS_EX_DLGMODALFRAME);
        EXPECT_EQ(shown.Width(), want.right - want.left);
        EXPECT_EQ(shown.Height(), want.bottom - want.top);
    }
    grid.DestroyWindow(); // before the type it draws with goes
}

} // namespace

// The same cell over the platform's own month calendar: the keys move the
// calendar's choice and Enter stores the day it chose.
class RealCalendarTest : public DateTest {
protected:
    void SetUp() override
    {
        DateTest::SetUp();
        dates.SetCalendarClass(nullptr);  // the common control
    }
};

TEST_F(RealCalendarTest, KeysAndEnterPickADayInTheMonthCalendar)
{
    grid.GetCellArea()->SetFocus();
    inject::key(VK_RETURN);
    inject::key(VK_RIGHT);
    inject::key(VK_DOWN);  // a week on
    inject::key(VK_RETURN);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 23));
    // Esc leaves the day as it was.
    inject::key(VK_RETURN);
    inject::key(VK_LEFT);
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    EXPECT_EQ(Shown(), Day(2027, 3, 23));
}

// Three months across under the cell, as the platform's calendar draws them.
TEST_F(RealCalendarTest, ThreeMonthsSideBySide)
{
    CMonthsDateType months;
    months.columns = 3;
    const int type = grid.RegisterCellType(&months);
    grid.PutTypeIndex(1, 1, type);
    grid.GetCellArea()->SetFocus();
    CRect one, three;
    HWND cal = nullptr;
    auto measure = [&cal](CRect* r) {
        inject::then([&cal, r] {
            cal = ::GetFocus();
            ::GetWindowRect(cal, r);
        });
    };
    months.columns = 1;
    inject::key(VK_RETURN);
    measure(&one);
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    months.columns = 3;
    inject::key(VK_RETURN);
    measure(&three);
    inject::then([] { win::testing::save_screen_png("grid-calendar-three-months.png"); });
    inject::key(VK_ESCAPE);
    win::testing::pump_until_idle();
    ASSERT_GT(one.Width(), 50);
    EXPECT_GT(three.Width(), 3 * one.Width() - 40);
    EXPECT_EQ(three.Height(), one.Height());
    EXPECT_EQ(Shown(), Day(2027, 3, 15)) << "Esc stored nothing";
    grid.DestroyWindow(); // before the type it draws with goes
}
