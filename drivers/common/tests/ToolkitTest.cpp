// The drivers' shared text handling: version texts as servers write them,
// version comparison and the kinds of SQLSTATE.
#include "drivers/SqlState.h"
#include "drivers/Toolkit.h"

#include <gtest/gtest.h>

TEST(Toolkit, VersionTextsAsServersWriteThem)
{
    const struct {
        const char* text;
        int major, minor, release;
    } cases[] = {
        {"PostgreSQL 15.18 (Debian 15.18-0+deb12u1) on x86_64-pc-linux-gnu, compiled by gcc 12.2.0", 15, 18, 0},
        {"PostgreSQL 7.3.4 on i686-pc-linux-gnu", 7, 3, 4},
        {"10.11.6-MariaDB-0+deb12u1", 10, 11, 6},
        {"4.0.27-max-log", 4, 0, 27},
        {"3.23.58", 3, 23, 58},
        {"8.", 8, 0, 0},
        {"no digits at all", 0, 0, 0},
        {"", 0, 0, 0},
        {"99999.1.2", 32767, 1, 2},  // clamped to what the record holds
    };
    for (const auto& c : cases) {
        const DBServerVersion v = ParseVersionText(c.text);
        EXPECT_EQ(c.major, v.Major) << c.text;
        EXPECT_EQ(c.minor, v.Minor) << c.text;
        EXPECT_EQ(c.release, v.Release) << c.text;
    }
    EXPECT_EQ(0, ParseVersionText(nullptr).Major);

    const DBServerVersion fromNumber = VersionFromNumber(101106);
    EXPECT_EQ(10, fromNumber.Major);
    EXPECT_EQ(11, fromNumber.Minor);
    EXPECT_EQ(6, fromNumber.Release);
}

TEST(Toolkit, VersionComparisonGoesPartByPart)
{
    DBEngineInfo engine;
    engine.ServerMajor = 10;
    engine.ServerMinor = 11;
    engine.ServerRelease = 6;
    EXPECT_EQ(0, CompareVersion(engine, 10, 11, 6));
    EXPECT_EQ(1, CompareVersion(engine, 9, 99, 99));
    EXPECT_EQ(1, CompareVersion(engine, 10, 11, 5));
    EXPECT_EQ(-1, CompareVersion(engine, 10, 12, 0));
    EXPECT_EQ(-1, CompareVersion(engine, 11, 0, 0));
}

TEST(Toolkit, SqlStateClassesGiveTheCategory)
{
    EXPECT_EQ(DBERROR_CONNECTION, SqlStateCategory("08006"));
    EXPECT_EQ(DBERROR_TRANSACTION, SqlStateCategory("25P02"));
    EXPECT_EQ(DBERROR_TRANSACTION, SqlStateCategory("40001"));
    EXPECT_EQ(DBERROR_STATEMENT, SqlStateCategory("42P01"));
    EXPECT_EQ(DBERROR_STATEMENT, SqlStateCategory("23505"));
    EXPECT_EQ(DBERROR_STATEMENT, SqlStateCategory(""));
    EXPECT_EQ(DBERROR_STATEMENT, SqlStateCategory(nullptr));
}
