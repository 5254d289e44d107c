// CWinThread: the message loop, idle processing and pre-translation; worker
// threads; the pump of modal loops; the temporary objects' lifetime.
#include "SafeHandles.h"
#include "ThreadState.h"

#include <algorithm>
#include <thread>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

// The thread object of a worker thread (the application stands for the
// first thread).
thread_local CWinThread* t_currentThread = nullptr;

// Where IsIdleMessage remembers the last mouse move.
thread_local POINT t_ptCursorLast{-1, -1};
thread_local UINT t_nMsgLast = 0;

} // namespace

CWinThread::CWinThread() = default;
CWinThread::~CWinThread() = default;

CWinThread* AfxGetThread()
{
    return t_currentThread ? t_currentThread : AfxGetApp();
}

CWnd* AfxGetMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

CWnd* CWinThread::GetMainWnd()
{
    return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return int(m_msgCur.wParam);
}

int CWinThread::Run()
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // Idle work while nothing waits.
        while (bIdle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        }
        // Then the messages, as long as there are any.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    // WM_KICKIDLE only wakes a loop up; it is never dispatched.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg))
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (CWnd::WalkPreTranslateTree(afx::Hwnd(pMainWnd), pMsg))
        return TRUE;
    // A message of another top-level window (a modeless dialog): the main
    // window's accelerators get a last chance.
    if (pMainWnd && pMsg->hwnd) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        if (pWnd->GetTopLevelParent() != pMainWnd)
            return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            bool match = (e->nSig == AfxSig_threadMessage && e->nMessage == pMsg->message) ||
                         (e->nSig == AfxSig_registeredThreadMessage && e->pnRegisteredMessage &&
                          *e->pnRegisteredMessage == pMsg->message);
            if (match) {
                AFX_MSGCALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, 0, nullptr};
                e->pfn(this, call);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg)
{
    // Mouse moves that do not move, paints and caret blinks happen all the
    // time and change nothing worth an idle pass.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (t_ptCursorLast.x == pMsg->pt.x && t_ptCursorLast.y == pMsg->pt.y && pMsg->message == t_nMsgLast)
            return FALSE;
        t_ptCursorLast = pMsg->pt;
        t_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

namespace {

void UpdateFrameAtIdle(CWnd* pFrame)
{
    if (!pFrame->m_hWnd || !::IsWindowVisible(pFrame->m_hWnd))
        return;
    AfxCallWndProc(pFrame, pFrame->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

} // namespace

BOOL CWinThread::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        // The user interface: the main window and the thread's other frames
        // with their bars (menus are updated as they open).
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd)
            UpdateFrameAtIdle(pMainWnd);
        std::vector<CFrameWnd*> frames = afx::State().frames;
        for (CFrameWnd* frame : frames) {
            auto& live = afx::State().frames;
            if (frame == pMainWnd || std::find(live.begin(), live.end(), frame) == live.end())
                continue;
            UpdateFrameAtIdle(frame);
        }
    } else {
        // The temporary objects of the handle maps.
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    return lCount < 0;
}

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    // A user exception means the user has been told already.
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
    if (pMsg->message == WM_CREATE)
        return -1;
    if (pMsg->message == WM_PAINT)
        ::ValidateRect(pMsg->hwnd, nullptr);
    return 0;
}

BOOL CWinThread::ProcessMessageFilter(int code, LPMSG lpMsg)
{
    return FALSE;
}

CWinThread* AfxBeginThread(CWinThread::AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pfnThreadProc)
        return nullptr;
    auto* thread = new CWinThread;
    thread->m_pfnThreadProc = pfnThreadProc;
    thread->m_pThreadParams = pParam;
    std::thread([thread] {
        t_currentThread = thread;
        thread->m_nThreadID = GetCurrentThreadId();
        thread->m_pfnThreadProc(thread->m_pThreadParams);
        if (thread->m_bAutoDelete)
            delete thread;
        t_currentThread = nullptr;
    }).detach();
    return thread;
}

// -- modal loops ---------------------------------------------------------------------------
BOOL AfxPumpMessage()
{
    if (CWinThread* thread = AfxGetThread())
        return thread->PumpMessage();
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    if (msg.message != WM_KICKIDLE) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

BOOL AfxIsIdleMessage(MSG* pMsg)
{
    CWinThread* thread = AfxGetThread();
    return thread ? thread->IsIdleMessage(pMsg) : TRUE;
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    CWinThread* thread = AfxGetThread();
    MSG local{};
    MSG* pMsg = thread ? &thread->m_msgCur : &local;
    for (;;) {
        while (bIdle && !::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
                ::SendMessage(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        do {
            if (!AfxPumpMessage()) {
                // The loop outside must see the WM_QUIT too.
                ::PostQuitMessage(int(pMsg->wParam));
                m_nFlags &= ~UINT(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // A window shown on idle shows at once for a key or menu that wants it.
            if (bShowIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!ContinueModal()) {
                m_nFlags &= ~UINT(WF_MODALLOOP | WF_CONTINUEMODAL);
                return m_nModalResult;
            }
            if (AfxIsIdleMessage(pMsg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessage(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~UINT(WF_CONTINUEMODAL);
        // Wakes the loop if it waits.
        PostMessage(WM_NULL);
    }
}

// -- temporary objects --------------------------------------------------------------------------
void AfxLockTempMaps()
{
    ++afx::State().nTempMapLock;
}

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps)
{
    afx::ThreadState& st = afx::State();
    if (st.nTempMapLock > 0 && --st.nTempMapLock == 0 && bDeleteTemps) {
        CWnd::DeleteTempMap();
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
        CMenu::DeleteTempMap();
        CImageList::DeleteTempMap();
        return TRUE;
    }
    return FALSE;
}

size_t AfxGetTempObjectCount()
{
    afx::ThreadState& st = afx::State();
    return st.windows.TemporaryCount() + st.dcs.TemporaryCount() + st.gdiObjects.TemporaryCount() +
           st.menus.TemporaryCount() + st.imageLists.TemporaryCount();
}
