// CScrollView: a view larger than its window, scrolled by the window's
// scroll bars, in any mapping mode.
#include "ThreadState.h"

#include <climits>

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_MOUSEHWHEEL()
END_MESSAGE_MAP()

namespace {

// Logical sizes of a mapping mode in device units of the screen.
// Converts between the logical units of a mapping mode and the screen's pixels.
void MapOnScreen(int nMapMode, LPPOINT pts, int n, bool toDevice)
{
    HDC dc = ::GetDC(nullptr);
    ::SetMapMode(dc, nMapMode);
    if (toDevice)
        ::LPtoDP(dc, pts, n);
    else
        ::DPtoLP(dc, pts, n);
    ::ReleaseDC(nullptr, dc);
}

CSize ToDevice(int nMapMode, SIZE size)
{
    POINT pts[2] = {{0, 0}, {size.cx, size.cy}};
    MapOnScreen(nMapMode, pts, 2, true);
    CSize out(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
    out.cx = out.cx < 0 ? -out.cx : out.cx;
    out.cy = out.cy < 0 ? -out.cy : out.cy;
    return out;
}

// The part of the client area a scroll bar takes when it is there.
CSize ScrollBarSizes(const CWnd* pWnd)
{
    CSize size;
    DWORD style = pWnd->GetStyle();
    if (!pWnd->GetScrollBarCtrl(SB_VERT))
        size.cx = ::GetSystemMetrics(SM_CXVSCROLL) - ((style & WS_BORDER) ? 1 : 0);
    if (!pWnd->GetScrollBarCtrl(SB_HORZ))
        size.cy = ::GetSystemMetrics(SM_CYHSCROLL) - ((style & WS_BORDER) ? 1 : 0);
    return size;
}

} // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(nMapMode, sizeTotal);
    m_pageDev = ToDevice(nMapMode, sizePage);
    m_lineDev = ToDevice(nMapMode, sizeLine);
    // A page is a tenth of the whole, a line a tenth of a page, unless said.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        if (nOldMapMode != m_nMapMode)
            Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_SCALETOFIT;
    m_totalLog = sizeTotal;
    if (m_hWnd && (GetStyle() & (WS_HSCROLL | WS_VSCROLL))) {
        SetScrollPos(SB_HORZ, 0);
        SetScrollPos(SB_VERT, 0);
        EnableScrollBarCtrl(SB_BOTH, FALSE);
    }
    if (m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_totalDev = rc.Size();
        Invalidate(TRUE);
    }
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    if (m_nMapMode == MM_SCALETOFIT)
        return CPoint(0, 0);
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT)
        MapOnScreen(m_nMapMode, &pt, 1, false);
    return pt;
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode != MM_TEXT && m_nMapMode != MM_SCALETOFIT)
        MapOnScreen(m_nMapMode, &pt, 1, true);
    int xMax = GetScrollLimit(SB_HORZ);
    int yMax = GetScrollLimit(SB_VERT);
    pt.x = pt.x < 0 ? 0 : (pt.x > xMax ? xMax : pt.x);
    pt.y = pt.y < 0 ? 0 : (pt.y > yMax ? yMax : pt.y);
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev)
{
    int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    ScrollWindow(xOrig - GetScrollPos(SB_HORZ), yOrig - GetScrollPos(SB_VERT));
}

void CScrollView::CheckScrollBars(BOOL& bHasHorzBar, BOOL& bHasVertBar) const
{
    DWORD style = GetStyle();
    bHasVertBar = (style & WS_VSCROLL) != 0;
    bHasHorzBar = (style & WS_HSCROLL) != 0;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar resizes the window, which comes back here.
    if (m_bInsideUpdate || m_nMapMode == MM_SCALETOFIT)
        return;
    m_bInsideUpdate = TRUE;

    // The client area as it would be without the bars.
    CRect rc;
    GetClientRect(&rc);
    CSize sizeClient = rc.Size();
    CSize sizeSb = ScrollBarSizes(this);
    DWORD style = GetStyle();
    if (style & WS_VSCROLL)
        sizeClient.cx += sizeSb.cx;
    if (style & WS_HSCROLL)
        sizeClient.cy += sizeSb.cy;
    if (sizeClient.cx <= sizeSb.cx || sizeClient.cy <= sizeSb.cy) {
        // No room for bars (a window not laid out yet).
        if (rc.right > 0 && rc.bottom > 0)
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        m_bInsideUpdate = FALSE;
        return;
    }

    // Which bars are needed: one may bring the other.
    CSize sizeRange = m_totalDev - sizeClient;
    CPoint ptMove = GetDeviceScrollPosition();
    BOOL bNeedH = sizeRange.cx > 0;
    if (!bNeedH)
        ptMove.x = 0;
    else
        sizeRange.cy += sizeSb.cy;
    BOOL bNeedV = sizeRange.cy > 0;
    if (!bNeedV)
        ptMove.y = 0;
    else
        sizeRange.cx += sizeSb.cx;
    if (bNeedV && !bNeedH && sizeRange.cx > 0) {
        bNeedH = TRUE;
        sizeRange.cy += sizeSb.cy;
    }
    if (sizeRange.cx > 0 && ptMove.x >= sizeRange.cx)
        ptMove.x = sizeRange.cx;
    if (sizeRange.cy > 0 && ptMove.y >= sizeRange.cy)
        ptMove.y = sizeRange.cy;
    if (bNeedH)
        sizeClient.cy -= sizeSb.cy;
    if (bNeedV)
        sizeClient.cx -= sizeSb.cx;

    ScrollToDevicePosition(ptMove);
    SCROLLINFO info{};
    info.fMask = SIF_PAGE | SIF_RANGE;
    EnableScrollBarCtrl(SB_HORZ, bNeedH);
    if (bNeedH) {
        info.nPage = UINT(sizeClient.cx);
        info.nMax = m_totalDev.cx - 1;
        SetScrollInfo(SB_HORZ, &info, TRUE);
    }
    EnableScrollBarCtrl(SB_VERT, bNeedV);
    if (bNeedV) {
        info.nPage = UINT(sizeClient.cy);
        info.nMax = m_totalDev.cy - 1;
        SetScrollInfo(SB_VERT, &info, TRUE);
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nMapMode == MM_SCALETOFIT) {
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(m_totalLog);
        pDC->SetViewportExt(m_totalDev);
    } else if (m_nMapMode > 0) {
        pDC->SetMapMode(m_nMapMode);
    }
    // On screen the origin follows the scroll position (printing starts at 0).
    CPoint ptVpOrg(0, 0);
    if (!pDC->IsPrinting()) {
        ptVpOrg = -GetDeviceScrollPosition();
        if (m_bCenter) {
            CRect rc;
            GetClientRect(&rc);
            if (m_totalDev.cx < rc.Width())
                ptVpOrg.x = (rc.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < rc.Height())
                ptVpOrg.y = (rc.Height() - m_totalDev.cy) / 2;
        }
    }
    pDC->SetViewportOrg(ptVpOrg);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (nAdjustType == adjustOutside) {
        CView::CalcWindowRect(lpClientRect, nAdjustType);
        return;
    }
    // The bars' space is part of the view's window.
    CSize sizeSb = ScrollBarSizes(this);
    DWORD style = GetStyle();
    if (style & WS_VSCROLL)
        lpClientRect->right += sizeSb.cx;
    if (style & WS_HSCROLL)
        lpClientRect->bottom += sizeSb.cy;
    CView::CalcWindowRect(lpClientRect, nAdjustType);
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_nMapMode == MM_SCALETOFIT)
        SetScaleToFitSize(m_totalLog);
    else
        UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_HORZ))
        return;
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar && reinterpret_cast<CWnd*>(pScrollBar)->SendChildNotifyLastMsg())
        return;
    if (pScrollBar != GetScrollBarCtrl(SB_VERT))
        return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    // The low byte is the horizontal bar's code, the high byte the vertical's.
    auto next = [this](int bar, UINT code, int pos, int line, int page) {
        switch (code) {
        case SB_TOP: return 0;
        case SB_BOTTOM: return INT_MAX / 2;
        case SB_LINEUP: return pos - line;
        case SB_LINEDOWN: return pos + line;
        case SB_PAGEUP: return pos - page;
        case SB_PAGEDOWN: return pos + page;
        case SB_THUMBTRACK: {
            // The 16 bits of the message's position are not always enough.
            SCROLLINFO info{};
            GetScrollInfo(bar, &info, SIF_TRACKPOS);
            return info.nTrackPos;
        }
        default: return pos;
        }
    };
    int x = GetScrollPos(SB_HORZ);
    int y = GetScrollPos(SB_VERT);
    int nx = next(SB_HORZ, LOBYTE(nScrollCode), x, m_lineDev.cx, m_pageDev.cx);
    int ny = next(SB_VERT, HIBYTE(nScrollCode), y, m_lineDev.cy, m_pageDev.cy);
    BOOL bResult = OnScrollBy(CSize(nx - x, ny - y), bDoScroll);
    if (bResult && bDoScroll)
        UpdateWindow();
    return bResult;
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    DWORD style = GetStyle();
    if (!(style & WS_VSCROLL))
        sizeScroll.cy = 0;
    if (!(style & WS_HSCROLL))
        sizeScroll.cx = 0;
    int xOrig = GetScrollPos(SB_HORZ);
    int xMax = GetScrollLimit(SB_HORZ);
    int x = xOrig + sizeScroll.cx;
    x = x < 0 ? 0 : (x > xMax ? xMax : x);
    int yOrig = GetScrollPos(SB_VERT);
    int yMax = GetScrollLimit(SB_VERT);
    int y = yOrig + sizeScroll.cy;
    y = y < 0 ? 0 : (y > yMax ? yMax : y);
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (bDoScroll) {
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    UINT lines = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    int step = (GetStyle() & WS_VSCROLL) ? m_lineDev.cy : m_lineDev.cx;
    int amount = ::MulDiv(-zDelta, int(lines) * step, WHEEL_DELTA);
    CSize scroll = (GetStyle() & WS_VSCROLL) ? CSize(0, amount) : CSize(amount, 0);
    BOOL bResult = OnScrollBy(scroll, TRUE);
    if (bResult)
        UpdateWindow();
    return bResult;
}

// The horizontal wheel (or a tilted one) scrolls sideways: a positive delta
// shows what is further right. A view that cannot scroll that way leaves it
// to its parent.
void CScrollView::OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt)
{
    UINT chars = 3;
    ::SystemParametersInfo(SPI_GETWHEELSCROLLCHARS, 0, &chars, 0);
    int amount = ::MulDiv(zDelta, int(chars) * m_lineDev.cx, WHEEL_DELTA);
    if ((GetStyle() & WS_HSCROLL) && amount && OnScrollBy(CSize(amount, 0), TRUE)) {
        UpdateWindow();
        return;
    }
    Default();
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush)
{
    CRect rc;
    GetClientRect(&rc);
    CRect right = rc;
    right.left = m_totalDev.cx;
    if (!right.IsRectEmpty())
        pDC->FillRect(&right, pBrush);
    CRect bottom = rc;
    bottom.right = m_totalDev.cx;
    bottom.top = m_totalDev.cy;
    if (!bottom.IsRectEmpty())
        pDC->FillRect(&bottom, pBrush);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect rectView(0, 0, m_totalDev.cx, m_totalDev.cy);
    if (bShrinkOnly) {
        if (rectClient.right <= m_totalDev.cx)
            rectView.right = rectClient.right;
        if (rectClient.bottom <= m_totalDev.cy)
            rectView.bottom = rectClient.bottom;
    }
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame)
        return;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    CSize size = rectFrame.Size();
    size.cx += rectView.right - rectClient.right;
    size.cy += rectView.bottom - rectClient.bottom;
    pFrame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
