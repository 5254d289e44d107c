#include "corvale/SQLDB.h"

#include <cstdlib>

namespace {

// The plug-in that serves an engine type, or null for an engine without one.
const char* DriverFileName(int nType)
{
    switch (nType) {
    case DBENGINE_MYSQL: return "tambrel.so";
    case DBENGINE_POSTGRESQL: return "brennet.so";
    case DBENGINE_INTERBASE: return "quaddle.so";
    case DBENGINE_MSACCESS: return "lorrim.so";
    case DBENGINE_XBASE: return "vossel.so";
    case DBENGINE_SQLITE: return "fennick.so";
    default: return nullptr;
    }
}

// Plug-ins live beside this library, wherever it was installed; tests and
// developers point OSTREL_PLUGIN_DIR at a folder of their own.
CString DriverFolder()
{
    const char* pszOverride = std::getenv("OSTREL_PLUGIN_DIR");
    if (pszOverride && *pszOverride)
        return pszOverride;

    char szPath[4096];
    DWORD nLength = GetModuleFileName(OSTREL_THIS_MODULE(), szPath, DWORD(sizeof szPath));
    CString strPath(szPath, int(nLength));
    int nSlash = strPath.ReverseFind('/');
    return nSlash >= 0 ? strPath.Left(nSlash) : CString();
}

} // namespace

CSQLDB::CSQLDB()
{
    m_LoginInfo.Type = -1;
}

CSQLDB::~CSQLDB()
{
    // The driver's code lives in the plug-in, so the driver goes first.
    delete m_pDriver;
    m_pDriver = nullptr;
    if (m_hDriverLibrary)
        FreeLibrary(m_hDriverLibrary);
}

void CSQLDB::SetLoginInfo(const SERVERID& login)
{
    m_LoginInfo = login;
}

int CSQLDB::Connect()
{
    m_bConnected = 0;

    const char* pszDriverFile = DriverFileName(m_LoginInfo.Type);
    if (!pszDriverFile) {
        CString strMessage;
        strMessage.Format("Database API not Implemented for '%s'.", m_LoginInfo.ServerName);
        SetConnectionError(strMessage);
        return 0;
    }
    if (!BindDriver(pszDriverFile))
        return 0;

    m_pDriver->SetLoginInfo(m_LoginInfo);
    m_bConnected = m_pDriver->Connect();
    if (!m_bConnected) {
        m_strLastError = m_pDriver->GetErrorMessage();
        if (!m_pDriver->GetErrorInfo(m_LastErrorInfo))
            SetConnectionError(m_strLastError);
    }
    return m_bConnected;
}

// A plug-in is bound once per CSQLDB: a later Connect, even with another
// engine type in the login record, reuses what is loaded. A load that failed
// is tried again; a plug-in that loaded but gave no driver is asked again and
// fails the same way, so a missing driver is never called.
BOOL CSQLDB::BindDriver(const char* pszDriverFile)
{
    if (!m_hDriverLibrary) {
        CString strPath = DriverFolder() + "/" + pszDriverFile;
        m_hDriverLibrary = LoadLibrary(strPath);
        if (!m_hDriverLibrary) {
            CString strMessage;
            strMessage.Format("Error loading %s for %s", pszDriverFile, GetServerTypeStr());
            SetConnectionError(strMessage);
            return FALSE;
        }
    }
    if (!m_pDriver) {
        // Through void (*)(): the export is untyped until we say what it is.
        auto pfnExport = reinterpret_cast<void (*)()>(GetProcAddress(m_hDriverLibrary, CORVALE_DRIVER_FACTORY_NAME));
        auto pfnFactory = reinterpret_cast<PFN_GETDBCLASS>(pfnExport);
        if (!pfnFactory) {
            SetConnectionError("Error getting Address of GetDBClass function.");
            return FALSE;
        }
        m_pDriver = pfnFactory();
        if (!m_pDriver) {
            SetConnectionError("Error creating an instance of the Database API.");
            return FALSE;
        }
    }
    return TRUE;
}

void CSQLDB::Close()
{
    if (m_pDriver)
        m_pDriver->Close();
    m_bConnected = 0;
}

int CSQLDB::IsConnected() const
{
    return m_bConnected;
}

int CSQLDB::GetServerType() const
{
    return m_LoginInfo.Type;
}

CString CSQLDB::GetServerTypeStr() const
{
    return EngineName(m_LoginInfo.Type);
}

CString CSQLDB::EngineName(int nType)
{
    switch (nType) {
    case DBENGINE_MYSQL: return "MySQL";
    case DBENGINE_POSTGRESQL: return "PostgreSQL";
    case DBENGINE_INTERBASE: return "Interbase";
    case DBENGINE_MSSQL: return "MSSQL";
    case DBENGINE_MSACCESS: return "MSAccess";
    case DBENGINE_XBASE: return "XBase";
    case DBENGINE_ODBC: return "ODBC";
    case DBENGINE_SYBASE: return "Sybase";
    case DBENGINE_ORACLE: return "Oracle";
    case DBENGINE_MSQL: return "mSQL";
    case DBENGINE_SQLITE: return "SQLite";
    default: return "Unknown";
    }
}

CString CSQLDB::GetErrorMessage()
{
    if (m_bConnected && m_pDriver)
        return m_pDriver->GetErrorMessage();
    return m_strLastError;
}

int CSQLDB::GetErrorInfo(DBErrorInfo& error)
{
    if (m_bConnected && m_pDriver)
        return m_pDriver->GetErrorInfo(error);
    error = m_LastErrorInfo;
    if (error.Category == DBERROR_NONE || error.Message != m_strLastError) {
        error = DBErrorInfo();
        return 0;
    }
    return 1;
}

void CSQLDB::SetConnectionError(const CString& strMessage)
{
    m_strLastError = strMessage;
    m_LastErrorInfo = DBErrorInfo();
    m_LastErrorInfo.Category = DBERROR_CONNECTION;
    m_LastErrorInfo.Message = strMessage;
}

int CSQLDB::GetAvailableEngines(CArray<DBSQLInfo>* pEngines)
{
    if (!pEngines)
        return 0;
    // "Xbase" here, unlike the "XBase" of EngineName: the program shows both.
    pEngines->Add(DBSQLInfo{"MySQL", DBENGINE_MYSQL, 1});
    pEngines->Add(DBSQLInfo{"PostgreSQL", DBENGINE_POSTGRESQL, 1});
    pEngines->Add(DBSQLInfo{"Xbase", DBENGINE_XBASE, 1});
    pEngines->Add(DBSQLInfo{"MSAccess", DBENGINE_MSACCESS, 2});
    pEngines->Add(DBSQLInfo{"SQLite", DBENGINE_SQLITE, 2});
    return 1;
}

// -- forwarders ------------------------------------------------------------------
//
// Each hands its arguments to the driver operation of the same name. Without
// a driver the answer is the operation's failure value, even for operations
// whose driver default is success: nothing was done.

// server
int CSQLDB::GetServerInfo(CDBServer& server, unsigned int nFlags) { return m_pDriver ? m_pDriver->GetServerInfo(server, nFlags) : 0; }
unsigned int CSQLDB::CountDB() { return m_pDriver ? m_pDriver->CountDB() : 0; }
CString CSQLDB::GetCLientInfo() { return m_pDriver ? m_pDriver->GetCLientInfo() : CString(); }
DBEngineInfo* CSQLDB::GetDBEngine() { return m_pDriver ? m_pDriver->GetDBEngine() : nullptr; }
CArray<DEF_PRIVILEGE>* CSQLDB::GetPrivileges() { return m_pDriver ? m_pDriver->GetPrivileges() : nullptr; }
void CSQLDB::GetTableTypes(CStringArray* pTypes) { if (m_pDriver) m_pDriver->GetTableTypes(pTypes); }
unsigned long CSQLDB::GetAutoNumber() { return m_pDriver ? m_pDriver->GetAutoNumber() : 0; }
CString CSQLDB::GetActiveDatabase() { return m_pDriver ? m_pDriver->GetActiveDatabase() : CString(); }
int CSQLDB::SelectDB(const char* pszName) { return m_pDriver ? m_pDriver->SelectDB(pszName) : 0; }
int CSQLDB::ExecuteTool(DBExtraTools& tool) { return m_pDriver ? m_pDriver->ExecuteTool(tool) : 0; }

// databases
int CSQLDB::CreateDB(DBDatabaseInfo& database) { return m_pDriver ? m_pDriver->CreateDB(database) : 0; }
int CSQLDB::DropDB(DBDatabaseInfo& database) { return m_pDriver ? m_pDriver->DropDB(database) : 0; }
int CSQLDB::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) { return m_pDriver ? m_pDriver->GetDatabaseInfo(database, pszName, nFlags) : 0; }
int CSQLDB::DumpDatabase(CDBExport* pRequest) { return m_pDriver ? m_pDriver->DumpDatabase(pRequest) : 0; }

// tables and columns
int CSQLDB::GetTable(CDBTableDef& table, unsigned int nFlags) { return m_pDriver ? m_pDriver->GetTable(table, nFlags) : 0; }
int CSQLDB::CreateTable(CDBTableDef& table) { return m_pDriver ? m_pDriver->CreateTable(table) : 0; }
int CSQLDB::DropTable(DBTableInfo& table) { return m_pDriver ? m_pDriver->DropTable(table) : 0; }
int CSQLDB::RenameTable(DBTableInfo& table, const char* pszNewName) { return m_pDriver ? m_pDriver->RenameTable(table, pszNewName) : 0; }
int CSQLDB::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) { return m_pDriver ? m_pDriver->UpdateTable(oldTable, newTable) : 0; }
int CSQLDB::UpdateTable(DBTableInfo& table) { return m_pDriver ? m_pDriver->UpdateTable(table) : 0; }
CString CSQLDB::DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) { return m_pDriver ? m_pDriver->DumpTable(table, nOption1, nOption2, nOption3) : CString(); }
int CSQLDB::GetColumnInfo(int nColumn, DBTableColumnInfo& column) { return m_pDriver ? m_pDriver->GetColumnInfo(nColumn, column) : 0; }
int CSQLDB::GetColumnInfo(DBTableColumnInfo& column) { return m_pDriver ? m_pDriver->GetColumnInfo(column) : 0; }
int CSQLDB::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) { return m_pDriver ? m_pDriver->CreateColumn(table, column, strPosition) : 0; }
int CSQLDB::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) { return m_pDriver ? m_pDriver->UpdateColumn(table, pszColumn, newColumn, strPosition) : 0; }
int CSQLDB::DropColumn(DBTableColumnInfo& column) { return m_pDriver ? m_pDriver->DropColumn(column) : 0; }
CString CSQLDB::GetColDef(DBTableColumnInfo column) { return m_pDriver ? m_pDriver->GetColDef(column) : CString(); }

// indexes, keys, checks
int CSQLDB::GetIndexInfo(CDBIndexDef& index) { return m_pDriver ? m_pDriver->GetIndexInfo(index) : 0; }
int CSQLDB::CreateIndex(CDBIndexDef& index) { return m_pDriver ? m_pDriver->CreateIndex(index) : 0; }
int CSQLDB::DropIndex(DBTableIndexInfo& index) { return m_pDriver ? m_pDriver->DropIndex(index) : 0; }
int CSQLDB::GetForeignKey(CDBRelationDef& relation) { return m_pDriver ? m_pDriver->GetForeignKey(relation) : 0; }
int CSQLDB::CreateForeignKey(CDBRelationDef& relation) { return m_pDriver ? m_pDriver->CreateForeignKey(relation) : 0; }
int CSQLDB::DropForeignKey(CDBRelationDef& relation) { return m_pDriver ? m_pDriver->DropForeignKey(relation) : 0; }
int CSQLDB::CreateCheckConstraint(DBTableCheckInfo& check) { return m_pDriver ? m_pDriver->CreateCheckConstraint(check) : 0; }
int CSQLDB::DropCheckConstraint(DBTableCheckInfo& check) { return m_pDriver ? m_pDriver->DropCheckConstraint(check) : 0; }

// other objects
int CSQLDB::CreateView(DBViewInfo& view) { return m_pDriver ? m_pDriver->CreateView(view) : 0; }
int CSQLDB::DropView(DBViewInfo& view) { return m_pDriver ? m_pDriver->DropView(view) : 0; }
int CSQLDB::CreateSequence(DBSequenceInfo& sequence) { return m_pDriver ? m_pDriver->CreateSequence(sequence) : 0; }
int CSQLDB::DropSequence(DBSequenceInfo& sequence) { return m_pDriver ? m_pDriver->DropSequence(sequence) : 0; }
int CSQLDB::UpdateSequence(DBSequenceInfo& sequence) { return m_pDriver ? m_pDriver->UpdateSequence(sequence) : 0; }
int CSQLDB::CreateTrigger(DBTableTriggerInfo& trigger) { return m_pDriver ? m_pDriver->CreateTrigger(trigger) : 0; }
int CSQLDB::DropTrigger(DBTableTriggerInfo& trigger) { return m_pDriver ? m_pDriver->DropTrigger(trigger) : 0; }
int CSQLDB::CreateFunction(DBFunctionInfo& function) { return m_pDriver ? m_pDriver->CreateFunction(function) : 0; }
int CSQLDB::DropFunction(DBFunctionInfo& function) { return m_pDriver ? m_pDriver->DropFunction(function) : 0; }
int CSQLDB::CreateLanguage(DBLanguageInfo& language) { return m_pDriver ? m_pDriver->CreateLanguage(language) : 0; }
int CSQLDB::DropLanguage(DBLanguageInfo& language) { return m_pDriver ? m_pDriver->DropLanguage(language) : 0; }
int CSQLDB::CreateType(DBTypeInfo& type) { return m_pDriver ? m_pDriver->CreateType(type) : 0; }
int CSQLDB::DropType(DBTypeInfo& type) { return m_pDriver ? m_pDriver->DropType(type) : 0; }
int CSQLDB::CreateSchema(DBSchemaInfo& schema) { return m_pDriver ? m_pDriver->CreateSchema(schema) : 0; }
int CSQLDB::DropSchema(DBSchemaInfo& schema) { return m_pDriver ? m_pDriver->DropSchema(schema) : 0; }
int CSQLDB::CreateDomain(DBDomainInfo& domain) { return m_pDriver ? m_pDriver->CreateDomain(domain) : 0; }
int CSQLDB::DropDomain(DBDomainInfo& domain) { return m_pDriver ? m_pDriver->DropDomain(domain) : 0; }
CString CSQLDB::GetDDLInfo(DBDatabaseInfo& database) { return m_pDriver ? m_pDriver->GetDDLInfo(database) : CString(); }
CString CSQLDB::GetDDLInfo(CDBTableDef& table) { return m_pDriver ? m_pDriver->GetDDLInfo(table) : CString(); }
CString CSQLDB::GetDDLInfo(DBDomainInfo& domain) { return m_pDriver ? m_pDriver->GetDDLInfo(domain) : CString(); }
CString CSQLDB::GetDDLInfo(DBFunctionInfo& function) { return m_pDriver ? m_pDriver->GetDDLInfo(function) : CString(); }
CString CSQLDB::GetDDLInfo(DBSchemaInfo& schema) { return m_pDriver ? m_pDriver->GetDDLInfo(schema) : CString(); }
CString CSQLDB::GetDDLInfo(DBSequenceInfo& sequence) { return m_pDriver ? m_pDriver->GetDDLInfo(sequence) : CString(); }
CString CSQLDB::GetDDLInfo(DBTypeInfo& type) { return m_pDriver ? m_pDriver->GetDDLInfo(type) : CString(); }
CString CSQLDB::GetDDLInfo(DBViewInfo& view) { return m_pDriver ? m_pDriver->GetDDLInfo(view) : CString(); }
CString CSQLDB::GetDDLInfo(DBUserInfo& user) { return m_pDriver ? m_pDriver->GetDDLInfo(user) : CString(); }
CString CSQLDB::GetDDLInfo(DBGroupInfo& group) { return m_pDriver ? m_pDriver->GetDDLInfo(group) : CString(); }
CString CSQLDB::GetDDLInfo(DBTableCheckInfo& check) { return m_pDriver ? m_pDriver->GetDDLInfo(check) : CString(); }
CString CSQLDB::GetDDLInfo(CDBIndexDef& index) { return m_pDriver ? m_pDriver->GetDDLInfo(index) : CString(); }
CString CSQLDB::GetDDLInfo(DBTableTriggerInfo& trigger) { return m_pDriver ? m_pDriver->GetDDLInfo(trigger) : CString(); }
CString CSQLDB::GetDDLInfo(CDBRelationDef& relation) { return m_pDriver ? m_pDriver->GetDDLInfo(relation) : CString(); }
CString CSQLDB::GetDDLInfo(DBLanguageInfo& language) { return m_pDriver ? m_pDriver->GetDDLInfo(language) : CString(); }

// users and groups
int CSQLDB::CreateUser(DBUserInfo& user) { return m_pDriver ? m_pDriver->CreateUser(user) : 0; }
int CSQLDB::DropUser(DBUserInfo& user) { return m_pDriver ? m_pDriver->DropUser(user) : 0; }
int CSQLDB::UserExist(const char* pszUser, const char* pszHost) { return m_pDriver ? m_pDriver->UserExist(pszUser, pszHost) : 0; }
int CSQLDB::ChangePassword(const char* pszUser, const char* pszPassword) { return m_pDriver ? m_pDriver->ChangePassword(pszUser, pszPassword) : 0; }
int CSQLDB::GetUserInfo(CDBUserInfo& user) { return m_pDriver ? m_pDriver->GetUserInfo(user) : 0; }
int CSQLDB::SetUserInfo(CDBUserInfo& user) { return m_pDriver ? m_pDriver->SetUserInfo(user) : 0; }
int CSQLDB::GetPrivilegeInfo(DBUserPrivilegeInfo& request) { return m_pDriver ? m_pDriver->GetPrivilegeInfo(request) : 0; }
int CSQLDB::GetPrivilegeInfo(CDBUserInfo& user) { return m_pDriver ? m_pDriver->GetPrivilegeInfo(user) : 0; }
int CSQLDB::CreateGroup(DBGroupInfo& group) { return m_pDriver ? m_pDriver->CreateGroup(group) : 0; }
int CSQLDB::DropGroup(DBGroupInfo& group) { return m_pDriver ? m_pDriver->DropGroup(group) : 0; }
int CSQLDB::UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) { return m_pDriver ? m_pDriver->UpdateGroup(group, pszUser, bAdd) : 0; }
int CSQLDB::ListGroupUsers(DBGroupInfo& group) { return m_pDriver ? m_pDriver->ListGroupUsers(group) : 0; }
int CSQLDB::ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) { return m_pDriver ? m_pDriver->ListGroup(pszGroup, pUsers) : 0; }

// queries and rows
int CSQLDB::Query(CDBQuery& query) { return m_pDriver ? m_pDriver->Query(query) : 0; }
int CSQLDB::HasResults(void* pResult) { return m_pDriver ? m_pDriver->HasResults(pResult) : 0; }
unsigned long CSQLDB::NumRows(void* pResult) { return m_pDriver ? m_pDriver->NumRows(pResult) : 0; }
unsigned int CSQLDB::NumFields(void* pResult) { return m_pDriver ? m_pDriver->NumFields(pResult) : 0; }
int CSQLDB::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) { return m_pDriver ? m_pDriver->FetchFieldInfo(pResult, column, nField) : 0; }
int CSQLDB::FetchRow(void* pResult, CDBRSetRow& row) { return m_pDriver ? m_pDriver->FetchRow(pResult, row) : 0; }
void CSQLDB::RowSeek(void* pResult, unsigned int nRow) { if (m_pDriver) m_pDriver->RowSeek(pResult, nRow); }
void CSQLDB::FreeResult(void* pResult) { if (m_pDriver) m_pDriver->FreeResult(pResult); }
CString CSQLDB::EscapeString(CString strText) { return m_pDriver ? m_pDriver->EscapeString(strText) : CString(); }
int CSQLDB::InsertRow(CDBRSetRow& row) { return m_pDriver ? m_pDriver->InsertRow(row) : 0; }
int CSQLDB::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) { return m_pDriver ? m_pDriver->UpdateRow(row, change) : 0; }
int CSQLDB::UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) { return m_pDriver ? m_pDriver->UpdateRow(oldRow, newRow) : 0; }
int CSQLDB::DropRow(CDBRSetRow& row) { return m_pDriver ? m_pDriver->DropRow(row) : 0; }
CString CSQLDB::GetInsertRow(CDBRSetRow& row) { return m_pDriver ? m_pDriver->GetInsertRow(row) : CString(); }
CString CSQLDB::GetLastSQL() { return m_pDriver ? m_pDriver->GetLastSQL() : CString(); }

// transactions
void CSQLDB::Begin() { if (m_pDriver) m_pDriver->Begin(); }
void CSQLDB::Commit() { if (m_pDriver) m_pDriver->Commit(); }
void CSQLDB::RollBack() { if (m_pDriver) m_pDriver->RollBack(); }
