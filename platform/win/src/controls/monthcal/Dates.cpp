#include "controls/monthcal/Dates.h"

#include "base/Locale.h"

#include <cstdlib>

namespace controls::dates {

long long DayNumber(int year, int month, int day)
{
    // Days from the civil calendar, counted in 400-year eras from March 1st.
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long DayNumber(const SYSTEMTIME& st)
{
    return DayNumber(st.wYear, st.wMonth, st.wDay);
}

void FromDayNumber(long long n, int& year, int& month, int& day)
{
    n += 719468;
    const long long era = (n >= 0 ? n : n - 146096) / 146097;
    const long long doe = n - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

SYSTEMTIME ToSystemTime(long long n, const SYSTEMTIME* timeOf)
{
    SYSTEMTIME st{};
    if (timeOf)
        st = *timeOf;
    int y, m, d;
    FromDayNumber(n, y, m, d);
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    st.wDayOfWeek = static_cast<WORD>(Weekday(n));
    return st;
}

int Weekday(long long n)
{
    // 1970-01-01 was a Thursday.
    long long w = (n + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int DaysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool Valid(const SYSTEMTIME& st)
{
    return st.wYear >= 1601 && st.wYear <= 9999 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 &&
           st.wDay <= DaysInMonth(st.wYear, st.wMonth);
}

bool ValidTime(const SYSTEMTIME& st)
{
    return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

int IsoWeek(long long n)
{
    // The week holding the Thursday of this day's week.
    const int wd = (Weekday(n) + 6) % 7;  // 0 Monday
    const long long thursday = n - wd + 3;
    int y, m, d;
    FromDayNumber(thursday, y, m, d);
    return static_cast<int>((thursday - DayNumber(y, 1, 1)) / 7 + 1);
}

namespace {

std::string Info(LCTYPE type, const char* fallback)
{
    char buf[80] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, sizeof buf) <= 1)
        return fallback;
    return buf;
}

} // namespace

std::string MonthName(int month, bool abbreviated)
{
    static const char* full[12] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    static const char* shortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12)
        return {};
    const LCTYPE base = abbreviated ? LOCALE_SABBREVMONTHNAME1 : LOCALE_SMONTHNAME1;
    return Info(base + static_cast<LCTYPE>(month - 1), abbreviated ? shortNames[month - 1] : full[month - 1]);
}

std::string DayName(int weekday, bool abbreviated)
{
    static const char* full[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* shortNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    if (weekday < 0 || weekday > 6)
        return {};
    // The locale numbers its day names from Monday.
    const int fromMonday = (weekday + 6) % 7;
    const LCTYPE base = abbreviated ? LOCALE_SABBREVDAYNAME1 : LOCALE_SDAYNAME1;
    return Info(base + static_cast<LCTYPE>(fromMonday), abbreviated ? shortNames[weekday] : full[weekday]);
}

int LocaleFirstDay()
{
    std::string v = Info(LOCALE_IFIRSTDAYOFWEEK, "6");
    int d = std::atoi(v.c_str());
    return d >= 0 && d <= 6 ? d : 6;
}

SYSTEMTIME Today()
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    st.wHour = st.wMinute = st.wSecond = st.wMilliseconds = 0;
    return st;
}

} // namespace controls::dates
