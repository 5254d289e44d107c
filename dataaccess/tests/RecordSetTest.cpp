// The cursor over the canned table of vossel.so (CannedResultDriver.cpp):
//
//   id  name  born                   note
//   1   Ann   2024-03-05             first
//   2   Bob   2023-12-31 23:59:58    NULL
//   3   Cy    NULL                   third
#include "TestPlugins.h"

#include "base/Locale.h"
#include "base/Time.h"
#include "corvale/DBRecordSet.h"
#include "corvale/SQLDB.h"

#include <gtest/gtest.h>

#include <regex>
#include <type_traits>

namespace {

// A copy would free the result a second time.
static_assert(!std::is_copy_constructible_v<CDBRecordSet> && !std::is_copy_assignable_v<CDBRecordSet>);

const char kSelect[] = "SELECT * FROM people";

class RecordSet : public ::testing::Test {
protected:
    void Connect(const char* pszHost = "")
    {
        m_db.SetLoginInfo(TestLogin(kCannedEngine, "files", pszHost));
        ASSERT_EQ(1, m_db.Connect());
    }

    void SetUp() override
    {
        Connect();
        m_query.m_strSQL = kSelect;
        m_query.m_strTable = "people";
    }

    ScopedPluginFolder m_folder{TestPluginFolder()};
    CSQLDB m_db;
    CDBQuery m_query;
};

// The locale's own rendering of a date, to compare the cursor's with.
CString LocaleDate(WORD wYear, WORD wMonth, WORD wDay)
{
    SYSTEMTIME when = {};
    when.wYear = wYear;
    when.wMonth = wMonth;
    when.wDay = wDay;
    char szDate[128];
    EXPECT_NE(0, GetDateFormat(LOCALE_USER_DEFAULT, 0, &when, nullptr, szDate, int(sizeof szDate)));
    return szDate;
}

CString LocaleDateTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute, WORD wSecond)
{
    SYSTEMTIME when = {};
    when.wYear = wYear;
    when.wMonth = wMonth;
    when.wDay = wDay;
    when.wHour = wHour;
    when.wMinute = wMinute;
    when.wSecond = wSecond;
    char szTime[128];
    EXPECT_NE(0, GetTimeFormat(LOCALE_USER_DEFAULT, 0, &when, nullptr, szTime, int(sizeof szTime)));
    return LocaleDate(wYear, wMonth, wDay) + " " + szTime;
}

TEST_F(RecordSet, OpenWithoutServerLeavesTheQueryAlone)
{
    CDBRecordSet cursor(nullptr);
    int nStandIn = 0;
    m_query.m_pResult = &nStandIn;
    m_query.m_nRowCount = 42;
    EXPECT_EQ(0, cursor.Open(&m_query));
    EXPECT_EQ("SERVER not set. Use CDBRecordSet(* m_pServer) to construct a valid RecordSet.", cursor.GetLastMessage());
    EXPECT_EQ(&nStandIn, m_query.m_pResult);
    EXPECT_EQ(42, m_query.m_nRowCount);
    EXPECT_EQ(0, cursor.IsOpen());

    // Once it has a server the same cursor works.
    cursor.SetServer(&m_db);
    EXPECT_EQ(1, cursor.Open(&m_query));
}

TEST_F(RecordSet, OpenDescribesTheResultAndFetchesTheFirstRow)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    EXPECT_EQ(1, cursor.IsOpen());
    EXPECT_EQ(1, cursor.HasResults());
    EXPECT_EQ("Query Successfull", cursor.GetLastMessage());
    EXPECT_EQ(kSelect, cursor.GetSQL());
    EXPECT_EQ(3, cursor.GetRecordCount());
    ASSERT_EQ(4, cursor.GetFieldCount());
    EXPECT_TRUE(std::regex_match(cursor.GetElapsedTime().str(), std::regex("00:00:0[0-9]"))) << cursor.GetElapsedTime();

    EXPECT_EQ("born", cursor.GetFieldName(2));
    EXPECT_EQ(3, cursor.GetFieldType(2));
    EXPECT_EQ(19, cursor.GetFieldLength(2));
    EXPECT_EQ(1, cursor.FieldIsNumber(0));
    EXPECT_EQ(1, cursor.FieldIsDate(2));
    EXPECT_EQ(1, cursor.FieldIsMemo(3));
    EXPECT_EQ(0, cursor.FieldIsBlob(1));

    EXPECT_EQ(0, cursor.GetCurrentPosition());
    EXPECT_EQ(1, cursor.IsBOF());
    EXPECT_EQ(0, cursor.IsEOF());
    EXPECT_EQ("Ann", cursor.GetFieldValue(1));
    EXPECT_EQ("2024-03-05", cursor.GetFieldValue(2));  // no conversion asked for
    EXPECT_EQ("people", cursor.FetchRow().m_strTable);

    // Out of range: nothing, and no crash.
    EXPECT_EQ("", cursor.GetFieldName(4));
    EXPECT_EQ("", cursor.GetFieldValue(-1));
    EXPECT_EQ(0, cursor.GetFieldAttributes(99));
}

TEST_F(RecordSet, StatementWithoutRowsSucceedsButIsNotOpen)
{
    CDBRecordSet cursor(&m_db);
    m_query.m_strSQL = "UPDATE people SET note = ''";
    EXPECT_EQ(1, cursor.Open(&m_query));
    EXPECT_EQ(0, cursor.IsOpen());
    EXPECT_EQ(0, cursor.GetRecordCount());
    EXPECT_EQ(0, cursor.GetFieldCount());
    EXPECT_EQ("Query Successfull. No Results.", cursor.GetLastMessage());
}

TEST_F(RecordSet, FailedQueryGivesTheServersMessage)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    m_query.m_strSQL = "SELEKT";
    EXPECT_EQ(0, cursor.Open(&m_query));
    EXPECT_EQ("syntax error in \"SELEKT\"", cursor.GetLastMessage());
    EXPECT_EQ(0, cursor.IsOpen());
    EXPECT_EQ(0, cursor.GetRecordCount());
    // The first result was freed when the second Open closed the cursor.
    EXPECT_EQ("queries=2 freed=1", m_db.GetCLientInfo());
}

TEST_F(RecordSet, MovesStopAtBothEnds)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));

    EXPECT_EQ(1, cursor.MoveNext());
    EXPECT_EQ("Bob", cursor.GetFieldValue(1));
    EXPECT_EQ(1, cursor.MoveLast());
    EXPECT_EQ(2, cursor.GetCurrentPosition());
    EXPECT_EQ("Cy", cursor.GetFieldValue(1));

    EXPECT_EQ(1, cursor.MoveNext());
    EXPECT_EQ(1, cursor.IsEOF());
    EXPECT_EQ(2, cursor.GetCurrentPosition());
    EXPECT_EQ("Cy", cursor.GetFieldValue(1));

    EXPECT_EQ(1, cursor.MovePrev());
    EXPECT_EQ(0, cursor.IsEOF());
    EXPECT_EQ(1, cursor.GetCurrentPosition());
    EXPECT_EQ("Bob", cursor.GetFieldValue(1));

    // At the first row with the end flag still set from the last one.
    cursor.MoveLast();
    cursor.MoveNext();
    ASSERT_EQ(1, cursor.IsEOF());
    EXPECT_EQ(1, cursor.Move(0));
    EXPECT_EQ(1, cursor.MovePrev());
    EXPECT_EQ(0, cursor.GetCurrentPosition());
    EXPECT_EQ(1, cursor.IsBOF());
    EXPECT_EQ(0, cursor.IsEOF());
    EXPECT_EQ("Ann", cursor.GetFieldValue(1));

    EXPECT_EQ(1, cursor.Move(2, 1));
    EXPECT_EQ("Cy", cursor.GetFieldValue(1));
    EXPECT_EQ(1, cursor.FetchRow().m_nFetchMode);
    EXPECT_EQ(0, cursor.MoveToPage(1));
    EXPECT_EQ(0, cursor.MoveToPage(0));
}

TEST_F(RecordSet, NullValuesAreFlagged)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    EXPECT_EQ(0, cursor.FieldIsNull(3));
    cursor.MoveNext();
    EXPECT_EQ(1, cursor.FieldIsNull(3));
    EXPECT_EQ(0, cursor.FieldIsNull(2));
}

TEST_F(RecordSet, TableDefinitionAddsWhatTheResultLacks)
{
    struct Case {
        const char* pszTable;
        int nIdAttributes;
        int nNameAttributes;
        const char* pszIdDefault;
    };
    const int kNumeric = DBCOL_NUMERIC;
    const Case cases[] = {
        // Every name matches: the table's attributes and defaults win.
        {"people", kNumeric | DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY, DBCOL_NOT_NULL, "nextval('people_id')"},
        // The second column is named differently: it keeps the result's.
        {"renamed", kNumeric | DBCOL_NOT_NULL | DBCOL_PRIMARY_KEY, 0, "nextval('people_id')"},
        // One column fewer than the result: nothing is taken.
        {"short", kNumeric, 0, ""},
        // The table cannot be read: nothing is taken.
        {"missing", kNumeric, 0, ""},
    };
    for (const Case& c : cases) {
        CDBRecordSet cursor(&m_db);
        m_query.m_strTable = c.pszTable;
        m_query.m_nOptions = DBQUERY_LOAD_TABLE;
        ASSERT_EQ(1, cursor.Open(&m_query)) << c.pszTable;
        EXPECT_EQ(c.nIdAttributes, cursor.GetFieldAttributes(0)) << c.pszTable;
        EXPECT_EQ(c.nNameAttributes, cursor.GetFieldAttributes(1)) << c.pszTable;
        EXPECT_EQ(CString(c.pszIdDefault), cursor.GetFieldDefault(0)) << c.pszTable;
    }
}

TEST_F(RecordSet, TransactionsNeedTheEngineAndATransactionalTable)
{
    struct Case {
        const char* pszHost;
        const char* pszTable;
        int nOptions;
        int bCanTransact;
    };
    const Case cases[] = {
        {"", "people", 0, 1},
        {"", "people", DBQUERY_LOAD_TABLE, 1},
        {"", "plain_people", DBQUERY_LOAD_TABLE, 0},
        {"", "plain_people", 0, 1},  // the table is not read, so not asked
        {"no-transactions", "people", 0, 0},
        {"no-transactions", "people", DBQUERY_LOAD_TABLE, 0},
    };
    for (const Case& c : cases) {
        CSQLDB db;
        db.SetLoginInfo(TestLogin(kCannedEngine, "files", c.pszHost));
        ASSERT_EQ(1, db.Connect());
        CDBRecordSet cursor(&db);
        m_query.m_strTable = c.pszTable;
        m_query.m_nOptions = c.nOptions;
        ASSERT_EQ(1, cursor.Open(&m_query));
        EXPECT_EQ(c.bCanTransact, cursor.CanTransact()) << c.pszHost << " " << c.pszTable << " " << c.nOptions;
    }

    CDBRecordSet cursor(&m_db);
    cursor.Begin();
    EXPECT_EQ("BEGIN", m_db.GetLastSQL());
    cursor.Commit();
    EXPECT_EQ("COMMIT", m_db.GetLastSQL());
    cursor.Rollback();
    EXPECT_EQ("ROLLBACK", m_db.GetLastSQL());
}

TEST(DateConversion, ServerDatesBecomeTheUsersFormat)
{
    const std::pair<const char*, CString> cases[] = {
        {"2024-03-05", LocaleDate(2024, 3, 5)},
        {"1999/12/31", LocaleDate(1999, 12, 31)},
        {"2024-03-05 14:30", LocaleDateTime(2024, 3, 5, 14, 30, 0)},
        {"2024-03-05 14:30:1", LocaleDateTime(2024, 3, 5, 14, 30, 0)},  // seconds only at exactly 19
        {"2024-03-05 14:30:15", LocaleDateTime(2024, 3, 5, 14, 30, 15)},
        {"2024-03-05 14:30:15.25", LocaleDateTime(2024, 3, 5, 14, 30, 0)},
        {"2024-3-5", "2024-3-5"},
        {"123456789", "123456789"},
        {"", ""},
        {"not a date", "not a date"},
        {"2024-13-05", "2024-13-05"},
    };
    for (const auto& [pszServer, strShown] : cases)
        EXPECT_EQ(strShown, CDBRecordSet::ConvertDateToSystemFormat(pszServer)) << pszServer;

    // The same under two known locales, spelled out.
    {
        ScopedUserLocale american(LocaleSettings::EnglishUnitedStates());
        EXPECT_EQ("3/5/2024", CDBRecordSet::ConvertDateToSystemFormat("2024-03-05"));
        EXPECT_EQ("3/5/2024 2:30:15 PM", CDBRecordSet::ConvertDateToSystemFormat("2024-03-05 14:30:15"));
    }
    {
        ScopedUserLocale german(LocaleSettings::GermanGermany());
        EXPECT_EQ("05.03.2024", CDBRecordSet::ConvertDateToSystemFormat("2024-03-05"));
        EXPECT_EQ("05.03.2024 14:30:00", CDBRecordSet::ConvertDateToSystemFormat("2024-03-05 14:30"));
    }
}

TEST_F(RecordSet, DatesAreShownConvertedButEditsUseTheServersText)
{
    CDBRecordSet cursor(&m_db);
    m_query.m_nOptions = DBQUERY_CONVERT_DATES;
    ASSERT_EQ(1, cursor.Open(&m_query));

    EXPECT_EQ(LocaleDate(2024, 3, 5), cursor.GetFieldValue(2));
    EXPECT_EQ(LocaleDate(2024, 3, 5), cursor.FetchRow().m_pFields[2].Value);
    EXPECT_EQ("first", cursor.GetFieldValue(3));  // not a date column

    EXPECT_EQ(1, cursor.Delete());
    EXPECT_EQ("DELETE FROM people WHERE id=1 AND name=Ann AND born=2024-03-05 AND note=first", m_db.GetLastSQL());

    cursor.MoveNext();
    EXPECT_EQ(LocaleDateTime(2023, 12, 31, 23, 59, 58), cursor.GetFieldValue(2));
    DBRSetRowInfo change;
    change.Name = "name";
    change.Value = "Robert";
    EXPECT_EQ(1, cursor.Update(change));
    EXPECT_EQ("UPDATE people SET name=Robert WHERE id=2 AND name=Bob AND born=2023-12-31 23:59:58 AND note=NULL",
              m_db.GetLastSQL());

    // A NULL date stays NULL.
    cursor.MoveNext();
    EXPECT_EQ(1, cursor.FieldIsNull(2));
    EXPECT_EQ("", cursor.GetFieldValue(2));
}

TEST_F(RecordSet, RefusedEditGivesTheServersMessage)
{
    CDBRecordSet cursor(&m_db);
    m_query.m_strTable = "locked";
    ASSERT_EQ(1, cursor.Open(&m_query));
    EXPECT_EQ(0, cursor.Delete());
    EXPECT_EQ("permission denied for locked", cursor.GetLastMessage());
    DBRSetRowInfo change;
    cursor.Open(&m_query);
    EXPECT_EQ(0, cursor.Update(change));
    EXPECT_EQ("permission denied for locked", cursor.GetLastMessage());
}

TEST_F(RecordSet, AppendedRowTakesTheCursorsTableAndResult)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    CDBRSetRow row;
    row.SetFields(1);
    row.m_pFields[0].Name = "name";
    row.m_pFields[0].Value = "Dee";
    row.m_strTable = "elsewhere";
    EXPECT_EQ(1, cursor.Append(row));
    EXPECT_EQ("people", row.m_strTable);
    EXPECT_NE(nullptr, row.m_pResult);
    EXPECT_EQ("INSERT INTO people VALUES name=Dee", m_db.GetLastSQL());
}

TEST_F(RecordSet, ResultsAreFreedOnceWhicheverWayTheCursorEnds)
{
    {
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, cursor.Open(&m_query));
        cursor.Close();
        EXPECT_EQ("queries=1 freed=1", m_db.GetCLientInfo());
        EXPECT_EQ(0, cursor.IsOpen());
        EXPECT_EQ(0, cursor.GetRecordCount());
        EXPECT_EQ("", cursor.GetFieldValue(0));
        cursor.Close();
        EXPECT_EQ("queries=1 freed=1", m_db.GetCLientInfo());

        ASSERT_EQ(1, cursor.Open(&m_query));
    }
    EXPECT_EQ("queries=2 freed=2", m_db.GetCLientInfo());

    // A closed connection keeps its results to itself: the cursor forgets
    // the handle without asking the driver.
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    void* pResult = m_query.m_pResult;
    m_db.Close();
    cursor.Close(1);
    EXPECT_EQ("queries=3 freed=2", m_db.GetCLientInfo());
    EXPECT_EQ(0, cursor.Open(&m_query));  // the server is forgotten
    m_db.FreeResult(pResult);
}

TEST_F(RecordSet, RefreshRunsTheQueryAgainUnlessResultsCanBeReread)
{
    {
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, cursor.Open(&m_query));
        cursor.MoveLast();
        EXPECT_EQ(1, cursor.Refresh());
        EXPECT_EQ("queries=2 freed=1", m_db.GetCLientInfo());
        EXPECT_EQ(0, cursor.GetCurrentPosition());
        EXPECT_EQ("Ann", cursor.GetFieldValue(1));
        EXPECT_EQ(3, cursor.GetRecordCount());
    }

    CSQLDB db;
    db.SetLoginInfo(TestLogin(kCannedEngine, "files", "rereadable"));
    ASSERT_EQ(1, db.Connect());
    CDBRecordSet cursor(&db);
    ASSERT_EQ(1, cursor.Open(&m_query));
    cursor.MoveLast();
    EXPECT_EQ(1, cursor.Refresh());
    EXPECT_EQ("queries=1 freed=0", db.GetCLientInfo());
    EXPECT_EQ("Ann", cursor.GetFieldValue(1));

    CDBRecordSet neverOpened(&db);
    EXPECT_EQ(0, neverOpened.Refresh());
    EXPECT_EQ("No query to run.", neverOpened.GetLastMessage());
    EXPECT_EQ(0, neverOpened.Open(nullptr));
}

} // namespace
