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
    LatticeTipText tip {};
    tip.hdr.hwndFrom = grid.GetSafeHwnd(); // stands for the tool tip window
    tip.hdr.code = TTN_NEEDTEXT;
    area->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
    EXPECT_STREQ(tip.lpszText, "Col:2 Row:3");
}

} // namespace
