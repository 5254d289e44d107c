// CSQLDB: one connection to a database server, through the driver plug-in of
// the server's engine.
//
// The program keeps one CSQLDB per connection. SetLoginInfo gives it the
// server's login record; the first Connect loads the engine's plug-in from
// the library folder (the folder of libcorvale.so, or the folder named by
// the environment variable OSTREL_PLUGIN_DIR), creates the driver object
// through the plug-in's factory and keeps both until the CSQLDB goes. Every
// other operation is handed to the driver unchanged.
//
// Until a driver is bound (no Connect yet, or the binding failed) every
// operation answers its failure value (0, an empty text, a null pointer, or
// nothing) and GetErrorMessage keeps the reason the binding failed.
//
// A CSQLDB owns its driver and plug-in, so it cannot be copied.
#pragma once

#include "base/Array.h"
#include "base/Library.h"
#include "base/String.h"
#include "corvale/DriverInterface.h"
#include "corvale/DriverPlugin.h"
#include "corvale/Records.h"

class CSQLDB {
public:
    CSQLDB();
    CSQLDB(const CSQLDB&) = delete;
    CSQLDB& operator=(const CSQLDB&) = delete;
    // Deletes the driver, then frees its plug-in; Close is not called.
    virtual ~CSQLDB();

    // -- login and connection ---------------------------------------------------
    // Copies every field, the application's words at the end included. A bound
    // driver receives the new record at the next Connect.
    void SetLoginInfo(const SERVERID& login);
    // The login record as last set.
    const SERVERID& GetLoginInfo() const { return m_LoginInfo; }
    int Connect();
    // Closes the driver's connection; the driver and its plug-in stay bound.
    void Close();
    int IsConnected() const;
    int GetServerType() const;
    CString GetServerTypeStr() const;
    // The driver's message while connected, otherwise this object's own: the
    // reason the binding failed, or the driver's message when Connect failed.
    CString GetErrorMessage();
    // The error behind GetErrorMessage with its codes (corvale/DriverError.h):
    // the driver's while connected; a binding or Connect failure otherwise.
    // 1 with the record filled, or 0 and an empty record.
    int GetErrorInfo(DBErrorInfo& error);
    // Appends the engines the program offers for new servers.
    int GetAvailableEngines(CArray<DBSQLInfo>* pEngines);

    // The name of an engine type code ("Unknown" for a code without one).
    static CString EngineName(int nType);

    // -- server -----------------------------------------------------------------
    int GetServerInfo(CDBServer& server, unsigned int nFlags);
    unsigned int CountDB();
    CString GetCLientInfo();
    DBEngineInfo* GetDBEngine();
    CArray<DEF_PRIVILEGE>* GetPrivileges();
    void GetTableTypes(CStringArray* pTypes);
    unsigned long GetAutoNumber();
    CString GetActiveDatabase();
    int SelectDB(const char* pszName);
    int ExecuteTool(DBExtraTools& tool);

    // -- databases --------------------------------------------------------------
    int CreateDB(DBDatabaseInfo& database);
    int DropDB(DBDatabaseInfo& database);
    int GetDatabaseInfo(CDBDatabase& database, const char* pszName, unsigned int nFlags);
    int DumpDatabase(CDBExport* pRequest);

    // -- tables and columns -----------------------------------------------------
    int GetTable(CDBTableDef& table, unsigned int nFlags);
    int CreateTable(CDBTableDef& table);
    int DropTable(DBTableInfo& table);
    int RenameTable(DBTableInfo& table, const char* pszNewName);
    int UpdateTable(CDBTableDef& oldTable, CDBTableDef& newTable);
    int UpdateTable(DBTableInfo& table);
    CString DumpTable(DBTableInfo table, int nOption1, int nOption2, int nOption3);
    int GetColumnInfo(int nColumn, DBTableColumnInfo& column);
    int GetColumnInfo(DBTableColumnInfo& column);
    int CreateColumn(CDBTableDef& table, DBTableColumnInfo& column, CString strPosition);
    int UpdateColumn(CDBTableDef& table, const char* pszColumn, DBTableColumnInfo& newColumn, CString strPosition);
    int DropColumn(DBTableColumnInfo& column);
    CString GetColDef(DBTableColumnInfo column);

    // -- indexes, keys, checks --------------------------------------------------
    int GetIndexInfo(CDBIndexDef& index);
    int CreateIndex(CDBIndexDef& index);
    int DropIndex(DBTableIndexInfo& index);
    int GetForeignKey(CDBRelationDef& relation);
    int CreateForeignKey(CDBRelationDef& relation);
    int DropForeignKey(CDBRelationDef& relation);
    int CreateCheckConstraint(DBTableCheckInfo& check);
    int DropCheckConstraint(DBTableCheckInfo& check);

    // -- other objects ----------------------------------------------------------
    int CreateView(DBViewInfo& view);
    int DropView(DBViewInfo& view);
    int CreateSequence(DBSequenceInfo& sequence);
    int DropSequence(DBSequenceInfo& sequence);
    int UpdateSequence(DBSequenceInfo& sequence);
    int CreateTrigger(DBTableTriggerInfo& trigger);
    int DropTrigger(DBTableTriggerInfo& trigger);
    int CreateFunction(DBFunctionInfo& function);
    int DropFunction(DBFunctionInfo& function);
    int CreateLanguage(DBLanguageInfo& language);
    int DropLanguage(DBLanguageInfo& language);
    int CreateType(DBTypeInfo& type);
    int DropType(DBTypeInfo& type);
    int CreateSchema(DBSchemaInfo& schema);
    int DropSchema(DBSchemaInfo& schema);
    int CreateDomain(DBDomainInfo& domain);
    int DropDomain(DBDomainInfo& domain);
    CString GetDDLInfo(DBDatabaseInfo& database);
    CString GetDDLInfo(CDBTableDef& table);
    CString GetDDLInfo(DBDomainInfo& domain);
    CString GetDDLInfo(DBFunctionInfo& function);
    CString GetDDLInfo(DBSchemaInfo& schema);
    CString GetDDLInfo(DBSequenceInfo& sequence);
    CString GetDDLInfo(DBTypeInfo& type);
    CString GetDDLInfo(DBViewInfo& view);
    CString GetDDLInfo(DBUserInfo& user);
    CString GetDDLInfo(DBGroupInfo& group);
    CString GetDDLInfo(DBTableCheckInfo& check);
    CString GetDDLInfo(CDBIndexDef& index);
    CString GetDDLInfo(DBTableTriggerInfo& trigger);
    CString GetDDLInfo(CDBRelationDef& relation);
    CString GetDDLInfo(DBLanguageInfo& language);

    // -- users and groups -------------------------------------------------------
    int CreateUser(DBUserInfo& user);
    int DropUser(DBUserInfo& user);
    int UserExist(const char* pszUser, const char* pszHost);
    int ChangePassword(const char* pszUser, const char* pszPassword);
    int GetUserInfo(CDBUserInfo& user);
    int SetUserInfo(CDBUserInfo& user);
    int GetPrivilegeInfo(DBUserPrivilegeInfo& request);
    int GetPrivilegeInfo(CDBUserInfo& user);
    int CreateGroup(DBGroupInfo& group);
    int DropGroup(DBGroupInfo& group);
    int UpdateGroup(DBGroupInfo& group, const char* pszUser, int bAdd);
    int ListGroupUsers(DBGroupInfo& group);
    int ListGroup(const char* pszGroup, CArray<DBUserInfo>* pUsers);

    // -- queries and rows -------------------------------------------------------
    int Query(CDBQuery& query);
    int HasResults(void* pResult);
    unsigned long NumRows(void* pResult);
    unsigned int NumFields(void* pResult);
    int FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField);
    int FetchRow(void* pResult, CDBRSetRow& row);
    void RowSeek(void* pResult, unsigned int nRow);
    // Results read in blocks (corvale/DriverInterface.h): the rows read so
    // far, and reading on to nRows rows (ULONG_MAX: to the end).
    unsigned long RowsRead(void* pResult, int* pbComplete);
    int ReadAhead(void* pResult, unsigned long nRows);
    void FreeResult(void* pResult);
    CString EscapeString(CString strText);
    int InsertRow(CDBRSetRow& row);
    int UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change);
    int UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow);
    int DropRow(CDBRSetRow& row);
    CString GetInsertRow(CDBRSetRow& row);
    CString GetLastSQL();
    // One step of a bulk load of rows into a table (DBBulkLoad in
    // corvale/Records.h); 0 from a driver without a bulk path.
    int BulkLoad(DBBulkLoad& load);

    // -- transactions -----------------------------------------------------------
    void Begin();
    void Commit();
    void RollBack();

private:
    // Loads the plug-in (unless loaded) and creates the driver (unless
    // created); FALSE with m_strLastError set when either fails.
    BOOL BindDriver(const char* pszDriverFile);
    // m_strLastError and its record, as a connection failure without codes.
    void SetConnectionError(const CString& strMessage);

    SERVERID m_LoginInfo;
    CDriverPlugin m_plugin;  // the plug-in and its driver
    CString m_strLastError;
    DBErrorInfo m_LastErrorInfo;  // of m_strLastError
    int m_bConnected = 0;
};
