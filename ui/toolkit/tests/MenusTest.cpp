// The toolkit's menus in the bars fixture: the menu bar, its popups and
// submenus, the keyboard, the recently-used trimming, the context menus.
#include "KitTest.h"

#include "BarsGallery.h"
#include "kit/CommandManager.h"
#include "kit/ContextMenuManager.h"
#include "kit/MenuBar.h"
#include "kit/MenuStateCache.h"
#include "kit/PopupMenu.h"
#include "kit/PopupMenuBar.h"
#include "kit/VisualManager.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "res/BarsIds.h"

#include "base/Registry.h"

#include <string>
#include <vector>

namespace {

using namespace kittest;
namespace inject = win::testing::inject;

class MenusTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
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

} // namespace
