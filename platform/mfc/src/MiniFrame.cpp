// CMiniFrameWnd: a popup frame with the small caption of tool windows.
#include "SafeHandles.h"
#include "ThreadState.h"

#include "mfc/Docking.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

BOOL CMiniFrameWnd::Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_strTitle = lpWindowName;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                          afx::CreateWidth(rect), afx::CreateHeight(rect), afx::Hwnd(pParentWnd),
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameworkClassName(AFX_CONTROLBAR_CLASS);
    // The framework's own frame styles stay in the window's style (the
    // class's bits) and become the window system's: a small caption, a
    // sizing frame when asked, no menu.
    if (cs.style & (MFS_THICKFRAME | MFS_4THICKFRAME))
        cs.style |= WS_THICKFRAME;
    if (cs.style & MFS_BLOCKSYSMENU)
        cs.style &= ~LONG(WS_SYSMENU);
    m_bSyncActive = (cs.style & MFS_SYNCACTIVE) != 0;
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

void CMiniFrameWnd::CalcBorders(LPRECT lpClientRect, DWORD dwStyle, DWORD dwExStyle)
{
    ::AdjustWindowRectEx(lpClientRect, dwStyle & ~DWORD(0xFFFF), FALSE, dwExStyle | WS_EX_TOOLWINDOW);
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // A palette looks active while its owner is.
    if (m_bSyncActive) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        HWND active = ::GetActiveWindow();
        if (owner && (active == owner || m_bActive))
            bActive = TRUE;
    }
    return BOOL(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

LRESULT CMiniFrameWnd::OnNcHitTest(CPoint point)
{
    LRESULT hit = Default();
    DWORD style = GetStyle();
    if (hit >= HTSIZEFIRST && hit <= HTSIZELAST) {
        // A frame that moves by its edges, or sizes by its four sides only.
        if (style & MFS_MOVEFRAME)
            return HTCAPTION;
        if (style & MFS_4THICKFRAME) {
            switch (hit) {
            case HTTOPLEFT:
            case HTTOPRIGHT:
                return HTTOP;
            case HTBOTTOMLEFT:
            case HTBOTTOMRIGHT:
                return HTBOTTOM;
            default:
                break;
            }
        }
    }
    return hit;
}

LRESULT CMiniFrameWnd::OnFloatStatus(WPARAM wParam, LPARAM)
{
    // The docking frame's activation and enabling reach its palettes.
    DWORD flags = DWORD(wParam);
    if (flags & (FS_ACTIVATE | FS_DEACTIVATE)) {
        m_bActive = (flags & FS_ACTIVATE) != 0;
        if (m_bSyncActive)
            SendMessage(WM_NCACTIVATE, m_bActive);
    }
    if (flags & FS_HIDE) {
        if (GetStyle() & WS_VISIBLE) {
            ShowWindow(SW_HIDE);
            m_nFlags |= WF_TEMPHIDE;
        }
    } else if (flags & FS_SHOW) {
        if (m_nFlags & WF_TEMPHIDE) {
            ShowWindow(SW_SHOWNOACTIVATE);
            m_nFlags &= ~UINT(WF_TEMPHIDE);
        }
    }
    if (flags & (FS_ENABLE | FS_DISABLE))
        EnableWindow((flags & FS_ENABLE) != 0);
    return 0;
}

void CMiniFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (!m_bSyncActive || nState != WA_INACTIVE)
        return;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    HWND other = pWndOther ? pWndOther->m_hWnd : nullptr;
    if (!owner || other == owner || (other && ::GetWindow(other, GW_OWNER) == owner))
        return;
    // Neither the owner nor another of its palettes: the family goes inactive.
    if (CWnd* ownerWnd = CWnd::FromHandlePermanent(owner); ownerWnd && ownerWnd->IsFrameWnd()) {
        auto* frame = static_cast<CFrameWnd*>(ownerWnd);
        if (frame->m_nFlags & WF_STAYACTIVE) {
            frame->m_nFlags &= ~UINT(WF_STAYACTIVE);
            frame->SendMessage(WM_NCACTIVATE, FALSE);
            frame->NotifyFloatingWindows(FS_DEACTIVATE);
        }
    }
}
