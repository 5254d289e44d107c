// The Customize sheet over the bars fixture: opening it disables the frame
// but its bars, the buttons it moves and restyles, Help and WM_HELP reaching
// the frame, Close asking the user tools, and the Commands and Toolbars
// pages driven by clicks and the responder.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/CustomizePages.h"
#include "kit/KeyboardManager.h"
#include "kit/KeyboardPage.h"
#include "kit/MenuPage.h"
#include "kit/MouseManager.h"
#include "kit/MousePage.h"
#include "kit/OptionsPage.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolbarDragDrop.h"
#include "kit/ToolkitResources.h"
#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"
#include "res/BarsIds.h"
#include "win/Responder.h"

#include <string>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

// The fixture's frame, recording the sheet's registered messages and
// answering the Toolbars page's create and delete requests.
class CRecordingFrame : public CBarsGallery {
public:
    std::vector<std::pair<WPARAM, LPARAM>> customize, help;
    std::vector<std::string> created;
    CKitToolBar* pDeleted = nullptr;
    LRESULT deleteAnswer = 1;
    std::vector<std::unique_ptr<CKitToolBar>> newBars;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KITTOOLBAR_CUSTOMIZE)
            customize.emplace_back(wParam, lParam);
        if (message == KITTOOLBAR_CUSTOMIZEHELP)
            help.emplace_back(wParam, lParam);
        if (message == KITTOOLBAR_CREATE) {
            created.emplace_back(reinterpret_cast<LPCTSTR>(lParam));
            auto bar = std::make_unique<CKitToolBar>();
            if (!bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST + 60))
                return 0;
            bar->SetWindowText(reinterpret_cast<LPCTSTR>(lParam));
            newBars.push_back(std::move(bar));
            return LRESULT(newBars.back().get());
        }
        if (message == KITTOOLBAR_DELETE) {
            pDeleted = reinterpret_cast<CKitToolBar*>(lParam);
            return deleteAnswer;
        }
        return CBarsGallery::WindowProc(message, wParam, lParam);
    }
};

// A page of the program's own, made by the sheet from its class.
class CExtraPage : public CPropertyPage {
    DECLARE_DYNCREATE(CExtraPage)
public:
    CExtraPage() : CPropertyPage(IDD_KIT_COMMANDS_PAGE) {}
};
IMPLEMENT_DYNCREATE(CExtraPage, CPropertyPage)

// A sheet whose tools never validate.
class CStubbornSheet : public CKitToolbarCustomize {
public:
    using CKitToolbarCustomize::CKitToolbarCustomize;
    int asked = 0;
    BOOL ValidateTools(const CObList&) override
    {
        ++asked;
        return FALSE;
    }
};

CRect ChildRect(CWnd& parent, int id)
{
    CRect rect;
    parent.GetDlgItem(id)->GetWindowRect(rect);
    parent.ScreenToClient(rect);
    return rect;
}

void Click(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetClientRect(rect);
    inject::click(pWnd->GetSafeHwnd(), rect.CenterPoint());
}

class CustomizeSheetTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The shared strips and the command image map start afresh, so
        // that the fixture's images are those of its own bars.
        CKitToolBar::ReleaseSharedResources();
        frame = new CRecordingFrame;
        ASSERT_TRUE(frame->CreateGallery(0, 0, 760, 420));
        Pump();
    }
    void TearDown() override
    {
        if (CKitToolbarCustomize* pOpen = KitGetToolbarCustomize())
            pOpen->DestroyWindow();
        Pump();
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }
    CKitToolbarCustomize* Open(UINT uiFlags = 0x0F, BOOL bUserToolbars = FALSE)
    {
        auto* pSheet = new CKitToolbarCustomize(frame, TRUE, uiFlags);
        pSheet->EnableUserDefinedToolbars(bUserToolbars);
        EXPECT_TRUE(pSheet->Create());
        Pump();
        return pSheet;
    }
    CRecordingFrame* frame = nullptr;
};

TEST_F(CustomizeSheetTest, OpeningDisablesTheFrameButItsBarsAndClosingUndoesIt)
{
    CKitToolbarCustomize* pSheet = Open();
    EXPECT_EQ(KitGetToolbarCustomize(), pSheet);
    EXPECT_TRUE(CKitToolBar::IsCustomizeMode());
    EXPECT_FALSE(frame->Status().IsWindowEnabled());
    for (int i = 0; i < frame->BarCount(); ++i)
        EXPECT_TRUE(frame->Bar(i).IsWindowEnabled()) << i;
    EXPECT_TRUE(frame->MenuBar().IsWindowEnabled());
    EXPECT_TRUE(frame->GetDlgItem(AFX_IDW_DOCKBAR_TOP)->IsWindowEnabled());
    ASSERT_EQ(frame->customize.size(), 1u);
    EXPECT_EQ(frame->customize[0].first, WPARAM(TRUE));

    // The fixture has a menu bar, no accelerators, no user tools and no
    // mouse manager: Commands, Toolbars, Menu, Options.
    ASSERT_EQ(pSheet->GetPageCount(), 4);
    EXPECT_EQ(pSheet->GetPage(2), static_cast<CPropertyPage*>(pSheet->GetMenuPage()));
    EXPECT_EQ(pSheet->GetPage(3), static_cast<CPropertyPage*>(pSheet->GetOptionsPage()));
    CString strTitle;
    pSheet->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "Customize");

    Click(pSheet->GetDlgItem(IDCANCEL));
    Pump();
    EXPECT_EQ(KitGetToolbarCustomize(), nullptr);
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
    EXPECT_TRUE(frame->Status().IsWindowEnabled());
    ASSERT_EQ(frame->customize.size(), 2u);
    EXPECT_EQ(frame->customize[1].first, WPARAM(FALSE));
}

TEST_F(CustomizeSheetTest, EveryPageIsAddedInItsPlaceWhenItsManagerExists)
{
    CKitUserToolsManager tools(32900, 32901, 32910);
    CKitKeyboardManager keys;
    CKitMouseManager mouse;
    ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'N', WORD(ID_BARS_NEW)}};
    frame->m_hAccelTable = ::CreateAcceleratorTable(accel, 1);
    {
        CKitRuntimeClassList extra;
        extra.AddTail(RUNTIME_CLASS(CExtraPage));
        extra.AddTail(RUNTIME_CLASS(CKitMousePage));  // not creatable: left out
        CKitToolbarCustomize sheet(frame, TRUE, 0x0F, &extra);
        ASSERT_EQ(sheet.GetPageCount(), 8);
        const CPropertyPage* expected[] = {
            reinterpret_cast<CPropertyPage*>(sheet.GetCommandsPage()),
            reinterpret_cast<CPropertyPage*>(sheet.GetToolbarsPage()),
            sheet.GetToolsPage(),
            sheet.GetKeyboardPage(),
            sheet.GetMenuPage(),
            sheet.GetMousePage(),
            nullptr,  // the caller's page
            sheet.GetOptionsPage()};
        for (int i = 0; i < 8; ++i)
            if (expected[i])
                EXPECT_EQ(sheet.GetPage(i), expected[i]) << i;
        EXPECT_TRUE(sheet.GetPage(6)->IsKindOf(RUNTIME_CLASS(CExtraPage)));
    }
    ::DestroyAcceleratorTable(frame->m_hAccelTable);
    frame->m_hAccelTable = nullptr;
}

TEST_F(CustomizeSheetTest, CloseAndHelpButtonsAreMovedAndRestyled)
{
    CKitToolbarCustomize* pSheet = Open();
    CWnd* pClose = pSheet->GetDlgItem(IDCANCEL);
    CString strClose;
    pClose->GetWindowText(strClose);
    EXPECT_STREQ(strClose, "Close");
    EXPECT_TRUE(pClose->IsWindowVisible());
    EXPECT_TRUE(pClose->GetStyle() & BS_DEFPUSHBUTTON);
    EXPECT_FALSE(pSheet->GetDlgItem(IDOK)->GetStyle() & BS_DEFPUSHBUTTON);
    CRect client;
    pSheet->GetClientRect(client);
    const CRect rectClose = ChildRect(*pSheet, IDCANCEL);
    EXPECT_EQ(client.right - rectClose.right, 8);
    EXPECT_EQ(client.bottom - rectClose.bottom, 12);  // grown by its height + 16, placed 4 down

    CWnd* pHelp = pSheet->GetDlgItem(IDHELP);
    EXPECT_TRUE(pHelp->IsWindowVisible());
    EXPECT_TRUE(pHelp->GetStyle() & BS_BITMAP);
    const CRect rectHelp = ChildRect(*pSheet, IDHELP);
    EXPECT_EQ(rectHelp.left, 8);
    EXPECT_EQ(rectHelp.top, rectClose.top);
    EXPECT_EQ(rectHelp.Width(), 16 + 8);  // the 16 x 16 image and 4 pixels each side
    EXPECT_TRUE(save_window_png(pSheet->GetSafeHwnd(), "toolkit-customize-commands.png"));

    // Help, and WM_HELP without context help, tell the frame the page.
    pSheet->SetActivePage(1);
    Pump();
    Click(pHelp);
    Pump();
    EXPECT_EQ(frame->help.size(), 1u);
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, IDC_KIT_TOOLBARS, nullptr, 0, {0, 0}};
    pSheet->SendMessage(WM_HELP, 0, LPARAM(&info));
    ASSERT_EQ(frame->help.size(), 2u);
    for (const auto& [wParam, lParam] : frame->help) {
        EXPECT_EQ(wParam, WPARAM(1));
        EXPECT_EQ(lParam, LPARAM(pSheet));
    }
    pSheet->DestroyWindow();
    Pump();

    // 0x10: no Help button at all.
    pSheet = Open(0x0F | KIT_CUSTOMIZE_NOHELP);
    EXPECT_FALSE(pSheet->GetDlgItem(IDHELP)->IsWindowVisible());
    EXPECT_FALSE(pSheet->GetDlgItem(IDHELP)->IsWindowEnabled());
}

TEST_F(CustomizeSheetTest, CloseStaysOpenOnTheToolsPageWhileTheToolsAreRefused)
{
    CKitUserToolsManager tools(32900, 32901, 32910);
    auto* pSheet = new CStubbornSheet(frame, TRUE, 0x0F);
    ASSERT_TRUE(pSheet->Create());
    Pump();
    ASSERT_EQ(pSheet->GetPage(2), static_cast<CPropertyPage*>(pSheet->GetToolsPage()));
    EXPECT_EQ(pSheet->GetActiveIndex(), 0);
    Click(pSheet->GetDlgItem(IDCANCEL));
    Pump();
    EXPECT_EQ(pSheet->asked, 1);
    EXPECT_EQ(KitGetToolbarCustomize(), pSheet);
    EXPECT_EQ(pSheet->GetActivePage(), static_cast<CPropertyPage*>(pSheet->GetToolsPage()));
    pSheet->DestroyWindow();
    Pump();
}

TEST_F(CustomizeSheetTest, CommandsPageListsCategoriesAndDescribesTheSelectedCommand)
{
    CKitToolbarCustomize* pSheet = Open();
    CKitCustomizePage* pPage = pSheet->GetCommandsPage();
    CListBox& categories = pPage->Categories();
    std::vector<std::string> names;
    for (int i = 0; i < categories.GetCount(); ++i) {
        CString str;
        categories.GetText(i, str);
        names.emplace_back(LPCTSTR(str));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"File", "Edit", "View", "Help", "New Menu", "All Commands"}));
    EXPECT_EQ(categories.GetCurSel(), 0);

    // "File" in menu order; "All Commands" sorted by text.
    auto texts = [&] {
        std::vector<std::string> items;
        for (int i = 0; i < pPage->Commands().GetCount(); ++i) {
            CString str;
            pPage->Commands().GetText(i, str);
            items.emplace_back(LPCTSTR(str));
        }
        return items;
    };
    categories.SetCurSel(0);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_CATEGORIES, LBN_SELCHANGE), LPARAM(categories.m_hWnd));
    EXPECT_EQ(texts(), (std::vector<std::string>{"New", "Open...", "Save", "Print...", "Exit"}));
    categories.SetCurSel(5);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_CATEGORIES, LBN_SELCHANGE), LPARAM(categories.m_hWnd));
    std::vector<std::string> all = texts();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << all.front();
    EXPECT_EQ(all.size(), size_t(pSheet->GetCategoryButtons("All Commands")->GetCount()));

    // A click on a command shows its prompt.
    categories.SetCurSel(0);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_CATEGORIES, LBN_SELCHANGE), LPARAM(categories.m_hWnd));
    CRect rectItem;
    pPage->Commands().GetItemRect(0, rectItem);
    inject::click(pPage->Commands().m_hWnd, rectItem.CenterPoint());
    Pump();
    // The press starts a drag; the release at once ends it where it began.
    ASSERT_NE(pPage->GetSelectedButton(), nullptr);
    EXPECT_EQ(pPage->GetSelectedButton()->m_nID, UINT(ID_BARS_NEW));
    CString strDescription;
    pPage->GetDlgItem(IDC_KIT_DESCRIPTION)->GetWindowText(strDescription);
    EXPECT_STREQ(strDescription, "Creates a new document");
    // Each item is as tall as a toolbar button and 6 pixels.
    EXPECT_EQ(rectItem.Height(), CKitToolBar::GetButtonSize().cy + 6);
}

TEST_F(CustomizeSheetTest, ToolbarsPageShowsHidesCreatesRenamesAndDeletes)
{
    CKitToolbarCustomize* pSheet = Open(0x0F, TRUE);
    pSheet->SetActivePage(1);
    Pump();
    CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
    CToolbarVisibilityList& list = pPage->Toolbars();
    // The menu bar and the five toolbars; the menu bar cannot be unticked.
    ASSERT_EQ(list.GetCount(), 1 + frame->BarCount());
    int iMenu = -1, iFirst = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* pBar = reinterpret_cast<CKitToolBar*>(list.GetItemDataPtr(i));
        EXPECT_EQ(list.GetCheck(i), 1);
        if (pBar == &frame->MenuBar())
            iMenu = i;
        if (pBar == &frame->Bar(0))
            iFirst = i;
    }
    ASSERT_GE(iMenu, 0);
    ASSERT_GE(iFirst, 0);
    CString strFirst;
    list.GetText(iFirst, strFirst);
    EXPECT_STREQ(strFirst, "<Untitled>");  // the fixture's bars have no names
    EXPECT_FALSE(list.IsEnabled(iMenu));
    EXPECT_TRUE(list.IsEnabled(iFirst));
    EXPECT_TRUE(pPage->GetDlgItem(IDC_KIT_TEXT_LABELS)->IsWindowVisible());

    // Unticking a bar hides it; its buttons: Reset on, Rename and Delete off.
    list.SetCurSel(iFirst);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, LBN_SELCHANGE), LPARAM(list.m_hWnd));
    EXPECT_TRUE(pPage->GetDlgItem(IDC_KIT_RESET)->IsWindowEnabled());
    EXPECT_FALSE(pPage->GetDlgItem(IDC_KIT_RENAME_TOOLBAR)->IsWindowEnabled());
    EXPECT_FALSE(pPage->GetDlgItem(IDC_KIT_DELETE_TOOLBAR)->IsWindowEnabled());
    // "Show text labels" follows the selected bar and switches its labels.
    CButton* pLabels = static_cast<CButton*>(pPage->GetDlgItem(IDC_KIT_TEXT_LABELS));
    EXPECT_TRUE(pLabels->IsWindowEnabled());
    EXPECT_EQ(pLabels->GetCheck(), BST_UNCHECKED);
    Click(pLabels);
    Pump();
    EXPECT_TRUE(frame->Bar(0).AreTextLabels());
    Click(pLabels);
    Pump();
    EXPECT_FALSE(frame->Bar(0).AreTextLabels());

    list.SetCheck(iFirst, 0);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, CLBN_CHKCHANGE), LPARAM(list.m_hWnd));
    Pump();
    EXPECT_FALSE(frame->Bar(0).IsWindowVisible());
    // Shown again from elsewhere, the bar ticks its entry.
    frame->ShowControlBar(&frame->Bar(0), TRUE, FALSE);
    Pump();
    EXPECT_TRUE(frame->Bar(0).IsWindowVisible());
    pSheet->SetToolBarCheck(&frame->Bar(0), TRUE);
    EXPECT_EQ(list.GetCheck(iFirst), 1);

    // The menu bar keeps its check.
    list.SetCurSel(iMenu);
    list.SetCheck(iMenu, 0);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, CLBN_CHKCHANGE), LPARAM(list.m_hWnd));
    EXPECT_EQ(list.GetCheck(iMenu), 1);
    EXPECT_TRUE(frame->MenuBar().IsWindowVisible());

    // New: cancelled changes nothing; an empty name cannot be confirmed; a
    // name asks the frame, and the new bar is listed, ticked and selected.
    {
        Responder answers;
        answers.press(IDCANCEL).expecting("Toolbar Name");
        answers.drive([](HWND dlg) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));
            SetDlgItemText(dlg, IDC_KIT_TOOLBAR_NAME, "Mine");
        });
        answers.drive([](HWND dlg) { EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDOK))); });
        answers.press(IDOK);
        Click(pPage->GetDlgItem(IDC_KIT_NEW_TOOLBAR));
        Pump();
        EXPECT_TRUE(frame->created.empty());
        Click(pPage->GetDlgItem(IDC_KIT_NEW_TOOLBAR));
        Pump();
    }
    ASSERT_EQ(frame->created, (std::vector<std::string>{"Mine"}));
    ASSERT_EQ(list.GetCount(), 2 + frame->BarCount());
    const int iNew = list.GetCurSel();
    EXPECT_EQ(reinterpret_cast<CKitToolBar*>(list.GetItemDataPtr(iNew)), frame->newBars[0].get());
    EXPECT_EQ(list.GetCheck(iNew), 1);
    CString strItem;
    list.GetText(iNew, strItem);
    EXPECT_STREQ(strItem, "Mine");

    // Rename: Cancel keeps the name; OK renames the bar and its entry,
    // which stays selected.
    {
        Responder answers;
        answers.drive([](HWND dlg) {
            char name[64] = {};
            GetDlgItemText(dlg, IDC_KIT_TOOLBAR_NAME, name, 64);
            EXPECT_STREQ(name, "Mine");
        });
        answers.press(IDCANCEL);
        answers.drive([](HWND dlg) { SetDlgItemText(dlg, IDC_KIT_TOOLBAR_NAME, "Ours"); });
        answers.press(IDOK);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RENAME_TOOLBAR, BN_CLICKED), 0);
        Pump();
        CString strName;
        frame->newBars[0]->GetWindowText(strName);
        EXPECT_STREQ(strName, "Mine");
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RENAME_TOOLBAR, BN_CLICKED), 0);
        Pump();
    }
    CString strRenamed;
    frame->newBars[0]->GetWindowText(strRenamed);
    EXPECT_STREQ(strRenamed, "Ours");
    ASSERT_EQ(list.GetCount(), 2 + frame->BarCount());
    list.GetText(list.GetCurSel(), strItem);
    EXPECT_STREQ(strItem, "Ours");
    EXPECT_EQ(pPage->GetSelectedToolbar(), frame->newBars[0].get());

    // Delete: No keeps it; a frame that refuses keeps it; Yes removes it.
    {
        Responder answers;
        answers.press(IDNO).expecting("delete the toolbar 'Ours'");
        answers.press(IDYES);
        Click(pPage->GetDlgItem(IDC_KIT_DELETE_TOOLBAR));  // disabled: not a user toolbar
        Pump();
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_DELETE_TOOLBAR, BN_CLICKED), 0);
        Pump();
        EXPECT_EQ(frame->pDeleted, nullptr);
        frame->deleteAnswer = 0;
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_DELETE_TOOLBAR, BN_CLICKED), 0);
        Pump();
    }
    EXPECT_EQ(frame->pDeleted, frame->newBars[0].get());
    EXPECT_EQ(list.GetCount(), 2 + frame->BarCount());
    {
        Responder answers;
        answers.press(IDYES);
        frame->deleteAnswer = 1;
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_DELETE_TOOLBAR, BN_CLICKED), 0);
        Pump();
    }
    EXPECT_EQ(list.GetCount(), 1 + frame->BarCount());
    EXPECT_EQ(list.GetCurSel(), 0);
}

TEST_F(CustomizeSheetTest, WithoutUserToolbarsOrTextLabelsTheirControlsAreHidden)
{
    CKitToolbarCustomize* pSheet = Open(0x0F & ~KIT_CUSTOMIZE_TEXT_LABELS, FALSE);
    pSheet->SetActivePage(1);
    Pump();
    CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
    for (int id : {IDC_KIT_NEW_TOOLBAR, IDC_KIT_RENAME_TOOLBAR, IDC_KIT_DELETE_TOOLBAR, IDC_KIT_TEXT_LABELS})
        EXPECT_FALSE(pPage->GetDlgItem(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(pPage->GetDlgItem(IDC_KIT_NEW_TOOLBAR)->IsWindowEnabled());
    pPage->Toolbars().SetCurSel(1);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, LBN_SELCHANGE), LPARAM(pPage->Toolbars().m_hWnd));
    EXPECT_FALSE(pPage->GetDlgItem(IDC_KIT_TEXT_LABELS)->IsWindowVisible());
    EXPECT_TRUE(save_window_png(pSheet->GetSafeHwnd(), "toolkit-customize-toolbars.png"));

    // Reset asks first; No leaves the bar as it is.
    CKitToolBar& bar = frame->Bar(0);
    const int nButtons = bar.GetButtonCount();
    bar.RemoveButtonAt(0);
    for (int i = 0; i < pPage->Toolbars().GetCount(); ++i)
        if (reinterpret_cast<CKitToolBar*>(pPage->Toolbars().GetItemDataPtr(i)) == &bar)
            pPage->Toolbars().SetCurSel(i);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, LBN_SELCHANGE), LPARAM(pPage->Toolbars().m_hWnd));
    {
        Responder answers;
        answers.press(IDNO).expecting("reset the toolbar");
        answers.press(IDYES);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RESET, BN_CLICKED), 0);
        Pump();
        EXPECT_EQ(bar.GetButtonCount(), nButtons - 1);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RESET, BN_CLICKED), 0);
        Pump();
    }
    EXPECT_EQ(bar.GetButtonCount(), nButtons);

    // Reset All puts back every bar that came from a resource.
    CKitToolBar& other = frame->Bar(2);
    const int nOther = other.GetButtonCount();
    bar.RemoveButtonAt(0);
    other.RemoveButtonAt(0);
    {
        Responder answers;
        answers.press(IDNO).expecting("reset all toolbars and menus");
        answers.press(IDYES);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RESET_ALL, BN_CLICKED), 0);
        Pump();
        EXPECT_EQ(other.GetButtonCount(), nOther - 1);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_RESET_ALL, BN_CLICKED), 0);
        Pump();
    }
    EXPECT_EQ(bar.GetButtonCount(), nButtons);
    EXPECT_EQ(other.GetButtonCount(), nOther);
}

} // namespace

namespace {

// A catalogued command draws its toolbar image in the cell at the left of
// its entry, and its text after the cell.
TEST_F(CustomizeSheetTest, ListEntriesShowTheCommandsImage)
{
    CKitToolbarButton button(ID_BARS_NEW, -1, "New");
    ASSERT_GE(button.GetImage(), 0);
    Canvas canvas(120, 28, RGB(1, 2, 3));
    const int cx = button.DrawListItem(&canvas.dc(), CRect(0, 0, 120, 28), FALSE);
    const COLORREF face = canvas.at(1, 1);
    int nImagePixels = 0;
    for (int y = 6; y < 22; ++y)
        for (int x = 3; x < 19; ++x)
            nImagePixels += canvas.at(x, y) != face;
    EXPECT_GT(nImagePixels, 20);
    EXPECT_GT(cx, 22);
}

} // namespace

namespace {

// A command dragged from the Commands page shows the move cursor over a
// bar that takes it and the delete cursor while it is outside every bar;
// dropped there it changes no bar. Dropped on a bar it lands there.
TEST_F(CustomizeSheetTest, ACommandDraggedOutsideEveryBarShowsTheDeleteCursor)
{
    CKitToolbarCustomize* pSheet = Open();
    pSheet->SetWindowPos(nullptr, 20, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    CKitCustomizePage* pPage = pSheet->GetCommandsPage();
    CCustomizeCommandList& commands = pPage->Commands();
    ASSERT_GT(commands.GetCount(), 1);
    ASSERT_EQ(commands.GetButton(1)->m_nID, UINT(ID_BARS_OPEN));
    CRect rectItem;
    commands.GetItemRect(1, rectItem);

    CKitToolBar& bar = frame->Bar(1);
    std::vector<int> counts;
    for (int i = 0; i < frame->BarCount(); ++i)
        counts.push_back(frame->Bar(i).GetButtonCount());
    CToolbarButtonDropSource& source = CToolbarButtonDropSource::Get();

    // Outside: the frame's empty client area, right of the sheet.
    CRect rectSheet;
    pSheet->GetWindowRect(rectSheet);
    CPoint ptOutside(rectSheet.right + 60, rectSheet.top + 60);
    HCURSOR hOutside = nullptr, hOver = nullptr;
    CPoint ptStart = rectItem.CenterPoint();
    commands.ClientToScreen(&ptStart);
    CPoint ptBar = bar.GetItemRect(0).CenterPoint();
    ptBar.x -= 3;
    bar.ClientToScreen(&ptBar);

    inject::move(ptStart);
    inject::press();
    for (int step = 1; step <= 6; ++step)
        inject::move(CPoint(ptStart.x + (ptOutside.x - ptStart.x) * step / 6,
                            ptStart.y + (ptOutside.y - ptStart.y) * step / 6));
    inject::then([&] { hOutside = ::GetCursor(); });
    for (int step = 1; step <= 6; ++step)
        inject::move(CPoint(ptOutside.x + (ptBar.x - ptOutside.x) * step / 6,
                            ptOutside.y + (ptBar.y - ptOutside.y) * step / 6));
    inject::then([&] { hOver = ::GetCursor(); });
    for (int step = 1; step <= 6; ++step)
        inject::move(CPoint(ptBar.x + (ptOutside.x - ptBar.x) * step / 6,
                            ptBar.y + (ptOutside.y - ptBar.y) * step / 6));
    inject::release();
    Pump();

    ASSERT_NE(source.GetDeleteCursor(), nullptr);
    EXPECT_EQ(hOutside, source.GetDeleteCursor());
    EXPECT_EQ(hOver, source.GetMoveCursor());
    for (int i = 0; i < frame->BarCount(); ++i)
        EXPECT_EQ(frame->Bar(i).GetButtonCount(), counts[size_t(i)]) << i;

    // The same drag ending on the bar puts Open before its first button.
    inject::wait(1000);  // not a double click
    inject::drag(commands.m_hWnd, rectItem.CenterPoint(),
                 [&] {
                     CPoint pt = ptBar;
                     commands.ScreenToClient(&pt);
                     return pt;
                 }(),
                 8);
    Pump();
    EXPECT_EQ(bar.GetButtonCount(), counts[1] + 1);
    EXPECT_EQ(bar.GetButtonAt(0)->m_nID, UINT(ID_BARS_OPEN));
}

} // namespace

namespace {

// Within a category two commands of the same text show their menu paths;
// a text of its own stays as it is. "All Commands" shows the paths always.
TEST_F(CustomizeSheetTest, CommandsOfTheSameTextAreToldApartByTheirMenuPaths)
{
    auto* pSheet = new CKitToolbarCustomize(frame, FALSE, 0x0F);
    struct {
        UINT id;
        const char* text;
        const char* path;
    } entries[] = {{ID_BARS_BACK, "Go", "FileGo"}, {ID_BARS_FORWARD, "Go", "EditGo"}, {ID_BARS_HOME, "Home", "ViewHome"}};
    for (const auto& e : entries) {
        CKitToolbarButton button(e.id, -1, e.text);
        button.m_strTextCustom = e.path;
        pSheet->AddCommandButton("Moves", button);
    }
    ASSERT_TRUE(pSheet->Create());
    Pump();
    CKitCustomizePage* pPage = pSheet->GetCommandsPage();
    auto show = [&](const char* category) {
        CListBox& categories = pPage->Categories();
        categories.SetCurSel(categories.FindStringExact(-1, category));
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_CATEGORIES, LBN_SELCHANGE), LPARAM(categories.m_hWnd));
        std::vector<std::string> items;
        for (int i = 0; i < pPage->Commands().GetCount(); ++i) {
            CString str;
            pPage->Commands().GetText(i, str);
            items.emplace_back(LPCTSTR(str));
        }
        return items;
    };
    EXPECT_EQ(show("Moves"), (std::vector<std::string>{"FileGo", "EditGo", "Home"}));
    EXPECT_EQ(show("All Commands"), (std::vector<std::string>{"EditGo", "FileGo", "New Menu", "ViewHome"}));
}

} // namespace

namespace {

// A sheet none of whose pages can be shown: Create answers FALSE, leaves
// customise mode off and the object to the caller.
class CPagelessSheet : public CKitToolbarCustomize {
public:
    explicit CPagelessSheet(CFrameWnd* pFrame) : CKitToolbarCustomize(pFrame, FALSE, 0x0F)
    {
        while (GetPageCount() > 0)
            RemovePage(0);
        AddPage(&m_broken);  // its template is not in any module
    }
    ~CPagelessSheet() override
    {
        while (GetPageCount() > 0)
            RemovePage(0);
    }
    CExtraPage m_broken;
};

TEST_F(CustomizeSheetTest, AFailedCreationLeavesCustomiseModeOff)
{
    auto sheet = std::make_unique<CPagelessSheet>(frame);
    EXPECT_FALSE(sheet->Create());
    Pump();
    EXPECT_EQ(KitGetToolbarCustomize(), nullptr);
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
    EXPECT_TRUE(frame->Status().IsWindowEnabled());
    EXPECT_TRUE(frame->customize.empty());
}

} // namespace
