// Metadata classes of a table, an index and a foreign-key relation.
//
// A driver fills them (GetTable, GetIndexInfo, GetForeignKey) or reads them
// to build DDL (CreateTable, UpdateTable, CreateIndex, CreateForeignKey).
// The lists follow the SetX / GetXCount / ResetX pattern described in
// corvale/ServerMetadata.h, and copies are deep.
#pragma once

#include "corvale/Flags.h"
#include "corvale/Records.h"

class CDBTableDef {
public:
    CDBTableDef() = default;
    CDBTableDef(const CDBTableDef& other);
    CDBTableDef& operator=(const CDBTableDef& other);
    virtual ~CDBTableDef();

    // The new columns carry this definition's database and table names, so
    // that a driver filling them need not repeat what the caller set.
    void SetFields(int nCount);
    int GetFieldCount() const { return m_nFieldCount; }
    void ResetFields();

    void SetChecks(int nCount);
    int GetCheckCount() const { return m_nCheckCount; }
    void ResetChecks();

    void SetTriggers(int nCount);
    int GetTriggerCount() const { return m_nTriggerCount; }
    void ResetTriggers();

    void SetIndexes(int nCount);
    int GetIndexCount() const { return m_nIndexCount; }
    void ResetIndexes();

    void SetFKeys(int nCount);
    int GetFKeyCount() const { return m_nFKeyCount; }
    void ResetFKeys();

    CString m_strDatabase;
    CString m_strSchema;
    CString m_strName;
    CString m_strKind;          // "User" or "System"; the storage type on MySQL
    CString m_strOwner;
    CString m_strComment;
    CString m_strPrivileges;    // the engine's access list
    CString m_strSQL;

    int m_nTableType = 0;       // index of the storage type in the engine's table types
    int m_nRowCount = 0;        // the engine's estimate, or the exact count when asked
    int m_nFlags = DBTABLE_TRANSACTIONAL;

    DBTableColumnInfo* m_pFields = nullptr;
    DBTableCheckInfo* m_pChecks = nullptr;
    DBTableTriggerInfo* m_pTriggers = nullptr;
    DBTableIndexInfo* m_pIndexes = nullptr;
    DBTableFKeyInfo* m_pFKeys = nullptr;

    int m_nFieldCount = 0;
    int m_nCheckCount = 0;
    int m_nTriggerCount = 0;
    int m_nIndexCount = 0;
    int m_nFKeyCount = 0;
};

class CDBIndexDef {
public:
    CDBIndexDef() = default;
    CDBIndexDef(const CDBIndexDef& other);
    CDBIndexDef& operator=(const CDBIndexDef& other);
    virtual ~CDBIndexDef();

    void SetFields(short nCount);
    short GetFieldCount() const { return m_nFieldCount; }
    void ResetFields();

    int m_nIndexId = 0;
    CString m_strComment;
    CString m_strDatabase;
    CString m_strSchema;
    CString m_strTable;
    CString m_strName;
    CString m_strMethod;        // access method ("btree"), where the engine has one
    CString m_strSQL;           // "(engine) " and the statement that read the index
    int m_bUnique = 0;
    int m_bFullText = 0;
    int m_bPrimaryKey = 0;

    DBIndexColumnInfo* m_pFields = nullptr;
    short m_nFieldCount = 0;
};

// One foreign key, also a relationship the program stores in its catalog.
class CDBRelationDef {
public:
    CDBRelationDef() = default;
    CDBRelationDef(const CDBRelationDef& other);
    CDBRelationDef& operator=(const CDBRelationDef& other);
    virtual ~CDBRelationDef();

    void SetFields(short nCount);
    short GetFieldCount() const { return m_nFieldCount; }
    void ResetFields();

    DBRelationColumnInfo* m_pFields = nullptr;
    short m_nFieldCount = 0;

    CString m_strName;          // constraint name
    CString m_strFKTable;       // the referencing table
    CString m_strPKTable;       // the referenced table
    CString m_strDatabase;
    CString m_strSchema;
    CString m_strSQL;

    int m_nServerId = 0;        // of a stored relationship
    int m_nRelationId = 0;      // of a stored relationship
    int m_nMatchType = 0;
    int m_nDeleteAction = 0;
    int m_nUpdateAction = 0;
};
