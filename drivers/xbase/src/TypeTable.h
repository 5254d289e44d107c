// The driver's table of Xbase column types, and the table formats a new
// table can be created in.
//
// A column's type code is its entry's index in this table; the program
// keeps these codes and offers the names in its table designer, so the
// order never changes.
#pragma once

#include "corvale/Flags.h"
#include "corvale/Records.h"

#include "base/String.h"

#include <vector>

namespace vossel {

enum : int {
    XBTYPE_BINARY = 0,
    XBTYPE_CHAR = 1,
    XBTYPE_CURRENCY = 2,
    XBTYPE_DATE = 3,
    XBTYPE_DATETIME = 4,
    XBTYPE_DOUBLE = 5,
    XBTYPE_FLOAT = 6,
    XBTYPE_GENERAL = 7,
    XBTYPE_INTEGER = 8,
    XBTYPE_LOGICAL = 9,
    XBTYPE_MEMO = 10,
    XBTYPE_NUMERIC = 11,
    XBTYPE_PICTURE = 12,
};

// Flag bits of the entries (DBEngineTypeInfo::Flags, corvale/Flags.h).
enum : int {
    XBFLAG_LENGTH = DBTYPE_TAKES_LENGTH,      // shown with its length
    XBFLAG_DECIMALS = DBTYPE_TAKES_DECIMALS,  // shown with length and decimals: "numeric(13,2)"
    XBFLAG_NUMERIC = DBTYPE_NUMERIC,
    XBFLAG_BINARY = DBTYPE_BINARY,
    XBFLAG_MEMO = DBTYPE_LONG_TEXT,
    XBFLAG_DATE = DBTYPE_DATE,
    XBFLAG_INTEGER = DBTYPE_INTEGER,
    // The bit of quoted values on the servers: a memo field holds a block
    // number, written in the record as text.
    XBFLAG_MEMO_REFERENCE = DBTYPE_QUOTED,
};

std::vector<DBEngineTypeInfo> XbaseTypeTable();
// The column attributes (DBCOL_...) a type's flags stand for.
int ColumnAttributesOfType(int nTypeCode);
// "numeric(10,2)", "char(50)"; "unknown" for a code outside the table.
CString TypeText(int nTypeCode, int nLength, int nDecimals);

// The table types a new table can be given: a blank for no choice, then the
// format names.
extern const char* const kXbaseTableTypes[7];
// The version byte of a new table of that format (dBASE III Plus for any
// other text).
BYTE VersionOfTableType(const CString& strType);

} // namespace vossel
