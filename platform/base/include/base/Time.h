// Time: the kernel's clock records and the framework's CTime and CTimeSpan.
//
// SYSTEMTIME is a calendar date and time of day; FILETIME counts 100 ns ticks
// since 1601-01-01 00:00 UTC. The conversions between them work on any date
// from 1601 to 30827, the range the records can hold.
//
// CTime is one moment, held as seconds since 1970-01-01 00:00 UTC (time_t is
// 64 bits here, so dates before 1970 and after 2038 work); its calendar
// accessors answer in local time, the Gmt ones in UTC. A constructor given a
// calendar date that does not exist (February 30th, hour 24...) yields the
// time -1, which callers can test with GetTime() == -1.
//
// CTimeSpan is a signed number of seconds.
#pragma once

#include "base/String.h"

#include <ctime>

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 = January
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
typedef SYSTEMTIME* PSYSTEMTIME;

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;
typedef FILETIME* PFILETIME;

void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime);

// Fails with ERROR_INVALID_PARAMETER for a field out of range; wDayOfWeek is
// ignored on the way in and filled in on the way out.
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);

// Local file times shift by the offset from UTC in force at that moment
// (daylight saving time included), so a summer file shown in winter keeps the
// hour its owner saw when writing it.
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime);

// -1, 0 or 1.
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);

// Between FILETIME and the system's clock (for file dates from stat()).
FILETIME FileTimeFromUnixTime(time_t seconds, long nanoseconds = 0);
time_t UnixTimeFromFileTime(const FILETIME& ft);

class CTimeSpan {
public:
    CTimeSpan() noexcept : m_timeSpan(0) {}
    CTimeSpan(time_t seconds) noexcept : m_timeSpan(seconds) {}
    CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept;

    // Each part keeps the sign of the whole span: -90 seconds is
    // 0 days, -1 minute and -30 seconds.
    LONGLONG GetDays() const { return m_timeSpan / 86400; }
    LONG GetHours() const { return LONG(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalHours() const { return m_timeSpan / 3600; }
    LONG GetMinutes() const { return LONG(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalMinutes() const { return m_timeSpan / 60; }
    LONG GetSeconds() const { return LONG(GetTotalSeconds() - GetTotalMinutes() * 60); }
    LONGLONG GetTotalSeconds() const { return m_timeSpan; }
    time_t GetTimeSpan() const { return m_timeSpan; }

    // %D total days, %H hours within the day (00-23), %M minutes (00-59),
    // %S seconds (00-59), %% a percent sign. %H never counts past 23: a span
    // of a day or more formatted as "%H:%M:%S" loses its whole days (26 hours
    // show as "02:00:00"), so such spans need "%D %H:%M:%S" or GetTotalHours().
    // A negative span prints each part with its minus sign ("-1:-30").
    CString Format(LPCTSTR pFormat) const;
    CString Format(UINT nFormatID) const;

    CTimeSpan operator+(CTimeSpan span) const { return CTimeSpan(m_timeSpan + span.m_timeSpan); }
    CTimeSpan operator-(CTimeSpan span) const { return CTimeSpan(m_timeSpan - span.m_timeSpan); }
    CTimeSpan operator-() const { return CTimeSpan(-m_timeSpan); }
    CTimeSpan& operator+=(CTimeSpan span) { m_timeSpan += span.m_timeSpan; return *this; }
    CTimeSpan& operator-=(CTimeSpan span) { m_timeSpan -= span.m_timeSpan; return *this; }
    bool operator==(CTimeSpan span) const { return m_timeSpan == span.m_timeSpan; }
    bool operator!=(CTimeSpan span) const { return m_timeSpan != span.m_timeSpan; }
    bool operator<(CTimeSpan span) const { return m_timeSpan < span.m_timeSpan; }
    bool operator>(CTimeSpan span) const { return m_timeSpan > span.m_timeSpan; }
    bool operator<=(CTimeSpan span) const { return m_timeSpan <= span.m_timeSpan; }
    bool operator>=(CTimeSpan span) const { return m_timeSpan >= span.m_timeSpan; }

private:
    time_t m_timeSpan;
};

class CTime {
public:
    static CTime GetCurrentTime();

    CTime() noexcept : m_time(0) {}
    CTime(time_t time) noexcept : m_time(time) {}
    // A local date and time. nDST: 0 standard time, > 0 daylight saving time,
    // < 0 whichever is in force on that date.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(WORD wDosDate, WORD wDosTime, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);  // st in local time
    CTime(const FILETIME& ft, int nDST = -1);    // ft in UTC, as files carry it

    CTime& operator=(time_t time) { m_time = time; return *this; }

    time_t GetTime() const { return m_time; }
    // Fill ptm, or a buffer of the calling thread when ptm is null; null
    // when the time cannot be broken down.
    struct tm* GetGmtTm(struct tm* ptm = nullptr) const;
    struct tm* GetLocalTm(struct tm* ptm = nullptr) const;
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;  // local time

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    // strftime codes (see the run-time's list: %Y-%m-%d %H:%M:%S, %#d for a
    // day without a leading zero, %A, %B...); names are English.
    CString Format(LPCTSTR pFormat) const;
    CString FormatGmt(LPCTSTR pFormat) const;
    CString Format(UINT nFormatID) const;
    CString FormatGmt(UINT nFormatID) const;

    CTimeSpan operator-(CTime time) const { return CTimeSpan(m_time - time.m_time); }
    CTime operator-(CTimeSpan span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime operator+(CTimeSpan span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    bool operator==(CTime time) const { return m_time == time.m_time; }
    bool operator!=(CTime time) const { return m_time != time.m_time; }
    bool operator<(CTime time) const { return m_time < time.m_time; }
    bool operator>(CTime time) const { return m_time > time.m_time; }
    bool operator<=(CTime time) const { return m_time <= time.m_time; }
    bool operator>=(CTime time) const { return m_time >= time.m_time; }

private:
    time_t m_time;
};
