#include "kit/Button.h"

#include "kit/SharedResources.h"

IMPLEMENT_DYNCREATE(CKitURLLinkButton, CKitButton)

namespace {

// Only addresses a browser or a mail program opens; anything else (a file,
// a program, another scheme) is refused.
bool IsOpenableAddress(const CString& target)
{
    CString lower = target;
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0 || lower.Find("mailto:") == 0;
}

BOOL OpenThroughShell(LPCTSTR pszTarget)
{
    return INT_PTR(ShellExecute(nullptr, nullptr, pszTarget, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

} // namespace

BOOL (*CKitURLLinkButton::s_pfnOpen)(LPCTSTR) = OpenThroughShell;

BEGIN_MESSAGE_MAP(CKitURLLinkButton, CKitButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CKitURLLinkButton::CKitURLLinkButton()
{
    m_clrRegular = GetSysColor(COLOR_HIGHLIGHT);
    m_clrHover = RGB(0, 0, 255);
    m_sizePushOffset = {0, 0};
    m_nFlatStyle = BUTTONSTYLE_NOBORDERS;
    m_bTransparent = TRUE;
    m_hCursor = GetHandCursor();
}

CString CKitURLLinkButton::GetTarget() const
{
    CString target = m_strURL;
    if (target.IsEmpty())
        GetWindowText(target);
    return m_strPrefix + target;
}

void CKitURLLinkButton::OnClicked()
{
    if (!IsWindowEnabled())
        return;
    CWaitCursor wait;
    const CString target = GetTarget();
    if (IsOpenableAddress(target))
        s_pfnOpen(target);
    m_bMouseInside = FALSE;
    RedrawNow();
}

void CKitURLLinkButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) { pDC->DrawFocusRect(rectClient); }

void CKitURLLinkButton::OnDraw(CDC* pDC, const CRect& rect, UINT)
{
    CFont* pOld = pDC->SelectObject(&kitShared.fontUnderline);
    pDC->SetTextColor(m_bMouseInside ? m_clrHover : m_clrRegular);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CString text;
    GetWindowText(text);
    CRect r = rect;
    pDC->DrawText(text, r, DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

BOOL CKitURLLinkButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_RETURN))
        return TRUE;
    if (pMsg->message == WM_KEYUP) {
        if (pMsg->wParam == VK_SPACE)
            return TRUE;
        if (pMsg->wParam == VK_RETURN) {
            OnClicked();
            return TRUE;
        }
    }
    return CKitButton::PreTranslateMessage(pMsg);
}
