// The constants and information records of the database-access classes:
// field types, open types and options, the attribute bits, and the records
// that describe fields, indexes, relations, tables and saved queries.
//
// The numbers are the ones callers store and compare (the transfer wizards
// keep field types in their definitions and test attribute bits), so they
// never change. The records are plain values: copying one copies what it
// describes, the index and relation records included.
#pragma once

#include "base/OleDateTime.h"
#include "base/String.h"
#include "base/Types.h"

#include <vector>

// -- field types -------------------------------------------------------------
enum : short {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
    dbGUID = 15,
    dbBigInt = 16,
    dbVarBinary = 17,
    dbChar = 18,
    dbNumeric = 19,
    dbDecimal = 20,
    dbFloat = 21,
    dbTime = 22,
    dbTimeStamp = 23,
};

// -- recordset open types and options ------------------------------------------
enum : int {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,
};
enum : int {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbInconsistent = 16,
    dbConsistent = 32,
    dbSQLPassThrough = 64,
    dbFailOnError = 128,
    dbForwardOnly = 256,
    dbSeeChanges = 512,
};
// The default type of CDaoRecordset::Open.
#define AFX_DAO_USE_DEFAULT_TYPE (-1)

// -- field attributes ------------------------------------------------------------
enum : long {
    dbFixedField = 0x1,
    dbVariableField = 0x2,
    dbAutoIncrField = 0x10,
    dbUpdatableField = 0x20,
    dbSystemField = 0x2000,
    dbHyperlinkField = 0x8000,
    dbDescending = 0x1,
};

// -- table attributes ------------------------------------------------------------
enum : long {
    dbAttachExclusive = 0x10000,
    dbAttachSavePWD = 0x20000,
    dbSystemObject = static_cast<long>(0x80000002u),
    dbAttachedTable = 0x40000000,
    dbAttachedODBC = 0x20000000,
    dbHiddenObject = 0x1,
};

// -- relation attributes -----------------------------------------------------------
enum : long {
    dbRelationUnique = 0x1,
    dbRelationDontEnforce = 0x2,
    dbRelationInherited = 0x4,
    dbRelationUpdateCascade = 0x100,
    dbRelationDeleteCascade = 0x1000,
    dbRelationLeft = 0x1000000,
    dbRelationRight = 0x2000000,
};

// -- saved query types ---------------------------------------------------------------
enum : short {
    dbQSelect = 0,
    dbQAction = 0xF0,
    dbQSQLPassThrough = 0x70,
};

// -- how much information the Get...Info calls fill in ----------------------------------
enum : DWORD {
    AFX_DAO_PRIMARY_INFO = 0x1,
    AFX_DAO_SECONDARY_INFO = 0x2,
    AFX_DAO_ALL_INFO = 0x3,
};

// The locale text of a new database with the general sort order.
#define dbLangGeneral ";LANGID=0x0409;CP=1252;COUNTRY=0"

// The framework's DAO version words (AfxGetModuleState()->m_dwDaoVersion in
// the program; here AfxDaoSetVersion).
enum : DWORD {
    AFX_DAO_VERSION_35 = 0x600,
    AFX_DAO_VERSION_36 = 0x601,
};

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
