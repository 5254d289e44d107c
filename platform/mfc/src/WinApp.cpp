// CWinApp: the application object, its globals (the application, the
// instance and resource handles), its start-up and shut-down, message boxes,
// the wait cursor and the application-wide commands.
#include "SafeHandles.h"
#include "ThreadState.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
END_MESSAGE_MAP()

namespace {

AFX_MODULE_STATE g_moduleState;

// An exception's ReportError shows a message box once the user interface
// is there.
int ReportThroughMessageBox(LPCTSTR text, UINT type)
{
    return AfxMessageBox(text, type);
}

char* Duplicate(LPCTSTR s)
{
    return s ? ::strdup(s) : nullptr;
}

void Free(LPCTSTR& s)
{
    std::free(const_cast<char*>(s));
    s = nullptr;
}

} // namespace

namespace afx {

CString LoadText(UINT nID)
{
    char buffer[4096];
    int n = ::LoadString(AfxGetInstanceHandle(), nID, buffer, sizeof buffer);
    return n > 0 ? CString(buffer, n) : CString();
}

} // namespace afx

AFX_MODULE_STATE* AfxGetModuleState()
{
    return &g_moduleState;
}

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    return &g_moduleState;
}

CWinApp* AfxGetApp()
{
    return g_moduleState.m_pCurrentWinApp;
}

LPCTSTR AfxGetAppName()
{
    if (CWinApp* app = AfxGetApp())
        if (app->m_pszAppName)
            return app->m_pszAppName;
    return "";
}

HINSTANCE AfxGetInstanceHandle()
{
    if (!g_moduleState.m_hCurrentInstanceHandle)
        g_moduleState.m_hCurrentInstanceHandle = ::GetModuleHandle(nullptr);
    return g_moduleState.m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    return g_moduleState.m_hCurrentResourceHandle ? g_moduleState.m_hCurrentResourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource)
{
    g_moduleState.m_hCurrentResourceHandle = hInstResource;
    // Every loader (strings, menus, dialogs) looks in this module first.
    ::SetResourceModule(hInstResource == AfxGetInstanceHandle() ? nullptr : hInstResource);
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    if (HMODULE m = ::FindResourceModule(AfxGetInstanceHandle(), lpszName, lpszType))
        return m;
    if (::FindResource(afx::FrameworkModule(), lpszName, lpszType))
        return afx::FrameworkModule();
    return nullptr;
}

// -- construction ----------------------------------------------------------------------------
CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    m_pszAppName = Duplicate(lpszAppName);
    m_pPreviousApp = g_moduleState.m_pCurrentWinApp;
    g_moduleState.m_pCurrentWinApp = this;
    g_moduleState.m_lpszCurrentAppName = m_pszAppName;
    m_nThreadID = ::GetCurrentThreadId();
    m_bAutoDelete = FALSE;
    AfxSetExceptionReporter(ReportThroughMessageBox);
}

CWinApp::~CWinApp()
{
    delete m_pDocManager;
    m_pDocManager = nullptr;
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (m_hDevMode)
        ::GlobalFree(m_hDevMode);
    if (m_hDevNames)
        ::GlobalFree(m_hDevNames);
    Free(m_pszAppName);
    Free(m_pszExeName);
    Free(m_pszHelpFilePath);
    Free(m_pszProfileName);
    Free(m_pszRegistryKey);
    std::free(m_lpCmdLine);
    m_lpCmdLine = nullptr;
    if (g_moduleState.m_pCurrentWinApp == this) {
        g_moduleState.m_pCurrentWinApp = m_pPreviousApp;
        g_moduleState.m_lpszCurrentAppName = m_pPreviousApp ? m_pPreviousApp->m_pszAppName : nullptr;
        if (!m_pPreviousApp)
            AfxSetExceptionReporter(nullptr);
    }
}

void CWinApp::SetCurrentHandles()
{
    if (!m_hInstance)
        m_hInstance = AfxGetInstanceHandle();
    char path[MAX_PATH * 4] = {};
    ::GetModuleFileName(m_hInstance, path, sizeof path);
    // The extension belongs to the file's name, not to a folder's.
    char* name = std::strrchr(path, '/');
    if (char* back = std::strrchr(path, '\\'); back && (!name || back > name))
        name = back;
    name = name ? name + 1 : path;
    char* ext = std::strrchr(name, '.');
    size_t stem = ext ? size_t(ext - path) : std::strlen(path);
    if (!m_pszHelpFilePath) {
        std::string help(path, stem);
        help += ".HLP";
        m_pszHelpFilePath = Duplicate(help.c_str());
    }
    std::string exe(name, ext ? size_t(ext - name) : std::strlen(name));
    if (!m_pszExeName)
        m_pszExeName = Duplicate(exe.c_str());
    if (!m_pszAppName) {
        CString title;
        m_pszAppName = Duplicate(title.LoadString(AFX_IDS_APP_TITLE) ? title.GetString() : m_pszExeName);
        g_moduleState.m_lpszCurrentAppName = m_pszAppName;
    }
    if (!m_pszProfileName)
        m_pszProfileName = Duplicate((exe + ".INI").c_str());
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // A program without a main window has nothing to run.
    if (!m_pMainWnd && AfxOleCanExitApp())
        AfxPostQuitMessage(0);
    return CWinThread::Run();
}

int CWinApp::ExitInstance()
{
    // After /Unregister the settings are not written back.
    if (!m_bUnregistering)
        SaveStdProfileSettings();
    return int(m_msgCur.wParam);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount <= 0) {
        CWinThread::OnIdle(lCount);
        // The documents' own idle work.
        if (m_pDocManager) {
            POSITION pos = m_pDocManager->GetFirstDocTemplatePosition();
            while (pos)
                m_pDocManager->GetNextDocTemplate(pos)->OnIdle();
        }
    } else if (lCount == 1) {
        CWinThread::OnIdle(lCount);
    }
    return lCount < 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinThread::PreTranslateMessage(pMsg);
}

// -- message boxes ------------------------------------------------------------------------------
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    // The box is owned by the active window of the program; the top-level
    // window above it stays disabled meanwhile.
    HWND hWndTop = nullptr;
    HWND hWnd = afx::Hwnd(CWnd::GetSafeOwner(nullptr, &hWndTop));
    if (hWnd != hWndTop && hWnd)
        ::EnableWindow(hWnd, TRUE);
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        default:
            break;
        }
    }
    int nResult = ::MessageBox(hWnd, lpszPrompt, m_pszAppName ? m_pszAppName : "", nType);
    if (hWndTop)
        ::EnableWindow(hWndTop, TRUE);
    return nResult;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    text.LoadString(nIDPrompt);
    if (nIDHelp == UINT(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(text, nType, nIDHelp);
}

// -- the wait cursor ------------------------------------------------------------------------------
void CWinApp::DoWaitCursor(int nCode)
{
    HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0)
            m_hcurWaitCursorRestore = ::SetCursor(wait);
        else
            ::SetCursor(wait);
    } else if (nCode < 0) {
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) {
            ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore : ::LoadCursor(nullptr, IDC_ARROW));
            m_hcurWaitCursorRestore = nullptr;
        }
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(wait);
    }
}

CWaitCursor::CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(1);
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(-1);
}

void CWaitCursor::Restore()
{
    if (CWinApp* app = AfxGetApp())
        app->DoWaitCursor(0);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    ::WinHelp(afx::Hwnd(m_pMainWnd), m_pszHelpFilePath, nCmd, dwData);
}

// -- documents ------------------------------------------------------------------------------------
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    return m_pDocManager ? m_pDocManager->GetNextDocTemplate(pos) : nullptr;
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount()
{
    return m_pDocManager ? m_pDocManager->GetOpenDocumentCount() : 0;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::HideApplication()
{
    if (!m_pMainWnd || !m_pMainWnd->m_hWnd)
        return;
    m_pMainWnd->ShowOwnedPopups(FALSE);
    m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::OnFileNew()
{
    if (!m_pDocManager)
        return;
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->OnFileOpen();
}

void CWinApp::OnAppExit()
{
    // As the close box of the main window.
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    int nIndex = int(nID) - ID_FILE_MRU_FILE1;
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile((*m_pRecentFileList)[nIndex]))
        m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    if (!m_pRecentFileList)
        pCmdUI->Enable(FALSE);
    else
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnHelp()
{
    WinHelp(0, HELP_CONTENTS);
}

void CWinApp::OnHelpIndex()
{
    WinHelp(0, HELP_INDEX);
}

void CWinApp::OnHelpFinder()
{
    WinHelp(0, HELP_FINDER);
}

void CWinApp::OnHelpUsing()
{
    WinHelp(0, HELP_HELPONHELP);
}

void CWinApp::OnContextHelp()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
}

// -- resources ----------------------------------------------------------------------------------
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return ::LoadCursor(AfxFindResourceHandle(lpszResourceName, RT_GROUP_CURSOR), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    return ::LoadCursor(nullptr, lpszCursorName);
}

HCURSOR CWinApp::LoadOEMCursor(UINT nIDCursor) const
{
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(nIDCursor));
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIcon(nullptr, lpszIconName);
}

HICON CWinApp::LoadOEMIcon(UINT nIDIcon) const
{
    return ::LoadIcon(nullptr, MAKEINTRESOURCE(nIDIcon));
}

// -- start-ups that succeed ----------------------------------------------------------------------
BOOL AfxSocketInit(WSADATA* lpwsaData)
{
    WSADATA data{};
    return ::WSAStartup(MAKEWORD(1, 1), lpwsaData ? lpwsaData : &data) == 0;
}

BOOL AfxOleInit()
{
    return TRUE;
}

void AfxEnableControlContainer() {}

BOOL AfxOleCanExitApp()
{
    return TRUE;
}

// -- the program's entry -------------------------------------------------------------------------
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    g_moduleState.m_hCurrentInstanceHandle = hInstance ? hInstance : ::GetModuleHandle(nullptr);
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = g_moduleState.m_hCurrentInstanceHandle;
        std::free(app->m_lpCmdLine);
        app->m_lpCmdLine = Duplicate(lpCmdLine ? lpCmdLine : "");
        app->m_nCmdShow = nCmdShow;
        app->SetCurrentHandles();
    }
    return TRUE;
}

void AfxWinTerm()
{
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    int nReturnCode = -1;
    CWinThread* pThread = AfxGetThread();
    CWinApp* pApp = AfxGetApp();
    if (!pThread || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return nReturnCode;
    if (pApp && !pApp->InitApplication()) {
        AfxWinTerm();
        return nReturnCode;
    }
    if (!pThread->InitInstance()) {
        if (pThread->m_pMainWnd && pThread->m_pMainWnd->m_hWnd)
            pThread->m_pMainWnd->DestroyWindow();
        nReturnCode = pThread->ExitInstance();
    } else {
        nReturnCode = pThread->Run();
    }
    AfxWinTerm();
    return nReturnCode;
}

namespace {

// An argument as the Windows command line writes it: quoted when it holds
// blanks or quotes, inner quotes escaped.
void AppendArgument(std::string& line, const char* arg)
{
    if (!line.empty())
        line += ' ';
    bool quote = !*arg || std::strpbrk(arg, " \t\"") != nullptr;
    if (!quote) {
        line += arg;
        return;
    }
    line += '"';
    for (const char* p = arg; *p; ++p) {
        if (*p == '"')
            line += '\\';
        line += *p;
    }
    line += '"';
}

} // namespace

int AfxMain(int argc, char** argv)
{
    win::Application application(argc, argv);
    std::string line;
    for (int i = 1; i < argc; ++i)
        AppendArgument(line, argv[i]);
    std::string buffer = line;
    return AfxWinMain(::GetModuleHandle(nullptr), nullptr, buffer.data(), SW_SHOWNORMAL);
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}
