// Editing the rows of a result: INSERT, UPDATE and DELETE statements built
// from a CDBRSetRow, and the quoting of values.
//
// An UPDATE or DELETE must change exactly the row the user sees. Rows are
// found by their primary-key values (FetchRow marks the key columns);
// without a key every value is compared and one matching row is picked by
// its physical position (tableoid, ctid), so that one of two identical rows
// changes, not both. Each edit runs inside a savepoint of the open
// transaction (or a transaction of its own), is undone when it did not
// change exactly one row, and never leaves the caller's transaction
// aborted.
#include "Driver.h"

#include "SqlText.h"
#include "TypeTable.h"

#include <cstring>

using namespace brennet;

namespace {

const char kSavepoint[] = "brennet_row_edit";

// A catalog default that draws from a sequence: nextval('name'::regclass).
// Only that shape may be written as it stands in a value list.
bool IsSequenceDefault(CString strValue)
{
    strValue.Trim();
    if (strValue.Left(9).CompareNoCase("nextval('") != 0)
        return false;
    int i = 9;
    for (;;) {
        if (i >= strValue.GetLength())
            return false;
        if (strValue[i] == '\'') {
            if (i + 1 < strValue.GetLength() && strValue[i + 1] == '\'') {
                i += 2;
                continue;
            }
            break;
        }
        ++i;
    }
    const CString strRest = strValue.Mid(i + 1);
    return strRest == ")" || strRest == "::regclass)" || strRest == "::text)";
}

CString HexBytes(const BYTE* pBytes, int nLength)
{
    static const char kDigits[] = "0123456789abcdef";
    CString text;
    char* p = text.GetBuffer(2 * nLength + 2);
    *p++ = '\\';
    *p++ = 'x';
    for (int i = 0; i < nLength; ++i) {
        *p++ = kDigits[pBytes[i] >> 4];
        *p++ = kDigits[pBytes[i] & 0xF];
    }
    text.ReleaseBuffer(2 * nLength + 2);
    return text;
}

} // namespace

// The value as an SQL literal. Numbers of numeric types are written bare
// only when they are plain numbers: anything else (money's "$1.00", NaN, a
// value typed into the grid) goes between quotes, where the server reads
// it as the column's type or refuses it. Quoting never lets a value become
// part of the statement.
CString CDBOBJ::EncloseField(int nType, CString strValue, unsigned int nFlags)
{
    if (nFlags & DBFIELD_NULL)
        return "NULL";
    if ((nFlags & DBFIELD_AUTO_NUMBER) && IsSequenceDefault(strValue))
        return strValue;
    const PgTypeEntry* pEntry = FindTypeEntry(nType);
    const int nTypeFlags = pEntry ? pEntry->flags : PGTYPE_QUOTED;
    if (strValue.IsEmpty() && (nTypeFlags & PGTYPE_NUMERIC))
        return "NULL";
    if (!(nTypeFlags & PGTYPE_QUOTED) && IsPlainNumber(strValue))
        return strValue;
    return "'" + Lit(strValue) + "'";
}

CString CDBOBJ::GetLastSQL()
{
    return m_strLastRowEdit;
}

// The row's table, with its schema: rows from a result name the table the
// result's columns come from; anything else falls back to the default
// schema. The edit runs on the connection that read the row.
bool CDBOBJ::RowNamesTable(CDBRSetRow& row)
{
    if (row.m_strTable.IsEmpty())
        return false;
    ResultInfo* pInfo = row.m_pResult ? FindResult(row.m_pResult) : nullptr;
    if (pInfo && pInfo->Connection && pInfo->Connection != m_pConn) {
        for (const OpenConnection& open : m_Connections) {
            if (open.Connection.get() == pInfo->Connection) {
                SelectDB(open.Database);
                break;
            }
        }
    } else if (!row.m_strDatabase.IsEmpty()) {
        SelectDB(row.m_strDatabase);
    }
    if (HasSchemas() && row.m_strSchema.IsEmpty()) {
        if (pInfo) {
            if (!pInfo->bSourceRead)
                ReadResultSource(pInfo->Description.get(), *pInfo);
            if (pInfo->SourceTable == row.m_strTable)
                row.m_strSchema = pInfo->SourceSchema;
        }
        ResolveSchema(row.m_strSchema);
    }
    return true;
}

CString CDBOBJ::GetInsertRow(CDBRSetRow& row)
{
    if (row.GetFieldCount() == 0 || !row.m_pFields) {
        Fail(DBERROR_STATEMENT, "ERROR: Row is Empty.");
        return CString();
    }
    if (!RowNamesTable(row)) {
        Fail(DBERROR_STATEMENT, "ERROR: Unable to identify TABLE from row.");
        return CString();
    }
    CString strColumns, strValues;
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        DBRSetFieldInfo& field = row.m_pFields[i];
        DBTableColumnInfo column;
        column.Database = row.m_strDatabase;
        column.Schema = row.m_strSchema;
        column.Table = row.m_strTable;
        column.Name = field.Name;
        // An empty auto-number field takes its column's default, the
        // server's own nextval(...) text. The row keeps its empty value, so
        // that a second attempt (after a failed one) does the same.
        CString strDefault;
        bool bDefault = false;
        if (field.Value.IsEmpty() && !field.BinaryData && GetColumnInfo(column) &&
            (column.Attributes & DBCOL_AUTO_INCREMENT)) {
            strDefault = column.Default;
            bDefault = true;
        }
        if (i)
            strColumns += ", ";
        strColumns += QuoteIdent(field.Name);
        if (i)
            strValues += ", ";
        if (bDefault)
            strValues += EncloseField(field.TypeCode, strDefault, DBFIELD_AUTO_NUMBER);
        else if (field.Flags & DBFIELD_NULL)
            strValues += "NULL";
        else if ((field.Flags & DBFIELD_BINARY) && field.BinaryData)
            strValues += "'" + HexBytes(field.BinaryData, field.BinaryLength) + "'";
        else
            strValues += EncloseField(field.TypeCode, field.Value, 0);
    }
    CString strSQL;
    strSQL.Format("INSERT INTO %s (%s) VALUES(%s)", SchemaQualified(row.m_strSchema, row.m_strTable),
                  strColumns, strValues);
    return strSQL;
}

// The condition that finds the row: its key columns, or else the whole row
// compared as the server writes its values (the text form holds for every
// type, those without an equality operator and floats included).
CString CDBOBJ::RowCondition(const CDBRSetRow& row)
{
    CString strCondition;
    bool bKey = false;
    for (int i = 0; i < row.GetFieldCount(); ++i)
        bKey = bKey || (row.m_pFields[i].Flags & DBFIELD_PRIMARY_KEY);

    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& field = row.m_pFields[i];
        if (bKey && !(field.Flags & DBFIELD_PRIMARY_KEY))
            continue;
        CString strTerm;
        const CString strName = QuoteIdent(field.Name);
        if (field.Flags & DBFIELD_NULL) {
            strTerm = strName + " IS NULL";
        } else if ((field.Flags & DBFIELD_BINARY) && field.BinaryData) {
            strTerm = strName + " = '" + HexBytes(field.BinaryData, field.BinaryLength) + "'::bytea";
        } else if (bKey) {
            const CString strValue = EncloseField(field.TypeCode, field.Value, field.Flags & ~DBFIELD_AUTO_NUMBER);
            if (strValue == "NULL") {
                strTerm = strName + " IS NULL";
            } else {
                strTerm = strName + "=" + strValue;
                const int nType = field.TypeCode;
                if ((nType == PGTYPE_CODE_FLOAT4 || nType == PGTYPE_CODE_FLOAT8 || nType == PGTYPE_CODE_MONEY ||
                     nType == PGTYPE_CODE_NUMERIC) &&
                    IsPlainNumber(strValue))
                    strTerm += "::numeric";
            }
        } else {
            strTerm = strName + "::text = '" + Lit(field.Value) + "'";
        }
        strCondition += strCondition.IsEmpty() ? "\t" : " AND\n\t";
        strCondition += strTerm;
    }
    if (bKey)
        return strCondition;
    const CString strTable = SchemaQualified(row.m_strSchema, row.m_strTable);
    return "(tableoid, ctid) = (SELECT tableoid, ctid FROM " + strTable + " WHERE " + strCondition + " LIMIT 1)";
}

int CDBOBJ::RunRowEdit(const CString& strSQL, const char* pszVerb, CString* pSucceeded)
{
    if (!EnsureConnection())
        return 0;
    const bool bInTransaction = PQtransactionStatus(m_pConn) == PQTRANS_INTRANS;
    CString strOpen, strRelease, strUndo;
    if (bInTransaction) {
        strOpen.Format("SAVEPOINT %s", kSavepoint);
        strRelease.Format("RELEASE SAVEPOINT %s", kSavepoint);
        strUndo.Format("ROLLBACK TO SAVEPOINT %s", kSavepoint);
    } else {
        strOpen = "BEGIN";
        strRelease = "COMMIT";
        strUndo = "ROLLBACK";
    }

    CString strError;
    DBErrorInfo serverError;  // the server's codes of strError, when it refused
    bool bDone = false;
    PgResult opened = Exec(strOpen);
    if (ResultFailed(opened)) {
        strError = m_strMessage;
        GetErrorInfo(serverError);
    } else {
        PgResult result = Exec(strSQL);
        if (ResultFailed(result)) {
            strError = m_strMessage;
            GetErrorInfo(serverError);
        } else if (std::strcmp(PQcmdTuples(result.get()), "1") != 0) {
            const char* pszRows = PQcmdTuples(result.get());
            if (!*pszRows || std::strcmp(pszRows, "0") == 0)
                strError.Format("%s changed no row: the row was not found; it may have been changed or deleted since it was read.",
                                pszVerb);
            else
                strError.Format("%s would have changed %s rows instead of one; nothing was changed.", pszVerb, pszRows);
        } else {
            bDone = true;
        }
        if (bDone) {
            PgResult released = Exec(strRelease);
            if (ResultFailed(released)) {
                strError = m_strMessage;
                GetErrorInfo(serverError);
                bDone = false;
            } else if (!bInTransaction && CString(PQcmdStatus(released.get())) == "ROLLBACK") {
                strError = "The server rolled the change back.";
                bDone = false;
            }
        }
        if (!bDone && PQstatus(m_pConn) == CONNECTION_OK) {
            PgResult undone = Exec(strUndo);
            if (bInTransaction)
                PgResult released = Exec(strRelease);
        }
    }
    m_strLastSQL = strSQL;
    if (!bDone) {
        if (serverError.Category != DBERROR_NONE)
            return Fail(serverError.Category, strError + "\n\t" + strSQL, 0, serverError.SqlState);
        return Fail(DBERROR_STATEMENT, strError + "\n\t" + strSQL);
    }
    if (pSucceeded)
        *pSucceeded = strSQL;
    return 1;
}

bool CDBOBJ::RowEditAllowed(CDBRSetRow& row, bool bNamesItsTable)
{
    if (row.GetFieldCount() == 0 || !row.m_pFields) {
        Fail(DBERROR_STATEMENT, "ERROR: ROW is Empty.");
        return false;
    }
    if (RefuseAfterLostTransaction())
        return false;
    if (bNamesItsTable && !RowNamesTable(row)) {
        Fail(DBERROR_STATEMENT, "ERROR: Unable to identify TABLE from row.");
        return false;
    }
    return true;
}

int CDBOBJ::InsertRow(CDBRSetRow& row)
{
    if (!RowEditAllowed(row, false))
        return 0;
    const CString strSQL = GetInsertRow(row);
    if (strSQL.IsEmpty())
        return 0;
    row.m_strSQL = strSQL;
    if (!RunRowEdit(strSQL, "INSERT", nullptr))
        return 0;
    m_strMessage = "INSERT Successful";
    return 1;
}

int CDBOBJ::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change)
{
    if (!RowEditAllowed(row, true))
        return 0;
    const CString strCondition = RowCondition(row);
    CString strSet;
    strSet.Format("UPDATE %s SET \"%s\"=", SchemaQualified(row.m_strSchema, row.m_strTable),
                  IdentBody(change.Name));
    CString strValue;
    if (change.Flags & DBFIELD_NULL)
        strValue = "NULL";
    else if ((change.Flags & DBFIELD_BINARY) && change.BinaryData)
        strValue = "'" + HexBytes(change.BinaryData, change.BinaryLength) + "'";
    else
        strValue = EncloseField(change.TypeCode, change.Value, 0);
    const CString strSQL = strSet + " " + strValue + "  WHERE " + strCondition;
    if (!RunRowEdit(strSQL, "UPDATE", &m_strLastRowEdit))
        return 0;
    m_strMessage = "UPDATE Successful";
    return 1;
}

int CDBOBJ::UpdateRow(CDBRSetRow& oldRow, CDBRSetRow& newRow)
{
    Fail(DBERROR_STATEMENT, "ERROR: UPDATE ROW Not yet Implemented.");
    return 0;
}

int CDBOBJ::DropRow(CDBRSetRow& row)
{
    if (!RowEditAllowed(row, true))
        return 0;
    CString strSQL;
    strSQL.Format("DELETE FROM %s WHERE %s", SchemaQualified(row.m_strSchema, row.m_strTable),
                  RowCondition(row));
    if (!RunRowEdit(strSQL, "DELETE", &m_strLastRowEdit))
        return 0;
    m_strMessage = "DELETE Successful";
    return 1;
}
