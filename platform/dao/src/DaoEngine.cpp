// The exception, the engine's start and end, its registration, the ODBC
// data source chooser, the workspace, and the information records' copies.
#include "Backend.h"

#include "base/Registry.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <mutex>

IMPLEMENT_DYNAMIC(CDaoException, CException)
IMPLEMENT_DYNAMIC(CDaoWorkspace, CObject)

namespace {

const char kEngineKey[] = "Software\\Microsoft\\Jet\\4.0\\Engines";
const char kLayerVersion[] = "3.6";
const char kSources[] = "Microsoft Access (read only);Excel 8.0 (read only);ODBC;FoxPro 2.6;dBASE 5.0;Paradox 5.x";

struct EngineState {
    std::mutex lock;
    bool initialised = false;
    DWORD version = AFX_DAO_VERSION_35;
    DaoDataSourceChooser chooser;
};

EngineState& Engine()
{
    static EngineState state;
    return state;
}

}  // namespace

// -- the exception ----------------------------------------------------------------

CDaoException::CDaoException() = default;

CDaoException::CDaoException(long lErrorCode, const CString& strDescription, const CString& strSource)
    : m_pErrorInfo(new CDaoErrorInfo)
{
    m_pErrorInfo->m_lErrorCode = lErrorCode;
    m_pErrorInfo->m_strDescription = strDescription;
    m_pErrorInfo->m_strSource = strSource;
    m_scode = static_cast<SCODE>(0x800A0000u | static_cast<unsigned>(lErrorCode & 0xFFFF));
}

CDaoException::~CDaoException()
{
    delete m_pErrorInfo;
}

void CDaoException::GetErrorInfo(int nIndex)
{
    if (nIndex != 0 || !m_pErrorInfo)
        AfxThrowDaoException(DAO_ERR_ITEM_NOT_FOUND, "There is no error of that number.");
}

BOOL CDaoException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = m_pErrorInfo ? m_pErrorInfo->m_lHelpContext : 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    lpszError[0] = 0;
    if (!m_pErrorInfo || m_pErrorInfo->m_strDescription.IsEmpty())
        return FALSE;
    const CString& text = m_pErrorInfo->m_strDescription;
    UINT n = UINT(text.GetLength());
    if (n >= nMaxError) {
        n = nMaxError - 1;
        while (n > 0 && (static_cast<unsigned char>(text[int(n)]) & 0xC0) == 0x80)
            --n;  // not inside a UTF-8 character
    }
    memcpy(lpszError, text.GetString(), n);
    lpszError[n] = 0;
    return TRUE;
}

void AfxThrowDaoException(long lErrorCode, const CString& strDescription)
{
    throw new CDaoException(lErrorCode, strDescription);
}

// -- the engine ---------------------------------------------------------------------

void AfxDaoInit()
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    Engine().initialised = true;
}

void AfxDaoTerm()
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    Engine().initialised = false;
}

BOOL AfxDaoIsInitialised()
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    return Engine().initialised;
}

void AfxDaoSetVersion(DWORD dwVersion)
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    Engine().version = dwVersion;
}

DWORD AfxDaoGetVersion()
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    return Engine().version;
}

namespace {

LONG SetText(HKEY key, const char* pszName, const CString& value)
{
    return RegSetValueEx(key, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()),
                         DWORD(value.GetLength() + 1));
}

}  // namespace

LONG AfxDaoRegisterEngine(LPCTSTR lpszLibraryPath)
{
    HKEY key = nullptr;
    LONG status = RegCreateKeyEx(HKEY_LOCAL_MACHINE, kEngineKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                 nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = SetText(key, "Version", kLayerVersion);
    if (status == ERROR_SUCCESS)
        status = SetText(key, "Layer", lpszLibraryPath ? CString(lpszLibraryPath) : AfxDaoLibraryPath());
    if (status == ERROR_SUCCESS)
        status = SetText(key, "Sources", kSources);
    RegCloseKey(key);
    return status;
}

LONG AfxDaoUnregisterEngine()
{
    return RegDeleteTree(HKEY_LOCAL_MACHINE, kEngineKey);
}

CString AfxDaoRegisteredVersion()
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kEngineKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return CString();
    char buffer[256] = {};
    DWORD type = 0, size = sizeof buffer - 1;
    CString version;
    if (RegQueryValueEx(key, "Version", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS &&
        type == REG_SZ)
        version = buffer;
    RegCloseKey(key);
    return version;
}

CString AfxDaoLayerVersion()
{
    return kLayerVersion;
}

CString AfxDaoLibraryPath()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&AfxDaoLibraryPath), &info) && info.dli_fname)
        return info.dli_fname;
    return CString();
}

void AfxDaoSetDataSourceChooser(DaoDataSourceChooser chooser)
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    Engine().chooser = std::move(chooser);
}

namespace dao {

DaoDataSourceChooser CurrentChooser()
{
    std::lock_guard<std::mutex> guard(Engine().lock);
    return Engine().chooser;
}

// -- shared helpers ---------------------------------------------------------------------

bool IsFolder(const CString& strPath)
{
    struct stat st;
    return stat(strPath, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const CString& strPath)
{
    struct stat st;
    return stat(strPath, &st) == 0 && S_ISREG(st.st_mode);
}

CString BaseName(const CString& strPath)
{
    CString name = strPath;
    int slash = name.ReverseFind('/');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    return name;
}

CString Extension(const CString& strPath)
{
    int slash = strPath.ReverseFind('/');
    int dot = strPath.ReverseFind('.');
    if (dot < 0 || dot < slash)
        return CString();
    CString ext = strPath.Mid(dot + 1);
    ext.MakeLower();
    return ext;
}

int TableSchema::FindField(const CString& strName) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.CompareNoCase(strName) == 0)
            return int(i);
    return -1;
}

void Backend::RefuseWrite(const char* pszWhat) const
{
    Fail(DAO_ERR_READ_ONLY,
         "Cannot %s: %s is read only on this system (no library here writes that format). Tables and rows "
         "are written to dBASE, FoxPro and Paradox folders and to ODBC data sources.",
         pszWhat, Describe());
}

void Backend::CreateTable(const TableSchema& table)
{
    RefuseWrite("create a table");
}

long Backend::InsertRow(const TableSchema&, const std::vector<int>&, const std::vector<COleVariant>&)
{
    RefuseWrite("add a row");
}

long Backend::DeleteAll(const TableSchema&)
{
    RefuseWrite("delete rows");
}


// -- the workspace -------------------------------------------------------------------------

}  // namespace dao

CDaoWorkspace::CDaoWorkspace() = default;
CDaoWorkspace::~CDaoWorkspace() = default;

void CDaoWorkspace::Create(LPCTSTR lpszName, LPCTSTR lpszUserName, LPCTSTR lpszPassword)
{
    if (!AfxDaoIsInitialised())
        AfxDaoInit();
    m_strName = lpszName ? lpszName : "";
    m_strUser = lpszUserName ? lpszUserName : "Admin";
    m_bOpen = TRUE;
}

void CDaoWorkspace::Append()
{
    if (!m_bOpen)
        AfxThrowDaoException(DAO_ERR_NOT_OPEN, "The workspace must be created before it is appended.");
}

void CDaoWorkspace::Open(LPCTSTR lpszName)
{
    if (!AfxDaoIsInitialised())
        AfxDaoInit();
    m_strName = lpszName && *lpszName ? lpszName : "#Default Workspace#";
    m_strUser = "Admin";
    m_bOpen = TRUE;
}

void CDaoWorkspace::Close()
{
    m_bOpen = FALSE;
}

CString CDaoWorkspace::GetVersion() const
{
    CString version = AfxDaoRegisteredVersion();
    if (version.IsEmpty())
        AfxThrowDaoException(DAO_ERR_NOT_INITIALISED,
                             "The database-access engine is not registered on this system (the key "
                             "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines is missing).");
    return version;
}

CDaoWorkspace* CDaoWorkspace::GetDefault()
{
    static CDaoWorkspace workspace;
    if (!workspace.IsOpen())
        workspace.Open();
    return &workspace;
}

// -- information records ------------------------------------------------------------------

CDaoIndexInfo& CDaoIndexInfo::operator=(const CDaoIndexInfo& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_bPrimary = other.m_bPrimary;
    m_bUnique = other.m_bUnique;
    m_bClustered = other.m_bClustered;
    m_bIgnoreNulls = other.m_bIgnoreNulls;
    m_bRequired = other.m_bRequired;
    m_bForeign = other.m_bForeign;
    m_lDistinctCount = other.m_lDistinctCount;
    SetFields(std::vector<CDaoIndexFieldInfo>(other.m_pFieldInfos, other.m_pFieldInfos + other.m_nFields));
    return *this;
}

void CDaoIndexInfo::SetFields(std::vector<CDaoIndexFieldInfo> fields)
{
    m_fields = std::move(fields);
    m_pFieldInfos = m_fields.empty() ? nullptr : m_fields.data();
    m_nFields = short(m_fields.size());
}

CDaoRelationInfo& CDaoRelationInfo::operator=(const CDaoRelationInfo& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_strTable = other.m_strTable;
    m_strForeignTable = other.m_strForeignTable;
    m_lAttributes = other.m_lAttributes;
    SetFields(std::vector<CDaoRelationFieldInfo>(other.m_pFieldInfos, other.m_pFieldInfos + other.m_nFields));
    return *this;
}

void CDaoRelationInfo::SetFields(std::vector<CDaoRelationFieldInfo> fields)
{
    m_fields = std::move(fields);
    m_pFieldInfos = m_fields.empty() ? nullptr : m_fields.data();
    m_nFields = short(m_fields.size());
}

namespace dao {

std::vector<CString> TableFiles(const CString& strFolder, const char* pszExtension, const char* pszKind)
{
    std::vector<CString> files;
    DIR* dir = opendir(strFolder);
    if (!dir)
        Fail(DAO_ERR_CANNOT_OPEN, "The %s folder %s cannot be read.", pszKind, strFolder);
    while (dirent* entry = readdir(dir)) {
        CString name = entry->d_name;
        if (Extension(name) == pszExtension && IsFile(strFolder + "/" + name))
            files.push_back(name);
    }
    closedir(dir);
    std::sort(files.begin(), files.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return files;
}

CString TableFilePath(const CString& strFolder, const char* pszExtension, const char* pszKind,
                      const CString& strName, const CString& strWhere)
{
    CString wanted = strName;
    if (Extension(wanted) == pszExtension)
        wanted = BaseName(wanted);
    for (const CString& file : TableFiles(strFolder, pszExtension, pszKind))
        if (BaseName(file).CompareNoCase(wanted) == 0)
            return strFolder + "/" + file;
    Fail(DAO_ERR_NO_TABLE, "There is no table %s in %s.", strName, strWhere);
}

TableFolderBackend::TableFolderBackend(const CString& strFolder, const char* pszExtension, const char* pszKind,
                                       bool bReadOnly)
    : m_folder(strFolder), m_readOnly(bReadOnly), m_extension(pszExtension), m_kind(pszKind)
{
    while (m_folder.GetLength() > 1 && m_folder[m_folder.GetLength() - 1] == '/')
        m_folder.Truncate(m_folder.GetLength() - 1);
    if (!IsFolder(m_folder)) {
        if (IsFile(m_folder))
            Fail(DAO_ERR_FILE_NOT_FOUND, "%s is a file; a %s source is the folder that holds the tables.", m_folder,
                 m_kind);
        Fail(DAO_ERR_FILE_NOT_FOUND, "The %s folder %s does not exist.", m_kind, m_folder);
    }
}

CString TableFolderBackend::Describe() const
{
    CString s;
    s.Format("the %s folder %s", m_kind, m_folder);
    return s;
}

std::vector<TableEntry> TableFolderBackend::ListTables()
{
    std::vector<TableEntry> tables;
    for (const CString& file : Files())
        tables.push_back({BaseName(file), 0});
    return tables;
}

void TableFolderBackend::RequireWritable(const CString& strTable) const
{
    if (m_readOnly)
        Fail(DAO_ERR_READ_ONLY, "Cannot change the table %s: %s was opened read only.", strTable, Describe());
}

}  // namespace dao
