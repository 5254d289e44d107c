#include "drivers/DBApiBase.h"

#include "base/Assert.h"

#include <climits>
#include <cstdint>

CDBApiBase::CDBApiBase()
{
    m_LoginInfo.Type = -1;
}

CDBApiBase::~CDBApiBase() = default;

int CDBApiBase::GetPrivilegeInfo(DBUserPrivilegeInfo& request) { return 0; }
int CDBApiBase::GetPrivilegeInfo(CDBUserInfo& user) { return 0; }
int CDBApiBase::ExecuteTool(DBExtraTools& tool) { return 0; }
int CDBApiBase::SetUserInfo(CDBUserInfo& user) { return 0; }
int CDBApiBase::GetUserInfo(CDBUserInfo& user) { return 0; }

CString CDBApiBase::GetDDLInfo(DBDatabaseInfo& database) { return CString(); }
CString CDBApiBase::GetDDLInfo(CDBTableDef& table) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBDomainInfo& domain) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBFunctionInfo& function) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBSchemaInfo& schema) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBSequenceInfo& sequence) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBTypeInfo& type) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBViewInfo& view) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBUserInfo& user) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBGroupInfo& group) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBTableCheckInfo& check) { return CString(); }
CString CDBApiBase::GetDDLInfo(CDBIndexDef& index) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBTableTriggerInfo& trigger) { return CString(); }
CString CDBApiBase::GetDDLInfo(CDBRelationDef& relation) { return CString(); }
CString CDBApiBase::GetDDLInfo(DBLanguageInfo& language) { return CString(); }

int CDBApiBase::UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) { return 1; }
int CDBApiBase::UpdateTable(DBTableInfo& table) { return 1; }
int CDBApiBase::DropDomain(DBDomainInfo& domain) { return 0; }
int CDBApiBase::CreateDomain(DBDomainInfo& domain) { return 0; }
int CDBApiBase::DropSchema(DBSchemaInfo& schema) { return 1; }
int CDBApiBase::CreateSchema(DBSchemaInfo& schema) { return 1; }
int CDBApiBase::GetServerInfo(CDBServer& server, unsigned int nFlags) { return 1; }
int CDBApiBase::GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) { return 1; }
int CDBApiBase::DropCheckConstraint(DBTableCheckInfo& check) { return 1; }
int CDBApiBase::CreateCheckConstraint(DBTableCheckInfo& check) { return 1; }

CString CDBApiBase::GetLastSQL() { return CString(); }
void CDBApiBase::RollBack() {}
void CDBApiBase::Commit() {}
void CDBApiBase::Begin() {}
CString CDBApiBase::GetInsertRow(CDBRSetRow& row) { return CString(); }
int CDBApiBase::DropRow(CDBRSetRow& row) { return 1; }
int CDBApiBase::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) { return 1; }
int CDBApiBase::UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) { return 1; }
int CDBApiBase::InsertRow(CDBRSetRow& row) { return 1; }

int CDBApiBase::DropForeignKey(CDBRelationDef& relation) { return 1; }
int CDBApiBase::CreateForeignKey(CDBRelationDef& relation) { return 1; }
int CDBApiBase::GetForeignKey(CDBRelationDef& relation) { return 1; }
int CDBApiBase::GetTable(CDBTableDef& table, unsigned int nFlags) { return 1; }
int CDBApiBase::DropView(DBViewInfo& view) { return 1; }
int CDBApiBase::CreateView(DBViewInfo& view) { return 1; }
int CDBApiBase::DropType(DBTypeInfo& type) { return 0; }
int CDBApiBase::CreateType(DBTypeInfo& type) { return 0; }
int CDBApiBase::DropLanguage(DBLanguageInfo& language) { return 1; }
int CDBApiBase::CreateLanguage(DBLanguageInfo& language) { return 1; }
int CDBApiBase::DropFunction(DBFunctionInfo& function) { return 1; }
int CDBApiBase::CreateFunction(DBFunctionInfo& function) { return 1; }
int CDBApiBase::DropTrigger(DBTableTriggerInfo& trigger) { return 1; }
int CDBApiBase::CreateTrigger(DBTableTriggerInfo& trigger) { return 1; }

int CDBApiBase::ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) { return 0; }
int CDBApiBase::ListGroupUsers(DBGroupInfo& group) { return 1; }
int CDBApiBase::UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) { return 1; }
int CDBApiBase::DropGroup(DBGroupInfo& group) { return 1; }
int CDBApiBase::CreateGroup(DBGroupInfo& group) { return 1; }
int CDBApiBase::UpdateSequence(DBSequenceInfo& sequence) { return 1; }
int CDBApiBase::DropSequence(DBSequenceInfo& sequence) { return 1; }
int CDBApiBase::CreateSequence(DBSequenceInfo& sequence) { return 1; }

DBEngineInfo* CDBApiBase::GetDBEngine() { return &m_EngineInfo; }
CString CDBApiBase::GetErrorMessage() { return m_strMessage; }
int CDBApiBase::IsConnected() { return m_bConnected; }
CArray<DEF_PRIVILEGE>* CDBApiBase::GetPrivileges() { return nullptr; }
void CDBApiBase::GetTableTypes(CStringArray* pTypes) {}
unsigned long CDBApiBase::GetAutoNumber() { return 0; }
CString CDBApiBase::GetActiveDatabase() { return m_strActiveDatabase; }
int CDBApiBase::HasResults(void* pResult) { return 0; }
CString CDBApiBase::DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) { return CString(); }
int CDBApiBase::DumpDatabase(CDBExport* pRequest) { return 1; }
CString CDBApiBase::GetServerTypeStr() { return CString(); }
int CDBApiBase::GetServerType() { return m_LoginInfo.Type; }

int CDBApiBase::CreateIndex(CDBIndexDef& index) { return 1; }
int CDBApiBase::UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) { return 1; }
int CDBApiBase::CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) { return 1; }
int CDBApiBase::CreateTable(CDBTableDef& table) { return 1; }

void CDBApiBase::FreeResult(void* pResult) {}
unsigned int CDBApiBase::NumFields(void* pResult) { return 0; }
unsigned long CDBApiBase::NumRows(void* pResult) { return 0; }
int CDBApiBase::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) { return 1; }
int CDBApiBase::FetchRow(void* pResult, CDBRSetRow& row) { return 0; }

int CDBApiBase::GetIndexInfo(CDBIndexDef& index) { return 1; }
int CDBApiBase::GetColumnInfo(int nColumn, DBTableColumnInfo& column) { return 1; }
int CDBApiBase::GetColumnInfo(DBTableColumnInfo& column) { return 1; }
CString CDBApiBase::EscapeString(CString strText) { return CString(); }
CString CDBApiBase::GetColDef(DBTableColumnInfo column) { return CString(); }
int CDBApiBase::ChangePassword(const char* pszUser, const char* pszPassword) { return 1; }
int CDBApiBase::UserExist(const char* pszUser, const char* pszHost) { return 1; }
int CDBApiBase::CreateUser(DBUserInfo& user) { return 0; }
void CDBApiBase::RowSeek(void* pResult, unsigned int nRow) {}
CString CDBApiBase::GetCLientInfo() { return CString(); }

int CDBApiBase::DropUser(DBUserInfo& user) { return 1; }
unsigned int CDBApiBase::CountDB() { return 0; }
int CDBApiBase::RenameTable(DBTableInfo& table, const char* pszNewName) { return 1; }
int CDBApiBase::DropColumn(DBTableColumnInfo& column) { return 1; }
int CDBApiBase::DropIndex(DBTableIndexInfo& index) { return 1; }
int CDBApiBase::DropTable(DBTableInfo& table) { return 1; }
int CDBApiBase::CreateDB(DBDatabaseInfo& database) { return 1; }
int CDBApiBase::DropDB(DBDatabaseInfo& database) { return 1; }
int CDBApiBase::Query(CDBQuery& query) { return 0; }
int CDBApiBase::SelectDB(const char* pszName) { return 1; }

void CDBApiBase::Close()
{
    m_bConnected = 0;
}

int CDBApiBase::Connect()
{
    m_bConnected = 0;
    return 0;
}

void CDBApiBase::SetLoginInfo(SERVERID& login)
{
    m_LoginInfo = login;
}

int CDBApiBase::DescribeServer(CDBServer& server, unsigned int nFlags)
{
    if (nFlags & DBSERVER_FILL_VERSION) {
        server.m_nRelease = m_EngineInfo.ServerMajor;
        server.m_nVersion = m_EngineInfo.ServerMinor;
        server.m_nSubVersion = m_EngineInfo.ServerRelease;
        server.m_nDatabases = int(CountDB());
        server.m_nUsers = CountServerUsers();
    }
    if (nFlags & DBSERVER_FILL_DATABASES)
        ListDB(server);
    if (nFlags & DBSERVER_FILL_USERS)
        ListUsers(server);
    if (nFlags & DBSERVER_FILL_GROUPS)
        ListGroups(server);
    if (nFlags & DBSERVER_FILL_INFO)
        FillServerPairs(server);
    if (nFlags & DBSERVER_FILL_ENGINE_TYPES) {
        const int nTypes = EngineTypeCount();
        server.SetEngineTypes(UINT(nTypes));
        for (int i = 0; server.m_pEngineTypes && i < nTypes; ++i)
            server.m_pEngineTypes[i] = EngineType(i);
    }
    if (nFlags & DBSERVER_FILL_TOOLS)
        FillServerTools(server);
    if (nFlags & DBSERVER_FILL_MONITORS)
        FillServerMonitors(server);
    return 1;
}

int CDBApiBase::ListDB(CDBServer& server) { return 1; }
int CDBApiBase::ListUsers(CDBServer& server) { return 1; }
int CDBApiBase::ListGroups(CDBServer& server) { return 1; }
int CDBApiBase::CountServerUsers() { return 0; }
void CDBApiBase::FillServerPairs(CDBServer& server) {}
void CDBApiBase::FillServerTools(CDBServer& server) {}
void CDBApiBase::FillServerMonitors(CDBServer& server) {}

int CDBApiBase::EngineTypeCount() { return 0; }
DBEngineTypeInfo CDBApiBase::EngineType(int nType) { return DBEngineTypeInfo(); }

void CDBApiBase::SetServerTools(CDBServer& server, const ServerToolEntry* pTools, int nTools)
{
    server.SetTools(UINT(nTools));
    for (int i = 0; server.m_pTools && i < nTools; ++i) {
        DBExtraTools& tool = server.m_pTools[i];
        tool.ToolId = pTools[i].Id;
        tool.Command = pTools[i].Command;
        tool.ParameterCaption = pTools[i].Caption;
        tool.ObjectKinds = pTools[i].ObjectKinds;
    }
}

void CDBApiBase::SetServerPairs(CDBServer& server, const std::vector<DBServerInfoItem>& pairs)
{
    server.SetInfo(UINT(pairs.size()));
    for (size_t i = 0; server.m_pInfo && i < pairs.size(); ++i)
        server.m_pInfo[i] = pairs[i];
}

std::vector<DBServerInfoItem> CDBApiBase::OpeningServerPairs(const CString& strModule, const CString& strServerVersion,
                                                             const CString& strClientVersion)
{
    return {
        {"Data Access Object", strModule},
        {"Status", m_bConnected ? "Connected" : "Disconnected"},
        {"Server Version", strServerVersion},
        {"Engine Version", EngineVersionText()},
        {"Client Version", strClientVersion},
    };
}

void CDBApiBase::SetEngineVersion(const DBServerVersion& version)
{
    m_EngineInfo.ServerMajor = version.Major;
    m_EngineInfo.ServerMinor = version.Minor;
    m_EngineInfo.ServerRelease = version.Release;
}

CString CDBApiBase::EngineVersionText() const
{
    CString strVersion;
    strVersion.Format("%d.%d.%d", int(m_EngineInfo.ServerMajor), int(m_EngineInfo.ServerMinor),
                      int(m_EngineInfo.ServerRelease));
    return strVersion;
}

int CDBApiBase::BulkLoad(DBBulkLoad&)
{
    return Refuse("This driver has no bulk load; insert the rows instead.");
}

int CDBApiBase::GetErrorInfo(DBErrorInfo& error)
{
    if (m_LastError.Category == DBERROR_NONE || m_LastError.Message != m_strMessage) {
        error = DBErrorInfo();
        return 0;
    }
    error = m_LastError;
    return 1;
}

// -- results read in blocks ---------------------------------------------------------

CDriverStream* CDBApiBase::StreamOf(void* pResult) { return nullptr; }

unsigned long CDBApiBase::RowsRead(void* pResult, int* pbComplete)
{
    CDriverStream* pStream = StreamOf(pResult);
    if (pbComplete)
        *pbComplete = pStream ? int(pStream->Complete()) : 1;
    return pStream ? (unsigned long)pStream->RowsRead() : NumRows(pResult);
}

int CDBApiBase::ReadAhead(void* pResult, unsigned long nRows)
{
    CDriverStream* pStream = StreamOf(pResult);
    return !pStream || ReadStream(*pStream, nRows == ULONG_MAX ? SIZE_MAX : size_t(nRows)) ? 1 : 0;
}

bool CDBApiBase::ReadStream(CDriverStream& stream, size_t nRows)
{
    if (stream.Failed()) {
        if (stream.RowsRead() >= nRows)
            return true;
        m_strMessage = stream.m_strError;
        m_LastError = stream.m_Error;
        return false;
    }
    const bool bRead = stream.ReadUntil(nRows);
    if (!bRead) {
        stream.m_strError = m_strMessage;
        stream.m_Error = m_LastError;
    }
    if (stream.Complete() && m_pOpenStream == &stream) {
        StreamEnded();
        // The stream's error stays the one reported.
        if (!bRead) {
            m_strMessage = stream.m_strError;
            m_LastError = stream.m_Error;
        }
    }
    return bRead;
}

void CDBApiBase::StreamEnded()
{
    m_pOpenStream = nullptr;
    const int nEnd = m_nDeferredEnd;
    m_nDeferredEnd = 0;
    if (nEnd)
        EndTransactionNow(nEnd == 1);
}

bool CDBApiBase::DeferEndOfTransaction(bool bCommit)
{
    if (!m_pOpenStream)
        return false;
    if (!m_pOpenStream->m_bOutsideTransaction) {
        // A COMMIT after a ROLLBACK asked for first would end nothing more.
        if (m_nDeferredEnd == 0)
            m_nDeferredEnd = bCommit ? 1 : 2;
    }
    m_strMessage.Empty();
    return true;
}

void CDBApiBase::EndTransactionNow(bool bCommit) {}

void CDBApiBase::OpenStream(CDriverStream& stream)
{
    OSTREL_ASSERT(!m_pOpenStream);  // the statement that made it settled the one before
    if (!stream.Complete())
        m_pOpenStream = &stream;
}

void CDBApiBase::SettleOpenStream()
{
    if (!m_pOpenStream)
        return;
    // The statement about to run reports its own outcome; an error that
    // ended the stream stays with the stream's rows.
    const CString strMessage = m_strMessage;
    const DBErrorInfo error = m_LastError;
    ReadStream(*m_pOpenStream, SIZE_MAX);
    if (m_pOpenStream)
        StreamEnded();
    m_strMessage = strMessage;
    m_LastError = error;
}

void CDBApiBase::ForgetStream(CDriverStream& stream)
{
    if (m_pOpenStream == &stream) {
        stream.Abandon();
        StreamEnded();
    }
}

int CDBApiBase::Fail(int nCategory, const CString& strMessage, int nNumber, const char* pszSqlState)
{
    m_strMessage = strMessage;
    m_LastError.Category = nCategory;
    m_LastError.Number = nNumber;
    m_LastError.SqlState = pszSqlState ? pszSqlState : "";
    m_LastError.Message = strMessage;
    if (nCategory == DBERROR_STATEMENT || nCategory == DBERROR_TRANSACTION)
        m_LastError.Statement = m_strLastSQL;
    else
        m_LastError.Statement.Empty();
    return 0;
}

void CDBApiBase::RestateError(const CString& strMessage)
{
    if (m_LastError.Category != DBERROR_NONE && m_LastError.Message == m_strMessage)
        m_LastError.Message = strMessage;
    m_strMessage = strMessage;
}

int CDBApiBase::RunRecorded(CString& strRecordSQL, const CString& strSQL, const char* pszDone, const char* pszName,
                            const char* pszShown)
{
    strRecordSQL = RecordPrefix() + (pszShown ? CString(pszShown) : strSQL);
    if (!RunStatement(strSQL, pszShown))
        return 0;
    m_strMessage.Format(pszDone, pszName);
    return 1;
}

CString CDBApiBase::RecordPrefix() const { return CString(); }
int CDBApiBase::RunStatement(const CString&, const char*) { return Refuse("The driver runs no statements."); }

void CDBApiBase::DescribeTableParts(CDBTableDef& table, unsigned int nFlags)
{
    if (nFlags & DBTABLE_FILL_INDEXES)
        ListIndexes(table);
    if (nFlags & DBTABLE_FILL_CHECKS)
        ListChecks(table);
    if (nFlags & DBTABLE_FILL_FOREIGN_KEYS)
        ListForeignKeys(table);
    if (nFlags & DBTABLE_FILL_TRIGGERS)
        ListTriggers(table);
}

int CDBApiBase::ListIndexes(CDBTableDef&) { return 1; }
int CDBApiBase::ListChecks(CDBTableDef&) { return 1; }
int CDBApiBase::ListForeignKeys(CDBTableDef&) { return 1; }
int CDBApiBase::ListTriggers(CDBTableDef&) { return 1; }

int CDBApiBase::Refuse(const char* pszText)
{
    Fail(DBERROR_STATEMENT, pszText);
    m_LastError.Statement.Empty();  // nothing was sent
    return 0;
}
