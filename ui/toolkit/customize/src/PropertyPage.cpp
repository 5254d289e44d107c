#include "kit/PropertyPage.h"

IMPLEMENT_DYNAMIC(CKitPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKitPropertyPage, CPropertyPage)
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CKitPropertyPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CKitPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_Impl.OnCommand(wParam, lParam))
        return TRUE;
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitPropertyPage::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CPropertyPage::OnActivate(nState, pWndOther, bMinimized);
    m_Impl.OnActivate(nState, pWndOther);
}

BOOL CKitPropertyPage::OnNcActivate(BOOL bActive)
{
    m_Impl.OnNcActivate(bActive);
    return BOOL(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CKitPropertyPage::OnDestroy()
{
    m_Impl.OnDestroy();
    CPropertyPage::OnDestroy();
}
