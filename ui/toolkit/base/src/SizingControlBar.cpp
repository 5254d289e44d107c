// The sizing control bar: sizing edges and their tracking, rows shared with
// other sizing bars, expand and contract, caption buttons, and its sizes in
// the registry.
#include "kit/SizingControlBar.h"

#include "kit/BarDockContext.h"
#include "kit/MenuGlyphs.h"
#include "kit/Registry.h"
#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CKitSizingControlBar, CControlBar)

BOOL CKitSizingControlBar::m_bCaptionText = FALSE;
BOOL CKitSizingControlBar::m_bCaptionGradient = FALSE;
BOOL CKitSizingControlBar::m_bHideExpandWhenSingle = FALSE;

namespace {

constexpr int kCaptionButtonMargin = 5;
constexpr int kButtonGap = 2;
constexpr int kMinCaption = 12;
constexpr int kFreeAreaMargin = 4;
constexpr UINT kStartTrackingHit = HTLEFT;      // 10
constexpr UINT kEndTrackingHit = HTBOTTOMRIGHT; // 17

bool IsSlotBar(void* p) { return p != nullptr && reinterpret_cast<UINT_PTR>(p) >= 0x10000; }

HBRUSH Halftone()
{
    static HBRUSH brush = [] {
        WORD bits[8];
        for (int i = 0; i < 8; ++i)
            bits[i] = WORD(0x5555 << (i & 1));
        HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, bits);
        HBRUSH h = ::CreatePatternBrush(hBitmap);
        ::DeleteObject(hBitmap);
        return h;
    }();
    return brush;
}

} // namespace

CSize CKitCaptionButton::GetSize() const
{
    if (m_bHidden)
        return CSize(0, 0);
    const CSize glyph = CKitMenuGlyphs::GetSize();
    return CSize(glyph.cx + kCaptionButtonMargin, glyph.cy + kCaptionButtonMargin);
}

CObList& CKitSizingControlBar::GetAllSizingBars()
{
    static CObList list;
    return list;
}

BEGIN_MESSAGE_MAP(CKitSizingControlBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCPAINT()
    ON_WM_PAINT()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
END_MESSAGE_MAP()

CKitSizingControlBar::CKitSizingControlBar()
{
    GetAllSizingBars().AddTail(this);
    m_Buttons[ButtonHide].m_nHit = CKitCaptionButton::HitHide;
    m_Buttons[ButtonHide].m_nTooltipId = kTipHide;
    m_Buttons[ButtonExpand].m_nHit = CKitCaptionButton::HitExpand;
    m_Buttons[ButtonExpand].m_nTooltipId = kTipExpand;
}

CKitSizingControlBar::~CKitSizingControlBar()
{
    if (POSITION pos = GetAllSizingBars().Find(this))
        GetAllSizingBars().RemoveAt(pos);
}

BOOL CKitSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, int cx, int cy, BOOL bHasCaption,
                                  UINT nID, DWORD dwStyle)
{
    m_szHorz = m_szVert = m_szFloat = CSize(cx, cy);
    m_nCaptionSize = bHasCaption ? std::max(kitShared.textHeight, kMinCaption) : 0;
    m_dwStyle = (dwStyle & CBRS_ALL) | CBRS_SIZE_DYNAMIC;
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CLIPCHILDREN;
    const CString cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                            ::GetSysColorBrush(COLOR_BTNFACE));
    return CWnd::Create(cls, lpszWindowName, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

int CKitSizingControlBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_dwSCBStyle |= EdgesEnabled;
    CKitMenuGlyphs::Initialize();
    if (m_wndToolTip.Create(this)) {
        m_wndToolTip.Activate(TRUE);
        const CRect rectEmpty(0, 0, 0, 0);
        m_wndToolTip.AddTool(this, kTipHide, &rectEmpty, 1);
        m_wndToolTip.AddTool(this, kTipExpand, &rectEmpty, 2);
    }
    return 0;
}

void CKitSizingControlBar::SyncCaptionTools()
{
    // The buttons lie in the non-client caption: their tools are kept in
    // client co-ordinates, as the tip control measures relayed moves.
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    const CSize offset = rectWindow.TopLeft() - ptClient;
    for (int i = 0; i < ButtonCount; ++i) {
        const CKitCaptionButton& button = m_Buttons[i];
        CRect rect = button.m_bHidden || IsFloating() ? CRect(0, 0, 0, 0) : button.GetRect();
        if (!rect.IsRectEmpty())
            rect.OffsetRect(offset);
        m_wndToolTip.SetToolRect(this, UINT_PTR(i + 1), rect);
        CString text;
        if (button.m_nTooltipId && text.LoadString(button.m_nTooltipId)) {
            CString current;
            m_wndToolTip.GetText(current, this, UINT_PTR(i + 1));
            if (current != text)
                m_wndToolTip.UpdateTipText(text, this, UINT_PTR(i + 1));
        }
    }
}

BOOL CKitSizingControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (m_wndToolTip.GetSafeHwnd() && pMsg->hwnd == GetSafeHwnd()) {
        SyncCaptionTools();
        m_wndToolTip.RelayEvent(pMsg);
    }
    return CControlBar::PreTranslateMessage(pMsg);
}

void CKitSizingControlBar::OnDestroy()
{
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.DestroyWindow();
    if (m_bTracking)
        StopTracking();
    CControlBar::OnDestroy();
}

BOOL CKitSizingControlBar::DestroyWindow() { return CControlBar::DestroyWindow(); }

void CKitSizingControlBar::EnableDocking(DWORD dwDockStyle)
{
    // Floating, the bar is sized from its frame's edges and corners by a
    // context of the toolkit's.
    if (!m_pDockContext)
        m_pDockContext = new CKitBarDockContext(this);
    CControlBar::EnableDocking(dwDockStyle);
}

void CKitSizingControlBar::SetMinSize(int cx, int cy)
{
    m_szMin = CSize(cx, cy);
    m_szFloat.cx = std::max(m_szFloat.cx, LONG(cx));
    m_szFloat.cy = std::max(m_szFloat.cy, LONG(cy));
}

void CKitSizingControlBar::SetMaxSize(int cx, int cy)
{
    m_szMax = CSize(cx, cy);
    if (cx > 0)
        m_szFloat.cx = std::min(m_szFloat.cx, LONG(cx));
    if (cy > 0)
        m_szFloat.cy = std::min(m_szFloat.cy, LONG(cy));
}

BOOL CKitSizingControlBar::IsHorzDocked() const
{
    return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}

BOOL CKitSizingControlBar::IsVertDocked() const
{
    return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
}

BOOL CKitSizingControlBar::IsFloating() const { return !IsHorzDocked() && !IsVertDocked(); }

BOOL CKitSizingControlBar::IsSideTracking() const
{
    return IsHorzDocked() ? (m_htEdge == HTLEFT || m_htEdge == HTRIGHT) : (m_htEdge == HTTOP || m_htEdge == HTBOTTOM);
}

void CKitSizingControlBar::GetRowSizingBars(CPtrArray& arrBars, int* pThis) const
{
    arrBars.RemoveAll();
    if (pThis)
        *pThis = -1;
    if (!m_pDockBar)
        return;
    const CPtrArray& slots = m_pDockBar->m_arrBars;
    int nPos = -1;
    for (int i = 0; i < slots.GetSize(); ++i)
        if (slots[i] == this)
            nPos = i;
    if (nPos < 0)
        return;
    int nFirst = nPos;
    while (nFirst > 0 && slots[nFirst - 1] != nullptr)
        --nFirst;
    for (int i = nFirst; i < slots.GetSize() && slots[i] != nullptr; ++i) {
        if (!IsSlotBar(slots[i]))
            continue;
        auto* pBar = static_cast<CControlBar*>(slots[i]);
        auto* pSizing = DYNAMIC_DOWNCAST(CKitSizingControlBar, pBar);
        if (!pSizing || (!pSizing->IsVisible() && pSizing != this))
            continue;
        if (pSizing == this && pThis)
            *pThis = int(arrBars.GetSize());
        arrBars.Add(pSizing);
    }
}

int CKitSizingControlBar::RowLength() const
{
    CRect rect;
    if (m_pDockBar)
        rect = m_pDockBar->m_rectLayout;
    if (rect.IsRectEmpty() && m_pDockSite)
        m_pDockSite->GetClientRect(rect);
    return IsHorzDocked() ? rect.Width() + 2 : rect.Height() - 2;
}

// -- layout ------------------------------------------------------------------------------

CSize CKitSizingControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    if (bStretch)
        return bHorz ? CSize(32767, m_szHorz.cy) : CSize(m_szVert.cx, 32767);

    CPtrArray row;
    int iThis = -1;
    GetRowSizingBars(row, &iThis);
    if (GetSafeHwnd() && !IsFloating() && UpdateEdgeFlags())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_bIsSingleInRow = row.GetSize() < 2;
    if (m_bParentSizing && iThis == 0 && !IsFloating())
        FitRow(row);
    m_bParentSizing = FALSE;

    CSize size = bHorz ? m_szHorz : m_szVert;
    if (!bHorz && m_szMax.cx > 0)
        size.cx = std::min(size.cx, m_szMax.cx);
    if (bHorz && m_szMax.cy > 0)
        size.cy = std::min(size.cy, m_szMax.cy);
    size.cx = std::max(size.cx, m_szMin.cx);
    size.cy = std::max(size.cy, m_szMin.cy);

    for (int i = 0; i < row.GetSize(); ++i) {
        auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
        if (pBar != this && pBar->m_bMaximized) {
            (bHorz ? size.cx : size.cy) = bHorz ? m_szMin.cx : m_szMin.cy;
            return size;
        }
    }
    if (m_bMaximized && !m_bIsSingleInRow) {
        const int minAlong = bHorz ? m_szMin.cx : m_szMin.cy;
        (bHorz ? size.cx : size.cy) = RowLength() - minAlong * int(row.GetSize() - 1);
    }
    return size;
}

CSize CKitSizingControlBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (m_bIsRolled && !IsChild(GetFocus()))
        return CSize(m_szFloat.cx, GetSystemMetrics(SM_CYFRAME) - 1);
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        // The dock bar's layout asks with -1: the row is fitted again.
        if (nLength == -1)
            m_bParentSizing = TRUE;
        return CControlBar::CalcDynamicLayout(nLength, nMode);
    }
    if (!(nMode & (LM_MRUWIDTH | LM_COMMIT)) && nLength != -1) {
        if (nMode & LM_LENGTHY)
            m_szFloat.cy = nLength;
        else
            m_szFloat.cx = nLength;
    }
    if (m_szMax.cx > 0)
        m_szFloat.cx = std::min(m_szFloat.cx, m_szMax.cx);
    if (m_szMax.cy > 0)
        m_szFloat.cy = std::min(m_szFloat.cy, m_szMax.cy);
    m_szFloat.cx = std::max(m_szFloat.cx, m_szMin.cx);
    m_szFloat.cy = std::max(m_szFloat.cy, m_szMin.cy);
    return m_szFloat;
}

void CKitSizingControlBar::FitRow(const CPtrArray& row)
{
    const BOOL bHorz = IsHorzDocked();
    int length = RowLength();
    // Bars of other kinds in the row keep their own lengths.
    if (m_pDockBar) {
        const CPtrArray& slots = m_pDockBar->m_arrBars;
        int nPos = -1;
        for (int i = 0; i < slots.GetSize(); ++i)
            if (slots[i] == this)
                nPos = i;
        for (int i = nPos; nPos >= 0 && i < slots.GetSize() && slots[i]; ++i) {
            if (reinterpret_cast<UINT_PTR>(slots[i]) < 0x10000)
                continue;
            auto* pBar = static_cast<CControlBar*>(slots[i]);
            if (!pBar->IsKindOf(RUNTIME_CLASS(CKitSizingControlBar)) && pBar->IsVisible()) {
                CRect r;
                pBar->GetWindowRect(r);
                length -= bHorz ? r.Width() : r.Height();
            }
        }
    }
    const int n = int(row.GetSize());
    auto bar = [&](int i) { return static_cast<CKitSizingControlBar*>(row[i]); };
    int minimum = 2;
    int thickness = 0;
    for (int i = 0; i < n; ++i) {
        minimum += bHorz ? bar(i)->m_szMin.cx : bar(i)->m_szMin.cy;
        thickness = std::max(thickness, int(bHorz ? bar(i)->m_szHorz.cy : bar(i)->m_szVert.cx));
    }
    if (n == 0 || minimum > length)
        return;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        CSize& size = bHorz ? bar(i)->m_szHorz : bar(i)->m_szVert;
        (bHorz ? size.cy : size.cx) = thickness;
        total += bHorz ? size.cx : size.cy;
    }
    // The difference is given or taken a pixel at a time, round the row;
    // bars just shown keep their size while others can change.
    int diff = length - total;
    BOOL bSkipShown = TRUE;
    while (diff != 0) {
        BOOL bChanged = FALSE;
        for (int i = 0; i < n && diff != 0; ++i) {
            CKitSizingControlBar* pBar = bar(i);
            if (bSkipShown && pBar->m_bKeepSize)
                continue;
            CSize& size = bHorz ? pBar->m_szHorz : pBar->m_szVert;
            LONG& along = bHorz ? size.cx : size.cy;
            const LONG minAlong = bHorz ? pBar->m_szMin.cx : pBar->m_szMin.cy;
            if (diff > 0) {
                ++along;
                --diff;
                bChanged = TRUE;
            } else if (along > minAlong) {
                --along;
                ++diff;
                bChanged = TRUE;
            }
        }
        if (!bChanged) {
            if (!bSkipShown)
                break;
            bSkipShown = FALSE;
            for (int i = 0; i < n; ++i)
                bar(i)->m_bKeepSize = FALSE;
        }
    }
}

void CKitSizingControlBar::RepositionRow(int, int)
{
    if (m_pDockSite)
        m_pDockSite->RecalcLayout();
}

void CKitSizingControlBar::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    lpwndpos->flags |= SWP_FRAMECHANGED;
    CControlBar::OnWindowPosChanging(lpwndpos);
    CWnd* pParent = GetParent();
    const UINT nId = pParent ? UINT(pParent->GetDlgCtrlID()) : 0;
    m_nDockBarID = (nId >= AFX_IDW_DOCKBAR_TOP && nId <= AFX_IDW_DOCKBAR_BOTTOM) ? nId : 0;
    if (!IsFloating() && (lpwndpos->flags & SWP_SHOWWINDOW))
        m_bKeepSize = TRUE;
}

// -- non-client area -----------------------------------------------------------------------

BOOL CKitSizingControlBar::IsSizingEdge(DWORD dwEdge) const
{
    if (!(m_dwSCBStyle & dwEdge))
        return FALSE;
    switch (dwEdge) {
    case EdgeLeft: return m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
    case EdgeRight: return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || !m_bIsSingleInRow;
    case EdgeTop: return m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
    case EdgeBottom: return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || !m_bIsSingleInRow;
    default: return FALSE;
    }
}

BOOL CKitSizingControlBar::UpdateEdgeFlags()
{
    const DWORD dwOld = m_dwSCBStyle;
    m_dwSCBStyle &= ~DWORD(EdgeAll);
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: m_dwSCBStyle |= EdgeBottom; break;
    case AFX_IDW_DOCKBAR_LEFT: m_dwSCBStyle |= EdgeRight; break;
    case AFX_IDW_DOCKBAR_RIGHT: m_dwSCBStyle |= EdgeLeft; break;
    case AFX_IDW_DOCKBAR_BOTTOM: m_dwSCBStyle |= EdgeTop; break;
    default: break;
    }
    CPtrArray row;
    int iThis = -1;
    GetRowSizingBars(row, &iThis);
    m_bIsSingleInRow = row.GetSize() < 2;
    if (iThis > 0)
        m_dwSCBStyle |= IsHorzDocked() ? EdgeLeft : EdgeTop;
    if (iThis >= 0 && iThis < row.GetSize() - 1)
        m_dwSCBStyle |= IsHorzDocked() ? EdgeRight : EdgeBottom;
    return dwOld != m_dwSCBStyle;
}

void CKitSizingControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect rcWindow = lpncsp->rgrc[0];
    CRect rc = rcWindow;
    rc.DeflateRect(kBorder, kBorder);

    UpdateEdgeFlags();
    if (!IsFloating() && m_nCaptionSize > 0) {
        if (IsHorzDocked())
            rc.left += m_nCaptionSize;
        else
            rc.top += m_nCaptionSize;
    }
    if (m_dwSCBStyle & EdgesEnabled) {
        if (IsSizingEdge(EdgeLeft))
            rc.left += m_cxEdge;
        if (IsSizingEdge(EdgeRight))
            rc.right -= m_cxEdge;
        if (IsSizingEdge(EdgeTop))
            rc.top += m_cxEdge;
        if (IsSizingEdge(EdgeBottom))
            rc.bottom -= m_cxEdge;
    }
    UpdateCaptionButtons(rcWindow);

    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    lpncsp->rgrc[0] = rc;
    if (!m_bTracking && GetCapture() == this && !m_Buttons[0].m_bPushed && !m_Buttons[1].m_bPushed)
        ReleaseCapture();
}

void CKitSizingControlBar::UpdateCaptionButtons(const CRect& rectWindow)
{
    m_Buttons[ButtonExpand].m_bHidden = m_bHideExpandWhenSingle && m_bIsSingleInRow;
    const BOOL bNoCaption = IsFloating() || m_nCaptionSize == 0;
    for (auto& button : m_Buttons)
        if (bNoCaption)
            button.m_ptOrg = CPoint(-100, -100);
    if (bNoCaption)
        return;
    const int w = rectWindow.Width();
    if (IsHorzDocked()) {
        // Stacked top-down in the band at the left.
        int y = kBorder;
        for (auto& button : m_Buttons) {
            const CSize size = button.GetSize();
            button.m_ptOrg = CPoint(kBorder + (m_nCaptionSize - size.cx) / 2, y);
            y += size.cy + (size.cy ? kButtonGap : 0);
        }
    } else {
        // Right to left from the end of the band at the top.
        int x = w - kBorder - (IsSizingEdge(EdgeRight) ? m_cxEdge : 0);
        for (auto& button : m_Buttons) {
            const CSize size = button.GetSize();
            x -= size.cx;
            button.m_ptOrg = CPoint(x, kBorder + (m_nCaptionSize - size.cy) / 2);
            x -= size.cx ? kButtonGap : 0;
        }
    }
}

CRect CKitSizingControlBar::GetEdgeRect(UINT nHitTest) const
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect r(0, 0, rectWindow.Width(), rectWindow.Height());
    if (m_dwSCBStyle & EdgesEnabled)
        r.DeflateRect(1, 1);
    const BOOL bHorz = IsHorzDocked();
    auto along = [&](CRect e, BOOL bRunsHorz) {
        if (bRunsHorz == bHorz) {
            if (bRunsHorz)
                e.DeflateRect(m_cxEdge, 0);
            else
                e.DeflateRect(0, m_cxEdge);
        }
        return e;
    };
    switch (nHitTest) {
    case HTLEFT:
        return IsSizingEdge(EdgeLeft) ? along(CRect(r.left, r.top, r.left + m_cxEdge, r.bottom), FALSE) : CRect();
    case HTRIGHT:
        return IsSizingEdge(EdgeRight) ? along(CRect(r.right - m_cxEdge, r.top, r.right, r.bottom), FALSE) : CRect();
    case HTTOP:
        return IsSizingEdge(EdgeTop) ? along(CRect(r.left, r.top, r.right, r.top + m_cxEdge), TRUE) : CRect();
    case HTBOTTOM:
        return IsSizingEdge(EdgeBottom) ? along(CRect(r.left, r.bottom - m_cxEdge, r.right, r.bottom), TRUE)
                                        : CRect();
    default: return CRect();
    }
}

UINT CKitSizingControlBar::HitCaptionButton(CPoint ptWindow) const
{
    for (const auto& button : m_Buttons)
        if (!button.m_bHidden && button.GetRect().PtInRect(ptWindow))
            return button.m_nHit;
    return HTNOWHERE;
}

LRESULT CKitSizingControlBar::OnNcHitTest(CPoint point)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint pt = point - rectWindow.TopLeft();
    for (UINT ht : {UINT(HTLEFT), UINT(HTTOP), UINT(HTRIGHT), UINT(HTBOTTOM)})
        if (GetEdgeRect(ht).PtInRect(pt))
            return ht;
    if (IsFloating())
        return CControlBar::OnNcHitTest(point);
    if (const UINT ht = HitCaptionButton(pt); ht != HTNOWHERE)
        return ht;
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    if (rectClient.PtInRect(point))
        return HTCLIENT;
    return HTCAPTION;
}

BOOL CKitSizingControlBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTLEFT || nHitTest == HTRIGHT) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (nHitTest == HTTOP || nHitTest == HTBOTTOM) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    }
    return CControlBar::OnSetCursor(pWnd, nHitTest, message);
}

void CKitSizingControlBar::DrawCaption(CDC* pDC, const CRect& rect)
{
    const COLORREF clrBack = GetSysColor(m_bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    pDC->FillSolidRect(rect, clrBack);
    CString title;
    GetWindowText(title);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetSysColor(m_bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(rect);
    if (IsHorzDocked()) {
        pDC->SelectObject(&kitShared.fontVertical);
        pDC->TextOut(rect.left, rect.bottom - 3, title);
    } else {
        pDC->SelectObject(&kitShared.fontRegular);
        pDC->TextOut(rect.left + 3, rect.top, title);
    }
    pDC->RestoreDC(saved);
}

void CKitSizingControlBar::OnNcPaint()
{
    if (m_bTracking)
        return;
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    rectClient.OffsetRect(-rectWindow.TopLeft());
    const CRect rect(0, 0, rectWindow.Width(), rectWindow.Height());
    dc.ExcludeClipRect(rectClient);
    if (!m_rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(m_rectRedraw);

    dc.FillRect(rect, &kitShared.brushFace);
    if (m_dwSCBStyle & EdgesEnabled)
        for (UINT ht : {UINT(HTLEFT), UINT(HTTOP), UINT(HTRIGHT), UINT(HTBOTTOM)}) {
            CRect e = GetEdgeRect(ht);
            if (!e.IsRectEmpty())
                dc.Draw3dRect(e, kitShared.colorHighlight, kitShared.colorDarkShadow);
        }
    if (!IsFloating() && m_nCaptionSize > 0) {
        CRect band;
        if (IsHorzDocked()) {
            int top = kBorder;
            for (const auto& button : m_Buttons)
                top = std::max(top, int(button.GetRect().bottom) + kButtonGap);
            band = CRect(kBorder, top, kBorder + m_nCaptionSize, rect.bottom - kBorder);
        } else {
            band = CRect(kBorder, kBorder, rect.right - kBorder - 3, kBorder + m_nCaptionSize);
            for (const auto& button : m_Buttons)
                if (!button.m_bHidden)
                    band.right = std::min(band.right, button.GetRect().left - kButtonGap);
        }
        if (m_bCaptionText) {
            DrawCaption(&dc, band);
        } else if (IsHorzDocked()) {
            // Two raised lines along the band.
            const int x = band.CenterPoint().x - 3;
            dc.Draw3dRect(x, band.top, 3, band.Height(), kitShared.colorHighlight, kitShared.colorShadow);
            dc.Draw3dRect(x + 4, band.top, 3, band.Height(), kitShared.colorHighlight, kitShared.colorShadow);
        } else {
            const int y = band.CenterPoint().y - 3;
            dc.Draw3dRect(band.left, y, band.Width(), 3, kitShared.colorHighlight, kitShared.colorShadow);
            dc.Draw3dRect(band.left, y + 4, band.Width(), 3, kitShared.colorHighlight, kitShared.colorShadow);
        }
        for (const auto& button : m_Buttons) {
            if (button.m_bHidden)
                continue;
            const CRect rb = button.GetRect();
            if (button.m_bPushed && button.m_bFocused)
                dc.Draw3dRect(rb, kitShared.colorShadow, kitShared.colorHighlight);
            else if (button.m_bFocused)
                dc.Draw3dRect(rb, kitShared.colorHighlight, kitShared.colorShadow);
            const int glyph = button.m_nHit == CKitCaptionButton::HitHide ? CKitMenuGlyphs::CloseBlack
                              : m_bMaximized ? CKitMenuGlyphs::RestoreBlack
                                             : CKitMenuGlyphs::MaximiseBlack;
            const CSize g = CKitMenuGlyphs::GetSize();
            CPoint pt(rb.left + (rb.Width() - g.cx) / 2, rb.top + (rb.Height() - g.cy) / 2);
            if (button.m_bPushed && button.m_bFocused)
                pt.Offset(1, 1);
            CKitMenuGlyphs::Draw(&dc, glyph, pt);
        }
    }
}

void CKitSizingControlBar::OnPaint()
{
    CPaintDC dc(this);  // the children cover the client area
}

void CKitSizingControlBar::RedrawButton(int n)
{
    m_rectRedraw = m_Buttons[n].GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    UpdateWindow();
}

void CKitSizingControlBar::ReleaseButtons()
{
    for (int n = 0; n < ButtonCount; ++n)
        if (m_Buttons[n].m_bPushed || m_Buttons[n].m_bFocused) {
            m_Buttons[n].m_bPushed = m_Buttons[n].m_bFocused = FALSE;
            RedrawButton(n);
        }
}

// -- mouse -------------------------------------------------------------------------------

void CKitSizingControlBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (m_bTracking || IsFloating()) {
        CControlBar::OnNcLButtonDown(nHitTest, point);
        return;
    }
    for (int n = 0; n < ButtonCount; ++n) {
        CKitCaptionButton& button = m_Buttons[n];
        if (button.m_bHidden || button.m_nHit != nHitTest)
            continue;
        if (n == ButtonExpand && m_bIsSingleInRow)
            return;
        button.m_bPushed = button.m_bFocused = TRUE;
        SetCapture();
        RedrawButton(n);
        return;
    }
    if (nHitTest >= kStartTrackingHit && nHitTest <= kEndTrackingHit) {
        StartTracking(nHitTest);
        return;
    }
    if (nHitTest == HTCAPTION && m_pDockContext)
        m_pDockContext->StartDrag(point);
}

void CKitSizingControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (IsFloating() || m_bTracking) {
        CControlBar::OnLButtonDown(nFlags, point);
        return;
    }
    ReleaseButtons();
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    CRect rectClient;
    GetClientRect(rectClient);
    if (rectClient.PtInRect(point)) {
        if (m_pDockContext)
            m_pDockContext->StartDrag(ptScreen);
        return;
    }
    OnNcLButtonDown(UINT(OnNcHitTest(ptScreen)), ptScreen);
}

void CKitSizingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (!IsFloating() && m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CControlBar::OnLButtonDblClk(nFlags, point);
}

void CKitSizingControlBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    if (!IsFloating() && nHitTest == HTCAPTION && m_pDockContext) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CControlBar::OnNcLButtonDblClk(nHitTest, point);
}

void CKitSizingControlBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        StopTracking();
        return;
    }
    for (int n = 0; n < ButtonCount; ++n) {
        CKitCaptionButton& button = m_Buttons[n];
        if (!button.m_bPushed)
            continue;
        const BOOL bAct = button.m_bFocused;
        button.m_bPushed = button.m_bFocused = FALSE;
        if (GetCapture() == this)
            ReleaseCapture();
        RedrawButton(n);
        if (!bAct)
            return;
        if (n == ButtonExpand) {
            ToggleExpand(TRUE);
        } else if (CanHide() && m_pDockSite) {
            m_pDockSite->ShowControlBar(this, FALSE, FALSE);
        }
        return;
    }
    CControlBar::OnLButtonUp(nFlags, point);
}

void CKitSizingControlBar::OnRButtonDown(UINT nFlags, CPoint point)
{
    if (m_bTracking) {
        StopTracking();
        return;
    }
    CControlBar::OnRButtonDown(nFlags, point);
}

void CKitSizingControlBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (m_bTracking) {
        OnTrackUpdateSize(ptScreen);
        return;
    }
    OnNcMouseMove(HTNOWHERE, ptScreen);
}

void CKitSizingControlBar::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    if (m_bTracking || IsFloating()) {
        CControlBar::OnNcMouseMove(nHitTest, point);
        return;
    }
    CRect rectWindow;
    GetWindowRect(rectWindow);
    const CPoint pt = point - rectWindow.TopLeft();
    BOOL bAny = FALSE;
    for (int n = 0; n < ButtonCount; ++n) {
        CKitCaptionButton& button = m_Buttons[n];
        const BOOL bOver = !button.m_bHidden && button.GetRect().PtInRect(pt);
        bAny |= bOver;
        if (bOver != button.m_bFocused) {
            button.m_bFocused = bOver;
            RedrawButton(n);
        }
    }
    const BOOL bPushed = m_Buttons[0].m_bPushed || m_Buttons[1].m_bPushed;
    if (bAny && GetCapture() != this)
        SetCapture();
    else if (!bAny && !bPushed && GetCapture() == this)
        ReleaseCapture();
}

void CKitSizingControlBar::OnCaptureChanged(CWnd* pWnd)
{
    if (pWnd != this) {
        if (m_bTracking)
            StopTracking();
        for (auto& button : m_Buttons)
            button.m_bPushed = button.m_bFocused = FALSE;
    }
    CControlBar::OnCaptureChanged(pWnd);
}

// -- tracking ----------------------------------------------------------------------------

void CKitSizingControlBar::StartTracking(UINT nHitTest)
{
    SetCapture();
    RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    m_htEdge = nHitTest;
    m_szOld = DockedSize();
    ::GetCursorPos(&m_ptOld);
    m_bTracking = TRUE;

    CPtrArray row;
    int iThis = -1;
    GetRowSizingBars(row, &iThis);
    const BOOL bHorz = IsHorzDocked();
    m_szMinT = m_szMin;
    int rowMax = 0;
    BOOL bRowUnlimited = FALSE;
    for (int i = 0; i < row.GetSize(); ++i) {
        auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
        if (bHorz) {
            m_szMinT.cy = std::max(m_szMinT.cy, pBar->m_szMin.cy);
            bRowUnlimited |= pBar->m_szMax.cy <= 0;
            rowMax = std::max(rowMax, int(pBar->m_szMax.cy));
        } else {
            m_szMinT.cx = std::max(m_szMinT.cx, pBar->m_szMin.cx);
            bRowUnlimited |= pBar->m_szMax.cx <= 0;
            rowMax = std::max(rowMax, int(pBar->m_szMax.cx));
        }
    }

    if (IsSideTracking()) {
        const int iNeighbour = (nHitTest == HTLEFT || nHitTest == HTTOP) ? iThis - 1 : iThis + 1;
        if (iNeighbour >= 0 && iNeighbour < row.GetSize()) {
            auto* pNeighbour = static_cast<CKitSizingControlBar*>(row[iNeighbour]);
            const CSize sizeN = bHorz ? pNeighbour->m_szHorz : pNeighbour->m_szVert;
            m_szMaxT = m_szOld + sizeN - pNeighbour->m_szMin;
        } else {
            m_szMaxT = m_szOld;
        }
    } else {
        CRect rectFree;
        if (m_pDockSite) {
            m_pDockSite->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rectFree, nullptr, TRUE);
        }
        m_szMaxT = m_szOld + rectFree.Size() - CSize(kFreeAreaMargin, kFreeAreaMargin);
        if (!bRowUnlimited && rowMax > 0) {
            if (bHorz)
                m_szMaxT.cy = std::min(m_szMaxT.cy, LONG(rowMax));
            else
                m_szMaxT.cx = std::min(m_szMaxT.cx, LONG(rowMax));
        }
    }
    OnTrackInvertTracker();
}

void CKitSizingControlBar::OnTrackUpdateSize(CPoint& point)
{
    const CSize delta = point - m_ptOld;
    CSize size = m_szOld;
    switch (m_htEdge) {
    case HTLEFT: size.cx -= delta.cx; break;
    case HTRIGHT: size.cx += delta.cx; break;
    case HTTOP: size.cy -= delta.cy; break;
    case HTBOTTOM: size.cy += delta.cy; break;
    default: break;
    }
    size.cx = std::clamp(size.cx, m_szMinT.cx, std::max(m_szMinT.cx, m_szMaxT.cx));
    size.cy = std::clamp(size.cy, m_szMinT.cy, std::max(m_szMinT.cy, m_szMaxT.cy));

    OnTrackInvertTracker();
    CSize& mine = DockedSize();
    const CSize gained = size - mine;
    mine = size;
    CPtrArray row;
    int iThis = -1;
    GetRowSizingBars(row, &iThis);
    const BOOL bHorz = IsHorzDocked();
    if (IsSideTracking()) {
        const int iNeighbour = (m_htEdge == HTLEFT || m_htEdge == HTTOP) ? iThis - 1 : iThis + 1;
        if (iNeighbour >= 0 && iNeighbour < row.GetSize()) {
            auto* pNeighbour = static_cast<CKitSizingControlBar*>(row[iNeighbour]);
            CSize& theirs = bHorz ? pNeighbour->m_szHorz : pNeighbour->m_szVert;
            if (bHorz)
                theirs.cx -= gained.cx;
            else
                theirs.cy -= gained.cy;
        }
    } else {
        for (int i = 0; i < row.GetSize(); ++i) {
            auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
            if (bHorz)
                pBar->m_szHorz.cy = size.cy;
            else
                pBar->m_szVert.cx = size.cx;
        }
    }
    OnTrackInvertTracker();
}

void CKitSizingControlBar::OnTrackInvertTracker()
{
    if (!m_bTracking || !m_pDockSite)
        return;
    CRect rectBar;
    GetWindowRect(rectBar);
    const CSize size = IsHorzDocked() ? m_szHorz : m_szVert;
    CRect edge;
    switch (m_htEdge) {
    case HTLEFT: edge = CRect(rectBar.right - size.cx, rectBar.top, rectBar.right - size.cx + m_cxEdge, rectBar.bottom); break;
    case HTRIGHT: edge = CRect(rectBar.left + size.cx - m_cxEdge, rectBar.top, rectBar.left + size.cx, rectBar.bottom); break;
    case HTTOP: edge = CRect(rectBar.left, rectBar.bottom - size.cy, rectBar.right, rectBar.bottom - size.cy + m_cxEdge); break;
    default: edge = CRect(rectBar.left, rectBar.top + size.cy - m_cxEdge, rectBar.right, rectBar.top + size.cy); break;
    }
    CRect rectFrame;
    m_pDockSite->GetWindowRect(rectFrame);
    edge.OffsetRect(-rectFrame.TopLeft());
    CWindowDC dc(m_pDockSite);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), Halftone());
    dc.PatBlt(edge.left, edge.top, edge.Width(), edge.Height(), PATINVERT);
    ::SelectObject(dc.GetSafeHdc(), old);
}

void CKitSizingControlBar::StopTracking()
{
    OnTrackInvertTracker();
    m_bTracking = FALSE;
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();

    CPtrArray row;
    int iThis = -1;
    GetRowSizingBars(row, &iThis);
    for (int i = 0; i < row.GetSize(); ++i) {
        auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
        BOOL bExpanded = FALSE;
        if (row.GetSize() == 2) {
            const int maxAlong = Along(m_szMaxT);
            const int along = pBar->Along(pBar->DockedSize());
            bExpanded = along == maxAlong;
            if (bExpanded && pBar->Along(pBar->m_szOld) == along)
                (IsHorzDocked() ? pBar->m_szOld.cx : pBar->m_szOld.cy) = along / 2;
        }
        if (bExpanded != pBar->m_bMaximized) {
            pBar->m_bMaximized = bExpanded;
            pBar->m_nExpandTipId = bExpanded ? kTipContract : kTipExpand;
            pBar->m_Buttons[ButtonExpand].m_nTooltipId = pBar->m_nExpandTipId;
            pBar->RedrawButton(ButtonExpand);
        }
    }
}

void CKitSizingControlBar::ToggleExpand(BOOL bToggle)
{
    if (IsFloating() || m_bIsSingleInRow)
        return;
    if (bToggle)
        m_bMaximized = !m_bMaximized;
    CPtrArray row;
    GetRowSizingBars(row);
    for (int i = 0; i < row.GetSize(); ++i) {
        auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
        if (pBar != this && pBar->m_bMaximized) {
            pBar->m_bMaximized = FALSE;
            pBar->m_Buttons[ButtonExpand].m_nTooltipId = kTipExpand;
            pBar->RedrawButton(ButtonExpand);
        }
    }
    const BOOL bHorz = IsHorzDocked();
    if (!m_bMaximized) {
        for (int i = 0; i < row.GetSize(); ++i) {
            auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
            pBar->DockedSize() = pBar->m_szOld;
        }
    } else {
        for (int i = 0; i < row.GetSize(); ++i) {
            auto* pBar = static_cast<CKitSizingControlBar*>(row[i]);
            pBar->m_szOld = pBar->DockedSize();
            CSize& size = pBar->DockedSize();
            if (pBar == this)
                (bHorz ? size.cx : size.cy) = RowLength();
            else
                (bHorz ? size.cx : size.cy) = bHorz ? pBar->m_szMin.cx : pBar->m_szMin.cy;
        }
    }
    m_Buttons[ButtonExpand].m_nTooltipId = m_bMaximized ? kTipContract : kTipExpand;
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

void CKitSizingControlBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
    if (IsFloating())
        return;
    const HWND hFocus = ::GetFocus();
    const BOOL bActive = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    if (bActive != m_bActive) {
        m_bActive = bActive;
        SendMessage(WM_NCPAINT);
    }
}

void CKitSizingControlBar::EnableChildren(BOOL bDisable)
{
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow())
        pChild->EnableWindow(!bDisable);
}

LRESULT CKitSizingControlBar::OnSetText(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    const LPCTSTR text = reinterpret_cast<LPCTSTR>(lParam);
    if (IsFloating() && GetParentFrame() && GetParentFrame() != m_pDockSite)
        GetParentFrame()->SetWindowText(text);
    if (m_pDockBar)
        m_pDockBar->SetWindowText(text);
    (void)wParam;
    SendMessage(WM_NCPAINT);
    return result;
}

// -- registry ----------------------------------------------------------------------------

void CKitSizingControlBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    CString section;
    section.Format("%s-SCBar-%d", LPCTSTR(KitBuildRegPath("KitSizingControlBar", lpszProfileName)), GetDlgCtrlID());
    auto read = [&](LPCTSTR name, LONG current, LONG minimum) {
        return std::max(LONG(int(pApp->GetProfileInt(section, name, int(current)))), minimum);
    };
    m_szHorz = CSize(read("sizeHorzCX", m_szHorz.cx, m_szMin.cx), read("sizeHorzCY", m_szHorz.cy, m_szMin.cy));
    m_szVert = CSize(read("sizeVertCX", m_szVert.cx, m_szMin.cx), read("sizeVertCY", m_szVert.cy, m_szMin.cy));
    m_szFloat = CSize(read("sizeFloatCX", m_szFloat.cx, m_szMin.cx), read("sizeFloatCY", m_szFloat.cy, m_szMin.cy));
    m_bIsRolled = int(pApp->GetProfileInt(section, "RolledFloat", m_bIsRolled)) != 0;
    m_nRollingType = int(pApp->GetProfileInt(section, "RolledFloatDynamicState", m_nRollingType));
    if (m_nRollingType == 2 || m_nRollingType == 4)
        m_bIsRolled = TRUE;
    if (pApp->GetProfileInt(section, "Expanded", 0) != 0) {
        m_bMaximized = FALSE;
        ToggleExpand(TRUE);
    }
}

void CKitSizingControlBar::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    CString section;
    section.Format("%s-SCBar-%d", LPCTSTR(KitBuildRegPath("KitSizingControlBar", lpszProfileName)), GetDlgCtrlID());
    CSize horz = m_szHorz;
    CSize vert = m_szVert;
    if (m_bMaximized) {
        if (IsHorzDocked())
            horz = m_szOld;
        else
            vert = m_szOld;
    }
    pApp->WriteProfileInt(section, "sizeHorzCX", horz.cx);
    pApp->WriteProfileInt(section, "sizeHorzCY", horz.cy);
    pApp->WriteProfileInt(section, "sizeVertCX", vert.cx);
    pApp->WriteProfileInt(section, "sizeVertCY", vert.cy);
    pApp->WriteProfileInt(section, "sizeFloatCX", m_szFloat.cx);
    pApp->WriteProfileInt(section, "sizeFloatCY", m_szFloat.cy);
    pApp->WriteProfileInt(section, "Expanded", m_bMaximized);
    if (m_nRollingType != 0) {
        pApp->WriteProfileInt(section, "RolledFloat", m_bIsRolled);
        pApp->WriteProfileInt(section, "RolledFloatDynamicState", m_nRollingType);
    }
}
