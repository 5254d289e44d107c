#include "kit/FrameWnd.h"

#include "kit/MDIFrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/MiniDockFrameWnd.h"
#include "kit/OleIPFrameWnd.h"
#include "kit/PopupMenu.h"
#include "kit/Registry.h"
#include "kit/ToolDockBar.h"
#include "kit/Workspace.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CKitFrameWnd, CFrameWnd)

namespace {

CRect WorkAreaNear(CPoint pt)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST); hMonitor && ::GetMonitorInfo(hMonitor, &info))
        return info.rcWork;
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

bool IsBar(void* p) { return p != nullptr && reinterpret_cast<UINT_PTR>(p) >= 0x10000; }

} // namespace

CKitFrameHelper::CKitFrameHelper(CFrameWnd* pFrame) : m_pFrame(pFrame) {}

CKitFrameHelper::~CKitFrameHelper()
{
    while (!m_listOwnedBars.IsEmpty())
        DeleteOwnedBar(static_cast<CControlBar*>(m_listOwnedBars.GetHead()));
}

void CKitFrameHelper::OnLoadFrame()
{
    if (CKitWorkspace* pWorkspace = KitGetWorkspace())
        pWorkspace->LoadState(nullptr, this);
}

void CKitFrameHelper::OnCloseFrame()
{
    // Torn-off bars the user closed go for good, with what they stored.
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    CObList closed;
    for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listTearOffToolbars.GetNext(pos));
        if (pBar->GetSafeHwnd() && !(pBar->GetStyle() & WS_VISIBLE))
            closed.AddTail(pBar);
    }
    for (POSITION pos = closed.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(closed.GetNext(pos));
        if (auto* pToolBar = DYNAMIC_DOWNCAST(CKitToolBar, pBar); pToolBar && pWorkspace)
            pToolBar->RemoveStateFromRegistry(pWorkspace->GetRegSectionPath(""));
        DeleteTearOffToolbar(pBar);
    }
    if (pWorkspace)
        pWorkspace->OnClosingMainFrame(this);
    if (pWorkspace && m_pFrame && m_pFrame->GetSafeHwnd()) {
        WINDOWPLACEMENT wp = {};
        wp.length = sizeof wp;
        if (m_pFrame->GetWindowPlacement(&wp)) {
            const int nShow = wp.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
            CRect work;
            ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
            CRect rect(wp.rcNormalPosition);
            rect.OffsetRect(work.left, work.top);
            pWorkspace->StoreWindowPlacement(rect, int(wp.flags), nShow);
        }
    }
}

void CKitFrameHelper::RestorePosition(CREATESTRUCT& cs)
{
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    if (!pWorkspace)
        return;
    // A frame made at the system's default place (CW_USEDEFAULT) has no
    // rectangle of its own yet.
    const bool bDefault = cs.x == int(CW_USEDEFAULT) || cs.cx == int(CW_USEDEFAULT);
    CRect rect = bDefault ? CRect(0, 0, 0, 0) : CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    int nFlags = 0;
    int nShow = SW_SHOWNORMAL;
    if (!pWorkspace->LoadWindowPlacement(rect, nFlags, nShow))
        return;
    nShow = nShow == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (CWinApp* pApp = AfxGetApp()) {
        const int n = pApp->m_nCmdShow;
        if (n != SW_SHOWMINIMIZED && n != SW_SHOWMAXIMIZED && n != SW_MINIMIZE && n != SW_SHOWMINNOACTIVE)
            pApp->m_nCmdShow = nShow;
    }
    rect.NormalizeRect();
    const CRect work = WorkAreaNear(rect.TopLeft());
    CRect visible;
    if (!visible.IntersectRect(rect, work))
        return;
    // On a smaller screen than the one it was stored on the frame shrinks
    // to the work area rather than reach past its edges.
    cs.cx = std::min(rect.Width(), work.Width());
    cs.cy = std::min(rect.Height(), work.Height());
    cs.x = std::min(int(visible.left), int(work.right) - cs.cx);
    cs.y = std::min(int(visible.top), int(work.bottom) - cs.cy);
}

BOOL CKitFrameHelper::IsDockStateValid(const CDockState& state)
{
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        if (!pInfo || pInfo->m_bFloating)
            continue;
        if (!m_pFrame->GetControlBar(pInfo->m_nBarID))
            return FALSE;
        // A docked bar's dock bar must list only bars the frame has.
        for (int j = 0; j < pInfo->m_arrBarID.GetSize(); ++j) {
            const UINT_PTR id = reinterpret_cast<UINT_PTR>(pInfo->m_arrBarID[j]);
            if (id != 0 && id < 0x10000 && !m_pFrame->GetControlBar(UINT(id)))
                return FALSE;
        }
    }
    return TRUE;
}

void CKitFrameHelper::SetDockState(const CDockState& state)
{
    m_pFrame->SetDockState(state);
    // Whatever screen the state came from, the floating frames stay on this one.
    for (POSITION pos = m_pFrame->m_listControlBars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_pFrame->m_listControlBars.GetNext(pos));
        if (!pBar || !pBar->GetSafeHwnd() || !pBar->IsFloating() || pBar->IsDockBar())
            continue;
        CFrameWnd* pMini = pBar->GetParentFrame();
        if (!pMini || pMini == m_pFrame)
            continue;
        CRect r;
        pMini->GetWindowRect(r);
        const CRect work = WorkAreaNear(r.TopLeft());
        CRect moved = r;
        if (moved.right > work.right)
            moved.OffsetRect(work.right - moved.right, 0);
        if (moved.bottom > work.bottom)
            moved.OffsetRect(0, work.bottom - moved.bottom);
        if (moved.left < work.left)
            moved.OffsetRect(work.left - moved.left, 0);
        if (moved.top < work.top)
            moved.OffsetRect(0, work.top - moved.top);
        if (moved != r)
            pMini->SetWindowPos(nullptr, moved.left, moved.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_pFrame->RecalcLayout();
}

void CKitFrameHelper::DockControlBarLeftOf(CControlBar* pBar, CControlBar* pLeftOf)
{
    m_pFrame->RecalcLayout();
    CRect rect;
    pLeftOf->GetWindowRect(rect);
    rect.OffsetRect(1, 1);
    const DWORD dw = pLeftOf->GetBarStyle();
    const UINT n = (dw & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                   : (dw & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                   : (dw & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                                              : AFX_IDW_DOCKBAR_RIGHT;
    m_pFrame->DockControlBar(pBar, n, &rect);
}

void CKitFrameHelper::EnableDocking(DWORD dwDockStyle)
{
    m_pFrame->CFrameWnd::EnableDocking(dwDockStyle);
    CKitToolDockBar::ReplaceDockBars(m_pFrame, dwDockStyle);
}

BOOL CKitFrameHelper::IsUserDefinedToolbar(const CControlBar* pBar) const
{
    const UINT nId = UINT(pBar->GetDlgCtrlID());
    return nId >= m_uiUserToolbarFirst && nId <= m_uiUserToolbarLast;
}

BOOL CKitFrameHelper::NextFreeToolbarId(UINT& nId)
{
    const BOOL bUnset = m_uiUserToolbarFirst == 0xFFFFFFFF || m_uiUserToolbarLast == 0xFFFFFFFF ||
                        m_uiUserToolbarFirst > m_uiUserToolbarLast;
    if (!bUnset) {
        for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast; ++id) {
            BOOL bUsed = FALSE;
            for (POSITION pos = m_listUserDefinedToolbars.GetHeadPosition(); pos && !bUsed;)
                bUsed = UINT(static_cast<CWnd*>(m_listUserDefinedToolbars.GetNext(pos))->GetDlgCtrlID()) == id;
            if (!bUsed) {
                nId = id;
                return TRUE;
            }
        }
    }
    // With no range there is no count to give: say so instead of a limit.
    CString text;
    if (bUnset)
        text = "This program does not allow user-defined toolbars.";
    else
        text.Format("You can't create more than %d user-defined toolbars!",
                    int(m_uiUserToolbarLast - m_uiUserToolbarFirst + 1));
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    return FALSE;
}

CString CKitFrameHelper::GetTearOffSection() const
{
    CKitWorkspace* pWorkspace = KitGetWorkspace();
    return (pWorkspace ? pWorkspace->GetRegSectionPath("") : CString()) + "ControlBars-TearOff";
}

int CKitFrameHelper::SaveTearOffMenus(BOOL bFrameBarsOnly)
{
    const CString section = GetTearOffSection();
    int n = 0;
    for (POSITION pos = m_listTearOffToolbars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CControlBar*>(m_listTearOffToolbars.GetNext(pos));
        if (!pBar->GetSafeHwnd() || (bFrameBarsOnly && pBar->GetTopLevelFrame() != m_pFrame))
            continue;
        CString key;
        key.Format("%s-%d", LPCTSTR(section), n);
        CKitRegistry reg(FALSE, FALSE);
        if (!reg.CreateKey(key))
            break;
        CString name;
        pBar->GetWindowText(name);
        reg.Write("ID", int(pBar->GetDlgCtrlID()));
        reg.Write("Name", LPCTSTR(name));
        if (pBar->GetRuntimeClass()->m_wSchema != 0xFFFF)
            reg.Write("State", static_cast<CObject*>(pBar));
        ++n;
    }
    // Keys beyond the last stored one belong to bars that are gone.
    for (int stale = n;; ++stale) {
        CString key;
        key.Format("%s-%d", LPCTSTR(section), stale);
        CKitRegistry reg(FALSE, FALSE);
        if (!reg.DeleteKey(key))
            break;
    }
    return n;
}

void CKitFrameHelper::AddTearOffToolbar(CControlBar* pBar)
{
    if (pBar && !m_listTearOffToolbars.Find(pBar))
        m_listTearOffToolbars.AddTail(pBar);
}

void CKitFrameHelper::AdoptTearOffToolbar(CControlBar* pBar)
{
    AddTearOffToolbar(pBar);
    if (pBar && !m_listOwnedBars.Find(pBar))
        m_listOwnedBars.AddTail(pBar);
}

void CKitFrameHelper::RemoveTearOffToolbar(CControlBar* pBar)
{
    if (POSITION pos = m_listTearOffToolbars.Find(pBar))
        m_listTearOffToolbars.RemoveAt(pos);
    if (POSITION pos = m_listOwnedBars.Find(pBar))
        m_listOwnedBars.RemoveAt(pos);
}

void CKitFrameHelper::DeleteTearOffToolbar(CControlBar* pBar)
{
    if (!pBar)
        return;
    if (m_listOwnedBars.Find(pBar)) {
        DeleteOwnedBar(pBar);
        return;
    }
    RemoveTearOffToolbar(pBar);
    if (pBar->GetSafeHwnd())
        pBar->DestroyWindow();
}

// -- the SDI frame -------------------------------------------------------------------------

CKitFrameHelper* KitGetFrameHelper(CWnd* pFrame)
{
    if (auto* pSdi = DYNAMIC_DOWNCAST(CKitFrameWnd, pFrame))
        return &pSdi->GetHelper();
    if (auto* pMdi = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, pFrame))
        return &pMdi->GetHelper();
    if (auto* pIp = DYNAMIC_DOWNCAST(CKitOleIPFrameWnd, pFrame))
        return &pIp->GetHelper();
    if (auto* pDocIp = DYNAMIC_DOWNCAST(CKitOleDocIPFrameWnd, pFrame))
        return &pDocIp->GetHelper();
    return nullptr;
}

// -- the menu bar and the popups -----------------------------------------------------------

void CKitFrameHelper::SetMenuBar(CKitMenuBar* pBar)
{
    m_pMenuBar = pBar;
    if (!pBar || !m_pFrame || !m_pFrame->GetSafeHwnd())
        return;
    HMENU hMenu = ::GetMenu(m_pFrame->GetSafeHwnd());
    if (!hMenu)
        hMenu = m_pFrame->m_hMenuDefault;
    if (m_nIDDefaultResource != 0)
        pBar->SetMenuResourceId(m_nIDDefaultResource);
    if (hMenu)
        pBar->CreateFromMenu(hMenu, TRUE);
    ::SetMenu(m_pFrame->GetSafeHwnd(), nullptr);
    m_pFrame->m_hMenuDefault = nullptr;
}

BOOL CKitFrameHelper::OnShowPopupMenu(CKitPopupMenu*) { return TRUE; }

BOOL CKitFrameHelper::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (!m_pMenuBar || !m_pMenuBar->GetSafeHwnd())
        return FALSE;
    m_pMenuBar->CreateFromMenu(hMenuAlt ? hMenuAlt : m_pMenuBar->GetDefaultMenu(), hMenuAlt == nullptr);
    return TRUE;
}

void CKitFrameHelper::OnDeactivate()
{
    if (m_pMenuBar && m_pMenuBar->GetSafeHwnd() && !CKitToolBar::IsCustomizeMode() &&
        !CKitPopupMenu::GetActivePopupMenu())
        m_pMenuBar->Deactivate();
}

BOOL CKitFrameHelper::OnMouseDown(MSG* pMsg)
{
    CKitPopupMenu* pActive = CKitPopupMenu::GetActivePopupMenu();
    if (!pActive || !pActive->GetSafeHwnd() || CKitToolBar::IsCustomizeMode())
        return FALSE;
    CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    const BOOL bClient = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN ||
                         pMsg->message == WM_MBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                         pMsg->message == WM_RBUTTONDBLCLK;
    if (bClient)
        ::ClientToScreen(pMsg->hwnd, &pt);
    // Inside any popup of the chain: the popup's own press.
    CKitPopupMenu* pTop = pActive;
    for (CKitPopupMenu* p = pActive; p; p = p->GetParentPopupMenu()) {
        if (p->GetSafeHwnd() && p->HitTestPoint(pt) != CKitPopupMenu::HitOutside)
            return FALSE;
        pTop = p;
    }
    // On the button that opened the chain: the press closes it and ends
    // (a double click on a menu bar's title may show the whole menu instead).
    BOOL bOnOwnerButton = FALSE;
    if (CKitToolbarMenuButton* pButton = pTop->GetParentButton()) {
        if (pButton->m_pWndParent && pButton->m_pWndParent->GetSafeHwnd()) {
            CRect rect = pButton->Rect();
            pButton->m_pWndParent->ClientToScreen(rect);
            bOnOwnerButton = rect.PtInRect(pt);
        }
        auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, pButton->m_pWndParent);
        if (bOnOwnerButton && pMsg->message == WM_LBUTTONDBLCLK && pMenuBar && pMenuBar->ExpandsOnDoubleClick())
            return FALSE;
    }
    pTop->SendMessage(WM_CLOSE);
    return bOnOwnerButton;
}

BOOL CKitFrameHelper::PreTranslateMessage(MSG* pMsg)
{
    CKitPopupMenu* pActive = CKitPopupMenu::GetActivePopupMenu();
    const BOOL bOpen = pActive && pActive->GetSafeHwnd();
    switch (pMsg->message) {
    case WM_KEYDOWN:
        m_bAltPressed = FALSE;
        if (bOpen) {
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return FALSE;
    case WM_CHAR:
    case WM_KEYUP: return bOpen;
    case WM_SYSKEYDOWN:
        if (bOpen) {
            // Alt while a menu is open closes it.
            if (pMsg->wParam == VK_MENU || pMsg->wParam == VK_F10) {
                CKitPopupMenu* pTop = pActive;
                while (pTop->GetParentPopupMenu())
                    pTop = pTop->GetParentPopupMenu();
                pTop->SendMessage(WM_CLOSE);
                if (m_pMenuBar && m_pMenuBar->GetSafeHwnd())
                    m_pMenuBar->Deactivate();
                return TRUE;
            }
            pActive->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        if (!m_pMenuBar || !m_pMenuBar->GetSafeHwnd() || !m_pMenuBar->IsWindowVisible())
            return FALSE;
        if (pMsg->wParam == VK_MENU) {
            m_bAltPressed = TRUE;
            return TRUE;
        }
        m_bAltPressed = FALSE;
        if (pMsg->wParam == VK_F10) {
            m_pMenuBar->ActivateKeyboard();
            return TRUE;
        }
        // Alt with a letter: the title of that mnemonic.
        if (pMsg->wParam != VK_SHIFT && pMsg->wParam != VK_CONTROL && m_pMenuBar->OpenMnemonic(UINT(pMsg->wParam)))
            return TRUE;
        return FALSE;
    case WM_SYSKEYUP:
        if (bOpen)
            return TRUE;
        if (pMsg->wParam == VK_MENU && m_bAltPressed && m_pMenuBar && m_pMenuBar->GetSafeHwnd() &&
            m_pMenuBar->IsWindowVisible()) {
            m_bAltPressed = FALSE;
            if (m_pMenuBar->GetHighlighted() >= 0 && ::GetFocus() == m_pMenuBar->GetSafeHwnd())
                m_pMenuBar->Deactivate();
            else
                m_pMenuBar->ActivateKeyboard();
            return TRUE;
        }
        m_bAltPressed = FALSE;
        return FALSE;
    case WM_SYSCHAR: return bOpen || (m_pMenuBar && m_pMenuBar->GetSafeHwnd() && pMsg->wParam != VK_SPACE);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        m_bAltPressed = FALSE;
        return OnMouseDown(pMsg);
    default: return FALSE;
    }
}

BEGIN_MESSAGE_MAP(CKitFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

BOOL CKitFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CKitFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (!m_Impl.OnUpdateFrameMenu(hMenuAlt))
        CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
}

void CKitFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE && !(pWndOther && DYNAMIC_DOWNCAST(CKitPopupMenu, pWndOther)))
        m_Impl.OnDeactivate();
}

CKitFrameWnd::CKitFrameWnd() : m_Impl(this) {}
CKitFrameWnd::~CKitFrameWnd() = default;

BOOL CKitFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    CKitFrameHelper::RestorePosition(cs);
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CKitFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_Impl.m_nIDDefaultResource = nIDResource;
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    m_Impl.OnLoadFrame();
    return TRUE;
}

BOOL CKitFrameWnd::CreateFrame(LPCTSTR lpszTitle, const RECT& rect, CCreateContext* pContext, DWORD dwStyle)
{
    return CFrameWnd::Create(nullptr, lpszTitle, dwStyle, rect, nullptr, nullptr, 0, pContext);
}

void CKitFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_Impl.EnableDocking(dwDockStyle);
    m_pFloatingFrameClass = RUNTIME_CLASS(CKitMiniDockFrameWnd);
}

void CKitFrameWnd::OnClose()
{
    m_Impl.OnCloseFrame();
    CFrameWnd::OnClose();
}
