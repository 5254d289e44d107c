// CDBOBJ of Brennet: the PostgreSQL driver, over libpq.
//
// The driver keeps one connection per database it has worked in (SelectDB
// switches between them) and runs every statement on the current one. Most
// catalog statements come in two forms: without schemas for servers before
// 7.3 and schema-aware from 7.3 on (CheckVersion against the version in the
// capability record). Where a statement of those forms uses what current
// servers no longer have (pg_attrdef.adsrc, pg_constraint.consrc,
// pg_trigger.tgisconstraint, sequence relations' own columns ...), the live
// server version (PQserverVersion) picks the equivalent.
//
// Names go into statements as quoted identifiers with their double quotes
// doubled, values as literals escaped by the client library; passwords are
// never copied into a statement text that anyone can read back.
//
// The implementation is spread over several files, one per area:
//   Connection.cpp   construction, connecting, statements, transactions
//   Catalog.cpp      server, database, table, column and index descriptions
//   Listings.cpp     sequences, groups, functions, languages, types, views,
//                    foreign keys, schemas, domains, operators, aggregates
//   Results.cpp      queries and their result sets
//   Objects.cpp      creating, dropping and renaming objects
//   Alteration.cpp   changing tables and columns
//   RowEditing.cpp   inserting, updating and deleting rows of a result
//   Definitions.cpp  the CREATE statements of each kind of object
//   Dump.cpp         SQL scripts of a database or a table
//   BulkLoad.cpp     rows into a table through COPY
#pragma once

#include "PgHandles.h"
#include "drivers/DBApiBase.h"
#include "drivers/TextBuffer.h"

#include <libpq-fe.h>

#include <memory>
#include <unordered_map>
#include <vector>

class CDumpFile;

// Bits of DBTableTriggerInfo::Flags beyond the shared DBTRIGGER_ ones. The
// listing marks the triggers that fire once per statement and those that
// fire on TRUNCATE, so that their definitions come back as they were; a
// record without them describes a row trigger, as it always did.
enum : int {
    PGTRIGGER_FOR_EACH_STATEMENT = 0x40,
    PGTRIGGER_TRUNCATE = 0x80,
};

// Bits of DBTableColumnInfo::Attributes beyond the shared DBCOL_ ones: how
// the server fills the column. An identity column takes its values from a
// sequence of its own (ALWAYS refuses others unless the insert overrides
// it); a generated column is computed from the row by the expression that
// its Default holds, and is never written.
enum : int {
    PGCOL_IDENTITY_ALWAYS = 0x20000,
    PGCOL_IDENTITY_BY_DEFAULT = 0x40000,
    PGCOL_GENERATED_STORED = 0x80000,
};

// The extra tools of the server description (DBExtraTools::ToolId), and what
// each works on (ObjectKinds).
enum : int {
    PGTOOL_ANALYZE = 1,
    PGTOOL_CLUSTER = 2,
    PGTOOL_VACUUM = 3,
    PGTOOL_NEEDS_TABLE = 3,
    PGTOOL_NEEDS_INDEX = 7,   // a table and one of its indexes
};

class CDBOBJ : public CDBApiBase {
public:
    CDBOBJ();
    ~CDBOBJ() override;

    // -- users and server tools ----------------------------------------------
    int GetPrivilegeInfo(DBUserPrivilegeInfo& request) override;
    int GetPrivilegeInfo(CDBUserInfo& user) override;
    int ExecuteTool(DBExtraTools& tool) override;
    int SetUserInfo(CDBUserInfo& user) override;
    int GetUserInfo(CDBUserInfo& user) override;

    // -- definitions as DDL text (Definitions.cpp) ----------------------------
    CString GetDDLInfo(DBDatabaseInfo& database) override;
    CString GetDDLInfo(CDBTableDef& table) override;
    CString GetDDLInfo(DBDomainInfo& domain) override;
    CString GetDDLInfo(DBFunctionInfo& function) override;
    CString GetDDLInfo(DBSchemaInfo& schema) override;
    CString GetDDLInfo(DBSequenceInfo& sequence) override;
    CString GetDDLInfo(DBTypeInfo& type) override;
    CString GetDDLInfo(DBViewInfo& view) override;
    CString GetDDLInfo(DBUserInfo& user) override;
    CString GetDDLInfo(DBGroupInfo& group) override;
    CString GetDDLInfo(DBTableCheckInfo& check) override;
    CString GetDDLInfo(CDBIndexDef& index) override;
    CString GetDDLInfo(DBTableTriggerInfo& trigger) override;
    CString GetDDLInfo(CDBRelationDef& relation) override;
    CString GetDDLInfo(DBLanguageInfo& language) override;

    // -- tables, domains, schemas, descriptions --------------------------------
    int UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) override;
    int UpdateTable(DBTableInfo& table) override;
    int DropDomain(DBDomainInfo& domain) override;
    int CreateDomain(DBDomainInfo& domain) override;
    int DropSchema(DBSchemaInfo& schema) override;
    int CreateSchema(DBSchemaInfo& schema) override;
    int GetServerInfo(CDBServer& server, unsigned int nFlags) override;
    int GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) override;
    int DropCheckConstraint(DBTableCheckInfo& check) override;
    int CreateCheckConstraint(DBTableCheckInfo& check) override;

    // -- statements, transactions and rows -------------------------------------
    CString GetLastSQL() override;
    void RollBack() override;
    void Commit() override;
    void Begin() override;
    CString GetInsertRow(CDBRSetRow& row) override;
    int DropRow(CDBRSetRow& row) override;
    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) override;
    int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) override;
    int InsertRow(CDBRSetRow& row) override;

    // -- keys, tables, views, types, languages, functions, triggers ------------
    int DropForeignKey(CDBRelationDef& relation) override;
    int CreateForeignKey(CDBRelationDef& relation) override;
    int GetForeignKey(CDBRelationDef& relation) override;
    int GetTable(CDBTableDef& table, unsigned int nFlags) override;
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

    // -- groups and sequences --------------------------------------------------
    int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) override;
    int ListGroupUsers(DBGroupInfo& group) override;
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) override;
    int DropGroup(DBGroupInfo& group) override;
    int CreateGroup(DBGroupInfo& group) override;
    int UpdateSequence(DBSequenceInfo& sequence) override;
    int DropSequence(DBSequenceInfo& sequence) override;
    int CreateSequence(DBSequenceInfo& sequence) override;

    // -- driver state, dumps and engine ----------------------------------------
    CArray<DEF_PRIVILEGE>* GetPrivileges() override;
    void GetTableTypes(CStringArray* pTypes) override;
    unsigned long GetAutoNumber() override;
    int HasResults(void* pResult) override;
    CString DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) override;
    int DumpDatabase(CDBExport* pRequest) override;
    CString GetServerTypeStr() override;
    int GetServerType() override;

    // -- indexes, columns, tables ----------------------------------------------
    int CreateIndex(CDBIndexDef& index) override;
    int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) override;
    int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) override;
    int CreateTable(CDBTableDef& table) override;

    // -- results (Results.cpp) -------------------------------------------------
    void FreeResult(void* pResult) override;
    unsigned int NumFields(void* pResult) override;
    unsigned long NumRows(void* pResult) override;
    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) override;
    int FetchRow(void* pResult, CDBRSetRow& row) override;

    // -- indexes, columns, text helpers, users ---------------------------------
    int GetIndexInfo(CDBIndexDef& index) override;
    int GetColumnInfo(int nColumn, DBTableColumnInfo& column) override;
    int GetColumnInfo(DBTableColumnInfo& column) override;
    CString EscapeString(CString strText) override;
    CString GetColDef(DBTableColumnInfo column) override;
    int ChangePassword(const char* pszUser, const char* pszPassword) override;
    int UserExist(const char* pszUser, const char* pszHost) override;
    int CreateUser(DBUserInfo& user) override;
    void RowSeek(void* pResult, unsigned int nRow) override;
    CString GetCLientInfo() override;

    // -- users, databases, tables, columns, indexes, queries -------------------
    int DropUser(DBUserInfo& user) override;
    unsigned int CountDB() override;
    int RenameTable(DBTableInfo& table, const char* pszNewName) override;
    int DropColumn(DBTableColumnInfo& column) override;
    int DropIndex(DBTableIndexInfo& index) override;
    int DropTable(DBTableInfo& table) override;
    int CreateDB(DBDatabaseInfo& database) override;
    int DropDB(DBDatabaseInfo& database) override;
    int Query(CDBQuery& query) override;
    int SelectDB(const char* pszName) override;

    // -- connection (Connection.cpp) -------------------------------------------
    void Close() override;
    int Connect() override;

    // -- bulk loading (BulkLoad.cpp) ---------------------------------------------
    // COPY ... FROM STDIN in text format on the current connection. The rows
    // go to the server in blocks as they come, so the server reads while the
    // caller prepares the next ones; END waits for the server's answer.
    int BulkLoad(DBBulkLoad& load) override;

    // -- the driver's own operations --------------------------------------------
    // Not part of the interface; the operations above build on them.
    //
    // CheckVersion: 0 when the server version equals the given one, -1 when
    // it is older, 1 when newer. LiveServerVersion (below) is what the
    // connected server really is, which picks the current-server forms.
    int CheckVersion(int nMajor, int nMinor, int nRelease);
    int GetServerVersion(DBServerVersion& version);
    CString GetServerVersion();
    CString GetClientEncoding();
    CString GetDefaultSchema();
    CString QuoteObject(CString strName);
    int GetFieldType(unsigned int nTypeOid);
    CString GetObjectComment(const char* pszObjectId, const char* pszSubId);
    unsigned int GetLastOid(const char* pszDatabase);
    CString GetTypename(unsigned int nTypeOid);
    CString EncloseField(int nType, CString strValue, unsigned int nFlags);

    int ListDB(CDBServer& server) override;
    int ListUsers(CDBServer& server) override;
    int ListGroups(CDBServer& server) override;
    int ListTables(CDBDatabase& database);
    int ListSequences(CDBDatabase& database);
    int ListFunctions(CDBDatabase& database, int bAll);
    int ListLanguages(CDBDatabase& database);
    int ListTypes(CDBDatabase& database);
    int ListViews(CDBDatabase& database);
    int ListSchemas(CDBDatabase& database);
    int ListDomains(CDBDatabase& database);
    int ListOperators(CDBDatabase& database);
    int ListAggregates(CDBDatabase& database);
    int ListFieldsName(CDBTableDef& table);
    int ListFields(CDBTableDef& table);
    int ListIndexes(CDBTableDef& table) override;
    int ListChecks(CDBTableDef& table) override;
    int ListTriggers(CDBTableDef& table) override;
    int ListForeignKeys(CDBTableDef& table) override;
    CString GetViewSQL(DBViewInfo& view, int nReserved);
    int TableIsView(CString strName);

    unsigned int CountUsers();
    int CountTables(const char* pszDatabase);
    int CountViews(const char* pszDatabase);
    unsigned int CountRows(CDBTableDef& table);

private:
    struct OpenConnection {
        CString Database;
        brennet::PgConn Connection;
    };

    // A result the driver handed out: read from the server in blocks
    // (single-row mode), its rows kept in the stream's store. It knows the
    // connection that made it (to read the catalog about its columns), the
    // description of its columns, and the key columns and the table the
    // result's columns come from.
    struct ResultInfo : CDriverStream {
        explicit ResultInfo(CDBOBJ& driver) : Driver(driver) {}
        ~ResultInfo() override;
        CDBOBJ& Driver;
        PGconn* Connection = nullptr;
        brennet::PgResult Description;  // the columns: a result with no rows, or the first row's
        bool bRowSet = false;            // the statement returned rows (a description is known)
        bool bRowsEnded = false;         // the row set ended; what follows is read and dropped
        bool bSourceRead = false;
        bool bCancelable = false;        // a read-only statement outside a transaction: may be cancelled
        std::vector<char> KeyColumns;    // per column: part of its table's primary key
        CString SourceSchema;
        CString SourceTable;
        std::vector<drivers::RawValue> RowValues;  // one row on its way into the store

    protected:
        State ReadRows(drivers::CRowBlockStore& store, size_t nRows) override;
        void Discard() override;

    private:
        friend class CDBOBJ;
        State Take(PGresult* pResult, drivers::CRowBlockStore& store, size_t& nTaken);
        State Finish(drivers::CRowBlockStore& store);
        bool m_bFailed = false;
    };

    // A sequence's settings and state in full: the listing records hold
    // 32-bit numbers, which a bigint sequence outgrows.
    struct SequenceValues {
        long long LastValue = 0;
        long long Increment = 1;
        long long MaxValue = 0;
        long long MinValue = 0;
        long long Cache = 1;
        long long Start = 1;
        bool bCycled = false;
        bool bCalled = false;
        CString DataType;  // the sequence's type on servers from 10 on
    };

    // A sequence that belongs to a column of a table: the sequence of a
    // serial column (owned by it) or of an identity column (part of it).
    struct TableSequence {
        CString Schema;
        CString Name;
        CString Column;
        bool bIdentity = false;
        SequenceValues Values;
    };

    // A constraint of a table as the server writes it.
    struct TableConstraint {
        CString Name;
        CString Definition;  // pg_get_constraintdef
        char Type;           // pg_constraint.contype
    };

    // How a table is stored, for the scripts that must say so: partitioned
    // tables name their key, partitions their parent and bounds, foreign
    // tables their server.
    struct TableKind {
        char Kind = 'r';            // pg_class.relkind
        CString PartitionKey;       // "RANGE (at)" of a partitioned table
        CString Parent;             // the partitioned table of a partition
        CString Bound;              // "FOR VALUES FROM (...) TO (...)"
        CString ForeignServer;      // of a foreign table
        CString ForeignOptions;     // its OPTIONS list, quoted
    };

    // What an existing table's DDL text takes from the catalog (Definitions.cpp).
    struct TableCatalog {
        TableKind Kind;
        std::vector<TableSequence> Sequences;
        std::vector<TableConstraint> Constraints;  // the primary key first
        std::vector<CString> Statements;           // attach, indexes, triggers
        std::vector<CString> Comments;             // of constraints, indexes, triggers, sequences
    };

    // -- Connection.cpp ----------------------------------------------------------
    void ApplySessionSettings(PGconn* pConn);
    bool EnsureConnection();
    // Runs one statement on the current connection. m_strLastSQL receives
    // pszShown when given (a statement with a password shows it masked),
    // else the statement. Null (with the message set) when no result came.
    brennet::PgResult Exec(const CString& strSQL, const char* pszShown = nullptr);
    // A statement that must complete as a command: the success message and
    // 1, or the server's words and 0.
    int Run(const CString& strSQL, const CString& strSuccess, const char* pszShown = nullptr);
    // RunRecorded (drivers/DBApiBase.h) writes "(PostgreSQL) " and runs the
    // statement through Run.
    CString RecordPrefix() const override;
    int RunStatement(const CString& strSQL, const char* pszShown) override;
    // A statement that must return rows: the result, or null with the
    // server's words in the message. A successful query empties the message.
    brennet::PgResult Select(const CString& strSQL);
    bool ResultFailed(const brennet::PgResult& result);
    // Fail with the error of the result, or of the connection when there is
    // no result.
    int FailWith(const PGresult* pResult);
    // Closes one connection; the results made on it forget it.
    void FinishConnection(OpenConnection& open);
    // Schema-aware statements: servers from 7.3 on, by the capability record.
    bool HasSchemas();
    // PQserverVersion of the current connection (150018 for 15.18).
    int LiveServerVersion();
    // The database to work from when none or a dropped one is in use.
    CString MaintenanceDatabase();
    bool IsServerWideLogin();
    CString Lit(const char* pszText);
    // Fills an empty schema with the default one on schema-aware servers.
    void ResolveSchema(CString& strSchema);
    // The quoted name, qualified by its schema on schema-aware servers.
    CString SchemaQualified(const CString& strSchema, const CString& strName);
    void AppendStatement(CString& strLog, const CString& strStatement);

    // -- the server description (Catalog.cpp) -----------------------------------------
    int CountServerUsers() override;
    int EngineTypeCount() override;
    DBEngineTypeInfo EngineType(int nType) override;
    void FillServerPairs(CDBServer& server) override;
    void FillServerTools(CDBServer& server) override;

    // -- Results.cpp ----------------------------------------------------------------
    ResultInfo* FindResult(const void* pResult);
    CDriverStream* StreamOf(void* pResult) override;
    void EndTransactionNow(bool bCommit) override;
    void ReadResultSource(PGresult* pResult, ResultInfo& info);
    // Runs a query whose rows come in blocks: describes it first (to learn
    // its key columns while the connection is free), then sends it in
    // single-row mode and reads the first block.
    std::unique_ptr<ResultInfo> StartStream(const CString& strSQL);
    // Runs a query of several statements whole, as the client library does:
    // the last statement's rows count.
    std::unique_ptr<ResultInfo> RunWhole(const CString& strSQL);
    void ReleaseBinaryValues(CDBRSetRow& row);
    void ReleaseBinaryValuesOf(const void* pResult);

    // -- BulkLoad.cpp -------------------------------------------------------------
    int BeginCopy(const DBBulkLoad& load);
    bool CopyTakesRowsAsInsertWould(const CString& strTable, const DBBulkLoad& load);
    int PutCopyRow(const DBBulkLoad& load);
    int EndCopy(DBBulkLoad& load);
    // Sends what the row buffer holds; false with the error when the
    // connection took none of it.
    bool SendCopyData();
    // Ends a COPY still open with an error of the client's, so the
    // connection takes statements again; the COPY's transaction has failed.
    void AbandonCopy();
    // The answers to a COPY's end, read to the last; the first failure is
    // reported and a lost connection marks its transaction lost.
    int ReadCopyResults(PGconn* pConn, long* pRows);

    // -- RowEditing.cpp -------------------------------------------------------------
    bool RowNamesTable(CDBRSetRow& row);
    CString RowCondition(const CDBRSetRow& row);
    int RunRowEdit(const CString& strSQL, const char* pszVerb, CString* pSucceeded);
    bool RefuseAfterLostTransaction();
    // Whether a row edit may go ahead: the row has values, no lost
    // transaction holds the connection and, for the edits that find the row
    // by its table (UPDATE, DELETE), the table is known. If not, the
    // message says why.
    bool RowEditAllowed(CDBRSetRow& row, bool bNamesItsTable);

    // -- Catalog.cpp ------------------------------------------------------------------
    CString ColumnTypeText(int nCode, int nTypmod, const char* pszTypname, const char* pszFormatted);
    const char* ColumnKindFields();
    int FillColumn(DBTableColumnInfo& column, const brennet::PgResult& result, int nRow, bool bWithPosition);
    unsigned int TableOid(const CString& strSchema, const CString& strTable);

    // -- Listings.cpp -------------------------------------------------------------------
    bool ReadSequence(const CString& strSchema, const CString& strName, SequenceValues& values);
    CString FunctionFilter();

    // -- Definitions.cpp -----------------------------------------------------------
    CString DefaultClause(const CString& strDefault, int nTypeFlags);
    CString UserStatement(const DBUserInfo& user, const char* pszPassword);
    CString PasswordLiteral(const char* pszUser, const char* pszPassword);
    CString TriggerStatement(const DBTableTriggerInfo& trigger, bool bDump);
    // The sequences of a table's columns (qualified table name), with their
    // settings and state, or those of its identity columns alone; false
    // when they could not be read.
    bool ReadTableSequences(const CString& strTable, std::vector<TableSequence>& sequences, bool bIdentityOnly = false);
    // " AS bigint INCREMENT 1 MINVALUE 1 ... CACHE 1 NO CYCLE": the options
    // that make a sequence with these settings (the type only where asked).
    static CString SequenceOptions(const SequenceValues& values, bool bWithType);
    // How a column of a table script gets its values: " DEFAULT ...",
    // " GENERATED ALWAYS AS (...) STORED", " GENERATED ... AS IDENTITY (...)"
    // or nothing. The default is written as the catalog gives it.
    CString ValueClause(const DBTableColumnInfo& column, const std::vector<TableSequence>& sequences);
    bool ReadTableCatalog(const CString& strTable, TableCatalog& catalog);
    CString ColumnDefinition(const CDBTableDef& table, DBTableColumnInfo& column, const std::vector<TableSequence>& sequences);

    // -- Dump.cpp ----------------------------------------------------------------------
    // The CREATE TABLE script of DumpTable; the table's definition as read
    // for it is left in pDefinition when given.
    // The sequences of its identity columns go into pSequences when given.
    CString TableScript(DBTableInfo& table, bool bForeignKeys, bool bTerminate, CDBTableDef* pDefinition,
                        std::vector<TableSequence>* pSequences = nullptr);
    bool DumpRows(CDumpFile& writer, const CString& strSchema, const CString& strTable);
    void DumpFunctions(CDumpFile& writer, const CString& strDatabase, unsigned nLastOid, CString& strAfterTables,
                       CString& strAfterViews);
    void DumpViews(CDumpFile& writer, const CString& strDatabase);
    // The CREATE AGGREGATE statements of the user's aggregates.
    void DumpAggregates(CDumpFile& writer, unsigned nLastOid);
    // COMMENT ON statements for the commented objects of the kinds the
    // options dump, other than tables and their columns; those of a
    // table's constraints, indexes and triggers only for the tables given.
    void DumpComments(CDumpFile& writer, int nOptions, unsigned nLastOid,
                      const std::vector<std::pair<CString, CString>>& tables);
    CString CommentStatement(const char* pszType, const char* pszIdentity, const char* pszText, int& nOptions);
    CString DomainScript(const CString& strSchema, const CString& strName);
    bool ReadTableKind(const CString& strTable, TableKind& kind);
    // DumpDatabase, one writer per section of the file, sharing the dump's
    // state (Dump.cpp).
    struct DatabaseDump;
    bool ReadDumpTables(CDBExport& request, CDBDatabase& database, bool& bListed);
    void WriteDumpHeader(DatabaseDump& dump, const CString& strEncoding);
    void WriteSchemaSection(DatabaseDump& dump);
    void WriteTypeSection(DatabaseDump& dump);
    void WriteSequenceSection(DatabaseDump& dump);
    CString SequenceOwner(const DatabaseDump& dump, const CString& strSequence, const char* pszOid);
    bool WriteTableSections(DatabaseDump& dump);
    bool WriteTableSection(DatabaseDump& dump, DBTableInfo& table);
    void WriteTriggerSection(DatabaseDump& dump, const CString& strTable, const CDBTableDef& definition);
    void WriteClosingSections(DatabaseDump& dump);
    friend class CDumpSession;

    CStringArray m_TableTypes;
    CArray<DEF_PRIVILEGE> m_Privileges;
    PGconn* m_pConn = nullptr;
    std::vector<OpenConnection> m_Connections;
    char m_szPort[12] = {};
    int m_nServerVersion = 0;     // major * 10000 + minor * 100 + release
    CString m_strLastRowEdit;     // the last UPDATE or DELETE that changed a row
    bool m_bTransactionLost = false;
    std::unordered_map<const void*, std::unique_ptr<ResultInfo>> m_Results;
    std::unordered_map<BYTE*, const void*> m_BinaryValues;  // unescaped bytes and their result
    const void* m_pLastFetched = nullptr;  // the result the last FetchRow found registered
    ResultInfo* m_pLastFetchedInfo = nullptr;
    PGconn* m_pCopyConn = nullptr;         // the connection of the COPY in progress, or null
    bool m_bCopyInTransaction = false;     // that COPY runs inside a transaction block
    int m_nCopyColumns = 0;
    CTextBuffer m_CopyData;                // rows waiting to be sent
};
