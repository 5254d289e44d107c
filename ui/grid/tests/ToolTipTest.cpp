// The cell area's tool tips: the tool appears on the second hit test on one
// cell, and its text comes from the grid.
#include "GridTest.h"

#include "grid/LatticeCommonControls.h"

#include <cstring>

namespace {

using gridtest::GridTest;

TEST_F(GridTest, ToolShowsOnlyWhenTwoHitTestsFindTheSameCell)
{
    MakeWindow();
    Fill(5, 5);
    CLatticeCellArea* area = grid.GetCellArea();
    TOOLINFO ti {};
    const CPoint first = CellCentre(1, 1);
    const CPoint second = CellCentre(2, 1);
    EXPECT_EQ(area->OnToolHitTest(first, &ti), -1);
    EXPECT_NE(area->OnToolHitTest(first, &ti), -1);
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(area->OnToolHitTest(second, &ti), -1) << "a new cell: the memory moves on";
    EXPECT_NE(area->OnToolHitTest(second, &ti), -1);
    EXPECT_EQ(area->OnToolHitTest(CPoint(-5, -5), &ti), -1);
}

TEST_F(GridTest, TipTextComesFromTheGrid)
{
    MakeWindow();
    Fill(5, 5);
    CLatticeCellArea* area = grid.GetCellArea();
    CPoint at = CellCentre(2, 3);
    area->ClientToScreen(&at);
    SetCursorPos(at.x, at.y);
    NMTTDISPINFO tip {};
    tip.hdr.hwndFrom = grid.GetSafeHwnd(); // stands for the tool tip window
    tip.hdr.code = TTN_NEEDTEXT;
    area->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "Col:2 Row:3");
}

} // namespace

namespace {

// Through the framework's tool tip and the real tool tip control: the mouse
// rests on a cell, the tip shows the grid's text after its delay.
TEST_F(GridTest, ATipShowsTheGridsTextWhereTheMouseRests)
{
    grid.Sheet()->m_toolTips = 1;
    MakeWindow();
    Fill(5, 5);
    win::testing::stop_clock();
    const POINT at = CellCentre(2, 3);
    auto pumpThroughTheFramework = [] {
        MSG msg;
        for (int i = 0; i < 10000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i)
            AfxGetThread()->PumpMessage();
    };
    win::testing::inject::move(Area(), at);
    win::testing::inject::move(Area(), {at.x + 1, at.y});
    win::testing::inject::move(Area(), {at.x + 2, at.y});
    pumpThroughTheFramework();
    win::testing::advance(1000);
    pumpThroughTheFramework();
    HWND tip = win::testing::shown_tool_tip();
    ASSERT_NE(tip, nullptr) << "no tool tip showed";
    // The tool that shows, and its text as the grid gave it.
    TOOLINFO ti {};
    ti.cbSize = sizeof ti;
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    char text[80] = {};
    ti.lpszText = text;
    ::SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "Col:2 Row:3");
    win::testing::run_clock();
}

} // namespace

namespace {

// The headings and the corner answer for their own cells, each with its
// section, once two hit tests find the same heading cell.
TEST_F(GridTest, HeadingsAndTheCornerAnswerForTheirCells)
{
    MakeWindow();
    Fill(5, 5);
    struct Case {
        CWnd* window;
        CPoint point;
        const char* text;
    };
    CRect top, side;
    grid.GetTopHeading()->GetClientRect(top);
    grid.GetSideHeading()->GetClientRect(side);
    const CPoint aboveColumn2(CellCentre(2, 1).x, top.Height() / 2);
    const CPoint besideRow3(side.Width() / 2, CellCentre(1, 3).y);
    const Case cases[] = {
        {grid.GetTopHeading(), aboveColumn2, "Col:2 Row:-1"},
        {grid.GetSideHeading(), besideRow3, "Col:-1 Row:3"},
        {grid.GetCornerButton(), CPoint(2, 2), "Col:-1 Row:-1"},
    };
    for (const Case& c : cases) {
        TOOLINFO ti {};
        EXPECT_EQ(c.window->OnToolHitTest(c.point, &ti), -1) << c.text;
        EXPECT_NE(c.window->OnToolHitTest(c.point, &ti), -1) << c.text;
        CPoint at = c.point;
        c.window->ClientToScreen(&at);
        SetCursorPos(at.x, at.y);
        NMTTDISPINFO tip {};
        tip.hdr.hwndFrom = grid.GetSafeHwnd();
        tip.hdr.code = TTN_NEEDTEXT;
        c.window->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        EXPECT_STREQ(tip.lpszText, c.text);
    }
}

} // namespace

namespace {

// The fixture's grid is made before the desktop whose metrics give the bars
// their size.
void ShowScrollBars(CLatticeSheetInfo* sheet)
{
    sheet->m_vScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    sheet->m_hScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
}

// With the sheet's hints on, the scroll bars are tools whose tip tells the
// first row (column) in view; without them they are none.
TEST_F(GridTest, ScrollBarTipsTellTheFirstRowAndColumnInView)
{
    grid.Sheet()->m_vHint = 1;
    grid.Sheet()->m_hHint = 1;
    ShowScrollBars(grid.Sheet());
    MakeWindow();
    Fill(60, 500);
    grid.RecalcLayout();
    grid.SetTopRow(41);
    grid.SetLeftCol(7);
    Pump();
    struct Case {
        CWnd* bar;
        const char* text;
    } cases[] = {{grid.GetVScrollBar(), "42"}, {grid.GetHScrollBar(), "8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CRect client;
        c.bar->GetClientRect(&client);
        ASSERT_FALSE(client.IsRectEmpty());
        TOOLINFO ti {};
        EXPECT_NE(c.bar->OnToolHitTest(client.CenterPoint(), &ti), -1);
        EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACK);
        NMTTDISPINFO tip {};
        tip.hdr.hwndFrom = grid.GetSafeHwnd();
        tip.hdr.code = TTN_NEEDTEXT;
        c.bar->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
        EXPECT_STREQ(tip.lpszText, c.text);
    }
    grid.Sheet()->m_vHint = 0;
    CRect client;
    grid.GetVScrollBar()->GetClientRect(&client);
    TOOLINFO ti {};
    EXPECT_EQ(grid.GetVScrollBar()->OnToolHitTest(client.CenterPoint(), &ti), -1);
}

// Through the framework and the real tool tip control: the mouse rests on
// the vertical bar and its tip shows.
TEST_F(GridTest, ATipShowsOverTheVerticalScrollBar)
{
    grid.Sheet()->m_vHint = 1;
    ShowScrollBars(grid.Sheet());
    MakeWindow();
    Fill(5, 500);
    grid.RecalcLayout();
    grid.SetTopRow(99);
    Pump();
    win::testing::stop_clock();
    CRect client;
    grid.GetVScrollBar()->GetClientRect(&client);
    const POINT at = client.CenterPoint();
    auto pumpThroughTheFramework = [] {
        MSG msg;
        for (int i = 0; i < 10000 && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i)
            AfxGetThread()->PumpMessage();
    };
    HWND bar = grid.GetVScrollBar()->GetSafeHwnd();
    win::testing::inject::move(bar, at);
    win::testing::inject::move(bar, {at.x, at.y + 1});
    pumpThroughTheFramework();
    win::testing::advance(1000);
    pumpThroughTheFramework();
    HWND tip = win::testing::shown_tool_tip();
    ASSERT_NE(tip, nullptr) << "no tool tip showed";
    TOOLINFO ti {};
    ti.cbSize = sizeof ti;
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    char text[80] = {};
    ti.lpszText = text;
    ::SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&ti));
    EXPECT_STREQ(text, "100");
    win::testing::pump_until_idle();
    win::testing::save_screen_png("grid-scrollbar-tip.png");
    win::testing::run_clock();
}

} // namespace
