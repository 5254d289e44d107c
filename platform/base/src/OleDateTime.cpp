#include "base/OleDateTime.h"
#include "base/Variant.h"
#include "Calendar.h"
#include "LocaleInternal.h"
#include "TimeText.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The day numbers of the calendar helpers count from 1970-01-01.
const int64_t kDayZero = base_calendar::daysFromCivil(1899, 12, 30);

// 0100-01-01 00:00 and 10000-01-01 00:00 as continuous days (end exclusive).
constexpr double kFirstDay = -657434.0;
constexpr double kEndDay = 2958466.0;
// The widest span two valid dates can have, with a little room.
constexpr double kMaxSpanDays = 3615897.0;

bool linearInRange(double days) { return std::isfinite(days) && days >= kFirstDay && days < kEndDay; }

struct Fields {
    int64_t dayNumber = 0;  // days from 1899-12-30
    int64_t year = 1899;
    int month = 12, day = 30, hour = 0, minute = 0, second = 0;
    int secondOfDay = 0;
};

bool fieldsOf(DATE dt, Fields& f)
{
    const double days = DateToLinearDays(dt);
    if (!linearInRange(days))
        return false;
    const int64_t seconds = int64_t(std::floor(days * 86400.0 + 0.5));
    f.dayNumber = base_calendar::floorDiv(seconds, 86400);
    f.secondOfDay = int(seconds - f.dayNumber * 86400);
    base_calendar::civilFromDays(f.dayNumber + kDayZero, f.year, f.month, f.day);
    f.hour = f.secondOfDay / 3600;
    f.minute = f.secondOfDay / 60 % 60;
    f.second = f.secondOfDay % 60;
    return true;
}

bool validFields(int64_t y, int mo, int d, int h, int mi, int s)
{
    return y >= 100 && y <= 9999 && base_calendar::isValidDate(y, mo, d) && h >= 0 && h <= 23 && mi >= 0 &&
           mi <= 59 && s >= 0 && s <= 59;
}

DATE dateOf(int64_t y, int mo, int d, int h, int mi, double seconds)
{
    const int64_t dayNumber = base_calendar::daysFromCivil(y, mo, d) - kDayZero;
    return LinearDaysToDate(double(dayNumber) + (h * 3600 + mi * 60 + seconds) / 86400.0);
}

SYSTEMTIME systemTimeOf(const Fields& f)
{
    SYSTEMTIME st;
    st.wYear = WORD(f.year);
    st.wMonth = WORD(f.month);
    st.wDay = WORD(f.day);
    st.wDayOfWeek = WORD(base_calendar::weekdayFromDays(f.dayNumber + kDayZero));
    st.wHour = WORD(f.hour);
    st.wMinute = WORD(f.minute);
    st.wSecond = WORD(f.second);
    st.wMilliseconds = 0;
    return st;
}

const char* const kEnglishMonths[12] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
const char* const kEnglishDays[7] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

bool sameWordNoCase(const std::string& word, const char* name)
{
    return *name && strcasecmp(word.c_str(), name) == 0;
}

// A month named in full or abbreviated, in the locale's words or in English.
int monthFromName(const LocaleSettings& ls, const std::string& word)
{
    for (int i = 0; i < 12; ++i) {
        if (sameWordNoCase(word, ls.sMonthName[i]) || sameWordNoCase(word, ls.sAbbrevMonthName[i]) ||
            sameWordNoCase(word, kEnglishMonths[i]) ||
            (word.size() == 3 && strncasecmp(word.c_str(), kEnglishMonths[i], 3) == 0))
            return i + 1;
    }
    return 0;
}

bool isDayName(const LocaleSettings& ls, const std::string& word)
{
    for (int i = 0; i < 7; ++i) {
        if (sameWordNoCase(word, ls.sDayName[i]) || sameWordNoCase(word, ls.sAbbrevDayName[i]) ||
            sameWordNoCase(word, kEnglishDays[i]) ||
            (word.size() == 3 && strncasecmp(word.c_str(), kEnglishDays[i], 3) == 0))
            return true;
    }
    return false;
}

// 1 for a morning designator, 2 for an afternoon one, 0 for neither.
int markerFromWord(const LocaleSettings& ls, const std::string& word)
{
    if (sameWordNoCase(word, ls.s1159) || sameWordNoCase(word, "AM"))
        return 1;
    if (sameWordNoCase(word, ls.s2359) || sameWordNoCase(word, "PM"))
        return 2;
    return 0;
}

// The digits after a decimal point as a fraction, without the C library's
// locale-dependent number reading.
double fractionOf(const std::string& digits)
{
    double value = 0, scale = 0.1;
    for (size_t i = 0; i < digits.size() && i < 9; ++i, scale /= 10)
        value += (digits[i] - '0') * scale;
    return value;
}

// -- the date parser ----------------------------------------------------------------

struct Token {
    enum Kind { Number, Word, Sep } kind;
    std::string text;
    char sep = 0;
};

bool isLetterByte(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80; }

bool tokenize(const char* s, const LocaleSettings& ls, std::vector<Token>& out)
{
    // A locale separator outside the usual set stands for the usual one.
    const char dateSep = ls.sDate.GetLength() == 1 ? ls.sDate[0] : '/';
    const char timeSep = ls.sTime.GetLength() == 1 ? ls.sTime[0] : ':';
    for (const char* p = s; *p;) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!out.empty() && !(out.back().kind == Token::Sep && out.back().sep == ' '))
                out.push_back({Token::Sep, std::string(), ' '});
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
                ++p;
            continue;
        }
        if (c >= '0' && c <= '9') {
            const char* start = p;
            while (*p >= '0' && *p <= '9')
                ++p;
            out.push_back({Token::Number, std::string(start, p), 0});
            continue;
        }
        if (isLetterByte(c)) {
            const char* start = p;
            while (*p && isLetterByte(static_cast<unsigned char>(*p)))
                ++p;
            out.push_back({Token::Word, std::string(start, p), 0});
            continue;
        }
        char sep = char(c);
        if (!strchr("/-.,:+", sep)) {
            if (sep == timeSep)
                sep = ':';
            else if (sep == dateSep)
                sep = '/';
            else
                return false;
        }
        out.push_back({Token::Sep, std::string(), sep});
        ++p;
    }
    while (!out.empty() && out.back().kind == Token::Sep && out.back().sep == ' ')
        out.pop_back();
    return true;
}

struct DatePart {
    bool isMonthName;
    int value;
    int digits;
};

struct Parsed {
    std::vector<DatePart> date;
    bool haveTime = false;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;
    int marker = 0;
};

class DateTextParser {
public:
    DateTextParser(const std::vector<Token>& tokens, const LocaleSettings& ls) : m_t(tokens), m_ls(ls) {}

    bool parse(Parsed& out)
    {
        bool dateClosed = false;  // date parts after a time must not resume an earlier date
        while (m_i < m_t.size()) {
            const Token& t = m_t[m_i];
            if (t.kind == Token::Sep) {
                if (t.sep == ':' || t.sep == '+')
                    return false;
                ++m_i;
                continue;
            }
            if (t.kind == Token::Number) {
                if (isSep(m_i + 1, ':') || markerAt(nextNonBlank(m_i + 1))) {
                    if (out.haveTime)
                        return false;
                    if (!parseTime(out))
                        return false;
                    dateClosed = !out.date.empty();
                    continue;
                }
                if (dateClosed || t.text.size() > 9)
                    return false;
                out.date.push_back({false, std::stoi(t.text), int(t.text.size())});
                ++m_i;
                continue;
            }
            // A word: a month, a weekday, or the 'T' of an ISO date and time.
            if (const int month = monthFromName(m_ls, t.text)) {
                if (dateClosed)
                    return false;
                out.date.push_back({true, month, 0});
                ++m_i;
                continue;
            }
            if (isDayName(m_ls, t.text)) {
                ++m_i;
                continue;
            }
            if ((t.text == "T" || t.text == "t") && !out.date.empty() && !out.haveTime && m_i + 1 < m_t.size() &&
                m_t[m_i + 1].kind == Token::Number) {
                ++m_i;
                continue;
            }
            return false;
        }
        return true;
    }

private:
    bool isSep(size_t i, char c) const { return i < m_t.size() && m_t[i].kind == Token::Sep && m_t[i].sep == c; }
    bool isNumber(size_t i) const { return i < m_t.size() && m_t[i].kind == Token::Number; }
    size_t nextNonBlank(size_t i) const { return isSep(i, ' ') ? i + 1 : i; }
    bool markerAt(size_t i) const { return i < m_t.size() && m_t[i].kind == Token::Word && markerFromWord(m_ls, m_t[i].text); }

    static bool smallNumber(const Token& t, int maxDigits, int& value)
    {
        if (t.text.size() > size_t(maxDigits))
            return false;
        value = std::stoi(t.text);
        return true;
    }

    bool parseTime(Parsed& out)
    {
        out.haveTime = true;
        if (!smallNumber(m_t[m_i++], 2, out.hour))
            return false;
        if (isSep(m_i, ':')) {
            if (!isNumber(m_i + 1) || !smallNumber(m_t[m_i + 1], 2, out.minute))
                return false;
            m_i += 2;
            if (isSep(m_i, ':')) {
                if (!isNumber(m_i + 1) || !smallNumber(m_t[m_i + 1], 2, out.second))
                    return false;
                m_i += 2;
                if ((isSep(m_i, '.') || isSep(m_i, ',')) && isNumber(m_i + 1)) {
                    out.fraction = fractionOf(m_t[m_i + 1].text);
                    m_i += 2;
                }
            }
        }
        const size_t markerPos = nextNonBlank(m_i);
        if (markerAt(markerPos)) {
            out.marker = markerFromWord(m_ls, m_t[markerPos].text);
            m_i = markerPos + 1;
        }
        skipZone();
        return true;
    }

    // "Z", "UTC", "+01", "-0500", "+05:30": read and left out.
    void skipZone()
    {
        size_t i = m_i;
        if (i < m_t.size() && m_t[i].kind == Token::Word &&
            (m_t[i].text == "Z" || m_t[i].text == "UTC" || m_t[i].text == "GMT")) {
            m_i = i + 1;
            return;
        }
        if (isSep(i, ' ') && isSep(i + 1, '+'))
            ++i;
        if ((isSep(i, '+') || isSep(i, '-')) && isNumber(i + 1) &&
            (m_t[i + 1].text.size() == 2 || m_t[i + 1].text.size() == 4)) {
            i += 2;
            if (m_t[i - 1].text.size() == 2 && isSep(i, ':') && isNumber(i + 1) && m_t[i + 1].text.size() == 2)
                i += 2;
            m_i = i;
        }
    }

    const std::vector<Token>& m_t;
    const LocaleSettings& m_ls;
    size_t m_i = 0;
};

int64_t yearFromText(int value, int digits)
{
    if (digits <= 2)
        return value < 30 ? 2000 + value : 1900 + value;
    return value;
}

int64_t currentYear()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear;
}

// Day, month and year from the parts in the order the text gave them.
bool resolveDate(const std::vector<DatePart>& parts, int order, int64_t& y, int& m, int& d)
{
    std::vector<DatePart> numbers;
    int month = 0;
    for (const DatePart& p : parts) {
        if (p.isMonthName) {
            if (month)
                return false;
            month = p.value;
        } else {
            numbers.push_back(p);
        }
    }
    auto isYear = [](const DatePart& p) { return p.digits >= 3 || p.value > 31; };
    if (month) {
        m = month;
        if (numbers.size() == 1) {
            if (isYear(numbers[0])) {
                y = yearFromText(numbers[0].value, numbers[0].digits);
                d = 1;
            } else {
                y = currentYear();
                d = numbers[0].value;
            }
            return true;
        }
        if (numbers.size() != 2)
            return false;
        const bool yearFirst = isYear(numbers[0]) || (order == 2 && !isYear(numbers[1]));
        const DatePart& yp = yearFirst ? numbers[0] : numbers[1];
        d = (yearFirst ? numbers[1] : numbers[0]).value;
        y = yearFromText(yp.value, yp.digits);
        return true;
    }
    if (numbers.size() == 2) {
        if (isYear(numbers[0]) && numbers[0].digits >= 3) {
            y = yearFromText(numbers[0].value, numbers[0].digits), m = numbers[1].value, d = 1;
        } else if (numbers[1].digits >= 3) {
            m = numbers[0].value, y = yearFromText(numbers[1].value, numbers[1].digits), d = 1;
        } else {
            y = currentYear();
            const bool dayFirst = order == 1;
            d = numbers[dayFirst ? 0 : 1].value;
            m = numbers[dayFirst ? 1 : 0].value;
        }
        return true;
    }
    if (numbers.size() != 3)
        return false;
    if (numbers[0].digits >= 3 || numbers[0].value > 31)
        order = 2;
    const DatePart* py;
    switch (order) {
    case 1: d = numbers[0].value, m = numbers[1].value, py = &numbers[2]; break;
    case 2: py = &numbers[0], m = numbers[1].value, d = numbers[2].value; break;
    default: m = numbers[0].value, d = numbers[1].value, py = &numbers[2]; break;
    }
    y = yearFromText(py->value, py->digits);
    return true;
}

} // namespace

// -- DATE conversions ---------------------------------------------------------------------

double DateToLinearDays(DATE dt)
{
    if (dt >= 0)
        return dt;
    const double whole = std::trunc(dt);
    return whole - (dt - whole);  // -1.25: day -1, then a quarter day forwards
}

DATE LinearDaysToDate(double days)
{
    if (days >= 0)
        return days;
    const double whole = std::floor(days);
    const double fraction = days - whole;
    return fraction == 0 ? whole : whole - fraction;
}

BOOL SystemTimeToVariantTime(const SYSTEMTIME* lpSystemTime, DATE* pvtime)
{
    if (!lpSystemTime || !pvtime)
        return FALSE;
    const SYSTEMTIME& st = *lpSystemTime;
    if (!validFields(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond))
        return FALSE;
    *pvtime = dateOf(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return TRUE;
}

BOOL VariantTimeToSystemTime(DATE vtime, LPSYSTEMTIME lpSystemTime)
{
    Fields f;
    if (!lpSystemTime || !fieldsOf(vtime, f) || f.year > 9999)
        return FALSE;
    *lpSystemTime = systemTimeOf(f);
    return TRUE;
}

// -- COleDateTime ---------------------------------------------------------------------------

COleDateTime COleDateTime::GetCurrentTime() { return COleDateTime(::time(nullptr)); }

COleDateTime::COleDateTime(DATE dtSrc) : m_dt(0), m_status(valid) { *this = dtSrc; }
COleDateTime::COleDateTime(time_t timeSrc) : m_dt(0), m_status(valid) { *this = timeSrc; }
COleDateTime::COleDateTime(const SYSTEMTIME& st) : m_dt(0), m_status(valid) { *this = st; }
COleDateTime::COleDateTime(const FILETIME& ft) : m_dt(0), m_status(valid) { *this = ft; }
COleDateTime::COleDateTime(const tagVARIANT& varSrc) : m_dt(0), m_status(valid) { *this = varSrc; }

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime::COleDateTime(WORD wDosDate, WORD wDosTime)
{
    SetDateTime(1980 + (wDosDate >> 9), (wDosDate >> 5) & 0x0F, wDosDate & 0x1F, wDosTime >> 11,
                (wDosTime >> 5) & 0x3F, (wDosTime & 0x1F) * 2);
}

COleDateTime& COleDateTime::operator=(DATE dtSrc)
{
    m_dt = dtSrc;
    m_status = linearInRange(DateToLinearDays(dtSrc)) ? valid : invalid;
    return *this;
}

COleDateTime& COleDateTime::operator=(time_t timeSrc)
{
    struct tm tmv {};
    if (!localtime_r(&timeSrc, &tmv)) {
        m_dt = 0;
        m_status = invalid;
        return *this;
    }
    SetDateTime(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
    return *this;
}

COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st)
{
    SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return *this;
}

COleDateTime& COleDateTime::operator=(const FILETIME& ft)
{
    FILETIME local;
    SYSTEMTIME st;
    if (FileTimeToLocalFileTime(&ft, &local) && FileTimeToSystemTime(&local, &st)) {
        *this = st;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    return *this;
}

COleDateTime& COleDateTime::operator=(const tagVARIANT& varSrc)
{
    if (varSrc.vt == VT_DATE) {
        return *this = varSrc.date;
    }
    if (varSrc.vt == VT_NULL) {
        m_dt = 0;
        m_status = null;
        return *this;
    }
    VARIANT converted;
    VariantInit(&converted);
    if (SUCCEEDED(VariantChangeType(&converted, &varSrc, 0, VT_DATE))) {
        *this = converted.date;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
    VariantClear(&converted);
    return *this;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (!validFields(nYear, nMonth, nDay, nHour, nMin, nSec)) {
        m_dt = 0;
        m_status = invalid;
        return 1;
    }
    m_dt = dateOf(nYear, nMonth, nDay, nHour, nMin, nSec);
    m_status = valid;
    return 0;
}

int COleDateTime::SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
int COleDateTime::SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

namespace {

template <class Pick> int readField(const COleDateTime& dt, Pick pick)
{
    Fields f;
    if (dt.m_status != COleDateTime::valid || !fieldsOf(dt.m_dt, f))
        return AFX_OLE_DATETIME_ERROR;
    return int(pick(f));
}

} // namespace

int COleDateTime::GetYear() const { return readField(*this, [](const Fields& f) { return f.year; }); }
int COleDateTime::GetMonth() const { return readField(*this, [](const Fields& f) { return f.month; }); }
int COleDateTime::GetDay() const { return readField(*this, [](const Fields& f) { return f.day; }); }
int COleDateTime::GetHour() const { return readField(*this, [](const Fields& f) { return f.hour; }); }
int COleDateTime::GetMinute() const { return readField(*this, [](const Fields& f) { return f.minute; }); }
int COleDateTime::GetSecond() const { return readField(*this, [](const Fields& f) { return f.second; }); }

int COleDateTime::GetDayOfWeek() const
{
    return readField(*this, [](const Fields& f) { return base_calendar::weekdayFromDays(f.dayNumber + kDayZero) + 1; });
}

int COleDateTime::GetDayOfYear() const
{
    return readField(*this, [](const Fields& f) { return base_calendar::dayOfYear(f.year, f.month, f.day); });
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    return m_status == valid && VariantTimeToSystemTime(m_dt, &st);
}

BOOL COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID lcid)
{
    if (!lpszDate) {
        m_dt = 0;
        m_status = null;
        return TRUE;
    }
    m_dt = 0;
    m_status = invalid;
    std::shared_ptr<const LocaleSettings> ls = base_locale::settingsOrUser(lcid);
    std::vector<Token> tokens;
    if (!tokenize(lpszDate, *ls, tokens) || tokens.empty())
        return FALSE;
    Parsed p;
    if (!DateTextParser(tokens, *ls).parse(p))
        return FALSE;
    if (p.date.empty() && !p.haveTime)
        return FALSE;

    int64_t y = 1899;
    int mo = 12, d = 30;
    if (!p.date.empty() && !resolveDate(p.date, base_locale::dateOrderOf(ls->sShortDate), y, mo, d))
        return FALSE;
    if (p.marker) {
        if (p.hour > 12)
            return FALSE;
        if (p.marker == 1 && p.hour == 12)
            p.hour = 0;
        else if (p.marker == 2 && p.hour < 12)
            p.hour += 12;
    }
    if (!validFields(y, mo, d, p.hour, p.minute, p.second))
        return FALSE;
    if (dwFlags & VAR_DATEVALUEONLY)
        p.hour = p.minute = p.second = 0, p.fraction = 0;
    if (dwFlags & VAR_TIMEVALUEONLY)
        y = 1899, mo = 12, d = 30;
    m_dt = dateOf(y, mo, d, p.hour, p.minute, p.second + p.fraction);
    m_status = valid;
    return TRUE;
}

CString COleDateTime::Format(DWORD dwFlags, LCID lcid) const
{
    if (m_status == null)
        return CString();
    Fields f;
    if (m_status != valid || !fieldsOf(m_dt, f) || f.year > 9999)
        return CString("Invalid DateTime");
    const SYSTEMTIME st = systemTimeOf(f);
    const LCID effective = LocaleSettingsFor(lcid) ? lcid : LOCALE_USER_DEFAULT;
    bool showDate, showTime;
    if (dwFlags & VAR_DATEVALUEONLY) {
        showDate = true, showTime = false;
    } else if (dwFlags & VAR_TIMEVALUEONLY) {
        showDate = false, showTime = true;
    } else {
        showDate = f.dayNumber != 0;
        showTime = f.secondOfDay != 0 || f.dayNumber == 0;
    }
    CString text;
    if (showDate)
        text = FormatDate(effective, DATE_SHORTDATE, st);
    if (showTime) {
        if (!text.IsEmpty())
            text += ' ';
        text += FormatTime(effective, 0, st);
    }
    return text;
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const
{
    if (m_status == null)
        return CString();
    Fields f;
    if (m_status != valid || !fieldsOf(m_dt, f))
        return CString("Invalid DateTime");
    base_time::CivilTime c;
    c.year = f.year;
    c.month = f.month;
    c.day = f.day;
    c.hour = f.hour;
    c.minute = f.minute;
    c.second = f.second;
    c.weekday = base_calendar::weekdayFromDays(f.dayNumber + kDayZero);
    c.yearDay = base_calendar::dayOfYear(f.year, f.month, f.day);
    return base_time::formatTimeCodes(lpszFormat, c);
}


namespace {

template <class A, class B> int combinedStatus(const A& a, const B& b)
{
    if (a.GetStatus() == A::invalid || b.GetStatus() == B::invalid)
        return 1;
    if (a.GetStatus() == A::null || b.GetStatus() == B::null)
        return 2;
    return 0;
}

} // namespace

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& dateSpan) const
{
    COleDateTime result;
    if (const int status = combinedStatus(*this, dateSpan)) {
        result.m_status = DateTimeStatus(status);
        return result;
    }
    return COleDateTime(LinearDaysToDate(DateToLinearDays(m_dt) + dateSpan.m_span));
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& dateSpan) const { return *this + (-dateSpan); }
COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& dateSpan) { return *this = *this + dateSpan; }
COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& dateSpan) { return *this = *this - dateSpan; }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& date) const
{
    COleDateTimeSpan result;
    if (const int status = combinedStatus(*this, date)) {
        result.m_status = COleDateTimeSpan::DateTimeSpanStatus(status);
        return result;
    }
    return COleDateTimeSpan(DateToLinearDays(m_dt) - DateToLinearDays(date.m_dt));
}

bool COleDateTime::operator==(const COleDateTime& date) const
{
    if (m_status != date.m_status)
        return false;
    return m_status != valid || DateToLinearDays(m_dt) == DateToLinearDays(date.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& date) const
{
    return DateToLinearDays(m_dt) < DateToLinearDays(date.m_dt);
}

// -- COleDateTimeSpan -----------------------------------------------------------------------

COleDateTimeSpan::COleDateTimeSpan(double dblSpanSrc) : m_span(0), m_status(valid) { *this = dblSpanSrc; }

COleDateTimeSpan::COleDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    SetDateTimeSpan(lDays, nHours, nMins, nSecs);
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double dblSpanSrc)
{
    m_span = dblSpanSrc;
    m_status = (std::isfinite(dblSpanSrc) && std::fabs(dblSpanSrc) <= kMaxSpanDays) ? valid : invalid;
    return *this;
}

void COleDateTimeSpan::SetDateTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
{
    *this = double(lDays) + (double(nHours) * 3600 + double(nMins) * 60 + nSecs) / 86400.0;
}

int64_t COleDateTimeSpan::roundedSeconds() const { return std::llround(m_span * 86400.0); }

LONG COleDateTimeSpan::GetDays() const { return LONG(roundedSeconds() / 86400); }
LONG COleDateTimeSpan::GetHours() const { return LONG(roundedSeconds() / 3600 % 24); }
LONG COleDateTimeSpan::GetMinutes() const { return LONG(roundedSeconds() / 60 % 60); }
LONG COleDateTimeSpan::GetSeconds() const { return LONG(roundedSeconds() % 60); }

CString COleDateTimeSpan::Format(LPCTSTR pFormat) const
{
    if (m_status == null)
        return CString();
    if (m_status != valid)
        return CString("Invalid DateTimeSpan");
    return base_time::formatSpanCodes(pFormat, GetDays(), GetHours(), GetMinutes(), GetSeconds());
}

CString COleDateTimeSpan::Format(UINT nID) const { return Format(LoadResString(nID).GetString()); }

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    if (const int status = combinedStatus(*this, other)) {
        result.m_status = DateTimeSpanStatus(status);
        return result;
    }
    return COleDateTimeSpan(m_span + other.m_span);
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const { return *this + (-other); }

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(*this);
    result.m_span = -m_span;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator*(double factor) const
{
    if (m_status != valid)
        return *this;
    return COleDateTimeSpan(m_span * factor);
}

COleDateTimeSpan COleDateTimeSpan::operator/(double divisor) const
{
    if (m_status != valid)
        return *this;
    return COleDateTimeSpan(m_span / divisor);  // division by zero gives an invalid span
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    return m_status == other.m_status && (m_status != valid || m_span == other.m_span);
}
