#include "TypeTable.h"

namespace brennet {
namespace {

// The first 27 entries are the codes the program has always known. The ones
// after them name types of current servers that would otherwise come back
// as "unknown": timestamp with time zone among them, which the older table
// filed under "timestamp" although a column declared "timestamp" is without
// one. The single-byte internal type "char" (oid 18) has no entry: writing it
// as char would turn it into a blank-padded character column.
// What the entries share: every column may be NOT NULL and, but for oid, a
// key; values other than numbers are written quoted.
constexpr int kColumn = DBTYPE_NOT_NULL | DBTYPE_KEY;
constexpr int kText = DBTYPE_QUOTED | kColumn;
constexpr int kNumber = DBTYPE_NUMERIC | kColumn;
constexpr int kCounter = DBTYPE_NUMERIC | DBTYPE_NOT_NULL;

const PgTypeEntry kTypes[] = {
    {"bool", 0, 0, kText | DBTYPE_BOOLEAN, {16}},
    {"box", 0, 0, kText, {603}},
    {"bytea", 0, 0, kText | DBTYPE_BINARY, {17}},
    {"char", 1, 0, kText | DBTYPE_TAKES_LENGTH, {1042}},
    {"cidr", 0, 0, kText, {650}},
    {"circle", 0, 0, kText, {718}},
    {"date", 0, 0, kText | DBTYPE_DATE, {1082}},
    {"float4", 0, 0, kNumber, {700}},
    {"float8", 0, 0, kNumber, {701}},
    {"inet", 0, 0, kText, {869}},
    {"int2", 0, 0, kNumber | DBTYPE_INTEGER, {21}},
    {"integer", 0, 0, kNumber | DBTYPE_INTEGER | DBTYPE_AUTO_INCREMENT, {23}},
    {"int8", 0, 0, kNumber | DBTYPE_INTEGER | DBTYPE_AUTO_INCREMENT, {20}},
    {"interval", 0, 0, kText, {1186}},
    {"line", 0, 0, kText, {628}},
    {"lseg", 0, 0, kText, {601}},
    {"money", 0, 0, kNumber, {790}},
    {"numeric", 13, 0, kNumber | DBTYPE_TAKES_DECIMALS | DBTYPE_TAKES_LENGTH, {1700}},
    {"oid", 0, 0, kCounter | DBTYPE_INTEGER, {26}},
    {"path", 0, 0, kText, {602}},
    {"point", 0, 0, kText, {600}},
    {"polygon", 0, 0, kText, {604}},
    {"text", 0, 0, kText | DBTYPE_LONG_TEXT, {25}},
    {"time", 0, 0, kText, {1083}},
    {"timetz", 0, 0, kText, {1266}},
    {"timestamp", 0, 0, kText, {1114}},
    {"varchar", 50, 0, kText | DBTYPE_TAKES_LENGTH, {1043}},
    {"timestamptz", 0, 0, kText, {1184}},
    {"uuid", 0, 0, kText, {2950}},
    {"json", 0, 0, kText | DBTYPE_LONG_TEXT, {114}},
    {"jsonb", 0, 0, kText | DBTYPE_LONG_TEXT, {3802}},
    {"xml", 0, 0, kText | DBTYPE_LONG_TEXT, {142}},
    {"macaddr", 0, 0, kText, {829}},
};

constexpr int kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

} // namespace

int TypeCount()
{
    return kTypeCount;
}

const PgTypeEntry& TypeEntry(int nCode)
{
    return kTypes[nCode];
}

const PgTypeEntry* FindTypeEntry(int nCode)
{
    return nCode >= 0 && nCode < kTypeCount ? &kTypes[nCode] : nullptr;
}

int TypeCodeOfOid(unsigned nOid)
{
    // A switch would read better, but the table is the one place that
    // knows the mapping; a linear scan over 33 entries costs nothing beside
    // a result's first row.
    for (int i = 0; i < kTypeCount; ++i) {
        for (unsigned oid : kTypes[i].oids) {
            if (oid == 0)
                break;
            if (oid == nOid)
                return i;
        }
    }
    return -1;
}

DBEngineTypeInfo EngineTypeInfo(int nCode)
{
    DBEngineTypeInfo info;
    const PgTypeEntry& entry = kTypes[nCode];
    info.TypeName = entry.name;
    info.TypeCode = nCode;
    info.DefaultLength = entry.length;
    info.DefaultDecimals = entry.decimals;
    info.Flags = entry.flags;
    return info;
}

bool DecodeTypeModifier(int nCode, int nTypmod, PgTypeSize& size)
{
    // The modifier carries a 4-byte header; -1 means the column has none.
    if (nTypmod < 4)
        return false;
    const int m = nTypmod - 4;
    switch (nCode) {
    case PGTYPE_CODE_CHAR:
    case PGTYPE_CODE_VARCHAR:
        size.length = m;
        size.decimals = 0;
        return true;
    case PGTYPE_CODE_NUMERIC:
        size.length = (m >> 16) & 0xFFFF;
        // The scale is an 11-bit signed number on servers that allow a
        // negative one; for the usual scales 0..1000 this is m & 0xFFFF.
        size.decimals = ((m & 0x7FF) ^ 1024) - 1024;
        return true;
    default:
        return false;
    }
}

CString TypeText(int nCode, int nTypmod)
{
    const PgTypeEntry* pEntry = FindTypeEntry(nCode);
    if (!pEntry)
        return "unknown";
    PgTypeSize size;
    CString text;
    if (!DecodeTypeModifier(nCode, nTypmod, size))
        text = pEntry->name;
    else if (nCode == PGTYPE_CODE_NUMERIC)
        text.Format("numeric(%d,%d)", size.length, size.decimals);
    else
        text.Format("%s(%d)", pEntry->name, size.length);
    return text;
}

} // namespace brennet
