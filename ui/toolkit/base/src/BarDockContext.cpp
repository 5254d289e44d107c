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
    MeasureResizeStart(pt);
    // One step where the press was, then the loop.
    ResizeStep(pt);
    m_bLastPlaced = Track();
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
