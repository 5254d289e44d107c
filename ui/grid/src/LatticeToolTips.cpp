// The cell area's tool tips, written against the tool tip control's
// messages: the hit test that reports a tool once the pointer rests on one
// cell, and the text request (TTN_NEEDTEXT) answered from the grid's
// OnGetTipText with the width and delays the grid wants.
#include "grid/LatticeCommonControls.h"
#include "grid/LatticeCtrl.h"
#include "grid/LatticeWindows.h"

namespace {

// The cell of the last hit test, shared by every grid.
struct LastHit {
    HWND area = nullptr;
    int col = -1;
    int row = -1;
};
LastHit g_lastHit;

// The window as its own tool, its text asked for when the tip shows.
INT_PTR ReportTool(HWND hwnd, TOOLINFO* pTI)
{
    if (pTI) {
        pTI->hwnd = hwnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hwnd);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return static_cast<INT_PTR>(reinterpret_cast<UINT_PTR>(hwnd) & 0x7fffffff);
}

} // namespace

int CLatticeCellArea::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_sheet && m_sheet->m_toolTips)
        EnableToolTips(TRUE);
    return 0;
}

INT_PTR CLatticeCellArea::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int col = -1, row = -1;
    if (!m_grid || m_grid->CellFromPoint(point.x, point.y, &col, &row) != 0) {
        g_lastHit = LastHit();
        return -1;
    }
    if (g_lastHit.area != GetSafeHwnd() || g_lastHit.col != col || g_lastHit.row != row) {
        g_lastHit = {GetSafeHwnd(), col, row};
        return -1;
    }
    return ReportTool(GetSafeHwnd(), pTI);
}

BOOL CLatticeCellArea::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr || hdr->code != TTN_NEEDTEXT)
        return CWnd::OnNotify(wParam, lParam, pResult);
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    int col = -1, row = -1;
    m_tipText.Empty();
    tip->szText[0] = 0;
    tip->lpszText = tip->szText;
    if (m_grid->CellFromPoint(p.x, p.y, &col, &row) == 0) {
        CString text;
        if (m_grid->OnGetTipText(col, row, LSEC_CELLS, &text) == 1) {
            m_tipText = text;
            tip->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_tipText));
            if (hdr->hwndFrom) {
                ::SendMessage(hdr->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
                ::SendMessage(hdr->hwndFrom, TTM_SETDELAYTIME, TTDT_AUTOPOP, 32767);
                ::SendMessage(hdr->hwndFrom, TTM_SETDELAYTIME, TTDT_INITIAL, 200);
                ::SendMessage(hdr->hwndFrom, TTM_SETDELAYTIME, TTDT_RESHOW, 200);
            }
        }
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// -- the headings and the corner --------------------------------------------------------

int CLatticeTopHeading::TipSection() const { return LSEC_TOPHEADING; }
int CLatticeSideHeading::TipSection() const { return LSEC_SIDEHEADING; }
int CLatticeCornerButton::TipSection() const { return LSEC_CORNER; }

INT_PTR CLatticeHeading::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    int col = -1, row = -1;
    if (!m_grid || !TipCell(point, &col, &row)) {
        m_tipCol = m_tipRow = -2;
        return -1;
    }
    if (m_tipCol != col || m_tipRow != row) {
        m_tipCol = col;
        m_tipRow = row;
        return -1;
    }
    return ReportTool(GetSafeHwnd(), pTI);
}

BOOL CLatticeHeading::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr || hdr->code != TTN_NEEDTEXT)
        return CWnd::OnNotify(wParam, lParam, pResult);
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    tip->szText[0] = 0;
    tip->lpszText = tip->szText;
    m_tipText.Empty();
    int col = -1, row = -1;
    CString text;
    // The tool tip's width and delays stay as they are for headings.
    if (m_grid && TipCell(p, &col, &row) && m_grid->OnGetTipText(col, row, TipSection(), &text) == 1) {
        m_tipText = text;
        tip->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_tipText));
    }
    if (pResult)
        *pResult = 0;
    return TRUE;
}

// -- the scroll bars ----------------------------------------------------------------------

namespace {

// Answers TTN_NEEDTEXT with `text`, kept alive in `store` while it shows.
BOOL AnswerTip(LPARAM lParam, const CString& text, CString& store, LRESULT* pResult)
{
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
    store = text;
    tip->szText[0] = 0;
    tip->lpszText = const_cast<LPSTR>(static_cast<LPCTSTR>(store));
    if (pResult)
        *pResult = 0;
    return TRUE;
}

bool IsTipRequest(LPARAM lParam)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    return hdr && hdr->code == TTN_NEEDTEXT;
}

} // namespace

INT_PTR CLatticeVScrollBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CRect client;
    GetClientRect(&client);
    if (!m_grid || !m_sheet || !m_sheet->m_vHint || !client.PtInRect(point))
        return -1;
    return ReportTool(GetSafeHwnd(), pTI);
}

BOOL CLatticeVScrollBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!IsTipRequest(lParam) || !m_grid)
        return CScrollBar::OnNotify(wParam, lParam, pResult);
    const int row = m_sheet->m_topRow;
    CString text;
    text.Format("%d", row + 1);
    m_grid->OnVScrollTip(row, &text);
    return AnswerTip(lParam, text, m_tipText, pResult);
}

INT_PTR CLatticeHScrollBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CRect client;
    GetClientRect(&client);
    if (!m_grid || !m_sheet || !m_sheet->m_hHint || !client.PtInRect(point))
        return -1;
    return ReportTool(GetSafeHwnd(), pTI);
}

BOOL CLatticeHScrollBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (!IsTipRequest(lParam) || !m_grid)
        return CScrollBar::OnNotify(wParam, lParam, pResult);
    const int col = m_sheet->m_leftCol;
    CString text;
    text.Format("%d", col + 1);
    m_grid->OnHScrollTip(col, &text);
    return AnswerTip(lParam, text, m_tipText, pResult);
}
