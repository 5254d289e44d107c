#include "base/Currency.h"
#include "base/Variant.h"
#include "LocaleInternal.h"
#include "NumberText.h"

#include <cstdint>

using base_number::int128;

namespace {

constexpr int128 kMinCy = INT64_MIN;
constexpr int128 kMaxCy = INT64_MAX;

COleCurrency fromWide(int128 value)
{
    COleCurrency result;
    if (value < kMinCy || value > kMaxCy) {
        result.m_cur.int64 = 0;
        result.m_status = COleCurrency::invalid;
    } else {
        result.m_cur.int64 = int64_t(value);
    }
    return result;
}

COleCurrency withStatus(COleCurrency::CurrencyStatus status)
{
    COleCurrency result;
    result.m_status = status;
    return result;
}

// Invalid wins over null, as with the date classes.
bool eitherNotValid(const COleCurrency& a, const COleCurrency& b, COleCurrency& result)
{
    if (a.m_status == COleCurrency::invalid || b.m_status == COleCurrency::invalid) {
        result = withStatus(COleCurrency::invalid);
        return true;
    }
    if (a.m_status == COleCurrency::null || b.m_status == COleCurrency::null) {
        result = withStatus(COleCurrency::null);
        return true;
    }
    return false;
}

} // namespace

COleCurrency::COleCurrency(LONGLONG nUnits, LONG nFractionalUnits) : m_status(valid)
{
    m_cur.int64 = 0;
    SetCurrency(nUnits, nFractionalUnits);
}

COleCurrency::COleCurrency(const tagVARIANT& varSrc) : m_status(valid)
{
    m_cur.int64 = 0;
    *this = varSrc;
}

COleCurrency& COleCurrency::operator=(CURRENCY cySrc)
{
    m_cur = cySrc;
    m_status = valid;
    return *this;
}

COleCurrency& COleCurrency::operator=(const tagVARIANT& varSrc)
{
    if (varSrc.vt == VT_NULL) {
        m_cur.int64 = 0;
        m_status = null;
        return *this;
    }
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &varSrc, 0, VT_CY))) {
        m_cur = converted.cyVal;
        m_status = valid;
    } else {
        m_cur.int64 = 0;
        m_status = invalid;
    }
    VariantClear(&converted);
    return *this;
}

void COleCurrency::SetCurrency(LONGLONG nUnits, LONG nFractionalUnits)
{
    *this = fromWide(int128(nUnits) * 10000 + nFractionalUnits);
}

CString COleCurrency::Format(DWORD, LCID lcid) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid currency");
    std::shared_ptr<const LocaleSettings> ls = base_locale::settingsOrUser(lcid);
    return CString(base_number::scaledToText(m_cur.int64, 4, ls->sDecimal));
}

BOOL COleCurrency::ParseCurrency(LPCTSTR lpszCurrency, DWORD, LCID lcid)
{
    m_cur.int64 = 0;
    if (!lpszCurrency) {
        m_status = null;
        return TRUE;
    }
    std::shared_ptr<const LocaleSettings> ls = base_locale::settingsOrUser(lcid);
    base_number::ParsedNumber n;
    int128 value;
    if (!base_number::parseNumber(lpszCurrency, *ls, n) || !base_number::toScaledInteger(n, 4, kMinCy, kMaxCy, value)) {
        m_status = invalid;
        return FALSE;
    }
    m_cur.int64 = int64_t(value);
    m_status = valid;
    return TRUE;
}

COleCurrency COleCurrency::operator+(const COleCurrency& cur) const
{
    COleCurrency result;
    if (eitherNotValid(*this, cur, result))
        return result;
    return fromWide(int128(m_cur.int64) + cur.m_cur.int64);
}

COleCurrency COleCurrency::operator-(const COleCurrency& cur) const
{
    COleCurrency result;
    if (eitherNotValid(*this, cur, result))
        return result;
    return fromWide(int128(m_cur.int64) - cur.m_cur.int64);
}

COleCurrency COleCurrency::operator-() const
{
    if (m_status != valid)
        return *this;
    return fromWide(-int128(m_cur.int64));
}

COleCurrency COleCurrency::operator*(long nOperand) const
{
    if (m_status != valid)
        return *this;
    return fromWide(int128(m_cur.int64) * nOperand);
}

COleCurrency COleCurrency::operator/(long nOperand) const
{
    if (m_status != valid)
        return *this;
    if (nOperand == 0)
        return withStatus(invalid);
    const int128 a = m_cur.int64, b = nOperand;
    int128 q = a / b;
    const int128 r = a % b;
    // Half to even on the remainder, the rounding money conversions use.
    const int128 twiceR = (r < 0 ? -r : r) * 2, absB = b < 0 ? -b : b;
    if (twiceR > absB || (twiceR == absB && (q & 1)))
        q += ((a < 0) != (b < 0)) ? -1 : 1;
    return fromWide(q);
}

bool COleCurrency::operator==(const COleCurrency& cur) const
{
    return m_status == cur.m_status && (m_status != valid || m_cur.int64 == cur.m_cur.int64);
}
