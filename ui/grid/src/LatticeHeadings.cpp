#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

#include <algorithm>

namespace {

// Walks the visible data columns (rows) as the cell area draws them: locked
// ones, then from the first visible one, until the area's size is passed.
template <class F>
void WalkVisible(const CLatticeSheetInfo* s, bool rows, F&& f)
{
    const int count = rows ? s->m_rowCount : s->m_colCount;
    const int locked = rows ? s->m_lockedRows : s->m_lockedCols;
    const int first = rows ? s->m_topRow : s->m_leftCol;
    const int limit = rows ? s->m_cellAreaHeight : s->m_cellAreaWidth;
    int pos = 0;
    for (int k = 0; k < count; ++k) {
        if (k == locked && k < first)
            k = first;
        if (k >= count)
            break;
        const int size = rows ? s->RowHeight(k) : s->ColWidth(k);
        if (size > 0 && !f(k, pos, size))
            return;
        pos += size;
        if (pos > limit)
            return;
    }
}

} // namespace

// -- shared heading behaviour ---------------------------------------------------------

BOOL CLatticeHeading::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    if (m_hot || m_sizing)
        ::SetCursor(m_kind == 0 ? m_sheet->m_sizeWE : m_sheet->m_sizeNS);
    else
        ::SetCursor(m_sheet->m_arrow);
    return TRUE;
}

BOOL CLatticeHeading::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CLatticeHeading::DrawSizingLine(const RECT& rect)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (!area->GetSafeHwnd())
        return;
    CClientDC dc(area);
    if (m_line.left >= 0)
        dc.DrawFocusRect(&m_line);
    m_line = rect;
    dc.DrawFocusRect(&m_line);
}

void CLatticeHeading::ClearSizingLine()
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (m_line.left >= 0 && area->GetSafeHwnd()) {
        CClientDC dc(area);
        dc.DrawFocusRect(&m_line);
    }
    m_line = {-1, -1, -1, -1};
}

// -- top heading ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeTopHeading, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CLatticeTopHeading::OnPaint()
{
    CPaintDC dc(this);
    if (m_sheet && m_sheet->m_layoutEnabled)
        DrawCells(&dc);
}

void CLatticeTopHeading::DrawCells(CDC* pDC)
{
    CLatticeSheetInfo* s = m_sheet;
    m_grid->OnPrepareSectionDC(pDC, nullptr, LSEC_TOPHEADING);
    CGdiObject* oldFont = s->m_font ? pDC->SelectObject(static_cast<CGdiObject*>(s->m_font)) : nullptr;
    CRect client;
    GetClientRect(&client);
    CLatticeRangeList drawnJoins;
    int end = 0;
    WalkVisible(s, false, [&](int col, int x, int w) {
        int y = 0;
        for (int k = s->TopHeadingRows() - 1; k >= 0; --k) {
            const int row = -1 - k;
            // The row next to the cells takes what the rows leave of the
            // heading's height.
            const int h = k == 0 ? std::max(s->RowHeight(row), s->m_topHeadingHeight - y) : s->RowHeight(row);
            CRect rect(x, y, x + w, y + h);
            m_grid->FetchCell(col, row, &m_work);
            bool draw = true;
            int c1 = col, r1 = row, c2, r2;
            if (s->m_joins && m_work.HasProperty(LCP_JOIN) && !m_grid->GetJoinRange(col, row, &c1, &r1, &c2, &r2)) {
                if (drawnJoins.HasPoint(c1, r1)) {
                    draw = false;
                } else {
                    drawnJoins.AddPoint(c1, r1);
                    int jc = c1, jr = r1;
                    GetCellRect(&jc, &jr, &rect);
                    m_grid->FetchCell(c1, r1, &m_work);
                }
            }
            if (draw && h > 0) {
                const int saved = pDC->SaveDC();
                m_grid->CellTypeByIndex(m_work.GetTypeIndex())->Draw(pDC, &rect, col, row, &m_work, 0, 0);
                pDC->RestoreDC(saved);
            }
            y += h;
        }
        end = x + w;
        return true;
    });
    if (end < client.right) {
        CBrush brush(m_grid->OnGetSectionColor(LSEC_TOPHEADING));
        CRect strip(end, 0, client.right, client.bottom);
        pDC->FillRect(&strip, &brush);
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
}

int CLatticeTopHeading::GetCellRect(int* col, int* row, RECT* pRect) const
{
    const CLatticeSheetInfo* s = m_sheet;
    *pRect = {0, 0, 0, s->m_topHeadingHeight};
    int c1 = *col, r1 = *row, c2 = *col, r2 = *row;
    if (s->m_joins && !m_grid->GetJoinRange(*col, *row, &c1, &r1, &c2, &r2)) {
        *col = c1;
        *row = r1;
    } else {
        c1 = c2 = *col;
        r1 = r2 = *row;
    }
    int sum = 0;
    for (int k = s->TopHeadingRows() - 1; k >= 0; --k) {
        const int r = -1 - k;
        if (r == r1)
            pRect->top = sum;
        sum += k == 0 ? std::max(s->RowHeight(r), s->m_topHeadingHeight - sum) : s->RowHeight(r);
        if (r == r2) {
            pRect->bottom = sum;
            break;
        }
    }
    if (c1 >= s->m_lockedCols) {
        pRect->left = pRect->right = s->m_lockedWidth;
    }
    bool started = false;
    WalkVisible(s, false, [&](int c, int x, int w) {
        if (c == c1 || (!started && c > c1 && c <= c2)) {
            pRect->left = x;
            started = true;
        }
        if (c == c2) {
            pRect->right = x + w;
            return false;
        }
        return true;
    });
    return 0;
}

int CLatticeTopHeading::CellFromPoint(CPoint point, int* col, int* row, RECT* pRect) const
{
    const CLatticeSheetInfo* s = m_sheet;
    *col = *row = -1;
    int found = -1;
    WalkVisible(s, false, [&](int c, int x, int w) {
        if (point.x >= x && point.x < x + w) {
            found = c;
            return false;
        }
        return true;
    });
    if (found < 0)
        return 1;
    int y = 0;
    for (int k = s->TopHeadingRows() - 1; k >= 0; --k) {
        const int r = -1 - k;
        const int h = k == 0 ? std::max(s->RowHeight(r), s->m_topHeadingHeight - y) : s->RowHeight(r);
        if (point.y >= y && point.y < y + h) {
            *col = found;
            *row = r;
            if (pRect)
                GetCellRect(col, row, pRect);
            return 0;
        }
        y += h;
    }
    return 1;
}

int CLatticeTopHeading::EdgeAt(CPoint point) const
{
    const CLatticeSheetInfo* s = m_sheet;
    int hit = -1;
    WalkVisible(s, false, [&](int c, int x, int w) {
        (void)x;
        const int edge = x + w;
        if (point.x > edge - 3 && point.x < edge + 3) {
            hit = c;
        }
        return true;
    });
    if (hit < 0)
        return -1;
    // A hidden column right of the edge is the one sized, so that it can
    // be dragged open again.
    if (hit + 1 < s->m_colCount && s->ColWidth(hit + 1) == 0)
        return hit + 1;
    return hit;
}

void CLatticeTopHeading::OnMouseMove(UINT nFlags, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_sizing) {
        if (m_kind == 0) {
            CRect colRect;
            int c = m_index, r = -1;
            GetCellRect(&c, &r, &colRect);
            const int x = std::max<int>(point.x, m_startPos - m_startSize);
            int width = std::max(m_startSize + (x - m_startPos), 0);
            for (int row = s->m_topRow; row < s->m_bottomRow && row < s->m_rowCount; ++row)
                m_grid->CellTypeAt(m_index, row)->OnColWidthDragging(m_index, row, &width);
            m_grid->OnColSizing(m_index, &width);
            m_grid->SetColumnWidth(m_index, width);
            if (s->m_sizingMode == 1) {
                Invalidate(FALSE);
                UpdateWindow();
                DrawSizingLine({x - 1, 0, x + 1, s->m_cellAreaHeight});
            } else {
                m_grid->RepaintAll();
            }
        } else {
            const int delta = point.y - m_startPos;
            const int k = -1 - m_index;
            s->m_topHeadingRows[static_cast<size_t>(k)] = std::max(m_startSize + delta, 0);
            int total = std::max(m_startTotal + delta, 0);
            if (m_grid->OnTopHeadingSizing(&total) == 1) {
                s->m_topHeadingHeight = total;
                m_grid->RecalcLayout();
            }
        }
        return;
    }
    if (m_dragSource >= 0 && (nFlags & MK_LBUTTON) && s->m_colMoves) {
        DropPosition(point);
        return;
    }
    m_hot = 0;
    if (!s->m_sizingMode || (nFlags & MK_LBUTTON))
        return;
    const int col = EdgeAt(point);
    if (col >= 0) {
        if (m_grid->OnAllowColSize(col)) {
            m_hot = 1;
            m_kind = 0;
            m_index = col;
        }
        return;
    }
    int y = s->m_topHeadingHeight;
    for (int k = 0; k < s->TopHeadingRows(); ++k) {
        if (point.y > y - 3 && point.y < y + 3) {
            if (m_grid->OnAllowTopHeadingSize()) {
                m_hot = 1;
                m_kind = 1;
                m_index = -1 - k;
            }
            return;
        }
        y -= s->m_topHeadingRows[static_cast<size_t>(k)];
    }
}

void CLatticeTopHeading::DropPosition(CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (point.x < 0 || point.x > s->m_cellAreaWidth) {
        ClearSizingLine();
        m_grid->ScrollCols(point.x < 0 ? LMV_BACK : LMV_FORWARD);
        return;
    }
    int col = -1, row = -1;
    RECT rect;
    if (CellFromPoint({point.x, std::min<int>(std::max<int>(point.y, 0), s->m_topHeadingHeight - 1)}, &col, &row, &rect)) {
        col = s->m_colCount;
        rect.left = rect.right = 0;
        WalkVisible(s, false, [&](int, int x, int w) { rect.left = rect.right = x + w; return true; });
    }
    if (col == m_dragSource && m_dropPos < 0)
        return;
    int pos = col;
    if (col < s->m_colCount && point.x > (rect.left + rect.right) / 2) {
        pos = col + 1;
        rect.left = rect.right;
    }
    pos = std::min(pos, s->m_colCount);
    m_dropPos = pos;
    DrawSizingLine({rect.left, 0, rect.left + 2, s->m_cellAreaHeight});
}

void CLatticeTopHeading::OnLButtonDown(UINT nFlags, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    if (m_hot) {
        m_sizing = 1;
        SetCapture();
        m_startPos = m_kind == 0 ? point.x : point.y;
        m_startSize = m_kind == 0 ? m_sheet->ColWidth(m_index) : m_sheet->RowHeight(m_index);
        m_startTotal = m_sheet->m_topHeadingHeight;
        return;
    }
    (void)nFlags;
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0) {
        if (m_sheet->m_colMoves && m_grid->OnStartColDrag(col)) {
            m_dragSource = col;
            m_dropPos = -1;
        }
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 1, &rect, &point);
    }
    m_grid->OnTopHeadingClick(col, row, 1, &rect, &point, processed);
    SetCapture();
}

void CLatticeTopHeading::FinishColumnSize()
{
    CLatticeSheetInfo* s = m_sheet;
    int width = s->ColWidth(m_index);
    const int before = width;
    for (int row = s->m_topRow; row < s->m_bottomRow && row < s->m_rowCount; ++row)
        m_grid->CellTypeAt(m_index, row)->OnBestFitWidth(m_index, row, &width);
    m_grid->OnColSized(m_index, &width);
    if (width != before)
        m_grid->SetColumnWidth(m_index, width);
}

void CLatticeTopHeading::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_sizing) {
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        ClearSizingLine();
        m_sizing = 0;
        if (m_kind == 0)
            FinishColumnSize();
        else
            m_grid->OnTopHeadingSized(&s->m_topHeadingHeight);
        if (m_grid->GetCellArea()->GetSafeHwnd())
            m_grid->GetCellArea()->Invalidate(FALSE);
        m_grid->RecalcLayout();
        return;
    }
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    m_grid->OnTopHeadingClick(col, row, 0, &rect, &point, processed);
    if (m_dragSource >= 0 && s->m_colMoves) {
        const int source = m_dragSource;
        const int drop = m_dropPos;
        const int hookPos = (drop >= 0 && source < drop) ? drop - 1 : drop;
        ClearSizingLine();
        if (m_grid->OnAllowColDrop(source, hookPos) && drop >= 0) {
            m_grid->MoveColumn(source, drop, 1);
            m_grid->OnColMoved(source, hookPos);
        }
        if (drop < 0)
            Invalidate(FALSE);
        else
            m_grid->RepaintAll();
    }
    m_dragSource = -1;
    m_dropPos = -1;
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

void CLatticeTopHeading::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    if (m_hot && m_kind == 0) {
        if (m_sheet->m_bestFitOnDoubleClick) {
            m_grid->BestFitColumns(m_index, m_index, 20, 1);
            FinishColumnSize();
        }
        return;
    }
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnDoubleClick(col, row, &rect, &point);
    m_grid->OnTopHeadingDoubleClick(col, row, &rect, &point, processed);
}

void CLatticeTopHeading::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnRButton(col, row, 0, &rect, &point);
    m_grid->OnTopHeadingRightClick(col, row, 1, &rect, &point, processed);
    if (m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(col, row, LSEC_TOPHEADING, &screen);
    }
}

void CLatticeTopHeading::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnRButton(col, row, 0, &rect, &point);
    m_grid->OnTopHeadingRightClick(col, row, 0, &rect, &point, processed);
}

void CLatticeTopHeading::Update()
{
    if (GetSafeHwnd() && m_sheet->m_layoutEnabled) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// -- side heading ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeSideHeading, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CLatticeSideHeading::OnPaint()
{
    CPaintDC dc(this);
    if (m_sheet && m_sheet->m_layoutEnabled)
        DrawCells(&dc);
}

void CLatticeSideHeading::DrawCells(CDC* pDC)
{
    CLatticeSheetInfo* s = m_sheet;
    m_grid->OnPrepareSectionDC(pDC, nullptr, LSEC_SIDEHEADING);
    CGdiObject* oldFont = s->m_font ? pDC->SelectObject(static_cast<CGdiObject*>(s->m_font)) : nullptr;
    CRect client;
    GetClientRect(&client);
    int end = 0;
    CLatticeRangeList drawnJoins;
    WalkVisible(s, true, [&](int row, int y, int h) {
        int x = 0;
        for (int k = s->SideHeadingCols() - 1; k >= 0; --k) {
            const int col = -1 - k;
            // The column next to the cells takes what the columns leave of
            // the heading's width.
            const int w = k == 0 ? std::max(s->ColWidth(col), s->m_sideHeadingWidth - x) : s->ColWidth(col);
            CRect rect(x, y, x + w, y + h);
            int j1, j2, j3, j4;
            if (!pDC->RectVisible(&rect) && (!s->m_joins || m_grid->GetJoinRange(col, row, &j1, &j2, &j3, &j4) != 0)) {
                x += w;
                continue; // outside what is being redrawn
            }
            m_grid->FetchCell(col, row, &m_work);
            bool draw = w > 0;
            int c1, r1, c2, r2;
            if (draw && s->m_joins && m_work.HasProperty(LCP_JOIN) && !m_grid->GetJoinRange(col, row, &c1, &r1, &c2, &r2)) {
                if (drawnJoins.HasPoint(c1, r1)) {
                    draw = false;
                } else {
                    drawnJoins.AddPoint(c1, r1);
                    int jc = c1, jr = r1;
                    GetCellRect(&jc, &jr, &rect);
                    m_grid->FetchCell(c1, r1, &m_work);
                }
            }
            if (draw && pDC->RectVisible(&rect)) {
                const int saved = pDC->SaveDC();
                m_grid->CellTypeByIndex(m_work.GetTypeIndex())->Draw(pDC, &rect, col, row, &m_work, 0, 0);
                pDC->RestoreDC(saved);
            }
            x += w;
        }
        end = y + h;
        return true;
    });
    if (end < client.bottom) {
        CBrush brush(m_grid->OnGetSectionColor(LSEC_SIDEHEADING));
        CRect strip(0, end, client.right, client.bottom);
        pDC->FillRect(&strip, &brush);
    }
    if (oldFont)
        pDC->SelectObject(oldFont);
}

int CLatticeSideHeading::GetCellRect(int* col, int* row, RECT* pRect) const
{
    const CLatticeSheetInfo* s = m_sheet;
    *pRect = {0, 0, s->m_sideHeadingWidth, 0};
    int c1 = *col, r1 = *row, c2 = *col, r2 = *row;
    if (s->m_joins && !m_grid->GetJoinRange(*col, *row, &c1, &r1, &c2, &r2)) {
        *col = c1;
        *row = r1;
    } else {
        c1 = c2 = *col;
        r1 = r2 = *row;
    }
    int sum = 0;
    for (int k = s->SideHeadingCols() - 1; k >= 0; --k) {
        const int c = -1 - k;
        if (c == c1)
            pRect->left = sum;
        sum += k == 0 ? std::max(s->ColWidth(c), s->m_sideHeadingWidth - sum) : s->ColWidth(c);
        if (c == c2) {
            pRect->right = sum;
            break;
        }
    }
    if (r1 >= s->m_lockedRows)
        pRect->top = pRect->bottom = s->m_lockedHeight;
    if (s->m_uniformRows && r1 >= s->m_topRow && s->m_lockedRows == 0) {
        const long long y = static_cast<long long>(r1 - s->m_topRow) * s->m_defaultRowHeight;
        if (y < (1 << 30)) {
            pRect->top = static_cast<int>(y);
            pRect->bottom = static_cast<int>(y + static_cast<long long>(r2 - r1 + 1) * s->m_defaultRowHeight);
        }
        return 0;
    }
    bool started = false;
    WalkVisible(s, true, [&](int r, int y, int h) {
        if (r == r1 || (!started && r > r1 && r <= r2)) {
            pRect->top = y;
            started = true;
        }
        if (r == r2) {
            pRect->bottom = y + h;
            return false;
        }
        return true;
    });
    return 0;
}

int CLatticeSideHeading::CellFromPoint(CPoint point, int* col, int* row, RECT* pRect) const
{
    const CLatticeSheetInfo* s = m_sheet;
    *col = *row = -1;
    int found = -1;
    WalkVisible(s, true, [&](int r, int y, int h) {
        if (point.y >= y && point.y < y + h) {
            found = r;
            return false;
        }
        return true;
    });
    if (found < 0)
        return 1;
    int x = 0;
    for (int k = s->SideHeadingCols() - 1; k >= 0; --k) {
        const int c = -1 - k;
        const int w = k == 0 ? std::max(s->ColWidth(c), s->m_sideHeadingWidth - x) : s->ColWidth(c);
        if (point.x >= x && point.x < x + w) {
            *col = c;
            *row = found;
            if (pRect)
                GetCellRect(col, row, pRect);
            return 0;
        }
        x += w;
    }
    return 1;
}

int CLatticeSideHeading::EdgeAt(CPoint point) const
{
    const CLatticeSheetInfo* s = m_sheet;
    int hit = -1;
    WalkVisible(s, true, [&](int r, int y, int h) {
        const int edge = y + h;
        if (point.y > edge - 3 && point.y < edge + 3)
            hit = r;
        return edge < point.y + 3;
    });
    if (hit >= 0 && hit + 1 < s->m_rowCount && s->RowHeight(hit + 1) == 0)
        return hit + 1;
    return hit;
}

void CLatticeSideHeading::OnMouseMove(UINT nFlags, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_sizing) {
        if (m_kind == 1) {
            int height;
            if (s->m_uniformRows)
                height = std::max<int>(point.y, 1) / std::max(m_rowsAbove, 1);
            else
                height = std::max(m_startSize + (static_cast<int>(point.y) - m_startPos), 0);
            for (int col = s->m_leftCol; col < s->m_rightCol && col < s->m_colCount; ++col)
                m_grid->CellTypeAt(col, m_index)->OnRowHeightDragging(col, m_index, &height);
            m_grid->OnRowSizing(m_index, &height);
            m_grid->SetRowHeight(m_index, height);
            if (s->m_sizingMode == 1) {
                Invalidate(FALSE);
                UpdateWindow();
                DrawSizingLine({0, point.y - 1, s->m_cellAreaWidth, point.y + 1});
            } else {
                m_grid->RepaintAll();
            }
        } else {
            const int delta = point.x - m_startPos;
            const int k = -1 - m_index;
            s->m_sideHeadingCols[static_cast<size_t>(k)] = std::max(m_startSize + delta, 0);
            int total = std::max(m_startTotal + delta, 0);
            m_grid->OnSideHeadingSizing(&total);
            s->m_sideHeadingWidth = total;
            m_grid->RecalcLayout();
        }
        return;
    }
    m_hot = 0;
    if (!s->m_sizingMode || (nFlags & MK_LBUTTON))
        return;
    int x = s->m_sideHeadingWidth;
    for (int k = 0; k < s->SideHeadingCols(); ++k) {
        if (point.x > x - 3 && point.x < x + 3) {
            if (m_grid->OnAllowSideHeadingSize()) {
                m_hot = 1;
                m_kind = 0;
                m_index = -1 - k;
            }
            return;
        }
        x -= s->m_sideHeadingCols[static_cast<size_t>(k)];
    }
    const int row = EdgeAt(point);
    if (row >= 0 && m_grid->OnAllowRowSize(row)) {
        m_hot = 1;
        m_kind = 1;
        m_index = row;
        if (s->m_uniformRows)
            m_rowsAbove = std::max<int>(static_cast<int>(point.y) / std::max(s->m_defaultRowHeight, 1), 1);
    }
}

void CLatticeSideHeading::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    if (m_hot) {
        m_sizing = 1;
        SetCapture();
        m_startPos = m_kind == 1 ? point.y : point.x;
        m_startSize = m_kind == 1 ? m_sheet->RowHeight(m_index) : m_sheet->ColWidth(m_index);
        m_startTotal = m_sheet->m_sideHeadingWidth;
        return;
    }
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 1, &rect, &point);
    m_grid->OnSideHeadingClick(col, row, 1, &rect, &point, processed);
}

void CLatticeSideHeading::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_sizing) {
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        ClearSizingLine();
        m_sizing = 0;
        if (m_kind == 1) {
            int height = s->RowHeight(m_index);
            for (int col = s->m_leftCol; col < s->m_rightCol && col < s->m_colCount; ++col)
                m_grid->CellTypeAt(col, m_index)->OnRowHeightSettled(col, m_index, &height);
            m_grid->OnRowSized(m_index, &height);
            m_grid->SetRowHeight(m_index, height);
        } else {
            m_grid->OnSideHeadingSized(&s->m_sideHeadingWidth);
        }
        m_grid->RecalcLayout();
        m_grid->RepaintAll();
        return;
    }
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    m_grid->OnSideHeadingClick(col, row, 0, &rect, &point, processed);
}

void CLatticeSideHeading::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    m_grid->OnSideHeadingDoubleClick(col, row, &rect, &point, processed);
}

void CLatticeSideHeading::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    m_grid->OnSideHeadingRightClick(col, row, 1, &rect, &point, processed);
    if (m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(col, row, LSEC_SIDEHEADING, &screen);
    }
}

void CLatticeSideHeading::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (CellFromPoint(point, &col, &row, &rect) == 0)
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    m_grid->OnSideHeadingRightClick(col, row, 0, &rect, &point, processed);
}

void CLatticeSideHeading::Update()
{
    if (!GetSafeHwnd() || !m_sheet->m_layoutEnabled)
        return;
    CLatticeSheetInfo* s = m_sheet;
    if (GetUpdateRect(nullptr, FALSE) || s->m_prevTopRow < 0) {
        // A paint is pending anyway: let it draw the whole picture.
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }
    CRect client;
    GetClientRect(&client);
    CRgn dirty;
    dirty.CreateRectRgn(0, 0, 0, 0);
    const int oldTop = s->m_prevTopRow;
    if (oldTop != s->m_topRow) {
        // Copy the rows that stay in view and draw only the uncovered strip.
        long long sum = 0;
        const int a = std::min(oldTop, s->m_topRow), b = std::max(oldTop, s->m_topRow);
        if (s->m_uniformRows)
            sum = static_cast<long long>(b - a) * s->m_defaultRowHeight;
        else
            for (int r = a; r < b && sum <= client.Height(); ++r)
                sum += s->RowHeight(r);
        CRect moving = client;
        moving.top = std::min<LONG>(client.bottom, s->m_lockedHeight);
        if (sum >= moving.Height()) {
            dirty.SetRectRgn(&moving);
        } else {
            const int dy = static_cast<int>(s->m_topRow > oldTop ? -sum : sum);
            CClientDC dc(this);
            ::ScrollDC(dc.GetSafeHdc(), 0, dy, &moving, &moving, nullptr, nullptr);
            CRect strip = moving;
            if (dy < 0)
                strip.top = moving.bottom + dy;
            else
                strip.bottom = moving.top + dy;
            dirty.SetRectRgn(&strip);
        }
    }
    for (int row : {s->m_prevCurRow, s->m_curRow}) {
        if (row < 0 || row >= s->m_rowCount)
            continue;
        int col = -1, r = row;
        CRect rect;
        if (GetCellRect(&col, &r, &rect) == 0 && !rect.IsRectEmpty()) {
            CRgn cell;
            cell.CreateRectRgn(0, rect.top, client.right, rect.bottom);
            dirty.CombineRgn(&dirty, &cell, RGN_OR);
        }
    }
    CRect box;
    if (dirty.GetRgnBox(&box) == NULLREGION || box.IsRectEmpty())
        return;
    CClientDC dc(this);
    dc.SelectClipRgn(&dirty);
    DrawCells(&dc);
    dc.SelectClipRgn(nullptr);
}

// -- corner ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeCornerButton, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CLatticeCornerButton::OnPaint()
{
    CPaintDC dc(this);
    if (!m_sheet || !m_sheet->m_layoutEnabled)
        return;
    m_grid->OnPrepareSectionDC(&dc, nullptr, LSEC_TOPHEADING);
    CGdiObject* oldFont = m_sheet->m_font ? dc.SelectObject(static_cast<CGdiObject*>(m_sheet->m_font)) : nullptr;
    CRect client;
    GetClientRect(&client);
    m_grid->FetchCell(-1, -1, &m_work);
    m_grid->CellTypeByIndex(m_work.GetTypeIndex())->Draw(&dc, &client, -1, -1, &m_work, 0, 0);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CLatticeCornerButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    if (m_sizing) {
        if (m_kind == 0) {
            int w = std::max<int>(point.x, 0);
            m_grid->OnSideHeadingSizing(&w);
            m_grid->SetSideHeadingWidth(w);
        } else {
            int h = std::max<int>(point.y, 0);
            m_grid->OnTopHeadingSizing(&h);
            m_grid->SetTopHeadingHeight(h);
        }
        m_grid->RecalcLayout();
        return;
    }
    m_hot = 0;
    if (!s->m_sizingMode || (nFlags & MK_LBUTTON))
        return;
    CRect client;
    GetClientRect(&client);
    if (point.x > client.right - 4 && m_grid->OnAllowSideHeadingSize()) {
        m_hot = 1;
        m_kind = 0;
    } else if (point.y > client.bottom - 4 && m_grid->OnAllowTopHeadingSize()) {
        m_hot = 1;
        m_kind = 1;
    }
}

void CLatticeCornerButton::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    CRect client;
    GetClientRect(&client);
    if (m_hot) {
        m_sizing = 1;
        SetCapture();
    }
    m_grid->OnCornerClick(1, &client, &point, m_sizing);
}

void CLatticeCornerButton::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int wasSizing = m_sizing;
    if (m_sizing) {
        m_sizing = 0;
        if (::GetCapture() == GetSafeHwnd())
            ReleaseCapture();
        if (m_kind == 0)
            m_grid->OnSideHeadingSized(&m_sheet->m_sideHeadingWidth);
        else
            m_grid->OnTopHeadingSized(&m_sheet->m_topHeadingHeight);
    }
    m_grid->OnCornerClick(0, &client, &point, wasSizing);
}

void CLatticeCornerButton::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    m_grid->OnCornerDoubleClick(&client, &point, 0);
}

void CLatticeCornerButton::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    m_grid->OnCornerRightClick(1, &client, &point, 0);
    if (m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(-1, -1, LSEC_CORNER, &screen);
    }
}

void CLatticeCornerButton::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    m_grid->OnCornerRightClick(0, &client, &point, 0);
}
