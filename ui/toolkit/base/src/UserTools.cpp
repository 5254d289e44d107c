#include "kit/UserTools.h"

#include "kit/Registry.h"
#include "mfc/Mfc.h"
#include "win/Clipboard.h"
#include "win/Metrics.h"
#include "win/MessageBox.h"
#include "win/SysColors.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

IMPLEMENT_SERIAL(CKitUserTool, CObject, 1)

namespace {

constexpr LPCTSTR kComponent = "KitUserToolsManager";
constexpr LPCTSTR kValueName = "Tools";
constexpr UINT kDefaultIconId = 16931;
constexpr LPCTSTR kCopyFailedText = "Can't copy bitmap image into the clipboard!";

CKitUserToolsManager* g_pManager = nullptr;
HICON g_hDefaultIcon = nullptr;

// The program a bare name stands for on the search path, or "".
CString FindOnPath(const CString& name)
{
    const char* path = std::getenv("PATH");
    if (!path || name.IsEmpty())
        return CString();
    CString dirs(path);
    int start = 0;
    while (start <= dirs.GetLength()) {
        int end = dirs.Find(':', start);
        if (end < 0)
            end = dirs.GetLength();
        CString dir = dirs.Mid(start, end - start);
        if (dir.IsEmpty())
            dir = ".";
        const CString candidate = dir + "/" + name;
        struct stat st;
        if (candidate.GetLength() < PATH_MAX && ::stat(candidate, &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate, X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return CString();
}

// Starts the program detached from this process, in pszFolder (when not
// empty). The program gets argv as it is: nothing is expanded or quoted.
// TRUE once exec succeeded; a program that cannot start reports why on the
// pipe that exec closes.
BOOL SpawnDetached(const CStringArray& argv, LPCTSTR pszFolder)
{
    std::vector<char*> args;
    for (INT_PTR i = 0; i < argv.GetSize(); ++i)
        args.push_back(const_cast<char*>(static_cast<LPCTSTR>(argv[i])));
    args.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return FALSE;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return FALSE;
    }
    if (child == 0) {
        // The middle process exits at once, so the program is nobody's child
        // here and never lingers as a zombie.
        ::setsid();
        if (::fork() != 0)
            ::_exit(0);
        int error = 0;
        if (pszFolder && *pszFolder && ::chdir(pszFolder) != 0)
            error = errno;
        if (!error) {
            ::execvp(args[0], args.data());
            error = errno;
        }
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    int error = 0;
    const ssize_t n = ::read(report[0], &error, sizeof error);
    ::close(report[0]);
    return n == 0;
}

} // namespace

// -- one tool ----------------------------------------------------------------

CKitUserTool::~CKitUserTool() { DeleteIcon(); }

void CKitUserTool::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strMenuText << m_strCommand << m_strArguments << m_strInitialDirectory << m_uiCmdId;
        return;
    }
    CString strCommand;
    ar >> m_strMenuText >> strCommand >> m_strArguments >> m_strInitialDirectory >> m_uiCmdId;
    SetCommand(strCommand);
}

void CKitUserTool::SplitArguments(LPCTSTR pszArguments, CStringArray& words)
{
    const char* p = pszArguments ? pszArguments : "";
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            return;
        CString word;
        bool quoted = false;
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p != '"') {
                word += *p;
            } else if (quoted && p[1] == '"') {
                word += '"';
                ++p;
            } else {
                quoted = !quoted;
            }
        }
        words.Add(word);
    }
}

BOOL CKitUserTool::Invoke()
{
    if (m_strCommand.IsEmpty())
        return FALSE;
    CStringArray argv;
    argv.Add(m_strCommand);
    SplitArguments(m_strArguments, argv);
    return SpawnDetached(argv, m_strInitialDirectory);
}

void CKitUserTool::SetCommand(LPCTSTR pszCommand)
{
    if (m_strCommand == (pszCommand ? pszCommand : ""))
        return;
    m_strCommand = pszCommand;
    DeleteIcon();
    m_hIcon = LoadToolIcon();
}

HICON CKitUserTool::LoadToolIcon()
{
    CString path = m_strCommand;
    if (path.FindOneOf("\\/:") < 0)
        path = FindOnPath(path);
    struct stat st;
    if (path.IsEmpty() || ::stat(path, &st) != 0)
        return GetDefaultIcon();
    // Programs have no icons of their own here: every found program shows
    // the shared tool icon.
    return GetDefaultIcon();
}

HICON CKitUserTool::GetDefaultIcon()
{
    if (!g_hDefaultIcon) {
        const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        g_hDefaultIcon = static_cast<HICON>(
            LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(kDefaultIconId), IMAGE_ICON, cx, cy, LR_SHARED));
        if (!g_hDefaultIcon)
            g_hDefaultIcon = LoadIcon(nullptr, IDI_APPLICATION);
    }
    return g_hDefaultIcon;
}

void CKitUserTool::DeleteIcon()
{
    if (m_hIcon && m_hIcon != g_hDefaultIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}

void CKitUserTool::DrawToolIcon(CDC* pDC, const CRect& rect)
{
    if (!pDC || !m_hIcon)
        return;
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    const int x = rect.left + (rect.Width() - cx) / 2, y = rect.top + (rect.Height() - cy) / 2;
    DrawIconEx(pDC->GetSafeHdc(), x > rect.left ? x : rect.left, y > rect.top ? y : rect.top, m_hIcon, cx, cy, 0,
               nullptr, DI_NORMAL);
}

BOOL CKitUserTool::CopyIconToClipboard()
{
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    BOOL bOk = FALSE;
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, cx, cy);
    if (hMem && hBitmap) {
        HGDIOBJ hOld = SelectObject(hMem, hBitmap);
        RECT rc = {0, 0, cx, cy};
        FillRect(hMem, &rc, GetSysColorBrush(COLOR_BTNFACE));
        if (m_hIcon)
            DrawIconEx(hMem, 0, 0, m_hIcon, cx, cy, 0, nullptr, DI_NORMAL);
        SelectObject(hMem, hOld);
        CWnd* pMain = AfxGetMainWnd();
        if (OpenClipboard(pMain ? pMain->GetSafeHwnd() : nullptr)) {
            if (EmptyClipboard() && SetClipboardData(CF_BITMAP, hBitmap)) {
                hBitmap = nullptr;  // the clipboard owns it now
                bOk = TRUE;
            }
            CloseClipboard();
        }
    }
    if (hBitmap)
        DeleteObject(hBitmap);
    if (hMem)
        DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    if (!bOk)
        AfxMessageBox(kCopyFailedText);
    return bOk;
}

// -- the manager ---------------------------------------------------------------

void (*CKitUserToolsManager::s_pfnRemoveToolButtons)(UINT) = nullptr;

CKitUserToolsManager::CKitUserToolsManager(UINT uiPlaceholderCmd, UINT uiFirstCmd, UINT uiLastCmd,
                                           const CRuntimeClass* pToolClass)
    : m_uiPlaceholderCmd(uiPlaceholderCmd), m_uiFirstCmd(uiFirstCmd), m_uiLastCmd(uiLastCmd),
      m_pToolClass(pToolClass ? pToolClass : RUNTIME_CLASS(CKitUserTool))
{
    g_pManager = this;
}

CKitUserToolsManager::~CKitUserToolsManager()
{
    DeleteAllTools();
    if (g_pManager == this)
        g_pManager = nullptr;
}

CKitUserToolsManager* KitGetUserToolsManager() { return g_pManager; }

void CKitUserToolsManager::DeleteAllTools()
{
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;)
        delete m_lstUserTools.GetNext(pos);
    m_lstUserTools.RemoveAll();
}

BOOL CKitUserToolsManager::LoadState(LPCTSTR pszProfile)
{
    DeleteAllTools();
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(KitBuildRegPath(kComponent, pszProfile)))
        return FALSE;
    if (!reg.Read(kValueName, m_lstUserTools)) {
        DeleteAllTools();
        return FALSE;
    }
    // Only tools belong in the list; anything else a damaged value made goes.
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* pObj = m_lstUserTools.GetNext(pos);
        if (!pObj || !pObj->IsKindOf(RUNTIME_CLASS(CKitUserTool))) {
            delete pObj;
            m_lstUserTools.RemoveAt(at);
        }
    }
    return TRUE;
}

BOOL CKitUserToolsManager::SaveState(LPCTSTR pszProfile)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(KitBuildRegPath(kComponent, pszProfile)))
        return FALSE;
    return reg.Write(kValueName, m_lstUserTools);
}

CKitUserTool* CKitUserToolsManager::CreateNewTool()
{
    if (m_uiLastCmd < m_uiFirstCmd || UINT(m_lstUserTools.GetCount()) >= m_uiLastCmd - m_uiFirstCmd + 1)
        return nullptr;
    UINT uiCmd = m_uiFirstCmd;
    for (; uiCmd <= m_uiLastCmd; ++uiCmd)
        if (!FindTool(uiCmd))
            break;
    CObject* pObj = m_pToolClass->CreateObject();
    auto* pTool = dynamic_cast<CKitUserTool*>(pObj);
    if (!pTool) {
        delete pObj;
        return nullptr;
    }
    pTool->m_uiCmdId = uiCmd;
    m_lstUserTools.AddTail(pTool);
    return pTool;
}

BOOL CKitUserToolsManager::RemoveTool(CKitUserTool* pTool)
{
    const POSITION pos = m_lstUserTools.Find(pTool);
    if (!pos)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    const UINT uiCmd = pTool->m_uiCmdId;
    delete pTool;
    if (s_pfnRemoveToolButtons)
        s_pfnRemoveToolButtons(uiCmd);
    return TRUE;
}

BOOL CKitUserToolsManager::MoveToolUp(CKitUserTool* pTool)
{
    const POSITION pos = m_lstUserTools.Find(pTool);
    if (!pos)
        return FALSE;
    POSITION prev = pos;
    m_lstUserTools.GetPrev(prev);
    if (!prev)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    m_lstUserTools.InsertBefore(prev, pTool);
    return TRUE;
}

BOOL CKitUserToolsManager::MoveToolDown(CKitUserTool* pTool)
{
    const POSITION pos = m_lstUserTools.Find(pTool);
    if (!pos)
        return FALSE;
    POSITION next = pos;
    m_lstUserTools.GetNext(next);
    if (!next)
        return FALSE;
    m_lstUserTools.RemoveAt(pos);
    m_lstUserTools.InsertAfter(next, pTool);
    return TRUE;
}

CKitUserTool* CKitUserToolsManager::FindTool(UINT uiCmdId) const
{
    if (uiCmdId < m_uiFirstCmd || uiCmdId > m_uiLastCmd)
        return nullptr;
    for (POSITION pos = m_lstUserTools.GetHeadPosition(); pos;) {
        auto* pTool = static_cast<CKitUserTool*>(m_lstUserTools.GetNext(pos));
        if (pTool->m_uiCmdId == uiCmdId)
            return pTool;
    }
    return nullptr;
}

BOOL CKitUserToolsManager::InvokeTool(UINT uiCmdId)
{
    CKitUserTool* pTool = FindTool(uiCmdId);
    return pTool ? pTool->Invoke() : FALSE;
}
