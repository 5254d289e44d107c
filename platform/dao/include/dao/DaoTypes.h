// The constants and information records of the database-access classes:
// field types, open types and options, the attribute bits, and the records
// that describe fields, indexes, relations, tables and saved queries.
//
// The numbers are the ones callers store and compare (the transfer wizards
// keep field types in their definitions and test attribute bits), so they
// never change. The records are plain values: copying one copies what it
// describes, the index and relation records included.
#pragma once

#include "dao/DaoConstants.h"

#include "base/OleDateTime.h"
#include "base/String.h"
#include "base/Types.h"

#include <vector>

// -- information records ------------------------------------------------------------------

struct CDaoFieldInfo {
    // primary
    CString m_strName;
    short m_nType = dbText;
    long m_lSize = 0;
    long m_lAttributes = 0;
    // secondary
    short m_nOrdinalPosition = 0;
    BOOL m_bRequired = FALSE;
    BOOL m_bAllowZeroLength = FALSE;
    long m_lCollatingOrder = 0;
    CString m_strForeignName;
    CString m_strSourceField;
    CString m_strSourceTable;
    CString m_strValidationRule;
    CString m_strValidationText;
    // all
    CString m_strDefaultValue;
};

struct CDaoIndexFieldInfo {
    CString m_strName;
    BOOL m_bDescending = FALSE;
};

struct CDaoIndexInfo {
    CDaoIndexInfo() = default;
    CDaoIndexInfo(const CDaoIndexInfo& other) { *this = other; }
    CDaoIndexInfo& operator=(const CDaoIndexInfo& other);

    // Replaces the field list; m_pFieldInfos and m_nFields follow it.
    void SetFields(std::vector<CDaoIndexFieldInfo> fields);

    // primary
    CString m_strName;
    CDaoIndexFieldInfo* m_pFieldInfos = nullptr;  // m_nFields entries, owned
    short m_nFields = 0;
    // secondary
    BOOL m_bPrimary = FALSE;
    BOOL m_bUnique = FALSE;
    BOOL m_bClustered = FALSE;
    BOOL m_bIgnoreNulls = FALSE;
    BOOL m_bRequired = FALSE;
    BOOL m_bForeign = FALSE;
    // all
    long m_lDistinctCount = 0;

private:
    std::vector<CDaoIndexFieldInfo> m_fields;
};

struct CDaoRelationFieldInfo {
    CString m_strName;         // the field of the referenced table
    CString m_strForeignName;  // the field of the referencing (foreign) table
};

struct CDaoRelationInfo {
    CDaoRelationInfo() = default;
    CDaoRelationInfo(const CDaoRelationInfo& other) { *this = other; }
    CDaoRelationInfo& operator=(const CDaoRelationInfo& other);

    void SetFields(std::vector<CDaoRelationFieldInfo> fields);

    // primary
    CString m_strName;
    CString m_strTable;         // the referenced table
    CString m_strForeignTable;  // the referencing table
    // secondary
    long m_lAttributes = 0;
    // all
    CDaoRelationFieldInfo* m_pFieldInfos = nullptr;  // m_nFields entries, owned
    short m_nFields = 0;

private:
    std::vector<CDaoRelationFieldInfo> m_fields;
};

struct CDaoTableDefInfo {
    // primary
    CString m_strName;
    BOOL m_bUpdatable = FALSE;
    long m_lAttributes = 0;
    // secondary
    COleDateTime m_dateCreated;
    COleDateTime m_dateLastUpdated;
    CString m_strSrcTableName;
    CString m_strConnect;
    CString m_strValidationRule;
    CString m_strValidationText;
    // all
    long m_lRecordCount = 0;
};

struct CDaoQueryDefInfo {
    // primary
    CString m_strName;
    short m_nType = dbQSelect;
    // secondary
    COleDateTime m_dateCreated;
    COleDateTime m_dateLastUpdated;
    BOOL m_bUpdatable = FALSE;
    BOOL m_bReturnsRecords = TRUE;
    CString m_strSQL;
    CString m_strConnect;
    short m_nODBCTimeout = 60;
};

struct CDaoErrorInfo {
    long m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    DWORD m_lHelpContext = 0;
};
