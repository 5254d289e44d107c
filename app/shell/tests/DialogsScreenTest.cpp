// The Server Manager on a real X display: an Xvfb server of the test's own,
// the Server Manager program on it, and xdotool adding a PostgreSQL server
// from the menu and the keyboard, saving it with F2 and testing the link
// with F5 against the real server, as a person would.
#include "DialogsIds.h"

#include "catalog/SystemCatalog.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>

#ifndef SERVER_MANAGER_PROGRAM
#error "SERVER_MANAGER_PROGRAM names the Server Manager program"
#endif

namespace {

using win::testing::ChildProcess;
using win::testing::ScreenRect;
using win::testing::XvfbServer;

TEST(DialogsOnScreen, XdotoolAddsAPostgreSQLServerAndTestsTheLink)
{
    OSTREL_REQUIRE_PG();
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    const testsupport::ServerSettings pg = testsupport::postgres();
    testsupport::TempDir dir;
    const std::string catalog = dir.file("catalog.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, catalog);

    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";
    std::filesystem::create_directories("screenshots");
    const std::string shot = "screenshots/server-manager-on-screen.png";
    ::unlink(shot.c_str());
    ChildProcess program({SERVER_MANAGER_PROGRAM, catalog},
                         x.programEnvironment({"SM_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0",
                                               "OSTREL_REGISTRY_DIR=" + dir.file("registry")}),
                         true);
    ASSERT_TRUE(program.started());
    std::map<int, ScreenRect> controls;
    ASSERT_TRUE(win::testing::readControlsUntilReady(program, controls, 30000))
        << "the Server Manager did not come up on " << x.display();
    ASSERT_TRUE(controls.count(IDC_SM_SERVER_LIST));

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto type = [&](const std::string& text) { tool({"type", "--delay", "30", text}); };
    tool({"mousemove", "--sync", std::to_string(controls[IDC_SM_SERVER_LIST].cx()),
          std::to_string(controls[IDC_SM_SERVER_LIST].cy())});
    tool({"key", "alt+s"});
    tool({"key", "a"});      // Server, Add: the type list has the focus
    tool({"key", "P"});      // PostgreSQL, with its defaults
    tool({"key", "Tab"});
    type("screen pg");       // Server Name
    tool({"key", "Tab"});
    type(pg.host);           // Hostname
    tool({"key", "Tab"});
    type(std::to_string(pg.port));
    tool({"key", "Tab"});
    type(pg.user);
    tool({"key", "Tab"});
    type(pg.password);
    tool({"key", "Tab"});
    type("postgres");        // Database
    tool({"key", "F2"});     // Save
    tool({"key", "F5"});     // Test Link

    std::string box, line;
    bool shotTaken = false;
    while (!shotTaken && program.readLine(line, 30000)) {
        if (line.rfind("box ", 0) == 0)
            box = line.substr(4);
        shotTaken = line == "shot";
    }
    EXPECT_NE(box.find("Server Version is 15."), std::string::npos) << box;
    ASSERT_TRUE(shotTaken);
    tool({"key", "Return"});  // the box
    tool({"key", "alt+s"});
    tool({"key", "e"});       // Server, Exit

    std::string result;
    while (program.readLine(line, 15000))
        if (line.rfind("result ", 0) == 0)
            result = line.substr(7);
    EXPECT_EQ(program.wait(5000), 0);
    EXPECT_EQ(result, "1") << "Exit ends the dialog with OK";
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot with the Test Link answer";

    CSystemCatalog stored;
    ASSERT_TRUE(stored.Open(CATALOG_VERSION_CURRENT, catalog.c_str()));
    CArray<DBServerEntry> servers;
    ASSERT_TRUE(stored.GetServers(servers));
    ASSERT_EQ(servers.GetSize(), 1);
    EXPECT_EQ(servers[0].Server.ServerName, "screen pg");
    EXPECT_EQ(servers[0].Server.Port, pg.port);
}

} // namespace
