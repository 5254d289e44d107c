#include "base/OleDateTime.h"
#include "base/Variant.h"
#include "TimeZoneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Moment {
    int year, month, day, hour, minute, second;
};

void expectMoment(const COleDateTime& dt, const Moment& m, const std::string& context)
{
    ASSERT_EQ(dt.GetStatus(), COleDateTime::valid) << context;
    EXPECT_EQ(dt.GetYear(), m.year) << context;
    EXPECT_EQ(dt.GetMonth(), m.month) << context;
    EXPECT_EQ(dt.GetDay(), m.day) << context;
    EXPECT_EQ(dt.GetHour(), m.hour) << context;
    EXPECT_EQ(dt.GetMinute(), m.minute) << context;
    EXPECT_EQ(dt.GetSecond(), m.second) << context;
}

} // namespace

// Day 0 is 1899-12-30. Before it the whole part counts back while the
// fraction still runs forward from midnight.
TEST(COleDateTime, DateValuesAroundDayZero)
{
    struct Case {
        DATE dt;
        Moment m;
    } cases[] = {
        {0.0, {1899, 12, 30, 0, 0, 0}},      {1.0, {1899, 12, 31, 0, 0, 0}},
        {2.25, {1900, 1, 1, 6, 0, 0}},       {-1.0, {1899, 12, 29, 0, 0, 0}},
        {-1.25, {1899, 12, 29, 6, 0, 0}},    {-1.75, {1899, 12, 29, 18, 0, 0}},
        {-0.5, {1899, 12, 30, 12, 0, 0}},    {-2.75, {1899, 12, 28, 18, 0, 0}},
        {60.0, {1900, 2, 28, 0, 0, 0}},      {61.0, {1900, 3, 1, 0, 0, 0}},
        {45356.5, {2024, 3, 5, 12, 0, 0}},   {-36522.0, {1800, 1, 1, 0, 0, 0}},
        {-657434.0, {100, 1, 1, 0, 0, 0}},   {2958465.0, {9999, 12, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::string context = "DATE " + std::to_string(c.dt);
        expectMoment(COleDateTime(c.dt), c.m, context);
        // And back: the fields give the same DATE (day 0's -0.5 is written 0.5).
        const COleDateTime built(c.m.year, c.m.month, c.m.day, c.m.hour, c.m.minute, c.m.second);
        EXPECT_DOUBLE_EQ(built.m_dt, c.dt == -0.5 ? 0.5 : c.dt) << context;
    }
    EXPECT_EQ(COleDateTime(0.0).GetDayOfWeek(), 7);  // a Saturday
    EXPECT_EQ(COleDateTime(-36522.0).GetDayOfWeek(), 4);
}

TEST(COleDateTime, ArithmeticAndOrderAcrossDayZero)
{
    const COleDateTime evening(1899, 12, 29, 18, 0, 0);  // DATE -1.75
    const COleDateTime morning(1899, 12, 29, 6, 0, 0);   // DATE -1.25
    EXPECT_TRUE(morning < evening);  // although -1.25 > -1.75
    EXPECT_TRUE(evening > morning);
    EXPECT_DOUBLE_EQ((evening - morning).GetTotalHours(), 12.0);

    const COleDateTime next = evening + COleDateTimeSpan(0, 12, 0, 0);
    expectMoment(next, {1899, 12, 30, 6, 0, 0}, "evening + 12h");
    EXPECT_DOUBLE_EQ(next.m_dt, 0.25);
    expectMoment(next - COleDateTimeSpan(2.0), {1899, 12, 28, 6, 0, 0}, "minus two days");
    EXPECT_DOUBLE_EQ((COleDateTime(1900, 1, 1, 0, 0, 0) - COleDateTime(1899, 12, 1, 12, 0, 0)).GetTotalDays(), 30.5);

    COleDateTime d(2024, 2, 28, 23, 0, 0);
    d += COleDateTimeSpan(0, 2, 0, 0);
    expectMoment(d, {2024, 2, 29, 1, 0, 0}, "leap day");
    d -= COleDateTimeSpan(365.0);
    expectMoment(d, {2023, 3, 1, 1, 0, 0}, "a year back");

    EXPECT_TRUE(COleDateTime(0.5) == COleDateTime(-0.5));  // one moment, two spellings
    EXPECT_TRUE(COleDateTime(1.0) != COleDateTime(2.0));
}

TEST(COleDateTime, SettersCheckTheCalendar)
{
    COleDateTime d;
    struct Case {
        int y, m, dd;
        int result;
    } dates[] = {
        {2000, 2, 29, 0}, {2024, 2, 29, 0}, {1900, 2, 29, 1}, {2023, 2, 29, 1}, {2024, 4, 31, 1},
        {2024, 0, 1, 1},  {2024, 13, 1, 1}, {100, 1, 1, 0},   {99, 12, 31, 1},  {9999, 12, 31, 0},
        {10000, 1, 1, 1},
    };
    for (const Case& c : dates) {
        EXPECT_EQ(d.SetDate(c.y, c.m, c.dd), c.result) << c.y << "-" << c.m << "-" << c.dd;
        EXPECT_EQ(d.GetStatus(), c.result ? COleDateTime::invalid : COleDateTime::valid);
    }
    EXPECT_EQ(d.SetTime(13, 4, 5), 0);
    EXPECT_TRUE(d.m_dt > 0 && d.m_dt < 1);
    EXPECT_EQ(d.GetHour(), 13);
    EXPECT_EQ(d.SetTime(24, 0, 0), 1);
    EXPECT_EQ(d.GetYear(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(d.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
    EXPECT_EQ(d.SetDateTime(2024, 3, 5, 13, 60, 0), 1);
    EXPECT_EQ(d.SetDateTime(2024, 3, 5, 13, 4, 60), 1);

    EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
    EXPECT_EQ(COleDateTime(2023, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
    EXPECT_EQ(COleDateTime(2024, 3, 1, 0, 0, 0).GetDayOfYear(), 61);

    EXPECT_EQ(COleDateTime(2958466.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657435.0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(std::nan("")).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(-657434.5).GetStatus(), COleDateTime::valid);  // noon of 0100-01-01

    // Fields are read to the nearest second.
    expectMoment(COleDateTime(0.99999999), {1899, 12, 31, 0, 0, 0}, "rounded up");
    expectMoment(COleDateTime(45356.0 + 5.4 / 86400), {2024, 3, 5, 0, 0, 5}, "rounded down");
}

TEST(COleDateTime, ParseDateTimeTakesWhatUsersTypeAndServersSend)
{
    struct Case {
        const char* text;
        Moment m;
    } valid[] = {
        {"2024-03-05", {2024, 3, 5, 0, 0, 0}},
        {"2024-03-05 13:04:05", {2024, 3, 5, 13, 4, 5}},
        {"2024-03-05T13:04:05", {2024, 3, 5, 13, 4, 5}},
        {"2024-03-05 13:04:05.250", {2024, 3, 5, 13, 4, 5}},
        {"2024-03-05 13:04:05.75", {2024, 3, 5, 13, 4, 6}},
        {"2024-03-05 13:04:05+01", {2024, 3, 5, 13, 4, 5}},
        {"2024-03-05 13:04:05.123456-05:30", {2024, 3, 5, 13, 4, 5}},
        {"2024-03-05T13:04:05Z", {2024, 3, 5, 13, 4, 5}},
        {"2024/3/5", {2024, 3, 5, 0, 0, 0}},
        {"3/5/2024", {2024, 3, 5, 0, 0, 0}},
        {"  3/5/2024  ", {2024, 3, 5, 0, 0, 0}},
        {"03/05/24", {2024, 3, 5, 0, 0, 0}},
        {"1/1/29", {2029, 1, 1, 0, 0, 0}},
        {"1/1/30", {1930, 1, 1, 0, 0, 0}},
        {"1/1/100", {100, 1, 1, 0, 0, 0}},
        {"12/31/9999 11:59:59 PM", {9999, 12, 31, 23, 59, 59}},
        {"12/31/1999 12:00 AM", {1999, 12, 31, 0, 0, 0}},
        {"12/31/1999 12:30 pm", {1999, 12, 31, 12, 30, 0}},
        {"3/5/2024 1 PM", {2024, 3, 5, 13, 0, 0}},
        {"13:04 3/5/2024", {2024, 3, 5, 13, 4, 0}},
        {"2/29/2024", {2024, 2, 29, 0, 0, 0}},
        {"March 5, 2024", {2024, 3, 5, 0, 0, 0}},
        {"5 March 2024 08:15", {2024, 3, 5, 8, 15, 0}},
        {"5-Mar-2024", {2024, 3, 5, 0, 0, 0}},
        {"Tuesday, March 05, 2024", {2024, 3, 5, 0, 0, 0}},
        {"2024 mar 5", {2024, 3, 5, 0, 0, 0}},
        {"13:04", {1899, 12, 30, 13, 4, 0}},
        {"1:04:05 PM", {1899, 12, 30, 13, 4, 5}},
        {"0:00:00", {1899, 12, 30, 0, 0, 0}},
    };
    for (const Case& c : valid) {
        COleDateTime dt;
        EXPECT_TRUE(dt.ParseDateTime(c.text)) << c.text;
        expectMoment(dt, c.m, c.text);
    }

    const char* invalid[] = {
        "", "   ", "abc", "2024-02-30", "2023-02-29", "1900-02-29", "13/1/2024", "0/1/2024", "3/5/2024 25:00",
        "12:60", "13:04:61", "1:04 XM", "13:04 PM", "2024-03-05 junk", "3/5/2024/7", "99", "3/5/99999",
        "2024-03-05 13:04:05 13:04:05", ":", "0099-01-01", "10000-01-01", "March", "March April 2024",
        "3/5/2024 1:2:3:4", "2024-03-05 13", "#3/5/2024#",
    };
    for (const char* text : invalid) {
        COleDateTime dt(2000, 1, 1, 0, 0, 0);
        EXPECT_FALSE(dt.ParseDateTime(text)) << text;
        EXPECT_EQ(dt.GetStatus(), COleDateTime::invalid) << text;
    }

    COleDateTime dt;
    EXPECT_TRUE(dt.ParseDateTime(nullptr));
    EXPECT_EQ(dt.GetStatus(), COleDateTime::null);
}

TEST(COleDateTime, ParseFlagsKeepOnlyOnePart)
{
    COleDateTime dt;
    ASSERT_TRUE(dt.ParseDateTime("2024-03-05 13:04:05", VAR_DATEVALUEONLY));
    EXPECT_DOUBLE_EQ(dt.m_dt, 45356.0);
    ASSERT_TRUE(dt.ParseDateTime("2024-03-05 13:04:05", VAR_TIMEVALUEONLY));
    expectMoment(dt, {1899, 12, 30, 13, 4, 5}, "time only");
    EXPECT_LT(dt.m_dt, 1.0);
    // The fraction of a second stays in the DATE.
    ASSERT_TRUE(dt.ParseDateTime("2024-03-05 13:04:05.5"));
    EXPECT_NEAR((dt.m_dt - 45356.0) * 86400, 13 * 3600 + 4 * 60 + 5.5, 1e-4);
}

TEST(COleDateTime, ParseFollowsTheLocaleOrder)
{
    ScopedUserLocale german(LocaleSettings::GermanGermany());
    struct Case {
        const char* text;
        Moment m;
    } cases[] = {
        {"05.03.2024", {2024, 3, 5, 0, 0, 0}},
        {"5.3.24 13:04", {2024, 3, 5, 13, 4, 0}},
        {"3/5/2024", {2024, 5, 3, 0, 0, 0}},
        {"5. März 2024", {2024, 3, 5, 0, 0, 0}},
        {"Dienstag, 5. März 2024", {2024, 3, 5, 0, 0, 0}},
        {"2024-03-05 13:04:05.250", {2024, 3, 5, 13, 4, 5}},
    };
    for (const Case& c : cases) {
        COleDateTime dt;
        EXPECT_TRUE(dt.ParseDateTime(c.text)) << c.text;
        expectMoment(dt, c.m, c.text);
    }
    COleDateTime dt;
    EXPECT_FALSE(dt.ParseDateTime("13.13.2024"));
    // An LCID chooses another locale for one call.
    EXPECT_TRUE(dt.ParseDateTime("3/5/2024", 0, 0x0409));
    EXPECT_EQ(dt.GetMonth(), 3);
}

TEST(COleDateTime, FormatAsTheLocaleShowsIt)
{
    const COleDateTime both(2024, 3, 5, 13, 4, 5);
    const COleDateTime midnight(2024, 3, 5, 0, 0, 0);
    const COleDateTime timeOnly(1899, 12, 30, 13, 4, 5);
    EXPECT_STREQ(both.Format(), "3/5/2024 1:04:05 PM");
    EXPECT_STREQ(midnight.Format(), "3/5/2024");
    EXPECT_STREQ(timeOnly.Format(), "1:04:05 PM");
    EXPECT_STREQ(COleDateTime(0.0).Format(), "12:00:00 AM");
    EXPECT_STREQ(both.Format(VAR_DATEVALUEONLY), "3/5/2024");
    EXPECT_STREQ(both.Format(VAR_TIMEVALUEONLY), "1:04:05 PM");
    EXPECT_STREQ(COleDateTime(100, 1, 1, 0, 0, 0).Format(), "1/1/0100");

    COleDateTime nothing;
    nothing.SetStatus(COleDateTime::null);
    EXPECT_STREQ(nothing.Format(), "");
    EXPECT_STREQ(COleDateTime(1e9).Format(), "Invalid DateTime");
    EXPECT_STREQ(COleDateTime(1e9).Format("%Y"), "Invalid DateTime");

    EXPECT_STREQ(both.Format("%Y-%m-%d %H:%M:%S"), "2024-03-05 13:04:05");
    EXPECT_STREQ(COleDateTime(1800, 1, 1, 0, 0, 0).Format("%A %#d %B %Y"), "Wednesday 1 January 1800");
    EXPECT_STREQ(COleDateTime(-1.75).Format("%d.%m.%Y %H:%M"), "29.12.1899 18:00");

    ScopedUserLocale german(LocaleSettings::GermanGermany());
    EXPECT_STREQ(both.Format(), "05.03.2024 13:04:05");
    EXPECT_STREQ(both.Format(0, 0x0409), "3/5/2024 1:04:05 PM");
}

TEST(COleDateTime, FormattedTextParsesBackToTheSameMoment)
{
    for (const LocaleSettings& ls : {LocaleSettings::EnglishUnitedStates(), LocaleSettings::GermanGermany()}) {
        ScopedUserLocale locale(ls);
        for (double day = -657434; day < 2958465; day += 7919.37) {
            COleDateTime original(day);
            // Whole seconds, as the text carries them.
            SYSTEMTIME st;
            ASSERT_TRUE(original.GetAsSystemTime(st));
            original = COleDateTime(st);
            COleDateTime parsed;
            const CString text = original.Format();
            ASSERT_TRUE(parsed.ParseDateTime(text)) << text.GetString();
            EXPECT_TRUE(parsed == original) << text.GetString();
        }
    }
}

TEST_F(CentralEuropeanTime, OleDateTimeFromClockValues)
{
    expectMoment(COleDateTime(time_t(1709640245)), {2024, 3, 5, 13, 4, 5}, "time_t");
    SYSTEMTIME utc = {};
    utc.wYear = 2024, utc.wMonth = 7, utc.wDay = 1, utc.wHour = 10;
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    expectMoment(COleDateTime(ft), {2024, 7, 1, 12, 0, 0}, "FILETIME in summer");

    SYSTEMTIME st;
    ASSERT_TRUE(COleDateTime(2024, 3, 5, 13, 4, 5).GetAsSystemTime(st));
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wDayOfWeek, 2);
    EXPECT_EQ(st.wSecond, 5);
    expectMoment(COleDateTime(st), {2024, 3, 5, 13, 4, 5}, "SYSTEMTIME");
    const WORD dosDate = WORD(((2024 - 1980) << 9) | (3 << 5) | 5), dosTime = WORD((13 << 11) | (4 << 5) | 2);
    expectMoment(COleDateTime(dosDate, dosTime), {2024, 3, 5, 13, 4, 4}, "DOS");

    const COleDateTime now = COleDateTime::GetCurrentTime();
    EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_GE(now.GetYear(), 2024);
}

TEST(COleDateTime, FromVariants)
{
    COleVariant text("2024-03-05 13:04:05");
    expectMoment(COleDateTime(text), {2024, 3, 5, 13, 4, 5}, "VT_BSTR");
    expectMoment(COleDateTime(COleVariant(LONG(45356))), {2024, 3, 5, 0, 0, 0}, "VT_I4");
    COleVariant nullValue;
    nullValue.vt = VT_NULL;
    EXPECT_EQ(COleDateTime(nullValue).GetStatus(), COleDateTime::null);
    EXPECT_EQ(COleDateTime(COleVariant("not a date")).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTimeSpan, PartsAndFormat)
{
    const COleDateTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetDays(), 1);
    EXPECT_EQ(span.GetHours(), 2);
    EXPECT_EQ(span.GetMinutes(), 3);
    EXPECT_EQ(span.GetSeconds(), 4);
    EXPECT_NEAR(span.GetTotalHours(), 26 + 3 / 60.0 + 4 / 3600.0, 1e-9);
    EXPECT_NEAR(span.GetTotalSeconds(), 93784, 1e-6);
    EXPECT_STREQ(span.Format("%D %H:%M:%S"), "1 02:03:04");

    const COleDateTimeSpan negative(-1.5);
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -12);
    EXPECT_TRUE(negative < span);

    EXPECT_DOUBLE_EQ((span * 2).GetTotalDays(), span.GetTotalDays() * 2);
    EXPECT_TRUE(span / 2 + span / 2 == span);
    EXPECT_EQ((span / 0).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_STREQ((span / 0).Format("%H"), "Invalid DateTimeSpan");
}

TEST(COleDateTimeSpan, StatusCarriesThroughArithmetic)
{
    COleDateTime invalidDate(2023, 2, 29, 0, 0, 0);
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    const COleDateTime good(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ((invalidDate + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((nullDate + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::null);
    EXPECT_EQ((good - nullDate).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((good - invalidDate).GetStatus(), COleDateTimeSpan::invalid);
    // Leaving the calendar makes the result invalid rather than a wrapped date.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 0, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
}
