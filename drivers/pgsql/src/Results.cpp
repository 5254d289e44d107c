// Queries and their results: the handle a Query leaves in the CDBQuery is
// the client library's PGresult, read back by FetchRow and its neighbours.
//
// FetchRow is the cursor's inner loop (one call per row shown or exported),
// so it reuses the row's values when the row was last filled from the same
// result, and asks the catalog about the result's columns once per result.
#include "Driver.h"

#include "base/Assert.h"

#include "drivers/QueryClauses.h"

#include "SqlText.h"
#include "TypeTable.h"

#include <cstdlib>
#include <set>
#include <utility>

using namespace brennet;

namespace {

int ValueFlags(int nCode)
{
    const PgTypeEntry* pEntry = FindTypeEntry(nCode);
    if (!pEntry)
        return 0;
    int nFlags = 0;
    if (pEntry->flags & PGTYPE_NUMERIC)
        nFlags |= DBFIELD_NUMERIC;
    if (pEntry->flags & PGTYPE_BINARY)
        nFlags |= DBFIELD_BINARY;
    if (pEntry->flags & (PGTYPE_DATE | PGTYPE_FLAG_8000))
        nFlags |= DBFIELD_DATE;
    return nFlags;
}

} // namespace

int CDBOBJ::Query(CDBQuery& query)
{
    query.m_pResult = nullptr;
    if (!query.m_strDatabase.IsEmpty() && query.m_strDatabase != m_strActiveDatabase &&
        !(query.m_nOptions & DBQUERY_CURRENT_DATABASE)) {
        if (!SelectDB(query.m_strDatabase))
            return 0;
    }
    query.m_nRowCount = 0;
    if (!m_pConn)
        return Fail(DBERROR_CONNECTION, "No Connection to a PostgreSQL Server Open!");
    if (RefuseAfterLostTransaction())
        return 0;

    if (query.m_nOptions & DBQUERY_BUILD_STATEMENT) {
        CString strSQL;
        if (HasSchemas() && !query.m_strSchema.IsEmpty())
            strSQL.Format("SELECT\n\t*\nFROM\n\t\"%s\".\"%s\"", IdentBody(query.m_strSchema), IdentBody(query.m_strTable));
        else
            strSQL.Format("SELECT\n\t*\nFROM\n\t\"%s\"", IdentBody(query.m_strTable));

        strSQL += FilterAndOrderClauses(query, [](const CString& strColumn) { return QuoteIdent(strColumn); });

        strSQL += LimitClause(query, LimitSyntax::CountOffset);
        query.m_strSQL = strSQL;
    }
    query.m_strLogSQL = "(PostgreSQL) " + query.m_strSQL;

    PgResult result = Exec(query.m_strSQL);
    if (!result)
        return 0;
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ResultFailed(result);
        return 0;
    }
    m_strMessage = "Query Successfull";
    const int nRows = PQntuples(result.get());
    query.m_nRowCount = nRows;
    m_nFetchPosition = nRows > 0 ? 0 : -1;
    // A statement without a row set leaves no handle, so the cursor sees
    // "no results" rather than an empty table.
    if (status == PGRES_COMMAND_OK)
        return 1;
    PGresult* pResult = result.release();
    ResultInfo info;
    info.Connection = m_pConn;
    m_Results.emplace(pResult, std::move(info));
    query.m_pResult = pResult;
    return 1;
}

CDBOBJ::ResultInfo* CDBOBJ::FindResult(const void* pResult)
{
    auto it = m_Results.find(pResult);
    return it != m_Results.end() ? &it->second : nullptr;
}

unsigned long CDBOBJ::NumRows(void* pResult)
{
    return FindResult(pResult) ? unsigned(PQntuples(static_cast<PGresult*>(pResult))) : 0;
}

unsigned int CDBOBJ::NumFields(void* pResult)
{
    return FindResult(pResult) ? unsigned(PQnfields(static_cast<PGresult*>(pResult))) : 0;
}

int CDBOBJ::HasResults(void* pResult)
{
    return int(NumFields(pResult));
}

void CDBOBJ::RowSeek(void* pResult, unsigned int nRow)
{
    m_nFetchPosition = int(nRow);
}

void CDBOBJ::FreeResult(void* pResult)
{
    if (!pResult || !FindResult(pResult))
        return;
    ReleaseBinaryValuesOf(pResult);
    m_Results.erase(pResult);
    if (m_pLastFetched == pResult)
        m_pLastFetched = nullptr;
    PQclear(static_cast<PGresult*>(pResult));
}

// Which of the result's columns are primary-key columns of the table they
// come from, and which table the result reads: row edits need both, and a
// query the user wrote says neither.
void CDBOBJ::ReadResultSource(PGresult* pResult, ResultInfo& info)
{
    info.bSourceRead = true;
    const int nColumns = PQnfields(pResult);
    info.KeyColumns.assign(size_t(nColumns), 0);
    if (!info.Connection || PQstatus(info.Connection) != CONNECTION_OK || PQserverVersion(info.Connection) < 80000)
        return;

    std::set<Oid> tables;
    Oid firstTable = InvalidOid;
    for (int i = 0; i < nColumns; ++i) {
        Oid table = PQftable(pResult, i);
        if (table == InvalidOid)
            continue;
        tables.insert(table);
        if (firstTable == InvalidOid)
            firstTable = table;
    }
    if (tables.empty())
        return;
    CString strList;
    for (Oid table : tables)
        strList.AppendFormat("%s%u", strList.IsEmpty() ? "" : ", ", table);
    CString strSQL;
    strSQL.Format("SELECT c.oid, n.nspname, c.relname, i.indkey FROM pg_catalog.pg_class c "
                  "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                  "LEFT JOIN pg_catalog.pg_index i ON i.indrelid = c.oid AND i.indisprimary WHERE c.oid IN (%s)",
                  strList);
    PgResult tablesResult(PQexec(info.Connection, strSQL));
    if (!tablesResult || PQresultStatus(tablesResult.get()) != PGRES_TUPLES_OK)
        return;

    std::set<std::pair<Oid, int>> keyColumns;
    for (int row = 0; row < Rows(tablesResult); ++row) {
        const Oid table = Oid(std::strtoul(Value(tablesResult, row, 0), nullptr, 10));
        if (table == firstTable) {
            info.SourceSchema = Value(tablesResult, row, 1);
            info.SourceTable = Value(tablesResult, row, 2);
        }
        const char* p = Value(tablesResult, row, 3);
        while (*p) {
            char* pEnd = nullptr;
            long nColumn = std::strtol(p, &pEnd, 10);
            if (pEnd == p)
                break;
            keyColumns.emplace(table, int(nColumn));
            p = pEnd;
        }
    }
    for (int i = 0; i < nColumns; ++i) {
        Oid table = PQftable(pResult, i);
        if (table != InvalidOid && keyColumns.count({table, PQftablecol(pResult, i)}))
            info.KeyColumns[size_t(i)] = 1;
    }
}

void CDBOBJ::ReleaseBinaryValues(CDBRSetRow& row)
{
    if (m_BinaryValues.empty() || !row.m_pFields)
        return;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        BYTE*& pBytes = row.m_pFields[i].BinaryData;
        if (!pBytes)
            continue;
        auto it = m_BinaryValues.find(pBytes);
        if (it != m_BinaryValues.end()) {
            PQfreemem(pBytes);
            m_BinaryValues.erase(it);
        }
        pBytes = nullptr;
        row.m_pFields[i].BinaryLength = 0;
    }
}

void CDBOBJ::ReleaseBinaryValuesOf(const void* pResult)
{
    for (auto it = m_BinaryValues.begin(); it != m_BinaryValues.end();) {
        if (it->second == pResult) {
            PQfreemem(it->first);
            it = m_BinaryValues.erase(it);
        } else {
            ++it;
        }
    }
}

int CDBOBJ::FetchRow(void* pResult, CDBRSetRow& row)
{
    // A handle this driver did not hand out (or freed already) is never
    // read; the check is skipped while the same result is read row by row.
    if (pResult != m_pLastFetched) {
        if (!pResult || !FindResult(pResult)) {
            ReleaseBinaryValues(row);
            row.ResetFields();
            m_nFetchPosition = 0;
            return 0;
        }
        m_pLastFetched = pResult;
    }
    PGresult* pRes = static_cast<PGresult*>(pResult);
    const int nRow = m_nFetchPosition;
    if (nRow < 0 || nRow >= PQntuples(pRes)) {
        ReleaseBinaryValues(row);
        row.ResetFields();
        m_nFetchPosition = 0;
        return 0;
    }
    OSTREL_ASSERT(PQresultStatus(pRes) == PGRES_TUPLES_OK);  // only row sets are handed out
    const int nColumns = PQnfields(pRes);
    if (nColumns == 0)
        return 0;

    ReleaseBinaryValues(row);
    const bool bFresh = row.GetFieldCount() != nColumns || !row.m_pFields || row.m_pResult != pResult;
    const ResultInfo* pInfo = nullptr;
    if (bFresh) {
        row.ResetFields();
        row.SetFields(nColumns);
        if (!row.m_pFields)
            return 0;
        ResultInfo* pFound = FindResult(pResult);
        if (!pFound->bSourceRead)
            ReadResultSource(pRes, *pFound);
        pInfo = pFound;
    }

    OSTREL_ASSERT(row.m_pFields && row.GetFieldCount() == nColumns);
    for (int i = 0; i < nColumns; ++i) {
        DBRSetFieldInfo& value = row.m_pFields[i];
        // A NULL reads as an empty text: only those need asking about.
        const char* pszValue = PQgetvalue(pRes, nRow, i);
        const bool bNull = !*pszValue && PQgetisnull(pRes, nRow, i);
        if (bFresh) {
            const int nCode = TypeCodeOfOid(PQftype(pRes, i));
            value.Table.Empty();
            value.Name = PQfname(pRes, i);
            value.TypeCode = nCode >= 0 ? nCode : 0;
            value.TypeName = nCode >= 0 ? TypeEntry(nCode).name : "unknown";
            value.Flags = ValueFlags(nCode);
            if (size_t(i) < pInfo->KeyColumns.size() && pInfo->KeyColumns[size_t(i)])
                value.Flags |= DBFIELD_PRIMARY_KEY;
        }
        if (bNull) {
            value.Flags |= DBFIELD_NULL;
            value.Value.Empty();
        } else {
            value.Flags &= ~DBFIELD_NULL;
            // Assigning the characters reuses the value's buffer unless
            // someone else holds it too; the length is the server's, so the
            // text is not measured again.
            value.Value.SetString(pszValue, PQgetlength(pRes, nRow, i));
        }
        value.BinaryLength = 0;
        value.BinaryData = nullptr;
        if ((value.Flags & DBFIELD_BINARY) && row.m_nFetchMode == 1 && !bNull) {
            size_t nLength = 0;
            unsigned char* pBytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value.Value.GetString()), &nLength);
            if (pBytes) {
                m_BinaryValues.emplace(pBytes, pResult);
                value.BinaryData = pBytes;
                value.BinaryLength = int(nLength);
                value.Value.Empty();
            }
        }
    }
    row.m_pResult = pResult;
    row.m_nRow = nRow;
    ++m_nFetchPosition;
    return nColumns;
}

int CDBOBJ::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField)
{
    ResultInfo* pInfo = pResult ? FindResult(pResult) : nullptr;
    if (!pInfo) {
        m_strMessage = "Invalid Result";
        return 0;
    }
    PGresult* pRes = static_cast<PGresult*>(pResult);
    if (nField < 0 || nField >= PQnfields(pRes)) {
        m_strMessage = "Invalid Field Number";
        return 0;
    }
    const int nCode = TypeCodeOfOid(PQftype(pRes, nField));
    column.Name = PQfname(pRes, nField);
    column.Default.Empty();
    column.TypeCode = nCode >= 0 ? nCode : 0;
    column.TypeText = TypeText(nCode, PQfmod(pRes, nField));
    column.Length = 0;
    column.Decimals = 0;
    int nAttributes = DBCOL_DESCRIBED;
    if (const PgTypeEntry* pEntry = FindTypeEntry(nCode)) {
        if (pEntry->flags & PGTYPE_NUMERIC)
            nAttributes |= DBCOL_NUMERIC;
        if (pEntry->flags & PGTYPE_BINARY)
            nAttributes |= DBCOL_BLOB;
        if (pEntry->flags & PGTYPE_LONG_TEXT)
            nAttributes |= DBCOL_MEMO;
        if (pEntry->flags & (PGTYPE_DATE | PGTYPE_FLAG_8000))
            nAttributes |= DBCOL_DATE;
    }
    if (!pInfo->bSourceRead)
        ReadResultSource(pRes, *pInfo);
    if (size_t(nField) < pInfo->KeyColumns.size() && pInfo->KeyColumns[size_t(nField)])
        nAttributes |= DBCOL_PRIMARY_KEY;
    column.Attributes = nAttributes;
    PgTypeSize size;
    if (DecodeTypeModifier(nCode, PQfmod(pRes, nField), size)) {
        column.Length = size.length;
        column.Decimals = size.decimals;
    }
    return 1;
}
