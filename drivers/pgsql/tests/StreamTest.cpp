// Results that reach the program in blocks: the first block before the rest,
// statements run while a result is still on its way, errors part-way, and
// rows of earlier blocks read back, NULLs and bytes included.
#include "PgFixture.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"

#include <climits>
#include <cstring>
#include <string>

using namespace brennet_test;

namespace {

using Streaming = PgTest;

const long kBlock = 1024;  // rows the driver reads at a time

// A query the view runs: rows read as they are needed.
CDBQuery Streamed(const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions = DBQUERY_CURRENT_DATABASE;
    return query;
}

TEST_F(Streaming, TheFirstBlockComesBeforeTheRestWhichIsReadWhenAskedFor)
{
    CDBQuery query = Streamed("SELECT g FROM generate_series(1, 5000) g");
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(kBlock, cursor.GetRecordsRead());
    EXPECT_EQ(0, cursor.IsComplete());
    EXPECT_EQ("1", cursor.GetFieldValue(0));

    // A move past what is read reads on to it, and no further than its block.
    cursor.Move(2500);
    EXPECT_EQ("2501", cursor.GetFieldValue(0));
    EXPECT_EQ(3 * kBlock, cursor.GetRecordsRead());
    EXPECT_EQ(0, cursor.IsComplete());

    // The count is the whole result's.
    EXPECT_EQ(5000, cursor.GetRecordCount());
    EXPECT_EQ(1, cursor.IsComplete());
    cursor.MoveLast();
    EXPECT_EQ("5000", cursor.GetFieldValue(0));
    cursor.MoveFirst();
    EXPECT_EQ("1", cursor.GetFieldValue(0));

    // Read sequentially to the end, as an export does.
    CDBRecordSet all(&m_db);
    CDBQuery again = Streamed("SELECT g FROM generate_series(1, 3000) g");
    ASSERT_EQ(1, all.Open(&again));
    long nRows = 0;
    while (!all.IsEOF()) {
        ++nRows;
        all.MoveNext();
    }
    EXPECT_EQ(3000, nRows);
}

TEST_F(Streaming, AStatementWhileAResultIsOnItsWayFindsTheConnectionFreeAndTheRowsWhole)
{
    CDBQuery query = Streamed("SELECT g, 'row ' || g FROM generate_series(1, 6000) g");
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query));
    ASSERT_EQ(0, cursor.IsComplete());

    // A statement on the same connection (an edit, the object browser's
    // listing, a second result view) runs as if the result had been read.
    CDBTableDef table;
    table.m_strDatabase = m_fixture.Name().c_str();
    table.m_strSchema = "public";
    table.m_strName = "items";
    EXPECT_EQ(1, m_db.GetTable(table, DBTABLE_FILL_COLUMNS)) << m_db.GetErrorMessage().GetString();
    CDBQuery update = Streamed("UPDATE public.items SET note = 'seen' WHERE id = 1");
    ASSERT_EQ(1, m_db.Query(update)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("seen", m_admin.Value("SELECT note FROM public.items WHERE id = 1"));

    EXPECT_EQ(1, cursor.IsComplete() ? 1 : cursor.ReadAll());
    EXPECT_EQ(6000, cursor.GetRecordCount());
    cursor.Move(5999);
    EXPECT_EQ("row 6000", cursor.GetFieldValue(1));
    cursor.Move(3);
    EXPECT_EQ("row 4", cursor.GetFieldValue(1));

    // Inside a transaction the COMMIT waits for the result's end (the
    // connection is busy until then), and then commits what the transaction
    // did, before the next statement.
    m_db.Begin();
    CDBQuery insert = Streamed("INSERT INTO public.log VALUES (NULL, 'in a transaction')");
    ASSERT_EQ(1, m_db.Query(insert)) << m_db.GetErrorMessage().GetString();
    CDBRecordSet inside(&m_db);
    CDBQuery rows = Streamed("SELECT g FROM generate_series(1, 4000) g");
    ASSERT_EQ(1, inside.Open(&rows));
    m_db.Commit();
    EXPECT_EQ("0", m_admin.Value("SELECT count(*) FROM public.log WHERE message = 'in a transaction'"));
    ASSERT_EQ(1, inside.ReadAll());
    EXPECT_EQ(4000, inside.GetRecordsRead());
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM public.log WHERE message = 'in a transaction'"));

    // A result freed before its end leaves the connection usable at once.
    CDBRecordSet dropped(&m_db);
    CDBQuery big = Streamed("SELECT g FROM generate_series(1, 2000000) g");
    ASSERT_EQ(1, dropped.Open(&big));
    dropped.Close();
    CDBQuery next = Streamed("SELECT 7");
    ASSERT_EQ(1, m_db.Query(next)) << m_db.GetErrorMessage().GetString();
    ASSERT_NE(nullptr, next.m_pResult);
    EXPECT_EQ(1u, m_db.NumRows(next.m_pResult));
    m_db.FreeResult(next.m_pResult);
}

TEST_F(Streaming, AWritingStatementFreedBeforeItsEndStillWrites)
{
    m_admin.Sql("CREATE TABLE public.many AS SELECT g FROM generate_series(1, 5000) g");
    for (bool bInTransaction : {false, true}) {
        if (bInTransaction)
            m_db.Begin();
        CDBQuery query = Streamed("UPDATE public.many SET g = g + 1 RETURNING g");
        CDBRecordSet cursor(&m_db);
        ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
        EXPECT_EQ(0, cursor.IsComplete());
        cursor.Close();
        if (bInTransaction)
            m_db.Commit();
        EXPECT_EQ(bInTransaction ? "12512500" : "12507500", m_admin.Value("SELECT sum(g) FROM public.many"))
            << (bInTransaction ? "in a transaction" : "on its own");
    }
}

TEST_F(Streaming, AnErrorPartWayKeepsTheRowsBeforeItAndSaysWhat)
{
    const std::string sql = "SELECT g, 10 / (g - 2500) FROM generate_series(1, 5000) g";
    CDBQuery query = Streamed(sql);
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query)) << "the first block is fine";
    EXPECT_EQ(0, cursor.ReadAll());
    DBErrorInfo error;
    ASSERT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ("22012", error.SqlState.str());
    EXPECT_EQ(1, cursor.IsComplete());
    EXPECT_EQ(2499, cursor.GetRecordCount());
    cursor.Move(2498);
    EXPECT_EQ("2499", cursor.GetFieldValue(0));
    EXPECT_EQ("-10", cursor.GetFieldValue(1));

    // The connection goes on.
    CDBQuery next = Streamed("SELECT 1");
    EXPECT_EQ(1, m_db.Query(next)) << m_db.GetErrorMessage().GetString();
    m_db.FreeResult(next.m_pResult);

    // A caller that keeps whole results gets the error, not part of the rows.
    CDBQuery whole;
    whole.m_strSQL = sql.c_str();
    whole.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_CURRENT_DATABASE;
    EXPECT_EQ(0, m_db.Query(whole));
    EXPECT_EQ(nullptr, whole.m_pResult);
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ("22012", error.SqlState.str());
}

TEST_F(Streaming, NullsAndBytesAcrossBlockBoundariesReadBackInAnyOrder)
{
    // Row g: NULL on every third row, else the bytes of g with a NUL and
    // 0xff after them.
    CDBQuery query = Streamed("SELECT g, CASE WHEN g % 3 = 0 THEN NULL ELSE decode(lpad(to_hex(g), 8, '0') || "
                              "'00ff', 'hex') END FROM generate_series(0, 2100) g");
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query));
    ASSERT_EQ(1, cursor.ReadAll());
    ASSERT_EQ(2101, cursor.GetRecordCount());
    for (long g : {2100L, 1023L, 1024L, 1025L, 2047L, 2048L, 2049L, 1L, 0L, 1000L}) {
        cursor.Move(g, 1);
        CDBRSetRow& row = cursor.FetchRow(1);
        ASSERT_EQ(2, row.GetFieldCount());
        EXPECT_EQ(std::to_string(g), row.m_pFields[0].Value.str());
        if (g % 3 == 0) {
            EXPECT_TRUE(cursor.FieldIsNull(1)) << g;
            EXPECT_EQ(nullptr, row.m_pFields[1].BinaryData) << g;
            continue;
        }
        EXPECT_FALSE(cursor.FieldIsNull(1)) << g;
        const unsigned char expected[] = {(unsigned char)(g >> 24), (unsigned char)(g >> 16),
                                          (unsigned char)(g >> 8), (unsigned char)g, 0x00, 0xff};
        ASSERT_EQ(6, row.m_pFields[1].BinaryLength) << g;
        EXPECT_EQ(0, std::memcmp(expected, row.m_pFields[1].BinaryData, 6)) << g;
    }
    // Mode 0 keeps the escaped text.
    cursor.Move(1024);
    EXPECT_EQ("\\x0000040000ff", cursor.GetFieldValue(1));
}

TEST_F(Streaming, AStatementRefusedBeforeItRunsGivesItsOwnReasonInATransaction)
{
    m_db.Begin();
    CDBQuery bad = Streamed("INSERT INTO public.items (id, name) VALUES ('12x', 'bad number') RETURNING id");
    EXPECT_EQ(0, m_db.Query(bad));
    DBErrorInfo error;
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ("22P02", error.SqlState.str()) << error.Message.GetString();
    m_db.RollBack();
}

TEST_F(Streaming, SeveralStatementsGiveTheLastOnesRows)
{
    CDBQuery query = Streamed("SELECT 1 AS a; SELECT 2 AS b, 'x;y' AS c");
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(2, cursor.GetFieldCount());
    EXPECT_EQ("b", cursor.GetFieldName(0));
    EXPECT_EQ("2", cursor.GetFieldValue(0));
    EXPECT_EQ("x;y", cursor.GetFieldValue(1));
}

} // namespace
