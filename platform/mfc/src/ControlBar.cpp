// CControlBar: a bar's place in its frame's layout, its borders and
// gripper, its idle update, fly-by prompts, and what it does for docking
// (the drag from a spot without a tool, the double-click that toggles).
#include "ThreadState.h"

#include "mfc/Docking.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    delete m_pDockContext;
    m_pDockContext = nullptr;
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (m_dwStyle & CBRS_TOOLTIPS)
        EnableToolTips();
    // A bar made inside a frame is one of the frame's bars; a floating
    // frame's dock bar is one of the docking frame's.
    CWnd* parent = GetParent();
    if (parent && parent->IsFrameWnd()) {
        CFrameWnd* frame = static_cast<CFrameWnd*>(parent);
        if (frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
            if (CWnd* owner = CWnd::FromHandlePermanent(::GetWindow(frame->m_hWnd, GW_OWNER)); owner && owner->IsFrameWnd())
                frame = static_cast<CFrameWnd*>(owner);
        m_pDockSite = frame;
        m_pDockSite->AddControlBar(this);
    }
    return 0;
}

void CControlBar::OnDestroy()
{
    if (m_pDockBar && !IsDockBar()) {
        CDockBar* dockBar = m_pDockBar;
        m_pDockBar = nullptr;
        dockBar->RemoveControlBar(this, -1, FALSE);
    }
    if (m_pDockSite) {
        m_pDockSite->RemoveControlBar(this);
        m_pDockSite = nullptr;
    }
    CWnd::OnDestroy();
}

BOOL CControlBar::DestroyWindow()
{
    // A bar leaves its dock bar before its window goes, so that the dock
    // bar never lays out a bar without a window.
    if (m_hWnd && m_pDockBar && !IsDockBar()) {
        CDockBar* dockBar = m_pDockBar;
        m_pDockBar = nullptr;
        dockBar->RemoveControlBar(this, -1, FALSE);
    }
    return CWnd::DestroyWindow();
}

void CControlBar::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    if ((dwStyle & CBRS_TOOLTIPS) != (m_dwStyle & CBRS_TOOLTIPS) && m_hWnd)
        EnableToolTips((dwStyle & CBRS_TOOLTIPS) != 0);
    DWORD old = m_dwStyle;
    m_dwStyle = dwStyle;
    if (old != dwStyle) {
        OnBarStyleChange(old, dwStyle);
        // The borders and the gripper may have changed.
        if (m_hWnd && ((old ^ dwStyle) & (CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_GRIPPER | CBRS_FLOATING)))
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
{
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (!m_pDockContext)
        m_pDockContext = new CDockContext(this);
    // The commands of a floating bar still go to the frame it came from.
    if (!m_hWndOwner && m_hWnd)
        m_hWndOwner = ::GetParent(m_hWnd);
}

BOOL CControlBar::IsFloating() const
{
    if (IsDockBar())
        return static_cast<const CDockBar*>(this)->m_bFloating;
    return m_pDockBar && m_pDockBar->m_bFloating;
}

BOOL CControlBar::IsVisible() const
{
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    if (m_pDockSite)
        return m_pDockSite;
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
        if (CWnd* owner = CWnd::FromHandlePermanent(::GetWindow(frame->m_hWnd, GW_OWNER)); owner && owner->IsFrameWnd())
            frame = static_cast<CFrameWnd*>(owner);
    return frame;
}

int CControlBar::GripperSize() const
{
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating())
        return 0;
    return AFX_CX_BORDER_GRIPPER + AFX_CX_GRIPPER + AFX_CX_BORDER_GRIPPER;
}

void CControlBar::CalcNcInsets(CRect& insets) const
{
    int b = BorderWidth();
    insets.left = (m_dwStyle & CBRS_BORDER_LEFT) ? b : 0;
    insets.top = (m_dwStyle & CBRS_BORDER_TOP) ? b : 0;
    insets.right = (m_dwStyle & CBRS_BORDER_RIGHT) ? b : 0;
    insets.bottom = (m_dwStyle & CBRS_BORDER_BOTTOM) ? b : 0;
    // The gripper stands at the start of the bar: on the left of a
    // horizontal bar, at the top of a vertical one.
    if (int g = GripperSize()) {
        if (m_dwStyle & CBRS_ORIENT_HORZ)
            insets.left += g;
        else
            insets.top += g;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // What the borders and the gripper take; along the side, all of it
    // when stretched.
    CRect rect(0, 0, 0, 0);
    CalcInsideRect(rect, bHorz);
    CSize size(-rect.Width(), -rect.Height());
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode)
{
    // A fixed bar: docked, the orientation of its side; floating, as asked.
    BOOL bHorz = (nMode & LM_HORZDOCK) ? TRUE : (nMode & LM_VERTDOCK) ? FALSE : (nMode & LM_HORZ) != 0;
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    CRect insets;
    CalcNcInsets(insets);
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right -= insets.right;
    rect.bottom -= insets.bottom;
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.right -= m_cxRightBorder;
        rect.top += m_cyTopBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.right -= m_cyBottomBorder;
        rect.top += m_cxLeftBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

void CControlBar::DelayShow(BOOL bShow)
{
    m_nStateFlags &= ~UINT(delayHide | delayShow);
    if (bShow && !(GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayShow;
    else if (!bShow && (GetStyle() & WS_VISIBLE))
        m_nStateFlags |= delayHide;
}

DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout)
{
    DWORD dwStyle = (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) | (GetStyle() & WS_VISIBLE);
    if (m_nStateFlags & (delayHide | delayShow)) {
        UINT swp = 0;
        if ((m_nStateFlags & delayHide) && (dwStyle & WS_VISIBLE))
            swp = SWP_HIDEWINDOW;
        else if ((m_nStateFlags & delayShow) && !(dwStyle & WS_VISIBLE))
            swp = SWP_SHOWWINDOW;
        if (swp) {
            // The layout sees the bar as it will be.
            dwStyle ^= WS_VISIBLE;
            if (!lpLayout || lpLayout->hDWP) {
                m_nStateFlags &= ~UINT(delayHide | delayShow);
                const UINT flags = swp | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
                if (lpLayout)
                    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, m_hWnd, nullptr, 0, 0, 0, 0, flags);
                else
                    SetWindowPos(nullptr, 0, 0, 0, 0, flags);
            }
        } else {
            m_nStateFlags &= ~UINT(delayHide | delayShow);
        }
    }
    return dwStyle;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    DWORD dwStyle = RecalcDelayShow(lpLayout);
    if (!(dwStyle & WS_VISIBLE) || !(dwStyle & CBRS_ALIGN_ANY))
        return 0;
    CRect rect(lpLayout->rect);
    CSize sizeAvail = rect.Size();
    if (IsDockBar()) {
        // A dock bar fits its rows to the room the frame has left.
        auto* dockBar = static_cast<CDockBar*>(this);
        dockBar->m_rectLayout = rect;
        dockBar->m_bLayoutQuery = lpLayout->hDWP == nullptr;
    }
    DWORD dwMode = lpLayout->bStretch ? LM_STRETCH : 0;
    if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING))
        dwMode |= LM_HORZ | LM_MRUWIDTH;
    else if (dwStyle & CBRS_ORIENT_HORZ)
        dwMode |= LM_HORZ | LM_HORZDOCK;
    else
        dwMode |= LM_VERTDOCK;
    CSize size = CalcDynamicLayout(-1, dwMode);
    if (IsDockBar())
        static_cast<CDockBar*>(this)->m_bLayoutQuery = FALSE;
    size.cx = size.cx < sizeAvail.cx ? size.cx : sizeAvail.cx;
    size.cy = size.cy < sizeAvail.cy ? size.cy : sizeAvail.cy;
    if (dwStyle & CBRS_ORIENT_HORZ) {
        lpLayout->sizeTotal.cy += size.cy;
        if (size.cx > lpLayout->sizeTotal.cx)
            lpLayout->sizeTotal.cx = size.cx;
        if (dwStyle & CBRS_ALIGN_TOP) {
            lpLayout->rect.top += size.cy;
        } else if (dwStyle & CBRS_ALIGN_BOTTOM) {
            rect.top = rect.bottom - size.cy;
            lpLayout->rect.bottom -= size.cy;
        }
    } else if (dwStyle & CBRS_ORIENT_VERT) {
        lpLayout->sizeTotal.cx += size.cx;
        if (size.cy > lpLayout->sizeTotal.cy)
            lpLayout->sizeTotal.cy = size.cy;
        if (dwStyle & CBRS_ALIGN_LEFT) {
            lpLayout->rect.left += size.cx;
        } else if (dwStyle & CBRS_ALIGN_RIGHT) {
            rect.left = rect.right - size.cx;
            lpLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    if (lpLayout->hDWP)
        AfxRepositionWindow(lpLayout, m_hWnd, &rect);
    return 0;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A delayed show or hide happens now at the latest.
    BOOL visible = (GetStyle() & WS_VISIBLE) != 0;
    UINT swp = 0;
    if ((m_nStateFlags & delayHide) && visible)
        swp = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !visible)
        swp = SWP_SHOWWINDOW;
    m_nStateFlags &= ~UINT(delayHide | delayShow);
    if (swp)
        SetWindowPos(nullptr, 0, 0, 0, 0, swp | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (GetStyle() & WS_VISIBLE) {
        // The commands are the owner's when it is a frame, else the frame's.
        CWnd* owner = GetOwner();
        CFrameWnd* pTarget = owner && owner->IsFrameWnd() ? static_cast<CFrameWnd*>(owner) : GetDockingFrame();
        if (pTarget)
            OnUpdateCmdUI(pTarget, BOOL(wParam));
    }
    return 0;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Fly-by prompts: the prompt of the tool under the mouse in the
    // frame's message bar, the idle prompt when it leaves.
    if ((m_dwStyle & CBRS_FLYBY) && pMsg->message == WM_MOUSEMOVE) {
        CPoint pt = pMsg->pt;
        ScreenToClient(&pt);
        CRect rc;
        GetClientRect(&rc);
        INT_PTR nHit = rc.PtInRect(pt) ? OnToolHitTest(pt, nullptr) : -1;
        if (nHit != m_nFlyByHit) {
            m_nFlyByHit = nHit;
            if (CFrameWnd* frame = GetDockingFrame())
                frame->SetMessageText(nHit > 0 ? UINT(nHit) : UINT(AFX_IDS_IDLEMESSAGE));
        }
    }
    return FALSE;
}

// -- the controls' commands ---------------------------------------------------------------------
BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* owner = GetOwner();
    if (!owner || owner == this)
        return FALSE;
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    CWnd* owner = GetOwner();
    if (!owner || owner == this)
        return FALSE;
    *pResult = owner->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
}

// -- mouse -------------------------------------------------------------------------------------
LRESULT CControlBar::OnNcHitTest(CPoint)
{
    // The borders and the gripper belong to the bar as its client does.
    return HTCLIENT;
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    // A press where the bar has no tool (its gripper, its edges, the space
    // between tools) drags the bar.
    if (m_pDockContext && OnToolHitTest(point, nullptr) == -1) {
        CPoint screen = point;
        ClientToScreen(&screen);
        m_pDockContext->StartDrag(screen);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // A double-click there docks a floating bar back or floats a docked one.
    if (m_pDockContext && OnToolHitTest(point, nullptr) == -1) {
        m_pDockContext->ToggleDocking();
        return;
    }
    CWnd::OnLButtonDblClk(nFlags, point);
}

// -- painting ----------------------------------------------------------------------------------
void CControlBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    CRect insets;
    CalcNcInsets(insets);
    RECT& rc = lpncsp->rgrc[0];
    rc.left += insets.left;
    rc.top += insets.top;
    rc.right -= insets.right;
    rc.bottom -= insets.bottom;
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
}

void CControlBar::OnNcPaint()
{
    CWindowDC dc(this);
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect insets;
    CalcNcInsets(insets);
    rectClient.OffsetRect(insets.left, insets.top);
    // The non-client band only: the client paints itself.
    dc.ExcludeClipRect(&rectClient);
    dc.FillSolidRect(&rectWindow, ::GetSysColor(COLOR_BTNFACE));
    CRect rect = rectWindow;
    DrawBorders(&dc, rect);
    DrawGripper(&dc, rect);
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC)
{
    return CWnd::OnEraseBkgnd(pDC);
}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

void CControlBar::DoPaint(CDC*)
{
    // The framework's bar shows nothing in its client area; its borders and
    // gripper are the non-client area's.
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect)
{
    // A shadow line on each side that has a border; with CBRS_BORDER_3D a
    // highlight line inside it.
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const bool b3d = (m_dwStyle & CBRS_BORDER_3D) != 0;
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
        if (b3d)
            pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
        rect.top += BorderWidth();
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        if (b3d)
            pDC->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, b3d ? light : shadow);
        rect.bottom -= BorderWidth();
    }
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), b3d ? shadow : light);
        if (b3d)
            pDC->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
        rect.left += BorderWidth();
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        if (b3d)
            pDC->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), b3d ? light : shadow);
        rect.right -= BorderWidth();
    }
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect)
{
    if (!GripperSize())
        return;
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // A raised ridge: a highlight and a shadow line around it.
    auto ridge = [&](int x, int y, int cx, int cy) { pDC->Draw3dRect(x, y, cx, cy, light, shadow); };
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
        int x = rect.left + AFX_CX_BORDER_GRIPPER;
        int top = rect.top + m_cyTopBorder;
        int h = rect.Height() - m_cyTopBorder - m_cyBottomBorder;
        ridge(x, top, AFX_CX_GRIPPER, h);
    } else {
        int y = rect.top + AFX_CY_BORDER_GRIPPER;
        int left = rect.left + m_cyTopBorder;
        int w = rect.Width() - m_cyTopBorder - m_cyBottomBorder;
        ridge(left, y, w, AFX_CY_GRIPPER);
    }
}

// -- dock state ----------------------------------------------------------------------------------
void CControlBar::GetBarInfo(CControlBarInfo* pInfo)
{
    pInfo->m_pBar = this;
    pInfo->m_nBarID = UINT(GetDlgCtrlID());
    pInfo->m_bVisible = IsVisible();
    pInfo->m_nMRUWidth = UINT(m_nMRUWidth);
    pInfo->m_bDockBar = IsDockBar();
    pInfo->m_bFloating = IsFloating();
    pInfo->m_bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // Where the bar stands in its dock bar.
    CRect rect;
    GetWindowRect(&rect);
    if (m_pDockBar && !IsDockBar())
        m_pDockBar->ScreenToClient(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    pInfo->m_bDocking = m_pDockContext != nullptr;
    if (m_pDockContext) {
        pInfo->m_uMRUDockID = m_pDockContext->m_uMRUDockID;
        pInfo->m_rectMRUDockPos = m_pDockContext->m_rectMRUDockPos;
        pInfo->m_dwMRUFloatStyle = m_pDockContext->m_dwMRUFloatStyle;
        pInfo->m_ptMRUFloatPos = m_pDockContext->m_ptMRUFloatPos;
    }
}

void CControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd*)
{
    if (pInfo->m_nMRUWidth != 0 && pInfo->m_nMRUWidth <= 32767)
        m_nMRUWidth = int(pInfo->m_nMRUWidth);
    if (m_pDockContext && pInfo->m_bDocking) {
        m_pDockContext->m_uMRUDockID = pInfo->m_uMRUDockID;
        m_pDockContext->m_rectMRUDockPos = pInfo->m_rectMRUDockPos;
        m_pDockContext->m_dwMRUFloatStyle = pInfo->m_dwMRUFloatStyle;
        m_pDockContext->m_ptMRUFloatPos = pInfo->m_ptMRUFloatPos;
    }
    // The orientation of the side it docks at, its place in the row, and
    // shown or hidden as it was (applied by the next layout).
    if (m_pDockBar && !m_pDockBar->m_bFloating) {
        DWORD align = m_pDockBar->m_dwStyle & CBRS_ALIGN_ANY;
        if ((m_dwStyle & CBRS_ALIGN_ANY) != align)
            SetBarStyle((m_dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | align);
    } else if (m_pDockBar) {
        DWORD align = pInfo->m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
        if (!(m_dwStyle & (pInfo->m_bHorz ? CBRS_ORIENT_HORZ : CBRS_ORIENT_VERT)))
            SetBarStyle((m_dwStyle & ~DWORD(CBRS_ALIGN_ANY)) | align);
    }
    SetWindowPos(nullptr, pInfo->m_pointPos.x, pInfo->m_pointPos.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    DelayShow(pInfo->m_bVisible);
}
