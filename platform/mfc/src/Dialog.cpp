// CDialog: templates, modeless creation, the modal run through the
// framework's loop, and the dialog's own message handling.
#include "mfc/Dialog.h"
#include "SafeHandles.h"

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
    CDialogTemplate::Head head = CDialogTemplate::ReadHead(t);
    if (m_hDialogTemplate)
        ::GlobalUnlock(m_hDialogTemplate);
    if (head.style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN))
        return FALSE;
    return head.rect.left == 0 && head.rect.top == 0;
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
    HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, afx::Hwnd(pParentWnd), nullptr, 0);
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
    return afx::Hwnd(pOwner);
}

void CDialog::PostModal()
{
    if (m_hWndTop && ::IsWindow(m_hWndTop))
        ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
}

INT_PTR AfxRunModalWindow(CWnd* pWnd, CWnd* pParentWnd, LPCTSTR lpszTemplateName, DWORD dwLoopFlags,
                          bool& bModalRunning, const std::function<BOOL(CWnd* pOwner)>& create)
{
    // Whatever is tracking the mouse lets go first.
    AfxCancelModes(nullptr);
    HWND hWndTop = nullptr;
    HWND hWndParent = afx::Hwnd(CWnd::GetSafeOwner(pParentWnd, &hWndTop));
    bool enableParent = false;
    if (hWndParent && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        enableParent = true;
    }

    pWnd->m_nModalResult = -1;
    pWnd->m_nFlags |= WF_CONTINUEMODAL;
    BOOL created = create(CWnd::FromHandle(hWndParent));
    if (created) {
        // EndDialog in the window's initialisation ends the run before it starts.
        if (pWnd->m_nFlags & WF_CONTINUEMODAL) {
            ::ModalRunStarted(pWnd->m_hWnd, hWndParent, lpszTemplateName);
            bModalRunning = true;
            pWnd->RunModalLoop(dwLoopFlags | MLF_SHOWONIDLE);
            bModalRunning = false;
            ::ModalRunEnded(pWnd->m_hWnd, pWnd->m_nModalResult);
        }
        // Hidden before the owner is enabled again, so that the owner, not
        // some other window, takes the activation.
        if (pWnd->m_hWnd)
            pWnd->SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    pWnd->m_nFlags &= ~UINT(WF_CONTINUEMODAL);
    if (enableParent)
        ::EnableWindow(hWndParent, TRUE);
    HWND active = ::GetActiveWindow();
    if (hWndParent && (active == pWnd->m_hWnd || !active))
        ::SetActiveWindow(hWndParent);
    if (pWnd->m_hWnd)
        pWnd->DestroyWindow();
    if (hWndTop && ::IsWindow(hWndTop))
        ::EnableWindow(hWndTop, TRUE);
    return created ? pWnd->m_nModalResult : -1;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE t = LockTemplate(&hInst);
    if (!t)
        return -1;
    LPCTSTR name = m_lpDialogTemplate || m_hDialogTemplate ? nullptr : m_lpszTemplateName;
    DWORD loopFlags = CDialogTemplate::ReadHead(t).style & DS_NOIDLEMSG ? MLF_NOIDLEMSG : 0;
    return AfxRunModalWindow(this, m_pParentWnd, name, loopFlags, m_bModalRunning, [&](CWnd* pOwner) {
        BOOL ok = CreateDlgIndirect(t, pOwner, hInst);
        if (m_hDialogTemplate)
            ::GlobalUnlock(m_hDialogTemplate);
        return ok;
    });
}

void CDialog::EndDialog(int nResult)
{
    if (!m_hWnd)
        return;
    if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL))
        EndModalLoop(nResult);
    ::EndDialog(m_hWnd, nResult);
}

BOOL AfxModalWindowEnded(CWnd* pWnd)
{
    INT_PTR result = 0;
    if (!pWnd->m_hWnd || !::IsDialogEnded(pWnd->m_hWnd, &result))
        return FALSE;
    pWnd->EndModalLoop(int(result));
    return TRUE;
}

BOOL CDialog::ContinueModal()
{
    return CWnd::ContinueModal() && !AfxModalWindowEnded(this);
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
    return AfxRouteCmdToOwner(this, nID, nCode, pExtra, pHandlerInfo);
}

BOOL AfxRouteCmdToOwner(CWnd* pWnd, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only commands go on: notifications belong to the window alone, and
    // system commands to the window system.
    if ((nCode != CN_COMMAND && nCode != int(CN_UPDATE_COMMAND_UI)) || nID == 0 || nID >= 0xF000)
        return FALSE;
    if (CWnd* pOwner = pWnd->GetParent())
        if (pOwner != pWnd && pOwner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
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

// -- templates in memory ---------------------------------------------------------------------
namespace {

// UTF-8 to the template's 16-bit units (surrogate pairs past the first plane).
void AppendUtf16(std::vector<WORD>& out, LPCTSTR lpsz)
{
    int n = ::MultiByteToWideChar(CP_UTF8, 0, lpsz, -1, nullptr, 0);
    std::vector<wchar_t> wide(size_t(n > 0 ? n : 1));
    if (n > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, lpsz, -1, wide.data(), n);
    for (wchar_t c : wide) {
        if (!c)
            break;
        auto cp = static_cast<unsigned long>(c);
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            out.push_back(WORD(0xD800 + (cp >> 10)));
            out.push_back(WORD(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(WORD(cp));
        }
    }
    out.push_back(0);
}

// One string of a template at p (16-bit units, NUL-terminated) as UTF-8; p
// moves past it.
CString ReadUtf16(const WORD*& p)
{
    std::vector<wchar_t> wide;
    for (; *p; ++p) {
        unsigned long c = *p;
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        wide.push_back(wchar_t(c));
    }
    ++p;
    wide.push_back(0);
    int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    CString out;
    if (n > 1) {
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, out.GetBuffer(n), n, nullptr, nullptr);
        out.ReleaseBuffer();
    }
    return out;
}

// A menu or class: a string, or 0xFFFF and an ordinal.
void SkipAtom(const WORD*& p)
{
    if (*p == 0xFFFF)
        p += 2;
    else
        ReadUtf16(p);
}

template <class T> void AppendRecord(std::vector<WORD>& out, const T& record)
{
    const auto* p = reinterpret_cast<const WORD*>(&record);
    out.insert(out.end(), p, p + sizeof(T) / sizeof(WORD));
}

} // namespace

CDialogTemplate::Head CDialogTemplate::ReadHead(LPCDLGTEMPLATE lpTemplate)
{
    Head head;
    const auto* ex = reinterpret_cast<const DLGTEMPLATEEX*>(lpTemplate);
    const WORD* p;
    bool extended = ex->signature == 0xFFFF;
    if (extended) {
        head.style = ex->style;
        head.exStyle = ex->exStyle;
        head.rect = CRect(CPoint(ex->x, ex->y), CSize(ex->cx, ex->cy));
        p = reinterpret_cast<const WORD*>(ex + 1);
    } else {
        head.style = lpTemplate->style;
        head.exStyle = lpTemplate->dwExtendedStyle;
        head.rect = CRect(CPoint(lpTemplate->x, lpTemplate->y), CSize(lpTemplate->cx, lpTemplate->cy));
        p = reinterpret_cast<const WORD*>(lpTemplate + 1);
    }
    SkipAtom(p);  // menu
    SkipAtom(p);  // class
    head.caption = ReadUtf16(p);
    if (head.style & DS_SETFONT) {
        head.hasFont = true;
        head.pointSize = *p++;
        if (extended)
            p += 2;  // weight, italic and charset
        head.face = ReadUtf16(p);
    }
    return head;
}

CDialogTemplate::CDialogTemplate(LPCTSTR lpszCaption, DWORD dwStyle, int x, int y, int cx, int cy,
                                 LPCTSTR lpszFontFace, WORD wPointSize, DWORD dwExStyle)
{
    DLGTEMPLATE head{};
    head.style = dwStyle | (lpszFontFace ? DS_SETFONT : 0);
    head.dwExtendedStyle = dwExStyle;
    head.x = short(x);
    head.y = short(y);
    head.cx = short(cx);
    head.cy = short(cy);
    AppendRecord(m_words, head);
    m_words.push_back(0);  // no menu
    m_words.push_back(0);  // the dialog class
    AppendString(lpszCaption);
    if (lpszFontFace) {
        m_words.push_back(wPointSize);
        AppendString(lpszFontFace);
    }
}

void CDialogTemplate::AppendString(LPCTSTR lpsz)
{
    AppendUtf16(m_words, lpsz ? lpsz : "");
}

void CDialogTemplate::AppendAtom(LPCTSTR lpsz)
{
    if (IS_INTRESOURCE(lpsz)) {
        m_words.push_back(0xFFFF);
        m_words.push_back(LOWORD(reinterpret_cast<ULONG_PTR>(lpsz)));
    } else {
        AppendString(lpsz);
    }
}

void CDialogTemplate::AddControl(LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, int x, int y, int cx, int cy,
                                 WORD nID, DWORD dwExStyle)
{
    // Every item starts on a DWORD boundary of the template.
    if (m_words.size() % 2)
        m_words.push_back(0);
    DLGITEMTEMPLATE item{};
    item.style = dwStyle | WS_CHILD | WS_VISIBLE;
    item.dwExtendedStyle = dwExStyle;
    item.x = short(x);
    item.y = short(y);
    item.cx = short(cx);
    item.cy = short(cy);
    item.id = nID;
    AppendRecord(m_words, item);
    AppendAtom(lpszClass);
    AppendString(lpszText);
    m_words.push_back(0);  // no creation data
    ++reinterpret_cast<DLGTEMPLATE*>(m_words.data())->cdit;
}
