// Calendar arithmetic for the calendar and the date and time picker: dates
// as day numbers (days since 1970-01-01, proleptic Gregorian), months as
// year * 12 + month - 1, and the conversions to and from SYSTEMTIME.
#pragma once

#include "base/Time.h"

#include <string>

namespace controls::dates {

long long DayNumber(int year, int month, int day);
long long DayNumber(const SYSTEMTIME& st);
void FromDayNumber(long long n, int& year, int& month, int& day);
// A SYSTEMTIME of the day, keeping the time of day of `timeOf` when given.
SYSTEMTIME ToSystemTime(long long n, const SYSTEMTIME* timeOf = nullptr);
// 0 Sunday .. 6 Saturday.
int Weekday(long long n);
int DaysInMonth(int year, int month);
bool Valid(const SYSTEMTIME& st);
// Whether the time of day fields make sense.
bool ValidTime(const SYSTEMTIME& st);

inline int MonthIndex(int year, int month) { return year * 12 + month - 1; }
inline int YearOf(int index) { return index / 12; }
inline int MonthOf(int index) { return index % 12 + 1; }

// The ISO 8601 week of the day.
int IsoWeek(long long n);

// The locale's names: month 1..12, weekday 0 Sunday..6.
std::string MonthName(int month, bool abbreviated = false);
std::string DayName(int weekday, bool abbreviated = false);
// The locale's first day of the week: 0 Monday .. 6 Sunday.
int LocaleFirstDay();

// Today by the UI clock's wall date.
SYSTEMTIME Today();

} // namespace controls::dates
