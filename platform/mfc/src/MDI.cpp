// Several documents in one window: the MDI frame, its client window and
// the child frames inside it.
//
// The window system has no MDI client of its own, so the framework brings
// one: a plain child window of class "MDICLIENT" that answers the WM_MDI
// messages as documented. It keeps its children in the order they were
// made (that is the order of the Window menu's list, "&1 Name" with ids
// from AFX_IDM_FIRST_MDICHILD), knows the active one, and makes every
// child maximized while one is. Activation reaches the children as
// WM_MDIACTIVATE (wParam the child losing it, lParam the one gaining it)
// and as WM_NCACTIVATE for their captions.
//
// Commands go to the active child frame (its view, its document, the child
// itself), then to the MDI frame, then to the application.
#include "SafeHandles.h"
#include "ThreadState.h"

#include <algorithm>
#include <map>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

const char kClientClass[] = "MDICLIENT";
// The Window menu's list: a separator, then one item per child.
const UINT kMaxListed = 9;

class CMDIClient : public CWnd {
public:
    std::vector<HWND> children;  // in the order they were made
    HWND active = nullptr;
    BOOL maximized = FALSE;
    HMENU windowMenu = nullptr;

    static CMDIClient* Of(HWND hWndClient) { return dynamic_cast<CMDIClient*>(CWnd::FromHandlePermanent(hWndClient)); }

    void Add(HWND child)
    {
        if (std::find(children.begin(), children.end(), child) == children.end())
            children.push_back(child);
    }

    void Activate(HWND child)
    {
        if (child == active || (child && !::IsWindow(child)))
            return;
        HWND old = active;
        active = child;
        if (old && ::IsWindow(old)) {
            if (maximized && child)
                ShowChild(old, SW_SHOWNORMAL);  // only one is shown maximized
            ::SendMessage(old, WM_NCACTIVATE, FALSE, 0);
            ::SendMessage(old, WM_MDIACTIVATE, WPARAM(old), LPARAM(child));
        }
        if (child) {
            ::SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            if (maximized)
                ShowChild(child, SW_SHOWMAXIMIZED);
            ::SendMessage(child, WM_NCACTIVATE, TRUE, 0);
            ::SendMessage(child, WM_MDIACTIVATE, WPARAM(old), LPARAM(child));
            HWND frame = ::GetParent(m_hWnd);
            if (::GetActiveWindow() == frame)
                ::SetFocus(child);
        }
        RefreshWindowMenu();
    }

    // The child after (or before) `from` in the order of the list.
    HWND Neighbour(HWND from, bool previous) const
    {
        if (children.empty())
            return nullptr;
        auto it = std::find(children.begin(), children.end(), from);
        if (it == children.end())
            return children.front();
        size_t i = size_t(it - children.begin());
        size_t n = children.size();
        return children[previous ? (i + n - 1) % n : (i + 1) % n];
    }

    void Removed(HWND child)
    {
        HWND next = child == active ? Neighbour(child, true) : active;
        children.erase(std::remove(children.begin(), children.end(), child), children.end());
        if (child == active) {
            active = nullptr;
            if (next == child || children.empty())
                next = nullptr;
            if (next)
                Activate(next);
            else
                maximized = FALSE;
            // No child left active: the frame shows its own menu again.
            if (!active)
                ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, WPARAM(child), 0);
        }
        RefreshWindowMenu();
    }

    // Maximized children fill the client; their captions lie outside it.
    void ShowChild(HWND child, int nCmdShow)
    {
        if (nCmdShow == SW_SHOWMAXIMIZED) {
            CRect rc;
            ::GetClientRect(m_hWnd, &rc);
            ::AdjustWindowRectEx(&rc, DWORD(::GetWindowLong(child, GWL_STYLE)) & ~DWORD(WS_MAXIMIZE), FALSE,
                                 DWORD(::GetWindowLong(child, GWL_EXSTYLE)));
            if (!(::GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE))
                m_restore[child] = WindowRectInClient(child);
            ::SetWindowLong(child, GWL_STYLE, ::GetWindowLong(child, GWL_STYLE) | WS_MAXIMIZE);
            ::SetWindowPos(child, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        } else if (::GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE) {
            ::SetWindowLong(child, GWL_STYLE, ::GetWindowLong(child, GWL_STYLE) & ~WS_MAXIMIZE);
            CRect rc = m_restore.count(child) ? m_restore[child] : CRect(0, 0, 300, 200);
            ::SetWindowPos(child, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
    }

    void Arrange(UINT message, WPARAM how)
    {
        std::vector<HWND> shown;
        for (HWND h : children)
            if (::IsWindowVisible(h) && !::IsIconic(h))
                shown.push_back(h);
        if (shown.empty())
            return;
        if (maximized) {
            ShowChild(active, SW_SHOWNORMAL);
            maximized = FALSE;
        }
        CRect rc;
        ::GetClientRect(m_hWnd, &rc);
        const int n = int(shown.size());
        if (message == WM_MDICASCADE) {
            const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
            const int w = std::max(rc.Width() - step * (n - 1), rc.Width() * 2 / 3);
            const int h = std::max(rc.Height() - step * (n - 1), rc.Height() * 2 / 3);
            // The active child ends on top, at the end of the cascade.
            std::stable_partition(shown.begin(), shown.end(), [this](HWND x) { return x != active; });
            for (int i = 0; i < n; ++i)
                ::SetWindowPos(shown[i], HWND_TOP, step * i, step * i, w, h, SWP_NOACTIVATE);
            return;
        }
        // Tiling: rows of columns (side by side with MDITILE_VERTICAL, the
        // default; stacked with MDITILE_HORIZONTAL).
        const bool stacked = (how & MDITILE_HORIZONTAL) != 0;
        int cols = 1;
        while (cols * cols < n)
            ++cols;
        int rows = (n + cols - 1) / cols;
        if (stacked)
            std::swap(rows, cols);
        int i = 0;
        for (int r = 0; r < rows; ++r) {
            int inRow = std::min(cols, n - i);
            for (int c = 0; c < inRow; ++c, ++i) {
                int x0 = rc.Width() * c / inRow;
                int x1 = rc.Width() * (c + 1) / inRow;
                int y0 = rc.Height() * r / rows;
                int y1 = rc.Height() * (r + 1) / rows;
                ::SetWindowPos(shown[size_t(i)], nullptr, x0, y0, x1 - x0, y1 - y0, SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }

    // The Window popup lists the children, the active one checked.
    void RefreshWindowMenu()
    {
        ClearWindowList();
        if (!windowMenu || !::IsMenu(windowMenu))
            return;
        UINT n = 0;
        for (HWND child : children) {
            if (n == kMaxListed)
                break;
            if (n == 0 && ::GetMenuItemCount(windowMenu) > 0) {
                ::AppendMenu(windowMenu, MF_SEPARATOR, 0, nullptr);
                m_addedSeparator = true;
            }
            char title[256] = {};
            ::GetWindowText(child, title, sizeof title);
            CString text;
            text.Format("&%u %s", n + 1, title);
            ::AppendMenu(windowMenu, MF_STRING | (child == active ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + n, text);
            ++n;
        }
    }

    void ClearWindowList()
    {
        if (!windowMenu || !::IsMenu(windowMenu))
            return;
        for (int i = ::GetMenuItemCount(windowMenu) - 1; i >= 0; --i) {
            UINT id = ::GetMenuItemID(windowMenu, i);
            if (id >= AFX_IDM_FIRST_MDICHILD && id != UINT(-1))
                ::DeleteMenu(windowMenu, UINT(i), MF_BYPOSITION);
        }
        int last = ::GetMenuItemCount(windowMenu) - 1;
        if (m_addedSeparator && last >= 0 && (::GetMenuState(windowMenu, UINT(last), MF_BYPOSITION) & MF_SEPARATOR))
            ::DeleteMenu(windowMenu, UINT(last), MF_BYPOSITION);
        m_addedSeparator = false;
    }

    HWND ChildOfCommand(UINT nID) const
    {
        size_t i = nID - AFX_IDM_FIRST_MDICHILD;
        return nID >= AFX_IDM_FIRST_MDICHILD && i < children.size() ? children[i] : nullptr;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND child = reinterpret_cast<HWND>(wParam);
        switch (message) {
        case WM_MDIACTIVATE:
            Activate(child);
            return 0;
        case WM_MDIGETACTIVE:
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = maximized && active;
            return reinterpret_cast<LRESULT>(active);
        case WM_MDINEXT: {
            HWND from = child ? child : active;
            if (HWND next = Neighbour(from, lParam != 0); next && next != from)
                Activate(next);
            return 0;
        }
        case WM_MDIMAXIMIZE:
            if (child) {
                maximized = TRUE;
                if (child != active)
                    Activate(child);
                else
                    ShowChild(child, SW_SHOWMAXIMIZED);
            }
            return 0;
        case WM_MDIRESTORE:
            if (child && (::GetWindowLong(child, GWL_STYLE) & WS_MAXIMIZE)) {
                maximized = FALSE;
                ShowChild(child, SW_SHOWNORMAL);
            } else if (child && ::IsIconic(child)) {
                ::ShowWindow(child, SW_RESTORE);
            }
            return 0;
        case WM_MDIDESTROY:
            if (child && std::find(children.begin(), children.end(), child) != children.end())
                ::DestroyWindow(child);
            return 0;
        case WM_MDITILE:
        case WM_MDICASCADE:
            Arrange(message, wParam);
            return TRUE;
        case WM_MDIICONARRANGE:
            return 0;
        case WM_MDISETMENU: {
            HWND frame = ::GetParent(m_hWnd);
            HMENU old = ::GetMenu(frame);
            auto newWindowMenu = reinterpret_cast<HMENU>(lParam);
            if (newWindowMenu && newWindowMenu != windowMenu) {
                ClearWindowList();  // the list leaves the popup it was in
                windowMenu = newWindowMenu;
            }
            if (wParam && reinterpret_cast<HMENU>(wParam) != old)
                ::SetMenu(frame, reinterpret_cast<HMENU>(wParam));
            RefreshWindowMenu();
            ::DrawMenuBar(frame);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_MDIREFRESHMENU:
            RefreshWindowMenu();
            return reinterpret_cast<LRESULT>(::GetMenu(::GetParent(m_hWnd)));
        case WM_SIZE: {
            LRESULT r = CWnd::WindowProc(message, wParam, lParam);
            if (maximized && active)
                ShowChild(active, SW_SHOWMAXIMIZED);
            return r;
        }
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }

    void PostNcDestroy() override { delete this; }

private:
    CRect WindowRectInClient(HWND child) const
    {
        CRect rc;
        ::GetWindowRect(child, &rc);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    std::map<HWND, CRect> m_restore;
    bool m_addedSeparator = false;
};

LPCTSTR ClientClass()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = afx::FrameworkModule();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kClientClass;
    AfxRegisterClass(&wc);
    return kClientClass;
}

CMDIClient* ClientOf(const CMDIFrameWnd* frame)
{
    return frame ? CMDIClient::Of(frame->m_hWndMDIClient) : nullptr;
}

} // namespace

// -- CMDIFrameWnd ----------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // The frame's own menu, with the list of children in its Window popup.
    if (m_hMenuDefault)
        MDISetMenu(CMenu::FromHandle(m_hMenuDefault), CMenu::FromHandle(GetWindowMenuPopup(m_hMenuDefault)));
    return TRUE;
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameworkClassName(AFX_MDIFRAME_CLASS);
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The client has the sunken edge.
    cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    return TRUE;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* pWindowMenu = nullptr;
    if (lpcs->hMenu)
        if (HMENU popup = GetWindowMenuPopup(lpcs->hMenu))
            pWindowMenu = CMenu::FromHandle(popup);
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    auto* client = new CMDIClient;
    client->windowMenu = afx::Hmenu(pWindowMenu);
    if (!client->CreateEx(WS_EX_CLIENTEDGE, ClientClass(), nullptr,
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)))) {
        delete client;
        return FALSE;
    }
    m_hWndMDIClient = client->m_hWnd;
    return TRUE;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    // The popup that holds Window commands; otherwise the one before Help
    // when that is the last; otherwise none.
    if (!hMenuBar)
        return nullptr;
    int n = ::GetMenuItemCount(hMenuBar);
    for (int i = n - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(hMenuBar, i);
        if (!popup)
            continue;
        for (int j = 0, m = ::GetMenuItemCount(popup); j < m; ++j) {
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= AFX_IDM_WINDOW_FIRST && id <= AFX_IDM_WINDOW_LAST)
                return popup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(afx::Hwnd(pWndActivate)), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    if (!m_hWndMDIClient) {
        if (pbMaximized)
            *pbMaximized = FALSE;
        return nullptr;
    }
    HWND h = reinterpret_cast<HWND>(::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(h));
}

void CMDIFrameWnd::MDIIconArrange() { ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0); }
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, WPARAM(afx::Hwnd(pWnd)), 0); }
void CMDIFrameWnd::MDINext() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void CMDIFrameWnd::MDIPrev() { ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1); }
void CMDIFrameWnd::MDIRestore(CWnd* pWnd) { ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, WPARAM(afx::Hwnd(pWnd)), 0); }
void CMDIFrameWnd::MDITile() { ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }
void CMDIFrameWnd::MDITile(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0); }
void CMDIFrameWnd::MDICascade() { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void CMDIFrameWnd::MDICascade(int nType) { ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, WPARAM(nType), 0); }

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    auto old = reinterpret_cast<HMENU>(::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
                                                     reinterpret_cast<WPARAM>(afx::Hmenu(pFrameMenu)),
                                                     reinterpret_cast<LPARAM>(afx::Hmenu(pWindowMenu))));
    return old ? CMenu::FromHandle(old) : nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child first; it leaves the application to this frame.
    afx::ThreadState& st = afx::State();
    CFrameWnd* saved = st.pRoutingFrame;
    st.pRoutingFrame = this;
    CMDIChildWnd* child = MDIGetActive();
    BOOL handled = child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    st.pRoutingFrame = saved;
    return handled || CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A child chosen from the Window menu's list.
    if (lParam == 0 && HIWORD(wParam) == 0)
        if (CMDIClient* client = ClientOf(this))
            if (HWND child = client->ChildOfCommand(LOWORD(wParam))) {
                client->Activate(child);
                return TRUE;
            }
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    CMDIChildWnd* child = MDIGetActive();
    // The keys of the children's own system menu: Ctrl+F6 (with Shift: back)
    // goes to the next child, Ctrl+F4 closes the active one.
    if (child && pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
        if (pMsg->wParam == VK_F6 || pMsg->wParam == VK_TAB) {
            ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, ::GetKeyState(VK_SHIFT) < 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_F4) {
            child->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
            return TRUE;
        }
    }
    // The active child's shared accelerators before the frame's own.
    if (child && child->m_hAccelShared && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        ::TranslateAccelerator(m_hWnd, child->m_hAccelShared, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (CMDIChildWnd* child = MDIGetActive()) {
        child->OnUpdateFrameMenu(TRUE, child, hMenuAlt);
        return;
    }
    HMENU menu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(GetWindowMenuPopup(menu)));
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    UpdateFrameTitleForDocument(bAddToTitle && doc ? doc->GetTitle().GetString() : nullptr);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        // The focus goes on to the active child, or the client.
        if (CMDIChildWnd* child = MDIGetActive())
            child->SetFocus();
        else if (m_hWndMDIClient)
            ::SetFocus(m_hWndMDIClient);
        return 0;
    case WM_MDIACTIVATE:
        // The client's word that no child is active any more.
        if (lParam == 0) {
            OnUpdateFrameMenu(nullptr);
            OnUpdateFrameTitle(TRUE);
        }
        return 0;
    default:
        return CFrameWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_ARRANGE: MDIIconArrange(); return TRUE;
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_VERT: MDITile(MDITILE_VERTICAL); return TRUE;
    case ID_WINDOW_TILE_HORZ: MDITile(MDITILE_HORIZONTAL); return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    // Another frame of the active document, from its template.
    CMDIChildWnd* child = MDIGetActive();
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    CDocTemplate* tmpl = doc ? doc->GetDocTemplate() : nullptr;
    if (!tmpl)
        return;
    CFrameWnd* frame = tmpl->CreateNewFrame(doc, child);
    if (!frame) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        return;
    }
    tmpl->InitialUpdateFrame(frame, doc);
}

// -- CMDIChildWnd ----------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (!pParentWnd)
        pParentWnd = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
    CMDIClient* client = ClientOf(pParentWnd);
    if (!client)
        return FALSE;
    // The default place: the next step of a cascade over the client.
    CRect rc = rect;
    if (rc.left == int(CW_USEDEFAULT)) {
        CRect area;
        client->GetClientRect(&area);
        const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
        const int n = int(client->children.size() % 8);
        rc.SetRect(step * n, step * n, step * n + std::max(area.Width() * 3 / 4, 160),
                   step * n + std::max(area.Height() * 3 / 4, 120));
    }
    m_strTitle = lpszWindowName;
    // Hidden until ActivateFrame shows (and activates) it.
    BOOL show = (dwStyle & WS_VISIBLE) != 0;
    dwStyle = (dwStyle | WS_CHILD | WS_CLIPSIBLINGS) & ~DWORD(WS_VISIBLE | WS_POPUP);
    if (!CreateEx(WS_EX_MDICHILD, lpszClassName, lpszWindowName, dwStyle, rc.left, rc.top, rc.Width(), rc.Height(),
                  client->m_hWnd, nullptr, pContext))
        return FALSE;
    client->Add(m_hWnd);
    if (show)
        ActivateFrame();
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    TakeResourceTitle(nIDResource);
    // The menu and accelerators are the template's, shown by the MDI frame.
    if (pContext)
        if (auto* tmpl = DYNAMIC_DOWNCAST(CMultiDocTemplate, pContext->m_pNewDocTemplate)) {
            m_hMenuShared = tmpl->m_hMenuShared;
            m_hAccelShared = tmpl->m_hAccelTable;
        }
    auto* parent = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    return Create(lpszClass, m_strTitle, (dwDefaultStyle | WS_CHILD) & ~DWORD(WS_VISIBLE), rectDefault, parent,
                  pContext);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame()
{
    HWND client = ::GetParent(m_hWnd);
    return DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(client ? ::GetParent(client) : nullptr));
}

void CMDIChildWnd::MDIDestroy() { ::SendMessage(::GetParent(m_hWnd), WM_MDIDESTROY, WPARAM(m_hWnd), 0); }
void CMDIChildWnd::MDIActivate() { ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, WPARAM(m_hWnd), 0); }
void CMDIChildWnd::MDIMaximize() { ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, WPARAM(m_hWnd), 0); }
void CMDIChildWnd::MDIRestore() { ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, WPARAM(m_hWnd), 0); }

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The view's edge is enough inside the client.
    cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // Not a frame's accelerators here: the MDI frame translates them (the
    // shared ones of this child first), so that their commands start at the
    // MDI frame and are routed from there.
    return CWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    BOOL maximized = FALSE;
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame)
        frame->MDIGetActive(&maximized);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
    MDIActivate();
    if (nCmdShow == SW_SHOWMAXIMIZED || nCmdShow == SW_MAXIMIZE || maximized)
        MDIMaximize();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // The child's caption names its document; the MDI frame's follows.
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && (GetStyle() & FWS_ADDTOTITLE)) {
        CString text = doc->GetTitle();
        if (m_nWindow > 0)
            text.AppendFormat(":%d", m_nWindow);
        AfxSetWindowText(m_hWnd, text);
    }
    if (CMDIFrameWnd* frame = GetMDIFrame()) {
        frame->OnUpdateFrameTitle(bAddToTitle);
        ::SendMessage(frame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* frame = GetMDIFrame();
    if (!frame)
        return;
    if (!bActivate && pActivateWnd)
        return;  // the child activated next sets its own menu
    HMENU menu = hMenuAlt;
    if (!menu && bActivate)
        menu = m_hMenuShared;
    if (!menu)
        menu = frame->m_hMenuDefault;
    frame->MDISetMenu(CMenu::FromHandle(menu), CMenu::FromHandle(frame->GetWindowMenuPopup(menu)));
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSCOMMAND) {
        switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: MDIMaximize(); return 0;
        case SC_RESTORE:
            if (GetStyle() & WS_MAXIMIZE) {
                MDIRestore();
                return 0;
            }
            break;
        case SC_NEXTWINDOW: ::SendMessage(::GetParent(m_hWnd), WM_MDINEXT, WPARAM(m_hWnd), 0); return 0;
        case SC_PREVWINDOW: ::SendMessage(::GetParent(m_hWnd), WM_MDINEXT, WPARAM(m_hWnd), 1); return 0;
        default: break;
        }
    }
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // The view hears of it as of its frame's activation; the MDI frame
    // shows this child's menu and title.
    if (CView* view = GetActiveView()) {
        if (bActivate)
            view->OnActivateView(TRUE, view, view);
        view->OnActivateFrame(bActivate ? WA_ACTIVE : WA_INACTIVE, this);
    }
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (bActivate)
        OnUpdateFrameTitle(TRUE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int result = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT)
        MDIActivate();
    return result;
}

BOOL CMDIChildWnd::OnNcActivate(BOOL bActive)
{
    // The caption looks active while this is the MDI frame's active child.
    CMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->MDIGetActive() == this)
        bActive = TRUE;
    return BOOL(CWnd::DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CMDIChildWnd::OnDestroy()
{
    HWND client = ::GetParent(m_hWnd);
    CFrameWnd::OnDestroy();
    if (CMDIClient* c = CMDIClient::Of(client))
        c->Removed(m_hWnd);
}
