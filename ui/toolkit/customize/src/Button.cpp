#include "kit/Button.h"

#include "kit/VisualManager.h"

#include "kit/EffectsPainter.h"
#include "kit/ImageStrip.h"
#include "kit/MenuGlyphs.h"
#include "kit/SharedResources.h"
#include "kit/ToolkitResources.h"

IMPLEMENT_DYNCREATE(CKitButton, CButton)

namespace {

constexpr UINT_PTR kAutoRepeatTimer = 1;
constexpr int kTextGap = 5;       // between the edge, the image and the text
constexpr int kContentMargin = 10;
constexpr COLORREF kDefault = COLORREF(-1);

COLORREF OrSys(COLORREF c, int nSysColor) { return c == kDefault ? GetSysColor(nSysColor) : c; }

// The list's flags for a bitmap of this depth.
UINT ImageListFlags(HBITMAP hBitmap)
{
    BITMAP bm = {};
    GetObject(hBitmap, sizeof bm, &bm);
    switch (bm.bmBitsPixel) {
    case 8: return ILC_COLOR8 | ILC_MASK;
    case 16: return ILC_COLOR16 | ILC_MASK;
    case 24: return ILC_COLOR24 | ILC_MASK;
    case 32: return ILC_COLOR32 | ILC_MASK;
    default: return ILC_COLOR4 | ILC_MASK;
    }
}

// A list of one image: a copy of the bitmap, masked by clrMask.
BOOL FillList(CImageList& list, HBITMAP hBitmap, COLORREF clrMask, SIZE* pSize)
{
    BITMAP bm = {};
    if (!hBitmap || !GetObject(hBitmap, sizeof bm, &bm))
        return FALSE;
    if (pSize)
        *pSize = {bm.bmWidth, bm.bmHeight};
    if (!list.Create(bm.bmWidth, bm.bmHeight, ImageListFlags(hBitmap), 0, 0))
        return FALSE;
    HBITMAP hCopy = static_cast<HBITMAP>(CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
    if (!hCopy)
        return FALSE;
    CBitmap copy;
    copy.Attach(hCopy);
    return list.Add(&copy, clrMask) >= 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CKitButton, CButton)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_CANCELMODE()
    ON_WM_KILLFOCUS()
    ON_WM_ENABLE()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

CKitButton::CKitButton() = default;

CKitButton::~CKitButton() { CleanUp(); }

HCURSOR CKitButton::GetHandCursor()
{
    static HCURSOR hHand = nullptr;
    if (!hHand) {
        hHand = LoadCursor(KitGetResourceHandle(), MAKEINTRESOURCE(IDC_KIT_HAND));
        if (!hHand)
            hHand = LoadCursor(nullptr, IDC_HAND);
    }
    return hHand;
}

void CKitButton::SetMouseCursorHand() { m_hCursor = GetHandCursor(); }

void CKitButton::CleanUp()
{
    m_Image.DeleteImageList();
    m_ImageHot.DeleteImageList();
    m_ImageDisabled.DeleteImageList();
    m_ImageChecked.DeleteImageList();
    m_ImageCheckedHot.DeleteImageList();
    m_ImageCheckedDisabled.DeleteImageList();
    m_sizeImage = {0, 0};
    m_nStdImageId = -1;
}

// -- creation ------------------------------------------------------------------------

void CKitButton::ReadKind(DWORD dwStyle)
{
    switch (dwStyle & BS_TYPEMASK) {
    case BS_CHECKBOX: m_bCheckButton = TRUE; break;
    case BS_AUTOCHECKBOX: m_bCheckButton = m_bAutoCheck = TRUE; break;
    case BS_RADIOBUTTON: m_bRadioButton = TRUE; break;
    case BS_AUTORADIOBUTTON: m_bRadioButton = m_bAutoCheck = TRUE; break;
    default: break;
    }
    if (m_bCheckButton || m_bRadioButton) {
        switch (dwStyle & BS_CENTER) {
        case BS_LEFT: m_nAlignStyle = ALIGN_LEFT; break;
        case BS_RIGHT: m_nAlignStyle = ALIGN_RIGHT; break;
        case BS_CENTER: m_nAlignStyle = ALIGN_CENTER; break;
        default: break;
        }
    }
}

void CKitButton::PreSubclassWindow()
{
    ReadKind(GetStyle());
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CKitButton::PreCreateWindow(CREATESTRUCT& cs)
{
    ReadKind(cs.style);
    cs.style = (cs.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

// -- images -----------------------------------------------------------------------------

void CKitButton::SetImage(UINT uiBmpResId, UINT uiBmpHotResId, BOOL bChecked)
{
    auto load = [](UINT id) {
        return id ? static_cast<HBITMAP>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADMAP3DCOLORS | LR_CREATEDIBSECTION))
                  : nullptr;
    };
    if (uiBmpResId == 0) {
        (bChecked ? m_ImageChecked : m_Image).DeleteImageList();
        (bChecked ? m_ImageCheckedHot : m_ImageHot).DeleteImageList();
        (bChecked ? m_ImageCheckedDisabled : m_ImageDisabled).DeleteImageList();
        return;
    }
    SetImage(load(uiBmpResId), TRUE, load(uiBmpHotResId), TRUE, bChecked);
}

void CKitButton::SetImage(HBITMAP hBitmap, BOOL bAutoDestroy, HBITMAP hBitmapHot, BOOL bGrayTransparent,
                          BOOL bChecked)
{
    CImageList& normal = bChecked ? m_ImageChecked : m_Image;
    CImageList& hot = bChecked ? m_ImageCheckedHot : m_ImageHot;
    normal.DeleteImageList();
    hot.DeleteImageList();
    (bChecked ? m_ImageCheckedDisabled : m_ImageDisabled).DeleteImageList();
    m_sizeImage = {0, 0};
    m_nStdImageId = -1;
    const COLORREF clrMask = bGrayTransparent ? RGB(192, 192, 192) : GetSysColor(COLOR_BTNFACE);
    if (hBitmap && FillList(normal, hBitmap, clrMask, &m_sizeImage)) {
        if (hBitmapHot)
            FillList(hot, hBitmapHot, clrMask, nullptr);
        CreateDisabledImage(hBitmap, bChecked);
    }
    if (bAutoDestroy) {
        if (hBitmap)
            DeleteObject(hBitmap);
        if (hBitmapHot)
            DeleteObject(hBitmapHot);
    }
}

BOOL CKitButton::CreateDisabledImage(HBITMAP hBitmap, BOOL bChecked)
{
    CImageList& disabled = bChecked ? m_ImageCheckedDisabled : m_ImageDisabled;
    disabled.DeleteImageList();
    BITMAP bm = {};
    if (!hBitmap || !GetObject(hBitmap, sizeof bm, &bm) || m_sizeImage.cx <= 0)
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hDisabled = CreateCompatibleBitmap(hScreen, m_sizeImage.cx, m_sizeImage.cy);
    ::ReleaseDC(nullptr, hScreen);
    if (!hDisabled)
        return FALSE;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hDisabled);
    dc.FillRect(CRect(0, 0, m_sizeImage.cx, m_sizeImage.cy), &kitShared.brushFace);
    {
        CKitImageStrip strip;
        strip.SetImageSize(m_sizeImage);
        HBITMAP hCopy = static_cast<HBITMAP>(CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
        strip.AddImage(hCopy);
        if (hCopy)
            DeleteObject(hCopy);
        CKitImageDrawBatch batch;
        if (strip.PrepareDraw(batch)) {
            strip.Draw(&dc, 0, 0, 0, FALSE, TRUE);
            strip.EndDraw(batch);
        }
    }
    ::SelectObject(dc.GetSafeHdc(), hOld);
    const BOOL bOk = FillList(disabled, hDisabled, GetSysColor(COLOR_BTNFACE), nullptr);
    DeleteObject(hDisabled);
    return bOk;
}

void CKitButton::SetStdImage(int nGlyph)
{
    CleanUp();
    CKitMenuGlyphs::Initialize();
    m_sizeImage = CKitMenuGlyphs::GetSize();
    m_nStdImageId = nGlyph;
}

void CKitButton::SetTooltip(LPCTSTR pszToolTip) { m_strToolTip = pszToolTip ? pszToolTip : ""; }

CSize CKitButton::SizeToContent(BOOL bCalcOnly)
{
    CString text;
    GetWindowText(text);
    CClientDC dc(this);
    CFont* pOld = SelectFont(&dc);
    const CSize sizeText = dc.GetTextExtent(text);
    dc.SelectObject(pOld);
    CSize size(m_sizeImage.cx + sizeText.cx + kContentMargin + (text.IsEmpty() ? 0 : kContentMargin),
               std::max<LONG>(m_sizeImage.cy, sizeText.cy) + kContentMargin);
    if (!bCalcOnly)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// -- drawing ------------------------------------------------------------------------------

void CKitButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect = lpDIS->rcItem;
    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, lpDIS->itemState);
    OnDraw(pDC, rect, lpDIS->itemState);
    if ((lpDIS->itemState & ODS_FOCUS) && m_bDrawFocus)
        OnDrawFocusRect(pDC, rect);
}

void CKitButton::OnFillBackground(CDC* pDC, const CRect& rectClient)
{
    if (m_bTransparent) {
        kitShared.DrawParentBackground(this, pDC);
    } else if (m_clrFace == kDefault) {
        CKitVisualManager::GetActiveManager()->FillButtonControl(pDC, this, rectClient);
    } else {
        CBrush brush(m_clrFace);
        pDC->FillRect(rectClient, &brush);
    }
    if (m_bChecked && m_bHighlightChecked && !(m_bPushed && m_bHighlighted))
        CKitEffectsPainter(*pDC).HighlightRect(rectClient);
}

void CKitButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState)
{
    CKitVisualManager::GetActiveManager()->PaintButtonControlBorder(this, pDC, rectClient, uiState);
}

void CKitButton::DrawDefaultBorder(CDC* pDC, CRect& rect, UINT uiState)
{
    if (m_nFlatStyle == BUTTONSTYLE_NOBORDERS) {
        rect.DeflateRect(2, 2);
        return;
    }
    const bool bPressed = (m_bPushed && m_bHighlighted) || (uiState & ODS_SELECTED) || m_bChecked;
    if (!bPressed) {
        if (m_nFlatStyle == BUTTONSTYLE_FLAT && !m_bHighlighted) {
            rect.DeflateRect(2, 2);
            return;
        }
        pDC->Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        rect.DeflateRect(1, 1);
        if (m_nFlatStyle == BUTTONSTYLE_3D || (m_nFlatStyle == BUTTONSTYLE_SEMIFLAT && m_bHighlighted))
            pDC->Draw3dRect(rect, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        rect.DeflateRect(1, 1);
        return;
    }
    pDC->Draw3dRect(rect, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    rect.DeflateRect(1, 1);
    if (m_nFlatStyle != BUTTONSTYLE_FLAT)
        pDC->Draw3dRect(rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DLIGHT));
    rect.DeflateRect(1, 1);
    rect.left += m_sizePushOffset.cx;
    rect.top += m_sizePushOffset.cy;
}

void CKitButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient)
{
    CRect rect = rectClient;
    rect.DeflateRect(2, 2);
    const COLORREF face = OrSys(m_clrFace, COLOR_BTNFACE);
    pDC->Draw3dRect(rect, face, face);
    pDC->DrawFocusRect(rect);
}

CFont* CKitButton::SelectFont(CDC* pDC)
{
    HFONT hFont = m_hFont ? m_hFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return pDC->SelectObject(CFont::FromHandle(hFont));
}

CImageList* CKitButton::ChooseImages(BOOL bDisabled)
{
    auto pick = [&](CImageList& normal, CImageList& hot, CImageList& disabled) -> CImageList* {
        if (bDisabled && m_bGrayDisabled && disabled.GetSafeHandle() && disabled.GetImageCount())
            return &disabled;
        if (m_bHighlighted && hot.GetSafeHandle() && hot.GetImageCount())
            return &hot;
        return normal.GetSafeHandle() && normal.GetImageCount() ? &normal : nullptr;
    };
    if (m_bChecked) {
        if (CImageList* p = pick(m_ImageChecked, m_ImageCheckedHot, m_ImageCheckedDisabled))
            return p;
    }
    return pick(m_Image, m_ImageHot, m_ImageDisabled);
}

void CKitButton::OnDraw(CDC* pDC, const CRect& rect, UINT uiState)
{
    CString text;
    GetWindowText(text);
    CRect rectImage(rect), rectText(rect);
    if (m_sizeImage.cx == 0) {
        rectImage.SetRectEmpty();
    } else if (!text.IsEmpty()) {
        if (m_bRightImage) {
            rectImage.right = rect.right - kTextGap;
            rectImage.left = rectImage.right - m_sizeImage.cx;
            rectText.right = rectImage.left;
        } else {
            rectImage.left = rect.left + kTextGap;
            rectImage.right = rectImage.left + m_sizeImage.cx;
            rectText.left = rectImage.right + kTextGap;
        }
        rectImage.top = rect.top + (rect.Height() - m_sizeImage.cy) / 2;
        rectImage.bottom = rectImage.top + m_sizeImage.cy;
    } else {
        rectImage.left = rect.left + (rect.Width() - m_sizeImage.cx) / 2;
        rectImage.top = rect.top + (rect.Height() - m_sizeImage.cy) / 2;
        rectImage.right = rectImage.left + m_sizeImage.cx;
        rectImage.bottom = rectImage.top + m_sizeImage.cy;
    }

    CFont* pOldFont = SelectFont(pDC);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    COLORREF clrText = OrSys(m_clrRegular, COLOR_BTNTEXT);
    if (m_bHighlighted && m_clrHover != kDefault)
        clrText = m_clrHover;
    UINT uiFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    switch (m_nAlignStyle) {
    case ALIGN_LEFT: uiFlags |= DT_LEFT; rectText.left += kTextGap; break;
    case ALIGN_RIGHT: uiFlags |= DT_RIGHT; rectText.right -= kTextGap; break;
    default: uiFlags |= DT_CENTER; break;
    }
    const BOOL bDisabled = (uiState & ODS_DISABLED) != 0;
    if (bDisabled && m_bGrayDisabled) {
        pDC->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        CRect rectShadow = rectText;
        rectShadow.OffsetRect(1, 1);
        OnDrawText(pDC, rectShadow, text, uiFlags, uiState);
        clrText = GetSysColor(COLOR_GRAYTEXT);
    }
    if (m_bDelayFullTextTooltipSet) {
        const CSize sizeText = pDC->GetTextExtent(text);
        SetTooltip(sizeText.cx > rectText.Width() ? static_cast<LPCTSTR>(text) : nullptr);
        m_bDelayFullTextTooltipSet = FALSE;
    }
    pDC->SetTextColor(clrText);
    OnDrawText(pDC, rectText, text, uiFlags, uiState);

    if (!rectImage.IsRectEmpty()) {
        if (m_nStdImageId >= 0) {
            CKitMenuGlyphs::Draw(pDC, m_nStdImageId, rectImage.TopLeft());
        } else if (CImageList* pImages = ChooseImages(bDisabled)) {
            pImages->Draw(pDC, 0, rectImage.TopLeft(), ILD_NORMAL);
        }
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CKitButton::OnDrawText(CDC* pDC, const CRect& rect, const CString& strText, UINT uiDTFlags, UINT)
{
    CRect r = rect;
    pDC->DrawText(strText, r, uiDTFlags);
}

// -- mouse and keys -----------------------------------------------------------------------

void CKitButton::RedrawNow()
{
    Invalidate();
    UpdateWindow();
}

void CKitButton::NotifyParent()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, WPARAM(GetDlgCtrlID()), LPARAM(GetSafeHwnd()));
}

void CKitButton::OnMouseMove(UINT nFlags, CPoint point)
{
    m_bMouseInside = FALSE;
    const BOOL bAnyButton = (nFlags & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0;
    if (m_nFlatStyle == BUTTONSTYLE_3D && !bAnyButton) {
        CButton::OnMouseMove(nFlags, point);
        return;
    }
    const BOOL bWasPushed = m_bPushed, bWasHighlighted = m_bHighlighted;
    CRect rect;
    GetClientRect(rect);
    if (rect.PtInRect(point)) {
        m_bMouseInside = TRUE;
        m_bHighlighted = TRUE;
        if ((nFlags & MK_LBUTTON) && m_bClicked)
            m_bPushed = TRUE;
        if (!m_bCaptured) {
            SetCapture();
            m_bCaptured = TRUE;
        }
    } else {
        if (nFlags & MK_LBUTTON)
            m_bPushed = FALSE;
        else
            m_bHighlighted = FALSE;
        if (!bAnyButton && m_bCaptured) {
            ReleaseCapture();
            m_bCaptured = FALSE;
        }
    }
    if (bWasPushed != m_bPushed || bWasHighlighted != m_bHighlighted)
        RedrawNow();
    CButton::OnMouseMove(nFlags, point);
}

void CKitButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bPushed = m_bClicked = m_bHighlighted = TRUE;
    if (!m_bCaptured) {
        SetCapture();
        m_bCaptured = TRUE;
    }
    RedrawNow();
    if (m_nAutoRepeatTimeDelay > 0)
        SetTimer(kAutoRepeatTimer, UINT(m_nAutoRepeatTimeDelay), nullptr);
    CButton::OnLButtonDown(nFlags, point);
}

void CKitButton::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    m_bPushed = m_bClicked = m_bHighlighted = TRUE;
    RedrawNow();
    CButton::OnLButtonDblClk(nFlags, point);
}

void CKitButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kAutoRepeatTimer) {
        if (m_bPushed && m_bHighlighted)
            NotifyParent();
        return;
    }
    CButton::OnTimer(nIDEvent);
}

void CKitButton::UncheckOtherRadios()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    for (CWnd* pWnd = pParent->GetNextDlgGroupItem(this); pWnd && pWnd != this;
         pWnd = pParent->GetNextDlgGroupItem(pWnd)) {
        auto* pButton = dynamic_cast<CKitButton*>(CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()));
        if (pButton && pButton->m_bRadioButton && pButton->m_bChecked) {
            pButton->m_bChecked = FALSE;
            pButton->Invalidate();
        }
    }
}

void CKitButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    const BOOL bClick = m_bPushed && m_bClicked && m_bHighlighted;
    m_bPushed = m_bClicked = m_bHighlighted = FALSE;
    if (bClick && m_bAutoCheck) {
        if (m_bCheckButton) {
            m_bChecked = !m_bChecked;
        } else if (m_bRadioButton && !m_bChecked) {
            m_bChecked = TRUE;
            UncheckOtherRadios();
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CButton::OnLButtonUp(nFlags, point);
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
    if (m_nAutoRepeatTimeDelay >= 1)
        KillTimer(kAutoRepeatTimer);
}

void CKitButton::OnCancelMode()
{
    CButton::OnCancelMode();
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
        m_bPushed = m_bClicked = m_bHighlighted = m_bMouseInside = FALSE;
        RedrawNow();
    }
    if (m_nAutoRepeatTimeDelay >= 0)
        KillTimer(kAutoRepeatTimer);
}

void CKitButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    if (m_bCaptured) {
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
    m_bPushed = m_bClicked = m_bHighlighted = m_bMouseInside = FALSE;
    RedrawNow();
}

void CKitButton::OnEnable(BOOL bEnable)
{
    if (!bEnable) {
        m_bPushed = m_bClicked = m_bHighlighted = FALSE;
        if (m_bCaptured) {
            ReleaseCapture();
            m_bCaptured = FALSE;
        }
    }
    CButton::OnEnable(bEnable);
}

BOOL CKitButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor) {
        CPoint pt;
        GetCursorPos(&pt);
        ScreenToClient(&pt);
        CRect rect;
        GetClientRect(rect);
        if (rect.PtInRect(pt)) {
            ::SetCursor(m_hCursor);
            return TRUE;
        }
    }
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CKitButton::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    m_bDelayFullTextTooltipSet = m_bToolTipOnLongText;
}

LRESULT CKitButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if ((m_bCheckButton || m_bRadioButton) && m_bChecked != (wParam != 0)) {
        m_bChecked = wParam != 0;
        if (m_bRadioButton && m_bChecked)
            UncheckOtherRadios();
        Invalidate();
    }
    return 0;
}

LRESULT CKitButton::OnGetCheck(WPARAM, LPARAM)
{
    return (m_bCheckButton || m_bRadioButton) && m_bChecked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT CKitButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam))
        Invalidate();
    return 0;
}

LRESULT CKitButton::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }

BOOL CKitButton::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN) {
            NotifyParent();
            return TRUE;
        }
        if (m_bAutoCheck && (m_bCheckButton || m_bRadioButton)) {
            if (pMsg->wParam == VK_SPACE && m_bCheckButton) {
                m_bChecked = !m_bChecked;
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                NotifyParent();
                return TRUE;
            }
            const bool bPrev = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
            const bool bNext = pMsg->wParam == VK_RIGHT || pMsg->wParam == VK_DOWN;
            CWnd* pParent = GetParent();
            if (m_bRadioButton && (bPrev || bNext) && pParent) {
                // The next radio button of the group that can take the focus.
                CWnd* pWnd = this;
                for (;;) {
                    pWnd = pParent->GetNextDlgGroupItem(pWnd, bPrev);
                    if (!pWnd || pWnd == this)
                        break;
                    auto* pButton = dynamic_cast<CKitButton*>(CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()));
                    if (pButton && pButton->m_bRadioButton && pButton->IsWindowVisible() &&
                        pButton->IsWindowEnabled())
                        break;
                }
                if (pWnd && pWnd != this) {
                    auto* pButton = static_cast<CKitButton*>(CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()));
                    if (!pButton->m_bChecked) {
                        pButton->SendMessage(BM_SETCHECK, TRUE);
                        pButton->SetFocus();
                        pButton->NotifyParent();
                    }
                }
                return TRUE;
            }
        }
    }
    return CButton::PreTranslateMessage(pMsg);
}
