// The national-language calls: locale identifiers, locale information and the
// number, currency, date and time formatters.
//
// Every answer comes from one user locale, a LocaleSettings record that starts
// as English (United States) and that tests may replace:
//
//     ScopedUserLocale german(LocaleSettings::GermanGermany());
//     ... code under test formats "05.03.2024" and "1.234,50" ...
//
// The default identifiers (LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT,
// LOCALE_NEUTRAL, the thread locale) and the record's own LCID name the user
// locale; the two built-in records are also found by their own LCIDs (0x0409,
// 0x0407), and LOCALE_INVARIANT answers the culture-neutral conventions. Any
// other LCID fails with ERROR_INVALID_PARAMETER: the program has no data for
// it, and answering with another country's conventions would be wrong.
//
// Buffers follow the system's rules: a size of 0 asks for the size needed
// (terminator included); a buffer too small makes the call return 0 with
// ERROR_INSUFFICIENT_BUFFER. Sizes count bytes of UTF-8 text.
#pragma once

#include "base/String.h"
#include "base/Time.h"

#include <memory>

typedef DWORD LCTYPE;

#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif

// -- language and locale identifiers ----------------------------------------
#define LANG_NEUTRAL 0x00
#define LANG_INVARIANT 0x7f
#define LANG_ENGLISH 0x09
#define LANG_GERMAN 0x07
#define LANG_FRENCH 0x0c
#define LANG_SPANISH 0x0a
#define LANG_ITALIAN 0x10
#define LANG_DUTCH 0x13
#define LANG_PORTUGUESE 0x16
#define LANG_RUSSIAN 0x19
#define LANG_POLISH 0x15
#define LANG_CZECH 0x05
#define LANG_JAPANESE 0x11
#define LANG_CHINESE 0x04
#define LANG_KOREAN 0x12

#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_GERMAN 0x01

#define SORT_DEFAULT 0x0

#define MAKELANGID(p, s) ((WORD)((((WORD)(s)) << 10) | (WORD)(p)))
#define PRIMARYLANGID(lgid) ((WORD)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((WORD)(lgid) >> 10)
#define MAKELCID(lgid, srtid) ((DWORD)((((DWORD)((WORD)(srtid))) << 16) | ((DWORD)((WORD)(lgid)))))
#define LANGIDFROMLCID(lcid) ((WORD)(lcid))
#define SORTIDFROMLCID(lcid) ((WORD)((((DWORD)(lcid)) >> 16) & 0xf))

#define LANG_SYSTEM_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LOCALE_SYSTEM_DEFAULT MAKELCID(LANG_SYSTEM_DEFAULT, SORT_DEFAULT)
#define LOCALE_USER_DEFAULT MAKELCID(LANG_USER_DEFAULT, SORT_DEFAULT)
#define LOCALE_NEUTRAL MAKELCID(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), SORT_DEFAULT)
#define LOCALE_INVARIANT MAKELCID(MAKELANGID(LANG_INVARIANT, SUBLANG_NEUTRAL), SORT_DEFAULT)

// -- what GetLocaleInfo answers -----------------------------------------------
#define LOCALE_NOUSEROVERRIDE 0x80000000
#define LOCALE_USE_CP_ACP 0x40000000
#define LOCALE_RETURN_NUMBER 0x20000000

#define LOCALE_ILANGUAGE 0x00000001
#define LOCALE_SLANGUAGE 0x00000002
#define LOCALE_SABBREVLANGNAME 0x00000003
#define LOCALE_SNATIVELANGNAME 0x00000004
#define LOCALE_ICOUNTRY 0x00000005
#define LOCALE_SCOUNTRY 0x00000006
#define LOCALE_SABBREVCTRYNAME 0x00000007
#define LOCALE_SNATIVECTRYNAME 0x00000008
#define LOCALE_IDEFAULTLANGUAGE 0x00000009
#define LOCALE_IDEFAULTCOUNTRY 0x0000000A
#define LOCALE_IDEFAULTCODEPAGE 0x0000000B
#define LOCALE_SLIST 0x0000000C
#define LOCALE_IMEASURE 0x0000000D
#define LOCALE_SDECIMAL 0x0000000E
#define LOCALE_STHOUSAND 0x0000000F
#define LOCALE_SGROUPING 0x00000010
#define LOCALE_IDIGITS 0x00000011
#define LOCALE_ILZERO 0x00000012
#define LOCALE_SNATIVEDIGITS 0x00000013
#define LOCALE_SCURRENCY 0x00000014
#define LOCALE_SINTLSYMBOL 0x00000015
#define LOCALE_SMONDECIMALSEP 0x00000016
#define LOCALE_SMONTHOUSANDSEP 0x00000017
#define LOCALE_SMONGROUPING 0x00000018
#define LOCALE_ICURRDIGITS 0x00000019
#define LOCALE_IINTLCURRDIGITS 0x0000001A
#define LOCALE_ICURRENCY 0x0000001B
#define LOCALE_INEGCURR 0x0000001C
#define LOCALE_SDATE 0x0000001D
#define LOCALE_STIME 0x0000001E
#define LOCALE_SSHORTDATE 0x0000001F
#define LOCALE_SLONGDATE 0x00000020
#define LOCALE_IDATE 0x00000021
#define LOCALE_ILDATE 0x00000022
#define LOCALE_ITIME 0x00000023
#define LOCALE_ICENTURY 0x00000024
#define LOCALE_ITLZERO 0x00000025
#define LOCALE_IDAYLZERO 0x00000026
#define LOCALE_IMONLZERO 0x00000027
#define LOCALE_S1159 0x00000028
#define LOCALE_S2359 0x00000029
#define LOCALE_SDAYNAME1 0x0000002A  // Monday
#define LOCALE_SDAYNAME2 0x0000002B
#define LOCALE_SDAYNAME3 0x0000002C
#define LOCALE_SDAYNAME4 0x0000002D
#define LOCALE_SDAYNAME5 0x0000002E
#define LOCALE_SDAYNAME6 0x0000002F
#define LOCALE_SDAYNAME7 0x00000030  // Sunday
#define LOCALE_SABBREVDAYNAME1 0x00000031
#define LOCALE_SABBREVDAYNAME2 0x00000032
#define LOCALE_SABBREVDAYNAME3 0x00000033
#define LOCALE_SABBREVDAYNAME4 0x00000034
#define LOCALE_SABBREVDAYNAME5 0x00000035
#define LOCALE_SABBREVDAYNAME6 0x00000036
#define LOCALE_SABBREVDAYNAME7 0x00000037
#define LOCALE_SMONTHNAME1 0x00000038
#define LOCALE_SMONTHNAME2 0x00000039
#define LOCALE_SMONTHNAME3 0x0000003A
#define LOCALE_SMONTHNAME4 0x0000003B
#define LOCALE_SMONTHNAME5 0x0000003C
#define LOCALE_SMONTHNAME6 0x0000003D
#define LOCALE_SMONTHNAME7 0x0000003E
#define LOCALE_SMONTHNAME8 0x0000003F
#define LOCALE_SMONTHNAME9 0x00000040
#define LOCALE_SMONTHNAME10 0x00000041
#define LOCALE_SMONTHNAME11 0x00000042
#define LOCALE_SMONTHNAME12 0x00000043
#define LOCALE_SABBREVMONTHNAME1 0x00000044
#define LOCALE_SABBREVMONTHNAME2 0x00000045
#define LOCALE_SABBREVMONTHNAME3 0x00000046
#define LOCALE_SABBREVMONTHNAME4 0x00000047
#define LOCALE_SABBREVMONTHNAME5 0x00000048
#define LOCALE_SABBREVMONTHNAME6 0x00000049
#define LOCALE_SABBREVMONTHNAME7 0x0000004A
#define LOCALE_SABBREVMONTHNAME8 0x0000004B
#define LOCALE_SABBREVMONTHNAME9 0x0000004C
#define LOCALE_SABBREVMONTHNAME10 0x0000004D
#define LOCALE_SABBREVMONTHNAME11 0x0000004E
#define LOCALE_SABBREVMONTHNAME12 0x0000004F
#define LOCALE_SPOSITIVESIGN 0x00000050
#define LOCALE_SNEGATIVESIGN 0x00000051
#define LOCALE_IPOSSIGNPOSN 0x00000052
#define LOCALE_INEGSIGNPOSN 0x00000053
#define LOCALE_IPOSSYMPRECEDES 0x00000054
#define LOCALE_IPOSSEPBYSPACE 0x00000055
#define LOCALE_INEGSYMPRECEDES 0x00000056
#define LOCALE_INEGSEPBYSPACE 0x00000057
#define LOCALE_SISO639LANGNAME 0x00000059
#define LOCALE_SISO3166CTRYNAME 0x0000005A
#define LOCALE_SENGLANGUAGE 0x00001001
#define LOCALE_SENGCOUNTRY 0x00001002
#define LOCALE_STIMEFORMAT 0x00001003
#define LOCALE_IDEFAULTANSICODEPAGE 0x00001004
#define LOCALE_ITIMEMARKPOSN 0x00001005
#define LOCALE_SYEARMONTH 0x00001006
#define LOCALE_SENGCURRNAME 0x00001007
#define LOCALE_SNATIVECURRNAME 0x00001008
#define LOCALE_ICALENDARTYPE 0x00001009
#define LOCALE_IPAPERSIZE 0x0000100A
#define LOCALE_IOPTIONALCALENDAR 0x0000100B
#define LOCALE_IFIRSTDAYOFWEEK 0x0000100C
#define LOCALE_IFIRSTWEEKOFYEAR 0x0000100D
#define LOCALE_INEGNUMBER 0x00001010
#define LOCALE_IDEFAULTMACCODEPAGE 0x00001011

// -- formatter flags ------------------------------------------------------------
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define DATE_USE_ALT_CALENDAR 0x00000004
#define DATE_YEARMONTH 0x00000008
#define DATE_LTRREADING 0x00000010
#define DATE_RTLREADING 0x00000020

#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008

struct NUMBERFMT {
    UINT NumDigits;      // digits after the decimal separator
    UINT LeadingZero;    // 1: "0.5", 0: ".5"
    UINT Grouping;       // 3: 1,234,567; 32: 12,34,567; 0: none; 30: 1234,567
    LPTSTR lpDecimalSep;
    LPTSTR lpThousandSep;
    UINT NegativeOrder;  // 0 (1.1)  1 -1.1  2 - 1.1  3 1.1-  4 1.1 -
};
typedef NUMBERFMT* LPNUMBERFMT;

struct CURRENCYFMT {
    UINT NumDigits;
    UINT LeadingZero;
    UINT Grouping;
    LPTSTR lpDecimalSep;
    LPTSTR lpThousandSep;
    UINT NegativeOrder;  // 0..15, as LOCALE_INEGCURR
    UINT PositiveOrder;  // 0 $1.1  1 1.1$  2 $ 1.1  3 1.1 $
    LPTSTR lpCurrencySymbol;
};
typedef CURRENCYFMT* LPCURRENCYFMT;

// The conventions of one locale. The LOCALE_I* values that describe a
// picture (IDATE, ILDATE, ITIME, ICENTURY, ITLZERO, IDAYLZERO, IMONLZERO,
// ITIMEMARKPOSN) are read from the pictures themselves, so a test that changes
// sShortDate cannot leave them telling a different story.
struct LocaleSettings {
    LCID lcid = 0x0409;
    CString sLanguage;         // LOCALE_SLANGUAGE
    CString sEngLanguage;      // LOCALE_SENGLANGUAGE
    CString sAbbrevLangName;   // LOCALE_SABBREVLANGNAME
    CString sNativeLangName;   // LOCALE_SNATIVELANGNAME
    CString sIso639LangName;   // LOCALE_SISO639LANGNAME
    CString sCountry;          // LOCALE_SCOUNTRY
    CString sEngCountry;       // LOCALE_SENGCOUNTRY
    CString sAbbrevCtryName;   // LOCALE_SABBREVCTRYNAME
    CString sNativeCtryName;   // LOCALE_SNATIVECTRYNAME
    CString sIso3166CtryName;  // LOCALE_SISO3166CTRYNAME
    int iCountry = 1;          // LOCALE_ICOUNTRY (telephone code)
    UINT nAnsiCodePage = 1252; // LOCALE_IDEFAULTANSICODEPAGE: the page files written for this locale carry
    UINT nOemCodePage = 437;   // LOCALE_IDEFAULTCODEPAGE
    UINT nMacCodePage = 10000; // LOCALE_IDEFAULTMACCODEPAGE
    int iMeasure = 1;          // 0 metric, 1 U.S.
    int iPaperSize = 1;        // 1 letter, 9 A4

    // Numbers.
    CString sList;
    CString sDecimal;
    CString sThousand;
    CString sGrouping;         // "3;0": groups of three, repeated
    int iDigits = 2;
    int iLZero = 1;
    int iNegNumber = 1;
    CString sPositiveSign;
    CString sNegativeSign;
    CString sNativeDigits;

    // Money.
    CString sCurrency;
    CString sIntlSymbol;
    CString sEngCurrName;
    CString sNativeCurrName;
    CString sMonDecimalSep;
    CString sMonThousandSep;
    CString sMonGrouping;
    int iCurrDigits = 2;
    int iIntlCurrDigits = 2;
    int iCurrency = 0;         // positive order, as CURRENCYFMT::PositiveOrder
    int iNegCurr = 0;          // negative order, as CURRENCYFMT::NegativeOrder

    // Dates and times.
    CString sDate;             // date separator
    CString sTime;             // time separator
    CString sShortDate;
    CString sLongDate;
    CString sYearMonth;
    CString sTimeFormat;
    CString s1159;             // AM designator
    CString s2359;             // PM designator
    CString sDayName[7];       // Monday first, as LOCALE_SDAYNAME1..7
    CString sAbbrevDayName[7];
    CString sMonthName[12];
    CString sAbbrevMonthName[12];
    int iFirstDayOfWeek = 6;   // 0 Monday .. 6 Sunday
    int iFirstWeekOfYear = 0;  // 0 the week of January 1st
    int iCalendarType = 1;     // 1 Gregorian

    static LocaleSettings EnglishUnitedStates();
    static LocaleSettings GermanGermany();
    static LocaleSettings Invariant();
};

// The user locale as it stands, and its replacement. SetUserLocale affects
// every thread from the next call on.
LocaleSettings GetUserLocale();
void SetUserLocale(const LocaleSettings& settings);
void ResetUserLocale();  // back to English (United States)

// Replaces the user locale for the lifetime of the object, then restores the
// one that was in force.
class ScopedUserLocale {
public:
    explicit ScopedUserLocale(const LocaleSettings& settings) : m_saved(GetUserLocale()) { SetUserLocale(settings); }
    ~ScopedUserLocale() { SetUserLocale(m_saved); }
    ScopedUserLocale(const ScopedUserLocale&) = delete;
    ScopedUserLocale& operator=(const ScopedUserLocale&) = delete;
private:
    LocaleSettings m_saved;
};

// The record an LCID names, or null for an LCID without data.
std::shared_ptr<const LocaleSettings> LocaleSettingsFor(LCID Locale);

LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();
LCID GetThreadLocale();
BOOL IsValidLocale(LCID Locale, DWORD dwFlags);

int GetLocaleInfo(LCID Locale, LCTYPE LCType, LPTSTR lpLCData, int cchData);

// lpValue: an optional '-', digits, and optionally '.' and more digits.
// Rounded half away from zero to the digits the format asks for.
int GetNumberFormat(LCID Locale, DWORD dwFlags, LPCTSTR lpValue, const NUMBERFMT* lpFormat, LPTSTR lpNumberStr,
                    int cchNumber);
int GetCurrencyFormat(LCID Locale, DWORD dwFlags, LPCTSTR lpValue, const CURRENCYFMT* lpFormat,
                      LPTSTR lpCurrencyStr, int cchCurrency);

// Pictures: d dd ddd dddd, M MM MMM MMMM, y yy yyyy, gg, 'quoted text' ('' is
// a quote). A null lpDate formats today; lpFormat null takes the picture the
// DATE_ flag names (the short date by default).
int GetDateFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCTSTR lpFormat, LPTSTR lpDateStr,
                  int cchDate);
// Pictures: h hh (12 hours), H HH (24 hours), m mm, s ss, t tt (time marker).
// The TIME_NO* flags drop a part together with the separator before it.
int GetTimeFormat(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCTSTR lpFormat, LPTSTR lpTimeStr,
                  int cchTime);

// The same formatters returning the text; empty (with the last error set)
// when the call fails.
CString FormatDate(LCID Locale, DWORD dwFlags, const SYSTEMTIME& st, LPCTSTR lpFormat = nullptr);
CString FormatTime(LCID Locale, DWORD dwFlags, const SYSTEMTIME& st, LPCTSTR lpFormat = nullptr);
CString FormatNumber(LCID Locale, LPCTSTR lpValue, const NUMBERFMT* lpFormat = nullptr);
