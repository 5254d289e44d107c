// The query tools on a real X display: an Xvfb server of the test's own,
// the query demo on it against the test PostgreSQL, and xdotool typing a
// query, completing a column from the list, running it, then editing a
// cell of the table's data and committing it, as a person would.
#include "QueryFixture.h"

#include "win/ScreenRun.h"

#include "corvale/TableMetadata.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

namespace querytest {
namespace {

class QueryOnScreen : public QueryFixture {};

TEST_P(QueryOnScreen, AQueryTypedCompletedAndRunThenACellEditedAndCommitted)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    Sql("CREATE TABLE " + Table("customers") + " (id integer PRIMARY KEY, name varchar(40), city varchar(30))");
    Sql("INSERT INTO " + Table("customers") + " VALUES (1, 'Ada', 'London'), (2, 'Linus', 'Helsinki')");
    const std::string demoCatalog = dir.file("demo.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, demoCatalog);

    XvfbServer x("1000x700x24");
    ASSERT_TRUE(x.running());
    const std::string shotRun = "query-on-screen-run.png", shotEdit = "query-on-screen-edit.png";
    const testsupport::ServerSettings pg = testsupport::postgres();
    auto environment = [&](const std::string& shot) {
        return x.programEnvironment({"QUERY_DEMO_CATALOG=" + demoCatalog, "QUERY_DEMO_SCHEMA=" + container,
                                     "QUERY_SCREENSHOT=" + shot, "OSTREL_PG_HOST=" + pg.host,
                                     "OSTREL_PG_PORT=" + std::to_string(pg.port), "OSTREL_PG_USER=" + pg.user,
                                     "OSTREL_PG_PASSWORD=" + pg.password, "ASAN_OPTIONS=detect_leaks=0"});
    };
    auto start = [&](win::testing::ChildProcess& program, long& ex, long& ey, long& cx, long& cy) {
        std::string line;
        while (program.readLine(line, 30000)) {
            std::istringstream in(line);
            std::string word;
            in >> word;
            if (word == "editor")
                in >> ex >> ey;
            else if (word == "cells")
                in >> cx >> cy;
            else if (word == "ready")
                return true;
        }
        return false;
    };
    auto report = [&](win::testing::ChildProcess& program) {
        std::map<std::string, std::string> said;
        std::string line;
        while (program.readLine(line, 15000)) {
            const size_t blank = line.find(' ');
            if (line.rfind("cell ", 0) == 0) {
                const size_t second = line.find(' ', line.find(' ', 5) + 1);
                said[line.substr(0, second)] = line.substr(second + 1);
            } else if (blank != std::string::npos) {
                said[line.substr(0, blank)] = line.substr(blank + 1);
            }
        }
        return said;
    };
    auto tool = [&](const std::vector<std::string>& args, int settle = 300) {
        EXPECT_TRUE(x.xdotool(args, settle)) << args[0];
    };

    {
        win::testing::ChildProcess program({QUERY_DEMO_PROGRAM}, environment(shotRun), true);
        long ex = 0, ey = 0, cx = 0, cy = 0;
        ASSERT_TRUE(start(program, ex, ey, cx, cy)) << "the demo did not come up on " << x.display();
        tool({"mousemove", "--sync", std::to_string(ex + 200), std::to_string(ey + 40)});
        tool({"click", "1"});
        tool({"type", "--delay", "40", "SELECT customers."}, 600);
        tool({"key", "Down"});
        tool({"key", "Return"});
        tool({"type", "--delay", "40", ", city FROM " + container + ".customers ORDER BY id"});
        tool({"key", "F5"}, 800);
        tool({"key", "F12"});
        std::map<std::string, std::string> said = report(program);
        EXPECT_EQ(said["text"], "SELECT customers.name, city FROM " + container + ".customers ORDER BY id");
        EXPECT_EQ(said["rows"], "2");
        EXPECT_EQ(said["cell 0 1"], "Linus");
        EXPECT_EQ(said["cell 1 1"], "Helsinki");
    }
    {
        win::testing::ChildProcess program({QUERY_DEMO_PROGRAM}, environment(shotEdit), true);
        long ex = 0, ey = 0, cx = 0, cy = 0;
        ASSERT_TRUE(start(program, ex, ey, cx, cy)) << "the demo did not come up on " << x.display();
        tool({"key", "F6"}, 800);
        std::string line;
        ASSERT_TRUE(program.readLineStartingWith("namecell", line, 15000));
        long nx = 0, ny = 0;
        std::istringstream(line.substr(9)) >> nx >> ny;
        tool({"mousemove", "--sync", std::to_string(nx), std::to_string(ny)});
        tool({"click", "--repeat", "2", "1"});
        tool({"key", "ctrl+a"});
        tool({"type", "--delay", "40", "Linus T"});
        tool({"key", "Return"}, 600);
        tool({"key", "F7"}, 600);
        tool({"key", "F12"});
        std::map<std::string, std::string> said = report(program);
        EXPECT_EQ(said["cell 1 1"], "Linus T");
    }
    EXPECT_EQ(Rows("SELECT name FROM " + Table("customers") + " WHERE id = 2"), (std::vector<std::string> {"Linus T"}));
    EXPECT_TRUE(std::filesystem::exists(shotRun));
    EXPECT_TRUE(std::filesystem::exists(shotEdit));
}

TEST_P(QueryOnScreen, ALargeResultShowsAtOnceAndCtrlEndGoesToItsLastRow)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    const std::string demoCatalog = dir.file("large.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, demoCatalog);
    XvfbServer x("1000x700x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "query-on-screen-last-row.png";
    const testsupport::ServerSettings pg = testsupport::postgres();
    win::testing::ChildProcess program(
        {QUERY_DEMO_PROGRAM},
        x.programEnvironment({"QUERY_DEMO_CATALOG=" + demoCatalog, "QUERY_DEMO_SCHEMA=" + container,
                              "QUERY_SCREENSHOT=" + shot, "OSTREL_PG_HOST=" + pg.host,
                              "OSTREL_PG_PORT=" + std::to_string(pg.port), "OSTREL_PG_USER=" + pg.user,
                              "OSTREL_PG_PASSWORD=" + pg.password, "ASAN_OPTIONS=detect_leaks=0"}),
        true);
    long ex = 0, ey = 0, cx = 0, cy = 0;
    std::string line;
    bool bReady = false;
    while (!bReady && program.readLine(line, 30000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "editor")
            in >> ex >> ey;
        else if (word == "cells")
            in >> cx >> cy;
        bReady = word == "ready";
    }
    ASSERT_TRUE(bReady) << "the demo did not come up on " << x.display();
    auto tool = [&](const std::vector<std::string>& args, int settle = 300) {
        EXPECT_TRUE(x.xdotool(args, settle)) << args[0];
    };
    tool({"mousemove", "--sync", std::to_string(ex + 200), std::to_string(ey + 40)});
    tool({"click", "1"});
    tool({"type", "--delay", "20", "SELECT g, CAST('row ' || g AS varchar(20)) AS txt FROM generate_series(1, 200000) g"});
    tool({"key", "F5"}, 800);
    tool({"mousemove", "--sync", std::to_string(cx + 60), std::to_string(cy + 30)});
    tool({"click", "1"});
    tool({"key", "ctrl+End"}, 1500);
    tool({"key", "F12"});
    std::map<std::string, std::string> said;
    while (program.readLine(line, 15000)) {
        const size_t blank = line.find(' ');
        if (line.rfind("cell ", 0) == 0) {
            const size_t second = line.find(' ', line.find(' ', 5) + 1);
            said[line.substr(0, second)] = line.substr(second + 1);
        } else if (blank != std::string::npos) {
            said[line.substr(0, blank)] = line.substr(blank + 1);
        }
    }
    EXPECT_EQ(said["grid"], "200000 199999") << "every row shown, the last one current";
    EXPECT_EQ(said["rows"], "200000");
    EXPECT_EQ(said["cell 1 1"], "row 2");
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_P(QueryOnScreen, TheDesignerJoinsTwoTablesPickedWithTheMouseAndItsSelectRuns)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    Sql("CREATE TABLE " + Table("customers") + " (id integer PRIMARY KEY, name varchar(40))");
    Sql("CREATE TABLE " + Table("orders") + " (no integer PRIMARY KEY, customer_id integer, amount integer)");
    Sql("INSERT INTO " + Table("customers") + " VALUES (1, 'Ada'), (2, 'Linus')");
    Sql("INSERT INTO " + Table("orders") + " VALUES (10, 1, 5), (11, 2, 7), (12, 1, 9)");
    const std::string demoCatalog = dir.file("designer.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, demoCatalog);
    {
        // The user stored the relationship between the two tables earlier.
        CSystemCatalog stored;
        ASSERT_TRUE(stored.Open(CATALOG_VERSION_CURRENT, demoCatalog.c_str())) << stored.GetErrorMessage();
        CDBRelationDef relation;
        relation.m_strName = "orders_customer";
        relation.m_strDatabase = "postgres";
        relation.m_strPKTable = Table("customers").c_str();
        relation.m_strFKTable = Table("orders").c_str();
        relation.m_nServerId = 3;
        relation.SetFields(1);
        relation.m_pFields[0].Order = 1;
        relation.m_pFields[0].PKColumn = "id";
        relation.m_pFields[0].FKColumn = "customer_id";
        ASSERT_TRUE(stored.InsertRelationship(relation)) << stored.GetErrorMessage();
    }

    XvfbServer x("1000x700x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "sql-designer-on-screen.png";
    const testsupport::ServerSettings pg = testsupport::postgres();
    win::testing::ChildProcess program(
        {QUERY_DEMO_PROGRAM},
        x.programEnvironment({"QUERY_DEMO_CATALOG=" + demoCatalog, "QUERY_DEMO_SCHEMA=" + container,
                              "DESIGNER_SCREENSHOT=" + shot, "OSTREL_PG_HOST=" + pg.host,
                              "OSTREL_PG_PORT=" + std::to_string(pg.port), "OSTREL_PG_USER=" + pg.user,
                              "OSTREL_PG_PASSWORD=" + pg.password, "ASAN_OPTIONS=detect_leaks=0"}),
        true);
    std::map<std::string, std::pair<long, long>> at;
    std::string sql;
    int gridRows = 0;
    auto readUntil = [&](const std::string& last) {
        std::string line;
        while (program.readLine(line, 15000)) {
            std::istringstream in(line);
            std::string word, name, column;
            in >> word;
            if (word == "table") {
                in >> name;
            } else if (word == "column") {
                in >> name >> column;
                name += "|" + column;
            } else if (word == "text") {
                sql = line.substr(5);
            } else if (word == "grid") {
                in >> gridRows;
            }
            long px = 0, py = 0;
            if (in >> px >> py)
                at[word + " " + name] = {px, py};
            if (word == last)
                return true;
        }
        return false;
    };
    auto doubleClick = [&](const std::string& key) {
        ASSERT_TRUE(at.count(key)) << key;
        EXPECT_TRUE(x.xdotool({"mousemove", "--sync", std::to_string(at[key].first), std::to_string(at[key].second)}));
        EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 500));
    };
    ASSERT_TRUE(readUntil("ready")) << "the demo did not come up on " << x.display();
    EXPECT_TRUE(x.xdotool({"key", "F8"}, 800));
    // The tree lists every table the shared server holds, the other tests'
    // among them: read on until both of ours have their places.
    auto placeOf = [&](const std::string& key) {
        while (!at.count(key)) {
            if (!readUntil("table"))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(placeOf("table " + Table("customers")));
    ASSERT_TRUE(placeOf("table " + Table("orders")));
    doubleClick("table " + Table("customers"));
    doubleClick("table " + Table("orders"));
    ASSERT_TRUE(readUntil("exit")) << "two boxes on the canvas";
    // The grid has a row of its own beside one per column picked; a double
    // click a busy machine lost is given again.
    auto pick = [&](const std::string& key, int rowsAfter) {
        for (int attempt = 0; attempt < 3 && gridRows < rowsAfter; ++attempt) {
            doubleClick(key);
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
            while (gridRows < rowsAfter && std::chrono::steady_clock::now() < end)
                if (!readUntil("grid"))
                    break;
        }
    };
    pick("column " + Table("customers") + "|name", 2);
    pick("column " + Table("orders") + "|amount", 3);
    ASSERT_TRUE(readUntil("picked")) << "two columns in the grid";
    EXPECT_TRUE(x.xdotool({"mousemove", "--sync", std::to_string(at["exit "].first), std::to_string(at["exit "].second)}));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    ASSERT_TRUE(readUntil("closed")) << "Exit closes the designer";
    ASSERT_TRUE(readUntil("rows"));
    // The editor's text is the designer's statement, and it runs.
    for (size_t at = sql.find("\\n"); at != std::string::npos; at = sql.find("\\n", at + 2))
        sql.replace(at, 2, "\r\n");
    EXPECT_EQ(sql.rfind("SELECT\r\n", 0), 0u) << sql;
    std::vector<std::string> joined = Rows(sql);
    std::sort(joined.begin(), joined.end());
    EXPECT_EQ(joined, (std::vector<std::string>{"Ada|5", "Ada|9", "Linus|7"})) << sql;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

INSTANTIATE_TEST_SUITE_P(Servers, QueryOnScreen, ::testing::Values(Engine::Postgres), EngineName);

} // namespace
} // namespace querytest
