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

// The holder deletes the driver before it unloads the plug-in.
CSQLDB::~CSQLDB() = default;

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

    m_plugin->SetLoginInfo(m_LoginInfo);
    m_bConnected = m_plugin->Connect();
    if (!m_bConnected) {
        m_strLastError = m_plugin->GetErrorMessage();
        if (!m_plugin->GetErrorInfo(m_LastErrorInfo))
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
    if (!m_plugin.IsLoaded()) {
        CString strPath = DriverFolder() + "/" + pszDriverFile;
        if (!m_plugin.Load(strPath)) {
            CString strMessage;
            strMessage.Format("Error loading %s for %s", pszDriverFile, GetServerTypeStr());
            SetConnectionError(strMessage);
            return FALSE;
        }
    }
    if (!m_plugin) {
        CString strError;
        if (!m_plugin.CreateDriver(strError)) {
            SetConnectionError(strError);
            return FALSE;
        }
    }
    return TRUE;
}

void CSQLDB::Close()
{
    if (m_plugin)
        m_plugin->Close();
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
    if (m_bConnected && m_plugin)
        return m_plugin->GetErrorMessage();
    return m_strLastError;
}

int CSQLDB::GetErrorInfo(DBErrorInfo& error)
{
    if (m_bConnected && m_plugin)
        return m_plugin->GetErrorInfo(error);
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
int CSQLDB::GetServerInfo(CDBServer& server, unsigned int nFlags) { return m_plugin ? m_plugin->GetServerInfo(server, nFlags) : 0; }
unsigned int CSQLDB::CountDB() { return m_plugin ? m_plugin->CountDB() : 0; }
CString CSQLDB::GetCLientInfo() { return m_plugin ? m_plugin->GetCLientInfo() : CString(); }
DBEngineInfo* CSQLDB::GetDBEngine() { return m_plugin ? m_plugin->GetDBEngine() : nullptr; }
CArray<DEF_PRIVILEGE>* CSQLDB::GetPrivileges() { return m_plugin ? m_plugin->GetPrivileges() : nullptr; }
void CSQLDB::GetTableTypes(CStringArray* pTypes) { if (m_plugin) m_plugin->GetTableTypes(pTypes); }
unsigned long CSQLDB::GetAutoNumber() { return m_plugin ? m_plugin->GetAutoNumber() : 0; }
CString CSQLDB::GetActiveDatabase() { return m_plugin ? m_plugin->GetActiveDatabase() : CString(); }
int CSQLDB::SelectDB(const char* pszName) { return m_plugin ? m_plugin->SelectDB(pszName) : 0; }
int CSQLDB::ExecuteTool(DBExtraTools& tool) { return m_plugin ? m_plugin->ExecuteTool(tool) : 0; }

// databases
int CSQLDB::CreateDB(DBDatabaseInfo& database) { return m_plugin ? m_plugin->CreateDB(database) : 0; }
int CSQLDB::DropDB(DBDatabaseInfo& database) { return m_plugin ? m_plugin->DropDB(database) : 0; }
int CSQLDB::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) { return m_plugin ? m_plugin->GetDatabaseInfo(database, pszName, nFlags) : 0; }
int CSQLDB::DumpDatabase(CDBExport* pRequest) { return m_plugin ? m_plugin->DumpDatabase(pRequest) : 0; }

// tables and columns
int CSQLDB::GetTable(CDBTableDef& table, unsigned int nFlags) { return m_plugin ? m_plugin->GetTable(table, nFlags) : 0; }
int CSQLDB::CreateTable(CDBTableDef& table) { return m_plugin ? m_plugin->CreateTable(table) : 0; }
int CSQLDB::DropTable(DBTableInfo& table) { return m_plugin ? m_plugin->DropTable(table) : 0; }
int CSQLDB::RenameTable(DBTableInfo& table, const char* pszNewName) { return m_plugin ? m_plugin->RenameTable(table, pszNewName) : 0; }
int CSQLDB::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) { return m_plugin ? m_plugin->UpdateTable(oldTable, newTable) : 0; }
int CSQLDB::UpdateTable(DBTableInfo& table) { return m_plugin ? m_plugin->UpdateTable(table) : 0; }
CString CSQLDB::DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) { return m_plugin ? m_plugin->DumpTable(table, nOption1, nOption2, nOption3) : CString(); }
int CSQLDB::GetColumnInfo(int nColumn, DBTableColumnInfo& column) { return m_plugin ? m_plugin->GetColumnInfo(nColumn, column) : 0; }
int CSQLDB::GetColumnInfo(DBTableColumnInfo& column) { return m_plugin ? m_plugin->GetColumnInfo(column) : 0; }
int CSQLDB::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) { return m_plugin ? m_plugin->CreateColumn(table, column, strPosition) : 0; }
int CSQLDB::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) { return m_plugin ? m_plugin->UpdateColumn(table, pszColumn, newColumn, strPosition) : 0; }
int CSQLDB::DropColumn(DBTableColumnInfo& column) { return m_plugin ? m_plugin->DropColumn(column) : 0; }
CString CSQLDB::GetColDef(DBTableColumnInfo column) { return m_plugin ? m_plugin->GetColDef(column) : CString(); }

// indexes, keys, checks
int CSQLDB::GetIndexInfo(CDBIndexDef& index) { return m_plugin ? m_plugin->GetIndexInfo(index) : 0; }
int CSQLDB::CreateIndex(CDBIndexDef& index) { return m_plugin ? m_plugin->CreateIndex(index) : 0; }
int CSQLDB::DropIndex(DBTableIndexInfo& index) { return m_plugin ? m_plugin->DropIndex(index) : 0; }
int CSQLDB::GetForeignKey(CDBRelationDef& relation) { return m_plugin ? m_plugin->GetForeignKey(relation) : 0; }
int CSQLDB::CreateForeignKey(CDBRelationDef& relation) { return m_plugin ? m_plugin->CreateForeignKey(relation) : 0; }
int CSQLDB::DropForeignKey(CDBRelationDef& relation) { return m_plugin ? m_plugin->DropForeignKey(relation) : 0; }
int CSQLDB::CreateCheckConstraint(DBTableCheckInfo& check) { return m_plugin ? m_plugin->CreateCheckConstraint(check) : 0; }
int CSQLDB::DropCheckConstraint(DBTableCheckInfo& check) { return m_plugin ? m_plugin->DropCheckConstraint(check) : 0; }

// other objects
int CSQLDB::CreateView(DBViewInfo& view) { return m_plugin ? m_plugin->CreateView(view) : 0; }
int CSQLDB::DropView(DBViewInfo& view) { return m_plugin ? m_plugin->DropView(view) : 0; }
int CSQLDB::CreateSequence(DBSequenceInfo& sequence) { return m_plugin ? m_plugin->CreateSequence(sequence) : 0; }
int CSQLDB::DropSequence(DBSequenceInfo& sequence) { return m_plugin ? m_plugin->DropSequence(sequence) : 0; }
int CSQLDB::UpdateSequence(DBSequenceInfo& sequence) { return m_plugin ? m_plugin->UpdateSequence(sequence) : 0; }
int CSQLDB::CreateTrigger(DBTableTriggerInfo& trigger) { return m_plugin ? m_plugin->CreateTrigger(trigger) : 0; }
int CSQLDB::DropTrigger(DBTableTriggerInfo& trigger) { return m_plugin ? m_plugin->DropTrigger(trigger) : 0; }
int CSQLDB::CreateFunction(DBFunctionInfo& function) { return m_plugin ? m_plugin->CreateFunction(function) : 0; }
int CSQLDB::DropFunction(DBFunctionInfo& function) { return m_plugin ? m_plugin->DropFunction(function) : 0; }
int CSQLDB::CreateLanguage(DBLanguageInfo& language) { return m_plugin ? m_plugin->CreateLanguage(language) : 0; }
int CSQLDB::DropLanguage(DBLanguageInfo& language) { return m_plugin ? m_plugin->DropLanguage(language) : 0; }
int CSQLDB::CreateType(DBTypeInfo& type) { return m_plugin ? m_plugin->CreateType(type) : 0; }
int CSQLDB::DropType(DBTypeInfo& type) { return m_plugin ? m_plugin->DropType(type) : 0; }
int CSQLDB::CreateSchema(DBSchemaInfo& schema) { return m_plugin ? m_plugin->CreateSchema(schema) : 0; }
int CSQLDB::DropSchema(DBSchemaInfo& schema) { return m_plugin ? m_plugin->DropSchema(schema) : 0; }
int CSQLDB::CreateDomain(DBDomainInfo& domain) { return m_plugin ? m_plugin->CreateDomain(domain) : 0; }
int CSQLDB::DropDomain(DBDomainInfo& domain) { return m_plugin ? m_plugin->DropDomain(domain) : 0; }
CString CSQLDB::GetDDLInfo(DBDatabaseInfo& database) { return m_plugin ? m_plugin->GetDDLInfo(database) : CString(); }
CString CSQLDB::GetDDLInfo(CDBTableDef& table) { return m_plugin ? m_plugin->GetDDLInfo(table) : CString(); }
CString CSQLDB::GetDDLInfo(DBDomainInfo& domain) { return m_plugin ? m_plugin->GetDDLInfo(domain) : CString(); }
CString CSQLDB::GetDDLInfo(DBFunctionInfo& function) { return m_plugin ? m_plugin->GetDDLInfo(function) : CString(); }
CString CSQLDB::GetDDLInfo(DBSchemaInfo& schema) { return m_plugin ? m_plugin->GetDDLInfo(schema) : CString(); }
CString CSQLDB::GetDDLInfo(DBSequenceInfo& sequence) { return m_plugin ? m_plugin->GetDDLInfo(sequence) : CString(); }
CString CSQLDB::GetDDLInfo(DBTypeInfo& type) { return m_plugin ? m_plugin->GetDDLInfo(type) : CString(); }
CString CSQLDB::GetDDLInfo(DBViewInfo& view) { return m_plugin ? m_plugin->GetDDLInfo(view) : CString(); }
CString CSQLDB::GetDDLInfo(DBUserInfo& user) { return m_plugin ? m_plugin->GetDDLInfo(user) : CString(); }
CString CSQLDB::GetDDLInfo(DBGroupInfo& group) { return m_plugin ? m_plugin->GetDDLInfo(group) : CString(); }
CString CSQLDB::GetDDLInfo(DBTableCheckInfo& check) { return m_plugin ? m_plugin->GetDDLInfo(check) : CString(); }
CString CSQLDB::GetDDLInfo(CDBIndexDef& index) { return m_plugin ? m_plugin->GetDDLInfo(index) : CString(); }
CString CSQLDB::GetDDLInfo(DBTableTriggerInfo& trigger) { return m_plugin ? m_plugin->GetDDLInfo(trigger) : CString(); }
CString CSQLDB::GetDDLInfo(CDBRelationDef& relation) { return m_plugin ? m_plugin->GetDDLInfo(relation) : CString(); }
CString CSQLDB::GetDDLInfo(DBLanguageInfo& language) { return m_plugin ? m_plugin->GetDDLInfo(language) : CString(); }

// users and groups
int CSQLDB::CreateUser(DBUserInfo& user) { return m_plugin ? m_plugin->CreateUser(user) : 0; }
int CSQLDB::DropUser(DBUserInfo& user) { return m_plugin ? m_plugin->DropUser(user) : 0; }
int CSQLDB::UserExist(const char* pszUser, const char* pszHost) { return m_plugin ? m_plugin->UserExist(pszUser, pszHost) : 0; }
int CSQLDB::ChangePassword(const char* pszUser, const char* pszPassword) { return m_plugin ? m_plugin->ChangePassword(pszUser, pszPassword) : 0; }
int CSQLDB::GetUserInfo(CDBUserInfo& user) { return m_plugin ? m_plugin->GetUserInfo(user) : 0; }
int CSQLDB::SetUserInfo(CDBUserInfo& user) { return m_plugin ? m_plugin->SetUserInfo(user) : 0; }
int CSQLDB::GetPrivilegeInfo(DBUserPrivilegeInfo& request) { return m_plugin ? m_plugin->GetPrivilegeInfo(request) : 0; }
int CSQLDB::GetPrivilegeInfo(CDBUserInfo& user) { return m_plugin ? m_plugin->GetPrivilegeInfo(user) : 0; }
int CSQLDB::CreateGroup(DBGroupInfo& group) { return m_plugin ? m_plugin->CreateGroup(group) : 0; }
int CSQLDB::DropGroup(DBGroupInfo& group) { return m_plugin ? m_plugin->DropGroup(group) : 0; }
int CSQLDB::UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) { return m_plugin ? m_plugin->UpdateGroup(group, pszUser, bAdd) : 0; }
int CSQLDB::ListGroupUsers(DBGroupInfo& group) { return m_plugin ? m_plugin->ListGroupUsers(group) : 0; }
int CSQLDB::ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) { return m_plugin ? m_plugin->ListGroup(pszGroup, pUsers) : 0; }

// queries and rows
int CSQLDB::Query(CDBQuery& query) { return m_plugin ? m_plugin->Query(query) : 0; }
int CSQLDB::HasResults(void* pResult) { return m_plugin ? m_plugin->HasResults(pResult) : 0; }
unsigned long CSQLDB::NumRows(void* pResult) { return m_plugin ? m_plugin->NumRows(pResult) : 0; }
unsigned int CSQLDB::NumFields(void* pResult) { return m_plugin ? m_plugin->NumFields(pResult) : 0; }
int CSQLDB::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) { return m_plugin ? m_plugin->FetchFieldInfo(pResult, column, nField) : 0; }
int CSQLDB::FetchRow(void* pResult, CDBRSetRow& row) { return m_plugin ? m_plugin->FetchRow(pResult, row) : 0; }
void CSQLDB::RowSeek(void* pResult, unsigned int nRow) { if (m_plugin) m_plugin->RowSeek(pResult, nRow); }
unsigned long CSQLDB::RowsRead(void* pResult, int* pbComplete)
{
    if (m_plugin)
        return m_plugin->RowsRead(pResult, pbComplete);
    if (pbComplete)
        *pbComplete = 1;
    return 0;
}
int CSQLDB::ReadAhead(void* pResult, unsigned long nRows) { return m_plugin ? m_plugin->ReadAhead(pResult, nRows) : 0; }
void CSQLDB::FreeResult(void* pResult) { if (m_plugin) m_plugin->FreeResult(pResult); }
CString CSQLDB::EscapeString(CString strText) { return m_plugin ? m_plugin->EscapeString(strText) : CString(); }
int CSQLDB::InsertRow(CDBRSetRow& row) { return m_plugin ? m_plugin->InsertRow(row) : 0; }
int CSQLDB::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) { return m_plugin ? m_plugin->UpdateRow(row, change) : 0; }
int CSQLDB::UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) { return m_plugin ? m_plugin->UpdateRow(oldRow, newRow) : 0; }
int CSQLDB::DropRow(CDBRSetRow& row) { return m_plugin ? m_plugin->DropRow(row) : 0; }
CString CSQLDB::GetInsertRow(CDBRSetRow& row) { return m_plugin ? m_plugin->GetInsertRow(row) : CString(); }
CString CSQLDB::GetLastSQL() { return m_plugin ? m_plugin->GetLastSQL() : CString(); }
int CSQLDB::BulkLoad(DBBulkLoad& load) { return m_plugin ? m_plugin->BulkLoad(load) : 0; }

// transactions
void CSQLDB::Begin() { if (m_plugin) m_plugin->Begin(); }
void CSQLDB::Commit() { if (m_plugin) m_plugin->Commit(); }
void CSQLDB::RollBack() { if (m_plugin) m_plugin->RollBack(); }
