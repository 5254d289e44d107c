#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

#include <algorithm>
#include <cmath>

// -- vertical bar ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeVScrollBar, CScrollBar)
    ON_WM_CREATE()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int CLatticeVScrollBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_sheet && m_sheet->m_vHint)
        EnableToolTips(TRUE);
    return 0;
}

void CLatticeVScrollBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_grid && m_sheet && m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(0, 0, LSEC_VSCROLL, &screen);
    }
    CScrollBar::OnRButtonDown(nFlags, point);
}

void CLatticeVScrollBar::Update()
{
    CLatticeSheetInfo* s = m_sheet;
    if (!s || !s->m_layoutEnabled || !GetSafeHwnd())
        return;
    const bool buttons = s->m_vTracking == 2;
    if (s->m_maxTopRow != m_lastMax || s->m_vTracking != m_lastMode || s->m_lockedRows != m_lastLocked) {
        m_lastMax = s->m_maxTopRow;
        m_lastMode = s->m_vTracking;
        m_lastLocked = s->m_lockedRows;
        SCROLLINFO si {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        if (s->m_maxTopRow > 1000) {
            m_scale = 1000.0 / s->m_maxTopRow;
            m_inverse = s->m_maxTopRow * 0.001;
            si.nMin = 0;
            si.nMax = buttons ? 2 : 1000;
            si.nPage = buttons ? 0 : 1;
            SetScrollInfo(&si, FALSE);
        } else {
            m_scale = m_inverse = 1.0;
            if (buttons) {
                si.nMin = 0;
                si.nMax = 2;
                si.nPage = 0;
                SetScrollInfo(&si, FALSE);
                SetScrollPos(1, FALSE);
            } else {
                const int page = s->m_cellAreaHeight / std::max(s->m_defaultRowHeight, 1);
                si.nMin = s->m_lockedRows;
                si.nMax = s->m_maxTopRow + page - 1;
                si.nPage = static_cast<UINT>(std::max(page, 0));
                SetScrollInfo(&si, FALSE);
            }
        }
        Invalidate(FALSE);
        SetScrollPos(buttons ? 1 : static_cast<int>(s->m_topRow * m_scale), TRUE);
    } else if (s->m_topRow != s->m_prevTopRow || GetScrollPos() != static_cast<int>(s->m_topRow * m_scale)) {
        SetScrollPos(buttons ? 1 : static_cast<int>(s->m_topRow * m_scale), TRUE);
    }
}

void CLatticeVScrollBar::HandleScroll(UINT code, UINT pos)
{
    CLatticeSheetInfo* s = m_sheet;
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (area->GetSafeHwnd() && ::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    s->m_selectInput = LSI_NONE;
    const int row = static_cast<int>(static_cast<int>(pos) * m_inverse);
    switch (code) {
    case SB_LINEUP: m_grid->ScrollRows(LMV_BACK); break;
    case SB_LINEDOWN: m_grid->ScrollRows(LMV_FORWARD); break;
    case SB_PAGEUP: m_grid->ScrollRows(LMV_PAGEBACK); break;
    case SB_PAGEDOWN: m_grid->ScrollRows(LMV_PAGEFORWARD); break;
    case SB_THUMBPOSITION:
        if (s->m_vHint)
            m_grid->GetHintWnd()->Hide();
        m_grid->SetTopRow(row);
        break;
    case SB_THUMBTRACK:
        if (s->m_vTracking == 1)
            m_grid->SetTopRow(row);
        m_trackedRow = row;
        if (s->m_vHint) {
            CString text;
            text.Format("%d", row + 1);
            m_grid->OnVScrollTip(row, &text);
            CPoint p;
            ::GetCursorPos(&p);
            m_grid->ScreenToClient(&p);
            CLatticeHintWnd* hint = m_grid->GetHintWnd();
            hint->SetPlacement(LHP_RIGHT | LHP_VCENTER);
            hint->SetText(text, FALSE);
            hint->MoveTo(s->m_rects[5].left - 1, p.y, 40);
        }
        break;
    case SB_TOP: m_grid->ScrollRows(LMV_FIRST); break;
    case SB_BOTTOM: m_grid->ScrollRows(LMV_LAST); break;
    default: break;
    }
    s->m_selectInput = LSI_KEYBOARD;
}

// -- horizontal bar -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeHScrollBar, CScrollBar)
    ON_WM_CREATE()
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

int CLatticeHScrollBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CScrollBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_sheet && m_sheet->m_hHint)
        EnableToolTips(TRUE);
    return 0;
}

void CLatticeHScrollBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_grid && m_sheet && m_sheet->m_contextMenu) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_grid->OpenContextMenu(0, 0, LSEC_HSCROLL, &screen);
    }
    CScrollBar::OnRButtonDown(nFlags, point);
}

void CLatticeHScrollBar::Update()
{
    CLatticeSheetInfo* s = m_sheet;
    if (!s || !s->m_layoutEnabled || !GetSafeHwnd())
        return;
    if (s->m_maxLeftCol != m_lastMax || s->m_lockedCols != m_lastLocked || s->m_cellAreaWidth != m_lastWidth) {
        m_lastMax = s->m_maxLeftCol;
        m_lastLocked = s->m_lockedCols;
        m_lastWidth = s->m_cellAreaWidth;
        const int page = (s->m_cellAreaWidth - s->m_lockedWidth) / std::max(s->m_defaultColWidth, 1);
        SCROLLINFO si {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE;
        si.nMin = 0;
        si.nMax = std::max(s->m_maxLeftCol - s->m_lockedCols + page - 1, 0);
        si.nPage = static_cast<UINT>(std::max(page, 0));
        SetScrollInfo(&si, FALSE);
        const RECT& r = s->m_rects[6];
        if (r.bottom - r.top == 0 && s->m_maxLeftCol > s->m_lockedCols)
            m_grid->RecalcLayout();
    }
    SetScrollPos(s->m_leftCol - s->m_lockedCols, TRUE);
    Invalidate(FALSE);
}

void CLatticeHScrollBar::HandleScroll(UINT code, UINT pos)
{
    CLatticeSheetInfo* s = m_sheet;
    CLatticeCellArea* area = m_grid->GetCellArea();
    if (area->GetSafeHwnd() && ::GetFocus() != area->GetSafeHwnd())
        area->SetFocus();
    s->m_selectInput = LSI_NONE;
    const int col = s->m_lockedCols + static_cast<int>(pos);
    switch (code) {
    case SB_LINELEFT: m_grid->ScrollCols(LMV_BACK); break;
    case SB_LINERIGHT: m_grid->ScrollCols(LMV_FORWARD); break;
    case SB_PAGELEFT: m_grid->ScrollCols(LMV_PAGEBACK); break;
    case SB_PAGERIGHT: m_grid->ScrollCols(LMV_PAGEFORWARD); break;
    case SB_THUMBPOSITION:
        if (s->m_hHint)
            m_grid->GetHintWnd()->Hide();
        m_grid->SetLeftCol(col);
        break;
    case SB_THUMBTRACK:
        if (s->m_hTracking == 1)
            m_grid->SetLeftCol(col);
        m_trackedCol = col;
        if (s->m_hHint) {
            CString text;
            text.Format("%d", col + 1);
            m_grid->OnHScrollTip(col, &text);
            CPoint p;
            ::GetCursorPos(&p);
            m_grid->ScreenToClient(&p);
            CLatticeHintWnd* hint = m_grid->GetHintWnd();
            hint->SetPlacement(LHP_HCENTER | LHP_BOTTOM);
            hint->SetText(text, FALSE);
            hint->MoveTo(p.x, s->m_rects[6].top - 1, 20);
        }
        break;
    case SB_LEFT: m_grid->ScrollCols(LMV_FIRST); break;
    case SB_RIGHT: m_grid->ScrollCols(LMV_LAST); break;
    default: break;
    }
    s->m_selectInput = LSI_KEYBOARD;
}

// -- sheet tabs -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeSheetTabs, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

int CLatticeSheetTabs::ArrowWidth() const { return 2 * GetSystemMetrics(SM_CXHSCROLL); }

int CLatticeSheetTabs::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 1, ArrowWidth(), 1), this, 100);
    return 0;
}

void CLatticeSheetTabs::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_bar.GetSafeHwnd())
        m_bar.MoveWindow(0, 1, ArrowWidth(), std::max(cy - 1, 0));
    RecalcScroll();
}

void CLatticeSheetTabs::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_LINELEFT && m_offset >= 1)
        m_offset = std::max(m_offset - 5, 0);
    else if (nSBCode == SB_LINERIGHT && m_offset < m_maxOffset - 5)
        m_offset += 5;
    Invalidate(FALSE);
    CWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CLatticeSheetTabs::Rebuild()
{
    if (!m_font.GetSafeHandle())
        m_font.CreateFont(14, 0, 0, 0, 500, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    m_count = std::min(m_grid->GetNumberSheets(), kMaxTabs);
    CClientDC dc(this);
    CGdiObject* old = dc.SelectObject(static_cast<CGdiObject*>(&m_font));
    for (int i = 0; i < m_count; ++i) {
        m_labels[i] = m_grid->SheetAt(i)->m_label;
        m_widths[i] = dc.GetTextExtent(m_labels[i]).cx + 20;
        m_sheets[i] = i;
    }
    dc.SelectObject(old);
    m_current = m_grid->GetCurrentSheet();
    RecalcScroll();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

int CLatticeSheetTabs::RecalcScroll()
{
    if (m_count == 0)
        return 1;
    int sum = 0;
    for (int i = 0; i < m_count; ++i)
        sum += m_widths[i];
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    const int over = sum + ArrowWidth() - client.Width();
    m_maxOffset = over < 1 ? 0 : over + 20;
    return 0;
}

void CLatticeSheetTabs::SetStripWidth(int width)
{
    for (int i = 0; i < m_grid->GetNumberSheets(); ++i)
        m_grid->SheetAt(i)->m_tabStripWidth = std::max(width, 40);
    m_grid->RecalcLayout();
}

BOOL CLatticeSheetTabs::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

int CLatticeSheetTabs::TabAt(int px) const
{
    int x = ArrowWidth() - m_offset;
    for (int i = 0; i < m_count; ++i) {
        if (px >= x && px < x + m_widths[i] + 2)
            return i;
        x += m_widths[i];
    }
    return -1;
}

void CLatticeSheetTabs::OnPaint()
{
    CPaintDC dc(this);
    if (!m_sheet || !m_sheet->m_layoutEnabled)
        return;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CGdiObject* old = dc.SelectObject(static_cast<CGdiObject*>(&m_font));
    dc.SetBkMode(TRANSPARENT);
    auto drawTab = [&](int i, int x, bool current) {
        const int right = x + m_widths[i];
        POINT pts[4] = {{x, client.top}, {x + 7, client.bottom - 1}, {right + 2, client.bottom - 1}, {right + 9, client.top}};
        CBrush fill(current ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
        CGdiObject* oldBrush = dc.SelectObject(static_cast<CGdiObject*>(&fill));
        dc.Polygon(pts, 4);
        dc.SelectObject(oldBrush);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.TextOut(x + 10, client.top + 1, m_labels[i]);
        if (current) {
            CPen pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOW));
            CGdiObject* oldPen = dc.SelectObject(static_cast<CGdiObject*>(&pen));
            dc.MoveTo(x + 1, client.top);
            dc.LineTo(right + 9, client.top);
            dc.SelectObject(oldPen);
        }
    };
    int x = ArrowWidth() - m_offset;
    int curX = x;
    for (int i = 0; i < m_count; ++i) {
        if (i == m_current)
            curX = x;
        else
            drawTab(i, x, false);
        x += m_widths[i];
    }
    if (m_current < m_count)
        drawTab(m_current, curX, true);
    const COLORREF edge[6] = {RGB(0, 0, 0), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE),
                              GetSysColor(COLOR_BTNFACE), RGB(255, 255, 255), GetSysColor(COLOR_BTNFACE)};
    for (int k = 0; k < 6; ++k) {
        CPen pen(PS_SOLID, 1, edge[k]);
        CGdiObject* oldPen = dc.SelectObject(static_cast<CGdiObject*>(&pen));
        dc.MoveTo(client.right - 1 - k, client.top);
        dc.LineTo(client.right - 1 - k, client.bottom);
        dc.SelectObject(oldPen);
    }
    if (m_bar.GetSafeHwnd())
        m_bar.RedrawWindow();
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(client.left, client.top);
    dc.LineTo(client.right - 6, client.top);
    dc.SelectObject(oldPen);
    dc.SelectObject(old);
}

void CLatticeSheetTabs::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_splitterHot) {
        SetCapture();
        m_splitterDrag = 1;
        return;
    }
    const int tab = TabAt(point.x);
    if (tab >= 0) {
        m_current = tab;
        int x = ArrowWidth() - m_offset;
        for (int i = 0; i < tab; ++i)
            x += m_widths[i];
        CRect client;
        GetClientRect(&client);
        if (x - 5 < ArrowWidth())
            m_offset = std::max(0, m_offset - (ArrowWidth() - (x - 5)));
        const int right = x + m_widths[tab];
        if (right + 19 > client.right)
            m_offset = std::min(m_maxOffset, m_offset + (right + 19 - client.right));
        Invalidate(FALSE);
        m_grid->OnSheetTabClick(m_sheets[tab]);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CLatticeSheetTabs::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (::GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    m_splitterDrag = 0;
    CWnd::OnLButtonUp(nFlags, point);
}

void CLatticeSheetTabs::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_splitterDrag) {
        SetStripWidth(point.x);
        return;
    }
    CRect client;
    GetClientRect(&client);
    m_splitterHot = point.x > client.right - 7;
    CWnd::OnMouseMove(nFlags, point);
}

void CLatticeSheetTabs::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!m_sheet->m_contextMenu)
        return;
    CPoint screen = point;
    ClientToScreen(&screen);
    m_grid->OpenContextMenu(TabAt(point.x), 0, LSEC_TABS, &screen);
}

BOOL CLatticeSheetTabs::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    // The cursor is set before the move that would mark the splitter hot
    // arrives: look at where the pointer is now.
    if (!m_splitterDrag) {
        CPoint p;
        ::GetCursorPos(&p);
        ScreenToClient(&p);
        CRect client;
        GetClientRect(&client);
        m_splitterHot = p.x > client.right - 7;
    }
    ::SetCursor(m_splitterHot ? m_sheet->m_sizeWE : LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

// -- hint window ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLatticeHintWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CLatticeHintWnd::CreateHint(CLatticeCtrl* grid, HBRUSH background)
{
    m_grid = grid;
    WNDCLASS wc {};
    if (!::GetClassInfo(AfxGetInstanceHandle(), "HintWnd", &wc)) {
        wc.style = CS_SAVEBITS | CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = background ? background : GetSysColorBrush(COLOR_INFOBK);
        wc.lpszClassName = "HintWnd";
        if (!AfxRegisterClass(&wc))
            return 0;
    }
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "HintWnd", "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                  grid->GetSafeHwnd(), nullptr))
        return 0;
    CClientDC dc(this);
    m_lineHeight = dc.GetTextExtent("X", 1).cy + 2;
    return 1;
}

void CLatticeHintWnd::SetText(LPCTSTR text, BOOL redraw)
{
    m_text = text ? text : "";
    if (redraw && GetSafeHwnd())
        Invalidate();
}

RECT CLatticeHintWnd::PlaceFor(int x, int y, int minWidth)
{
    int width = minWidth;
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        width = std::max<int>(dc.GetTextExtent(m_text).cx + 4, minWidth);
    } else {
        width = std::max<int>(static_cast<int>(m_text.GetLength()) * 7 + 4, minWidth);
    }
    const int height = m_lineHeight;
    int left = (m_placement & LHP_HCENTER) ? x - width / 2 : (m_placement & LHP_RIGHT) ? x - width : x;
    int top = (m_placement & LHP_VCENTER) ? y - height / 2 : (m_placement & LHP_BOTTOM) ? y - height : y;
    CRect client(0, 0, 0, 0);
    if (m_grid && m_grid->GetSafeHwnd())
        m_grid->GetClientRect(&client);
    if (left + width > client.right)
        left = client.right - width;
    if (top + height > client.bottom)
        top = client.bottom - height;
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    return {left, top, left + width, top + height};
}

void CLatticeHintWnd::MoveTo(int x, int y, int minWidth)
{
    CRect r = PlaceFor(x, y, minWidth);
    if (!GetSafeHwnd())
        return;
    m_grid->ClientToScreen(&r);
    ShowWindow(SW_HIDE);
    SetWindowPos(&CWnd::wndTopMost, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNA);
    UpdateWindow();
}

void CLatticeHintWnd::Hide()
{
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
}

void CLatticeHintWnd::Show()
{
    if (GetSafeHwnd() && !IsWindowVisible())
        ShowWindow(SW_SHOWNA);
}

void CLatticeHintWnd::OnPaint()
{
    CPaintDC dc(this);
    if (!m_grid || !m_grid->Sheet()->m_layoutEnabled)
        return;
    CRect client;
    GetClientRect(&client);
    dc.SetTextColor(m_fore);
    dc.SetBkColor(m_back);
    dc.SetBkMode(OPAQUE);
    dc.FillSolidRect(&client, m_back);
    dc.DrawText(m_text, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
