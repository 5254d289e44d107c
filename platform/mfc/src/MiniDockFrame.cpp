// CMiniDockFrameWnd: the small frame a floating bar lives in.
#include "ThreadState.h"

#include "mfc/Docking.h"

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

namespace {

// Posted by the floating dock bar when its last bar left.
constexpr UINT kDestroyIfEmpty = WM_FLOATSTATUS + 0x10;

} // namespace

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCLBUTTONDBLCLK()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(kDestroyIfEmpty, OnDestroyIfEmpty)
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_wndDockBar(TRUE) {}

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    // A fixed bar's frame moves by its edges too; a dynamic bar's sizes by them.
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE;
    if (dwBarStyle & CBRS_SIZE_DYNAMIC)
        dwStyle &= ~DWORD(MFS_MOVEFRAME);
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", dwStyle, CRect(0, 0, 0, 0), pParent, 0))
        return FALSE;
    DWORD dockStyle = WS_CHILD | WS_VISIBLE | (dwBarStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI));
    if (!(dockStyle & CBRS_ALIGN_ANY))
        dockStyle |= CBRS_ALIGN_TOP;
    if (!m_wndDockBar.Create(this, dockStyle, AFX_IDW_DOCKBAR_FLOAT)) {
        DestroyWindow();
        return FALSE;
    }
    // Its commands go to the frame it belongs to.
    m_wndDockBar.SetOwner(pParent);
    return TRUE;
}

CControlBar* CMiniDockFrameWnd::CarriedBar() const
{
    for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i))
            return bar;
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_bInRecalcLayout || !m_wndDockBar.m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~UINT(idleLayout | idleNotify);
    if (m_wndDockBar.GetDockedVisibleCount() == 0) {
        // Nothing to show: the frame hides until a bar shows again.
        for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i)
            if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i))
                bar->RecalcDelayShow(nullptr);
        if (GetStyle() & WS_VISIBLE)
            ShowWindow(SW_HIDE);
        m_bInRecalcLayout = FALSE;
        return;
    }
    // The frame is its bars' size with its caption and borders around them.
    m_wndDockBar.m_bLayoutQuery = FALSE;
    m_wndDockBar.m_rectLayout.SetRectEmpty();
    const BOOL bHorz = (m_wndDockBar.m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, bHorz);
    CRect rect(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rect, GetStyle() & ~DWORD(0xFFFF), FALSE, GetExStyle());
    CRect rectWindow;
    GetWindowRect(&rectWindow);
    if (rectWindow.Size() != rect.Size())
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The caption is the bar's name.
    if (CControlBar* bar = CarriedBar()) {
        CString text, mine;
        bar->GetWindowText(text);
        GetWindowText(mine);
        if (text != mine)
            SetWindowText(text);
    }
    if (!(GetStyle() & WS_VISIBLE) && !(m_nFlags & WF_TEMPHIDE)) {
        ShowWindow(SW_SHOWNOACTIVATE);
        // Shown while its frame is active: it looks active too.
        HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        if (m_bSyncActive && owner && ::GetActiveWindow() == owner)
            SendMessage(WM_NCACTIVATE, TRUE);
    }
    m_bInRecalcLayout = FALSE;
}

void CMiniDockFrameWnd::OnClose()
{
    // Closing a floating frame hides its bars; they can be shown again.
    CFrameWnd* site = m_wndDockBar.GetDockingFrame();
    for (int i = 0; i < m_wndDockBar.m_arrBars.GetSize(); ++i)
        if (CControlBar* bar = m_wndDockBar.GetDockedControlBar(i))
            if (site)
                site->ShowControlBar(bar, FALSE, FALSE);
            else
                bar->ShowWindow(SW_HIDE);
    RecalcLayout();
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CControlBar* bar = CarriedBar();
    if (nHitTest == HTCAPTION) {
        ActivateTopParent();
        BringWindowToTop();
        // A frame of one bar moves by dragging that bar (which may dock it).
        if (!(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI) && bar && bar->m_pDockContext) {
            bar->m_pDockContext->StartDrag(point);
            return;
        }
    } else if (nHitTest >= HTSIZEFIRST && nHitTest <= HTSIZELAST) {
        ActivateTopParent();
        // A dynamic bar sizes through its own layout.
        if (bar && bar->m_pDockContext && (bar->m_dwStyle & CBRS_SIZE_DYNAMIC)) {
            bar->m_pDockContext->StartResize(int(nHitTest), point);
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CMiniDockFrameWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point)
{
    // A double-click on the caption docks the bar where it was last.
    if (nHitTest == HTCAPTION && !(m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) {
        if (CControlBar* bar = CarriedBar(); bar && bar->m_pDockContext) {
            bar->m_pDockContext->ToggleDocking();
            return;
        }
    }
    CMiniFrameWnd::OnNcLButtonDblClk(nHitTest, point);
}

void CMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CMiniFrameWnd::OnGetMinMaxInfo(lpMMI);
    // The bar decides how small the frame gets.
    lpMMI->ptMinTrackSize.x = 1;
    lpMMI->ptMinTrackSize.y = 1;
}

LRESULT CMiniDockFrameWnd::OnDestroyIfEmpty(WPARAM, LPARAM)
{
    if (m_wndDockBar.GetDockedCount() == 0)
        DestroyWindow();
    return 0;
}
