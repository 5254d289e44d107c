#include "kit/MDIFrameWnd.h"

#include "kit/MenuBar.h"
#include "kit/MiniDockFrameWnd.h"

IMPLEMENT_DYNAMIC(CKitMDIClientWindow, CWnd)
IMPLEMENT_DYNCREATE(CKitMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CKitMDIChildWnd, CMDIChildWnd)

// -- the client area -----------------------------------------------------------------------

CKitMDIClientWindow::CKitMDIClientWindow() = default;
CKitMDIClientWindow::~CKitMDIClientWindow() = default;

BOOL CKitMDIClientWindow::Attach(HWND hClient, CFrameWnd* pFrame)
{
    m_hClient = hClient;
    if (!m_wndTab.Create(CKitTabWnd::STYLE_3D_SCROLLED, CRect(0, 0, 0, 0), pFrame, UINT(-1), TRUE, FALSE))
        return FALSE;
    // The children are MDI windows: the tab window only shows their names.
    m_wndTab.m_bHideInactiveWnd = FALSE;
    m_wndTab.m_bAutoSizeWindow = FALSE;
    m_wndTab.m_bAutoDestroyWindow = FALSE;
    m_wndTab.m_bHideSingleTab = m_bHideTabsWhenSingle;
    m_wndTab.m_bHideNoTabs = m_bHideTabsWhenNone;
    m_wndTab.ShowWindow(m_bTabIsEnabled ? SW_SHOWNOACTIVATE : SW_HIDE);
    m_TabIcons.Create(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), ILC_COLOR8 | ILC_MASK, 0, 1);
    return TRUE;
}

void CKitMDIClientWindow::EnableMDITabs(BOOL bEnable, BOOL bIcons)
{
    m_bTabIsEnabled = bEnable;
    m_bIsTabIcons = bIcons;
    if (m_wndTab.GetSafeHwnd())
        m_wndTab.ShowWindow(bEnable ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateTabs();
    if (CFrameWnd* pFrame = m_wndTab.GetParentFrame())
        pFrame->RecalcLayout();
}

void CKitMDIClientWindow::PlaceTabs()
{
    if (!m_bTabIsEnabled || !m_wndTab.GetSafeHwnd() || !m_hClient || m_bPlacing)
        return;
    m_bPlacing = TRUE;
    CWnd* pFrame = m_wndTab.GetParent();
    CRect rect;
    ::GetWindowRect(m_hClient, &rect);
    pFrame->ScreenToClient(rect);
    CRect rectOld;
    m_wndTab.GetWindowRect(rectOld);
    pFrame->ScreenToClient(rectOld);
    m_wndTab.SetWindowPos(&CWnd::wndBottom, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CRect area = m_wndTab.GetWndArea();
    area.OffsetRect(rect.TopLeft());
    ::SetWindowPos(m_hClient, HWND_TOP, area.left, area.top, area.Width(), area.Height(), SWP_NOACTIVATE);
    if (rectOld != rect)
        m_wndTab.RedrawWindow();
    m_bPlacing = FALSE;
}

void CKitMDIClientWindow::OnChildDestroy(HWND hwndChild)
{
    if (!m_bTabIsEnabled)
        return;
    m_hwndDestroying = hwndChild;
    const BOOL bShownBefore = m_wndTab.GetEffectiveTabsHeight() > 0;
    const int iTab = m_wndTab.GetTabFromHwnd(hwndChild);
    if (iTab >= 0)
        m_wndTab.RemoveTab(iTab);
    m_hwndDestroying = nullptr;
    if (bShownBefore != (m_wndTab.GetEffectiveTabsHeight() > 0))
        if (CFrameWnd* pFrame = m_wndTab.GetParentFrame())
            pFrame->RecalcLayout();
}

int CKitMDIClientWindow::ImageOf(HWND hwndChild)
{
    if (!m_bIsTabIcons)
        return -1;
    CWnd* pChild = CWnd::FromHandlePermanent(hwndChild);
    auto* pKit = DYNAMIC_DOWNCAST(CKitMDIChildWnd, pChild);
    HICON hIcon = pKit ? pKit->GetFrameIcon() : reinterpret_cast<HICON>(::SendMessage(hwndChild, WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        return -1;
    auto it = m_mapIcons.find(hIcon);
    if (it != m_mapIcons.end())
        return it->second;
    const int index = m_TabIcons.Add(hIcon);
    m_mapIcons[hIcon] = index;
    if (index == 0)
        m_wndTab.SetImageList(m_TabIcons.GetSafeHandle());
    return index;
}

void CKitMDIClientWindow::UpdateTabs()
{
    if (!m_bTabIsEnabled || !m_wndTab.GetSafeHwnd() || !m_hClient)
        return;
    BOOL bChanged = FALSE;
    for (HWND h = ::GetWindow(m_hClient, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* pChild = CWnd::FromHandlePermanent(h);
        auto* pKit = DYNAMIC_DOWNCAST(CKitMDIChildWnd, pChild);
        CString text;
        if (pKit)
            text = pKit->GetFrameText();
        else
            CWnd::FromHandle(h)->GetWindowText(text);
        const int iTab = m_wndTab.GetTabFromHwnd(h);
        const BOOL bVisible = ::IsWindowVisible(h);
        const BOOL bDestroying = h == m_hwndDestroying || (pKit && pKit->IsBeingDestroyed());
        if (iTab < 0) {
            if (bVisible && !bDestroying) {
                m_wndTab.AddTab(CWnd::FromHandle(h), text.IsEmpty() ? CString(" ") : text, ImageOf(h));
                m_wndTab.SetActiveTab(m_wndTab.GetTabsNum() - 1);
                bChanged = TRUE;
            }
            continue;
        }
        if (!bVisible || bDestroying) {
            m_wndTab.RemoveTab(iTab);
            bChanged = TRUE;
            continue;
        }
        CString label;
        m_wndTab.GetTabLabel(iTab, label);
        if (label != text && !text.IsEmpty()) {
            m_wndTab.SetTabLabel(iTab, text);
            bChanged = TRUE;
        }
        const int image = ImageOf(h);
        if (m_wndTab.GetTabIcon(iTab) != image) {
            m_wndTab.SetTabIcon(iTab, image);
            bChanged = TRUE;
        }
    }
    if (bChanged)
        if (CFrameWnd* pFrame = m_wndTab.GetParentFrame())
            pFrame->RecalcLayout();
}

void CKitMDIClientWindow::SetActiveTab(HWND hwndChild)
{
    if (!m_bTabIsEnabled)
        return;
    const int iTab = m_wndTab.GetTabFromHwnd(hwndChild);
    if (iTab >= 0) {
        m_wndTab.SetActiveTab(iTab);
        m_nLastActiveTab = iTab;
    }
}

// -- the frame -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_REGISTERED_MESSAGE(KITM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CKitMDIFrameWnd::CKitMDIFrameWnd() : m_Impl(this) {}
CKitMDIFrameWnd::~CKitMDIFrameWnd() = default;

void CKitMDIFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_Impl.EnableDocking(dwDockStyle);
    m_pFloatingFrameClass = RUNTIME_CLASS(CKitMiniDockFrameWnd);
}

BOOL CKitMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    CKitFrameHelper::RestorePosition(cs);
    return CMDIFrameWnd::PreCreateWindow(cs);
}

BOOL CKitMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (!CMDIFrameWnd::OnCreateClient(lpcs, pContext))
        return FALSE;
    if (m_bDoSubclass && m_hWndMDIClient && !m_wndClientArea.GetClientHwnd())
        m_wndClientArea.Attach(m_hWndMDIClient, this);
    return TRUE;
}

BOOL CKitMDIFrameWnd::CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu)
{
    if (!CMDIFrameWnd::CreateClient(lpCreateStruct, pWindowMenu))
        return FALSE;
    if (m_bDoSubclass && m_hWndMDIClient && !m_wndClientArea.GetClientHwnd())
        m_wndClientArea.Attach(m_hWndMDIClient, this);
    return TRUE;
}

BOOL CKitMDIFrameWnd::CreateFrame(LPCTSTR lpszTitle, const RECT& rect, DWORD dwStyle)
{
    return CFrameWnd::Create(nullptr, lpszTitle, dwStyle, rect, nullptr, nullptr, 0, nullptr);
}

void CKitMDIFrameWnd::RecalcLayout(BOOL bNotify)
{
    CMDIFrameWnd::RecalcLayout(bNotify);
    m_wndClientArea.PlaceTabs();
    UpdateMenuBarMaximizeMode();
}

BOOL CKitMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_Impl.PreTranslateMessage(pMsg))
        return TRUE;
    return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

void CKitMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (!m_Impl.GetMenuBar()) {
        CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    // The active child's document menu, else the frame's own.
    HMENU hMenu = hMenuAlt;
    if (!hMenu)
        if (CMDIChildWnd* pChild = MDIGetActive())
            hMenu = pChild->m_hMenuShared;
    m_Impl.OnUpdateFrameMenu(hMenu);
    UpdateMenuBarMaximizeMode();
}

void CKitMDIFrameWnd::UpdateMenuBarMaximizeMode()
{
    CKitMenuBar* pBar = m_Impl.GetMenuBar();
    if (!pBar || !pBar->GetSafeHwnd() || m_bInMaximizeUpdate)
        return;
    m_bInMaximizeUpdate = TRUE;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    if (!pChild || !bMaximized)
        pBar->SetMaximizeMode(FALSE);
    else if (!pBar->IsMaximizeMode())
        pBar->SetMaximizeMode(TRUE, pChild);
    m_bInMaximizeUpdate = FALSE;
}

void CKitMDIFrameWnd::EnableMDITabs(BOOL bEnable, BOOL bIcons) { m_wndClientArea.EnableMDITabs(bEnable, bIcons); }

void CKitMDIFrameWnd::OnClose()
{
    m_Impl.OnCloseFrame();
    CMDIFrameWnd::OnClose();
}

LRESULT CKitMDIFrameWnd::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    if (CWnd* pChild = m_wndClientArea.GetTabWnd().GetTabWnd(int(wParam)))
        MDIActivate(pChild);
    return 0;
}

// -- the child -----------------------------------------------------------------------------

CKitMDIChildWnd::CKitMDIChildWnd() = default;
CKitMDIChildWnd::~CKitMDIChildWnd() = default;

CString CKitMDIChildWnd::GetFrameText() const
{
    CString text;
    GetWindowText(text);
    return text;
}

HICON CKitMDIChildWnd::GetFrameIcon() const
{
    HICON hIcon = reinterpret_cast<HICON>(const_cast<CKitMDIChildWnd*>(this)->SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(::GetClassLongPtr(m_hWnd, GCLP_HICONSM));
    return hIcon;
}

void CKitMDIChildWnd::NotifyClient()
{
    if (m_pMDIFrame)
        m_pMDIFrame->GetClient().UpdateTabs();
}

LRESULT CKitMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CMDIChildWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        m_pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, GetMDIFrame());
        break;
    case WM_MDIACTIVATE:
        if (m_pMDIFrame && reinterpret_cast<HWND>(lParam) == m_hWnd) {
            m_pMDIFrame->GetClient().UpdateTabs();
            m_pMDIFrame->GetClient().SetActiveTab(m_hWnd);
        }
        break;
    case WM_DESTROY:
        m_bToBeDestroyed = TRUE;
        if (m_pMDIFrame) {
            m_pMDIFrame->GetClient().OnChildDestroy(m_hWnd);
            // The caption it lent the menu bar goes with it.
            if (CKitMenuBar* pBar = m_pMDIFrame->GetHelper().GetMenuBar(); pBar && pBar->GetSafeHwnd())
                pBar->SetMaximizeMode(FALSE);
        }
        break;
    case WM_SIZE:
        if (m_pMDIFrame && !m_bToBeDestroyed)
            m_pMDIFrame->UpdateMenuBarMaximizeMode();
        break;
    case WM_SETTEXT:
    case WM_SETICON:
        NotifyClient();
        break;
    case WM_WINDOWPOSCHANGED:
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
            NotifyClient();
        break;
    default:
        break;
    }
    return result;
}
