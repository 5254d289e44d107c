#include "kit/MiniDockFrameWnd.h"

#include "kit/FrameWnd.h"
#include "kit/MenuGlyphs.h"
#include "kit/OleIPFrameWnd.h"
#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarMenuButton.h"
#include "kit/SizingControlBar.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitMiniDockFrameWnd, CMiniDockFrameWnd)

namespace {

CRect WorkAreaNear(CPoint pt)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (HMONITOR h = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST); h && ::GetMonitorInfo(h, &info))
        return info.rcWork;
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

BOOL IsAutomatic(int mode) { return mode == 2 || mode == 4; }

} // namespace

BEGIN_MESSAGE_MAP(CKitMiniDockFrameWnd, CMiniDockFrameWnd)
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_NCRBUTTONDOWN()
    ON_WM_CONTEXTMENU()
    ON_WM_NCACTIVATE()
    ON_WM_CLOSE()
    ON_WM_NCPAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CKitMiniDockFrameWnd::CKitMiniDockFrameWnd() = default;
CKitMiniDockFrameWnd::~CKitMiniDockFrameWnd() = default;

BOOL CKitMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    if (!CMiniDockFrameWnd::Create(pParent, dwBarStyle))
        return FALSE;
    ModifyStyle(0x200, 0);
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    return TRUE;
}

CKitSizingControlBar* CKitMiniDockFrameWnd::GetSizingBar() const
{
    const CPtrArray& slots = m_wndDockBar.m_arrBars;
    for (int i = 1; i < slots.GetSize(); ++i)
        if (slots[i] && reinterpret_cast<UINT_PTR>(slots[i]) >= 0x10000)
            return DYNAMIC_DOWNCAST(CKitSizingControlBar, static_cast<CObject*>(slots[i]));
    return nullptr;
}

void CKitMiniDockFrameWnd::CopyFromBar()
{
    if (CKitSizingControlBar* pBar = GetSizingBar()) {
        m_nRollingType = pBar->GetRollingType();
        m_bIsRolled = pBar->IsRolledFloating();
    }
}

void CKitMiniDockFrameWnd::SetRolled(BOOL bRolled)
{
    CKitSizingControlBar* pBar = GetSizingBar();
    if (!pBar)
        return;
    pBar->SetRolledFloating(bRolled);
    m_bIsRolled = bRolled;
    RecalcLayout();
    SendMessage(WM_NCPAINT);
}

void CKitMiniDockFrameWnd::ToggleRollUp()
{
    CKitSizingControlBar* pBar = GetSizingBar();
    if (!pBar)
        return;
    switch (m_nRollingType) {
    case 2: pBar->SetRollingType(3); pBar->SetRolledFloating(FALSE); break;
    case 3: pBar->SetRollingType(2); break;
    case 4: pBar->SetRollingType(5); pBar->SetRolledFloating(FALSE); break;
    case 5: pBar->SetRollingType(4); break;
    case 1: pBar->SetRolledFloating(!pBar->IsRolledFloating()); break;
    default: return;
    }
    CopyFromBar();
    RecalcLayout();
    SendMessage(WM_NCPAINT);
}

void CKitMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CMiniDockFrameWnd::OnSize(nType, cx, cy);
    CopyFromBar();
    CRect r;
    GetWindowRect(r);
    r.OffsetRect(-r.TopLeft());
    const BOOL bThick = (GetStyle() & WS_THICKFRAME) != 0;
    r.DeflateRect(GetSystemMetrics(bThick ? SM_CXFRAME : SM_CXDLGFRAME),
                  GetSystemMetrics(bThick ? SM_CYFRAME : SM_CYDLGFRAME));
    const int cxButton = GetSystemMetrics(SM_CXSMSIZE);
    m_rectRollButton = CRect(r.right - 2 * cxButton, r.top + 2, r.right - cxButton - 2,
                             r.top + GetSystemMetrics(SM_CYSMSIZE) - 2);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // The bar arrives after the frame was first placed.
    KeepCaptionOnWorkArea();
}

void CKitMiniDockFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos)
{
    CMiniDockFrameWnd::OnWindowPosChanging(lpwndpos);
    CopyFromBar();
    if (m_nRollingType == 0 || !m_bIsRolled || (lpwndpos->flags & SWP_NOSIZE))
        return;
    lpwndpos->cy = GetSystemMetrics(SM_CYSMCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) - 1;
}

void CKitMiniDockFrameWnd::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CMiniDockFrameWnd::OnWindowPosChanged(lpwndpos);
    if (!(lpwndpos->flags & SWP_NOMOVE))
        KeepCaptionOnWorkArea();
}

void CKitMiniDockFrameWnd::KeepCaptionOnWorkArea()
{
    if (m_bMovingSelf || !GetSizingBar())
        return;
    // The caption stays on the work area, wherever the frame was put.
    CRect r;
    GetWindowRect(r);
    const CRect work = WorkAreaNear(r.TopLeft());
    int top = r.top;
    if (top + GetSystemMetrics(SM_CYSMCAPTION) > work.bottom)
        top = work.bottom - GetSystemMetrics(SM_CYSMCAPTION);
    top = std::max(top, int(work.top));
    if (top != r.top) {
        m_bMovingSelf = TRUE;
        SetWindowPos(nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bMovingSelf = FALSE;
    }
}

void CKitMiniDockFrameWnd::OnNcMouseMove(UINT nHitTest, CPoint point)
{
    CMiniDockFrameWnd::OnNcMouseMove(nHitTest, point);
    CKitSizingControlBar* pBar = GetSizingBar();
    if (!pBar || !IsAutomatic(m_nRollingType))
        return;
    CWnd* pMain = AfxGetMainWnd();
    if ((pMain && !pMain->IsWindowEnabled()) || !CWnd::GetFocus())
        return;
    if (m_bIsRolled)
        SetRolled(FALSE);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_nLeaveCount = kLeaveTicks;
    SetTimer(UINT_PTR(pBar->GetDlgCtrlID()), kLeaveTick, nullptr);
}

void CKitMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    CRect rw;
    GetWindowRect(rw);
    if (m_nRollingType != 0 && m_rectRollButton.PtInRect(CPoint(point.x - rw.left, point.y - rw.top))) {
        ToggleRollUp();
        return;
    }
    CMiniDockFrameWnd::OnNcLButtonDown(nHitTest, point);
}

void CKitMiniDockFrameWnd::OnNcRButtonDown(UINT nHitTest, CPoint point)
{
    if (!CKitToolBar::IsCustomizeMode())
        if (CWnd* pOwner = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_OWNER)); pOwner && pOwner->IsFrameWnd()) {
            pOwner->SendMessage(KITTOOLBAR_POPUPMENU, WPARAM(m_hWnd), MAKELPARAM(point.x, point.y));
            return;
        }
    CMiniDockFrameWnd::OnNcRButtonDown(nHitTest, point);
}

void CKitMiniDockFrameWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if (CKitToolBar::IsCustomizeMode())
        CMiniDockFrameWnd::OnContextMenu(pWnd, point);
}

BOOL CKitMiniDockFrameWnd::OnNcActivate(BOOL bActive)
{
    const BOOL bResult = CMiniDockFrameWnd::OnNcActivate(bActive);
    SendMessage(WM_NCPAINT);
    if (bActive)
        if (CKitSizingControlBar* pBar = GetSizingBar())
            pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return bResult;
}

void CKitMiniDockFrameWnd::OnClose()
{
    if (CKitSizingControlBar* pBar = GetSizingBar(); pBar && !pBar->CanHide())
        return;
    CMiniDockFrameWnd::OnClose();
}

void CKitMiniDockFrameWnd::OnNcPaint()
{
    CMiniDockFrameWnd::OnNcPaint();
    if (m_nRollingType == 0 || m_rectRollButton.IsRectEmpty())
        return;
    CWindowDC dc(this);
    CRect r = m_rectRollButton;
    dc.DrawFrameControl(r, DFC_BUTTON, DFCS_BUTTONPUSH);
    const int glyph = IsAutomatic(m_nRollingType) ? CKitMenuGlyphs::DoubleDownBlack
                      : m_bIsRolled               ? CKitMenuGlyphs::DownBlack
                                                  : CKitMenuGlyphs::UpBlack;
    const CSize g = CKitMenuGlyphs::GetSize();
    CKitMenuGlyphs::Draw(&dc, glyph, CPoint(r.left + (r.Width() - g.cx) / 2, r.top + (r.Height() - g.cy) / 2));
}

void CKitMiniDockFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    CKitSizingControlBar* pBar = GetSizingBar();
    if (!pBar || nIDEvent != UINT_PTR(pBar->GetDlgCtrlID())) {
        CMiniDockFrameWnd::OnTimer(nIDEvent);
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect r;
    GetWindowRect(r);
    const HWND hFocus = ::GetFocus();
    const BOOL bFocusInside = hFocus && (hFocus == m_hWnd || ::IsChild(m_hWnd, hFocus));
    const BOOL bOutside = !r.PtInRect(pt) && !bFocusInside && !pBar->IsTracking() && CWnd::GetCapture() != pBar;
    if (bOutside) {
        if (IsAutomatic(m_nRollingType) && m_nLeaveCount < 1 && !pBar->IsRolledFloating()) {
            KillTimer(nIDEvent);
            SetRolled(TRUE);
        }
        --m_nLeaveCount;
        return;
    }
    m_nLeaveCount = kLeaveTicks;
    if (r.PtInRect(pt) && IsWindowEnabled() && hFocus)
        SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// -- tearing a menu off ----------------------------------------------------------------------

CPoint CKitMiniDockFrameWnd::TearOffGrip() const
{
    CRect r;
    GetWindowRect(r);
    return CPoint(r.Width() / 2, 5);
}

BOOL CKitMiniDockFrameWnd::StartTearOff(CKitPopupMenu* pMenu)
{
    CControlBar* pBar = nullptr;
    for (int i = 1; i < m_wndDockBar.m_arrBars.GetSize() && !pBar; ++i)
        pBar = m_wndDockBar.GetDockedControlBar(i);
    if (!pBar || !pMenu)
        return FALSE;
    // The menu gives way to the new bar; the button that opened it is drawn
    // again without it.
    const HWND hMenu = pMenu->GetSafeHwnd();
    if (hMenu)
        pMenu->ShowWindow(SW_HIDE);
    if (CKitToolbarMenuButton* pButton = pMenu->GetParentButton())
        if (CWnd* pParent = pButton->m_pWndParent; pParent && pParent->GetSafeHwnd()) {
            CRect rect = pButton->Rect();
            rect.InflateRect(4, 4);
            pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    // While it follows the pointer it does not dock.
    const DWORD dwDockStyle = pBar->m_dwDockStyle;
    pBar->m_dwDockStyle = 0;
    const HWND hBar = pBar->GetSafeHwnd();
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);

    BOOL bPlaced = FALSE;
    if (!::GetCapture()) {
        ::SetCapture(hBar);
        const CPoint grip = TearOffGrip();
        CRect r;
        GetWindowRect(r);
        ::SetCursorPos(r.left + grip.x, r.top + grip.y);
        bool bDone = false;
        while (!bDone && ::GetCapture() == hBar) {
            if (!::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::WaitMessage();
                continue;
            }
            switch (msg.message) {
            case WM_QUIT:
                ::PostQuitMessage(int(msg.wParam));
                bDone = true;
                break;
            case WM_LBUTTONUP:
                bPlaced = TRUE;
                bDone = true;
                break;
            case WM_KEYDOWN:
                bDone = msg.wParam == VK_ESCAPE;
                break;
            case WM_KEYUP:
            case WM_CHAR:
                break;
            case WM_MOUSEMOVE: {
                CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
                ::ClientToScreen(msg.hwnd, &pt);
                SetWindowPos(nullptr, pt.x - grip.x, pt.y - grip.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            }
            case WM_RBUTTONDOWN:
                bDone = true;
                break;
            default:
                ::DispatchMessage(&msg);
                break;
            }
        }
        if (::GetCapture() == hBar)
            ::ReleaseCapture();
    }
    if (::IsWindow(hBar))
        pBar->m_dwDockStyle = dwDockStyle;

    if (bPlaced) {
        if (::IsWindow(hMenu))
            ::SendMessage(hMenu, WM_CLOSE, 0, 0);
        CFrameWnd* pTop = KitGetTopLevelFrame();
        if (!pTop)
            pTop = GetTopLevelFrame();
        if (pTop && pTop->GetSafeHwnd())
            pTop->SetFocus();
        return TRUE;
    }
    if (::IsWindow(hMenu))
        ::SetWindowPos(hMenu, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The bar goes with the frame it belongs to.
    CFrameWnd* pSite = pBar->GetDockingFrame();
    if (CKitFrameHelper* pHelper = KitGetFrameHelper(pSite ? pSite->GetTopLevelFrame() : nullptr))
        pHelper->DeleteTearOffToolbar(pBar);
    else if (::IsWindow(hBar))
        pBar->DestroyWindow();
    return FALSE;
}
