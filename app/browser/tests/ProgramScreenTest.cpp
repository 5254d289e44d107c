// The program on an X server of its own, driven with xdotool: the sample
// server connected from its node, its database chosen, the Objects tab in
// front listing the database's folders in report view, then the Tables
// list and a table's popup menu. Screens are kept in the folder named by
// OSTREL_SCREEN_SHOTS when it is set.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(ProgramOnScreen, ObjectsTabOfTheSampleDatabase)
{
    OSTREL_REQUIRE_SCREEN();
    testsupport::ProgramRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const win::testing::XvfbServer& x = run.server();
    auto shot = [&](const std::string& name) { return std::filesystem::exists(run.ScreenShot(name)); };

    // Connect the sample server from its node, then down to its database.
    EXPECT_TRUE(x.xdotool({"mousemove", "140", "164"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 2500));
    for (const char* key : {"Down", "Right", "Down"})
        EXPECT_TRUE(x.xdotool({"key", key}, 400));
    // The Objects tab, the first of the tab view's strip.
    EXPECT_TRUE(x.xdotool({"mousemove", std::getenv("OBJECTS_TAB_X") ? std::getenv("OBJECTS_TAB_X") : "340", "767"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1500));
    EXPECT_TRUE(shot("browser-program-1-objects"));
    // A double-click on the "Tables" row (the second) walks the tree down to
    // the Tables folder, which fills the list with the sample's tables.
    EXPECT_TRUE(x.xdotool({"mousemove", "298", "168"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 2000));
    EXPECT_TRUE(shot("browser-program-2-tables"));
    // A right click on the first table opens the table's popup menu.
    EXPECT_TRUE(x.xdotool({"mousemove", "300", "168"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 500));
    EXPECT_TRUE(x.xdotool({"click", "3"}, 1500));
    EXPECT_TRUE(shot("browser-program-3-popup"));
    // Its first item, Get Data, chosen from the keyboard: the table's rows
    // open in the Datasheet tab.
    EXPECT_TRUE(x.xdotool({"key", "Down"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 2500));
    EXPECT_TRUE(shot("browser-program-4-get-data"));
    EXPECT_EQ(run.program().wait(0), -1) << "the program is still running";
}
