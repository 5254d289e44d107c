// The batches of the jobs that put rows into a server table.
#include "RowLoader.h"

#include "SqlNames.h"
#include "corvale/DriverError.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"

#include <utility>

namespace transfer_detail {

namespace {

void AppendJsonString(std::string& out, const std::string& text)
{
    static const char kHex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += char(c);
        }
    }
    out += '"';
}

} // namespace

CRowLoader::CRowLoader(CSQLDB& target, const CString& strSchema, const CString& strTable,
                       std::vector<CString> columns, MessageSink addMessage)
    : m_Target(target), m_AddMessage(std::move(addMessage)), m_Columns(std::move(columns))
{
    const int nEngine = m_nEngine = target.GetServerType();
    CString strColumns;
    for (const CString& strName : m_Columns) {
        if (!strColumns.IsEmpty())
            strColumns += ", ";
        strColumns += QuoteName(nEngine, strName);
        std::string name;
        AppendJsonString(name, strName.str());
        m_JsonNames.push_back(std::move(name));
    }
    const CString strQualified = QualifiedName(nEngine, strSchema, strTable);
    m_strHead = "INSERT INTO " + strQualified + " (" + strColumns + ") VALUES ";
    // PostgreSQL reads a batch as one JSON array of rows, which it parses
    // far faster than a VALUES list of the same rows.
    m_bJsonBatches = nEngine == DBENGINE_POSTGRESQL;
    m_strJsonHead = "INSERT INTO " + strQualified + " (" + strColumns + ") SELECT " + strColumns +
                    " FROM json_populate_recordset(NULL::" + strQualified + ", '";
    m_Load.Schema = strSchema;
    m_Load.Table = strTable;
    m_Load.Columns = m_Columns.data();
    m_Load.ColumnCount = int(m_Columns.size());
    m_bBulk = !m_Columns.empty();
    MakeRoom();
}

CRowLoader::~CRowLoader() = default;

void CRowLoader::SetBatchSizes(int nInsertRows, int nBulkRows)
{
    m_nInsertRows = nInsertRows > 0 ? nInsertRows : 1;
    m_nBulkRows = nBulkRows > 0 ? nBulkRows : 1;
}

void CRowLoader::MakeRoom()
{
    const size_t nNeeded = (m_nRows + 1) * m_Columns.size();
    if (m_Values.size() < nNeeded) {
        m_Values.resize(nNeeded);
        m_Kinds.resize(nNeeded);
    }
    m_RowNulls.resize(m_Columns.size());
}

bool CRowLoader::Execute(const CString& strSQL)
{
    CDBQuery query;
    query.m_nOptions = DBQUERY_CURRENT_DATABASE;
    query.m_strSQL = strSQL;
    if (!m_Target.Query(query))
        return false;
    if (query.m_pResult)
        m_Target.FreeResult(query.m_pResult);
    return true;
}

void CRowLoader::UndoBatch()
{
    Execute("ROLLBACK TO SAVEPOINT ostrel_batch");
    Execute("RELEASE SAVEPOINT ostrel_batch");
}

bool CRowLoader::CheckLost()
{
    if (m_bLost)
        return true;
    DBErrorInfo error;
    if (!m_Target.GetErrorInfo(error))
        return false;
    // A driver that opened the connection again refuses the lost
    // transaction's statements with the code of the lost connection.
    if (error.Category != DBERROR_CONNECTION && error.SqlState.Left(2) != "08")
        return false;
    m_bLost = true;
    m_strLost = error.Message;
    return true;
}

std::string CRowLoader::Tuple(size_t nRow)
{
    const size_t nColumns = m_Columns.size();
    std::string tuple = "(";
    for (size_t c = 0; c < nColumns; ++c) {
        const size_t k = nRow * nColumns + c;
        if (c)
            tuple += ", ";
        if (m_Kinds[k] == VALUE_NULL)
            tuple += "NULL";
        else if (m_Kinds[k] == VALUE_BYTES && m_nEngine == DBENGINE_MYSQL)
            tuple += "X'" + m_Values[k].substr(2) + "'";
        else if (m_Kinds[k] == VALUE_BYTES)
            tuple += "'" + m_Values[k] + "'::bytea";
        else
            tuple += "'" + m_Target.EscapeString(CString(m_Values[k])).str() + "'";
    }
    return tuple + ")";
}

void CRowLoader::LogRefused(const CString& strReason, const std::string& tuple)
{
    ++m_nRefused;
    m_AddMessage("-- " + strReason);
    m_AddMessage(m_strHead + CString(tuple) + ";");
}

void CRowLoader::Refuse(const CString& strReason)
{
    LogRefused(strReason, Tuple(m_nRows));
}

void CRowLoader::Add()
{
    if (m_bLost)
        return;
    if (m_bBulk && !m_bBulkOpen)
        OpenBulk();
    if (m_bBulkOpen && !m_bBulkBroken && !SendRow(m_nRows))
        m_bBulkBroken = !CheckLost();
    ++m_nRows;
    if (!m_bLost && m_nRows >= size_t(m_bBulk ? m_nBulkRows : m_nInsertRows))
        Flush();
    MakeRoom();
}

void CRowLoader::Flush()
{
    if (m_bLost)
        return;
    if (m_bBulkOpen)
        FlushBulk();
    else if (m_nRows > 0)
        FlushInsert();
}

void CRowLoader::RunSingle(size_t nRow)
{
    const std::string tuple = Tuple(nRow);
    if (!Execute("SAVEPOINT ostrel_row")) {
        if (!CheckLost())
            LogRefused(m_Target.GetErrorMessage(), tuple);
        return;
    }
    if (Execute(m_strHead + CString(tuple))) {
        Execute("RELEASE SAVEPOINT ostrel_row");
        ++m_nImported;
        return;
    }
    const CString strMessage = m_Target.GetErrorMessage();
    if (CheckLost())
        return;
    Execute("ROLLBACK TO SAVEPOINT ostrel_row");
    LogRefused(strMessage, tuple);
}

void CRowLoader::RunRowByRow()
{
    for (size_t r = 0; r < m_nRows && !CheckLost(); ++r)
        RunSingle(r);
    m_nRows = 0;
}

CString CRowLoader::BatchStatement()
{
    const size_t nColumns = m_Columns.size();
    std::string statement;
    if (m_bJsonBatches) {
        std::string json = "[";
        for (size_t r = 0; r < m_nRows; ++r) {
            json += r ? ",{" : "{";
            for (size_t c = 0; c < nColumns; ++c) {
                const size_t k = r * nColumns + c;
                if (c)
                    json += ',';
                json += m_JsonNames[c];
                json += ':';
                if (m_Kinds[k] == VALUE_NULL)
                    json += "null";
                else
                    AppendJsonString(json, m_Values[k]);
            }
            json += '}';
        }
        json += ']';
        statement = m_strJsonHead.str() + m_Target.EscapeString(CString(json)).str() + "')";
    } else {
        statement = m_strHead.str();
        for (size_t r = 0; r < m_nRows; ++r)
            statement += (r ? "," : "") + Tuple(r);
    }
    return CString(statement);
}

void CRowLoader::OpenBulk()
{
    if (!Execute("SAVEPOINT ostrel_batch")) {
        CheckLost();
        m_bBulk = false;
        return;
    }
    m_Load.Step = DBBULK_BEGIN;
    if (m_Target.BulkLoad(m_Load)) {
        m_bBulkOpen = true;
        m_bBulkBroken = false;
        return;
    }
    // No bulk load here (another engine, a view, rules): INSERTs from now on.
    if (CheckLost())
        return;
    UndoBatch();
    m_bBulk = false;
}

void CRowLoader::FlushBulk()
{
    m_bBulkOpen = false;
    m_Load.Step = m_bBulkBroken ? DBBULK_CANCEL : DBBULK_END;
    if (m_Target.BulkLoad(m_Load) && !m_bBulkBroken) {
        Execute("RELEASE SAVEPOINT ostrel_batch");
        m_nImported += m_Load.RowsLoaded;
        m_nRows = 0;
        return;
    }
    if (CheckLost())
        return;
    UndoBatch();
    const long nRefusedBefore = m_nRefused;
    SalvageRange(0, m_nRows);
    m_nRows = 0;
    // Every row went in: what the server turned down was the load, not a
    // row of it, so the rest goes in by INSERTs.
    if (m_nRefused == nRefusedBefore && !m_bLost)
        m_bBulk = false;
}

bool CRowLoader::SendRow(size_t nRow)
{
    const size_t nColumns = m_Columns.size();
    for (size_t c = 0; c < nColumns; ++c)
        m_RowNulls[c] = m_Kinds[nRow * nColumns + c] == VALUE_NULL;
    m_Load.Step = DBBULK_ROW;
    m_Load.Values = &m_Values[nRow * nColumns];
    m_Load.Nulls = m_RowNulls.data();
    return m_Target.BulkLoad(m_Load) != 0;
}

bool CRowLoader::LoadRange(size_t nBegin, size_t nEnd)
{
    if (!Execute("SAVEPOINT ostrel_part"))
        return false;
    m_Load.Step = DBBULK_BEGIN;
    bool bLoaded = m_Target.BulkLoad(m_Load) != 0;
    for (size_t r = nBegin; r < nEnd && bLoaded; ++r)
        bLoaded = SendRow(r);
    if (bLoaded) {
        m_Load.Step = DBBULK_END;
        bLoaded = m_Target.BulkLoad(m_Load) != 0;
    } else if (!CheckLost()) {
        m_Load.Step = DBBULK_CANCEL;
        m_Target.BulkLoad(m_Load);
    }
    if (bLoaded) {
        Execute("RELEASE SAVEPOINT ostrel_part");
        m_nImported += m_Load.RowsLoaded;
        return true;
    }
    if (!CheckLost()) {
        Execute("ROLLBACK TO SAVEPOINT ostrel_part");
        Execute("RELEASE SAVEPOINT ostrel_part");
    }
    return false;
}

void CRowLoader::SalvageRange(size_t nBegin, size_t nEnd)
{
    // Below this many rows, one INSERT each costs less than halving again.
    constexpr size_t kAloneRows = 32;
    if (nEnd - nBegin <= kAloneRows) {
        for (size_t r = nBegin; r < nEnd && !CheckLost(); ++r)
            RunSingle(r);
        return;
    }
    const size_t nMiddle = nBegin + (nEnd - nBegin) / 2;
    for (const auto& [nFrom, nTo] : {std::pair(nBegin, nMiddle), std::pair(nMiddle, nEnd)}) {
        if (CheckLost())
            return;
        if (!LoadRange(nFrom, nTo) && !CheckLost())
            SalvageRange(nFrom, nTo);
    }
}

void CRowLoader::FlushInsert()
{
    if (m_nRows > 1 && Execute("SAVEPOINT ostrel_batch")) {
        if (Execute(BatchStatement())) {
            Execute("RELEASE SAVEPOINT ostrel_batch");
            m_nImported += long(m_nRows);
            m_nRows = 0;
            return;
        }
        if (CheckLost())
            return;
        UndoBatch();
    }
    if (!CheckLost())
        RunRowByRow();
}

} // namespace transfer_detail
