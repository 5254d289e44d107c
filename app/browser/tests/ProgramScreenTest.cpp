// The program on an X server of its own, driven with xdotool: the sample
// server connected from its node, its database chosen, the Objects tab in
// front listing the database's folders in report view, then the Tables
// list and a table's popup menu. Screens are kept in the folder named by
// OSTREL_SCREEN_SHOTS when it is set.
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

} // namespace

TEST(ProgramOnScreen, ObjectsTabOfTheSampleDatabase)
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
        << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\EN\\Options]\n"
        << "\"StartUp\" = dword:1\n"
        << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines]\n"
        << "\"Version\" = sz:\"3.6\"\n";
    XvfbServer x("1280x900x24");
    ASSERT_TRUE(x.running());
    const std::vector<std::string> env =
        x.programEnvironment({"OSTREL_REGISTRY_DIR=" + registry, "XDG_DATA_HOME=" + data,
                              "OSTREL_CONFIG_DIR=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"});
    {
        ChildProcess sample({OSTREL_MAKE_SAMPLE, data + "/ostrel/sample", data + "/ostrel/catalog.ddb",
                             OSTREL_SHIPPED_CATALOG, "manual"},
                            env);
        ASSERT_EQ(sample.wait(30000), 0);
    }
    auto shot = [&](const std::string& name) {
        const std::string path = dir.file(name + ".png");
        ChildProcess take({OSTREL_SCREENSHOT, path}, x.programEnvironment());
        EXPECT_EQ(take.wait(20000), 0);
        if (const char* keep = std::getenv("OSTREL_SCREEN_SHOTS"))
            fs::copy_file(path, std::string(keep) + "/" + name + ".png", fs::copy_options::overwrite_existing);
        return fs::exists(path);
    };
    ChildProcess program({OSTREL_PROGRAM}, env);
    ASSERT_TRUE(program.started());
    std::string out;
    bool shown = false;
    for (int i = 0; i < 150 && !shown; ++i) {
        shown = x.client({"xdotool", "search", "--onlyvisible", "--name", "Default Servers"}, &out) && !out.empty();
        if (!shown)
            Sleep(200);
    }
    ASSERT_TRUE(shown) << "the main window did not show";
    Sleep(2000);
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
    EXPECT_EQ(program.wait(0), -1) << "the program is still running";
}
