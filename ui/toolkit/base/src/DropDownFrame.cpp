#include "kit/DropDownFrame.h"

#include "kit/DropDownToolbarButton.h"
#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitDropDownToolBar, CKitToolBar)
IMPLEMENT_DYNCREATE(CKitDropDownFrame, CMiniFrameWnd)

CString CKitDropDownFrame::s_strClassName;

CSize CKitDropDownToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CKitToolBar::CalcFixedLayout(bStretch, bHorz);
}

BOOL CKitDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL, UINT uiDisabledResID,
                                     UINT uiMenuDisabledResID)
{
    return CKitToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

BOOL CKitDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL, UINT uiDisabledResID,
                                      UINT uiMenuDisabledResID, UINT uiHotResID)
{
    return CKitToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID,
                                    uiHotResID);
}

BEGIN_MESSAGE_MAP(CKitDropDownToolBar, CKitToolBar)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void CKitDropDownToolBar::ShowButtonsOf(CKitToolBar& source)
{
    RemoveAllButtons();
    // The source's images of every kind, as views of its strips.
    for (int kind = 0; kind < ImageKinds; ++kind)
        source.GetStrip(ImageKind(kind)).ShareInto(m_StripsLocked[kind]);
    for (int i = 0; i < source.GetButtonCount(); ++i) {
        const CKitToolbarButton* pButton = source.GetButtonAt(i);
        if (pButton->IsSeparator())
            InsertSeparator();
        else
            InsertButton(*pButton);
    }
}

CKitDropDownFrame* CKitDropDownToolBar::GetFrame() const { return DYNAMIC_DOWNCAST(CKitDropDownFrame, GetParent()); }

void CKitDropDownToolBar::OnLButtonDown(UINT, CPoint point)
{
    CRect client;
    GetClientRect(client);
    if (!client.PtInRect(point))
        if (CKitDropDownFrame* pFrame = GetFrame())
            pFrame->PostMessage(WM_CLOSE);
}

void CKitDropDownToolBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CKitDropDownFrame* pFrame = GetFrame();
    CRect client;
    GetClientRect(client);
    if (!client.PtInRect(point)) {
        if (pFrame)
            pFrame->PostMessage(WM_CLOSE);
        return;
    }
    if (IsCustomizeMode()) {
        CKitToolBar::OnLButtonUp(nFlags, point);
        return;
    }
    // Separators, disabled buttons and gaps send nothing; the frame stays.
    const CKitToolbarButton* pButton = GetButtonAt(HitTest(point));
    if (!pButton || pButton->IsSeparator() || (pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == 0 ||
        pButton->m_nID == UINT(-1))
        return;
    if (pFrame)
        pFrame->SendCommand(pButton->m_nID);
}

BEGIN_MESSAGE_MAP(CKitDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitDropDownFrame::CKitDropDownFrame() = default;
CKitDropDownFrame::~CKitDropDownFrame() = default;

CRect CKitDropDownFrame::PlaceFrame(CSize size, CPoint pt, const CRect& screen, const CRect* pButton,
                                    BOOL bOriginVertical, const CRect& rectOriginBar)
{
    CRect r(pt, size);
    if (r.right > screen.right) {
        const int left = bOriginVertical ? rectOriginBar.left - size.cx : screen.right - size.cx - 1;
        r.OffsetRect(left - r.left, 0);
    }
    if (r.bottom > screen.bottom) {
        int dy = -size.cy;
        if (pButton)
            dy -= pButton->Height() + 4;
        r.OffsetRect(0, dy);
        if (!pButton && r.top < screen.top)
            r.OffsetRect(0, screen.top - r.top);
    }
    return r;
}

BOOL CKitDropDownFrame::Create(CWnd* pWndParent, int x, int y, CKitToolBar* pWndOriginToolbar)
{
    m_pWndOriginToolbar = pWndOriginToolbar;
    if (x == -1 && y == -1 && pWndParent) {
        CRect rc;
        pWndParent->GetClientRect(rc);
        pWndParent->ClientToScreen(rc);
        x = rc.left + kBelowParent;
        y = rc.bottom + kBelowParent;
    }
    m_ptPos = CPoint(x, y);
    CWnd* pOwner = pWndParent;
    if (pWndParent) {
        if (CWnd* p = pWndParent->GetOwner())
            pOwner = p;
        else if (CWnd* q = pWndParent->GetParent())
            pOwner = q;
    }
    // Registered again when the class went (a registration lasts as long
    // as the window system keeps it, not as long as this string).
    WNDCLASS wc{};
    if (s_strClassName.IsEmpty() || !::GetClassInfo(AfxGetInstanceHandle(), s_strClassName, &wc))
        s_strClassName = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW),
                                             ::GetSysColorBrush(COLOR_BTNFACE));
    const DWORD dwExStyle = pWndParent && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL) ? WS_EX_LAYOUTRTL : 0;
    if (!CMiniFrameWnd::CreateEx(dwExStyle, s_strClassName, m_strCaption, WS_POPUP,
                                 CRect(m_ptPos, CSize(0, 0)), pOwner))
        return FALSE;
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

int CKitDropDownFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    const DWORD align = m_bOriginVertical ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    m_wndToolBar.SetBarStyle(align);
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | align, CKitDropDownToolBar::kId))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    if (m_pWndOriginToolbar) {
        m_wndToolBar.SetOwner(m_pWndOriginToolbar->GetOwner() ? m_pWndOriginToolbar->GetOwner()
                                                              : m_pWndOriginToolbar->GetParent());
        m_wndToolBar.ShowButtonsOf(*m_pWndOriginToolbar);
    }
    RecalcLayout();
    if (m_pParentBtn)
        m_wndToolBar.SetCapture();
    return 0;
}

void CKitDropDownFrame::SendCommand(UINT uiCmd)
{
    CWnd* pTarget = m_wndToolBar.GetOwner() ? m_wndToolBar.GetOwner() : m_wndToolBar.GetParent();
    if (m_pParentBtn)
        m_pParentBtn->OnCommandPicked(uiCmd);
    if (pTarget && pTarget->GetSafeHwnd())
        pTarget->PostMessage(WM_COMMAND, uiCmd, 0);
    PostMessage(WM_CLOSE);
}

void CKitDropDownFrame::OnDestroy()
{
    if (GetCapture() == &m_wndToolBar)
        ReleaseCapture();
    m_rectButton.SetRectEmpty();
    if (CKitDropDownToolbarButton* pButton = m_pParentBtn) {
        m_pParentBtn = nullptr;
        pButton->OnFrameDestroyed();
        // The button's bar ends its own press where the cursor is now.
        if (CWnd* pBar = pButton->m_pWndParent; pBar && pBar->GetSafeHwnd()) {
            CPoint pt;
            ::GetCursorPos(&pt);
            pBar->ScreenToClient(&pt);
            pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
            pBar->InvalidateRect(pButton->Rect());
        }
    }
    CMiniFrameWnd::OnDestroy();
}

void CKitDropDownFrame::RecalcLayout(BOOL)
{
    if (!m_wndToolBar.GetSafeHwnd())
        return;
    const CSize bar = m_wndToolBar.CalcFixedLayout(FALSE, m_bOriginVertical);
    const CSize size(bar.cx + kMargin, bar.cy + kMargin);
    const CRect screen(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const CRect r = PlaceFrame(size, m_ptPos, screen, m_rectButton.IsRectEmpty() ? nullptr : &m_rectButton,
                               m_bOriginVertical, m_rectOriginBar);
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitDropDownFrame::OnSize(UINT nType, int cx, int cy)
{
    CMiniFrameWnd::OnSize(nType, cx, cy);
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.SetWindowPos(nullptr, kMargin / 2, kMargin / 2, cx - kMargin, cy - kMargin,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitDropDownFrame::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(r);
    dc.Draw3dRect(r, kitShared.colorLight, kitShared.colorDarkShadow);
    r.DeflateRect(1, 1);
    dc.Draw3dRect(r, kitShared.colorHighlight, kitShared.colorShadow);
}

int CKitDropDownFrame::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

void CKitDropDownFrame::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CMiniFrameWnd::OnActivateApp(bActive, dwThreadID);
    if (!bActive && !CKitToolBar::IsCustomizeMode())
        PostMessage(WM_CLOSE);
}

void CKitDropDownFrame::PostNcDestroy()
{
    if (m_bAutoDestroyParent)
        delete this;
}
