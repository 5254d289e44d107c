#include "DBFFieldCodec.h"

#include "DBFException.h"
#include "MemoFile.h"

#include "base/Locale.h"
#include "base/OleDateTime.h"
#include "drivers/CaughtException.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

using namespace vossel;

namespace {

bool IsPadding(char ch) { return ch == ' ' || ch == '\0'; }

void SetBstr(COleVariant& value, const char* pText, int nLength)
{
    value.Clear();
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocStringByteLen(pText, UINT(nLength));
    if (!value.bstrVal)
        AfxThrowMemoryException();
}

void SetBytes(COleVariant& value, const BYTE* pData, size_t nLength)
{
    value = COleVariant(pData, UINT(nLength));
}

void SetEmpty(COleVariant& value) { value.Clear(); }

bool IsEmptyValue(const VARIANT& value)
{
    if (value.vt == VT_EMPTY)
        return true;
    if (value.vt == VT_BSTR)
        return SysStringByteLen(value.bstrVal) == 0;
    if (value.vt == (VT_ARRAY | VT_UI1))
        return !value.parray || value.parray->rgsabound[0].cElements == 0;
    return false;
}

// The bytes of a string or byte-array variant; false for other kinds.
bool VariantBytes(const VARIANT& value, const BYTE*& pData, size_t& nLength)
{
    if (value.vt == VT_BSTR) {
        pData = reinterpret_cast<const BYTE*>(value.bstrVal);
        nLength = SysStringByteLen(value.bstrVal);
        return true;
    }
    if (value.vt == (VT_ARRAY | VT_UI1) && value.parray) {
        pData = static_cast<const BYTE*>(value.parray->pvData);
        nLength = value.parray->rgsabound[0].cElements;
        return true;
    }
    return false;
}

CString VariantText(const VARIANT& value)
{
    if (value.vt == VT_BSTR)
        return CString(value.bstrVal, int(SysStringByteLen(value.bstrVal)));
    return VariantToString(value);
}

// A value converted to another variant type the way automation does it;
// FALSE (with the reason) when it does not convert.
HRESULT ChangeTo(const VARIANT& value, VARTYPE vt, COleVariant& result)
{
    COleVariant source(value);
    return result.ChangeType(vt, &source);
}

int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads a decimal number in the user's notation: the engine's own first,
// then with the locale's decimal separator in place of the point.
bool ParseUserNumber(const CString& strText, double& dValue)
{
    if (ParseDBFNumber(strText, strText.GetLength(), dValue))
        return true;
    CString strDecimal = GetUserLocale().sDecimal;
    if (strDecimal.IsEmpty() || strDecimal == "." || strText.Find(strDecimal) < 0 || strText.Find('.') >= 0)
        return false;
    CString strPoint = strText;
    strPoint.Replace(strDecimal, ".");
    return ParseDBFNumber(strPoint, strPoint.GetLength(), dValue) != FALSE;
}

bool ParseUserDate(const CString& strText, COleDateTime& date)
{
    CString strTrimmed = strText;
    strTrimmed.Trim();
    return date.ParseDateTime(strTrimmed) && date.GetStatus() == COleDateTime::valid;
}

} // namespace

// -- numbers as text ---------------------------------------------------------------------

BOOL ParseDBFNumber(const char* pText, int nLength, double& dValue, bool* pbEmpty)
{
    int nStart = 0, nEnd = nLength;
    while (nStart < nEnd && IsPadding(pText[nStart]))
        ++nStart;
    while (nEnd > nStart && IsPadding(pText[nEnd - 1]))
        --nEnd;
    if (pbEmpty)
        *pbEmpty = nStart == nEnd;
    if (nStart == nEnd) {
        dValue = 0;
        return TRUE;
    }
    const char* p = pText + nStart;
    const char* pEnd = pText + nEnd;
    // from_chars takes neither a leading '+' nor a number that starts with
    // its point (".5", "-.5"), both of which dBASE writes.
    bool bNegative = false;
    if (*p == '+' || *p == '-') {
        bNegative = *p == '-';
        ++p;
    }
    if (p == pEnd || *p == '+' || *p == '-')
        return FALSE;
    std::string text(p, pEnd);
    if (text[0] == '.')
        text.insert(text.begin(), '0');
    double d = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(d))
        return FALSE;
    dValue = bNegative ? -d : d;
    return TRUE;
}

CString FormatDBFNumber(double dValue, int nDecimals)
{
    if (dValue == 0)
        dValue = 0;  // no "-0.00"
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, dValue, std::chars_format::fixed, nDecimals);
    if (result.ec != std::errc())
        return CString();
    return CString(buffer, int(result.ptr - buffer));
}

// -- binding -------------------------------------------------------------------------------

void CDBFFieldCodec::Bind(const std::vector<DBFFieldDescriptor>* pFields, const std::vector<CString>* pNames,
                          CMemoFile* pMemo, const CTableCodePage* pCodePage, const CString& strTable)
{
    m_pFields = pFields;
    m_pNames = pNames;
    m_pMemo = pMemo;
    m_pCodePage = pCodePage;
    m_strTable = strTable;
    m_Bits.assign(pFields->size(), FlagBits());
    m_nNullFlagsField = -1;
    for (size_t i = 0; i < pFields->size(); ++i) {
        const DBFFieldDescriptor& field = (*pFields)[i];
        if (field.Type() == '0' && (field.Flags() & DBF_FIELD_SYSTEM))
            m_nNullFlagsField = int(i);
    }
    if (m_nNullFlagsField < 0)
        return;
    // Visual FoxPro gives each nullable field one bit of _NullFlags and each
    // varying-length field one more, in field order; a nullable V or Q
    // field has its null bit first.
    int nNext = 0;
    for (size_t i = 0; i < pFields->size(); ++i) {
        if (int(i) == m_nNullFlagsField)
            continue;
        const DBFFieldDescriptor& field = (*pFields)[i];
        if (field.IsNullable())
            m_Bits[i].nNull = nNext++;
        if (field.Type() == 'V' || field.Type() == 'Q')
            m_Bits[i].nVarLength = nNext++;
    }
}

CString CDBFFieldCodec::What(int nField) const
{
    CString text;
    text.Format("Field %s of %s", (*m_pNames)[size_t(nField)].GetString(), m_strTable.GetString());
    return text;
}

bool CDBFFieldCodec::Bit(const BYTE* pRecord, int nBit) const
{
    if (nBit < 0 || m_nNullFlagsField < 0)
        return false;
    const DBFFieldDescriptor& flags = Field(m_nNullFlagsField);
    if (nBit / 8 >= flags.Length())
        return false;
    return (pRecord[flags.Displacement() + DWORD(nBit / 8)] >> (nBit % 8)) & 1;
}

void CDBFFieldCodec::SetBit(BYTE* pRecord, int nBit, bool bSet) const
{
    if (nBit < 0 || m_nNullFlagsField < 0)
        return;
    const DBFFieldDescriptor& flags = Field(m_nNullFlagsField);
    if (nBit / 8 >= flags.Length())
        return;
    BYTE& b = pRecord[flags.Displacement() + DWORD(nBit / 8)];
    b = bSet ? BYTE(b | (1 << (nBit % 8))) : BYTE(b & ~(1 << (nBit % 8)));
}

const BYTE* CDBFFieldCodec::FieldBytes(const BYTE* pRecord, int nField) const
{
    return pRecord + Field(nField).Displacement();
}

bool CDBFFieldCodec::IsNull(const BYTE* pRecord, int nField) const
{
    return Bit(pRecord, m_Bits[size_t(nField)].nNull);
}

// -- reading -------------------------------------------------------------------------------

DWORD CDBFFieldCodec::MemoReference(const BYTE* pRecord, int nField, DWORD* pnSize) const
{
    const DBFFieldDescriptor& field = Field(nField);
    const BYTE* p = pRecord + field.Displacement();
    const int nLength = field.Length();
    if (pnSize)
        *pnSize = 0;
    // HiPer-SIx keeps the length beside the block: a marker byte 1 to 8, a
    // zero, the length and the block, both 32-bit.
    if (nLength == 10 && p[0] >= 1 && p[0] <= 8 && p[1] == 0) {
        if (pnSize)
            *pnSize = ReadLE32(p + 2);
        return ReadLE32(p + 6);
    }
    if (nLength == 4)
        return ReadLE32(p);
    DWORD nBlock = 0;
    int i = 0;
    while (i < nLength && IsPadding(char(p[i])))
        ++i;
    int nDigits = 0;
    for (; i < nLength && p[i] >= '0' && p[i] <= '9'; ++i, ++nDigits) {
        if (nBlock > (0xFFFFFFFFu - 9) / 10)
            ThrowDBFError(DBF_ERR_READ_MEMO, "%s refers to a memo block beyond any memo file.", What(nField));
        nBlock = nBlock * 10 + DWORD(p[i] - '0');
    }
    while (i < nLength && IsPadding(char(p[i])))
        ++i;
    if (i < nLength)
        ThrowDBFError(DBF_ERR_READ_MEMO, "%s holds \"%s\", which is no memo block number.", What(nField),
                      CString(reinterpret_cast<const char*>(p), nLength));
    return nBlock;
}

CMemoFile* CDBFFieldCodec::RequireMemo(int nField, DWORD nBlock) const
{
    if (!m_pMemo || !m_pMemo->IsOpen())
        ThrowDBFError(DBF_ERR_NO_MEMO_FILE, "%s refers to memo block %u, but the table has no memo file open.",
                      What(nField), unsigned(nBlock));
    return m_pMemo;
}

bool CDBFFieldCodec::ReadMemo(const BYTE* pRecord, int nField, std::vector<BYTE>& data) const
{
    DWORD nSize = 0;
    DWORD nBlock = MemoReference(pRecord, nField, &nSize);
    if (nBlock == 0) {
        data.clear();
        return false;
    }
    RequireMemo(nField, nBlock)->ReadBinary(nBlock, nSize, data);
    return true;
}

bool CDBFFieldCodec::ReadMemo(const BYTE* pRecord, int nField, std::vector<BYTE>& buffer, const BYTE*& pData,
                              DWORD& nLength) const
{
    DWORD nSize = 0;
    DWORD nBlock = MemoReference(pRecord, nField, &nSize);
    if (nBlock == 0) {
        nLength = 0;
        return false;
    }
    CMemoFile* pMemo = RequireMemo(nField, nBlock);
    if (pMemo->PeekData(nBlock, nSize, pData, nLength))
        return true;
    pMemo->ReadBinary(nBlock, nSize, buffer);
    pData = buffer.data();
    nLength = DWORD(buffer.size());
    return true;
}

void CDBFFieldCodec::GetText(const BYTE* pField, int nField, COleVariant& value,
                             DBFTextConversion pfnConvert) const
{
    const DBFFieldDescriptor& field = Field(nField);
    const char* p = reinterpret_cast<const char*>(pField);
    int nLength = field.Length();
    if (field.IsBinary()) {
        SetBstr(value, p, nLength);
        return;
    }
    // Trailing spaces are padding; so are the NULs some programs pad with.
    while (nLength > 0 && IsPadding(p[nLength - 1]))
        --nLength;
    if (!pfnConvert) {
        SetBstr(value, p, nLength);
        return;
    }
    CString text(p, nLength);
    pfnConvert(text, DBF_TEXT_FROM_FILE);
    SetBstr(value, text, text.GetLength());
}

void CDBFFieldCodec::GetMemo(const BYTE* pRecord, int nField, COleVariant& value, DBFTextConversion pfnConvert,
                             bool bBinary) const
{
    DWORD nSize = 0;
    DWORD nBlock = MemoReference(pRecord, nField, &nSize);
    if (nBlock == 0) {
        SetEmpty(value);
        return;
    }
    CMemoFile* pMemo = RequireMemo(nField, nBlock);
    std::vector<BYTE> data;
    pMemo->ReadBinary(nBlock, nSize, data);
    if (bBinary) {
        SetBytes(value, data.data(), data.size());
        return;
    }
    const char* p = reinterpret_cast<const char*>(data.data());
    if (!pfnConvert || Field(nField).IsBinary()) {
        SetBstr(value, p, int(data.size()));
        return;
    }
    CString text(p, int(data.size()));
    pfnConvert(text, DBF_TEXT_FROM_FILE);
    SetBstr(value, text, text.GetLength());
}

void CDBFFieldCodec::GetValue(const BYTE* pRecord, int nField, COleVariant& value,
                              DBFTextConversion pfnConvert) const
{
    const DBFFieldDescriptor& field = Field(nField);
    const BYTE* p = pRecord + field.Displacement();
    const int nLength = field.Length();
    const FlagBits& bits = m_Bits[size_t(nField)];
    if (Bit(pRecord, bits.nNull)) {
        value.Clear();
        value.vt = VT_NULL;
        return;
    }
    switch (field.Type()) {
    case 'C': GetText(p, nField, value, pfnConvert); return;
    case 'V':
    case 'Q': {
        int nUsed = nLength;
        if (Bit(pRecord, bits.nVarLength))
            nUsed = std::min<int>(p[nLength - 1], nLength - 1);
        if (field.Type() == 'Q') {
            SetBytes(value, p, size_t(nUsed));
        } else if (pfnConvert && !field.IsBinary()) {
            CString text(reinterpret_cast<const char*>(p), nUsed);
            pfnConvert(text, DBF_TEXT_FROM_FILE);
            SetBstr(value, text, text.GetLength());
        } else {
            SetBstr(value, reinterpret_cast<const char*>(p), nUsed);
        }
        return;
    }
    case 'D': {
        int digits[8];
        for (int i = 0; i < 8; ++i) {
            if (p[i] < '0' || p[i] > '9') {
                SetEmpty(value);
                return;
            }
            digits[i] = p[i] - '0';
        }
        int nYear = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
        int nMonth = digits[4] * 10 + digits[5];
        int nDay = digits[6] * 10 + digits[7];
        COleDateTime date;
        if (date.SetDate(nYear, nMonth, nDay) != 0) {
            SetEmpty(value);
            return;
        }
        value = date;
        return;
    }
    case 'N':
    case 'F': {
        double d = 0;
        bool bEmpty = false;
        if (!ParseDBFNumber(reinterpret_cast<const char*>(p), nLength, d, &bEmpty))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s holds \"%s\", which is no number.", What(nField),
                          CString(reinterpret_cast<const char*>(p), nLength));
        if (bEmpty)
            SetEmpty(value);  // no number, which 0 would claim to be
        else
            value = d;
        return;
    }
    case 'L': {
        if (IsUnsetLogical(p[0])) {
            SetEmpty(value);
            return;
        }
        bool bTrue = strchr("TtYy", char(p[0])) != nullptr && p[0] != 0;
        value.Clear();
        value.vt = VT_BOOL;
        value.boolVal = bTrue ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    }
    case 'I': value = COleVariant(LONG(int32_t(ReadLE32(p))), VT_I4); return;
    case 'Y': {
        CURRENCY cy;
        cy.int64 = ReadLE64(p);
        value = COleCurrency(cy);
        return;
    }
    case 'T': {
        int32_t nDay = int32_t(ReadLE32(p));
        DWORD nMilliseconds = ReadLE32(p + 4);
        if (nDay <= kLastEmptyJulianDay || nMilliseconds >= kMillisecondsPerDay) {
            SetEmpty(value);
            return;
        }
        // The stored count may be a millisecond short of the second it
        // means (999 for 1000); one more puts it back before it is cut.
        DWORD nMs = nMilliseconds + 1;
        int nHour = int(nMs / 3600000);
        int nMinute = int(nMs % 3600000 / 60000);
        int nSecond = int(nMs % 60000 / 1000);
        double dDays = double(nDay - kJulianDayOfDateZero) + (nHour * 3600 + nMinute * 60 + nSecond) / 86400.0;
        COleDateTime date(LinearDaysToDate(dDays));
        if (date.GetStatus() != COleDateTime::valid || date.GetYear() == AFX_OLE_DATETIME_ERROR) {
            SetEmpty(value);
            return;
        }
        value = date;
        return;
    }
    case 'B':
        if (nLength == 8) {
            uint64_t bits = uint64_t(ReadLE64(p));
            double d;
            memcpy(&d, &bits, sizeof d);
            value = d;
            return;
        }
        GetMemo(pRecord, nField, value, pfnConvert, true);
        return;
    case 'M': GetMemo(pRecord, nField, value, pfnConvert, false); return;
    case 'G':
    case 'P':
    case 'W': GetMemo(pRecord, nField, value, pfnConvert, true); return;
    case '0': SetBytes(value, p, size_t(nLength)); return;
    default: SetBstr(value, reinterpret_cast<const char*>(p), nLength); return;
    }
}

// -- writing -------------------------------------------------------------------------------

void CDBFFieldCodec::BlankField(BYTE* pRecord, int nField) const
{
    const DBFFieldDescriptor& field = Field(nField);
    BYTE* p = pRecord + field.Displacement();
    const int nLength = field.Length();
    switch (field.Type()) {
    case 'L': memset(p, ' ', size_t(nLength)); p[0] = 'F'; return;
    case 'I':
    case 'Y':
    case 'T':
    case '0':
    case 'Q': memset(p, 0, size_t(nLength)); return;
    case 'B': memset(p, nLength == 8 ? 0 : ' ', size_t(nLength)); return;
    case 'M':
    case 'G':
    case 'P':
    case 'W': memset(p, nLength == 10 ? ' ' : 0, size_t(nLength)); return;
    default: memset(p, ' ', size_t(nLength)); return;
    }
}

void CDBFFieldCodec::BlankRecord(BYTE* pRecord) const
{
    pRecord[0] = kLiveRecord;
    for (size_t i = 0; i < m_pFields->size(); ++i)
        BlankField(pRecord, int(i));
}

void CDBFFieldCodec::SetText(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert)
{
    const DBFFieldDescriptor& field = Field(nField);
    BYTE* p = pRecord + field.Displacement();
    const int nLength = field.Length();
    const bool bBytes = field.Type() == 'Q';
    const bool bVarying = field.Type() == 'V' || bBytes;
    memset(p, bBytes ? 0 : ' ', size_t(nLength));
    CString text = VariantText(value);
    if (pfnConvert && !field.IsBinary() && !bBytes)
        pfnConvert(text, DBF_TEXT_TO_FILE);
    // Text is cut where a character ends: in the table's code page, or in
    // UTF-8 for fields whose bytes are stored as the program has them.
    int nCopy = bBytes ? std::min(text.GetLength(), nLength)
                : field.IsBinary() ? FitUtf8Width(text, text.GetLength(), nLength)
                                   : m_pCodePage->FitWidth(text, text.GetLength(), nLength);
    // A varying field that is not full keeps its length in its last byte.
    if (bVarying && nCopy < nLength)
        p[nLength - 1] = BYTE(nCopy);
    memcpy(p, text.GetString(), size_t(nCopy));
    if (bVarying)
        SetBit(pRecord, m_Bits[size_t(nField)].nVarLength, nCopy < nLength);
}

void CDBFFieldCodec::SetNumber(BYTE* pField, int nField, const VARIANT& value)
{
    const DBFFieldDescriptor& field = Field(nField);
    const int nLength = field.Length();
    memset(pField, ' ', size_t(nLength));
    if (IsEmptyValue(value) || value.vt == VT_NULL)
        return;
    double d = 0;
    bool bOk;
    if (value.vt == VT_BSTR) {
        bOk = ParseUserNumber(VariantText(value), d);
    } else {
        COleVariant number;
        bOk = SUCCEEDED(ChangeTo(value, VT_R8, number));
        d = number.dblVal;
    }
    if (!bOk || !std::isfinite(d))
        ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes numbers; \"%s\" is none.", What(nField), VariantText(value));
    CString text = FormatDBFNumber(d, field.Decimals());
    if (text.IsEmpty() || text.GetLength() > nLength)
        ThrowDBFError(DBF_ERR_NUMBER_OVERFLOW, "%s holds %d characters with %d decimals; %s does not fit.",
                      What(nField), nLength, field.Decimals(), text.IsEmpty() ? VariantText(value) : text);
    memcpy(pField + (nLength - text.GetLength()), text.GetString(), size_t(text.GetLength()));
}

void CDBFFieldCodec::WriteMemoReference(BYTE* pField, int nField, DWORD nBlock, DWORD nSize) const
{
    const int nLength = Field(nField).Length();
    if (nLength == 4) {
        WriteLE32(pField, nBlock);
        return;
    }
    if (m_pMemo && m_pMemo->GetMemoType() == MEMO_HIPER_SIX && nLength == 10) {
        memset(pField, 0, 10);
        pField[0] = nBlock ? 8 : 0;
        WriteLE32(pField + 2, nBlock ? nSize : 0);
        WriteLE32(pField + 6, nBlock);
        return;
    }
    memset(pField, ' ', size_t(nLength));
    if (nBlock) {
        char digits[16];
        int n = snprintf(digits, sizeof digits, "%u", unsigned(nBlock));
        if (n <= nLength)
            memcpy(pField + (nLength - n), digits, size_t(n));
    }
}

void CDBFFieldCodec::SetMemo(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert,
                             bool bBinary)
{
    const DBFFieldDescriptor& field = Field(nField);
    BYTE* p = pRecord + field.Displacement();
    // The block the field refers to now; one that is no number is replaced.
    DWORD nSize = 0, nBlock = 0;
    try {
        nBlock = MemoReference(pRecord, nField, &nSize);
    } catch (CDBFException* e) {
        CaughtException caught(e);
    }
    const bool bEmpty = IsEmptyValue(value) || value.vt == VT_NULL;
    if (bEmpty && bBinary)
        return;  // binary values are only ever replaced, never emptied by a blank cell
    if (bEmpty && nBlock == 0) {
        WriteMemoReference(p, nField, 0, 0);
        return;
    }
    CMemoFile* pMemo = RequireMemo(nField, nBlock);
    if (bBinary) {
        const BYTE* pData = nullptr;
        size_t nData = 0;
        if (!VariantBytes(value, pData, nData))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes binary data.", What(nField));
        int nType = field.Type() == 'P' ? MEMO_BLOCK_PICTURE : field.Type() == 'G' ? MEMO_BLOCK_OBJECT
                                                                                      : MEMO_BLOCK_TEXT;
        pMemo->WriteBinary(nBlock, nSize, pData, DWORD(nData), nType);
    } else {
        CString text = bEmpty ? CString() : VariantText(value);
        if (pfnConvert && !field.IsBinary())
            pfnConvert(text, DBF_TEXT_TO_FILE);
        pMemo->WriteMemo(nBlock, nSize, text);
    }
    WriteMemoReference(p, nField, nBlock, nSize);
}

// A date given as a date, as the user's text for one, or as anything that
// converts to one; pszTakes names what the field takes in the refusal.
COleDateTime CDBFFieldCodec::DateOf(const VARIANT& value, int nField, const char* pszTakes) const
{
    COleDateTime date;
    if (value.vt == VT_DATE) {
        date = COleDateTime(value.date);
    } else if (value.vt == VT_BSTR) {
        if (!ParseUserDate(VariantText(value), date))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes %s; \"%s\" is none.", What(nField), pszTakes,
                          VariantText(value));
    } else {
        COleVariant converted;
        if (FAILED(ChangeTo(value, VT_DATE, converted)))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes %s; \"%s\" is none.", What(nField), pszTakes,
                          VariantText(value));
        date = COleDateTime(converted.date);
    }
    return date;
}

void CDBFFieldCodec::SetValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert)
{
    // A refused value leaves the record as it was: the field's bytes and
    // its null flags are put back.
    const DBFFieldDescriptor& field = Field(nField);
    BYTE* p = pRecord + field.Displacement();
    std::vector<BYTE> saved(p, p + field.Length());
    std::vector<BYTE> savedFlags;
    if (m_nNullFlagsField >= 0) {
        BYTE* pFlags = pRecord + Field(m_nNullFlagsField).Displacement();
        savedFlags.assign(pFlags, pFlags + Field(m_nNullFlagsField).Length());
    }
    try {
        StoreValue(pRecord, nField, value, pfnConvert);
    } catch (CException*) {
        memcpy(p, saved.data(), saved.size());
        if (!savedFlags.empty())
            memcpy(pRecord + Field(m_nNullFlagsField).Displacement(), savedFlags.data(), savedFlags.size());
        throw;
    }
}

void CDBFFieldCodec::StoreValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert)
{
    const DBFFieldDescriptor& field = Field(nField);
    BYTE* p = pRecord + field.Displacement();
    const int nLength = field.Length();
    const FlagBits& bits = m_Bits[size_t(nField)];
    if (value.vt == VT_NULL && bits.nNull >= 0) {
        // A null keeps the field blank and says so in _NullFlags.
        if (!field.HoldsMemo())
            BlankField(pRecord, nField);
        SetBit(pRecord, bits.nNull, true);
        return;
    }
    SetBit(pRecord, bits.nNull, false);
    const bool bEmpty = IsEmptyValue(value) || value.vt == VT_NULL;
    switch (field.Type()) {
    case 'C':
    case 'V':
    case 'Q': SetText(pRecord, nField, value, pfnConvert); return;
    case 'D': {
        memset(p, ' ', 8);
        if (bEmpty)
            return;
        COleDateTime date = DateOf(value, nField, "dates");
        if (date.GetStatus() != COleDateTime::valid || date.GetYear() == AFX_OLE_DATETIME_ERROR)
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes dates; the value is none.", What(nField));
        char digits[16];
        snprintf(digits, sizeof digits, "%04d%02d%02d", date.GetYear(), date.GetMonth(), date.GetDay());
        memcpy(p, digits, 8);
        return;
    }
    case 'N':
    case 'F': SetNumber(p, nField, value); return;
    case 'L': {
        bool bValue = false;
        if (value.vt == VT_NULL || value.vt == VT_EMPTY) {
            p[0] = ' ';  // unset, as a blank or '?' reads
            return;
        }
        if (value.vt == VT_BSTR) {
            CString text = VariantText(value);
            text.Trim();
            text.Trim('.');
            text.MakeUpper();
            if (text.IsEmpty() || text == "F" || text == "N" || text == "FALSE" || text == "NO" || text == "0") {
                bValue = false;
            } else if (text == "T" || text == "Y" || text == "TRUE" || text == "YES") {
                bValue = true;
            } else {
                double d;
                if (!ParseDBFNumber(text, text.GetLength(), d))
                    ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes T or F; \"%s\" is neither.", What(nField),
                                  VariantText(value));
                bValue = d != 0;
            }
        } else {
            COleVariant converted;
            if (FAILED(ChangeTo(value, VT_BOOL, converted)))
                ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes T or F; \"%s\" is neither.", What(nField),
                              VariantText(value));
            bValue = converted.boolVal != VARIANT_FALSE;
        }
        p[0] = bValue ? 'T' : 'F';
        return;
    }
    case 'I': {
        memset(p, 0, 4);
        if (bEmpty)
            return;
        COleVariant converted;
        HRESULT hr = ChangeTo(value, VT_I4, converted);
        if (hr == DISP_E_OVERFLOW)
            ThrowDBFError(DBF_ERR_NUMBER_OVERFLOW, "%s holds 32-bit integers; %s does not fit.", What(nField),
                          VariantText(value));
        if (FAILED(hr))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes integers; \"%s\" is none.", What(nField), VariantText(value));
        WriteLE32(p, DWORD(converted.lVal));
        return;
    }
    case 'Y': {
        memset(p, 0, 8);
        if (bEmpty)
            return;
        COleVariant converted;
        HRESULT hr = ChangeTo(value, VT_CY, converted);
        if (hr == DISP_E_OVERFLOW)
            ThrowDBFError(DBF_ERR_NUMBER_OVERFLOW, "%s cannot hold the amount %s.", What(nField), VariantText(value));
        if (FAILED(hr))
            ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes amounts of money; \"%s\" is none.", What(nField),
                          VariantText(value));
        WriteLE64(p, converted.cyVal.int64);
        return;
    }
    case 'T': {
        memset(p, 0, 8);
        if (bEmpty)
            return;
        COleDateTime date = DateOf(value, nField, "dates and times");
        // Whole seconds, as the date's own calendar fields round them.
        int64_t nSeconds = llround(DateToLinearDays(date.m_dt) * 86400.0);
        int64_t nDays = FloorDiv(nSeconds, 86400);
        int64_t nOfDay = nSeconds - nDays * 86400;
        WriteLE32(p, DWORD(int32_t(nDays + kJulianDayOfDateZero)));
        WriteLE32(p + 4, DWORD(nOfDay * 1000));
        return;
    }
    case 'B':
        if (nLength == 8) {
            double d = 0;
            if (!bEmpty) {
                bool bOk;
                if (value.vt == VT_BSTR) {
                    bOk = ParseUserNumber(VariantText(value), d);
                } else {
                    COleVariant converted;
                    bOk = SUCCEEDED(ChangeTo(value, VT_R8, converted));
                    d = converted.dblVal;
                }
                if (!bOk)
                    ThrowDBFError(DBF_ERR_BAD_VALUE, "%s takes numbers; \"%s\" is none.", What(nField),
                                  VariantText(value));
            }
            uint64_t bits64;
            memcpy(&bits64, &d, sizeof d);
            WriteLE64(p, int64_t(bits64));
            return;
        }
        SetMemo(pRecord, nField, value, pfnConvert, true);
        return;
    case 'M': SetMemo(pRecord, nField, value, pfnConvert, false); return;
    case 'G':
    case 'P':
    case 'W': SetMemo(pRecord, nField, value, pfnConvert, true); return;
    default: {
        // The null flags and the types this engine does not interpret take
        // raw bytes, so that copying a record keeps them as they were.
        const BYTE* pData = nullptr;
        size_t nData = 0;
        memset(p, field.Type() == '0' ? 0 : ' ', size_t(nLength));
        if (VariantBytes(value, pData, nData))
            memcpy(p, pData, std::min(nData, size_t(nLength)));
        return;
    }
    }
}
