// The table designer on a real X server: a column typed into the
// new-entry row and saved with the toolbar's Save button, as a person
// does it.
#include "EditorsTest.h"

#include "win/ScreenRun.h"

#include <map>
#include <sstream>

using namespace edtest;

namespace {

class DesignerOnScreen : public EditorsTest {};

TEST_F(DesignerOnScreen, AddsAColumnAndSavesIt)
{
    OSTREL_REQUIRE_PG();
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    const std::string schema = Unique("onscreen");
    Psql("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema + "; CREATE TABLE " + schema +
         ".orders (id integer, placed date)");
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "editors-designer-on-screen.png";
    win::testing::ChildProcess program({DESIGNER_PROGRAM, schema + ".orders"},
                                       x.programEnvironment({"DESIGNER_SCREENSHOT=" + shot,
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::map<std::string, std::pair<long, long>> at;
    std::string line;
    bool ready = false;
    while (!ready && program.readLine(line, 60000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        long cx = 0, cy = 0;
        if (word == "cell" || word == "save") {
            in >> cx >> cy;
            at[word] = {cx, cy};
        }
        ready = word == "ready";
    }
    ASSERT_TRUE(ready) << "the designer did not come up on " << x.display() << ": " << line;
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 300)) << args[0]; };
    auto click = [&](const std::string& what) {
        tool({"mousemove", "--sync", std::to_string(at[what].first), std::to_string(at[what].second)});
        tool({"click", "1"});
    };
    click("cell");
    tool({"type", "--delay", "40", "shipped"});
    tool({"key", "Return"});
    click("save");
    std::string sql;
    ASSERT_TRUE(program.readLineStartingWith("sql", sql, 15000));
    EXPECT_NE(sql.find("ADD"), std::string::npos) << sql;
    EXPECT_NE(sql.find("shipped"), std::string::npos) << sql;
    ASSERT_TRUE(program.readLineStartingWith("shot", line, 15000));
    EXPECT_EQ(program.wait(15000), 0);
    EXPECT_EQ(Psql("SELECT string_agg(column_name || ' ' || data_type, ',' ORDER BY ordinal_position) FROM "
                   "information_schema.columns WHERE table_schema = '" + schema + "' AND table_name = 'orders'"),
              "id integer,placed date,shipped character varying\n");
    Psql("DROP SCHEMA " + schema + " CASCADE");
}

} // namespace
