// The numbers of the database-access classes: field types, open types and
// options, attribute bits, the info levels and the version words. Plain
// constants without any other header, so that code next to a system
// library whose own types clash with the platform's can use them too.
#pragma once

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
enum : unsigned long {
    AFX_DAO_PRIMARY_INFO = 0x1,
    AFX_DAO_SECONDARY_INFO = 0x2,
    AFX_DAO_ALL_INFO = 0x3,
};

// The locale text of a new database with the general sort order.
#define dbLangGeneral ";LANGID=0x0409;CP=1252;COUNTRY=0"

// The framework's DAO version words (AfxGetModuleState()->m_dwDaoVersion in
// the program; here AfxDaoSetVersion).
enum : unsigned long {
    AFX_DAO_VERSION_35 = 0x600,
    AFX_DAO_VERSION_36 = 0x601,
};

