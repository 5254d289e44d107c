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

CMySQLResult::CMySQLResult(MYSQL_RES* pResult, bool bStored)
    : m_pResult(pResult)
    , m_bStored(bStored)
{
    if (m_bStored && m_pResult)
        m_RowStarts.push_back(mysql_row_tell(m_pResult));
}

CMySQLResult::~CMySQLResult()
{
    Release();
}

void CMySQLResult::Release()
{
    if (m_pResult)
        mysql_free_result(m_pResult);
    m_pResult = nullptr;
    m_RowStarts.clear();
    m_nPosition = 0;
}

unsigned int CMySQLResult::FieldCount() const
{
    return m_pResult ? mysql_num_fields(m_pResult) : 0;
}

unsigned long long CMySQLResult::RowCount() const
{
    return m_pResult && m_bStored ? mysql_num_rows(m_pResult) : 0;
}

const MYSQL_FIELD* CMySQLResult::Field(unsigned int nField) const
{
    if (!m_pResult || nField >= mysql_num_fields(m_pResult))
        return nullptr;
    return mysql_fetch_field_direct(m_pResult, nField);
}

MYSQL_ROW CMySQLResult::Next()
{
    if (!m_pResult)
        return nullptr;
    if (m_bStored && m_nPosition % kSeekStride == 0 && m_nPosition / kSeekStride == m_RowStarts.size())
        m_RowStarts.push_back(mysql_row_tell(m_pResult));
    MYSQL_ROW row = mysql_fetch_row(m_pResult);
    if (row)
        ++m_nPosition;
    return row;
}

unsigned long* CMySQLResult::Lengths() const
{
    return m_pResult ? mysql_fetch_lengths(m_pResult) : nullptr;
}

BOOL CMySQLResult::Seek(unsigned long long nRow)
{
    if (!m_pResult)
        return FALSE;
    if (nRow == m_nPosition)
        return TRUE;
    if (!m_bStored) {
        while (m_nPosition < nRow) {
            if (!Next())
                return FALSE;
        }
        return m_nPosition == nRow;
    }

    const unsigned long long nRows = mysql_num_rows(m_pResult);
    if (nRow > nRows)
        nRow = nRows;
    const unsigned long long nBlock = nRow / kSeekStride;
    // The first block's start is known from the construction on; the
    // starts known are those of blocks inside the result.
    OSTREL_ASSERT(!m_RowStarts.empty());
    OSTREL_ASSERT((m_RowStarts.size() - 1) * kSeekStride <= nRows);
    const unsigned long long nKnown = m_RowStarts.size() - 1;  // the farthest block whose start is known
    const unsigned long long nFrom = nBlock < nKnown ? nBlock : nKnown;
    // Walking on from where we are beats going back to a block start.
    if (!(m_nPosition < nRow && m_nPosition >= nFrom * kSeekStride)) {
        mysql_row_seek(m_pResult, m_RowStarts[size_t(nFrom)]);
        m_nPosition = nFrom * kSeekStride;
    }
    while (m_nPosition < nRow) {
        if (!Next())
            break;
    }
    OSTREL_ASSERT(m_nPosition <= nRows);
    return m_nPosition == nRow;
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
