#include "corvale/DBRecordSet.h"

#include "base/Assert.h"
#include "base/Locale.h"
#include "corvale/Flags.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"

#include <climits>
#include <cstdlib>

namespace {

const char kNoServer[] = "SERVER not set. Use CDBRecordSet(* m_pServer) to construct a valid RecordSet.";
const char kQuerySucceeded[] = "Query Successfull";
const char kQueryWithoutResults[] = "Query Successfull. No Results.";
const char kNoQuery[] = "No query to run.";

} // namespace

CDBRecordSet::CDBRecordSet(CSQLDB* pServer)
    : m_pServer(pServer)
{
}

CDBRecordSet::~CDBRecordSet()
{
    if (IsOpen())
        Close(0);
}

void CDBRecordSet::SetServer(CSQLDB* pServer)
{
    m_pServer = pServer;
}

DWORD CDBRecordSet::EngineFeatures()
{
    DBEngineInfo* pEngine = m_pServer ? m_pServer->GetDBEngine() : nullptr;
    return pEngine ? pEngine->FeatureCaps : 0;
}

// What a failed run leaves behind: nothing to show, and the server's reason.
int CDBRecordSet::FailWithServerMessage()
{
    m_strTable.Empty();
    m_strSchema.Empty();
    m_strDatabase.Empty();
    m_nRecordCount = 0;
    m_bComplete = 1;
    m_nFieldCount = 0;
    m_nStatus = 0;
    TakeServerError();
    return 0;
}

void CDBRecordSet::TakeServerError() const
{
    m_strLastMessage = m_pServer->GetErrorMessage();
    if (!m_pServer->GetErrorInfo(m_LastError))
        m_LastError = DBErrorInfo();
}

int CDBRecordSet::GetLastErrorInfo(DBErrorInfo& error) const
{
    if (m_LastError.Category == DBERROR_NONE || m_LastError.Message != m_strLastMessage) {
        error = DBErrorInfo();
        return 0;
    }
    error = m_LastError;
    return 1;
}

// A statement that ran but gave no rows.
void CDBRecordSet::ForgetResult()
{
    m_strTable.Empty();
    m_strSchema.Empty();
    m_strDatabase.Empty();
    m_nRecordCount = 0;
    m_bComplete = 1;
    m_nFieldCount = 0;
    m_nStatus = 1;
    m_strLastMessage = kQueryWithoutResults;
}

int CDBRecordSet::Open(CDBQuery* pQuery)
{
    if (!m_pServer) {
        m_strLastMessage = kNoServer;
        return 0;
    }
    if (!pQuery) {
        m_strLastMessage = kNoQuery;
        return 0;
    }

    m_pQuery = pQuery;
    if (IsOpen())
        Close(0);
    m_bConvertDates = (pQuery->m_nOptions & DBQUERY_CONVERT_DATES) ? 1 : 0;

    CTime started = CTime::GetCurrentTime();
    m_bCanTransact = (EngineFeatures() & DBFEAT_TRANSACTIONS) ? 1 : 0;

    if (!m_pServer->Query(*pQuery))
        return FailWithServerMessage();
    m_pResult = pQuery->m_pResult;
    m_Elapsed = CTime::GetCurrentTime() - started;

    if (!m_pResult) {
        ForgetResult();
        m_nCurrentRow = 0;
        return m_nStatus;
    }

    m_strDatabase = pQuery->m_strDatabase;
    m_strSchema = pQuery->m_strSchema;
    m_strTable = pQuery->m_strTable;
    TakeRowsRead();
    m_nFieldCount = int(m_pServer->NumFields(m_pResult));
    m_nStatus = 1;
    m_strLastMessage = kQuerySucceeded;
    m_strSQL = pQuery->m_strSQL;
    m_nOptions = pQuery->m_nOptions;

    m_Columns.RemoveAll();
    m_Columns.SetSize(m_nFieldCount);
    for (int i = 0; i < m_nFieldCount; ++i)
        m_pServer->FetchFieldInfo(m_pResult, m_Columns[i], i);

    // The result's own column descriptions lack what only the table knows
    // (keys, defaults); the grid needs both to edit rows.
    if (pQuery->m_nOptions & DBQUERY_LOAD_TABLE) {
        CDBTableDef table;
        table.m_strDatabase = m_strDatabase;
        table.m_strSchema = m_strSchema;
        table.m_strName = m_strTable;
        if (m_pServer->GetTable(table, DBTABLE_FILL_COLUMNS)) {
            if (!(table.m_nFlags & DBTABLE_TRANSACTIONAL))
                m_bCanTransact = 0;
            if (table.m_pFields && table.GetFieldCount() == m_nFieldCount && m_nFieldCount > 0) {
                for (int i = 0; i < m_nFieldCount; ++i) {
                    const DBTableColumnInfo& tableColumn = table.m_pFields[i];
                    if (tableColumn.Name == m_Columns[i].Name) {
                        m_Columns[i].Attributes = tableColumn.Attributes;
                        m_Columns[i].Default = tableColumn.Default;
                    }
                }
            }
        }
    }

    MoveFirst();
    m_nCurrentRow = 0;
    return m_nStatus;
}

void CDBRecordSet::Close(int bForgetServer)
{
    if (m_pResult && m_pServer && m_pServer->IsConnected())
        m_pServer->FreeResult(m_pResult);
    m_pResult = nullptr;

    m_strTable.Empty();
    m_strSchema.Empty();
    m_strDatabase.Empty();
    m_strLastMessage.Empty();
    m_nRecordCount = 0;
    m_bComplete = 1;
    m_nFieldCount = 0;
    m_nStatus = 0;
    m_bConvertDates = 0;
    m_Columns.RemoveAll();
    m_Row.ResetFields();
    m_Row.m_pResult = nullptr;
    m_ShownRow.ResetFields();
    m_ShownRow.m_pResult = nullptr;
    if (bForgetServer)
        m_pServer = nullptr;
}

int CDBRecordSet::Refresh()
{
    if (!m_pServer) {
        m_strLastMessage = kNoServer;
        return 0;
    }
    if (!m_pQuery) {
        m_strLastMessage = kNoQuery;
        return 0;
    }

    if (!(EngineFeatures() & DBFEAT_REREADABLE_RESULTS)) {
        if (m_pResult)
            m_pServer->FreeResult(m_pResult);
        m_pResult = nullptr;
        if (!m_pServer->Query(*m_pQuery))
            return FailWithServerMessage();
        m_pResult = m_pQuery->m_pResult;
    }

    if (m_pResult) {
        // The column descriptions of the first run still hold.
        TakeRowsRead();
        m_nFieldCount = int(m_pServer->NumFields(m_pResult));
        m_nStatus = 1;
        m_strLastMessage = kQuerySucceeded;
        MoveFirst();
    } else {
        ForgetResult();
    }
    m_nCurrentRow = 0;
    return m_nStatus;
}

// -- state -----------------------------------------------------------------------

int CDBRecordSet::IsOpen() const
{
    return m_pServer && m_pResult ? 1 : 0;
}

int CDBRecordSet::HasResults()
{
    return m_pServer ? m_pServer->HasResults(m_pResult) : 0;
}

long CDBRecordSet::GetRecordCount() const
{
    if (!IsOpen())
        return 0;
    if (!m_bComplete)
        ReadRows(-1);
    return m_nRecordCount;
}

// A statement run meanwhile on the connection may have read the rest.
long CDBRecordSet::GetRecordsRead() const
{
    if (!IsOpen())
        return 0;
    if (!m_bComplete)
        TakeRowsRead();
    return m_nRecordCount;
}

int CDBRecordSet::IsComplete() const
{
    if (!IsOpen())
        return 1;
    if (!m_bComplete)
        TakeRowsRead();
    return m_bComplete;
}

int CDBRecordSet::ReadAhead(long nRows)
{
    return !IsOpen() || ReadRows(nRows) ? 1 : 0;
}

int CDBRecordSet::ReadAll()
{
    return ReadAhead(-1);
}

void CDBRecordSet::TakeRowsRead() const
{
    int bComplete = 1;
    m_nRecordCount = long(m_pServer->RowsRead(m_pResult, &bComplete));
    m_bComplete = bComplete;
}

bool CDBRecordSet::ReadRows(long nRows) const
{
    if (m_bComplete || (nRows >= 0 && nRows <= m_nRecordCount))
        return true;
    const int bRead = m_pServer->ReadAhead(m_pResult, nRows < 0 ? ULONG_MAX : (unsigned long)nRows);
    TakeRowsRead();
    if (!bRead)
        TakeServerError();
    return bRead != 0;
}

int CDBRecordSet::GetFieldCount() const
{
    return IsOpen() ? m_nFieldCount : 0;
}

CString CDBRecordSet::GetSQL() const
{
    return m_strSQL;
}

CString CDBRecordSet::GetLastMessage() const
{
    return m_strLastMessage;
}

// A query that runs for a day or more shows its total hours rather than the
// hours past the last whole day.
CString CDBRecordSet::GetElapsedTime() const
{
    if (m_Elapsed.GetDays() == 0)
        return m_Elapsed.Format("%H:%M:%S");
    CString strElapsed;
    strElapsed.Format("%lld:%s", static_cast<long long>(m_Elapsed.GetTotalHours()), m_Elapsed.Format("%M:%S"));
    return strElapsed;
}

int CDBRecordSet::GetCurrentPosition() const
{
    return m_nCurrentRow;
}

// -- moves -----------------------------------------------------------------------

// The driver builds its statements for a row from the row's own names, so the
// row carries the whole name of the cursor's table, not only its last part.
void CDBRecordSet::NameRowTable(CDBRSetRow& row) const
{
    // Rows of one result are named alike: the names are kept from the row before.
    if (row.m_strTable.GetString() == m_strTable.GetString() && row.m_strSchema.GetString() == m_strSchema.GetString() &&
        row.m_strDatabase.GetString() == m_strDatabase.GetString())
        return;
    row.m_strDatabase = m_strDatabase;
    row.m_strSchema = m_strSchema;
    row.m_strTable = m_strTable;
}

void CDBRecordSet::FetchData(unsigned int nFetchMode)
{
    if (m_nCurrentRow >= m_nRecordCount && m_pServer)
        ReadRows(long(m_nCurrentRow) + 1);
    // Every move leaves the cursor on a row of the result (on row 0 of an
    // empty one).
    OSTREL_ASSERT(m_nCurrentRow >= 0 && (m_nRecordCount == 0 || m_nCurrentRow < m_nRecordCount));
    if (!m_pServer)
        return;
    m_Row.m_nFetchMode = int(nFetchMode);
    if (m_pServer->FetchRow(m_pResult, m_Row)) {
        // A row read holds a value for every column of its result.
        OSTREL_ASSERT(m_Row.m_pFields && m_Row.GetFieldCount() == m_nFieldCount);
        m_Row.m_pResult = m_pResult;
        NameRowTable(m_Row);
    } else {
        m_Row.m_pResult = nullptr;
    }

    // Only a cursor that converts dates keeps a second copy of the row: the
    // copy costs as much as the fetch itself.
    if (!m_bConvertDates)
        return;
    m_ShownRow = m_Row;
    if (!m_ShownRow.m_pFields)
        return;
    for (int i = 0; i < m_ShownRow.GetFieldCount(); ++i) {
        DBRSetFieldInfo& value = m_ShownRow.m_pFields[i];
        const DBTableColumnInfo* pColumn = Column(i);
        if (pColumn && (pColumn->Attributes & DBCOL_DATE) && !(value.Flags & DBFIELD_NULL))
            value.Value = ConvertDateToSystemFormat(value.Value);
    }
}

int CDBRecordSet::MoveFirst()
{
    m_nCurrentRow = 0;
    m_bEOF = 0;
    if (m_pServer) {
        m_pServer->RowSeek(m_pResult, 0);
        FetchData(0);
    }
    return 1;
}

int CDBRecordSet::MoveLast()
{
    if (m_pServer && m_pResult)
        ReadRows(-1);
    m_nCurrentRow = m_nRecordCount > 0 ? int(m_nRecordCount - 1) : 0;
    m_bEOF = 0;
    if (m_pServer) {
        m_pServer->RowSeek(m_pResult, unsigned(m_nCurrentRow));
        FetchData(0);
    }
    return 1;
}

int CDBRecordSet::MoveNext()
{
    if (m_nCurrentRow + 1 >= m_nRecordCount && m_pServer && m_pResult)
        ReadRows(long(m_nCurrentRow) + 2);
    if (m_nCurrentRow < m_nRecordCount - 1) {
        ++m_nCurrentRow;
        m_bEOF = 0;
    } else {
        m_bEOF = 1;
    }
    if (m_pServer) {
        m_pServer->RowSeek(m_pResult, unsigned(m_nCurrentRow));
        FetchData(0);
    }
    return 1;
}

int CDBRecordSet::MovePrev()
{
    if (m_nCurrentRow > 0)
        --m_nCurrentRow;
    m_bEOF = 0;
    if (m_pServer) {
        m_pServer->RowSeek(m_pResult, unsigned(m_nCurrentRow));
        FetchData(0);
    }
    return 1;
}

int CDBRecordSet::Move(long nRow, unsigned int nFetchMode)
{
    if (nRow != m_nCurrentRow || nFetchMode == 1) {
        m_nCurrentRow = int(nRow);
        if (m_pServer) {
            m_pServer->RowSeek(m_pResult, unsigned(m_nCurrentRow));
            FetchData(nFetchMode);
        }
    }
    return 1;
}

int CDBRecordSet::MoveToPage(int nPage)
{
    return 0;
}

int CDBRecordSet::IsBOF() const
{
    return m_nCurrentRow == 0 ? 1 : 0;
}

int CDBRecordSet::IsEOF() const
{
    return m_bEOF;
}

int CDBRecordSet::IsDeleted() const
{
    return ShownRow().m_bDeleted;
}

CDBRSetRow& CDBRecordSet::FetchRow(unsigned int nFetchMode)
{
    if (nFetchMode == 1 && m_pServer) {
        // Fetching advances the driver past the row, so seek back to it.
        m_pServer->RowSeek(m_pResult, unsigned(m_nCurrentRow));
        FetchData(1);
    }
    return m_bConvertDates ? m_ShownRow : m_Row;
}

// -- fields ----------------------------------------------------------------------

const DBTableColumnInfo* CDBRecordSet::Column(int nField) const
{
    return nField >= 0 && nField < m_Columns.GetSize() ? &m_Columns[nField] : nullptr;
}

const DBRSetFieldInfo* CDBRecordSet::Value(int nField) const
{
    const CDBRSetRow& shown = ShownRow();
    if (!shown.m_pFields || nField < 0 || nField >= shown.GetFieldCount())
        return nullptr;
    return &shown.m_pFields[nField];
}

CString CDBRecordSet::GetFieldName(int nField) const
{
    const DBTableColumnInfo* pColumn = Column(nField);
    return pColumn ? pColumn->Name : CString();
}

const CString& CDBRecordSet::GetFieldValue(int nField) const
{
    static const CString kNoValue;
    const DBRSetFieldInfo* pValue = Value(nField);
    return pValue ? pValue->Value : kNoValue;
}

int CDBRecordSet::GetFieldType(int nField) const
{
    const DBTableColumnInfo* pColumn = Column(nField);
    return pColumn ? pColumn->TypeCode : 0;
}

int CDBRecordSet::GetFieldLength(int nField) const
{
    const DBTableColumnInfo* pColumn = Column(nField);
    return pColumn ? pColumn->Length : 0;
}

CString CDBRecordSet::GetFieldDefault(int nField) const
{
    const DBTableColumnInfo* pColumn = Column(nField);
    return pColumn ? pColumn->Default : CString();
}

int CDBRecordSet::GetFieldAttributes(int nField) const
{
    const DBTableColumnInfo* pColumn = Column(nField);
    return pColumn ? pColumn->Attributes : 0;
}

int CDBRecordSet::FieldIsNull(int nField) const
{
    const DBRSetFieldInfo* pValue = Value(nField);
    return pValue && (pValue->Flags & DBFIELD_NULL) ? 1 : 0;
}

int CDBRecordSet::FieldIsNumber(int nField) const
{
    return (GetFieldAttributes(nField) & DBCOL_NUMERIC) ? 1 : 0;
}

int CDBRecordSet::FieldIsMemo(int nField) const
{
    return (GetFieldAttributes(nField) & DBCOL_MEMO) ? 1 : 0;
}

int CDBRecordSet::FieldIsBlob(int nField) const
{
    return (GetFieldAttributes(nField) & DBCOL_BLOB) ? 1 : 0;
}

int CDBRecordSet::FieldIsDate(int nField) const
{
    return (GetFieldAttributes(nField) & DBCOL_DATE) ? 1 : 0;
}

// -- edits -----------------------------------------------------------------------
//
// The driver finds the row again by the values it sent, so it gets the row as
// fetched, never the converted copy the program shows.

int CDBRecordSet::Delete()
{
    if (!m_pServer) {
        m_strLastMessage = kNoServer;
        return 0;
    }
    NameRowTable(m_Row);
    if (!m_pServer->DropRow(m_Row)) {
        TakeServerError();
        return 0;
    }
    return 1;
}

int CDBRecordSet::Append(CDBRSetRow& row)
{
    if (!m_pServer) {
        m_strLastMessage = kNoServer;
        return 0;
    }
    NameRowTable(row);
    row.m_pResult = m_pResult;
    if (!m_pServer->InsertRow(row)) {
        TakeServerError();
        return 0;
    }
    return 1;
}

int CDBRecordSet::Update(DBRSetRowInfo& change, int nReserved)
{
    if (!m_pServer) {
        m_strLastMessage = kNoServer;
        return 0;
    }
    NameRowTable(m_Row);
    if (!m_pServer->UpdateRow(m_Row, change)) {
        TakeServerError();
        return 0;
    }
    return 1;
}

// -- transactions ----------------------------------------------------------------

int CDBRecordSet::CanTransact() const
{
    return m_bCanTransact;
}

void CDBRecordSet::Begin()
{
    if (m_pServer)
        m_pServer->Begin();
}

void CDBRecordSet::Commit()
{
    if (m_pServer)
        m_pServer->Commit();
}

void CDBRecordSet::Rollback()
{
    if (m_pServer)
        m_pServer->RollBack();
}

// -- dates -----------------------------------------------------------------------

CString CDBRecordSet::ConvertDateToSystemFormat(CString strValue)
{
    const int nLength = strValue.GetLength();
    if (nLength <= 9)
        return strValue;

    auto number = [&](int nFirst) { return WORD(std::atoi(strValue.Mid(nFirst, 2))); };
    SYSTEMTIME when = {};
    when.wYear = WORD(std::atoi(strValue.Left(4)));
    when.wMonth = number(5);
    when.wDay = number(8);
    if (nLength >= 16) {
        when.wHour = number(11);
        when.wMinute = number(14);
        when.wSecond = nLength == 19 ? number(17) : 0;
    }

    // A text that is no date is shown as it came.
    if (when.wMonth < 1 || when.wMonth > 12 || when.wDay < 1 || when.wDay > 31)
        return strValue;
    char szDate[128];
    if (!GetDateFormat(LOCALE_USER_DEFAULT, 0, &when, nullptr, szDate, int(sizeof szDate)))
        return strValue;
    if (nLength < 16)
        return szDate;

    char szTime[128];
    if (!GetTimeFormat(LOCALE_USER_DEFAULT, 0, &when, nullptr, szTime, int(sizeof szTime)))
        return strValue;
    CString strShown;
    strShown.Format("%s %s", szDate, szTime);
    return strShown;
}
