#include "kit/Button.h"

#include "kit/MenuGlyphs.h"

IMPLEMENT_DYNCREATE(CKitMenuButton, CKitButton)

namespace {
constexpr int kArrowStrip = 10;  // beside the arrow glyph
}

BEGIN_MESSAGE_MAP(CKitMenuButton, CKitButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CSize CKitMenuButton::SizeToContent(BOOL bCalcOnly)
{
    CSize size = CKitButton::SizeToContent(TRUE);
    size.cx += CKitMenuGlyphs::GetSize().cx;
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

void CKitMenuButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    const CSize sizeGlyph = CKitMenuGlyphs::GetSize();
    CRect rectContent = rect;
    rectContent.right -= sizeGlyph.cx + kArrowStrip;
    CKitButton::OnDraw(pDC, rectContent, uiState);

    int nGlyph = m_bRightArrow ? CKitMenuGlyphs::RightTriangleNavy : CKitMenuGlyphs::WideDownNavy;
    if (uiState & ODS_DISABLED)
        ++nGlyph;
    CString text;
    GetWindowText(text);
    CRect rectArrow = rect;
    if (!text.IsEmpty() || m_sizeImage.cx > 0)
        rectArrow.left = rect.right - kArrowStrip - sizeGlyph.cx;
    const CPoint pt(rectArrow.left + (rectArrow.Width() - sizeGlyph.cx) / 2,
                    rectArrow.top + (rectArrow.Height() - sizeGlyph.cy) / 2);
    CKitMenuGlyphs::Draw(pDC, nGlyph, pt);
}

void CKitMenuButton::OnShowMenu()
{
    if (!m_hMenu || m_bMenuIsActive)
        return;
    CRect rect;
    GetWindowRect(rect);
    CPoint pt = m_bRightArrow ? CPoint(rect.right, rect.top)
                              : CPoint(m_bRightAlign ? rect.right : rect.left, rect.bottom);
    if (m_bStayPressed) {
        m_bPushed = TRUE;
        m_bHighlighted = TRUE;
    }
    m_bMenuIsActive = TRUE;
    Invalidate();
    UINT uiFlags = TPM_LEFTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY;
    if (m_bRightAlign && !m_bRightArrow)
        uiFlags |= TPM_RIGHTALIGN;
    const int nResult = ::TrackPopupMenu(m_hMenu, uiFlags, pt.x, pt.y, 0, GetSafeHwnd(), nullptr);
    if (nResult != 0) {
        m_nMenuResult = UINT(nResult);
        NotifyParent();
    }
    m_bPushed = m_bHighlighted = m_bMenuIsActive = FALSE;
    Invalidate();
    UpdateWindow();
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
}

void CKitMenuButton::OnLButtonDown(UINT, CPoint)
{
    SetFocus();
    OnShowMenu();
}

void CKitMenuButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
        CButton::OnLButtonUp(nFlags, point);
        if (m_bCaptured) {
            ReleaseCapture();
            m_bCaptured = FALSE;
        }
        m_bClicked = FALSE;
        return;
    }
    CKitButton::OnLButtonUp(nFlags, point);
}

void CKitMenuButton::OnKillFocus(CWnd* pNewWnd)
{
    if (m_bStayPressed && m_bMenuIsActive && m_bPushed) {
        CButton::OnKillFocus(pNewWnd);
        if (m_bCaptured) {
            ReleaseCapture();
            m_bCaptured = FALSE;
        }
        m_bClicked = FALSE;
        m_bMouseInside = FALSE;
        return;
    }
    CKitButton::OnKillFocus(pNewWnd);
}

void CKitMenuButton::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_SPACE || nChar == VK_DOWN) {
        OnShowMenu();
        return;
    }
    CKitButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CKitMenuButton::OnGetDlgCode() { return DLGC_WANTARROWS | CKitButton::OnGetDlgCode(); }
