// CDockContext: dragging a bar to dock or float it, resizing a floating
// bar, and the toggle between its last docked and floating places.
#include "ThreadState.h"

#include "mfc/Docking.h"

#include <algorithm>

namespace {

// The outline's thickness: thin where the bar would dock, thick (and
// dithered) where it would float.
constexpr int kThinOutline = 2;
constexpr int kThickOutline = 4;

bool IsLeftCode(int ht)
{
    return ht == HTLEFT || ht == HTTOPLEFT || ht == HTBOTTOMLEFT;
}
bool IsRightCode(int ht)
{
    return ht == HTRIGHT || ht == HTTOPRIGHT || ht == HTBOTTOMRIGHT;
}
bool IsTopCode(int ht)
{
    return ht == HTTOP || ht == HTTOPLEFT || ht == HTTOPRIGHT;
}
bool IsBottomCode(int ht)
{
    return ht == HTBOTTOM || ht == HTBOTTOMLEFT || ht == HTBOTTOMRIGHT;
}

// The 50% pattern of the floating outline.
HBRUSH HalftoneBrush()
{
    static HBRUSH brush = [] {
        WORD bits[8];
        for (int i = 0; i < 8; ++i)
            bits[i] = WORD(0x5555u << (i & 1));
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, bits);
        HBRUSH b = bitmap ? ::CreatePatternBrush(bitmap) : nullptr;
        if (bitmap)
            ::DeleteObject(bitmap);
        return b;
    }();
    return brush;
}

// Inverts a band of thickness size around rect (drawn twice, it is gone).
void XorFrame(HDC hdc, const CRect& rect, CSize size, BOOL bDither)
{
    if (size.cx <= 0 || size.cy <= 0 || rect.IsRectEmpty())
        return;
    HBRUSH brush = bDither ? HalftoneBrush() : nullptr;
    HGDIOBJ old = brush ? ::SelectObject(hdc, brush) : nullptr;
    const DWORD rop = brush ? PATINVERT : DSTINVERT;
    const int w = rect.Width(), h = rect.Height();
    const int cx = std::min(int(size.cx), w), cy = std::min(int(size.cy), h);
    ::PatBlt(hdc, rect.left, rect.top, w, cy, rop);
    ::PatBlt(hdc, rect.left, rect.bottom - cy, w, cy, rop);
    ::PatBlt(hdc, rect.left, rect.top + cy, cx, h - 2 * cy, rop);
    ::PatBlt(hdc, rect.right - cx, rect.top + cy, cx, h - 2 * cy, rop);
    if (brush)
        ::SelectObject(hdc, old);
}

} // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar)
{
    m_pDockSite = pBar->m_pDockSite;
}

CDockContext::~CDockContext()
{
    if (m_hDC)
        CancelLoop();
}

void CDockContext::AdjustRectangle(CRect& rect, CPoint pt)
{
    int dx = pt.x < rect.left ? pt.x - rect.left : pt.x > rect.right ? pt.x - rect.right : 0;
    int dy = pt.y < rect.top ? pt.y - rect.top : pt.y > rect.bottom ? pt.y - rect.bottom : 0;
    rect.OffsetRect(dx, dy);
}

void CDockContext::AdjustWindowForFloat(CRect& rect)
{
    CMiniFrameWnd::CalcBorders(&rect, WS_THICKFRAME | WS_CAPTION);
}

// -- the loop ------------------------------------------------------------------------------------
void CDockContext::InitLoop()
{
    m_pDockSite = m_pBar->GetDockingFrame();
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle;
    // Keys held when the drag begins count as pressed during it.
    m_bForceFrame = ::GetKeyState(VK_CONTROL) < 0;
    m_bFlip = ::GetKeyState(VK_SHIFT) < 0;
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    m_bDitherLast = FALSE;
    // The outline goes on the desktop, which no window paints over meanwhile.
    m_hWndDesktop = ::GetDesktopWindow();
    ::LockWindowUpdate(m_hWndDesktop);
    m_hDC = ::GetDCEx(m_hWndDesktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    m_pDC = m_hDC ? CDC::FromHandle(m_hDC) : nullptr;
}

void CDockContext::CancelLoop()
{
    DrawFocusRect(TRUE);
    if (m_pBar->m_hWnd && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
    if (m_hDC) {
        ::ReleaseDC(m_hWndDesktop, m_hDC);
        m_hDC = nullptr;
        m_pDC = nullptr;
        ::LockWindowUpdate(nullptr);
    }
    m_bDragging = FALSE;
}

BOOL CDockContext::Track()
{
    if (::GetCapture())
        return FALSE;
    HWND hWndBar = m_pBar->m_hWnd;
    ::SetCapture(hWndBar);
    while (::GetCapture() == hWndBar) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_QUIT:
            // The program is ending: the loop gives up and passes it on.
            CancelLoop();
            ::PostQuitMessage(int(msg.wParam));
            return FALSE;
        case WM_LBUTTONUP:
            if (m_bDragging)
                EndDrag();
            else
                EndResize();
            return TRUE;
        case WM_MOUSEMOVE: {
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            if (m_bDragging)
                Move(pt);
            else
                ResizeStep(pt);
            break;
        }
        case WM_KEYUP:
            if (m_bDragging)
                OnKey(int(msg.wParam), FALSE);
            break;
        case WM_KEYDOWN:
            if (m_bDragging)
                OnKey(int(msg.wParam), TRUE);
            if (msg.wParam == VK_ESCAPE) {
                CancelLoop();
                return FALSE;
            }
            break;
        case WM_RBUTTONDOWN:
            CancelLoop();
            return FALSE;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    CancelLoop();
    return FALSE;
}

void CDockContext::UpdateState(BOOL* pFlag, BOOL bNewValue)
{
    if (*pFlag == bNewValue)
        return;
    *pFlag = bNewValue;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::OnKey(int nChar, BOOL bDown)
{
    if (nChar == VK_CONTROL)
        UpdateState(&m_bForceFrame, bDown);
    if (nChar == VK_SHIFT)
        UpdateState(&m_bFlip, bDown);
}

void CDockContext::DrawFocusRect(BOOL bRemoveRect)
{
    CRect rect;
    CSize size(kThinOutline, kThinOutline);
    BOOL bDither = FALSE;
    if (!m_bDragging) {
        rect = m_rectActualFrameSize;
        size = CSize(kThickOutline, kThickOutline);
        bDither = TRUE;
    } else if (m_dwOverDockStyle) {
        rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
    } else {
        BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        if (m_bFlip)
            bHorz = !bHorz;
        rect = ((m_dwStyle & CBRS_SIZE_DYNAMIC) || bHorz) ? m_rectFrameDragHorz : m_rectFrameDragVert;
        size = CSize(kThickOutline, kThickOutline);
        bDither = TRUE;
    }
    if (bRemoveRect)
        size = CSize(0, 0);
    if (rect == m_rectLast && size == m_sizeLast && bDither == m_bDitherLast)
        return;
    if (m_hDC) {
        XorFrame(m_hDC, m_rectLast, m_sizeLast, m_bDitherLast);
        XorFrame(m_hDC, rect, size, bDither);
    }
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = bDither;
}

// -- docking and floating -----------------------------------------------------------------------
CDockBar* CDockContext::GetDockBar(DWORD dwOverDockStyle)
{
    if (!m_pDockSite)
        return nullptr;
    UINT nID = 0;
    if (dwOverDockStyle & CBRS_ALIGN_TOP)
        nID = AFX_IDW_DOCKBAR_TOP;
    else if (dwOverDockStyle & CBRS_ALIGN_BOTTOM)
        nID = AFX_IDW_DOCKBAR_BOTTOM;
    else if (dwOverDockStyle & CBRS_ALIGN_LEFT)
        nID = AFX_IDW_DOCKBAR_LEFT;
    else if (dwOverDockStyle & CBRS_ALIGN_RIGHT)
        nID = AFX_IDW_DOCKBAR_RIGHT;
    CControlBar* bar = nID ? m_pDockSite->GetControlBar(nID) : nullptr;
    return bar && bar->IsDockBar() ? static_cast<CDockBar*>(bar) : nullptr;
}

DWORD CDockContext::CanDock()
{
    if (!m_pDockSite)
        return 0;
    BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (m_bFlip)
        bHorz = !bHorz;
    // The orientation the bar has now is tried first.
    DWORD dw = 0;
    if (bHorz) {
        dw = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
        if (!dw)
            dw = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
    } else {
        dw = m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & CBRS_ORIENT_VERT);
        if (!dw)
            dw = m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & CBRS_ORIENT_HORZ);
    }
    return dw;
}

void CDockContext::StartDrag(CPoint pt)
{
    if (!m_pBar->m_hWnd || ::GetCapture())
        return;
    m_bDragging = TRUE;
    InitLoop();
    if (!m_pDockSite) {
        CancelLoop();
        return;
    }
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        CSize sizeHorz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
        CSize sizeVert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
        CSize sizeFloat = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
        m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
        m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
        m_rectFrameDragHorz = CRect(rect.TopLeft(), sizeFloat);
        m_rectFrameDragVert = m_rectFrameDragHorz;
    } else {
        CSize sizeHorz = m_pBar->CalcFixedLayout(FALSE, TRUE);
        CSize sizeVert = m_pBar->CalcFixedLayout(FALSE, FALSE);
        m_rectDragHorz = CRect(rect.TopLeft(), sizeHorz);
        m_rectDragVert = CRect(rect.TopLeft(), sizeVert);
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    }
    AdjustWindowForFloat(m_rectFrameDragHorz);
    AdjustWindowForFloat(m_rectFrameDragVert);
    // The outline stays under the pointer whichever way it turns.
    AdjustRectangle(m_rectDragHorz, pt);
    AdjustRectangle(m_rectDragVert, pt);
    AdjustRectangle(m_rectFrameDragHorz, pt);
    AdjustRectangle(m_rectFrameDragVert, pt);
    // A floating bar floats on until it is moved: a press on its caption
    // that does not move it leaves it where it is, over a side or not.
    m_dwOverDockStyle = (m_bForceFrame || m_pBar->IsFloating()) ? 0 : CanDock();
    DrawFocusRect();
    Track();
}

void CDockContext::Move(CPoint pt)
{
    CPoint offset = pt - m_ptLast;
    m_rectDragHorz.OffsetRect(offset);
    m_rectDragVert.OffsetRect(offset);
    m_rectFrameDragHorz.OffsetRect(offset);
    m_rectFrameDragVert.OffsetRect(offset);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : CanDock();
    DrawFocusRect();
}

void CDockContext::EndDrag()
{
    const DWORD over = m_dwOverDockStyle;
    const BOOL bFlip = m_bFlip;
    CancelLoop();
    CFrameWnd* site = m_pDockSite;
    if (over) {
        CDockBar* pDockBar = GetDockBar(over);
        CRect rect = (over & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        site->DockControlBar(m_pBar, pDockBar, &rect);
    } else {
        BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        if ((m_dwStyle & CBRS_SIZE_DYNAMIC) || (bHorz && !bFlip) || (!bHorz && bFlip)) {
            m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI);
            m_ptMRUFloatPos = m_rectFrameDragHorz.TopLeft();
        } else {
            m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (m_dwDockStyle & CBRS_FLOAT_MULTI);
            m_ptMRUFloatPos = m_rectFrameDragVert.TopLeft();
        }
        site->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
    }
    site->RecalcLayout();
}

void CDockContext::ToggleDocking()
{
    m_pDockSite = m_pBar->GetDockingFrame();
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    m_dwStyle = m_pBar->m_dwStyle;
    if (!m_pDockSite || !m_pBar->m_hWnd)
        return;
    CFrameWnd* site = m_pDockSite;
    if (m_pBar->IsFloating()) {
        // Where it floats is where the next toggle brings it.
        CRect rect;
        m_pBar->m_pDockBar->GetParent()->GetWindowRect(&rect);
        m_ptMRUFloatPos = rect.TopLeft();
        m_dwMRUFloatStyle = (m_pBar->m_dwStyle & CBRS_ALIGN_ANY) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
        CDockBar* pDockBar = nullptr;
        if (m_uMRUDockID)
            if (CControlBar* bar = site->GetControlBar(m_uMRUDockID); bar && bar->IsDockBar())
                pDockBar = static_cast<CDockBar*>(bar);
        if (pDockBar && !pDockBar->m_bFloating) {
            CRect rc = m_rectMRUDockPos;
            pDockBar->ClientToScreen(&rc);
            site->ReDockControlBar(m_pBar, pDockBar, &rc);
        } else {
            site->DockControlBar(m_pBar);
        }
    } else {
        CPoint pt = m_ptMRUFloatPos;
        DWORD style = m_dwMRUFloatStyle;
        if (!(style & CBRS_ALIGN_ANY)) {
            // Never floated: where it stands, in the orientation it has.
            CRect rect;
            m_pBar->GetWindowRect(&rect);
            pt = rect.TopLeft();
            style = ((m_dwStyle & CBRS_ORIENT_HORZ) || (m_dwStyle & CBRS_SIZE_DYNAMIC) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) |
                    (m_dwDockStyle & CBRS_FLOAT_MULTI);
            m_ptMRUFloatPos = pt;
            m_dwMRUFloatStyle = style;
        }
        site->FloatControlBar(m_pBar, pt, style);
    }
    site->RecalcLayout();
}

// -- resizing a floating bar ------------------------------------------------------------------
void CDockContext::StartResize(int nHitTest, CPoint pt)
{
    if (!m_pBar->m_hWnd || !m_pBar->m_pDockBar || ::GetCapture())
        return;
    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    InitLoop();
    if (!m_pDockSite) {
        CancelLoop();
        return;
    }
    MeasureResizeStart(pt);
    DrawFocusRect();
    Track();
}

void CDockContext::MeasureResizeStart(CPoint pt)
{
    m_ptLast = pt;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    CRect rectFrame;
    m_pBar->m_pDockBar->GetParent()->GetWindowRect(&rectFrame);
    const CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    m_rectRequestedSize = CRect(rect.TopLeft(), size);
    m_rectActualSize = m_rectRequestedSize;
    // The frame's borders around the bar, as the frame has them.
    m_rectFrameBorders = CRect(rect.left - rectFrame.left, rect.top - rectFrame.top, rectFrame.right - rect.right,
                               rectFrame.bottom - rect.bottom);
    m_sizeDiff = CSize(m_rectFrameBorders.left + m_rectFrameBorders.right,
                       m_rectFrameBorders.top + m_rectFrameBorders.bottom);
    m_rectActualFrameSize = CRect(m_rectActualSize.left - m_rectFrameBorders.left,
                                  m_rectActualSize.top - m_rectFrameBorders.top,
                                  m_rectActualSize.right + m_rectFrameBorders.right,
                                  m_rectActualSize.bottom + m_rectFrameBorders.bottom);
}

void CDockContext::Stretch(CPoint pt)
{
    CPoint offset = pt - m_ptLast;
    CSize size = m_rectActualSize.Size();
    const int ht = m_nHitTest;
    if (IsLeftCode(ht) || IsRightCode(ht)) {
        if (IsLeftCode(ht))
            m_rectRequestedSize.left += offset.x;
        else
            m_rectRequestedSize.right += offset.x;
        size = m_pBar->CalcDynamicLayout(std::max(0, int(m_rectRequestedSize.Width())), LM_HORZ);
    }
    if (IsTopCode(ht) || IsBottomCode(ht)) {
        if (IsTopCode(ht))
            m_rectRequestedSize.top += offset.y;
        else
            m_rectRequestedSize.bottom += offset.y;
        size = m_pBar->CalcDynamicLayout(std::max(0, int(m_rectRequestedSize.Height())), LM_HORZ | LM_LENGTHY);
    }
    // The corner across from the one dragged stays where it is.
    CRect r = m_rectActualSize;
    CRect actual;
    if (ht == HTLEFT || ht == HTTOP || ht == HTTOPLEFT)
        actual = CRect(r.right - size.cx, r.bottom - size.cy, r.right, r.bottom);
    else if (ht == HTTOPRIGHT)
        actual = CRect(r.left, r.bottom - size.cy, r.left + size.cx, r.bottom);
    else if (ht == HTBOTTOMLEFT)
        actual = CRect(r.right - size.cx, r.top, r.right, r.top + size.cy);
    else
        actual = CRect(r.left, r.top, r.left + size.cx, r.top + size.cy);
    CRect frame(actual.left - m_rectFrameBorders.left, actual.top - m_rectFrameBorders.top,
                actual.right + m_rectFrameBorders.right, actual.bottom + m_rectFrameBorders.bottom);
    // A frame that would leave the desktop keeps its last size.
    CRect desktop, common;
    ::GetWindowRect(::GetDesktopWindow(), &desktop);
    if (common.IntersectRect(&frame, &desktop)) {
        m_rectActualSize = actual;
        m_rectActualFrameSize = frame;
    }
    m_ptLast = pt;
    DrawFocusRect();
}

void CDockContext::EndResize()
{
    CancelLoop();
    m_pBar->CalcDynamicLayout(m_rectActualSize.Width(), LM_HORZ | LM_COMMIT);
    m_pDockSite->FloatControlBar(m_pBar, m_rectActualFrameSize.TopLeft(),
                                 CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI) | CBRS_SIZE_DYNAMIC);
}
