// The object operations' server work against the PostgreSQL and MariaDB
// servers of scripts/test: a table named a"b in the schema "Sales Dept"
// goes through every operation.
#include "ServerFixture.h"
#include "browser/ObjectActions.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "testsupport/TestSupport.h"
#include "transfer/HtmlWriter.h"
#include "transfer/TextDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

using namespace objectactions;

namespace {

using browsertest::Sql;
using browsertest::Login;

std::vector<std::string> Rows(CSQLDB& db, CDBQuery& query)
{
    CDBRecordSet records(&db);
    std::vector<std::string> rows;
    EXPECT_TRUE(records.Open(&query)) << query.m_strSQL.str() << query.m_strTable.str() << ": "
                                      << records.GetLastMessage().str();
    for (long r = 0; r < records.GetRecordCount(); ++r) {
        r == 0 ? records.MoveFirst() : records.MoveNext();
        std::string text;
        for (int i = 0; i < records.GetFieldCount(); ++i)
            text += (i ? "|" : "") + (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
        rows.push_back(text);
    }
    return rows;
}

std::vector<std::string> Rows(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    return Rows(db, query);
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

namespace {

// The dump, load and export tests work in databases of their own.
class ServerDumps : public ServerObjects {
protected:
    void SetUp() override
    {
        ServerObjects::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        const std::string catalog = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, catalog);
        ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, catalog.c_str())) << m_catalog.GetErrorMessage();
    }
    testsupport::TempDir m_dir;
    CSystemCatalog m_catalog;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ServerDumps, ::testing::Values(DBENGINE_POSTGRESQL, DBENGINE_MYSQL), EngineName);

TEST_P(ServerDumps, ADumpLoadsBackAndAFailingStatementIsReported)
{
    // The source database holds a"b (in "Sales Dept" on PostgreSQL).
    const std::string source = "ostrel_dump_" + m_suffix, target = "ostrel_load_" + m_suffix;
    Sql(m_db, "DROP DATABASE IF EXISTS " + source);
    Sql(m_db, "DROP DATABASE IF EXISTS " + target);
    Sql(m_db, "CREATE DATABASE " + source);
    ASSERT_TRUE(m_db.SelectDB(source.c_str())) << m_db.GetErrorMessage();
    if (Pg())
        Sql(m_db, "CREATE SCHEMA \"Sales Dept\"");
    Sql(m_db, "CREATE TABLE " + Table("a\"b") + " (id integer PRIMARY KEY, name varchar(20))");
    Sql(m_db, "INSERT INTO " + Table("a\"b") + " VALUES (1, 'it''s'), (2, NULL)");

    CDBExport request;
    const std::string path = m_dir.file("dump.sql");
    BuildDumpRequest(m_db, request, path.c_str(), source.c_str(), CString(), 7, TRUE);
    EXPECT_EQ(request.m_nOptions, kDumpDatabaseOptions | 1);
    EXPECT_EQ(request.GetTableCount(), 0);
    ActionResult dumped = DumpDatabase(&m_catalog, m_db, request);
    ASSERT_TRUE(dumped.Ok) << dumped.Message.str();
    std::string script = testsupport::readFile(path);
    ASSERT_NE(script.find("CREATE DATABASE"), std::string::npos) << script;

    // A refused statement in the middle and a last one without ";".
    script += "\nINSERT INTO no_such_table VALUES (1);\nINSERT INTO " + Table("a\"b") + " VALUES (9, 'nine')\n";
    testsupport::writeFile(path, script);

    // PostgreSQL loads into an empty database, where the dump's CREATE
    // DATABASE is refused (the source exists); MariaDB re-creates the
    // dropped source through the dump's own CREATE DATABASE and USE.
    std::string loaded = source;
    if (Pg()) {
        Sql(m_db, "CREATE DATABASE " + target);
        ASSERT_TRUE(m_db.SelectDB(target.c_str())) << m_db.GetErrorMessage();
        loaded = target;
    } else {
        ASSERT_TRUE(m_db.SelectDB("mysql"));
        Sql(m_db, "DROP DATABASE " + source);
    }
    std::vector<int> refused;
    LoadReport report = LoadScript(m_db, path.c_str(), [&](int number, const CString&, const CString& message) {
        EXPECT_FALSE(message.IsEmpty());
        refused.push_back(number);
        return TRUE;
    });
    ASSERT_TRUE(report.Opened);
    EXPECT_EQ(report.Failed, Pg() ? 2 : 1);
    EXPECT_FALSE(report.Stopped);
    EXPECT_EQ(report.Errors.GetSize(), report.Failed);
    const CString text = DescribeLoad(path.c_str(), report);
    EXPECT_EQ(text.Find("Loaded Successfully"), -1) << text.str();
    EXPECT_NE(text.Find("Statement"), -1) << text.str();

    ASSERT_TRUE(m_db.SelectDB(loaded.c_str())) << m_db.GetErrorMessage();
    EXPECT_EQ(Rows(m_db, "SELECT id, name FROM " + Table("a\"b") + " ORDER BY id"),
              (std::vector<std::string>{"1|it's", "2|<null>", "9|nine"}));

    // Answering No stops at the first refusal.
    ASSERT_TRUE(m_db.SelectDB(loaded.c_str()));
    LoadReport stopped = LoadScript(m_db, path.c_str(), [](int, const CString&, const CString&) { return FALSE; });
    EXPECT_TRUE(stopped.Stopped);
    EXPECT_EQ(stopped.Failed, 1);
    EXPECT_GT(stopped.StoppedAt, 0);
    EXPECT_NE(DescribeLoad(path.c_str(), stopped).Find("stopped at statement"), -1);

    ASSERT_TRUE(m_db.SelectDB(Pg() ? "postgres" : "mysql"));
    // The dump's own session may still be closing on PostgreSQL.
    const std::string force = Pg() ? " WITH (FORCE)" : "";
    Sql(m_db, "DROP DATABASE IF EXISTS " + source + force);
    Sql(m_db, "DROP DATABASE IF EXISTS " + target + force);
    ASSERT_TRUE(m_db.SelectDB(m_database));
}

TEST_P(ServerDumps, AnUnreadableScriptIsReported)
{
    LoadReport report = LoadScript(m_db, m_dir.file("missing.sql").c_str(), nullptr);
    EXPECT_FALSE(report.Opened);
    EXPECT_NE(DescribeLoad("missing.sql", report).Find("Error reading Dump File missing.sql."), -1);
}

TEST_P(ServerDumps, ATableDumpNamesItsSchemaAndTable)
{
    CDBExport request;
    const std::string path = m_dir.file("table.sql");
    BuildDumpRequest(m_db, request, path.c_str(), m_database, m_label, 3, FALSE);
    EXPECT_EQ(request.m_nOptions, kDumpTableOptions);
    ASSERT_EQ(request.GetTableCount(), 1);
    EXPECT_EQ(request.m_pTables[0].Schema.str(), Pg() ? "Sales Dept" : "");
    EXPECT_EQ(request.m_pTables[0].Table.str(), "a\"b");
    ActionResult dumped = DumpDatabase(&m_catalog, m_db, request);
    ASSERT_TRUE(dumped.Ok) << dumped.Message.str();
    const std::string script = testsupport::readFile(path);
    EXPECT_NE(script.find("CREATE TABLE"), std::string::npos) << script;
    EXPECT_EQ(script.find("INSERT"), std::string::npos) << script;
}

// Exports of a"b compared with the golden files; a file that cannot be
// created and an unknown type are failures.
TEST_P(ServerDumps, ExportsMatchTheirGoldenFiles)
{
    CDBQuery query;
    BuildExportQuery(m_db, m_database, m_label, query);
    query.m_strSQL += " ORDER BY id";
    struct { const char* file; } cases[] = {{"export.txt"}, {"export.html"}, {"export.XML"}};
    for (const auto& c : cases) {
        CTextDefinition text;
        text.Options = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                       TEXTDEF_FIRST_LINE_NAMES;
        CHtmlOptions html;
        html.Title = "Table Data for 'a\"b'";
        html.Caption = "Query Results";
        const std::string path = m_dir.file(c.file);
        ActionResult exported = ExportQuery(&m_catalog, m_db, query, path.c_str(), text, html);
        ASSERT_TRUE(exported.Ok) << c.file << ": " << exported.Message.str();
        std::string golden = testsupport::readFile(std::string(OSTREL_BROWSER_GOLDEN) + "/" + c.file);
        if (golden.empty())
            testsupport::writeFile(std::string(OSTREL_BROWSER_GOLDEN) + "/" + c.file + ".new", testsupport::readFile(path));
        EXPECT_EQ(testsupport::readFile(path), golden) << c.file;
    }
    CTextDefinition text;
    CHtmlOptions html;
    ActionResult unknown = ExportQuery(&m_catalog, m_db, query, m_dir.file("export.csv").c_str(), text, html);
    EXPECT_FALSE(unknown.Ok);
    EXPECT_NE(unknown.Message.Find(".txt"), -1);
    ActionResult uncreatable =
        ExportQuery(&m_catalog, m_db, query, m_dir.file("no/such/folder/export.txt").c_str(), text, html);
    EXPECT_FALSE(uncreatable.Ok);
    EXPECT_FALSE(uncreatable.Message.IsEmpty());
}

// A table of PostgreSQL's "Sales Dept" copied into a MariaDB database.
TEST(ServerCopies, ATableGoesFromPostgreSQLToMariaDB)
{
    OSTREL_REQUIRE_PG();
    OSTREL_REQUIRE_MY();
    testsupport::TempDir dir;
    const std::string catalogFile = dir.file("catalog.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, catalogFile);
    CSystemCatalog catalog;
    ASSERT_TRUE(catalog.Open(CATALOG_VERSION_CURRENT, catalogFile.c_str())) << catalog.GetErrorMessage();
    CSQLDB pg, my;
    pg.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    my.SetLoginInfo(Login(DBENGINE_MYSQL, ""));
    ASSERT_TRUE(pg.Connect()) << pg.GetErrorMessage();
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string suffix = std::to_string(getpid());
    const std::string schema = "Sales Dept";
    Sql(pg, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
    Sql(pg, "CREATE SCHEMA \"Sales Dept\"");
    Sql(pg, "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id integer PRIMARY KEY, name varchar(20), price numeric(8,2))");
    Sql(pg, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (1, 'one', 1.50), (2, 'it''s', NULL), (3, NULL, 3.25)");
    const std::string target = "ostrel_copy_" + suffix;
    Sql(my, "DROP DATABASE IF EXISTS " + target);
    Sql(my, "CREATE DATABASE " + target);

    CStringArray messages;
    ActionResult copied = CopyTableTo(&catalog, pg, "postgres", "Sales Dept.a\"b", my, target.c_str(), TRUE, &messages);
    ASSERT_TRUE(copied.Ok) << copied.Message.str();
    ASSERT_TRUE(my.SelectDB(target.c_str()));
    EXPECT_EQ(Rows(my, "SELECT id, name, price FROM `a\"b` ORDER BY id"),
              (std::vector<std::string>{"1|one|1.50", "2|it's|<null>", "3|<null>|3.25"}));

    // Without the rows only the structure goes.
    Sql(my, "DROP TABLE `a\"b`");
    ASSERT_TRUE(CopyTableTo(&catalog, pg, "postgres", "Sales Dept.a\"b", my, target.c_str(), FALSE).Ok);
    ASSERT_TRUE(my.SelectDB(target.c_str()));
    EXPECT_EQ(Rows(my, "SELECT count(*) FROM `a\"b`"), std::vector<std::string>{"0"});

    Sql(my, "DROP DATABASE IF EXISTS " + target);
    Sql(pg, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
}

// A changed password is the one the server takes next; a refused change
// says why.
TEST(ServerAccounts, ChangePasswordReportsItsResult)
{
    OSTREL_REQUIRE_PG();
    CSQLDB db;
    db.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "postgres"));
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    const std::string user = "ostrel_pw_" + std::to_string(getpid());
    Sql(db, "DROP ROLE IF EXISTS " + user);
    Sql(db, "CREATE ROLE " + user + " LOGIN PASSWORD 'before'");
    ActionResult changed = ChangePassword(db, user.c_str(), "after it's changed");
    ASSERT_TRUE(changed.Ok) << changed.Message.str();

    SERVERID login = Login(DBENGINE_POSTGRESQL, "postgres");
    login.User = user.c_str();
    login.Password = "after it's changed";
    CSQLDB asUser;
    asUser.SetLoginInfo(login);
    EXPECT_TRUE(asUser.Connect()) << asUser.GetErrorMessage();
    asUser.Close();

    ActionResult refused = ChangePassword(db, "no_such_role_here", "x");
    EXPECT_FALSE(refused.Ok);
    EXPECT_FALSE(refused.Message.IsEmpty());
    Sql(db, "DROP ROLE IF EXISTS " + user);
}

// Open Table Data's query reads the table's rows on each engine, limited to
// the row limit.
TEST_P(ServerObjects, TheTableDataQueryReadsTheRows)
{
    CDBQuery query;
    BuildTableDataQuery(m_db, m_database, m_label, FALSE, 7, 2, query);
    EXPECT_EQ(query.m_strTable.str(), "a\"b");
    EXPECT_EQ(query.m_strSchema.str(), Pg() ? "Sales Dept" : "");
    const std::vector<std::string> rows = Rows(m_db, query);
    EXPECT_EQ(rows, (std::vector<std::string>{"1|one", "2|two"}));
}

namespace {

// A dBASE III table file with one character field and its rows.
void WriteDbf(const std::filesystem::path& file, const std::string& field, int width,
              const std::vector<std::string>& rows)
{
    std::string out(32, '\0');
    out[0] = 0x03;
    out[1] = 126;
    out[2] = 12;
    out[3] = 29;
    const uint32_t count = uint32_t(rows.size());
    const uint16_t headerSize = 32 + 32 + 1, recordSize = uint16_t(1 + width);
    std::memcpy(&out[4], &count, 4);
    std::memcpy(&out[8], &headerSize, 2);
    std::memcpy(&out[10], &recordSize, 2);
    std::string descriptor(32, '\0');
    std::memcpy(&descriptor[0], field.data(), std::min<size_t>(field.size(), 10));
    descriptor[11] = 'C';
    descriptor[16] = char(width);
    out += descriptor;
    out += '\x0D';
    for (const std::string& row : rows) {
        std::string value = row;
        value.resize(size_t(width), ' ');
        out += ' ' + value;
    }
    out += '\x1A';
    std::ofstream(file, std::ios::binary) << out;
}

} // namespace

// A DBF folder: Open Table Data reads the file's rows, and a script loaded
// into it reports each statement the engine refuses instead of success.
TEST(FolderDatabase, TableDataAndLoadDump)
{
    testsupport::TempDir dir;
    std::filesystem::create_directories("Data");
    const std::string listFile = "Data/Vossel.XML";
    testsupport::writeFile(listFile, "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n</DATABASES>\r\n");
    struct Remove {
        std::string path;
        ~Remove() { std::filesystem::remove(path); }
    } removeList{listFile};
    CSQLDB db;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = "Xbase folders";
    db.SetLoginInfo(login);
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    const std::string name = "shop_" + std::to_string(getpid());
    ActionResult created = CreateDatabase(db, name.c_str(), CString(), dir.path().c_str());
    ASSERT_TRUE(created.Ok) << created.Message.str();
    CDBTableDef table;
    table.m_strDatabase = name.c_str();
    table.m_strName = "ITEMS";
    table.SetFields(1);
    table.m_pFields[0] = NewColumnFor(db, table);
    table.m_pFields[0].Name = "TITLE";
    table.m_pFields[0].Length = 12;
    ASSERT_TRUE(db.CreateTable(table)) << db.GetErrorMessage();
    // The driver made the file; rows go in as another program writes them.
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
        if (entry.path().filename().string() == "ITEMS.DBF" || entry.path().filename().string() == "items.dbf")
            file = entry.path();
    ASSERT_FALSE(file.empty());
    WriteDbf(file, "TITLE", 12, {"lamp", "it's a desk", "chair"});

    CDBQuery query;
    BuildTableDataQuery(db, name.c_str(), "ITEMS", FALSE, 3, 100, query);
    EXPECT_EQ(Rows(db, query), (std::vector<std::string>{"lamp", "it's a desk", "chair"}));

    const std::string script = dir.file("load.sql");
    testsupport::writeFile(script, "INSERT INTO ITEMS (TITLE) VALUES ('shelf');\nDELETE FROM NO_SUCH_TABLE\n");
    ASSERT_TRUE(db.SelectDB(name.c_str())) << db.GetErrorMessage();
    int asked = 0;
    LoadReport report = LoadScript(db, script.c_str(), [&](int, const CString&, const CString& message) {
        EXPECT_FALSE(message.IsEmpty());
        ++asked;
        return TRUE;
    });
    ASSERT_TRUE(report.Opened);
    EXPECT_GE(report.Failed, 1);
    EXPECT_EQ(asked, report.Failed);
    EXPECT_EQ(DescribeLoad(script.c_str(), report).Find("Loaded Successfully"), -1);
}
