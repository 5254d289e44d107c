// The connection wrapper on its own, on a scratch database.
#include "catalog/SQLiteDatabase.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

class SQLiteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_dir.file("scratch.db");
        std::ofstream(m_file).close();  // an empty file is an empty database
        ASSERT_TRUE(m_db.Open(m_file.c_str())) << m_db.GetErrorMessage();
        ASSERT_TRUE(m_db.Execute("CREATE TABLE t (ServerId INTEGER PRIMARY KEY, Name TEXT, Note TEXT)"));
    }

    testsupport::TempDir m_dir;
    std::string m_file;
    CSQLiteDatabase m_db;
};

} // namespace

TEST_F(SQLiteDatabaseTest, AMissingFileIsNotCreated)
{
    CSQLiteDatabase db;
    std::string missing = m_dir.file("missing.db");
    EXPECT_FALSE(db.Open(missing.c_str()));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.GetErrorMessage(), "unable to open database file");
    struct stat st;
    EXPECT_NE(stat(missing.c_str(), &st), 0);
}

TEST_F(SQLiteDatabaseTest, AQueryWithoutRowsStillNamesItsColumns)
{
    SQLiteResult* result = m_db.Query("SELECT ServerId, Name FROM t WHERE ServerId = ?", {1});
    ASSERT_NE(result, nullptr) << m_db.GetErrorMessage();
    EXPECT_EQ(result->ColumnCount, 2);
    EXPECT_EQ(m_db.GetRowCount(result), 0);
    EXPECT_EQ(CSQLiteDatabase::GetColumnIndex(result, "Name"), 1);
    EXPECT_EQ(CSQLiteDatabase::GetColumnIndex(result, "serverid"), -1);  // names compare byte for byte
    EXPECT_EQ(m_db.FetchRow(result), nullptr);
    CSQLiteDatabase::FreeResult(result);

    // A statement without columns, run as a query.
    result = m_db.Query("INSERT INTO t (Name) VALUES (?)", {"x"});
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ColumnCount, -1);
    EXPECT_EQ(m_db.GetRowCount(result), 0);
    CSQLiteDatabase::FreeResult(result);
    EXPECT_EQ(m_db.GetLastInsertRowId(), 1);
}

TEST_F(SQLiteDatabaseTest, RowsComeOutOneByOneAsTextWithNullsKept)
{
    ASSERT_TRUE(m_db.Execute("INSERT INTO t VALUES (?, ?, ?), (?, ?, ?)",
                             {7, "it's \"quoted\" 100% %s", nullptr, 8, "", CString("ü")}));
    SQLiteResult* result = m_db.Query("SELECT * FROM t ORDER BY ServerId");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(m_db.GetRowCount(result), 2);

    const SQLiteRow* row = m_db.FetchRow(result);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ((*row)[0], "7");
    EXPECT_STREQ((*row)[1], "it's \"quoted\" 100% %s");
    EXPECT_TRUE(row->IsNull(2));
    EXPECT_EQ((*row)[3], nullptr);  // outside the row
    row = m_db.FetchRow(result);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ((*row)[1], "");  // an empty text is not NULL
    EXPECT_FALSE(row->IsNull(1));
    EXPECT_STREQ((*row)[2], "ü");
    EXPECT_EQ(m_db.FetchRow(result), nullptr);
    EXPECT_EQ(m_db.FetchRow(result), nullptr);
    CSQLiteDatabase::FreeResult(result);
    CSQLiteDatabase::FreeResult(nullptr);
}

TEST_F(SQLiteDatabaseTest, ValuesAndMarksMustMatch)
{
    EXPECT_FALSE(m_db.Execute("INSERT INTO t (Name, Note) VALUES (?, ?)", {"one"}));
    EXPECT_EQ(m_db.GetErrorMessage(), "The statement has more \"?\" marks than values were given.");
    EXPECT_FALSE(m_db.Execute("INSERT INTO t (Name) VALUES (?)", {"one", "two"}));
    EXPECT_EQ(m_db.GetErrorMessage(), "More values were given than the statement has \"?\" marks.");
    EXPECT_FALSE(m_db.Execute("SELEKT 1"));
    EXPECT_EQ(m_db.GetErrorMessage(), "near \"SELEKT\": syntax error");
    // A success leaves the last failure's text in place.
    EXPECT_TRUE(m_db.Execute("SELECT 1"));
    EXPECT_EQ(m_db.GetErrorMessage(), "near \"SELEKT\": syntax error");
}

TEST_F(SQLiteDatabaseTest, AClosedConnectionRefusesQuietlyOrSaysSo)
{
    CSQLiteDatabase db;
    EXPECT_EQ(db.Begin(), 0);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(db.Query("SELECT 1"), nullptr);
    EXPECT_EQ(db.GetErrorMessage(), "Database is not Opened.");
    EXPECT_FALSE(db.Execute("SELECT 1"));
    EXPECT_EQ(db.GetLastInsertRowId(), -1);
}

// A full disk halfway through a transaction: SQLite rolls back by itself,
// and the rollback that follows is no second failure.
TEST_F(SQLiteDatabaseTest, AFullDiskLeavesTheTableAsItWas)
{
    ASSERT_TRUE(m_db.Execute("INSERT INTO t (Name) VALUES ('before')"));
    ASSERT_TRUE(m_db.Execute("PRAGMA max_page_count = 8"));
    EXPECT_EQ(m_db.Begin(), 0);
    CString big('x', 3000);
    BOOL bWritten = TRUE;
    for (int i = 0; i < 50 && bWritten; ++i)
        bWritten = m_db.Execute("INSERT INTO t (Name) VALUES (?)", {big});
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(m_db.GetErrorMessage(), "database or disk is full");
    EXPECT_EQ(m_db.Rollback(), 0);
    EXPECT_FALSE(m_db.InTransaction());

    SQLiteResult* result = m_db.Query("SELECT Name FROM t");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(m_db.GetRowCount(result), 1);
    EXPECT_STREQ(m_db.FetchRow(result)->operator[](0), "before");
    CSQLiteDatabase::FreeResult(result);
}

TEST_F(SQLiteDatabaseTest, ClosingCommitsAnOpenTransaction)
{
    EXPECT_EQ(m_db.Begin(), 0);
    EXPECT_TRUE(m_db.InTransaction());
    ASSERT_TRUE(m_db.Execute("INSERT INTO t (Name) VALUES ('kept')"));
    m_db.Close();
    EXPECT_FALSE(m_db.IsOpen());
    EXPECT_EQ(m_db.GetLastInsertRowId(), -1);

    ASSERT_TRUE(m_db.Open(m_file.c_str()));
    SQLiteResult* result = m_db.Query("SELECT COUNT(*) FROM t");
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(m_db.FetchRow(result)->operator[](0), "1");
    CSQLiteDatabase::FreeResult(result);
}
