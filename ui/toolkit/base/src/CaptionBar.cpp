#include "kit/CaptionBar.h"

#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitCaptionBar, CControlBar)

namespace {

constexpr int kArrowRoom = 10;  // the button's triangle

COLORREF OrColor(COLORREF c, COLORREF fallback) { return c == COLORREF(-1) ? fallback : c; }

// Places an element of width w by its alignment between the two cursors.
void Place(CRect& r, int w, int h, int top, int alignment, int& left, int& right, int spacing)
{
    if (alignment == CKitCaptionBar::ALIGN_RIGHT) {
        r = CRect(right - w, top, right, top + h);
        right = r.left - spacing;
    } else if (alignment == CKitCaptionBar::ALIGN_LEFT) {
        r = CRect(left, top, left + w, top + h);
        left = r.right + spacing;
    } else {
        r = CRect(0, top, w, top + h);  // placed with the other centred ones
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CKitCaptionBar, CControlBar)
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_GETFONT, OnGetFont)
END_MESSAGE_MAP()

CKitCaptionBar::CKitCaptionBar() = default;
CKitCaptionBar::~CKitCaptionBar() = default;

BOOL CKitCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight)
{
    SetBarStyle(CBRS_ALIGN_TOP);
    m_nDefaultHeight = nHeight;
    m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    return CWnd::Create(nullptr, "", dwStyle, CRect(0, 0, 0, 0), pParentWnd, uID);
}

CSize CKitCaptionBar::ImageSize() const
{
    if (m_hIcon) {
        ICONINFO info = {};
        if (::GetIconInfo(m_hIcon, &info) && info.hbmColor) {
            BITMAP bm = {};
            ::GetObject(info.hbmColor, sizeof bm, &bm);
            ::DeleteObject(info.hbmColor);
            if (info.hbmMask)
                ::DeleteObject(info.hbmMask);
            return CSize(bm.bmWidth, bm.bmHeight);
        }
        return CSize(0, 0);
    }
    return m_bitmap.GetSafeHandle() ? m_sizeBitmap : CSize(0, 0);
}

CFont* CKitCaptionBar::BarFont() const
{
    return m_hFont ? CFont::FromHandle(m_hFont) : &kitShared.fontRegular;
}

void CKitCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch, int nAlignment)
{
    m_hIcon = nullptr;
    m_bitmap.DeleteObject();
    m_sizeBitmap = CSize(0, 0);
    if (hBitmap) {
        HBITMAP hCopy = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0));
        if (hCopy) {
            m_bitmap.Attach(hCopy);
            BITMAP bm = {};
            m_bitmap.GetBitmap(&bm);
            m_sizeBitmap = CSize(bm.bmWidth, bm.bmHeight);
        }
    }
    m_clrTransparent = clrTransparent;
    m_bStretchImage = bStretch;
    m_nBmpAlignment = nAlignment;
    RecalcLayoutAndRedraw();
}

void CKitCaptionBar::SetText(const CString& strText, int nAlignment)
{
    m_strText = strText;
    m_nTextAlignment = nAlignment;
    RecalcLayoutAndRedraw();
}

CSize CKitCaptionBar::CalcFixedLayout(BOOL, BOOL)
{
    if (m_nDefaultHeight != -1) {
        m_nCurrentHeight = m_nDefaultHeight;
    } else {
        LOGFONT lf = {};
        BarFont()->GetLogFont(&lf);
        int textHeight = std::abs(int(lf.lfHeight)) + 2;
        if (GetSafeHwnd()) {
            CClientDC dc(this);
            CFont* pOld = dc.SelectObject(BarFont());
            TEXTMETRIC tm = {};
            dc.GetTextMetrics(&tm);
            dc.SelectObject(pOld);
            textHeight = tm.tmHeight + 2;
        }
        m_nCurrentHeight = m_nBorderSize + 2 * m_nMargin + std::max(textHeight, int(ImageSize().cy));
    }
    return CSize(32767, m_nCurrentHeight);
}

void CKitCaptionBar::RecalcLayoutAndRedraw()
{
    if (!GetSafeHwnd())
        return;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->RecalcLayout();
    RecalcLayout();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CKitCaptionBar::RecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(client);
    int left = client.left + m_nMargin;
    int right = client.right - m_nMargin;
    const int spacing = m_nHorzElementOffset;
    m_rectImage.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    m_rectText.SetRectEmpty();

    const CSize image = ImageSize();
    if (image.cx > 0) {
        const int top = image.cy < client.Height() ? client.top + (client.Height() - image.cy) / 2 : client.top + m_nMargin;
        const int w = m_bStretchImage ? right - left : image.cx;
        Place(m_rectImage, w, image.cy, top, m_bStretchImage ? ALIGN_LEFT : m_nBmpAlignment, left, right, spacing);
    }
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(BarFont());
    if (!m_strBtnText.IsEmpty()) {
        const int w = dc.GetTextExtent(m_strBtnText).cx + 2 * spacing + (ButtonActive() ? kArrowRoom : 0);
        const BOOL bFirst = left == client.left + m_nMargin;
        const BOOL bLast = right == client.right - m_nMargin;
        if (m_nBtnAlignment == ALIGN_LEFT && bFirst)
            left = client.left;
        if (m_nBtnAlignment == ALIGN_RIGHT && bLast)
            right = client.right;
        Place(m_rectButton, w, client.Height(), client.top, m_nBtnAlignment, left, right, spacing);
    }
    if (!m_strText.IsEmpty()) {
        const CSize size = dc.GetTextExtent(m_strText);
        Place(m_rectText, size.cx, size.cy, client.top + (client.Height() - size.cy) / 2, m_nTextAlignment, left,
              right, spacing);
    }
    dc.SelectObject(pOld);

    // The centred ones side by side around the middle.
    int total = 0;
    std::vector<CRect*> centred;
    if (!m_rectImage.IsRectNull() && m_nBmpAlignment == ALIGN_CENTER && !m_bStretchImage)
        centred.push_back(&m_rectImage);
    if (!m_rectButton.IsRectNull() && m_nBtnAlignment == ALIGN_CENTER)
        centred.push_back(&m_rectButton);
    if (!m_rectText.IsRectNull() && m_nTextAlignment == ALIGN_CENTER)
        centred.push_back(&m_rectText);
    for (CRect* r : centred)
        total += r->Width();
    total += centred.empty() ? 0 : spacing * int(centred.size() - 1);
    int x = client.CenterPoint().x - total / 2;
    for (CRect* r : centred) {
        r->OffsetRect(x - r->left, 0);
        x = r->right + spacing;
    }

    // Within the margins, and no element over another.
    const int minX = client.left + m_nMargin, maxX = client.right - m_nMargin;
    for (CRect* r : {&m_rectImage, &m_rectButton, &m_rectText}) {
        if (r->IsRectEmpty())
            continue;
        if (r == &m_rectButton)
            continue;  // the button may reach the edge
        if (r->right > maxX) {
            if (r == &m_rectImage && m_bStretchImage)
                r->OffsetRect(maxX - r->right, 0);
            else
                r->right = std::max(maxX, int(r->left));
        }
        if (r->left < minX)
            r->left = std::min(minX, int(r->right));
    }
    auto cut = [](CRect& a, const CRect& b) {
        if (a.IsRectEmpty() || b.IsRectEmpty() || a.right <= b.left || b.right <= a.left)
            return;
        if (a.left < b.left)
            a.right = b.left;
        else
            a.left = std::min(int(b.right), int(a.right));
    };
    cut(m_rectText, m_rectButton);
    cut(m_rectText, m_rectImage);
    cut(m_rectButton, m_rectImage);
}

void CKitCaptionBar::OnSize(UINT nType, int cx, int cy)
{
    CControlBar::OnSize(nType, cx, cy);
    RecalcLayout();
    Invalidate();
}

void CKitCaptionBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    lpncsp->rgrc[0].top += m_nBorderSize;
    lpncsp->rgrc[0].bottom -= m_nBorderSize;
    if (lpncsp->rgrc[0].bottom < lpncsp->rgrc[0].top)
        lpncsp->rgrc[0].bottom = lpncsp->rgrc[0].top;
}

void CKitCaptionBar::OnDrawBorder(CDC* pDC, CRect rect)
{
    rect.InflateRect(2, 0);
    CBrush brush(OrColor(m_clrBarBorder, GetSysColor(COLOR_BTNFACE)));
    pDC->FillRect(rect, &brush);
    if (!m_bFlatBorder)
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

void CKitCaptionBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rw;
    GetWindowRect(rw);
    CRect rect(0, 0, rw.Width(), rw.Height());
    CRect client;
    GetClientRect(client);
    client.OffsetRect(0, m_nBorderSize);
    dc.ExcludeClipRect(client);
    OnDrawBorder(&dc, rect);
}

void CKitCaptionBar::OnDrawBackground(CDC* pDC, CRect rect)
{
    CBrush brush(OrColor(m_clrBarBackground, kitShared.colorShadow));
    pDC->FillRect(rect, &brush);
}

BOOL CKitCaptionBar::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(client);
    OnDrawBackground(pDC, client);
    return TRUE;
}

void CKitCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText)
{
    pDC->DrawText(strText, rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void CKitCaptionBar::OnDrawImage(CDC* pDC, CRect rect)
{
    if (m_hIcon) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr,
                     DI_NORMAL);
        return;
    }
    if (!m_bitmap.GetSafeHandle())
        return;
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&m_bitmap);
    const CSize size = m_bStretchImage ? rect.Size() : m_sizeBitmap;
    if (m_clrTransparent != COLORREF(-1))
        pDC->TransparentBlt(rect.left, rect.top, size.cx, size.cy, &mem, 0, 0, m_sizeBitmap.cx, m_sizeBitmap.cy,
                            m_clrTransparent);
    else
        pDC->StretchBlt(rect.left, rect.top, size.cx, size.cy, &mem, 0, 0, m_sizeBitmap.cx, m_sizeBitmap.cy, SRCCOPY);
    mem.SelectObject(pOld);
}

void CKitCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled)
{
    CRect text = rect;
    text.DeflateRect(m_nHorzElementOffset, 0);
    if (m_uiBtnID != 0 && bEnabled) {
        // A small filled triangle pointing down at the right.
        const int x = text.right - kArrowRoom + 2;
        const int y = text.CenterPoint().y - 1;
        POINT pts[3] = {{x, y}, {x + 6, y}, {x + 3, y + 3}};
        CBrush brush(pDC->GetTextColor());
        CPen pen(PS_SOLID, 1, pDC->GetTextColor());
        CBrush* pb = pDC->SelectObject(&brush);
        CPen* pp = pDC->SelectObject(&pen);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pp);
        pDC->SelectObject(pb);
        text.right -= kArrowRoom;
    }
    pDC->DrawText(strButton, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    if (m_bBtnPressed && m_bBtnHot)
        pDC->Draw3dRect(rect, kitShared.colorShadow, kitShared.colorHighlight);
    else if (m_bBtnHot)
        pDC->Draw3dRect(rect, kitShared.colorHighlight, kitShared.colorShadow);
}

void CKitCaptionBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    OnDrawBackground(&dc, client);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(OrColor(m_clrBarText, GetSysColor(COLOR_WINDOW)));
    CFont* pOld = dc.SelectObject(BarFont());
    if (!m_rectButton.IsRectEmpty())
        OnDrawButton(&dc, m_rectButton, m_strBtnText, m_bBtnEnabled);
    if (!m_rectText.IsRectEmpty())
        OnDrawText(&dc, m_rectText, m_strText);
    if (!m_rectImage.IsRectEmpty())
        OnDrawImage(&dc, m_rectImage);
    dc.SelectObject(pOld);
}

void CKitCaptionBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CControlBar::OnMouseMove(nFlags, point);
    const BOOL bHot = ButtonActive() && m_rectButton.PtInRect(point);
    if (bHot != m_bBtnHot) {
        m_bBtnHot = bHot;
        InvalidateRect(m_rectButton);
    }
    if (!m_bTracked) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        m_bTracked = ::TrackMouseEvent(&tme);
    }
}

LRESULT CKitCaptionBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    if (m_bBtnHot) {
        m_bBtnHot = FALSE;
        InvalidateRect(m_rectButton);
    }
    return 0;
}

void CKitCaptionBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bBtnHot && ButtonActive() && m_rectButton.PtInRect(point)) {
        m_bBtnPressed = TRUE;
        InvalidateRect(m_rectButton);
        UpdateWindow();
        CWnd* pTarget = GetOwner() ? GetOwner() : GetParent();
        if (pTarget)
            pTarget->SendMessage(WM_COMMAND, m_uiBtnID);
        return;
    }
    CControlBar::OnLButtonDown(nFlags, point);
}

void CKitCaptionBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bBtnPressed) {
        m_bBtnPressed = FALSE;
        InvalidateRect(m_rectButton);
    }
    CControlBar::OnLButtonUp(nFlags, point);
}

LRESULT CKitCaptionBar::OnSetFont(WPARAM wParam, LPARAM)
{
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayoutAndRedraw();
    return 0;
}

LRESULT CKitCaptionBar::OnGetFont(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hFont); }
