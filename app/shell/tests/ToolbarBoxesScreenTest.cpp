// The Record toolbar's row limit box on an X server of its own, pointed at
// and typed into with xdotool as a person would: with no table open the box
// is greyed and keeps its number, and its prompt shows in the status bar.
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

// Pixels that differ between two shots in a band of the screen.
int Changed(const QImage& a, const QImage& b, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// Pixels of text (not the face colour, not white) in a band.
int Inked(const QImage& image, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (QColor(image.pixel(x, y)).lightness() < 180)
                ++n;
    return n;
}

TEST(ToolbarBoxesScreenTest, TheRowLimitBoxShowsItsPromptAndStaysGreyWithoutAnOpenTable)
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
    auto screen = [&](const std::string& name) {
        const std::string path = dir.file(name + ".png");
        ChildProcess shot({OSTREL_SCREENSHOT, path}, x.programEnvironment());
        EXPECT_EQ(shot.wait(20000), 0);
        if (const char* keep = std::getenv("OSTREL_SCREEN_SHOTS"))
            fs::copy_file(path, std::string(keep) + "/" + name + ".png", fs::copy_options::overwrite_existing);
        return QImage(QString::fromStdString(path));
    };

    ChildProcess program({OSTREL_PROGRAM}, env);
    ASSERT_TRUE(program.started());
    bool shown = false;
    for (int i = 0; i < 150 && !shown; ++i) {
        std::string out;
        shown = x.client({"xdotool", "search", "--onlyvisible", "--name", "Default Servers"}, &out) && !out.empty();
        if (!shown)
            Sleep(200);
    }
    ASSERT_TRUE(shown) << "the main window did not show";
    Sleep(2000);

    // The second toolbar row: the database list at the left, the Record
    // bar's two boxes after the record buttons, showing their numbers.
    QImage before = screen("boxes-1-start");
    ASSERT_FALSE(before.isNull());
    const int boxLeft = 525, boxRight = 572, boxTop = 63, boxBottom = 80;
    EXPECT_GT(Inked(before, boxLeft, boxTop, boxRight, boxBottom), 10);

    // Pointing at the box shows its prompt in the status bar.
    EXPECT_TRUE(x.xdotool({"mousemove", "548", "71"}, 1500));
    QImage hover = screen("boxes-2-prompt");
    EXPECT_GT(Changed(before, hover, 0, 880, 400, 898), 50);

    // Without an open table the box is greyed: a click and typing leave
    // its number as it was.
    EXPECT_TRUE(x.xdotool({"click", "1"}, 500));
    EXPECT_TRUE(x.xdotool({"type", "--delay", "80", "777"}, 800));
    QImage typed = screen("boxes-3-typed");
    ASSERT_FALSE(typed.isNull());
    EXPECT_EQ(Changed(before, typed, boxLeft, boxTop, boxRight, boxBottom), 0);
    EXPECT_EQ(program.wait(0), -1) << "the program is still running";
}

} // namespace
