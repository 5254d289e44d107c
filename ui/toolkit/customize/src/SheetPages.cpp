// The pages of the Customize sheet: which exist, and when each is shown.
// Every page object is made in the constructor and deleted with the sheet,
// whether it was added or not.
#include "kit/ToolbarCustomize.h"

#include "kit/ContextMenuManager.h"
#include "kit/CustomizePages.h"
#include "kit/KeyboardManager.h"
#include "kit/KeyboardPage.h"
#include "kit/MenuPage.h"
#include "kit/MouseManager.h"
#include "kit/MousePage.h"
#include "kit/OptionsPage.h"
#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"

void CKitToolbarCustomize::CreatePages()
{
    m_pCustomizePage = new CKitCustomizePage;
    m_pToolbarsPage = new CKitToolbarsPage(m_pParentFrame);
    m_pToolsPage = new CKitUserToolsPage;
    m_pKeyboardPage = new CKitKeyboardPage(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMenuPage = new CKitMenuPage(m_pParentFrame, m_bAutoSetFromMenus);
    m_pMousePage = new CKitMousePage;
    // The Options page is made in AddPages, where it is added last.
}

void CKitToolbarCustomize::AddPages()
{
    // 1. Commands and 2. Toolbars: always.
    m_pCustomizePage->SetAllCategory(m_strAllCommands);
    AddPage(m_pCustomizePage);
    AddPage(m_pToolbarsPage);
    // 3. Tools: with a user-tools manager.
    if (m_pToolsPage && KitGetUserToolsManager())
        AddPage(m_pToolsPage);
    // 4. Keyboard: with a keyboard manager and a frame accelerator table.
    m_pKeyboardPage->SetAllCategory(m_strAllCommands);
    if (KitGetKeyboardManager() && m_pParentFrame && m_pParentFrame->m_hAccelTable)
        AddPage(m_pKeyboardPage);
    // 5. Menu: with a context-menu manager or a toolkit menu bar.
    if (CKitContextMenuManager::GetInstance() || FrameHasMenuBar())
        AddPage(m_pMenuPage);
    // 6. Mouse: with a mouse manager.
    if (KitGetMouseManager())
        AddPage(m_pMousePage);
    // 7. The caller's pages, in their order.
    for (POSITION pos = m_listCustomPages.GetHeadPosition(); pos;)
        AddPage(static_cast<CPropertyPage*>(m_listCustomPages.GetNext(pos)));
    // 8. Options: always, told whether the frame has a menu bar.
    m_pOptionsPage = new CKitOptionsPage(FrameHasMenuBar());
    AddPage(m_pOptionsPage);

    // Every page offers help unless the sheet has no Help button (the base
    // sheet enables Help by the active page).
    if (!(m_uiFlags & KIT_CUSTOMIZE_NOHELP))
        for (int i = 0; i < GetPageCount(); ++i)
            GetPage(i)->m_psp.dwFlags |= PSP_HASHELP;
}

void CKitToolbarCustomize::DeletePages()
{
    delete m_pCustomizePage;
    delete m_pToolbarsPage;
    delete m_pToolsPage;
    delete m_pKeyboardPage;
    delete m_pMenuPage;
    delete m_pMousePage;
    delete m_pOptionsPage;
    m_pKeyboardPage = nullptr;
    m_pMenuPage = nullptr;
    m_pMousePage = nullptr;
    m_pOptionsPage = nullptr;
    m_pCustomizePage = nullptr;
    m_pToolbarsPage = nullptr;
    m_pToolsPage = nullptr;
}

void CKitToolbarCustomize::SetToolBarCheck(CKitToolBar* pToolBar, BOOL bCheck)
{
    if (m_pToolbarsPage)
        m_pToolbarsPage->ShowToolBar(pToolBar, bCheck);
}

void CKitToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable)
{
    m_bUserDefinedToolbars = bEnable;
    if (m_pToolbarsPage)
        m_pToolbarsPage->EnableUserDefinedToolbars(bEnable);
}
