// What the cell area shows: scrolling by copying gives the same picture as
// drawing everything, hidden rows and columns take no room, the blank
// margin takes the section colour.
#include "GridTest.h"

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
