// CFrameWnd: loading a frame from its resources, its view and bars, the
// routing of commands, the update of menus, the prompts of the message bar,
// the title, closing, the modal state and context-help mode.
#include "SafeHandles.h"
#include "ThreadState.h"

#include "mfc/Docking.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_NCACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_WM_ENTERIDLE()
    ON_WM_DROPFILES()
    ON_WM_QUERYENDSESSION()
    ON_WM_ENDSESSION()
    ON_WM_SYSCOMMAND()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

namespace {

// The prompt of a system command: AFX_IDS_SCFIRST + its number.
UINT PromptOfSystemCommand(UINT sc)
{
    return ((sc - 0xF000) >> 4) + AFX_IDS_SCFIRST;
}

} // namespace

CFrameWnd::CFrameWnd()
{
    // The thread's frames all get their idle updates.
    afx::State().frames.push_back(this);
}

CFrameWnd::~CFrameWnd()
{
    auto& frames = afx::State().frames;
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

// -- creation ------------------------------------------------------------------------------
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameworkClassName(AFX_FRAMEORVIEW_CLASS);
    // The title puts the document first, as frames of documents do.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nIDResource), RT_GROUP_ICON);
    if (HICON icon = module ? ::LoadIcon(module, MAKEINTRESOURCE(nIDResource)) : nullptr) {
        return AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                                   reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
    }
    return nullptr;
}

void CFrameWnd::TakeResourceTitle(UINT nIDResource)
{
    m_nIDHelp = nIDResource;
    CString full = afx::LoadText(nIDResource);
    if (!full.IsEmpty())
        AfxExtractSubString(m_strTitle, full, 0);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    TakeResourceTitle(nIDResource);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;  // the frame has deleted itself
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName) {
        // A frame asked for with a menu that is not there is a frame that
        // cannot be made: it goes as a failed window would.
        HINSTANCE module = AfxFindResourceHandle(lpszMenuName, RT_MENU);
        hMenu = module ? ::LoadMenu(module, lpszMenuName) : nullptr;
        if (!hMenu) {
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // A frame inside another window is a child; otherwise its parent is its owner.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, afx::CreateWidth(rect),
                  afx::CreateHeight(rect), afx::Hwnd(pParentWnd), hMenu, pContext)) {
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The idle prompt, once the frame is shown.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, object);
    if (!pView) {
        delete object;
        return nullptr;
    }
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;  // the view deleted itself
    // The view's sunken edge replaces the frame's.
    if (pView->GetExStyle() & WS_EX_CLIENTEDGE)
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    if (!GetActiveView()) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
            pView = static_cast<CView*>(pWnd);
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The main window takes the show state of the command line, once.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    auto bringToTop = [this](int cmd) {
        if (cmd != SW_HIDE && cmd != SW_MINIMIZE && cmd != SW_SHOWMINNOACTIVE && cmd != SW_SHOWNA &&
            cmd != SW_SHOWNOACTIVATE)
            ::BringWindowToTop(::GetLastActivePopup(m_hWnd));
    };
    bringToTop(nCmdShow);
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        bringToTop(nCmdShow);
    }
}

void CFrameWnd::OnDestroy()
{
    // The menu the frame was made with goes with it, not a document's.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

// -- views ------------------------------------------------------------------------------------
CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr;
    if (pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    // The old view may have chosen another active view meanwhile: it wins.
    if (m_pViewActive)
        return;
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

// -- routing -----------------------------------------------------------------------------------
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    afx::ThreadState& st = afx::State();
    CFrameWnd* savedFrame = st.pRoutingFrame;
    st.pRoutingFrame = this;
    BOOL handled = FALSE;
    // The active view (and through it its document) first, then the frame,
    // then the application. A frame inside another one that is routing the
    // command (an MDI child) leaves the application to the outer frame,
    // which has its own turn first.
    if (CView* pView = GetActiveView())
        handled = pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (!handled)
        handled = CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (!handled && !(savedFrame && savedFrame == GetParentFrame()))
        if (CWinApp* pApp = AfxGetApp())
            handled = pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    st.pRoutingFrame = savedFrame;
    return handled;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    CFrameWnd* pTop = GetTopLevelFrame();
    // In context-help mode a command asks for its help instead.
    if (pTop && pTop->m_bHelpMode && !hWndCtrl && nID != ID_HELP && nID != ID_DEFAULT_HELP && nID != ID_CONTEXT_HELP) {
        if (!SendMessage(WM_COMMANDHELP, 0, LPARAM(HID_BASE_COMMAND + nID)))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel && ::TranslateAccelerator(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable)
        return FALSE;
    HINSTANCE module = AfxFindResourceHandle(lpszResourceName, RT_ACCELERATOR);
    if (!module)
        return FALSE;
    // Tables from resources are shared: the frame never destroys it.
    m_hAccelTable = ::LoadAccelerators(module, lpszResourceName);
    return m_hAccelTable != nullptr;
}

// -- layout ------------------------------------------------------------------------------------
void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    m_nIdleFlags &= ~UINT(idleLayout | idleNotify);
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Floating frames go while their frame is minimised.
    if (m_pFloatingFrameClass)
        NotifyFloatingWindows(nType == SIZE_MINIMIZED ? FS_HIDE : FS_SHOW);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view paints all of what it covers.
    if (m_pViewActive)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (!m_listControlBars.Find(pBar))
        m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    if (POSITION pos = m_listControlBars.Find(pBar))
        m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    if (nID == 0)
        return nullptr;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
        auto* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
        if (UINT(::GetDlgCtrlID(pBar->m_hWnd)) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    CFrameWnd* pFrame = pBar->GetDockingFrame();
    if (!pFrame)
        pFrame = this;
    // A floating bar's own frame shows and hides with it.
    CFrameWnd* pFloatFrame = nullptr;
    if (pBar->IsFloating())
        pFloatFrame = pBar->m_pDockBar->GetParentFrame();
    if (bDelay) {
        pBar->DelayShow(bShow);
        pFrame->DelayRecalcLayout();
        if (pFloatFrame)
            pFloatFrame->DelayRecalcLayout();
        return;
    }
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Clears a contradicting delayed change.
    pBar->DelayShow(bShow);
    if (pFloatFrame)
        pFloatFrame->RecalcLayout(FALSE);
    else
        pFrame->RecalcLayout(FALSE);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    if (CControlBar* pBar = GetControlBar(pCmdUI->m_nID)) {
        pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
        return;
    }
    pCmdUI->ContinueRouting();
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    if (CControlBar* pBar = GetControlBar(nID)) {
        ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    // The preview is a window of its own; meanwhile this frame waits.
    if (bPreview)
        BeginModalState();
    else
        EndModalState();
}

// -- activation and focus ----------------------------------------------------------------------
void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Activation going to one of the frame's floating frames leaves the
    // frame and its floating frames looking active together.
    if (m_pFloatingFrameClass) {
        BOOL bToOwnPopup = nState == WA_INACTIVE && pWndOther && ::GetWindow(pWndOther->m_hWnd, GW_OWNER) == m_hWnd;
        if (bToOwnPopup)
            m_nFlags |= WF_STAYACTIVE;
        else
            m_nFlags &= ~UINT(WF_STAYACTIVE);
        NotifyFloatingWindows((nState != WA_INACTIVE || bToOwnPopup) ? FS_ACTIVATE : FS_DEACTIVATE);
        // The caption went inactive just before: it looks active again.
        if (bToOwnPopup)
            SendMessage(WM_NCACTIVATE, TRUE);
    }
    CView* pActiveView = GetActiveView();
    if (!pActiveView)
        if (CFrameWnd* active = GetActiveFrame())
            pActiveView = active->GetActiveView();
    if (pActiveView) {
        // The active view takes the focus back when the frame comes back.
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
        pActiveView->OnActivateFrame(nState, this);
    }
}

BOOL CFrameWnd::OnNcActivate(BOOL bActive)
{
    // A frame whose floating windows are active keeps its caption active.
    if (m_nFlags & WF_STAYACTIVE)
        bActive = TRUE;
    if (!IsWindowEnabled())
        bActive = FALSE;
    return BOOL(DefWindowProc(WM_NCACTIVATE, bActive, 0));
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    // A frame disabled for a modal window disables its own windows too
    // (floating bars, modeless dialogs), so the modal one is truly modal.
    if (!(GetStyle() & WS_CHILD) && !::GetWindow(m_hWnd, GW_OWNER)) {
        if (!bEnable && !InModalState()) {
            m_nFlags |= WF_MODALDISABLE;
            BeginModalState();
        } else if (bEnable && (m_nFlags & WF_MODALDISABLE)) {
            m_nFlags &= ~UINT(WF_MODALDISABLE);
            EndModalState();
            if (::GetActiveWindow() == m_hWnd)
                SendMessage(WM_ACTIVATE, WA_ACTIVE);
        }
    }
    CWnd::OnEnable(bEnable);
}

// -- menus and prompts ------------------------------------------------------------------------------
void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu)
{
    // A control in a mode of its own (a combo box with its list down) ends
    // it. The capture is the menu's own now: cancelling it would close the
    // menu as its next popup opens.
    HWND hWndFocus = ::GetFocus();
    if (hWndFocus && hWndFocus != m_hWnd && ::GetCapture() != hWndFocus)
        ::SendMessage(hWndFocus, WM_CANCELMODE, 0, 0);
    if (bSysMenu)
        return;

    CCmdUI state;
    state.m_pMenu = pMenu;
    // The menu bar holding this popup (or, for a tracked popup, the popup
    // itself); null for a submenu of a submenu.
    HMENU hParentMenu;
    if (afx::State().hTrackingMenu == pMenu->m_hMenu) {
        state.m_pParentMenu = pMenu;
    } else if ((hParentMenu = ::GetMenu(m_hWnd)) != nullptr) {
        int n = ::GetMenuItemCount(hParentMenu);
        for (int i = 0; i < n; ++i) {
            if (::GetSubMenu(hParentMenu, i) == pMenu->m_hMenu) {
                state.m_pParentMenu = CMenu::FromHandle(hParentMenu);
                break;
            }
        }
    }

    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = pMenu->GetMenuItemID(int(state.m_nIndex));
        if (state.m_nID == 0)
            continue;  // a separator
        if (state.m_nID == UINT(-1)) {
            // A popup item stands for the first command of its submenu,
            // and is never disabled for want of a handler.
            state.m_pSubMenu = pMenu->GetSubMenu(int(state.m_nIndex));
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == UINT(-1))
                continue;
            state.DoUpdate(this, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            // System commands stay as the window system set them.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have added or removed items (the recent files).
        UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - nCount;
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID(int(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (!pFrame)
        pFrame = this;
    if (nFlags == 0xFFFF) {
        // The menu closed: back to the idle prompt, at once.
        m_nFlags &= ~UINT(WF_NOPOPMSG);
        m_nIDTracking = pFrame->m_bHelpMode ? AFX_IDS_HELPMODEMESSAGE : AFX_IDS_IDLEMESSAGE;
        SendMessage(WM_SETMESSAGESTRING, WPARAM(m_nIDTracking));
        if (CWnd* bar = GetMessageBar())
            bar->UpdateWindow();
    } else {
        if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)))
            m_nIDTracking = 0;
        else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
            m_nIDTracking = PromptOfSystemCommand(nItemID);
        else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
            m_nIDTracking = AFX_IDS_MDICHILD;
        else
            m_nIDTracking = nItemID;
        // Shown at once: waiting for the menu's loop to go idle would leave
        // the previous item's prompt up while input keeps coming. Then the
        // prompt stays until the menu closes, whatever pops messages.
        if (m_nIDTracking != m_nIDLastMessage)
            SetMessageText(m_nIDTracking);
        pFrame->m_nFlags |= WF_NOPOPMSG;
    }
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho)
{
    CWnd::OnEnterIdle(nWhy, pWho);
    if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage)
        return;
    SetMessageText(m_nIDTracking);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = afx::LoadText(nID);
    int nl = rMessage.Find('\n');
    if (nl >= 0)
        rMessage.Truncate(nl);
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, WPARAM(nID));
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    m_nFlags &= ~UINT(WF_NOPOPMSG);
    if (CWnd* pMessageBar = GetMessageBar()) {
        CString message;
        LPCTSTR lpsz = nullptr;
        if (lParam) {
            lpsz = reinterpret_cast<LPCTSTR>(lParam);
        } else if (wParam) {
            UINT nID = UINT(wParam);
            // While a preview is open, Close means closing it.
            if (nID == AFX_IDS_SCCLOSE && m_lpfnCloseProc)
                nID = AFX_IDS_PREVIEW_CLOSE;
            GetMessageString(nID, message);
            lpsz = message;
        }
        pMessageBar->SetWindowText(lpsz ? lpsz : "");
        if (CFrameWnd* pBarFrame = pMessageBar->GetParentFrame()) {
            pBarFrame->m_nIDLastMessage = UINT(wParam);
            pBarFrame->m_nIDTracking = UINT(wParam);
        }
    }
    m_nIDLastMessage = UINT(wParam);
    m_nIDTracking = UINT(wParam);
    return LRESULT(nIDLast);
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (m_nFlags & WF_NOPOPMSG)
        return 0;
    return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // A floating frame hidden with its bars gets no idle pass of its own: a
    // bar shown meanwhile with delay is shown from here.
    if (m_pFloatingFrameClass) {
        std::vector<CFrameWnd*> floating;
        for (CFrameWnd* other : afx::State().frames)
            if (other != this && other->m_hWnd && (other->m_nIdleFlags & idleLayout) &&
                !::IsWindowVisible(other->m_hWnd) && ::GetWindow(other->m_hWnd, GW_OWNER) == m_hWnd &&
                other->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)))
                floating.push_back(other);
        for (CFrameWnd* other : floating)
            if (::IsWindow(other->m_hWnd))
                other->RecalcLayout();
    }
    if (m_nIdleFlags & idleMenu) {
        m_nIdleFlags &= ~UINT(idleMenu);
        OnUpdateFrameMenu(m_hMenuAlt);
    }
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout) {
        RecalcLayout((m_nIdleFlags & idleNotify) != 0);
        UpdateWindow();
    }
    // The prompt chosen in a menu (or the idle one) reaches the bar.
    if (m_nIDTracking != m_nIDLastMessage)
        SetMessageText(m_nIDTracking);
    m_nIdleFlags = 0;
    return 0;
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    if (::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

// -- the title ----------------------------------------------------------------------------------------
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CString text;
    if (GetStyle() & FWS_PREFIXTITLE) {
        if (lpszDocName) {
            text = lpszDocName;
            if (m_nWindow > 0)
                text.AppendFormat(":%d", m_nWindow);
            text += " - ";
        }
        text += m_strTitle;
    } else {
        text = m_strTitle;
        if (lpszDocName) {
            text += " - ";
            text += lpszDocName;
            if (m_nWindow > 0)
                text.AppendFormat(":%d", m_nWindow);
        }
    }
    AfxSetWindowText(m_hWnd, text);
}

// -- closing ------------------------------------------------------------------------------------------
void CFrameWnd::OnClose()
{
    // A preview open on this frame closes first (and may refuse).
    if (m_lpfnCloseProc && !m_lpfnCloseProc(this))
        return;
    // Only the active document is asked.
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        // The main window ends the program: every document is asked.
        if (!pDocument && !pApp->SaveAllModified())
            return;
        pApp->HideApplication();
        pApp->CloseAllDocuments(FALSE);
        // Closing the documents may have destroyed this window already.
        if (!pApp->m_pMainWnd) {
            AfxPostQuitMessage(0);
            return;
        }
    }
    // The last frame of an auto-deleting document closes the document,
    // which destroys the frame.
    if (pDocument && pDocument->m_bAutoDelete) {
        BOOL bOtherFrame = FALSE;
        POSITION pos = pDocument->GetFirstViewPosition();
        while (pos) {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this) {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame) {
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    DestroyWindow();
}

BOOL CFrameWnd::OnQueryEndSession()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this)
        return pApp->SaveAllModified();
    return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding)
{
    if (!bEnding)
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->CloseAllDocuments(TRUE);
        pApp->ExitInstance();
    }
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo)
{
    SetActiveWindow();
    UINT nFiles = ::DragQueryFile(hDropInfo, 0xFFFFFFFFu, nullptr, 0);
    CWinApp* pApp = AfxGetApp();
    for (UINT i = 0; i < nFiles && pApp; ++i) {
        char name[MAX_PATH * 4];
        ::DragQueryFile(hDropInfo, i, name, sizeof name);
        pApp->OpenDocumentFile(name);
    }
    ::DragFinish(hDropInfo);
}

void CFrameWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    UINT nItemID = nID & 0xFFF0;
    CFrameWnd* pTop = GetTopLevelFrame();
    if (pTop && pTop->m_bHelpMode) {
        switch (nItemID) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_CLOSE:
        case SC_RESTORE:
        case SC_TASKLIST:
            if (!SendMessage(WM_COMMANDHELP, 0, LPARAM(HID_BASE_COMMAND + PromptOfSystemCommand(nItemID))))
                SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
            return;
        default:
            break;
        }
    }
    Default();
}

// -- the modal state ------------------------------------------------------------------------------------
void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    CWnd* pParent = GetTopLevelParent();
    HWND top = pParent ? pParent->m_hWnd : m_hWnd;
    m_disabledByModalState.clear();
    // Every enabled window of the program that belongs to this frame and
    // does not object.
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (::IsWindowEnabled(hWnd) && CWnd::FromHandlePermanent(hWnd) && AfxIsDescendant(top, hWnd) &&
            ::SendMessage(hWnd, WM_DISABLEMODAL, 0, 0) == 0)
            m_disabledByModalState.push_back(hWnd);
    }
    for (HWND hWnd : m_disabledByModalState)
        ::EnableWindow(hWnd, FALSE);
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    std::vector<HWND> windows = std::move(m_disabledByModalState);
    m_disabledByModalState.clear();
    for (HWND hWnd : windows)
        if (::IsWindow(hWnd))
            ::EnableWindow(hWnd, TRUE);
}

void CFrameWnd::ShowOwnedWindows(BOOL bShow)
{
    for (HWND hWnd = ::GetWindow(::GetDesktopWindow(), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == m_hWnd || !CWnd::FromHandlePermanent(hWnd) || !AfxIsDescendant(m_hWnd, hWnd))
            continue;
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (bShow && (pWnd->m_nFlags & WF_TEMPHIDE)) {
            pWnd->m_nFlags &= ~UINT(WF_TEMPHIDE);
            ::ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        } else if (!bShow && ::IsWindowVisible(hWnd)) {
            pWnd->m_nFlags |= WF_TEMPHIDE;
            ::ShowWindow(hWnd, SW_HIDE);
        }
    }
}

// -- context help -----------------------------------------------------------------------------------------
BOOL CFrameWnd::CanEnterHelpMode()
{
    return m_bHelpMode == HELP_INACTIVE;
}

void CFrameWnd::ExitHelpMode()
{
    if (m_bHelpMode == HELP_INACTIVE)
        return;
    MSG msg;
    if (!::PeekMessage(&msg, m_hWnd, WM_EXITHELPMODE, WM_EXITHELPMODE, PM_REMOVE | PM_NOYIELD))
        ::PostMessage(m_hWnd, WM_EXITHELPMODE, 0, 0);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (CFrameWnd* pTop = GetTopLevelFrame())
        pTop->m_bHelpMode = HELP_INACTIVE;
    m_bHelpMode = HELP_INACTIVE;
    PostMessage(WM_KICKIDLE);
}

void CFrameWnd::OnUpdateContextHelp(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bHelpMode == HELP_ACTIVE);
}

DWORD CFrameWnd::RunHelpMode()
{
    HCURSOR helpCursor = ::LoadCursor(nullptr, IDC_HELP);
    ::SetCapture(m_hWnd);
    ::SetCursor(helpCursor);
    DWORD dwContext = 0;
    MSG msg;
    while (m_bHelpMode == HELP_ACTIVE) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message == WM_EXITHELPMODE || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) ||
            msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN || msg.message == WM_CANCELMODE)
            break;
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
            // The help of the window clicked: the first one up the tree that
            // knows its help context; the default help when none does.
            dwContext = DWORD(-1);
            HWND hit = ::WindowFromPoint(msg.pt);
            if (hit && msg.message == WM_NCLBUTTONDOWN) {
                dwContext = DWORD(HID_BASE_NCAREAS + msg.wParam);
                break;
            }
            for (HWND h = hit; h; h = ::GetParent(h)) {
                if (!CWnd::FromHandlePermanent(h))
                    continue;
                POINT pt = msg.pt;
                ::ScreenToClient(h, &pt);
                if (LRESULT ctx = ::SendMessage(h, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y))) {
                    dwContext = DWORD(ctx);
                    break;
                }
            }
            break;
        }
        // Mouse input only keeps the help cursor; keys other than Esc are eaten.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
            (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK)) {
            ::SetCursor(helpCursor);
            continue;
        }
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return dwContext;
}

void CFrameWnd::OnContextHelp()
{
    if (m_bHelpMode == HELP_ACTIVE || !CanEnterHelpMode())
        return;
    m_bHelpMode = HELP_ACTIVE;
    UINT nMsgSave = UINT(SendMessage(WM_SETMESSAGESTRING, AFX_IDS_HELPMODEMESSAGE));
    if (nMsgSave == 0)
        nMsgSave = AFX_IDS_IDLEMESSAGE;
    DWORD dwContext = RunHelpMode();
    m_bHelpMode = HELP_INACTIVE;
    SendMessage(WM_SETMESSAGESTRING, nMsgSave);
    if (dwContext != 0) {
        if (dwContext == DWORD(-1))
            SendMessage(WM_COMMAND, ID_DEFAULT_HELP);
        else if (CWinApp* pApp = AfxGetApp())
            pApp->WinHelp(dwContext);
    }
    PostMessage(WM_KICKIDLE);
}

LRESULT CFrameWnd::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0)
        lParam = LPARAM(m_nIDTracking ? HID_BASE_COMMAND + m_nIDTracking : HID_BASE_RESOURCE + m_nIDHelp);
    if (CWinApp* pApp = AfxGetApp()) {
        pApp->WinHelp(DWORD_PTR(lParam));
        return TRUE;
    }
    return FALSE;
}

LRESULT CFrameWnd::OnHelpHitTest(WPARAM, LPARAM)
{
    return m_nIDHelp ? LRESULT(HID_BASE_RESOURCE + m_nIDHelp) : 0;
}
