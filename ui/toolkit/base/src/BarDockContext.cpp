#include "kit/BarDockContext.h"

#include "kit/SizingControlBar.h"

CKitBarDockContext::CKitBarDockContext(CControlBar* pBar) : CDockContext(pBar) {}

void CKitBarDockContext::StartResize(int nHitTest, CPoint pt)
{
    m_bLastPlaced = FALSE;
    if (!m_pBar->m_hWnd || !m_pBar->m_pDockBar || ::GetCapture())
        return;
    CWnd* pFrame = m_pBar->m_pDockBar->GetParent();
    if (!pFrame)
        return;
    // Each step of the drag asks the bar for a size, which it keeps: a
    // cancelled drag gives it back the size it had.
    auto* pSizing = DYNAMIC_DOWNCAST(CKitSizingControlBar, m_pBar);
    const CSize sizeBefore = pSizing ? pSizing->m_szFloat : CSize();

    m_bDragging = FALSE;
    m_nHitTest = nHitTest;
    InitLoop();
    if (!m_pDockSite) {
        CancelLoop();
        return;
    }
    m_ptLast = pt;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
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
    // One step where the press was, then the loop.
    ResizeStep(pt);
    m_bLastPlaced = TrackResize();
    if (!m_bLastPlaced && pSizing && pSizing->GetSafeHwnd()) {
        pSizing->m_szFloat = sizeBefore;
        if (CFrameWnd* pMini = pSizing->GetParentFrame(); pMini && pMini != m_pDockSite)
            pMini->RecalcLayout();
    }
}

void CKitBarDockContext::ResizeStep(CPoint pt)
{
    Stretch(pt);
    // The bar keeps the size of the last frame that was accepted, not the
    // one it was last asked for (refused when it left the desktop).
    if (auto* pSizing = DYNAMIC_DOWNCAST(CKitSizingControlBar, m_pBar))
        pSizing->m_szFloat = m_rectActualSize.Size();
}

BOOL CKitBarDockContext::TrackResize()
{
    if (::GetCapture())
        return FALSE;
    const HWND hWndBar = m_pBar->m_hWnd;
    ::SetCapture(hWndBar);
    while (::GetCapture() == hWndBar) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_QUIT:
            // The program ends: the resize gives way and passes it on.
            CancelLoop();
            ::PostQuitMessage(int(msg.wParam));
            return FALSE;
        case WM_MOUSEMOVE: {
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &pt);
            ResizeStep(pt);
            break;
        }
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE) {
                CancelLoop();
                return FALSE;
            }
            break;
        case WM_KEYUP:
            break;
        case WM_LBUTTONUP:
            EndResize();
            return TRUE;
        case WM_RBUTTONDOWN:
            CancelLoop();
            return FALSE;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    // The capture went elsewhere.
    CancelLoop();
    return FALSE;
}
