// CReBarCtrl, the rebar's messages, and CReBar, the rebar as a control bar
// of a frame: laid out along the top as high as its bands, the frame laid
// out again when the bands change the height.
#include "mfc/CommonControls2.h"

#include "mfc/Frame.h"
#include "mfc/MessageMap.h"

IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CReBar, CControlBar)

// -- CReBarCtrl ----------------------------------------------------------------------------------------
CReBarCtrl::~CReBarCtrl() = default;

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(REBARCLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID);
}

UINT CReBarCtrl::GetBandCount() const { return static_cast<UINT>(SendMessage(RB_GETBANDCOUNT)); }
BOOL CReBarCtrl::GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const
{
    return static_cast<BOOL>(SendMessage(RB_GETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::SetBandInfo(UINT uBand, REBARBANDINFO* prbbi)
{
    return static_cast<BOOL>(SendMessage(RB_SETBANDINFO, uBand, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::InsertBand(UINT uIndex, REBARBANDINFO* prbbi)
{
    return static_cast<BOOL>(SendMessage(RB_INSERTBAND, uIndex, reinterpret_cast<LPARAM>(prbbi)));
}
BOOL CReBarCtrl::DeleteBand(UINT uBand) { return static_cast<BOOL>(SendMessage(RB_DELETEBAND, uBand)); }
UINT CReBarCtrl::GetBarHeight() const { return static_cast<UINT>(SendMessage(RB_GETBARHEIGHT)); }
UINT CReBarCtrl::GetRowCount() const { return static_cast<UINT>(SendMessage(RB_GETROWCOUNT)); }
UINT CReBarCtrl::GetRowHeight(UINT uRow) const { return static_cast<UINT>(SendMessage(RB_GETROWHEIGHT, uRow)); }
int CReBarCtrl::IDToIndex(UINT uBandID) const { return static_cast<int>(SendMessage(RB_IDTOINDEX, uBandID)); }
BOOL CReBarCtrl::MoveBand(UINT uFrom, UINT uTo) { return static_cast<BOOL>(SendMessage(RB_MOVEBAND, uFrom, uTo)); }
BOOL CReBarCtrl::ShowBand(UINT uBand, BOOL fShow) { return static_cast<BOOL>(SendMessage(RB_SHOWBAND, uBand, fShow)); }
BOOL CReBarCtrl::GetRect(UINT uBand, LPRECT prc) const
{
    return static_cast<BOOL>(SendMessage(RB_GETRECT, uBand, reinterpret_cast<LPARAM>(prc)));
}
void CReBarCtrl::GetBandBorders(UINT uBand, LPRECT prc) const
{
    SendMessage(RB_GETBANDBORDERS, uBand, reinterpret_cast<LPARAM>(prc));
}
int CReBarCtrl::HitTest(RBHITTESTINFO* prbht)
{
    return static_cast<int>(SendMessage(RB_HITTEST, 0, reinterpret_cast<LPARAM>(prbht)));
}
void CReBarCtrl::MinimizeBand(UINT uBand) { SendMessage(RB_MINIMIZEBAND, uBand); }
void CReBarCtrl::MaximizeBand(UINT uBand) { SendMessage(RB_MAXIMIZEBAND, uBand); }
BOOL CReBarCtrl::GetBarInfo(REBARINFO* prbi) const
{
    return static_cast<BOOL>(SendMessage(RB_GETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}
BOOL CReBarCtrl::SetBarInfo(REBARINFO* prbi)
{
    return static_cast<BOOL>(SendMessage(RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(prbi)));
}
COLORREF CReBarCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(RB_GETBKCOLOR)); }
COLORREF CReBarCtrl::SetBkColor(COLORREF clr)
{
    return static_cast<COLORREF>(SendMessage(RB_SETBKCOLOR, 0, static_cast<LPARAM>(clr)));
}
COLORREF CReBarCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(RB_GETTEXTCOLOR)); }
COLORREF CReBarCtrl::SetTextColor(COLORREF clr)
{
    return static_cast<COLORREF>(SendMessage(RB_SETTEXTCOLOR, 0, static_cast<LPARAM>(clr)));
}
CWnd* CReBarCtrl::SetOwner(CWnd* pWnd)
{
    return CWnd::FromHandle(
        reinterpret_cast<HWND>(SendMessage(RB_SETPARENT, reinterpret_cast<WPARAM>(pWnd ? pWnd->GetSafeHwnd() : nullptr))));
}
void CReBarCtrl::BeginDrag(UINT uBand, DWORD dwPos) { SendMessage(RB_BEGINDRAG, uBand, static_cast<LPARAM>(static_cast<int>(dwPos))); }
void CReBarCtrl::DragMove(DWORD dwPos) { SendMessage(RB_DRAGMOVE, 0, static_cast<LPARAM>(static_cast<int>(dwPos))); }
void CReBarCtrl::EndDrag() { SendMessage(RB_ENDDRAG); }
BOOL CReBarCtrl::SizeToRect(CRect& rect)
{
    return static_cast<BOOL>(SendMessage(RB_SIZETORECT, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect))));
}

// -- CReBar ------------------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CReBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CReBar::CReBar()
{
    SetBorders();
}

CReBar::~CReBar()
{
    m_rebarCtrl.m_hWnd = nullptr;
}

BOOL CReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame places the bar: the control neither sizes nor aligns itself.
    const DWORD style = (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    CRect rect(0, 0, 100, 10);
    if (pParentWnd)
        pParentWnd->GetClientRect(&rect);
    rect.bottom = rect.top + 10;
    return CWnd::Create(REBARCLASSNAME, nullptr, style, rect, pParentWnd, nID);
}

CReBarCtrl& CReBar::GetReBarCtrl() const
{
    // The bar's window is the rebar control itself.
    m_rebarCtrl.m_hWnd = m_hWnd;
    return m_rebarCtrl;
}

BOOL CReBar::AddBarCommon(CWnd* pBar, REBARBANDINFO* pRBBI)
{
    if (!pBar || !pBar->GetSafeHwnd())
        return FALSE;
    CRect rect;
    pBar->GetWindowRect(&rect);
    CSize size = rect.Size();
    if (auto* bar = dynamic_cast<CControlBar*>(pBar))
        size = bar->CalcFixedLayout(FALSE, (m_dwStyle & CBRS_ORIENT_HORZ) != 0);
    pRBBI->fMask |= RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_ID;
    pRBBI->hwndChild = pBar->GetSafeHwnd();
    pRBBI->cxMinChild = static_cast<UINT>(size.cx);
    pRBBI->cyMinChild = static_cast<UINT>(size.cy);
    pRBBI->cx = static_cast<UINT>(size.cx);
    pRBBI->wID = static_cast<UINT>(::GetDlgCtrlID(pBar->GetSafeHwnd()));
    if (!GetReBarCtrl().InsertBand(static_cast<UINT>(-1), pRBBI))
        return FALSE;
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    return TRUE;
}

BOOL CReBar::AddBar(CWnd* pBar, LPCTSTR pszText, CBitmap* pbmp, DWORD dwStyle)
{
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE;
    info.fStyle = dwStyle;
    if (pszText) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<LPSTR>(pszText);
    }
    if (pbmp) {
        info.fMask |= RBBIM_BACKGROUND;
        info.hbmBack = static_cast<HBITMAP>(pbmp->GetSafeHandle());
    }
    return AddBarCommon(pBar, &info);
}

BOOL CReBar::AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCTSTR pszText, DWORD dwStyle)
{
    REBARBANDINFO info{};
    info.cbSize = sizeof info;
    info.fMask = RBBIM_STYLE | RBBIM_COLORS;
    info.fStyle = dwStyle;
    info.clrFore = clrFore;
    info.clrBack = clrBack;
    if (pszText) {
        info.fMask |= RBBIM_TEXT;
        info.lpText = const_cast<LPSTR>(pszText);
    }
    return AddBarCommon(pBar, &info);
}

CSize CReBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // As high as the bands; across the whole side when stretched.
    const int height = static_cast<int>(GetReBarCtrl().GetBarHeight());
    CRect rect;
    GetWindowRect(&rect);
    const int along = bStretch ? 32767 : rect.Width();
    return bHorz ? CSize(along, height) : CSize(height, along);
}

CSize CReBar::CalcDynamicLayout(int, DWORD nMode)
{
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_HORZ));
}

BOOL CReBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->hwndFrom == m_hWnd && hdr->code == RBN_HEIGHTCHANGE) {
            if (CFrameWnd* frame = GetParentFrame())
                frame->RecalcLayout();
            if (pResult)
                *pResult = 0;
            return TRUE;
        }
    }
    return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
}

void CReBar::OnPaint()
{
    // The control draws its bands itself.
    Default();
}

BOOL CReBar::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
