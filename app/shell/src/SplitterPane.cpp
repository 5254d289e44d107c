// The layout tree's node: minimum sizes, placing, showing and hiding the
// sides, the bar under a point and bar moves.
#include "shell/SplitterPane.h"

namespace {

CSplitterPane* AsNode(void* side) { return static_cast<CSplitterPane*>(side); }
CWnd* AsWindow(void* side) { return static_cast<CWnd*>(side); }

} // namespace

void CSplitterPane::DeleteChildren()
{
    if (m_nFirstKind == SIDE_NODE && m_pFirst) {
        AsNode(m_pFirst)->DeleteChildren();
        delete AsNode(m_pFirst);
    }
    if (m_nSecondKind == SIDE_NODE && m_pSecond) {
        AsNode(m_pSecond)->DeleteChildren();
        delete AsNode(m_pSecond);
    }
    m_pFirst = m_pSecond = nullptr;
    m_nFirstKind = m_nSecondKind = SIDE_EMPTY;
}

BOOL CSplitterPane::IsFirstVisible() const
{
    if (m_nFirstKind == SIDE_WINDOW)
        return m_bFirstVisible;
    if (m_nFirstKind == SIDE_NODE)
        return AsNode(m_pFirst)->m_bVisible;
    return FALSE;
}

BOOL CSplitterPane::IsSecondVisible() const
{
    if (m_nSecondKind == SIDE_WINDOW)
        return m_bSecondVisible;
    if (m_nSecondKind == SIDE_NODE)
        return AsNode(m_pSecond)->m_bVisible;
    return FALSE;
}

int CSplitterPane::SideMinWidth(int kind, void* side, int stored) const
{
    if (kind == SIDE_NODE)
        return AsNode(side)->GetMinWidth();
    return kind == SIDE_WINDOW ? stored : 0;
}

int CSplitterPane::SideMinHeight(int kind, void* side, int stored) const
{
    if (kind == SIDE_NODE)
        return AsNode(side)->GetMinHeight();
    return kind == SIDE_WINDOW ? stored : 0;
}

int CSplitterPane::GetMinWidth() const
{
    int first = SideMinWidth(m_nFirstKind, m_pFirst, m_nFirstMinWidth);
    int second = SideMinWidth(m_nSecondKind, m_pSecond, m_nSecondMinWidth);
    if (m_nOrientation == SIDE_BY_SIDE)
        return first + second + kBarGap;
    return (first > second ? first : second) + kBarGap;
}

int CSplitterPane::GetMinHeight() const
{
    int first = SideMinHeight(m_nFirstKind, m_pFirst, m_nFirstMinHeight);
    int second = SideMinHeight(m_nSecondKind, m_pSecond, m_nSecondMinHeight);
    if (m_nOrientation == STACKED)
        return first + second + kBarGap;
    return (first > second ? first : second) + kBarGap;
}

// The first side's size lives in the window at the end of the chain of
// first sides.
int CSplitterPane::GetFirstSize() const
{
    const CSplitterPane* node = this;
    for (;;) {
        if (node->m_nFirstKind == SIDE_WINDOW) {
            CWnd* wnd = AsWindow(node->m_pFirst);
            if (!wnd || !wnd->GetSafeHwnd())
                return 0;
            CRect rc;
            wnd->GetWindowRect(&rc);
            return m_nOrientation == STACKED ? rc.Height() : rc.Width();
        }
        if (node->m_nFirstKind != SIDE_NODE)
            return 0;
        node = AsNode(node->m_pFirst);
    }
}

void CSplitterPane::SetFirstSize(int size)
{
    CSplitterPane* node = this;
    for (;;) {
        if (node->m_nFirstKind == SIDE_WINDOW) {
            CWnd* wnd = AsWindow(node->m_pFirst);
            if (!wnd || !wnd->GetSafeHwnd())
                return;
            CRect rc;
            wnd->GetWindowRect(&rc);
            if (CWnd* parent = wnd->GetParent())
                parent->ScreenToClient(&rc);
            if (m_nOrientation == STACKED)
                wnd->MoveWindow(rc.left, rc.top, rc.Width(), size, FALSE);
            else
                wnd->MoveWindow(rc.left, rc.top, size, rc.Height(), FALSE);
            return;
        }
        if (node->m_nFirstKind != SIDE_NODE)
            return;
        node = AsNode(node->m_pFirst);
        if (m_nOrientation == STACKED)
            node->m_nHeight = size;
        else
            node->m_nWidth = size;
    }
}

void CSplitterPane::PlaceWindow(CWnd* pWnd, int x, int y, int cx, int cy)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    pWnd->MoveWindow(x, y, cx, cy, FALSE);
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSplitterPane::SetPaneRect(int x, int y, int cx, int cy)
{
    CSplitterPane* node = this;
    while (node) {
        BOOL firstVisible = node->IsFirstVisible();
        BOOL secondVisible = node->IsSecondVisible();
        if (!firstVisible && !secondVisible)
            return;
        cx = cx > node->GetMinWidth() ? cx : node->GetMinWidth();
        cy = cy > node->GetMinHeight() ? cy : node->GetMinHeight();
        node->m_nLeft = x;
        node->m_nTop = y;
        node->m_nWidth = cx;
        node->m_nHeight = cy;

        CRect first, second;
        int secondMinW = node->SideMinWidth(node->m_nSecondKind, node->m_pSecond, node->m_nSecondMinWidth);
        int secondMinH = node->SideMinHeight(node->m_nSecondKind, node->m_pSecond, node->m_nSecondMinHeight);
        if (node->m_nOrientation == STACKED) {
            int h = node->GetFirstSize();
            if (cy - h < secondMinH)
                h = cy - secondMinH;
            first.SetRect(x, y, x + cx, y + h);
            second.SetRect(x, y + h + kBarGap, x + cx, y + cy);
            if (!firstVisible)
                second.SetRect(x, y, x + cx, y + cy);
            if (!secondVisible)
                first.SetRect(x, y, x + cx, y + cy);
            node->m_rectBar.SetRect(x, second.top - kBarGap, x + cx, second.top);
        } else {
            int w = node->GetFirstSize();
            if (cx - w < secondMinW)
                w = cx - secondMinW;
            first.SetRect(x, y, x + w, y + cy);
            second.SetRect(x + w + kBarGap, y, x + cx, y + cy);
            if (!firstVisible)
                second.SetRect(x, y, x + cx, y + cy);
            if (!secondVisible)
                first.SetRect(x, y, x + cx, y + cy);
            node->m_rectBar.SetRect(second.left - 5, y, second.left, y + cy);
        }
        if (!firstVisible || !secondVisible || !node->m_bResizable)
            node->m_rectBar.SetRectEmpty();

        if (firstVisible) {
            if (node->m_nFirstKind == SIDE_NODE)
                AsNode(node->m_pFirst)->SetPaneRect(first.left, first.top, first.Width(), first.Height());
            else
                PlaceWindow(AsWindow(node->m_pFirst), first.left, first.top, first.Width(), first.Height());
        }
        if (!secondVisible)
            return;
        if (node->m_nSecondKind == SIDE_WINDOW) {
            PlaceWindow(AsWindow(node->m_pSecond), second.left, second.top, second.Width(), second.Height());
            return;
        }
        node = AsNode(node->m_pSecond);
        x = second.left;
        y = second.top;
        cx = second.Width();
        cy = second.Height();
    }
}

void CSplitterPane::RecalcLayout(int cx, int cy)
{
    if (cx == -1 && cy == -1) {
        cx = m_nWidth;
        cy = m_nHeight;
    }
    SetPaneRect(m_nLeft, m_nTop, cx, cy);
}

void CSplitterPane::ShowSide(int kind, void* side, BOOL bShow)
{
    if (kind == SIDE_WINDOW) {
        CWnd* wnd = AsWindow(side);
        if (wnd && wnd->GetSafeHwnd())
            wnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    } else if (kind == SIDE_NODE) {
        AsNode(side)->ShowNode(bShow);
    }
}

void CSplitterPane::ShowNode(BOOL bShow)
{
    m_bVisible = bShow;
    m_bFirstVisible = bShow;
    m_bSecondVisible = bShow;
    ShowSide(m_nFirstKind, m_pFirst, bShow);
    ShowSide(m_nSecondKind, m_pSecond, bShow);
}

void CSplitterPane::ShowSecond(BOOL bShow)
{
    if (bool(m_bSecondVisible) == bool(bShow))
        return;
    if (!bShow)
        m_nSavedSize = GetFirstSize();
    m_bSecondVisible = bShow;
    ShowSide(m_nSecondKind, m_pSecond, bShow);
    if (bShow)
        SetFirstSize(m_nSavedSize);
}

void CSplitterPane::ShowFirst(BOOL bShow)
{
    m_bFirstVisible = bShow;
    ShowSide(m_nFirstKind, m_pFirst, bShow);
}

int CSplitterPane::HitTest(POINT pt, CSplitterPane** ppNode)
{
    if (!m_rectBar.IsRectEmpty() && m_rectBar.PtInRect(pt)) {
        if (ppNode)
            *ppNode = this;
        return m_nOrientation == STACKED ? 32645 /* IDC_SIZENS */ : 32644 /* IDC_SIZEWE */;
    }
    if (m_nFirstKind == SIDE_NODE) {
        if (int cursor = AsNode(m_pFirst)->HitTest(pt, ppNode))
            return cursor;
    }
    if (m_nSecondKind == SIDE_NODE)
        return AsNode(m_pSecond)->HitTest(pt, ppNode);
    return 0;
}

BOOL CSplitterPane::CanTrackTo(POINT pt) const
{
    if (m_nOrientation == STACKED)
        return pt.y >= m_nTop + m_nFirstMinHeight && pt.y <= m_nTop + m_nHeight - m_nSecondMinHeight;
    if (m_nOrientation == SIDE_BY_SIDE)
        return pt.x >= m_nLeft + m_nFirstMinWidth && pt.x <= m_nLeft + m_nWidth - m_nSecondMinWidth;
    return TRUE;
}

void CSplitterPane::TrackTo(POINT pt)
{
    if (m_nOrientation == STACKED) {
        int y = pt.y;
        int high = m_nTop + m_nHeight - m_nSecondMinHeight;
        int low = m_nTop + m_nFirstMinHeight;
        if (y > high)
            y = high;
        if (y < low)
            y = low;
        SetFirstSize(y - m_nTop);
    } else {
        int x = pt.x;
        int high = m_nLeft + m_nWidth - m_nSecondMinWidth;
        int low = m_nLeft + m_nFirstMinWidth;
        if (x > high)
            x = high;
        if (x < low)
            x = low;
        SetFirstSize(x - m_nLeft);
    }
    RecalcLayout();
}
