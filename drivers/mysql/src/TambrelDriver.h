// CDBOBJ of the Tambrel plug-in: the driver of MySQL and MariaDB servers,
// over the client library (MariaDB Connector/C, which offers the mysql_*
// calls).
//
// The driver speaks to every server version from 3.22 on. What a statement
// looks like depends on the server the connection reached (its version is
// fixed at each connect):
//   - names are back-quoted from 3.23.6 on, bare before;
//   - storage engines are ENGINE= and come from SHOW ENGINES from 4.1.2 on,
//     TYPE= and the have_... variables before;
//   - views, triggers and enforced CHECK constraints are read and written
//     where the server has them, refused where it has not;
//   - accounts are made, changed and dropped with CREATE USER, ALTER USER and
//     DROP USER where the server has them (MariaDB 10.2, MySQL 5.7.6), by
//     writing the grant tables before;
//   - BACKUP TABLE and RESTORE TABLE exist only before 5.5.
//
// Whatever the version, every literal the driver writes is escaped on the
// connection, every name is quoted with its back-quotes doubled (where names
// are quoted at all), and no password ever reaches a statement record, a
// status text or the last statement: those carry "********" in its place.
//
// Each operation's statement is written behind "(MySQL) " into the SQL text
// of the record it was given, before it is sent, so that the program can
// show what ran or failed. Implementation by subject:
//   Connection.cpp   connecting, versions, engines, quoting and escaping
//   Catalog.cpp      reading databases, tables, columns, indexes, keys
//   Definitions.cpp  creating, changing and dropping objects; server tools
//   Accounts.cpp     users and privileges
//   Dump.cpp         the SQL dump
//   Results.cpp      queries, rows, row edits and transactions
#pragma once

#include "ForeignKeyParser.h"
#include "ResultSet.h"
#include "drivers/TextBuffer.h"
#include "TypeTable.h"
#include "drivers/DBApiBase.h"

#include <mysql.h>

#include <memory>
#include <unordered_map>

class CDumpFile;

namespace tambrel {
// What stands before a statement in the SQL text of the record it ran for.
inline constexpr char kRecordPrefix[] = "(MySQL) ";
inline constexpr char kRecordPrefixLine[] = "(MySQL) \n";
inline constexpr char kRecordPrefixTight[] = "(MySQL)\n";
// What a statement record shows in place of a password.
inline constexpr char kPasswordMask[] = "********";
} // namespace tambrel

// The server tools of the server description (DBExtraTools::ToolId).
enum ServerTool : int {
    kToolCheck = 1,
    kToolRepair,
    kToolBackup,
    kToolRestore,
    kToolOptimize,
    kToolAnalyze,
    kToolFlushHosts,
    kToolFlushLogs,
    kToolFlushPrivileges,
    kToolFlushTables,
    kToolFlushTablesWithReadLock,
    kToolFlushStatus,
};

class CDBOBJ : public CDBApiBase {
public:
    CDBOBJ();
    ~CDBOBJ() override;

    // -- users and privileges (Accounts.cpp) ----------------------------------
    int GetPrivilegeInfo(DBUserPrivilegeInfo& request) override;
    int GetPrivilegeInfo(CDBUserInfo& user) override;
    int SetUserInfo(CDBUserInfo& user) override;
    int GetUserInfo(CDBUserInfo& user) override;
    CString GetDDLInfo(DBUserInfo& user) override;
    int UserExist(const char* pszUser, const char* pszHost) override;
    int CreateUser(DBUserInfo& user) override;
    int DropUser(DBUserInfo& user) override;
    int ChangePassword(const char* pszUser, const char* pszPassword) override;

    // -- definitions as text and objects (Definitions.cpp) ----------------------
    int ExecuteTool(DBExtraTools& tool) override;
    CString GetDDLInfo(DBDatabaseInfo& database) override;
    CString GetDDLInfo(CDBTableDef& table) override;
    CString GetDDLInfo(DBDomainInfo& domain) override;
    CString GetDDLInfo(DBFunctionInfo& function) override;
    CString GetDDLInfo(DBSchemaInfo& schema) override;
    CString GetDDLInfo(DBSequenceInfo& sequence) override;
    CString GetDDLInfo(DBTypeInfo& type) override;
    CString GetDDLInfo(DBViewInfo& view) override;
    CString GetDDLInfo(DBGroupInfo& group) override;
    CString GetDDLInfo(DBTableCheckInfo& check) override;
    CString GetDDLInfo(CDBIndexDef& index) override;
    CString GetDDLInfo(DBTableTriggerInfo& trigger) override;
    CString GetDDLInfo(CDBRelationDef& relation) override;
    CString GetDDLInfo(DBLanguageInfo& language) override;
    int UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) override;
    int UpdateTable(DBTableInfo& table) override;
    int DropDomain(DBDomainInfo& domain) override;
    int CreateDomain(DBDomainInfo& domain) override;
    int DropSchema(DBSchemaInfo& schema) override;
    int CreateSchema(DBSchemaInfo& schema) override;
    int DropCheckConstraint(DBTableCheckInfo& check) override;
    int CreateCheckConstraint(DBTableCheckInfo& check) override;
    int DropForeignKey(CDBRelationDef& relation) override;
    int CreateForeignKey(CDBRelationDef& relation) override;
    int DropView(DBViewInfo& view) override;
    int CreateView(DBViewInfo& view) override;
    int DropType(DBTypeInfo& type) override;
    int CreateType(DBTypeInfo& type) override;
    int DropLanguage(DBLanguageInfo& language) override;
    int CreateLanguage(DBLanguageInfo& language) override;
    int DropFunction(DBFunctionInfo& function) override;
    int CreateFunction(DBFunctionInfo& function) override;
    int DropTrigger(DBTableTriggerInfo& trigger) override;
    int CreateTrigger(DBTableTriggerInfo& trigger) override;
    int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) override;
    int ListGroupUsers(DBGroupInfo& group) override;
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) override;
    int DropGroup(DBGroupInfo& group) override;
    int CreateGroup(DBGroupInfo& group) override;
    int UpdateSequence(DBSequenceInfo& sequence) override;
    int DropSequence(DBSequenceInfo& sequence) override;
    int CreateSequence(DBSequenceInfo& sequence) override;
    int CreateIndex(CDBIndexDef& index) override;
    int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) override;
    int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) override;
    int CreateTable(CDBTableDef& table) override;
    int RenameTable(DBTableInfo& table, const char* pszNewName) override;
    int DropColumn(DBTableColumnInfo& column) override;
    int DropIndex(DBTableIndexInfo& index) override;
    int DropTable(DBTableInfo& table) override;
    int CreateDB(DBDatabaseInfo& database) override;
    int DropDB(DBDatabaseInfo& database) override;

    // -- catalog (Catalog.cpp) ----------------------------------------------------
    int GetServerInfo(CDBServer& server, unsigned int nFlags) override;
    int GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) override;
    int GetForeignKey(CDBRelationDef& relation) override;
    int GetTable(CDBTableDef& table, unsigned int nFlags) override;
    int GetIndexInfo(CDBIndexDef& index) override;
    int GetColumnInfo(int nColumn, DBTableColumnInfo& column) override;
    int GetColumnInfo(DBTableColumnInfo& column) override;
    CString GetColDef(DBTableColumnInfo column) override;
    unsigned int CountDB() override;

    // -- dump (Dump.cpp) ----------------------------------------------------------
    CString DumpTable(DBTableInfo table, int bWithType, int bDropFirst, int bTerminate) override;
    int DumpDatabase(CDBExport* pRequest) override;

    // -- queries, rows and transactions (Results.cpp) -------------------------------
    CString GetLastSQL() override;
    void RollBack() override;
    void Commit() override;
    void Begin() override;
    CString GetInsertRow(CDBRSetRow& row) override;
    int DropRow(CDBRSetRow& row) override;
    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) override;
    int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) override;
    int InsertRow(CDBRSetRow& row) override;
    int HasResults(void* pResult) override;
    void FreeResult(void* pResult) override;
    unsigned int NumFields(void* pResult) override;
    unsigned long NumRows(void* pResult) override;
    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) override;
    int FetchRow(void* pResult, CDBRSetRow& row) override;
    void RowSeek(void* pResult, unsigned int nRow) override;
    int Query(CDBQuery& query) override;

    // -- connection and engine (Connection.cpp) ---------------------------------------
    CArray<DEF_PRIVILEGE>* GetPrivileges() override;
    void GetTableTypes(CStringArray* pTypes) override;
    unsigned long GetAutoNumber() override;
    CString GetServerTypeStr() override;
    int GetServerType() override;
    CString EscapeString(CString strText) override;
    CString GetCLientInfo() override;
    int SelectDB(const char* pszName) override;
    void Close() override;
    int Connect() override;

    // -- helpers ------------------------------------------------------------------------
    // -1, 0 or 1 as the server is older than, equal to or newer than r.v.s.
    int CheckVersion(short nRelease, short nVersion, short nSubVersion) const;
    CString GetServerVersion();
    int GetServerVersion(DBServerVersion& version);
    CString GetServerVariable(CString strName);
    // kind 0 rebuilds the table-type list; kinds 1 to 7 (ISAM, MyISAM,
    // BerkeleyDB, InnoDB, HEAP, MERGE, Gemini) tell whether that one exists.
    int CheckTableTypes(int nKind);
    CString QuoteObject(CString strName);
    int GetFieldType(unsigned int nMySQLType, unsigned int nMySQLFlags);
    CString EncloseField(int nTypeCode, CString strValue, unsigned int nFlags);
    void FlushTables();

    int ListDB(CDBServer& server) override;
    int ListUsers(CDBServer& server) override;
    int ListTables(CDBDatabase& database);
    int ListViews(CDBDatabase& database);
    int ListFunctions(CDBDatabase& database);
    int ListSequences(CDBDatabase& database);
    int ListLanguages(CDBDatabase& database);
    int ListTypes(CDBDatabase& database);
    int ListGroups(CDBServer& server) override;
    int ListFieldsName(CDBTableDef& table);
    int ListFields(CDBTableDef& table);
    // RunRecorded (drivers/DBApiBase.h) writes "(MySQL) " and sends the
    // statement through Execute.
    CString RecordPrefix() const override;
    int RunStatement(const CString& strSQL, const char* pszShown) override;
    int ListIndexes(CDBTableDef& table) override;
    int ListForeignKeys(CDBTableDef& table) override;
    int ListChecks(CDBTableDef& table) override;
    int ListTriggers(CDBTableDef& table) override;
    int CountUsers();
    int CountTables(const char* pszDatabase);
    int CountViews(const char* pszDatabase);
    int CountRows(const char* pszTable);
    CString GetCreateTable(DBTableInfo& table);
    int ParseForeignKey(CString strLine, CDBRelationDef& relation);
    int ChangeTableType(DBTableInfo& table, int nIndex);

private:
    // -- what the server has ---------------------------------------------------------
    bool QuotesNames() const { return CheckVersion(3, 23, 5) > 0; }
    bool HasStorageEngines() const { return CheckVersion(4, 1, 2) >= 0; }
    bool HasShowCreateTable() const { return CheckVersion(3, 23, 20) >= 0; }
    bool HasForeignKeys() const { return CheckVersion(3, 23, 50) >= 0; }
    bool HasViews() const { return CheckVersion(5, 0, 1) >= 0; }
    bool HasTriggers() const { return CheckVersion(5, 0, 2) >= 0; }
    bool HasCheckConstraints() const;
    bool HasAccountStatements() const;
    bool HasBackupTable() const { return CheckVersion(5, 5, 0) < 0; }

    // -- statements --------------------------------------------------------------------
    // Sends one statement; on failure the message is the server's error text
    // (with a note when a transaction was lost with the connection). A
    // result set the statement returns is read and dropped.
    BOOL Execute(const CString& strSQL);
    // Sends one statement that returns rows and stores them; null on failure
    // (message set) and when the statement gave no rows.
    tambrel::ResultPtr QueryRows(const CString& strSQL);
    // The low-level send every statement goes through.
    BOOL Send(const char* pszSQL, size_t nLength);
    // Records the outcome of a command the client library sent.
    BOOL AfterCommand(int nResult, bool bWasInTransaction);
    void SetServerError(bool bConnecting = false);
    unsigned long long AffectedRows() const;
    // The server rolled back an open transaction when the connection went;
    // further statements are refused until the caller ends the transaction.
    BOOL TransactionLost();
    // Automatic reconnection is allowed only outside a transaction.
    void FollowTransactionState();
    bool ServerInTransaction() const;
    bool InTransaction() const;
    void Reconnect();

    // -- SQL text ------------------------------------------------------------------------
    // A name as the server version writes it: back-quoted (inner back-quotes
    // doubled) or bare.
    CString Name(const CString& strName) const;
    // A name back-quoted whatever the version.
    static CString BackQuote(const CString& strName);
    // A string literal: the text escaped on the connection, between single quotes.
    CString Literal(const CString& strText);
    CString Literal(const char* p, size_t n);
    // The account 'user'@'host'; an empty host is MySQL's own default '%'.
    CString Account(const CString& strUser, const CString& strHost);
    void AppendEscaped(CTextBuffer& out, const char* p, size_t n);
    // A value's SQL literal: NULL, a number, or an escaped quoted text.
    void AppendValue(CTextBuffer& out, int nTypeCode, const char* p, size_t n, int nFlags);
    void AppendFieldValue(CTextBuffer& out, const DBRSetFieldInfo& field);
    // The DEFAULT value of a column of the type, or an empty text.
    CString DefaultLiteral(int nTypeCode, const CString& strDefault);
    // An enumeration or set value list, each value re-escaped.
    CString ValueList(const CString& strValues);
    CString LikePattern(const CString& strName);
    CString EngineClause(const CString& strType) const;
    CString ServerEngineName(const CString& strType) const;
    bool IsKnownTableType(const CString& strType) const;
    CString ColumnClauses(const DBTableColumnInfo& column, BOOL bWithBinary);

    // -- catalog helpers --------------------------------------------------------------------
    BOOL ReadColumn(DBTableColumnInfo& column);
    BOOL FieldNames(const CString& strTable, CStringArray& names);
    BOOL ReadCreateTableLines(const CString& strDatabase, const CString& strTable, CStringArray& lines);
    // The server description (GetServerInfo).
    int CountServerUsers() override;
    int EngineTypeCount() override;
    DBEngineTypeInfo EngineType(int nType) override;
    void FillServerPairs(CDBServer& server) override;
    void FillServerTools(CDBServer& server) override;
    void FillServerMonitors(CDBServer& server) override;
    BOOL ReadEngines();
    bool EngineAvailable(const char* pszName) const;

    // -- accounts -------------------------------------------------------------------------------
    CString PrivilegeList(int nPrivileges) const;
    void MaskPassword(const CString& strPassword);
    CString GrantTarget(const CString& strDatabase);
    CString GrantStatement(DBUserInfo& user);
    BOOL FindAccount(const CString& strUser, CString& strName, CString& strHost);

    // -- results ----------------------------------------------------------------------------------
    tambrel::CMySQLResult* LookUp(void* pResult) const;
    CDriverStream* StreamOf(void* pResult) override;
    void EndTransactionNow(bool bCommit) override;
    BOOL EndTransactionAtOnce(const char* pszStatement, BOOL bCommit);
    void ReleaseResults();
    // The checks before an UPDATE or DELETE of a fetched row, which finds it
    // by its table: the row has values and names its table, whose database
    // becomes the current one. If not, the message says why.
    bool PrepareRowEdit(CDBRSetRow& row);
    CString RowCondition(CDBRSetRow& row, BOOL& bKeyless);
    BOOL CheckOneRowChanged(const CString& strTable, const char* pszWhat);
    BOOL EndTransaction(const char* pszStatement, const char* pszLongForm, BOOL bCommit);

    // -- dump -----------------------------------------------------------------------------------------
    CString CatalogTableText(DBTableInfo& table, BOOL bWithType, BOOL bDropFirst, BOOL bTerminate);
    BOOL DumpRows(CDumpFile& writer, const CString& strDatabase, const CString& strTable);
    void DumpViews(CDumpFile& writer, CDBDatabase& database, BOOL bDropFirst);
    // The stored procedures and functions of a database, and the triggers of
    // its tables (all, or those of the tables listed in database); FALSE,
    // with the message set, when one cannot be read.
    BOOL DumpRoutines(CDumpFile& writer, const CString& strDatabase, BOOL bDropFirst);
    BOOL DumpTriggers(CDumpFile& writer, CDBDatabase& database, BOOL bWholeDatabase, BOOL bDropFirst);
    BOOL DumpStoredObject(CDumpFile& writer, const CString& strDatabase, const char* pszKind,
                          const CString& strName, BOOL bDropFirst);

    DBEngineTypeInfo m_Types[tambrel::kTypeCount];
    CStringArray m_TableTypes;                  // index 0 is a placeholder
    CArray<DEF_PRIVILEGE> m_Privileges;
    tambrel::CMySQLHandle m_pConnection;

    bool m_bMariaDB = false;
    CStringArray m_Engines;                     // SHOW ENGINES: the engines offered
    bool m_bReconnect = true;                   // the client library's setting now
    bool m_bTransactionLost = false;
    bool m_bAwaitingReconnect = false;          // the connection went; the next command reconnects
    // The handles not freed yet, each owning its result.
    std::unordered_map<tambrel::CMySQLResult*, std::unique_ptr<tambrel::CMySQLResult>> m_Results;
    mutable tambrel::CMySQLResult* m_pLastLookedUp = nullptr;
};
