// The splitter dialog base: building the layout tree, keeping the dialog at
// the tree's minimum size, and dragging the bars with an inverted outline.
#include "query/SplitterDialog.h"

BEGIN_MESSAGE_MAP(CSplitterDialog, CDialog)
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSplitterDialog::CSplitterDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CSplitterDialog::~CSplitterDialog()
{
    if (m_pRoot) {
        m_pRoot->DeleteChildren();
        delete m_pRoot;
    }
}

BOOL CSplitterDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    return TRUE;
}

CSplitterPane* CSplitterDialog::AddPane(int nDirection, CSplitterPane* pParentNode, int nSide, BOOL bResizable)
{
    auto* node = new CSplitterPane(nDirection ? CSplitterPane::SIDE_BY_SIDE : CSplitterPane::STACKED, bResizable);
    if (!pParentNode) {
        if (m_pRoot) {
            m_pRoot->DeleteChildren();
            delete m_pRoot;
        }
        m_pRoot = node;
        m_nLayoutLeft = m_nLayoutTop = m_nRightMargin = m_nBottomMargin = 0;
        CRect rc(0, 0, 0, 0);
        if (GetSafeHwnd())
            GetClientRect(&rc);
        node->m_nLeft = rc.left;
        node->m_nTop = rc.top;
        node->m_nWidth = rc.Width();
        node->m_nHeight = rc.Height();
        return node;
    }
    if (nSide == 1) {
        pParentNode->m_pFirst = node;
        pParentNode->m_nFirstKind = CSplitterPane::SIDE_NODE;
    } else {
        pParentNode->m_pSecond = node;
        pParentNode->m_nSecondKind = CSplitterPane::SIDE_NODE;
    }
    return node;
}

int CSplitterDialog::AddWindow(CSplitterPane* pNode, CWnd* pWnd, int nSide, int nMinWidth, int nMinHeight,
                               int nWidth, int nHeight)
{
    if (nWidth && nHeight && pWnd->GetSafeHwnd())
        pWnd->MoveWindow(0, 0, nWidth, nHeight, FALSE);
    if (nSide == 1) {
        pNode->m_pFirst = pWnd;
        pNode->m_nFirstKind = CSplitterPane::SIDE_WINDOW;
        pNode->m_nFirstMinWidth = nMinWidth;
        pNode->m_nFirstMinHeight = nMinHeight;
        pNode->m_bFirstVisible = TRUE;
    } else {
        pNode->m_pSecond = pWnd;
        pNode->m_nSecondKind = CSplitterPane::SIDE_WINDOW;
        pNode->m_nSecondMinWidth = nMinWidth;
        pNode->m_nSecondMinHeight = nMinHeight;
        pNode->m_bSecondVisible = TRUE;
    }
    return 1;
}

int CSplitterDialog::ShowPane(CSplitterPane* pNode, BOOL bShow, int nSide)
{
    if (nSide == 1)
        pNode->ShowFirst(bShow);
    else
        pNode->ShowSecond(bShow);
    RecalcLayout();
    return 1;
}

void CSplitterDialog::RecalcLayout()
{
    if (m_pRoot)
        m_pRoot->RecalcLayout();
}

void CSplitterDialog::SetLayoutRect(int left, int top, int right, int bottom)
{
    if (!m_pRoot)
        return;
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    m_nLayoutLeft = left;
    m_nLayoutTop = top;
    m_nRightMargin = client.right - right;
    m_nBottomMargin = client.bottom - bottom;
    m_pRoot->SetPaneRect(left, top, right - left, bottom - top);
}

void CSplitterDialog::SetLayoutTop(int top)
{
    if (!m_pRoot)
        return;
    int bottom = m_pRoot->m_nTop + m_pRoot->m_nHeight;
    SetLayoutRect(m_pRoot->m_nLeft, top, m_pRoot->m_nLeft + m_pRoot->m_nWidth, bottom);
}

void CSplitterDialog::OnSizing(UINT fwSide, LPRECT pRect)
{
    if (m_pRoot) {
        // The window's frame around the client area counts as well.
        CRect window, client;
        GetWindowRect(&window);
        GetClientRect(&client);
        int frameW = window.Width() - client.Width();
        int frameH = window.Height() - client.Height();
        int minH = m_pRoot->GetMinHeight() + m_nLayoutTop + m_nBottomMargin + frameH;
        int minW = m_pRoot->GetMinWidth() + m_nLayoutLeft + m_nRightMargin + frameW;
        if (pRect->bottom - pRect->top < minH) {
            if (fwSide == WMSZ_TOP || fwSide == WMSZ_TOPLEFT || fwSide == WMSZ_TOPRIGHT)
                pRect->top = pRect->bottom - minH;
            else if (fwSide == WMSZ_BOTTOM || fwSide == WMSZ_BOTTOMLEFT || fwSide == WMSZ_BOTTOMRIGHT)
                pRect->bottom = pRect->top + minH;
        }
        if (pRect->right - pRect->left < minW) {
            if (fwSide == WMSZ_LEFT || fwSide == WMSZ_TOPLEFT || fwSide == WMSZ_BOTTOMLEFT)
                pRect->left = pRect->right - minW;
            else if (fwSide == WMSZ_RIGHT || fwSide == WMSZ_TOPRIGHT || fwSide == WMSZ_BOTTOMRIGHT)
                pRect->right = pRect->left + minW;
        }
    }
    CDialog::OnSizing(fwSide, pRect);
}

void CSplitterDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_pRoot && nType != SIZE_MINIMIZED)
        m_pRoot->SetPaneRect(m_nLayoutLeft, m_nLayoutTop, cx - m_nRightMargin - m_nLayoutLeft,
                             cy - m_nBottomMargin - m_nLayoutTop);
}

void CSplitterDialog::DrawDragOutline(CPoint point, BOOL bFirst)
{
    if (!m_pTracked)
        return;
    m_rectNewDrag = m_pTracked->m_rectBar;
    if (m_pTracked->m_nOrientation == CSplitterPane::SIDE_BY_SIDE)
        m_rectNewDrag.OffsetRect(point.x - m_rectNewDrag.left, 0);
    else
        m_rectNewDrag.OffsetRect(0, point.y - m_rectNewDrag.top);
    CClientDC dc(this);
    CSize size(m_rectNewDrag.Width(), m_rectNewDrag.Height());
    dc.DrawDragRect(&m_rectNewDrag, size, bFirst ? nullptr : &m_rectDrag, size);
    m_rectDrag = m_rectNewDrag;
}

void CSplitterDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_pRoot) {
        CSplitterPane* node = nullptr;
        if (int cursor = m_pRoot->HitTest(point, &node))
            ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(cursor)));
        if (m_bTracking && m_pTracked && m_pTracked->CanTrackTo(point))
            DrawDragOutline(point, FALSE);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CSplitterDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    CSplitterPane* node = nullptr;
    if (m_pRoot) {
        if (int cursor = m_pRoot->HitTest(point, &node)) {
            SetCapture();
            ::SetCursor(::LoadCursor(nullptr, MAKEINTRESOURCE(cursor)));
            m_bTracking = TRUE;
            m_pTracked = node;
            DrawDragOutline(point, TRUE);
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CSplitterDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        {
            CClientDC dc(this);
            CSize size(m_rectDrag.Width(), m_rectDrag.Height());
            dc.DrawDragRect(&m_rectDrag, size, nullptr, size);
        }
        m_bTracking = FALSE;
        if (m_pTracked)
            m_pTracked->TrackTo(point);
        ReleaseCapture();
        RedrawWindow(&m_rectDrag, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CDialog::OnLButtonUp(nFlags, point);
}

void CSplitterDialog::CancelTracking()
{
    {
        CClientDC dc(this);
        CSize size(m_rectDrag.Width(), m_rectDrag.Height());
        dc.DrawDragRect(&m_rectDrag, size, nullptr, size);
    }
    RedrawWindow(&m_rectDrag, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_bTracking = FALSE;
    ReleaseCapture();
}

BOOL CSplitterDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_bTracking && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CancelTracking();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
