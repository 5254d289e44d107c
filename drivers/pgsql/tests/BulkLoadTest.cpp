// Bulk loads through CSQLDB: values that would end a column or a row of the
// COPY stream arrive as they were, a refused value fails the whole load with
// the server's SQLSTATE and leaves the connection usable, names need no
// quoting by the caller, and a load cannot be left half open.
#include "PgFixture.h"

#include "corvale/QueryMetadata.h"

#include <string>
#include <vector>

using namespace brennet_test;

namespace {

class BulkLoad : public PgTest {
protected:
    bool Run(const char* pszSQL)
    {
        CDBQuery query;
        query.m_strSQL = pszSQL;
        query.m_nOptions = DBQUERY_CURRENT_DATABASE;
        if (!m_db.Query(query))
            return false;
        if (query.m_pResult)
            m_db.FreeResult(query.m_pResult);
        return true;
    }
    int Begin(const char* pszSchema, const char* pszTable, const std::vector<CString>& columns)
    {
        m_columns = columns;
        m_load = DBBulkLoad();
        m_load.Step = DBBULK_BEGIN;
        m_load.Schema = pszSchema;
        m_load.Table = pszTable;
        m_load.Columns = m_columns.data();
        m_load.ColumnCount = int(m_columns.size());
        return m_db.BulkLoad(m_load);
    }
    // One row; a null pointer among the values is NULL.
    int Row(std::initializer_list<const char*> values)
    {
        std::vector<std::string> texts;
        std::vector<char> nulls;
        for (const char* p : values) {
            texts.emplace_back(p ? p : "");
            nulls.push_back(p ? 0 : 1);
        }
        m_load.Step = DBBULK_ROW;
        m_load.ColumnCount = int(texts.size());
        m_load.Values = texts.data();
        m_load.Nulls = nulls.data();
        return m_db.BulkLoad(m_load);
    }
    int Step(int nStep)
    {
        m_load.Step = nStep;
        return m_db.BulkLoad(m_load);
    }

    std::vector<CString> m_columns;
    DBBulkLoad m_load;
};

TEST_F(BulkLoad, EveryKindOfTextArrivesAsItWas)
{
    m_admin.Sql("CREATE TABLE loaded (id integer, v text)");
    const char* values[] = {"plain", "tab\there", "line\nfeed", "crlf\r\n", "C:\\dir\\new", "\\N", "\\.",
                            "", nullptr, "Grüße €", "quote ' and \"", "; , |"};
    ASSERT_EQ(1, Begin("", "loaded", {"id", "v"})) << m_db.GetErrorMessage().GetString();
    // Enough rows that several blocks go to the server before the end.
    const int nRows = 20000;
    for (int i = 0; i < nRows; ++i) {
        const std::string id = std::to_string(i);
        ASSERT_EQ(1, Row({id.c_str(), values[i % std::size(values)]})) << i;
    }
    ASSERT_EQ(1, Step(DBBULK_END)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(nRows, m_load.RowsLoaded);
    EXPECT_EQ(std::to_string(nRows), m_admin.Value("SELECT count(*) FROM loaded"));
    for (int i = 0; i < int(std::size(values)); ++i) {
        const std::string where = " FROM loaded WHERE id = " + std::to_string(i);
        if (!values[i]) {
            EXPECT_EQ("t", m_admin.Value("SELECT v IS NULL" + where));
            continue;
        }
        EXPECT_EQ("f", m_admin.Value("SELECT v IS NULL" + where)) << values[i];
        EXPECT_EQ(values[i], m_admin.Value("SELECT v" + where));
    }
}

TEST_F(BulkLoad, ARefusedValueFailsTheLoadWithItsCodeAndTheConnectionGoesOn)
{
    m_admin.Sql("CREATE TABLE counted (n integer NOT NULL)");
    m_db.Begin();
    ASSERT_TRUE(Run("SAVEPOINT load"));
    ASSERT_EQ(1, Begin("public", "counted", {"n"}));
    ASSERT_EQ(1, Row({"1"}));
    ASSERT_EQ(1, Row({"x"}));
    ASSERT_EQ(1, Row({"3"}));
    EXPECT_EQ(0, Step(DBBULK_END));
    EXPECT_EQ(0, m_load.RowsLoaded);
    DBErrorInfo error;
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ("22P02", error.SqlState);   // invalid_text_representation
    EXPECT_EQ(DBERROR_STATEMENT, error.Category);
    EXPECT_NE(-1, error.Message.Find("invalid input syntax for type integer")) << error.Message.GetString();

    ASSERT_TRUE(Run("ROLLBACK TO SAVEPOINT load")) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, Begin("public", "counted", {"n"}));
    ASSERT_EQ(1, Row({"4"}));
    ASSERT_EQ(1, Row({nullptr}));   // NOT NULL: refused as well
    EXPECT_EQ(0, Step(DBBULK_END));
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ("23502", error.SqlState);   // not_null_violation

    ASSERT_TRUE(Run("ROLLBACK TO SAVEPOINT load"));
    ASSERT_EQ(1, Begin("public", "counted", {"n"}));
    ASSERT_EQ(1, Row({"5"}));
    ASSERT_EQ(1, Step(DBBULK_END));
    EXPECT_EQ(1, m_load.RowsLoaded);
    m_db.Commit();
    EXPECT_EQ("5", m_admin.Value("SELECT string_agg(n::text, ',') FROM counted"));
}

TEST_F(BulkLoad, NamesAreQuotedByTheDriver)
{
    m_admin.Sql("CREATE SCHEMA \"We\"\"ird\"; CREATE TABLE \"We\"\"ird\".\"Ta ble\" (\"Col \"\"1\"\"\" text, "
                "\"select\" integer)");
    ASSERT_EQ(1, Begin("We\"ird", "Ta ble", {"Col \"1\"", "select"})) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, Row({"a", "1"}));
    ASSERT_EQ(1, Step(DBBULK_END)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("a|1", m_admin.Value("SELECT \"Col \"\"1\"\"\" || '|' || \"select\" FROM \"We\"\"ird\".\"Ta ble\""));
}

// COPY passes rules by and writes identity columns GENERATED ALWAYS, where
// an INSERT follows the rules and is refused.
TEST_F(BulkLoad, TablesWhereCopyWouldDoWhatAnInsertDoesNotAreRefused)
{
    m_admin.Sql("CREATE TABLE target (n integer); CREATE TABLE redirected (n integer); "
                "CREATE RULE elsewhere AS ON INSERT TO target DO INSTEAD INSERT INTO redirected VALUES (NEW.n); "
                "CREATE TABLE numbered (id integer GENERATED ALWAYS AS IDENTITY, v text)");
    EXPECT_EQ(0, Begin("", "target", {"n"}));
    EXPECT_NE(-1, m_db.GetErrorMessage().Find("rules for INSERT")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, Begin("public", "numbered", {"v", "id"}));
    EXPECT_NE(-1, m_db.GetErrorMessage().Find("GENERATED ALWAYS")) << m_db.GetErrorMessage().GetString();
    // Refused before any COPY began: the connection takes statements.
    EXPECT_TRUE(Run("SELECT 1")) << m_db.GetErrorMessage().GetString();
    // Without the identity column the load goes ahead.
    ASSERT_EQ(1, Begin("public", "numbered", {"v"})) << m_db.GetErrorMessage().GetString();
    ASSERT_EQ(1, Row({"a"}));
    ASSERT_EQ(1, Step(DBBULK_END));
    EXPECT_EQ("1|a", m_admin.Value("SELECT id || '|' || v FROM numbered"));
}

TEST_F(BulkLoad, ALoadIsNeverLeftHalfOpen)
{
    m_admin.Sql("CREATE TABLE t (n integer)");
    // Steps out of order are refused without a word to the server.
    EXPECT_EQ(0, Row({"1"}));
    EXPECT_EQ(0, Step(DBBULK_END));
    EXPECT_EQ(0, Step(DBBULK_CANCEL));
    EXPECT_EQ(0, Begin("", "t", {}));
    EXPECT_EQ(0, Begin("", "no_such_table", {"n"}));
    DBErrorInfo error;
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ("42P01", error.SqlState);

    // A cancelled load puts nothing in.
    ASSERT_EQ(1, Begin("", "t", {"n"}));
    ASSERT_EQ(1, Row({"1"}));
    EXPECT_EQ(0, Row({"1", "2"}));   // not the load's columns
    EXPECT_EQ(0, Begin("", "t", {"n"}));   // one at a time
    EXPECT_EQ(1, Step(DBBULK_CANCEL));
    EXPECT_EQ("0", m_admin.Value("SELECT count(*) FROM t"));

    // A statement in the middle of a load ends it, unfinished, and runs.
    ASSERT_EQ(1, Begin("", "t", {"n"}));
    ASSERT_EQ(1, Row({"2"}));
    EXPECT_TRUE(Run("INSERT INTO t VALUES (3)")) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ(0, Step(DBBULK_END));
    EXPECT_EQ("3", m_admin.Value("SELECT string_agg(n::text, ',') FROM t"));
}

} // namespace
