// The driver object, its connections, and how statements are sent.
#include "Driver.h"

#include "base/Assert.h"

#include "SqlText.h"
#include "drivers/SqlState.h"
#include "drivers/Toolkit.h"
#include "TypeTable.h"

#include <cctype>
#include <cstdio>
#include <iterator>
#include <new>

using namespace brennet;

namespace {

const char kNoConnection[] = "No Connection to a PostgreSQL Server Open!";
// The standard client codes where libpq fails without a word of the server.
const char kCannotConnect[] = "08001";
const char kConnectionLost[] = "08006";
const char kInFailedTransaction[] = "25P02";
const char kTransactionLost[] =
    "The connection to the server was lost; the server rolled the open transaction back.";

// Notices ("there is no transaction in progress", "drop cascades to ...")
// are the server talking to a terminal; a workbench has none.
void IgnoreNotice(void*, const char*) {}

CString TrimmedError(const char* pszError)
{
    CString text(pszError);
    text.TrimRight();
    return text;
}

} // namespace

extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
{
    return new (std::nothrow) CDBOBJ;
}

CDBOBJ::CDBOBJ()
{
    m_EngineInfo.ObjectCaps = DBCAP_QUERIES | DBCAP_TRIGGERS | DBCAP_ENCODINGS | DBCAP_OWNERS | DBCAP_GROUPS |
                              DBCAP_USERS | DBCAP_LANGUAGES | DBCAP_CHECKS | DBCAP_FOREIGN_KEYS | DBCAP_RESERVED_200 |
                              DBCAP_INDEXES | DBCAP_SEQUENCES | DBCAP_DOMAINS | DBCAP_TYPES | DBCAP_FUNCTIONS |
                              DBCAP_VIEWS | DBCAP_TABLES | DBCAP_SCHEMAS | DBCAP_DATABASES;
    m_EngineInfo.FeatureCaps = DBFEAT_ADD_COLUMN | DBFEAT_EXTRA_TOOLS | DBFEAT_TRANSACTIONS | DBFEAT_ROW_OFFSET |
                               DBFEAT_ROW_LIMIT | DBFEAT_RENAME_TABLE | DBFEAT_RENAME_COLUMN | DBFEAT_RESERVED_400 |
                               DBFEAT_RESERVED_200 | DBFEAT_RESERVED_100 | DBFEAT_EXTERNAL_FUNCTIONS |
                               DBFEAT_TABLE_PRIVILEGES | DBFEAT_DATABASE_PRIVILEGES;
    m_EngineInfo.NewColumnProps = DBCOLPROP_PRIMARY_KEY | DBCOLPROP_CHECK_ALT | DBCOLPROP_COMMENT | DBCOLPROP_DEFAULT |
                                  DBCOLPROP_NOT_NULL | DBCOLPROP_DECIMALS | DBCOLPROP_SIZE | DBCOLPROP_TYPE |
                                  DBCOLPROP_NAME;
    m_EngineInfo.ChangedColumnProps = DBCOLPROP_CHECK_ALT | DBCOLPROP_DEFAULT | DBCOLPROP_NOT_NULL | DBCOLPROP_NAME;
    m_EngineInfo.CommentPrefix = "--";
    m_EngineInfo.IdentifierFormat = "\"%s\"";
    m_EngineInfo.DefaultColumnType = EngineTypeInfo(PGTYPE_CODE_VARCHAR);

    m_TableTypes.Add("Table");

    // Privileges on tables hold for the database's tables, or one table;
    // the role attributes for the whole server.
    const int kOnTables = DBPRIVSCOPE_DATABASE | DBPRIVSCOPE_TABLE;
    static const PrivilegeEntry kPrivileges[] = {
        {"SELECT", 1, kOnTables}, {"INSERT", 2, kOnTables}, {"UPDATE", 4, kOnTables}, {"DELETE", 8, kOnTables},
        {"RULE", 16, kOnTables}, {"REFERENCES", 32, kOnTables}, {"TRIGGER", 64, kOnTables},
        {"CREATEDB", 128, DBPRIVSCOPE_SERVER}, {"CREATEUSER", 256, DBPRIVSCOPE_SERVER},
    };
    AddPrivileges(m_Privileges, kPrivileges, int(std::size(kPrivileges)));

    m_LoginInfo.Type = DBENGINE_POSTGRESQL;
    m_nFetchPosition = -1;
    m_nFetchLimit = -1;
}

// The owner is meant to Close first; connections and results still open
// are finished here all the same, since nobody else can reach them.
CDBOBJ::~CDBOBJ()
{
    for (auto& [pBytes, pResult] : m_BinaryValues)
        PQfreemem(pBytes);
    m_Results.clear();
    // The connections close with m_Connections.
}

// -- connecting ---------------------------------------------------------------

void CDBOBJ::ApplySessionSettings(PGconn* pConn)
{
    PQsetNoticeProcessor(pConn, IgnoreNotice, nullptr);
    if (!m_LoginInfo.Encode.IsEmpty())
        PQsetClientEncoding(pConn, m_LoginInfo.Encode);
    // Literals are escaped for this setting (the default from 9.1 on).
    if (PQserverVersion(pConn) >= 80200) {
        PGresult* pResult = PQexec(pConn, "SET standard_conforming_strings = on");
        PQclear(pResult);
    }
}

int CDBOBJ::Connect()
{
    m_bConnected = 0;
    m_nResultStatus = 0;
    m_EngineInfo.ServerMajor = m_LoginInfo.Release;
    m_EngineInfo.ServerMinor = m_LoginInfo.Version;
    m_EngineInfo.ServerRelease = m_LoginInfo.SubVersion;

    // Without a database the server's maintenance database serves. It used
    // to be template1, but a session there keeps CREATE DATABASE from
    // copying it; servers from 8.1 on have "postgres" for the purpose.
    const bool bDefaultDatabase = m_LoginInfo.Database.IsEmpty();
    CString strDatabase = bDefaultDatabase ? CString("postgres") : m_LoginInfo.Database;
    std::snprintf(m_szPort, sizeof m_szPort, "%d", m_LoginInfo.Port);

    auto open = [&](const char* pszDatabase) {
        // The parameters go in by name: PQsetdbLogin would read a database
        // name holding "=" as a whole connection string.
        const char* keys[] = {"host", "port", "dbname", "user", "password",
                              "connect_timeout", "fallback_application_name", nullptr};
        const char* values[] = {m_LoginInfo.Host.IsEmpty() ? nullptr : m_LoginInfo.Host.GetString(),
                                m_LoginInfo.Port > 0 ? m_szPort : nullptr,
                                pszDatabase,
                                m_LoginInfo.User.IsEmpty() ? nullptr : m_LoginInfo.User.GetString(),
                                m_LoginInfo.Password.IsEmpty() ? nullptr : m_LoginInfo.Password.GetString(),
                                "10",
                                "Ostrel",
                                nullptr};
        return PQconnectdbParams(keys, values, 0);
    };

    PgConn connection(open(strDatabase));
    if (PQstatus(connection.get()) == CONNECTION_BAD && bDefaultDatabase) {
        strDatabase = "template1";
        connection.reset(open(strDatabase));
    }
    if (!connection || PQstatus(connection.get()) == CONNECTION_BAD) {
        return Fail(DBERROR_CONNECTION,
                    connection ? TrimmedError(PQerrorMessage(connection.get())) : CString("Out of memory."), 0,
                    kCannotConnect);
    }

    m_LoginInfo.Database = strDatabase;
    m_pConn = connection.get();
    m_Connections.push_back(OpenConnection{strDatabase, std::move(connection)});
    ApplySessionSettings(m_pConn);
    m_bConnected = 1;
    m_strActiveDatabase = strDatabase;

    if (m_LoginInfo.Release == 0 && m_LoginInfo.Version == 0 && m_LoginInfo.SubVersion == 0) {
        DBServerVersion version;
        GetServerVersion(version);
        SetEngineVersion(version);
    }
    m_nServerVersion = m_EngineInfo.ServerRelease + m_EngineInfo.ServerMinor * 100 +
                       m_EngineInfo.ServerMajor * 10000;
    m_strMessage = "Connection Successful";

    if (CheckVersion(7, 3, 0) < 0)
        m_EngineInfo.ObjectCaps &= ~DWORD(DBCAP_SCHEMAS | DBCAP_DOMAINS);
    else
        m_EngineInfo.ObjectCaps |= DBCAP_SCHEMAS | DBCAP_DOMAINS;
    return 1;
}

void CDBOBJ::FinishConnection(OpenConnection& open)
{
    for (auto& [pResult, pInfo] : m_Results) {
        if (pInfo->Connection == open.Connection.get()) {
            // The rows read stay; the rest goes with the connection.
            ForgetStream(*pInfo);
            pInfo->Connection = nullptr;
        }
    }
    if (m_pCopyConn == open.Connection.get())
        m_pCopyConn = nullptr;
    open.Connection.reset();
}

void CDBOBJ::Close()
{
    for (OpenConnection& open : m_Connections)
        FinishConnection(open);
    m_Connections.clear();
    m_pConn = nullptr;
    m_bConnected = 0;
    m_bTransactionLost = false;
    m_strMessage = "Database Connection Closed";
}

int CDBOBJ::SelectDB(const char* pszName)
{
    // A record that names no database means the current one.
    CString strName(pszName);
    if (strName.IsEmpty())
        strName = m_strActiveDatabase;
    if (strName == m_strActiveDatabase && m_pConn) {
        m_strMessage.Format("Database %s is already in use.", strName);
        return 1;
    }
    for (OpenConnection& open : m_Connections) {
        if (open.Database == strName) {
            m_pConn = open.Connection.get();
            m_strActiveDatabase = strName;
            m_strMessage.Format("Database \"%s\" is now in Use.", strName);
            return 1;
        }
    }

    CString strLoginDatabase = m_LoginInfo.Database;
    PGconn* pPrevious = m_pConn;
    CString strPreviousDatabase = m_strActiveDatabase;
    int bWasConnected = m_bConnected;
    // Connect starts from the login's version, which is 0 when the server's
    // own was found: a refused switch must not leave the session looking
    // like a server before schemas.
    const DBEngineInfo previousEngine = m_EngineInfo;
    const int nPreviousServerVersion = m_nServerVersion;
    m_LoginInfo.Database = strName;
    if (!Connect()) {
        CString strReason = m_strMessage;
        m_LoginInfo.Database = strLoginDatabase;
        m_pConn = pPrevious;
        m_strActiveDatabase = strPreviousDatabase;
        m_bConnected = bWasConnected;
        m_EngineInfo = previousEngine;
        m_nServerVersion = nPreviousServerVersion;
        CString strMessage;
        strMessage.Format("There was an error connecting to \"%s\"", strName);
        if (!strReason.IsEmpty())
            strMessage += "\n" + strReason;
        RestateError(strMessage);
        return 0;
    }
    m_LoginInfo.Database = strLoginDatabase;
    m_strActiveDatabase = strName;
    m_strMessage.Format("Database %s is now in Use.", strName);
    return 1;
}

// -- versions -------------------------------------------------------------------

int CDBOBJ::CheckVersion(int nMajor, int nMinor, int nRelease)
{
    return CompareVersion(m_EngineInfo, nMajor, nMinor, nRelease);
}

// "PostgreSQL 15.18 (Debian 15.18-0+deb12u1) on x86_64-pc-linux-gnu, ...":
// the version is the first run of digits and points. Stripping every other
// character from the text before "on", as older drivers did, runs the
// distributor's own version numbers into it.
int CDBOBJ::GetServerVersion(DBServerVersion& version)
{
    version = ParseVersionText(GetServerVersion());
    return 1;
}

CString CDBOBJ::GetServerVersion()
{
    if (!m_bConnected || !m_pConn)
        return "Unknown";
    PgResult result = Select("SELECT version()");
    if (!result || Rows(result) == 0)
        return "Unknown";
    return Value(result, 0, 0);
}

int CDBOBJ::LiveServerVersion()
{
    if (m_pConn) {
        int nVersion = PQserverVersion(m_pConn);
        if (nVersion > 0)
            return nVersion;
    }
    return m_nServerVersion;
}

bool CDBOBJ::HasSchemas()
{
    return CheckVersion(7, 3, 0) >= 0;
}

CString CDBOBJ::MaintenanceDatabase()
{
    return LiveServerVersion() >= 80100 ? "postgres" : "template1";
}

// A login to the maintenance database stands for the whole server; a login
// to any other database for that database alone.
bool CDBOBJ::IsServerWideLogin()
{
    const CString& db = m_LoginInfo.Database;
    return db.IsEmpty() || db == "template1" || db == MaintenanceDatabase();
}

CString CDBOBJ::GetClientEncoding()
{
    if (!m_pConn)
        return CString();
    return pg_encoding_to_char(PQclientEncoding(m_pConn));
}

CString CDBOBJ::GetDefaultSchema()
{
    if (!HasSchemas())
        return CString();
    PgResult result = Select("SELECT CURRENT_SCHEMA()");
    return Rows(result) ? CString(Value(result, 0, 0)) : CString();
}

void CDBOBJ::ResolveSchema(CString& strSchema)
{
    if (strSchema.IsEmpty() && HasSchemas())
        strSchema = GetDefaultSchema();
}

CString CDBOBJ::SchemaQualified(const CString& strSchema, const CString& strName)
{
    return QualifiedName(HasSchemas() ? strSchema : CString(), strName);
}

CString CDBOBJ::QuoteObject(CString strName)
{
    CString quoted;
    quoted.Format(m_EngineInfo.IdentifierFormat, IdentBody(strName));
    return quoted;
}

CString CDBOBJ::Lit(const char* pszText)
{
    return LiteralBody(m_pConn, pszText);
}

CString CDBOBJ::EscapeString(CString strText)
{
    return LiteralBody(m_pConn, strText);
}

void CDBOBJ::AppendStatement(CString& strLog, const CString& strStatement)
{
    if (strLog.IsEmpty())
        strLog = "(PostgreSQL) " + strStatement;
    else
        strLog += "\n\n" + strStatement;
}

// -- statements -------------------------------------------------------------------

// A connection the server dropped (a restart, an idle timeout) is opened
// again before the next statement, so only the statement that found it
// gone fails. A transaction that was open on it is gone with it; the
// statements that would run in it are refused until the caller ends it.
bool CDBOBJ::EnsureConnection()
{
    // A result still on its way holds the connection: its rest is read
    // first, so that its rows stay whole and the statement can be sent.
    SettleOpenStream();
    if (!m_pConn) {
        Fail(DBERROR_CONNECTION, kNoConnection);
        return false;
    }
    if (PQstatus(m_pConn) == CONNECTION_OK)
        return true;
    PQreset(m_pConn);
    if (PQstatus(m_pConn) != CONNECTION_OK) {
        Fail(DBERROR_CONNECTION, TrimmedError(PQerrorMessage(m_pConn)), 0, kConnectionLost);
        return false;
    }
    ApplySessionSettings(m_pConn);
    return true;
}

PgResult CDBOBJ::Exec(const CString& strSQL, const char* pszShown)
{
    if (m_pCopyConn)  // a statement ends the bulk load left open, which then fails
        AbandonCopy();
    m_strLastSQL = pszShown ? CString(pszShown) : strSQL;
    // After a lost transaction nothing runs until the caller ends it: a
    // statement on the new connection would run outside the transaction the
    // caller believes open.
    if (!EnsureConnection() || RefuseAfterLostTransaction())
        return PgResult();
    OSTREL_ASSERT(PQstatus(m_pConn) == CONNECTION_OK);
    const PGTransactionStatusType before = PQtransactionStatus(m_pConn);
    PgResult result(PQexec(m_pConn, strSQL));
    if (PQstatus(m_pConn) == CONNECTION_BAD &&
        (before == PQTRANS_INTRANS || before == PQTRANS_INERROR))
        m_bTransactionLost = true;
    if (!result)
        FailWith(nullptr);
    m_nResultStatus = result ? int(PQresultStatus(result.get())) : 0;
    return result;
}

bool CDBOBJ::ResultFailed(const PgResult& result)
{
    if (!result)
        return true;
    ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return false;
    FailWith(result.get());
    return true;
}

// The one place a server's or the client library's error becomes the
// driver's: the SQLSTATE the server sent, or the standard client code of a
// connection that is gone.
int CDBOBJ::FailWith(const PGresult* pResult)
{
    const CString strText = TrimmedError(pResult ? PQresultErrorMessage(pResult) : PQerrorMessage(m_pConn));
    const char* pszState = pResult ? PQresultErrorField(pResult, PG_DIAG_SQLSTATE) : nullptr;
    if (m_pConn && PQstatus(m_pConn) == CONNECTION_BAD)
        return Fail(DBERROR_CONNECTION, strText, 0, pszState ? pszState : kConnectionLost);
    if (!pszState)
        return Fail(DBERROR_STATEMENT, strText);
    return Fail(SqlStateCategory(pszState), strText, 0, pszState);
}

int CDBOBJ::Run(const CString& strSQL, const CString& strSuccess, const char* pszShown)
{
    PgResult result = Exec(strSQL, pszShown);
    if (!result)
        return 0;
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        if (*PQresultErrorMessage(result.get()))
            return FailWith(result.get());
        CString strMessage;
        strMessage.Format("The server did not run the statement as a command:\n\t%s", m_strLastSQL);
        return Fail(DBERROR_STATEMENT, strMessage);
    }
    m_strMessage = strSuccess;
    return 1;
}

CString CDBOBJ::RecordPrefix() const
{
    return "(PostgreSQL) ";
}

int CDBOBJ::RunStatement(const CString& strSQL, const char* pszShown)
{
    return Run(strSQL, CString(), pszShown);
}

PgResult CDBOBJ::Select(const CString& strSQL)
{
    PgResult result = Exec(strSQL);
    if (!result)
        return PgResult();
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        FailWith(result.get());
        return PgResult();
    }
    m_strMessage.Empty();
    return result;
}

// -- transactions -----------------------------------------------------------------
//
// A COMMIT of a transaction that already failed comes back as a completed
// command tagged "ROLLBACK": that is a failure too.

void CDBOBJ::Begin()
{
    PgResult result = Exec("BEGIN");
    if (!ResultFailed(result))
        m_strMessage.Empty();
}

void CDBOBJ::Commit()
{
    if (m_bTransactionLost) {
        m_bTransactionLost = false;
        Fail(DBERROR_TRANSACTION, kTransactionLost, 0, kConnectionLost);
        return;
    }
    if (DeferEndOfTransaction(true)) {
        m_strLastSQL = "COMMIT";
        return;
    }
    EndTransactionNow(true);
}

void CDBOBJ::EndTransactionNow(bool bCommit)
{
    if (!bCommit) {
        PgResult result = Exec("ROLLBACK");
        if (!ResultFailed(result))
            m_strMessage.Empty();
        return;
    }
    PgResult result = Exec("COMMIT");
    if (ResultFailed(result))
        return;
    if (CString(PQcmdStatus(result.get())) == "ROLLBACK") {
        Fail(DBERROR_TRANSACTION, "COMMIT failed: the transaction had an error and the server rolled it back.", 0,
             kInFailedTransaction);
        return;
    }
    m_strMessage.Empty();
}

void CDBOBJ::RollBack()
{
    m_bTransactionLost = false;
    if (DeferEndOfTransaction(false)) {
        m_strLastSQL = "ROLLBACK";
        return;
    }
    EndTransactionNow(false);
}

bool CDBOBJ::RefuseAfterLostTransaction()
{
    if (!m_bTransactionLost)
        return false;
    Fail(DBERROR_TRANSACTION, CString(kTransactionLost) + "\nCommit or roll back to go on.", 0, kConnectionLost);
    return true;
}

// -- answers without the server -------------------------------------------------

CArray<DEF_PRIVILEGE>* CDBOBJ::GetPrivileges()
{
    return &m_Privileges;
}

void CDBOBJ::GetTableTypes(CStringArray* pTypes)
{
    CopyStrings(m_TableTypes, pTypes);
}

unsigned long CDBOBJ::GetAutoNumber()
{
    return 0;
}

CString CDBOBJ::GetServerTypeStr()
{
    return "PostgreSQL";
}

int CDBOBJ::GetServerType()
{
    return DBENGINE_POSTGRESQL;
}

// The library the driver runs with, rather than the one an older build was
// made for.
CString CDBOBJ::GetCLientInfo()
{
    const int nVersion = PQlibVersion();
    CString text;
    if (nVersion >= 100000)
        text.Format("%d.%d", nVersion / 10000, nVersion % 10000);
    else
        text.Format("%d.%d.%d", nVersion / 10000, nVersion / 100 % 100, nVersion % 100);
    return text;
}

int CDBOBJ::GetFieldType(unsigned int nTypeOid)
{
    return TypeCodeOfOid(nTypeOid);
}

// -- users and tools ----------------------------------------------------------------
//
// The privilege pages have nothing to read on this engine; they are answered
// with an empty success. Writing user attributes through them is refused
// rather than reported done.

int CDBOBJ::GetPrivilegeInfo(DBUserPrivilegeInfo& request)
{
    return 1;
}

int CDBOBJ::GetPrivilegeInfo(CDBUserInfo& user)
{
    return 1;
}

int CDBOBJ::GetUserInfo(CDBUserInfo& user)
{
    return 1;
}

int CDBOBJ::SetUserInfo(CDBUserInfo& user)
{
    Refuse("Changing user privileges this way is not supported for PostgreSQL; use GRANT and REVOKE.");
    return 0;
}

// The tools of GetServerInfo: 1 ANALYZE, 2 CLUSTER (Path names the index
// to cluster on; empty uses the one the table was clustered on before),
// 3 VACUUM.
int CDBOBJ::ExecuteTool(DBExtraTools& tool)
{
    if (!tool.Database.IsEmpty() && !SelectDB(tool.Database))
        return 0;
    if (tool.Table.IsEmpty()) {
        Refuse("No table given for the tool.");
        return 0;
    }
    ResolveSchema(tool.Schema);
    const CString strTable = QualifiedName(tool.Schema, tool.Table);
    CString strSQL;
    const char* pszVerb = nullptr;
    switch (tool.ToolId) {
    case PGTOOL_ANALYZE:
        pszVerb = "ANALYZE";
        break;
    case PGTOOL_CLUSTER:
        pszVerb = "CLUSTER";
        break;
    case PGTOOL_VACUUM:
        pszVerb = "VACUUM";
        break;
    default:
        return FailFormat(DBERROR_STATEMENT, 0, "Unknown tool %d.", tool.ToolId);
    }
    strSQL = CString(pszVerb) + " " + strTable;
    if (tool.ToolId == PGTOOL_CLUSTER && !tool.Path.IsEmpty())
        strSQL += " USING " + QuoteIdent(tool.Path);
    tool.SQL = "(PostgreSQL) " + strSQL;
    CString strDone;
    strDone.Format("%s done for %s", pszVerb, tool.Table);
    return Run(strSQL, strDone);
}
