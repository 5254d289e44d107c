#include "TypeTable.h"

#include "XbaseFormat.h"

#include "corvale/Flags.h"

namespace vossel {

namespace {

struct TypeEntry {
    const char* name;
    int length;
    int decimals;
    int flags;
};

const TypeEntry kTypes[] = {
    {"binary", 0, 0, XBFLAG_LENGTH},
    {"char", 50, 0, XBFLAG_LENGTH},
    {"currency", 13, 2, XBFLAG_NUMERIC | XBFLAG_DECIMALS | XBFLAG_LENGTH},
    {"date", 8, 0, XBFLAG_DATE | XBFLAG_LENGTH},
    {"datetime", 0, 0, XBFLAG_DATE},
    {"double", 0, 0, XBFLAG_NUMERIC | XBFLAG_DECIMALS | XBFLAG_LENGTH},
    {"float", 0, 0, XBFLAG_NUMERIC | XBFLAG_DECIMALS | XBFLAG_LENGTH},
    {"general", 0, 0, XBFLAG_LENGTH},
    {"integer", 0, 0, XBFLAG_INTEGER | XBFLAG_NUMERIC | XBFLAG_LENGTH},
    {"logical", 1, 0, XBFLAG_NUMERIC},
    {"memo", 10, 0, XBFLAG_MEMO_REFERENCE | XBFLAG_MEMO},
    {"numeric", 13, 2, XBFLAG_NUMERIC | XBFLAG_DECIMALS | XBFLAG_LENGTH},
    {"picture", 0, 0, XBFLAG_LENGTH},
};
constexpr int kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

struct FormatEntry {
    const char* name;
    BYTE version;
};

const FormatEntry kFormats[] = {
    {"dBASE III Plus", DBF_DBASE3},   {"dBASE IV", DBF_DBASE4_SQL_TABLE}, {"Visual FoxPro", DBF_VISUAL_FOXPRO},
    {"FoxPro 2.x", DBF_FOXPRO2},      {"FoxBASE", DBF_FOXBASE},           {"HiPer-SIx", DBF_HIPER_SIX},
};

} // namespace

const char* const kXbaseTableTypes[7] = {" ",          "dBASE III Plus", "dBASE IV", "Visual FoxPro",
                                         "FoxPro 2.x", "FoxBASE",        "HiPer-SIx"};

std::vector<DBEngineTypeInfo> XbaseTypeTable()
{
    std::vector<DBEngineTypeInfo> table;
    for (int i = 0; i < kTypeCount; ++i) {
        DBEngineTypeInfo entry;
        entry.TypeName = kTypes[i].name;
        entry.TypeCode = i;
        entry.DefaultLength = kTypes[i].length;
        entry.DefaultDecimals = kTypes[i].decimals;
        entry.Flags = kTypes[i].flags;
        table.push_back(entry);
    }
    return table;
}

int ColumnAttributesOfType(int nTypeCode)
{
    if (nTypeCode < 0 || nTypeCode >= kTypeCount)
        return 0;
    const int nFlags = kTypes[nTypeCode].flags;
    int nAttributes = 0;
    if (nFlags & XBFLAG_NUMERIC)
        nAttributes |= DBCOL_NUMERIC;
    if (nFlags & XBFLAG_DATE)
        nAttributes |= DBCOL_DATE;
    if (nFlags & XBFLAG_BINARY)
        nAttributes |= DBCOL_BLOB;
    if (nFlags & XBFLAG_MEMO)
        nAttributes |= DBCOL_MEMO;
    return nAttributes;
}

CString TypeText(int nTypeCode, int nLength, int nDecimals)
{
    if (nTypeCode < 0 || nTypeCode >= kTypeCount)
        return "unknown";
    CString text;
    if (kTypes[nTypeCode].flags & XBFLAG_DECIMALS)
        text.Format("%s(%d,%d)", kTypes[nTypeCode].name, nLength, nDecimals);
    else
        text.Format("%s(%d)", kTypes[nTypeCode].name, nLength);
    return text;
}

BYTE VersionOfTableType(const CString& strType)
{
    for (const FormatEntry& format : kFormats)
        if (strType == format.name)
            return format.version;
    return DBF_DBASE3;
}

} // namespace vossel
