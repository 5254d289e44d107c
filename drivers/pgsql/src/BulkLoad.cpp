// Bulk loading: rows into a table through COPY ... FROM STDIN.
//
// The rows travel in COPY's text format (tab between values, a line feed
// after each row, \N for NULL, every value escaped by AppendCopyValue) and
// are sent in blocks while the caller goes on, so the server parses one
// block while the next is being built. The server checks each value with the
// column type's own input, as it does for the literal of an INSERT, so a
// value either statement refuses the other refuses too; but one refused row
// fails the whole COPY, which is why a caller loads in batches under
// savepoints and inserts a failed batch row by row. A table where COPY would
// do what an INSERT does not (rules, identity columns GENERATED ALWAYS) is
// refused.
#include "Driver.h"

#include "SqlText.h"

#include <cstdlib>

using namespace brennet;

namespace {

// How much of the rows waits before it goes to the server.
constexpr size_t kCopyBlock = 64 * 1024;

const char kNoLoad[] = "No bulk load is in progress.";
const char kAbandoned[] = "The bulk load was abandoned by the client.";

} // namespace

int CDBOBJ::BulkLoad(DBBulkLoad& load)
{
    switch (load.Step) {
    case DBBULK_BEGIN:
        return BeginCopy(load);
    case DBBULK_ROW:
        return PutCopyRow(load);
    case DBBULK_END:
        return EndCopy(load);
    case DBBULK_CANCEL:
        if (!m_pCopyConn)
            return Refuse(kNoLoad);
        AbandonCopy();
        m_strMessage = "The bulk load was cancelled; none of its rows went in.";
        return 1;
    default:
        return Refuse("A bulk load has no such step.");
    }
}

int CDBOBJ::BeginCopy(const DBBulkLoad& load)
{
    if (m_pCopyConn)
        return Refuse("A bulk load is already in progress on this connection.");
    if (load.Table.IsEmpty() || load.ColumnCount <= 0 || !load.Columns)
        return Refuse("A bulk load needs a table and the columns of its rows.");
    if (!m_pConn)
        return Fail(DBERROR_CONNECTION, "No Connection to a PostgreSQL Server Open!");
    if (RefuseAfterLostTransaction())
        return 0;

    const CString strTable = SchemaQualified(load.Schema, load.Table);
    if (!CopyTakesRowsAsInsertWould(strTable, load))
        return 0;

    CString strSQL = "COPY " + strTable + " (";
    for (int i = 0; i < load.ColumnCount; ++i) {
        if (i)
            strSQL += ", ";
        strSQL += QuoteIdent(load.Columns[i]);
    }
    strSQL += ") FROM STDIN";
    if (!EnsureConnection())
        return 0;
    const PGTransactionStatusType before = PQtransactionStatus(m_pConn);
    PgResult result = Exec(strSQL);
    if (!result)
        return 0;
    if (PQresultStatus(result.get()) != PGRES_COPY_IN)
        return FailWith(result.get());
    m_pCopyConn = m_pConn;
    m_bCopyInTransaction = before == PQTRANS_INTRANS || before == PQTRANS_INERROR;
    m_nCopyColumns = load.ColumnCount;
    m_CopyData.Clear();
    m_strMessage.Empty();
    return 1;
}

// Where COPY and INSERT part: COPY passes rules by and writes the columns
// that an INSERT may not name (identity columns GENERATED ALWAYS). A table
// with either is left to INSERT statements, so its rows go where an INSERT
// sends them and are refused where an INSERT is.
bool CDBOBJ::CopyTakesRowsAsInsertWould(const CString& strTable, const DBBulkLoad& load)
{
    if (LiveServerVersion() < 90400) {
        Refuse("Bulk loads need a server from 9.4 on; insert the rows instead.");
        return false;
    }
    CString strNames;
    for (int i = 0; i < load.ColumnCount; ++i)
        strNames += (i ? ", '" : "'") + Lit(load.Columns[i]) + "'";
    const char* pszWritesAlways = LiveServerVersion() >= 100000 ? "attidentity = 'a'" : "false";
    CString strSQL;
    strSQL.Format("SELECT (SELECT count(*) FROM pg_catalog.pg_rewrite WHERE ev_class = t.oid AND ev_type = '3'), "
                  "(SELECT count(*) FROM pg_catalog.pg_attribute WHERE attrelid = t.oid AND attnum > 0 "
                  "AND NOT attisdropped AND %s AND attname IN (%s)) "
                  "FROM (SELECT to_regclass('%s')::oid AS oid) t",
                  pszWritesAlways, strNames.GetString(), Lit(strTable).GetString());
    PgResult result = Select(strSQL);
    if (!result)
        return false;
    if (std::atoi(Value(result, 0, 0)) > 0) {
        Refuse("The table has rules for INSERT, which a bulk load would pass by; insert the rows instead.");
        return false;
    }
    if (std::atoi(Value(result, 0, 1)) > 0) {
        Refuse("A column of the load is an identity column GENERATED ALWAYS, which a bulk load would write; "
               "insert the rows instead.");
        return false;
    }
    return true;
}

int CDBOBJ::PutCopyRow(const DBBulkLoad& load)
{
    if (!m_pCopyConn)
        return Refuse(kNoLoad);
    if (load.ColumnCount != m_nCopyColumns || !load.Values)
        return Refuse("The row does not have the columns its bulk load began with.");
    for (int i = 0; i < load.ColumnCount; ++i) {
        if (i)
            m_CopyData.Append('\t');
        if (load.Nulls && load.Nulls[i])
            m_CopyData.Append("\\N", 2);
        else
            AppendCopyValue(m_CopyData, load.Values[i].data(), load.Values[i].size());
    }
    m_CopyData.Append('\n');
    if (m_CopyData.Size() >= kCopyBlock && !SendCopyData())
        return 0;
    return 1;
}

bool CDBOBJ::SendCopyData()
{
    if (m_CopyData.Empty())
        return true;
    const int nSent = PQputCopyData(m_pCopyConn, m_CopyData.Data(), int(m_CopyData.Size()));
    m_CopyData.Clear();
    if (nSent == 1)
        return true;
    FailWith(nullptr);
    return false;
}

int CDBOBJ::EndCopy(DBBulkLoad& load)
{
    load.RowsLoaded = 0;
    if (!m_pCopyConn)
        return Refuse(kNoLoad);
    PGconn* pConn = m_pCopyConn;
    const bool bSent = SendCopyData();
    m_pCopyConn = nullptr;
    PQputCopyEnd(pConn, bSent ? nullptr : kAbandoned);
    long nRows = 0;
    if (!ReadCopyResults(pConn, &nRows))
        return 0;
    if (!bSent)  // the server ended a COPY that did not get all its rows
        return Fail(DBERROR_CONNECTION, kAbandoned);
    load.RowsLoaded = nRows;
    m_strMessage.Format("%ld rows loaded.", nRows);
    return 1;
}

void CDBOBJ::AbandonCopy()
{
    PGconn* pConn = m_pCopyConn;
    m_pCopyConn = nullptr;
    m_CopyData.Clear();
    PQputCopyEnd(pConn, kAbandoned);
    // The server answers the abandoned COPY with an error: expected, not reported.
    const CString strMessage = m_strMessage;
    const DBErrorInfo error = m_LastError;
    ReadCopyResults(pConn, nullptr);
    if (PQstatus(pConn) != CONNECTION_BAD) {
        m_strMessage = strMessage;
        m_LastError = error;
    }
}

int CDBOBJ::ReadCopyResults(PGconn* pConn, long* pRows)
{
    bool bFailed = false;
    while (PGresult* pResult = PQgetResult(pConn)) {
        PgResult result(pResult);
        const ExecStatusType status = PQresultStatus(pResult);
        if (status == PGRES_COMMAND_OK) {
            if (pRows)
                *pRows = std::atol(PQcmdTuples(pResult));
        } else if (status == PGRES_COPY_IN) {
            // Still waiting for rows: end it, or give up on a connection that takes nothing.
            if (PQputCopyEnd(pConn, kAbandoned) != 1)
                break;
        } else if (!bFailed) {
            bFailed = true;
            FailWith(pResult);
        }
    }
    if (PQstatus(pConn) == CONNECTION_BAD) {
        if (m_bCopyInTransaction)
            m_bTransactionLost = true;
        if (!bFailed)
            FailWith(nullptr);
        // The server's last words may have come before the connection closed.
        m_LastError.Category = DBERROR_CONNECTION;
        return 0;
    }
    return bFailed ? 0 : 1;
}
