// Editing rows through the cursor as the result grid does: with a key,
// without one (identical rows), in the right schema, inside transactions.
#include "PgFixture.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"

using namespace brennet_test;

namespace {

class RowEdit : public PgTest {
protected:
    // Opens the cursor on a statement the user wrote, naming its table as
    // the grid does (the table name alone).
    void Open(const char* pszSQL, const char* pszTable)
    {
        m_query.m_strSQL = pszSQL;
        m_query.m_strTable = pszTable;
        m_query.m_strDatabase = m_fixture.Name().c_str();
        ASSERT_EQ(1, m_cursor.Open(&m_query)) << m_cursor.GetLastMessage().GetString();
    }

    DBRSetRowInfo Change(const char* pszColumn, const char* pszValue, int nType)
    {
        DBRSetRowInfo change;
        change.Name = pszColumn;
        change.Value = pszValue;
        change.TypeCode = nType;
        return change;
    }

    std::string Count(const std::string& where)
    {
        return m_admin.Value("SELECT count(*) FROM " + where);
    }

    CDBQuery m_query;
    CDBRecordSet m_cursor{&m_db};
};

// Which rows change is the conformance suite's to check; here the
// statements the edits send.
TEST_F(RowEdit, StatementsOfEditsByKeyAndByTheWholeRow)
{
    Open("SELECT * FROM public.items ORDER BY id", "items");
    m_cursor.MoveNext();
    DBRSetRowInfo change = Change("name", "O'Neil", 26);
    ASSERT_EQ(1, m_cursor.Update(change)) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("UPDATE \"public\".\"items\" SET \"name\"= 'O''Neil'  WHERE \t\"id\"=2", m_db.GetLastSQL());
    m_cursor.MoveNext();
    ASSERT_EQ(1, m_cursor.Delete()) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("DELETE FROM \"public\".\"items\" WHERE \t\"id\"=3", m_db.GetLastSQL());

    // Without a key every value is compared, a NULL as NULL.
    CDBRecordSet log(&m_db);
    CDBQuery query;
    query.m_strSQL = "SELECT * FROM public.log WHERE message = 'single'";
    query.m_strTable = "log";
    query.m_strDatabase = m_fixture.Name().c_str();
    ASSERT_EQ(1, log.Open(&query)) << log.GetLastMessage().GetString();
    ASSERT_TRUE(log.FieldIsNull(0));
    ASSERT_EQ(1, log.Delete()) << log.GetLastMessage().GetString();
    EXPECT_NE(-1, m_db.GetLastSQL().Find("\"at\" IS NULL")) << m_db.GetLastSQL().GetString();
    EXPECT_NE(-1, m_db.GetLastSQL().Find("(tableoid, ctid) = (SELECT tableoid, ctid FROM")) << "one row of those alike";
}

TEST_F(RowEdit, TheRowOfTheResultsSchemaChanges)
{
    Open("SELECT * FROM sales.items", "items");
    DBRSetRowInfo change = Change("label", "edited", 22);
    ASSERT_EQ(1, m_cursor.Update(change)) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("edited", m_admin.Value("SELECT label FROM sales.items WHERE id = 1"));
    EXPECT_EQ("Widget", m_admin.Value("SELECT name FROM public.items WHERE id = 1"));
}

TEST_F(RowEdit, ARowThatIsGoneIsReportedAndNothingChanges)
{
    Open("SELECT * FROM public.items ORDER BY id", "items");
    m_admin.Sql("DELETE FROM public.orders; DELETE FROM public.items WHERE id = 1");
    DBRSetRowInfo change = Change("name", "ghost", 26);
    EXPECT_EQ(0, m_cursor.Update(change));
    EXPECT_NE(-1, m_cursor.GetLastMessage().Find("UPDATE changed no row")) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ(0, m_cursor.Delete());
    EXPECT_EQ("2", Count("public.items"));
}

TEST_F(RowEdit, InsertTakesTheSequenceForAnEmptyKeyAndQuotesValues)
{
    Open("SELECT * FROM public.items ORDER BY id", "items");
    CDBRSetRow row;
    row.SetFields(3);
    row.m_pFields[0].Name = "id";
    row.m_pFields[0].TypeCode = 11;
    row.m_pFields[1].Name = "name";
    row.m_pFields[1].Value = "It's \"new\"; DROP TABLE public.log; --";
    row.m_pFields[1].TypeCode = 26;
    row.m_pFields[2].Name = "price";
    row.m_pFields[2].Value = "1; DROP TABLE public.log";
    row.m_pFields[2].TypeCode = 17;
    EXPECT_EQ(0, m_cursor.Append(row)) << "a number that is not one is refused by the server";
    EXPECT_NE(-1, m_cursor.GetLastMessage().Find("invalid input syntax for type numeric")) << m_cursor.GetLastMessage().GetString();

    row.m_pFields[2].Value = "";
    ASSERT_EQ(1, m_cursor.Append(row)) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("INSERT Successful", m_db.GetErrorMessage());
    EXPECT_EQ("t", m_admin.Value("SELECT id > 3 AND price IS NULL FROM public.items WHERE name = 'It''s \"new\"; DROP TABLE public.log; --'"));
    EXPECT_EQ("t", m_admin.Value("SELECT to_regclass('public.log') IS NOT NULL"));
    EXPECT_NE(-1, row.m_strSQL.Find("nextval('items_id_seq'::regclass)")) << row.m_strSQL.GetString();
}

TEST_F(RowEdit, BinaryValuesGoInAndCompareAsBytes)
{
    Open("SELECT id, photo FROM public.items ORDER BY id", "items");
    static BYTE bytes[] = {0x00, 0x27, 0x5c, 0xff};
    DBRSetRowInfo change = Change("photo", "", 2);
    change.Flags = DBFIELD_BINARY;
    change.BinaryData = bytes;
    change.BinaryLength = 4;
    ASSERT_EQ(1, m_cursor.Update(change)) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("\\x00275cff", m_admin.Value("SELECT photo FROM public.items WHERE id = 1"));
}

TEST_F(RowEdit, AFailedEditDoesNotPoisonTheOpenTransaction)
{
    Open("SELECT * FROM public.items ORDER BY id", "items");
    m_cursor.Begin();
    DBRSetRowInfo bad = Change("price", "-5", 17);
    EXPECT_EQ(0, m_cursor.Update(bad)) << "the check constraint refuses it";
    EXPECT_NE(-1, m_cursor.GetLastMessage().Find("items_price_check")) << m_cursor.GetLastMessage().GetString();
    DBRSetRowInfo good = Change("price", "7.25", 17);
    ASSERT_EQ(1, m_cursor.Update(good)) << m_cursor.GetLastMessage().GetString();
    EXPECT_EQ("12.50", m_admin.Value("SELECT price FROM public.items WHERE id = 1")) << "not committed yet";
    m_cursor.Commit();
    EXPECT_TRUE(m_db.GetErrorMessage().IsEmpty()) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("7.25", m_admin.Value("SELECT price FROM public.items WHERE id = 1"));

    m_cursor.Begin();
    ASSERT_EQ(1, m_cursor.Delete());
    m_cursor.Rollback();
    EXPECT_EQ("3", Count("public.items"));
}

TEST_F(RowEdit, ACommitOfAFailedTransactionIsAnError)
{
    m_db.Begin();
    CDBQuery query;
    query.m_strSQL = "SELECT 1/0";
    EXPECT_EQ(0, m_db.Query(query));
    m_db.Commit();
    EXPECT_NE(-1, m_db.GetErrorMessage().Find("rolled it back")) << m_db.GetErrorMessage().GetString();

    m_db.Begin();
    EXPECT_TRUE(m_db.GetErrorMessage().IsEmpty());
    m_db.Begin();
    m_db.RollBack();
    EXPECT_TRUE(m_db.GetErrorMessage().IsEmpty());
}

TEST_F(RowEdit, InsertRowTextForTheDumpAndTheGrid)
{
    CDBRSetRow row;
    EXPECT_TRUE(m_db.GetInsertRow(row).IsEmpty());
    EXPECT_EQ("ERROR: Row is Empty.", m_db.GetErrorMessage());
    row.SetFields(2);
    EXPECT_TRUE(m_db.GetInsertRow(row).IsEmpty());
    EXPECT_EQ("ERROR: Unable to identify TABLE from row.", m_db.GetErrorMessage());

    row.m_strTable = "Mixed Case \"Quoted\" Table";
    row.m_pFields[0].Name = "Key Column";
    row.m_pFields[0].Value = "";
    row.m_pFields[0].TypeCode = 11;
    row.m_pFields[1].Name = "Value";
    row.m_pFields[1].Flags = DBFIELD_NULL;
    row.m_pFields[1].TypeCode = 22;
    EXPECT_EQ("INSERT INTO \"public\".\"Mixed Case \"\"Quoted\"\" Table\" (\"Key Column\", \"Value\") VALUES(NULL, NULL)",
              m_db.GetInsertRow(row));
}

} // namespace
