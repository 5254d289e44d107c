// Day arithmetic on the proleptic Gregorian calendar, shared by the time and
// date classes and the locale's date pictures. Private to the library.
//
// Days are counted from 1970-01-01 (day 0), backwards as negative numbers, so
// that every calendar date the program can hold (years 1 to 30827) has one
// day number and the difference of two dates is a plain subtraction.
#pragma once

#include <cstdint>

namespace base_calendar {

inline bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int daysInMonth(int64_t y, int m)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return (m == 2 && isLeapYear(y)) ? 29 : kDays[m - 1];
}

inline bool isValidDate(int64_t y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m); }

// The era arithmetic works on 400-year cycles, which repeat exactly (146097
// days), so no table and no loop is needed in either direction.
inline int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

inline void civilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// 0 = Sunday; 1970-01-01 was a Thursday.
inline int weekdayFromDays(int64_t z) { return int(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6); }

// 1 = January 1st.
inline int dayOfYear(int64_t y, int m, int d) { return int(daysFromCivil(y, m, d) - daysFromCivil(y, 1, 1)) + 1; }

// Floor division and remainder, for splitting negative second counts.
inline int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

} // namespace base_calendar
