// The object operations' server work against the PostgreSQL and MariaDB
// servers of scripts/test: a table named a"b in the schema "Sales Dept"
// goes through every operation.
#include "browser/ObjectActions.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <unistd.h>

using namespace objectactions;

namespace {

SERVERID Login(int engine, const char* database)
{
    const testsupport::ServerSettings s = engine == DBENGINE_POSTGRESQL ? testsupport::postgres() : testsupport::mariadb();
    SERVERID login;
    login.Type = engine;
    login.ServerName = "test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = database;
    return login;
}

void Sql(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(query)) << sql << ": " << db.GetErrorMessage();
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
}

std::vector<std::string> Rows(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    CDBRecordSet records(&db);
    std::vector<std::string> rows;
    EXPECT_TRUE(records.Open(&query)) << sql << ": " << records.GetLastMessage();
    for (long r = 0; r < records.GetRecordCount(); ++r) {
        r == 0 ? records.MoveFirst() : records.MoveNext();
        std::string text;
        for (int i = 0; i < records.GetFieldCount(); ++i)
            text += (i ? "|" : "") + (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
        rows.push_back(text);
    }
    return rows;
}

} // namespace

// The names, without a server: a driver-less connection has no schemas.
TEST(ObjectActionNames, PositionTextFollowsTheColumnOrder)
{
    CDBTableDef table;
    table.SetFields(3);
    table.m_pFields[0].Name = "id";
    table.m_pFields[1].Name = "name";
    table.m_pFields[2].Name = "price";
    struct { int position; const char* text; } cases[] = {
        {-1, ""}, {0, "FIRST"}, {1, "id"}, {3, "price"}, {4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnPositionText(table, c.position).str(), c.text) << c.position;
}

TEST(ObjectActionNames, ExportFormatByExtension)
{
    struct { const char* path; ExportFormat format; } cases[] = {
        {"/tmp/a.txt", kExportText}, {"/tmp/a.HTML", kExportHTML}, {"/tmp/a.Xml", kExportXML},
        {"/tmp/a.csv", kExportNone}, {"/tmp/x.d/noext", kExportNone}, {"/tmp/a.htm", kExportNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFormatOf(c.path), c.format) << c.path;
}

TEST(ObjectActionNames, DumpFileStaysInTheChosenFolder)
{
    CString path;
    ASSERT_TRUE(DumpFileInFolder("/dumps/", "shop", path));
    EXPECT_EQ(path.str(), "/dumps/shop.sql");
    ASSERT_TRUE(DumpFileInFolder("/dumps", "../../etc/x", path));
    EXPECT_EQ(path.str(), "/dumps/.._.._etc_x.sql");
    ASSERT_TRUE(DumpFileInFolder("/dumps", "a\\b", path));
    EXPECT_EQ(path.str(), "/dumps/a_b.sql");
    EXPECT_FALSE(DumpFileInFolder("/dumps", "..", path));
    EXPECT_FALSE(DumpFileInFolder("/dumps", "", path));
    EXPECT_FALSE(DumpFileInFolder("", "shop", path));
}

namespace {

// A connection to one engine with the schema "Sales Dept" (PostgreSQL) or
// the database of this run (MariaDB) holding the table a"b.
class ServerObjects : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        if (Engine() == DBENGINE_POSTGRESQL)
            OSTREL_REQUIRE_PG();
        else
            OSTREL_REQUIRE_MY();
        m_db.SetLoginInfo(Login(Engine(), Engine() == DBENGINE_POSTGRESQL ? "postgres" : ""));
        ASSERT_TRUE(m_db.Connect()) << m_db.GetErrorMessage();
        m_suffix = std::to_string(getpid());
        if (Pg()) {
            m_database = "postgres";
            Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
            Sql(m_db, "CREATE SCHEMA \"Sales Dept\"");
            Sql(m_db, "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id integer PRIMARY KEY, name varchar(20))");
            Sql(m_db, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (1, 'one'), (2, 'two'), (3, NULL)");
            m_label = "Sales Dept.a\"b";
        } else {
            m_database = ("ostrel_br_" + m_suffix).c_str();
            Sql(m_db, "DROP DATABASE IF EXISTS " + m_database.str());
            Sql(m_db, "CREATE DATABASE " + m_database.str());
            ASSERT_TRUE(m_db.SelectDB(m_database)) << m_db.GetErrorMessage();
            Sql(m_db, "CREATE TABLE `a\"b` (id integer PRIMARY KEY, name varchar(20))");
            Sql(m_db, "INSERT INTO `a\"b` VALUES (1, 'one'), (2, 'two'), (3, NULL)");
            m_label = "a\"b";
        }
    }
    void TearDown() override
    {
        if (!m_db.IsConnected())
            return;
        if (Pg())
            Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        else
            Sql(m_db, "DROP DATABASE IF EXISTS " + m_database.str());
    }
    int Engine() const { return GetParam(); }
    bool Pg() const { return Engine() == DBENGINE_POSTGRESQL; }
    // A table's SQL name in this engine's quoting.
    std::string Table(const std::string& name) const
    {
        std::string quoted = name;
        if (Pg()) {
            for (size_t at = quoted.find('"'); at != std::string::npos; at = quoted.find('"', at + 2))
                quoted.insert(at, "\"");
            return "\"Sales Dept\".\"" + quoted + "\"";
        }
        return "`" + quoted + "`";
    }
    std::string Label(const std::string& name) const { return Pg() ? "Sales Dept." + name : name; }
    std::vector<std::string> Columns(const std::string& label)
    {
        CDBTableDef table;
        ActionResult loaded = LoadTable(m_db, m_database, label.c_str(), 2, table);
        EXPECT_TRUE(loaded.Ok) << loaded.Message.str();
        std::vector<std::string> names;
        for (int i = 0; i < table.GetFieldCount(); ++i)
            names.push_back(table.m_pFields[i].Name.str());
        return names;
    }

    CSQLDB m_db;
    CString m_database;
    CString m_label;
    std::string m_suffix;
};

std::string EngineName(const ::testing::TestParamInfo<int>& info)
{
    return info.param == DBENGINE_POSTGRESQL ? "PostgreSQL" : "MariaDB";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ServerObjects, ::testing::Values(DBENGINE_POSTGRESQL, DBENGINE_MYSQL), EngineName);

TEST_P(ServerObjects, QuotedNamesReachTheServerIntact)
{
    EXPECT_EQ(QuoteLabel(m_db, m_label).str(), Table("a\"b"));
    CDBQuery query;
    BuildExportQuery(m_db, m_database, m_label, query);
    EXPECT_EQ(Rows(m_db, query.m_strSQL.str()).size(), 3u);
}

TEST_P(ServerObjects, CreateAndDropADatabase)
{
    const CString name = ("ostrel_newdb_" + m_suffix).c_str();
    ActionResult created = CreateDatabase(m_db, name, CString(), CString());
    ASSERT_TRUE(created.Ok) << created.Message.str();
    EXPECT_FALSE(created.SQL.IsEmpty());
    ActionResult selected = SelectDatabase(m_db, name);
    EXPECT_TRUE(selected.Ok) << selected.Message.str();
    ASSERT_TRUE(SelectDatabase(m_db, m_database).Ok);
    ActionResult dropped = DropObject(m_db, 3, CString(), CString(), name);
    EXPECT_TRUE(dropped.Ok) << dropped.Message.str();
    EXPECT_FALSE(SelectDatabase(m_db, name).Ok);
    ASSERT_TRUE(SelectDatabase(m_db, m_database).Ok);
}

TEST_P(ServerObjects, CopyRenameEmptyAndDropKeepTheSchema)
{
    ActionResult copied = CopyTableStructure(m_db, m_database, m_label, "c\"d");
    ASSERT_TRUE(copied.Ok) << copied.Message.str();
    EXPECT_EQ(Rows(m_db, "SELECT count(*) FROM " + Table("c\"d")), std::vector<std::string>{"0"});
    EXPECT_EQ(Columns(Label("c\"d")), (std::vector<std::string>{"id", "name"}));

    CString newLabel;
    ActionResult renamed = RenameTable(m_db, m_database, m_label, "e\"f", newLabel);
    ASSERT_TRUE(renamed.Ok) << renamed.Message.str();
    EXPECT_EQ(newLabel.str(), Label("e\"f"));
    EXPECT_EQ(Rows(m_db, "SELECT count(*) FROM " + Table("e\"f")), std::vector<std::string>{"3"});

    ActionResult emptied = EmptyTable(m_db, m_database, newLabel);
    ASSERT_TRUE(emptied.Ok) << emptied.Message.str();
    EXPECT_EQ(Rows(m_db, "SELECT count(*) FROM " + Table("e\"f")), std::vector<std::string>{"0"});

    ActionResult dropped = DropObject(m_db, 5, m_database, CString(), newLabel);
    ASSERT_TRUE(dropped.Ok) << dropped.Message.str();
    CDBTableDef gone;
    EXPECT_FALSE(LoadTable(m_db, m_database, newLabel, 2, gone).Ok && gone.GetFieldCount() > 0);
}

TEST_P(ServerObjects, ARefusedRenameLeavesTheLabel)
{
    ASSERT_TRUE(CopyTableStructure(m_db, m_database, m_label, "taken").Ok);
    CString newLabel = "unchanged";
    ActionResult renamed = RenameTable(m_db, m_database, m_label, "taken", newLabel);
    EXPECT_FALSE(renamed.Ok);
    EXPECT_FALSE(renamed.Message.IsEmpty());
    EXPECT_EQ(newLabel.str(), "unchanged");
}

TEST_P(ServerObjects, ColumnsGoWhereTheEngineAllows)
{
    CDBTableDef table;
    ASSERT_TRUE(LoadTable(m_db, m_database, m_label, 2, table).Ok);
    DBTableColumnInfo last = NewColumnFor(m_db, table);
    last.Name = "note";
    last.Position = -1;
    ActionResult added = AddColumn(m_db, table, last);
    ASSERT_TRUE(added.Ok) << added.Message.str() << " " << added.SQL.str();
    EXPECT_FALSE(added.SQL.IsEmpty());
    if (Pg()) {
        EXPECT_EQ(Columns(m_label.str()), (std::vector<std::string>{"id", "name", "note"}));
        return;
    }
    ASSERT_TRUE(LoadTable(m_db, m_database, m_label, 2, table).Ok);
    DBTableColumnInfo first = NewColumnFor(m_db, table);
    first.Name = "first_col";
    first.Position = 0;
    ASSERT_TRUE(AddColumn(m_db, table, first).Ok) << m_db.GetErrorMessage().str();
    ASSERT_TRUE(LoadTable(m_db, m_database, m_label, 2, table).Ok);
    DBTableColumnInfo after = NewColumnFor(m_db, table);
    after.Name = "after_id";
    after.Position = 2;   // after the second column, id
    ASSERT_TRUE(AddColumn(m_db, table, after).Ok) << m_db.GetErrorMessage().str();
    EXPECT_EQ(Columns(m_label.str()), (std::vector<std::string>{"first_col", "id", "after_id", "name", "note"}));
}

TEST_P(ServerObjects, ViewsAreCreatedAndDropped)
{
    const CString schema = Pg() ? "Sales Dept" : "";
    ActionResult created = CreateView(m_db, m_database, schema, "v\"1", ("SELECT id FROM " + Table("a\"b")).c_str());
    ASSERT_TRUE(created.Ok) << created.Message.str();
    EXPECT_EQ(Rows(m_db, "SELECT count(*) FROM " + Table("v\"1")), std::vector<std::string>{"3"});
    ActionResult dropped = DropObject(m_db, 12, m_database, CString(), Label("v\"1").c_str());
    EXPECT_TRUE(dropped.Ok) << dropped.Message.str();
}

TEST_P(ServerObjects, ColumnRenameAndDrop)
{
    ActionResult renamed = RenameColumn(m_db, m_database, m_label, "name", "label");
    ASSERT_TRUE(renamed.Ok) << renamed.Message.str();
    EXPECT_EQ(Columns(m_label.str()), (std::vector<std::string>{"id", "label"}));
    ActionResult dropped = DropObject(m_db, 7, m_database, m_label, "label");
    ASSERT_TRUE(dropped.Ok) << dropped.Message.str();
    EXPECT_EQ(Columns(m_label.str()), (std::vector<std::string>{"id"}));
}
