// The driver object, the connection, the server's version and engines, and
// the rules by which every statement quotes names and writes literals.
#include "TambrelDriver.h"
#include "drivers/SqlState.h"
#include "drivers/Toolkit.h"

#include <errmsg.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <strings.h>

using namespace tambrel;

namespace {

// The bits mark a user's privileges in user records, in this order.
// Every privilege holds at the global, database, table and column level.
const int kPrivilegeScope = DBPRIVSCOPE_SERVER | DBPRIVSCOPE_DATABASE | DBPRIVSCOPE_TABLE | DBPRIVSCOPE_COLUMN;
const PrivilegeEntry kPrivileges[] = {
    {"SELECT", 1, kPrivilegeScope}, {"INSERT", 2, kPrivilegeScope}, {"UPDATE", 4, kPrivilegeScope},
    {"DELETE", 8, kPrivilegeScope}, {"CREATE", 16, kPrivilegeScope}, {"ALTER", 32, kPrivilegeScope},
    {"DROP", 64, kPrivilegeScope}, {"GRANT", 128, kPrivilegeScope}, {"INDEX", 256, kPrivilegeScope},
    {"RELOAD", 512, kPrivilegeScope}, {"SHUTDOWN", 1024, kPrivilegeScope}, {"PROCESS", 2048, kPrivilegeScope},
    {"FILE", 4096, kPrivilegeScope}, {"REFERENCES", 8192, kPrivilegeScope},
};

const char* const kClassicTableTypes[] = {"", "ISAM", "MyISAM", "BerkeleyDB", "InnoDB", "HEAP", "MERGE", "Gemini"};

const DWORD kObjectCaps = DBCAP_QUERIES | DBCAP_ENCODINGS | DBCAP_USERS | DBCAP_FOREIGN_KEYS | DBCAP_RESERVED_200 |
                          DBCAP_INDEXES | DBCAP_FUNCTIONS | DBCAP_TABLES | DBCAP_DATABASES;
const DWORD kFeatureCaps = DBFEAT_ADD_COLUMN | DBFEAT_RESERVED_100000 | DBFEAT_EXTRA_TOOLS | DBFEAT_TRANSACTIONS | DBFEAT_ROW_OFFSET |
                           DBFEAT_ROW_LIMIT | DBFEAT_FULLTEXT_INDEXES | DBFEAT_RENAME_TABLE | DBFEAT_RENAME_COLUMN |
                           DBFEAT_RESERVED_400 | DBFEAT_RESERVED_200 | DBFEAT_RESERVED_100 | DBFEAT_RESERVED_80 |
                           DBFEAT_TABLE_TYPES | DBFEAT_RESERVED_8 | DBFEAT_TABLE_PRIVILEGES |
                           DBFEAT_DATABASE_PRIVILEGES | DBFEAT_USER_HOSTS;
// Every column property up to the check can be changed; a new column also
// takes a key and a place.
const DWORD kChangedColumnProps = DBCOLPROP_NAME | DBCOLPROP_TYPE | DBCOLPROP_SIZE | DBCOLPROP_DECIMALS |
                                  DBCOLPROP_AUTO_INCREMENT | DBCOLPROP_NOT_NULL | DBCOLPROP_UNSIGNED |
                                  DBCOLPROP_ZERO_FILL | DBCOLPROP_BINARY | DBCOLPROP_DEFAULT | DBCOLPROP_CHECK;
const DWORD kNewColumnProps = kChangedColumnProps | DBCOLPROP_PRIMARY_KEY | DBCOLPROP_POSITION;

// Server error numbers of a transaction the server gave up on.
const unsigned int kLockWaitTimeout = 1205;
const unsigned int kDeadlock = 1213;

bool IsLostConnection(unsigned int nError)
{
    return nError == CR_SERVER_GONE_ERROR || nError == CR_SERVER_LOST;
}

} // namespace

CDBOBJ::CDBOBJ()
{
    for (int i = 0; i < kTypeCount; ++i)
        FillEngineType(m_Types[i], i);

    for (const char* pszType : kClassicTableTypes)
        m_TableTypes.Add(pszType);

    AddPrivileges(m_Privileges, kPrivileges, int(std::size(kPrivileges)));

    m_EngineInfo.ObjectCaps = kObjectCaps;
    m_EngineInfo.FeatureCaps = kFeatureCaps;
    m_EngineInfo.NewColumnProps = kNewColumnProps;
    m_EngineInfo.ChangedColumnProps = kChangedColumnProps;
    m_EngineInfo.CommentPrefix = "#";
    m_EngineInfo.IdentifierFormat = "`%s`";
    FillEngineType(m_EngineInfo.DefaultColumnType, kTypeVarChar);
    m_EngineInfo.DefaultColumnType.DefaultLength = 50;
    m_EngineInfo.DefaultColumnType.DefaultDecimals = 0;
    m_EngineInfo.DefaultColumnType.Flags = 0;
}

CDBOBJ::~CDBOBJ()
{
    ReleaseResults();
    m_Results.clear();
    m_pConnection.reset();
}

// -- connecting ------------------------------------------------------------------------

int CDBOBJ::Connect()
{
    if (m_pConnection)
        Close();
    m_bConnected = 0;

    m_EngineInfo.ServerMajor = m_LoginInfo.Release;
    m_EngineInfo.ServerMinor = m_LoginInfo.Version;
    m_EngineInfo.ServerRelease = m_LoginInfo.SubVersion;

    m_pConnection.reset(mysql_init(nullptr));
    if (!m_pConnection)
        return 0;

    my_bool bReconnect = 1;
    mysql_options(m_pConnection, MYSQL_OPT_RECONNECT, &bReconnect);
    // Text is UTF-8 throughout the program unless the server's login names
    // another encoding.
    const CString strCharset = m_LoginInfo.Encode.IsEmpty() ? CString("utf8mb4") : m_LoginInfo.Encode;
    mysql_options(m_pConnection, MYSQL_SET_CHARSET_NAME, strCharset.GetString());

    const char* pszHost = m_LoginInfo.Host.IsEmpty() ? nullptr : m_LoginInfo.Host.GetString();
    const char* pszDatabase = m_LoginInfo.Database.IsEmpty() ? nullptr : m_LoginInfo.Database.GetString();
    // Found rows rather than changed rows: a row edit that writes a value the
    // row already holds still finds its one row.
    if (!mysql_real_connect(m_pConnection, pszHost, m_LoginInfo.User, m_LoginInfo.Password, pszDatabase,
                            unsigned(m_LoginInfo.Port), nullptr, CLIENT_FOUND_ROWS)) {
        SetServerError(true);
        m_pConnection.reset();
        return 0;
    }

    m_bConnected = 1;
    m_nResultStatus = 0;
    m_bReconnect = true;
    m_bTransactionLost = false;
    m_bAwaitingReconnect = false;
    m_bMariaDB = std::strstr(mysql_get_server_info(m_pConnection), "MariaDB") != nullptr;
    m_strActiveDatabase = m_LoginInfo.Database;

    if (m_EngineInfo.ServerMajor == 0 && m_EngineInfo.ServerMinor == 0 && m_EngineInfo.ServerRelease == 0) {
        DBServerVersion version;
        GetServerVersion(version);
        SetEngineVersion(version);
    }

    if (HasStorageEngines())
        ReadEngines();
    CheckTableTypes(0);

    m_EngineInfo.IdentifierFormat = QuotesNames() ? "`%s`" : "%s";
    auto setBit = [](DWORD& nMask, DWORD nBit, bool bOn) { nMask = bOn ? (nMask | nBit) : (nMask & ~nBit); };
    setBit(m_EngineInfo.ObjectCaps, DBCAP_FOREIGN_KEYS, CheckVersion(3, 23, 0) >= 0);
    setBit(m_EngineInfo.ObjectCaps, DBCAP_VIEWS, HasViews());
    setBit(m_EngineInfo.ObjectCaps, DBCAP_TRIGGERS, HasTriggers());
    setBit(m_EngineInfo.ObjectCaps, DBCAP_CHECKS, HasCheckConstraints());
    setBit(m_EngineInfo.FeatureCaps, DBFEAT_FULLTEXT_INDEXES, CheckVersion(3, 23, 23) >= 0);

    m_strMessage = "Connection Successful";
    return 1;
}

void CDBOBJ::Close()
{
    ReleaseResults();
    m_pConnection.reset();
    m_bConnected = 0;
    m_bTransactionLost = false;
    m_strActiveDatabase.Empty();
    m_strMessage = "MySQL Connection Closed";
}

int CDBOBJ::SelectDB(const char* pszName)
{
    if (!m_pConnection)
        return Refuse("Pointer to MYSQL has been lost!");
    if (TransactionLost())
        return 0;
    SettleOpenStream();
    const bool bWasInTransaction = InTransaction();
    if (!AfterCommand(mysql_select_db(m_pConnection, pszName ? pszName : ""), bWasInTransaction))
        return 0;
    m_strMessage.Format("SELECT DB %s Successful", pszName);
    m_strActiveDatabase = pszName;
    return 1;
}

CString CDBOBJ::GetCLientInfo()
{
    return mysql_get_client_info();
}

CString CDBOBJ::GetServerTypeStr()
{
    return "MySQL";
}

int CDBOBJ::GetServerType()
{
    return DBENGINE_MYSQL;
}

unsigned long CDBOBJ::GetAutoNumber()
{
    return m_pConnection ? (unsigned long)mysql_insert_id(m_pConnection) : 0;
}

CArray<DEF_PRIVILEGE>* CDBOBJ::GetPrivileges()
{
    return &m_Privileges;
}

void CDBOBJ::GetTableTypes(CStringArray* pTypes)
{
    CopyStrings(m_TableTypes, pTypes);
}

// -- the server's version -----------------------------------------------------------------------

int CDBOBJ::CheckVersion(short nRelease, short nVersion, short nSubVersion) const
{
    return CompareVersion(m_EngineInfo, nRelease, nVersion, nSubVersion);
}

bool CDBOBJ::HasCheckConstraints() const
{
    // MariaDB enforces them from 10.2.1 and lists them with their table from
    // 10.2.22; MySQL from 8.0.16.
    return m_bMariaDB ? CheckVersion(10, 2, 22) >= 0 : CheckVersion(8, 0, 16) >= 0;
}

bool CDBOBJ::HasAccountStatements() const
{
    return m_bMariaDB ? CheckVersion(10, 2, 0) >= 0 : CheckVersion(5, 7, 6) >= 0;
}

CString CDBOBJ::GetServerVersion()
{
    if (!m_bConnected || !m_pConnection)
        return "Unknown";
    ResultPtr pResult = QueryRows("SELECT version()");
    MYSQL_ROW row = pResult ? mysql_fetch_row(pResult.get()) : nullptr;
    if (!row || !row[0])
        return "Unknown";
    return row[0];
}

int CDBOBJ::GetServerVersion(DBServerVersion& version)
{
    version = DBServerVersion();
    // Servers from 5.0 on write more after the numbers ("10.11.6-MariaDB-1")
    // than the digit filter below can take apart; the client library reads
    // their numbers from the greeting.
    const unsigned long nNumber = m_pConnection ? mysql_get_server_version(m_pConnection) : 0;
    version = nNumber >= 50000 ? VersionFromNumber(nNumber) : ParseVersionText(GetServerVersion());
    return 1;
}

CString CDBOBJ::GetServerVariable(CString strName)
{
    ResultPtr pResult = QueryRows("SHOW VARIABLES LIKE " + LikePattern(strName));
    if (!pResult)
        return CString();
    MYSQL_ROW row = mysql_fetch_row(pResult.get());
    if (!row || mysql_num_fields(pResult.get()) < 2 || !row[1])
        return CString();
    return row[1];
}


// -- storage engines --------------------------------------------------------------------------------

BOOL CDBOBJ::ReadEngines()
{
    m_Engines.RemoveAll();
    ResultPtr pResult = QueryRows("SHOW ENGINES");
    if (!pResult)
        return FALSE;
    int nEngine = 0, nSupport = 1;
    const unsigned int nFields = mysql_num_fields(pResult.get());
    const MYSQL_FIELD* pFields = mysql_fetch_fields(pResult.get());
    for (unsigned int i = 0; i < nFields; ++i) {
        if (strcasecmp(pFields[i].name, "Engine") == 0)
            nEngine = int(i);
        else if (strcasecmp(pFields[i].name, "Support") == 0)
            nSupport = int(i);
    }
    if (nFields < 2)
        return FALSE;
    while (MYSQL_ROW row = mysql_fetch_row(pResult.get())) {
        if (!row[nEngine] || !row[nSupport])
            continue;
        if (strcasecmp(row[nSupport], "YES") == 0 || strcasecmp(row[nSupport], "DEFAULT") == 0)
            m_Engines.Add(row[nEngine]);
    }
    return TRUE;
}

bool CDBOBJ::EngineAvailable(const char* pszName) const
{
    for (int i = 0; i < m_Engines.GetSize(); ++i) {
        if (m_Engines[i].CompareNoCase(pszName) == 0)
            return true;
    }
    return false;
}

int CDBOBJ::CheckTableTypes(int nKind)
{
    if (HasStorageEngines()) {
        // The engines of current servers, under their old names where they had one.
        switch (nKind) {
        case 1: return EngineAvailable("ISAM");
        case 2: return EngineAvailable("MyISAM");
        case 3: return EngineAvailable("BerkeleyDB") || EngineAvailable("BDB");
        case 4: return EngineAvailable("InnoDB");
        case 5: return EngineAvailable("MEMORY") || EngineAvailable("HEAP");
        case 6: return EngineAvailable("MRG_MyISAM") || EngineAvailable("MERGE");
        case 7: return EngineAvailable("Gemini");
        default:
            m_TableTypes.RemoveAll();
            m_TableTypes.Add(" ");
            for (int i = 0; i < m_Engines.GetSize(); ++i)
                m_TableTypes.Add(m_Engines[i]);
            return 1;
        }
    }

    auto offered = [this](const char* pszVariable) { return GetServerVariable(pszVariable) != "NO"; };
    switch (nKind) {
    case 1: return 1;
    case 2: return CheckVersion(3, 23, 0) >= 0;
    case 3: return CheckVersion(3, 23, 34) >= 0 && offered("have_bdb");
    case 4: return CheckVersion(3, 23, 34) >= 0 && offered("have_innodb");
    case 5: return CheckVersion(3, 23, 0) >= 0;
    case 6: return CheckVersion(3, 23, 25) >= 0;
    case 7: return offered("have_gemini");
    default:
        m_TableTypes.RemoveAll();
        m_TableTypes.Add(" ");
        for (int i = 1; i <= 7; ++i) {
            if (CheckTableTypes(i))
                m_TableTypes.Add(kClassicTableTypes[i]);
        }
        return 1;
    }
}

// The name a server of this version knows the engine by.
CString CDBOBJ::ServerEngineName(const CString& strType) const
{
    if (!HasStorageEngines())
        return strType;
    CString strName = strType;
    if (strName.CompareNoCase("HEAP") == 0)
        strName = "MEMORY";
    else if (strName.CompareNoCase("MERGE") == 0)
        strName = "MRG_MyISAM";
    else if (strName.CompareNoCase("BerkeleyDB") == 0)
        strName = "BDB";
    for (int i = 1; i < m_TableTypes.GetSize(); ++i) {
        if (m_TableTypes[i].CompareNoCase(strName) == 0)
            return m_TableTypes[i];
    }
    return strName;
}

bool CDBOBJ::IsKnownTableType(const CString& strType) const
{
    const CString strName = ServerEngineName(strType);
    for (int i = 1; i < m_TableTypes.GetSize(); ++i) {
        if (m_TableTypes[i].CompareNoCase(strName) == 0)
            return true;
    }
    return false;
}

// " ENGINE=x" or, before 4.1.2, " TYPE=x". Engine names are never quoted:
// callers pass only names from the table-type list.
CString CDBOBJ::EngineClause(const CString& strType) const
{
    return (HasStorageEngines() ? " ENGINE=" : " TYPE=") + ServerEngineName(strType);
}

// -- statements --------------------------------------------------------------------------------------

bool CDBOBJ::ServerInTransaction() const
{
    if (!m_pConnection)
        return false;
    unsigned int nStatus = 0;
    if (mariadb_get_infov(m_pConnection, MARIADB_CONNECTION_SERVER_STATUS, &nStatus))
        return false;
    return (nStatus & SERVER_STATUS_IN_TRANS) != 0;
}

// Inside a transaction a silent reconnection would carry on outside it, with
// autocommit, so the client library may reconnect only between transactions.
void CDBOBJ::FollowTransactionState()
{
    if (!m_pConnection)
        return;
    const bool bReconnect = m_bAwaitingReconnect || !ServerInTransaction();
    if (bReconnect == m_bReconnect)
        return;
    my_bool bValue = bReconnect ? 1 : 0;
    mysql_options(m_pConnection, MYSQL_OPT_RECONNECT, &bValue);
    m_bReconnect = bReconnect;
}

BOOL CDBOBJ::AfterCommand(int nResult, bool bWasInTransaction)
{
    if (nResult == 0) {
        m_bAwaitingReconnect = false;
        FollowTransactionState();
        return TRUE;
    }
    SetServerError();
    if (IsLostConnection(mysql_errno(m_pConnection))) {
        m_bAwaitingReconnect = true;
        if (bWasInTransaction) {
            m_bTransactionLost = true;
            CString strMessage;
            strMessage.Format("The connection to the server was lost inside a transaction; the server has "
                              "rolled the transaction back. Commit or roll back to go on.\n%s",
                              m_strMessage);
            RestateError(strMessage);
        }
    }
    FollowTransactionState();
    return FALSE;
}

// Whether the connection holds an open transaction. Once the connection is
// known to be gone, the last status the server sent is stale: nothing is open.
bool CDBOBJ::InTransaction() const
{
    return !m_bAwaitingReconnect && ServerInTransaction();
}

// Makes the connection again at once. The client library will not reconnect
// a connection that was inside a transaction when it went until one attempt
// has failed, so the first ping may fail where the second reconnects.
void CDBOBJ::Reconnect()
{
    if (!m_pConnection)
        return;
    SettleOpenStream();
    FollowTransactionState();
    for (int nAttempt = 0; nAttempt < 3; ++nAttempt) {
        if (mysql_ping(m_pConnection) == 0) {
            m_bAwaitingReconnect = false;
            break;
        }
    }
    FollowTransactionState();
}

BOOL CDBOBJ::TransactionLost()
{
    if (!m_bTransactionLost)
        return FALSE;
    Fail(DBERROR_TRANSACTION,
         "The connection to the server was lost inside a transaction, which the server has rolled "
         "back; nothing runs until the transaction is committed or rolled back.",
         CR_SERVER_LOST, "HY000");
    return TRUE;
}

BOOL CDBOBJ::Send(const char* pszSQL, size_t nLength)
{
    if (!m_pConnection)
        return Refuse("Pointer to MYSQL has been lost!");
    if (TransactionLost())
        return FALSE;
    // A result still on its way holds the connection: its rest is read
    // first, so that its rows stay whole and the statement can be sent.
    SettleOpenStream();
    const bool bWasInTransaction = InTransaction();
    if (AfterCommand(mysql_real_query(m_pConnection, pszSQL, (unsigned long)nLength), bWasInTransaction))
        return TRUE;
    m_LastError.Statement = CString(pszSQL, int(nLength));
    return FALSE;
}

CString CDBOBJ::RecordPrefix() const
{
    return kRecordPrefix;
}

// A statement shown masked is sent as it is; the record shows pszShown.
int CDBOBJ::RunStatement(const CString& strSQL, const char*)
{
    return Execute(strSQL) ? 1 : 0;
}

BOOL CDBOBJ::Execute(const CString& strSQL)
{
    if (!Send(strSQL.GetString(), size_t(strSQL.GetLength())))
        return FALSE;
    if (mysql_field_count(m_pConnection) > 0) {
        // Rows nobody asked for must still be read before the next statement.
        ResultPtr pDiscard(mysql_store_result(m_pConnection));
    }
    return TRUE;
}

ResultPtr CDBOBJ::QueryRows(const CString& strSQL)
{
    if (!Send(strSQL.GetString(), size_t(strSQL.GetLength())))
        return nullptr;
    ResultPtr pResult(mysql_store_result(m_pConnection));
    if (!pResult) {
        if (mysql_field_count(m_pConnection) > 0)
            SetServerError();
        else
            m_strMessage = "The statement returned no rows.";
    }
    return pResult;
}

// The one place a server's or the client library's error becomes the
// driver's, with its number and SQLSTATE. A connection that could not be made
// or was lost is a connection error whatever the SQLSTATE says (the client
// library's own errors all say "HY000").
void CDBOBJ::SetServerError(bool bConnecting)
{
    if (!m_pConnection)
        return;
    const unsigned int nError = mysql_errno(m_pConnection);
    const char* pszState = mysql_sqlstate(m_pConnection);
    m_nResultStatus = int(nError);
    int nCategory = SqlStateCategory(pszState);
    if (bConnecting || IsLostConnection(nError))
        nCategory = DBERROR_CONNECTION;
    else if (nError == kLockWaitTimeout || nError == kDeadlock)
        nCategory = DBERROR_TRANSACTION;
    Fail(nCategory, mysql_error(m_pConnection), int(nError), pszState);
}

unsigned long long CDBOBJ::AffectedRows() const
{
    return m_pConnection ? mysql_affected_rows(m_pConnection) : 0;
}

void CDBOBJ::FlushTables()
{
    const CString strMessage = m_strMessage;
    const DBErrorInfo error = m_LastError;
    Execute("FLUSH TABLES");
    m_strMessage = strMessage;
    m_LastError = error;
}

// -- names and literals ------------------------------------------------------------------------------------

CString CDBOBJ::BackQuote(const CString& strName)
{
    CString strQuoted = strName;
    strQuoted.Replace("`", "``");
    return "`" + strQuoted + "`";
}

CString CDBOBJ::Name(const CString& strName) const
{
    return QuotesNames() ? BackQuote(strName) : strName;
}

CString CDBOBJ::QuoteObject(CString strName)
{
    return Name(strName);
}

void CDBOBJ::AppendEscaped(CTextBuffer& out, const char* p, size_t n)
{
    char* pTarget = out.Reserve(2 * n + 1);
    unsigned long nWritten = m_pConnection ? mysql_real_escape_string(m_pConnection, pTarget, p, (unsigned long)n)
                                           : mysql_escape_string(pTarget, p, (unsigned long)n);
    out.Commit(nWritten);
}

CString CDBOBJ::EscapeString(CString strText)
{
    CTextBuffer out;
    AppendEscaped(out, strText.GetString(), size_t(strText.GetLength()));
    return CString(out.Data(), int(out.Size()));
}

CString CDBOBJ::Literal(const char* p, size_t n)
{
    CTextBuffer out;
    out.Append('\'');
    AppendEscaped(out, p, n);
    out.Append('\'');
    return CString(out.Data(), int(out.Size()));
}

CString CDBOBJ::Literal(const CString& strText)
{
    return Literal(strText.GetString(), size_t(strText.GetLength()));
}

CString CDBOBJ::Account(const CString& strUser, const CString& strHost)
{
    return Literal(strUser) + "@" + Literal(strHost.IsEmpty() ? CString("%") : strHost);
}

// A LIKE pattern that matches the name and nothing else.
CString CDBOBJ::LikePattern(const CString& strName)
{
    CString strPattern;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const char c = strName[i];
        if (c == '\\' || c == '%' || c == '_')
            strPattern += '\\';
        strPattern += c;
    }
    return Literal(strPattern);
}

namespace {

// A number the server reads as one: no expression ever passes as a number.
bool IsNumberLiteral(const char* p, size_t n)
{
    size_t i = 0;
    if (i < n && (p[i] == '+' || p[i] == '-'))
        ++i;
    size_t nDigits = 0;
    while (i < n && p[i] >= '0' && p[i] <= '9') {
        ++i;
        ++nDigits;
    }
    if (i < n && p[i] == '.') {
        ++i;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            ++i;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return false;
    if (i < n && (p[i] == 'e' || p[i] == 'E')) {
        ++i;
        if (i < n && (p[i] == '+' || p[i] == '-'))
            ++i;
        size_t nExponent = 0;
        while (i < n && p[i] >= '0' && p[i] <= '9') {
            ++i;
            ++nExponent;
        }
        if (nExponent == 0)
            return false;
    }
    return i == n;
}

} // namespace

void CDBOBJ::AppendValue(CTextBuffer& out, int nTypeCode, const char* p, size_t n, int nFlags)
{
    if (nFlags & DBFIELD_NULL) {
        out.Append("NULL", 4);
        return;
    }
    const int nProperties = TypeFlags(nTypeCode);
    if (nProperties & kPropNumeric) {
        if (n == 0) {
            out.Append("NULL", 4);
            return;
        }
        if (IsNumberLiteral(p, n)) {
            out.Append(p, n);
            return;
        }
    }
    // Quoted types, types the table does not know, and numbers that are not
    // plain numbers all go as escaped text, which the server converts.
    out.Append('\'');
    AppendEscaped(out, p, n);
    out.Append('\'');
}

void CDBOBJ::AppendFieldValue(CTextBuffer& out, const DBRSetFieldInfo& field)
{
    if (field.BinaryData && !(field.Flags & DBFIELD_NULL))
        AppendValue(out, field.TypeCode, reinterpret_cast<const char*>(field.BinaryData), size_t(field.BinaryLength),
                    field.Flags);
    else
        AppendValue(out, field.TypeCode, field.Value.GetString(), size_t(field.Value.GetLength()), field.Flags);
}

CString CDBOBJ::EncloseField(int nTypeCode, CString strValue, unsigned int nFlags)
{
    CTextBuffer out;
    AppendValue(out, nTypeCode, strValue.GetString(), size_t(strValue.GetLength()), int(nFlags));
    return CString(out.Data(), int(out.Size()));
}

int CDBOBJ::GetFieldType(unsigned int nMySQLType, unsigned int nMySQLFlags)
{
    return MySQLTypeCode(nMySQLType, nMySQLFlags, (nMySQLFlags & BINARY_FLAG) != 0);
}
