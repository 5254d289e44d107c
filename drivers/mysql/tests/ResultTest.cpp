// Query results through the cursor, row edits and transactions.
#include "TambrelFixture.h"

#include <random>

using namespace tambrel_test;

namespace {

class Results : public TambrelTest {
protected:
    void SetUp() override
    {
        TambrelTest::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            LoadSample(m_database);
    }

    // A query on a table of the sample, the way the result grid opens one.
    CDBQuery TableQuery(const char* pszTable, const std::string& sql, int nOptions = DBQUERY_STORE_RESULT | DBQUERY_LOAD_TABLE)
    {
        CDBQuery query;
        query.m_strDatabase = m_database.c_str();
        query.m_strTable = pszTable;
        query.m_strSQL = sql.c_str();
        query.m_nOptions = nOptions;
        return query;
    }

    std::string Count(const std::string& table, const std::string& where)
    {
        return m_raw.Scalar("SELECT COUNT(*) FROM `" + m_database + "`." + table + " WHERE " + where);
    }
};

std::string Bytes(const DBRSetFieldInfo& field)
{
    return std::string(reinterpret_cast<const char*>(field.BinaryData), size_t(field.BinaryLength));
}

const std::string kPhoto("\x00\xff\x00\x27\x00\x5c\x0a\x0d\x1a", 9);

TEST_F(Results, EveryTypeThroughTheCursor)
{
    CDBQuery query = TableQuery("customers", "SELECT * FROM customers ORDER BY id");
    CDBRecordSet rs(m_db.get());
    ASSERT_EQ(1, rs.Open(&query)) << rs.GetLastMessage().GetString();
    EXPECT_STREQ("Query Successfull", rs.GetLastMessage());
    EXPECT_EQ("(MySQL) \nSELECT * FROM customers ORDER BY id", std::string(query.m_strLogSQL));
    ASSERT_EQ(3, rs.GetRecordCount());
    ASSERT_EQ(10, rs.GetFieldCount());

    struct FieldCase {
        const char* Name;
        int Type;
        bool Number, Blob, Memo;
    };
    const FieldCase fields[] = {
        {"id", 9, true, false, false},       {"name", 23, false, false, false},   {"order", 9, true, false, false},
        {"balance", 6, true, false, false},  {"flags", 0, true, false, false},    {"photo", 1, false, true, false},
        {"notes", 17, false, false, true},   {"created", 5, false, false, false}, {"status", 7, false, false, false},
        {"tags", 15, false, false, false},
    };
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
        SCOPED_TRACE(fields[i].Name);
        EXPECT_STREQ(fields[i].Name, rs.GetFieldName(i));
        EXPECT_EQ(fields[i].Type, rs.GetFieldType(i));
        EXPECT_EQ(fields[i].Number, rs.FieldIsNumber(i) != 0);
        EXPECT_EQ(fields[i].Blob, rs.FieldIsBlob(i) != 0);
        EXPECT_EQ(fields[i].Memo, rs.FieldIsMemo(i) != 0);
    }
    EXPECT_EQ(50, rs.GetFieldLength(1));
    // The table's own description adds what the result lacks.
    EXPECT_STREQ("nobody", rs.GetFieldDefault(1));
    EXPECT_TRUE(rs.GetFieldAttributes(0) & DBCOL_PRIMARY_KEY);
    EXPECT_EQ(1, rs.CanTransact());

    EXPECT_STREQ("1", rs.GetFieldValue(0));
    EXPECT_STREQ("Smith", rs.GetFieldValue(1));
    EXPECT_EQ(1, rs.FieldIsNull(2));
    EXPECT_STREQ("12.50", rs.GetFieldValue(3));
    EXPECT_STREQ("165", rs.GetFieldValue(4));  // b'10100101'
    EXPECT_EQ(kPhoto, std::string(rs.GetFieldValue(5).GetString(), size_t(rs.GetFieldValue(5).GetLength())));
    EXPECT_STREQ("first\nline", rs.GetFieldValue(6));
    EXPECT_STREQ("2024-02-29 13:45:00", rs.GetFieldValue(7));
    EXPECT_STREQ("new", rs.GetFieldValue(8));
    EXPECT_STREQ("red,blue", rs.GetFieldValue(9));

    // Binary values as bytes: the value text stays empty.
    CDBRSetRow& bytes = rs.FetchRow(1);
    ASSERT_EQ(10, bytes.GetFieldCount());
    EXPECT_EQ(kPhoto, Bytes(bytes.m_pFields[5]));
    EXPECT_STREQ("", bytes.m_pFields[5].Value);
    EXPECT_EQ(DBFIELD_BINARY, bytes.m_pFields[5].Flags & DBFIELD_BINARY);
    EXPECT_EQ(DBFIELD_MEMO, bytes.m_pFields[6].Flags & DBFIELD_MEMO);
    EXPECT_EQ(DBFIELD_DATE, bytes.m_pFields[7].Flags & DBFIELD_DATE);
    EXPECT_EQ(DBFIELD_PRIMARY_KEY, bytes.m_pFields[0].Flags & DBFIELD_PRIMARY_KEY);
    EXPECT_STREQ("decimal", bytes.m_pFields[3].TypeName);

    rs.MoveNext();
    EXPECT_STREQ("O'Brien \\ back", rs.GetFieldValue(1));
    EXPECT_STREQ("0", rs.GetFieldValue(4));
    EXPECT_EQ(1, rs.FieldIsNull(5));
    EXPECT_STREQ("-3.25", rs.GetFieldValue(3));
    EXPECT_STREQ("it's done", rs.GetFieldValue(8));
    EXPECT_STREQ("", rs.GetFieldValue(9));
    EXPECT_EQ(0, rs.FieldIsNull(9));

    rs.MoveLast();
    EXPECT_STREQ("\xc3\x9cn\xc3\xaf" "code \xe2\x9c\x93", rs.GetFieldValue(1));
    EXPECT_STREQ("", rs.GetFieldValue(5));
    EXPECT_EQ(0, rs.FieldIsNull(5));
    rs.MoveNext();
    EXPECT_EQ(1, rs.IsEOF());
    EXPECT_STREQ("3", rs.GetFieldValue(0));
    rs.Move(0);
    EXPECT_STREQ("1", rs.GetFieldValue(0));
    rs.MovePrev();
    EXPECT_STREQ("1", rs.GetFieldValue(0));
}

TEST_F(Results, AMyISAMTableCannotTransact)
{
    CDBQuery query = TableQuery("log lines", "SELECT * FROM `log lines`");
    CDBRecordSet rs(m_db.get());
    ASSERT_EQ(1, rs.Open(&query));
    EXPECT_EQ(0, rs.CanTransact());
}

TEST_F(Results, StatementBuiltFromTableFilterOrderAndPaging)
{
    CDBQuery query = TableQuery("odd`name", "", DBQUERY_STORE_RESULT | DBQUERY_BUILD_STATEMENT);
    query.SetWhereFields(1);
    query.m_pWhere[0].Column = "key`col";
    query.m_pWhere[0].Condition = " > 0";
    query.SetOrderBy(1);
    query.m_pOrderBy[0].Column = "sp ace";
    query.m_pOrderBy[0].Ascending = 0;
    query.m_nLimit = 1;
    query.m_nOffset = 1;
    ASSERT_EQ(1, m_db->Query(query)) << m_db->GetErrorMessage().GetString();
    EXPECT_STREQ("SELECT\n\t*\nFROM\n\t`odd``name`\nWHERE\n\t`key``col` > 0\nORDER BY\n\t`sp ace` DESC\nLIMIT 1, 1",
                 query.m_strSQL);
    EXPECT_EQ(1, query.m_nRowCount);
    CDBRSetRow row;
    ASSERT_EQ(2, m_db->FetchRow(query.m_pResult, row));
    EXPECT_EQ(DBFIELD_NULL, row.m_pFields[1].Flags & DBFIELD_NULL);  // NULL sorts last when descending
    m_db->FreeResult(query.m_pResult);

    query.m_nOffset = 0;
    ASSERT_EQ(1, m_db->Query(query));
    const std::string sql = query.m_strSQL.GetString();
    EXPECT_EQ("\nLIMIT 1", sql.substr(sql.size() - 8));
    m_db->FreeResult(query.m_pResult);
    query.m_nLimit = 0;
    ASSERT_EQ(1, m_db->Query(query));
    EXPECT_EQ(-1, query.m_strSQL.Find("LIMIT"));
    EXPECT_EQ(2, query.m_nRowCount);
    m_db->FreeResult(query.m_pResult);
}

TEST_F(Results, StreamedResultsKeepTheRowsTheyRead)
{
    CDBQuery query = TableQuery("orders", "SELECT id FROM orders ORDER BY id", 0);
    ASSERT_EQ(1, m_db->Query(query));
    EXPECT_EQ(1u, m_db->NumFields(query.m_pResult));
    EXPECT_EQ(1, m_db->HasResults(query.m_pResult));
    CDBRSetRow row;
    std::vector<std::string> ids;
    while (m_db->FetchRow(query.m_pResult, row) > 0)
        ids.push_back(row.m_pFields[0].Value.GetString());
    EXPECT_EQ((std::vector<std::string>{"10", "11", "12"}), ids);
    EXPECT_EQ(0, row.GetFieldCount());
    // Rows read stay reachable, and the count is the whole result's.
    m_db->RowSeek(query.m_pResult, 1);
    ASSERT_EQ(1, m_db->FetchRow(query.m_pResult, row));
    EXPECT_STREQ("11", row.m_pFields[0].Value.GetString());
    EXPECT_EQ(3u, m_db->NumRows(query.m_pResult));
    m_db->FreeResult(query.m_pResult);
    // A freed handle reads as empty, and freeing twice is harmless.
    EXPECT_EQ(0, m_db->FetchRow(query.m_pResult, row));
    m_db->FreeResult(query.m_pResult);
}

TEST_F(Results, SeeksAnywhereInAStoredResult)
{
    m_raw.Exec("CREATE TABLE `" + m_database + "`.numbers (n INT PRIMARY KEY) SELECT seq AS n FROM `" + m_database +
               "`.seq_0_to_999");
    CDBQuery query = TableQuery("numbers", "SELECT n FROM numbers ORDER BY n", DBQUERY_STORE_RESULT);
    ASSERT_EQ(1, m_db->Query(query));
    ASSERT_EQ(1000u, m_db->NumRows(query.m_pResult));
    CDBRSetRow row;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        const unsigned nRow = random() % 1000;
        m_db->RowSeek(query.m_pResult, nRow);
        ASSERT_EQ(1, m_db->FetchRow(query.m_pResult, row));
        ASSERT_EQ(std::to_string(nRow), row.m_pFields[0].Value.GetString());
    }
    m_db->RowSeek(query.m_pResult, 1000);
    EXPECT_EQ(0, m_db->FetchRow(query.m_pResult, row));
    m_db->FreeResult(query.m_pResult);
}

TEST_F(Results, ARowOfAnotherResultIsDescribedAnew)
{
    CDBQuery numbers = TableQuery("orders", "SELECT id, amount FROM orders ORDER BY id", DBQUERY_STORE_RESULT);
    CDBQuery texts = TableQuery("odd`name", "SELECT `sp ace`, `key``col` FROM `odd``name` ORDER BY 2", DBQUERY_STORE_RESULT);
    ASSERT_EQ(1, m_db->Query(numbers));
    ASSERT_EQ(1, m_db->Query(texts));
    CDBRSetRow row;
    ASSERT_EQ(2, m_db->FetchRow(numbers.m_pResult, row));
    EXPECT_STREQ("id", row.m_pFields[0].Name);
    EXPECT_EQ(9, row.m_pFields[0].TypeCode);
    // The same width from another result: its own names and types.
    ASSERT_EQ(2, m_db->FetchRow(texts.m_pResult, row));
    EXPECT_STREQ("sp ace", row.m_pFields[0].Name);
    EXPECT_EQ(23, row.m_pFields[0].TypeCode);
    EXPECT_STREQ("a b", row.m_pFields[0].Value);
    EXPECT_STREQ("odd`name", row.m_strTable);
    m_db->FreeResult(numbers.m_pResult);
    m_db->FreeResult(texts.m_pResult);
}

TEST_F(Results, EditsARowFoundByItsKey)
{
    CDBQuery query = TableQuery("odd`name", "SELECT * FROM `odd``name` ORDER BY 1");
    CDBRecordSet rs(m_db.get());
    ASSERT_EQ(1, rs.Open(&query));

    DBRSetRowInfo change;
    change.Name = "sp ace";
    change.Value = "it's \\ new";
    change.TypeCode = 23;
    ASSERT_EQ(1, rs.Update(change)) << rs.GetLastMessage().GetString();
    EXPECT_EQ("UPDATE `odd``name` SET `sp ace`= 'it\\'s \\\\ new' WHERE \t`key``col`=1", std::string(m_db->GetLastSQL()));
    EXPECT_EQ("it's \\ new", m_raw.Scalar("SELECT `sp ace` FROM `" + m_database + "`.`odd``name` WHERE `key``col` = 1"));
    // Writing the value the row already holds still finds the row.
    ASSERT_EQ(1, rs.Update(change)) << rs.GetLastMessage().GetString();

    rs.MoveNext();
    ASSERT_EQ(1, rs.Delete()) << rs.GetLastMessage().GetString();
    EXPECT_EQ("0", Count("`odd``name`", "`key``col` = 2"));
    // Gone already: the second delete finds nothing, and says so.
    EXPECT_EQ(0, rs.Delete());
    EXPECT_NE(-1, rs.GetLastMessage().Find("No row of odd`name was deleted"));

    CDBRSetRow fresh;
    fresh.SetFields(2);
    fresh.m_pFields[0].Name = "key`col";
    fresh.m_pFields[0].TypeCode = 9;
    fresh.m_pFields[0].Value = "7";
    fresh.m_pFields[1].Name = "sp ace";
    fresh.m_pFields[1].TypeCode = 23;
    fresh.m_pFields[1].Flags = DBFIELD_NULL;
    fresh.m_strDatabase = m_database.c_str();
    ASSERT_EQ(1, rs.Append(fresh)) << rs.GetLastMessage().GetString();
    EXPECT_STREQ("INSERT INTO `odd``name` (`key``col`, `sp ace`) VALUES(7, NULL)", fresh.m_strSQL);
    EXPECT_EQ("1", Count("`odd``name`", "`key``col` = 7 AND `sp ace` IS NULL"));

    // A key that exists already: the server's reason and the statement.
    EXPECT_EQ(0, rs.Append(fresh));
    EXPECT_NE(-1, rs.GetLastMessage().Find("Duplicate entry"));
    EXPECT_NE(-1, rs.GetLastMessage().Find("\n\tINSERT INTO"));
}

// Which of the rows alike changes is the conformance suite's to check; here
// the statement and the driver's words for a row no longer there.
TEST_F(Results, EditsOneOfEqualRowsWithoutAKey)
{
    CDBQuery query = TableQuery("log lines", "SELECT * FROM `log lines` ORDER BY msg, n");
    CDBRecordSet rs(m_db.get());
    ASSERT_EQ(1, rs.Open(&query));
    EXPECT_STREQ("dup", rs.GetFieldValue(0));

    DBRSetRowInfo change;
    change.Name = "n";
    change.Value = "2";
    change.TypeCode = 9;
    ASSERT_EQ(1, rs.Update(change)) << rs.GetLastMessage().GetString();
    EXPECT_EQ("UPDATE `log lines` SET `n`= 2 WHERE \t`msg`='dup' AND\n\t`n`=1 LIMIT 1", std::string(m_db->GetLastSQL()));

    rs.MoveLast();  // ('other', NULL)
    m_raw.Exec("DELETE FROM `" + m_database + "`.`log lines` WHERE msg = 'other'");
    change.Name = "msg";
    change.Value = "again";
    change.TypeCode = 23;
    EXPECT_EQ(0, rs.Update(change));
    EXPECT_NE(-1, rs.GetLastMessage().Find("No row of log lines was updated"));
}

TEST_F(Results, BinaryValuesTravelAsBytes)
{
    CDBQuery query = TableQuery("customers", "SELECT id, photo FROM customers WHERE id = 2");
    CDBRecordSet rs(m_db.get());
    ASSERT_EQ(1, rs.Open(&query));
    const std::string bytes("\x00\x01'\\\"\x00\xfe", 7);
    DBRSetRowInfo change;
    change.Name = "photo";
    change.TypeCode = 1;
    change.Flags = DBFIELD_BINARY;
    change.BinaryData = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    change.BinaryLength = int(bytes.size());
    ASSERT_EQ(1, rs.Update(change)) << rs.GetLastMessage().GetString();
    EXPECT_EQ("0001275C2200FE", m_raw.Scalar("SELECT HEX(photo) FROM `" + m_database + "`.customers WHERE id = 2"));

    // Text with every character that needs escaping, inserted and read back.
    const std::string text("a'b\\c\"d\ne\rf\x1ag", 13);
    CDBRSetRow row;
    row.SetFields(2);
    row.m_strDatabase = m_database.c_str();
    row.m_pFields[0].Name = "name";
    row.m_pFields[0].TypeCode = 23;
    row.m_pFields[0].Value = CString(text.data(), int(text.size()));
    row.m_pFields[1].Name = "order";
    row.m_pFields[1].TypeCode = 9;  // empty number: NULL
    ASSERT_EQ(1, rs.Append(row)) << rs.GetLastMessage().GetString();
    const std::vector<Row> rows = m_raw.Rows("SELECT name, `order` FROM `" + m_database + "`.customers WHERE id = 4");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(text, rows[0][0].value_or("NULL"));
    EXPECT_FALSE(rows[0][1]);
}

// What a transaction keeps is the conformance suite's to check; here the
// statements the driver sends for it.
TEST_F(Results, TransactionStatements)
{
    m_db->Begin();
    EXPECT_STREQ("BEGIN WORK", m_db->GetLastSQL());
    m_db->RollBack();
    EXPECT_STREQ("ROLLBACK WORK", m_db->GetLastSQL());
    m_db->Begin();
    m_db->Commit();
    EXPECT_STREQ("COMMIT WORK", m_db->GetLastSQL());
}

TEST_F(Results, ServerErrorsAndStatementsWithoutRows)
{
    CDBQuery bad = TableQuery("", "SELEC 1", DBQUERY_STORE_RESULT);
    EXPECT_EQ(0, m_db->Query(bad));
    const std::string message = m_db->GetErrorMessage().GetString();
    EXPECT_EQ(0u, message.find("MySQL ERROR:\n\n"));
    EXPECT_NE(std::string::npos, message.find("You have an error in your SQL syntax"));
    EXPECT_NE(std::string::npos, message.find("\n\nQUERY:\n\nSELEC 1"));
    EXPECT_EQ(nullptr, bad.m_pResult);

    CDBRecordSet rs(m_db.get());
    EXPECT_EQ(0, rs.Open(&bad));
    EXPECT_EQ(message, std::string(rs.GetLastMessage()));

    CDBQuery update = TableQuery("orders", "UPDATE orders SET amount = amount WHERE id > 10", DBQUERY_STORE_RESULT);
    ASSERT_EQ(1, rs.Open(&update));
    EXPECT_STREQ("Query Successfull. No Results.", rs.GetLastMessage());
    EXPECT_EQ(0, rs.IsOpen());
    EXPECT_STREQ("Rows matched: 2  Changed: 0  Warnings: 0", m_db->GetErrorMessage());
    EXPECT_EQ(0, m_db->HasResults(nullptr));

    CDBQuery lost = TableQuery("orders", "SELECT 1", DBQUERY_STORE_RESULT);
    lost.m_strDatabase = "tambrel_no_such_database";
    EXPECT_EQ(0, m_db->Query(lost));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("Unknown database"));

    CDBRSetRow empty;
    EXPECT_STREQ("", m_db->GetInsertRow(empty));
    EXPECT_STREQ("ERROR: Row is Empty.", m_db->GetErrorMessage());
    empty.SetFields(1);
    EXPECT_STREQ("", m_db->GetInsertRow(empty));
    EXPECT_STREQ("ERROR: Unable to identify TABLE from row.", m_db->GetErrorMessage());
    CDBRSetRow other;
    EXPECT_EQ(0, m_db->UpdateRow(other, other));
    EXPECT_STREQ("ERROR: Update ROW Not yet Implemented.", m_db->GetErrorMessage());
}

} // namespace

// -- results read in blocks ------------------------------------------------------------------

namespace {

const long kBlock = 1024;  // rows the driver reads at a time

class Streaming : public Results {
protected:
    // A query the result view runs: rows read as they are needed.
    CDBQuery Streamed(const std::string& sql)
    {
        CDBQuery query;
        query.m_strDatabase = m_database.c_str();
        query.m_strSQL = sql.c_str();
        query.m_nOptions = 0;
        return query;
    }
};

TEST_F(Streaming, TheFirstBlockComesFirstAndAStatementMeanwhileFindsTheConnectionFree)
{
    CDBQuery query = Streamed("SELECT seq, CONCAT('row ', seq) FROM seq_1_to_5000");
    CDBRecordSet cursor(m_db.get());
    ASSERT_EQ(1, cursor.Open(&query)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(kBlock, cursor.GetRecordsRead());
    EXPECT_EQ(0, cursor.IsComplete());
    cursor.Move(1500);
    EXPECT_EQ("row 1501", cursor.GetFieldValue(1));
    EXPECT_EQ(2 * kBlock, cursor.GetRecordsRead());

    // An edit on the same connection while the rest is still on its way:
    // the rest is read first, and both succeed.
    CDBQuery update = Streamed("UPDATE customers SET name = 'seen' WHERE id = 1");
    ASSERT_EQ(1, m_db->Query(update)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("seen", m_raw.Scalar("SELECT name FROM `" + m_database + "`.customers WHERE id = 1"));
    EXPECT_EQ(1, cursor.IsComplete());
    EXPECT_EQ(5000, cursor.GetRecordCount());
    cursor.Move(4999);
    EXPECT_EQ("row 5000", cursor.GetFieldValue(1));
    cursor.Move(2);
    EXPECT_EQ("row 3", cursor.GetFieldValue(1));

    // Inside a transaction the COMMIT waits for the result's end, then commits.
    m_db->Begin();
    CDBQuery insert = Streamed("UPDATE customers SET name = 'in a transaction' WHERE id = 1");
    ASSERT_EQ(1, m_db->Query(insert)) << m_db->GetErrorMessage().GetString();
    CDBRecordSet inside(m_db.get());
    CDBQuery rows = Streamed("SELECT seq FROM seq_1_to_3000");
    ASSERT_EQ(1, inside.Open(&rows));
    m_db->Commit();
    EXPECT_EQ("seen", m_raw.Scalar("SELECT name FROM `" + m_database + "`.customers WHERE id = 1"));
    ASSERT_EQ(1, inside.ReadAll());
    EXPECT_EQ(3000, inside.GetRecordsRead());
    EXPECT_EQ("in a transaction", m_raw.Scalar("SELECT name FROM `" + m_database + "`.customers WHERE id = 1"));

    // A result freed before its end leaves the connection usable.
    CDBRecordSet dropped(m_db.get());
    CDBQuery big = Streamed("SELECT seq FROM seq_1_to_100000");
    ASSERT_EQ(1, dropped.Open(&big));
    dropped.Close();
    EXPECT_EQ(1u, DriverRows(*m_db, "SELECT 7").size());
}

TEST_F(Streaming, ALostConnectionPartWayKeepsTheRowsBeforeItAndSaysWhat)
{
    const std::string id = DriverRows(*m_db, "SELECT CONNECTION_ID()").at(0).at(0).value_or("");
    // Rows enough that the server is still sending when the connection goes.
    CDBQuery query = Streamed("SELECT seq, REPEAT('x', 200) FROM seq_1_to_400000");
    CDBRecordSet cursor(m_db.get());
    ASSERT_EQ(1, cursor.Open(&query));
    ASSERT_TRUE(m_raw.Exec("KILL CONNECTION " + id));
    EXPECT_EQ(0, cursor.ReadAll());
    DBErrorInfo error;
    ASSERT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(DBERROR_CONNECTION, error.Category);
    EXPECT_EQ(1, cursor.IsComplete());
    const long nRead = cursor.GetRecordCount();
    EXPECT_GE(nRead, kBlock);
    EXPECT_LT(nRead, 400000);
    cursor.Move(nRead - 1);
    EXPECT_EQ(std::to_string(nRead), cursor.GetFieldValue(0).str());
    EXPECT_EQ(200, cursor.GetFieldValue(1).GetLength());
}

TEST_F(Streaming, NullsAndBytesAcrossBlockBoundariesReadBackInAnyOrder)
{
    // Row seq: NULL on every third row, else its number's bytes, a NUL and 0xff.
    CDBQuery query = Streamed("SELECT seq, IF(seq % 3 = 0, NULL, CONCAT(UNHEX(LPAD(HEX(seq), 8, '0')), X'00FF')) "
                              "AS b FROM seq_0_to_2100");
    CDBRecordSet cursor(m_db.get());
    ASSERT_EQ(1, cursor.Open(&query));
    ASSERT_EQ(1, cursor.ReadAll());
    ASSERT_EQ(2101, cursor.GetRecordCount());
    for (long n : {2100L, 1023L, 1024L, 1025L, 2047L, 2048L, 2049L, 1L, 0L, 1000L}) {
        cursor.Move(n, 1);
        CDBRSetRow& row = cursor.FetchRow(1);
        ASSERT_EQ(2, row.GetFieldCount());
        EXPECT_EQ(std::to_string(n), row.m_pFields[0].Value.str());
        if (n % 3 == 0) {
            EXPECT_TRUE(cursor.FieldIsNull(1)) << n;
            continue;
        }
        const std::string expected{char(n >> 24), char(n >> 16), char(n >> 8), char(n), '\0', '\xff'};
        EXPECT_EQ(expected, Bytes(row.m_pFields[1])) << n;
    }
}

} // namespace
