// The grid demo on a real X display: an Xvfb server of the test's own, the
// demo program on it, and xdotool editing a cell, resizing and moving a
// column, selecting cells by dragging, scrolling with the wheel and widening
// the sheet tab strip by its splitter, as a person would. Skipped where
// Xvfb or xdotool is not installed; every wait is bounded.
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef GRID_DEMO_PROGRAM
#error "GRID_DEMO_PROGRAM names the demo program"
#endif

TEST(GridDemoOnScreen, XdotoolEditsResizesMovesAndSelects)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1100x800x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "grid-demo-on-screen.png";
    ::unlink(shot.c_str());
    win::testing::ChildProcess program({GRID_DEMO_PROGRAM},
                                       x.programEnvironment({"GRID_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    long ax = 0, ay = 0, tx = 0, ty = 0, sx = 0, sy = 0, strip = 0;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "area")
                in >> ax >> ay;
            else if (word == "top")
                in >> tx >> ty;
            else if (word == "tabs")
                in >> sx >> sy;
            else if (word == "strip")
                in >> strip;
        });
    ASSERT_TRUE(ready) << "the demo did not come up on " << x.display();

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 200)) << args[0]; };
    auto at = [&](long baseX, long baseY, int dx, int dy) {
        EXPECT_TRUE(x.moveTo(baseX + dx, baseY + dy, 200));
    };
    // Column widths of the orders: 60 (locked), 110, 150, 90 ...; rows 20.
    // 1. Edit the customer of row 8.
    at(ax, ay, 115, 170);
    tool({"click", "1"});
    tool({"type", "--delay", "30", "Edited on screen"});
    tool({"key", "Return"});
    // 2. Widen the note column by dragging its right edge (x 320) to 380.
    at(tx, ty, 320, 12);
    tool({"mousedown", "1"});
    at(tx, ty, 350, 12);
    at(tx, ty, 380, 12);
    tool({"mouseup", "1"});
    // 3. Move the amount column (now 380..470) in front of the customers.
    at(tx, ty, 425, 12);
    tool({"mousedown", "1"});
    at(tx, ty, 300, 12);
    at(tx, ty, 200, 12);
    at(tx, ty, 70, 12);
    tool({"mouseup", "1"});
    // 4. Select from (1, 2) to (3, 5) by dragging: amount 60..150,
    //    customer 150..260, note 260..470.
    at(ax, ay, 105, 50);
    tool({"mousedown", "1"});
    at(ax, ay, 200, 80);
    at(ax, ay, 365, 110);
    tool({"mouseup", "1"});
    // 5. Two wheel notches down: the rows and their headings scroll.
    at(ax, ay, 300, 200);
    tool({"click", "5"});
    tool({"click", "5"});
    // 6. Widen the sheet tab strip with its splitter: its right edge follows
    //    the pointer.
    ASSERT_GT(strip, 40);
    at(sx, sy, static_cast<int>(strip) - 3, 6);
    at(sx, sy, static_cast<int>(strip) - 2, 6);
    tool({"mousedown", "1"});
    at(sx, sy, static_cast<int>(strip) + 50, 6);
    at(sx, sy, static_cast<int>(strip) + 98, 6);
    tool({"mouseup", "1"});
    tool({"key", "F12"});

    std::map<std::string, std::string> said;
    while (program.readLine(line, 15000)) {
        const size_t sp = line.find(' ');
        const size_t sp2 = line.find(' ', sp + 1);
        if (line.rfind("text", 0) == 0)
            said["text"] = line.substr(sp + 1);
        else if (line.rfind("selected", 0) == 0)
            said["selected"] = line.substr(sp + 1);
        else if (sp2 != std::string::npos)
            said[line.substr(0, sp2)] = line.substr(sp2 + 1);
        else if (sp != std::string::npos)
            said[line.substr(0, sp)] = line.substr(sp + 1);
    }
    EXPECT_EQ(program.wait(5000), 0);
    EXPECT_EQ(said["text"], "Edited on screen");
    EXPECT_EQ(said["width 3"], "210") << "the widened note column, now the fourth";
    EXPECT_EQ(said["data 1"], "3") << "the amounts moved in front of the customers";
    EXPECT_EQ(said["data 2"], "1");
    EXPECT_EQ(said["selected"], "1 2 3 5");
    EXPECT_EQ(said["toprow"], "6") << "three rows a wheel notch";
    EXPECT_EQ(said["strip"], std::to_string(strip + 98)) << "the tab strip widened by its splitter";
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the demo on screen";
}
