#include "base/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

std::string localeInfo(LCID lcid, LCTYPE type)
{
    char buf[128];
    const int n = GetLocaleInfo(lcid, type, buf, sizeof buf);
    return n > 0 ? std::string(buf) : std::string("<failed>");
}

SYSTEMTIME makeSystemTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    SYSTEMTIME st = {};
    st.wYear = WORD(y);
    st.wMonth = WORD(mo);
    st.wDay = WORD(d);
    st.wHour = WORD(h);
    st.wMinute = WORD(mi);
    st.wSecond = WORD(s);
    return st;
}

} // namespace

TEST(Locale, IdentifiersPackAsDocumented)
{
    EXPECT_EQ(LOCALE_USER_DEFAULT, 0x0400u);
    EXPECT_EQ(LOCALE_SYSTEM_DEFAULT, 0x0800u);
    EXPECT_EQ(LANG_USER_DEFAULT, 0x0400);
    EXPECT_EQ(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 0x0409);
    EXPECT_EQ(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT), 0x0407u);
    EXPECT_EQ(PRIMARYLANGID(0x0409), LANG_ENGLISH);
    EXPECT_EQ(SUBLANGID(0x0809), SUBLANG_ENGLISH_UK);
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
    EXPECT_EQ(GetSystemDefaultLCID(), 0x0409u);
    EXPECT_EQ(GetUserDefaultLangID(), 0x0409);
    EXPECT_EQ(GetThreadLocale(), 0x0409u);
    EXPECT_TRUE(IsValidLocale(0x0409, 0));
    EXPECT_FALSE(IsValidLocale(0x040C, 0));
}

TEST(Locale, UnitedStatesAnswers)
{
    struct Case {
        LCTYPE type;
        const char* value;
    } cases[] = {
        {LOCALE_SDECIMAL, "."},          {LOCALE_STHOUSAND, ","},           {LOCALE_SGROUPING, "3;0"},
        {LOCALE_SLIST, ","},             {LOCALE_IDIGITS, "2"},             {LOCALE_ILZERO, "1"},
        {LOCALE_INEGNUMBER, "1"},        {LOCALE_SCURRENCY, "$"},           {LOCALE_ICURRDIGITS, "2"},
        {LOCALE_SMONDECIMALSEP, "."},    {LOCALE_SMONTHOUSANDSEP, ","},     {LOCALE_ICURRENCY, "0"},
        {LOCALE_INEGCURR, "0"},          {LOCALE_SDATE, "/"},               {LOCALE_STIME, ":"},
        {LOCALE_SSHORTDATE, "M/d/yyyy"}, {LOCALE_SLONGDATE, "dddd, MMMM dd, yyyy"},
        {LOCALE_STIMEFORMAT, "h:mm:ss tt"}, {LOCALE_IDATE, "0"},            {LOCALE_ILDATE, "0"},
        {LOCALE_ITIME, "0"},             {LOCALE_ICENTURY, "1"},            {LOCALE_IDAYLZERO, "0"},
        {LOCALE_IMONLZERO, "0"},         {LOCALE_ITLZERO, "0"},             {LOCALE_S1159, "AM"},
        {LOCALE_S2359, "PM"},            {LOCALE_SDAYNAME1, "Monday"},      {LOCALE_SDAYNAME7, "Sunday"},
        {LOCALE_SABBREVDAYNAME3, "Wed"}, {LOCALE_SMONTHNAME1, "January"},   {LOCALE_SMONTHNAME12, "December"},
        {LOCALE_SABBREVMONTHNAME9, "Sep"}, {LOCALE_IFIRSTDAYOFWEEK, "6"},   {LOCALE_SENGLANGUAGE, "English"},
        {LOCALE_SENGCOUNTRY, "United States"}, {LOCALE_SABBREVLANGNAME, "ENU"},
        {LOCALE_SNATIVELANGNAME, "English"}, {LOCALE_ILANGUAGE, "0409"},   {LOCALE_IDEFAULTANSICODEPAGE, "1252"},
        {LOCALE_IDEFAULTCODEPAGE, "437"}, {LOCALE_SISO639LANGNAME, "en"},   {LOCALE_INEGSYMPRECEDES, "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, c.type), c.value) << std::hex << c.type;
        EXPECT_EQ(localeInfo(LOCALE_SYSTEM_DEFAULT, c.type | LOCALE_NOUSEROVERRIDE), c.value) << std::hex << c.type;
    }
    EXPECT_EQ(localeInfo(LOCALE_INVARIANT, LOCALE_SSHORTDATE), "MM/dd/yyyy");
    EXPECT_EQ(localeInfo(0x0407, LOCALE_SDECIMAL), ",");
}

TEST(Locale, GetLocaleInfoBufferRules)
{
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 9);  // "M/d/yyyy" and its NUL
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, small, sizeof small), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    char exact[9];
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, exact, sizeof exact), 9);
    EXPECT_STREQ(exact, "M/d/yyyy");

    DWORD number = 0;
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                            reinterpret_cast<LPTSTR>(&number), sizeof number),
              int(sizeof number));
    EXPECT_EQ(number, 1252u);
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK | LOCALE_RETURN_NUMBER, nullptr, 0), 4);
    // A text value has no number form.
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_RETURN_NUMBER,
                            reinterpret_cast<LPTSTR>(&number), sizeof number),
              0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x7777, exact, sizeof exact), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetLocaleInfo(0x040C, LOCALE_SDECIMAL, exact, sizeof exact), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 5), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST(Locale, ReplacedLocaleAnswersEverywhereAndIsRestored)
{
    {
        ScopedUserLocale german(LocaleSettings::GermanGermany());
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ",");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE), "dd.MM.yyyy");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_IDATE), "1");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_ITIME), "1");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_IDAYLZERO), "1");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME3), "März");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE), "German");
        EXPECT_EQ(GetUserDefaultLCID(), 0x0407u);
        // The built-in English record stays reachable by its LCID.
        EXPECT_EQ(localeInfo(0x0409, LOCALE_SDECIMAL), ".");
        std::string fromThread;
        std::thread([&] { fromThread = localeInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND); }).join();
        EXPECT_EQ(fromThread, ".");

        // A record changed in one field derives its picture values from it.
        LocaleSettings custom = GetUserLocale();
        custom.sShortDate = "yyyy-MM-dd";
        ScopedUserLocale iso(custom);
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_IDATE), "2");
        EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_IMONLZERO), "1");
    }
    EXPECT_EQ(localeInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), ".");
    EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
}

TEST(Locale, NumberFormatGroupsRoundsAndSigns)
{
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"1234567.891", "1,234,567.89"}, {"-1234.5", "-1,234.50"}, {"0.5", "0.50"},     {".5", "0.50"},
        {"999.995", "1,000.00"},         {"-0.001", "0.00"},        {"123", "123.00"},   {"0", "0.00"},
        {"1000", "1,000.00"},            {"-999999.999", "-1,000,000.00"},
    };
    for (const Case& c : cases) {
        char buf[64];
        ASSERT_GT(GetNumberFormat(LOCALE_USER_DEFAULT, 0, c.value, nullptr, buf, sizeof buf), 0) << c.value;
        EXPECT_STREQ(buf, c.text) << c.value;
    }

    char dec[] = ",", thou[] = " ";
    NUMBERFMT f = {3, 0, 32, dec, thou, 0};
    struct FormatCase {
        UINT grouping, negativeOrder, leadingZero, digits;
        const char* value;
        const char* text;
    } formats[] = {
        {32, 0, 0, 3, "-1234567.5", "(12 34 567,500)"}, {3, 1, 0, 3, "0.25", ",250"},
        {30, 2, 1, 0, "-1234567", "- 1234 567"},        {0, 3, 1, 1, "-1234567.25", "1234567,3-"},
        {3, 4, 1, 0, "-12", "12 -"},                    {3, 1, 1, 0, "0.4", "0"},
        {3, 1, 0, 0, "0.6", "1"},
    };
    for (const FormatCase& c : formats) {
        f.Grouping = c.grouping;
        f.NegativeOrder = c.negativeOrder;
        f.LeadingZero = c.leadingZero;
        f.NumDigits = c.digits;
        char buf[64];
        ASSERT_GT(GetNumberFormat(LOCALE_USER_DEFAULT, 0, c.value, &f, buf, sizeof buf), 0) << c.value;
        EXPECT_STREQ(buf, c.text) << c.value << " grouping " << c.grouping;
    }

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_STREQ(FormatNumber(LOCALE_USER_DEFAULT, "-1234567.891"), "-1.234.567,89");
}

TEST(Locale, NumberFormatRefusals)
{
    char buf[64];
    for (const char* bad : {"", "-", "1.2.3", "1e5", "12a", " 1", "+1", "1,000"}) {
        SetLastError(0);
        EXPECT_EQ(GetNumberFormat(LOCALE_USER_DEFAULT, 0, bad, nullptr, buf, sizeof buf), 0) << bad;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER)) << bad;
    }
    char dec[] = ".", thou[] = ",";
    NUMBERFMT f = {2, 1, 3, dec, thou, 5};
    EXPECT_EQ(GetNumberFormat(LOCALE_USER_DEFAULT, 0, "1", &f, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    f.NegativeOrder = 1;
    EXPECT_EQ(GetNumberFormat(LOCALE_USER_DEFAULT, LOCALE_NOUSEROVERRIDE, "1", &f, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));

    EXPECT_EQ(GetNumberFormat(LOCALE_USER_DEFAULT, 0, "1234.5", nullptr, nullptr, 0), 9);  // "1,234.50"
    char small[8];
    EXPECT_EQ(GetNumberFormat(LOCALE_USER_DEFAULT, 0, "1234.5", nullptr, small, sizeof small), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Locale, CurrencyFormatOrders)
{
    char buf[64];
    ASSERT_GT(GetCurrencyFormat(LOCALE_USER_DEFAULT, 0, "-1234.5", nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "($1,234.50)");
    ASSERT_GT(GetCurrencyFormat(LOCALE_USER_DEFAULT, 0, "1234.5", nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "$1,234.50");

    char dec[] = ".", thou[] = ",", sym[] = "$";
    CURRENCYFMT f = {1, 1, 3, dec, thou, 0, 0, sym};
    const char* negatives[16] = {"($1.1)", "-$1.1", "$-1.1", "$1.1-", "(1.1$)", "-1.1$", "1.1-$", "1.1$-",
                                 "-1.1 $", "-$ 1.1", "1.1 $-", "$ 1.1-", "$ -1.1", "1.1- $", "($ 1.1)", "(1.1 $)"};
    for (UINT order = 0; order < 16; ++order) {
        f.NegativeOrder = order;
        ASSERT_GT(GetCurrencyFormat(LOCALE_USER_DEFAULT, 0, "-1.1", &f, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, negatives[order]) << order;
    }
    const char* positives[4] = {"$1.1", "1.1$", "$ 1.1", "1.1 $"};
    for (UINT order = 0; order < 4; ++order) {
        f.PositiveOrder = order;
        ASSERT_GT(GetCurrencyFormat(LOCALE_USER_DEFAULT, 0, "1.1", &f, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, positives[order]) << order;
    }

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    ASSERT_GT(GetCurrencyFormat(LOCALE_USER_DEFAULT, 0, "-1234.5", nullptr, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "-1.234,50 €");
}

TEST(Locale, DatePictures)
{
    const SYSTEMTIME st = makeSystemTime(2024, 3, 5);
    struct Case {
        const char* picture;
        const char* text;
    } cases[] = {
        {"d/M/y", "5/3/24"},
        {"dd.MM.yy", "05.03.24"},
        {"ddd, MMM d yyyy", "Tue, Mar 5 2024"},
        {"dddd MMMM", "Tuesday March"},
        {"yyyy-MM-dd", "2024-03-05"},
        {"'Day' d 'of' MMMM", "Day 5 of March"},
        {"d 'o''clock' ''", "5 o'clock '"},
        {"gg yyyy", "A.D. 2024"},
        {"hh:mm d", "hh:mm 5"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, 0, st, c.picture), c.text) << c.picture;

    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, DATE_SHORTDATE, st), "3/5/2024");
    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, DATE_LONGDATE, st), "Tuesday, March 05, 2024");
    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, DATE_YEARMONTH, st), "March, 2024");
    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, 0, makeSystemTime(1, 1, 1), "yyyy-MM-dd dddd"), "0001-01-01 Monday");

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, DATE_SHORTDATE, st), "05.03.2024");
    EXPECT_STREQ(FormatDate(LOCALE_USER_DEFAULT, DATE_LONGDATE, st), "Dienstag, 5. März 2024");
    EXPECT_STREQ(FormatDate(0x0409, DATE_SHORTDATE, st), "3/5/2024");
}

TEST(Locale, DateFormatRefusals)
{
    char buf[64];
    const SYSTEMTIME bad = makeSystemTime(2023, 2, 29);
    SetLastError(0);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &bad, nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    const SYSTEMTIME st = makeSystemTime(2024, 3, 5);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, "d", buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE | DATE_LONGDATE, &st, nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_FLAGS));
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &st, nullptr, nullptr, 0), 9);
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, 8), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, &st, nullptr, buf, -1), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // No date: today.
    SYSTEMTIME today;
    GetLocalTime(&today);
    EXPECT_GT(GetDateFormat(LOCALE_USER_DEFAULT, 0, nullptr, "yyyy", buf, sizeof buf), 0);
    EXPECT_EQ(atoi(buf), today.wYear);
}

TEST(Locale, TimePicturesAndFlags)
{
    const SYSTEMTIME afternoon = makeSystemTime(2024, 3, 5, 13, 4, 5);
    const SYSTEMTIME midnight = makeSystemTime(2024, 3, 5, 0, 7, 9);
    struct Case {
        const SYSTEMTIME* st;
        DWORD flags;
        const char* picture;
        const char* text;
    } cases[] = {
        {&afternoon, 0, nullptr, "1:04:05 PM"},
        {&midnight, 0, nullptr, "12:07:09 AM"},
        {&afternoon, TIME_NOSECONDS, nullptr, "1:04 PM"},
        {&afternoon, TIME_NOMINUTESORSECONDS, nullptr, "1 PM"},
        {&afternoon, TIME_NOTIMEMARKER, nullptr, "1:04:05"},
        {&afternoon, TIME_FORCE24HOURFORMAT, nullptr, "13:04:05 PM"},
        {&afternoon, TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER, nullptr, "13:04:05"},
        {&midnight, 0, "HH:mm:ss", "00:07:09"},
        {&midnight, 0, "H:m:s", "0:7:9"},
        {&afternoon, 0, "hh 'h' mm t", "01 h 04 P"},
        {&afternoon, TIME_NOSECONDS, "tt h:mm:ss", "PM 1:04"},
        {&afternoon, TIME_NOTIMEMARKER, "tt h:mm:ss", "1:04:05"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(FormatTime(LOCALE_USER_DEFAULT, c.flags, *c.st, c.picture), c.text)
            << (c.picture ? c.picture : "(locale)") << " flags " << c.flags;

    char buf[32];
    const SYSTEMTIME bad = makeSystemTime(2024, 3, 5, 24, 0, 0);
    EXPECT_EQ(GetTimeFormat(LOCALE_USER_DEFAULT, 0, &bad, nullptr, buf, sizeof buf), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetTimeFormat(LOCALE_USER_DEFAULT, 0, &afternoon, nullptr, nullptr, 0), 11);
    EXPECT_EQ(GetTimeFormat(LOCALE_USER_DEFAULT, 0, &afternoon, nullptr, buf, 10), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_STREQ(FormatTime(LOCALE_USER_DEFAULT, 0, afternoon), "13:04:05");
    EXPECT_STREQ(FormatTime(LOCALE_USER_DEFAULT, TIME_NOSECONDS, afternoon), "13:04");
    EXPECT_STREQ(FormatTime(LOCALE_USER_DEFAULT, 0, afternoon, "tt HH:mm"), "13:04");
}
