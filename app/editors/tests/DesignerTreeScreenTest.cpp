// The workbench on an X server of its own: the sample Xbase server
// connected from its tree node, a table chosen, the table designer opened
// from the Tools menu, a column inserted, named and saved, as a person
// does it.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using win::testing::ChildProcess;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(DesignerFromTheTree, OpensOnATableAndSavesANewColumn)
{
    OSTREL_REQUIRE_SCREEN();
    namespace fs = std::filesystem;
    testsupport::ProgramRun run;
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const win::testing::XvfbServer& x = run.server();
    const std::string sample = run.samplePath();
    auto shot = [&](const std::string& name) {
        ChildProcess s({OSTREL_SCREENSHOT, "editors-tree-" + name + ".png"}, x.programEnvironment());
        EXPECT_EQ(s.wait(20000), 0);
    };

    // Connect the sample server and walk down to its first table.
    EXPECT_TRUE(x.xdotool({"mousemove", "140", "164"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 2500));
    for (const char* key : {"Down", "Right", "Down", "Right", "Down", "Right", "Right", "Down"})
        EXPECT_TRUE(x.xdotool({"key", key}, 400));
    Sleep(1500);
    shot("1-table");

    // Tools, Table Management, Table Editor, with the mouse.
    EXPECT_TRUE(x.xdotool({"mousemove", "--sync", "166", "28"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"mousemove", "--sync", "234", "184"}, 300));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1000));
    shot("2-menu");
    EXPECT_TRUE(x.xdotool({"mousemove", "--sync", "400", "186"}, 300));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 2500));
    bool designer = false;
    for (int i = 0; i < 50 && !designer; ++i) {
        designer = run.WindowShown("Editing Table");
        if (!designer)
            Sleep(200);
    }
    shot("3-designer");
    ASSERT_TRUE(designer) << "the table designer did not open";

    // Insert Row (the first row is current), name the new column, Save.
    EXPECT_TRUE(x.xdotool({"mousemove", "79", "31"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"mousemove", "95", "70"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 600));
    EXPECT_TRUE(x.xdotool({"type", "--delay", "40", "SHELFNO"}, 400));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 600));
    shot("4-typed");
    EXPECT_TRUE(x.xdotool({"mousemove", "123", "31"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 3000));
    shot("5-saved");

    // The new column is in one of the sample's table files now.
    bool found = false;
    for (const auto& entry : fs::directory_iterator(sample)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (ext == ".DBF" && testsupport::readFile(entry.path().string()).find("SHELFNO") != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << "no table file holds the new column";
    EXPECT_EQ(run.program().wait(0), -1) << "the program is still running";
}

} // namespace
