// Queries through the cursor CDBRecordSet: values of every kind, column
// descriptions, statements the driver builds, and errors from the server.
#include "PgFixture.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"

#include <cstring>

using namespace brennet_test;

namespace {

using Query = PgTest;

TEST_F(Query, ValuesOfEveryKindThroughTheCursor)
{
    CDBQuery query;
    query.m_strSQL = "SELECT id, name, price, added, photo, note FROM public.items ORDER BY id";
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(3, cursor.GetRecordCount());
    ASSERT_EQ(6, cursor.GetFieldCount());

    // Column descriptions: sizes from the type modifiers, attributes from the types.
    EXPECT_EQ(26, cursor.GetFieldType(1));
    EXPECT_EQ(50, cursor.GetFieldLength(1));
    EXPECT_EQ(17, cursor.GetFieldType(2));
    EXPECT_EQ(10, cursor.GetFieldLength(2));
    EXPECT_EQ(27, cursor.GetFieldType(3));
    EXPECT_TRUE(cursor.FieldIsNumber(2));
    EXPECT_TRUE(cursor.FieldIsBlob(4));
    EXPECT_TRUE(cursor.FieldIsMemo(5));
    EXPECT_EQ(DBCOL_PRIMARY_KEY, cursor.GetFieldAttributes(0) & DBCOL_PRIMARY_KEY) << "the key comes from the source table";

    EXPECT_EQ("1", cursor.GetFieldValue(0));
    EXPECT_EQ("Widget", cursor.GetFieldValue(1));
    EXPECT_EQ("12.50", cursor.GetFieldValue(2));
    EXPECT_EQ(0, cursor.GetFieldValue(3).Find("2024-03-05 "));
    EXPECT_EQ("\\x0001ff", cursor.GetFieldValue(4)) << "mode 0 keeps the escaped text";
    EXPECT_TRUE(cursor.FieldIsNull(5));
    EXPECT_TRUE(cursor.GetFieldValue(5).IsEmpty());

    // Mode 1 fetches the bytes.
    CDBRSetRow& row = cursor.FetchRow(1);
    ASSERT_EQ(6, row.GetFieldCount());
    ASSERT_EQ(3, row.m_pFields[4].BinaryLength);
    ASSERT_NE(nullptr, row.m_pFields[4].BinaryData);
    EXPECT_EQ(0, std::memcmp(row.m_pFields[4].BinaryData, "\x00\x01\xff", 3));
    EXPECT_TRUE(row.m_pFields[4].Value.IsEmpty());
    EXPECT_EQ(DBFIELD_PRIMARY_KEY, row.m_pFields[0].Flags & DBFIELD_PRIMARY_KEY);

    cursor.MoveNext();
    EXPECT_EQ("Gadget", cursor.GetFieldValue(1));
    EXPECT_EQ("line1\nline2 with 'quote' and \\ backslash", cursor.GetFieldValue(5));
    EXPECT_TRUE(cursor.FieldIsNull(4));
    cursor.MoveNext();
    EXPECT_TRUE(cursor.FieldIsNull(2));
    cursor.MoveNext();
    EXPECT_TRUE(cursor.IsEOF());
    cursor.MoveFirst();
    EXPECT_EQ("Widget", cursor.GetFieldValue(1));
}

TEST_F(Query, TypesOutsideTheTableAreUnknown)
{
    CDBQuery query;
    query.m_strSQL = "SELECT now()::timestamp AS plain, 'ok'::public.mood AS m, 1::int8 AS big";
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query));
    EXPECT_EQ(25, cursor.GetFieldType(0)) << "timestamp without time zone is the table's timestamp";
    EXPECT_EQ(0, cursor.GetFieldType(1));
    EXPECT_EQ(12, cursor.GetFieldType(2));
    EXPECT_EQ("ok", cursor.GetFieldValue(1));
    EXPECT_EQ("unknown", cursor.FetchRow().m_pFields[1].TypeName);
}

TEST_F(Query, StatementsWithoutRowsAndEmptyResults)
{
    CDBQuery update;
    update.m_strSQL = "UPDATE public.items SET note = 'x' WHERE id = 3";
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&update));
    EXPECT_EQ("Query Successfull. No Results.", cursor.GetLastMessage());
    EXPECT_EQ(0, cursor.IsOpen());
    EXPECT_EQ(0, m_db.HasResults(update.m_pResult));
    EXPECT_EQ("x", m_admin.Value("SELECT note FROM public.items WHERE id = 3"));

    CDBQuery empty;
    empty.m_strSQL = "SELECT * FROM public.items WHERE false";
    ASSERT_EQ(1, cursor.Open(&empty));
    EXPECT_EQ(1, cursor.IsOpen());
    EXPECT_NE(0, cursor.HasResults());
    EXPECT_EQ(0, cursor.GetRecordCount());
    CDBRSetRow row;
    EXPECT_EQ(0, m_db.FetchRow(empty.m_pResult, row));
}

TEST_F(Query, ErrorsOfTheServerAreTheMessage)
{
    CDBQuery query;
    query.m_strSQL = "SELEC * FROM public.items";
    CDBRecordSet cursor(&m_db);
    EXPECT_EQ(0, cursor.Open(&query));
    EXPECT_NE(-1, cursor.GetLastMessage().Find("syntax error at or near \"SELEC\"")) << cursor.GetLastMessage().GetString();
    EXPECT_EQ("(PostgreSQL) SELEC * FROM public.items", query.m_strLogSQL);

    // The connection goes on working.
    query.m_strSQL = "SELECT 1";
    EXPECT_EQ(1, cursor.Open(&query));

    DBTableColumnInfo column;
    EXPECT_EQ(0, m_db.FetchFieldInfo(nullptr, column, 0));
    EXPECT_EQ("Invalid Result", m_db.GetErrorMessage());
    EXPECT_EQ(0, m_db.FetchFieldInfo(query.m_pResult, column, 5));
    EXPECT_EQ("Invalid Field Number", m_db.GetErrorMessage());
}

TEST_F(Query, StatementBuiltFromTableFilterOrderAndPaging)
{
    struct Case {
        const char* schema;
        int limit;
        int offset;
        const char* sql;
    };
    const Case cases[] = {
        {"", 20, 0, "SELECT\n\t*\nFROM\n\t\"Mixed Case \"\"Quoted\"\" Table\"\nLIMIT 20"},
        {"public", 20, 40, "SELECT\n\t*\nFROM\n\t\"public\".\"Mixed Case \"\"Quoted\"\" Table\"\nLIMIT 20 OFFSET 40"},
        {"public", 0, 0, "SELECT\n\t*\nFROM\n\t\"public\".\"Mixed Case \"\"Quoted\"\" Table\""},
    };
    for (const Case& c : cases) {
        CDBQuery query;
        query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
        query.m_strSchema = c.schema;
        query.m_strTable = "Mixed Case \"Quoted\" Table";
        query.m_nLimit = c.limit;
        query.m_nOffset = c.offset;
        ASSERT_EQ(1, m_db.Query(query)) << m_db.GetErrorMessage().GetString();
        EXPECT_EQ(c.sql, query.m_strSQL);
        m_db.FreeResult(query.m_pResult);
    }

    CDBQuery query;
    query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
    query.m_strSchema = "public";
    query.m_strTable = "Mixed Case \"Quoted\" Table";
    query.SetWhereFields(2);
    query.m_pWhere[0].Column = "Key Column";
    query.m_pWhere[0].Condition = " >= 1";
    query.m_pWhere[1].Column = "Value";
    query.m_pWhere[1].Condition = " IS NOT NULL";
    query.SetOrderBy(1);
    query.m_pOrderBy[0].Column = "Key Column";
    query.m_pOrderBy[0].Ascending = 0;
    ASSERT_EQ(1, m_db.Query(query)) << m_db.GetErrorMessage().GetString();
    EXPECT_EQ("SELECT\n\t*\nFROM\n\t\"public\".\"Mixed Case \"\"Quoted\"\" Table\"\nWHERE\n\t\"Key Column\" >= 1 AND \n\t\"Value\" IS NOT NULL"
              "\nORDER BY\n\t\"Key Column\" DESC",
              query.m_strSQL);
    EXPECT_EQ(1, query.m_nRowCount);
    m_db.FreeResult(query.m_pResult);
}

TEST_F(Query, QueryOnAnotherDatabaseSwitchesToIt)
{
    CDBQuery query;
    query.m_strDatabase = "postgres";
    query.m_strSQL = "SELECT current_database()";
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, cursor.Open(&query));
    EXPECT_EQ("postgres", cursor.GetFieldValue(0));
    EXPECT_EQ("postgres", m_db.GetActiveDatabase());

    query.m_strDatabase = m_fixture.Name().c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_EQ(1, cursor.Open(&query));
    EXPECT_EQ("postgres", cursor.GetFieldValue(0)) << "DBQUERY_CURRENT_DATABASE stays where it is";
}

} // namespace
