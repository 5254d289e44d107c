// SQL dumps through CSQLDB, and the round trip: a dump of the fixture
// reloads into an empty database with psql without an error, and
// pg_dump finds the same schema and the same rows in both databases.
#include "PgFixture.h"

#include "corvale/QueryMetadata.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <csignal>
#include <sstream>
#include <sys/resource.h>
#include <vector>

using namespace brennet_test;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char ch : text)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// The client tools reach the test server with the account's password in
// their environment, never on a command line.
std::string ClientTool(const char* tool, const std::string& arguments)
{
    const testsupport::ServerSettings s = testsupport::postgres();
    setenv("PGPASSWORD", s.password.c_str(), 1);
    return std::string(tool) + " -h " + Quote(s.host) + " -p " + std::to_string(s.port) + " -U " + Quote(s.user) + " " + arguments;
}

// The schema as pg_dump writes it, without what differs between two
// databases of the same content: comments, blank lines, settings and the
// random key of pg_dump's \restrict guard.
std::string SchemaOf(const std::string& database)
{
    const std::string dump = testsupport::capture(
        ClientTool(BRENNET_PG_DUMP, "--schema-only --no-owner --no-privileges -d " + Quote(database)));
    std::string schema;
    for (const std::string& line : Lines(dump)) {
        if (line.empty() || line.rfind("--", 0) == 0 || line.rfind("SET ", 0) == 0 ||
            line.rfind("SELECT pg_catalog.set_config", 0) == 0 || line.rfind("\\restrict ", 0) == 0 ||
            line.rfind("\\unrestrict ", 0) == 0)
            continue;
        schema += line + "\n";
    }
    return schema;
}

// The rows (and sequence values) as pg_dump writes them, in sorted order.
std::vector<std::string> DataOf(const std::string& database)
{
    const std::string dump = testsupport::capture(
        ClientTool(BRENNET_PG_DUMP, "--data-only --inserts --no-owner -d " + Quote(database)));
    std::vector<std::string> data;
    for (const std::string& line : Lines(dump)) {
        if (line.rfind("INSERT INTO ", 0) == 0 || line.rfind("SELECT pg_catalog.setval", 0) == 0)
            data.push_back(line);
    }
    std::sort(data.begin(), data.end());
    return data;
}

class Dump : public PgTest {
protected:
    CString Database() const { return m_fixture.Name().c_str(); }

    int DumpTo(const std::string& path, int nOptions)
    {
        m_request.m_strDatabase = Database();
        m_request.m_strFileName = path.c_str();
        m_request.m_nOptions = nOptions;
        return m_db.DumpDatabase(&m_request);
    }

    testsupport::TempDir m_folder;
    CDBExport m_request;
};

// Data, tables, triggers, functions, sequences, views, types and domains.
constexpr int kEverything = 0x1 | 0x4 | 0x8 | 0x10 | 0x400 | 0x800 | 0x1000;

TEST_F(Dump, ReloadsIntoAnEmptyDatabaseWithTheSameSchemaAndRows)
{
    const std::string path = m_folder.file("fixture.sql");
    ASSERT_EQ(1, DumpTo(path, kEverything)) << m_db.GetErrorMessage().GetString();

    FixtureDatabase copy;
    ASSERT_TRUE(copy.Create(false));
    const std::string log = m_folder.file("psql.log");
    const int status = testsupport::run(
        ClientTool(BRENNET_PSQL, "-X -q -v ON_ERROR_STOP=1 -d " + Quote(copy.Name()) + " -f " + Quote(path) + " >" +
                                     Quote(log) + " 2>&1"));
    const std::string output = testsupport::readFile(log);
    EXPECT_EQ(0, status) << output;
    EXPECT_EQ(std::string::npos, output.find("ERROR")) << output;

    const std::string original = SchemaOf(m_fixture.Name());
    ASSERT_NE(std::string::npos, original.find("CREATE TABLE public.items")) << "pg_dump gave no schema";
    EXPECT_EQ(original, SchemaOf(copy.Name()));
    const std::vector<std::string> rows = DataOf(m_fixture.Name());
    EXPECT_GT(rows.size(), 10u);
    EXPECT_EQ(rows, DataOf(copy.Name()));
    copy.Drop();
}

TEST_F(Dump, FileLayoutAndSections)
{
    const std::string path = m_folder.file("layout.sql");
    ASSERT_EQ(1, DumpTo(path, kEverything | 0x80));
    const std::string text = testsupport::readFile(path);
    EXPECT_EQ(0u, text.find("-- Tarnwick Manager Brennet - PostgreSQL Database Dump\n--\n"));
    EXPECT_NE(std::string::npos, text.find("CREATE DATABASE \"" + m_fixture.Name() + "\";\n--\\connect " + m_fixture.Name() + "\n"));
    EXPECT_NE(std::string::npos, text.find("CREATE SCHEMA \"Hidden Schema\""));
    EXPECT_EQ(std::string::npos, text.find("CREATE SCHEMA \"public\"")) << "public is every database's";
    EXPECT_EQ(std::string::npos, text.find("information_schema"));
    EXPECT_NE(std::string::npos, text.find("INSERT INTO \"sales\".\"items\" (\"id\", \"label\") VALUES(1, 'other schema');\n"))
        << "rows name their table's own schema";
    EXPECT_NE(std::string::npos,
              text.find("INSERT INTO \"public\".\"Mixed Case \"\"Quoted\"\" Table\" (\"Key Column\", \"Value\") VALUES(1, 'a''b');\n"));
    EXPECT_NE(std::string::npos, text.find("VALUES(2, 'Gadget', 5.00, '2023-12-31"));
    EXPECT_NE(std::string::npos, text.find("'\\x0001ff'"));
    EXPECT_NE(std::string::npos, text.find("FOR EACH STATEMENT EXECUTE FUNCTION public.log_change()"))
        << "a statement-level trigger stays one";
    EXPECT_NE(std::string::npos, text.find("SELECT setval('\"public\".\"big_counter\"', 3000000005, true);"));
    EXPECT_NE(std::string::npos, text.find("$function$"));
    // The values come at the end, after the views; the file ends without a line end.
    EXPECT_LT(text.find("-- Dumping VIEWS"), text.find("--Dumping Sequences Current Values"));
    const std::string end = "-- End of Database Dumping.";
    EXPECT_EQ(text.size() - end.size(), text.rfind(end));
}

TEST_F(Dump, ChosenTablesAndTheFileName)
{
    m_request.m_strDatabase = Database();
    m_request.m_strFolder = m_folder.path().c_str();
    m_request.m_nOptions = 0x1 | 0x2 | 0x4;
    m_request.SetTables(1);
    m_request.m_pTables[0].Schema = "public";
    m_request.m_pTables[0].Table = "Mixed Case \"Quoted\" Table";
    ASSERT_EQ(1, m_db.DumpDatabase(&m_request)) << m_db.GetErrorMessage().GetString();
    const std::string expected = m_folder.file(m_fixture.Name() + "_Mixed Case _Quoted_ Table.sql");
    EXPECT_EQ(expected, m_request.m_strFileName.GetString()) << "a name may not reach into another folder";
    const std::string text = testsupport::readFile(expected);
    EXPECT_NE(std::string::npos, text.find("CREATE TABLE \"public\".\"Mixed Case \"\"Quoted\"\" Table\""));
    EXPECT_EQ(std::string::npos, text.find("-- Dumping Data")) << "0x2 holds the rows back";
    EXPECT_EQ(std::string::npos, text.find("INSERT"));

    CDBExport two;
    two.m_strDatabase = Database();
    two.m_strFolder = m_folder.path().c_str();
    two.SetTables(2);
    two.m_pTables[0].Table = "items";
    two.m_pTables[1].Table = "orders";
    ASSERT_EQ(1, m_db.DumpDatabase(&two));
    EXPECT_EQ(m_folder.file(m_fixture.Name() + ".sql"), two.m_strFileName.GetString());
}

TEST_F(Dump, RefusedRequests)
{
    CDBExport request;
    EXPECT_EQ(0, m_db.DumpDatabase(&request));
    EXPECT_EQ("No Database Specified for DUMP.", m_db.GetErrorMessage());

    FixtureDatabase empty;
    ASSERT_TRUE(empty.Create(false));
    request.m_strDatabase = empty.Name().c_str();
    EXPECT_EQ(0, m_db.DumpDatabase(&request));
    EXPECT_EQ("No Tables specified for DUMP.", m_db.GetErrorMessage());
    m_db.SelectDB(m_fixture.Name().c_str());
    empty.Drop();

    request.m_strDatabase = Database();
    request.m_strFileName = m_folder.file("no such folder/x.sql").c_str();
    EXPECT_EQ(0, m_db.DumpDatabase(&request));
    EXPECT_EQ(0, m_db.GetErrorMessage().Find(("Error Creating " + m_folder.file("no such folder/x.sql")).c_str()));

    // A table that cannot be dumped makes no dump, and leaves no file that looks like one.
    const std::string path = m_folder.file("partial.sql");
    request.m_strFileName = path.c_str();
    request.m_nOptions = 0x1;
    request.SetTables(2);
    request.m_pTables[0].Table = "items";
    request.m_pTables[1].Table = "no_such_table";
    EXPECT_EQ(0, m_db.DumpDatabase(&request));
    EXPECT_EQ("Table no_such_table does not exist; the dump was not written.", m_db.GetErrorMessage());
    EXPECT_FALSE(std::ifstream(path).good());

    // Rows the account may not read: the server's reason.
    m_admin.Sql("CREATE ROLE \"" + m_fixture.Role() + "_reader\" LOGIN PASSWORD 'reader-pw'");
    m_admin.Sql("GRANT CONNECT ON DATABASE \"" + m_fixture.Name() + "\" TO \"" + m_fixture.Role() + "_reader\"");
    {
        CSQLDB reader;
        SERVERID login = Login(m_fixture.Name());
        login.User = (m_fixture.Role() + "_reader").c_str();
        login.Password = "reader-pw";
        reader.SetLoginInfo(login);
        ASSERT_EQ(1, reader.Connect()) << reader.GetErrorMessage().GetString();
        request.SetTables(1);
        request.m_pTables[0].Table = "items";
        EXPECT_EQ(0, reader.DumpDatabase(&request));
        EXPECT_EQ(0, reader.GetErrorMessage().Find("The rows of items could not be read; the dump was not written."));
        EXPECT_NE(-1, reader.GetErrorMessage().Find("permission denied")) << reader.GetErrorMessage().GetString();
        EXPECT_FALSE(std::ifstream(path).good());
        reader.Close();
    }
    m_admin.Sql("REVOKE ALL ON DATABASE \"" + m_fixture.Name() + "\" FROM \"" + m_fixture.Role() + "_reader\"");
    m_admin.Sql("DROP ROLE \"" + m_fixture.Role() + "_reader\"");
}

// Files of this process may not grow past a size while the object lives:
// a write beyond it fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t nBytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = nBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = nullptr;
};

TEST_F(Dump, AFileThatRefusesTheRowsEndsTheDumpAndFreesTheConnection)
{
    // More rows than the writer keeps in memory, so the write fails while
    // the rows are still streaming in.
    m_admin.Sql("INSERT INTO public.log SELECT NULL, repeat('x', 200) FROM generate_series(1, 20000)");
    const std::string path = m_folder.file("full.sql");
    m_request.m_strDatabase = Database();
    m_request.m_strFileName = path.c_str();
    m_request.m_nOptions = 0x1;
    m_request.SetTables(1);
    m_request.m_pTables[0].Table = "log";
    {
        FileSizeLimit limit(256 * 1024);
        EXPECT_EQ(0, m_db.DumpDatabase(&m_request));
    }
    EXPECT_EQ(0, m_db.GetErrorMessage().Find(("Error writing " + path).c_str())) << m_db.GetErrorMessage().GetString();
    EXPECT_FALSE(std::ifstream(path).good()) << "the part written is not left behind";

    CDBQuery query;
    query.m_strSQL = "SELECT count(*) FROM public.log";
    ASSERT_EQ(1, m_db.Query(query)) << m_db.GetErrorMessage().GetString();
    m_db.FreeResult(query.m_pResult);
}

TEST_F(Dump, TableScriptWithKeysChecksIndexesAndForeignKeys)
{
    DBTableInfo table;
    table.Database = Database();
    table.Name = "orders";
    const CString strScript = m_db.DumpTable(table, 0, 0, 1);
    EXPECT_EQ(0, strScript.Find("CREATE TABLE \"public\".\"orders\" \n(\n\t\"id\" int8 NOT NULL DEFAULT "
                                "nextval('public.orders_id_seq'::regclass),\n"))
        << strScript.GetString();
    EXPECT_NE(-1, strScript.Find(",\n\tCONSTRAINT \"orders_pkey\" PRIMARY KEY (\"id\")"));
    EXPECT_NE(-1, strScript.Find(",\n\tCONSTRAINT \"qty_positive\" CHECK ((qty > 0))"));
    EXPECT_NE(-1, strScript.Find(",\n\tCONSTRAINT \"orders_item_id_fkey\" FOREIGN KEY (item_id) REFERENCES public.items(id) "
                                 "ON DELETE CASCADE\n);\n"));
    EXPECT_NE(-1, strScript.Find("CREATE INDEX orders_item ON public.orders USING btree (item_id);\r\n"));

    table.Name = "log";
    const CString strLog = m_db.DumpTable(table, 0, 0, 0);
    EXPECT_EQ("CREATE TABLE \"public\".\"log\" \n(\n\t\"at\" timestamptz,\n\t\"message\" text\n)\n", strLog)
        << "no key, no semicolon with the third switch 0";

    table.Name = "items";
    EXPECT_NE(-1, m_db.DumpTable(table, 0, 0, 1).Find(";\n-- Table Comment\nCOMMENT ON TABLE \"public\".\"items\" IS "
                                                       "'Things we sell, ''quoted''';\n"));
    // The session's search path is as it was.
    CDBQuery query;
    query.m_strSQL = "SHOW search_path";
    ASSERT_EQ(1, m_db.Query(query));
    CDBRSetRow row;
    ASSERT_EQ(1, m_db.FetchRow(query.m_pResult, row));
    EXPECT_EQ("\"$user\", public", row.m_pFields[0].Value);
    m_db.FreeResult(query.m_pResult);
}

} // namespace
