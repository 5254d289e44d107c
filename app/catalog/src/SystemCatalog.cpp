// The catalog class itself: opening with the table and version check,
// reopening, closing, and the conventions every table operation follows.
#include "CatalogInternal.h"

#include "catalog/CatalogMessages.h"

using namespace catalog_detail;

namespace {

// The tables of a version 2000 catalog; later versions add one each.
const char* const kTables2000[] = {
    "sys_info",
    "sys_import_data",
    "sys_import_data_tables",
    "sys_import_text",
    "sys_import_text_columns",
    "sys_import_text_restrictions",
    "sys_query",
    "sys_macros",
    "sys_relationships",
    "sys_relationships_cols",
    "sys_servers",
    "sys_server_type",
    "sys_types",
    "sys_reserved_words",
    "sys_export",
    "sys_export_tables",
    "sys_wizards",
    "sys_char_sets",
    "sys_sql_functions",
    "sys_sql_functions_prototypes",
};
const char kTable2010[] = "sys_engine_types";
const char kTable2020[] = "sys_tips";

// How many of the known tables a catalog of the version holds; -1 for a
// version no catalog has.
int RequiredTableCount(int nVersion)
{
    switch (nVersion) {
    case CATALOG_VERSION_2000:
        return 20;
    case CATALOG_VERSION_2010:
        return 21;
    case CATALOG_VERSION_2020:
        return 22;
    default:
        return -1;
    }
}

bool IsKnownTable(const CString& strName, int nVersion)
{
    for (const char* pszTable : kTables2000)
        if (strName == pszTable)
            return true;
    if (nVersion == CATALOG_VERSION_2010 || nVersion == CATALOG_VERSION_2020)
        if (strName == kTable2010)
            return true;
    return nVersion == CATALOG_VERSION_2020 && strName == kTable2020;
}

} // namespace

CSystemCatalog::CSystemCatalog() = default;

CSystemCatalog::~CSystemCatalog()
{
    Close();
}

BOOL CSystemCatalog::Open(int nExpectedVersion, const CString& strFileName)
{
    m_strFileName = strFileName;
    if (!m_db.Open(strFileName)) {
        KeepConnectionError();
        return FALSE;
    }
    if (nExpectedVersion == CATALOG_VERSION_FROM_FILE)
        nExpectedVersion = GetVersion();
    int nRequired = RequiredTableCount(nExpectedVersion);

    ResultPtr tables(m_db.Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    if (!tables) {
        // Not a database at all, or one that is locked away from us.
        KeepConnectionError();
        Close();
        return FALSE;
    }
    int nKnown = 0;
    for (const SQLiteRow& row : tables->Rows)
        if (row[0] && IsKnownTable(row[0], nExpectedVersion))
            ++nKnown;

    if (nKnown == nRequired && GetVersion() == nExpectedVersion) {
        KeepError(CatalogMessage(IDS_CATALOG_CONNECTED));
        return TRUE;
    }
    Close();
    KeepError(CatalogMessage(IDS_CATALOG_NOT_OSTREL));
    return FALSE;
}

BOOL CSystemCatalog::EnsureOpen()
{
    if (m_db.IsOpen())
        return TRUE;
    if (m_strFileName.IsEmpty())
        return FALSE;
    return Open(CATALOG_VERSION_FROM_FILE, m_strFileName);
}

BOOL CSystemCatalog::EnsureOpenOrFail()
{
    if (EnsureOpen())
        return TRUE;
    KeepError(CatalogMessage(IDS_CATALOG_CLOSED));
    return FALSE;
}

int CSystemCatalog::GetVersion()
{
    if (!EnsureOpenOrFail())
        return 0;
    ResultPtr info(Query("SELECT version, release FROM [sys_info]"));
    if (!info)
        return -1;
    if (info->Rows.empty()) {
        KeepError("The catalog states no version: its table sys_info is empty.");
        return -1;
    }
    const SQLiteRow& row = info->Rows.front();
    return CellToInt(row[0]) * 1000 + CellToInt(row[1]) * 10;
}

void CSystemCatalog::Close()
{
    m_db.Close();
    m_strFileName.Empty();
}

CString CSystemCatalog::EscapeQuotes(const CString& strText)
{
    CString strEscaped(strText);
    strEscaped.Replace("'", "''");
    return strEscaped;
}

SQLiteResult* CSystemCatalog::Query(LPCTSTR lpszStatement, const SQLiteValues& values)
{
    SQLiteResult* pResult = m_db.Query(lpszStatement, values);
    if (!pResult)
        KeepConnectionError();
    return pResult;
}

BOOL CSystemCatalog::QueryFirstColumn(LPCTSTR lpszStatement, CStringArray& values)
{
    values.RemoveAll();
    if (!EnsureOpenOrFail())
        return FALSE;
    ResultPtr result(Query(lpszStatement));
    if (!result)
        return FALSE;
    for (const SQLiteRow& row : result->Rows)
        values.Add(row[0] ? row[0] : "");
    return TRUE;
}

BOOL CSystemCatalog::IsSingleRecord(const SQLiteResult& result)
{
    if (result.RowCount == 1)
        return TRUE;
    KeepError(CatalogMessage(result.RowCount == 0 ? IDS_CATALOG_RECORD_NOT_FOUND : IDS_CATALOG_RECORD_DUPLICATED));
    return FALSE;
}

BOOL CSystemCatalog::Execute(LPCTSTR lpszStatement, const SQLiteValues& values)
{
    if (m_db.Execute(lpszStatement, values))
        return TRUE;
    KeepConnectionError();
    return FALSE;
}

int CSystemCatalog::QueryCount(LPCTSTR lpszStatement, const SQLiteValues& values)
{
    if (!EnsureOpenOrFail())
        return 0;
    ResultPtr result(Query(lpszStatement, values));
    if (!result || result->Rows.empty())
        return 0;
    return CellToInt(result->Rows.front()[0]);
}
