// Multiple selection: blocks, toggles, whole rows, enumeration.
#include "GridTest.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using gridtest::GridTest;

std::vector<std::pair<int, int>> Enumerate(CLatticeCtrl& grid)
{
    std::vector<std::pair<int, int>> cells;
    int c = 0, r = 0;
    for (int more = grid.FirstSelectedCell(&c, &r); more == 0; more = grid.NextSelectedCell(&c, &r))
        cells.push_back({c, r});
    return cells;
}

TEST_F(GridTest, ToggledCellInsideABlockIsDeselected)
{
    Fill(5, 5);
    grid.SetSelectionMode(1);
    grid.SelectBlock(1, 1, 2, 2);
    CLatticeMultiSelect* sel = grid.GetSelection();
    sel->ToggleCell(2, 1);
    EXPECT_TRUE(grid.IsCellSelected(1, 1));
    EXPECT_FALSE(grid.IsCellSelected(2, 1));
    EXPECT_TRUE(grid.IsCellSelected(2, 2));
    EXPECT_FALSE(grid.IsCellSelected(3, 3));
    // Toggling the same one-cell block again flips it back.
    sel->ToggleCell(2, 1);
    EXPECT_TRUE(grid.IsCellSelected(2, 1));
    EXPECT_EQ(sel->GetBlockCount(), 2);
}

TEST_F(GridTest, FirstBlockDecidesInThatMode)
{
    Fill(5, 5);
    CLatticeMultiSelect* sel = grid.GetSelection();
    sel->SetMode(LSM_MULTIPLE | LSM_FIRSTDECIDES);
    sel->StartBlock(0, 0);
    sel->ExtendBlock(3, 3);
    sel->ToggleCell(1, 1);
    EXPECT_TRUE(sel->IsCellSelected(1, 1)) << "the earliest block holds the cell and selects it";
    int block = -1;
    sel->IsCellSelected(1, 1, &block);
    EXPECT_EQ(block, 0);
}

TEST_F(GridTest, EnumerationIsRowByRowAndWithoutBlocksTheCurrentCell)
{
    Fill(4, 4);
    grid.MoveCurrentTo(2, 1);
    EXPECT_EQ(Enumerate(grid), (std::vector<std::pair<int, int>> {{2, 1}}));
    grid.SetSelectionMode(1);
    grid.SelectBlock(1, 2, 2, 3);
    grid.GetSelection()->StartBlock(3, 0);
    grid.GetSelection()->ExtendBlock(3, 0);
    // The current cell (2, 1) widens the box but is in no block.
    EXPECT_EQ(Enumerate(grid), (std::vector<std::pair<int, int>> {{3, 0}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
}

TEST_F(GridTest, WholeRowModeSpansEveryColumnAndReportsRowsOnce)
{
    Fill(6, 5);
    grid.SetRowSelection(1);
    grid.SetSelectionMode(1);
    CLatticeMultiSelect* sel = grid.GetSelection();
    EXPECT_EQ(sel->GetMode(), LSM_MULTIPLE | LSM_ROWS);
    sel->StartBlock(3, 1);
    sel->ExtendBlock(4, 2);
    int l, t, r, b;
    ASSERT_EQ(sel->GetCurrentBlock(&l, &t, &r, &b), 0);
    EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({0, 1, 5, 2}));
    EXPECT_TRUE(sel->IsCellSelected(0, 2));
    EXPECT_TRUE(sel->IsRowSelected(1));
    EXPECT_FALSE(sel->IsRowSelected(3));
    grid.MoveCurrentTo(0, 1);
    sel->StartBlock(3, 1);
    sel->ExtendBlock(4, 2);
    std::vector<std::pair<int, int>> rows;
    int c = 0, rr = 0;
    for (int more = sel->EnumFirst(&c, &rr); more == 0; more = sel->EnumNext(&c, &rr))
        rows.push_back({c, rr});
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>> {{0, 1}, {0, 2}}));
}

TEST_F(GridTest, MouseClicksBuildBlocksAsTheKeysSay)
{
    Fill(5, 5);
    CLatticeMultiSelect* sel = grid.GetSelection();
    sel->SetMode(LSM_MULTIPLE);
    sel->OnMouseSelect(1, 1, 0);
    sel->OnMouseSelect(3, 2, MK_SHIFT);
    EXPECT_EQ(sel->GetBlockCount(), 1);
    sel->OnMouseSelect(0, 4, MK_CONTROL);
    EXPECT_EQ(sel->GetBlockCount(), 2);
    int l, t, r, b;
    sel->GetBoundingBox(&l, &t, &r, &b);
    EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({0, 1, 3, 4}));
    EXPECT_TRUE(sel->IsCellSelected(2, 2));
    EXPECT_TRUE(sel->IsCellSelected(0, 4));
    EXPECT_FALSE(sel->IsCellSelected(0, 2));
    sel->OnKeepSelect(2, 2, 0); // right click on a selected cell keeps it all
    EXPECT_EQ(sel->GetBlockCount(), 2);
    sel->OnMouseSelect(4, 4, 0);
    EXPECT_EQ(sel->GetBlockCount(), 1);
    EXPECT_FALSE(sel->IsCellSelected(2, 2));
}

TEST(LatticeRangeList, ContainsOnlyWhatItsRangesHold)
{
    CLatticeRangeList list;
    EXPECT_EQ(list.Contains(0, 0), 0);
    list.AddRange(0, 0, 1, 1);
    list.AddRange(5, 5, 6, 6);
    EXPECT_EQ(list.Contains(1, 1), 1);
    EXPECT_EQ(list.Contains(3, 3), 0) << "inside the bounding box, in no range";
    EXPECT_EQ(list.Contains(6, 5), 1);
    list.AddPoint(2, 3);
    EXPECT_EQ(list.HasPoint(2, 3), 1);
    EXPECT_EQ(list.HasPoint(3, 2), 0);
}

TEST(LatticeIndexTable, GrowsByTenAndForgetsFreedEntries)
{
    CLatticeIndexTable table(10);
    int objects[12];
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(table.Add(&objects[i]), i);
    EXPECT_EQ(table.Add(&objects[10]), 10);
    EXPECT_EQ(table.GetCapacity(), 20);
    EXPECT_EQ(table.GetAt(10), &objects[10]);
    EXPECT_EQ(table.GetAt(15), nullptr);
    table.Remove(3);
    EXPECT_EQ(table.GetAt(3), nullptr);
    EXPECT_EQ(table.SetUseCount(3, 1), 2);
    EXPECT_EQ(table.SetUseCount(99, 1), 1);
    EXPECT_EQ(table.Add(&objects[11]), 3);
    table.RemoveAll();
    EXPECT_EQ(table.Add(&objects[0]), -1);
}

} // namespace
