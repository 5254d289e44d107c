// The jobs against the PostgreSQL server of scripts/test: a text import
// with refused rows, and exports of one table compared with golden files.
#include "transfer/DataTransfer.h"

#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"
#include "transfer/HtmlWriter.h"
#include "transfer/PhpWriter.h"
#include "transfer/TextDefinition.h"
#include "transfer/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

SERVERID PgLogin(const char* pszDatabase)
{
    const testsupport::ServerSettings s = testsupport::postgres();
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.ServerName = "test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = pszDatabase;
    return login;
}

SERVERID MyLogin()
{
    const testsupport::ServerSettings s = testsupport::mariadb();
    SERVERID login;
    login.Type = DBENGINE_MYSQL;
    login.ServerName = "test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    return login;
}

// Counts what a job shows, for the checks that every bar it opens is closed.
struct RecordingProgress : ITransferProgress {
    int Opened = 0, Closed = 0, Position = 0;
    CString Title;
    void Open(const CString& strTitle, int) override { ++Opened; Title = strTitle; }
    void SetStepText(const CString&) override {}
    void SetCounterText(const CString&) override {}
    void SetPosition(int n) override
    {
        EXPECT_GE(n, Position);   // the bar never moves back
        Position = n;
    }
    void Close() override { ++Closed; }
};

class TransferJobs : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        const std::string catalog = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, catalog);
        ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, catalog.c_str())) << m_catalog.GetErrorMessage();
        m_db.SetLoginInfo(PgLogin("postgres"));
        ASSERT_TRUE(m_db.Connect()) << m_db.GetErrorMessage();
        m_schema = "xfer_" + std::to_string(getpid());
        Sql("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        Sql("CREATE SCHEMA " + m_schema);
    }
    void TearDown() override
    {
        if (m_db.IsConnected())
            Sql("DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
    }
    void Sql(const std::string& sql) { Sql(m_db, sql); }
    static void Sql(CSQLDB& db, const std::string& sql)
    {
        CDBQuery query;
        query.m_strSQL = sql.c_str();
        query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
        ASSERT_TRUE(db.Query(query)) << sql << ": " << db.GetErrorMessage();
        if (query.m_pResult)
            db.FreeResult(query.m_pResult);
    }
    // Every row as "a|b" with NULL as <null>.
    std::vector<std::string> Rows(const std::string& sql) { return Rows(m_db, sql); }
    static std::vector<std::string> Rows(CSQLDB& db, const std::string& sql)
    {
        CDBQuery query;
        query.m_strSQL = sql.c_str();
        query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
        CDBRecordSet records(&db);
        std::vector<std::string> rows;
        EXPECT_TRUE(records.Open(&query)) << records.GetLastMessage();
        for (long r = 0; r < records.GetRecordCount(); ++r) {
            r == 0 ? records.MoveFirst() : records.MoveNext();
            std::string text;
            for (int i = 0; i < records.GetFieldCount(); ++i)
                text += (i ? "|" : "") + (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
            rows.push_back(text);
        }
        return rows;
    }
    CTextDefinition ImportDefinition(const std::string& file, const char* table)
    {
        CTextDefinition def;
        def.Options = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                      TEXTDEF_FIRST_LINE_NAMES | TEXTDEF_ORDER_YMD | TEXTDEF_FOUR_DIGIT_YEAR;
        def.FileName = file.c_str();
        def.Table = (m_schema + "." + table).c_str();
        def.LogFile = m_dir.file("import.log").c_str();
        def.SetFieldCount(4);
        const char* names[] = {"id", "name", "price", "born"};
        const int types[] = {TEXTTYPE_INTEGER, TEXTTYPE_VARCHAR, TEXTTYPE_DECIMAL, TEXTTYPE_DATE};
        for (int i = 0; i < 4; ++i) {
            def.Fields[i].Name = names[i];
            def.Fields[i].Type = types[i];
            def.Fields[i].Length = 20;
        }
        def.Fields[2].Decimals = 2;
        return def;
    }

    testsupport::TempDir m_dir;
    CSystemCatalog m_catalog;
    CSQLDB m_db;
    std::string m_schema;
};

const char kCsv[] =
    "id;name;price;born\n"
    "1;\"Smith; John\";12,50;2001-02-03\n"
    "2;\"say \"\"hi\"\"\";7;\n"
    "3;bad date;1;2001-02-30\n"
    "1;duplicate key;1;2001-01-01\n"
    "4;\"Grüße <&>\";;2024-12-31\n";

} // namespace

TEST_F(TransferJobs, TextImportCreatesTheTableAndLogsRefusedRows)
{
    const std::string file = m_dir.file("people.csv");
    testsupport::writeFile(file, kCsv);
    Sql("CREATE TABLE " + m_schema + ".people (id integer PRIMARY KEY, name varchar(20), price numeric(10,2), born date)");
    CTextDefinition def = ImportDefinition(file, "people");
    def.DecimalPoint = ',';
    def.ThousandPoint = '.';
    RecordingProgress progress;
    CDataTransfer transfer(&m_catalog, &m_db, &progress);
    transfer.SetBatchSize(2);
    ASSERT_TRUE(transfer.ImportTextFile(def, TRUE)) << transfer.GetErrorMessage();
    EXPECT_EQ(progress.Title, "Text Import");
    EXPECT_EQ(progress.Opened, 1);
    EXPECT_EQ(progress.Closed, 1);
    EXPECT_EQ(progress.Position, 100);
    EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 5 rows read, 3 rows imported.").c_str()));
    const std::vector<std::string> expected = {"1|Smith; John|12.50|2001-02-03", "2|say \"hi\"|7.00|<null>",
                                               "4|Grüße <&>|<null>|2024-12-31"};
    EXPECT_EQ(Rows("SELECT id, name, price, born FROM " + m_schema + ".people ORDER BY id"), expected);
    EXPECT_TRUE(m_db.IsConnected());   // a connection handed in stays open

    // The log is a script: a comment with the reason, then the refused row's INSERT.
    const std::string log = testsupport::readFile(def.LogFile.str());
    EXPECT_NE(log.find("-- Line 4: Value '2001-02-30' of column 'born' is not a date."), std::string::npos) << log;
    EXPECT_NE(log.find("-- ERROR:  duplicate key"), std::string::npos) << log;
    EXPECT_NE(log.find("VALUES ('1', 'duplicate key', '1', '2001-01-01');"), std::string::npos) << log;
}

TEST_F(TransferJobs, TextImportIntoAMissingTableCreatesItThroughTheTypeRules)
{
    const std::string file = m_dir.file("people.csv");
    testsupport::writeFile(file, "id;name;price;born\n10;x;1,5;2020-01-01\n");
    CTextDefinition def = ImportDefinition(file, "fresh");
    def.DecimalPoint = ',';
    def.ThousandPoint = '.';
    def.LogFile = m_dir.file("no-such-folder/import.log").c_str();
    CDataTransfer transfer(&m_catalog, &m_db);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    // A log that cannot be made changes nothing but the error text.
    EXPECT_EQ(transfer.GetErrorMessage(), "Error Creating Log File.");
    EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 1 rows read, 1 rows imported.").c_str()));
    const std::vector<std::string> types = {"id|bigint", "name|character varying", "price|numeric", "born|date"};
    EXPECT_EQ(Rows("SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = '" +
                   m_schema + "' AND table_name = 'fresh' ORDER BY ordinal_position"),
              types);
    EXPECT_EQ(Rows("SELECT id, price FROM " + m_schema + ".fresh"), std::vector<std::string>{"10|1.50"});
}

TEST_F(TransferJobs, ImportWithoutServerFails)
{
    const std::string file = m_dir.file("people.csv");
    testsupport::writeFile(file, kCsv);
    CTextDefinition def = ImportDefinition(file, "none");
    RecordingProgress progress;
    {
        CDataTransfer transfer(&m_catalog, nullptr, &progress);
        EXPECT_FALSE(transfer.ImportTextFile(def, TRUE));
        EXPECT_EQ(transfer.GetErrorMessage(), "No Server Available to Import to.");
    }
    EXPECT_EQ(progress.Opened, progress.Closed);
    EXPECT_FALSE(std::filesystem::exists(def.LogFile.str()));
}

namespace {

void ExpectGolden(const std::string& file, const char* golden)
{
    const std::string path = std::string(OSTREL_TRANSFER_GOLDEN) + "/" + golden;
    const std::string got = testsupport::readFile(file);
    if (getenv("OSTREL_UPDATE_GOLDEN"))
        testsupport::writeFile(path, got);
    EXPECT_EQ(got, testsupport::readFile(path)) << golden;
}

} // namespace

TEST_F(TransferJobs, ExportsOfOneTableEqualTheGoldenFiles)
{
    Sql("CREATE TABLE " + m_schema + ".goods (id integer, name text, price numeric(8,2), note varchar(30))");
    Sql("INSERT INTO " + m_schema + ".goods VALUES (1, 'Fish & <Chips>', 3.50, 'say \"hi\"'), "
        "(2, 'Crème brûlée', 12.00, NULL), (3, 'O''Neil; Ltd', NULL, '')");
    CDBQuery query;
    query.m_strSQL = ("SELECT id, name, price, note AS \"the note\" FROM " + m_schema + ".goods ORDER BY id").c_str();

    struct Case {
        const char* golden;
        int options;
    } cases[] = {
        {"goods.csv", TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                          TEXTDEF_FIRST_LINE_NAMES},
        {"goods.txt", TEXTDEF_FIXED_WIDTH},
    };
    for (const Case& c : cases) {
        CTextDefinition def;
        def.Options = c.options;
        def.FileName = m_dir.file(c.golden).c_str();
        CDataTransfer transfer(&m_catalog, &m_db);
        ASSERT_TRUE(transfer.ExportQueryToText(query, def, TRUE)) << transfer.GetErrorMessage();
        EXPECT_EQ(transfer.GetResultMessage(),
                  CString(("File '" + m_dir.file(c.golden) + "', 3 rows in table, 3 rows exported.").c_str()));
        ExpectGolden(m_dir.file(c.golden), c.golden);
    }

    CHtmlOptions html;
    html.FileName = m_dir.file("goods.html").c_str();
    html.Title = "Goods & <prices>";
    {
        CDataTransfer transfer(&m_catalog, &m_db);
        ASSERT_TRUE(transfer.ExportQueryToHTML(query, html, FALSE)) << transfer.GetErrorMessage();
    }
    ExpectGolden(html.FileName.str(), "goods.html");

    CTextDefinition xml;
    xml.FileName = m_dir.file("goods.xml").c_str();
    {
        CDataTransfer transfer(&m_catalog, &m_db);
        ASSERT_TRUE(transfer.ExportQueryToXML(query, xml, FALSE)) << transfer.GetErrorMessage();
    }
    ExpectGolden(xml.FileName.str(), "goods.xml");
    EXPECT_EQ(testsupport::run("xmllint --noout " + m_dir.file("goods.xml") + " 2>/dev/null || python3 -c "
                               "\"import xml.dom.minidom,sys; xml.dom.minidom.parse(sys.argv[1])\" " +
                               m_dir.file("goods.xml")),
              0);
}

TEST_F(TransferJobs, ExportOfAnEmptyResultToTextFailsAndWritesNoFile)
{
    Sql("CREATE TABLE " + m_schema + ".empty (id integer)");
    CDBQuery query;
    query.m_strSQL = ("SELECT * FROM " + m_schema + ".empty").c_str();
    CTextDefinition def;
    def.FileName = m_dir.file("empty.csv").c_str();
    CDataTransfer transfer(&m_catalog, &m_db);
    EXPECT_FALSE(transfer.ExportQueryToText(query, def, TRUE));
    EXPECT_EQ(transfer.GetErrorMessage(), "Query doesn't return rows");
    EXPECT_FALSE(std::filesystem::exists(def.FileName.str()));

    // The HTML page of an empty result is still whole.
    CHtmlOptions html;
    html.FileName = m_dir.file("empty.html").c_str();
    CDataTransfer page(&m_catalog, &m_db);
    ASSERT_TRUE(page.ExportQueryToHTML(query, html, FALSE)) << page.GetErrorMessage();
    const std::string text = testsupport::readFile(html.FileName.str());
    EXPECT_NE(text.find("<td class=\"header\" align=\"center\">id</td>"), std::string::npos) << text;
    EXPECT_EQ(text.find("class=\"normal\""), std::string::npos);
    EXPECT_NE(text.find("</html>\n"), std::string::npos);
}

TEST_F(TransferJobs, DumpWritesTheScriptAndOneSafelyNamedFilePerTable)
{
    const std::string db = "xfer_dump_" + std::to_string(getpid());
    Sql("DROP DATABASE IF EXISTS " + db);
    Sql("CREATE DATABASE " + db);
    {
        CSQLDB source;
        source.SetLoginInfo(PgLogin(db.c_str()));
        ASSERT_TRUE(source.Connect()) << source.GetErrorMessage();
        Sql(source, "CREATE SCHEMA other");
        Sql(source, "CREATE TABLE public.items (id integer PRIMARY KEY, name text)");
        Sql(source, "CREATE TABLE other.items (id integer, note text)");
        Sql(source, "CREATE TABLE public.\"../escape\" (v text)");
        Sql(source, "CREATE TABLE public.nothing (v text)");
        Sql(source, "INSERT INTO public.items VALUES (1, 'Fish & <Chips>'), (2, 'a;\"b\"')");
        Sql(source, "INSERT INTO other.items VALUES (7, 'other schema')");
        Sql(source, "INSERT INTO public.\"../escape\" VALUES ('x')");

        // With the data option: the files sit in the folder, named by schema.
        const std::string folder = m_dir.file("dump");
        std::filesystem::create_directory(folder);
        CDBExport request;
        request.m_strDatabase = db.c_str();
        request.m_strFolder = folder.c_str();
        request.m_strFileName = (folder + "/script.sql").c_str();
        request.m_nOptions = 0x4 | 0x2 | 0x8000 | 0x40000 | 0x80000;
        CDataTransfer transfer(&m_catalog, &source);
        ASSERT_TRUE(transfer.DumpDatabase(request, TRUE)) << transfer.GetErrorMessage();
        EXPECT_EQ(transfer.GetFailedCount(), 0);
        EXPECT_EQ(transfer.GetResultMessage(),
                  CString(("Database Successfully dumped to '" + folder + "/script.sql'.").c_str()));
        EXPECT_EQ(testsupport::readFile(folder + "/public.items.txt"),
                  "\"id\";\"name\";\n1;\"Fish & <Chips>\";\n2;\"a;\"\"b\"\"\";\n");
        EXPECT_EQ(testsupport::readFile(folder + "/other.items.txt"), "\"id\";\"note\";\n7;\"other schema\";\n");
        EXPECT_TRUE(std::filesystem::exists(folder + "/public..._escape.txt"));
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("escape.txt")));
        EXPECT_TRUE(std::filesystem::exists(folder + "/public.nothing.txt"));
        EXPECT_EQ(testsupport::readFile(folder + "/public.nothing.txt"), "\"v\";\n");
        EXPECT_TRUE(std::filesystem::exists(folder + "/script.sql"));

        // Without it the rows are in the script, which loads into a new database.
        request.m_nOptions = 0x1 | 0x4;
        request.m_strFileName = (folder + "/full.sql").c_str();
        CDataTransfer full(&m_catalog, &source);
        ASSERT_TRUE(full.DumpDatabase(request, FALSE)) << full.GetErrorMessage();
        source.Close();
    }
    const std::string copy = db + "_reload";
    Sql("DROP DATABASE IF EXISTS " + copy);
    Sql("CREATE DATABASE " + copy);
    const testsupport::ServerSettings s = testsupport::postgres();
    const std::string psql = "PGPASSWORD='" + s.password + "' psql -q -v ON_ERROR_STOP=1 -h " + s.host + " -p " +
                             std::to_string(s.port) + " -U " + s.user + " -d " + copy + " -f " +
                             m_dir.file("dump/full.sql") + " >/dev/null";
    EXPECT_EQ(testsupport::run(psql), 0);
    {
        CSQLDB reloaded;
        reloaded.SetLoginInfo(PgLogin(copy.c_str()));
        ASSERT_TRUE(reloaded.Connect()) << reloaded.GetErrorMessage();
        const std::vector<std::string> rows = {"1|Fish & <Chips>", "2|a;\"b\""};
        EXPECT_EQ(Rows(reloaded, "SELECT id, name FROM public.items ORDER BY id"), rows);
        EXPECT_EQ(Rows(reloaded, "SELECT id, note FROM other.items"), std::vector<std::string>{"7|other schema"});
        reloaded.Close();
    }
    Sql("DROP DATABASE " + copy);
    Sql("DROP DATABASE " + db);
}

TEST_F(TransferJobs, TableCopiedFromPostgreSQLToMariaDBWithTheTypeRules)
{
    OSTREL_REQUIRE_MY();
    Sql("CREATE TABLE " + m_schema + ".stock (id integer PRIMARY KEY, name varchar(40) NOT NULL, price numeric(10,2), "
        "big int8, added timestamp, note text, photo bytea)");
    Sql("CREATE INDEX stock_name ON " + m_schema + ".stock (name)");
    Sql("INSERT INTO " + m_schema + ".stock VALUES (1, 'Fish & <Chips>', 3.50, 9000000000, '2024-03-05 14:30:00', "
        "E'l''ine\\\\1', '\\x00ff41'), (2, 'Crème brûlée', NULL, NULL, NULL, NULL, NULL)");
    CSQLDB my;
    my.SetLoginInfo(MyLogin());
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string db = "xfer_copy_" + std::to_string(getpid());
    Sql(my, "DROP DATABASE IF EXISTS " + db);
    Sql(my, "CREATE DATABASE " + db + " CHARACTER SET utf8mb4");

    TransferEndpoint from, to;
    from.Database = "postgres";
    from.Schema = m_schema.c_str();
    from.Table = "stock";
    to.Database = db.c_str();
    to.Table = "stock";
    CDataTransfer transfer(&m_catalog, nullptr);
    transfer.SetBatchSize(1);
    ASSERT_TRUE(transfer.CopyTable(&m_db, &my, from, to, TRUE, TRUE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetDoneCount(), 2);
    EXPECT_EQ(transfer.GetFailedCount(), 0);
    ASSERT_TRUE(my.SelectDB(db.c_str()));
    const std::vector<std::string> types = {"id|int", "name|varchar", "price|decimal", "big|bigint",
                                            "added|datetime", "note|longtext", "photo|longblob"};
    EXPECT_EQ(Rows(my, "SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = '" + db +
                           "' AND table_name = 'stock' ORDER BY ordinal_position"),
              types);
    const std::vector<std::string> rows = {"1|Fish & <Chips>|3.50|9000000000|2024-03-05 14:30:00|l'ine\\1|00FF41",
                                           "2|Crème brûlée|<null>|<null>|<null>|<null>|<null>"};
    EXPECT_EQ(Rows(my, "SELECT id, name, price, big, added, note, HEX(photo) FROM stock ORDER BY id"), rows);
    EXPECT_EQ(Rows(my, "SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = '" + db +
                           "' AND table_name = 'stock' AND index_name <> 'PRIMARY'"),
              std::vector<std::string>{"1"});
    Sql(my, "DROP DATABASE " + db);
}

namespace {

// Runs a generated page under php-cli as if the form had posted the values.
std::string RunPage(const testsupport::TempDir& dir, const std::string& page, const std::string& postJson)
{
    testsupport::writeFile(dir.file("post.json"), postJson);
    testsupport::writeFile(dir.file("run.php"),
                           "<?php\n$_POST = json_decode(file_get_contents($argv[2]), true);\n"
                           "$_SERVER['REQUEST_METHOD'] = 'POST';\ninclude $argv[1];\n");
    return testsupport::capture("php " + dir.file("run.php") + " " + dir.file("web/" + page) + " " +
                                dir.file("post.json") + " 2>&1");
}

// The search and edit pages of one table, generated and driven: a search,
// a results page that binds the searched value, an edit round trip.
void DrivePhpPages(CSQLDB& db, const testsupport::TempDir& dir, int nEngine, const std::string& database,
                   const std::string& table, const std::string& host, int port, const std::string& user,
                   const std::string& password)
{
    std::filesystem::create_directories(dir.file("web"));
    CPHPScriptData data;
    data.SearchScriptPath = dir.file("web/search.html").c_str();
    data.PageName = "results.php";
    data.PagePath = dir.file("web/results.php").c_str();
    data.UpdateScriptPath = dir.file("web/update.php").c_str();
    data.Title = "People";
    data.EngineType = nEngine;
    data.Host = host.c_str();
    data.Port = std::to_string(port).c_str();
    data.Database = database.c_str();
    data.User = user.c_str();
    data.Password = password.c_str();
    data.CredentialsPath = dir.file("login.php").c_str();
    data.Query = ("SELECT id, name FROM " + table + " WHERE city = '$city' ORDER BY id").c_str();
    PHPFormField city;
    city.Column = (table + ".city").c_str();
    city.Label = "City";
    data.FormFields.Add(city);
    PHPResultColumn id;
    id.Column = (table + ".id").c_str();
    id.Label = "Id";
    id.ReadOnly = 1;
    PHPResultColumn name;
    name.Column = (table + ".name").c_str();
    name.Label = "Name";
    data.ResultColumns.Add(id);
    data.ResultColumns.Add(name);

    CPHPScriptWriter results;
    results.SetWizardData(&data);
    ASSERT_TRUE(results.Generate()) << results.GetErrorMessage().GetString();
    std::string out = RunPage(dir, "results.php", R"({"city": "Paris"})");
    EXPECT_NE(out.find("&lt;b&gt;Ann &amp; &quot;Bo&quot;</font>"), std::string::npos) << out;
    EXPECT_EQ(out.find("Carl"), std::string::npos) << out;
    out = RunPage(dir, "results.php", R"({"city": "x' OR '1'='1"})");
    EXPECT_EQ(out.find("Ann"), std::string::npos) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    out = RunPage(dir, "results.php", R"({})");
    EXPECT_NE(out.find("Parameters not informed."), std::string::npos) << out;

    // The edit form finds the rows by the city; the update changes the name.
    data.ScriptType = PHPSCRIPT_EDIT;
    data.FormFields[0].Column = (table + ".id").c_str();
    data.Query = ("SELECT id, name FROM " + table + " WHERE id = $id").c_str();
    CPHPScriptWriter edit;
    edit.SetWizardData(&data);
    ASSERT_TRUE(edit.Generate()) << edit.GetErrorMessage().GetString();
    out = RunPage(dir, "results.php", R"({"id": "1"})");
    EXPECT_NE(out.find("value=\"&lt;b&gt;Ann &amp; &quot;Bo&quot;\""), std::string::npos) << out;
    EXPECT_NE(out.find("name=\"key_id\" value=\"1\""), std::string::npos) << out;
    EXPECT_NE(out.find("action=\"update.php\""), std::string::npos) << out;
    out = RunPage(dir, "update.php", R"({"name": "Zoë's <new>", "key_id": "1"})");
    EXPECT_NE(out.find("Table Updated Succesfully"), std::string::npos) << out;
    CDBQuery query;
    query.m_strSQL = ("SELECT name FROM " + table + " WHERE id = 1").c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    CDBRecordSet records(&db);
    ASSERT_TRUE(records.Open(&query)) << records.GetLastMessage();
    records.MoveFirst();
    EXPECT_EQ(records.GetFieldValue(0), "Zoë's <new>");
}

} // namespace

TEST_F(TransferJobs, PhpPagesRunAgainstPostgreSQL)
{
    Sql("CREATE TABLE " + m_schema + ".people (id integer PRIMARY KEY, name text, city text)");
    Sql("INSERT INTO " + m_schema + ".people VALUES (1, '<b>Ann & \"Bo\"', 'Paris'), (2, 'Carl', 'Rome')");
    const testsupport::ServerSettings s = testsupport::postgres();
    DrivePhpPages(m_db, m_dir, 1, "postgres", m_schema + ".people", s.host, s.port, s.user, s.password);
}

TEST_F(TransferJobs, PhpPagesRunAgainstMariaDB)
{
    OSTREL_REQUIRE_MY();
    CSQLDB my;
    my.SetLoginInfo(MyLogin());
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string db = "xfer_php_" + std::to_string(getpid());
    Sql(my, "DROP DATABASE IF EXISTS " + db);
    Sql(my, "CREATE DATABASE " + db + " CHARACTER SET utf8mb4");
    ASSERT_TRUE(my.SelectDB(db.c_str()));
    Sql(my, "CREATE TABLE people (id integer PRIMARY KEY, name text, city text)");
    Sql(my, "INSERT INTO people VALUES (1, '<b>Ann & \"Bo\"', 'Paris'), (2, 'Carl', 'Rome')");
    const testsupport::ServerSettings s = testsupport::mariadb();
    DrivePhpPages(my, m_dir, 0, db, "people", s.host, s.port, s.user, s.password);
    Sql(my, "DROP DATABASE " + db);
}

TEST_F(TransferJobs, FixedWidthDefinitionSavedInTheCatalogRunsAgainByItsServer)
{
    // The server is registered in the catalog; the job connects by its id.
    SERVERID server = PgLogin("postgres");
    server.ServerId = 41;
    ASSERT_TRUE(m_catalog.InsertServer(server)) << m_catalog.GetErrorMessage();

    const std::string file = m_dir.file("fixed.txt");
    testsupport::writeFile(file, "id  name      born\n"
                                 "1   Zoë       20240131\n"
                                 "2   O'Neil    20231301\n"
                                 "3   <&>       20000229\n");
    CTextDefinition def;
    def.Name = "fixed people";
    def.Options = TEXTDEF_FIXED_WIDTH | TEXTDEF_FIRST_LINE_NAMES | TEXTDEF_ORDER_YMD | TEXTDEF_FOUR_DIGIT_YEAR;
    def.FileName = file.c_str();
    def.Table = (m_schema + ".fixed").c_str();
    def.Database = "postgres";
    def.ServerId = 41;
    def.DateDelimiter = '-';
    def.SetFieldCount(3);
    def.Fields[0].Start = 0;
    def.Fields[1].Start = 4;
    def.Fields[2].Start = 14;
    {
        CTextFile analyser(def);
        ASSERT_TRUE(analyser.AnalyzeFixed());
    }
    EXPECT_EQ(def.Fields[1].Name, "name");
    EXPECT_EQ(def.Fields[0].Type, TEXTTYPE_INTEGER);
    // Dates without delimiters are texts to the analyser; the user makes it a date.
    def.Fields[2].Type = TEXTTYPE_VARCHAR;
    ASSERT_TRUE(m_catalog.InsertTextDefinition(def)) << m_catalog.GetErrorMessage();

    CTextDefinition stored;
    stored.Name = "fixed people";
    ASSERT_TRUE(m_catalog.GetTextDefinition(stored)) << m_catalog.GetErrorMessage();
    EXPECT_EQ(stored.GetFieldCount(), 3);
    EXPECT_EQ(stored.Fields[2].Start, 15);
    for (int run = 0; run < 2; ++run) {
        CDataTransfer transfer(&m_catalog, nullptr);
        ASSERT_TRUE(transfer.ImportTextFile(stored, TRUE)) << transfer.GetErrorMessage();
        EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 3 rows read, 3 rows imported.").c_str()));
        EXPECT_EQ(transfer.GetTarget(), nullptr);   // its own connection is gone again
    }
    const std::vector<std::string> rows = {"1|Zoë|20240131", "1|Zoë|20240131", "2|O'Neil|20231301",
                                           "2|O'Neil|20231301", "3|<&>|20000229", "3|<&>|20000229"};
    EXPECT_EQ(Rows("SELECT id, name, born FROM " + m_schema + ".fixed ORDER BY id"), rows);
}

TEST_F(TransferJobs, TextImportIntoMariaDBKeepsTheGoodRows)
{
    OSTREL_REQUIRE_MY();
    CSQLDB my;
    my.SetLoginInfo(MyLogin());
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string db = "xfer_imp_" + std::to_string(getpid());
    Sql(my, "DROP DATABASE IF EXISTS " + db);
    Sql(my, "CREATE DATABASE " + db + " CHARACTER SET utf8mb4");
    ASSERT_TRUE(my.SelectDB(db.c_str()));
    Sql(my, "CREATE TABLE people (id integer PRIMARY KEY, name varchar(20), price decimal(10,2), born date) ENGINE=InnoDB");
    const std::string file = m_dir.file("people.csv");
    testsupport::writeFile(file, kCsv);
    CTextDefinition def = ImportDefinition(file, "people");
    def.Table = "people";
    def.Database = db.c_str();
    def.DecimalPoint = ',';
    def.ThousandPoint = '.';
    // The MariaDB driver has no bulk load: the rows go in as INSERT statements.
    DBBulkLoad probe;
    EXPECT_EQ(0, my.BulkLoad(probe));
    CDataTransfer transfer(&m_catalog, &my);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 5 rows read, 3 rows imported.").c_str()));
    EXPECT_EQ(transfer.GetDoneCount(), 3);
    EXPECT_EQ(transfer.GetFailedCount(), 2);
    const std::vector<std::string> expected = {"1|Smith; John|12.50|2001-02-03", "2|say \"hi\"|7.00|<null>",
                                               "4|Grüße <&>|<null>|2024-12-31"};
    EXPECT_EQ(Rows(my, "SELECT id, name, price, born FROM people ORDER BY id"), expected);
    Sql(my, "DROP DATABASE " + db);
}

TEST_F(TransferJobs, DatabaseCopiedToAMariaDBDatabaseThatDoesNotExistYet)
{
    OSTREL_REQUIRE_MY();
    const std::string source = "xfer_cdb_" + std::to_string(getpid());
    Sql("DROP DATABASE IF EXISTS " + source);
    Sql("CREATE DATABASE " + source);
    CSQLDB pg;
    pg.SetLoginInfo(PgLogin(source.c_str()));
    ASSERT_TRUE(pg.Connect()) << pg.GetErrorMessage();
    Sql(pg, "CREATE TABLE a (id integer PRIMARY KEY, t text)");
    Sql(pg, "CREATE TABLE b (d date, n numeric(6,1))");
    Sql(pg, "INSERT INTO a VALUES (1, 'x<y'), (2, NULL)");
    Sql(pg, "INSERT INTO b VALUES ('2020-02-29', 12.5)");
    CSQLDB my;
    my.SetLoginInfo(MyLogin());
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string target = "xfer_cdb_to_" + std::to_string(getpid());
    Sql(my, "DROP DATABASE IF EXISTS " + target);

    TransferEndpoint from, to;
    from.Database = source.c_str();
    to.Database = target.c_str();
    CDataTransfer transfer(&m_catalog, nullptr);
    ASSERT_TRUE(transfer.CopyDatabase(&pg, &my, from, to, TRUE, TRUE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetResultMessage(),
              CString(("Database '" + target + "' copied: 2 tables, 0 with errors, 3 rows copied, 0 rows refused.").c_str()));
    ASSERT_TRUE(my.SelectDB(target.c_str()));
    EXPECT_EQ(Rows(my, "SELECT id, t FROM a ORDER BY id"), (std::vector<std::string>{"1|x<y", "2|<null>"}));
    EXPECT_EQ(Rows(my, "SELECT d, n FROM b"), std::vector<std::string>{"2020-02-29|12.5"});
    Sql(my, "DROP DATABASE " + target);
    pg.Close();
    Sql("DROP DATABASE " + source);
}

TEST_F(TransferJobs, ACommitTheServerRefusesFailsTheImport)
{
    // The key is checked at COMMIT only, so every INSERT passes and the commit fails.
    Sql("CREATE TABLE " + m_schema + ".late (id integer UNIQUE DEFERRABLE INITIALLY DEFERRED, name text, "
        "price numeric, born date)");
    const std::string file = m_dir.file("late.csv");
    testsupport::writeFile(file, "id;name;price;born\n1;a;1;\n1;b;2;\n");
    CTextDefinition def = ImportDefinition(file, "late");
    CDataTransfer transfer(&m_catalog, &m_db);
    EXPECT_FALSE(transfer.ImportTextFile(def, FALSE));
    EXPECT_NE(transfer.GetErrorMessage().Find("none was imported"), -1) << transfer.GetErrorMessage().GetString();
    EXPECT_EQ(Rows("SELECT count(*) FROM " + m_schema + ".late"), std::vector<std::string>{"0"});
    EXPECT_NE(testsupport::readFile(def.LogFile.str()).find("none was imported"), std::string::npos);
}

TEST_F(TransferJobs, ADumpWhoseTableDataCannotBeWrittenSaysSo)
{
    Sql("CREATE TABLE " + m_schema + ".one (id integer)");
    CDBExport request;
    request.m_strDatabase = "postgres";
    request.m_strFolder = m_dir.file("missing-folder").c_str();
    request.m_strFileName = m_dir.file("script.sql").c_str();
    request.m_nOptions = 0x4 | 0x2;
    request.SetTables(1);
    request.m_pTables[0].Schema = m_schema.c_str();
    request.m_pTables[0].Table = "one";
    CDataTransfer transfer(&m_catalog, &m_db);
    ASSERT_TRUE(transfer.DumpDatabase(request, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetFailedCount(), 1);
    EXPECT_EQ(transfer.GetResultMessage().Find("Successfully"), -1) << transfer.GetResultMessage().GetString();
    EXPECT_NE(transfer.GetResultMessage().Find("with errors"), -1);
}

TEST_F(TransferJobs, TheUsersOwnTypeRuleWinsOverTheDefaults)
{
    CatalogTypeConversion rule;
    rule.Description = "mine";
    rule.Engine_From = TRANSFER_ENGINE_TEXT;
    rule.Engine_To = DBENGINE_POSTGRESQL;
    rule.Type_From = TEXTTYPE_INTEGER;
    rule.Type_To = 10;   // int2
    ASSERT_TRUE(m_catalog.InsertTypeConversion(rule));
    const std::string file = m_dir.file("small.csv");
    testsupport::writeFile(file, "id;name;price;born\n7;x;1;2020-01-01\n");
    CTextDefinition def = ImportDefinition(file, "small");
    CDataTransfer transfer(&m_catalog, &m_db);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    const std::vector<std::string> types = {"id|smallint", "name|character varying", "price|numeric", "born|date"};
    EXPECT_EQ(Rows("SELECT column_name, data_type FROM information_schema.columns WHERE table_schema = '" +
                   m_schema + "' AND table_name = 'small' ORDER BY ordinal_position"),
              types);
}

namespace {

// A progress sink that ends the import's server session once the job has
// read a given number of lines.
struct KillingProgress : ITransferProgress {
    std::function<void()> Kill;
    long KillAt = 0;
    bool Killed = false;
    void Open(const CString&, int) override {}
    void SetStepText(const CString&) override {}
    void SetCounterText(const CString& strText) override
    {
        long nImported = 0, nRead = 0;
        if (!Killed && std::sscanf(strText.GetString(), "%ld/%ld", &nImported, &nRead) == 2 && nRead >= KillAt) {
            Killed = true;
            Kill();
        }
    }
    void SetPosition(int) override {}
    void Close() override {}
};

} // namespace

// The bulk path and the INSERT path give the same outcome for a file whose
// refused and awkward lines sit in the middle of one large batch; the
// awkward lines that are not refused also go in once more inside a batch of
// their own, so they pass through the bulk load itself.
TEST_F(TransferJobs, BulkImportGivesWhatTheInsertsGive)
{
    struct Case {
        const char* what;
        const char* line;      // id;name;note as the file holds it
        const char* stored;    // the row as it reads back, or null when refused
        const char* reason;    // what the log says of a refused row
    };
    const Case cases[] = {
        {"bad number", "12x;bad number;n", nullptr, "invalid input syntax for type integer: \"12x\""},
        {"too long", "9002;\"far too long a name\";n", nullptr, "value too long for type character varying(10)"},
        {"NOT NULL", "9003;;n", nullptr, "null value in column \"name\""},
        {"duplicate key", "1;duplicate;n", nullptr, "duplicate key value violates unique constraint"},
        {"tabs", "9004;\"a\tb\";\"x\t\ty\"", "9004|a\tb|x\t\ty", nullptr},
        {"backslashes", "9005;\"C:\\dir\";\"\\N and \\. and \\\\\"", "9005|C:\\dir|\\N and \\. and \\\\", nullptr},
        {"end marker", "9011;\"\\.\";\"\\N\"", "9011|\\.|\\N", nullptr},
        {"quotes", "9006;\"say \"\"hi\"\"\";it's", "9006|say \"hi\"|it's", nullptr},
        {"newlines inside quotes", "9007;\"two\nlines\";\"and\n\nmore\"", "9007|two\nlines|and\n\nmore", nullptr},
        {"non-ASCII", "9008;Grüße;\"€ ✓ 漢字\"", "9008|Grüße|€ ✓ 漢字", nullptr},
        {"empty string and NULL", "9009;\"\";", "9009||<null>", nullptr},
        {"NULL and empty string", "9010;x;\"\"", "9010|x|", nullptr},
    };
    // 1000 rows a batch: the first batch holds the awkward lines under other
    // ids, the second every case, the others plain rows. A fourth field is
    // left out by the definition, and lines that begin with "#" by its
    // restriction.
    const int nGood = 3000;
    std::string csv = "id;name;note;extra\n";
    for (int i = 1; i <= nGood; ++i) {
        csv += std::to_string(i) + ";name " + std::to_string(i % 1000) + ";note " + std::to_string(i) + ";x\n";
        for (const Case& c : cases) {
            if (i == 500 && c.stored)
                csv += "1" + std::string(c.line) + ";x\n";
            if (i == nGood / 2)
                csv += std::string(c.line) + ";x\n";
        }
        if (i % 700 == 0)
            csv += "#" + std::to_string(i) + ";not;a;row\n";
    }
    const std::string file = m_dir.file("cases.csv");
    testsupport::writeFile(file, csv);
    const std::string table = m_schema + ".cases";
    Sql("CREATE TABLE " + table + " (id integer PRIMARY KEY, name varchar(10) NOT NULL, note text)");
    // Which statements put rows in: the first word of each (COPY or INSERT).
    Sql("CREATE TABLE " + m_schema + ".statements (kind text)");
    Sql("CREATE FUNCTION " + m_schema + ".note_statement() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "INSERT INTO " + m_schema + ".statements VALUES (upper(split_part(ltrim(current_query()), ' ', 1))); "
        "RETURN NULL; END $$");
    Sql("CREATE TRIGGER noted AFTER INSERT ON " + table + " FOR EACH STATEMENT EXECUTE FUNCTION " + m_schema +
        ".note_statement()");

    struct Outcome {
        CString result;
        long done = 0, failed = 0;
        std::string log;
        std::vector<std::string> rows;
        std::vector<std::string> statements;
    };
    auto import = [&](BOOL bBulk) {
        Sql("TRUNCATE " + table + ", " + m_schema + ".statements");
        CTextDefinition def = ImportDefinition(file, "cases");
        def.SetFieldCount(4);
        const char* names[] = {"id", "name", "note", "extra"};
        for (int i = 0; i < 4; ++i) {
            def.Fields[i].Name = names[i];
            def.Fields[i].Type = TEXTTYPE_VARCHAR;   // the server judges every value
        }
        def.Fields[3].Skip = 1;
        def.SetRestrictionCount(1);
        def.Restrictions[0] = "#";
        CDataTransfer transfer(&m_catalog, &m_db);
        transfer.SetBulkLoad(bBulk);
        transfer.SetBulkBatchSize(1000);
        Outcome out;
        EXPECT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
        out.result = transfer.GetResultMessage();
        out.done = transfer.GetDoneCount();
        out.failed = transfer.GetFailedCount();
        out.log = testsupport::readFile(def.LogFile.str());
        out.rows = Rows("SELECT id, name, note FROM " + table + " ORDER BY id");
        out.statements = Rows("SELECT kind, count(*) FROM " + m_schema + ".statements GROUP BY kind ORDER BY kind");
        return out;
    };
    const Outcome bulk = import(TRUE);
    const Outcome inserts = import(FALSE);

    long nRead = nGood, nRefused = 0;
    for (const Case& c : cases) {
        ++nRead;
        if (c.stored) {
            ++nRead;
            for (const std::string& stored : {std::string(c.stored), "1" + std::string(c.stored)})
                EXPECT_NE(std::find(bulk.rows.begin(), bulk.rows.end(), stored), bulk.rows.end()) << c.what;
        } else {
            ++nRefused;
            EXPECT_NE(bulk.log.find(c.reason), std::string::npos) << c.what << "\n" << bulk.log;
        }
    }
    EXPECT_EQ(bulk.result, CString(("File '" + file + "', " + std::to_string(nRead) + " rows read, " +
                                    std::to_string(nRead - nRefused) + " rows imported.").c_str()));
    EXPECT_EQ(bulk.done, nRead - nRefused);
    EXPECT_EQ(bulk.failed, nRefused);
    EXPECT_EQ(long(bulk.rows.size()), nRead - nRefused);
    // Each refused row is a comment line and its INSERT, in file order.
    EXPECT_NE(bulk.log.find("VALUES ('12x', 'bad number', 'n');\n-- "), std::string::npos) << bulk.log;
    EXPECT_NE(bulk.log.find("VALUES ('1', 'duplicate', 'n');\n"), std::string::npos) << bulk.log;
    // Four batches: three went in whole; the one with the refused rows was
    // halved down to the few rows around them (31 in all), which went in
    // alone, and five halves went in as loads of their own.
    EXPECT_EQ(bulk.statements, (std::vector<std::string>{"COPY|8", "INSERT|27"}));
    EXPECT_EQ(inserts.statements, std::vector<std::string>{"INSERT|999"});

    EXPECT_EQ(bulk.result, inserts.result);
    EXPECT_EQ(bulk.done, inserts.done);
    EXPECT_EQ(bulk.failed, inserts.failed);
    EXPECT_EQ(bulk.log, inserts.log);
    EXPECT_EQ(bulk.rows, inserts.rows);
}

// A server session lost in the middle of an import: a clear error, and the
// table as it was before, by either path.
TEST_F(TransferJobs, ALostConnectionStopsTheImportAndLeavesTheTableAsItWas)
{
    const std::string table = m_schema + ".kept";
    Sql("CREATE TABLE " + table + " (id integer PRIMARY KEY, name text, price numeric(10,2), born date)");
    Sql("INSERT INTO " + table + " SELECT g, 'old', 1, NULL FROM generate_series(100001, 100005) g");
    std::string csv = "id;name;price;born\n";
    for (int i = 1; i <= 30000; ++i)
        csv += std::to_string(i) + ";n;1;2001-01-01\n";
    const std::string file = m_dir.file("kept.csv");
    testsupport::writeFile(file, csv);

    for (const BOOL bBulk : {TRUE, FALSE}) {
        SCOPED_TRACE(bBulk ? "bulk load" : "INSERT statements");
        CSQLDB target;
        target.SetLoginInfo(PgLogin("postgres"));
        ASSERT_TRUE(target.Connect()) << target.GetErrorMessage();
        const std::string pid = Rows(target, "SELECT pg_backend_pid()").at(0);
        KillingProgress progress;
        progress.KillAt = 15000;   // inside the second batch of a bulk load
        progress.Kill = [&] { Sql("SELECT pg_terminate_backend(" + pid + ", 10000)"); };
        CDataTransfer transfer(&m_catalog, &target, &progress);
        transfer.SetBulkLoad(bBulk);
        CTextDefinition def = ImportDefinition(file, "kept");
        EXPECT_FALSE(transfer.ImportTextFile(def, TRUE));
        EXPECT_TRUE(progress.Killed);
        EXPECT_NE(transfer.GetErrorMessage().Find("The connection to the server was lost"), -1)
            << transfer.GetErrorMessage().GetString();
        EXPECT_EQ(transfer.GetDoneCount(), 0);
        // It stops at once: no line per row left over.
        EXPECT_LT(transfer.GetMessages().GetSize(), 5) << transfer.GetMessages().GetSize();
        EXPECT_NE(testsupport::readFile(def.LogFile.str()).find("The connection to the server was lost"),
                  std::string::npos);
        EXPECT_EQ(Rows("SELECT count(*), min(id) FROM " + table), std::vector<std::string>{"5|100001"});
        // The connection handed in works again.
        EXPECT_EQ(Rows(target, "SELECT count(*) FROM " + table), std::vector<std::string>{"5"});
    }
}

// Bytes that are not UTF-8 cannot be sent as text: the row is refused with
// its line, never imported with the value emptied.
TEST_F(TransferJobs, AValueThatIsNotUtf8IsRefusedRatherThanEmptied)
{
    Sql("CREATE TABLE " + m_schema + ".bytes (id integer, name text, price numeric, born date)");
    const std::string file = m_dir.file("bytes.csv");
    testsupport::writeFile(file, "id;name;price;born\n1;ok;1;2001-01-01\n2;bad \xff\xfe;1;2001-01-01\n"
                                 "3;\"cut \xc3\";1;2001-01-01\n4;Grüße;1;2001-01-01\n");
    for (const BOOL bBulk : {TRUE, FALSE}) {
        SCOPED_TRACE(bBulk ? "bulk load" : "INSERT statements");
        Sql("TRUNCATE " + m_schema + ".bytes");
        CTextDefinition def = ImportDefinition(file, "bytes");
        CDataTransfer transfer(&m_catalog, &m_db);
        transfer.SetBulkLoad(bBulk);
        ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
        EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 4 rows read, 2 rows imported.").c_str()));
        EXPECT_EQ(Rows("SELECT id, name FROM " + m_schema + ".bytes ORDER BY id"),
                  (std::vector<std::string>{"1|ok", "4|Grüße"}));
        const std::string log = testsupport::readFile(def.LogFile.str());
        EXPECT_NE(log.find("-- Line 3: The value of column 'name' is not UTF-8 text."), std::string::npos) << log;
        EXPECT_NE(log.find("-- Line 4: The value of column 'name' is not UTF-8 text."), std::string::npos) << log;
    }
}

// A table whose rule sends its rows elsewhere gets them sent there, and an
// identity column GENERATED ALWAYS refuses the file's values, as with
// INSERT statements, though a bulk load would pass both by.
TEST_F(TransferJobs, ImportedRowsFollowTheTablesRulesAndIdentityColumns)
{
    const std::string table = m_schema + ".ruled", other = m_schema + ".redirected";
    Sql("CREATE TABLE " + table + " (id integer, name text, price numeric, born date)");
    Sql("CREATE TABLE " + other + " (LIKE " + table + ")");
    Sql("CREATE RULE elsewhere AS ON INSERT TO " + table + " DO INSTEAD INSERT INTO " + other +
        " VALUES (NEW.id, NEW.name, NEW.price, NEW.born)");
    const std::string file = m_dir.file("ruled.csv");
    testsupport::writeFile(file, "id;name;price;born\n1;a;1;\n2;b;2;\n3;c;3;\n");
    CTextDefinition def = ImportDefinition(file, "ruled");
    CDataTransfer transfer(&m_catalog, &m_db);
    ASSERT_TRUE(transfer.ImportTextFile(def, FALSE)) << transfer.GetErrorMessage();
    EXPECT_EQ(transfer.GetResultMessage(), CString(("File '" + file + "', 3 rows read, 3 rows imported.").c_str()));
    EXPECT_EQ(Rows("SELECT count(*) FROM " + table), std::vector<std::string>{"0"});
    EXPECT_EQ(Rows("SELECT string_agg(name, ',' ORDER BY id) FROM " + other), std::vector<std::string>{"a,b,c"});

    Sql("CREATE TABLE " + m_schema + ".numbered (id integer GENERATED ALWAYS AS IDENTITY, name text, price numeric, "
        "born date)");
    CTextDefinition numbered = ImportDefinition(file, "numbered");
    CDataTransfer again(&m_catalog, &m_db);
    ASSERT_TRUE(again.ImportTextFile(numbered, FALSE)) << again.GetErrorMessage();
    EXPECT_EQ(again.GetFailedCount(), 3);
    EXPECT_EQ(Rows("SELECT count(*) FROM " + m_schema + ".numbered"), std::vector<std::string>{"0"});
    EXPECT_NE(testsupport::readFile(numbered.LogFile.str()).find("-- ERROR:  cannot insert a non-DEFAULT value"),
              std::string::npos);
}

// A copy into PostgreSQL goes through the bulk load: texts that need
// escaping, bytes and NULLs arrive as they were.
TEST_F(TransferJobs, TableCopiedIntoPostgreSQLKeepsEveryValue)
{
    Sql("CREATE TABLE " + m_schema + ".src (id integer PRIMARY KEY, note text, photo bytea, price numeric(10,2))");
    Sql("INSERT INTO " + m_schema + ".src SELECT g, CASE g % 4 WHEN 0 THEN E'tab\\there\\nline \\\\N' "
        "WHEN 1 THEN 'Grüße \\.' WHEN 2 THEN '' END, CASE WHEN g % 3 = 0 THEN NULL ELSE "
        "decode(lpad(to_hex(g), 8, '0') || '005c0a09', 'hex') END, g / 7.0 FROM generate_series(1, 2500) g");
    Sql("CREATE SCHEMA " + m_schema + "_to");
    TransferEndpoint from, to;
    from.Database = to.Database = "postgres";
    from.Schema = m_schema.c_str();
    from.Table = "src";
    to.Schema = (m_schema + "_to").c_str();
    to.Table = "copied";
    CSQLDB second;   // a connection of its own: the source's rows are read between the statements
    second.SetLoginInfo(PgLogin("postgres"));
    ASSERT_TRUE(second.Connect()) << second.GetErrorMessage();
    CDataTransfer transfer(&m_catalog, nullptr);
    const BOOL bCopied = transfer.CopyTable(&m_db, &second, from, to, TRUE, FALSE);
    const std::string target = m_schema + "_to.copied";
    if (bCopied) {
        EXPECT_EQ(transfer.GetDoneCount(), 2500);
        EXPECT_EQ(transfer.GetFailedCount(), 0);
        const std::string differ = "SELECT count(*) FROM ((SELECT * FROM " + m_schema + ".src EXCEPT SELECT * FROM " +
                                   target + ") UNION ALL (SELECT * FROM " + target + " EXCEPT SELECT * FROM " +
                                   m_schema + ".src)) d";
        EXPECT_EQ(Rows(differ), std::vector<std::string>{"0"});
        EXPECT_EQ(Rows("SELECT count(*), count(photo), count(note) FROM " + target),
                  std::vector<std::string>{"2500|1667|1875"});
    }
    Sql("DROP SCHEMA " + m_schema + "_to CASCADE");
    ASSERT_TRUE(bCopied) << transfer.GetErrorMessage();
}

// A copy whose target session is lost half way: a clear error, and none of
// the rows left in the new table.
TEST_F(TransferJobs, ALostTargetStopsACopyAndKeepsNoneOfItsRows)
{
    Sql("CREATE TABLE " + m_schema + ".many (id integer PRIMARY KEY, note text)");
    Sql("INSERT INTO " + m_schema + ".many SELECT g, 'n' || g FROM generate_series(1, 30000) g");
    Sql("CREATE SCHEMA " + m_schema + "_to");
    CSQLDB second;
    second.SetLoginInfo(PgLogin("postgres"));
    ASSERT_TRUE(second.Connect()) << second.GetErrorMessage();
    const std::string pid = Rows(second, "SELECT pg_backend_pid()").at(0);
    struct KillAtRow : RecordingProgress {
        std::function<void()> Kill;
        void SetPosition(int n) override
        {
            RecordingProgress::SetPosition(n);
            if (n == 15000)
                Kill();
        }
    } progress;
    progress.Kill = [&] { Sql("SELECT pg_terminate_backend(" + pid + ", 10000)"); };
    TransferEndpoint from, to;
    from.Database = to.Database = "postgres";
    from.Schema = m_schema.c_str();
    from.Table = to.Table = "many";
    to.Schema = (m_schema + "_to").c_str();
    CDataTransfer transfer(&m_catalog, nullptr, &progress);
    const BOOL bCopied = transfer.CopyTable(&m_db, &second, from, to, TRUE, TRUE);
    const CString strError = transfer.GetErrorMessage();
    const std::vector<std::string> left = Rows("SELECT count(*) FROM " + m_schema + "_to.many");
    Sql("DROP SCHEMA " + m_schema + "_to CASCADE");
    EXPECT_FALSE(bCopied);
    EXPECT_NE(strError.Find("The connection to the target was lost"), -1) << strError.GetString();
    EXPECT_EQ(transfer.GetDoneCount(), 0);
    EXPECT_EQ(left, std::vector<std::string>{"0"});
}
