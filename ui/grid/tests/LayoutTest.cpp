// Sizes and layout: best fit, sharing the width, heading sizes, locked
// columns, the context menu's answers.
#include "GridTest.h"

#include <vector>

#include <string>

namespace {

using gridtest::GridTest;

TEST_F(GridTest, BestFitWidensToTheLongestTextWithinTheLimit)
{
    MakeWindow(600, 400);
    Fill(3, 30);
    grid.PutText(1, 7, "a rather longer text than the others");
    const int wide = grid.GetColumnWidth(1);
    ASSERT_EQ(grid.BestFitColumns(0, 1, 30, 0), 0);
    EXPECT_GT(grid.GetColumnWidth(1), wide);
    EXPECT_LT(grid.GetColumnWidth(0), wide) << "short texts narrow the column";
    grid.PutText(2, 3, std::string(400, 'W').c_str());
    ASSERT_EQ(grid.BestFitColumns(2, 2, 30, 0), 0);
    CRect area;
    grid.GetCellArea()->GetClientRect(&area);
    EXPECT_EQ(grid.GetColumnWidth(2), area.Width() - grid.GetVScrollWidth()) << "capped at the area";
    EXPECT_EQ(grid.BestFitColumns(-2, 1, 5, 0), 1);
    EXPECT_EQ(grid.BestFitColumns(0, 3, 5, 0), 2);
    EXPECT_EQ(grid.BestFitColumns(2, 1, 5, 0), 3);
}

TEST_F(GridTest, FitColumnsToWidthSharesTheAreaInProportion)
{
    MakeWindow(600, 400);
    Fill(3, 5);
    grid.SetColumnWidth(0, 100);
    grid.SetColumnWidth(1, 200);
    grid.SetColumnWidth(2, 100);
    ASSERT_EQ(grid.FitColumnsToWidth(0, 2), 0);
    CRect area;
    grid.GetCellArea()->GetClientRect(&area);
    const int room = area.Width();
    EXPECT_EQ(grid.GetColumnWidth(0), room / 4);
    EXPECT_EQ(grid.GetColumnWidth(1), room / 2);
    EXPECT_EQ(grid.GetColumnWidth(0) + grid.GetColumnWidth(1) + grid.GetColumnWidth(2), room);
    EXPECT_EQ(grid.FitColumnsToWidth(2, 1), 1);
}

TEST_F(GridTest, HeadingSizesScaleTheirRowsAndColumns)
{
    grid.SetTopHeadingRows(2); // 20 + 20
    EXPECT_EQ(grid.GetTopHeadingHeight(), 40);
    EXPECT_EQ(grid.SetTopHeadingHeight(60), 0);
    EXPECT_EQ(grid.GetRowHeight(-1), 30);
    EXPECT_EQ(grid.GetRowHeight(-2), 30);
    EXPECT_EQ(grid.SetTopHeadingHeight(1025), 1);
    EXPECT_EQ(grid.SetTopHeadingRowHeight(5, 10), 1);
    EXPECT_EQ(grid.SetTopHeadingRowHeight(0, 2000), 2);
    EXPECT_EQ(grid.SetSideHeadingColWidth(0, 33), 0);
    EXPECT_EQ(grid.GetSideHeadingWidth(), 33) << "a side heading of one column takes its width";
    EXPECT_EQ(grid.SetDefaultRowHeight(0), 1);
}

TEST_F(GridTest, LockedColumnsStayWhenTheRestScrolls)
{
    MakeWindow(400, 300);
    Fill(20, 20);
    EXPECT_EQ(grid.LockColumns(21), 1);
    ASSERT_EQ(grid.LockColumns(2), 0);
    EXPECT_EQ(grid.GetLeftCol(), 2);
    grid.ScrollCols(LMV_FORWARD);
    EXPECT_EQ(grid.GetLeftCol(), 3);
    int col = -1, row = -1;
    ASSERT_EQ(grid.CellFromPoint(10, 10, &col, &row), 0);
    EXPECT_EQ(col, 0) << "the locked column is still first";
    ASSERT_EQ(grid.CellFromPoint(160, 10, &col, &row), 0);
    EXPECT_EQ(col, 3);
    grid.SetColCount(2);
    EXPECT_EQ(grid.Sheet()->m_lockedCols, 1) << "fewer columns than locked ones";
}

class CMenuGrid : public gridtest::CLogGrid {
public:
    int allow = 1;
    int OnContextMenuStart(int, int, int) override { return allow; }
};

TEST(LatticeContextMenu, AnswersWhyItDidNotOpen)
{
    win::testing::HeadlessDesktop desk(800, 600);
    CMenuGrid grid;
    POINT at {10, 10};
    EXPECT_EQ(grid.OpenContextMenu(0, 0, LSEC_CELLS, &at), 1) << "disabled";
    grid.EnableContextMenu(1);
    grid.allow = 0;
    EXPECT_EQ(grid.OpenContextMenu(0, 0, LSEC_CELLS, &at), 2) << "refused by the hook";
}

// A right press on either scroll bar asks for the menu of cell (0, 0) with
// the bar's section.
class CBarMenuGrid : public gridtest::CLogGrid {
public:
    std::vector<int> asked;
    int OnContextMenuStart(int col, int row, int section) override
    {
        asked.push_back(col == 0 && row == 0 ? section : -1);
        return 0; // not opened: nothing modal in a test
    }
};

TEST(LatticeContextMenu, ScrollBarsAskWithTheirSections)
{
    win::testing::HeadlessDesktop desk(800, 600);
    CWnd frame;
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(frame.CreateEx(0, cls, "Menu", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CBarMenuGrid grid;
    ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
    grid.SetColCount(40);
    grid.SetRowCount(400);
    grid.RecalcLayout();
    win::testing::pump_until_idle();
    grid.GetVScrollBar()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 30));
    EXPECT_TRUE(grid.asked.empty()) << "the menu is off";
    grid.EnableContextMenu(1);
    grid.GetVScrollBar()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 30));
    grid.GetHScrollBar()->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 2));
    EXPECT_EQ(grid.asked, (std::vector<int> {LSEC_VSCROLL, LSEC_HSCROLL}));
    grid.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

namespace {

class CHelpGrid : public gridtest::CLogGrid {
public:
    int OnGetHelpId(int col, int row, int section) override { return 1000 + col * 100 + row * 10 + section; }
};

TEST(LatticeHelp, HelpHitTestAsksTheGridForTheCellsTopic)
{
    win::testing::HeadlessDesktop desk(800, 600);
    CWnd frame;
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(frame.CreateEx(0, cls, "Help", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CHelpGrid grid;
    ASSERT_TRUE(grid.CreateLattice(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &frame, 1));
    grid.SetColCount(3);
    grid.SetRowCount(3);
    win::testing::pump_until_idle();
    CRect r;
    grid.GetCellRect(2, 1, &r);
    const LRESULT id = grid.GetCellArea()->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(r.left + 3, r.top + 3));
    EXPECT_EQ(id, 1000 + 200 + 10 + LSEC_CELLS);
    grid.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

namespace {

class CHostDialog : public CDialog {
public:
    CLatticeCtrl grid;
    BOOL bound = FALSE;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        bound = grid.BindToDlgItem(this, 1001);
        grid.SetColCount(3);
        grid.SetRowCount(4);
        grid.PutText(0, 0, "in a dialog");
        return TRUE;
    }
};

TEST(LatticeInDialog, BindingToAPlaceholderTakesTheDialogsFont)
{
    win::testing::HeadlessDesktop desk(800, 600);
    CDialogTemplate t("Columns", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 220, 120, "MS Shell Dlg", 8);
    t.AddControl(CDialogTemplate::Static, "", WS_BORDER, 7, 7, 200, 100, 1001);
    CWnd owner;
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
    ASSERT_TRUE(owner.CreateEx(0, cls, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
    CHostDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(t.Get(), &owner));
    win::testing::pump_until_idle();
    ASSERT_TRUE(dlg.bound);
    EXPECT_EQ(dlg.grid.GetSafeHwnd(), dlg.GetDlgItem(1001)->GetSafeHwnd());
    EXPECT_TRUE(dlg.grid.GetStyle() & WS_TABSTOP);
    ASSERT_NE(dlg.grid.GetCellArea()->GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(dlg.grid.GetCellArea()->GetSafeHwnd()), dlg.grid.GetSafeHwnd());
    ASSERT_NE(dlg.grid.GetSheetFont(), nullptr);
    LOGFONT dialogFont {}, headingFont {};
    dlg.grid.GetSheetFont()->GetLogFont(&dialogFont);
    CLatticeCell heading;
    dlg.grid.GetHeadingDefaultCell(&heading);
    ASSERT_NE(heading.GetFontObject(), nullptr);
    heading.GetFontObject()->GetLogFont(&headingFont);
    EXPECT_EQ(headingFont.lfWeight, dialogFont.lfWeight + 200);
    // The same description twice is one font.
    const int again = dlg.grid.RegisterFontEx(dialogFont.lfHeight, dialogFont.lfWidth, 0, 0, dialogFont.lfWeight,
                                              dialogFont.lfItalic, dialogFont.lfUnderline, dialogFont.lfStrikeOut,
                                              dialogFont.lfCharSet, dialogFont.lfOutPrecision,
                                              dialogFont.lfClipPrecision, dialogFont.lfQuality,
                                              dialogFont.lfPitchAndFamily, dialogFont.lfFaceName);
    EXPECT_EQ(dlg.grid.FontAt(again), dlg.grid.GetSheetFont());
    EXPECT_STREQ(dlg.grid.CellText(0, 0), "in a dialog");
    dlg.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace

namespace {

TEST_F(GridTest, CompanionWindowMovesOffTheCurrentCell)
{
    MakeWindow(600, 400);
    Fill(5, 10);
    CWnd companion;
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW));
    CRect cell;
    grid.MoveCurrentTo(1, 2);
    grid.GetCellRect(1, 2, &cell);
    grid.GetCellArea()->ClientToScreen(&cell);
    // Right on top of the cell to begin with.
    ASSERT_TRUE(companion.CreateEx(WS_EX_TOOLWINDOW, cls, "", WS_POPUP | WS_VISIBLE, cell.left, cell.top, 80, 40,
                                   grid.GetSafeHwnd(), nullptr));
    grid.SetCompanionWnd(&companion);
    grid.MoveCurrentTo(1, 3);
    grid.GetCellRect(1, 3, &cell);
    grid.GetCellArea()->ClientToScreen(&cell);
    CRect placed;
    companion.GetWindowRect(&placed);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&placed, &cell)) << "no longer covers the cell";
    EXPECT_EQ(placed.left, cell.right + 5);
    EXPECT_EQ(placed.Width(), 80);
    grid.SetCompanionWnd(nullptr);
    companion.DestroyWindow();
}

} // namespace

namespace {

// Rows added to a grid already on screen bring the vertical bar in with the
// next paint, and rows taken away take it out again.
using gridtest::GridTest;

TEST_F(GridTest, RowsAddedAfterCreationBringTheScrollBarIn)
{
    grid.Sheet()->m_vScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    MakeWindow(400, 300);
    grid.SetColCount(3);
    grid.SetRowCount(3);
    Pump();
    auto barWidth = [&] {
        CRect r;
        grid.GetVScrollBar()->GetWindowRect(&r);
        return r.Width();
    };
    ASSERT_EQ(barWidth(), 0);
    grid.SetRowCount(500);
    Pump();
    EXPECT_EQ(barWidth(), GetSystemMetrics(SM_CXVSCROLL));
    CRect area;
    grid.GetCellArea()->GetWindowRect(&area);
    EXPECT_EQ(area.Width(), 400 - grid.GetSideHeadingWidth() - barWidth());
    grid.SetRowCount(2);
    Pump();
    EXPECT_EQ(barWidth(), 0);
}

} // namespace
