// Values as text without the locale: the same digits, points and dates
// whatever LC_NUMERIC or the user's settings say.
#include "dao/Dao.h"

#include "base/Array.h"
#include "base/Currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

template <class T> CString Shortest(T value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return CString(buffer, int(result.ptr - buffer));
}

CString DateText(double dt, bool bDate, bool bTime)
{
    COleDateTime when(dt);
    CString s;
    if (bDate && bTime)
        s.Format("%04d-%02d-%02d %02d:%02d:%02d", when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(),
                 when.GetMinute(), when.GetSecond());
    else if (bDate)
        s.Format("%04d-%02d-%02d", when.GetYear(), when.GetMonth(), when.GetDay());
    else
        s.Format("%02d:%02d:%02d", when.GetHour(), when.GetMinute(), when.GetSecond());
    return s;
}

bool HasTime(double dt)
{
    COleDateTime when(dt);
    return when.GetHour() || when.GetMinute() || when.GetSecond();
}

CString CurrencyText(LONGLONG units)
{
    const bool negative = units < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(units) : units;
    CString s;
    s.Format("%s%llu", negative ? "-" : "", magnitude / 10000);
    unsigned fraction = unsigned(magnitude % 10000);
    if (fraction) {
        CString f;
        f.Format(".%04u", fraction);
        f.TrimRight('0');
        s += f;
    }
    return s;
}

CString HexText(const VARIANT& value)
{
    CByteArray bytes;
    if (!VariantToByteArray(value, bytes))
        return CString();
    static const char digits[] = "0123456789abcdef";
    CString s;
    for (INT_PTR i = 0; i < bytes.GetSize(); ++i) {
        s.AppendChar(digits[bytes[i] >> 4]);
        s.AppendChar(digits[bytes[i] & 15]);
    }
    return s;
}

bool ParseInteger(const CString& text, LONGLONG lo, LONGLONG hi, LONGLONG& out)
{
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    if (*p == '+')
        ++p;
    auto result = std::from_chars(p, end, out);
    if (result.ec != std::errc() || result.ptr != end) {
        // "12.0" is an integer too (within the range a double holds exactly).
        double d;
        auto r2 = std::from_chars(p, end, d);
        if (result.ec == std::errc::result_out_of_range || r2.ec != std::errc() || r2.ptr != end ||
            d != std::floor(d) || std::fabs(d) > 9007199254740992.0)
            return false;
        out = LONGLONG(d);
    }
    return out >= lo && out <= hi;
}

bool ParseDouble(const CString& text, double& out)
{
    const char* p = text.GetString();
    const char* end = p + text.GetLength();
    if (*p == '+')
        ++p;
    auto result = std::from_chars(p, end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

// "-123.4567" exactly, into units of 1/10000.
bool ParseCurrency(const CString& text, LONGLONG& units)
{
    const char* p = text.GetString();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    unsigned long long whole = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
        if (whole > 922337203685477ull)
            return false;
        whole = whole * 10 + unsigned(*p++ - '0');
        ++digits;
    }
    unsigned fraction = 0;
    int places = 0;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') {
            if (places == 4) {
                if (*p != '0')
                    return false;  // more than four decimals would be rounded away
            } else {
                fraction = fraction * 10 + unsigned(*p - '0');
                ++places;
            }
            ++p;
            ++digits;
        }
    }
    if (*p || !digits)
        return false;
    while (places++ < 4)
        fraction *= 10;
    unsigned long long total = whole * 10000 + fraction;
    const unsigned long long limit = (unsigned long long)std::numeric_limits<LONGLONG>::max() + (negative ? 1 : 0);
    if (total > limit)
        return false;
    units = negative ? LONGLONG(0ull - total) : LONGLONG(total);
    return true;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" (or with a T), "HH:MM[:SS]".
bool ParseDateTime(const CString& text, double& out)
{
    int y = 1899, mo = 12, d = 30, h = 0, mi = 0, s = 0;
    const char* p = text.GetString();
    auto number = [&p](int& v, int minDigits, int maxDigits) {
        int count = 0;
        v = 0;
        while (*p >= '0' && *p <= '9' && count < maxDigits) {
            v = v * 10 + (*p++ - '0');
            ++count;
        }
        return count >= minDigits;
    };
    // The time of day from the hour's digits on, up to the end of the text.
    auto timeOfDay = [&]() {
        if (!number(h, 1, 2) || *p++ != ':' || !number(mi, 2, 2))
            return false;
        if (*p == ':') {
            ++p;
            if (!number(s, 2, 2))
                return false;
        }
        return *p == 0;
    };
    const bool hasDate = text.GetLength() >= 5 && text[4] == '-';
    if (hasDate) {
        if (!number(y, 4, 4) || *p++ != '-' || !number(mo, 1, 2) || *p++ != '-' || !number(d, 1, 2))
            return false;
        if (*p == ' ' || *p == 'T') {
            ++p;
            if (!timeOfDay())
                return false;
        } else if (*p) {
            return false;
        }
    } else if (!timeOfDay()) {
        return false;
    }
    COleDateTime when;
    if (when.SetDateTime(y, mo, d, h, mi, s) != 0 || when.GetStatus() != COleDateTime::valid)
        return false;
    out = when.m_dt;
    return true;
}

bool ParseHex(CString text, COleVariant& value)
{
    if (text.Left(2).CompareNoCase("0x") == 0)
        text = text.Mid(2);
    if (text.GetLength() % 2)
        return false;
    CByteArray bytes;
    bytes.SetSize(text.GetLength() / 2);
    for (int i = 0; i < text.GetLength(); i += 2) {
        unsigned v;
        auto r = std::from_chars(text.GetString() + i, text.GetString() + i + 2, v, 16);
        if (r.ec != std::errc() || r.ptr != text.GetString() + i + 2)
            return false;
        bytes[i / 2] = BYTE(v);
    }
    value = COleVariant(bytes);
    return true;
}

bool IsGuid(const CString& text)
{
    static const char pattern[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (text.GetLength() != int(sizeof pattern - 1))
        return false;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (pattern[i] == 'x' ? !std::isxdigit(static_cast<unsigned char>(ch)) : ch != pattern[i])
            return false;
    }
    return true;
}

// A plain decimal number: sign, digits, optional point and digits.
bool IsDecimal(const CString& text)
{
    const char* p = text.GetString();
    if (*p == '-' || *p == '+')
        ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9')
        ++p, ++digits;
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p)
            ++digits;
    return !*p && digits;
}

}  // namespace

CString DaoValueToText(const VARIANT& value, short nType)
{
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return CString();
    case VT_BOOL:
        return value.boolVal ? "1" : "0";
    case VT_UI1: {
        CString s;
        s.Format("%u", unsigned(value.bVal));
        return s;
    }
    case VT_I2: {
        CString s;
        s.Format("%d", int(value.iVal));
        return s;
    }
    case VT_I4: {
        CString s;
        s.Format("%ld", long(value.lVal));
        return s;
    }
    case VT_I8: {
        CString s;
        s.Format("%lld", (long long)value.llVal);
        return s;
    }
    case VT_R4:
        return Shortest(value.fltVal);
    case VT_R8:
        return Shortest(value.dblVal);
    case VT_CY:
        return CurrencyText(value.cyVal.int64);
    case VT_DATE:
        if (nType == dbTime)
            return DateText(value.date, false, true);
        if (nType == dbTimeStamp)
            return DateText(value.date, true, true);
        return DateText(value.date, true, HasTime(value.date));
    case VT_BSTR:
        return CString(value.bstrVal, int(SysStringByteLen(value.bstrVal)));
    default:
        if (value.vt == (VT_ARRAY | VT_UI1))
            return HexText(value);
        return VariantToString(value);
    }
}

BOOL DaoValueFromText(const CString& strText, short nType, COleVariant& value, CString* pError)
{
    const bool textual = nType == dbText || nType == dbMemo || nType == dbChar;
    if (textual) {
        value = COleVariant(strText);
        return TRUE;
    }
    CString text = strText;
    text.Trim();
    if (text.IsEmpty()) {
        value.Clear();
        value.vt = VT_NULL;
        return TRUE;
    }
    auto refuse = [&](const char* pszKind) {
        if (pError)
            pError->Format("'%s' is not %s", strText, pszKind);
        return FALSE;
    };
    LONGLONG n = 0;
    double d = 0;
    switch (nType) {
    case dbBoolean: {
        static const char* const yes[] = {"1", "-1", "true", "yes", "on"};
        static const char* const no[] = {"0", "false", "no", "off"};
        for (const char* w : yes)
            if (text.CompareNoCase(w) == 0) {
                value = COleVariant(short(VARIANT_TRUE), VT_BOOL);
                return TRUE;
            }
        for (const char* w : no)
            if (text.CompareNoCase(w) == 0) {
                value = COleVariant(short(VARIANT_FALSE), VT_BOOL);
                return TRUE;
            }
        return refuse("a Yes/No value");
    }
    case dbByte:
        if (!ParseInteger(text, 0, 255, n))
            return refuse("a byte (0 to 255)");
        value = COleVariant(BYTE(n));
        return TRUE;
    case dbInteger:
        if (!ParseInteger(text, -32768, 32767, n))
            return refuse("an integer (-32768 to 32767)");
        value = COleVariant(short(n));
        return TRUE;
    case dbLong:
        if (!ParseInteger(text, -2147483648LL, 2147483647LL, n))
            return refuse("a long integer");
        value = COleVariant(LONG(n));
        return TRUE;
    case dbBigInt:
        if (!ParseInteger(text, std::numeric_limits<LONGLONG>::min(), std::numeric_limits<LONGLONG>::max(), n))
            return refuse("a 64-bit integer");
        value = COleVariant(n, VT_I8);
        return TRUE;
    case dbCurrency: {
        CURRENCY cy;
        if (!ParseCurrency(text, cy.int64))
            return refuse("an amount of currency (at most four decimals)");
        value = COleVariant(COleCurrency(cy));
        return TRUE;
    }
    case dbSingle: {
        float f;
        const char* p = text.GetString() + (text[0] == '+');
        auto r = std::from_chars(p, text.GetString() + text.GetLength(), f);
        if (r.ec != std::errc() || r.ptr != text.GetString() + text.GetLength() || !std::isfinite(f))
            return refuse("a single-precision number");
        value = COleVariant(f);
        return TRUE;
    }
    case dbDouble:
    case dbFloat:
        if (!ParseDouble(text, d))
            return refuse("a number");
        value = COleVariant(d);
        return TRUE;
    case dbNumeric:
    case dbDecimal:
        if (!IsDecimal(text))
            return refuse("a decimal number");
        value = COleVariant(text);
        return TRUE;
    case dbDate:
    case dbTime:
    case dbTimeStamp:
        if (!ParseDateTime(text, d))
            return refuse("a date (YYYY-MM-DD HH:MM:SS)");
        value.Clear();
        value.vt = VT_DATE;
        value.date = d;
        return TRUE;
    case dbGUID:
        if (!IsGuid(text))
            return refuse("a GUID ({xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx})");
        value = COleVariant(text);
        return TRUE;
    case dbBinary:
    case dbLongBinary:
    case dbVarBinary:
        if (!ParseHex(text, value))
            return refuse("binary data in hexadecimal");
        return TRUE;
    default:
        value = COleVariant(strText);
        return TRUE;
    }
}

CString DaoTypeName(short nType)
{
    switch (nType) {
    case dbBoolean: return "Boolean";
    case dbByte: return "Byte";
    case dbInteger: return "Integer";
    case dbLong: return "Long";
    case dbCurrency: return "Currency";
    case dbSingle: return "Single";
    case dbDouble: return "Double";
    case dbDate: return "Date";
    case dbBinary: return "Binary";
    case dbText: return "Text";
    case dbLongBinary: return "LongBinary";
    case dbMemo: return "Memo";
    case dbGUID: return "GUID";
    case dbBigInt: return "BigInt";
    case dbVarBinary: return "VarBinary";
    case dbChar: return "Char";
    case dbNumeric: return "Numeric";
    case dbDecimal: return "Decimal";
    case dbFloat: return "Float";
    case dbTime: return "Time";
    case dbTimeStamp: return "Timestamp";
    default: return "Unknown";
    }
}
