// CMiniFrameWnd: a popup frame with the small caption of tool windows.
#include "SafeHandles.h"
#include "ThreadState.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniFrameWnd, CFrameWnd)
    ON_WM_NCACTIVATE()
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
    // The framework's own frame styles become the window system's: a small
    // caption, a sizing frame when asked, no menu.
    if (cs.style & (MFS_THICKFRAME | MFS_4THICKFRAME))
        cs.style |= WS_THICKFRAME;
    if (cs.style & MFS_BLOCKSYSMENU)
        cs.style &= ~LONG(WS_SYSMENU);
    m_bSyncActive = (cs.style & MFS_SYNCACTIVE) != 0;
    cs.style &= ~LONG(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU);
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

BOOL CMiniFrameWnd::OnNcActivate(BOOL bActive)
{
    // A palette looks active while its owner is.
    if (m_bSyncActive) {
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (owner && ::GetActiveWindow() == owner)
            bActive = TRUE;
    }
    return BOOL(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}
