// CDBOBJ of Vossel: the Xbase driver, over the DBF table engine of this
// plug-in.
//
// There is no server and no SQL. The list of registered databases (a name
// and a folder each, kept in Vossel.XML in the program's data folder) stands
// for the server; a database is a folder and a table is a DBF file in it,
// read and written through CDBFTableDef and CDBFRecordset. Operations that
// make no sense for table files refuse with a fixed message.
//
// Text crosses the edge here: the program's UTF-8 is converted to the
// table's code page (named by its language-driver byte, the OEM page when
// it names none) on the way in and back on the way out, strictly: a
// character the table's page cannot hold is refused, never replaced.
//
// One result set is open per driver object at a time: Query opens it on a
// table, FetchRow and RowSeek read from it, the row operations write through
// it, and the next Query (or FreeResult) closes it. A change of a table's
// structure, a rename or a drop closes it first when it is open on that
// table, so that no open file stands in the way.
//
// The implementation is spread over several files:
//   Driver.cpp        construction, connection, the database list, refusals
//   DriverTables.cpp  tables and columns: listing, creating, restructuring
//   DriverRows.cpp    queries, fetching and editing rows, text helpers
#pragma once

#include "DBFRecordset.h"
#include "DatabaseList.h"

#include "drivers/DBApiBase.h"

#include "base/Variant.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CDBFException;

class CDBOBJ : public CDBApiBase {
public:
    CDBOBJ();
    ~CDBOBJ() override;

    // -- users and server tools ------------------------------------------------
    int GetPrivilegeInfo(DBUserPrivilegeInfo& request) override;
    int GetPrivilegeInfo(CDBUserInfo& user) override;
    int SetUserInfo(CDBUserInfo& user) override;
    int GetUserInfo(CDBUserInfo& user) override;

    // -- tables, domains, schemas, descriptions ------------------------------------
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

    // -- statements and rows -----------------------------------------------------------
    CString GetLastSQL() override;
    int DropRow(CDBRSetRow& row) override;
    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) override;
    int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) override;
    int InsertRow(CDBRSetRow& row) override;

    // -- keys, tables, views, types, languages, functions, triggers --------------------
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

    // -- groups and sequences -------------------------------------------------------------
    int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) override;
    int ListGroupUsers(DBGroupInfo& group) override;
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) override;
    int DropGroup(DBGroupInfo& group) override;
    int CreateGroup(DBGroupInfo& group) override;
    int UpdateSequence(DBSequenceInfo& sequence) override;
    int DropSequence(DBSequenceInfo& sequence) override;
    int CreateSequence(DBSequenceInfo& sequence) override;

    // -- driver state and engine ------------------------------------------------------------
    CString GetErrorMessage() override;
    CArray<DEF_PRIVILEGE>* GetPrivileges() override;
    void GetTableTypes(CStringArray* pTypes) override;
    unsigned long GetAutoNumber() override;
    CString GetActiveDatabase() override;
    int HasResults(void* pResult) override;
    int DumpDatabase(CDBExport* pRequest) override;
    CString GetServerTypeStr() override;
    int GetServerType() override;

    // -- indexes, columns, tables ---------------------------------------------------------------
    int CreateIndex(CDBIndexDef& index) override;
    int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn,
                     CString strPosition) override;
    int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) override;
    int CreateTable(CDBTableDef& table) override;

    // -- results --------------------------------------------------------------------------------------
    void FreeResult(void* pResult) override;
    unsigned int NumFields(void* pResult) override;
    unsigned long NumRows(void* pResult) override;
    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) override;
    int FetchRow(void* pResult, CDBRSetRow& row) override;

    // -- indexes, columns, text helpers, users ----------------------------------------------------
    int GetIndexInfo(CDBIndexDef& index) override;
    int GetColumnInfo(int nColumn, DBTableColumnInfo& column) override;
    int GetColumnInfo(DBTableColumnInfo& column) override;
    CString EscapeString(CString strText) override;
    int ChangePassword(const char* pszUser, const char* pszPassword) override;
    int UserExist(const char* pszUser, const char* pszHost) override;
    int CreateUser(DBUserInfo& user) override;
    void RowSeek(void* pResult, unsigned int nRow) override;
    CString GetCLientInfo() override;

    // -- users, databases, tables, columns, indexes, queries --------------------------------------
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

    // -- connection ----------------------------------------------------------------------------------
    void Close() override;
    int Connect() override;
    void SetLoginInfo(SERVERID& login) override;

    // -- the driver's own members, outside the interface --------------------------------------------
    int ListDB(CDBServer& server) override;
    int ListTables(CDBDatabase& database);
    int ListUsers(CDBServer& server) override;
    int ListGroups(CDBServer& server) override;
    // The server description (GetServerInfo): a folder engine has no
    // version of its own (0.0.0) and no users.
    int EngineTypeCount() override;
    DBEngineTypeInfo EngineType(int nType) override;
    void FillServerPairs(CDBServer& server) override;
    int ListSequences(CDBDatabase& database);
    int ListFunctions(CDBDatabase& database);
    int ListLanguages(CDBDatabase& database);
    int ListTypes(CDBDatabase& database);
    int ListViews(CDBDatabase& database);
    int ListViews(CArray<DBViewInfo>& views, const char* pszDatabase);
    int ListIndexes(CDBTableDef& table) override;
    int ListForeignKeys(CDBTableDef& table) override;
    int ChangeTableType(DBTableInfo& table, const char* pszType);
    int CountTables(const char* pszDatabase);
    // The record count of the table at that path (0 when it cannot be read).
    unsigned long CountRows(const char* pszPath);
    int CountViews();
    int CountUsers();
    CString GetServerVersion();
    void GetServerVersion(DBServerVersion& version);
    // 0 when equal to the server version, -1 when the server's is lower, 1 when higher.
    int CheckVersion(int nMajor, int nMinor, int nSub);
    // Splits at "|", dropping a trailing empty part; answers the count.
    // The type code of a DBF type letter, and the letter of a type code.
    static int GetFieldType(char chType);
    static char GetDBFType(int nTypeCode);
    // A field value as display text: numbers with the field's decimals,
    // money in the user's format, dates as "%Y-%m-%d" (with "%H:%M:%S" for
    // date-time fields), booleans as "T" or "F", bytes as hexadecimal.
    CString CrackVar(const COleVariant& value, int nDecimals, bool bDateTime = false);
    int ReadDatabases();
    int SaveDatabases();

    // The list file's path: "<installation folder>/Data/Vossel.XML".
    CString DatabaseListPath();

private:
    // -- Driver.cpp --
    // Refuse(text) comes from CDBApiBase; this one refuses with the
    // engine's words and deletes the exception.
    using CDBApiBase::Refuse;
    int Refuse(CDBFException* e);
    // SelectDB of a name, or of the active database when it is empty.
    bool UseDatabase(const CString& strDatabase);

    // -- DriverTables.cpp --
    CString TablePath(const CString& strTable) const;
    // Closes the result set when it is open on that table, so that a
    // change of the file does not meet a file held open.
    void ReleaseTable(const CString& strPath);
    bool BuildDescriptor(const DBTableColumnInfo& column, const vossel::CTableCodePage& page,
                         DBFFieldDescriptor& field, CString& strName);
    void FillColumn(DBTableColumnInfo& column, const DBFFieldInfo& info, int nPosition) const;
    int FindFieldNoCase(const CDBFTableDef& table, const CString& strName, bool bLast) const;
    // Opens the table alone for a change of its structure, lets change make
    // it and writes the new structure. A change that answers false, with
    // its reason in the message, leaves the file as it was.
    int Restructure(const CString& strDatabase, const CString& strTable,
                    const std::function<bool(CDBFTableDef& file)>& change);

    // -- DriverRows.cpp --
    bool IsOurResult(void* pResult) const { return pResult == &m_ResultSet; }
    // The row's value text as the field's value, ready for SetFieldValue.
    COleVariant ValueForField(const CString& strText, int nTypeCode, const CDBFTableDef& table, int nField);
    CString DisplayText(const CDBFTableDef& table, int nField, const BYTE* pRecord, const COleVariant& value);
    // Text from the table's code page into a row value; DBF_ERR_CODE_PAGE
    // naming the record and the field when the page refuses it.
    void DecodeText(const CDBFTableDef& table, int nField, const char* pText, int nLength, CString& strOut);
    void PlanFetch();
    int InsertInto(CDBFRecordset& set, CDBRSetRow& row);

    CString m_strActiveFolder;
    std::vector<XbaseDatabaseEntry> m_Databases;
    CDBFRecordset m_ResultSet;
    CString m_strResultPath;       // the table the result set is open on
    // The tables whose guessed code page the user has been told of.
    std::set<std::string> m_GuessedTables;
    std::vector<DBEngineTypeInfo> m_TypeTable;
    CArray<DEF_PRIVILEGE> m_Privileges;
    // The bytes of binary values handed out in fetched rows; they stay until
    // the next fetch or until the result goes.
    std::vector<std::vector<BYTE>> m_FetchedBinaries;
    // How FetchRow reads each field of the open result: the common kinds
    // straight from the record's bytes, the rest through the engine's
    // values.
    struct FetchPlan {
        char chType;
        bool bBinary;      // stored without code-page conversion
        DWORD nOffset;
        int nLength;
        int nDecimals;
        int nTypeCode;
        int nFlags;        // DBFIELD_... bits of the type
    };
    std::vector<FetchPlan> m_FetchPlan;
    std::vector<BYTE> m_MemoBuffer;
};
