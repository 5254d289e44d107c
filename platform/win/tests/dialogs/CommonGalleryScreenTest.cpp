// The common-controls gallery on a real X display: an Xvfb server of the
// test's own, the gallery program on it through Qt's xcb platform, and
// xdotool clicking tree items and column titles and pressing keys as a
// person would. Skipped where Xvfb or xdotool is not installed.
#include "data/CommonGalleryIds.h"

#include "win/Dialogs.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#ifndef COMMON_GALLERY_PROGRAM
#error "COMMON_GALLERY_PROGRAM names the common-controls gallery program"
#endif

TEST(CommonGalleryOnScreen, XdotoolDrivesTheTreeAndTheListOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1280x1024x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";

    const std::string shot = "common-gallery-on-screen.png";
    win::testing::ChildProcess program({COMMON_GALLERY_PROGRAM, "--screenshot", shot},
                                       x.programEnvironment({"ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    struct Point {
        long x = 0, y = 0;
    };
    std::map<int, std::vector<long>> controls;
    std::map<std::string, Point> items;
    std::map<int, Point> columns;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "control") {
                int id;
                std::vector<long> r(4);
                in >> id >> r[0] >> r[1] >> r[2] >> r[3];
                controls[id] = r;
            } else if (word == "item") {
                std::string name;
                Point p;
                in >> name >> p.x >> p.y;
                items[name] = p;
            } else if (word == "column") {
                int c;
                Point p;
                in >> c >> p.x >> p.y;
                columns[c] = p;
            }
        });
    ASSERT_TRUE(ready) << "the gallery did not come up on " << x.display();
    ASSERT_TRUE(items.count("archive") && columns.count(2));

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto click = [&](long px, long py) {
        EXPECT_TRUE(x.moveTo(px, py, 250));
        tool({"click", "1"});
    };
    click(items["archive"].x, items["archive"].y);
    tool({"key", "Right"});          // opens it
    tool({"key", "Down", "Right"});  // Tables, opened
    tool({"key", "Down"});           // its first table
    click(columns[2].x, columns[2].y);
    tool({"sleep", "1"});
    tool({"click", "1"});  // the pointer is there already: --sync would wait for a move
    const std::vector<long>& ok = controls[IDOK];
    click((ok[0] + ok[2]) / 2, (ok[1] + ok[3]) / 2);

    std::vector<std::string> events, states;
    while (program.readLine(line, 15000)) {
        if (line.rfind("event ", 0) == 0)
            events.push_back(line.substr(6));
        else if (line.rfind("state ", 0) == 0)
            states.push_back(line.substr(6));
    }
    program.wait(5000);
    EXPECT_EQ(events, (std::vector<std::string>{"tree: archive", "expanded: archive", "tree: Tables", "expanded: Tables",
                                                "tree: customers",
                                                "sorted: Rows up", "sorted: Rows down"}));
    EXPECT_EQ(states, (std::vector<std::string>{"tree: customers", "list: shipments, -"}));
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the gallery on screen";
}
