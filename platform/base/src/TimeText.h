// The "%"-code formatters behind CTime::Format, COleDateTime::Format(LPCTSTR)
// and the two span classes. Private to the library.
#pragma once

#include "base/String.h"

#include <cstdint>

namespace base_time {

// One moment as a calendar shows it.
struct CivilTime {
    int64_t year = 1970;
    int month = 1;       // 1..12
    int day = 1;         // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;     // 0 = Sunday
    int yearDay = 1;     // 1 = January 1st
    bool hasZone = false;
    long utcOffset = 0;  // seconds east of UTC
    char zoneName[16] = "";  // abbreviation, such as "CET"
};

// The C run-time's strftime codes, as the framework's time classes take them:
// a A b B c d H I j m M p S U w W x X y Y z Z %% and the C99 additions
// C D e F g G h n r R t T u V. A '#' after the '%' drops leading zeros from
// numbers and gives the long forms of %c and %x. The names and the %c %x %X
// layouts are those of the C run-time's default locale (English, month first),
// not of the user's locale: text formatted this way is stable across machines,
// which is what callers of these formats rely on (file names, logs, SQL).
CString formatTimeCodes(const char* pszFormat, const CivilTime& t);

// The span codes: %D days, %H hours, %M minutes, %S seconds and %%.
CString formatSpanCodes(const char* pszFormat, int64_t days, long hours, long minutes, long seconds);

CivilTime civilFromUnix(int64_t unixSeconds, bool local);

} // namespace base_time
