// In-cell editing: start and finish under the hooks, keys that end or move
// the edit, Esc, and the masked edit.
#include "GridTest.h"

#include "grid/LatticeEditors.h"

#include "base/Locale.h"

#include <string>
#include <vector>

namespace {

using gridtest::GridTest;
using Log = std::vector<std::string>;
namespace inject = win::testing::inject;

class EditTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        MakeWindow();
        Fill(4, 3);
        grid.logged = {"edit"};
        grid.MoveCurrentTo(1, 1);
        grid.GetCellArea()->SetFocus();
        Pump();
        grid.log.clear();
    }
    std::string EditorText()
    {
        CString t;
        grid.GetActiveEditor()->GetWindowText(t);
        return static_cast<LPCTSTR>(t);
    }
};

TEST_F(EditTest, TypedTextIsStoredWhenTheEditEnds)
{
    ASSERT_EQ(grid.BeginEdit(), 0);
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(EditorText(), "1,1");
    EXPECT_EQ(grid.BeginEdit(), 1) << "one editor at a time";
    inject::type("new");
    inject::key(VK_RETURN);
    Pump();
    EXPECT_STREQ(grid.CellText(1, 1), "new");
    EXPECT_EQ(grid.log, (Log {"end edit 1,1 'new'"}));
    EXPECT_TRUE(grid.IsEditing()) << "Enter goes on editing the cell below";
    EXPECT_EQ(grid.GetCurRow(), 2);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.CellText(1, 2), "1,2");
}

TEST_F(EditTest, EscapeCancelsInBothEditors)
{
    grid.PutEditMask(2, 1, "00-00");
    for (int col : {1, 2}) {
        grid.log.clear();
        grid.MoveCurrentTo(col, 1);
        ASSERT_EQ(grid.BeginEdit(), 0);
        inject::type("99");
        inject::key(VK_ESCAPE);
        Pump();
        EXPECT_FALSE(grid.IsEditing()) << col;
        ASSERT_EQ(grid.log.size(), 1u) << col;
        EXPECT_NE(grid.log[0].find("cancelled"), std::string::npos) << grid.log[0];
        EXPECT_STREQ(grid.CellText(col, 1), col == 1 ? "1,1" : "2,1");
    }
}

TEST_F(EditTest, VetoedFinishKeepsTheEditorAndItsText)
{
    ASSERT_EQ(grid.BeginEdit(), 0);
    inject::type("kept");
    Pump();
    grid.vetoEndEdit = true;
    EXPECT_EQ(grid.FinishEdit("kept", 0, 0, 0, 0), 0);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_STREQ(grid.CellText(1, 1), "1,1");
    // Leaving by Tab is refused the same way: the editor takes the focus back.
    inject::key(VK_TAB);
    Pump();
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(::GetFocus(), grid.GetActiveEditor()->GetSafeHwnd());
    EXPECT_EQ(EditorText(), "kept");
    EXPECT_EQ(grid.GetCurCol(), 1);
    // A click in the cells meanwhile is ignored.
    grid.log.clear();
    grid.vetoEndEdit = false;
    grid.DismissEditor();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.CellText(1, 1), "1,1");
}

TEST_F(EditTest, MovingOnWrapsAtTheEdges)
{
    struct Case {
        int col, row;
        std::vector<int> keys; // modifiers first
        int newCol, newRow;
    };
    const Case cases[] = {
        {3, 1, {VK_TAB}, 0, 1},
        {0, 1, {VK_SHIFT, VK_TAB}, 3, 1},
        {2, 2, {VK_RETURN}, 2, 0},
        {2, 0, {VK_UP}, 2, 2},
        {1, 1, {VK_DOWN}, 1, 2},
    };
    for (const Case& c : cases) {
        grid.MoveCurrentTo(c.col, c.row);
        ASSERT_EQ(grid.BeginEdit(), 0);
        if (c.keys.size() == 2)
            inject::chord({c.keys[0]}, c.keys[1]);
        else
            inject::key(c.keys[0]);
        Pump();
        EXPECT_TRUE(grid.IsEditing());
        EXPECT_EQ(grid.GetCurCol(), c.newCol) << c.col << "," << c.row << " key " << c.keys.back();
        EXPECT_EQ(grid.GetCurRow(), c.newRow) << c.col << "," << c.row << " key " << c.keys.back();
        grid.DismissEditor();
    }
}

TEST_F(EditTest, ReadOnlyAndUneditableCellsOpenNoEditor)
{
    CLatticeCell cell;
    grid.ReadStoredCell(2, 2, &cell);
    cell.SetReadOnly(1);
    grid.StoreCell(2, 2, &cell);
    EXPECT_EQ(grid.BeginEditAt(2, 2, 0), 1);
    EXPECT_FALSE(grid.IsEditing());
    grid.PutTypeIndex(0, 0, 2); // check box
    EXPECT_EQ(grid.BeginEditAt(0, 0, 0), 1);
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(EditTest, NumbersEditPlainAndStoreAsNumbers)
{
    ScopedUserLocale german(LocaleSettings::GermanGermany());
    CLatticeCell cell;
    grid.ReadStoredCell(0, 0, &cell);
    cell.SetNumber(1234.5);
    grid.StoreCell(0, 0, &cell);
    EXPECT_STREQ(grid.CellText(0, 0), "1.234,5");
    ASSERT_EQ(grid.BeginEditAt(0, 0, 0), 0);
    EXPECT_EQ(EditorText(), "1234.5");
    grid.FinishEdit("2.000,25", 0, 0, 0, 0);
    grid.FetchCell(0, 0, &cell);
    EXPECT_EQ(cell.GetValueType(), LCV_NUMBER);
    EXPECT_DOUBLE_EQ(cell.GetNumericValue(), 2000.25);
}

TEST_F(EditTest, MaskedEditTypesLiteralsAndRefusesWhatDoesNotFit)
{
    struct Case {
        const char* mask;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"00-00", "1234", "12-34"},
        {"00-00", "12345", "12-34"},
        {"LL", "ab3c", "ab"},
        {"LL", "12", ""},
        {"(999)000", "12 345", "(12 )345"},
        {"##", "+-", "+-"},
        {"\\A0", "5", "A5"},
        {"AAa", "a1 ", "a1 "},
        {"&C", "%~", "%~"},
    };
    for (const Case& c : cases) {
        grid.PutEditMask(2, 1, c.mask);
        grid.PutText(2, 1, "");
        grid.MoveCurrentTo(2, 1);
        ASSERT_EQ(grid.BeginEdit(), 0) << c.mask;
        ASSERT_EQ(grid.GetActiveEditor(), static_cast<CWnd*>(grid.GetMaskedEdit()));
        inject::type(c.typed);
        Pump();
        EXPECT_EQ(EditorText(), c.result) << c.mask << " typed " << c.typed;
        grid.DismissEditor();
    }
}

TEST_F(EditTest, MaskedEditBackspaceAlwaysWorks)
{
    grid.PutEditMask(2, 1, "LL");
    grid.PutText(2, 1, "");
    grid.MoveCurrentTo(2, 1);
    ASSERT_EQ(grid.BeginEdit(), 0);
    inject::type("ab");
    inject::key(VK_BACK);
    Pump();
    EXPECT_EQ(EditorText(), "a");
}

TEST(LatticeMaskedEdit, ConformingKeepsWhatTheMaskAdmits)
{
    CLatticeMaskedEdit edit;
    struct Case {
        const char* mask;
        const char* text;
        const char* fitted;
    };
    const Case cases[] = {
        {"00", "a1b2", "12"},
        {"00-00", "1234", "12-34"},
        {"LL", "1a2b3c", "ab"},
        {"\\(00\\)", "42", "(42"}, // the walk ends with the text
    };
    for (const Case& c : cases) {
        edit.SetMask(c.mask);
        CString text = c.text;
        EXPECT_EQ(edit.FitTextToMask(text), 0);
        EXPECT_STREQ(text, c.fitted) << c.mask;
    }
    edit.SetMask("");
    CString text = "as is";
    EXPECT_EQ(edit.FitTextToMask(text), 1);
    EXPECT_STREQ(text, "as is");
}

TEST_F(EditTest, CancelOnFocusLossOnlyForWindowsOutsideTheGrid)
{
    CEdit outside;
    ASSERT_TRUE(outside.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, 300));
    grid.SetCancelEditOnFocusLoss(1);
    ASSERT_EQ(grid.BeginEdit(), 0);
    inject::type("gone");
    Pump();
    outside.SetFocus();
    Pump();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.CellText(1, 1), "1,1");
    EXPECT_NE(grid.log.back().find("cancelled"), std::string::npos);

    ASSERT_EQ(grid.BeginEdit(), 0);
    inject::type("kept");
    Pump();
    grid.GetCellArea()->SetFocus();
    Pump();
    EXPECT_STREQ(grid.CellText(1, 1), "kept");
}

} // namespace
