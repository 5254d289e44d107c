#include "kit/DropDownFrame.h"

#include "kit/SharedResources.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitDropDownToolBar, CKitToolBar)
IMPLEMENT_DYNCREATE(CKitDropDownFrame, CMiniFrameWnd)

CString CKitDropDownFrame::s_strClassName;

CSize CKitDropDownToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    return CKitToolBar::CalcFixedLayout(bStretch, bHorz);
}

BEGIN_MESSAGE_MAP(CKitDropDownFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_ACTIVATEAPP()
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
    if (s_strClassName.IsEmpty())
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
    if (m_pWndOriginToolbar)
        m_wndToolBar.SetOwner(m_pWndOriginToolbar->GetOwner() ? m_pWndOriginToolbar->GetOwner()
                                                              : m_pWndOriginToolbar->GetParent());
    RecalcLayout();
    return 0;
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
