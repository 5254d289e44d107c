// The workbench on an X server of its own: the sample Xbase server
// connected from its tree node, a table chosen, the table designer opened
// from the Tools menu, a column inserted, named and saved, as a person
// does it.
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using win::testing::ChildProcess;
using win::testing::XvfbServer;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WindowNamed(const XvfbServer& x, const std::string& name)
{
    std::string out;
    return x.client({"xdotool", "search", "--onlyvisible", "--name", name}, &out) && !out.empty();
}

TEST(DesignerFromTheTree, OpensOnATableAndSavesANewColumn)
{
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const std::string install = dir.file("install"), data = dir.file("data"), registry = dir.file("registry");
    fs::create_directories(install + "/DATA");
    fs::create_directories(registry);
    fs::copy_file(OSTREL_SHIPPED_CATALOG, install + "/DATA/catalog.ddb");
    fs::create_symlink(OSTREL_CODEEDIT_LIBRARY, install + "/cedit21.so");
    std::ofstream(registry + "/registry.txt")
        << "# Ostrel registry 1\n"
        << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\Info]\n"
        << "\"Path\" = sz:\"" << install << "\"\n"
        // The start-up tips are off, as a returning user has them.
        << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\EN\\Options]\n"
        << "\"StartUp\" = dword:1\n"
        << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines]\n"
        << "\"Version\" = sz:\"3.6\"\n";
    XvfbServer x("1280x900x24");
    ASSERT_TRUE(x.running());
    const std::vector<std::string> env =
        x.programEnvironment({"OSTREL_REGISTRY_DIR=" + registry, "XDG_DATA_HOME=" + data,
                              "OSTREL_CONFIG_DIR=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"});
    const std::string sample = data + "/ostrel/sample";
    {
        ChildProcess make({OSTREL_MAKE_SAMPLE, sample, data + "/ostrel/catalog.ddb", OSTREL_SHIPPED_CATALOG, "manual"},
                          env);
        ASSERT_EQ(make.wait(30000), 0);
    }
    ChildProcess program({OSTREL_PROGRAM}, env);
    ASSERT_TRUE(program.started());
    bool shown = false;
    for (int i = 0; i < 150 && !shown; ++i) {
        shown = WindowNamed(x, "Default Servers");
        if (!shown)
            Sleep(200);
    }
    ASSERT_TRUE(shown) << "the main window did not show";
    Sleep(2000);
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
        designer = WindowNamed(x, "Editing Table");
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
    EXPECT_EQ(program.wait(0), -1) << "the program is still running";
}

} // namespace
