#include "base/Time.h"
#include "TimeZoneFixture.h"

#include <gtest/gtest.h>

namespace {

SYSTEMTIME makeSystemTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    SYSTEMTIME st = {};
    st.wYear = WORD(y);
    st.wMonth = WORD(mo);
    st.wDay = WORD(d);
    st.wHour = WORD(h);
    st.wMinute = WORD(mi);
    st.wSecond = WORD(s);
    st.wMilliseconds = WORD(ms);
    return st;
}

ULONGLONG ticks(const FILETIME& ft) { return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime; }

FILETIME fileTime(ULONGLONG t)
{
    FILETIME ft;
    ft.dwLowDateTime = DWORD(t);
    ft.dwHighDateTime = DWORD(t >> 32);
    return ft;
}

} // namespace

TEST(SystemTime, FileTimeCountsTicksSince1601)
{
    struct Case {
        SYSTEMTIME st;
        ULONGLONG ticks;
        int dayOfWeek;
    } cases[] = {
        {makeSystemTime(1601, 1, 1), 0, 1},
        {makeSystemTime(1970, 1, 1), 116444736000000000ULL, 4},
        {makeSystemTime(2024, 2, 29, 12, 34, 56, 789), 133536836967890000ULL, 4},
        {makeSystemTime(30827, 12, 31, 23, 59, 59, 999), 0, -1},
    };
    for (const Case& c : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
        if (c.dayOfWeek >= 0) {
            EXPECT_EQ(ticks(ft), c.ticks) << c.st.wYear;
        }
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(back.wYear, c.st.wYear);
        EXPECT_EQ(back.wMonth, c.st.wMonth);
        EXPECT_EQ(back.wDay, c.st.wDay);
        EXPECT_EQ(back.wHour, c.st.wHour);
        EXPECT_EQ(back.wMinute, c.st.wMinute);
        EXPECT_EQ(back.wSecond, c.st.wSecond);
        EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
        if (c.dayOfWeek >= 0) {
            EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.st.wYear;
        }
    }
}

TEST(SystemTime, RefusesFieldsOutOfRange)
{
    const SYSTEMTIME bad[] = {
        makeSystemTime(2023, 2, 29), makeSystemTime(1900, 2, 29), makeSystemTime(2024, 13, 1),
        makeSystemTime(2024, 4, 31), makeSystemTime(2024, 1, 1, 24), makeSystemTime(2024, 1, 1, 0, 60),
        makeSystemTime(1600, 12, 31), makeSystemTime(2024, 1, 1, 0, 0, 0, 1000),
    };
    for (const SYSTEMTIME& st : bad) {
        FILETIME ft;
        SetLastError(0);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    }
    const SYSTEMTIME leap = makeSystemTime(2000, 2, 29);
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&leap, &ft));

    const FILETIME notATime = fileTime(0x8000000000000000ULL);
    SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToSystemTime(&notATime, &st));
}

TEST_F(CentralEuropeanTime, LocalFileTimeShiftsByTheOffsetOfThatDay)
{
    const SYSTEMTIME winter = makeSystemTime(2024, 1, 15, 12, 0, 0);
    const SYSTEMTIME summer = makeSystemTime(2024, 7, 15, 12, 0, 0);
    for (const auto& [st, hours] : {std::pair{winter, 1}, std::pair{summer, 2}}) {
        FILETIME utc, local, back;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &utc));
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(ticks(local) - ticks(utc), ULONGLONG(hours) * 3600 * 10000000ULL);
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(ticks(back), ticks(utc));
    }
}

TEST(SystemTime, ClockCallsAgree)
{
    SYSTEMTIME st;
    GetSystemTime(&st);
    FILETIME now, fromSystem;
    GetSystemTimeAsFileTime(&now);
    st.wMilliseconds = 0;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &fromSystem));
    const LONGLONG diff = LONGLONG(ticks(now)) - LONGLONG(ticks(fromSystem));
    EXPECT_GE(diff, 0);
    EXPECT_LT(diff, 5LL * 10000000);
    EXPECT_EQ(UnixTimeFromFileTime(FileTimeFromUnixTime(1709640245, 500000000)), 1709640245);
    const FILETIME a = fileTime(5), b = fileTime(7);
    EXPECT_EQ(CompareFileTime(&a, &b), -1);
    EXPECT_EQ(CompareFileTime(&b, &a), 1);
    EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST_F(CentralEuropeanTime, CTimeFromLocalFields)
{
    const CTime t(2024, 3, 5, 13, 4, 5);
    EXPECT_EQ(t.GetTime(), 1709640245);  // 12:04:05 UTC
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 5);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 4);
    EXPECT_EQ(t.GetSecond(), 5);
    EXPECT_EQ(t.GetDayOfWeek(), 3);  // Tuesday

    EXPECT_EQ(CTime(2024, 7, 1, 12, 0, 0).GetTime(), 1719828000);  // summer: UTC+2
    EXPECT_EQ(CTime(1965, 6, 1, 0, 0, 0).GetTime(), -144723600);   // before 1970
    EXPECT_EQ(CTime(1965, 6, 1, 0, 0, 0).GetYear(), 1965);
    EXPECT_EQ(CTime(2100, 1, 1, 0, 0, 0).GetYear(), 2100);         // after 2038

    const SYSTEMTIME st = makeSystemTime(2024, 3, 5, 13, 4, 5);
    EXPECT_EQ(CTime(st), t);
    FILETIME ft;
    const SYSTEMTIME utc = makeSystemTime(2024, 3, 5, 12, 4, 5);
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    EXPECT_EQ(CTime(ft), t);
    // 2024-03-05 13:04:04 as a DOS date and time (two-second steps).
    const WORD dosDate = WORD(((2024 - 1980) << 9) | (3 << 5) | 5);
    const WORD dosTime = WORD((13 << 11) | (4 << 5) | 2);
    EXPECT_EQ(CTime(dosDate, dosTime).GetTime(), 1709640244);

    SYSTEMTIME out;
    ASSERT_TRUE(t.GetAsSystemTime(out));
    EXPECT_EQ(out.wHour, 13);
    EXPECT_EQ(out.wDayOfWeek, 2);
    struct tm tmv;
    ASSERT_NE(t.GetGmtTm(&tmv), nullptr);
    EXPECT_EQ(tmv.tm_hour, 12);
    ASSERT_NE(t.GetLocalTm(), nullptr);
    EXPECT_EQ(t.GetLocalTm()->tm_hour, 13);
}

TEST(CTime, ImpossibleDatesGiveTheNullTime)
{
    EXPECT_EQ(CTime(2023, 2, 29, 0, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(2024, 13, 1, 0, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(2024, 1, 1, 24, 0, 0).GetTime(), -1);
    EXPECT_EQ(CTime(2024, 1, 0, 0, 0, 0).GetTime(), -1);
    EXPECT_NE(CTime(2024, 2, 29, 0, 0, 0).GetTime(), -1);
}

TEST_F(CentralEuropeanTime, CTimeFormat)
{
    const CTime t(2024, 3, 5, 13, 4, 5);
    struct Case {
        const char* format;
        const char* local;
        const char* gmt;
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-03-05 13:04:05", "2024-03-05 12:04:05"},
        {"%#d.%#m.%Y %#H:%M", "5.3.2024 13:04", "5.3.2024 12:04"},
        {"%d/%m/%y", "05/03/24", "05/03/24"},
        {"%A, %B %d", "Tuesday, March 05", "Tuesday, March 05"},
        {"%a %b %j %w", "Tue Mar 065 2", "Tue Mar 065 2"},
        {"%I:%M %p", "01:04 PM", "12:04 PM"},
        {"%c", "03/05/24 13:04:05", "03/05/24 12:04:05"},
        {"%#x", "Tuesday, March 05, 2024", "Tuesday, March 05, 2024"},
        {"%x %X", "03/05/24 13:04:05", "03/05/24 12:04:05"},
        {"%z %Z", "+0100 CET", "+0000 UTC"},
        {"%F %T", "2024-03-05 13:04:05", "2024-03-05 12:04:05"},
        {"%G-W%V-%u %U %W", "2024-W10-2 09 10", "2024-W10-2 09 10"},
        {"100%% %Q", "100% %Q", "100% %Q"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(t.Format(c.format), c.local) << c.format;
        EXPECT_STREQ(t.FormatGmt(c.format), c.gmt) << c.format;
    }
    // The first days of January can belong to the last ISO week of the year before.
    EXPECT_STREQ(CTime(2021, 1, 3, 12, 0, 0).Format("%G %V %g"), "2020 53 20");
}

TEST(CTimeSpan, PartsKeepTheSignAndHoursStayWithinTheDay)
{
    const CTimeSpan span(3, 4, 5, 6);
    EXPECT_EQ(span.GetTotalSeconds(), 3 * 86400 + 4 * 3600 + 5 * 60 + 6);
    EXPECT_EQ(span.GetDays(), 3);
    EXPECT_EQ(span.GetHours(), 4);
    EXPECT_EQ(span.GetTotalHours(), 76);
    EXPECT_EQ(span.GetMinutes(), 5);
    EXPECT_EQ(span.GetTotalMinutes(), 76 * 60 + 5);
    EXPECT_EQ(span.GetSeconds(), 6);

    const CTimeSpan negative(-90);
    EXPECT_EQ(negative.GetDays(), 0);
    EXPECT_EQ(negative.GetMinutes(), -1);
    EXPECT_EQ(negative.GetSeconds(), -30);

    EXPECT_STREQ(span.Format("%D days %H:%M:%S"), "3 days 04:05:06");
    // A day or more: %H shows only the hours within the day.
    EXPECT_STREQ(CTimeSpan(0, 26, 0, 0).Format("%H:%M:%S"), "02:00:00");
    EXPECT_STREQ(CTimeSpan(0, 26, 0, 0).Format("%D %H:%M"), "1 02:00");
    EXPECT_STREQ(CTimeSpan(0, 0, 1, 5).Format("%M'%S\" 100%%"), "01'05\" 100%");
}

TEST(CTimeSpan, ArithmeticWithTimes)
{
    const CTime start(1709640245);
    const CTime later = start + CTimeSpan(1, 2, 0, 0);
    EXPECT_EQ(later.GetTime() - start.GetTime(), 93600);
    EXPECT_EQ((later - start).GetTotalHours(), 26);
    EXPECT_EQ(later - CTimeSpan(1, 2, 0, 0), start);
    EXPECT_TRUE(start < later);
    EXPECT_TRUE(later >= start);
    EXPECT_TRUE(start != later);

    CTime moving = start;
    moving += CTimeSpan(60);
    moving -= CTimeSpan(30);
    EXPECT_EQ(moving.GetTime(), start.GetTime() + 30);

    CTimeSpan s(10);
    s += CTimeSpan(5);
    s -= CTimeSpan(1);
    EXPECT_EQ(s, CTimeSpan(14));
    EXPECT_EQ(-s, CTimeSpan(-14));
    EXPECT_TRUE(CTimeSpan(1) < CTimeSpan(2));
}
