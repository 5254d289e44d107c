// COleDateTime and COleDateTimeSpan: the automation date.
//
// A DATE is a double: the whole part counts days from 1899-12-30 (day 0), the
// fraction is the time of day (0.25 = 06:00). Before day 0 the whole part
// counts backwards but the fraction still runs forwards, so -1.25 is
// 1899-12-29 06:00, not 18:00, and the DATE values of that region are not in
// time order. Arithmetic and comparisons therefore convert to a continuous day
// count first; code that reads m_dt directly must do the same.
//
// The dates a COleDateTime holds run from 0100-01-01 to 9999-12-31, on the
// Gregorian calendar throughout. Calendar fields are read rounded to the
// nearest second.
//
// Parsing and the default Format() follow the user locale (Locale.h); the
// Format(LPCTSTR) codes are those of CTime::Format.
#pragma once

#include "base/Locale.h"
#include "base/String.h"
#include "base/Time.h"

typedef double DATE;

struct tagVARIANT;

// ParseDateTime and Format flags.
#define VAR_TIMEVALUEONLY ((DWORD)0x00000001)
#define VAR_DATEVALUEONLY ((DWORD)0x00000002)

// What the calendar accessors answer for a date that is not valid.
#define AFX_OLE_DATETIME_ERROR (-1)

class COleDateTimeSpan;

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    static COleDateTime GetCurrentTime();

    COleDateTime() noexcept : m_dt(0), m_status(valid) {}
    COleDateTime(DATE dtSrc);
    COleDateTime(time_t timeSrc);           // shown in local time
    COleDateTime(const SYSTEMTIME& st);     // milliseconds are dropped
    COleDateTime(const FILETIME& ft);       // a UTC file time, shown in local time
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    COleDateTime(WORD wDosDate, WORD wDosTime);
    COleDateTime(const tagVARIANT& varSrc);  // any variant that converts to VT_DATE

    COleDateTime& operator=(DATE dtSrc);
    COleDateTime& operator=(time_t timeSrc);
    COleDateTime& operator=(const SYSTEMTIME& st);
    COleDateTime& operator=(const FILETIME& ft);
    COleDateTime& operator=(const tagVARIANT& varSrc);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // 0 on success; 1, with the status invalid, when a field is out of range
    // (year 100-9999, the day within its month, hour 0-23 ...).
    int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
    int SetDate(int nYear, int nMonth, int nDay);   // at midnight
    int SetTime(int nHour, int nMin, int nSec);     // on day 0, 1899-12-30

    // AFX_OLE_DATETIME_ERROR unless the status is valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    int GetDayOfYear() const;  // 1 = January 1st

    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    operator DATE() const { return m_dt; }

    // Takes what a user types and what servers send: the locale's short date
    // ("3/5/2024", "05.03.2024"), ISO dates ("2024-03-05"), month names
    // ("March 5, 2024", "5 Mar 2024"), times ("13:04", "1:04:05 PM") and both
    // together ("2024-03-05 13:04:05", "2024-03-05T13:04:05.250+01"). Two-digit
    // years 00-29 are 2000-2029, 30-99 are 1930-1999. A date without a year is
    // in the current year; a time alone is on day 0. A zone suffix is read
    // and ignored: the wall-clock time the server wrote is kept. Fractions of a
    // second are kept in the DATE. On failure the status becomes invalid and
    // the call answers FALSE; a null pointer makes the status null.
    // VAR_DATEVALUEONLY drops the time; VAR_TIMEVALUEONLY drops the date.
    BOOL ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

    // The locale's short date and its time format, as automation shows dates:
    // the date alone when the time is midnight, the time alone on day 0.
    // "" for a null date, "Invalid DateTime" for an invalid one.
    // (DWORD and UINT are one type here, so the framework's Format(UINT
    // nFormatID) cannot exist beside this one: load the string and pass it.)
    CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
    CString Format(LPCTSTR lpszFormat) const;

    COleDateTime operator+(const COleDateTimeSpan& dateSpan) const;
    COleDateTime operator-(const COleDateTimeSpan& dateSpan) const;
    COleDateTime& operator+=(const COleDateTimeSpan& dateSpan);
    COleDateTime& operator-=(const COleDateTimeSpan& dateSpan);
    COleDateTimeSpan operator-(const COleDateTime& date) const;

    // Equal when the statuses are and, for valid dates, the moments are.
    // The ordering compares moments and is meant for valid dates.
    bool operator==(const COleDateTime& date) const;
    bool operator!=(const COleDateTime& date) const { return !(*this == date); }
    bool operator<(const COleDateTime& date) const;
    bool operator>(const COleDateTime& date) const { return date < *this; }
    bool operator<=(const COleDateTime& date) const { return !(date < *this); }
    bool operator>=(const COleDateTime& date) const { return !(*this < date); }

    DATE m_dt;
    DateTimeStatus m_status;
};

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() noexcept : m_span(0), m_status(valid) {}
    COleDateTimeSpan(double dblSpanSrc);  // in days
    COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }
    void SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs);

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
    // The parts, from the span rounded to the nearest second; each keeps the
    // sign of the whole span.
    LONG GetDays() const;
    LONG GetHours() const;
    LONG GetMinutes() const;
    LONG GetSeconds() const;

    // The codes of CTimeSpan::Format: %D %H %M %S %%.
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nID) const;

    operator double() const { return m_span; }
    COleDateTimeSpan& operator=(double dblSpanSrc);

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan operator*(double factor) const;
    COleDateTimeSpan operator/(double divisor) const;
    // Exact matches for integers, which would otherwise be as close to the
    // built-in arithmetic on operator double().
    COleDateTimeSpan operator*(int factor) const { return *this * double(factor); }
    COleDateTimeSpan operator/(int divisor) const { return *this / double(divisor); }

    bool operator==(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    double m_span;
    DateTimeSpanStatus m_status;

private:
    int64_t roundedSeconds() const;
};

// A DATE as one continuous day count (day 0 = 1899-12-30 00:00), in which
// later moments are always larger, and back.
double DateToLinearDays(DATE dt);
DATE LinearDaysToDate(double days);

// The automation conversions between DATE and SYSTEMTIME (seconds rounded,
// milliseconds dropped). FALSE for a date out of range.
BOOL SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DATE* pvtime);
BOOL VariantTimeToSystemTime(DATE vtime, LPSYSTEMTIME lpSystemTime);
