// The application object: start-up in its fixed order, shut-down, the
// settings block and the output lines.
#include "shell/OstrelApp.h"

#include "OptionalParts.h"
#include "ShellIds.h"
#include "base/Library.h"
#include "base/Registry.h"
#include "codeedit/CodeEdit.h"
#include "dao/Dao.h"
#include "kit/SharedResources.h"
#include "kit/ToolBar.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelDoc.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"
#include "win/CommonControls.h"

#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <unistd.h>

namespace {

const char kRegistryKey[] = "Tarnwick Software";
const char kOptions[] = "Options";
const char kJet35Key[] = "Software\\Microsoft\\Jet\\3.5\\Engines";
const char kJet40Key[] = "Software\\Microsoft\\Jet\\4.0\\Engines";

// The profile name is the application's own allocation: replace it the way
// the framework expects (free the old one).
void SetProfileName(CWinApp& app, const CString& name)
{
    std::free(const_cast<char*>(app.m_pszProfileName));
    app.m_pszProfileName = strdup(name.GetString());
}

bool FileExists(const CString& path)
{
    return ::access(path.GetString(), R_OK) == 0;
}

} // namespace

COstrelApp& TheApp()
{
    return *static_cast<COstrelApp*>(AfxGetApp());
}

COstrelApp::COstrelApp() : CWinApp("Ostrel") {}

COstrelApp::~COstrelApp() = default;

BOOL COstrelApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    OptionalParts::EnableSplash(cmdInfo.m_bShowSplash);

    if (!AfxSocketInit()) {
        AfxMessageBox(LoadResString(IDS_SOCKETS_INIT_FAILED));
        return FALSE;
    }
    if (!AfxOleInit()) {
        AfxMessageBox(LoadResString(IDS_OLE_INIT_FAILED));
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    InitCommonControls();

    if (!InitProfile())
        return FALSE;
    LoadStdProfileSettings(4);
    SetRegistryBase("Settings");
    LoadSettings();
    RegisterEditorControl();
    InitContextMenuManager();
    InitKeyboardManager();
    InitUserImages();
    m_cfStringList = RegisterClipboardFormat("String List");

    if (!GetFirstDocTemplatePosition())
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(COstrelDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CTabView)));

    if (!CheckDatabaseEngine())
        return FALSE;

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo shellInfo;
    ParseCommandLine(shellInfo);
    if (!ProcessShellCommand(shellInfo))
        return FALSE;
    if (!m_pMainWnd)
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOWMAXIMIZED);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles();

    if (m_pObjectTree && m_pObjectTree->GetSafeHwnd()) {
        if (HTREEITEM hRoot = m_pObjectTree->GetRootItem())
            m_pObjectTree->SelectItem(hRoot);
    }
    ShowStartupTip();
    AutoConnectServers();
    return TRUE;
}

BOOL COstrelApp::InitProfile()
{
    SetRegistryKey(kRegistryKey);
    CString base = "Ostrel\\" + LoadResString(IDS_VERSION_KEY);
    SetProfileName(*this, base);

    // The installation folder: the stored one as it stands, else the
    // program's own folder.
    m_strInstallFolder = GetProfileString("Info", "Path", "");
    if (m_strInstallFolder.IsEmpty()) {
        m_strInstallFolder = GetProgramFolder();
        if (m_strInstallFolder.GetLength() > 1 &&
            (m_strInstallFolder.Right(1) == "/" || m_strInstallFolder.Right(1) == "\\"))
            m_strInstallFolder = m_strInstallFolder.Left(m_strInstallFolder.GetLength() - 1);
    }

    LoadLanguageModule();
    SetProfileName(*this, base + "\\" + LoadResString(IDS_LANGUAGE));
    return TRUE;
}

void COstrelApp::LoadLanguageModule()
{
    // Only from the installation folder, by its full path: never a library
    // of that name found along a search path.
    CString path = m_strInstallFolder + "/Pimbrel.so";
    if (!FileExists(path))
        return;
    if (HINSTANCE hModule = ::LoadLibrary(path)) {
        m_hLanguageModule = hModule;
        AfxSetResourceHandle(hModule);
        m_strResourceModule = "Pimbrel.DLL";
    }
}

BOOL COstrelApp::RegisterEditorControl()
{
    CString path = m_strInstallFolder + "/" CODEEDIT_LIBRARY ".so";
    if (!FileExists(path))
        return FALSE;
    m_hEditorLibrary = ::LoadLibrary(path);
    if (!m_hEditorLibrary)
        return FALSE;
    auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
        ::GetProcAddress(m_hEditorLibrary, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER)));
    return reg && reg(CODEEDIT_VERSION);
}

void COstrelApp::UnregisterEditorControl()
{
    if (!m_hEditorLibrary)
        return;
    auto unreg = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
        ::GetProcAddress(m_hEditorLibrary, MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER)));
    if (unreg)
        unreg();
    ::FreeLibrary(m_hEditorLibrary);
    m_hEditorLibrary = nullptr;
}

BOOL COstrelApp::CheckDatabaseEngine()
{
    BOOL jet35 = IsJetEngineInstalled(35);
    BOOL jet40 = IsJetEngineInstalled(40);
    if (!jet35 && !jet40) {
        AfxMessageBox(LoadResString(IDS_DAO_NOT_INSTALLED), MB_ICONSTOP);
        return FALSE;
    }
    if (jet40)
        m_Settings.EnableDAO36 = 1;
    if (m_Settings.EnableDAO36 && jet40)
        AfxDaoSetVersion(AFX_DAO_VERSION_36);
    return TRUE;
}

void COstrelApp::InitUserImages()
{
    const CString folder = COstrelDoc::GetUserDataFolder();
    if (folder.IsEmpty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder.GetString(), ec);
    const CString path = folder + "/UserImages.bmp";
    m_UserImages.SetImageSize(CKitToolBar::GetImageSize());
    if (!m_UserImages.LoadFromFile(path))
        m_UserImages.NewFile(path);
    CKitToolBar::SetUserImages(&m_UserImages);
}

int COstrelApp::ExitInstance()
{
    if (CKitToolBar::GetUserImages() == &m_UserImages)
        CKitToolBar::SetUserImages(nullptr);
    m_UserImages.Clear();
    KitCleanUpToolkit();
    UnregisterEditorControl();
    if (m_hLanguageModule) {
        AfxSetResourceHandle(nullptr);
        ::FreeLibrary(m_hLanguageModule);
        m_hLanguageModule = nullptr;
    }
    return CWinApp::ExitInstance();
}

BOOL COstrelApp::PreTranslateMessage(MSG* pMsg)
{
    if (OptionalParts::SplashPreTranslate(pMsg))
        return TRUE;
    return CWinApp::PreTranslateMessage(pMsg);
}

void COstrelApp::PreLoadState()
{
    OptionalParts::RegisterContextMenus();
}

void COstrelApp::ShowStartupTip()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bShowSplash)
        OptionalParts::ShowTipOfTheDay(TRUE);
}

// -- output lines ------------------------------------------------------------------

void COstrelApp::SetOutputList(CListBox* pList, int which)
{
    if (which == 0)
        m_pLogList = pList;
    else if (which == 1)
        m_pServerSQLList = pList;
}

namespace {

void AppendLine(CListBox* pList, const CString& line)
{
    if (!pList || !pList->GetSafeHwnd() || line.IsEmpty())
        return;
    int row = pList->AddString(MaskPasswordLiterals(line));
    if (row != LB_ERR)
        pList->SetCurSel(row);
}

} // namespace

void COstrelApp::WriteLog(CString line)
{
    if (m_Settings.EnableLog)
        AppendLine(m_pLogList, line);
}

void COstrelApp::WriteServerSQL(CString line)
{
    if (m_Settings.LogServerSQL)
        AppendLine(m_pServerSQLList, line);
}

// -- settings ------------------------------------------------------------------------

namespace {

// Every integer value of the section, in its registry order, with where it
// lives in the block.
struct IntSetting {
    const char* name;
    int AppSettings::*member;
};

const IntSetting kIntSettings[] = {
    {"WindowsMode", &AppSettings::WindowsMode},
    {"EnableFade", &AppSettings::EnableFade},
    {"EnableLog", &AppSettings::EnableLog},
    {"EnableSystemDate", &AppSettings::EnableSystemDate},
    {"EnableMetadata", &AppSettings::EnableMetadata},
    {"EnableDetails", &AppSettings::EnableDetails},
    {"AllwaysRefresh", &AppSettings::AllwaysRefresh},
    {"EnableDAO36", &AppSettings::EnableDAO36},
    {"EnableHTMLW", &AppSettings::EnableHTMLW},
    {"EnableTextW", &AppSettings::EnableTextW},
    {"EnableWorkerThread", &AppSettings::EnableWorkerThread},
    {"UseDefaultDumpW", &AppSettings::UseDefaultDumpW},
    {"EnableCount", &AppSettings::EnableCount},
    {"EnableAutoData", &AppSettings::EnableAutoData},
    {"AutoSize", &AppSettings::AutoSize},
    {"EnableFixCase", &AppSettings::EnableFixCase},
    {"EnableLeftMargin", &AppSettings::EnableLeftMargin},
    {"EnableQueryParse", &AppSettings::EnableQueryParse},
    {"EnableSyntaxColor", &AppSettings::EnableSyntaxColor},
    {"EnableAlternatedColors", &AppSettings::EnableAlternatedColors},
    {"EnableLineNumbering", &AppSettings::EnableLineNumbering},
    {"RowLimit", &AppSettings::RowLimit},
    {"AskPassword", &AppSettings::AskPassword},
    {"SavePasswords", &AppSettings::SavePasswords},
    {"HideSystemObjects", &AppSettings::HideSystemObjects},
    {"LogServerSQL", &AppSettings::LogServerSQL},
    {"QueryRun", &AppSettings::QueryRun},
    {"AskBeforeDrop", &AppSettings::AskBeforeDrop},
    {"UseActiveConnection", &AppSettings::UseActiveConnection},
    {"GridColor", &AppSettings::GridColor},
    {"ViewStyle", &AppSettings::ViewStyle},
    {"BlockSize", &AppSettings::BlockSize},
};

} // namespace

void COstrelApp::LoadSettings()
{
    const AppSettings defaults;
    // A first start finds no section: it is written with the defaults, so
    // the user's settings file shows every switch there is.
    const bool firstStart = GetProfileString(kOptions, "DefaultFont", nullptr).IsEmpty() &&
                            GetProfileInt(kOptions, "RowLimit", -1) == UINT(-1);
    for (const IntSetting& s : kIntSettings)
        m_Settings.*s.member = int(GetProfileInt(kOptions, s.name, defaults.*s.member));
    m_Settings.DefaultFont = GetProfileString(kOptions, "DefaultFont", defaults.DefaultFont);
    if (m_Settings.GridColor == 0)
        m_Settings.GridColor = 0xFFFFFF;
    m_Settings.EnableWorkerThread = 0;
    if (firstStart)
        WriteSettings();
}

void COstrelApp::WriteSettings()
{
    for (const IntSetting& s : kIntSettings)
        WriteProfileInt(kOptions, s.name, m_Settings.*s.member);
    WriteProfileString(kOptions, "DefaultFont", m_Settings.DefaultFont);
}

void COstrelApp::SaveSettings()
{
    WriteSettings();
    if (m_Settings.GridColor == 0)
        m_Settings.GridColor = 0xFFFFFF;
    AfxDaoTerm();
    AfxDaoSetVersion(m_Settings.EnableDAO36 ? AFX_DAO_VERSION_36 : AFX_DAO_VERSION_35);
    AfxDaoInit();
}

BOOL COstrelApp::IsJetEngineInstalled(int version)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, version == 35 ? kJet35Key : kJet40Key, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(key);
    return TRUE;
}

CString COstrelApp::GetDaoVersion()
{
    CString version;
    try {
        CDaoWorkspace workspace;
        workspace.Create("VersionWorkspace", "Admin", "");
        version = workspace.GetVersion();
    } catch (CDaoException* e) {
        e->Delete();
        version = LoadResString(33910);
        if (version.IsEmpty())
            version = "Unknown";
    }
    return version;
}

// -- rows -------------------------------------------------------------------------------

int COstrelApp::GetRowLimit() const
{
    return m_Settings.RowLimit;
}

void COstrelApp::SetRowLimit(int rows)
{
    m_Settings.RowLimit = rows < 0 ? 0 : rows;
}
