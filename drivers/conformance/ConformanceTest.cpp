// What every driver does alike, run through CSQLDB and CDBRecordSet against
// each engine: connecting and the codes of its errors, tables made, listed
// and dropped, rows written and read back with hostile values, cursor moves,
// edits of the current row, and transactions where the engine has them.
#include "EngineFixture.h"

#include "corvale/DBRecordSet.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace conformance;

namespace {

struct RowValues {
    int Key;
    std::string Text;
    std::string Amount;
    std::string Date;
};

class Conformance : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        m_engine = MakeFixture(GetParam());
        if (!m_engine->Present()) {
            if (GetParam() == "PostgreSQL")
                OSTREL_REQUIRE_PG();
            else
                OSTREL_REQUIRE_MY();
        }
        std::string error;
        ASSERT_TRUE(m_engine->Create(error)) << error;
        m_bCreated = true;
        m_db.SetLoginInfo(m_engine->Login());
        ASSERT_EQ(1, m_db.Connect()) << m_db.GetErrorMessage().GetString();
    }

    void TearDown() override
    {
        FreeQuery();
        m_db.Close();
        if (m_bCreated)
            m_engine->Drop();
    }

    bool Has(unsigned nFeature) { return (m_db.GetDBEngine()->FeatureCaps & nFeature) != 0; }
    bool HasKeys() const { return m_engine->Attributes(ColumnKind::Key) & DBCOL_PRIMARY_KEY; }

    DBTableColumnInfo Column(const char* pszName, ColumnKind kind, int nLength = 0, int nDecimals = 0)
    {
        DBTableColumnInfo column;
        column.Database = m_engine->Database();
        column.Name = pszName;
        column.TypeCode = m_engine->TypeCode(kind);
        column.Length = nLength;
        column.Decimals = nDecimals;
        column.Attributes = m_engine->Attributes(kind);
        return column;
    }

    // Makes the table the tests write to: a key, a text, a decimal and a
    // date column. The name comes back as the engine made it.
    CString CreateItems(const char* pszName = "items")
    {
        CDBTableDef table;
        table.m_strDatabase = m_engine->Database();
        table.m_strName = pszName;
        const DBTableColumnInfo columns[] = {
            Column("ID", ColumnKind::Key, 10), Column("NAME", ColumnKind::Text, 40),
            Column("AMOUNT", ColumnKind::Decimal, 10, 2), Column("BORN", ColumnKind::Date, 8)};
        table.SetFields(4);
        for (int i = 0; i < 4; ++i)
            table.m_pFields[i] = columns[i];
        EXPECT_EQ(1, m_db.CreateTable(table)) << m_db.GetErrorMessage().GetString();
        return table.m_strName;
    }

    void Insert(const CString& strTable, const RowValues& values)
    {
        CDBRSetRow row;
        row.m_strDatabase = m_engine->Database();
        row.m_strTable = strTable;
        row.SetFields(4);
        const char* names[] = {"ID", "NAME", "AMOUNT", "BORN"};
        const std::string texts[] = {std::to_string(values.Key), values.Text, values.Amount, values.Date};
        for (int i = 0; i < 4; ++i) {
            row.m_pFields[i].Name = names[i];
            row.m_pFields[i].Value = CString(texts[i].data(), int(texts[i].size()));
        }
        ASSERT_EQ(1, m_db.InsertRow(row)) << m_db.GetErrorMessage().GetString();
    }

    // A whole-table query in key order, through the cursor.
    int OpenCursor(CDBRecordSet& cursor, const CString& strTable)
    {
        m_query = CDBQuery();
        m_query.m_strDatabase = m_engine->Database();
        m_query.m_strTable = strTable;
        m_query.m_nOptions |= DBQUERY_BUILD_STATEMENT;
        m_query.SetOrderBy(1);
        m_query.m_pOrderBy[0].Table = strTable;
        m_query.m_pOrderBy[0].Column = "ID";
        m_query.m_pOrderBy[0].Ascending = 1;
        return cursor.Open(&m_query);
    }

    std::string Field(const CDBRecordSet& cursor, int nField)
    {
        const CString value = cursor.GetFieldValue(nField);
        std::string text(value.GetString(), size_t(value.GetLength()));
        // Fixed-width text fields give their values back padded.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    }

    std::vector<std::string> TableNames()
    {
        CDBDatabase database;
        EXPECT_EQ(1, m_db.GetDatabaseInfo(database, m_engine->Database(), DBDATABASE_FILL_TABLES))
            << m_db.GetErrorMessage().GetString();
        std::vector<std::string> names;
        for (int i = 0; i < database.GetTableCount(); ++i)
            names.emplace_back(database.m_pTables[i].Name.GetString());
        return names;
    }

    void ExpectError(const DBErrorInfo& error, const ExpectedError& expected)
    {
        EXPECT_EQ(expected.Category, error.Category) << error.Message.GetString();
        EXPECT_EQ(expected.Number, error.Number) << error.Message.GetString();
        EXPECT_EQ(std::string(expected.SqlState), error.SqlState.GetString()) << error.Message.GetString();
        EXPECT_FALSE(error.Message.IsEmpty());
    }

    // Dumps one table, its structure and rows, to the file.
    int DumpTable(const CString& strTable, const std::string& path)
    {
        CDBExport request;
        request.m_strDatabase = m_engine->Database();
        request.m_strFileName = path.c_str();
        request.m_nOptions = DBDUMP_STRUCTURE | DBDUMP_DATA;
        request.SetTables(1);
        request.m_pTables[0].Table = strTable;
        return m_db.DumpDatabase(&request);
    }

    void FreeQuery() { m_query = CDBQuery(); }

    std::unique_ptr<EngineFixture> m_engine;
    bool m_bCreated = false;
    CSQLDB m_db;
    CDBQuery m_query;
};

TEST_P(Conformance, ARefusedLoginIsAConnectionErrorWithTheEngineCode)
{
    CSQLDB refused;
    refused.SetLoginInfo(m_engine->RefusedLogin());
    ASSERT_EQ(0, refused.Connect());
    DBErrorInfo error;
    ASSERT_EQ(1, refused.GetErrorInfo(error));
    ExpectError(error, m_engine->RefusedLoginError());
    EXPECT_EQ(refused.GetErrorMessage(), error.Message);
}

TEST_P(Conformance, AFailedQueryKeepsItsCodeUntilAnOperationSucceeds)
{
    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(0, OpenCursor(cursor, "no_such_table"));
    DBErrorInfo error;
    ASSERT_EQ(1, cursor.GetLastErrorInfo(error)) << cursor.GetLastMessage().GetString();
    ExpectError(error, m_engine->MissingTableError());
    EXPECT_EQ(cursor.GetLastMessage(), error.Message);
    if (error.Category == DBERROR_STATEMENT) {
        EXPECT_NE(-1, error.Statement.Find("no_such_table")) << error.Statement.GetString();
    }

    DBErrorInfo server;
    ASSERT_EQ(1, m_db.GetErrorInfo(server));
    EXPECT_EQ(error.SqlState, server.SqlState);
    EXPECT_EQ(error.Number, server.Number);

    const CString strTable = CreateItems();
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    EXPECT_EQ(0, cursor.GetLastErrorInfo(error));
    EXPECT_EQ(DBERROR_NONE, error.Category);
    EXPECT_EQ(0, m_db.GetErrorInfo(server));
}

TEST_P(Conformance, ATableIsMadeListedAndDropped)
{
    const CString strTable = CreateItems("made_here");
    std::vector<std::string> names = TableNames();
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), std::string(strTable.GetString())));

    DBTableInfo table;
    table.Database = m_engine->Database();
    table.Name = strTable;
    ASSERT_EQ(1, m_db.DropTable(table)) << m_db.GetErrorMessage().GetString();
    names = TableNames();
    EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), std::string(strTable.GetString())));

    // Dropping it again is refused, with a code.
    EXPECT_EQ(0, m_db.DropTable(table));
    DBErrorInfo error;
    EXPECT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_NE(DBERROR_NONE, error.Category);
}

TEST_P(Conformance, HostileValuesComeBackAsWrittenAndTheCursorMovesOverThem)
{
    const CString strTable = CreateItems();
    const std::vector<std::string> texts = m_engine->HostileTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        Insert(strTable, {int(i + 1), texts[i], std::to_string(i) + ".25", "2024-03-0" + std::to_string(i % 9 + 1)});

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(long(texts.size()), cursor.GetRecordCount());
    ASSERT_EQ(4, cursor.GetFieldCount());
    EXPECT_STREQ("ID", cursor.GetFieldName(0).GetString());
    EXPECT_STREQ("BORN", cursor.GetFieldName(3).GetString());
    EXPECT_TRUE(cursor.FieldIsDate(3));
    EXPECT_TRUE(cursor.FieldIsNumber(2));

    ASSERT_EQ(1, cursor.MoveFirst());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(std::to_string(i + 1), Field(cursor, 0));
        EXPECT_EQ(texts[i], Field(cursor, 1));
        EXPECT_EQ(std::to_string(i) + ".25", Field(cursor, 2));
        EXPECT_EQ("2024-03-0" + std::to_string(i % 9 + 1), Field(cursor, 3));
        EXPECT_EQ(int(i), cursor.GetCurrentPosition());
        cursor.MoveNext();
    }
    EXPECT_TRUE(cursor.IsEOF());
    EXPECT_EQ(int(texts.size()) - 1, cursor.GetCurrentPosition()) << "past the end the cursor stays on the last row";

    ASSERT_EQ(1, cursor.MoveLast());
    EXPECT_EQ(texts.back(), Field(cursor, 1));
    ASSERT_EQ(1, cursor.MovePrev());
    EXPECT_EQ(texts[texts.size() - 2], Field(cursor, 1));
    ASSERT_EQ(1, cursor.Move(1));
    EXPECT_EQ(texts[1], Field(cursor, 1));
    cursor.MoveFirst();
    cursor.MovePrev();
    EXPECT_EQ(0, cursor.GetCurrentPosition()) << "before the start the cursor stays on the first row";
    EXPECT_EQ(texts[0], Field(cursor, 1));
}

TEST_P(Conformance, TheCurrentRowIsUpdatedAndDeleted)
{
    const CString strTable = CreateItems();
    Insert(strTable, {1, "first", "1.00", "2024-01-01"});
    Insert(strTable, {2, "second", "2.00", "2024-01-02"});
    Insert(strTable, {3, "third", "3.00", "2024-01-03"});

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    cursor.MoveFirst();
    cursor.MoveNext();
    DBRSetRowInfo change;
    change.Name = "NAME";
    change.Value = "it's \"changed\"";
    change.TypeCode = m_engine->TypeCode(ColumnKind::Text);
    ASSERT_EQ(1, cursor.Update(change)) << cursor.GetLastMessage().GetString();
    cursor.MoveNext();
    ASSERT_EQ(1, cursor.Delete()) << cursor.GetLastMessage().GetString();

    CDBRecordSet reread(&m_db);
    ASSERT_EQ(1, OpenCursor(reread, strTable)) << reread.GetLastMessage().GetString();
    if (m_engine->DeleteMarksRows()) {
        ASSERT_EQ(3, reread.GetRecordCount());
        reread.MoveLast();
        EXPECT_TRUE(reread.IsDeleted());
        EXPECT_EQ("third", Field(reread, 1));
    } else {
        ASSERT_EQ(2, reread.GetRecordCount()) << (HasKeys() ? "by its key" : "by its record");
    }
    reread.MoveFirst();
    EXPECT_FALSE(reread.IsDeleted());
    EXPECT_EQ("first", Field(reread, 1));
    reread.MoveNext();
    EXPECT_EQ("2", Field(reread, 0));
    EXPECT_EQ("it's \"changed\"", Field(reread, 1));
}

TEST_P(Conformance, ADuplicateKeyIsAStatementErrorWithTheEngineCode)
{
    if (!HasKeys())
        GTEST_SKIP() << m_engine->Name() << " tables have no keys";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "first", "1.00", "2024-01-01"});
    CDBRSetRow row;
    row.m_strDatabase = m_engine->Database();
    row.m_strTable = strTable;
    row.SetFields(2);
    row.m_pFields[0].Name = "ID";
    row.m_pFields[0].Value = "1";
    row.m_pFields[1].Name = "NAME";
    row.m_pFields[1].Value = "again";
    ASSERT_EQ(0, m_db.InsertRow(row));
    DBErrorInfo error;
    ASSERT_EQ(1, m_db.GetErrorInfo(error));
    EXPECT_EQ(DBERROR_STATEMENT, error.Category);
    EXPECT_EQ(std::string(GetParam() == "MariaDB" ? "23000" : "23505"), error.SqlState.GetString());
    if (GetParam() == "MariaDB") {
        EXPECT_EQ(1062, error.Number);
    }
    EXPECT_NE(-1, error.Statement.Find("again")) << error.Statement.GetString();
}

TEST_P(Conformance, ARolledBackTransactionLeavesNoRow)
{
    if (!Has(DBFEAT_TRANSACTIONS))
        GTEST_SKIP() << m_engine->Name() << " has no transactions";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "kept", "1.00", "2024-01-01"});
    m_db.Begin();
    Insert(strTable, {2, "rolled back", "2.00", "2024-01-02"});
    m_db.RollBack();
    m_db.Begin();
    Insert(strTable, {3, "committed", "3.00", "2024-01-03"});
    m_db.Commit();
    DBErrorInfo error;
    EXPECT_EQ(0, m_db.GetErrorInfo(error)) << error.Message.GetString();

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(2, cursor.GetRecordCount());
    cursor.MoveLast();
    EXPECT_EQ("committed", Field(cursor, 1));
}

TEST_P(Conformance, ADumpOfHostileNamesAndValuesReloadsAsItWas)
{
    const std::string name = m_engine->HostileTableName();
    if (name.empty())
        GTEST_SKIP() << m_engine->Name() << " has no dumps";
    const CString strTable = CreateItems(name.c_str());
    ASSERT_EQ(CString(name.c_str()), strTable);
    const std::vector<std::string> texts = m_engine->HostileTexts();
    for (size_t i = 0; i < texts.size(); ++i)
        Insert(strTable, {int(i + 1), texts[i], std::to_string(i) + ".50", "2023-12-3" + std::to_string(i % 2)});

    testsupport::TempDir folder;
    const std::string path = folder.file("dump.sql");
    ASSERT_EQ(1, DumpTable(strTable, path)) << m_db.GetErrorMessage().GetString();

    DBTableInfo table;
    table.Database = m_engine->Database();
    table.Name = strTable;
    ASSERT_EQ(1, m_db.DropTable(table)) << m_db.GetErrorMessage().GetString();
    std::string error;
    ASSERT_TRUE(m_engine->Reload(path, error)) << error;

    CDBRecordSet cursor(&m_db);
    ASSERT_EQ(1, OpenCursor(cursor, strTable)) << cursor.GetLastMessage().GetString();
    ASSERT_EQ(long(texts.size()), cursor.GetRecordCount());
    cursor.MoveFirst();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(texts[i], Field(cursor, 1));
        EXPECT_EQ(std::to_string(i) + ".50", Field(cursor, 2));
        EXPECT_EQ("2023-12-3" + std::to_string(i % 2), Field(cursor, 3));
        cursor.MoveNext();
    }
}

TEST_P(Conformance, ADumpThatCannotBeWrittenIsAFileError)
{
    if (m_engine->HostileTableName().empty())
        GTEST_SKIP() << m_engine->Name() << " has no dumps";
    const CString strTable = CreateItems();
    Insert(strTable, {1, "row", "1.00", "2024-01-01"});
    testsupport::TempDir folder;
    const std::string missingFolder = folder.file("no such folder/dump.sql");
    for (const std::string& path : {missingFolder, std::string("/dev/full")}) {
        SCOPED_TRACE(path);
        ASSERT_EQ(0, DumpTable(strTable, path));
        DBErrorInfo error;
        ASSERT_EQ(1, m_db.GetErrorInfo(error));
        EXPECT_EQ(DBERROR_FILE, error.Category) << error.Message.GetString();
        EXPECT_NE(-1, error.Message.Find(path.c_str())) << error.Message.GetString();
    }
}

// A server that went away fails the statement that finds it gone, as a
// connection error, and the driver connects again for the next one.
TEST_P(Conformance, RestartedServerFailsAtMostOneStatementAsAConnectionError)
{
    const std::string restart = m_engine->RestartCommand();
    if (restart.empty()) {
        if (m_engine->Present() && GetParam() != "Xbase" && testsupport::serversRequired())
            FAIL() << "no restart command for " << m_engine->Name();
        GTEST_SKIP() << m_engine->Name() << " has no server to lose";
    }
    const CString strTable = CreateItems();
    Insert(strTable, {1, "before", "1.00", "2024-01-01"});
    ASSERT_EQ(0, testsupport::run(restart));

    CDBRecordSet first(&m_db);
    if (!OpenCursor(first, strTable)) {
        DBErrorInfo error;
        ASSERT_EQ(1, first.GetLastErrorInfo(error)) << first.GetLastMessage().GetString();
        EXPECT_EQ(DBERROR_CONNECTION, error.Category) << error.Message.GetString();
    }
    CDBRecordSet again(&m_db);
    ASSERT_EQ(1, OpenCursor(again, strTable)) << again.GetLastMessage().GetString();
    EXPECT_EQ(1, again.GetRecordCount());
    again.MoveFirst();
    EXPECT_EQ("before", Field(again, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Conformance, ::testing::ValuesIn(EngineNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
