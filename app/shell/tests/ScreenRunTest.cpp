// The workbench on an X server of its own, driven with xdotool as a person
// would: connect the sample server from its tree node, walk down to a
// table, switch tabs, open and close the Server Manager.
#include "ProgramRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using win::testing::XvfbServer;

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class ScreenRunTest : public ::testing::Test {
protected:
    // The screen as the X server shows it.
    QImage Screen(const std::string& name)
    {
        return QImage(QString::fromStdString(run.ScreenShot(name)));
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

    testsupport::ProgramRun run;
};

TEST_F(ScreenRunTest, ConnectExpandSelectSwitchTabsAndTheServerManager)
{
    OSTREL_REQUIRE_SCREEN();
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const XvfbServer& x = run.server();

    // The frame is maximised on the 1280 x 900 screen: the Servers tree at
    // the left shows the root and the sample server under it, offline.
    QImage before = Screen("1-start");
    ASSERT_FALSE(before.isNull());
    const int branchTop = 177, branchBottom = 263;
    EXPECT_EQ(DarkPixels(before, 30, branchTop, 230, branchBottom), 0);

    // Double-clicking the server node connects it and shows its branch.
    EXPECT_TRUE(x.xdotool({"mousemove", "140", "167"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "--repeat", "2", "--delay", "80", "1"}, 2500));
    QImage connected = Screen("2-connected");
    EXPECT_GT(DarkPixels(connected, 30, branchTop, 230, branchBottom), 50);

    // Down the branch with the keyboard to the first table.
    for (const char* key : {"Down", "Right", "Down", "Right", "Down", "Right", "Right", "Down"})
        EXPECT_TRUE(x.xdotool({"key", key}, 400));
    Sleep(1500);
    QImage table = Screen("3-table");

    // The Metadata tab shows the table's script in the editor, its comment
    // lines coloured: green appears where the Details page has none.
    EXPECT_EQ(GreenPixels(table, 255, 118, 900, 300), 0);
    EXPECT_TRUE(x.xdotool({"mousemove", "447", "767"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1500));
    QImage metadata = Screen("4-metadata");
    EXPECT_GT(GreenPixels(metadata, 255, 118, 900, 300), 20);

    // The Server Manager opens from the Standard toolbar and closes again.
    EXPECT_TRUE(x.xdotool({"mousemove", "72", "50"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 2500));
    EXPECT_TRUE(run.WindowShown("Server Manager"));
    Screen("5-server-manager");
    EXPECT_TRUE(x.xdotool({"key", "Escape"}, 1500));
    // It asks whether to reload the servers; Return takes the default.
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 1500));
    EXPECT_FALSE(run.WindowShown("Server Manager"));
    Screen("6-closed");
    EXPECT_EQ(run.program().wait(0), -1) << "the program is still running";
}

} // namespace
