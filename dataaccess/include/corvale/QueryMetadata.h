// Metadata classes of a query, a result row and a dump request.
//
// The lists follow the SetX / GetXCount / ResetX pattern described in
// corvale/ServerMetadata.h, and copies are deep. Result handles are opaque:
// only the driver that made one reads or frees it, and copying a query or a
// row copies the handle, never the result.
#pragma once

#include "corvale/Flags.h"
#include "corvale/Records.h"

class CDBQuery {
public:
    CDBQuery() = default;
    CDBQuery(const CDBQuery& other);
    CDBQuery& operator=(const CDBQuery& other);
    virtual ~CDBQuery();

    void SetOrderBy(int nCount);
    int GetOrderColumnCount() const { return m_nOrderByCount; }
    void ResetOrderBy();

    void SetWhereFields(int nCount);
    int GetWhereColumnCount() const { return m_nWhereCount; }
    void ResetWhere();

    int m_nOffset = 0;
    int m_nLimit = 0;           // 0: no limit
    int m_nOptions = DBQUERY_STORE_RESULT;
    int m_nRowCount = 0;        // rows of the last run, set by the driver

    CString m_strDatabase;
    CString m_strSchema;
    CString m_strTable;
    CString m_strSQL;
    CString m_strName;          // of a saved query
    CString m_strCreated;       // creation stamp of a saved query
    CString m_strChanged;       // change stamp of a saved query
    CString m_strLogSQL;        // "(engine) " followed by the statement

    int m_nServerId = -1;       // of a saved query
    int m_nQueryId = -1;        // of a saved query
    int m_nReserved = 0;

    DBOrderByInfo* m_pOrderBy = nullptr;
    DBWhereInfo* m_pWhere = nullptr;

    void* m_pResult = nullptr;  // set by a successful Query

    int m_nOrderByCount = 0;
    int m_nWhereCount = 0;
};

// One result row: the buffer FetchRow fills.
class CDBRSetRow {
public:
    CDBRSetRow() = default;
    CDBRSetRow(const CDBRSetRow& other);
    CDBRSetRow& operator=(const CDBRSetRow& other);
    virtual ~CDBRSetRow();

    // Binary data pointers of the old values are dropped, not freed: they
    // belong to the driver (see DBRSetFieldInfo).
    void SetFields(int nCount);
    int GetFieldCount() const { return m_nFieldCount; }
    void ResetFields();

    DBRSetFieldInfo* m_pFields = nullptr;

    CString m_strDatabase;
    CString m_strSchema;
    CString m_strTable;         // the table the row belongs to
    CString m_strSQL;

    void* m_pResult = nullptr;  // the result the row was read from
    int m_nRow = -1;
    int m_bDeleted = 0;
    int m_nFetchMode = 0;       // 1: binary values are fetched as bytes

    int m_nFieldCount = 0;
};

// One dump request for DumpDatabase, also a dump definition the program
// stores in its catalog.
class CDBExport {
public:
    CDBExport() = default;
    CDBExport(const CDBExport& other);
    CDBExport& operator=(const CDBExport& other);
    virtual ~CDBExport();

    void SetTables(int nCount);
    int GetTableCount() const { return m_nTableCount; }
    void ResetTables();

    CString m_strFileName;      // when empty the dump chooses one and writes it back
    CString m_strFolder;
    int m_nServerId = -1;
    int m_nDumpId = 0;          // set when the definition is stored
    CString m_strTitle;
    CString m_strDatabase;
    int m_nOptions = 5;         // read by each driver's dump

    DBExportTableInfo* m_pTables = nullptr;
    int m_nTableCount = 0;
};
