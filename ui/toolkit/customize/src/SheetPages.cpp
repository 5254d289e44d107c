// The pages of the Customize sheet: which exist, and when each is shown.
// Every page object is made in the constructor and deleted with the sheet,
// whether it was added or not. A page class that is not built yet stays a
// null pointer here; its place in AddPages is kept.
#include "kit/ToolbarCustomize.h"

#include "kit/ContextMenuManager.h"
#include "kit/CustomizePages.h"
#include "kit/KeyboardManager.h"
#include "kit/MouseManager.h"
#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"
#include "kit/Workspace.h"

void CKitToolbarCustomize::CreatePages()
{
    m_pCustomizePage = new CKitCustomizePage;
    m_pToolbarsPage = new CKitToolbarsPage(m_pParentFrame);
    m_pToolsPage = new CKitUserToolsPage;
    // Keyboard (frame, auto flag), Menu (frame, auto flag) and Mouse come
    // here in this order as their classes land; the Options page is made in
    // AddPages, where it is added last.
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
    // 5. Menu: with a context-menu manager or a toolkit menu bar.
    // 6. Mouse: with a mouse manager.
    // 7. The caller's pages, in their order.
    for (POSITION pos = m_listCustomPages.GetHeadPosition(); pos;)
        AddPage(static_cast<CPropertyPage*>(m_listCustomPages.GetNext(pos)));
    // 8. Options: always, told whether the frame has a menu bar.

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
