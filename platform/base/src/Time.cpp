#include "base/Time.h"
#include "Calendar.h"
#include "TimeText.h"

#include <cstring>
#include <ctime>

namespace {

// Ticks of 100 ns between 1601-01-01 and 1970-01-01.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochTicks = 116444736000000000LL;
// FILETIME values with the top bit set are not times.
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFULL;

uint64_t ticksOf(const FILETIME& ft) { return (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

FILETIME fileTimeOf(uint64_t ticks)
{
    FILETIME ft;
    ft.dwLowDateTime = DWORD(ticks & 0xFFFFFFFFu);
    ft.dwHighDateTime = DWORD(ticks >> 32);
    return ft;
}

void fillSystemTime(SYSTEMTIME& st, const struct tm& tmv, long nanoseconds)
{
    st.wYear = WORD(tmv.tm_year + 1900);
    st.wMonth = WORD(tmv.tm_mon + 1);
    st.wDayOfWeek = WORD(tmv.tm_wday);
    st.wDay = WORD(tmv.tm_mday);
    st.wHour = WORD(tmv.tm_hour);
    st.wMinute = WORD(tmv.tm_min);
    st.wSecond = WORD(tmv.tm_sec);
    st.wMilliseconds = WORD(nanoseconds / 1000000);
}

void nowAsSystemTime(LPSYSTEMTIME lpSystemTime, bool local)
{
    if (!lpSystemTime)
        return;
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tmv {};
    if (local)
        localtime_r(&ts.tv_sec, &tmv);
    else
        gmtime_r(&ts.tv_sec, &tmv);
    fillSystemTime(*lpSystemTime, tmv, ts.tv_nsec);
}

// Seconds since 1970 of a wall-clock date taken as UTC, without the C
// library, so that every year the records hold works.
int64_t secondsOfCivil(int64_t y, int m, int d, int hh, int mm, int ss)
{
    return base_calendar::daysFromCivil(y, m, d) * 86400 + hh * 3600 + mm * 60 + ss;
}

// Local wall-clock fields to a moment; -1 for fields out of range or a moment
// the C library cannot represent.
time_t localToTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    if (nYear < 1 || !base_calendar::isValidDate(nYear, nMonth, nDay) || nHour < 0 || nHour > 23 || nMin < 0 ||
        nMin > 59 || nSec < 0 || nSec > 59)
        return time_t(-1);
    struct tm tmv {};
    tmv.tm_year = nYear - 1900;
    tmv.tm_mon = nMonth - 1;
    tmv.tm_mday = nDay;
    tmv.tm_hour = nHour;
    tmv.tm_min = nMin;
    tmv.tm_sec = nSec;
    tmv.tm_isdst = nDST < 0 ? -1 : (nDST > 0 ? 1 : 0);
    return mktime(&tmv);
}

} // namespace

// -- kernel clock calls -------------------------------------------------------

void GetLocalTime(LPSYSTEMTIME lpSystemTime) { nowAsSystemTime(lpSystemTime, true); }
void GetSystemTime(LPSYSTEMTIME lpSystemTime) { nowAsSystemTime(lpSystemTime, false); }

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime)
{
    if (!lpSystemTimeAsFileTime)
        return;
    struct timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    *lpSystemTimeAsFileTime = FileTimeFromUnixTime(ts.tv_sec, ts.tv_nsec);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime)
{
    if (!lpSystemTime || !lpFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SYSTEMTIME& st = *lpSystemTime;
    if (st.wYear < 1601 || st.wYear > 30827 || !base_calendar::isValidDate(st.wYear, st.wMonth, st.wDay) ||
        st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t seconds = secondsOfCivil(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    *lpFileTime = fileTimeOf(uint64_t(seconds * kTicksPerSecond + kUnixEpochTicks + st.wMilliseconds * 10000LL));
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime)
{
    if (!lpFileTime || !lpSystemTime || ticksOf(*lpFileTime) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t ticks = int64_t(ticksOf(*lpFileTime)) - kUnixEpochTicks;
    const int64_t seconds = base_calendar::floorDiv(ticks, kTicksPerSecond);
    const int64_t subTicks = ticks - seconds * kTicksPerSecond;
    const int64_t days = base_calendar::floorDiv(seconds, 86400);
    const int64_t secOfDay = seconds - days * 86400;
    int64_t y;
    int m, d;
    base_calendar::civilFromDays(days, y, m, d);
    SYSTEMTIME& st = *lpSystemTime;
    st.wYear = WORD(y);
    st.wMonth = WORD(m);
    st.wDay = WORD(d);
    st.wDayOfWeek = WORD(base_calendar::weekdayFromDays(days));
    st.wHour = WORD(secOfDay / 3600);
    st.wMinute = WORD(secOfDay / 60 % 60);
    st.wSecond = WORD(secOfDay % 60);
    st.wMilliseconds = WORD(subTicks / 10000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime)
{
    if (!lpFileTime || !lpLocalFileTime || ticksOf(*lpFileTime) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t ticks = int64_t(ticksOf(*lpFileTime));
    const time_t unixSeconds = time_t(base_calendar::floorDiv(ticks - kUnixEpochTicks, kTicksPerSecond));
    struct tm tmv {};
    if (!localtime_r(&unixSeconds, &tmv)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t local = ticks + int64_t(tmv.tm_gmtoff) * kTicksPerSecond;
    if (local < 0 || uint64_t(local) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpLocalFileTime = fileTimeOf(uint64_t(local));
    return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime)
{
    if (!lpLocalFileTime || !lpFileTime || ticksOf(*lpLocalFileTime) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int64_t ticks = int64_t(ticksOf(*lpLocalFileTime));
    const int64_t wallSeconds = base_calendar::floorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    const int64_t days = base_calendar::floorDiv(wallSeconds, 86400);
    const int64_t secOfDay = wallSeconds - days * 86400;
    int64_t y;
    int m, d;
    base_calendar::civilFromDays(days, y, m, d);
    struct tm tmv {};
    tmv.tm_year = int(y - 1900);
    tmv.tm_mon = m - 1;
    tmv.tm_mday = d;
    tmv.tm_hour = int(secOfDay / 3600);
    tmv.tm_min = int(secOfDay / 60 % 60);
    tmv.tm_sec = int(secOfDay % 60);
    tmv.tm_isdst = -1;
    const time_t moment = mktime(&tmv);
    const int64_t utc = ticks - (wallSeconds - int64_t(moment)) * kTicksPerSecond;
    if (utc < 0 || uint64_t(utc) > kMaxFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpFileTime = fileTimeOf(uint64_t(utc));
    return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2)
{
    const uint64_t a = ticksOf(*lpFileTime1), b = ticksOf(*lpFileTime2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

FILETIME FileTimeFromUnixTime(time_t seconds, long nanoseconds)
{
    return fileTimeOf(uint64_t(int64_t(seconds) * kTicksPerSecond + kUnixEpochTicks + nanoseconds / 100));
}

time_t UnixTimeFromFileTime(const FILETIME& ft)
{
    return time_t(base_calendar::floorDiv(int64_t(ticksOf(ft)) - kUnixEpochTicks, kTicksPerSecond));
}

// -- CTimeSpan ---------------------------------------------------------------

CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs) noexcept
    : m_timeSpan(time_t(lDays) * 86400 + time_t(nHours) * 3600 + time_t(nMins) * 60 + nSecs)
{
}

CString CTimeSpan::Format(LPCTSTR pFormat) const
{
    return base_time::formatSpanCodes(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CString CTimeSpan::Format(UINT nFormatID) const { return Format(LoadResString(nFormatID).GetString()); }

// -- CTime -------------------------------------------------------------------

CTime CTime::GetCurrentTime() { return CTime(::time(nullptr)); }

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
    : m_time(localToTime(nYear, nMonth, nDay, nHour, nMin, nSec, nDST))
{
}

CTime::CTime(WORD wDosDate, WORD wDosTime, int nDST)
    : m_time(localToTime(1980 + (wDosDate >> 9), (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
                         (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2, nDST))
{
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : m_time(localToTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST))
{
}

// A file time is a UTC moment already; going through local time, as the
// framework describes it, would only lose the hour that repeats when daylight
// saving time ends.
CTime::CTime(const FILETIME& ft, int nDST) : m_time(UnixTimeFromFileTime(ft)) {}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    static thread_local struct tm t_buffer;
    struct tm* target = ptm ? ptm : &t_buffer;
    return gmtime_r(&m_time, target);
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    static thread_local struct tm t_buffer;
    struct tm* target = ptm ? ptm : &t_buffer;
    return localtime_r(&m_time, target);
}

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    struct tm tmv {};
    if (!localtime_r(&m_time, &tmv) || tmv.tm_year + 1900 < 1601 || tmv.tm_year + 1900 > 30827)
        return FALSE;
    fillSystemTime(st, tmv, 0);
    return TRUE;
}

int CTime::GetYear() const { return int(base_time::civilFromUnix(m_time, true).year); }
int CTime::GetMonth() const { return base_time::civilFromUnix(m_time, true).month; }
int CTime::GetDay() const { return base_time::civilFromUnix(m_time, true).day; }
int CTime::GetHour() const { return base_time::civilFromUnix(m_time, true).hour; }
int CTime::GetMinute() const { return base_time::civilFromUnix(m_time, true).minute; }
int CTime::GetSecond() const { return base_time::civilFromUnix(m_time, true).second; }
int CTime::GetDayOfWeek() const { return base_time::civilFromUnix(m_time, true).weekday + 1; }

CString CTime::Format(LPCTSTR pFormat) const
{
    return base_time::formatTimeCodes(pFormat, base_time::civilFromUnix(m_time, true));
}

CString CTime::FormatGmt(LPCTSTR pFormat) const
{
    return base_time::formatTimeCodes(pFormat, base_time::civilFromUnix(m_time, false));
}

CString CTime::Format(UINT nFormatID) const { return Format(LoadResString(nFormatID).GetString()); }
CString CTime::FormatGmt(UINT nFormatID) const { return FormatGmt(LoadResString(nFormatID).GetString()); }
