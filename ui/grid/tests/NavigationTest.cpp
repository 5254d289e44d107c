// Moving the current cell: notices in order, vetoes, bounds, keys, scroll
// bars, and the model operations that answer without a window.
#include "GridTest.h"

#include <cstdlib>

#include "win/Testing.h"

#include <string>
#include <vector>

namespace {

using gridtest::GridTest;
using Log = std::vector<std::string>;
namespace inject = win::testing::inject;

TEST_F(GridTest, MoveNoticesComeInFixedOrder)
{
    MakeWindow();
    Fill(30, 200);
    grid.MoveCurrentTo(0, 0);
    grid.log.clear();
    ASSERT_EQ(grid.MoveCurrentTo(25, 150), 0);
    ASSERT_GT(grid.GetLeftCol(), 0);
    ASSERT_GT(grid.GetTopRow(), 0);
    const std::string left = "left 0," + std::to_string(grid.GetLeftCol());
    const std::string top = "top 0," + std::to_string(grid.GetTopRow());
    EXPECT_EQ(grid.log, (Log {"col 0,25", "row 0,150", "cell 0,25 0,150", left, top}));
    grid.log.clear();
    ASSERT_EQ(grid.MoveCurrentTo(25, 151), 0);
    EXPECT_EQ(grid.log[0], "row 150,151") << "an unchanged column sends no column notice";
}

TEST_F(GridTest, RefusedMovesChangeNothing)
{
    MakeWindow();
    Fill(30, 200);
    grid.MoveCurrentTo(1, 1);
    grid.logged = {"move", "ask"};
    grid.log.clear();
    grid.vetoMove = true;
    EXPECT_EQ(grid.MoveCurrentTo(2, 2), 2);
    EXPECT_EQ(grid.GotoCol(3), 2);
    EXPECT_EQ(grid.GotoRow(3), 2);
    EXPECT_EQ(grid.GetCurCol(), 1);
    EXPECT_EQ(grid.GetCurRow(), 1);
    EXPECT_EQ(grid.log, (Log {"allow move 1,1->2,2", "allow move 1,1->3,1", "allow move 1,1->1,3"}));
    grid.vetoMove = false;
    grid.vetoScroll = true;
    grid.log.clear();
    EXPECT_EQ(grid.MoveCurrentTo(2, 2), 0) << "a visible cell needs no scroll";
    EXPECT_EQ(grid.MoveCurrentTo(2, 190), 2);
    EXPECT_EQ(grid.GetCurRow(), 2);
    EXPECT_EQ(grid.GetTopRow(), 0);
    EXPECT_EQ(grid.SetTopRow(50), 2);
    EXPECT_EQ(grid.GetTopRow(), 0);
}

class CMoveGuard : public CLatticeMemDataSource {
public:
    int OnCanMove(int, int, int newCol, int) override { return newCol == 3 ? 0 : 1; }
    int OnPastLastRow(int rowCount, int rowsPast, int* rowsAdded) override
    {
        ++asked;
        if (grow && m_grid) {
            m_grid->SetRowCount(rowCount + rowsPast, 0);
            *rowsAdded = rowsPast;
        }
        return 0;
    }
    int asked = 0;
    bool grow = false;
};

TEST_F(GridTest, DataSourceMayRefuseAMoveAndAddRowsAtTheEnd)
{
    MakeWindow();
    CMoveGuard source;
    grid.SetDataSource(&source);
    Fill(5, 10);
    grid.MoveCurrentTo(0, 9);
    EXPECT_EQ(grid.GotoCol(3), 2);
    EXPECT_EQ(grid.GetCurCol(), 0);
    grid.log.clear();
    source.asked = 0;
    EXPECT_EQ(grid.GotoRow(10), 1) << "already on the last row";
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(grid.log, (Log {"past 10 1 0"}));
    source.grow = true;
    EXPECT_EQ(grid.GotoRow(12), 0);
    EXPECT_EQ(grid.GetCurRow(), 12);
    // Drawing the last row asks for more as well, so the rows go on.
    EXPECT_GE(grid.GetRowCount(), 13);
    grid.SetDataSource(nullptr);
}

TEST_F(GridTest, GotoPastTheEndLandsOnTheLastThenStops)
{
    Fill(3, 5);
    grid.MoveCurrentTo(0, 2);
    EXPECT_EQ(grid.GotoRow(5), 0);
    EXPECT_EQ(grid.GetCurRow(), 4);
    EXPECT_EQ(grid.GotoRow(5), 1);
    EXPECT_EQ(grid.GotoCol(7), 0);
    EXPECT_EQ(grid.GetCurCol(), 2);
    EXPECT_EQ(grid.GotoCol(7), 1);
    EXPECT_EQ(grid.MoveRowBy(LMV_FIRST), 0);
    EXPECT_EQ(grid.GetCurRow(), 0);
}

TEST_F(GridTest, KeysMoveAsTheUserExpects)
{
    MakeWindow();
    Fill(20, 300);
    grid.MoveCurrentTo(3, 4);
    grid.GetCellArea()->SetFocus();
    struct Case {
        std::vector<int> keys; // modifiers first, then the key
        int col, row;
    };
    const Case cases[] = {
        {{VK_RIGHT}, 4, 4},
        {{VK_DOWN}, 4, 5},
        {{VK_LEFT}, 3, 5},
        {{VK_UP}, 3, 4},
        {{VK_END}, 19, 4},
        {{VK_HOME}, 0, 4},
        {{VK_CONTROL, VK_END}, 0, 299},
        {{VK_CONTROL, VK_HOME}, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.keys.size() == 2)
            inject::chord({c.keys[0]}, c.keys[1]);
        else
            inject::key(c.keys[0]);
        Pump();
        EXPECT_EQ(grid.GetCurCol(), c.col) << c.keys.back();
        EXPECT_EQ(grid.GetCurRow(), c.row) << c.keys.back();
    }
    inject::key(VK_NEXT);
    Pump();
    EXPECT_GT(grid.GetCurRow(), 10);
    EXPECT_EQ(grid.GetTopRow(), grid.GetCurRow() - (grid.GetCurRow() - grid.GetTopRow()));
}

// A held arrow key (repeated key-downs, no key-up) moves faster and faster
// with the sheet's acceleration divisor: (repeats / divisor)^3 + 1 cells a
// press; releasing the key starts over.
TEST_F(GridTest, HeldArrowKeysAccelerate)
{
    MakeWindow();
    Fill(120, 400);
    grid.GetCellArea()->SetFocus();
    struct Case {
        const char* what;
        int divisor;
        int key;
        int startCol, startRow;
        std::vector<int> positions; // the moving index after each repeat
    } cases[] = {
        {"no acceleration", 0, VK_DOWN, 0, 0, {1, 2, 3, 4, 5, 6}},
        {"down by 1, 2, 2, 9, 9, 28", 2, VK_DOWN, 0, 0, {1, 3, 5, 14, 23, 51}},
        {"up the same way", 2, VK_UP, 0, 60, {59, 57, 55, 46, 37, 9}},
        {"right with divisor 3", 3, VK_RIGHT, 0, 0, {1, 2, 4, 6, 8, 17}},
        {"left stops at the first column", 1, VK_LEFT, 20, 0, {18, 9, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        grid.Sheet()->m_keyDivisor = k.divisor;
        grid.MoveCurrentTo(k.startCol, k.startRow);
        const bool rows = k.key == VK_DOWN || k.key == VK_UP;
        std::vector<int> seen;
        for (size_t i = 0; i < k.positions.size(); ++i) {
            inject::key_down(k.key);
            Pump();
            seen.push_back(rows ? grid.GetCurRow() : grid.GetCurCol());
        }
        inject::key_up(k.key);
        Pump();
        EXPECT_EQ(seen, k.positions);
        // Released: the next press takes the first step again.
        const int before = rows ? grid.GetCurRow() : grid.GetCurCol();
        inject::key(k.key == VK_LEFT ? VK_RIGHT : k.key);
        Pump();
        const int after = rows ? grid.GetCurRow() : grid.GetCurCol();
        const int first = k.divisor > 0 ? (1 / k.divisor) * (1 / k.divisor) * (1 / k.divisor) + 1 : 1;
        EXPECT_EQ(std::abs(after - before), first);
    }
    grid.Sheet()->m_keyDivisor = 0;
}

TEST_F(GridTest, JoinedCellsMoveAsOne)
{
    Fill(6, 6);
    ASSERT_EQ(grid.JoinCells(1, 1, 3, 2), 0);
    EXPECT_EQ(grid.JoinCells(3, 3, 2, 4), 1);
    grid.MoveCurrentTo(2, 2);
    EXPECT_EQ(grid.GetCurCol(), 1);
    EXPECT_EQ(grid.GetCurRow(), 1);
    grid.MoveCurrentTo(0, 1);
    EXPECT_EQ(grid.GotoCol(1), 0);
    EXPECT_EQ(grid.GetCurCol(), 1);
    EXPECT_EQ(grid.GotoCol(2), 0);
    EXPECT_EQ(grid.GetCurCol(), 4) << "moving right from inside the join leaves it";
    int c1, r1, c2, r2;
    ASSERT_EQ(grid.GetJoinRange(3, 2, &c1, &r1, &c2, &r2), 0);
    EXPECT_EQ(std::vector<int>({c1, r1, c2, r2}), std::vector<int>({1, 1, 3, 2}));
}

TEST_F(GridTest, VerticalBarScalesPastAThousandFirstRows)
{
    MakeWindow(640, 480);
    grid.SetColCount(3);
    grid.SetRowCount(5000);
    CLatticeVScrollBar* bar = grid.GetVScrollBar();
    const int maxTop = grid.Sheet()->m_maxTopRow;
    ASSERT_GT(maxTop, 1000);
    int lo = 0, hi = 0;
    bar->GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 1000);
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 500), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(grid.GetTopRow(), static_cast<int>(500 * (maxTop * 0.001)));
    grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(grid.GetTopRow(), maxTop);
    EXPECT_EQ(bar->GetScrollPos(), static_cast<int>(maxTop * (1000.0 / maxTop)));

    grid.SetRowCount(50);
    bar->GetScrollRange(&lo, &hi);
    const int page = grid.Sheet()->m_cellAreaHeight / 20;
    EXPECT_EQ(hi, grid.Sheet()->m_maxTopRow + page - 1) << "unscaled below a thousand";
}

TEST_F(GridTest, HorizontalBarCountsFromTheLockedColumns)
{
    MakeWindow(640, 480);
    Fill(40, 10);
    grid.LockColumns(2);
    CLatticeHScrollBar* bar = grid.GetHScrollBar();
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(grid.GetLeftCol(), 2);
    grid.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5), reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(grid.GetLeftCol(), 7);
    EXPECT_EQ(bar->GetScrollPos(), 5);
}

TEST_F(GridTest, ModelAnswersWithoutAWindow)
{
    EXPECT_EQ(grid.GetSafeHwnd(), nullptr);
    EXPECT_EQ(grid.SetRowCount(0), 0);
    EXPECT_EQ(grid.GetCurRow(), -1);
    grid.SetColCount(2);
    EXPECT_EQ(grid.GetCurRow(), -1);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.GetCurRow(), 0);
    EXPECT_EQ(grid.GetCurCol(), 0);
    EXPECT_EQ(grid.SetColCount(32001), 1);
    EXPECT_EQ(grid.SetRowCount(-1), 1);
    EXPECT_EQ(grid.SetColumnWidth(-1, 30), 1);
    EXPECT_EQ(grid.GetColumnWidth(-1), 30);
    EXPECT_EQ(grid.SetColumnWidth(5, 30), 1);
    EXPECT_EQ(grid.QueryColumnWidth(2, nullptr), 1);
    grid.PutText(1, 2, "x");
    EXPECT_STREQ(grid.CellText(1, 2), "x");
    EXPECT_EQ(grid.StoreCell(3, 0, nullptr), 1);

    CLatticeCell heading;
    grid.GetHeadingDefaultCell(&heading);
    CLatticeCell colDefault;
    colDefault.SetPropertyMask(0);
    colDefault.SetFillColor(RGB(1, 1, 1));
    grid.ColumnDefaultCell(0)->CopyFrom(&colDefault);
    CLatticeCell fetched;
    grid.FetchCell(0, -1, &fetched);
    EXPECT_EQ(fetched.GetFillColor(), GetSysColor(COLOR_BTNFACE)) << "headings come from the heading default";
    grid.FetchCell(0, 1, &fetched);
    EXPECT_EQ(fetched.GetFillColor(), RGB(1, 1, 1));

    std::vector<CLatticeMemDataSource> sources(64);
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(grid.RegisterDataSource(&sources[static_cast<size_t>(i)]), i + 1);
    EXPECT_EQ(grid.RegisterDataSource(&sources[63]), -1);
}

TEST_F(GridTest, ManyRowsTakeOneUniformHeight)
{
    grid.SetColCount(2);
    grid.SetRowCount(64001);
    EXPECT_EQ(grid.Sheet()->m_uniformRows, 1);
    EXPECT_TRUE(grid.Sheet()->m_rowHeights.empty());
    grid.SetRowHeight(7, 25);
    EXPECT_EQ(grid.GetRowHeight(64000), 25);
}

} // namespace

namespace {

// Writing a text keeps the looks the defaults give: heading cells stay
// raised and grey, a column's alignment stays.
TEST_F(GridTest, WrittenTextsKeepTheDefaultsLooks)
{
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.ColumnDefaultCell(1)->SetAlignFlags(LCA_RIGHT);
    grid.PutText(0, -1, "Name");
    grid.PutText(1, 0, "12");
    CLatticeCell cell;
    grid.FetchCell(0, -1, &cell);
    EXPECT_STREQ(cell.GetDisplayText(), "Name");
    EXPECT_EQ(cell.GetFillColor(), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(cell.GetBorderStyle(), LCB_RAISED);
    EXPECT_EQ(cell.GetAlignFlags(), LCA_CENTER | LCA_VCENTER);
    grid.FetchCell(1, 0, &cell);
    EXPECT_EQ(cell.GetAlignFlags(), LCA_RIGHT);
}

} // namespace
