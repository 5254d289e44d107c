// The workbench on an X server of its own, driven with xdotool as a person
// would: connect the sample server from its tree node, walk down to a
// table, switch tabs, open and close the Server Manager.
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using win::testing::ChildProcess;
using win::testing::XvfbServer;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class ScreenRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        install = dir.file("install");
        data = dir.file("data");
        registry = dir.file("registry");
        fs::create_directories(install + "/DATA");
        fs::create_directories(registry);
        fs::copy_file(OSTREL_SHIPPED_CATALOG, install + "/DATA/catalog.ddb");
        fs::create_symlink(OSTREL_CODEEDIT_LIBRARY, install + "/cedit21.so");
        // The program's registry: its installation folder and the
        // database-access engine's registration; the start-up tips are off.
        std::ofstream(registry + "/registry.txt")
            << "# Ostrel registry 1\n"
            << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\Info]\n"
            << "\"Path\" = sz:\"" << install << "\"\n"
            << "[HKEY_CURRENT_USER\\Software\\Tarnwick Software\\Ostrel\\220\\EN\\Options]\n"
            << "\"StartUp\" = dword:1\n"
            << "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Jet\\4.0\\Engines]\n"
            << "\"Version\" = sz:\"3.6\"\n";
    }

    std::vector<std::string> Environment(const XvfbServer& x) const
    {
        return x.programEnvironment({"OSTREL_REGISTRY_DIR=" + registry, "XDG_DATA_HOME=" + data,
                                     "OSTREL_CONFIG_DIR=" + dir.file("config"), "ASAN_OPTIONS=detect_leaks=0"});
    }

    // The screen as the X server shows it.
    QImage Screen(const XvfbServer& x, const std::string& name)
    {
        const std::string path = dir.file(name + ".png");
        ChildProcess shot({OSTREL_SCREENSHOT, path}, x.programEnvironment());
        EXPECT_EQ(shot.wait(20000), 0);
        if (const char* keep = std::getenv("OSTREL_SCREEN_SHOTS"))
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        return QImage(QString::fromStdString(path));
    }

    // Dark pixels (text) in a band of the screen.
    static int DarkPixels(const QImage& image, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 100)
                    ++n;
        return n;
    }

    static int GreenPixels(const QImage& image, int left, int top, int right, int bottom)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                QColor c(image.pixel(x, y));
                if (c.green() > c.red() + 60 && c.green() > c.blue() + 60)
                    ++n;
            }
        return n;
    }

    bool WindowNamed(const XvfbServer& x, const std::string& name)
    {
        std::string out;
        return x.client({"xdotool", "search", "--onlyvisible", "--name", name}, &out) && !out.empty();
    }

    testsupport::TempDir dir;
    std::string install, data, registry;
};

TEST_F(ScreenRunTest, ConnectExpandSelectSwitchTabsAndTheServerManager)
{
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("1280x900x24");
    ASSERT_TRUE(x.running());
    {
        ChildProcess sample({OSTREL_MAKE_SAMPLE, data + "/ostrel/sample", data + "/ostrel/catalog.ddb",
                             OSTREL_SHIPPED_CATALOG, "manual"},
                            Environment(x));
        ASSERT_EQ(sample.wait(30000), 0);
    }
    ChildProcess program({OSTREL_PROGRAM}, Environment(x));
    ASSERT_TRUE(program.started());
    bool shown = false;
    for (int i = 0; i < 150 && !shown; ++i) {
        shown = WindowNamed(x, "Default Servers");
        if (!shown)
            Sleep(200);
    }
    ASSERT_TRUE(shown) << "the main window did not show";
    Sleep(2000);

    // The frame is maximised on the 1280 x 900 screen: the Servers tree at
    // the left shows the root and the sample server under it, offline.
    QImage before = Screen(x, "1-start");
    ASSERT_FALSE(before.isNull());
    const int branchTop = 174, branchBottom = 260;
    EXPECT_EQ(DarkPixels(before, 30, branchTop, 230, branchBottom), 0);

    // Double-clicking the server node connects it and shows its branch.
    EXPECT_TRUE(x.xdotool({"mousemove", "140", "164"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 2500));
    QImage connected = Screen(x, "2-connected");
    EXPECT_GT(DarkPixels(connected, 30, branchTop, 230, branchBottom), 50);

    // Down the branch with the keyboard to the first table.
    for (const char* key : {"Down", "Right", "Down", "Right", "Down", "Right", "Right", "Down"})
        EXPECT_TRUE(x.xdotool({"key", key}, 400));
    Sleep(1500);
    QImage table = Screen(x, "3-table");

    // The Metadata tab shows the table's script in the editor, its comment
    // lines coloured: green appears where the Details page has none.
    EXPECT_EQ(GreenPixels(table, 255, 118, 900, 300), 0);
    EXPECT_TRUE(x.xdotool({"mousemove", "447", "767"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1500));
    QImage metadata = Screen(x, "4-metadata");
    EXPECT_GT(GreenPixels(metadata, 255, 118, 900, 300), 20);

    // The Server Manager opens from the Standard toolbar and closes again.
    EXPECT_TRUE(x.xdotool({"mousemove", "72", "50"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 2500));
    EXPECT_TRUE(WindowNamed(x, "Server Manager"));
    Screen(x, "5-server-manager");
    EXPECT_TRUE(x.xdotool({"key", "Escape"}, 1500));
    // It asks whether to reload the servers; Return takes the default.
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 1500));
    EXPECT_FALSE(WindowNamed(x, "Server Manager"));
    Screen(x, "6-closed");
    EXPECT_EQ(program.wait(0), -1) << "the program is still running";
}

} // namespace
