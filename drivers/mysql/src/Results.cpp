// Queries and their results, row edits written back as statements, and
// transactions.
//
// FetchRow is the hot path: a grid or a dump reads every row through it, so
// a row object of the same result is only refreshed in place (no new arrays,
// and the value texts keep their buffers), and binary values are handed out
// as pointers into the client library's row rather than copied.
#include "TambrelDriver.h"

#include "drivers/QueryClauses.h"

#include <errmsg.h>

#include <cstring>
#include <new>

using namespace tambrel;

namespace {

// Sets the text to the bytes, reusing its buffer when it owns one that is
// large enough.
void AssignBytes(CString& strTarget, const char* p, unsigned long nLength)
{
    strTarget.SetString(p, int(nLength));
}

// A BIT value's bytes, most significant first, as the decimal number they make.
void AssignBits(CString& strTarget, const char* p, unsigned long nLength)
{
    unsigned long long nValue = 0;
    for (unsigned long i = 0; i < nLength; ++i)
        nValue = (nValue << 8) | static_cast<unsigned char>(p[i]);
    char szDigits[24];
    char* pEnd = szDigits + sizeof szDigits;
    char* pFirst = pEnd;
    do {
        *--pFirst = char('0' + nValue % 10);
        nValue /= 10;
    } while (nValue);
    AssignBytes(strTarget, pFirst, (unsigned long)(pEnd - pFirst));
}

} // namespace

// -- result handles ----------------------------------------------------------------------------

// Every fetch asks for its result, and most ask for the one asked for last.
CMySQLResult* CDBOBJ::LookUp(void* pResult) const
{
    if (!pResult)
        return nullptr;
    if (pResult == m_pLastLookedUp)
        return m_pLastLookedUp;
    auto it = m_Results.find(static_cast<CMySQLResult*>(pResult));
    if (it == m_Results.end())
        return nullptr;
    m_pLastLookedUp = it->first;
    return m_pLastLookedUp;
}

void CDBOBJ::ReleaseResults()
{
    for (auto& [pResult, owned] : m_Results) {
        ForgetStream(*pResult);
        pResult->Release();
    }
}

void CDBOBJ::FreeResult(void* pResult)
{
    CMySQLResult* pSet = LookUp(pResult);
    if (!pSet)
        return;
    if (m_pLastLookedUp == pSet)
        m_pLastLookedUp = nullptr;
    ForgetStream(*pSet);
    m_Results.erase(pSet);  // frees it
}

CDriverStream* CDBOBJ::StreamOf(void* pResult)
{
    return LookUp(pResult);
}

int CDBOBJ::HasResults(void* pResult)
{
    if (CMySQLResult* pSet = LookUp(pResult))
        return int(pSet->FieldCount());
    if (!m_pConnection)
        return 0;
    const int nFields = int(mysql_field_count(m_pConnection));
    if (nFields != 0 && mysql_errno(m_pConnection))
        SetServerError();
    return nFields;
}

unsigned int CDBOBJ::NumFields(void* pResult)
{
    CMySQLResult* pSet = LookUp(pResult);
    return pSet ? pSet->FieldCount() : 0;
}

unsigned long CDBOBJ::NumRows(void* pResult)
{
    CMySQLResult* pSet = LookUp(pResult);
    if (!pSet)
        return 0;
    ReadStream(*pSet, SIZE_MAX);
    return (unsigned long)pSet->RowsRead();
}

void CDBOBJ::RowSeek(void* pResult, unsigned int nRow)
{
    if (CMySQLResult* pSet = LookUp(pResult))
        pSet->m_nPosition = nRow;
}

int CDBOBJ::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField)
{
    CMySQLResult* pSet = LookUp(pResult);
    const MYSQL_FIELD* pField = pSet && nField >= 0 ? pSet->Field(unsigned(nField)) : nullptr;
    if (!pField)
        return 0;
    const MYSQL_FIELD& field = *pField;

    column.Name = CString(field.name, int(field.name_length));
    if (field.org_table && field.org_table_length)
        column.Table = CString(field.org_table, int(field.org_table_length));
    if (field.db && field.db_length)
        column.Database = CString(field.db, int(field.db_length));
    column.Default = field.def ? CString(field.def, int(field.def_length)) : CString();
    column.Length = FieldLengthInCharacters(field);
    column.Decimals = int(field.decimals);
    const int nCode = MySQLTypeCode(field);
    column.TypeCode = nCode == kTypeUnknown ? 0 : nCode;

    column.Attributes = FieldAttributes(field, nCode);
    // A geometry value reaches the program as bytes.
    if (field.type == MYSQL_TYPE_GEOMETRY)
        column.Attributes |= DBCOL_BLOB;
    return 1;
}

int CDBOBJ::FetchRow(void* pResult, CDBRSetRow& row)
{
    CMySQLResult* pSet = LookUp(pResult);
    if (!pSet || !pSet->Result()) {
        row.ResetFields();
        return 0;
    }
    const unsigned int nFields = unsigned(pSet->Store().Columns());
    if (nFields == 0)
        return 0;

    // A row not read yet is read now, with the rest of its block.
    const size_t nRow = pSet->m_nPosition;
    if (nRow >= pSet->RowsRead() && !pSet->Complete())
        ReadStream(*pSet, nRow + 1);
    const drivers::CRowBlockStore& store = pSet->Store();
    const std::vector<ResultColumn>& columns = pSet->Columns();
    if (nRow >= store.Rows() || columns.size() != nFields || store.Columns() != int(nFields)) {
        row.ResetFields();
        return 0;
    }

    if (row.GetFieldCount() != int(nFields) || !row.m_pFields || row.m_pResult != pResult) {
        row.SetFields(int(nFields));
        if (!row.m_pFields) {
            Fail(DBERROR_STATEMENT, "Out of memory reading a row.");
            return 0;
        }
        row.m_strDatabase = m_strActiveDatabase;
        row.m_strTable = columns[0].Table;
        for (unsigned int i = 0; i < nFields; ++i) {
            DBRSetFieldInfo& value = row.m_pFields[i];
            value.Table = columns[i].Table;
            value.Name = columns[i].Name;
            value.TypeCode = columns[i].TypeCode;
            value.TypeName = columns[i].TypeName;
        }
    }

    const bool bBytesOnly = row.m_nFetchMode == 1;
    const drivers::CRowBlockStore::RowRef stored = store.Row(nRow);
    for (unsigned int i = 0; i < nFields; ++i) {
        DBRSetFieldInfo& value = row.m_pFields[i];
        const ResultColumn& column = columns[i];
        const drivers::RawValue raw = stored[int(i)];
        const char* pData = raw.pData;
        if (!pData) {
            value.Flags = column.Flags | DBFIELD_NULL;
            value.Value.Empty();
            value.BinaryData = nullptr;
            value.BinaryLength = 0;
            continue;
        }
        value.Flags = column.Flags;
        switch (column.Kind) {
        case ValueKind::Text:
            AssignBytes(value.Value, pData, (unsigned long)raw.nLength);
            value.BinaryData = nullptr;
            value.BinaryLength = 0;
            break;
        case ValueKind::Binary:
            // The bytes stay in the result's store until it is freed.
            value.BinaryData = reinterpret_cast<BYTE*>(const_cast<char*>(pData));
            value.BinaryLength = int((unsigned long)raw.nLength);
            if (bBytesOnly)
                value.Value.Empty();
            else
                AssignBytes(value.Value, pData, (unsigned long)raw.nLength);
            break;
        case ValueKind::Bits:
            AssignBits(value.Value, pData, (unsigned long)raw.nLength);
            value.BinaryData = nullptr;
            value.BinaryLength = 0;
            break;
        }
    }
    row.m_pResult = pResult;
    row.m_nRow = int(nRow);
    ++pSet->m_nPosition;
    return int(nFields);
}

// -- queries -------------------------------------------------------------------------------------------

int CDBOBJ::Query(CDBQuery& query)
{
    query.m_pResult = nullptr;
    if (!query.m_strDatabase.IsEmpty() && !(query.m_nOptions & DBQUERY_CURRENT_DATABASE) &&
        !SelectDB(query.m_strDatabase))
        return 0;
    if (!m_pConnection)
        return Refuse("Pointer to MYSQL has been lost!");

    if (query.m_nOptions & DBQUERY_BUILD_STATEMENT) {
        CString strSQL = "SELECT\n\t*\nFROM\n\t" + Name(query.m_strTable);
        strSQL += FilterAndOrderClauses(query, [this](const CString& strColumn) { return Name(strColumn); });
        strSQL += LimitClause(query, LimitSyntax::OffsetComma);
        query.m_strSQL = strSQL;
    }
    query.m_strLogSQL = kRecordPrefixLine + query.m_strSQL;

    auto fail = [&]() {
        CString strMessage;
        strMessage.Format("MySQL ERROR:\n\n%s\n\nQUERY:\n\n%s", m_strMessage, query.m_strSQL);
        RestateError(strMessage);
        return 0;
    };
    if (!Send(query.m_strSQL.GetString(), size_t(query.m_strSQL.GetLength())))
        return fail();
    const char* pszInfo = mysql_info(m_pConnection);
    const CString strInfo = pszInfo ? pszInfo : "";
    m_strMessage = strInfo;

    query.m_nRowCount = 0;
    if (mysql_field_count(m_pConnection) == 0)
        return 1;
    // The rows stream in; the first block is read now, the rest when asked
    // for, or now when the caller keeps the whole result.
    MYSQL_RES* pRows = mysql_use_result(m_pConnection);
    if (!pRows) {
        SetServerError();
        return fail();
    }
    std::unique_ptr<CMySQLResult> owned(new (std::nothrow)
                                            CMySQLResult(pRows, m_pConnection, [this]() { SetServerError(); }));
    if (!owned) {
        mysql_free_result(pRows);
        return Refuse("Out of memory keeping a result.");
    }
    owned->m_bOutsideTransaction = !InTransaction();
    const bool bStored = (query.m_nOptions & DBQUERY_STORE_RESULT) != 0;
    if (!ReadStream(*owned, bStored ? SIZE_MAX : 1) && (bStored || owned->RowsRead() == 0))
        return fail();
    m_strMessage = strInfo;
    CMySQLResult* pSet = owned.get();
    m_Results.emplace(pSet, std::move(owned));
    OpenStream(*pSet);
    query.m_pResult = pSet;
    query.m_nRowCount = int(pSet->RowsRead());
    return 1;
}

// -- row edits -----------------------------------------------------------------------------------------------

// The condition that finds the row again: its key columns, or all its
// columns when the result has no key (then the statement changes one row of
// those that match, since equal rows cannot be told apart).
CString CDBOBJ::RowCondition(CDBRSetRow& row, BOOL& bKeyless)
{
    bKeyless = TRUE;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        if (row.m_pFields[i].Flags & DBFIELD_PRIMARY_KEY)
            bKeyless = FALSE;
    }
    CTextBuffer condition;
    CTextBuffer literal;
    bool bFirst = true;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& field = row.m_pFields[i];
        if (!bKeyless && !(field.Flags & DBFIELD_PRIMARY_KEY))
            continue;
        literal.Clear();
        AppendFieldValue(literal, field);
        const CString strName = QuoteObject(field.Name);
        condition.Append(bFirst ? "\t" : " AND\n\t");
        condition.Append(strName.GetString(), size_t(strName.GetLength()));
        if (literal.Size() == 4 && std::memcmp(literal.Data(), "NULL", 4) == 0) {
            condition.Append(" IS NULL");
        } else {
            condition.Append('=');
            condition.Append(literal.Data(), literal.Size());
        }
        bFirst = false;
    }
    return CString(condition.Data(), int(condition.Size()));
}

BOOL CDBOBJ::CheckOneRowChanged(const CString& strTable, const char* pszWhat)
{
    const unsigned long long nRows = AffectedRows();
    if (nRows == 1)
        return TRUE;
    if (nRows == 0)
        m_strMessage.Format("No row of %s was %s: another user may have changed or deleted the row.", strTable, pszWhat);
    else
        m_strMessage.Format("%d rows of %s were %s instead of one.", int(nRows), strTable, pszWhat);
    return FALSE;
}

CString CDBOBJ::GetInsertRow(CDBRSetRow& row)
{
    if (row.GetFieldCount() <= 0 || !row.m_pFields) {
        Fail(DBERROR_STATEMENT, "ERROR: Row is Empty.");
        return CString();
    }
    if (row.m_strTable.IsEmpty()) {
        Fail(DBERROR_STATEMENT, "ERROR: Unable to identify TABLE from row.");
        return CString();
    }
    CTextBuffer columns, values;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& field = row.m_pFields[i];
        if (i) {
            columns.Append(", ", 2);
            values.Append(", ", 2);
        }
        const CString strName = QuoteObject(field.Name);
        columns.Append(strName.GetString(), size_t(strName.GetLength()));
        AppendFieldValue(values, field);
    }
    return "INSERT INTO " + Name(row.m_strTable) + " (" + CString(columns.Data(), int(columns.Size())) + ") VALUES(" +
           CString(values.Data(), int(values.Size())) + ")";
}

int CDBOBJ::InsertRow(CDBRSetRow& row)
{
    if (row.GetFieldCount() <= 0 || !row.m_pFields)
        return Refuse("ERROR: Row is Empty.");
    const CString strSQL = GetInsertRow(row);
    if (strSQL.IsEmpty())
        return 0;
    row.m_strSQL = strSQL;
    if (!row.m_strDatabase.IsEmpty() && !SelectDB(row.m_strDatabase))
        return 0;
    if (!Send(strSQL.GetString(), size_t(strSQL.GetLength()))) {
        RestateError(m_strMessage + "\n\t" + strSQL);
        return 0;
    }
    if (!CheckOneRowChanged(row.m_strTable, "inserted"))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

bool CDBOBJ::PrepareRowEdit(CDBRSetRow& row)
{
    if (row.GetFieldCount() <= 0 || !row.m_pFields)
        return Refuse("ERROR: Row is Empty.");
    if (row.m_strTable.IsEmpty())
        return Refuse("ERROR: Unable to identify TABLE from row.");
    return row.m_strDatabase.IsEmpty() || SelectDB(row.m_strDatabase);
}

int CDBOBJ::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change)
{
    if (!PrepareRowEdit(row))
        return 0;

    BOOL bKeyless = TRUE;
    const CString strCondition = RowCondition(row, bKeyless);
    const CString strSet = "UPDATE " + Name(row.m_strTable) + " SET " + Name(change.Name) + "=";
    CTextBuffer statement;
    statement.Append(strSet.GetString(), size_t(strSet.GetLength()));
    statement.Append(' ');
    if ((change.Flags & DBFIELD_BINARY) && change.BinaryData && !(change.Flags & DBFIELD_NULL)) {
        statement.Append('\'');
        AppendEscaped(statement, reinterpret_cast<const char*>(change.BinaryData), size_t(change.BinaryLength));
        statement.Append('\'');
    } else {
        AppendValue(statement, change.TypeCode, change.Value.GetString(), size_t(change.Value.GetLength()),
                    change.Flags & DBFIELD_NULL);
    }
    statement.Append(" WHERE ");
    statement.Append(strCondition.GetString(), size_t(strCondition.GetLength()));
    if (bKeyless)
        statement.Append(" LIMIT 1");

    if (!Send(statement.Data(), statement.Size()))
        return 0;
    if (!CheckOneRowChanged(row.m_strTable, "updated"))
        return 0;
    m_strLastSQL = CString(statement.Data(), int(statement.Size()));
    return 1;
}

int CDBOBJ::UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow)
{
    return Refuse("ERROR: Update ROW Not yet Implemented.");
}

int CDBOBJ::DropRow(CDBRSetRow& row)
{
    if (!PrepareRowEdit(row))
        return 0;
    BOOL bKeyless = TRUE;
    const CString strCondition = RowCondition(row, bKeyless);
    const CString strSQL =
        "DELETE FROM " + QuoteObject(row.m_strTable) + " WHERE " + strCondition + (bKeyless ? " LIMIT 1" : "");
    if (!Execute(strSQL))
        return 0;
    if (!CheckOneRowChanged(row.m_strTable, "deleted"))
        return 0;
    m_strLastSQL = strSQL;
    return 1;
}

// -- transactions ----------------------------------------------------------------------------------------------

void CDBOBJ::Begin()
{
    const CString strMessage = m_strMessage;
    m_bTransactionLost = false;
    m_strLastSQL = "BEGIN WORK";
    if (m_bAwaitingReconnect)
        Reconnect();
    // No transaction is open yet, so a connection that went since the last
    // statement may be made again: the first attempt finds it gone, the
    // second reconnects.
    BOOL bBegun = Execute("BEGIN");
    if (!bBegun && m_bAwaitingReconnect)
        bBegun = Execute("BEGIN");
    if (bBegun)
        m_strMessage = strMessage;
}

BOOL CDBOBJ::EndTransaction(const char* pszStatement, const char* pszLongForm, BOOL bCommit)
{
    const CString strMessage = m_strMessage;
    m_strLastSQL = pszLongForm;
    if (DeferEndOfTransaction(bCommit != FALSE)) {
        m_strMessage = strMessage;
        return TRUE;
    }
    return EndTransactionAtOnce(pszStatement, bCommit);
}

void CDBOBJ::EndTransactionNow(bool bCommit)
{
    if (bCommit)
        EndTransactionAtOnce("COMMIT", TRUE);
    else
        EndTransactionAtOnce("ROLLBACK", FALSE);
}

BOOL CDBOBJ::EndTransactionAtOnce(const char* pszStatement, BOOL bCommit)
{
    const CString strMessage = m_strMessage;
    if (m_bTransactionLost) {
        m_bTransactionLost = false;
        // The caller knows now; the next statements run on a new connection.
        Reconnect();
        if (bCommit)
            return Fail(DBERROR_TRANSACTION,
                        "Nothing was committed: the connection to the server was lost inside the transaction, "
                        "and the server rolled the transaction back.",
                        CR_SERVER_LOST, "HY000");
        m_strMessage = "The server had already rolled the transaction back when the connection was lost.";
        return TRUE;
    }
    const BOOL bDone = Execute(pszStatement);
    // A transaction lost with this very statement has ended all the same.
    m_bTransactionLost = false;
    if (bDone)
        m_strMessage = strMessage;
    return bDone;
}

void CDBOBJ::Commit()
{
    EndTransaction("COMMIT", "COMMIT WORK", TRUE);
}

void CDBOBJ::RollBack()
{
    EndTransaction("ROLLBACK", "ROLLBACK WORK", FALSE);
}

CString CDBOBJ::GetLastSQL()
{
    CString strLast = m_strLastSQL;
    m_strLastSQL.Empty();
    return strLast;
}
