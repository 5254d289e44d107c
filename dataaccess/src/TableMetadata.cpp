#include "corvale/TableMetadata.h"

#include "MetadataArrays.h"

using corvale_detail::AllocateArray;
using corvale_detail::CopyArray;
using corvale_detail::FreeArray;

// -- CDBTableDef -----------------------------------------------------------------

CDBTableDef::CDBTableDef(const CDBTableDef& other)
{
    *this = other;
}

CDBTableDef& CDBTableDef::operator=(const CDBTableDef& other)
{
    if (this == &other)
        return *this;
    m_strDatabase = other.m_strDatabase;
    m_strSchema = other.m_strSchema;
    m_strName = other.m_strName;
    m_strKind = other.m_strKind;
    m_strOwner = other.m_strOwner;
    m_strComment = other.m_strComment;
    m_strPrivileges = other.m_strPrivileges;
    m_strSQL = other.m_strSQL;
    m_nTableType = other.m_nTableType;
    m_nRowCount = other.m_nRowCount;
    m_nFlags = other.m_nFlags;
    CopyArray(m_pFields, m_nFieldCount, other.m_pFields, other.m_nFieldCount);
    CopyArray(m_pChecks, m_nCheckCount, other.m_pChecks, other.m_nCheckCount);
    CopyArray(m_pTriggers, m_nTriggerCount, other.m_pTriggers, other.m_nTriggerCount);
    CopyArray(m_pIndexes, m_nIndexCount, other.m_pIndexes, other.m_nIndexCount);
    CopyArray(m_pFKeys, m_nFKeyCount, other.m_pFKeys, other.m_nFKeyCount);
    return *this;
}

CDBTableDef::~CDBTableDef()
{
    ResetFields();
    ResetChecks();
    ResetTriggers();
    ResetIndexes();
    ResetFKeys();
}

void CDBTableDef::SetFields(int nCount)
{
    AllocateArray(m_pFields, m_nFieldCount, nCount);
    if (!m_pFields)
        return;
    for (int i = 0; i < m_nFieldCount; ++i) {
        m_pFields[i].Database = m_strDatabase;
        m_pFields[i].Table = m_strName;
    }
}

void CDBTableDef::ResetFields() { FreeArray(m_pFields, m_nFieldCount); }
void CDBTableDef::SetChecks(int nCount) { AllocateArray(m_pChecks, m_nCheckCount, nCount); }
void CDBTableDef::ResetChecks() { FreeArray(m_pChecks, m_nCheckCount); }
void CDBTableDef::SetTriggers(int nCount) { AllocateArray(m_pTriggers, m_nTriggerCount, nCount); }
void CDBTableDef::ResetTriggers() { FreeArray(m_pTriggers, m_nTriggerCount); }
void CDBTableDef::SetIndexes(int nCount) { AllocateArray(m_pIndexes, m_nIndexCount, nCount); }
void CDBTableDef::ResetIndexes() { FreeArray(m_pIndexes, m_nIndexCount); }
void CDBTableDef::SetFKeys(int nCount) { AllocateArray(m_pFKeys, m_nFKeyCount, nCount); }
void CDBTableDef::ResetFKeys() { FreeArray(m_pFKeys, m_nFKeyCount); }

// -- CDBIndexDef -----------------------------------------------------------------

CDBIndexDef::CDBIndexDef(const CDBIndexDef& other)
{
    *this = other;
}

CDBIndexDef& CDBIndexDef::operator=(const CDBIndexDef& other)
{
    if (this == &other)
        return *this;
    m_nIndexId = other.m_nIndexId;
    m_strComment = other.m_strComment;
    m_strDatabase = other.m_strDatabase;
    m_strSchema = other.m_strSchema;
    m_strTable = other.m_strTable;
    m_strName = other.m_strName;
    m_strMethod = other.m_strMethod;
    m_strSQL = other.m_strSQL;
    m_bUnique = other.m_bUnique;
    m_bFullText = other.m_bFullText;
    m_bPrimaryKey = other.m_bPrimaryKey;
    CopyArray(m_pFields, m_nFieldCount, other.m_pFields, other.m_nFieldCount);
    return *this;
}

CDBIndexDef::~CDBIndexDef()
{
    ResetFields();
}

void CDBIndexDef::SetFields(short nCount) { AllocateArray(m_pFields, m_nFieldCount, nCount); }
void CDBIndexDef::ResetFields() { FreeArray(m_pFields, m_nFieldCount); }

// -- CDBRelationDef --------------------------------------------------------------

CDBRelationDef::CDBRelationDef(const CDBRelationDef& other)
{
    *this = other;
}

CDBRelationDef& CDBRelationDef::operator=(const CDBRelationDef& other)
{
    if (this == &other)
        return *this;
    CopyArray(m_pFields, m_nFieldCount, other.m_pFields, other.m_nFieldCount);
    m_strName = other.m_strName;
    m_strFKTable = other.m_strFKTable;
    m_strPKTable = other.m_strPKTable;
    m_strDatabase = other.m_strDatabase;
    m_strSchema = other.m_strSchema;
    m_strSQL = other.m_strSQL;
    m_nServerId = other.m_nServerId;
    m_nRelationId = other.m_nRelationId;
    m_nMatchType = other.m_nMatchType;
    m_nDeleteAction = other.m_nDeleteAction;
    m_nUpdateAction = other.m_nUpdateAction;
    return *this;
}

CDBRelationDef::~CDBRelationDef()
{
    ResetFields();
}

void CDBRelationDef::SetFields(short nCount) { AllocateArray(m_pFields, m_nFieldCount, nCount); }
void CDBRelationDef::ResetFields() { FreeArray(m_pFields, m_nFieldCount); }
