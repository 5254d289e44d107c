// CWnd's core: the handle maps, the framework's window procedure and the
// hook that ties new windows to their objects, creation and destruction,
// and the way a message travels (WindowProc, OnWndMsg, commands,
// notifications and their reflection, pre-translation).
#include "SafeHandles.h"
#include "ThreadState.h"

#include <set>
#include <string>

namespace afx {

ThreadState& State()
{
    // Never freed: the application object's destructor (after the thread's
    // own storage is gone) may still ask for the maps.
    thread_local ThreadState* state = new ThreadState;
    return *state;
}

HINSTANCE FrameworkModule()
{
    static HINSTANCE module = ModuleFromAddress(reinterpret_cast<const void*>(&FrameworkModule));
    return module;
}

} // namespace afx

using afx::State;

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// A temporary CWnd for a CWnd a caller asked about that the framework does
// not own.
CWnd* MakeTemporaryWnd(HWND h)
{
    CWnd* p = new CWnd;
    p->m_hWnd = h;
    return p;
}

LRESULT CALLBACK AfxWndProcImpl(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    afx::ThreadState& st = State();
    if (code == HCBT_CREATEWND && st.pWndInit) {
        CWnd* pWnd = st.pWndInit;
        st.pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        WNDPROC afxProc = AfxWndProcImpl;
        auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(afxProc)));
        if (old != afxProc)
            *pWnd->GetSuperWndProcAddr() = old;
    }
    return CallNextHookEx(st.hCbtHook, code, wParam, lParam);
}

} // namespace

WNDPROC AfxGetAfxWndProc()
{
    return AfxWndProcImpl;
}

void AfxHookWindowCreate(CWnd* pWnd)
{
    afx::ThreadState& st = State();
    if (st.nHookDepth++ == 0 || !st.hCbtHook)
        st.hCbtHook = SetWindowsHookEx(WH_CBT, CbtFilterHook, nullptr, GetCurrentThreadId());
    st.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    afx::ThreadState& st = State();
    BOOL created = st.pWndInit == nullptr;
    st.pWndInit = nullptr;
    if (st.nHookDepth > 0 && --st.nHookDepth == 0 && st.hCbtHook) {
        UnhookWindowsHookEx(st.hCbtHook);
        st.hCbtHook = nullptr;
    }
    return created;
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    afx::ThreadState& st = State();
    MSG saved = st.lastSentMsg;
    st.lastSentMsg.hwnd = hWnd;
    st.lastSentMsg.message = nMsg;
    st.lastSentMsg.wParam = wParam;
    st.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        CWinThread* thread = AfxGetThread();
        MSG msg = st.lastSentMsg;
        lResult = thread ? thread->ProcessWndProcException(e, &msg) : 0;
        e->Delete();
    }
    // A class whose own WM_NCDESTROY handler did not pass the message on to
    // CWnd's still has the window: finish what CWnd::OnNcDestroy does, so the
    // object never points at a dead window. (pWnd may be deleted by now:
    // only the map is asked.)
    if (nMsg == WM_NCDESTROY) {
        if (CWnd* still = CWnd::FromHandlePermanent(hWnd)) {
            if (still->m_pfnSuper)
                ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(still->m_pfnSuper));
            still->Detach();
            still->PostNcDestroy();
        }
    }
    st.lastSentMsg = saved;
    return lResult;
}

// -- construction ---------------------------------------------------------------------
CWnd::CWnd() = default;

CWnd::CWnd(HWND hWndSpecial) : m_hWnd(hWndSpecial) {}

CWnd::~CWnd()
{
    // Only a window this object owns is destroyed (not the insert-after
    // constants, not a temporary's). The derived parts are gone by now, so
    // no derived handler or PostNcDestroy runs.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_pDropTarget) {
        m_pDropTarget->Revoke();
        m_pDropTarget = nullptr;
    }
}

HWND CWnd::GetSafeHwnd() const
{
    // Code written for the framework calls this through null pointers; keep
    // the compiler from assuming that cannot happen.
    const CWnd* self = this;
    asm("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

// -- handle maps ----------------------------------------------------------------------
CWnd* CWnd::FromHandle(HWND hWnd)
{
    return State().windows.FromHandle(hWnd, MakeTemporaryWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? State().windows.Permanent(hWnd) : nullptr;
}

void CWnd::DeleteTempMap()
{
    State().windows.DeleteTemporaries([](CWnd* p) { p->m_hWnd = nullptr; });
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (!hWndNew || m_hWnd)
        return FALSE;
    State().windows.SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h)
        State().windows.RemovePermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!::IsWindow(hWnd) || FromHandlePermanent(hWnd) || !Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    WNDPROC afxProc = AfxWndProcImpl;
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(afxProc)));
    if (old != afxProc)
        *GetSuperWndProcAddr() = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, int(nID)) : nullptr;
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (WNDPROC super = *GetSuperWndProcAddr()) {
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        *GetSuperWndProcAddr() = nullptr;
    }
    return Detach();
}

void CWnd::PreSubclassWindow() {}

WNDPROC* CWnd::GetSuperWndProcAddr()
{
    return &m_pfnSuper;
}

// -- creation and destruction ---------------------------------------------------------
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    if (!pParentWnd || (dwStyle & WS_POPUP))
        return FALSE;  // child windows only; popups go through CreateEx
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    afx::CreateWidth(rect), afx::CreateHeight(rect), afx::Hwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    afx::CreateWidth(rect), afx::CreateHeight(rect), afx::Hwnd(pParentWnd),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = LONG(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window never came to be, no WM_NCDESTROY will call
    // PostNcDestroy: do it here, as a failed creation does. Otherwise the
    // window was destroyed and PostNcDestroy ran already; `this` may be
    // gone and is not touched.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameworkClassName(AFX_WND_CLASS);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A permanent object was detached by OnNcDestroy (and may be deleted):
    // leave it alone. A temporary one just forgets the handle.
    if (!permanent)
        m_hWnd = nullptr;
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::OnNcDestroy()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread) {
        if (pThread->m_pMainWnd == this) {
            // The program ends with its main window.
            if (pThread != AfxGetApp() || AfxOleCanExitApp())
                AfxPostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    if (m_pDropTarget) {
        m_pDropTarget->Revoke();
        m_pDropTarget = nullptr;
    }
    afx::ThreadState& st = State();
    if (st.hWndToolTipOwner == m_hWnd)
        st.hWndToolTipOwner = nullptr;

    // The window's own procedure sees the message too; then the window gets
    // that procedure back and this object lets go of it.
    auto ours = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC));
    Default();
    if (reinterpret_cast<WNDPROC>(::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC)) == ours && m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    Detach();
    PostNcDestroy();
}

// -- the path of a message -----------------------------------------------------------------
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message);
    if (!e && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        e = FindMessageEntry(WM_CTLCOLOR);
    if (!e)
        return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0, 0, nullptr};
    lResult = e->pfn(this, call);
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& msg = State().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    // The message of the innermost handler, with the queue's time and cursor.
    afx::ThreadState& st = State();
    st.lastSentMsg.time = DWORD(::GetMessageTime());
    DWORD pos = ::GetMessagePos();
    st.lastSentMsg.pt = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    return &st.lastSentMsg;
}

namespace {

// The "update" question's answer for OnCommand: only whether it is enabled.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

} // namespace

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        // A menu item or an accelerator: the command may have been disabled
        // since its menu was last shown; a disabled command is eaten.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    } else {
        if (State().hLockoutNotifyWindow == m_hWnd)
            return TRUE;
        // The control may take its own notification.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The id comes from the control itself, not from what the record says.
    UINT nID = UINT(::GetDlgCtrlID(hWndCtrl));
    int nCode = int(pNMHDR->code);
    if (State().hLockoutNotifyWindow == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Reflected messages go straight to this object's own map: they are not
    // routed on to documents or frames.
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, pNMHDR};
        return CWnd::OnCmdMsg(0, MAKELONG(int(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
            LRESULT lResult = 0;
            BOOL bResult = CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), &lResult);
            // A reflected handler answering no brush leaves it to the parent.
            if (!lResult)
                return FALSE;
            if (pResult)
                *pResult = lResult;
            return bResult;
        }
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    const MSG& msg = State().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// -- descendants and ancestors ----------------------------------------------------------
namespace {

std::vector<HWND> Children(HWND hWnd)
{
    std::vector<HWND> out;
    for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
        out.push_back(h);
    return out;
}

void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    // Children are listed first: a handler may create or destroy windows.
    for (HWND child : Children(hWnd)) {
        if (!::IsWindow(child))
            continue;
        if (bOnlyPerm) {
            if (CWnd* pWnd = CWnd::FromHandlePermanent(child))
                AfxCallWndProc(pWnd, child, message, wParam, lParam);
        } else {
            ::SendMessage(child, message, wParam, lParam);
        }
        if (bDeep && ::IsWindow(child))
            SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

HWND ParentOwner(HWND hWnd)
{
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
        return afx::Hwnd(pWnd->GetOwner());
    return (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

} // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    m_hWndOwner = afx::Hwnd(pOwnerWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsFrameWnd())
            return static_cast<CFrameWnd*>(p);
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!GetSafeHwnd())
        return nullptr;
    CFrameWnd* frame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    if (frame)
        while (CFrameWnd* up = frame->GetParentFrame())
            frame = up;
    return frame;
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND h = m_hWnd;
    while (HWND up = ParentOwner(h))
        h = up;
    return FromHandle(h);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND h = m_hWnd;
    while (HWND up = ::GetWindow(h, GW_OWNER))
        h = up;
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const
{
    if (!GetSafeHwnd())
        return nullptr;
    HWND h = m_hWnd;
    while (::GetWindowLong(h, GWL_STYLE) & WS_CHILD) {
        HWND up = ::GetParent(h);
        if (!up)
            break;
        h = up;
    }
    return FromHandle(h);
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Direct children first, then their children.
    for (HWND child : Children(m_hWnd)) {
        if (::GetDlgCtrlID(child) == nID) {
            if (!bOnlyPerm)
                return FromHandle(child);
            if (CWnd* p = FromHandlePermanent(child))
                return p;
        }
    }
    for (HWND child : Children(m_hWnd)) {
        CWnd tmp;
        tmp.m_hWnd = child;
        CWnd* found = tmp.GetDescendantWindow(nID, bOnlyPerm);
        tmp.m_hWnd = nullptr;
        if (found)
            return found;
    }
    return nullptr;
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = afx::Hwnd(pParent);
    if (!hWnd)
        if (CWnd* main = AfxGetMainWnd())
            hWnd = afx::Hwnd(main);
    // A popup cannot be owned by a child window.
    while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    for (HWND t = hWnd; t; t = ::GetParent(t))
        hWndTop = t;
    if (!pParent && hWnd)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop) {
        if (hWndTop && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        } else {
            *pWndTop = nullptr;
        }
    }
    return FromHandle(hWnd);
}

BOOL CWnd::IsTopParentActive() const
{
    CWnd* top = GetTopLevelParent();
    if (!top)
        return FALSE;
    HWND active = ::GetActiveWindow();
    if (active == top->m_hWnd)
        return TRUE;
    // A window owned by the top-level window counts (a floating bar).
    return active && ::GetWindow(active, GW_OWNER) == top->m_hWnd;
}

void CWnd::ActivateTopParent()
{
    if (CWnd* top = GetTopLevelParent()) {
        HWND active = ::GetActiveWindow();
        if (active != top->m_hWnd && !(active && ::GetWindow(active, GW_OWNER) == top->m_hWnd))
            top->SetActiveWindow();
    }
}

// -- layout ------------------------------------------------------------------------------
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (lpLayout && !lpLayout->hDWP)
        return;
    HWND hWndParent = ::GetParent(hWnd);
    CRect rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::ScreenToClient(hWndParent, &rectOld.TopLeft());
    ::ScreenToClient(hWndParent, &rectOld.BottomRight());
    if (rectOld.EqualRect(lpRect))
        return;
    int w = lpRect->right - lpRect->left;
    int h = lpRect->bottom - lpRect->top;
    if (lpLayout)
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top, w, h,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    else
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, w, h, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    bool query = (nFlags & ~UINT(reposNoPosLeftOver)) == reposQuery;
    layout.hDWP = query ? nullptr : ::BeginDeferWindowPos(8);

    HWND hWndLeftOver = nullptr;
    for (HWND child : Children(m_hWnd)) {
        UINT nIDC = UINT(::GetDlgCtrlID(child)) & 0xFFFF;
        if (nIDC == nIDLeftOver)
            hWndLeftOver = child;
        else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(child))
            ::SendMessage(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }

    if (query) {
        if (lpRectParam) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                *lpRectParam = RECT{0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy};
        }
        return;
    }
    if (nIDLeftOver != 0 && hWndLeftOver) {
        if (nFlags == reposExtra && lpRectParam) {
            layout.rect.left += lpRectParam->left;
            layout.rect.top += lpRectParam->top;
            layout.rect.right -= lpRectParam->right;
            layout.rect.bottom -= lpRectParam->bottom;
        }
        if ((nFlags & reposNoPosLeftOver) != reposNoPosLeftOver) {
            FromHandle(hWndLeftOver)->CalcWindowRect(&layout.rect);
            AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
        }
    }
    if (layout.hDWP)
        ::EndDeferWindowPos(layout.hDWP);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == adjustBorder)
        dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD style = GetStyle();
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    HWND hWndCenter = afx::Hwnd(pAlternateOwner);
    if (style & WS_CHILD) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &rcArea);
        rcCenter = rcArea;
        ::MapWindowPoints(parent, nullptr, reinterpret_cast<LPPOINT>(&rcArea), 2);
        ::MapWindowPoints(parent, nullptr, reinterpret_cast<LPPOINT>(&rcCenter), 2);
    } else {
        if (!hWndCenter)
            hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
        // Not over a hidden or minimized owner: over the screen then.
        if (hWndCenter && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        HMONITOR mon = hWndCenter ? ::MonitorFromWindow(hWndCenter, MONITOR_DEFAULTTONEAREST)
                                  : ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY);
        ::GetMonitorInfo(mon, &mi);
        rcArea = mi.rcWork;
        if (hWndCenter)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    int x = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // Keep it inside the area.
    if (x + rcDlg.Width() > rcArea.right)
        x = rcArea.right - rcDlg.Width();
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + rcDlg.Height() > rcArea.bottom)
        y = rcArea.bottom - rcDlg.Height();
    if (y < rcArea.top)
        y = rcArea.top;
    if (style & WS_CHILD) {
        POINT pt{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &pt);
        x = pt.x;
        y = pt.y;
    }
    SetWindowPos(nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// -- the framework's classes --------------------------------------------------------------
namespace {

std::set<std::string>& RegisteredNames()
{
    static std::set<std::string> names;
    return names;
}

} // namespace

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASS existing{};
    if (::GetClassInfo(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClass(lpWndClass) != 0;
}

LPCTSTR AfxFrameworkClassName(UINT kind)
{
    static const char* const names[] = {"OstrelWnd", "OstrelFrameOrView", "OstrelControlBar", "OstrelMDIFrame"};
    if (kind > AFX_MDIFRAME_CLASS)
        kind = AFX_WND_CLASS;
    WNDCLASS wc{};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = afx::FrameworkModule();
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = names[kind];
    switch (kind) {
    case AFX_WND_CLASS:
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        break;
    case AFX_FRAMEORVIEW_CLASS:
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
        break;
    case AFX_CONTROLBAR_CLASS:
        wc.style = CS_DBLCLKS;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        break;
    case AFX_MDIFRAME_CLASS:
        wc.style = CS_DBLCLKS;
        wc.hIcon = ::LoadIcon(nullptr, IDI_APPLICATION);
        break;
    }
    AfxRegisterClass(&wc);
    return names[kind];
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    HINSTANCE instance = AfxGetInstanceHandle();
    CString name;
    name.Format("Ostrel:%p:%x:%p:%p:%p", static_cast<void*>(instance), nClassStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // The set keeps the names for the run: the answer is a pointer into it.
    const std::string& stored = *RegisteredNames().insert(name.str()).first;
    WNDCLASS wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = stored.c_str();
    if (!AfxRegisterClass(&wc))
        return nullptr;
    return stored.c_str();
}

// -- dialog controls ----------------------------------------------------------------------
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    CWnd wndTemp;
    for (HWND child : Children(m_hWnd)) {
        if (!::IsWindow(child))
            continue;
        wndTemp.m_hWnd = child;
        state.m_nID = UINT(::GetDlgCtrlID(child)) & 0xFFFF;
        state.m_pOther = &wndTemp;
        // The control's own update handler comes first (without routing).
        if (CWnd* pWnd = FromHandlePermanent(child))
            if (pWnd->CWnd::OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, nullptr))
                continue;
        // Then this window's own handlers.
        if (CWnd::OnCmdMsg(state.m_nID, int(CN_UPDATE_COMMAND_UI), &state, nullptr))
            continue;
        // Only push buttons are disabled for want of a handler: check
        // boxes, radio buttons and group boxes work by themselves.
        BOOL bDisable = bDisableIfNoHndler;
        if (bDisable) {
            if (!(wndTemp.SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) {
                bDisable = FALSE;
            } else {
                UINT type = UINT(wndTemp.GetStyle() & 0x0F);
                if (type == UINT(BS_AUTOCHECKBOX) || type == UINT(BS_AUTO3STATE) || type == UINT(BS_GROUPBOX) ||
                    type == UINT(BS_AUTORADIOBUTTON))
                    bDisable = FALSE;
            }
        }
        state.DoUpdate(pTarget, bDisable);
    }
    wndTemp.m_hWnd = nullptr;
}
