// The toolkit's menus in the bars fixture: the menu bar, its popups and
// submenus, the keyboard, the recently-used trimming, the context menus.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/MDIFrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/SharedResources.h"
#include "kit/SystemMenuButton.h"
#include "kit/TearOffIdPool.h"
#include "kit/MenuStateCache.h"
#include "kit/PopupMenu.h"
#include "kit/PopupMenuBar.h"
#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "kit/Workspace.h"
#include "res/BarsIds.h"

#include "base/Registry.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kittest;
namespace inject = win::testing::inject;

// Whether the registry holds the key (under HKEY_CURRENT_USER).
bool KeyExists(const CString& path)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    RegCloseKey(hKey);
    return true;
}

class MenusTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        KitCommandUsage().Reset();
        CKitToolBar::s_nMenuAnimation = CKitPopupMenu::NoAnimation;
        CKitToolBar::s_bRecentlyUsedMenus = TRUE;
        CKitMenuBar::SetShowAllCommands(FALSE);
        CKitPopupMenuBar::ResetMenuDelay();
        gallery = new CBarsGallery;
        ASSERT_TRUE(gallery->CreateGallery(20, 20));
        AfxGetApp()->m_pMainWnd = gallery;
        gallery->onCommand = [this](UINT id) { commands.push_back(id); };
        gallery->SetActiveWindow();
        gallery->SetFocus();
        Pump();
    }
    void TearDown() override
    {
        if (gallery && gallery->GetSafeHwnd())
            gallery->DestroyWindow();
        Pump();
        g_menuHash.CleanUp();
        KitCommandUsage().Reset();
        CKitToolBar::s_nMenuAnimation = CKitPopupMenu::NoAnimation;
        CKitMenuBar::SetShowAllCommands(FALSE);
        KitTest::TearDown();
    }

    CKitMenuBar& Bar() { return gallery->MenuBar(); }
    // The popup the menu bar's title i opened, or null.
    CKitPopupMenu* Open(int i)
    {
        auto* pButton = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, Bar().GetButtonAt(i));
        return pButton ? pButton->GetPopupMenu() : nullptr;
    }
    static CKitPopupMenu* Active() { return CKitPopupMenu::GetActivePopupMenu(); }
    // The text of the highlighted item of a popup ("" for none).
    static CString Highlighted(CKitPopupMenu* pPopup)
    {
        CKitToolbarButton* pItem = pPopup->GetMenuBar()->GetButtonAt(pPopup->GetMenuBar()->GetHighlighted());
        return pItem ? Label(pItem) : CString();
    }
    // An item's text without its mnemonic and accelerator.
    static CString Label(const CKitToolbarButton* pItem)
    {
        CString text = pItem->GetDisplayText();
        const int tab = text.Find('\t');
        return tab < 0 ? text : text.Left(tab);
    }
    // The screen centre of a title of the menu bar.
    CPoint TitleCentre(int i)
    {
        CPoint pt = Bar().GetButtonAt(i)->Rect().CenterPoint();
        Bar().ClientToScreen(&pt);
        return pt;
    }
    static CPoint ItemCentre(CKitPopupMenu* pPopup, int i)
    {
        CPoint pt = pPopup->GetMenuBar()->GetButtonAt(i)->Rect().CenterPoint();
        pPopup->GetMenuBar()->ClientToScreen(&pt);
        return pt;
    }
    static int IndexOf(CKitPopupMenu* pPopup, UINT uiID)
    {
        CKitPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            if (pBar->GetButtonAt(i)->m_nID == uiID)
                return i;
        return -1;
    }
    static int IndexOfText(CKitPopupMenu* pPopup, LPCTSTR text)
    {
        CKitPopupMenuBar* pBar = pPopup->GetMenuBar();
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            if (Label(pBar->GetButtonAt(i)) == text)
                return i;
        return -1;
    }

    CBarsGallery* gallery = nullptr;
    std::vector<UINT> commands;
};

// -- the menu bar from the frame's menu -----------------------------------------------

TEST_F(MenusTest, TheMenuBarTakesTheFramesMenu)
{
    EXPECT_EQ(::GetMenu(gallery->GetSafeHwnd()), nullptr);
    ASSERT_EQ(Bar().GetButtonCount(), 4);
    const char* titles[] = {"File", "Edit", "View", "Help"};
    for (int i = 0; i < 4; ++i) {
        auto* pTitle = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, Bar().GetButtonAt(i));
        ASSERT_NE(pTitle, nullptr);
        EXPECT_EQ(pTitle->GetDisplayText(), titles[i]);
        EXPECT_TRUE(pTitle->HasItems());
    }
    EXPECT_NE(Bar().GetDefaultMenu(), nullptr);
    EXPECT_EQ(Bar().GetMenu(), Bar().GetDefaultMenu());

    // The current menu again: the same buttons, unless forced.
    CKitToolbarButton* pFirst = Bar().GetButtonAt(0);
    Bar().CreateFromMenu(Bar().GetMenu());
    EXPECT_EQ(Bar().GetButtonAt(0), pFirst);
    Bar().GetButtonAt(0)->m_strText = "&Changed";
    Bar().CreateFromMenu(Bar().GetMenu(), FALSE, TRUE);
    EXPECT_EQ(Bar().GetButtonAt(0)->GetDisplayText(), "Changed");  // the cached set
    // Another menu shows its own set; coming back shows the first one's.
    HMENU hOther = ::CreateMenu();
    ::AppendMenu(hOther, MF_STRING, ID_BARS_HELP, "&Contents");
    Bar().CreateFromMenu(hOther);
    ASSERT_EQ(Bar().GetButtonCount(), 1);
    EXPECT_EQ(Bar().GetButtonAt(0)->m_nID, UINT(ID_BARS_HELP));
    Bar().CreateFromMenu(Bar().GetDefaultMenu());
    ASSERT_EQ(Bar().GetButtonCount(), 4);
    EXPECT_EQ(Bar().GetButtonAt(0)->GetDisplayText(), "Changed");
    g_menuHash.RemoveMenuBar(hOther);
    ::DestroyMenu(hOther);

    // An item's text is found in the submenus too.
    CString text;
    EXPECT_TRUE(CKitMenuBar::FindMenuItemText(Bar().GetMenu(), ID_BARS_ITALIC, text));
    EXPECT_EQ(text, "&Italic");
    EXPECT_FALSE(CKitMenuBar::FindMenuItemText(Bar().GetMenu(), 0, text));
    EXPECT_FALSE(CKitMenuBar::FindMenuItemText(nullptr, ID_BARS_ITALIC, text));
}

TEST_F(MenusTest, TheMenuBarFloatsAndDocksLikeAToolbar)
{
    gallery->FloatControlBar(&Bar(), CPoint(300, 300));
    Pump();
    ASSERT_TRUE(Bar().IsFloating());
    inject::click(TitleCentre(1));
    Pump();
    ASSERT_NE(Open(1), nullptr);
    CRect title = Bar().GetButtonAt(1)->Rect();
    Bar().ClientToScreen(title);
    EXPECT_GE(Open(1)->GetMenuRect().top, title.bottom - 1);
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();

    // Docked on the left the titles stack and the menus open beside them.
    gallery->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_LEFT);
    gallery->RecalcLayout();
    Pump();
    ASSERT_FALSE(Bar().IsFloating());
    const CRect first = Bar().GetButtonAt(0)->Rect();
    const CRect second = Bar().GetButtonAt(1)->Rect();
    EXPECT_GT(second.top, first.top);
    EXPECT_EQ(second.left, first.left);
    inject::wait(1000);
    inject::click(TitleCentre(1));
    Pump();
    ASSERT_NE(Open(1), nullptr);
    title = Bar().GetButtonAt(1)->Rect();
    Bar().ClientToScreen(title);
    EXPECT_GE(Open(1)->GetMenuRect().left, title.right);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CKitToolbarMenuButton, Bar().GetButtonAt(1))->GetDropDirection(), 3);
    EXPECT_TRUE(desk->screenshot("toolkit-menu-bar-left.png"));
}

TEST_F(MenusTest, TheMenuBarDraggedByItsGripperFloatsOnTheScreen)
{
    CRect rect;
    Bar().GetWindowRect(rect);
    CRect client;
    Bar().GetClientRect(client);
    inject::drag(Bar().GetSafeHwnd(), POINT{-3, client.Height() / 2}, POINT{200, 250}, 6);
    Pump();
    ASSERT_TRUE(Bar().IsFloating());
    CRect floating;
    Bar().GetParentFrame()->GetWindowRect(floating);
    EXPECT_GE(floating.left, 0);
    EXPECT_GE(floating.top, 0);
    EXPECT_LE(floating.right, desk->width());
    // Floating, it still drops its menus.
    inject::click(TitleCentre(0));
    Pump();
    EXPECT_NE(Open(0), nullptr);
}

// -- keys --------------------------------------------------------------------------------

TEST_F(MenusTest, AltOpensTheMenuBarAndTheKeyboardWalksIt)
{
    inject::key(VK_MENU);
    Pump();
    EXPECT_EQ(Bar().GetHighlighted(), 0);
    EXPECT_EQ(::GetFocus(), Bar().GetSafeHwnd());

    // Down opens the title with its first item highlighted.
    inject::key(VK_DOWN);
    Pump();
    ASSERT_NE(Open(0), nullptr);
    EXPECT_EQ(Active(), Open(0));
    EXPECT_EQ(Highlighted(Open(0)), "New");
    // Up from the first item wraps to the last; the separators are skipped.
    inject::key(VK_UP);
    Pump();
    EXPECT_EQ(Highlighted(Open(0)), "Exit");
    inject::key(VK_DOWN);
    Pump();
    EXPECT_EQ(Highlighted(Open(0)), "New");

    // Right opens the next title, Left at the first wraps to the last.
    inject::key(VK_RIGHT);
    Pump();
    EXPECT_EQ(Open(0), nullptr);
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(Highlighted(Open(1)), "Undo");
    inject::key(VK_LEFT);
    Pump();
    inject::key(VK_LEFT);
    Pump();
    ASSERT_NE(Open(3), nullptr);
    EXPECT_EQ(Open(1), nullptr);
    inject::key(VK_RIGHT);
    Pump();
    ASSERT_NE(Open(0), nullptr);

    // Esc closes the menu and leaves its title hot; a second Esc gives the
    // keyboard back.
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(Open(0), nullptr);
    EXPECT_EQ(Active(), nullptr);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(Bar().GetHighlighted(), -1);
    EXPECT_TRUE(commands.empty());
}

TEST_F(MenusTest, AMnemonicOrEnterChoosesAndTheCommandArrivesOnce)
{
    // Alt+E opens Edit; C is Copy's mnemonic.
    inject::chord({VK_MENU}, 'E');
    Pump();
    ASSERT_NE(Open(1), nullptr);
    inject::key('C');
    Pump();
    EXPECT_EQ(Open(1), nullptr);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_COPY}));

    // Enter on a highlighted item.
    commands.clear();
    inject::chord({VK_MENU}, 'V');
    Pump();
    ASSERT_NE(Open(2), nullptr);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(Open(2), nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_FORWARD}));
}

TEST_F(MenusTest, SubmenusFollowRightLeftAndEscOneLevelAtATime)
{
    inject::chord({VK_MENU}, 'E');
    Pump();
    CKitPopupMenu* pEdit = Open(1);
    ASSERT_NE(pEdit, nullptr);
    // O opens the Format submenu with its first item highlighted.
    inject::key('O');
    Pump();
    auto* pFormatItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pEdit->GetMenuBar()->GetButtonAt(IndexOfText(pEdit, "Format")));
    ASSERT_NE(pFormatItem, nullptr);
    CKitPopupMenu* pFormat = pFormatItem->GetPopupMenu();
    ASSERT_NE(pFormat, nullptr);
    EXPECT_EQ(Active(), pFormat);
    EXPECT_EQ(Highlighted(pFormat), "Bold");
    EXPECT_EQ(pFormat->GetParentPopupMenu(), pEdit);

    // The submenu opens beside its parent, level with its item.
    CRect rectEdit, rectFormat;
    pEdit->GetWindowRect(rectEdit);
    pFormat->GetWindowRect(rectFormat);
    EXPECT_GE(rectFormat.left, rectEdit.right - pEdit->GetShadowDepth() - 1);

    // Esc closes only the submenu; the parent keeps its highlight.
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(pFormatItem->GetPopupMenu(), nullptr);
    ASSERT_EQ(Open(1), pEdit);
    EXPECT_EQ(Active(), pEdit);
    EXPECT_EQ(Highlighted(pEdit), "Format");

    // Right opens it again, Left closes it and moves the parent's
    // highlight to the enabled item above (Paste is greyed).
    inject::key(VK_RIGHT);
    Pump();
    ASSERT_NE(pFormatItem->GetPopupMenu(), nullptr);
    inject::key(VK_LEFT);
    Pump();
    EXPECT_EQ(pFormatItem->GetPopupMenu(), nullptr);
    EXPECT_EQ(Highlighted(pEdit), "Copy");

    // Right on an item without a submenu in a menu under the menu bar
    // opens the next title.
    inject::key(VK_RIGHT);
    Pump();
    EXPECT_EQ(Open(1), nullptr);
    EXPECT_NE(Open(2), nullptr);

    // A command chosen in a submenu closes the whole chain.
    inject::key(VK_LEFT);
    Pump();
    inject::key('O');
    Pump();
    inject::key('I');
    Pump();
    EXPECT_EQ(Open(1), nullptr);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_ITALIC}));
}

TEST_F(MenusTest, AClickChoosesAndAClickOutsideClosesTheChain)
{
    inject::click(TitleCentre(0));
    Pump();
    CKitPopupMenu* pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    // A click on the open title closes its menu.
    inject::click(TitleCentre(0));
    Pump();
    EXPECT_EQ(Open(0), nullptr);
    // With a menu open, pointing at another title opens that one; a click
    // on an item runs it once.
    inject::wait(1000);
    inject::click(TitleCentre(0));
    Pump();
    ASSERT_NE(Open(0), nullptr);
    inject::move(TitleCentre(2));
    Pump();
    EXPECT_EQ(Open(0), nullptr);
    CKitPopupMenu* pView = Open(2);
    ASSERT_NE(pView, nullptr);
    inject::click(ItemCentre(pView, IndexOf(pView, ID_BARS_HOME)));
    Pump();
    EXPECT_EQ(Open(2), nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_HOME}));

    // A press outside every open popup closes them all.
    inject::click(TitleCentre(1));
    Pump();
    ASSERT_NE(Open(1), nullptr);
    inject::click(gallery->GetSafeHwnd(), POINT{300, 250});
    Pump();
    EXPECT_EQ(Open(1), nullptr);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(commands.size(), 1u);
}

// -- animation, delays -------------------------------------------------------------------

TEST_F(MenusTest, AnimationStepsFollowTheClockNotTheTimerCount)
{
    CKitPopupMenu::SetAnimationType(CKitPopupMenu::Slide);
    inject::key(VK_MENU);
    inject::key(VK_DOWN);
    Pump();
    CKitPopupMenu* pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    EXPECT_FALSE(pFile->IsAnimationFinished());
    EXPECT_EQ(pFile->GetAnimationSteps(), 0);
    const int nRow = pFile->GetMenuBar()->GetRowHeight();
    const int nStart = pFile->GetAnimationSize().cy;
    EXPECT_EQ(nStart, nRow);
    EXPECT_FALSE(pFile->GetMenuBar()->IsWindowVisible());

    // One period, one step of one row.
    win::testing::advance(30);
    EXPECT_EQ(pFile->GetAnimationSteps(), 1);
    EXPECT_EQ(pFile->GetAnimationSize().cy, nStart + nRow);
    // A timer three periods late makes one step of three rows.
    win::testing::move_clock(90);
    Pump();
    EXPECT_EQ(pFile->GetAnimationSteps(), 4);
    EXPECT_EQ(pFile->GetAnimationSize().cy, nStart + 4 * nRow);

    // It ends at the full size with the items shown, after as many steps
    // as rows are needed, and no more.
    const CRect rect = pFile->GetMenuRect();
    const int nNeeded = (rect.Height() + pFile->GetShadowDepth() - nStart + nRow - 1) / nRow;
    win::testing::advance(30 * 40);
    EXPECT_TRUE(pFile->IsAnimationFinished());
    EXPECT_EQ(pFile->GetAnimationSteps(), nNeeded);
    EXPECT_EQ(pFile->GetAnimationSize(), CSize(rect.Width() + pFile->GetShadowDepth(), rect.Height() + pFile->GetShadowDepth()));
    EXPECT_TRUE(pFile->GetMenuBar()->IsWindowVisible());
}

TEST_F(MenusTest, SubmenusOpenAndCloseAfterTheDesktopsDelay)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_WRITE, nullptr, &hKey,
                             nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(hKey, "MenuShowDelay", 0, REG_SZ, reinterpret_cast<const BYTE*>("300"), 4);
    RegCloseKey(hKey);
    CKitPopupMenuBar::ResetMenuDelay();

    inject::click(TitleCentre(1));
    Pump();
    CKitPopupMenu* pEdit = Open(1);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(CKitPopupMenuBar::GetMenuDelay(), 300);
    const int iFormat = IndexOfText(pEdit, "Format");
    auto* pFormatItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pEdit->GetMenuBar()->GetButtonAt(iFormat));
    ASSERT_NE(pFormatItem, nullptr);
    // Resting on the item opens its submenu once the delay has passed.
    inject::move(ItemCentre(pEdit, iFormat - 1));
    inject::move(ItemCentre(pEdit, iFormat));
    Pump();
    win::testing::advance(290);
    EXPECT_EQ(pFormatItem->GetPopupMenu(), nullptr);
    win::testing::advance(20);
    CKitPopupMenu* pFormat = pFormatItem->GetPopupMenu();
    ASSERT_NE(pFormat, nullptr);

    // Moving to a neighbour closes it only after the delay, and coming
    // back into the submenu before then keeps it open.
    inject::move(ItemCentre(pEdit, iFormat + 1));
    Pump();
    win::testing::advance(150);
    ASSERT_EQ(pFormatItem->GetPopupMenu(), pFormat);
    inject::move(ItemCentre(pFormat, 1) + CPoint(-2, 0));
    inject::move(ItemCentre(pFormat, 1));
    Pump();
    win::testing::advance(400);
    EXPECT_EQ(pFormatItem->GetPopupMenu(), pFormat);
    EXPECT_EQ(Highlighted(pFormat), "Italic");
    inject::move(ItemCentre(pEdit, iFormat + 1));
    Pump();
    win::testing::advance(310);
    EXPECT_EQ(pFormatItem->GetPopupMenu(), nullptr);
    EXPECT_EQ(Highlighted(pEdit), "Find...");
    SHDeleteKey(HKEY_CURRENT_USER, "Control Panel\\Desktop");
    CKitPopupMenuBar::ResetMenuDelay();
}

TEST_F(MenusTest, FadeNeedsMoreThan256Colours)
{
    const int nBits = kitShared.bitsPerPixel;
    kitShared.bitsPerPixel = 8;
    CKitPopupMenu::SetAnimationType(CKitPopupMenu::Fade);
    inject::click(TitleCentre(0));
    Pump();
    kitShared.bitsPerPixel = nBits;
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Open(0)->IsAnimationFinished());
    // Off for good, also once the display has more colours again.
    EXPECT_EQ(CKitPopupMenu::GetAnimationType(), CKitPopupMenu::NoAnimation);
}

TEST_F(MenusTest, ATearOffMenuFloatsAsAToolbar)
{
    CKitTearOffIdPool* pPool = KitCreateTearOffIdPool(40500, 40510);
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hAlign = ::CreatePopupMenu();
    ::AppendMenu(hAlign, MF_STRING, ID_BARS_LEFT, "&Left");
    ::AppendMenu(hAlign, MF_STRING, ID_BARS_CENTER, "C&enter");
    ::AppendMenu(hMenu, MF_STRING, ID_BARS_CUT, "Cu&t");
    ::AppendMenu(hMenu, MF_POPUP | MF_STRING | MF_MENUBARBREAK, UINT_PTR(hAlign), "&Align");
    CKitPopupMenu* pPopup = gallery->ContextMenus().ShowPopupMenu(hMenu, 200, 200, gallery);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    auto* pItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pPopup->GetMenuBar()->GetButtonAt(1));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetTearOffId(), 40500u);
    EXPECT_EQ(pItem->GetDisplayText(), "Align");  // the tag is not shown
    inject::key('A');
    Pump();
    CKitPopupMenu* pAlign = pItem->GetPopupMenu();
    ASSERT_NE(pAlign, nullptr);
    // Dragged by the bar on its top, the menu becomes a floating toolbar
    // that follows the pointer (held at its middle, 5 pixels down) until the
    // button goes up; the menu closes.
    CRect rect = pAlign->GetMenuRect();
    CPoint grip(rect.left + rect.Width() / 2, rect.top + 6);
    EXPECT_EQ(pAlign->HitTestPoint(grip), CKitPopupMenu::HitTearOff);
    auto dragOff = [&](CPoint from, bool cancel) {
        inject::move(from);
        inject::press();
        inject::move(CPoint(from.x + 5, from.y + 30));  // off the strip: torn off
        inject::move(CPoint(380, 320));
        inject::move(CPoint(400, 300));
        if (cancel)
            inject::key(VK_ESCAPE);
        inject::release();
        Pump();
    };
    const HWND hPopup = pPopup->GetSafeHwnd();
    dragOff(grip, false);
    auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, gallery->GetControlBar(40500));
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsFloating());
    ASSERT_EQ(pBar->GetButtonCount(), 2);
    EXPECT_EQ(pBar->GetButtonAt(0)->m_nID, UINT(ID_BARS_LEFT));
    CString name;
    pBar->GetWindowText(name);
    EXPECT_EQ(name, "Align");
    CRect floating;
    pBar->GetParentFrame()->GetWindowRect(floating);
    EXPECT_EQ(CPoint(floating.left + floating.Width() / 2, floating.top + 5), CPoint(400, 300));
    // Placed, the menu closes, with the menu it came from.
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(CKitPopupMenu::GetActivePopupMenu(), nullptr);
    CKitFrameHelper& helper = gallery->GetHelper();
    EXPECT_TRUE(helper.m_listTearOffToolbars.Find(pBar) != nullptr);
    EXPECT_TRUE(win::testing::save_screen_png("toolkit-menu-torn-off.png"));

    // Torn off again and cancelled with Esc: the menu shows again and no
    // bar is left behind.
    helper.DeleteTearOffToolbar(pBar);
    Pump();
    EXPECT_EQ(gallery->GetControlBar(40500), nullptr);
    pPopup = gallery->ContextMenus().ShowPopupMenu(hMenu, 200, 200, gallery);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    pItem = DYNAMIC_DOWNCAST(CKitToolbarMenuButton, pPopup->GetMenuBar()->GetButtonAt(1));
    ASSERT_NE(pItem, nullptr);
    inject::key('A');
    Pump();
    pAlign = pItem->GetPopupMenu();
    ASSERT_NE(pAlign, nullptr);
    rect = pAlign->GetMenuRect();
    dragOff(CPoint(rect.left + rect.Width() / 2, rect.top + 6), true);
    EXPECT_EQ(gallery->GetControlBar(40500), nullptr);
    EXPECT_TRUE(helper.m_listTearOffToolbars.IsEmpty());
    ASSERT_EQ(pItem->GetPopupMenu(), pAlign);
    EXPECT_TRUE(pAlign->IsWindowVisible());
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();
    ::DestroyMenu(hMenu);
    EXPECT_EQ(KitGetTearOffIdPool(), pPool);
    KitDeleteTearOffIdPool();
}

TEST_F(MenusTest, TheRecentFileItemBecomesTheListOrGoesWithItsSeparator)
{
    constexpr UINT kFirstRecent = 57616;
    auto menuWithRecent = [] {
        HMENU hMenu = ::CreatePopupMenu();
        ::AppendMenu(hMenu, MF_STRING, ID_BARS_OPEN, "&Open");
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenu(hMenu, MF_STRING, kFirstRecent, "Recent File");
        ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenu(hMenu, MF_STRING, ID_BARS_EXIT, "E&xit");
        return hMenu;
    };
    CWinApp* pApp = AfxGetApp();
    CRecentFileList* pSaved = pApp->m_pRecentFileList;
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    pApp->m_pRecentFileList = &list;

    // An empty list: the item and one separator go.
    HMENU hEmpty = menuWithRecent();
    CKitPopupMenu* pPopup = gallery->ContextMenus().ShowPopupMenu(hEmpty, 100, 100, gallery);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    std::vector<UINT> ids;
    for (int i = 0; i < pPopup->GetMenuItemCount(); ++i)
        ids.push_back(pPopup->GetMenuItem(i) ? pPopup->GetMenuItem(i)->m_nID : 0);
    EXPECT_EQ(ids, (std::vector<UINT>{ID_BARS_OPEN, 0, ID_BARS_EXIT}));
    inject::key(VK_ESCAPE);
    Pump();

    // Two files: one numbered item each, in the list's order.
    list.Add("/data/orders.dbf");
    list.Add("/data/customers.dbf");
    HMENU hTwo = menuWithRecent();
    pPopup = gallery->ContextMenus().ShowPopupMenu(hTwo, 100, 100, gallery);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    ASSERT_EQ(pPopup->GetMenuItemCount(), 6);
    EXPECT_EQ(pPopup->GetMenuItem(2)->m_nID, kFirstRecent);
    EXPECT_EQ(pPopup->GetMenuItem(3)->m_nID, kFirstRecent + 1);
    EXPECT_EQ(pPopup->GetMenuItem(2)->m_strText.Left(3), "&1 ");
    EXPECT_NE(pPopup->GetMenuItem(2)->m_strText.Find("customers"), -1);
    inject::key(VK_ESCAPE);
    Pump();
    pApp->m_pRecentFileList = pSaved;
    ::DestroyMenu(hEmpty);
    ::DestroyMenu(hTwo);
}

// -- context menus ------------------------------------------------------------------------

TEST_F(MenusTest, AContextMenuOpensAtTheClickAndSendsItsCommandOnce)
{
    CKitContextMenuManager& menus = gallery->ContextMenus();
    EXPECT_FALSE(menus.AddMenu("Again", IDR_BARS_CONTEXT));  // registered already
    EXPECT_FALSE(menus.AddMenu("Missing", 9999));
    CStringList names;
    names.AddTail("stale");
    menus.GetMenuNames(names);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_EQ(names.GetHead(), "Bars");
    UINT uiId = 0;
    EXPECT_EQ(menus.GetMenuByName("Bars", &uiId), menus.GetMenuById(IDR_BARS_CONTEXT));
    EXPECT_EQ(uiId, UINT(IDR_BARS_CONTEXT));

    inject::click(gallery->GetSafeHwnd(), POINT{200, 200}, VK_RBUTTON);
    Pump();
    CKitPopupMenu* pContext = Active();
    ASSERT_NE(pContext, nullptr);
    EXPECT_EQ(pContext->GetParentButton(), nullptr);
    CPoint pt(200, 200);
    gallery->ClientToScreen(&pt);
    EXPECT_EQ(pContext->GetMenuRect().TopLeft(), pt);
    // Never trimmed, whatever the usage says.
    EXPECT_TRUE(pContext->AreAllCommandsShown());

    // A second context menu closes the first; at (-1, -1) it opens 5
    // pixels inside the owner's client area.
    const HWND hFirst = pContext->GetSafeHwnd();
    ASSERT_TRUE(menus.ShowMenuById(IDR_BARS_CONTEXT, -1, -1, gallery));
    Pump();
    EXPECT_FALSE(::IsWindow(hFirst));
    ASSERT_NE(Active(), nullptr);
    CPoint corner(5, 5);
    gallery->ClientToScreen(&corner);
    EXPECT_EQ(Active()->GetMenuRect().TopLeft(), corner);

    inject::click(ItemCentre(Active(), IndexOf(Active(), ID_BARS_REFRESH)));
    Pump();
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_REFRESH}));
    EXPECT_FALSE(menus.ShowMenuById(9999, 10, 10, gallery));
}

TEST_F(MenusTest, AModalTrackAnswersTheChoiceAndPostsNothing)
{
    CKitContextMenuManager& menus = gallery->ContextMenus();
    HMENU hPopup = ::GetSubMenu(menus.GetMenuById(IDR_BARS_CONTEXT), 0);
    ASSERT_NE(hPopup, nullptr);
    // The keys arrive while the track waits.
    inject::key(VK_DOWN);
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    EXPECT_EQ(menus.TrackPopupMenu(hPopup, 100, 100, gallery), UINT(ID_BARS_COPY));
    Pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(Active(), nullptr);
    // Esc answers 0, and so does a click outside.
    inject::key(VK_ESCAPE);
    EXPECT_EQ(menus.TrackPopupMenu(hPopup, 100, 100, gallery), 0u);
    inject::click(gallery->GetSafeHwnd(), POINT{500, 300});
    EXPECT_EQ(menus.TrackPopupMenu(hPopup, 100, 100, gallery), 0u);
    Pump();
    EXPECT_TRUE(commands.empty());
    // The manager's menu outlives its popups.
    EXPECT_TRUE(::IsMenu(hPopup));
}

TEST_F(MenusTest, ACustomisedContextMenuSurvivesARestartAndAnUntouchedOneLeavesNothing)
{
    const CString profile = CString("SOFTWARE\\") + kRegistryKey + "\\Menus\\";
    // The workspace's manager is the one the program shows its menus with.
    gallery->DestroyWindow();
    Pump();
    {
        CKitWorkspace workspace;
        EXPECT_TRUE(workspace.InitContextMenuManager());
        EXPECT_FALSE(workspace.InitContextMenuManager());
        ASSERT_EQ(workspace.GetContextMenuManager(), CKitContextMenuManager::GetInstance());
        CKitContextMenuManager& menus = *workspace.GetContextMenuManager();
        ASSERT_TRUE(menus.AddMenu("Bars", IDR_BARS_CONTEXT));
        ASSERT_TRUE(menus.AddMenu("Bars menu bar", IDR_BARS_MENU));
        EXPECT_TRUE(menus.SaveState(profile));
        EXPECT_FALSE(KeyExists(profile + "KitToolBar-221"));  // nothing customised yet
        EXPECT_FALSE(KeyExists(profile + "KitToolBar-220"));

        // The user drops Paste from the context menu.
        HMENU hPopup = ::GetSubMenu(menus.GetMenuById(IDR_BARS_CONTEXT), 0);
        CKitPopupMenuBar edited;
        ASSERT_TRUE(edited.BuildFromMenu(hPopup, TRUE));
        ASSERT_TRUE(edited.RemoveButtonAt(2));
        ASSERT_TRUE(g_menuHash.SaveMenuBar(hPopup, &edited));
        EXPECT_TRUE(menus.SaveState(profile));
        EXPECT_TRUE(KeyExists(profile + "KitToolBar-221"));
        EXPECT_FALSE(KeyExists(profile + "KitToolBar-220"));
    }
    g_menuHash.CleanUp();
    EXPECT_EQ(CKitContextMenuManager::GetInstance(), nullptr);

    // The next run: the workspace's load gives the menu its items back.
    CKitWorkspace workspace;
    workspace.InitContextMenuManager();
    CKitContextMenuManager& menus = *workspace.GetContextMenuManager();
    ASSERT_TRUE(menus.AddMenu("Bars", IDR_BARS_CONTEXT));
    ASSERT_TRUE(menus.LoadState(profile));
    gallery = new CBarsGallery;
    ASSERT_TRUE(gallery->CreateGallery(20, 20));
    AfxGetApp()->m_pMainWnd = gallery;
    EXPECT_EQ(&gallery->ContextMenus(), &menus);
    ASSERT_TRUE(workspace.ShowPopupMenu(IDR_BARS_CONTEXT, CPoint(100, 100), gallery));
    Pump();
    ASSERT_NE(Active(), nullptr);
    EXPECT_GE(IndexOf(Active(), ID_BARS_COPY), 0);
    EXPECT_EQ(IndexOf(Active(), ID_BARS_PASTE), -1);
    inject::key(VK_ESCAPE);
    Pump();
    gallery->DestroyWindow();
    Pump();
    gallery = nullptr;
}

TEST_F(MenusTest, AMenuTallerThanTheScreenScrolls)
{
    HMENU hTall = ::CreatePopupMenu();
    for (UINT i = 0; i < 60; ++i) {
        CString text;
        text.Format("Item %u", i);
        ::AppendMenu(hTall, MF_STRING, ID_BARS_TALL_FIRST + i, text);
    }
    CKitPopupMenu* pPopup = gallery->ContextMenus().ShowPopupMenu(hTall, 300, 100, gallery);
    ASSERT_NE(pPopup, nullptr);
    Pump();
    const CRect rect = pPopup->GetMenuRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, desk->height());
    EXPECT_TRUE(pPopup->IsScrollable());
    // The up button shows only once the menu has scrolled down.
    EXPECT_FALSE(pPopup->IsScrollUpAvailable());
    ASSERT_TRUE(pPopup->IsScrollDownAvailable());
    // Resting on the down button scrolls a row every 80 ms.
    inject::move(CPoint(rect.CenterPoint().x, rect.bottom - 8));
    Pump();
    win::testing::advance(80 * 3);
    EXPECT_EQ(pPopup->GetMenuBar()->GetOffset(), 3);
    EXPECT_TRUE(pPopup->IsScrollUpAvailable());
    // End highlights the last item and brings it into view.
    inject::key(VK_END);
    Pump();
    EXPECT_EQ(Highlighted(pPopup), "Item 59");
    EXPECT_FALSE(pPopup->IsScrollDownAvailable());
    CRect itemRect = pPopup->GetMenuBar()->GetButtonAt(59)->Rect();
    CRect client;
    pPopup->GetMenuBar()->GetClientRect(client);
    EXPECT_LE(itemRect.bottom, client.bottom);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_TALL_FIRST + 59}));
    ::DestroyMenu(hTall);
}

TEST_F(MenusTest, SwitchingToAnotherProgramClosesTheMenus)
{
    inject::chord({VK_MENU}, 'E');
    inject::key('O');
    Pump();
    ASSERT_NE(Open(1), nullptr);
    ASSERT_NE(Active(), Open(1));
    gallery->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Open(1)->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Active()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    Pump();
    EXPECT_EQ(Open(1), nullptr);
    EXPECT_EQ(Active(), nullptr);
}

// -- state ------------------------------------------------------------------------------------

TEST_F(MenusTest, ACustomisedMenuBarSurvivesARestart)
{
    const CString profile = CString("SOFTWARE\\") + kRegistryKey + "\\Menus\\";
    // The user drops the Help title and renames View.
    ASSERT_TRUE(Bar().RemoveButtonAt(3));
    Bar().GetButtonAt(2)->m_strText = "&Show";
    ASSERT_TRUE(Bar().SaveState(profile));
    EXPECT_TRUE(KeyExists(profile + "KitToolBar-" + std::to_string(KIT_IDW_MENUBAR).c_str() + "0"));
    gallery->DestroyWindow();
    Pump();
    g_menuHash.CleanUp();

    gallery = new CBarsGallery;
    ASSERT_TRUE(gallery->CreateGallery(20, 20));
    AfxGetApp()->m_pMainWnd = gallery;
    ASSERT_EQ(Bar().GetButtonCount(), 4);
    ASSERT_TRUE(Bar().LoadState(profile));
    ASSERT_EQ(Bar().GetButtonCount(), 3);
    EXPECT_EQ(Bar().GetButtonAt(2)->GetDisplayText(), "Show");
    // The loaded titles still drop their menus.
    inject::click(TitleCentre(2));
    Pump();
    ASSERT_NE(Open(2), nullptr);
    EXPECT_GE(IndexOf(Open(2), ID_BARS_HOME), 0);
}

// A main frame as the program makes one: its menu from the resource, the
// menu bar in its creation, the workspace loading at LoadFrame and saving
// at close.
class CMenuFrame : public CKitFrameWnd {
public:
    CKitMenuBar menuBar;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        if (CKitFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        EnableDocking(CBRS_ALIGN_ANY);
        if (!menuBar.Create(this))
            return -1;
        menuBar.EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&menuBar);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuFrame, CKitFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(MenusTest, TheWorkspaceKeepsTheMainFramesMenuBarAcrossARestart)
{
    gallery->DestroyWindow();
    Pump();
    gallery = nullptr;
    {
        CKitWorkspace workspace;
        workspace.SetRegistryBase("Settings");
        auto* frame = new CMenuFrame;
        ASSERT_TRUE(frame->LoadFrame(IDR_BARS_MENU, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        AfxGetApp()->m_pMainWnd = frame;
        Pump();
        ASSERT_EQ(frame->menuBar.GetButtonCount(), 4);
        EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);
        frame->menuBar.RemoveButtonAt(0);  // the user drops File
        frame->SendMessage(WM_CLOSE);
        Pump();
        AfxGetApp()->m_pMainWnd = nullptr;
    }
    g_menuHash.CleanUp();
    CKitWorkspace workspace;
    workspace.SetRegistryBase("Settings");
    auto* frame = new CMenuFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_BARS_MENU, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    AfxGetApp()->m_pMainWnd = frame;
    Pump();
    ASSERT_EQ(frame->menuBar.GetButtonCount(), 3);
    EXPECT_EQ(frame->menuBar.GetButtonAt(0)->GetDisplayText(), "Edit");
    frame->DestroyWindow();
    Pump();
    AfxGetApp()->m_pMainWnd = nullptr;
}

// -- recently used ------------------------------------------------------------------------------

class RecentlyUsedTest : public MenusTest {
protected:
    void SetUp() override
    {
        MenusTest::SetUp();
        // The user runs New, Open and Save: the rest of File is rarely used.
        for (int i = 0; i < 10; ++i)
            for (UINT id : {ID_BARS_NEW, ID_BARS_OPEN, ID_BARS_SAVE, ID_BARS_UNDO, ID_BARS_CUT, ID_BARS_COPY,
                            ID_BARS_FIND, ID_BARS_BOLD, ID_BARS_ITALIC, ID_BARS_LEFT})
                KitCommandUsage().AddCmd(id);
    }
};

TEST_F(RecentlyUsedTest, ATrimmedMenuShowsItsFrequentCommandsAndExpands)
{
    inject::chord({VK_MENU}, 'F');
    Pump();
    CKitPopupMenu* pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    EXPECT_FALSE(pFile->AreAllCommandsShown());
    EXPECT_EQ(IndexOf(pFile, ID_BARS_PRINT), -1);
    EXPECT_GE(IndexOf(pFile, ID_BARS_SAVE), 0);
    CKitPopupMenuBar* pBar = pFile->GetMenuBar();
    ASSERT_GT(pBar->GetButtonCount(), 0);
    EXPECT_NE(DYNAMIC_DOWNCAST(CKitShowAllButton, pBar->GetButtonAt(pBar->GetButtonCount() - 1)), nullptr);
    EXPECT_FALSE(pBar->GetButtonAt(pBar->GetButtonCount() - 2)->IsSeparator());  // no dangling separator

    // Ctrl+Down shows everything, the show-all item goes.
    inject::chord({VK_CONTROL}, VK_DOWN);
    Pump();
    EXPECT_TRUE(pFile->AreAllCommandsShown());
    EXPECT_GE(IndexOf(pFile, ID_BARS_PRINT), 0);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CKitShowAllButton, pBar->GetButtonAt(pBar->GetButtonCount() - 1)), nullptr);
    EXPECT_TRUE(pBar->IsRarelyUsed(pBar->GetButtonAt(IndexOf(pFile, ID_BARS_PRINT))));
    EXPECT_TRUE(CKitMenuBar::IsShowAllCommands());
    inject::key(VK_ESCAPE);
    Pump();
}

TEST_F(RecentlyUsedTest, AHiddenCommandsMnemonicRunsItAndAContextMenuIsWhole)
{
    inject::chord({VK_MENU}, 'F');
    Pump();
    ASSERT_NE(Open(0), nullptr);
    ASSERT_EQ(IndexOf(Open(0), ID_BARS_EXIT), -1);
    inject::key('X');
    Pump();
    EXPECT_EQ(commands, (std::vector<UINT>{ID_BARS_EXIT}));
    EXPECT_EQ(Open(0), nullptr);

    inject::click(gallery->GetSafeHwnd(), POINT{200, 200}, VK_RBUTTON);
    Pump();
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Active()->AreAllCommandsShown());
    EXPECT_GE(IndexOf(Active(), ID_BARS_CUT), 0);
}

TEST_F(RecentlyUsedTest, ADoubleClickOnATitleOpensItsWholeMenu)
{
    inject::double_click(Bar().GetSafeHwnd(), Bar().GetButtonAt(0)->Rect().CenterPoint());
    Pump();
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Open(0)->AreAllCommandsShown());
    EXPECT_GE(IndexOf(Open(0), ID_BARS_PRINT), 0);
    EXPECT_EQ(Bar().GetHighlighted(), 0);
}

TEST_F(RecentlyUsedTest, RestingOnTheTitleOrTheShowAllItemExpands)
{
    // Five seconds on the open title show the whole menu.
    inject::click(TitleCentre(0));
    Pump();
    ASSERT_NE(Open(0), nullptr);
    EXPECT_FALSE(Open(0)->AreAllCommandsShown());
    win::testing::advance(4900);
    EXPECT_FALSE(Open(0)->AreAllCommandsShown());
    win::testing::advance(200);
    ASSERT_NE(Open(0), nullptr);
    EXPECT_TRUE(Open(0)->AreAllCommandsShown());
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(CKitMenuBar::IsShowAllCommands());

    // Resting on the show-all item expands after twice the submenu delay;
    // with the option off only a click does.
    inject::wait(1000);
    inject::click(TitleCentre(0));
    Pump();
    CKitPopupMenu* pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    const int iShowAll = pFile->GetMenuBar()->GetButtonCount() - 1;
    inject::move(ItemCentre(pFile, iShowAll) + CPoint(-3, 0));
    inject::move(ItemCentre(pFile, iShowAll));
    Pump();
    const int nDelay = CKitPopupMenuBar::GetMenuDelay();
    win::testing::advance(2 * nDelay - 10);
    EXPECT_FALSE(pFile->AreAllCommandsShown());
    win::testing::advance(20);
    EXPECT_TRUE(pFile->AreAllCommandsShown());
    // Leaving the menu bar ends the expanded menus.
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(CKitMenuBar::IsShowAllCommands());

    CKitToolBar::s_bShowAllMenusAfterDelay = FALSE;
    inject::wait(1000);
    inject::click(TitleCentre(0));
    Pump();
    pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    ASSERT_NE(DYNAMIC_DOWNCAST(CKitShowAllButton, pFile->GetMenuBar()->GetButtonAt(iShowAll)), nullptr);
    inject::move(ItemCentre(pFile, iShowAll) + CPoint(-3, 0));
    inject::move(ItemCentre(pFile, iShowAll));
    Pump();
    win::testing::advance(3 * nDelay);
    EXPECT_FALSE(pFile->AreAllCommandsShown());
    inject::click(ItemCentre(pFile, iShowAll));
    Pump();
    EXPECT_TRUE(pFile->AreAllCommandsShown());
    CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;
}

// The show-all item's tip text belongs to the bar: asking again and again
// (the framework asks on every mouse move) allocates nothing that is left
// to the caller, which the leak checker would report at exit.
TEST_F(RecentlyUsedTest, TheShowAllItemsTipTextStaysWithTheBar)
{
    inject::click(TitleCentre(0));
    Pump();
    CKitPopupMenu* pFile = Open(0);
    ASSERT_NE(pFile, nullptr);
    CKitPopupMenuBar* pBar = pFile->GetMenuBar();
    const int iShowAll = pBar->GetButtonCount() - 1;
    ASSERT_NE(DYNAMIC_DOWNCAST(CKitShowAllButton, pBar->GetButtonAt(iShowAll)), nullptr);
    const CPoint at = pBar->GetButtonAt(iShowAll)->Rect().CenterPoint();

    TOOLINFO first{};
    first.cbSize = sizeof first;
    ASSERT_EQ(pBar->OnToolHitTest(at, &first), 1);
    EXPECT_EQ(first.hwnd, pBar->GetSafeHwnd());
    EXPECT_EQ(CRect(first.rect), pBar->GetButtonAt(iShowAll)->Rect());
    EXPECT_STREQ(first.lpszText, CKitShowAllButton::GetToolTipText());
    for (int i = 0; i < 100; ++i) {
        TOOLINFO again{};
        again.cbSize = sizeof again;
        ASSERT_EQ(pBar->OnToolHitTest(at, &again), 1);
        ASSERT_EQ(again.lpszText, first.lpszText);
    }
    EXPECT_STREQ(first.lpszText, CKitShowAllButton::GetToolTipText());

    // And through the framework, the mouse wandering over the item.
    for (int dx = -3; dx <= 3; ++dx)
        inject::move(ItemCentre(pFile, iShowAll) + CPoint(dx, 0));
    Pump();
    inject::key(VK_ESCAPE);
    inject::key(VK_ESCAPE);
    Pump();
}

// -- pictures ---------------------------------------------------------------------------------

TEST_F(RecentlyUsedTest, MenusInTheThreeLooksHeadless)
{
    const std::vector<std::pair<const char*, const CRuntimeClass*>> looks = {
        {"classic", RUNTIME_CLASS(CKitVisualManager)},
        {"xp", RUNTIME_CLASS(CKitVisualManagerXP)},
        {"winxp", RUNTIME_CLASS(CKitWinXPVisualManager)}};
    for (const auto& [name, look] : looks) {
        CKitVisualManager::SetDefaultManager(look);
        gallery->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        // Edit with its Format submenu open.
        inject::chord({VK_MENU}, 'E');
        inject::key('O');
        Pump();
        ASSERT_NE(Open(1), nullptr) << name;
        ASSERT_NE(Active(), Open(1)) << name;
        inject::key(VK_DOWN);
        Pump();
        EXPECT_TRUE(desk->screenshot(std::string("toolkit-menu-submenu-") + name + ".png"));
        inject::key(VK_ESCAPE);
        inject::key(VK_ESCAPE);
        inject::key(VK_ESCAPE);
        Pump();
        // File trimmed, its show-all item highlighted.
        CKitMenuBar::SetShowAllCommands(FALSE);
        inject::chord({VK_MENU}, 'F');
        inject::key(VK_UP);
        Pump();
        ASSERT_NE(Open(0), nullptr) << name;
        EXPECT_FALSE(Open(0)->AreAllCommandsShown());
        EXPECT_TRUE(desk->screenshot(std::string("toolkit-menu-trimmed-") + name + ".png"));
        inject::chord({VK_CONTROL}, VK_DOWN);
        Pump();
        EXPECT_TRUE(desk->screenshot(std::string("toolkit-menu-expanded-") + name + ".png"));
        inject::key(VK_ESCAPE);
        inject::key(VK_ESCAPE);
        Pump();
        CKitMenuBar::SetShowAllCommands(FALSE);
    }
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
}

// -- monitors ---------------------------------------------------------------------------------

TEST_F(MenusTest, MenusNearTheEdgesOfASecondMonitorStayOnItsWorkArea)
{
    win::testing::set_monitors({{{0, 0, 1024, 768}, {0, 0, 1024, 740}}, {{1024, 0, 2048, 768}, {1024, 30, 2048, 768}}});
    // The frame at the bottom right corner of the second monitor.
    gallery->SetWindowPos(nullptr, 2048 - 300, 768 - 120, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    const CRect work(1024, 30, 2048, 768);
    for (int i = 0; i < 4; ++i) {
        inject::click(TitleCentre(i));
        Pump();
        CKitPopupMenu* pPopup = Open(i);
        ASSERT_NE(pPopup, nullptr) << i;
        CRect rect = pPopup->GetMenuRect();
        EXPECT_TRUE(rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
                    rect.bottom <= work.bottom)
            << i << ": " << rect.left << "," << rect.top << " " << rect.right << "," << rect.bottom;
        // Above its title when there is no room below, never over it.
        CRect title = Bar().GetButtonAt(i)->Rect();
        Bar().ClientToScreen(title);
        if (rect.bottom <= title.top)
            EXPECT_EQ(pPopup->GetOwnerSide(), CKitPopupMenu::SideAbove) << i;
        else
            EXPECT_GE(rect.top, title.bottom - 1) << i;
        inject::key(VK_ESCAPE);
        inject::wait(1000);
        Pump();
    }
}

// -- on screen ----------------------------------------------------------------------------

TEST_F(MenusTest, MenusOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({BARS_GALLERY_PROGRAM},
                                       x.programEnvironment({"MENU_SCREENSHOT=toolkit-menu-on-screen",
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    CPoint client;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "client") {
                long cx, cy;
                in >> cx >> cy;
                client = CPoint(int(cx), int(cy));
            }
        });
    ASSERT_TRUE(ready) << "the bars gallery did not come up on " << x.display();
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    EXPECT_TRUE(x.moveTo(client.x, client.y, 250));
    tool({"click", "1"});

    // Alt gives the menu bar the keyboard, Down opens File, Down and Enter
    // choose Open.
    tool({"key", "alt"});
    tool({"key", "Down"});
    ASSERT_TRUE(program.readLineStartingWith("popup", line, 10000));
    tool({"key", "Down"});
    tool({"key", "Return"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_OPEN));

    // A right click opens the context menu there; its first item is chosen
    // with the keyboard.
    EXPECT_TRUE(x.moveTo(client.x + 10, client.y + 10, 250));
    EXPECT_TRUE(x.moveTo(client.x, client.y, 250));
    tool({"sleep", "0.3"});
    tool({"click", "3"});
    bool popup = program.readLineStartingWith("popup", line, 5000);
    if (!popup) {
        // A busy server may drop the first click: one more.
        tool({"click", "3"});
        popup = program.readLineStartingWith("popup", line, 10000);
    }
    ASSERT_TRUE(popup);
    std::istringstream in(line);
    std::string word;
    long l, t, r, b;
    in >> word >> l >> t >> r >> b;
    EXPECT_EQ(CPoint(int(l), int(t)), client);
    tool({"key", "Down"});
    tool({"key", "Return"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_CUT));

    tool({"key", "alt+F4"});
    EXPECT_EQ(program.wait(15000), 0);
}

// On an X server: the context menu's Align submenu dragged off by its strip
// becomes a floating toolbar where the pointer lets it go.
TEST_F(MenusTest, AMenuTornOffOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({BARS_GALLERY_PROGRAM},
                                       x.programEnvironment({"BARS_TEAR_OFF=1", "MENU_SCREENSHOT=toolkit-tear-off-on-screen",
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    CPoint client;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "client") {
                long cx, cy;
                in >> cx >> cy;
                client = CPoint(int(cx), int(cy));
            }
        });
    ASSERT_TRUE(ready) << "the bars gallery did not come up on " << x.display();
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto at = [&](CPoint p) { EXPECT_TRUE(x.moveTo(p.x, p.y, 250)); };
    auto popupRect = [&](CRect& rect) {
        if (!program.readLineStartingWith("popup", line, 10000))
            return false;
        std::istringstream in(line);
        std::string word;
        long l, t, r, b;
        in >> word >> l >> t >> r >> b;
        rect = CRect(int(l), int(t), int(r), int(b));
        return true;
    };
    // The context menu, then its Align submenu by its mnemonic.
    const CPoint menuAt(client.x - 150, client.y - 80);
    at(menuAt);
    tool({"click", "1"});
    tool({"sleep", "0.3"});
    tool({"click", "3"});
    CRect rect;
    bool opened = popupRect(rect);
    if (!opened) {
        tool({"click", "3"});  // a busy server may drop the first click
        opened = popupRect(rect);
    }
    ASSERT_TRUE(opened);
    tool({"key", "a"});
    opened = popupRect(rect);
    if (!opened) {
        tool({"key", "a"});  // a key pressed while the menu was still taking the keyboard
        opened = popupRect(rect);
    }
    ASSERT_TRUE(opened);
    // Its strip dragged down and across: torn off, it follows the pointer.
    const CPoint strip(rect.left + rect.Width() / 2, rect.top + 6);
    const CPoint drop(strip.x + 120, strip.y + 140);
    at(strip);
    tool({"mousedown", "1"});
    at(CPoint(strip.x + 4, strip.y + 30));
    at(CPoint(strip.x + 60, strip.y + 90));
    at(drop);
    tool({"mouseup", "1"});
    ASSERT_TRUE(program.readLineStartingWith("torn", line, 10000)) << "no bar was torn off";
    std::istringstream in(line);
    std::string word;
    UINT id = 0;
    long l, t, r, b;
    int buttons = 0;
    in >> word >> id >> l >> t >> r >> b >> buttons;
    EXPECT_EQ(buttons, 3);  // Left, Center, Right
    // Held at its middle, 5 pixels below its top.
    EXPECT_NEAR((l + r) / 2, drop.x, 2);
    EXPECT_NEAR(t + 5, drop.y, 2);

    tool({"key", "alt+F4"});
    EXPECT_EQ(program.wait(15000), 0);
}

// -- a maximised MDI child ----------------------------------------------------------------

class MDIMenuTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        CKitToolBar::ReleaseSharedResources();
        frame = new CKitMDIFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr,
                                  MAKEINTRESOURCE(IDR_BARS_MENU)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(&bar);
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        g_menuHash.CleanUp();
        KitTest::TearDown();
    }
    CMDIChildWnd* NewChild(DWORD dwStyle)
    {
        auto* child = new CKitMDIChildWnd;
        EXPECT_TRUE(child->Create(nullptr, "orders", WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 300, 200), frame));
        Pump();
        return child;
    }
    int Count(const CRuntimeClass* pClass)
    {
        int n = 0;
        for (int i = 0; i < bar.GetButtonCount(); ++i)
            n += bar.GetButtonAt(i)->IsKindOf(pClass) ? 1 : 0;
        return n;
    }

    CKitMDIFrameWnd* frame = nullptr;
    CKitMenuBar bar;
};

TEST_F(MDIMenuTest, AMaximisedChildLendsTheMenuBarItsCaptionButtons)
{
    ASSERT_EQ(bar.GetButtonCount(), 4);
    CMDIChildWnd* child = NewChild(WS_OVERLAPPEDWINDOW);
    frame->MDIMaximize(child);
    Pump();
    ASSERT_TRUE(bar.IsMaximizeMode());
    EXPECT_NE(DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, bar.GetButtonAt(0)), nullptr);
    EXPECT_EQ(Count(RUNTIME_CLASS(CKitToolbarMenuButtonsButton)), 3);
    EXPECT_EQ(bar.GetSystemButtonsCount(), 3);
    EXPECT_TRUE(win::testing::save_window_png(frame->GetSafeHwnd(), "toolkit-menu-mdi-maximised.png"));
    // The keyboard walks the titles only.
    EXPECT_EQ(bar.GetFirstOrdinaryButton(), 1);
    EXPECT_EQ(bar.GetLastOrdinaryButton(), 4);

    // A stored state never holds them.
    const CString profile = CString("SOFTWARE\\") + kRegistryKey + "\\Mdi\\";
    ASSERT_TRUE(bar.SaveState(profile));
    EXPECT_TRUE(bar.IsMaximizeMode());
    CKitToolBar stored;
    ASSERT_TRUE(stored.LoadState(profile, 0, bar.GetDlgCtrlID()));
    EXPECT_EQ(stored.GetButtonCount(), 4);

    // The caption's close button closes the child.
    auto* pClose = DYNAMIC_DOWNCAST(CKitToolbarMenuButtonsButton, bar.GetButtonAt(bar.GetButtonCount() - 1));
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pClose->m_uiSystemCommand, UINT(SC_CLOSE));
    const HWND hChild = child->GetSafeHwnd();
    inject::click(bar.GetSafeHwnd(), pClose->Rect().CenterPoint());
    Pump();
    EXPECT_FALSE(::IsWindow(hChild));
    EXPECT_FALSE(bar.IsMaximizeMode());
    EXPECT_EQ(bar.GetButtonCount(), 4);
}

TEST_F(MDIMenuTest, AChildWithoutBoxesLendsOnlyItsSystemMenuAndClose)
{
    CMDIChildWnd* child = NewChild(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    frame->MDIMaximize(child);
    Pump();
    ASSERT_TRUE(bar.IsMaximizeMode());
    EXPECT_EQ(Count(RUNTIME_CLASS(CKitToolbarSystemMenuButton)), 1);
    EXPECT_EQ(Count(RUNTIME_CLASS(CKitToolbarMenuButtonsButton)), 1);
    frame->MDIRestore(child);
    Pump();
    EXPECT_FALSE(bar.IsMaximizeMode());
    EXPECT_EQ(bar.GetButtonCount(), 4);
}

} // namespace
