// What the cell area shows: scrolling by copying gives the same picture as
// drawing everything, hidden rows and columns take no room, the blank
// margin takes the section colour.
#include "GridTest.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using gridtest::GridTest;

// The cell area's pixels, row by row.
std::vector<COLORREF> Pixels(HWND area, int width, int height, int step = 3)
{
    std::vector<COLORREF> px;
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step)
            px.push_back(win::testing::window_pixel(area, {x, y}));
    return px;
}

class PaintTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        MakeWindow(500, 400);
        Fill(20, 300);
        for (int r = 0; r < 300; r += 3) {
            CLatticeCell cell;
            grid.ReadStoredCell(r % 20, r, &cell);
            cell.SetFillColor(RGB(200, (r * 7) % 256, 90));
            grid.StoreCell(r % 20, r, &cell);
        }
        grid.SetRowHeight(5, 35);
        Pump();
        CRect r;
        grid.GetCellArea()->GetClientRect(&r);
        w = r.Width();
        h = r.Height();
    }
    std::vector<COLORREF> Redrawn()
    {
        grid.GetCellArea()->Invalidate(FALSE);
        Pump();
        return Pixels(Area(), w, h);
    }
    int w = 0, h = 0;
};

TEST_F(PaintTest, ScrollingByCopyingMatchesAFullRedraw)
{
    struct Step {
        const char* what;
        int rows, cols; // ScrollRows / ScrollCols actions, -1 none
    };
    const Step steps[] = {
        {"one row down", LMV_FORWARD, -1},  {"one row up", LMV_BACK, -1},
        {"one column right", -1, LMV_FORWARD}, {"one column left", -1, LMV_BACK},
        {"a page down", LMV_PAGEFORWARD, -1}, {"a page right", -1, LMV_PAGEFORWARD},
        {"to the end", LMV_LAST, -1},
    };
    for (const Step& s : steps) {
        if (s.rows >= 0)
            grid.ScrollRows(s.rows);
        if (s.cols >= 0)
            grid.ScrollCols(s.cols);
        Pump();
        const std::vector<COLORREF> scrolled = Pixels(Area(), w, h);
        EXPECT_EQ(scrolled, Redrawn()) << s.what;
    }
}

TEST_F(PaintTest, SideHeadingScrollsByCopyingAndDrawsOnlyWhatItUncovers)
{
    HWND side = grid.GetSideHeading()->GetSafeHwnd();
    CRect client;
    ::GetClientRect(side, &client);
    auto pixels = [&] { return Pixels(side, client.Width(), client.Height(), 2); };
    auto redrawn = [&] {
        grid.GetSideHeading()->Invalidate(FALSE);
        Pump();
        return pixels();
    };
    const int visibleRows = grid.GetBottomRow() - grid.GetTopRow();
    ASSERT_GT(visibleRows, 10);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool fewDrawn; // only the uncovered strip and the current rows drawn
    } steps[] = {
        {"one row down", [&] { grid.ScrollRows(LMV_FORWARD); }, true},
        {"one row down again", [&] { grid.ScrollRows(LMV_FORWARD); }, true},
        {"past the tall row", [&] { grid.ScrollRows(LMV_FORWARD); }, true},
        {"one row up", [&] { grid.ScrollRows(LMV_BACK); }, true},
        {"the current row moves", [&] { grid.MoveCurrentTo(2, 9); }, true},
        {"the scroll bar's arrow", [&] { grid.GetVScrollBar()->HandleScroll(SB_LINEDOWN, 0); }, true},
        {"the wheel", [&] { ::SendMessage(Area(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0); }, true},
        {"a page down", [&] { grid.ScrollRows(LMV_PAGEFORWARD); }, false},
        {"back to the top", [&] { grid.ScrollRows(LMV_FIRST); }, false},
    };
    for (const Step& k : steps) {
        SCOPED_TRACE(k.what);
        const int top = grid.GetTopRow();
        grid.rowHeadingFetches = 0;
        k.act();
        Pump();
        if (k.fewDrawn)
            EXPECT_LT(grid.rowHeadingFetches, visibleRows / 2) << "of " << visibleRows << " rows in view";
        if (std::string(k.what) != "the current row moves")
            EXPECT_NE(grid.GetTopRow(), top);
        const std::vector<COLORREF> scrolled = pixels();
        EXPECT_EQ(scrolled, redrawn());
    }
}

TEST_F(PaintTest, MovingTheCurrentCellRepaintsBothCells)
{
    grid.MoveCurrentTo(2, 2);
    Pump();
    grid.MoveCurrentTo(3, 6);
    Pump();
    const std::vector<COLORREF> moved = Pixels(Area(), w, h);
    EXPECT_EQ(moved, Redrawn());
}

TEST_F(PaintTest, HiddenColumnsAndRowsTakeNoRoomAndTheMarginIsBlank)
{
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetColumnWidth(1, 0);
    grid.SetRowHeight(1, 0);
    grid.RepaintAll();
    Pump();
    CRect c2;
    grid.GetCellRect(2, 2, &c2);
    EXPECT_EQ(c2.left, 75) << "column 1 is hidden";
    EXPECT_EQ(c2.top, 20) << "row 1 is hidden";
    int col = -1, row = -1;
    ASSERT_EQ(grid.CellFromPoint(80, 25, &col, &row), 0);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
    // Right of the columns and below the rows: the section's colour.
    EXPECT_EQ(win::testing::window_pixel(Area(), {w - 3, 10}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(win::testing::window_pixel(Area(), {10, h - 3}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(grid.GetCellArea()->LastDrawnCells() > 0, true);
}

} // namespace
