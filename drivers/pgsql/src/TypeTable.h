// The driver's table of PostgreSQL column types.
//
// A column's type code is its entry's index in this table; the program keeps
// these codes (the table designer offers the names, GetServerInfo hands the
// whole table out), so entries are only ever appended. Each entry also names
// the server's type oids that map to it.
#pragma once

#include "corvale/Flags.h"
#include "corvale/Records.h"

namespace brennet {

// Type flag bits of the entries (DBEngineTypeInfo::Flags, corvale/Flags.h)
// that the driver reads.
enum : int {
    PGTYPE_TAKES_LENGTH = DBTYPE_TAKES_LENGTH,
    PGTYPE_TAKES_DECIMALS = DBTYPE_TAKES_DECIMALS,
    PGTYPE_NUMERIC = DBTYPE_NUMERIC,  // an empty value is written as NULL
    PGTYPE_BINARY = DBTYPE_BINARY,
    PGTYPE_LONG_TEXT = DBTYPE_LONG_TEXT,
    PGTYPE_DATE = DBTYPE_DATE,
    PGTYPE_DATE_TIME = DBTYPE_DATE_TIME,  // on no entry of this table
    PGTYPE_FLAG_8000 = PGTYPE_DATE_TIME,  // the older name of PGTYPE_DATE_TIME
    PGTYPE_INTEGER = DBTYPE_INTEGER,
    PGTYPE_QUOTED = DBTYPE_QUOTED,    // values are written between single quotes
};

// Type codes that the driver treats specially.
enum : int {
    PGTYPE_CODE_CHAR = 3,
    PGTYPE_CODE_FLOAT4 = 7,
    PGTYPE_CODE_FLOAT8 = 8,
    PGTYPE_CODE_MONEY = 16,
    PGTYPE_CODE_NUMERIC = 17,
    PGTYPE_CODE_VARCHAR = 26,
};

struct PgTypeEntry {
    const char* name;
    int length;
    int decimals;
    int flags;
    unsigned oids[2];  // 0 ends the list
};

int TypeCount();
const PgTypeEntry& TypeEntry(int nCode);
// The entry of a code, or null for a code outside the table.
const PgTypeEntry* FindTypeEntry(int nCode);
// The type code of a server type oid, or -1 for a type the table lacks.
int TypeCodeOfOid(unsigned nOid);
DBEngineTypeInfo EngineTypeInfo(int nCode);

// The size a type modifier gives a column of a sized type; false when the
// modifier carries none (-1) or the type takes no size.
struct PgTypeSize {
    int length = 0;
    int decimals = 0;
};
bool DecodeTypeModifier(int nCode, int nTypmod, PgTypeSize& size);

// The type as shown and as written in DDL: "varchar(50)", "numeric(10,2)",
// the table's name for an unsized type. nTypmod is the server's modifier.
CString TypeText(int nCode, int nTypmod);

} // namespace brennet
