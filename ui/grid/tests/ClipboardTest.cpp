// Copy and paste of cell blocks as tab-separated text, through the system
// clipboard, and the drop of text on the grid.
#include "GridTest.h"

#include "win/ClipboardTesting.h"

#include <string>

namespace {

using gridtest::GridTest;
namespace inject = win::testing::inject;

TEST_F(GridTest, CopiedBlockIsTabSeparatedWithoutAFinalLineFeed)
{
    MakeWindow();
    Fill(5, 5);
    grid.SetSelectionMode(1);
    grid.MoveCurrentTo(1, 1);
    grid.SelectBlock(1, 1, 2, 2);
    ASSERT_EQ(grid.CopySelectionToClipboard(), 0);
    EXPECT_EQ(cliptest::DesktopText(), "1,1\t2,1\n1,2\t2,2");
    EXPECT_EQ(grid.GetSelection()->GetBlockCount(), 0) << "copying clears the selection";
}

TEST_F(GridTest, CutEmptiesTheCells)
{
    MakeWindow();
    Fill(3, 3);
    grid.SetSelectionMode(1);
    grid.MoveCurrentTo(0, 0);
    grid.SelectBlock(0, 0, 1, 0);
    ASSERT_EQ(grid.CopySelection(1), 0);
    EXPECT_EQ(cliptest::DesktopText(), "0,0\t1,0");
    EXPECT_EQ(grid.CellText(0, 0), nullptr);
    EXPECT_STREQ(grid.CellText(2, 0), "2,0");
}

TEST_F(GridTest, PasteFillsFromTheCurrentCellAndDropsWhatFallsOutside)
{
    MakeWindow();
    Fill(4, 5);
    grid.SetSelectionMode(1);
    cliptest::SetDesktopTextFromElsewhere("a\tb\r\nc\t\td\re\nf\tg\th\ti");
    grid.MoveCurrentTo(2, 3);
    ASSERT_EQ(grid.PasteFromClipboard(), 0);
    EXPECT_STREQ(grid.CellText(2, 3), "a");
    EXPECT_STREQ(grid.CellText(3, 3), "b");
    EXPECT_STREQ(grid.CellText(2, 4), "c");
    EXPECT_EQ(grid.CellText(3, 4), nullptr) << "an empty field writes an empty text";
    EXPECT_STREQ(grid.CellText(1, 4), "1,4") << "nothing left of the start";
    // "d" would go to column 4, the rows after 4 do not exist: dropped.
    EXPECT_EQ(grid.GetColCount(), 4);
    EXPECT_EQ(grid.GetRowCount(), 5);
    int l, t, r, b;
    ASSERT_EQ(grid.GetSelection()->GetBoundingBox(&l, &t, &r, &b), 0);
    EXPECT_EQ(std::to_string(l) + std::to_string(t) + std::to_string(r) + std::to_string(b), "2334");
}

TEST_F(GridTest, CopyThenPasteRoundTripsABlock)
{
    MakeWindow();
    Fill(6, 6);
    grid.SetSelectionMode(1);
    grid.MoveCurrentTo(0, 0);
    grid.SelectBlock(0, 0, 2, 1);
    grid.GetCellArea()->SetFocus();
    ASSERT_EQ(grid.CopySelectionToClipboard(), 0);
    grid.MoveCurrentTo(3, 4);
    ASSERT_EQ(grid.PasteFromClipboard(), 0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_STREQ(grid.CellText(3 + c, 4 + r), (std::to_string(c) + "," + std::to_string(r)).c_str());
}

class CDropGrid : public gridtest::CLogGrid {
public:
    int answer = 1;
    int OnDropGrid(COleDataObject*, int, int) override { return answer; }
};

} // namespace
