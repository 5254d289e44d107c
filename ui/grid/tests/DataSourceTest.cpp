// The in-memory data source: writes, heading cells, column map, sort, find.
#include "GridTest.h"

#include <string>

namespace {

using gridtest::GridTest;

std::string Text(CLatticeMemDataSource& src, int col, int row)
{
    CLatticeCell c;
    c.SetPropertyMask(0);
    if (src.ReadCell(col, row, &c) != 0)
        return "(none)";
    LPCTSTR t = c.GetDisplayText();
    return t ? t : "(null)";
}

void Put(CLatticeMemDataSource& src, int col, int row, const char* text)
{
    CLatticeCell c;
    c.SetPropertyMask(0);
    c.AssignText(text);
    src.WriteCell(col, row, &c);
}

TEST(LatticeMemDataSource, WritesCreateRowsAndColumnsOnTheWay)
{
    CLatticeMemDataSource src;
    CLatticeCell untouched;
    untouched.SetPropertyMask(0);
    untouched.SetUserValue(7);
    EXPECT_EQ(src.ReadCell(0, 0, &untouched), 1);
    EXPECT_EQ(untouched.GetUserValue(), 7);

    Put(src, 5, 3, "x");
    EXPECT_EQ(src.GetLastRowIndex(), 3);
    EXPECT_EQ(Text(src, 5, 3), "x");
    EXPECT_EQ(Text(src, 4, 3), "(none)");
    EXPECT_EQ(Text(src, 0, 2), "(none)");
    EXPECT_EQ(src.FindPrevTextCol(nullptr, 3), 1);
}

TEST(LatticeMemDataSource, HeadingCellsLiveInFrontOfIndexZero)
{
    CLatticeMemDataSource src;
    Put(src, 0, -1, "top");
    Put(src, -1, 2, "side");
    Put(src, -1, -1, "corner");
    Put(src, 0, 0, "cell");
    EXPECT_EQ(Text(src, 0, -1), "top");
    EXPECT_EQ(Text(src, -1, 2), "side");
    EXPECT_EQ(Text(src, -1, -1), "corner");
    EXPECT_EQ(Text(src, 0, 0), "cell");
    EXPECT_EQ(src.GetLastRowIndex(), 0);
}

TEST(LatticeMemDataSource, RichCellsKeepEveryProperty)
{
    CLatticeMemDataSource src;
    CLatticeCell c;
    c.SetPropertyMask(0);
    c.SetNumber(3.25);
    c.SetFillColor(RGB(9, 8, 7));
    c.SetReadOnly(1);
    src.WriteCell(1, 1, &c);
    CLatticeCell out;
    out.SetPropertyMask(0);
    ASSERT_EQ(src.ReadCell(1, 1, &out), 0);
    EXPECT_EQ(out.GetPropertyMask(), c.GetPropertyMask());
    EXPECT_DOUBLE_EQ(out.GetNumericValue(), 3.25);
    EXPECT_EQ(out.GetFillColor(), RGB(9, 8, 7));
    EXPECT_EQ(out.IsReadOnly(), 1);
}

TEST(LatticeMemDataSource, DeleteRowOfAMissingRowIsNoError)
{
    CLatticeMemDataSource src;
    EXPECT_EQ(src.DeleteRow(4), 0);
    Put(src, 0, 0, "a");
    Put(src, 0, 1, "b");
    Put(src, 0, 2, "c");
    EXPECT_EQ(src.DeleteRow(1), 0);
    EXPECT_EQ(Text(src, 0, 1), "c");
    EXPECT_EQ(src.InsertRow(0), 0);
    EXPECT_EQ(Text(src, 0, 0), "(none)");
    EXPECT_EQ(Text(src, 0, 1), "a");
    EXPECT_EQ(src.InsertRow(9), 1);
}

TEST(LatticeMemDataSource, SortIsStableAcrossTwoKeys)
{
    CLatticeMemDataSource src;
    const char* rows[][3] = {{"b", "2", "r0"}, {"a", "2", "r1"}, {"b", "1", "r2"},
                             {"a", "2", "r3"}, {"",  "1", "r4"}, {"a", "1", "r5"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            Put(src, c, r, rows[r][c]);
    const int keys[] = {0, 1};
    ASSERT_EQ(src.SortBy(keys, 2, 0), 0);
    std::string order;
    for (int r = 0; r < 6; ++r)
        order += Text(src, 2, r) + " ";
    // Empty keys go last; equal keys keep their order (r1 before r3).
    EXPECT_EQ(order, "r5 r1 r3 r2 r0 r4 ");
    ASSERT_EQ(src.SortBy(keys, 1, LSF_DESCENDING), 0);
    order.clear();
    for (int r = 0; r < 6; ++r)
        order += Text(src, 2, r) + " ";
    EXPECT_EQ(order, "r4 r2 r0 r5 r1 r3 ");
}

TEST(LatticeMemDataSource, NumbersSortAsNumbers)
{
    CLatticeMemDataSource src;
    const double values[] = {10, 9, 100, -1};
    for (int r = 0; r < 4; ++r) {
        CLatticeCell c;
        c.SetPropertyMask(0);
        c.SetNumber(values[r]);
        src.WriteCell(0, r, &c);
    }
    src.SortByColumn(0, 0);
    EXPECT_EQ(Text(src, 0, 0), "-1");
    EXPECT_EQ(Text(src, 0, 3), "100");
}

TEST(LatticeMemDataSource, FindWholeOrPartAndInAnyCase)
{
    CLatticeMemDataSource src;
    Put(src, 0, 0, "alpha");
    Put(src, 1, 0, "Beta");
    Put(src, 0, 1, "gamma beta");
    Put(src, 1, 1, "BETA");
    struct Case {
        const char* text;
        int flags;
        int col, row; // -1: not found
    };
    const Case cases[] = {
        {"beta", LFF_NOCASE | LFF_ACROSS, 1, 0},
        {"beta", LFF_ACROSS, -1, -1},
        {"beta", LFF_PART | LFF_ACROSS, 0, 1},
        {"BETA", LFF_ACROSS, 1, 1},
        {"Beta", LFF_ACROSS, 1, 0},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        int col = 0, row = 0;
        const int r = src.FindFirst(&text, &col, &row, c.flags);
        if (c.col < 0) {
            EXPECT_EQ(r, 1) << c.text << " " << c.flags;
        } else {
            EXPECT_EQ(r, 0) << c.text << " " << c.flags;
            EXPECT_EQ(col, c.col) << c.text << " " << c.flags;
            EXPECT_EQ(row, c.row) << c.text << " " << c.flags;
        }
    }
}

// Inserting and deleting data columns keeps every grid column on its data.
TEST_F(GridTest, ColumnMapFollowsInsertAndDelete)
{
    Fill(4, 2);
    grid.MoveColumn(3, 0); // grid columns now show data 3, 0, 1, 2
    ASSERT_EQ(grid.DataColOf(0), 3);
    auto* src = static_cast<CLatticeMemDataSource*>(grid.GetDataSource());
    ASSERT_EQ(src->InsertCol(1), 0);
    EXPECT_EQ(grid.DataColOf(0), 4);
    EXPECT_EQ(grid.DataColOf(1), 0);
    EXPECT_EQ(grid.DataColOf(2), 2);
    EXPECT_STREQ(grid.CellText(0, 1), "3,1");
    EXPECT_STREQ(grid.CellText(2, 0), "1,0");
    ASSERT_EQ(src->DeleteCol(1), 0);
    EXPECT_EQ(grid.DataColOf(0), 3);
    EXPECT_STREQ(grid.CellText(0, 1), "3,1");
    EXPECT_STREQ(grid.CellText(3, 0), "2,0");
}

TEST_F(GridTest, OwnSourceGoesWithTheSheetAnInstalledOneStays)
{
    auto* installed = new CLatticeMemDataSource;
    grid.SetNumberSheets(2);
    grid.SetCurrentSheet(1, 0);
    grid.SetDataSource(installed);
    grid.SetColCount(1);
    grid.SetRowCount(1);
    grid.PutText(0, 0, "kept");
    grid.SetCurrentSheet(0, 0);
    grid.SetNumberSheets(1);
    CLatticeCell c;
    c.SetPropertyMask(0);
    EXPECT_EQ(installed->ReadCell(0, 0, &c), 0);
    EXPECT_STREQ(c.GetDisplayText(), "kept");
    delete installed;
}

} // namespace
