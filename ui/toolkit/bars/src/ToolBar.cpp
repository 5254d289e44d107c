#include "kit/ToolBar.h"

#include "kit/PopupMenu.h"
#include "kit/StatusBar.h"
#include "kit/UserTools.h"

IMPLEMENT_SERIAL(CKitToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarMenuButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitShowAllButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CKitToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CKitMenuBar, CKitToolBar)
IMPLEMENT_DYNAMIC(CKitPopupMenuBar, CKitToolBar)
IMPLEMENT_DYNAMIC(CKitColorBar, CKitPopupMenuBar)
IMPLEMENT_DYNAMIC(CKitPopupMenu, CMiniFrameWnd)
IMPLEMENT_DYNAMIC(CKitStatusBar, CControlBar)

// -- buttons --------------------------------------------------------------------------

CKitToolbarButton::CKitToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_bUserButton(bUserButton), m_nID(uiID), m_strText(lpszText ? lpszText : ""), m_bLocked(bLocked)
{
    (bUserButton ? m_iUserImage : m_iImage) = iImage;
}

BOOL CKitToolbarButton::IsEditable() const
{
    const UINT id = m_nID;
    if ((id >= 0xE110 && id <= 0xE11F) || (id >= 0xF000 && id <= 0xF1EF) || (id >= 0xE210 && id <= 0xE21F) ||
        int(id) >= 0xFF00)
        return FALSE;
    const CKitUserToolsManager* pTools = KitGetUserToolsManager();
    return !(pTools && id == pTools->GetPlaceholderCommand());
}

int CKitToolbarMenuButton::GetDropDirection() const
{
    if (!m_pPopupMenu)
        return 0;
    switch (m_pPopupMenu->GetOwnerSide()) {
    case 2: return 2;                     // above the button
    case 3: return m_bMenuMode ? 3 : 4;   // beside it
    case 4: return 4;
    default: return m_bMenuMode ? 3 : 1;  // a submenu opens to the right, a bar's menu below
    }
}

BOOL CKitToolbarMenuButton::IsMenuVisible() const
{
    return m_pPopupMenu && m_pPopupMenu->GetSafeHwnd() && m_pPopupMenu->IsWindowVisible();
}

// -- bars -------------------------------------------------------------------------------

BOOL CKitToolBar::s_bMenuShadows = TRUE;
CSize CKitToolBar::s_sizeMenuImage(16, 15);
COLORREF CKitToolBar::s_clrHotText = COLORREF(-1);

CObList& CKitToolBar::GetAllToolbars()
{
    static CObList list;
    return list;
}

CKitToolBar::CKitToolBar() { GetAllToolbars().AddTail(this); }

CKitToolBar::~CKitToolBar()
{
    if (POSITION pos = GetAllToolbars().Find(this))
        GetAllToolbars().RemoveAt(pos);
}

COLORREF CKitToolBar::GetHotTextColor()
{
    return s_clrHotText == COLORREF(-1) ? GetSysColor(COLOR_BTNTEXT) : s_clrHotText;
}

void CKitToolBar::SetHotTextColor(COLORREF clr) { s_clrHotText = clr; }

// -- popup menus --------------------------------------------------------------------------

CKitPopupMenu* CKitPopupMenu::s_pActivePopupMenu = nullptr;

CKitPopupMenu::~CKitPopupMenu()
{
    if (s_pActivePopupMenu == this)
        s_pActivePopupMenu = nullptr;
    if (m_pParentBtn && m_pParentBtn->m_pPopupMenu == this)
        m_pParentBtn->m_pPopupMenu = nullptr;
}
