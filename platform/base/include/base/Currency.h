// CURRENCY and COleCurrency: money as a 64-bit integer of ten-thousandths.
//
// Four decimal places are kept exactly; sums never drift the way doubles do.
// An operation whose result does not fit (about ±922 trillion units) or that
// involves an invalid operand gives an invalid result instead of a wrapped
// number.
#pragma once

#include "base/Locale.h"
#include "base/String.h"

union tagCY {
    struct {
        ULONG Lo;
        LONG Hi;
    };
    LONGLONG int64;
};
typedef tagCY CY;
typedef CY CURRENCY;

struct tagVARIANT;

class COleCurrency {
public:
    enum CurrencyStatus { valid = 0, invalid = 1, null = 2 };

    COleCurrency() noexcept : m_status(valid) { m_cur.int64 = 0; }
    COleCurrency(CURRENCY cySrc) noexcept : m_cur(cySrc), m_status(valid) {}
    // nFractionalUnits are ten-thousandths and carry the sign of the amount:
    // (-1, -5000) is -1.5.
    COleCurrency(LONGLONG nUnits, LONG nFractionalUnits);
    COleCurrency(const tagVARIANT& varSrc);  // any variant that converts to VT_CY

    COleCurrency& operator=(CURRENCY cySrc);
    COleCurrency& operator=(const tagVARIANT& varSrc);

    CurrencyStatus GetStatus() const { return m_status; }
    void SetStatus(CurrencyStatus status) { m_status = status; }
    void SetCurrency(LONGLONG nUnits, LONG nFractionalUnits);

    // The amount as automation writes it: no symbol, no grouping, the
    // locale's decimal separator and only the decimals needed ("-12.5").
    // "" for a null amount, "Invalid currency" for an invalid one.
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    // Takes an amount as a user types it in the locale: "$1,234.56",
    // "(12.50)", "-3", "1.234,56 €". More than four decimals are rounded half
    // to even. FALSE, with the status invalid, for anything else; a null
    // pointer makes the status null.
    BOOL ParseCurrency(LPCTSTR lpszCurrency, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    operator CURRENCY() const { return m_cur; }

    COleCurrency operator+(const COleCurrency& cur) const;
    COleCurrency operator-(const COleCurrency& cur) const;
    COleCurrency& operator+=(const COleCurrency& cur) { return *this = *this + cur; }
    COleCurrency& operator-=(const COleCurrency& cur) { return *this = *this - cur; }
    COleCurrency operator-() const;
    COleCurrency operator*(long nOperand) const;
    COleCurrency operator/(long nOperand) const;  // rounded half to even; invalid for 0
    COleCurrency& operator*=(long nOperand) { return *this = *this * nOperand; }
    COleCurrency& operator/=(long nOperand) { return *this = *this / nOperand; }

    bool operator==(const COleCurrency& cur) const;
    bool operator!=(const COleCurrency& cur) const { return !(*this == cur); }
    bool operator<(const COleCurrency& cur) const { return m_cur.int64 < cur.m_cur.int64; }
    bool operator>(const COleCurrency& cur) const { return m_cur.int64 > cur.m_cur.int64; }
    bool operator<=(const COleCurrency& cur) const { return m_cur.int64 <= cur.m_cur.int64; }
    bool operator>=(const COleCurrency& cur) const { return m_cur.int64 >= cur.m_cur.int64; }

    CURRENCY m_cur;
    CurrencyStatus m_status;
};
