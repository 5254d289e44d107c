#include "TimeText.h"
#include "Calendar.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace base_time {

namespace {

const char* const kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

void appendNumber(std::string& out, int64_t value, int width, bool dropZeros, char pad = '0')
{
    char buf[32];
    if (dropZeros)
        snprintf(buf, sizeof buf, "%lld", (long long)value);
    else if (pad == ' ')
        snprintf(buf, sizeof buf, "%*lld", width, (long long)value);
    else
        snprintf(buf, sizeof buf, "%0*lld", width, (long long)value);
    out += buf;
}

// ISO 8601 week: weeks start on Monday and week 1 holds the year's first
// Thursday, so the first days of January may belong to the previous year.
void isoWeek(const CivilTime& t, int64_t& isoYear, int& week)
{
    const int64_t days = base_calendar::daysFromCivil(t.year, t.month, t.day);
    const int mondayBased = (t.weekday + 6) % 7;  // 0 = Monday
    const int64_t thursday = days - mondayBased + 3;
    int64_t y;
    int m, d;
    base_calendar::civilFromDays(thursday, y, m, d);
    isoYear = y;
    week = int((thursday - base_calendar::daysFromCivil(y, 1, 1)) / 7 + 1);
}

void formatInto(std::string& out, const char* p, const CivilTime& t);

void formatCode(std::string& out, char code, bool alt, const CivilTime& t)
{
    const int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    switch (code) {
    case 'a': out.append(kDayNames[t.weekday], 3); break;
    case 'A': out += kDayNames[t.weekday]; break;
    case 'b':
    case 'h': out.append(kMonthNames[t.month - 1], 3); break;
    case 'B': out += kMonthNames[t.month - 1]; break;
    case 'c': formatInto(out, alt ? "%A, %B %d, %Y %H:%M:%S" : "%m/%d/%y %H:%M:%S", t); break;
    case 'C': appendNumber(out, t.year / 100, 2, alt); break;
    case 'd': appendNumber(out, t.day, 2, alt); break;
    case 'D': formatInto(out, "%m/%d/%y", t); break;
    case 'e': appendNumber(out, t.day, 2, alt, ' '); break;
    case 'F': formatInto(out, "%Y-%m-%d", t); break;
    case 'g':
    case 'G':
    case 'V': {
        int64_t isoYear;
        int week;
        isoWeek(t, isoYear, week);
        if (code == 'V')
            appendNumber(out, week, 2, alt);
        else if (code == 'g')
            appendNumber(out, base_calendar::floorMod(isoYear, 100), 2, alt);
        else
            appendNumber(out, isoYear, 1, true);
        break;
    }
    case 'H': appendNumber(out, t.hour, 2, alt); break;
    case 'I': appendNumber(out, hour12, 2, alt); break;
    case 'j': appendNumber(out, t.yearDay, 3, alt); break;
    case 'm': appendNumber(out, t.month, 2, alt); break;
    case 'M': appendNumber(out, t.minute, 2, alt); break;
    case 'n': out += '\n'; break;
    case 'p': out += t.hour < 12 ? "AM" : "PM"; break;
    case 'r': formatInto(out, "%I:%M:%S %p", t); break;
    case 'R': formatInto(out, "%H:%M", t); break;
    case 'S': appendNumber(out, t.second, 2, alt); break;
    case 't': out += '\t'; break;
    case 'T': formatInto(out, "%H:%M:%S", t); break;
    case 'u': appendNumber(out, t.weekday == 0 ? 7 : t.weekday, 1, true); break;
    case 'U': appendNumber(out, (t.yearDay - 1 + 7 - t.weekday) / 7, 2, alt); break;
    case 'w': appendNumber(out, t.weekday, 1, true); break;
    case 'W': appendNumber(out, (t.yearDay - 1 + 7 - (t.weekday + 6) % 7) / 7, 2, alt); break;
    case 'x': formatInto(out, alt ? "%A, %B %d, %Y" : "%m/%d/%y", t); break;
    case 'X': formatInto(out, "%H:%M:%S", t); break;
    case 'y': appendNumber(out, base_calendar::floorMod(t.year, 100), 2, alt); break;
    case 'Y': appendNumber(out, t.year, 1, true); break;
    case 'z':
        if (t.hasZone) {
            const long off = labs(t.utcOffset) / 60;
            char buf[32];
            snprintf(buf, sizeof buf, "%c%02ld%02ld", t.utcOffset < 0 ? '-' : '+', off / 60, off % 60);
            out += buf;
        }
        break;
    case 'Z':
        if (t.hasZone)
            out += t.zoneName;
        break;
    case '%': out += '%'; break;
    default:
        // An unknown code is kept as written, so that a typing error shows
        // in the output instead of silently eating text.
        out += '%';
        if (alt)
            out += '#';
        out += code;
        break;
    }
}

void formatInto(std::string& out, const char* p, const CivilTime& t)
{
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        bool alt = false;
        if (*p == '#') {
            alt = true;
            ++p;
        }
        if (!*p) {
            out += alt ? "%#" : "%";
            break;
        }
        formatCode(out, *p++, alt, t);
    }
}

} // namespace

CString formatTimeCodes(const char* pszFormat, const CivilTime& t)
{
    if (!pszFormat)
        return CString();
    std::string out;
    formatInto(out, pszFormat, t);
    return CString(std::string_view(out));
}

CString formatSpanCodes(const char* pszFormat, int64_t days, long hours, long minutes, long seconds)
{
    if (!pszFormat)
        return CString();
    std::string out;
    char buf[32];
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D': snprintf(buf, sizeof buf, "%lld", (long long)days); out += buf; break;
        case 'H': snprintf(buf, sizeof buf, "%02ld", hours); out += buf; break;
        case 'M': snprintf(buf, sizeof buf, "%02ld", minutes); out += buf; break;
        case 'S': snprintf(buf, sizeof buf, "%02ld", seconds); out += buf; break;
        case '%': out += '%'; break;
        case '\0': out += '%'; --p; break;
        default: out += '%'; out += *p; break;
        }
    }
    return CString(std::string_view(out));
}

CivilTime civilFromUnix(int64_t unixSeconds, bool local)
{
    CivilTime c;
    const time_t tt = time_t(unixSeconds);
    struct tm tmv {};
    if (local ? localtime_r(&tt, &tmv) != nullptr : gmtime_r(&tt, &tmv) != nullptr) {
        c.year = int64_t(tmv.tm_year) + 1900;
        c.month = tmv.tm_mon + 1;
        c.day = tmv.tm_mday;
        c.hour = tmv.tm_hour;
        c.minute = tmv.tm_min;
        c.second = tmv.tm_sec;
        c.weekday = tmv.tm_wday;
        c.yearDay = tmv.tm_yday + 1;
        c.hasZone = true;
        c.utcOffset = local ? tmv.tm_gmtoff : 0;
        snprintf(c.zoneName, sizeof c.zoneName, "%s", local ? (tmv.tm_zone ? tmv.tm_zone : "") : "UTC");
    }
    return c;
}

} // namespace base_time
