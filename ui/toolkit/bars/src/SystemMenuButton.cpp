#include "kit/SystemMenuButton.h"

#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

IMPLEMENT_SERIAL(CKitToolbarSystemMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarMenuButtonsButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

CKitToolbarSystemMenuButton::CKitToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon)
    : CKitToolbarMenuButton(0, hSystemMenu, -1)
{
    m_hSystemMenu = hSystemMenu;
    m_hSysMenuIcon = hSystemIcon;
}

void CKitToolbarSystemMenuButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarMenuButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarSystemMenuButton, const_cast<CKitToolbarButton*>(&s))) {
        m_hSysMenuIcon = pSrc->m_hSysMenuIcon;
        m_hSystemMenu = pSrc->m_hSystemMenu;
    }
}

SIZE CKitToolbarSystemMenuButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXSMICON), sizeDefault.cy);
}

void CKitToolbarSystemMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip*, BOOL, BOOL, BOOL, BOOL, BOOL)
{
    if (!m_hSysMenuIcon)
        return;
    int cx = ::GetSystemMetrics(SM_CXSMICON);
    int cy = ::GetSystemMetrics(SM_CYSMICON);
    if (cy > ::GetSystemMetrics(SM_CYSMSIZE))
        cx = cy = 16;  // an icon taller than a small caption button
    ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top + (rect.Height() - cy) / 2, m_hSysMenuIcon, cx, cy, 0,
                 nullptr, DI_NORMAL);
}

HMENU CKitToolbarSystemMenuButton::CreateMenu() const
{
    HMENU hMenu = CKitToolbarMenuButton::CreateMenu();
    if (!hMenu || !m_hSystemMenu || !::IsMenu(m_hSystemMenu))
        return hMenu;
    // The child's current state of each command.
    const int nCount = ::GetMenuItemCount(m_hSystemMenu);
    for (int i = 0; i < nCount; ++i) {
        const UINT uiID = ::GetMenuItemID(m_hSystemMenu, i);
        const UINT uiState = ::GetMenuState(m_hSystemMenu, UINT(i), MF_BYPOSITION);
        if (uiState & MF_CHECKED)
            ::CheckMenuItem(hMenu, uiID, MF_BYCOMMAND | MF_CHECKED);
        if (uiState & MF_DISABLED)
            ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | MF_DISABLED);
        if (uiState & MF_GRAYED)
            ::EnableMenuItem(hMenu, uiID, MF_BYCOMMAND | MF_GRAYED);
    }
    return hMenu;
}

BOOL CKitToolbarSystemMenuButton::OnDblClk(CWnd* pWnd)
{
    if (CKitToolBar::IsCustomizeMode() || !pWnd)
        return FALSE;
    CFrameWnd* pFrame = pWnd->GetParentFrame();
    if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        pFrame = pFrame->GetParentFrame();
    auto* pMdi = DYNAMIC_DOWNCAST(CMDIFrameWnd, pFrame);
    if (!pMdi)
        return FALSE;
    CMDIChildWnd* pChild = pMdi->MDIGetActive();
    if (!pChild)
        return FALSE;
    HMENU hSysMenu = ::GetSystemMenu(pChild->GetSafeHwnd(), FALSE);
    const UINT uiState = hSysMenu ? ::GetMenuState(hSysMenu, SC_CLOSE, MF_BYCOMMAND) : UINT(-1);
    if (uiState == UINT(-1) || (uiState & (MF_GRAYED | MF_DISABLED)))
        return TRUE;
    pChild->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    return TRUE;
}

void CKitToolbarSystemMenuButton::OnCancelMode()
{
    if (m_pPopupMenu && m_pPopupMenu->GetSafeHwnd() && !m_pPopupMenu->IsCommandInProgress()) {
        CKitPopupMenu* pPopup = m_pPopupMenu;
        m_pPopupMenu = nullptr;
        pPopup->SetParentButton(nullptr);
        pPopup->SendMessage(WM_CLOSE);
    }
}

CKitToolbarMenuButtonsButton::CKitToolbarMenuButtonsButton(UINT uiCmdId) : m_uiSystemCommand(uiCmdId)
{
    m_nID = 0;
    m_bText = FALSE;
    m_bImage = FALSE;
}

void CKitToolbarMenuButtonsButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarButton::CopyFrom(s);
    if (const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarMenuButtonsButton, const_cast<CKitToolbarButton*>(&s)))
        m_uiSystemCommand = pSrc->m_uiSystemCommand;
}

SIZE CKitToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL)
{
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CKitToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip*, BOOL, BOOL, BOOL bHighlight,
                                          BOOL, BOOL)
{
    CKitVisualManager::GetActiveManager()->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}
