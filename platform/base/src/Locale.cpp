#include "base/Locale.h"
#include "Calendar.h"
#include "LocaleInternal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// -- the built-in records ---------------------------------------------------------

namespace {

void setNames(LocaleSettings& ls, const char* const days[7], const char* const abbrevDays[7],
              const char* const months[12], const char* const abbrevMonths[12])
{
    for (int i = 0; i < 7; ++i) {
        ls.sDayName[i] = days[i];
        ls.sAbbrevDayName[i] = abbrevDays[i];
    }
    for (int i = 0; i < 12; ++i) {
        ls.sMonthName[i] = months[i];
        ls.sAbbrevMonthName[i] = abbrevMonths[i];
    }
}

const char* const kEnglishDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kEnglishAbbrevDays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kEnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
const char* const kEnglishAbbrevMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

LocaleSettings LocaleSettings::EnglishUnitedStates()
{
    LocaleSettings ls;
    ls.lcid = 0x0409;
    ls.sLanguage = "English (United States)";
    ls.sEngLanguage = "English";
    ls.sAbbrevLangName = "ENU";
    ls.sNativeLangName = "English";
    ls.sIso639LangName = "en";
    ls.sCountry = "United States";
    ls.sEngCountry = "United States";
    ls.sAbbrevCtryName = "USA";
    ls.sNativeCtryName = "United States";
    ls.sIso3166CtryName = "US";
    ls.iCountry = 1;
    ls.nAnsiCodePage = 1252;
    ls.nOemCodePage = 437;
    ls.nMacCodePage = 10000;
    ls.iMeasure = 1;
    ls.iPaperSize = 1;
    ls.sList = ",";
    ls.sDecimal = ".";
    ls.sThousand = ",";
    ls.sGrouping = "3;0";
    ls.iDigits = 2;
    ls.iLZero = 1;
    ls.iNegNumber = 1;
    ls.sPositiveSign = "";
    ls.sNegativeSign = "-";
    ls.sNativeDigits = "0123456789";
    ls.sCurrency = "$";
    ls.sIntlSymbol = "USD";
    ls.sEngCurrName = "US Dollar";
    ls.sNativeCurrName = "US Dollar";
    ls.sMonDecimalSep = ".";
    ls.sMonThousandSep = ",";
    ls.sMonGrouping = "3;0";
    ls.iCurrDigits = 2;
    ls.iIntlCurrDigits = 2;
    ls.iCurrency = 0;
    ls.iNegCurr = 0;
    ls.sDate = "/";
    ls.sTime = ":";
    ls.sShortDate = "M/d/yyyy";
    ls.sLongDate = "dddd, MMMM dd, yyyy";
    ls.sYearMonth = "MMMM, yyyy";
    ls.sTimeFormat = "h:mm:ss tt";
    ls.s1159 = "AM";
    ls.s2359 = "PM";
    setNames(ls, kEnglishDays, kEnglishAbbrevDays, kEnglishMonths, kEnglishAbbrevMonths);
    ls.iFirstDayOfWeek = 6;
    ls.iFirstWeekOfYear = 0;
    ls.iCalendarType = 1;
    return ls;
}

LocaleSettings LocaleSettings::GermanGermany()
{
    static const char* const days[7] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    static const char* const abbrevDays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    static const char* const months[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                           "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const char* const abbrevMonths[12] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    LocaleSettings ls;
    ls.lcid = 0x0407;
    ls.sLanguage = "Deutsch (Deutschland)";
    ls.sEngLanguage = "German";
    ls.sAbbrevLangName = "DEU";
    ls.sNativeLangName = "Deutsch";
    ls.sIso639LangName = "de";
    ls.sCountry = "Deutschland";
    ls.sEngCountry = "Germany";
    ls.sAbbrevCtryName = "DEU";
    ls.sNativeCtryName = "Deutschland";
    ls.sIso3166CtryName = "DE";
    ls.iCountry = 49;
    ls.nAnsiCodePage = 1252;
    ls.nOemCodePage = 850;
    ls.nMacCodePage = 10000;
    ls.iMeasure = 0;
    ls.iPaperSize = 9;
    ls.sList = ";";
    ls.sDecimal = ",";
    ls.sThousand = ".";
    ls.sGrouping = "3;0";
    ls.iDigits = 2;
    ls.iLZero = 1;
    ls.iNegNumber = 1;
    ls.sPositiveSign = "";
    ls.sNegativeSign = "-";
    ls.sNativeDigits = "0123456789";
    ls.sCurrency = "€";
    ls.sIntlSymbol = "EUR";
    ls.sEngCurrName = "Euro";
    ls.sNativeCurrName = "Euro";
    ls.sMonDecimalSep = ",";
    ls.sMonThousandSep = ".";
    ls.sMonGrouping = "3;0";
    ls.iCurrDigits = 2;
    ls.iIntlCurrDigits = 2;
    ls.iCurrency = 3;
    ls.iNegCurr = 8;
    ls.sDate = ".";
    ls.sTime = ":";
    ls.sShortDate = "dd.MM.yyyy";
    ls.sLongDate = "dddd, d. MMMM yyyy";
    ls.sYearMonth = "MMMM yyyy";
    ls.sTimeFormat = "HH:mm:ss";
    ls.s1159 = "";
    ls.s2359 = "";
    setNames(ls, days, abbrevDays, months, abbrevMonths);
    ls.iFirstDayOfWeek = 0;
    ls.iFirstWeekOfYear = 2;
    ls.iCalendarType = 1;
    return ls;
}

LocaleSettings LocaleSettings::Invariant()
{
    LocaleSettings ls = EnglishUnitedStates();
    ls.lcid = LOCALE_INVARIANT;
    ls.sLanguage = "Invariant Language (Invariant Country)";
    ls.sEngLanguage = "Invariant Language";
    ls.sAbbrevLangName = "IVL";
    ls.sNativeLangName = "Invariant Language";
    ls.sIso639LangName = "iv";
    ls.sCountry = "Invariant Country";
    ls.sEngCountry = "Invariant Country";
    ls.sAbbrevCtryName = "IVC";
    ls.sNativeCtryName = "Invariant Country";
    ls.sIso3166CtryName = "IV";
    ls.iMeasure = 0;
    ls.iPaperSize = 9;
    ls.sCurrency = "¤";
    ls.sIntlSymbol = "XDR";
    ls.sEngCurrName = "International Monetary Fund";
    ls.sNativeCurrName = "International Monetary Fund";
    ls.sShortDate = "MM/dd/yyyy";
    ls.sLongDate = "dddd, dd MMMM yyyy";
    ls.sYearMonth = "yyyy MMMM";
    ls.sTimeFormat = "HH:mm:ss";
    ls.iFirstDayOfWeek = 0;
    return ls;
}

// -- the user locale -------------------------------------------------------------

namespace {

struct LocaleRegistry {
    std::mutex mutex;
    std::shared_ptr<const LocaleSettings> user = std::make_shared<const LocaleSettings>(LocaleSettings::EnglishUnitedStates());
    const std::shared_ptr<const LocaleSettings> english =
        std::make_shared<const LocaleSettings>(LocaleSettings::EnglishUnitedStates());
    const std::shared_ptr<const LocaleSettings> german =
        std::make_shared<const LocaleSettings>(LocaleSettings::GermanGermany());
    const std::shared_ptr<const LocaleSettings> invariant =
        std::make_shared<const LocaleSettings>(LocaleSettings::Invariant());
};

LocaleRegistry& registry()
{
    static LocaleRegistry r;
    return r;
}

std::shared_ptr<const LocaleSettings> userSettings()
{
    LocaleRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.user;
}

} // namespace

LocaleSettings GetUserLocale() { return *userSettings(); }

void SetUserLocale(const LocaleSettings& settings)
{
    auto replacement = std::make_shared<const LocaleSettings>(settings);
    LocaleRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.user = std::move(replacement);
}

void ResetUserLocale() { SetUserLocale(LocaleSettings::EnglishUnitedStates()); }

std::shared_ptr<const LocaleSettings> LocaleSettingsFor(LCID Locale)
{
    std::shared_ptr<const LocaleSettings> user = userSettings();
    const LCID lcid = LANGIDFROMLCID(Locale);
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_NEUTRAL ||
        lcid == LANGIDFROMLCID(user->lcid))
        return user;
    LocaleRegistry& r = registry();
    if (lcid == LOCALE_INVARIANT)
        return r.invariant;
    if (lcid == 0x0409)
        return r.english;
    if (lcid == 0x0407)
        return r.german;
    return nullptr;
}

LCID GetUserDefaultLCID() { return userSettings()->lcid; }
LCID GetSystemDefaultLCID() { return userSettings()->lcid; }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(userSettings()->lcid); }
LANGID GetSystemDefaultLangID() { return LANGIDFROMLCID(userSettings()->lcid); }
LCID GetThreadLocale() { return userSettings()->lcid; }
BOOL IsValidLocale(LCID Locale, DWORD) { return LocaleSettingsFor(Locale) != nullptr; }

namespace base_locale {

std::shared_ptr<const LocaleSettings> settingsOrUser(LCID lcid)
{
    std::shared_ptr<const LocaleSettings> ls = LocaleSettingsFor(lcid);
    return ls ? ls : userSettings();
}

} // namespace base_locale

// -- helpers shared by the calls ---------------------------------------------------

namespace {

// Copies a result under the system's buffer rules.
int deliver(const std::string& text, LPTSTR buffer, int cch)
{
    const int needed = int(text.size()) + 1;
    if (cch < 0 || (cch > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (cch == 0)
        return needed;
    if (cch < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    memcpy(buffer, text.c_str(), size_t(needed));
    return needed;
}

std::shared_ptr<const LocaleSettings> settingsOrFail(LCID Locale)
{
    std::shared_ptr<const LocaleSettings> ls = LocaleSettingsFor(Locale);
    if (!ls)
        SetLastError(ERROR_INVALID_PARAMETER);
    return ls;
}

// The picture letters outside quotes, for the values read from pictures.
std::string pictureLetters(const CString& picture)
{
    std::string out;
    bool quoted = false;
    for (const char* p = picture; *p; ++p) {
        if (*p == '\'')
            quoted = !quoted;
        else if (!quoted)
            out += *p;
    }
    return out;
}

int runLength(const std::string& letters, char ch)
{
    const size_t at = letters.find(ch);
    if (at == std::string::npos)
        return 0;
    size_t end = at;
    while (end < letters.size() && letters[end] == ch)
        ++end;
    return int(end - at);
}

// One 16-entry table says where a negative amount's sign, symbol and space go
// (LOCALE_INEGCURR order): does the symbol come first, is there a space, and
// where is the sign (0 parentheses, 1 before all, 2 after all, 3 just before
// the symbol, 4 just after it).
struct NegCurrLayout {
    int symPrecedes;
    int sepBySpace;
    int signPosn;
};
const NegCurrLayout kNegCurr[16] = {{1, 0, 0}, {1, 0, 1}, {1, 0, 4}, {1, 0, 2}, {0, 0, 0}, {0, 0, 1},
                                    {0, 0, 3}, {0, 0, 2}, {0, 1, 1}, {1, 1, 1}, {0, 1, 2}, {1, 1, 2},
                                    {1, 1, 4}, {0, 1, 3}, {1, 1, 0}, {0, 1, 0}};

bool numericValue(const LocaleSettings& ls, LCTYPE type, long& value)
{
    const std::string shortDate = pictureLetters(ls.sShortDate);
    const std::string longDate = pictureLetters(ls.sLongDate);
    const std::string timeFmt = pictureLetters(ls.sTimeFormat);
    const int negCurr = (ls.iNegCurr >= 0 && ls.iNegCurr < 16) ? ls.iNegCurr : 0;
    switch (type) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE: value = long(LANGIDFROMLCID(ls.lcid)); return true;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: value = ls.iCountry; return true;
    case LOCALE_IDEFAULTCODEPAGE: value = long(ls.nOemCodePage); return true;
    case LOCALE_IDEFAULTANSICODEPAGE: value = long(ls.nAnsiCodePage); return true;
    case LOCALE_IDEFAULTMACCODEPAGE: value = long(ls.nMacCodePage); return true;
    case LOCALE_IMEASURE: value = ls.iMeasure; return true;
    case LOCALE_IPAPERSIZE: value = ls.iPaperSize; return true;
    case LOCALE_IDIGITS: value = ls.iDigits; return true;
    case LOCALE_ILZERO: value = ls.iLZero; return true;
    case LOCALE_INEGNUMBER: value = ls.iNegNumber; return true;
    case LOCALE_ICURRDIGITS: value = ls.iCurrDigits; return true;
    case LOCALE_IINTLCURRDIGITS: value = ls.iIntlCurrDigits; return true;
    case LOCALE_ICURRENCY: value = ls.iCurrency; return true;
    case LOCALE_INEGCURR: value = ls.iNegCurr; return true;
    case LOCALE_IDATE: value = base_locale::dateOrderOf(ls.sShortDate); return true;
    case LOCALE_ILDATE: value = base_locale::dateOrderOf(ls.sLongDate); return true;
    case LOCALE_ITIME: value = timeFmt.find('H') != std::string::npos ? 1 : 0; return true;
    case LOCALE_ITIMEMARKPOSN: {
        const size_t marker = timeFmt.find('t');
        const size_t hour = timeFmt.find_first_of("hH");
        value = (marker != std::string::npos && hour != std::string::npos && marker < hour) ? 1 : 0;
        return true;
    }
    case LOCALE_ICENTURY: value = runLength(shortDate, 'y') >= 4 ? 1 : 0; return true;
    case LOCALE_ITLZERO: value = std::max(runLength(timeFmt, 'h'), runLength(timeFmt, 'H')) >= 2 ? 1 : 0; return true;
    case LOCALE_IDAYLZERO: value = runLength(shortDate, 'd') >= 2 ? 1 : 0; return true;
    case LOCALE_IMONLZERO: value = runLength(shortDate, 'M') >= 2 ? 1 : 0; return true;
    case LOCALE_IFIRSTDAYOFWEEK: value = ls.iFirstDayOfWeek; return true;
    case LOCALE_IFIRSTWEEKOFYEAR: value = ls.iFirstWeekOfYear; return true;
    case LOCALE_ICALENDARTYPE: value = ls.iCalendarType; return true;
    case LOCALE_IOPTIONALCALENDAR: value = 0; return true;
    case LOCALE_IPOSSIGNPOSN: value = 3; return true;
    case LOCALE_INEGSIGNPOSN: value = kNegCurr[negCurr].signPosn; return true;
    case LOCALE_IPOSSYMPRECEDES: value = (ls.iCurrency == 0 || ls.iCurrency == 2) ? 1 : 0; return true;
    case LOCALE_IPOSSEPBYSPACE: value = ls.iCurrency >= 2 ? 1 : 0; return true;
    case LOCALE_INEGSYMPRECEDES: value = kNegCurr[negCurr].symPrecedes; return true;
    case LOCALE_INEGSEPBYSPACE: value = kNegCurr[negCurr].sepBySpace; return true;
    default: return false;
    }
}

bool textValue(const LocaleSettings& ls, LCTYPE type, std::string& text)
{
    if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) {
        text = ls.sDayName[type - LOCALE_SDAYNAME1].str();
        return true;
    }
    if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) {
        text = ls.sAbbrevDayName[type - LOCALE_SABBREVDAYNAME1].str();
        return true;
    }
    if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) {
        text = ls.sMonthName[type - LOCALE_SMONTHNAME1].str();
        return true;
    }
    if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) {
        text = ls.sAbbrevMonthName[type - LOCALE_SABBREVMONTHNAME1].str();
        return true;
    }
    const CString* s = nullptr;
    switch (type) {
    case LOCALE_SLANGUAGE: s = &ls.sLanguage; break;
    case LOCALE_SENGLANGUAGE: s = &ls.sEngLanguage; break;
    case LOCALE_SABBREVLANGNAME: s = &ls.sAbbrevLangName; break;
    case LOCALE_SNATIVELANGNAME: s = &ls.sNativeLangName; break;
    case LOCALE_SISO639LANGNAME: s = &ls.sIso639LangName; break;
    case LOCALE_SCOUNTRY: s = &ls.sCountry; break;
    case LOCALE_SENGCOUNTRY: s = &ls.sEngCountry; break;
    case LOCALE_SABBREVCTRYNAME: s = &ls.sAbbrevCtryName; break;
    case LOCALE_SNATIVECTRYNAME: s = &ls.sNativeCtryName; break;
    case LOCALE_SISO3166CTRYNAME: s = &ls.sIso3166CtryName; break;
    case LOCALE_SLIST: s = &ls.sList; break;
    case LOCALE_SDECIMAL: s = &ls.sDecimal; break;
    case LOCALE_STHOUSAND: s = &ls.sThousand; break;
    case LOCALE_SGROUPING: s = &ls.sGrouping; break;
    case LOCALE_SPOSITIVESIGN: s = &ls.sPositiveSign; break;
    case LOCALE_SNEGATIVESIGN: s = &ls.sNegativeSign; break;
    case LOCALE_SNATIVEDIGITS: s = &ls.sNativeDigits; break;
    case LOCALE_SCURRENCY: s = &ls.sCurrency; break;
    case LOCALE_SINTLSYMBOL: s = &ls.sIntlSymbol; break;
    case LOCALE_SENGCURRNAME: s = &ls.sEngCurrName; break;
    case LOCALE_SNATIVECURRNAME: s = &ls.sNativeCurrName; break;
    case LOCALE_SMONDECIMALSEP: s = &ls.sMonDecimalSep; break;
    case LOCALE_SMONTHOUSANDSEP: s = &ls.sMonThousandSep; break;
    case LOCALE_SMONGROUPING: s = &ls.sMonGrouping; break;
    case LOCALE_SDATE: s = &ls.sDate; break;
    case LOCALE_STIME: s = &ls.sTime; break;
    case LOCALE_SSHORTDATE: s = &ls.sShortDate; break;
    case LOCALE_SLONGDATE: s = &ls.sLongDate; break;
    case LOCALE_SYEARMONTH: s = &ls.sYearMonth; break;
    case LOCALE_STIMEFORMAT: s = &ls.sTimeFormat; break;
    case LOCALE_S1159: s = &ls.s1159; break;
    case LOCALE_S2359: s = &ls.s2359; break;
    default: return false;
    }
    text = s->str();
    return true;
}

} // namespace

namespace base_locale {

int dateOrderOf(const CString& picture)
{
    // Only numeric days count: "dddd" is the weekday's name, which long
    // dates put first whatever their order.
    const std::string letters = pictureLetters(picture);
    size_t d = std::string::npos;
    for (size_t i = 0; i < letters.size();) {
        size_t end = i;
        while (end < letters.size() && letters[end] == letters[i])
            ++end;
        if (letters[i] == 'd' && end - i <= 2) {
            d = i;
            break;
        }
        i = end;
    }
    const size_t m = letters.find('M'), y = letters.find('y');
    if (y != std::string::npos && (m == std::string::npos || y < m) && (d == std::string::npos || y < d))
        return 2;
    if (d != std::string::npos && (m == std::string::npos || d < m))
        return 1;
    return 0;
}

} // namespace base_locale

int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData)
{
    std::shared_ptr<const LocaleSettings> ls = settingsOrFail(Locale);
    if (!ls)
        return 0;
    const bool asNumber = (LCType & LOCALE_RETURN_NUMBER) != 0;
    const LCTYPE type = LCType & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
    long number = 0;
    if (numericValue(*ls, type, number)) {
        if (asNumber) {
            // The value travels as a DWORD in the caller's buffer; the size
            // counts characters, which are bytes here.
            const int needed = int(sizeof(DWORD));
            if (cchData < 0 || (cchData > 0 && !lpLCData)) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            if (cchData == 0)
                return needed;
            if (cchData < needed) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            const DWORD dw = DWORD(number);
            memcpy(lpLCData, &dw, sizeof dw);
            return needed;
        }
        char buf[16];
        if (type == LOCALE_ILANGUAGE || type == LOCALE_IDEFAULTLANGUAGE)
            snprintf(buf, sizeof buf, "%04lx", number);
        else
            snprintf(buf, sizeof buf, "%ld", number);
        return deliver(buf, lpLCData, cchData);
    }
    std::string text;
    if (!asNumber && textValue(*ls, type, text))
        return deliver(text, lpLCData, cchData);
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
}

// -- numbers and money -----------------------------------------------------------------

namespace {

struct Grouping {
    std::vector<int> sizes;  // least significant group first
    bool repeatLast = true;
};

// NUMBERFMT packs the group sizes as decimal digits: 3 repeats groups of
// three, 32 is three then twos, a final 0 stops the repetition (30).
Grouping groupingFromNumber(UINT value)
{
    Grouping g;
    std::string digits = std::to_string(value);
    if (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        g.repeatLast = false;
    }
    for (char c : digits)
        g.sizes.push_back(c - '0');
    return g;
}

// LOCALE_SGROUPING says it the other way round: "3;0" repeats, "3" does not.
UINT groupingFromLocale(const CString& text)
{
    std::vector<int> sizes;
    for (const char* p = text; *p; ++p)
        if (*p >= '0' && *p <= '9')
            sizes.push_back(*p - '0');
    if (sizes.empty())
        return 0;
    const bool repeat = sizes.back() == 0;
    if (repeat)
        sizes.pop_back();
    UINT value = 0;
    for (int s : sizes)
        value = value * 10 + UINT(s);
    if (!repeat && value != 0)
        value *= 10;
    return value;
}

std::string groupDigits(const std::string& digits, const Grouping& g, const char* sep)
{
    if (g.sizes.empty() || !sep || !*sep)
        return digits;
    std::vector<std::string> groups;
    size_t end = digits.size();
    size_t index = 0;
    while (end > 0) {
        int size;
        if (index < g.sizes.size())
            size = g.sizes[index];
        else
            size = g.repeatLast ? g.sizes.back() : 0;
        if (size <= 0 || size_t(size) >= end) {
            groups.push_back(digits.substr(0, end));
            break;
        }
        groups.push_back(digits.substr(end - size_t(size), size_t(size)));
        end -= size_t(size);
        ++index;
    }
    std::string out;
    for (size_t i = groups.size(); i-- > 0;) {
        out += groups[i];
        if (i)
            out += sep;
    }
    return out;
}

// The magnitude of a validated number text, rounded and laid out; negative
// tells whether a sign is due (a value that rounds to zero has none).
bool formatMagnitude(const char* value, UINT numDigits, UINT leadingZero, UINT grouping, const char* decSep,
                     const char* thouSep, std::string& out, bool& negative)
{
    const char* p = value;
    negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    std::string intPart, fracPart;
    bool seenPoint = false;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9')
            (seenPoint ? fracPart : intPart) += *p;
        else if (*p == '.' && !seenPoint)
            seenPoint = true;
        else
            return false;
    }
    if (intPart.empty() && fracPart.empty())
        return false;

    // Round half away from zero at numDigits, carrying into the integer part.
    std::string digits = intPart + fracPart;
    size_t keep = intPart.size() + numDigits;
    if (digits.size() < keep)
        digits.append(keep - digits.size(), '0');
    const bool roundUp = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep);
    if (roundUp) {
        long i = long(keep) - 1;
        while (i >= 0 && digits[size_t(i)] == '9')
            digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++keep;
        }
    }
    std::string whole = digits.substr(0, keep - numDigits);
    const std::string frac = digits.substr(keep - numDigits);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos)
        negative = false;
    if (whole.empty() && (leadingZero || numDigits == 0))
        whole = "0";
    out = groupDigits(whole, groupingFromNumber(grouping), thouSep);
    if (numDigits > 0) {
        out += decSep ? decSep : "";
        out += frac;
    }
    return true;
}

bool validNumberFormat(const NUMBERFMT& f)
{
    return f.NumDigits <= 9 && f.LeadingZero <= 1 && f.NegativeOrder <= 4 && f.lpDecimalSep && f.lpThousandSep;
}

std::string numberText(const LocaleSettings& ls, const char* value, const NUMBERFMT& f, bool& ok)
{
    std::string magnitude;
    bool negative;
    ok = formatMagnitude(value, f.NumDigits, f.LeadingZero, f.Grouping, f.lpDecimalSep, f.lpThousandSep, magnitude,
                         negative);
    if (!ok || !negative)
        return magnitude;
    const std::string sign = ls.sNegativeSign.IsEmpty() ? "-" : ls.sNegativeSign.str();
    switch (f.NegativeOrder) {
    case 0: return "(" + magnitude + ")";
    case 2: return sign + " " + magnitude;
    case 3: return magnitude + sign;
    case 4: return magnitude + " " + sign;
    default: return sign + magnitude;
    }
}

std::string currencyText(const LocaleSettings& ls, const char* value, const CURRENCYFMT& f, bool& ok)
{
    std::string magnitude;
    bool negative;
    ok = formatMagnitude(value, f.NumDigits, f.LeadingZero, f.Grouping, f.lpDecimalSep, f.lpThousandSep, magnitude,
                         negative);
    if (!ok)
        return std::string();
    const std::string sym = f.lpCurrencySymbol ? f.lpCurrencySymbol : "";
    const std::string& m = magnitude;
    if (!negative) {
        switch (f.PositiveOrder) {
        case 1: return m + sym;
        case 2: return sym + " " + m;
        case 3: return m + " " + sym;
        default: return sym + m;
        }
    }
    const std::string n = ls.sNegativeSign.IsEmpty() ? "-" : ls.sNegativeSign.str();
    switch (f.NegativeOrder) {
    case 0: return "(" + sym + m + ")";
    case 1: return n + sym + m;
    case 2: return sym + n + m;
    case 3: return sym + m + n;
    case 4: return "(" + m + sym + ")";
    case 5: return n + m + sym;
    case 6: return m + n + sym;
    case 7: return m + sym + n;
    case 8: return n + m + " " + sym;
    case 9: return n + sym + " " + m;
    case 10: return m + " " + sym + n;
    case 11: return sym + " " + m + n;
    case 12: return sym + " " + n + m;
    case 13: return m + n + " " + sym;
    case 14: return "(" + sym + " " + m + ")";
    default: return "(" + m + " " + sym + ")";
    }
}

} // namespace

int GetNumberFormat(LCID Locale, DWORD dwFlags, LPCTSTR lpValue, const NUMBERFMT* lpFormat, LPTSTR lpNumberStr,
                    int cchNumber)
{
    std::shared_ptr<const LocaleSettings> ls = settingsOrFail(Locale);
    if (!ls)
        return 0;
    if ((dwFlags & ~LOCALE_NOUSEROVERRIDE) != 0 || (lpFormat && dwFlags != 0)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (!lpValue) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    NUMBERFMT f;
    if (lpFormat) {
        f = *lpFormat;
    } else {
        f.NumDigits = UINT(ls->iDigits);
        f.LeadingZero = UINT(ls->iLZero);
        f.Grouping = groupingFromLocale(ls->sGrouping);
        f.lpDecimalSep = const_cast<LPTSTR>(ls->sDecimal.GetString());
        f.lpThousandSep = const_cast<LPTSTR>(ls->sThousand.GetString());
        f.NegativeOrder = UINT(ls->iNegNumber);
    }
    if (!validNumberFormat(f)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool ok;
    const std::string text = numberText(*ls, lpValue, f, ok);
    if (!ok) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return deliver(text, lpNumberStr, cchNumber);
}

int GetCurrencyFormat(LCID Locale, DWORD dwFlags, LPCTSTR lpValue, const CURRENCYFMT* lpFormat,
                      LPTSTR lpCurrencyStr, int cchCurrency)
{
    std::shared_ptr<const LocaleSettings> ls = settingsOrFail(Locale);
    if (!ls)
        return 0;
    if ((dwFlags & ~LOCALE_NOUSEROVERRIDE) != 0 || (lpFormat && dwFlags != 0)) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (!lpValue) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CURRENCYFMT f;
    if (lpFormat) {
        f = *lpFormat;
    } else {
        f.NumDigits = UINT(ls->iCurrDigits);
        f.LeadingZero = UINT(ls->iLZero);
        f.Grouping = groupingFromLocale(ls->sMonGrouping);
        f.lpDecimalSep = const_cast<LPTSTR>(ls->sMonDecimalSep.GetString());
        f.lpThousandSep = const_cast<LPTSTR>(ls->sMonThousandSep.GetString());
        f.NegativeOrder = UINT(ls->iNegCurr);
        f.PositiveOrder = UINT(ls->iCurrency);
        f.lpCurrencySymbol = const_cast<LPTSTR>(ls->sCurrency.GetString());
    }
    if (f.NumDigits > 9 || f.LeadingZero > 1 || f.NegativeOrder > 15 || f.PositiveOrder > 3 || !f.lpDecimalSep ||
        !f.lpThousandSep || !f.lpCurrencySymbol) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool ok;
    const std::string text = currencyText(*ls, lpValue, f, ok);
    if (!ok) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return deliver(text, lpCurrencyStr, cchCurrency);
}

// -- dates and times -------------------------------------------------------------------

namespace {

bool validDate(const SYSTEMTIME& st) { return st.wYear >= 1 && base_calendar::isValidDate(st.wYear, st.wMonth, st.wDay); }
bool validTime(const SYSTEMTIME& st) { return st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000; }

void appendPadded(std::string& out, long value, int width)
{
    char buf[24];
    // Pictures pad to at most four digits; the clamp keeps the compiler sure
    // that the buffer is enough.
    snprintf(buf, sizeof buf, "%0*ld", std::clamp(width, 0, 8), value);
    out += buf;
}

// Copies a quoted literal starting at p (on the opening quote); '' inside or
// outside quotes is one quote character. Returns the position after it.
const char* copyQuoted(std::string& out, const char* p)
{
    if (p[1] == '\'') {
        out += '\'';
        return p + 2;
    }
    ++p;
    while (*p) {
        if (*p == '\'') {
            if (p[1] == '\'') {
                out += '\'';
                p += 2;
                continue;
            }
            return p + 1;
        }
        out += *p++;
    }
    return p;
}

std::string formatDatePicture(const LocaleSettings& ls, const SYSTEMTIME& st, const char* picture)
{
    std::string out;
    const int64_t days = base_calendar::daysFromCivil(st.wYear, st.wMonth, st.wDay);
    const int weekday = base_calendar::weekdayFromDays(days);  // 0 = Sunday
    const int dayIndex = (weekday + 6) % 7;                    // the names start on Monday
    for (const char* p = picture; *p;) {
        const char c = *p;
        if (c == '\'') {
            p = copyQuoted(out, p);
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y' && c != 'g') {
            out += c;
            ++p;
            continue;
        }
        int n = 0;
        while (p[n] == c)
            ++n;
        p += n;
        switch (c) {
        case 'd':
            if (n == 1)
                appendPadded(out, st.wDay, 1);
            else if (n == 2)
                appendPadded(out, st.wDay, 2);
            else
                out += (n == 3 ? ls.sAbbrevDayName[dayIndex] : ls.sDayName[dayIndex]).str();
            break;
        case 'M':
            if (n <= 2)
                appendPadded(out, st.wMonth, n);
            else
                out += (n == 3 ? ls.sAbbrevMonthName[st.wMonth - 1] : ls.sMonthName[st.wMonth - 1]).str();
            break;
        case 'y':
            if (n <= 2)
                appendPadded(out, st.wYear % 100, n);
            else
                appendPadded(out, st.wYear, 4);
            break;
        case 'g': out += "A.D."; break;
        }
    }
    return out;
}

enum class TimePart { Literal, Hour, Minute, Second, Marker };

struct TimeElement {
    TimePart part;
    std::string text;  // the literal, or the picture letters
};

std::vector<TimeElement> splitTimePicture(const char* picture)
{
    std::vector<TimeElement> elements;
    auto literal = [&](const std::string& s) {
        if (!elements.empty() && elements.back().part == TimePart::Literal)
            elements.back().text += s;
        else
            elements.push_back({TimePart::Literal, s});
    };
    for (const char* p = picture; *p;) {
        const char c = *p;
        if (c == '\'') {
            std::string quoted;
            p = copyQuoted(quoted, p);
            literal(quoted);
            continue;
        }
        TimePart part;
        switch (c) {
        case 'h':
        case 'H': part = TimePart::Hour; break;
        case 'm': part = TimePart::Minute; break;
        case 's': part = TimePart::Second; break;
        case 't': part = TimePart::Marker; break;
        default:
            literal(std::string(1, c));
            ++p;
            continue;
        }
        int n = 0;
        while (p[n] == c)
            ++n;
        elements.push_back({part, std::string(p, size_t(n))});
        p += n;
    }
    return elements;
}

// Drops each element of the part with the separator that leads up to it (or,
// for a leading element, the separator after it).
void dropTimePart(std::vector<TimeElement>& elements, TimePart part)
{
    for (size_t i = 0; i < elements.size();) {
        if (elements[i].part != part) {
            ++i;
            continue;
        }
        if (i > 0 && elements[i - 1].part == TimePart::Literal) {
            elements.erase(elements.begin() + long(i) - 1, elements.begin() + long(i) + 1);
            --i;
        } else if (i + 1 < elements.size() && elements[i + 1].part == TimePart::Literal) {
            elements.erase(elements.begin() + long(i), elements.begin() + long(i) + 2);
        } else {
            elements.erase(elements.begin() + long(i));
        }
    }
}

std::string formatTimePicture(const LocaleSettings& ls, const SYSTEMTIME& st, const char* picture, DWORD dwFlags)
{
    std::vector<TimeElement> elements = splitTimePicture(picture);
    if (dwFlags & TIME_NOMINUTESORSECONDS) {
        dropTimePart(elements, TimePart::Second);
        dropTimePart(elements, TimePart::Minute);
    } else if (dwFlags & TIME_NOSECONDS) {
        dropTimePart(elements, TimePart::Second);
    }
    if (dwFlags & TIME_NOTIMEMARKER)
        dropTimePart(elements, TimePart::Marker);

    const CString& marker = st.wHour < 12 ? ls.s1159 : ls.s2359;
    std::string out;
    for (const TimeElement& e : elements) {
        const size_t n = e.text.size();
        switch (e.part) {
        case TimePart::Literal: out += e.text; break;
        case TimePart::Hour: {
            const bool h24 = e.text[0] == 'H' || (dwFlags & TIME_FORCE24HOURFORMAT);
            const int hour = h24 ? st.wHour : (st.wHour % 12 == 0 ? 12 : st.wHour % 12);
            appendPadded(out, hour, n >= 2 ? 2 : 1);
            break;
        }
        case TimePart::Minute: appendPadded(out, st.wMinute, n >= 2 ? 2 : 1); break;
        case TimePart::Second: appendPadded(out, st.wSecond, n >= 2 ? 2 : 1); break;
        case TimePart::Marker:
            if (n == 1) {
                // The first character of the designator, whole if it is a
                // multibyte character.
                const char* m = marker;
                if (*m) {
                    int len = 1;
                    while (m[len] && (static_cast<unsigned char>(m[len]) & 0xC0) == 0x80)
                        ++len;
                    out.append(m, size_t(len));
                }
            } else {
                out += marker.str();
            }
            break;
        }
    }
    // A picture that led with the marker of an empty designator ("tt HH:mm")
    // would otherwise start with a blank.
    if (marker.IsEmpty()) {
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out.erase(0, std::min(out.find_first_not_of(' '), out.size()));
    }
    return out;
}

} // namespace

int GetDateFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCTSTR lpFormat, LPTSTR lpDateStr,
                  int cchDate)
{
    std::shared_ptr<const LocaleSettings> ls = settingsOrFail(Locale);
    if (!ls)
        return 0;
    const DWORD pictureFlags = dwFlags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
    const DWORD known = DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH | DATE_USE_ALT_CALENDAR | DATE_LTRREADING |
                        DATE_RTLREADING | LOCALE_NOUSEROVERRIDE;
    if ((dwFlags & ~known) || (pictureFlags & (pictureFlags - 1)) || (lpFormat && (pictureFlags || (dwFlags & LOCALE_NOUSEROVERRIDE)))) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    SYSTEMTIME st;
    if (lpDate) {
        st = *lpDate;
    } else {
        GetLocalTime(&st);
    }
    if (!validDate(st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char* picture = lpFormat;
    if (!picture)
        picture = (pictureFlags == DATE_LONGDATE) ? ls->sLongDate : (pictureFlags == DATE_YEARMONTH) ? ls->sYearMonth
                                                                                                     : ls->sShortDate;
    return deliver(formatDatePicture(*ls, st, picture), lpDateStr, cchDate);
}

int GetTimeFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCTSTR lpFormat, LPTSTR lpTimeStr,
                  int cchTime)
{
    std::shared_ptr<const LocaleSettings> ls = settingsOrFail(Locale);
    if (!ls)
        return 0;
    const DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT |
                        LOCALE_NOUSEROVERRIDE;
    if ((dwFlags & ~known) || (lpFormat && (dwFlags & LOCALE_NOUSEROVERRIDE))) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    SYSTEMTIME st;
    if (lpTime) {
        st = *lpTime;
    } else {
        GetLocalTime(&st);
    }
    if (!validTime(st)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return deliver(formatTimePicture(*ls, st, lpFormat ? lpFormat : ls->sTimeFormat.GetString(), dwFlags), lpTimeStr,
                   cchTime);
}

// -- returning the text ------------------------------------------------------------------

namespace {

template <class Call> CString callIntoString(Call call)
{
    const int needed = call(nullptr, 0);
    if (needed <= 0)
        return CString();
    CString s;
    char* buf = s.GetBuffer(needed);
    const int written = call(buf, needed);
    s.ReleaseBuffer(written > 0 ? written - 1 : 0);
    return s;
}

} // namespace

CString FormatDate(LCID Locale, DWORD dwFlags, const SYSTEMTIME& st, LPCTSTR lpFormat)
{
    return callIntoString([&](LPTSTR buf, int cch) { return GetDateFormat(Locale, dwFlags, &st, lpFormat, buf, cch); });
}

CString FormatTime(LCID Locale, DWORD dwFlags, const SYSTEMTIME& st, LPCTSTR lpFormat)
{
    return callIntoString([&](LPTSTR buf, int cch) { return GetTimeFormat(Locale, dwFlags, &st, lpFormat, buf, cch); });
}

CString FormatNumber(LCID Locale, LPCTSTR lpValue, const NUMBERFMT* lpFormat)
{
    return callIntoString([&](LPTSTR buf, int cch) { return GetNumberFormat(Locale, 0, lpValue, lpFormat, buf, cch); });
}
