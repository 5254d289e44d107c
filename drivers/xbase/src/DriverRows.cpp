// Queries and rows: the single result set over one table, fetching rows as
// text, and writing inserted, changed and deleted rows back.
#include "Driver.h"

#include "DBFException.h"
#include "SharedOpen.h"
#include "TypeTable.h"

#include "base/Currency.h"
#include "base/OleDateTime.h"
#include "base/Path.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

using namespace vossel;

namespace {


// The dates a date value can show: more than 657,434 days before and fewer
// than 2,958,465 days after 1899-12-30.
constexpr double kFirstShownDay = -657434;
constexpr double kLastShownDay = 2958465;

void OpenSet(CDBFRecordset& set, const CString& strPath)
{
    OpenSharedOrReadOnly([&](UINT nMode) { set.Open(strPath, nMode); });
}

bool IsTextField(char chType) { return chType == 'C' || chType == 'M' || chType == 'V'; }

// Fields whose rows show bytes as hexadecimal: their text is no value to
// write back.
bool ShowsBytes(const DBFFieldDescriptor& field)
{
    switch (field.Type()) {
    case '0':
    case 'G':
    case 'P':
    case 'W':
    case 'Q': return true;
    case 'B': return field.Length() != 8;
    default: return false;
    }
}
bool IsBinaryValue(const VARIANT& value) { return value.vt == (VT_ARRAY | VT_UI1); }

// A number in the digits a numeric field holds, when they are already what
// the display would show: "12.50" for a field of 2 decimals.
bool StoredDigits(const BYTE* pField, int nLength, int nDecimals, CString& strText)
{
    int nStart = 0, nEnd = nLength;
    while (nStart < nEnd && pField[nStart] == ' ')
        ++nStart;
    while (nEnd > nStart && pField[nEnd - 1] == ' ')
        --nEnd;
    if (nStart == nEnd)
        return false;
    int i = nStart;
    if (pField[i] == '-')
        ++i;
    int nIntegerDigits = 0;
    while (i < nEnd && pField[i] >= '0' && pField[i] <= '9') {
        ++i;
        ++nIntegerDigits;
    }
    int nFraction = 0;
    if (i < nEnd && pField[i] == '.') {
        ++i;
        while (i < nEnd && pField[i] >= '0' && pField[i] <= '9') {
            ++i;
            ++nFraction;
        }
        if (nFraction == 0)
            return false;
    }
    if (i != nEnd || nIntegerDigits == 0 || nFraction != nDecimals)
        return false;
    // "-0.00" shows as "0.00", as the number would.
    if (pField[nStart] == '-') {
        bool bZero = true;
        for (int k = nStart + 1; k < nEnd && bZero; ++k)
            bZero = pField[k] == '0' || pField[k] == '.';
        if (bZero)
            ++nStart;
    }
    strText.SetString(reinterpret_cast<const char*>(pField + nStart), nEnd - nStart);
    return true;
}

// A double of a binary field: its decimal count is a display setting that
// many programs leave at 0, so the text has as many decimals as the value
// needs to come back unchanged, and at least that many.
CString DoubleText(double dValue, int nDecimals)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::fixed);
    if (result.ec != std::errc())
        return FormatDBFNumber(dValue, nDecimals);
    CString text(buffer, int(result.ptr - buffer));
    int nDot = text.Find('.');
    int nHas = nDot < 0 ? 0 : text.GetLength() - nDot - 1;
    return nHas >= nDecimals ? text : FormatDBFNumber(dValue, nDecimals);
}

// A date field's eight digits as "%Y-%m-%d"; blanks and what is no date
// show as nothing, as the engine reads them.
void DateText(const char* p, CString& strText)
{
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (p[i] < '0' || p[i] > '9') {
            strText.Empty();
            return;
        }
        digits[i] = p[i] - '0';
    }
    const int nYear = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int nMonth = digits[4] * 10 + digits[5];
    const int nDay = digits[6] * 10 + digits[7];
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    // The years a date value holds: 100 to 9999.
    if (nYear < 100 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > kDays[nMonth - 1] ||
        (nMonth == 2 && nDay == 29 && !bLeap)) {
        strText.Empty();
        return;
    }
    char text[10] = {p[0], p[1], p[2], p[3], '-', p[4], p[5], '-', p[6], p[7]};
    strText.SetString(text, 10);
}

// An integer in the program's notation: an optional sign and digits.
bool ParseInteger(const CString& strText, LONG& nValue, bool& bOverflow)
{
    CString s = strText;
    s.Trim();
    bOverflow = false;
    int i = 0;
    bool bNegative = false;
    if (i < s.GetLength() && (s[i] == '-' || s[i] == '+'))
        bNegative = s[i++] == '-';
    if (i == s.GetLength())
        return false;
    long long n = 0;
    for (; i < s.GetLength(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        n = n * 10 + (s[i] - '0');
        if (n > 2147483648LL) {
            bOverflow = true;
            return false;
        }
    }
    if (bNegative)
        n = -n;
    if (n > 2147483647LL) {
        bOverflow = true;
        return false;
    }
    nValue = LONG(n);
    return true;
}

} // namespace

// -- display text -----------------------------------------------------------------------------

CString CDBOBJ::CrackVar(const COleVariant& value, int nDecimals, bool bDateTime)
{
    switch (value.vt) {
    case VT_R8: return FormatDBFNumber(value.dblVal, std::max(0, nDecimals));
    case VT_R4: return FormatDBFNumber(value.fltVal, std::max(0, nDecimals));
    case VT_CY: return COleCurrency(value.cyVal).Format();
    case VT_DATE: {
        if (!(value.date > kFirstShownDay && value.date < kLastShownDay))
            return CString();
        SYSTEMTIME st;
        if (!VariantTimeToSystemTime(value.date, &st))
            return CString();
        CString text;
        if (bDateTime)
            text.Format("%04d-%02d-%02d %02d:%02d:%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                        st.wSecond);
        else
            text.Format("%04d-%02d-%02d", st.wYear, st.wMonth, st.wDay);
        return text;
    }
    case VT_BSTR: return CString(value.bstrVal, int(SysStringByteLen(value.bstrVal)));
    case VT_BOOL: return value.boolVal ? "T" : "F";
    case VT_I2: return CString(std::to_string(value.iVal));
    case VT_I4: return CString(std::to_string(value.lVal));
    case VT_I8: return CString(std::to_string(value.llVal));
    case VT_ARRAY | VT_UI1: {
        if (!value.parray)
            return CString();
        const BYTE* p = static_cast<const BYTE*>(value.parray->pvData);
        const ULONG nShown = std::min<ULONG>(value.parray->rgsabound[0].cElements, 40);
        CString text;
        for (ULONG i = 0; i < nShown; ++i)
            text.AppendFormat(" %02X", unsigned(p[i]));
        return text;
    }
    default: return CString();
    }
}

void CDBOBJ::DecodeText(const CDBFTableDef& table, int nField, const char* pText, int nLength, CString& strOut)
{
    // Plain ASCII, the text of most tables, is the same in every page;
    // it is looked for eight bytes at a time.
    int i = 0;
    uint64_t nHigh = 0;
    for (; i + 8 <= nLength; i += 8) {
        uint64_t word;
        memcpy(&word, pText + i, 8);
        nHigh |= word;
    }
    for (; i < nLength; ++i)
        nHigh |= static_cast<unsigned char>(pText[i]);
    if (!(nHigh & 0x8080808080808080ull)) {
        strOut.SetString(pText, nLength);  // reuses the value's buffer row after row
        return;
    }
    CString strError;
    if (!table.GetCodePage().TryToUtf8(pText, nLength, strOut, &strError))
        ThrowDBFError(DBF_ERR_CODE_PAGE, "Record %ld, field %s cannot be read: %s", m_ResultSet.GetCurrentRecord() + 1,
                      table.GetFieldInfo(nField).strName, strError);
}

CString CDBOBJ::DisplayText(const CDBFTableDef& table, int nField, const BYTE* pRecord, const COleVariant& value)
{
    const DBFFieldDescriptor& field = table.GetFieldDescriptor(nField);
    const char chType = field.Type();
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return CString();
    if (IsTextField(chType) && !field.IsBinary() && value.vt == VT_BSTR) {
        CString text;
        DecodeText(table, nField, value.bstrVal, int(SysStringByteLen(value.bstrVal)), text);
        return text;
    }
    if (chType == 'N' || chType == 'F') {
        CString strDigits;
        if (StoredDigits(table.GetCodec().FieldBytes(pRecord, nField), field.Length(), field.Decimals(), strDigits))
            return strDigits;
    }
    if (chType == 'B' && value.vt == VT_R8)
        return DoubleText(value.dblVal, field.Decimals());
    return CrackVar(value, field.Decimals(), chType == 'T');
}

// -- queries ---------------------------------------------------------------------------------------

int CDBOBJ::Query(CDBQuery& query)
{
    if (!UseDatabase(query.m_strDatabase))
        return 0;
    if (!(query.m_nOptions & DBQUERY_BUILD_STATEMENT))
        return Refuse("Query execution not allowed in Xbase format");
    query.m_strSQL.Format("SELECT * FROM %s", query.m_strTable.GetString());
    m_ResultSet.Close();
    m_FetchedBinaries.clear();
    const CString strPath = TablePath(query.m_strTable);
    try {
        OpenSet(m_ResultSet, strPath);
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strResultPath = strPath;
    PlanFetch();
    query.m_pResult = &m_ResultSet;
    query.m_nRowCount = int(m_ResultSet.GetRecordCount());
    m_strMessage.Empty();
    // A table whose code page is guessed says so on the first query of it.
    const vossel::CTableCodePage& page = m_ResultSet.GetTable()->GetCodePage();
    if (page.IsGuessed() && m_GuessedTables.insert(NativePath(strPath).GetString()).second)
        m_strMessage = page.GuessNotice(PathFileName(strPath));
    return 1;
}

int CDBOBJ::HasResults(void* pResult)
{
    return IsOurResult(pResult) && m_ResultSet.IsOpen() ? m_ResultSet.GetFieldCount() : 0;
}

unsigned int CDBOBJ::NumFields(void* pResult) { return unsigned(HasResults(pResult)); }

unsigned long CDBOBJ::NumRows(void* pResult)
{
    return IsOurResult(pResult) && m_ResultSet.IsOpen() ? m_ResultSet.GetRecordCount() : 0;
}

void CDBOBJ::FreeResult(void* pResult)
{
    if (pResult && IsOurResult(pResult) && m_ResultSet.IsOpen()) {
        m_ResultSet.Close();
        m_FetchedBinaries.clear();
    }
}

void CDBOBJ::RowSeek(void* pResult, unsigned int nRow)
{
    if (!IsOurResult(pResult) || !m_ResultSet.IsOpen() || nRow >= m_ResultSet.GetRecordCount())
        return;
    try {
        m_ResultSet.Move(long(nRow));
    } catch (CDBFException* e) {
        Refuse(e);
    }
}

int CDBOBJ::FetchFieldInfo(void* pResult, DBTableColumnInfo& column, int nField)
{
    if (!pResult)
        return Refuse("Invalid RecordSet");
    if (!IsOurResult(pResult) || !m_ResultSet.IsOpen())
        return Refuse("RecordSet is Not Opened.");
    if (nField < 0 || nField >= m_ResultSet.GetFieldCount()) {
        FailFormat(DBERROR_STATEMENT, DBF_ERR_NO_SUCH_FIELD, "The result has no column %d.", nField + 1);
        return 0;
    }
    DBFFieldInfo info = m_ResultSet.GetFieldInfo(nField);
    const int nTypeCode = GetFieldType(info.chType);
    column.Name = info.strName;
    column.Schema.Empty();
    column.Length = info.nLength;
    column.Decimals = info.nDecimals;
    column.TypeCode = nTypeCode;
    // With the type's attributes, so that the cursor knows its dates and
    // memos without reading the table's definition.
    column.Attributes = DBCOL_DESCRIBED | ColumnAttributesOfType(nTypeCode);
    column.TypeText = TypeText(nTypeCode, info.nLength, info.nDecimals);
    return 1;
}

void CDBOBJ::PlanFetch()
{
    m_FetchPlan.clear();
    if (!m_ResultSet.IsOpen())
        return;
    const CDBFTableDef& table = *m_ResultSet.GetTable();
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        const DBFFieldDescriptor& field = table.GetFieldDescriptor(i);
        FetchPlan plan;
        plan.chType = field.Type();
        plan.bBinary = field.IsBinary();
        plan.nOffset = field.Displacement();
        plan.nLength = field.Length();
        plan.nDecimals = field.Decimals();
        plan.nTypeCode = GetFieldType(field.Type());
        plan.nFlags = ColumnAttributesOfType(plan.nTypeCode);
        m_FetchPlan.push_back(plan);
    }
}

int CDBOBJ::FetchRow(void* pResult, CDBRSetRow& row)
{
    if (!pResult) {
        row.ResetFields();
        return Refuse("Invalid RecordSet");
    }
    if (!IsOurResult(pResult) || !m_ResultSet.IsOpen()) {
        row.ResetFields();
        return Refuse("RecordSet is Not Opened.");
    }
    if (m_ResultSet.IsEOF()) {
        row.ResetFields();
        return 0;
    }
    static const CString strTrue("T"), strFalse("F");
    CDBFTableDef& table = *m_ResultSet.GetTable();
    const CDBFFieldCodec& codec = table.GetCodec();
    const int nFields = int(m_FetchPlan.size());
    try {
        row.m_nRow = int(m_ResultSet.GetCurrentRecord());
        row.m_bDeleted = m_ResultSet.IsDeleted();
        if (row.GetFieldCount() != nFields) {
            row.SetFields(nFields);
            for (int i = 0; i < nFields && row.m_pFields; ++i) {
                DBRSetFieldInfo& value = row.m_pFields[i];
                value.Name = table.GetFieldInfo(i).strName;
                // The type name stays empty: every row the cursor copies
                // would carry one more string along.
                value.TypeCode = m_FetchPlan[size_t(i)].nTypeCode;
            }
        }
        m_FetchedBinaries.clear();
        const BYTE* pRecord = m_ResultSet.GetRecord();
        const bool bNullFlags = codec.HasNullFlags();
        COleVariant value;
        for (int i = 0; i < nFields && row.m_pFields; ++i) {
            const FetchPlan& plan = m_FetchPlan[size_t(i)];
            DBRSetFieldInfo& out = row.m_pFields[i];
            out.Flags = plan.nFlags;
            out.BinaryData = nullptr;
            out.BinaryLength = 0;
            if (bNullFlags && codec.IsNull(pRecord, i)) {
                out.Flags |= DBFIELD_NULL;
                out.Value.Empty();
                continue;
            }
            // The kinds most tables are made of, straight from the bytes.
            const char* p = reinterpret_cast<const char*>(pRecord + plan.nOffset);
            switch (plan.chType) {
            case 'C':
                if (!plan.bBinary) {
                    int n = plan.nLength;
                    while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0'))
                        --n;
                    DecodeText(table, i, p, n, out.Value);
                    continue;
                }
                break;
            case 'N':
            case 'F':
                if (StoredDigits(reinterpret_cast<const BYTE*>(p), plan.nLength, plan.nDecimals, out.Value))
                    continue;
                break;
            case 'D':
                // A blank date (or one no calendar has) is no date.
                DateText(p, out.Value);
                if (out.Value.IsEmpty())
                    out.Flags |= DBFIELD_NULL;
                continue;
            case 'L':
                if (IsUnsetLogical(BYTE(p[0]))) {
                    out.Flags |= DBFIELD_NULL;
                    out.Value.Empty();
                    continue;
                }
                out.Value = (p[0] == 'T' || p[0] == 't' || p[0] == 'Y' || p[0] == 'y') ? strTrue : strFalse;
                continue;
            case 'M':
                if (!plan.bBinary) {
                    const BYTE* pMemo = nullptr;
                    DWORD nMemo = 0;
                    if (codec.ReadMemo(pRecord, i, m_MemoBuffer, pMemo, nMemo))
                        DecodeText(table, i, reinterpret_cast<const char*>(pMemo), int(nMemo), out.Value);
                    else
                        out.Value.Empty();
                    continue;
                }
                break;
            default: break;
            }
            m_ResultSet.GetFieldValue(i, value);
            // A blank number reads as empty: no value, not 0.
            if (value.vt == VT_NULL || (value.vt == VT_EMPTY && plan.chType && strchr("NFDT", plan.chType)))
                out.Flags |= DBFIELD_NULL;
            if (row.m_nFetchMode == 1 && IsBinaryValue(value) && value.parray) {
                const BYTE* pBytes = static_cast<const BYTE*>(value.parray->pvData);
                m_FetchedBinaries.emplace_back(pBytes, pBytes + value.parray->rgsabound[0].cElements);
                out.BinaryData = m_FetchedBinaries.back().data();
                out.BinaryLength = int(m_FetchedBinaries.back().size());
                out.Value.Empty();
                continue;
            }
            out.Value = DisplayText(table, i, pRecord, value);
        }
        m_ResultSet.MoveNext();
    } catch (CDBFException* e) {
        row.ResetFields();
        return Refuse(e);
    }
    return 1;
}

// -- writing rows ---------------------------------------------------------------------------------

COleVariant CDBOBJ::ValueForField(const CString& strText, int nTypeCode, const CDBFTableDef& table, int nField)
{
    const DBFFieldDescriptor& field = table.GetFieldDescriptor(nField);
    CString strWhat;
    strWhat.Format("The value of column %s", table.GetFieldInfo(nField).strName.GetString());
    switch (nTypeCode) {
    case XBTYPE_CHAR:
    case XBTYPE_MEMO:
        if (field.IsBinary() || !IsTextField(field.Type()))
            return COleVariant(strText);
        return COleVariant(table.GetCodePage().FromUtf8(strText, strWhat));
    case XBTYPE_CURRENCY: {
        CString s = strText;
        s.Trim();
        if (s.IsEmpty())
            return COleVariant();
        COleCurrency amount;
        if (amount.ParseCurrency(s) && amount.GetStatus() == COleCurrency::valid)
            return COleVariant(amount);
        return COleVariant(s);  // the field's own conversion says why not
    }
    case XBTYPE_INTEGER: {
        CString s = strText;
        s.Trim();
        if (s.IsEmpty())
            return COleVariant();
        LONG n = 0;
        bool bOverflow = false;
        if (!ParseInteger(s, n, bOverflow))
            ThrowDBFError(bOverflow ? DBF_ERR_NUMBER_OVERFLOW : DBF_ERR_BAD_VALUE,
                          "%s, \"%s\", is no 32-bit integer.", strWhat, strText);
        return COleVariant(n, VT_I4);
    }
    case XBTYPE_BINARY:
    case XBTYPE_GENERAL:
    case XBTYPE_PICTURE: return COleVariant();
    default:
        // Numbers, dates and logical values are read from the text by the
        // field's own conversion, which refuses what it cannot read.
        return COleVariant(strText);
    }
}

int CDBOBJ::InsertInto(CDBFRecordset& set, CDBRSetRow& row)
{
    CDBFTableDef& table = *set.GetTable();
    set.AddNew();
    // Memo values are written last, so that a value refused on the way
    // leaves no memo behind that no record refers to.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (int i = 0; i < row.GetFieldCount() && row.m_pFields; ++i) {
            const DBRSetFieldInfo& value = row.m_pFields[i];
            if (value.Flags & DBFIELD_NULL)
                continue;
            int nField = set.FindField(value.Name);
            if (nField < 0)
                ThrowDBFError(DBF_ERR_NO_SUCH_FIELD, "%s has no column named %s.",
                              PathFileName(table.GetFileName()), value.Name);
            const DBFFieldDescriptor& field = table.GetFieldDescriptor(nField);
            if (field.HoldsMemo() != (nPass == 1) || field.Type() == '0')
                continue;
            if (value.BinaryData && value.BinaryLength > 0) {
                set.SetFieldValue(nField, COleVariant(value.BinaryData, UINT(value.BinaryLength)));
                continue;
            }
            if (ShowsBytes(field))
                continue;  // bytes come as bytes, never from their hexadecimal display
            set.SetFieldValue(nField, ValueForField(value.Value, GetFieldType(field.Type()), table, nField));
        }
    }
    set.Update();
    return 1;
}

int CDBOBJ::InsertRow(CDBRSetRow& row)
{
    try {
        if (m_ResultSet.IsOpen() &&
            (row.m_strTable.IsEmpty() ||
             PathCompareNoCase(NativePath(TablePath(row.m_strTable)), NativePath(m_strResultPath)) == 0)) {
            InsertInto(m_ResultSet, row);
        } else {
            if (!UseDatabase(row.m_strDatabase))
                return 0;
            CDBFRecordset set;
            OpenSet(set, TablePath(row.m_strTable));
            InsertInto(set, row);
            set.Close();
        }
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strMessage.Empty();
    return 1;
}

// Checks that a fetched row belongs to the open result and names one of
// its records, and makes that record current, as the file holds it now.
static bool LocateRow(CDBFRecordset& set, const CString& strResultPath, const CString& strRowPath, const CDBRSetRow& row,
                      CString& strMessage)
{
    if (!set.IsOpen()) {
        strMessage = "RecordSet is Not Opened.";
        return false;
    }
    if (!strRowPath.IsEmpty() && PathCompareNoCase(NativePath(strRowPath), NativePath(strResultPath)) != 0) {
        strMessage.Format("The row belongs to %s, not to the open result of %s.",
                          PathFileName(strRowPath).GetString(), PathFileName(strResultPath).GetString());
        return false;
    }
    if (row.m_nRow < 0 || DWORD(row.m_nRow) >= set.GetRecordCount()) {
        strMessage.Format("%s has no record %d.", PathFileName(strResultPath).GetString(), row.m_nRow + 1);
        return false;
    }
    set.Move(row.m_nRow);
    set.Requery();
    return true;
}

int CDBOBJ::UpdateRow(CDBRSetRow& row, DBRSetRowInfo& change)
{
    try {
        CString strRowPath = row.m_strTable.IsEmpty() ? CString() : TablePath(row.m_strTable);
        if (!LocateRow(m_ResultSet, m_strResultPath, strRowPath, row, m_strMessage))
            return 0;
        int nField = m_ResultSet.FindField(change.Name);
        if (nField < 0) {
            FailFormat(DBERROR_STATEMENT, DBF_ERR_NO_SUCH_FIELD, "%s has no column named %s.", PathFileName(m_strResultPath).GetString(),
                                change.Name.GetString());
            return 0;
        }
        CDBFTableDef& table = *m_ResultSet.GetTable();
        const DBFFieldDescriptor& field = table.GetFieldDescriptor(nField);
        COleVariant value;
        if (change.Flags & DBFIELD_NULL) {
            value.vt = VT_NULL;
        } else if (change.BinaryData && change.BinaryLength > 0) {
            value = COleVariant(change.BinaryData, UINT(change.BinaryLength));
        } else if (ShowsBytes(field)) {
            FailFormat(DBERROR_STATEMENT, 0, "The column %s holds binary data, which cannot be changed as text.",
                                change.Name.GetString());
            return 0;
        } else {
            value = ValueForField(change.Value, GetFieldType(field.Type()), table, nField);
        }
        m_ResultSet.Edit();
        try {
            m_ResultSet.SetFieldValue(nField, value);
        } catch (CException*) {
            m_ResultSet.Requery();  // back to the record as the file has it
            throw;
        }
        m_ResultSet.Update();
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strMessage.Empty();
    return 1;
}

int CDBOBJ::UpdateRow(CDBRSetRow&, CDBRSetRow&) { return Refuse("ERROR: Update ROW Not yet Implemented."); }

int CDBOBJ::DropRow(CDBRSetRow& row)
{
    try {
        CString strRowPath = row.m_strTable.IsEmpty() ? CString() : TablePath(row.m_strTable);
        if (!LocateRow(m_ResultSet, m_strResultPath, strRowPath, row, m_strMessage))
            return 0;
        m_ResultSet.Delete();
    } catch (CDBFException* e) {
        return Refuse(e);
    }
    m_strMessage.Empty();
    return 1;
}

CString CDBOBJ::EscapeString(CString strText)
{
    CString strEscaped;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char ch = strText[i];
        switch (ch) {
        case '\0': strEscaped += "\\0"; break;
        case '\n': strEscaped += "\\n"; break;
        case '\r': strEscaped += "\\r"; break;
        case '\x1A': strEscaped += "\\Z"; break;
        case '"':
        case '\'':
        case '\\':
            strEscaped += '\\';
            strEscaped += ch;
            break;
        default: strEscaped += ch; break;
        }
    }
    return strEscaped;
}
