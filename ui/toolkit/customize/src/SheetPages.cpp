// The pages of the Customize sheet: which exist, and when each is shown.
// Every page object is made in the constructor and deleted with the sheet,
// whether it was added or not. A page class that is not built yet stays a
// null pointer here; its place in AddPages is kept.
#include "kit/ToolbarCustomize.h"

#include "kit/ContextMenuManager.h"
#include "kit/KeyboardManager.h"
#include "kit/MouseManager.h"
#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"
#include "kit/Workspace.h"

void CKitToolbarCustomize::CreatePages()
{
    m_pToolsPage = new CKitUserToolsPage;
    // Commands, Toolbars, Keyboard (frame, auto flag), Menu (frame, auto
    // flag) and Mouse come here in this order as their classes land; the
    // Options page is made in AddPages, where it is added last.
}

void CKitToolbarCustomize::AddPages()
{
    // 1. Commands and 2. Toolbars: always.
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
}

void CKitToolbarCustomize::DeletePages()
{
    delete m_pToolsPage;
    m_pToolsPage = nullptr;
}

void CKitToolbarCustomize::SetToolBarCheck(CKitToolBar* pToolBar, BOOL bCheck)
{
}

void CKitToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable)
{
    m_bUserDefinedToolbars = bEnable;
}
