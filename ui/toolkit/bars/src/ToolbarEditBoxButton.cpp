// The edit box button and its edit control.
#include "kit/ToolbarEditBoxButton.h"

#include "kit/SharedResources.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

#include <algorithm>

IMPLEMENT_SERIAL(CKitToolbarEditBoxButton, CKitToolbarButton, 1)

BOOL CKitToolbarEditBoxButton::s_bHotTracking = TRUE;

namespace {

HWND Hwnd(const CWnd* pWnd)
{
    return pWnd ? pWnd->GetSafeHwnd() : nullptr;
}

BOOL IsDisabledNow(const CKitToolbarButton& button)
{
    return CKitToolBar::IsCustomizeMode() ? !button.IsEditable() : (button.m_nStyle & TBBS_DISABLED) != 0;
}

int EditHeight()
{
    return std::max(kitShared.editHeight, 12);
}

} // namespace

CKitToolbarEditBoxButton::CKitToolbarEditBoxButton() = default;

CKitToolbarEditBoxButton::CKitToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKitToolbarButton(uiID, iImage),
      m_dwStyle(dwStyle | kForcedStyle),
      m_iWidth(iWidth == 0 ? kDefaultWidth : iWidth)
{
}

CKitToolbarEditBoxButton::~CKitToolbarEditBoxButton()
{
    DestroyEdit();
}

void CKitToolbarEditBoxButton::DestroyEdit()
{
    if (!m_pWndEdit)
        return;
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
}

CKitToolbarEditBoxButton* CKitToolbarEditBoxButton::GetByCmd(UINT uiCmd)
{
    CObList buttons;
    CKitToolBar::GetCommandButtons(uiCmd, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;)
        if (auto* pEdit = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, buttons.GetNext(pos)))
            return pEdit;
    return nullptr;
}

void CKitToolbarEditBoxButton::SetContents(const CString& strContents)
{
    if (strContents == m_strContents)
        return;
    m_strContents = strContents;
    if (Hwnd(m_pWndEdit)) {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

CEdit* CKitToolbarEditBoxButton::GetEditBox() const
{
    return m_pWndEdit;
}

HWND CKitToolbarEditBoxButton::GetHwnd()
{
    return Hwnd(m_pWndEdit);
}

BOOL CKitToolbarEditBoxButton::HasFocus() const
{
    HWND own = Hwnd(m_pWndEdit);
    HWND focus = ::GetFocus();
    return own && focus && (focus == own || ::IsChild(own, focus));
}

BOOL CKitToolbarEditBoxButton::IsWindowVisible() const
{
    return Hwnd(m_pWndEdit) && (m_pWndEdit->GetStyle() & WS_VISIBLE);
}

BOOL CKitToolbarEditBoxButton::IsOwnerOf(HWND hwnd) const
{
    HWND own = Hwnd(m_pWndEdit);
    return own && hwnd && (hwnd == own || ::IsChild(own, hwnd));
}

void CKitToolbarEditBoxButton::EnableWindow(BOOL bEnable)
{
    if (Hwnd(m_pWndEdit))
        m_pWndEdit->EnableWindow(bEnable);
}

void CKitToolbarEditBoxButton::SetStyle(UINT nStyle)
{
    m_nStyle = nStyle;
    EnableWindow(!IsDisabledNow(*this));
}

void CKitToolbarEditBoxButton::SetHotEdit(BOOL bHot)
{
    if (m_bIsHotEdit == bHot)
        return;
    m_bIsHotEdit = bHot;
    if (m_pParentBar && m_pParentBar->GetSafeHwnd()) {
        m_pParentBar->InvalidateRect(m_rect);
        m_pParentBar->UpdateWindow();
    }
}

CRect CKitToolbarEditBoxButton::GetEditBorderRect() const
{
    if (!Hwnd(m_pWndEdit))
        return m_rect;
    CRect rect;
    m_pWndEdit->GetWindowRect(rect);
    if (CWnd* pParent = m_pWndEdit->GetParent())
        pParent->ScreenToClient(rect);
    rect.InflateRect(1, 1);
    return rect;
}

CEdit* CKitToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect)
{
    auto* pEdit = new CKitEditBoxEdit(*this);
    if (!pEdit->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete pEdit;
        return nullptr;
    }
    return pEdit;
}

void CKitToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent)
{
    CKitToolbarButton::OnChangeParentWnd(pWndParent);
    if (Hwnd(m_pWndEdit)) {
        if (m_pWndEdit->GetParent() == pWndParent)
            return;
        m_pWndEdit->GetWindowText(m_strContents);
    }
    DestroyEdit();
    if (!pWndParent || !pWndParent->GetSafeHwnd())
        return;
    CRect rect = m_rect;
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + EditHeight();
    m_pWndEdit = CreateEdit(pWndParent, rect);
    if (!m_pWndEdit)
        return;
    OnMove();
    m_pWndEdit->SetFont(&kitShared.fontRegular);
    m_pWndEdit->EnableWindow(!IsDisabledNow(*this));
    CString text;
    m_pWndEdit->GetWindowText(text);
    if (text.IsEmpty()) {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    } else {
        m_strContents = text;
    }
}

void CKitToolbarEditBoxButton::OnMove()
{
    if (!IsWindowVisible())
        return;
    const int cyEdit = EditHeight();
    const int y = m_rect.top + std::max(0, (m_rect.Height() - int(m_sizeText.cy) - cyEdit) / 2);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, y, std::max(0, m_rect.Width() - 6), cyEdit,
                             SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndEdit->SetSel(-1, -1);
}

void CKitToolbarEditBoxButton::OnSize(int iSize)
{
    m_iWidth = iSize;
    m_rect.right = m_rect.left + m_iWidth;
    OnMove();
}

void CKitToolbarEditBoxButton::OnShow(BOOL bShow)
{
    if (!Hwnd(m_pWndEdit))
        return;
    if (bShow && m_bHorz) {
        m_pWndEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        OnMove();
    } else {
        m_pWndEdit->ShowWindow(SW_HIDE);
    }
}

SIZE CKitToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    m_bHorz = bHorz;
    if (!bHorz) {
        if (Hwnd(m_pWndEdit))
            m_pWndEdit->ShowWindow(SW_HIDE);
        m_sizeText = CSize(0, 0);
        return CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (Hwnd(m_pWndEdit) && !m_bHidden)
        m_pWndEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_sizeText = CSize(0, 0);
    if (m_bTextBelow && !m_strText.IsEmpty()) {
        CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
        m_sizeText = rectText.Size();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_sizeText.cy);
}

void CKitToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKitImageStrip* pImages, BOOL bHorz,
                                      BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                      BOOL bGrayDisabledButtons)
{
    if (!IsWindowVisible()) {
        CKitToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                  bGrayDisabledButtons);
        return;
    }
    const BOOL bDisabled = IsDisabledNow(*this);
    CKitVisualManager* pLook = CKitVisualManager::GetActiveManager();
    pLook->OnDrawEditBorder(pDC, GetEditBorderRect(), bDisabled, s_bHotTracking ? m_bIsHotEdit : TRUE, this);
    if (m_bTextBelow && bHorz && !m_strText.IsEmpty()) {
        const COLORREF clr =
            bDisabled ? kitShared.colorGrayText
            : bHighlight ? pLook->GetToolbarButtonTextColor(this, CKitVisualManager::ButtonsIsHighlighted)
                         : ::GetSysColor(COLOR_BTNTEXT);
        CRect rectText = rect;
        rectText.top = (rect.bottom - m_sizeText.cy + rect.top + EditHeight()) / 2;
        const int oldMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF oldColor = pDC->SetTextColor(clr);
        CString text = m_strText;
        pDC->DrawText(text, rectText, DT_CENTER | DT_WORDBREAK);
        pDC->SetTextColor(oldColor);
        pDC->SetBkMode(oldMode);
    }
}

BOOL CKitToolbarEditBoxButton::OnClick(CWnd*, BOOL)
{
    return IsWindowVisible();
}

BOOL CKitToolbarEditBoxButton::NotifyCommand(int iNotifyCode)
{
    if (!Hwnd(m_pWndEdit))
        return FALSE;
    if (iNotifyCode != EN_UPDATE && iNotifyCode != EN_CHANGE)
        return FALSE;
    CString text;
    m_pWndEdit->GetWindowText(text);
    m_strContents = text;
    CObList buttons;
    CKitToolBar::GetCommandButtons(m_nID, buttons);
    for (POSITION pos = buttons.GetHeadPosition(); pos;) {
        auto* pOther = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, buttons.GetNext(pos));
        if (pOther && pOther != this)
            pOther->SetContents(text);
    }
    return !m_bChangingText;
}

void CKitToolbarEditBoxButton::OnAddToCustomizePage()
{
    if (CKitToolbarEditBoxButton* pFirst = GetByCmd(m_nID); pFirst && pFirst != this)
        CopyFrom(*pFirst);
}

void CKitToolbarEditBoxButton::CopyFrom(const CKitToolbarButton& s)
{
    CKitToolbarButton::CopyFrom(s);
    const auto* pSrc = DYNAMIC_DOWNCAST(CKitToolbarEditBoxButton, const_cast<CKitToolbarButton*>(&s));
    if (!pSrc)
        return;
    m_dwStyle = pSrc->m_dwStyle;
    m_iWidth = pSrc->m_iWidth;
    m_strContents = pSrc->m_strContents;
    if (Hwnd(pSrc->m_pWndEdit))
        pSrc->m_pWndEdit->GetWindowText(m_strContents);
}

void CKitToolbarEditBoxButton::Serialize(CArchive& ar)
{
    CKitToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // The contents written are the window's text, or nothing without a
        // window; the button's own kept contents stay as they are.
        CString strStored;
        if (Hwnd(m_pWndEdit)) {
            m_pWndEdit->GetWindowText(m_strContents);
            strStored = m_strContents;
        }
        ar << m_iWidth << unsigned(m_dwStyle) << strStored;
        return;
    }
    unsigned style = 0;
    ar >> m_iWidth >> style >> m_strContents;
    m_dwStyle = style;
    m_rect.right = m_rect.left + m_iWidth;
}

// -- the edit control ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitEditBoxEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

BOOL CKitEditBoxEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (CWnd* pParent = GetParent())
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                    pNext->SetFocus();
            return TRUE;
        case VK_ESCAPE:
            if (CFrameWnd* pFrame = GetTopLevelFrame()) {
                pFrame->SetFocus();
                return TRUE;
            }
            break;
        case VK_RETURN:
            // The typed value takes effect: the command goes to the bar's
            // owner as a click of the button would send it.
            if (CWnd* pParent = GetParent()) {
                CWnd* pTarget = pParent->GetOwner() ? pParent->GetOwner() : pParent->GetParent();
                if (auto* pBar = DYNAMIC_DOWNCAST(CKitToolBar, pParent))
                    pTarget = pBar->GetCommandTarget();
                if (pTarget)
                    pTarget->PostMessage(WM_COMMAND, m_button.m_nID, 0);
            }
            return TRUE;
        default:
            break;
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

void CKitEditBoxEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    m_button.SetHotEdit(TRUE);
}

void CKitEditBoxEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    m_button.SetHotEdit(FALSE);
}

void CKitEditBoxEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    CEdit::OnMouseMove(nFlags, point);
    m_button.SetHotEdit(TRUE);
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
}

LRESULT CKitEditBoxEdit::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (::GetFocus() != GetSafeHwnd())
        m_button.SetHotEdit(FALSE);
    return 0;
}
