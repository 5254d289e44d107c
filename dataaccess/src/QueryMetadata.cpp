#include "corvale/QueryMetadata.h"

#include "MetadataArrays.h"

using corvale_detail::AllocateArray;
using corvale_detail::CopyArray;
using corvale_detail::FreeArray;

// -- CDBQuery --------------------------------------------------------------------

CDBQuery::CDBQuery(const CDBQuery& other)
{
    *this = other;
}

CDBQuery& CDBQuery::operator=(const CDBQuery& other)
{
    if (this == &other)
        return *this;
    m_nOffset = other.m_nOffset;
    m_nLimit = other.m_nLimit;
    m_nOptions = other.m_nOptions;
    m_nRowCount = other.m_nRowCount;
    m_strDatabase = other.m_strDatabase;
    m_strSchema = other.m_strSchema;
    m_strTable = other.m_strTable;
    m_strSQL = other.m_strSQL;
    m_strName = other.m_strName;
    m_strCreated = other.m_strCreated;
    m_strChanged = other.m_strChanged;
    m_strLogSQL = other.m_strLogSQL;
    m_nServerId = other.m_nServerId;
    m_nQueryId = other.m_nQueryId;
    m_nReserved = other.m_nReserved;
    CopyArray(m_pOrderBy, m_nOrderByCount, other.m_pOrderBy, other.m_nOrderByCount);
    CopyArray(m_pWhere, m_nWhereCount, other.m_pWhere, other.m_nWhereCount);
    m_pResult = other.m_pResult;
    return *this;
}

CDBQuery::~CDBQuery()
{
    ResetOrderBy();
    ResetWhere();
}

void CDBQuery::SetOrderBy(int nCount) { AllocateArray(m_pOrderBy, m_nOrderByCount, nCount); }
void CDBQuery::ResetOrderBy() { FreeArray(m_pOrderBy, m_nOrderByCount); }
void CDBQuery::SetWhereFields(int nCount) { AllocateArray(m_pWhere, m_nWhereCount, nCount); }
void CDBQuery::ResetWhere() { FreeArray(m_pWhere, m_nWhereCount); }

// -- CDBRSetRow ------------------------------------------------------------------

CDBRSetRow::CDBRSetRow(const CDBRSetRow& other)
{
    *this = other;
}

CDBRSetRow& CDBRSetRow::operator=(const CDBRSetRow& other)
{
    if (this == &other)
        return *this;
    CopyArray(m_pFields, m_nFieldCount, other.m_pFields, other.m_nFieldCount);
    m_strDatabase = other.m_strDatabase;
    m_strSchema = other.m_strSchema;
    m_strTable = other.m_strTable;
    m_strSQL = other.m_strSQL;
    m_pResult = other.m_pResult;
    m_nRow = other.m_nRow;
    m_bDeleted = other.m_bDeleted;
    m_nFetchMode = other.m_nFetchMode;
    return *this;
}

CDBRSetRow::~CDBRSetRow()
{
    ResetFields();
}

// New values come from the element constructor with no binary data, so the
// pointers of the old values cannot survive into the new array.
void CDBRSetRow::SetFields(int nCount) { AllocateArray(m_pFields, m_nFieldCount, nCount); }
void CDBRSetRow::ResetFields() { FreeArray(m_pFields, m_nFieldCount); }

// -- CDBExport -------------------------------------------------------------------

CDBExport::CDBExport(const CDBExport& other)
{
    *this = other;
}

CDBExport& CDBExport::operator=(const CDBExport& other)
{
    if (this == &other)
        return *this;
    m_strFileName = other.m_strFileName;
    m_strFolder = other.m_strFolder;
    m_nServerId = other.m_nServerId;
    m_nDumpId = other.m_nDumpId;
    m_strTitle = other.m_strTitle;
    m_strDatabase = other.m_strDatabase;
    m_nOptions = other.m_nOptions;
    CopyArray(m_pTables, m_nTableCount, other.m_pTables, other.m_nTableCount);
    return *this;
}

CDBExport::~CDBExport()
{
    ResetTables();
}

void CDBExport::SetTables(int nCount) { AllocateArray(m_pTables, m_nTableCount, nCount); }
void CDBExport::ResetTables() { FreeArray(m_pTables, m_nTableCount); }
