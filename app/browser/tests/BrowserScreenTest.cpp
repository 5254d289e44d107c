// The object list and Create New Database on a real X display: an Xvfb
// server of the test's own, the browser's fixture program on it, and
// xdotool opening the database's Tables list by a double-click, a table's
// popup menu by a right click and filling and running Create New Database.
#include "ServerFixture.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using browsertest::Sql;

struct Rows {
    std::map<int, std::pair<long, long>> at;
    int kind = -1, count = 0;
};

// Reads lines up to the next "filled"; "menu", "created" and "shot" lines
// go to `said`.
bool ReadFill(win::testing::ChildProcess& program, Rows& rows, std::map<std::string, std::string>& said)
{
    rows = Rows();
    std::string line;
    while (program.readLine(line, 20000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "row") {
            int i = 0;
            long x = 0, y = 0;
            in >> i >> x >> y;
            rows.at[i] = {x, y};
        } else if (word == "filled") {
            in >> rows.kind >> rows.count;
            return true;
        } else {
            std::string rest;
            std::getline(in, rest);
            said[word] = rest;
        }
    }
    return false;
}

bool ReadUntil(win::testing::ChildProcess& program, const std::string& prefix, std::string& line)
{
    return program.readLineStartingWith(prefix, line, 20000);
}

} // namespace

TEST(BrowserOnScreen, ObjectsListPopupAndCreateDatabase)
{
    using win::testing::XvfbServer;
    OSTREL_REQUIRE_PG();
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    const testsupport::ServerSettings s = testsupport::postgres();
    CSQLDB db;
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = "postgres";
    db.SetLoginInfo(login);
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    const std::string created = "ostrel_screen_" + std::to_string(getpid());
    Sql(db, "DROP DATABASE IF EXISTS " + created);
    Sql(db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
    Sql(db, "CREATE SCHEMA \"Sales Dept\"");
    Sql(db, "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id integer PRIMARY KEY, name text)");
    Sql(db, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (1, 'one'), (2, 'two')");
    Sql(db, "CREATE TABLE \"Sales Dept\".customers (id integer PRIMARY KEY)");
    Sql(db, "CREATE TABLE \"Sales Dept\".orders (id integer PRIMARY KEY)");
    testsupport::TempDir dir;
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, dir.file("catalog.ddb"));

    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    const std::string shotDir = std::filesystem::current_path().string();
    std::vector<std::string> env = {"OSTREL_PG_HOST=" + s.host, "OSTREL_PG_PORT=" + std::to_string(s.port),
                                    "OSTREL_PG_USER=" + s.user, "OSTREL_PG_PASSWORD=" + s.password,
                                    "BROWSER_CATALOG=" + dir.file("catalog.ddb"), "ASAN_OPTIONS=detect_leaks=0"};
    for (int n = 1; n <= 4; ++n) {
        const std::string shot = shotDir + "/browser-screen-" + std::to_string(n) + ".png";
        ::unlink(shot.c_str());
        env.push_back("BROWSER_SCREENSHOT_" + std::to_string(n) + "=" + shot);
    }
    win::testing::ChildProcess program({BROWSER_FIXTURE_PROGRAM}, x.programEnvironment(env), true);
    ASSERT_TRUE(program.started());
    Rows rows;
    std::map<std::string, std::string> said;
    ASSERT_TRUE(ReadFill(program, rows, said)) << "the fixture did not come up on " << x.display();
    EXPECT_EQ(rows.kind, 3);
    ASSERT_GE(rows.count, 2);   // "..", then the folders, Tables first
    std::string line;
    ASSERT_TRUE(ReadUntil(program, "ready", line));

    auto tool = [&](const std::vector<std::string>& args, int settle = 300) {
        EXPECT_TRUE(x.xdotool(args, settle)) << args[0];
    };
    auto moveTo = [&](long px, long py) { tool({"mousemove", "--sync", std::to_string(px), std::to_string(py)}); };
    tool({"key", "F9"});   // 1: the database's objects
    ASSERT_TRUE(ReadUntil(program, "shot 1", line));

    // A double-click on "Tables" opens the Tables list.
    moveTo(rows.at[1].first, rows.at[1].second);
    tool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(ReadFill(program, rows, said));
    EXPECT_EQ(rows.kind, 4);
    EXPECT_EQ(rows.count, 4);   // "..", a"b, customers, orders

    // A right click on a"b opens the table's popup menu (344).
    moveTo(rows.at[1].first, rows.at[1].second);
    tool({"click", "1"});
    tool({"click", "3"}, 1500);
    ASSERT_TRUE(ReadUntil(program, "menu", line));
    EXPECT_EQ(line, "menu 344");
    ASSERT_TRUE(ReadUntil(program, "shot 2", line));
    tool({"key", "Escape"});

    // Create New Database, filled and run.
    tool({"key", "F6"}, 800);
    tool({"type", "--delay", "40", created});
    tool({"key", "F9"});
    tool({"key", "Return"}, 1500);
    ASSERT_TRUE(ReadUntil(program, "created", line));
    EXPECT_EQ(line.substr(0, line.find(' ', 8)), "created " + created) << line;
    EXPECT_NE(line.find(" 1 "), std::string::npos) << line;
    tool({"key", "F12"});
    program.wait(5000);

    EXPECT_TRUE(db.SelectDB(created.c_str())) << db.GetErrorMessage();
    ASSERT_TRUE(db.SelectDB("postgres"));
    Sql(db, "DROP DATABASE IF EXISTS " + created + " WITH (FORCE)");
    Sql(db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
}
