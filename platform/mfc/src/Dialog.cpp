// CDialog: templates, modeless creation, the modal run through the
// framework's loop, and the dialog's own message handling.
#include "mfc/Dialog.h"

#include "ThreadState.h"
#include "mfc/DataExchange.h"
#include "mfc/Frame.h"
#include "win/ModalRun.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

namespace {

bool IsEditWindow(HWND hWnd)
{
    char name[16] = {};
    ::GetClassName(hWnd, name, sizeof name);
    return ::lstrcmpi(name, "Edit") == 0;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate)
{
}

CDialog::~CDialog()
{
    // A modeless dialog still open goes with its object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// -- templates -----------------------------------------------------------------------------
LPCDLGTEMPLATE CDialog::LockTemplate(HINSTANCE* phInst)
{
    *phInst = AfxGetInstanceHandle();
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    if (m_hDialogTemplate) {
        // Memory of GlobalAlloc or a loaded resource: either locks.
        if (void* p = ::GlobalLock(m_hDialogTemplate))
            return static_cast<LPCDLGTEMPLATE>(p);
        return static_cast<LPCDLGTEMPLATE>(::LockResource(m_hDialogTemplate));
    }
    if (!m_lpszTemplateName)
        return nullptr;
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hRes = hInst ? ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    if (!hData)
        return nullptr;
    *phInst = hInst;
    return static_cast<LPCDLGTEMPLATE>(::LockResource(hData));
}

BOOL CDialog::CheckAutoCenter()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = LockTemplate(&hInst);
    if (!t)
        return FALSE;
    DWORD style;
    short x;
    short y;
    const auto* ex = reinterpret_cast<const DLGTEMPLATEEX*>(t);
    if (ex->signature == 0xFFFF) {
        style = ex->style;
        x = ex->x;
        y = ex->y;
    } else {
        style = t->style;
        x = t->x;
        y = t->y;
    }
    if (m_hDialogTemplate)
        ::GlobalUnlock(m_hDialogTemplate);
    if (style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN))
        return FALSE;
    return x == 0 && y == 0;
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (!lpDialogTemplate)
        return FALSE;
    if (!hInst)
        hInst = AfxGetInstanceHandle();
    // The next window the thread creates, the dialog itself, becomes this
    // object's before its first message, so that WM_SETFONT and
    // WM_INITDIALOG already reach the handlers.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, pParentWnd->GetSafeHwnd(), nullptr, 0);
    AfxUnhookWindowCreate();
    // A dialog destroyed during its creation (by OnInitDialog) left its
    // object already.
    if (!hWnd && m_hWnd && !::IsWindow(m_hWnd))
        Detach();
    return hWnd != nullptr;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        m_lpszTemplateName = lpszTemplateName;
        if (!m_nIDHelp)
            m_nIDHelp = LOWORD(reinterpret_cast<ULONG_PTR>(lpszTemplateName));
    } else {
        m_strTemplateName = lpszTemplateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = LockTemplate(&hInst);
    return t ? CreateDlgIndirect(t, pParentWnd, hInst) : FALSE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    m_lpDialogInit = lpDialogInit;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, nullptr);
}

BOOL CDialog::CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = LockTemplate(&hInst);
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    BOOL ok = CreateDlgIndirect(t, pParentWnd, hInst);
    ::GlobalUnlock(hDialogTemplate);
    return ok;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, void* lpDialogInit)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpDialogInit = lpDialogInit;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

BOOL CDialog::InitModalIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd)
{
    m_hDialogTemplate = hDialogTemplate;
    m_pParentWnd = pParentWnd;
    return hDialogTemplate != nullptr;
}

// -- the modal run -----------------------------------------------------------------------
HWND CDialog::PreModal()
{
    // Whatever is tracking the mouse lets go first.
    AfxCancelModes(nullptr);
    HWND hWndTop = nullptr;
    CWnd* pOwner = GetSafeOwner(m_pParentWnd, &hWndTop);
    m_hWndTop = hWndTop;
    return pOwner->GetSafeHwnd();
}

void CDialog::PostModal()
{
    if (m_hWndTop && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = LockTemplate(&hInst);
    if (!t)
        return -1;
    HWND hWndParent = PreModal();
    bool enableParent = false;
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        enableParent = true;
    }

    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    BOOL created = CreateDlgIndirect(t, CWnd::FromHandle(hWndParent), hInst);
    if (m_hDialogTemplate)
        ::GlobalUnlock(m_hDialogTemplate);
    if (created) {
        // EndDialog in OnInitDialog ends the run before it starts.
        if (m_nFlags & WF_CONTINUEMODAL) {
            ::ModalRunStarted(m_hWnd, hWndParent, m_lpDialogTemplate || m_hDialogTemplate ? nullptr : m_lpszTemplateName);
            m_bModalRunning = true;
            DWORD flags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                flags |= MLF_NOIDLEMSG;
            RunModalLoop(flags);
            m_bModalRunning = false;
            ::ModalRunEnded(m_hWnd, m_nModalResult);
        }
        // Hidden before the owner is enabled again, so that the owner, not
        // some other window, takes the activation.
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~UINT(WF_CONTINUEMODAL);
    if (enableParent)
        ::EnableWindow(hWndParent, TRUE);
    HWND active = ::GetActiveWindow();
    if (hWndParent && (active == m_hWnd || !active))
        ::SetActiveWindow(hWndParent);
    if (m_hWnd)
        DestroyWindow();
    PostModal();
    return created ? m_nModalResult : -1;
}

void CDialog::EndDialog(int nResult)
{
    if (!m_hWnd)
        return;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // EndDialog called on the window itself (not through this object) ends
    // the run as well.
    INT_PTR result = 0;
    if (m_hWnd && ::IsDialogEnded(m_hWnd, &result)) {
        EndModalLoop(int(result));
        return FALSE;
    }
    return TRUE;
}

LRESULT AfxModalRunKickIdle(CWnd* pWnd, LRESULT lHandlerResult)
{
    // The program's idle work comes first; once it wants no more, the
    // watcher of modal runs (a test's responder) gets its turn.
    if (lHandlerResult || !(pWnd->m_nFlags & WF_MODALLOOP))
        return lHandlerResult;
    HWND hWnd = pWnd->m_hWnd;
    if (!::ModalRunIdle(hWnd))
        return 0;
    INT_PTR result = 0;
    if (::IsWindow(hWnd) && ::IsDialogEnded(hWnd, &result) && pWnd->ContinueModal())
        pWnd->EndModalLoop(int(result));
    // The loop looks at its queue again, and comes back here when it is
    // still empty.
    return pWnd->ContinueModal() ? 1 : 0;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_KICKIDLE && m_bModalRunning)
        return AfxModalRunKickIdle(this, lResult);
    return lResult;
}

// -- the dialog's messages ----------------------------------------------------------------
void CDialog::PreInitDialog() {}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    PreInitDialog();
    // Placed before OnInitDialog so that it may move the dialog itself.
    if ((m_nFlags & WF_CONTINUEMODAL) && !(GetStyle() & WS_CHILD) && CheckAutoCenter())
        CenterWindow();
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

void CDialog::OnSetFont(CFont*) {}

BOOL CDialog::OnInitDialog()
{
    // A value that cannot be shown closes the dialog at once: the program's
    // data does not fit its controls.
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;  // the failing control has the focus again
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::OnCommandHelp(WPARAM, LPARAM lParam)
{
    if (lParam == 0 && m_nIDHelp != 0)
        lParam = HID_BASE_RESOURCE + m_nIDHelp;
    if (lParam != 0) {
        if (CWinApp* app = AfxGetApp())
            app->WinHelp(DWORD_PTR(lParam));
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialog::OnHelpHitTest(WPARAM, LPARAM)
{
    return m_nIDHelp ? LRESULT(HID_BASE_RESOURCE + m_nIDHelp) : 0;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd)
        return FALSE;
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // In the frame's context-help mode the click is the frame's.
    if (CFrameWnd* frame = GetTopLevelFrame())
        if (frame->m_bHelpMode)
            return FALSE;
    // Esc in a multi-line edit cancels the dialog (the edit would keep it).
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_CANCEL) &&
        (::GetWindowLong(pMsg->hwnd, GWL_STYLE) & ES_MULTILINE) && IsEditWindow(pMsg->hwnd) &&
        ::IsChild(m_hWnd, pMsg->hwnd)) {
        HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
        if (!cancel || ::IsWindowEnabled(cancel)) {
            SendMessage(WM_COMMAND, IDCANCEL, 0);
            return TRUE;
        }
    }
    // Only the keyboard and the mouse go through the dialog manager; the
    // rest is dispatched as usual.
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!input)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // Only commands go on: notifications belong to the dialog alone, and
    // system commands to the window system.
    if ((nCode != CN_COMMAND && nCode != int(CN_UPDATE_COMMAND_UI)) || nID == 0 || nID >= 0xF000)
        return FALSE;
    if (CWnd* pOwner = GetParent())
        if (pOwner != this && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    if (CWinThread* thread = AfxGetThread())
        return thread->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

// -- the controls -----------------------------------------------------------------------------
void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl->GetSafeHwnd())
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::NextDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

void CDialog::SetDefID(UINT nID)
{
    SendMessage(DM_SETDEFID, nID);
}

DWORD CDialog::GetDefID() const
{
    return DWORD(SendMessage(DM_GETDEFID));
}
