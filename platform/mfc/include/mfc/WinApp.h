// The application and its threads: CWinThread (the message loop, idle
// processing, pre-translation), CWinApp (start-up and shut-down, settings in
// the registry, document templates, the recent-file list, the command line,
// the standard File and Help commands) and the framework's global helpers.
//
// A program defines exactly one application object, at namespace scope:
//
//     class CMyApp : public CWinApp {
//     public:
//         BOOL InitInstance() override;
//     };
//     CMyApp theApp;
//
// and links platform-mfc-main, whose main() hands the command line to
// AfxWinMain: InitInstance (FALSE ends the program), Run (the message loop,
// until WM_QUIT, normally posted when the main window is destroyed), then
// ExitInstance, whose answer is the program's exit code.
//
// The message loop: PumpMessage takes one message, offers it to
// PreTranslateMessage (the target window and its parents up to the main
// window, each through its own PreTranslateMessage; then the main window
// for a message of another top-level window) and dispatches what nobody
// took. When the queue runs empty, OnIdle(0) updates the user interface
// (WM_IDLEUPDATECMDUI to the main frame, its descendants and the other
// frames: menus are updated as they open, bars at idle), OnIdle(1) deletes
// the temporary objects of the handle maps; then the loop waits.
#pragma once

#include "mfc/CmdTarget.h"
#include "win/Help.h"

#include <vector>

class CWnd;
class CDocument;
class CDocTemplate;
class CDocManager;
class CRecentFileList;
class CCommandLineInfo;
class CFrameWnd;
class CPrintDialog;
class CDC;

// -- threads --------------------------------------------------------------------------
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    // The window that is active while the thread's main window is inactive
    // (an in-place frame); usually null.
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    DWORD m_nThreadID = 0;
    // The message being processed by the thread's loop.
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // lCount counts the calls since the queue ran empty; answers whether more
    // idle work wants doing.
    virtual BOOL OnIdle(LONG lCount);
    // Whether a message ends the idle state (mouse moves that do not move,
    // WM_PAINT and WM_SYSTIMER's caret blinks do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // A CException that reached a window procedure: reported, and the
    // message answered as failed (-1 for WM_CREATE).
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    // The thread's WH_MSGFILTER hook: modal loops of menus and dialogs offer
    // their messages here so that accelerators and the like keep working.
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    // A message posted to the thread (no window): its ON_THREAD_MESSAGE entry.
    BOOL DispatchThreadMessageEx(MSG* msg);

    // Worker threads (AfxBeginThread).
    typedef UINT(AFX_CDECL* AFX_THREADPROC)(LPVOID);
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// Starts pfnThreadProc(pParam) on a new worker thread; the object deletes
// itself when the function returns (m_bAutoDelete). Threads with windows of
// their own are not offered: every window lives on the first thread.
CWinThread* AfxBeginThread(CWinThread::AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = 0,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);

// -- the command line ------------------------------------------------------------------
// The framework's switches: a file name opens it; /p file prints it;
// /pt file printer [driver [port]] prints it to that printer; /dde, /Embedding,
// /Automation, /Unregister. A switch starts with '-' or '/'; since file names
// start with '/' here, an argument that starts with '/' counts as a switch
// only when it names one of these.
class CCommandLineInfo : public CObject {
public:
    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // Called for each argument; bFlag: a switch (without its '-' or '/').
    virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    enum { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing = -1 } m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(LPCTSTR pszParam);
    void ParseParamNotFlag(LPCTSTR pszParam);
    void ParseLast(BOOL bLast);
};

// -- the application ----------------------------------------------------------------
class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The one application object of the program. lpszAppName: its name
    // (null: the AFX_IDS_APP_TITLE string, else the program file's name).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // These strings are the application's own allocations (malloc): a
    // program that replaces one frees the old value first, as code written
    // for the framework does with m_pszProfileName.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;       // the program file's name without extension
    LPCTSTR m_pszHelpFilePath = nullptr;  // the program's path with the extension .HLP
    LPCTSTR m_pszProfileName = nullptr;   // the settings' key under the registry key
    LPCTSTR m_pszRegistryKey = nullptr;   // null until SetRegistryKey
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CDocManager* m_pDocManager = nullptr;
    CRecentFileList* m_pRecentFileList = nullptr;
    // While ProcessShellCommand prints (/p, /pt): the command line.
    CCommandLineInfo* m_pCmdInfo = nullptr;
    BOOL m_bHelpMode = FALSE;
    UINT m_nNumPreviewPages = 0;
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
    // The printer settings (DEVMODE and DEVNAMES blocks) the print dialogs
    // start from and leave behind; null for the default printer.
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    // -- what the program overrides ------------------------------------------------------
    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // What AfxMessageBox shows: the box, owned by the active window, with
    // the application's name as caption.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    // nCode 1 shows the wait cursor, -1 takes it away, 0 shows it again.
    virtual void DoWaitCursor(int nCode);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);

    // -- documents -------------------------------------------------------------------------
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    // Opens the file with the template that fits it best; a document already
    // open on that file is activated instead.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    // Asks every modified document whether to save it; FALSE when the user
    // cancels.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    // The file dialog of File Open / Save As, with the templates' filters.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    void HideApplication();

    // -- settings --------------------------------------------------------------------------
    // From now on the profile functions read and write the registry under
    // HKEY_CURRENT_USER\Software\<lpszRegistryKey>\<m_pszProfileName>\<section>;
    // the profile name becomes the application's name.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    // Open keys the caller closes (RegCloseKey); null on failure.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCTSTR lpszSection);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    // A null lpszEntry deletes the section; a null lpszValue the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new[]; the caller deletes it.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // The recent-file list (nMaxMRU entries, section "Recent File List") and
    // the preview page count (section "Settings", entry "PreviewPages").
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();

    // -- the command line ------------------------------------------------------------------
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out the command: a new document, opening or printing a file...
    // FALSE when the program should end (it printed, or failed).
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // The file types of the templates under HKEY_CLASSES_ROOT, with the open
    // and print verbs; the desktop does not read them, the program may.
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);
    void UnregisterShellFileTypes();

    // -- the look of the old days (nothing to do now) ------------------------------------
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0)) {}

    // -- resources ---------------------------------------------------------------------------
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;

    // -- printers ----------------------------------------------------------------------------
    // A DC for the printer of m_hDevNames/m_hDevMode, or for the default
    // printer (a PDF file); FALSE when none can be made.
    BOOL CreatePrinterDC(CDC& dc);
    void SelectPrinter(HGLOBAL hDevNames, HGLOBAL hDevMode, BOOL bFreeOld = TRUE);

    // -- commands ----------------------------------------------------------------------------
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    afx_msg void OnAppExit();
    afx_msg BOOL OnOpenRecentFile(UINT nID);
    afx_msg void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    afx_msg void OnHelp();
    afx_msg void OnHelpIndex();
    afx_msg void OnHelpFinder();
    afx_msg void OnHelpUsing();
    afx_msg void OnContextHelp();

    // Sets the fields AfxWinInit fills (instance, command line, names).
    void SetCurrentHandles();

protected:
    // After /Unregister the settings are not written back at exit.
    BOOL m_bUnregistering = FALSE;

private:
    // An application object made while another exists (a test's) stands in
    // for it until it goes.
    CWinApp* m_pPreviousApp = nullptr;

    DECLARE_MESSAGE_MAP()
};

// -- the recent-file list ----------------------------------------------------------------
class CRecentFileList {
public:
    // The names are stored under lpszSection as lpszEntryFormat % 1..n;
    // nMaxDispLen limits the length shown in menus (0: no limit).
    CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                    int nMaxDispLen = 32);
    virtual ~CRecentFileList() = default;

    int GetSize() const { return m_nSize; }
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }

    virtual void Remove(int nIndex);
    // Puts the path first (moving it up when it is already listed).
    virtual void Add(LPCTSTR lpszPathName);
    // The name as a menu shows it: without the folder when it is lpszCurDir
    // (nCurDir its length), shortened to the display length; FALSE for an
    // empty entry.
    BOOL GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                        BOOL bAtLeastName = TRUE) const;
    // Replaces the menu item of pCmdUI (ID_FILE_MRU_FILE1) by one item per
    // file, "&1 name" ...; with no file the item shows its own text, disabled.
    virtual void UpdateMenu(CCmdUI* pCmdUI);
    virtual void ReadList();
    virtual void WriteList();

protected:
    std::vector<CString> m_arrNames;
    CString m_strSectionName;
    CString m_strEntryFormat;
    int m_nSize;
    int m_nMaxDisplayLength;
    CString m_strOriginal;  // the menu item's own text
    UINT m_nStart;
};

// -- the wait cursor -------------------------------------------------------------------
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // After something changed the cursor (a message box): the wait cursor again.
    void Restore();
};

// -- the application's globals -----------------------------------------------------------
CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The thread's main window (null before there is one).
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
// Where resources are looked for first (a language module); the program
// until set.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);
// The module that holds the resource: the resource module, the program or
// the framework itself; null when none does.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);

// A light stand-in for the module state of the framework: the application
// and the instance and resource handles.
struct AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCTSTR m_lpszCurrentAppName = nullptr;
};
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();
#define AFX_MANAGE_STATE(p) ((void)(p))

// -- message boxes -----------------------------------------------------------------------
// Through the application's DoMessageBox (the window system's message box,
// answered by the test responder in tests). nIDHelp is the help context.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string nIDPrompt.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// -- start-ups that succeed --------------------------------------------------------------
// Sockets need no start-up here, OLE is not used and controls are not
// hosted through OLE: each answers success.
BOOL AfxSocketInit(WSADATA* lpwsaData = nullptr);
BOOL AfxOleInit();
void AfxEnableControlContainer();
// Whether the program may end: no OLE objects are ever outstanding.
BOOL AfxOleCanExitApp();

// -- the program's entry --------------------------------------------------------------------
// Fills the application's handles and names from the command line.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
void AfxWinTerm();
// InitApplication, InitInstance, Run, ExitInstance of the application
// object; answers the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// What platform-mfc-main's main() calls: starts the window system with
// the arguments and runs AfxWinMain.
int AfxMain(int argc, char** argv);
// Posts WM_QUIT (and lets the application's windows know first).
void AfxPostQuitMessage(int nExitCode);

// -- temporary objects ----------------------------------------------------------------------
// While locked, the handle maps keep their temporary objects at idle time.
void AfxLockTempMaps();
// Answers whether the temporaries were deleted.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
// How many temporary objects the thread's maps hold now (windows, DCs,
// drawing objects, menus, image lists), for diagnostics.
size_t AfxGetTempObjectCount();

// -- the pump of modal loops ----------------------------------------------------------------
// One message through the thread's PreTranslateMessage and dispatch; FALSE on WM_QUIT.
BOOL AfxPumpMessage();
// Whether the message ends an idle period.
BOOL AfxIsIdleMessage(MSG* pMsg);
