// The MySQL column types as the driver and the program know them, and the
// translation of the client library's field descriptions into them.
//
// A column's type code is its index in the type table below; the program
// stores these codes in its designers and hands them back in column and row
// records, so the order is fixed. The client library reports other numbers
// (its field types); MySQLTypeCode maps them, and anything it cannot map is
// kTypeUnknown, which no lookup turns into a table index.
#pragma once

#include "corvale/Flags.h"
#include "corvale/Records.h"

#include <mysql.h>

namespace tambrel {

enum TypeCode : int {
    kTypeUnknown = -1,
    kTypeBigInt = 0,
    kTypeBlob,
    kTypeChar,
    kTypeDouble,
    kTypeDate,
    kTypeDateTime,
    kTypeDecimal,
    kTypeEnum,
    kTypeFloat,
    kTypeInteger,
    kTypeLongBlob,
    kTypeLongText,
    kTypeMediumBlob,
    kTypeMediumInt,
    kTypeMediumText,
    kTypeSet,
    kTypeSmallInt,
    kTypeText,
    kTypeTime,
    kTypeTimestamp,
    kTypeTinyBlob,
    kTypeTinyInt,
    kTypeTinyText,
    kTypeVarChar,
    kTypeYear,
    kTypeCount
};

// Property flags of a type table entry (corvale/Flags.h) that the driver
// itself tests. The other bits of an entry's flags are the column
// properties the program's designers offer for the type.
enum TypeProperty : int {
    kPropNumeric = DBTYPE_NUMERIC,      // an empty value is written as NULL
    kPropBlob = DBTYPE_BINARY,
    kPropLongText = DBTYPE_LONG_TEXT,
    kPropDate = DBTYPE_DATE,
    kPropDateTime = DBTYPE_DATE_TIME,
    kPropQuoted = DBTYPE_QUOTED,        // values are written between single quotes
};

// Column attribute bits of the MySQL columns that have no shared name.
enum : int {
    kColUnsigned = 0x4,
    kColZeroFill = 0x8,
};

struct TypeEntry {
    const char* Name;
    int Length;
    int Decimals;
    int Flags;
};

// The entry of a type code, or null for a code outside the table.
const TypeEntry* TypeEntryFor(int nCode);
// The entry's name, or "Unknown".
const char* TypeName(int nCode);
// The entry's property flags, or 0.
int TypeFlags(int nCode);

// How the driver carries the values of one result column.
enum class ValueKind {
    Text,      // the server's text, as it came
    Binary,    // raw bytes that may hold NULs: blobs, binary strings, geometry
    Bits,      // a BIT column: its bytes form an unsigned number, shown in decimal
};

// The type code of a client-library field type. `bBinary` tells the blob
// types (binary) from the text types; enumerations and sets, which current
// servers send as strings with a flag, are recognised by `nFlags`.
int MySQLTypeCode(unsigned nClientType, unsigned nFlags, bool bBinary);
// Whether a field holds bytes rather than text: the binary character set on
// current servers, the BINARY flag on servers that send no character set.
bool IsBinaryField(const MYSQL_FIELD& field);
int MySQLTypeCode(const MYSQL_FIELD& field);
ValueKind ValueKindOf(const MYSQL_FIELD& field);
// Whether the client type carries numbers (numbers, years, decimals, bits).
bool IsNumericClientType(unsigned nClientType);
// The field's declared width in characters (the client reports bytes of the
// result's character set).
int FieldLengthInCharacters(const MYSQL_FIELD& field);
// The column attributes a field's flags and client type tell by themselves
// (DBCOL_DESCRIBED, not null, numeric, key, unsigned, zero fill, binary,
// auto increment); those of the type code are the caller's.
int FieldFlagAttributes(const MYSQL_FIELD& field);
// The column attributes of a field: those of its flags and those its type
// code gives (date, date and time, long text, blob), alike for a table's
// columns and a result's.
int FieldAttributes(const MYSQL_FIELD& field, int nCode);

// Fills the shared type record of an entry.
void FillEngineType(DBEngineTypeInfo& info, int nCode);

} // namespace tambrel
