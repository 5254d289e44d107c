// View > Customize in the running program: the sheet over the main frame
// with the frame's menus catalogued, the combo, number boxes and Import
// menu of the bars in its command lists, user toolbars allowed, and a
// command dragged from the Commands page onto a toolbar.
#include "ShellTestSupport.h"

#include "kit/CustomizePages.h"
#include "kit/KeyboardPage.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarCustomize.h"
#include "kit/ToolbarMenuButton.h"
#include "shell/MainFrame.h"
#include "ShellIds.h"

#include <filesystem>

namespace {

using namespace win::testing;

class CustomizeTest : public ShellTest {
protected:
    static void Pump()
    {
        pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
    }
    static CKitToolbarButton* Catalogued(CKitToolbarCustomize& sheet, UINT nID)
    {
        const CObList* pAll = sheet.GetCategoryButtons(sheet.GetAllCommandsName());
        for (POSITION pos = pAll ? pAll->GetHeadPosition() : nullptr; pos;) {
            auto* pButton = static_cast<CKitToolbarButton*>(pAll->GetNext(pos));
            if (pButton->m_nID == nID)
                return pButton;
        }
        return nullptr;
    }
};

TEST_F(CustomizeTest, TheCommandOpensTheSheetWithTheBarsOwnButtonKinds)
{
    ASSERT_TRUE(StartApp());
    CMainFrame* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_CUSTOMIZE);
    Pump();
    CKitToolbarCustomize* pSheet = KitGetToolbarCustomize();
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetFlags(), UINT(0x0F));
    EXPECT_TRUE(CKitToolBar::IsCustomizeMode());
    EXPECT_FALSE(pFrame->GetStatusBar().IsWindowEnabled());
    EXPECT_FALSE(pFrame->GetWorkspaceBar().GetWindow(GW_CHILD)->IsWindowEnabled());

    // Commands, Toolbars, Keyboard (the frame's keys), Menu, Options.
    ASSERT_EQ(pSheet->GetPageCount(), 5);
    EXPECT_EQ(pSheet->GetPage(2), static_cast<CPropertyPage*>(pSheet->GetKeyboardPage()));

    // The menus' popups are the categories, "All Commands" last.
    const CStringList& names = pSheet->GetCategoryNames();
    EXPECT_STREQ(names.GetHead(), "File");
    EXPECT_NE(pSheet->GetCategoryButtons("Tools"), nullptr);

    EXPECT_TRUE(Catalogued(*pSheet, ID_SELECT_DATABASE)->IsKindOf(RUNTIME_CLASS(CKitToolbarComboBoxButton)));
    // The row boxes stand in no menu: replacing them adds nothing.
    EXPECT_EQ(Catalogued(*pSheet, ID_ROW_LIMIT), nullptr);
    auto* pImport = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, Catalogued(*pSheet, ID_IMPORT_WIZARD));
    ASSERT_NE(pImport, nullptr);
    EXPECT_EQ(pImport->GetCommands().GetCount(), 5);  // the Data Management submenu
    EXPECT_STREQ(pImport->m_strText, "Import Data Wizard...");

    // A second Customize brings the open sheet forward.
    pFrame->SendMessage(WM_COMMAND, ID_CUSTOMIZE);
    Pump();
    EXPECT_EQ(KitGetToolbarCustomize(), pSheet);

    pSheet->SetActivePage(1);
    Pump();
    EXPECT_TRUE(pSheet->GetToolbarsPage()->GetDlgItem(IDC_KIT_NEW_TOOLBAR)->IsWindowVisible());
    EXPECT_TRUE(save_window_png(pSheet->GetSafeHwnd(), "shell-customize-toolbars.png"));

    pSheet->SendMessage(WM_COMMAND, IDCANCEL);
    Pump();
    EXPECT_EQ(KitGetToolbarCustomize(), nullptr);
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
    EXPECT_TRUE(pFrame->GetStatusBar().IsWindowEnabled());
}

TEST_F(CustomizeTest, ACommandDraggedFromTheCommandsPageLandsOnTheToolbar)
{
    ASSERT_TRUE(StartApp());
    CMainFrame* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->ShowWindow(SW_RESTORE);
    pFrame->MoveWindow(0, 0, 1000, 700);
    Pump();
    CKitToolbarCustomize* pSheet = pFrame->OpenCustomizeSheet();
    ASSERT_NE(pSheet, nullptr);
    // The sheet below the bars, so that both are in reach of the mouse.
    CRect rectSheet;
    pSheet->GetWindowRect(rectSheet);
    pSheet->SetWindowPos(nullptr, 300, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();

    CKitCustomizePage* pPage = pSheet->GetCommandsPage();
    CListBox& categories = pPage->Categories();
    categories.SetCurSel(categories.GetCount() - 1);  // All Commands
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_CATEGORIES, LBN_SELCHANGE), LPARAM(categories.m_hWnd));
    CCustomizeCommandList& commands = pPage->Commands();
    int iItem = -1;
    for (int i = 0; i < commands.GetCount() && iItem < 0; ++i)
        if (commands.GetButton(i)->m_nID == ID_SERVER_MANAGER)
            iItem = i;
    ASSERT_GE(iItem, 0);
    commands.SetTopIndex(iItem);
    commands.SetCurSel(iItem);
    Pump();
    CRect rectItem;
    commands.GetItemRect(iItem, rectItem);

    CKitToolBar& bar = pFrame->GetToolBar(1);  // Objects
    const int nBefore = bar.GetButtonCount();
    ASSERT_EQ(bar.CommandToIndex(ID_SERVER_MANAGER), -1);
    // Onto the middle of the bar's first plain button after the combo.
    const int iTarget = bar.CommandToIndex(ID_SERVER_CONNECT);
    ASSERT_GE(iTarget, 0);
    CPoint ptDrop = bar.GetItemRect(iTarget).CenterPoint();
    ptDrop.x -= 4;  // its left half: before it
    bar.ClientToScreen(&ptDrop);
    commands.ScreenToClient(&ptDrop);
    inject::drag(commands.m_hWnd, rectItem.CenterPoint(), ptDrop, 8);
    Pump();

    EXPECT_EQ(bar.GetButtonCount(), nBefore + 1);
    EXPECT_EQ(bar.CommandToIndex(ID_SERVER_MANAGER), iTarget);
    EXPECT_EQ(KitGetToolbarCustomize(), pSheet);
    // The bar is laid out again at its new length: with room in its dock
    // row no button goes behind the chevron.
    for (int i = 0; i < bar.GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = bar.GetButtonAt(i);
        if (pButton != static_cast<CKitToolbarButton*>(bar.GetCustomizeButton()))
            EXPECT_FALSE(pButton->IsHidden()) << "button " << i << " of " << bar.GetButtonCount();
    }
    EXPECT_TRUE(save_window_png(pFrame->GetSafeHwnd(), "shell-customize-dropped.png"));
    pSheet->DestroyWindow();
    Pump();
}

} // namespace

namespace {

// A toolbar made with New on the Toolbars page floats by the frame, is
// stored when the program closes and is there again at the next start;
// Delete removes it and its stored state.
TEST_F(CustomizeTest, AUserToolbarIsCreatedSurvivesARestartAndIsDeleted)
{
    ASSERT_TRUE(StartApp());
    CKitToolbarCustomize* pSheet = GetMainFrame()->OpenCustomizeSheet();
    ASSERT_NE(pSheet, nullptr);
    pSheet->SetActivePage(1);
    Pump();
    CKitToolbarsPage* pPage = pSheet->GetToolbarsPage();
    const int nBars = pPage->Toolbars().GetCount();
    {
        Responder answers;
        answers.drive([](HWND dlg) {
            SetDlgItemText(dlg, IDC_KIT_TOOLBAR_NAME, "My Tools");
            SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
        });
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_NEW_TOOLBAR, BN_CLICKED), 0);
        Pump();
    }
    ASSERT_EQ(pPage->Toolbars().GetCount(), nBars + 1);
    CKitToolBar* pMine = pPage->GetSelectedToolbar();
    ASSERT_NE(pMine, nullptr);
    EXPECT_EQ(UINT(pMine->GetDlgCtrlID()), CMainFrame::kFirstUserToolbar);
    // A user toolbar may be renamed and deleted.
    EXPECT_TRUE(pPage->GetDlgItem(IDC_KIT_RENAME_TOOLBAR)->IsWindowEnabled());
    EXPECT_TRUE(pPage->GetDlgItem(IDC_KIT_DELETE_TOOLBAR)->IsWindowEnabled());
    pSheet->DestroyWindow();
    Pump();

    // Closed as the user closes it (the workspace is stored), then started.
    GetMainFrame()->SendMessage(WM_CLOSE);
    Pump();
    StopApp();
    ASSERT_TRUE(StartApp());
    auto findMine = [] {
        const CObList& bars = CKitToolBar::GetAllToolbars();
        for (POSITION pos = bars.GetHeadPosition(); pos;) {
            auto* pBar = static_cast<CKitToolBar*>(bars.GetNext(pos));
            CString strName;
            if (pBar->GetSafeHwnd())
                pBar->GetWindowText(strName);
            if (strName == "My Tools")
                return pBar;
        }
        return static_cast<CKitToolBar*>(nullptr);
    };
    CKitToolBar* pAgain = findMine();
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(UINT(pAgain->GetDlgCtrlID()), CMainFrame::kFirstUserToolbar);

    pSheet = GetMainFrame()->OpenCustomizeSheet();
    ASSERT_NE(pSheet, nullptr);
    pSheet->SetActivePage(1);
    Pump();
    pPage = pSheet->GetToolbarsPage();
    for (int i = 0; i < pPage->Toolbars().GetCount(); ++i)
        if (reinterpret_cast<CKitToolBar*>(pPage->Toolbars().GetItemDataPtr(i)) == pAgain)
            pPage->Toolbars().SetCurSel(i);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_TOOLBARS, LBN_SELCHANGE), LPARAM(pPage->Toolbars().m_hWnd));
    {
        Responder answers;
        answers.press(IDYES).expecting("delete the toolbar 'My Tools'");
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_KIT_DELETE_TOOLBAR, BN_CLICKED), 0);
        Pump();
    }
    EXPECT_EQ(findMine(), nullptr);
    EXPECT_EQ(pPage->Toolbars().GetCount(), nBars);
    pSheet->DestroyWindow();
    Pump();
}

} // namespace

namespace {

// Closing the program while the sheet is open takes the sheet with it and
// leaves customise mode.
TEST_F(CustomizeTest, ClosingTheProgramWithTheSheetOpen)
{
    ASSERT_TRUE(StartApp());
    ASSERT_NE(GetMainFrame()->OpenCustomizeSheet(), nullptr);
    Pump();
    GetMainFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(KitGetToolbarCustomize(), nullptr);
    EXPECT_FALSE(CKitToolBar::IsCustomizeMode());
}

} // namespace

namespace {

// The toolbars draw the user's own button images from "UserImages.bmp" in
// the data folder: an image made while customising is on the bar, is written
// when the program closes, and the button shows it again after a restart.
TEST_F(CustomizeTest, AUserDrawnButtonImageSurvivesARestart)
{
    ASSERT_TRUE(StartApp());
    CKitImageStrip* pImages = CKitToolBar::GetUserImages();
    ASSERT_EQ(pImages, &TheApp().GetUserImages());
    EXPECT_TRUE(pImages->IsLoadedFromFile());
    EXPECT_EQ(CSize(pImages->GetImageSize()), CKitToolBar::GetImageSize());
    EXPECT_EQ(pImages->GetCount(), 0);

    CKitToolBar& bar = GetMainFrame()->GetToolBar(0);
    ASSERT_GT(bar.GetButtonCount(), 0);
    CKitToolbarButton* pButton = bar.GetButtonAt(0);
    const UINT nID = pButton->m_nID;
    // What the Button Appearance dialog does with a new image drawn in its
    // editor and chosen for the button.
    CBitmap image;
    {
        CClientDC screen(nullptr);
        image.CreateCompatibleBitmap(&screen, 16, 15);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* pOld = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, 16, 15, RGB(255, 0, 0));
        dc.SelectObject(pOld);
    }
    ASSERT_EQ(pImages->AddImage(HBITMAP(image.GetSafeHandle())), 0);
    pButton->m_bUserButton = TRUE;
    pButton->SetImage(0);
    bar.AdjustLayout();

    GetMainFrame()->SendMessage(WM_CLOSE);
    Pump();
    StopApp();
    EXPECT_TRUE(std::filesystem::exists(data + "/ostrel/UserImages.bmp"));
    EXPECT_EQ(CKitToolBar::GetUserImages(), nullptr);

    ASSERT_TRUE(StartApp());
    pImages = CKitToolBar::GetUserImages();
    ASSERT_NE(pImages, nullptr);
    EXPECT_EQ(pImages->GetCount(), 1);
    CKitToolBar& again = GetMainFrame()->GetToolBar(0);
    pButton = again.GetButtonAt(0);
    ASSERT_EQ(pButton->m_nID, nID);
    EXPECT_TRUE(pButton->m_bUserButton);
    EXPECT_EQ(pButton->m_iUserImage, 0);
    // The bar paints the red image inside the button.
    again.RedrawWindow();
    const CRect rect = again.GetItemRect(0);
    EXPECT_TRUE(save_window_png(again.GetSafeHwnd(), "shell-customize-user-image.png"));
    EXPECT_EQ(window_pixel(again.GetSafeHwnd(), rect.CenterPoint()), RGB(255, 0, 0));
}

} // namespace
