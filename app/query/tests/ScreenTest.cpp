// The query tools on a real X display: an Xvfb server of the test's own,
// the query demo on it against the test PostgreSQL, and xdotool typing a
// query, completing a column from the list, running it, then editing a
// cell of the table's data and committing it, as a person would.
#include "QueryFixture.h"

#include "win/ScreenRun.h"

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

INSTANTIATE_TEST_SUITE_P(Servers, QueryOnScreen, ::testing::Values(Engine::Postgres), EngineName);

} // namespace
} // namespace querytest
