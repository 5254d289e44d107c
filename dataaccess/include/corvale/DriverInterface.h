// The driver interface: what CSQLDB calls in a driver plug-in.
//
// Each plug-in defines its own driver class, CDBOBJ, derived from CDBApiBase
// (drivers/DBApiBase.h), which derives from this interface and answers every
// operation with a default. Several plug-ins define a CDBOBJ of different
// layout, so nothing outside a plug-in ever names its CDBOBJ: the library
// holds a CDBDriverInterface* and reaches the driver through this table only.
//
// The order of the declarations below is the order of the table, and that
// order is part of the binary contract between the library and every
// plug-in: add nothing in the middle, move nothing. The numbers in the
// comments are the positions in the table.
//
// Conventions: integer results are 1 for success and 0 for failure, with the
// reason in GetErrorMessage and its code in GetErrorInfo; records and
// metadata objects are filled in place; a result handle (void*) is read and
// freed only by the driver that
// made it; nothing is thrown across the interface.
//
// A plug-in exports one symbol, the factory:
//
//     extern "C" OSTREL_PLUGIN_EXPORT CDBDriverInterface* GetDBClass()
//     {
//         return new (std::nothrow) CDBOBJ;
//     }
//
// The caller owns the object and deletes it through the virtual destructor,
// while the plug-in is still loaded.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "corvale/DriverError.h"
#include "corvale/QueryMetadata.h"
#include "corvale/Records.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"

#define OSTREL_PLUGIN_EXPORT __attribute__((visibility("default")))

class CDBDriverInterface {
public:
    CDBDriverInterface() = default;
    CDBDriverInterface(const CDBDriverInterface&) = delete;
    CDBDriverInterface& operator=(const CDBDriverInterface&) = delete;

    // 1-5: users and server tools
    virtual int GetPrivilegeInfo(DBUserPrivilegeInfo& request) = 0;
    virtual int GetPrivilegeInfo(CDBUserInfo& user) = 0;
    virtual int ExecuteTool(DBExtraTools& tool) = 0;
    virtual int SetUserInfo(CDBUserInfo& user) = 0;
    virtual int GetUserInfo(CDBUserInfo& user) = 0;

    // 6-20: definitions as DDL text
    virtual CString GetDDLInfo(DBDatabaseInfo& database) = 0;
    virtual CString GetDDLInfo(CDBTableDef& table) = 0;
    virtual CString GetDDLInfo(DBDomainInfo& domain) = 0;
    virtual CString GetDDLInfo(DBFunctionInfo& function) = 0;
    virtual CString GetDDLInfo(DBSchemaInfo& schema) = 0;
    virtual CString GetDDLInfo(DBSequenceInfo& sequence) = 0;
    virtual CString GetDDLInfo(DBTypeInfo& type) = 0;
    virtual CString GetDDLInfo(DBViewInfo& view) = 0;
    virtual CString GetDDLInfo(DBUserInfo& user) = 0;
    virtual CString GetDDLInfo(DBGroupInfo& group) = 0;
    virtual CString GetDDLInfo(DBTableCheckInfo& check) = 0;
    virtual CString GetDDLInfo(CDBIndexDef& index) = 0;
    virtual CString GetDDLInfo(DBTableTriggerInfo& trigger) = 0;
    virtual CString GetDDLInfo(CDBRelationDef& relation) = 0;
    virtual CString GetDDLInfo(DBLanguageInfo& language) = 0;

    // 21-30: tables, domains, schemas, server and database descriptions
    virtual int UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable) = 0;
    virtual int UpdateTable(DBTableInfo& table) = 0;  // empties the table
    virtual int DropDomain(DBDomainInfo& domain) = 0;
    virtual int CreateDomain(DBDomainInfo& domain) = 0;
    virtual int DropSchema(DBSchemaInfo& schema) = 0;
    virtual int CreateSchema(DBSchemaInfo& schema) = 0;
    virtual int GetServerInfo(CDBServer& server, unsigned int nFlags) = 0;
    virtual int GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags) = 0;
    virtual int DropCheckConstraint(DBTableCheckInfo& check) = 0;
    virtual int CreateCheckConstraint(DBTableCheckInfo& check) = 0;

    // 31-39: statements, transactions and rows
    virtual CString GetLastSQL() = 0;
    virtual void RollBack() = 0;
    virtual void Commit() = 0;
    virtual void Begin() = 0;
    virtual CString GetInsertRow(CDBRSetRow& row) = 0;
    virtual int DropRow(CDBRSetRow& row) = 0;
    virtual int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change) = 0;
    virtual int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow) = 0;
    virtual int InsertRow(CDBRSetRow& row) = 0;

    // 40-53: keys, tables, views, types, languages, functions, triggers
    virtual int DropForeignKey(CDBRelationDef& relation) = 0;
    virtual int CreateForeignKey(CDBRelationDef& relation) = 0;
    virtual int GetForeignKey(CDBRelationDef& relation) = 0;
    virtual int GetTable(CDBTableDef& table, unsigned int nFlags) = 0;
    virtual int DropView(DBViewInfo& view) = 0;
    virtual int CreateView(DBViewInfo& view) = 0;
    virtual int DropType(DBTypeInfo& type) = 0;
    virtual int CreateType(DBTypeInfo& type) = 0;
    virtual int DropLanguage(DBLanguageInfo& language) = 0;
    virtual int CreateLanguage(DBLanguageInfo& language) = 0;
    virtual int DropFunction(DBFunctionInfo& function) = 0;
    virtual int CreateFunction(DBFunctionInfo& function) = 0;
    virtual int DropTrigger(DBTableTriggerInfo& trigger) = 0;
    virtual int CreateTrigger(DBTableTriggerInfo& trigger) = 0;

    // 54-61: groups and sequences
    virtual int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers) = 0;
    virtual int ListGroupUsers(DBGroupInfo& group) = 0;
    virtual int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd) = 0;
    virtual int DropGroup(DBGroupInfo& group) = 0;
    virtual int CreateGroup(DBGroupInfo& group) = 0;
    virtual int UpdateSequence(DBSequenceInfo& sequence) = 0;
    virtual int DropSequence(DBSequenceInfo& sequence) = 0;
    virtual int CreateSequence(DBSequenceInfo& sequence) = 0;

    // 62-73: driver state, dumps and engine
    virtual DBEngineInfo* GetDBEngine() = 0;
    virtual CString GetErrorMessage() = 0;
    virtual int IsConnected() = 0;
    virtual CArray<DEF_PRIVILEGE>* GetPrivileges() = 0;
    virtual void GetTableTypes(CStringArray* pTypes) = 0;
    virtual unsigned long GetAutoNumber() = 0;
    virtual CString GetActiveDatabase() = 0;
    virtual int HasResults(void* pResult) = 0;
    virtual CString DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3) = 0;
    virtual int DumpDatabase(CDBExport* pRequest) = 0;
    virtual CString GetServerTypeStr() = 0;
    virtual int GetServerType() = 0;

    // 74-77: indexes, columns, tables
    virtual int CreateIndex(CDBIndexDef& index) = 0;
    virtual int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition) = 0;
    virtual int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition) = 0;
    virtual int CreateTable(CDBTableDef& table) = 0;

    // 78-82: results
    virtual void FreeResult(void* pResult) = 0;
    virtual unsigned int NumFields(void* pResult) = 0;
    virtual unsigned long NumRows(void* pResult) = 0;
    virtual int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField) = 0;
    virtual int FetchRow(void* pResult, CDBRSetRow& row) = 0;  // values read; 0 at the end

    // 83-92: indexes, columns, text helpers, users
    virtual int GetIndexInfo(CDBIndexDef& index) = 0;
    virtual int GetColumnInfo(int nColumn, DBTableColumnInfo& column) = 0;
    virtual int GetColumnInfo(DBTableColumnInfo& column) = 0;
    virtual CString EscapeString(CString strText) = 0;
    virtual CString GetColDef(DBTableColumnInfo column) = 0;
    virtual int ChangePassword(const char* pszUser, const char* pszPassword) = 0;
    virtual int UserExist(const char* pszUser, const char* pszHost) = 0;
    virtual int CreateUser(DBUserInfo& user) = 0;
    virtual void RowSeek(void* pResult, unsigned int nRow) = 0;
    virtual CString GetCLientInfo() = 0;

    // 93-102: users, databases, tables, columns, indexes, queries
    virtual int DropUser(DBUserInfo& user) = 0;
    virtual unsigned int CountDB() = 0;
    virtual int RenameTable(DBTableInfo& table, const char* pszNewName) = 0;
    virtual int DropColumn(DBTableColumnInfo& column) = 0;
    virtual int DropIndex(DBTableIndexInfo& index) = 0;
    virtual int DropTable(DBTableInfo& table) = 0;
    virtual int CreateDB(DBDatabaseInfo& database) = 0;
    virtual int DropDB(DBDatabaseInfo& database) = 0;
    virtual int Query(CDBQuery& query) = 0;  // stores the result handle and row count in the query
    virtual int SelectDB(const char* pszName) = 0;

    // 103-105: connection
    virtual void Close() = 0;
    virtual int Connect() = 0;
    virtual void SetLoginInfo(SERVERID& login) = 0;

    // 106
    virtual ~CDBDriverInterface() = default;

    // 107: the last error in full (corvale/DriverError.h): 1 and the record
    // filled when the message GetErrorMessage answers is an error, 0 and an
    // empty record when the last operation succeeded.
    virtual int GetErrorInfo(DBErrorInfo& error) = 0;

    // 108: one step of a bulk load of rows into a table (corvale/Records.h,
    // DBBulkLoad): 1 when the step went through, 0 with the reason. A driver
    // without a bulk path answers 0 to every step.
    virtual int BulkLoad(DBBulkLoad& load) = 0;

    // 109-110: results read in blocks. A result may reach the client a
    // block at a time: Query hands it out once its first block is read, and
    // the rest is read as FetchRow reaches it, for NumRows (which reads the
    // whole result to count it) or through ReadAhead. Rows read stay
    // reachable through RowSeek until FreeResult. While such a result is
    // still being read its connection runs nothing else, so any other
    // statement on it first reads the rest.
    //
    // 109: the rows read so far; *pbComplete (when given) 1 when that is the
    // whole result, or all of it there will be after an error.
    virtual unsigned long RowsRead(void* pResult, int* pbComplete) = 0;
    // 110: reads until nRows rows are read or the result ends (ULONG_MAX:
    // the whole result); 1, or 0 when an error ended the result on the way
    // (GetErrorMessage and GetErrorInfo say which; the rows before it stay).
    virtual int ReadAhead(void* pResult, unsigned long nRows) = 0;
};

// The factory every plug-in exports under this name.
#define CORVALE_DRIVER_FACTORY_NAME "GetDBClass"
typedef CDBDriverInterface* (*PFN_GETDBCLASS)();
