#include "transfer/TextFile.h"

#include "corvale/Flags.h"
#include "corvale/QueryMetadata.h"
#include "corvale/TableMetadata.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

const char* const kMessages[] = {
    "Error opening file '%s'.",          // 0
    "",                                  // 1
    "There are no fields defined.",      // 2
    "No Delimiter Character Specified.", // 3
    "Different number of columns.",      // 4
    "Error creating file '%s'.",         // 5
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character nChar of the text (its length when beyond).
int ByteOfChar(const CString& strText, int nChar)
{
    const int nLength = strText.GetLength();
    int nAt = 0;
    for (int n = 0; n < nChar && nAt < nLength; ++n) {
        ++nAt;
        while (nAt < nLength && IsContinuation((unsigned char)strText[nAt]))
            ++nAt;
    }
    return nAt;
}

} // namespace

int Utf8Length(const CString& strText)
{
    int n = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
        n += IsContinuation((unsigned char)strText[i]) ? 0 : 1;
    return n;
}

CString Utf8Mid(const CString& strText, int nStart, int nCount)
{
    const int nFrom = ByteOfChar(strText, nStart);
    const CString strRest = strText.Mid(nFrom);
    return strRest.Left(ByteOfChar(strRest, nCount));
}

CTextFile::CTextFile(CTextDefinition& definition) : m_Def(definition) {}

CTextFile::~CTextFile()
{
    Close();
    std::free(m_pLineBuffer);
}

void CTextFile::SetError(int nMessage)
{
    m_strError.Format(kMessages[nMessage], m_Def.FileName.GetString());
}

char CTextFile::Separator() const
{
    char ch = 0;
    if (m_Def.Options & TEXTDEF_SEPARATOR_TAB)
        ch = '\t';
    if (m_Def.Options & TEXTDEF_SEPARATOR_SEMICOLON)
        ch = ';';
    if (m_Def.Options & TEXTDEF_SEPARATOR_COMMA)
        ch = ',';
    if (m_Def.Options & TEXTDEF_SEPARATOR_SPACE)
        ch = ' ';
    return ch;
}

char CTextFile::Qualifier() const
{
    if (m_Def.Options & TEXTDEF_QUALIFIER_APOSTROPHE)
        return '\'';
    if (m_Def.Options & TEXTDEF_QUALIFIER_DOUBLE_QUOTE)
        return '"';
    return 0;
}

bool CTextFile::OpenRead()
{
    Close();
    m_pFile = std::fopen(m_Def.FileName, "rb");
    if (!m_pFile) {
        SetError(0);
        return false;
    }
    m_nLines = 0;
    m_nBytesRead = 0;
    return true;
}

bool CTextFile::OpenWrite()
{
    Close();
    m_pFile = std::fopen(m_Def.FileName, "wb");
    if (!m_pFile) {
        SetError(5);
        return false;
    }
    if ((m_Def.Options & TEXTDEF_FIRST_LINE_NAMES) && (m_Def.Options & TEXTDEF_DELIMITED)) {
        for (int i = 0; i < m_Def.GetFieldCount(); ++i) {
            CString strName = m_Def.Fields[i].Name;
            const char q = Qualifier();
            if (q) {
                CString strDoubled(q, 2);
                strName.Replace(CString(q, 1), strDoubled);
                strName = CString(q, 1) + strName + CString(q, 1);
            }
            WriteField(strName);
        }
        EndLine();
    }
    return true;
}

void CTextFile::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

long long CTextFile::GetFileSize() const
{
    struct stat st;
    if (::stat(m_Def.FileName, &st) != 0)
        return 0;
    return (long long)st.st_size;
}

// One physical line without its line end ("\n" or "\r\n").
bool CTextFile::ReadLine(std::string& line)
{
    line.clear();
    if (!m_pFile)
        return false;
    const ssize_t nRead = ::getline(&m_pLineBuffer, &m_nLineCapacity, m_pFile);
    if (nRead < 0)
        return false;
    size_t n = size_t(nRead);
    m_nBytesRead += (long long)n;
    if (n > 0 && m_pLineBuffer[n - 1] == '\n')
        --n;
    if (n > 0 && m_pLineBuffer[n - 1] == '\r')
        --n;
    line.assign(m_pLineBuffer, n);
    ++m_nLines;
    return true;
}

bool CTextFile::QualifierOpen(const std::string& text) const
{
    const char q = Qualifier();
    if (!q || !(m_Def.Options & TEXTDEF_DELIMITED))
        return false;
    const char sep = Separator() ? Separator() : ';';
    bool bInside = false;
    bool bFieldStart = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (bInside) {
            if (c == q) {
                if (i + 1 < text.size() && text[i + 1] == q)
                    ++i;
                else
                    bInside = false;
            }
            continue;
        }
        if (c == sep) {
            bFieldStart = true;
        } else if (c == q && bFieldStart) {
            bInside = true;
            bFieldStart = false;
        } else if (c != ' ' && c != '\t') {
            bFieldStart = false;
        }
    }
    return bInside;
}

bool CTextFile::IsRestricted(const CString& strLine) const
{
    return IsRestrictedView(strLine.view());
}

bool CTextFile::IsRestrictedView(std::string_view line) const
{
    if (line.empty())
        return true;
    if (line[0] == '\f')
        line.remove_prefix(1);
    for (int i = 0; i < m_Def.Restrictions.GetSize(); ++i) {
        const std::string_view prefix = m_Def.Restrictions[i].view();
        if (!prefix.empty() && line.substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

int CTextFile::SplitByChar(const CString& strLine, char chSeparator, CStringArray& values)
{
    values.RemoveAll();
    int nFrom = 0;
    const int nLength = strLine.GetLength();
    for (int i = 0; i < nLength; ++i) {
        if (strLine[i] == chSeparator) {
            values.Add(strLine.Mid(nFrom, i - nFrom));
            nFrom = i + 1;
        }
    }
    if (nFrom < nLength)
        values.Add(strLine.Mid(nFrom));
    return values.GetSize();
}

int CTextFile::SplitLine(const CString& strLine, CStringArray& values, CArray<bool>* pNull) const
{
    values.RemoveAll();
    if (pNull)
        pNull->RemoveAll();
    if (!(m_Def.Options & TEXTDEF_DELIMITED)) {
        for (int i = 0; i < m_Def.GetFieldCount(); ++i) {
            values.Add(GetField(strLine, i));
            if (pNull)
                pNull->Add(values[i].IsEmpty());
        }
        return values.GetSize();
    }
    std::vector<std::string> parts;
    std::vector<char> nulls;
    SplitDelimited(strLine.view(), parts, nulls);
    for (size_t i = 0; i < parts.size(); ++i) {
        values.Add(CString(parts[i]));
        if (pNull)
            pNull->Add(nulls[i] != 0);
    }
    return values.GetSize();
}

bool CTextFile::SplitDelimited(std::string_view line, std::vector<std::string>& values,
                               std::vector<char>& nulls) const
{
    const char sep = Separator() ? Separator() : ';';
    const char q = Qualifier();
    const char* p = line.data();
    const size_t n = line.size();
    size_t nValues = 0;
    bool bOpen = false;
    size_t i = 0;
    while (i < n) {
        while (i < n && (p[i] == ' ' || p[i] == '\t') && p[i] != sep)
            ++i;
        if (nValues == values.size())
            values.emplace_back();
        std::string& value = values[nValues];
        value.clear();
        bool bQualified = false;
        if (q && i < n && p[i] == q) {
            bQualified = true;
            bOpen = true;
            ++i;
            while (i < n) {
                const char* pQ = static_cast<const char*>(std::memchr(p + i, q, n - i));
                if (!pQ) {
                    value.append(p + i, n - i);
                    i = n;
                    break;
                }
                value.append(p + i, size_t(pQ - (p + i)));
                i = size_t(pQ - p);
                if (i + 1 < n && p[i + 1] == q) {
                    value += q;
                    i += 2;
                    continue;
                }
                ++i;
                bOpen = false;
                break;
            }
            // Anything after the closing qualifier up to the separator stays.
            const char* pSep = static_cast<const char*>(std::memchr(p + i, sep, n - i));
            const size_t nEnd = pSep ? size_t(pSep - p) : n;
            value.append(p + i, nEnd - i);
            i = nEnd;
        } else {
            const char* pSep = static_cast<const char*>(std::memchr(p + i, sep, n - i));
            const size_t nEnd = pSep ? size_t(pSep - p) : n;
            size_t nLast = nEnd;
            while (nLast > i && (p[nLast - 1] == ' ' || p[nLast - 1] == '\t' || p[nLast - 1] == '\r'))
                --nLast;
            value.assign(p + i, nLast - i);
            i = nEnd;
        }
        if (nulls.size() <= nValues)
            nulls.resize(nValues + 1);
        nulls[nValues] = !bQualified && value.empty();
        ++nValues;
        if (i < n && p[i] == sep) {
            ++i;
            if (i == n)
                break;   // a trailing separator adds no value
        }
    }
    values.resize(nValues);
    nulls.resize(nValues);
    return bOpen;
}

CString CTextFile::GetField(const CString& strLine, int nField) const
{
    if (nField < 0 || nField >= m_Def.GetFieldCount())
        return CString();
    const TextFieldInfo& field = m_Def.Fields[nField];
    CString strValue = Utf8Mid(strLine, field.Start > 0 ? field.Start - 1 : 0, field.Length);
    const char q = Qualifier();
    if (q)
        strValue.Remove(q);
    return strValue;
}

bool CTextFile::IsInteger(const CString& strValue)
{
    for (int i = 0; i < strValue.GetLength(); ++i)
        if (!IsDigit(strValue[i]))
            return false;
    return true;
}

int CTextFile::IsDecimal(const CString& strValue) const
{
    CString strCopy = strValue;
    strCopy.Replace(' ', '0');
    int nPoint = -1;
    for (int i = 0; i < strCopy.GetLength(); ++i) {
        const char c = strCopy[i];
        if (c == m_Def.DecimalPoint) {
            if (nPoint >= 0)
                return 0;
            nPoint = i;
        } else if (!IsDigit(c) && c != m_Def.ThousandPoint && c != '-') {
            return 0;
        }
    }
    return nPoint < 0 ? 0 : strCopy.GetLength() - nPoint - 1;
}

bool CTextFile::IsTime(const CString& strValue) const
{
    const int n = strValue.GetLength();
    if (n != 5 && n != 8)
        return false;
    auto pair = [&](int at) { return IsDigit(strValue[at]) && IsDigit(strValue[at + 1]); };
    if (strValue[2] != m_Def.TimeDelimiter || !pair(0) || !pair(3))
        return false;
    return n == 5 || (strValue[5] == m_Def.TimeDelimiter && pair(6));
}

bool CTextFile::IsDate(const CString& strValue) const
{
    const int n = strValue.GetLength();
    if (n != 8 && n != 10)
        return false;
    const int nFirst = strValue.Find(m_Def.DateDelimiter);
    if (nFirst < 0)
        return false;
    const CString strRest = strValue.Mid(nFirst + 1);
    const int nSecond = strRest.Find(m_Def.DateDelimiter);
    if (nSecond < 0)
        return false;
    const CString a = strValue.Left(nFirst), b = strRest.Left(nSecond), c = strRest.Mid(nSecond + 1);
    return !a.IsEmpty() && !b.IsEmpty() && !c.IsEmpty() && IsInteger(a) && IsInteger(b) && IsInteger(c);
}

bool CTextFile::IsDateTime(const CString& strValue) const
{
    return strValue.GetLength() == 19 && IsDate(strValue.Left(10)) && IsTime(strValue.Right(8));
}

int CTextFile::GuessType(const CString& strValue) const
{
    if (IsDateTime(strValue))
        return TEXTTYPE_DATETIME;
    if (IsDate(strValue))
        return TEXTTYPE_DATE;
    if (IsTime(strValue))
        return TEXTTYPE_TIME;
    if (IsInteger(strValue))
        return TEXTTYPE_INTEGER;
    if (IsDecimal(strValue) > 0)
        return TEXTTYPE_DECIMAL;
    return strValue.GetLength() <= 255 ? TEXTTYPE_VARCHAR : TEXTTYPE_MEMO;
}

bool CTextFile::ConvertDate(const CString& strValue, CString& strDate) const
{
    std::string date;
    if (!ConvertDateView(strValue.view(), date))
        return false;
    strDate = CString(date);
    return true;
}

namespace {

// The number of the digits at [from, from + count) of the text.
int Number(std::string_view text, size_t from, size_t count)
{
    int n = 0;
    for (size_t i = from; i < from + count && i < text.size(); ++i)
        n = IsDigit(text[i]) ? n * 10 + (text[i] - '0') : n;
    return n;
}

void AppendDigits(std::string& out, int value, int width)
{
    char buffer[12];
    int n = 0;
    do {
        buffer[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 11);
    while (n < width)
        buffer[n++] = '0';
    while (n > 0)
        out += buffer[--n];
}

} // namespace

bool CTextFile::ConvertDateView(std::string_view value, std::string& date) const
{
    // The shape: 8 or 10 characters, three digit groups split by the delimiter.
    const size_t n = value.size();
    if (n != 8 && n != 10)
        return false;
    const size_t nFirst = value.find(m_Def.DateDelimiter);
    if (nFirst == std::string_view::npos || nFirst == 0)
        return false;
    const size_t nSecond = value.find(m_Def.DateDelimiter, nFirst + 1);
    if (nSecond == std::string_view::npos || nSecond == nFirst + 1 || nSecond + 1 >= n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (i != nFirst && i != nSecond && !IsDigit(value[i]))
            return false;
    const int o = m_Def.Options;
    enum { DMY, DYM, MDY, MYD, YDM, YMD } order = YMD;
    if (o & TEXTDEF_ORDER_DMY) order = DMY;
    if (o & TEXTDEF_ORDER_DYM) order = DYM;
    if (o & TEXTDEF_ORDER_MDY) order = MDY;
    if (o & TEXTDEF_ORDER_MYD) order = MYD;
    if (o & TEXTDEF_ORDER_YDM) order = YDM;
    if (o & TEXTDEF_ORDER_YMD) order = YMD;
    int g[3];
    if (n == 8) {
        g[0] = Number(value, 0, 2);
        g[1] = Number(value, 3, 2);
        g[2] = Number(value, 6, 2);
    } else if (order == DMY || order == MDY) {
        g[0] = Number(value, 0, 2);
        g[1] = Number(value, 3, 2);
        g[2] = Number(value, 6, 4);
    } else if (order == DYM || order == MYD) {
        g[0] = Number(value, 0, 2);
        g[1] = Number(value, 3, 4);
        g[2] = Number(value, 8, 2);
    } else {
        g[0] = Number(value, 0, 4);
        g[1] = Number(value, 5, 2);
        g[2] = Number(value, 8, 2);
    }
    int d = 0, m = 0, y = 0;
    switch (order) {
    case DMY: d = g[0]; m = g[1]; y = g[2]; break;
    case DYM: d = g[0]; y = g[1]; m = g[2]; break;
    case MDY: m = g[0]; d = g[1]; y = g[2]; break;
    case MYD: m = g[0]; y = g[1]; d = g[2]; break;
    case YDM: y = g[0]; d = g[1]; m = g[2]; break;
    case YMD: y = g[0]; m = g[1]; d = g[2]; break;
    }
    if (n == 8)
        y += y < 50 ? 2000 : 1900;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1])
        return false;
    const bool bLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (m == 2 && d == 29 && !bLeap)
        return false;
    date.clear();
    AppendDigits(date, y, 4);
    date += '-';
    AppendDigits(date, m, 2);
    date += '-';
    AppendDigits(date, d, 2);
    return true;
}

bool CTextFile::ConvertDecimal(const CString& strValue, CString& strNumber) const
{
    std::string number;
    if (!ConvertDecimalView(strValue.view(), number))
        return false;
    strNumber = CString(number);
    return true;
}

bool CTextFile::ConvertDecimalView(std::string_view value, std::string& out) const
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    out.clear();
    if (value.empty())
        return false;
    bool bDigit = false, bPoint = false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (IsDigit(c)) {
            out += c;
            bDigit = true;
        } else if (c == m_Def.DecimalPoint && !bPoint) {
            out += '.';
            bPoint = true;
        } else if (c == m_Def.ThousandPoint && !bPoint && bDigit) {
            // grouping: dropped
        } else if ((c == '-' || c == '+') && i == 0) {
            if (c == '-')
                out += c;
        } else {
            return false;
        }
    }
    return bDigit;
}

CString CTextFile::EscapeValue(const CString& strValue) const
{
    if (!(m_Def.Options & TEXTDEF_ESCAPE_ON_WRITE) || Qualifier())
        return strValue;
    CString strText = strValue;
    if (m_Def.Options & TEXTDEF_SEPARATOR_SEMICOLON)
        strText.Replace(";", "\\;");
    return strText;
}

namespace {

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// cut sequences, no overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* pEnd = p + text.size();
    while (p < pEnd) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int nMore;
        unsigned char lo = 0x80, hi = 0xBF;   // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            nMore = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nMore = 2;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nMore = 3;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (pEnd - p <= nMore || p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= nMore; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += nMore + 1;
    }
    return true;
}

} // namespace

void CTextFile::RowError(const char* pszFormat, std::string_view value, const CString& strField)
{
    if (m_strRowError.IsEmpty())
        m_strRowError.Format(pszFormat, CString(value).GetString(), strField.GetString());
}

bool CTextFile::ReadRow(CDBRSetRow& row)
{
    m_strRowError.Empty();
    const bool bDelimited = (m_Def.Options & TEXTDEF_DELIMITED) != 0;
    for (;;) {
        if (!ReadLine(m_Line))
            return false;
        if (bDelimited) {
            // A qualified value may hold line ends: join the lines it spans.
            std::string next;
            while (SplitDelimited(m_Line, m_Values, m_Nulls) && ReadLine(next)) {
                m_Line += '\n';
                m_Line += next;
            }
        }
        if (IsRestrictedView(m_Line))
            continue;
        if (m_nLines == 1 && (m_Def.Options & TEXTDEF_FIRST_LINE_NAMES))
            continue;
        if (m_nLines < m_Def.StartLine)
            continue;
        break;
    }
    if (!bDelimited) {
        const CString strLine(m_Line);
        m_Values.resize(size_t(m_Def.GetFieldCount()));
        m_Nulls.resize(m_Values.size());
        for (int i = 0; i < m_Def.GetFieldCount(); ++i) {
            // The padding that fills a column to its width is not data.
            std::string& value = m_Values[size_t(i)];
            value = GetField(strLine, i).str();
            while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
                value.pop_back();
            m_Nulls[size_t(i)] = value.empty();
        }
    }

    int nFields = 0;
    for (int i = 0; i < m_Def.GetFieldCount() && !m_Def.Fields[i].Name.IsEmpty(); ++i)
        nFields += m_Def.Fields[i].Skip ? 0 : 1;
    const bool bFresh = row.GetFieldCount() != nFields;
    if (bFresh)
        row.SetFields(nFields);

    std::string converted;
    int nOut = 0;
    for (int i = 0; i < m_Def.GetFieldCount() && !m_Def.Fields[i].Name.IsEmpty(); ++i) {
        const TextFieldInfo& field = m_Def.Fields[i];
        if (field.Skip)
            continue;
        DBRSetFieldInfo& out = row.m_pFields[nOut++];
        if (bFresh) {
            out.Table = m_Def.Table;
            out.Name = field.Name;
            out.TypeCode = field.Type;
            out.BinaryData = nullptr;
            out.BinaryLength = 0;
        }
        out.Flags = 0;
        const bool bHave = size_t(i) < m_Values.size();
        std::string_view value = bHave ? std::string_view(m_Values[size_t(i)]) : std::string_view();
        const bool bText = field.Type == TEXTTYPE_VARCHAR || field.Type == TEXTTYPE_MEMO || field.Type == -1;
        if (!bHave || m_Nulls[size_t(i)] || (value.empty() && !bText)) {
            out.Value.Empty();
            out.Flags = DBFIELD_NULL;
            continue;
        }
        switch (field.Type) {
        case TEXTTYPE_DATE:
            if (ConvertDateView(value, converted))
                value = converted;
            else
                RowError("Value '%s' of column '%s' is not a date.", value, field.Name);
            break;
        case TEXTTYPE_DATETIME:
            if (value.size() == 19 && IsDateTime(CString(value))) {
                if (ConvertDateView(value.substr(0, 10), converted)) {
                    converted += ' ';
                    converted.append(value.substr(11));
                    value = converted;
                } else {
                    RowError("Value '%s' of column '%s' is not a date and time.", value, field.Name);
                }
            }
            break;
        case TEXTTYPE_DECIMAL:
            if (ConvertDecimalView(value, converted))
                value = converted;
            else
                RowError("Value '%s' of column '%s' is not a number.", value, field.Name);
            break;
        case TEXTTYPE_INTEGER: {
            while (!value.empty() && value.front() == ' ')
                value.remove_prefix(1);
            while (!value.empty() && value.back() == ' ')
                value.remove_suffix(1);
            std::string_view digits = value;
            if (!digits.empty() && (digits[0] == '-' || digits[0] == '+'))
                digits.remove_prefix(1);
            bool bDigits = !digits.empty();
            for (char c : digits)
                bDigits = bDigits && IsDigit(c);
            if (!bDigits)
                RowError("Value '%s' of column '%s' is not a whole number.", value, field.Name);
            break;
        }
        default:
            break;
        }
        if (!IsUtf8(value) && m_strRowError.IsEmpty())
            m_strRowError.Format("The value of column '%s' is not UTF-8 text.", field.Name.GetString());
        out.Value.SetString(value.data(), int(value.size()));
    }
    row.m_strDatabase = m_Def.Database;
    row.m_strTable = m_Def.Table;
    return true;
}

bool CTextFile::BuildTableDef(CDBTableDef& table)
{
    if (m_Def.GetFieldCount() == 0) {
        SetError(2);
        return false;
    }
    table.m_strDatabase = m_Def.Database;
    table.m_strName = m_Def.Table;
    table.SetFields(m_Def.GetFieldCount());
    for (int i = 0; i < m_Def.GetFieldCount(); ++i) {
        DBTableColumnInfo& column = table.m_pFields[i];
        const TextFieldInfo& field = m_Def.Fields[i];
        column.Name = field.Name;
        column.Position = i;
        column.TypeCode = field.Type < 0 ? TEXTTYPE_VARCHAR : field.Type;
        column.Length = field.Length;
        column.Decimals = field.Decimals;
        column.Attributes = 0;
    }
    return true;
}

int CTextFile::AnalyzeDelimited()
{
    const char sep = Separator();
    if (!sep) {
        SetError(3);
        return 0;
    }
    if (!OpenRead())
        return 0;
    CArray<TextFieldInfo> fields;
    std::string line;
    if (m_Def.Options & TEXTDEF_FIRST_LINE_NAMES) {
        if (ReadLine(line)) {
            CStringArray names;
            SplitLine(CString(line), names);
            for (int i = 0; i < names.GetSize(); ++i) {
                TextFieldInfo field;
                field.Name = names[i];
                fields.Add(field);
            }
        }
    }
    int nColumns = -1;
    while (m_nLines <= 100 && ReadLine(line)) {
        while (QualifierOpen(line)) {
            std::string next;
            if (!ReadLine(next))
                break;
            line += '\n';
            line += next;
        }
        const CString strLine(line);
        if (IsRestricted(strLine))
            continue;
        CStringArray values;
        CArray<bool> nulls;
        SplitLine(strLine, values, &nulls);
        // A line that ends with a separator has an empty last value (the
        // reader adds none for it): one value short is no mismatch then.
        const bool bTrailing = !line.empty() && line.back() == sep;
        if (nColumns < 0)
            nColumns = fields.GetSize() > 0 ? fields.GetSize() : values.GetSize();
        if (values.GetSize() != nColumns && !(bTrailing && values.GetSize() + 1 == nColumns)) {
            Close();
            SetError(4);
            return 0;
        }
        for (int i = 0; i < values.GetSize(); ++i) {
            if (i >= fields.GetSize())
                fields.Add(TextFieldInfo());
            TextFieldInfo& field = fields[i];
            if (field.Name.IsEmpty())
                field.Name.Format("Field%d", i + 1);
            if (!nulls[i]) {
                const int t = GuessType(values[i]);
                // A column keeps the widest type its values need.
                if (field.Type < 0 || field.Type == t)
                    field.Type = t;
                else if ((field.Type == TEXTTYPE_INTEGER && t == TEXTTYPE_DECIMAL) ||
                         (field.Type == TEXTTYPE_DECIMAL && t == TEXTTYPE_INTEGER))
                    field.Type = TEXTTYPE_DECIMAL;
                else if (t == TEXTTYPE_MEMO || field.Type == TEXTTYPE_MEMO)
                    field.Type = TEXTTYPE_MEMO;
                else
                    field.Type = TEXTTYPE_VARCHAR;
                if (field.Type == TEXTTYPE_DECIMAL && IsDecimal(values[i]) > field.Decimals)
                    field.Decimals = IsDecimal(values[i]);
            }
            field.Length = std::max(field.Length, Utf8Length(values[i]));
        }
    }
    Close();
    for (int i = 0; i < fields.GetSize(); ++i)
        if (fields[i].Type < 0)
            fields[i].Type = TEXTTYPE_VARCHAR;
    if (fields.GetSize() > 0)
        m_Def.Fields = fields;
    return fields.GetSize();
}

bool CTextFile::AnalyzeFixed()
{
    if (!OpenRead())
        return false;
    const int nFields = m_Def.GetFieldCount();
    auto cut = [&](const CString& strLine, int i, bool bSample) {
        TextFieldInfo& field = m_Def.Fields[i];
        const int nLineLength = Utf8Length(strLine);
        if (i == nFields - 1) {
            const int nRest = nLineLength - field.Start;
            field.Length = bSample ? std::max(field.Length, nRest) : nRest;
        } else if (field.Length == 0) {
            field.Length = m_Def.Fields[i + 1].Start - field.Start;
        }
        CString strValue = Utf8Mid(strLine, field.Start, field.Length);
        strValue.Trim();
        return strValue;
    };
    std::string line;
    if ((m_Def.Options & TEXTDEF_FIRST_LINE_NAMES) && ReadLine(line)) {
        for (int i = 0; i < nFields; ++i)
            m_Def.Fields[i].Name = cut(CString(line), i, false);
    }
    while (m_nLines <= 100 && ReadLine(line)) {
        const CString strLine(line);
        if (IsRestricted(strLine))
            continue;
        for (int i = 0; i < nFields; ++i) {
            const CString strValue = cut(strLine, i, true);
            TextFieldInfo& field = m_Def.Fields[i];
            if (field.Name.IsEmpty())
                field.Name.Format("Field%d", i + 1);
            if (strValue.IsEmpty())
                continue;
            const int t = GuessType(strValue);
            if (field.Type == -1 || field.Type == t)
                field.Type = t;
            else if ((field.Type == TEXTTYPE_INTEGER && t == TEXTTYPE_DECIMAL) ||
                     (field.Type == TEXTTYPE_DECIMAL && t == TEXTTYPE_INTEGER))
                field.Type = TEXTTYPE_DECIMAL;
            else
                field.Type = TEXTTYPE_VARCHAR;
            // The decimals the values show, so that none is rounded away.
            if (field.Type == TEXTTYPE_DECIMAL && IsDecimal(strValue) > field.Decimals)
                field.Decimals = IsDecimal(strValue);
        }
    }
    Close();
    for (int i = 0; i < nFields; ++i) {
        m_Def.Fields[i].Start += 1;
        if (m_Def.Fields[i].Type < 0)
            m_Def.Fields[i].Type = TEXTTYPE_VARCHAR;
    }
    return true;
}

void CTextFile::WriteLine(const CString& strText)
{
    if (!m_pFile)
        return;
    std::fwrite(strText.GetString(), 1, size_t(strText.GetLength()), m_pFile);
    std::fputc('\n', m_pFile);
}

bool CTextFile::WriteField(const CString& strValue)
{
    if (!m_pFile || !(m_Def.Options & TEXTDEF_DELIMITED))
        return false;
    std::fwrite(strValue.GetString(), 1, size_t(strValue.GetLength()), m_pFile);
    const char sep = Separator();
    if (sep)
        std::fputc(sep, m_pFile);
    return true;
}

void CTextFile::EndLine()
{
    if (m_pFile)
        std::fputc('\n', m_pFile);
}

bool CTextFile::WriteRow(const CDBRSetRow& row)
{
    if (!(m_Def.Options & TEXTDEF_DELIMITED)) {
        const int nFields = std::min(row.GetFieldCount(), m_Def.GetFieldCount());
        if (nFields == 0) {
            WriteLine(CString());
            return true;
        }
        std::string line;
        for (int i = 0; i < nFields; ++i) {
            const TextFieldInfo& field = m_Def.Fields[i];
            const DBRSetFieldInfo& value = row.m_pFields[i];
            CString strValue = (value.Flags & DBFIELD_NULL) ? CString() : value.Value;
            strValue.Replace('\n', ' ');
            strValue.Replace('\r', ' ');
            int nWidth = Utf8Length(strValue);
            if ((field.Type == TEXTTYPE_DECIMAL || field.Type == TEXTTYPE_INTEGER) && nWidth < field.Length) {
                strValue = CString(' ', field.Length - nWidth) + strValue;
                nWidth = field.Length;
            }
            if (nWidth > field.Length) {
                strValue = Utf8Mid(strValue, 0, field.Length);
                nWidth = field.Length;
            }
            // Pad the line (in characters) up to the field's start.
            const int nLineWidth = Utf8Length(CString(line));
            if (nLineWidth < field.Start)
                line.append(size_t(field.Start - nLineWidth), ' ');
            line += strValue.str();
            line.append(size_t(field.Length - nWidth), ' ');
        }
        const TextFieldInfo& last = m_Def.Fields[nFields - 1];
        const int nTotal = last.Start + last.Length;
        const int nLineWidth = Utf8Length(CString(line));
        if (nLineWidth < nTotal)
            line.append(size_t(nTotal - nLineWidth), ' ');
        WriteLine(CString(line));
        return true;
    }
    const char q = Qualifier();
    const char sep = Separator();
    const bool bEscape = (m_Def.Options & TEXTDEF_ESCAPE_ON_WRITE) && !q;
    std::string& line = m_Line;
    line.clear();
    for (int i = 0; i < row.GetFieldCount(); ++i) {
        const DBRSetFieldInfo& value = row.m_pFields[i];
        if (!(value.Flags & DBFIELD_NULL)) {
            const std::string_view text =
                bEscape ? std::string_view() : std::string_view(value.Value.GetString(), size_t(value.Value.GetLength()));
            const bool bNumber = value.TypeCode == TEXTTYPE_DECIMAL || value.TypeCode == TEXTTYPE_INTEGER;
            if (bEscape) {
                line += EscapeValue(value.Value).str();
            } else if (q && !bNumber) {
                // Each qualifier inside the text is doubled; the runs between go in whole.
                line += q;
                std::string_view rest = text;
                for (size_t nAt; (nAt = rest.find(q)) != std::string_view::npos; rest.remove_prefix(nAt + 1)) {
                    line.append(rest.data(), nAt + 1);
                    line += q;
                }
                line += rest;
                line += q;
            } else {
                line += text;
            }
        }
        if (sep)
            line += sep;
    }
    line += '\n';
    if (m_pFile)
        std::fwrite(line.data(), 1, line.size(), m_pFile);
    return true;
}
