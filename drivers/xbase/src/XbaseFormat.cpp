#include "XbaseFormat.h"

#include <algorithm>

namespace vossel {

namespace {

struct VersionEntry {
    BYTE version;
    const char* name;
    const char* description;
};

const VersionEntry kVersions[] = {
    {DBF_FOXBASE, "FoxBASE", "FoxBASE"},
    {DBF_FOXBASE_FB, "FoxBASE", "FoxBASE"},
    {DBF_DBASE3, "dBASE III Plus", "FoxBASE+/dBASE III PLUS, no memo"},
    {DBF_DBASE3_MEMO, "dBASE III Plus", "FoxBASE+/dBASE III PLUS, with memo"},
    {DBF_VISUAL_FOXPRO, "Visual FoxPro", "Visual FoxPro"},
    {DBF_DBASE4_SQL_TABLE, "dBASE IV", "dBASE IV SQL table files, no memo"},
    {DBF_DBASE4_SQL_SYSTEM, "dBASE IV", "dBASE IV SQL system files, no memo"},
    {DBF_DBASE4_MEMO, "dBASE IV", "dBASE IV with memo"},
    {DBF_DBASE4_SQL_TABLE_MEMO, "dBASE IV", "dBASE IV SQL table files, with memo"},
    {DBF_UNKNOWN_MEMO, "Unknown", "Unknown"},
    {DBF_HIPER_SIX, "HiPer-SIx", "HiPer-SIx with memo (.SMT)"},
    {DBF_FOXPRO2, "FoxPro 2.x", "FoxPro 2.x (or earlier) with memo"},
};

const VersionEntry* FindVersion(BYTE nVersion)
{
    for (const VersionEntry& entry : kVersions)
        if (entry.version == nVersion)
            return &entry;
    return nullptr;
}

} // namespace

const char* FormatName(BYTE nVersion)
{
    const VersionEntry* pEntry = FindVersion(nVersion);
    return pEntry ? pEntry->name : "Unknown";
}

const char* FindFormatName(BYTE nVersion)
{
    const VersionEntry* pEntry = FindVersion(nVersion);
    return pEntry && nVersion != DBF_UNKNOWN_MEMO ? pEntry->name : nullptr;
}

const char* FormatDescription(BYTE nVersion)
{
    const VersionEntry* pEntry = FindVersion(nVersion);
    return pEntry ? pEntry->description : "Unknown";
}

MemoKind MemoKindOnOpen(BYTE nVersion, BYTE nTableFlags)
{
    switch (nVersion) {
    case DBF_DBASE3_MEMO: return MEMO_DBASE3;
    case DBF_VISUAL_FOXPRO:
        if (!(nTableFlags & DBF_TABLE_HAS_MEMO))
            return MEMO_NONE;
        return (nTableFlags & DBF_TABLE_IS_DATABASE) ? MEMO_DATABASE_CONTAINER : MEMO_VISUAL_FOXPRO;
    case DBF_DBASE4_MEMO:
    case DBF_DBASE4_SQL_TABLE_MEMO:
    case DBF_UNKNOWN_MEMO: return MEMO_DBASE4;
    case DBF_HIPER_SIX: return MEMO_HIPER_SIX;
    case DBF_FOXPRO2: return MEMO_FOXPRO;
    default: return MEMO_NONE;
    }
}

const char* MemoExtension(int nKind)
{
    switch (nKind) {
    case MEMO_NONE: return "";
    case MEMO_FOXPRO:
    case MEMO_VISUAL_FOXPRO: return "FPT";
    case MEMO_DATABASE_CONTAINER: return "DCT";
    case MEMO_HIPER_SIX: return "SMT";
    default: return "DBT";
    }
}

CString ReplaceExtension(const CString& strPath, LPCTSTR pszExtension)
{
    // The extension is what follows the last dot of the last component.
    int nSlash = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    int nDot = strPath.ReverseFind('.');
    CString strBase = (nDot > nSlash) ? strPath.Left(nDot) : strPath;
    return strBase + "." + pszExtension;
}

} // namespace vossel
