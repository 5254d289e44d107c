// Dragging in the headings: the sizing edge, hidden columns, vetoes, column
// moves.
#include "GridTest.h"

#include <string>
#include <vector>

namespace {

using gridtest::GridTest;
using Log = std::vector<std::string>;
namespace inject = win::testing::inject;

class HeadingTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        MakeWindow();
        Fill(6, 10);
        grid.logged = {"heading"};
        grid.log.clear();
        top = grid.GetTopHeading()->GetSafeHwnd();
    }
    // Hovers (no button) so that the heading sees the pointer first.
    void Hover(int x, int y = 10)
    {
        inject::move(top, {x, y});
        Pump();
    }
    HWND top = nullptr;
};

TEST_F(HeadingTest, TheEdgeIsHotWithinThreePixels)
{
    // Column 0's right edge lies at x = 75 in the top heading.
    struct Case {
        int x;
        bool hot;
    };
    const Case cases[] = {{72, false}, {73, true}, {75, true}, {77, true}, {78, false}, {40, false}};
    for (const Case& c : cases) {
        Hover(c.x);
        EXPECT_EQ(grid.GetTopHeading()->m_hot != 0, c.hot) << c.x;
    }
}

TEST_F(HeadingTest, DraggingAnEdgeResizesAndReportsTheWidth)
{
    Hover(76);
    inject::drag(top, {76, 10}, {120, 10});
    Pump();
    EXPECT_EQ(grid.GetColumnWidth(0), 75 + 44);
    ASSERT_FALSE(grid.log.empty());
    EXPECT_EQ(grid.log.front(), "allow size 0");
    EXPECT_EQ(grid.log.back(), "sized 0,119");
}

TEST_F(HeadingTest, AHiddenColumnCanBeDraggedOpenAgain)
{
    // Column 1 runs from 75 to 150: drag its right edge far to the left.
    Hover(150);
    inject::drag(top, {150, 10}, {10, 10});
    Pump();
    EXPECT_EQ(grid.GetColumnWidth(1), 0);
    // The edge at 75 now belongs to the hidden column on its right.
    grid.log.clear();
    Hover(75);
    ASSERT_TRUE(grid.GetTopHeading()->m_hot);
    EXPECT_EQ(grid.GetTopHeading()->m_index, 1);
    inject::drag(top, {75, 10}, {115, 10});
    Pump();
    EXPECT_EQ(grid.GetColumnWidth(1), 40);
    EXPECT_EQ(grid.GetColumnWidth(0), 75);
}

TEST_F(HeadingTest, ARefusedSizeLeavesTheEdgeCold)
{
    grid.vetoColSize = true;
    Hover(75);
    EXPECT_FALSE(grid.GetTopHeading()->m_hot);
    inject::drag(top, {75, 10}, {140, 10});
    Pump();
    EXPECT_EQ(grid.GetColumnWidth(0), 75);
    for (const std::string& l : grid.log)
        EXPECT_EQ(l, "allow size 0");
}

TEST_F(HeadingTest, SizingModeZeroHasNoEdges)
{
    grid.Sheet()->m_sizingMode = 0;
    Hover(75);
    EXPECT_FALSE(grid.GetTopHeading()->m_hot);
}

TEST_F(HeadingTest, ColumnsMoveToTheDropPosition)
{
    grid.Sheet()->m_colMoves = 1;
    struct Case {
        int fromX, viaX, toX;    // in the top heading
        const char* hooks;       // what OnAllowColDrop and OnColMoved hear
        const char* firstThree;  // texts of row 0, columns 0..2
    };
    const Case cases[] = {
        // Column 0 onto the right half of column 2: drop position 3.
        {30, 120, 200, "allow drop 0,2|moved 0,2", "1,0 2,0 0,0"},
        // Back onto the left half of column 0.
        {180, 100, 20, "allow drop 2,0|moved 2,0", "0,0 1,0 2,0"},
        // Out and back onto its own right half: the neighbour's position,
        // one less for the hooks; nothing moves.
        {100, 180, 140, "allow drop 1,1|moved 1,1", "0,0 1,0 2,0"},
        // Pressed and released on one heading: no drop position.
        {100, 100, 100, "allow drop 1,-1", "0,0 1,0 2,0"},
    };
    for (const Case& c : cases) {
        grid.log.clear();
        inject::wait(1000); // no double click with the press before
        Hover(c.fromX);
        inject::press();
        inject::move(top, {c.viaX, 10});
        inject::move(top, {c.toX, 10});
        inject::release();
        Pump();
        std::string hooks;
        for (const std::string& l : grid.log)
            if (l.rfind("allow size", 0) != 0)
                hooks += (hooks.empty() ? "" : "|") + l;
        EXPECT_EQ(hooks, c.hooks) << c.fromX << "->" << c.toX;
        std::string row0;
        for (int col = 0; col < 3; ++col)
            row0 += std::string(col ? " " : "") + grid.CellText(col, 0);
        EXPECT_EQ(row0, c.firstThree) << c.fromX << "->" << c.toX;
    }
}

TEST_F(HeadingTest, MoveColumnShiftsTheRecordsBetween)
{
    grid.SetColumnWidth(0, 10);
    grid.SetColumnWidth(3, 30);
    EXPECT_EQ(grid.MoveColumn(0, 4), 0);
    EXPECT_EQ(grid.GetColumnWidth(3), 10);
    EXPECT_EQ(grid.GetColumnWidth(2), 30);
    EXPECT_STREQ(grid.CellText(3, 1), "0,1");
    EXPECT_EQ(grid.MoveColumn(2, 3), 0) << "to from + 1 is no move";
    EXPECT_EQ(grid.MoveColumn(0, 7), 1);
    EXPECT_EQ(grid.MoveColumn(0, 6), 0) << "the count itself is a place";
    EXPECT_STREQ(grid.CellText(5, 1), "1,1");
}

} // namespace
