// Find and replace through the common dialog's message: only the matched
// text of matching, writable cells changes, and Replace All ends.
#include "GridTest.h"

#include "mfc/CommonDialogs.h"
#include "win/Responder.h"

#include <cstring>
#include <string>

namespace {

using gridtest::GridTest;

class CTestFindDialog : public CFindReplaceDialog {
public:
    void SetTexts(const char* find, const char* with)
    {
        std::strncpy(m_szFindWhat, find, sizeof m_szFindWhat - 1);
        std::strncpy(m_szReplaceWith, with, sizeof m_szReplaceWith - 1);
    }
};

class FindTest : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        MakeWindow();
        grid.SetColCount(3);
        grid.SetRowCount(3);
        const char* texts[3][3] = {{"Apple pie", "apple", "pear"},
                                   {"crab APPLE", "fig", "apple tart"},
                                   {"plum", "APPLE", "kiwi"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.PutText(c, r, texts[r][c]);
        grid.SetSearchAcross(1);
        dialog = new CTestFindDialog;
        ASSERT_TRUE(dialog->Create(FALSE, "apple", "pear", FR_DOWN, &grid));
        grid.SetFindDialog(dialog);
        grid.MoveCurrentTo(0, 0);
    }
    void TearDown() override
    {
        if (dialog && dialog->GetSafeHwnd())
            dialog->DestroyWindow();
        GridTest::TearDown();
    }
    // Sends the dialog's notice with these flags.
    void Send(DWORD flags, const char* find, const char* with)
    {
        dialog->m_fr.Flags = flags;
        dialog->SetTexts(find, with);
        grid.FindReplaceHandler(0, reinterpret_cast<LPARAM>(&dialog->m_fr));
    }
    std::string At(int c, int r)
    {
        LPCTSTR t = grid.CellText(c, r);
        return t ? t : "";
    }
    CTestFindDialog* dialog = nullptr;
};

TEST_F(FindTest, FindNextMovesToTheNextMatch)
{
    Send(FR_DOWN | FR_FINDNEXT, "apple", "");
    EXPECT_EQ(grid.GetCurCol(), 1);
    EXPECT_EQ(grid.GetCurRow(), 0);
    Send(FR_DOWN | FR_FINDNEXT, "apple", "");
    EXPECT_EQ(grid.GetCurCol(), 0);
    EXPECT_EQ(grid.GetCurRow(), 1);
    Send(FR_DOWN | FR_FINDNEXT | FR_MATCHCASE | FR_WHOLEWORD, "APPLE", "");
    EXPECT_EQ(grid.GetCurCol(), 1);
    EXPECT_EQ(grid.GetCurRow(), 2);
}

TEST_F(FindTest, ReplaceChangesOnlyTheMatchedText)
{
    grid.MoveCurrentTo(0, 1); // "crab APPLE"
    Send(FR_DOWN | FR_REPLACE, "apple", "pear");
    EXPECT_EQ(At(0, 1), "crab pear");
    EXPECT_EQ(grid.GetCurCol(), 2) << "and goes on to the next match";
    EXPECT_EQ(grid.GetCurRow(), 1);
    // The current cell does not match: nothing is replaced there.
    grid.MoveCurrentTo(1, 1); // "fig"
    Send(FR_DOWN | FR_REPLACE, "apple", "pear");
    EXPECT_EQ(At(1, 1), "fig");
}

TEST_F(FindTest, ReplaceLeavesReadOnlyCellsAlone)
{
    CLatticeCell cell;
    grid.ReadStoredCell(1, 0, &cell);
    cell.SetReadOnly(1);
    grid.StoreCell(1, 0, &cell);
    grid.MoveCurrentTo(1, 0);
    Send(FR_DOWN | FR_REPLACE, "apple", "pear");
    EXPECT_EQ(At(1, 0), "apple");
    Send(FR_DOWN | FR_REPLACEALL, "apple", "pear");
    EXPECT_EQ(At(1, 0), "apple");
    EXPECT_EQ(At(0, 0), "pear pie");
}

TEST_F(FindTest, ReplaceAllVisitsEachCellOnce)
{
    // Case-insensitive, and the new text matches again: the walk must end.
    Send(FR_DOWN | FR_REPLACEALL, "apple", "APPLE");
    EXPECT_EQ(At(0, 0), "APPLE pie");
    EXPECT_EQ(At(1, 0), "APPLE");
    EXPECT_EQ(At(0, 1), "crab APPLE");
    EXPECT_EQ(At(2, 1), "APPLE tart");
    EXPECT_EQ(At(1, 2), "APPLE");
    EXPECT_EQ(At(2, 0), "pear");
}

TEST_F(FindTest, ReplaceTextHoldingTheFindTextDoesNothingMore)
{
    Send(FR_DOWN | FR_REPLACEALL, "apple", "apple sauce");
    EXPECT_EQ(At(1, 0), "apple");
    EXPECT_EQ(grid.GetCurCol(), 0);
    EXPECT_EQ(grid.GetCurRow(), 0);
}

TEST_F(FindTest, NothingFoundSaysSo)
{
    win::testing::Responder answers;
    answers.press(IDOK).expecting("Item not found");
    Send(FR_DOWN | FR_FINDNEXT, "banana", "");
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].caption, "Not Found");
}

TEST_F(FindTest, ClosingTheDialogForgetsIt)
{
    Send(FR_DIALOGTERM, "apple", "");
    EXPECT_EQ(grid.FindReplaceHandler(0, 0), 1);
}

} // namespace
