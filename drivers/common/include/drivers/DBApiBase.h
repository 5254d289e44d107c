// CDBApiBase: the base class of every driver object.
//
// A driver plug-in derives its CDBOBJ from this class and overrides what its
// engine supports; every other operation answers with the default below.
// Many defaults report success without doing anything (CreateTable and
// DropTable answer 1, EscapeString an empty text): the capability bits of
// DBEngineInfo keep the program from asking a driver for what its engine
// lacks, so a driver must clear the bits of the operations it leaves alone.
//
// The class is compiled into each plug-in (the static library driver-common,
// built with hidden visibility), so every plug-in has its own copy and none
// exports it.
#pragma once

#include "corvale/DriverInterface.h"
#include "drivers/ResultStream.h"

#include <utility>
#include <vector>

// One extra tool of a server, as a driver's table of tools lists it.
struct ServerToolEntry {
    int Id;
    const char* Command;
    const char* Caption;      // of the text the tool asks for; "" for none
    int ObjectKinds;          // what the tool works on
};

// A result of a driver read in blocks, with the error that ended it (kept to
// be reported again to whoever asks for its rows later).
class CDriverStream : public drivers::CResultStream {
public:
    CString m_strError;
    DBErrorInfo m_Error;
    // The statement began outside a transaction: it is its own, which ends
    // with it, so a COMMIT or ROLLBACK meanwhile has nothing to end.
    bool m_bOutsideTransaction = false;
};

class CDBApiBase : public CDBDriverInterface {
public:
    CDBApiBase();
    ~CDBApiBase() override;

    // The operations in the order of the interface, each with its default.
    int GetPrivilegeInfo(DBUserPrivilegeInfo& request) override;             // 0
    int GetPrivilegeInfo(CDBUserInfo& user) override;                        // 0
    int ExecuteTool(DBExtraTools& tool) override;                            // 0
    int SetUserInfo(CDBUserInfo& user) override;                             // 0
    int GetUserInfo(CDBUserInfo& user) override;                             // 0

    CString GetDDLInfo(DBDatabaseInfo& database) override;                   // empty
    CString GetDDLInfo(CDBTableDef& table) override;                         // empty
    CString GetDDLInfo(DBDomainInfo& domain) override;                       // empty
    CString GetDDLInfo(DBFunctionInfo& function) override;                   // empty
    CString GetDDLInfo(DBSchemaInfo& schema) override;                       // empty
    CString GetDDLInfo(DBSequenceInfo& sequence) override;                   // empty
    CString GetDDLInfo(DBTypeInfo& type) override;                           // empty
    CString GetDDLInfo(DBViewInfo& view) override;                           // empty
    CString GetDDLInfo(DBUserInfo& user) override;                           // empty
    CString GetDDLInfo(DBGroupInfo& group) override;                         // empty
    CString GetDDLInfo(DBTableCheckInfo& check) override;                    // empty
    CString GetDDLInfo(CDBIndexDef& index) override;                         // empty
    CString GetDDLInfo(DBTableTriggerInfo& trigger) override;                // empty
    CString GetDDLInfo(CDBRelationDef& relation) override;                   // empty
    CString GetDDLInfo(DBLanguageInfo& language) override;                   // empty

    int UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) override;  // 1
    int UpdateTable(DBTableInfo& table) override;                            // 1
    int DropDomain(DBDomainInfo& domain) override;                           // 0
    int CreateDomain(DBDomainInfo& domain) override;                         // 0
    int DropSchema(DBSchemaInfo& schema) override;                           // 1
    int CreateSchema(DBSchemaInfo& schema) override;                         // 1
    int GetServerInfo(CDBServer& server, unsigned int nFlags) override;      // 1
    int GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) override;  // 1
    int DropCheckConstraint(DBTableCheckInfo& check) override;               // 1
    int CreateCheckConstraint(DBTableCheckInfo& check) override;             // 1

    CString GetLastSQL() override;                                           // empty
    void RollBack() override;                                                // nothing
    void Commit() override;                                                  // nothing
    void Begin() override;                                                   // nothing
    CString GetInsertRow(CDBRSetRow& row) override;                          // empty
    int DropRow(CDBRSetRow& row) override;                                   // 1
    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) override;          // 1
    int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) override;          // 1
    int InsertRow(CDBRSetRow& row) override;                                 // 1

    int DropForeignKey(CDBRelationDef& relation) override;                   // 1
    int CreateForeignKey(CDBRelationDef& relation) override;                 // 1
    int GetForeignKey(CDBRelationDef& relation) override;                    // 1
    int GetTable(CDBTableDef& table, unsigned int nFlags) override;          // 1
    int DropView(DBViewInfo& view) override;                                 // 1
    int CreateView(DBViewInfo& view) override;                               // 1
    int DropType(DBTypeInfo& type) override;                                 // 0
    int CreateType(DBTypeInfo& type) override;                               // 0
    int DropLanguage(DBLanguageInfo& language) override;                     // 1
    int CreateLanguage(DBLanguageInfo& language) override;                   // 1
    int DropFunction(DBFunctionInfo& function) override;                     // 1
    int CreateFunction(DBFunctionInfo& function) override;                   // 1
    int DropTrigger(DBTableTriggerInfo& trigger) override;                   // 1
    int CreateTrigger(DBTableTriggerInfo& trigger) override;                 // 1

    int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) override;  // 0
    int ListGroupUsers(DBGroupInfo& group) override;                         // 1
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) override;  // 1
    int DropGroup(DBGroupInfo& group) override;                              // 1
    int CreateGroup(DBGroupInfo& group) override;                            // 1
    int UpdateSequence(DBSequenceInfo& sequence) override;                   // 1
    int DropSequence(DBSequenceInfo& sequence) override;                     // 1
    int CreateSequence(DBSequenceInfo& sequence) override;                   // 1

    DBEngineInfo* GetDBEngine() override;                                    // &m_EngineInfo
    CString GetErrorMessage() override;                                      // m_strMessage
    int IsConnected() override;                                              // m_bConnected
    CArray<DEF_PRIVILEGE>* GetPrivileges() override;                         // null
    void GetTableTypes(CStringArray* pTypes) override;                       // nothing
    unsigned long GetAutoNumber() override;                                  // 0
    CString GetActiveDatabase() override;                                    // m_strActiveDatabase
    int HasResults(void* pResult) override;                                  // 0
    CString DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) override;  // empty
    int DumpDatabase(CDBExport* pRequest) override;                          // 1
    CString GetServerTypeStr() override;                                     // empty
    int GetServerType() override;                                            // m_LoginInfo.Type

    int CreateIndex(CDBIndexDef& index) override;                            // 1
    int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) override;  // 1
    int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) override;  // 1
    int CreateTable(CDBTableDef& table) override;                            // 1

    void FreeResult(void* pResult) override;                                 // nothing
    unsigned int NumFields(void* pResult) override;                          // 0
    unsigned long NumRows(void* pResult) override;                           // 0
    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) override;  // 1
    int FetchRow(void* pResult, CDBRSetRow& row) override;                   // 0

    int GetIndexInfo(CDBIndexDef& index) override;                           // 1
    int GetColumnInfo(int nColumn, DBTableColumnInfo& column) override;      // 1
    int GetColumnInfo(DBTableColumnInfo& column) override;                   // 1
    CString EscapeString(CString strText) override;                          // empty
    CString GetColDef(DBTableColumnInfo column) override;                    // empty
    int ChangePassword(const char* pszUser, const char* pszPassword) override;  // 1
    int UserExist(const char* pszUser, const char* pszHost) override;        // 1
    int CreateUser(DBUserInfo& user) override;                               // 0
    void RowSeek(void* pResult, unsigned int nRow) override;                 // nothing
    CString GetCLientInfo() override;                                        // empty

    int DropUser(DBUserInfo& user) override;                                 // 1
    unsigned int CountDB() override;                                         // 0
    int RenameTable(DBTableInfo& table, const char* pszNewName) override;    // 1
    int DropColumn(DBTableColumnInfo& column) override;                      // 1
    int DropIndex(DBTableIndexInfo& index) override;                         // 1
    int DropTable(DBTableInfo& table) override;                              // 1
    int CreateDB(DBDatabaseInfo& database) override;                         // 1
    int DropDB(DBDatabaseInfo& database) override;                           // 1
    int Query(CDBQuery& query) override;                                     // 0
    int SelectDB(const char* pszName) override;                              // 1

    void Close() override;                                                   // clears m_bConnected
    int Connect() override;                                                  // clears m_bConnected, 0
    void SetLoginInfo(SERVERID& login) override;                             // copies into m_LoginInfo
    int GetErrorInfo(DBErrorInfo& error) override;                           // the error Fail recorded
    int BulkLoad(DBBulkLoad& load) override;                                 // 0, refused as not supported
    unsigned long RowsRead(void* pResult, int* pbComplete) override;         // the stream's rows, or NumRows
    int ReadAhead(void* pResult, unsigned long nRows) override;              // reads the stream, or 1

protected:
    // The driver's stream behind a result handle, or null (a result read
    // whole in some other way, or a handle this driver did not make).
    virtual CDriverStream* StreamOf(void* pResult);
    // Reads the stream until nRows rows are held; false after an error,
    // which is reported through Fail (again, when it ended the stream before).
    bool ReadStream(CDriverStream& stream, size_t nRows);
    // The stream still being read on a connection of the driver: at most
    // one. Every statement the driver sends settles it first (reads it to
    // the end), so the stream's rows stay whole and the statement finds the
    // connection free; a stream freed while open is abandoned.
    void OpenStream(CDriverStream& stream);
    void SettleOpenStream();
    void ForgetStream(CDriverStream& stream);
    // A COMMIT or ROLLBACK asked for while a stream is open: true when it
    // need not run now. A stream that began outside a transaction is its
    // own transaction, so there is nothing to end; inside one, the end is
    // kept until the stream is read to its end (or settled, or freed) and
    // then run through EndTransactionNow, before anything else is sent.
    bool DeferEndOfTransaction(bool bCommit);
    // The driver's COMMIT or ROLLBACK, run without asking DeferEndOfTransaction.
    virtual void EndTransactionNow(bool bCommit);

    // Every error a driver reports is built here: the text becomes the
    // message, the record keeps the category, the engine's codes and the
    // statement sent last (for statement and transaction failures), and the
    // answer is 0. The record belongs to the message: once an operation puts
    // another text in m_strMessage (a success, an empty message), the driver
    // reports no error.
    int Fail(int nCategory, const CString& strMessage, int nNumber = 0, const char* pszSqlState = nullptr);
    // Fail with a text made like CString::Format.
    template <class... Args> int FailFormat(int nCategory, int nNumber, const char* pszFormat, Args&&... args)
    {
        CString strMessage;
        strMessage.Format(pszFormat, std::forward<Args>(args)...);
        return Fail(nCategory, strMessage, nNumber);
    }
    // Changes the text of the error just recorded (a driver that adds to the
    // server's words), keeping its codes.
    void RestateError(const CString& strMessage);
    // Refuses an operation: Fail as a statement error without codes.
    int Refuse(const char* pszText);

    // -- the server description every driver gives alike -------------------------
    // What GetServerInfo does in every driver: for each part the flags ask
    // for, the hook below that fills it (DBSERVER_FILL_VERSION: the engine's
    // version, CountDB and CountServerUsers). The message is left as the
    // hooks leave it.
    int DescribeServer(CDBServer& server, unsigned int nFlags);
    virtual int ListDB(CDBServer& server);                 // 1
    virtual int ListUsers(CDBServer& server);              // 1
    virtual int ListGroups(CDBServer& server);             // 1
    virtual int CountServerUsers();                        // 0
    virtual void FillServerPairs(CDBServer& server);       // nothing
    virtual void FillServerTools(CDBServer& server);       // nothing
    virtual void FillServerMonitors(CDBServer& server);    // nothing
    // The engine's type table, for DBSERVER_FILL_ENGINE_TYPES: no entries
    // by default.
    virtual int EngineTypeCount();
    virtual DBEngineTypeInfo EngineType(int nType);

    // -- statements run for a caller's record ------------------------------------
    // Runs a statement for an operation on an object: the statement (pszShown
    // in its place when given, a statement whose password shows masked) goes
    // into the record's SQL text behind the engine's RecordPrefix first, so
    // that the program can show what ran or failed; on success the message is
    // pszDone with the object's name for %s and the answer 1, else the
    // driver's error and 0.
    int RunRecorded(CString& strRecordSQL, const CString& strSQL, const char* pszDone, const char* pszName,
                    const char* pszShown = nullptr);
    // Makes an object by the statement its GetDDLInfo overload builds: an
    // empty statement is the builder's refusal, whose message stands;
    // otherwise RunRecorded. Where the builder does not select the record's
    // database, the caller does first.
    template <class Record>
    int RunDefinition(Record& record, CString& strRecordSQL, const char* pszDone, const char* pszName)
    {
        const CString strSQL = GetDDLInfo(record);
        if (strSQL.IsEmpty())
            return 0;
        return RunRecorded(strRecordSQL, strSQL, pszDone, pszName);
    }
    // What RunRecorded calls: the text before a statement in a record
    // ("(PostgreSQL) "), and sending one statement that returns no rows:
    // 1, or 0 with the error recorded. The defaults write nothing and refuse.
    virtual CString RecordPrefix() const;
    virtual int RunStatement(const CString& strSQL, const char* pszShown);

    // -- the table description every driver gives alike --------------------------
    // What GetTable fills after the table's own record and its columns: for
    // each part the flags ask for (DBTABLE_FILL_INDEXES, _CHECKS,
    // _FOREIGN_KEYS, _TRIGGERS) the hook below that lists it. A part that
    // cannot be listed stays empty; the message is left as the hooks leave it.
    void DescribeTableParts(CDBTableDef& table, unsigned int nFlags);
    virtual int ListIndexes(CDBTableDef& table);          // 1, nothing listed
    virtual int ListChecks(CDBTableDef& table);           // 1, nothing listed
    virtual int ListForeignKeys(CDBTableDef& table);      // 1, nothing listed
    virtual int ListTriggers(CDBTableDef& table);         // 1, nothing listed

    static void SetServerTools(CDBServer& server, const ServerToolEntry* pTools, int nTools);
    static void SetServerPairs(CDBServer& server, const std::vector<DBServerInfoItem>& pairs);
    // The pairs every server description opens with: the module, the
    // connection's state, the server's and the engine's versions, the
    // client's; the driver appends its own.
    std::vector<DBServerInfoItem> OpeningServerPairs(const CString& strModule, const CString& strServerVersion,
                                                     const CString& strClientVersion);
    // The engine's version numbers become the capability record's.
    void SetEngineVersion(const DBServerVersion& version);
    // "15.18.0": the engine's version as the server description shows it.
    CString EngineVersionText() const;

    // What the engine can do; the deriving driver's constructor fills it and
    // its Connect adjusts it to the server's version.
    DBEngineInfo m_EngineInfo;
    CString m_strActiveDatabase;   // set by Connect and SelectDB
    CString m_strLastSQL;          // the statement built and sent last
    CString m_strMessage;          // the last status or error text
    int m_nResultStatus = 0;       // status of the last statement; 0 when connecting
    int m_nFetchPosition = -1;     // the row the next FetchRow reads
    int m_nFetchLimit = -1;        // the row FetchRow stops before; -1: the result's end
    int m_bConnected = 0;
    SERVERID m_LoginInfo;          // engine type -1 until SetLoginInfo
    DBErrorInfo m_LastError;       // what Fail recorded last

private:
    void StreamEnded();

    CDriverStream* m_pOpenStream = nullptr;
    int m_nDeferredEnd = 0;  // 1: COMMIT, 2: ROLLBACK once the open stream ends
};
