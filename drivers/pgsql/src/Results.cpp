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

    std::unique_ptr<ResultInfo> pInfo = IsSingleStatement(query.m_strSQL) ? StartStream(query.m_strSQL)
                                                                           : RunWhole(query.m_strSQL);
    if (!pInfo)
        return 0;
    // A caller that keeps the whole result gets it whole, or the error.
    if ((query.m_nOptions & DBQUERY_STORE_RESULT) && !ReadStream(*pInfo, SIZE_MAX))
        return 0;
    m_strMessage = "Query Successfull";
    m_nFetchPosition = pInfo->RowsRead() > 0 ? 0 : -1;
    query.m_nRowCount = int(pInfo->RowsRead());
    // A statement without a row set leaves no handle, so the cursor sees
    // "no results" rather than an empty table.
    if (!pInfo->bRowSet)
        return 1;
    ResultInfo* pResult = pInfo.get();
    m_Results.emplace(pResult, std::move(pInfo));
    OpenStream(*pResult);
    query.m_pResult = pResult;
    return 1;
}

std::unique_ptr<CDBOBJ::ResultInfo> CDBOBJ::StartStream(const CString& strSQL)
{
    if (m_pCopyConn)  // as for any statement: it ends the bulk load left open
        AbandonCopy();
    m_strLastSQL = strSQL;
    if (!EnsureConnection())
        return nullptr;
    auto pInfo = std::make_unique<ResultInfo>(*this);
    pInfo->Connection = m_pConn;
    const PGTransactionStatusType before = PQtransactionStatus(m_pConn);
    pInfo->m_bOutsideTransaction = before == PQTRANS_IDLE;
    pInfo->bCancelable = pInfo->m_bOutsideTransaction && IsReadingStatement(strSQL);
    // A connection lost inside a transaction loses the transaction with it.
    auto connectionLost = [&]() {
        if (PQstatus(m_pConn) != CONNECTION_BAD)
            return false;
        if (before == PQTRANS_INTRANS || before == PQTRANS_INERROR)
            m_bTransactionLost = true;
        return true;
    };

    // The statement's columns, before it runs. Preparing analyses the
    // statement as running it would, so a statement refused here is refused
    // with the reason running it would give, and is not sent again (inside
    // a transaction, the second try would only meet the failed transaction).
    PgResult prepared(PQprepare(m_pConn, "", strSQL, 0, nullptr));
    if (!prepared || PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
        connectionLost();
        FailWith(prepared.get());
        return nullptr;
    }
    {
        PgResult described(PQdescribePrepared(m_pConn, ""));
        if (described && PQresultStatus(described.get()) == PGRES_COMMAND_OK && PQnfields(described.get()) > 0) {
            pInfo->Description = std::move(described);
            ReadResultSource(pInfo->Description.get(), *pInfo);
        }
    }

    if (connectionLost() || !PQsendQuery(m_pConn, strSQL)) {
        FailWith(nullptr);
        return nullptr;
    }
    PQsetSingleRowMode(m_pConn);
    const bool bRead = pInfo->ReadUntil(1);
    connectionLost();
    // An error before the first row is the statement's failure.
    if (!bRead && pInfo->RowsRead() == 0)
        return nullptr;
    if (!bRead) {
        pInfo->m_strError = m_strMessage;
        pInfo->m_Error = m_LastError;
    }
    return pInfo;
}

std::unique_ptr<CDBOBJ::ResultInfo> CDBOBJ::RunWhole(const CString& strSQL)
{
    PgResult result = Exec(strSQL);
    if (!result)
        return nullptr;
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ResultFailed(result);
        return nullptr;
    }
    auto pInfo = std::make_unique<ResultInfo>(*this);
    pInfo->Connection = m_pConn;
    if (status == PGRES_TUPLES_OK) {
        size_t nTaken = 0;
        pInfo->Take(result.release(), pInfo->MutableStore(), nTaken);
        if (!pInfo->bSourceRead)
            ReadResultSource(pInfo->Description.get(), *pInfo);
    }
    pInfo->MarkComplete();
    return pInfo;
}

CDBOBJ::ResultInfo::~ResultInfo()
{
    Driver.ForgetStream(*this);
}

// One result of the client library: a row of the row set, its end, or what
// follows it. Takes the result over.
drivers::CResultStream::State CDBOBJ::ResultInfo::Take(PGresult* pResult, drivers::CRowBlockStore& store,
                                                        size_t& nTaken)
{
    PgResult result(pResult);
    const ExecStatusType status = PQresultStatus(pResult);
    if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK) {
        if (status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY && status != PGRES_COPY_OUT &&
            status != PGRES_COPY_IN && !m_bFailed) {
            m_bFailed = true;
            Driver.FailWith(pResult);
        }
        return State::Streaming;
    }
    if (bRowsEnded)
        return State::Streaming;  // a later statement's rows: the first row set counts
    const int nColumns = PQnfields(pResult);
    if (!bRowSet) {
        bRowSet = true;
        store.Reset(nColumns);
        RowValues.resize(size_t(nColumns));
    }
    const int nRows = PQntuples(pResult);
    for (int nRow = 0; nRow < nRows && nColumns == store.Columns(); ++nRow) {
        for (int i = 0; i < nColumns; ++i) {
            drivers::RawValue& value = RowValues[size_t(i)];
            const char* pszValue = PQgetvalue(pResult, nRow, i);
            if (!*pszValue && PQgetisnull(pResult, nRow, i)) {
                value = drivers::RawValue();
            } else {
                value.pData = pszValue;
                value.nLength = size_t(PQgetlength(pResult, nRow, i));
            }
        }
        if (!store.AppendRow(RowValues.data())) {
            m_bFailed = true;
            Driver.Fail(DBERROR_STATEMENT, "A row of the result is too large to keep.");
            break;
        }
        ++nTaken;
    }
    if (status == PGRES_TUPLES_OK)
        bRowsEnded = true;
    // The first result describes the columns when the statement could not
    // be described before it ran; of a whole result only the description
    // is kept, the rows being in the store.
    if (!Description) {
        PGresult* pCopy = nRows > 1 ? PQcopyResult(pResult, PG_COPYRES_ATTRS) : nullptr;
        Description = pCopy ? PgResult(pCopy) : std::move(result);
    }
    return State::Streaming;
}

drivers::CResultStream::State CDBOBJ::ResultInfo::Finish(drivers::CRowBlockStore& store)
{
    return m_bFailed ? State::Failed : State::Complete;
}

drivers::CResultStream::State CDBOBJ::ResultInfo::ReadRows(drivers::CRowBlockStore& store, size_t nRows)
{
    if (!Connection)
        return Finish(store);
    size_t nTaken = 0;
    while (nTaken < nRows) {
        PGresult* pResult = PQgetResult(Connection);
        if (!pResult)
            return Finish(store);
        Take(pResult, store, nTaken);
    }
    return State::Streaming;
}

// The rest is not wanted: what the server sends is read and dropped, so the
// connection is free again. A statement that only reads, outside a
// transaction, is asked to stop first; any other is left to finish, since
// stopping it would undo what it wrote (and fail the transaction it is in).
void CDBOBJ::ResultInfo::Discard()
{
    if (!Connection)
        return;
    PGcancel* pCancel = bCancelable ? PQgetCancel(Connection) : nullptr;
    if (pCancel) {
        char szError[256];
        PQcancel(pCancel, szError, int(sizeof szError));
        PQfreeCancel(pCancel);
    }
    while (PGresult* pResult = PQgetResult(Connection))
        PQclear(pResult);
}

CDBOBJ::ResultInfo* CDBOBJ::FindResult(const void* pResult)
{
    auto it = m_Results.find(pResult);
    return it != m_Results.end() ? it->second.get() : nullptr;
}

CDriverStream* CDBOBJ::StreamOf(void* pResult)
{
    return FindResult(pResult);
}

unsigned long CDBOBJ::NumRows(void* pResult)
{
    ResultInfo* pInfo = FindResult(pResult);
    if (!pInfo)
        return 0;
    ReadStream(*pInfo, SIZE_MAX);
    return (unsigned long)pInfo->RowsRead();
}

unsigned int CDBOBJ::NumFields(void* pResult)
{
    ResultInfo* pInfo = FindResult(pResult);
    return pInfo ? unsigned(pInfo->Store().Columns()) : 0;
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
    if (m_pLastFetched == pResult) {
        m_pLastFetched = nullptr;
        m_pLastFetchedInfo = nullptr;
    }
    m_Results.erase(pResult);
}

// Which of the result's columns are primary-key columns of the table they
// come from, and which table the result reads: row edits need both, and a
// query the user wrote says neither.
void CDBOBJ::ReadResultSource(PGresult* pResult, ResultInfo& info)
{
    info.bSourceRead = true;
    const int nColumns = pResult ? PQnfields(pResult) : 0;
    info.KeyColumns.assign(size_t(nColumns), 0);
    if (!pResult || !info.Connection || PQstatus(info.Connection) != CONNECTION_OK ||
        PQserverVersion(info.Connection) < 80000)
        return;
    SettleOpenStream();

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
    ResultInfo* pInfo = m_pLastFetchedInfo;
    if (pResult != m_pLastFetched || !pInfo) {
        pInfo = pResult ? FindResult(pResult) : nullptr;
        if (!pInfo) {
            ReleaseBinaryValues(row);
            row.ResetFields();
            m_nFetchPosition = 0;
            return 0;
        }
        m_pLastFetched = pResult;
        m_pLastFetchedInfo = pInfo;
    }
    const int nRow = m_nFetchPosition;
    // A row not read yet is read now, with the rest of its block.
    if (nRow >= 0 && size_t(nRow) >= pInfo->RowsRead() && !pInfo->Complete())
        ReadStream(*pInfo, size_t(nRow) + 1);
    const drivers::CRowBlockStore& store = pInfo->Store();
    if (nRow < 0 || size_t(nRow) >= store.Rows()) {
        ReleaseBinaryValues(row);
        row.ResetFields();
        m_nFetchPosition = 0;
        return 0;
    }
    const int nColumns = store.Columns();
    if (nColumns == 0)
        return 0;
    PGresult* pDescription = pInfo->Description.get();
    OSTREL_ASSERT(pDescription && PQnfields(pDescription) == nColumns);  // rows come with their description

    ReleaseBinaryValues(row);
    const bool bFresh = row.GetFieldCount() != nColumns || !row.m_pFields || row.m_pResult != pResult;
    if (bFresh) {
        row.ResetFields();
        row.SetFields(nColumns);
        if (!row.m_pFields)
            return 0;
        if (!pInfo->bSourceRead)
            ReadResultSource(pDescription, *pInfo);
    }

    OSTREL_ASSERT(row.m_pFields && row.GetFieldCount() == nColumns);
    const drivers::CRowBlockStore::RowRef stored = store.Row(size_t(nRow));
    for (int i = 0; i < nColumns; ++i) {
        DBRSetFieldInfo& value = row.m_pFields[i];
        const drivers::RawValue raw = stored[i];
        if (bFresh) {
            const int nCode = TypeCodeOfOid(PQftype(pDescription, i));
            value.Table.Empty();
            value.Name = PQfname(pDescription, i);
            value.TypeCode = nCode >= 0 ? nCode : 0;
            value.TypeName = nCode >= 0 ? TypeEntry(nCode).name : "unknown";
            value.Flags = ValueFlags(nCode);
            if (size_t(i) < pInfo->KeyColumns.size() && pInfo->KeyColumns[size_t(i)])
                value.Flags |= DBFIELD_PRIMARY_KEY;
        }
        value.BinaryLength = 0;
        value.BinaryData = nullptr;
        if (!raw.pData) {
            value.Flags |= DBFIELD_NULL;
            value.Value.Empty();
            continue;
        }
        value.Flags &= ~DBFIELD_NULL;
        if ((value.Flags & DBFIELD_BINARY) && row.m_nFetchMode == 1) {
            // The stored text ends in a NUL, as the client library wants it.
            size_t nLength = 0;
            unsigned char* pBytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw.pData), &nLength);
            if (pBytes) {
                m_BinaryValues.emplace(pBytes, pResult);
                value.BinaryData = pBytes;
                value.BinaryLength = int(nLength);
                value.Value.Empty();
                continue;
            }
        }
        // Assigning the characters reuses the value's buffer unless someone
        // else holds it too; the length is the stored one, so the text is
        // not measured again.
        value.Value.SetString(raw.pData, int(raw.nLength));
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
    PGresult* pRes = pInfo->Description.get();
    if (!pRes || nField < 0 || nField >= PQnfields(pRes)) {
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
