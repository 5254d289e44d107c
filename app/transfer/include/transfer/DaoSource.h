// CDaoSource: a DAO source (an Access file, an Excel workbook, an ODBC data
// source, a folder of FoxPro, dBASE or Paradox tables) seen through the
// system's own metadata classes, so that the DAO jobs read it as they read
// a driver: tables in CDBTableDef, indexes in CDBIndexDef, relations in
// CDBRelationDef, saved queries in CDBQuery, rows in CDBRSetRow.
//
// Rules:
// - Every operation answers 1 for success and 0 for failure, with the
//   reason kept for GetErrorMessage; no exception leaves the class.
// - Values travel as locale-free text (numbers with a point, dates
//   "YYYY-MM-DD[ HH:MM:SS]", booleans "1"/"0"); binary values as bytes.
// - Column types are the DAO type codes (engine 11 of the type rules);
//   required (NOT NULL) and primary key are separate column bits.
// - The statements written to the source quote and escape every name and
//   value.
#pragma once

#include "base/Array.h"
#include "base/String.h"
#include "corvale/Records.h"

#include <memory>

class CDBTableDef;
class CDBIndexDef;
class CDBRelationDef;
class CDBQuery;
class CDBRSetRow;
class CDaoDatabase;
class CDaoRecordset;

// DAO source kinds, in the order the wizard lists them.
enum : int {
    DAOSOURCE_ACCESS = 0,
    DAOSOURCE_EXCEL = 1,
    DAOSOURCE_ODBC = 2,
    DAOSOURCE_FOXPRO = 3,
    DAOSOURCE_DBASE = 4,
    DAOSOURCE_PARADOX = 5,
};

// DAO type codes: positions of the type table.
enum : int {
    DAOCODE_BIGINT = 0, DAOCODE_BINARY, DAOCODE_BOOLEAN, DAOCODE_BYTE, DAOCODE_CHAR, DAOCODE_CURRENCY,
    DAOCODE_DATE, DAOCODE_DATETIME, DAOCODE_DECIMAL, DAOCODE_DOUBLE, DAOCODE_FLOAT, DAOCODE_GUID,
    DAOCODE_INTEGER, DAOCODE_LONG, DAOCODE_LONGBINARY, DAOCODE_MEMO, DAOCODE_NUMERIC, DAOCODE_SINGLE,
    DAOCODE_TEXT, DAOCODE_TIME, DAOCODE_TIMESTAMP, DAOCODE_VARBINARY, DAOCODE_COUNT
};

struct DaoTypeEntry {
    const char* Name;
    int Code;
};

class CDaoSource {
public:
    CDaoSource();
    ~CDaoSource();
    CDaoSource(const CDaoSource&) = delete;
    CDaoSource& operator=(const CDaoSource&) = delete;

    // Type: the kind; Database: the file, folder or ODBC connect text;
    // Password (Access); ServerName "MSSQL" for a Microsoft SQL Server.
    void SetLoginInfo(const SERVERID& login);
    int Open(BOOL bReadOnly);
    int Close();
    BOOL IsOpen() const;
    CString GetErrorMessage() const { return m_strMessage; }
    CString GetConnect() const { return m_strConnect; }
    int GetKind() const { return m_Login.Type; }
    // The database name and connect text DAO is given for the kind.
    static void OpenArguments(const SERVERID& login, CString& strName, CString& strConnect);

    // The user tables (attribute word 0), in the source's order.
    int ListTables(CStringArray& names);
    // flags: 2 the columns, 1 (without 2) their names, 4 the index list.
    int GetTable(CDBTableDef& table, const CString& strName, int nFlags);
    int GetIndexInfo(CDBIndexDef& index, const CString& strTable, const CString& strIndex);
    int ListRelations(CStringArray& names);
    int GetRelation(CDBRelationDef& relation);
    int ListQueries(CStringArray& names);
    int GetQuery(CDBQuery& query, const CString& strName);

    int OpenTable(const CString& strName);
    int FetchRow(CDBRSetRow& row);

    // Writing (the dBASE, FoxPro and Paradox kinds; Access files cannot be
    // written on this system).
    int CreateDatabase(const CString& strPath);
    int TableExists(const CString& strName);
    int CreateTable(CDBTableDef& table);
    int InsertRow(CDBRSetRow& row);
    int Execute(CDBQuery& query);
    CString BuildInsertStatement(const CDBRSetRow& row);

    static int DaoTypeToCode(short nDaoType, int nKind = DAOSOURCE_ACCESS);
    static short CodeToDaoType(int nCode, int nLength = 0);
    // The value as the statement subset reads it (escaped), by type code.
    static CString QuoteValue(const CString& strText, int nCode);
    static const DaoTypeEntry* TypeTable();

private:
    int Fail(const CString& strText);
    BOOL IsIsam() const;
    BOOL RequireOpen();

    SERVERID m_Login;
    std::unique_ptr<CDaoDatabase> m_pDatabase;
    std::unique_ptr<CDaoRecordset> m_pRecordset;
    CString m_strConnect;
    CString m_strMessage;
};
