#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cmath>

BOOL CLatticePart::CreatePart(DWORD style, UINT id, CWnd* parent)
{
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(cls, "", style, CRect(0, 0, 0, 0), parent, id);
}

BEGIN_MESSAGE_MAP(CLatticeCellArea, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

LRESULT CLatticeCellArea::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    int col = -1, row = -1;
    if (m_grid->CellFromPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)), &col, &row))
        col = row = -1;
    return m_grid->OnGetHelpId(col, row, LSEC_CELLS);
}

BOOL CLatticeCellArea::OnHelpInfo(HELPINFO* pHelpInfo)
{
    int col = m_sheet->m_curCol, row = m_sheet->m_curRow;
    if (pHelpInfo && GetKeyState(VK_F1) >= 0) {
        CPoint p = pHelpInfo->MousePos;
        ScreenToClient(&p);
        if (m_grid->CellFromPoint(p.x, p.y, &col, &row))
            col = row = -1;
    }
    const int id = m_grid->OnGetHelpId(col, row, LSEC_CELLS);
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(static_cast<DWORD_PTR>(id));
    return TRUE;
}

void CLatticeCellArea::ListAll()
{
    m_redraw.Clear();
    m_redraw.AddRange(0, 0, std::max(m_sheet->m_colCount - 1, 0), std::max(m_sheet->m_rowCount - 1, 0));
}

void CLatticeCellArea::RedrawCell(int col, int row)
{
    m_redraw.AddCell(col, row);
    Update();
}

void CLatticeCellArea::RedrawRange(int col1, int row1, int col2, int row2)
{
    m_redraw.AddRange(col1, row1, col2, row2);
    Update();
}

void CLatticeCellArea::PaintRect(const RECT& rect)
{
    InvalidateRect(&rect, FALSE);
    UpdateWindow();
}

BOOL CLatticeCellArea::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CLatticeCellArea::OnPaint()
{
    CPaintDC paint(this);
    if (!m_sheet || !m_sheet->m_layoutEnabled)
        return;
    CRect r = paint.m_ps.rcPaint;
    CRect client;
    GetClientRect(&client);
    if (r.IsRectEmpty() || r == client) {
        ListAll();
    } else {
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        const bool a = m_grid->CellFromPoint(r.left, r.top, &c1, &r1) == 0;
        const bool b = m_grid->CellFromPoint(std::max<int>(r.right - 1, 0), std::max<int>(r.bottom - 1, 0), &c2, &r2) == 0;
        if (!a || !b) {
            ListAll();
        } else {
            int j1, k1, j2, k2;
            if (!m_grid->GetJoinRange(c2, r2, &j1, &k1, &j2, &k2)) {
                c2 = std::max(c2, j2);
                r2 = std::max(r2, k2);
            }
            m_redraw.AddRange(std::min(c1, c2), std::min(r1, r2), std::max(c1, c2), std::max(r1, r2));
            // Locked cells may lie outside the corners' block.
            if (m_sheet->m_lockedCols || m_sheet->m_lockedRows)
                ListAll();
        }
    }
    DrawCells(&paint);
    m_redraw.Clear();
}

void CLatticeCellArea::DrawCells(CDC* pDC, CDC* pSecond)
{
    CLatticeSheetInfo* s = m_sheet;
    CGdiObject* oldFont = s->m_font ? pDC->SelectObject(static_cast<CGdiObject*>(s->m_font)) : nullptr;
    m_grid->OnPrepareSectionDC(pDC, pSecond, LSEC_CELLS);
    s->m_rightCol = s->m_colCount;
    s->m_bottomRow = s->m_rowCount;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    CLatticeMultiSelect* sel = s->m_selection.get();
    const bool anySelection = sel->GetBlockCount() > 0;
    m_drawn = 0;
    m_curRect = {0, 0, 0, 0};
    bool curFound = false;
    int maxX = 0;
    int y = 0;
    int row = 0;
    CRect focus(0, 0, 0, 0);
    while (row < s->m_rowCount) {
        if (row == s->m_lockedRows && row < s->m_topRow)
            row = s->m_topRow;
        if (row >= s->m_rowCount)
            break;
        const int h = s->RowHeight(row);
        if (h <= 0) {
            ++row;
            continue;
        }
        int x = 0;
        int col = 0;
        while (col < s->m_colCount) {
            if (col == s->m_lockedCols && col < s->m_leftCol)
                col = s->m_leftCol;
            if (col >= s->m_colCount)
                break;
            const int w = s->ColWidth(col);
            if (w <= 0) {
                ++col;
                continue;
            }
            if (m_redraw.Contains(col, row)) {
                m_grid->FetchCell(col, row, &m_work);
                CRect rect(x, y, x + w, y + h);
                bool draw = true;
                int origin = 0, dc = 0, dr = 0;
                if (s->m_joins && !m_work.GetJoin(&origin, &dc, &dr)) {
                    int c1 = col, r1 = row, c2 = col, r2 = row;
                    if (!m_grid->GetJoinRange(col, row, &c1, &r1, &c2, &r2)) {
                        if (m_redraw.HasPoint(c1, r1)) {
                            draw = false;
                        } else {
                            m_redraw.AddPoint(c1, r1);
                            m_grid->GetRangeRect(c1, r1, c2, r2, &rect);
                            if (c1 != col || r1 != row)
                                m_grid->FetchCell(c1, r1, &m_work);
                        }
                    }
                }
                if (draw) {
                    const bool current = s->m_rowSelect ? row == s->m_curRow : (col == s->m_curCol && row == s->m_curRow);
                    int selected = 0;
                    if (!current && anySelection) {
                        int block = -1;
                        if (sel->IsCellSelected(col, row, &block))
                            selected = block + 1;
                    }
                    const int saved = pDC->SaveDC();
                    CLatticeCellType* type = m_grid->CellTypeByIndex(m_work.GetTypeIndex());
                    type->Draw(pDC, &rect, col, row, &m_work, selected, current ? 1 : 0);
                    pDC->RestoreDC(saved);
                    ++m_drawn;
                }
            }
            if (col == s->m_curCol && row == s->m_curRow) {
                CRect joined;
                m_grid->GetCellRect(col, row, &joined);
                m_curRect = joined;
                curFound = true;
            }
            x += w;
            if (x > width) {
                s->m_rightCol = col;
                break;
            }
            ++col;
        }
        if (s->m_lockedCols > 0 && s->m_lockedWidth > 0) {
            CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
            pDC->MoveTo(s->m_lockedWidth - 1, y);
            pDC->LineTo(s->m_lockedWidth - 1, y + h);
            pDC->SelectObject(old);
        }
        maxX = std::max(maxX, std::min(x, width));
        y += h;
        if (row == s->m_lockedRows - 1 && s->m_lockedRows > 0) {
            CGdiObject* old = pDC->SelectStockObject(BLACK_PEN);
            pDC->MoveTo(0, y - 1);
            pDC->LineTo(width, y - 1);
            pDC->SelectObject(old);
        }
        if (y > height) {
            s->m_bottomRow = row;
            break;
        }
        if (row == s->m_rowCount - 1) {
            int next = s->m_rowCount;
            const int count = s->m_rowCount;
            m_grid->CheckRowTarget(&next);
            if (s->m_rowCount > count)
                m_redraw.AddRange(0, count, std::max(s->m_colCount - 1, 0), s->m_rowCount - 1);
        }
        ++row;
    }
    CBrush blank(m_grid->OnGetSectionColor(LSEC_CELLS));
    int colsEnd = 0;
    {
        int x = 0;
        for (int c = 0; c < s->m_colCount && x <= width; ++c) {
            if (c == s->m_lockedCols && c < s->m_leftCol)
                c = s->m_leftCol;
            if (c >= s->m_colCount)
                break;
            x += s->ColWidth(c);
        }
        colsEnd = x;
    }
    if (colsEnd < width) {
        CRect strip(colsEnd, 0, width, height);
        pDC->FillRect(&strip, &blank);
    }
    if (y < height) {
        CRect strip(0, y, std::min(colsEnd, width), height);
        pDC->FillRect(&strip, &blank);
    }
    if (!m_noFrameOnce && m_hasFocus && !m_grid->IsEditing() && curFound) {
        CRect frame = m_curRect;
        if (s->m_rowSelect) {
            frame.left = 0;
            frame.right = colsEnd < width ? colsEnd : (s->m_clipRowFrame ? width : colsEnd);
        }
        m_grid->OnDrawFocusFrame(pDC, &frame);
    }
    m_noFrameOnce = 0;
    if (oldFont)
        pDC->SelectObject(oldFont);
    (void)maxX;
}

void CLatticeCellArea::Update()
{
    if (!GetSafeHwnd() || !m_sheet->m_layoutEnabled || !m_grid->GetPaintMode())
        return;
    CLatticeSheetInfo* s = m_sheet;
    if (GetUpdateRect(nullptr, FALSE)) {
        // A paint is pending anyway: let it draw the whole picture.
        Invalidate(FALSE);
        UpdateWindow();
        m_redraw.Clear();
        return;
    }
    CRect client;
    GetClientRect(&client);
    int dx = 0, dy = 0;
    const bool hints = s->m_vHint || s->m_hHint;
    const int oldLeft = s->m_prevLeftCol, oldTop = s->m_prevTopRow;
    bool all = hints || oldLeft < 0 || oldTop < 0;
    if (!all && oldLeft != s->m_leftCol) {
        long long sum = 0;
        const int a = std::min(oldLeft, s->m_leftCol), b = std::max(oldLeft, s->m_leftCol);
        for (int c = a; c < b && sum <= client.Width(); ++c)
            sum += s->ColWidth(c);
        if (sum > client.Width())
            all = true;
        else
            dx = static_cast<int>(s->m_leftCol > oldLeft ? -sum : sum);
    }
    if (!all && oldTop != s->m_topRow) {
        long long sum = 0;
        const int a = std::min(oldTop, s->m_topRow), b = std::max(oldTop, s->m_topRow);
        if (s->m_uniformRows)
            sum = static_cast<long long>(b - a) * s->m_defaultRowHeight;
        else
            for (int r = a; r < b && sum <= client.Height(); ++r)
                sum += s->RowHeight(r);
        if (sum > client.Height())
            all = true;
        else
            dy = static_cast<int>(s->m_topRow > oldTop ? -sum : sum);
    }
    if (all) {
        ListAll();
    } else if (dx || dy) {
        CRect moved = client;
        if (dy && !dx)
            moved.top += s->m_lockedHeight;
        if (dx && !dy)
            moved.left += s->m_lockedWidth;
        CClientDC dc(this);
        ::ScrollDC(dc.GetSafeHdc(), dx, dy, &moved, &moved, nullptr, nullptr);
        const int lastCol = std::max(s->m_colCount - 1, 0);
        const int lastRow = std::max(s->m_rowCount - 1, 0);
        if (dx < 0)
            m_redraw.AddRange(std::max(s->m_rightCol - 1, 0), 0, lastCol, lastRow);
        if (dx > 0)
            m_redraw.AddRange(0, 0, oldLeft, lastRow);
        if (dy < 0)
            m_redraw.AddRange(0, std::max(s->m_bottomRow - 1, 0), lastCol, lastRow);
        if (dy > 0)
            m_redraw.AddRange(0, 0, lastCol, oldTop);
        if (s->m_lockedCols && dy)
            m_redraw.AddRange(0, 0, s->m_lockedCols - 1, lastRow);
        if (s->m_lockedRows && dx)
            m_redraw.AddRange(0, 0, lastCol, s->m_lockedRows - 1);
    }
    if (s->m_curCol >= 0 && s->m_curRow >= 0)
        m_redraw.AddRange(s->m_rowSelect ? 0 : s->m_curCol, s->m_curRow,
                          s->m_rowSelect ? std::max(s->m_colCount - 1, 0) : s->m_curCol, s->m_curRow);
    if (s->m_prevCurCol >= 0 && s->m_prevCurRow >= 0)
        m_redraw.AddRange(s->m_rowSelect ? 0 : s->m_prevCurCol, s->m_prevCurRow,
                          s->m_rowSelect ? std::max(s->m_colCount - 1, 0) : s->m_prevCurCol, s->m_prevCurRow);
    if (!m_redraw.IsEmpty()) {
        CClientDC dc(this);
        DrawCells(&dc);
        m_redraw.Clear();
    }
}

// -- mouse ------------------------------------------------------------------------

void CLatticeCellArea::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (::GetFocus() != GetSafeHwnd())
        SetFocus();
    if (m_grid->IsEditing())
        return;
    SetCapture();
    m_sheet->m_selectInput = LSI_MOUSE;
    m_sheet->m_selectKeys = nFlags;
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        m_grid->MoveCurrentTo(col, row);
        m_grid->GetCellRect(col, row, &rect);
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 1, &rect, &point);
        if (processed)
            m_typeTookPress = 1;
    } else {
        col = row = -1;
    }
    m_grid->OnCellClick(col, row, 1, &rect, &point, processed);
    m_sheet->m_selectInput = LSI_KEYBOARD;
    m_buttonDown = 1;
}

void CLatticeCellArea::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_buttonDown)
        return;
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        m_grid->GetCellRect(col, row, &rect);
        processed = m_grid->CellTypeAt(col, row)->OnLButton(col, row, 0, &rect, &point);
    } else {
        col = row = -1;
    }
    m_grid->OnCellClick(col, row, 0, &rect, &point, processed);
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    m_sheet->m_targetCol = m_sheet->m_curCol;
    m_sheet->m_targetRow = m_sheet->m_curRow;
    m_buttonDown = 0;
    m_typeTookPress = 0;
}

void CLatticeCellArea::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        m_grid->GetCellRect(col, row, &rect);
        processed = m_grid->CellTypeAt(col, row)->OnDoubleClick(col, row, &rect, &point);
    } else {
        col = row = -1;
    }
    m_grid->OnCellDoubleClick(col, row, &rect, &point, processed);
}

void CLatticeCellArea::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_grid->IsEditing())
        return;
    m_sheet->m_selectInput = LSI_KEEP;
    m_sheet->m_selectKeys = nFlags;
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        m_grid->MoveCurrentTo(col, row);
        m_grid->GetCellRect(col, row, &rect);
        processed = m_grid->CellTypeAt(col, row)->OnRButton(col, row, 1, &rect, &point);
    } else {
        col = row = -1;
    }
    m_grid->OnCellRightClick(col, row, 1, &rect, &point, processed);
    m_sheet->m_selectInput = LSI_KEYBOARD;
    if (m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(col, row, LSEC_CELLS, &screen);
    }
    m_buttonDown = 1;
}

void CLatticeCellArea::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    if (!m_buttonDown)
        return;
    int col = -1, row = -1;
    CRect rect(0, 0, 0, 0);
    int processed = 0;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        m_grid->GetCellRect(col, row, &rect);
        processed = m_grid->CellTypeAt(col, row)->OnRButton(col, row, 0, &rect, &point);
    } else {
        col = row = -1;
    }
    m_grid->OnCellRightClick(col, row, 0, &rect, &point, processed);
    m_sheet->m_targetCol = m_sheet->m_curCol;
    m_sheet->m_targetRow = m_sheet->m_curRow;
    m_buttonDown = 0;
}

void CLatticeCellArea::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_grid->IsEditing())
        return;
    CLatticeSheetInfo* s = m_sheet;
    if (m_typeTookPress) {
        const int processed = m_grid->CellTypeAt(s->m_curCol, s->m_curRow)->OnMouseMove(s->m_curCol, s->m_curRow, &point, nFlags);
        m_grid->OnCellMouseMove(s->m_curCol, s->m_curRow, &point, nFlags, processed);
        return;
    }
    s->m_selectInput = LSI_EXTEND;
    s->m_selectKeys = nFlags;
    int col = -1, row = -1;
    if (m_grid->CellFromPoint(point.x, point.y, &col, &row) == 0) {
        const int processed = m_grid->CellTypeAt(col, row)->OnMouseMove(col, row, &point, nFlags);
        m_grid->OnCellMouseMove(col, row, &point, nFlags, processed);
    }
    if ((nFlags & MK_LBUTTON) && m_buttonDown)
        DragLoop(nFlags, point);
    s->m_selectInput = LSI_KEYBOARD;
}

void CLatticeCellArea::DragLoop(UINT nFlags, CPoint point)
{
    CLatticeSheetInfo* s = m_sheet;
    for (int guard = 0; guard < 100000; ++guard) {
        if (!GetSafeHwnd())
            return;
        s->m_selectInput = LSI_EXTEND;
        s->m_selectKeys = nFlags;
        int col = -1, row = -1;
        const int cx = std::clamp<int>(point.x, 0, std::max(s->m_cellAreaWidth - 1, 0));
        const int cy = std::clamp<int>(point.y, 0, std::max(s->m_cellAreaHeight - 1, 0));
        if (m_grid->CellFromPoint(cx, cy, &col, &row) == 0) {
            const bool partial = col >= s->m_rightCol || row >= s->m_bottomRow;
            if (!s->m_dragLeavesView && partial)
                break;
            if (!s->m_lockedCols && !s->m_lockedRows) {
                m_grid->MoveCurrentTo(col, row);
            } else {
                if (col < s->m_lockedCols && s->m_targetCol >= s->m_lockedCols)
                    m_grid->MoveColBy(LMV_BACK);
                else
                    m_grid->GotoCol(col);
                if (row < s->m_lockedRows && s->m_targetRow >= s->m_lockedRows)
                    m_grid->MoveRowBy(LMV_BACK);
                else
                    m_grid->GotoRow(row);
            }
        }
        bool scrolled = false;
        auto step = [&](int distance, int unit) {
            if (s->m_dragExponent <= 0)
                return 1;
            const double n = 1.0 + static_cast<double>(distance) / std::max(unit, 1);
            return std::max(1, static_cast<int>(std::pow(n, s->m_dragExponent)));
        };
        if (point.x < 0) {
            const int k = step(-point.x, s->m_defaultColWidth);
            if (k == 1) m_grid->MoveColBy(LMV_BACK); else m_grid->GotoCol(s->m_targetCol - k);
            scrolled = true;
        } else if (point.x >= s->m_cellAreaWidth) {
            const int k = step(point.x - s->m_cellAreaWidth, s->m_defaultColWidth);
            if (k == 1) m_grid->MoveColBy(LMV_FORWARD); else m_grid->GotoCol(s->m_targetCol + k);
            scrolled = true;
        }
        if (point.y < 0) {
            const int k = step(-point.y, s->m_defaultRowHeight);
            if (k == 1) m_grid->MoveRowBy(LMV_BACK); else m_grid->GotoRow(s->m_targetRow - k);
            scrolled = true;
        } else if (point.y >= s->m_cellAreaHeight) {
            const int k = step(point.y - s->m_cellAreaHeight, s->m_defaultRowHeight);
            if (k == 1) m_grid->MoveRowBy(LMV_FORWARD); else m_grid->GotoRow(s->m_targetRow + k);
            scrolled = true;
        }
        if (!scrolled)
            break;
        if (s->m_dragDelay > 0 && s->m_dragExponent <= 0)
            Sleep(static_cast<DWORD>(s->m_dragDelay));
        MSG msg;
        bool stop = false;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP || msg.message == WM_QUIT) {
                stop = true;
                break;
            }
            ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (stop || GetKeyState(VK_LBUTTON) >= 0)
            break;
    }
    s->m_selectInput = LSI_KEYBOARD;
}

BOOL CLatticeCellArea::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    m_sheet->m_selectInput = LSI_NONE;
    const int rows = -3 * zDelta / 120;
    if (rows)
        m_grid->SetTopRow(m_sheet->m_topRow + rows);
    m_sheet->m_selectInput = LSI_KEYBOARD;
    return TRUE;
}

// -- keyboard ---------------------------------------------------------------------

void CLatticeCellArea::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_sheet->m_selectInput = LSI_KEYBOARD;
    CLatticeSheetInfo* s = m_sheet;
    int stepSize = 1;
    if (s->m_keyDivisor > 0) {
        ++m_keyRepeat;
        const int k = m_keyRepeat / s->m_keyDivisor;
        stepSize = k * k * k + 1;
        if (k == 0 && m_keyRepeat > 1 && s->m_keyDelay > 0)
            Sleep(static_cast<DWORD>(s->m_keyDelay));
    }
    UINT key = nChar;
    const int processed = m_grid->CellTypeAt(s->m_curCol, s->m_curRow)->OnKeyDown(s->m_curCol, s->m_curRow, &key);
    m_grid->OnGridKeyDown(&key, processed);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int cc = s->m_curCol, cr = s->m_curRow;
    auto jump = [&](int tc, int tr, bool cols, int dir) {
        int oc = tc, orow = tr;
        if (tc >= 0 && tr >= 0 && tc < s->m_colCount && tr < s->m_rowCount && s->m_joins &&
            m_grid->GetJoinOrigin(&oc, &orow) == 0 && (oc != tc || orow != tr)) {
            m_grid->MoveCurrentTo(oc, orow);
            return;
        }
        (void)dir;
        if (cols)
            m_grid->GotoCol(tc);
        else
            m_grid->GotoRow(tr);
    };
    switch (key) {
    case VK_LEFT: jump(s->m_targetCol - stepSize, cr, true, -1); break;
    case VK_RIGHT: {
        int from = s->m_targetCol;
        int c1, r1, c2, r2;
        if (!m_grid->GetJoinRange(cc, cr, &c1, &r1, &c2, &r2))
            from = c2;
        jump(from + stepSize, cr, true, +1);
        break;
    }
    case VK_UP: jump(cc, s->m_targetRow - stepSize, false, -1); break;
    case VK_DOWN: {
        int from = s->m_targetRow;
        int c1, r1, c2, r2;
        if (!m_grid->GetJoinRange(cc, cr, &c1, &r1, &c2, &r2))
            from = r2;
        jump(cc, from + stepSize, false, +1);
        break;
    }
    case VK_PRIOR: m_grid->MoveRowBy(LMV_PAGEBACK); break;
    case VK_NEXT: m_grid->MoveRowBy(LMV_PAGEFORWARD); break;
    case VK_HOME: if (ctrl) m_grid->MoveRowBy(LMV_FIRST); else m_grid->MoveColBy(LMV_FIRST); break;
    case VK_END: if (ctrl) m_grid->MoveRowBy(LMV_LAST); else m_grid->MoveColBy(LMV_LAST); break;
    default: break;
    }
}

void CLatticeCellArea::KeyMove(UINT /*key*/) {}

void CLatticeCellArea::OnKeyUp(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_keyRepeat = 0;
    UINT key = nChar;
    CLatticeSheetInfo* s = m_sheet;
    const int processed = m_grid->CellTypeAt(s->m_curCol, s->m_curRow)->OnKeyUp(s->m_curCol, s->m_curRow, &key);
    m_grid->OnGridKeyUp(&key, processed);
}

void CLatticeCellArea::OnChar(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    UINT key = nChar;
    CLatticeSheetInfo* s = m_sheet;
    const int processed = m_grid->CellTypeAt(s->m_curCol, s->m_curRow)->OnChar(s->m_curCol, s->m_curRow, &key);
    m_grid->OnGridChar(&key, processed);
}

void CLatticeCellArea::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    m_hasFocus = 1;
    m_typeTookPress = 0;
    m_noFrameOnce = 0;
    m_grid->OnSectionFocus(LSEC_CELLS);
    CLatticeSheetInfo* s = m_sheet;
    if (s->m_curCol >= 0 && s->m_curRow >= 0 && s->m_layoutEnabled) {
        m_redraw.AddRange(s->m_rowSelect ? 0 : s->m_curCol, s->m_curRow,
                          s->m_rowSelect ? std::max(s->m_colCount - 1, 0) : s->m_curCol, s->m_curRow);
        CClientDC dc(this);
        DrawCells(&dc);
        m_redraw.Clear();
    }
}

void CLatticeCellArea::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    m_hasFocus = 0;
    m_grid->OnFocusLost(LSEC_CELLS, pNewWnd);
    CLatticeSheetInfo* s = m_sheet;
    if (s->m_curCol >= 0 && s->m_curRow >= 0 && s->m_layoutEnabled && GetSafeHwnd())
        RedrawCell(s->m_curCol, s->m_curRow);
}

int CLatticeCellArea::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    return MA_ACTIVATE;
}

BOOL CLatticeCellArea::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    ::SetCursor(m_sheet->m_arrow);
    return TRUE;
}

UINT CLatticeCellArea::OnGetDlgCode()
{
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(GetSafeHwnd(), focus))
        return DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    return static_cast<UINT>(Default()) | DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

void CLatticeCellArea::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    m_grid->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos),
                        reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr));
}

void CLatticeCellArea::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    m_grid->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos),
                        reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->GetSafeHwnd() : nullptr));
}
