#include "ResultSet.h"

#include "base/Assert.h"
#include "corvale/Flags.h"

#include <strings.h>

namespace tambrel {

int ColumnIndex(MYSQL_RES* pResult, const char* pszName)
{
    if (!pResult)
        return -1;
    const unsigned int nFields = mysql_num_fields(pResult);
    const MYSQL_FIELD* pFields = mysql_fetch_fields(pResult);
    for (unsigned int i = 0; i < nFields; ++i) {
        if (strcasecmp(pFields[i].name, pszName) == 0)
            return int(i);
    }
    return -1;
}

CString RowText(MYSQL_ROW row, int nColumn)
{
    if (!row || nColumn < 0 || !row[nColumn])
        return CString();
    return row[nColumn];
}

bool RowIsNull(MYSQL_ROW row, int nColumn)
{
    return !row || nColumn < 0 || !row[nColumn];
}

CMySQLResult::CMySQLResult(MYSQL_RES* pResult, MYSQL* pConnection, std::function<void()> onError)
    : m_pResult(pResult)
    , m_pConnection(pConnection)
    , m_OnError(std::move(onError))
{
    const int nFields = pResult ? int(mysql_num_fields(pResult)) : 0;
    MutableStore().Reset(nFields);
    m_RowValues.resize(size_t(nFields));
}

CMySQLResult::~CMySQLResult()
{
    Release();
}

void CMySQLResult::Release()
{
    Abandon();
    if (m_pResult)
        mysql_free_result(m_pResult);
    m_pResult = nullptr;
    m_pConnection = nullptr;
    MutableStore().Reset(0);
}

unsigned int CMySQLResult::FieldCount() const
{
    return m_pResult ? mysql_num_fields(m_pResult) : 0;
}

const MYSQL_FIELD* CMySQLResult::Field(unsigned int nField) const
{
    if (!m_pResult || nField >= mysql_num_fields(m_pResult))
        return nullptr;
    return mysql_fetch_field_direct(m_pResult, nField);
}

drivers::CResultStream::State CMySQLResult::ReadRows(drivers::CRowBlockStore& store, size_t nRows)
{
    if (!m_pResult)
        return State::Complete;
    const unsigned int nFields = unsigned(store.Columns());
    for (size_t nRead = 0; nRead < nRows; ++nRead) {
        MYSQL_ROW row = mysql_fetch_row(m_pResult);
        if (!row) {
            // The end, or a connection that failed on the way.
            if (m_pConnection && mysql_errno(m_pConnection)) {
                if (m_OnError)
                    m_OnError();
                return State::Failed;
            }
            return State::Complete;
        }
        const unsigned long* pLengths = mysql_fetch_lengths(m_pResult);
        for (unsigned int i = 0; i < nFields; ++i) {
            drivers::RawValue& value = m_RowValues[i];
            value.pData = row[i];
            value.nLength = row[i] ? size_t(pLengths[i]) : 0;
        }
        store.AppendRow(m_RowValues.data());
    }
    return State::Streaming;
}

// The client library reads and drops what the server still sends when the
// result is freed.
void CMySQLResult::Discard()
{
    if (m_pResult)
        mysql_free_result(m_pResult);
    m_pResult = nullptr;
}

const std::vector<ResultColumn>& CMySQLResult::Columns()
{
    if (!m_Columns.empty() || !m_pResult)
        return m_Columns;
    const unsigned int nFields = mysql_num_fields(m_pResult);
    const MYSQL_FIELD* pFields = mysql_fetch_fields(m_pResult);
    m_Columns.resize(nFields);
    for (unsigned int i = 0; i < nFields; ++i) {
        const MYSQL_FIELD& field = pFields[i];
        ResultColumn& column = m_Columns[i];
        column.Name = CString(field.name, int(field.name_length));
        // The table the value can be written back to, not the query's alias.
        if (field.org_table && field.org_table_length)
            column.Table = CString(field.org_table, int(field.org_table_length));
        else if (field.table)
            column.Table = CString(field.table, int(field.table_length));
        column.TypeCode = MySQLTypeCode(field);
        column.TypeName = TypeName(column.TypeCode);
        column.Kind = ValueKindOf(field);

        int nFlags = 0;
        if (IsNumericClientType(field.type))
            nFlags |= DBFIELD_NUMERIC;
        if (field.flags & PRI_KEY_FLAG)
            nFlags |= DBFIELD_PRIMARY_KEY;
        const int nProperties = TypeFlags(column.TypeCode);
        if (nProperties & (kPropDate | kPropDateTime))
            nFlags |= DBFIELD_DATE;
        if (nProperties & kPropLongText)
            nFlags |= DBFIELD_MEMO;
        if ((nProperties & kPropBlob) || column.Kind == ValueKind::Binary)
            nFlags |= DBFIELD_BINARY;
        column.Flags = nFlags;
    }
    return m_Columns;
}

} // namespace tambrel
