#include "Driver.h"

#include "DBFException.h"
#include "TypeTable.h"

#include "base/Library.h"
#include "base/Path.h"
#include "base/Registry.h"
#include "drivers/CaughtException.h"
#include "drivers/Toolkit.h"

#include <algorithm>
#include <new>

using namespace vossel;

namespace {

// Where the program's installation records its folder.
constexpr const char* kInstallKey = "Software\\Tarnwick Software\\Ostrel\\220\\Info";
constexpr const char* kInstallValue = "Path";

CString InstallationFolder()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInstallKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    char buffer[256] = {};
    DWORD nSize = sizeof buffer;
    DWORD nType = 0;
    LSTATUS nStatus = RegQueryValueEx(hKey, kInstallValue, nullptr, &nType, reinterpret_cast<LPBYTE>(buffer), &nSize);
    RegCloseKey(hKey);
    if (nStatus != ERROR_SUCCESS || (nType != REG_SZ && nType != REG_EXPAND_SZ))
        return CString();
    buffer[std::min<DWORD>(nSize, sizeof buffer - 1)] = 0;
    return buffer;
}

CString ModuleFileName()
{
    char buffer[MAX_PATH] = {};
    GetModuleFileName(OSTREL_THIS_MODULE(), buffer, sizeof buffer);
    return PathFileName(buffer);
}

} // namespace

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass() { return new (std::nothrow) CDBOBJ; }

// -- construction -------------------------------------------------------------------------

CDBOBJ::CDBOBJ()
{
    m_LoginInfo.Type = DBENGINE_XBASE;
    m_TypeTable = XbaseTypeTable();
    m_EngineInfo.ObjectCaps = DBCAP_TABLES | DBCAP_FOLDER_DATABASES;
    // DBFEAT_RESERVED_80 is a bit the program has always seen set here; no
    // feature tests it.
    m_EngineInfo.FeatureCaps = DBFEAT_TABLE_TYPES | DBFEAT_RESERVED_80 | DBFEAT_RENAME_COLUMN | DBFEAT_RENAME_TABLE |
                               DBFEAT_REREADABLE_RESULTS | DBFEAT_ADD_COLUMN;
    m_EngineInfo.NewColumnProps = DBCOLPROP_NAME | DBCOLPROP_TYPE | DBCOLPROP_SIZE | DBCOLPROP_DECIMALS |
                                  DBCOLPROP_POSITION;
    m_EngineInfo.ChangedColumnProps = m_EngineInfo.NewColumnProps;
    m_EngineInfo.CommentPrefix = "#";
    m_EngineInfo.IdentifierFormat = "%s";
    m_EngineInfo.DefaultColumnType = m_TypeTable[XBTYPE_CHAR];
}

CDBOBJ::~CDBOBJ() { m_ResultSet.Close(); }

// Every error of the table engine becomes the driver's here, with its
// number: a value that does not fit is the statement's fault, everything else
// the file's.
int CDBOBJ::Refuse(CDBFException* e)
{
    CaughtException caught(e);
    switch (e->GetError()) {
    case DBF_ERR_NUMBER_OVERFLOW:
    case DBF_ERR_CODE_PAGE:
    case DBF_ERR_BAD_VALUE:
    case DBF_ERR_NO_SUCH_FIELD:
    case DBF_ERR_FIELD_DEFINITION:
        return Fail(DBERROR_STATEMENT, e->GetText(), int(e->GetError()));
    default:
        return Fail(DBERROR_FILE, e->GetText(), int(e->GetError()));
    }
}

// -- connection and the database list --------------------------------------------------------

void CDBOBJ::SetLoginInfo(SERVERID& login)
{
    CDBApiBase::SetLoginInfo(login);
    m_EngineInfo.ServerMajor = m_EngineInfo.ServerMinor = m_EngineInfo.ServerRelease = 0;
}

CString CDBOBJ::DatabaseListPath()
{
    // Without an installation folder in the registry the list lives beside
    // the program, in its own data folder.
    CString strFolder = InstallationFolder();
    if (strFolder.IsEmpty())
        strFolder = GetProgramFolder();
    CString strPath;
    strPath.Format("%s/Data/Vossel.XML", strFolder.GetString());
    return strPath;
}

int CDBOBJ::ReadDatabases()
{
    CString strPath = DatabaseListPath();
    m_strMessage.Format("Reading Configuration File %s... ", strPath.GetString());
    std::vector<XbaseDatabaseEntry> entries;
    if (!ReadDatabaseList(strPath, entries)) {
        m_strMessage += " [Failed]";
        return 0;
    }
    m_Databases = entries;
    m_strMessage += " [OK]";
    return 1;
}

int CDBOBJ::SaveDatabases() { return WriteDatabaseList(DatabaseListPath(), m_Databases) ? 1 : 0; }

int CDBOBJ::Connect()
{
    m_bConnected = 0;
    m_strActiveDatabase.Empty();
    m_strActiveFolder.Empty();
    // Without its database list the driver has nothing to connect to.
    if (!ReadDatabases())
        return Fail(DBERROR_CONNECTION, m_strMessage + "[Failed]");
    m_strMessage += "[Ok]";
    if (!m_Databases.empty()) {
        m_strActiveDatabase = m_Databases.front().strName;
        m_strActiveFolder = m_Databases.front().strFolder;
    }
    m_bConnected = 1;
    return 1;
}

void CDBOBJ::Close()
{
    // The list was written by every change to it already; writing it again
    // here would put back what another connection has changed since, and a
    // second Close would write an empty list over the registrations.
    m_Databases.clear();
    m_GuessedTables.clear();  // told again on the next connection
    m_bConnected = 0;
    m_strActiveDatabase.Empty();
    m_strActiveFolder.Empty();
    m_strMessage = "XBase Folder Closed";
}

int CDBOBJ::SelectDB(const char* pszName)
{
    CString strName(pszName);
    if (!m_strActiveDatabase.IsEmpty() && strName == m_strActiveDatabase)
        return 1;
    for (const XbaseDatabaseEntry& entry : m_Databases) {
        if (entry.strName == strName) {
            m_strActiveDatabase = entry.strName;
            m_strActiveFolder = entry.strFolder;
            return 1;
        }
    }
    return Refuse("Database not in the Database List");
}

bool CDBOBJ::UseDatabase(const CString& strDatabase)
{
    if (!strDatabase.IsEmpty())
        return SelectDB(strDatabase) != 0;
    if (m_strActiveFolder.IsEmpty()) {
        Refuse("No database is selected: register a folder in the Database List first.");
        return false;
    }
    return true;
}

CString CDBOBJ::GetActiveDatabase() { return m_strActiveDatabase; }

unsigned int CDBOBJ::CountDB() { return unsigned(m_Databases.size()); }

int CDBOBJ::CreateDB(DBDatabaseInfo& database)
{
    if (database.Name.IsEmpty() || database.Path.IsEmpty())
        return Refuse("A database needs a name and a folder.");
    // Another connection may have changed the list since it was read:
    // change the list as it is now.
    std::vector<XbaseDatabaseEntry> current;
    if (ReadDatabaseList(DatabaseListPath(), current))
        m_Databases = current;
    // A second entry of a name could never be selected.
    for (const XbaseDatabaseEntry& entry : m_Databases) {
        if (entry.strName.CompareNoCase(database.Name) == 0) {
            CString strMessage;
            strMessage.Format("A database named %s is registered already.", entry.strName.GetString());
            return Refuse(strMessage);
        }
    }
    std::vector<XbaseDatabaseEntry> saved = m_Databases;
    m_Databases.push_back({database.Name, database.Path});
    if (!SaveDatabases()) {
        m_Databases = saved;
        FailFormat(DBERROR_FILE, DBF_ERR_FILE_OPERATION, "The database list %s cannot be written; %s is not registered.",
                            DatabaseListPath().GetString(), database.Name.GetString());
        return 0;
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::DropDB(DBDatabaseInfo& database)
{
    std::vector<XbaseDatabaseEntry> current;
    if (ReadDatabaseList(DatabaseListPath(), current))
        m_Databases = current;
    std::vector<XbaseDatabaseEntry> saved = m_Databases;
    m_Databases.erase(std::remove_if(m_Databases.begin(), m_Databases.end(),
                                     [&](const XbaseDatabaseEntry& e) { return e.strName == database.Name; }),
                      m_Databases.end());
    if (!SaveDatabases()) {
        m_Databases = saved;
        FailFormat(DBERROR_FILE, DBF_ERR_FILE_OPERATION, "The database list %s cannot be written; %s stays registered.",
                            DatabaseListPath().GetString(), database.Name.GetString());
        return 0;
    }
    if (database.Name == m_strActiveDatabase) {
        m_strActiveDatabase.Empty();
        m_strActiveFolder.Empty();
    }
    m_strMessage.Empty();
    return 1;
}

// -- server and database descriptions ------------------------------------------------------

int CDBOBJ::ListDB(CDBServer& server)
{
    server.SetDatabases(UINT(m_Databases.size()));
    for (size_t i = 0; i < m_Databases.size() && server.m_pDatabases; ++i) {
        server.m_pDatabases[i].Name = m_Databases[i].strName;
        server.m_pDatabases[i].Path = m_Databases[i].strFolder;
        server.m_pDatabases[i].Flags = 0;
    }
    return 1;
}

int CDBOBJ::GetServerInfo(CDBServer& server, unsigned int nFlags)
{
    DescribeServer(server, nFlags);
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::EngineTypeCount() { return int(m_TypeTable.size()); }
DBEngineTypeInfo CDBOBJ::EngineType(int nType) { return m_TypeTable[size_t(nType)]; }

void CDBOBJ::FillServerPairs(CDBServer& server)
{
    SetServerPairs(server, OpeningServerPairs(ModuleFileName(), "XBase", "XBase"));
}

int CDBOBJ::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags)
{
    if (!UseDatabase(pszName))
        return 0;
    database.m_strName = m_strActiveDatabase;
    database.m_strComment = m_strActiveFolder;  // a folder database's folder
    database.m_strOwner.Empty();
    database.m_strDefaultSchema.Empty();
    if (nFlags & DBDATABASE_FILL_ATTRIBUTES) {
        database.m_nTables = database.m_nViews = database.m_nSequences = database.m_nFunctions = 0;
        database.m_nTypes = database.m_nLanguages = database.m_nSchemas = database.m_nDomains = 0;
    }
    if (nFlags & DBDATABASE_FILL_TABLES)
        ListTables(database);
    if (nFlags & DBDATABASE_FILL_VIEWS)
        ListViews(database);
    return 1;
}

CArray<DEF_PRIVILEGE>* CDBOBJ::GetPrivileges() { return &m_Privileges; }

void CDBOBJ::GetTableTypes(CStringArray* pTypes)
{
    if (!pTypes)
        return;
    pTypes->RemoveAll();
    for (const char* pszType : kXbaseTableTypes)
        pTypes->Add(pszType);
}

CString CDBOBJ::GetErrorMessage() { return m_strMessage; }
unsigned long CDBOBJ::GetAutoNumber() { return 0; }
CString CDBOBJ::GetServerTypeStr() { return "XBase"; }
int CDBOBJ::GetServerType() { return DBENGINE_XBASE; }
CString CDBOBJ::GetCLientInfo() { return "XBase"; }

CString CDBOBJ::GetLastSQL()
{
    CString strSQL = m_strLastSQL;
    m_strLastSQL.Empty();
    return strSQL;
}

CString CDBOBJ::GetServerVersion() { return EngineVersionText(); }

void CDBOBJ::GetServerVersion(DBServerVersion& version)
{
    version.Major = m_EngineInfo.ServerMajor;
    version.Minor = m_EngineInfo.ServerMinor;
    version.Release = m_EngineInfo.ServerRelease;
}

int CDBOBJ::CheckVersion(int nMajor, int nMinor, int nSub)
{
    return CompareVersion(m_EngineInfo, nMajor, nMinor, nSub);
}


int CDBOBJ::CountTables(const char* pszDatabase)
{
    SelectDB(pszDatabase);
    return 0;
}

int CDBOBJ::CountViews() { return 0; }
int CDBOBJ::CountUsers() { return 0; }

// -- what table files do not have -----------------------------------------------------------

int CDBOBJ::GetPrivilegeInfo(DBUserPrivilegeInfo&) { return Refuse("XBase doesn't support User Privileges"); }
int CDBOBJ::GetPrivilegeInfo(CDBUserInfo&) { return Refuse("XBase doesn't support User Privileges"); }
int CDBOBJ::SetUserInfo(CDBUserInfo&) { return Refuse("XBase doesn't support User Administration"); }
int CDBOBJ::GetUserInfo(CDBUserInfo&) { return Refuse("XBase doesn't support User Administration"); }
int CDBOBJ::DropDomain(DBDomainInfo&) { return Refuse("XBase doesn't support Domains."); }
int CDBOBJ::CreateDomain(DBDomainInfo&) { return Refuse("XBase doesn't support Domains."); }
int CDBOBJ::DropSchema(DBSchemaInfo&) { return Refuse("XBase doesn't support Schemas."); }
int CDBOBJ::CreateSchema(DBSchemaInfo&) { return Refuse("XBase doesn't support Schemas."); }
int CDBOBJ::DropCheckConstraint(DBTableCheckInfo&) { return Refuse("XBase doesn't support CHECK CONSTRAINTS"); }
int CDBOBJ::CreateCheckConstraint(DBTableCheckInfo&) { return Refuse("XBase doesn't support CHECK CONSTRAINTS"); }
int CDBOBJ::DropForeignKey(CDBRelationDef&) { return Refuse("XBase doesn't support FOREIGN KEYS"); }
int CDBOBJ::CreateForeignKey(CDBRelationDef&) { return Refuse("XBase doesn't support FOREIGN KEYS"); }
int CDBOBJ::GetForeignKey(CDBRelationDef&) { return Refuse("XBase doesn't support FOREIGN KEYS"); }
int CDBOBJ::DropView(DBViewInfo&) { return Refuse("XBase does not support Views"); }
int CDBOBJ::CreateView(DBViewInfo&) { return Refuse("XBase does not support Views"); }
int CDBOBJ::DropType(DBTypeInfo&) { return Refuse("XBase does not support User Defined Types"); }
int CDBOBJ::CreateType(DBTypeInfo&) { return Refuse("XBase does not support User Defined Types."); }
int CDBOBJ::DropLanguage(DBLanguageInfo&) { return Refuse("XBase does not support LANGUAGE."); }
int CDBOBJ::CreateLanguage(DBLanguageInfo&) { return Refuse("XBase does not support LANGUAGE."); }
int CDBOBJ::DropFunction(DBFunctionInfo&) { return Refuse("XBase doesn't support User Defined Functions"); }
int CDBOBJ::CreateFunction(DBFunctionInfo&) { return Refuse("XBase doesn't support User Defined Functions"); }
int CDBOBJ::DropTrigger(DBTableTriggerInfo&) { return Refuse("XBase does not support TRIGGERS."); }
int CDBOBJ::CreateTrigger(DBTableTriggerInfo&) { return Refuse("XBase does not support TRIGGERS."); }
int CDBOBJ::ListGroup(const char*, CArray<DBUserInfo>*) { return Refuse("XBase does not support GROUP Privileges"); }
int CDBOBJ::ListGroupUsers(DBGroupInfo&) { return Refuse("XBase does not support GROUPS"); }
int CDBOBJ::UpdateGroup(DBGroupInfo&, const char*, int) { return Refuse("XBase does not support GROUPS"); }
int CDBOBJ::DropGroup(DBGroupInfo&) { return Refuse("XBase does not support GROUPS"); }
int CDBOBJ::CreateGroup(DBGroupInfo&) { return Refuse("XBase does not support GROUPS"); }
int CDBOBJ::UpdateSequence(DBSequenceInfo&) { return Refuse("XBase does not support SEQUENCES"); }
int CDBOBJ::DropSequence(DBSequenceInfo&) { return Refuse("XBase does not support SEQUENCES"); }
int CDBOBJ::CreateSequence(DBSequenceInfo&) { return Refuse("XBase does not support SEQUENCES"); }
int CDBOBJ::DumpDatabase(CDBExport*) { return Refuse("XBase DUMP not supported"); }
int CDBOBJ::CreateIndex(CDBIndexDef&) { return Refuse("XBase doesn't support INDEXES"); }
int CDBOBJ::GetIndexInfo(CDBIndexDef&) { return Refuse("No support for Indexes"); }
int CDBOBJ::DropIndex(DBTableIndexInfo&) { return Refuse("XBase does not support Indexes"); }
int CDBOBJ::ChangePassword(const char*, const char*) { return Refuse("XBase doesn't support Users"); }
int CDBOBJ::UserExist(const char*, const char*) { return 0; }
int CDBOBJ::CreateUser(DBUserInfo&) { return Refuse("XBase doesn't support CREATE USER"); }
int CDBOBJ::DropUser(DBUserInfo&) { return Refuse("XBase doesn't support DROP USER"); }

int CDBOBJ::ListUsers(CDBServer&) { return Refuse("XBase does not support user administration"); }
int CDBOBJ::ListGroups(CDBServer&) { return Refuse("XBase does not support GROUPS"); }
int CDBOBJ::ListSequences(CDBDatabase&) { return Refuse("XBase does not support SEQUENCES."); }
int CDBOBJ::ListFunctions(CDBDatabase&) { return Refuse("XBase doesn't support User Defined Functions"); }
int CDBOBJ::ListLanguages(CDBDatabase&) { return Refuse("XBase does not support LANGUAGE."); }
int CDBOBJ::ListTypes(CDBDatabase&) { return Refuse("XBase does not support User Defined Types"); }
int CDBOBJ::ListViews(CDBDatabase&) { return Refuse("XBase does not support Views"); }
int CDBOBJ::ListIndexes(CDBTableDef&) { return Refuse("No support for Indexes"); }
int CDBOBJ::ListForeignKeys(CDBTableDef&) { return Refuse("XBase doesn't support FOREIGN KEYS"); }
int CDBOBJ::ChangeTableType(DBTableInfo&, const char*) { return Refuse("XBase doesn't support table type"); }

int CDBOBJ::ListViews(CArray<DBViewInfo>& views, const char*)
{
    views.RemoveAll();
    return 0;
}
