// View > Customize on an X server of its own, driven with xdotool as a
// person would: the sheet opens, a command is dragged from its Commands
// page onto the Objects toolbar, the sheet is closed, the button is on the
// bar, and leaving the program stores the bar with the new button.
#include "ProgramRun.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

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

// The window's place and size as the X server has it.
bool WindowGeometry(const XvfbServer& x, const std::string& name, int& left, int& top, int& width, int& height)
{
    std::string out;
    if (!x.client({"xdotool", "search", "--name", "^" + name + "$", "getwindowgeometry", "--shell"}, &out))
        return false;
    std::istringstream lines(out);
    std::string line;
    int found = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("X=", 0) == 0)
            left = std::stoi(line.substr(2)), ++found;
        if (line.rfind("Y=", 0) == 0)
            top = std::stoi(line.substr(2)), ++found;
        if (line.rfind("WIDTH=", 0) == 0)
            width = std::stoi(line.substr(6)), ++found;
        if (line.rfind("HEIGHT=", 0) == 0)
            height = std::stoi(line.substr(7)), ++found;
    }
    return found == 4;
}

class CustomizeScreenTest : public ::testing::Test {
protected:
    QImage Screen(const std::string& name) { return QImage(QString::fromStdString(run.ScreenShot(name))); }
    // A left-button drag in small steps, as a hand moves.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        const XvfbServer& x = run.server();
        EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(fromX), std::to_string(fromY)}, 300));
        EXPECT_TRUE(x.xdotool({"mousedown", "1"}, 300));
        for (int step = 1; step <= 8; ++step) {
            const int mx = fromX + (toX - fromX) * step / 8, my = fromY + (toY - fromY) * step / 8;
            EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(mx), std::to_string(my)}, 120));
        }
        EXPECT_TRUE(x.xdotool({"mouseup", "1"}, 1500));
    }
    // The stored "Buttons" record of a toolbar, in lower-case hex.
    std::string StoredButtons(const std::string& registry, const std::string& barKey)
    {
        const size_t key = registry.find(barKey + "]");
        if (key == std::string::npos)
            return {};
        const size_t buttons = registry.find("\"Buttons\"", key);
        if (buttons == std::string::npos)
            return {};
        std::string record = registry.substr(buttons, registry.find('\n', buttons) - buttons);
        for (char& c : record)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return record;
    }
    testsupport::ProgramRun run;
};

TEST_F(CustomizeScreenTest, ACommandDraggedFromTheSheetStaysOnTheToolbar)
{
    OSTREL_REQUIRE_SCREEN();
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const XvfbServer& x = run.server();
    QImage before = Screen("1-start");
    ASSERT_FALSE(before.isNull());

    // View > Customize... (the menu's last item).
    EXPECT_TRUE(x.xdotool({"mousemove", "92", "32"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"key", "Up"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 2000));
    ASSERT_TRUE(run.WindowShown("Customize"));
    // Move the sheet below the bars, clear of the Objects toolbar.
    EXPECT_TRUE(x.xdotool({"search", "--name", "^Customize$", "windowmove", "420", "300"}, 1000));
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(WindowGeometry(x, "Customize", left, top, width, height));
    QImage sheet = Screen("2-sheet");

    // The Commands page shows the File category first: New, Open Catalog,
    // Import Catalog Data... with their images. Drag the third entry onto
    // the Objects toolbar, between its disconnect and refresh buttons.
    const int itemX = left + 210, itemY = top + 156;
    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(itemX), std::to_string(itemY)}, 300));
    EXPECT_TRUE(x.xdotool({"mousedown", "1"}, 300));
    for (int step = 1; step <= 8; ++step) {
        const int mx = itemX + (224 - itemX) * step / 8, my = itemY + (76 - itemY) * step / 8;
        EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(mx), std::to_string(my)}, 120));
    }
    QImage dragging = Screen("3-dragging");
    EXPECT_TRUE(x.xdotool({"mouseup", "1"}, 1500));
    QImage dropped = Screen("4-dropped");
    // The Objects bar (second row) changed; the sheet is still open.
    EXPECT_GT(Changed(before, dropped, 170, 64, 560, 88), 100);
    EXPECT_TRUE(run.WindowShown("Customize"));

    // Close the sheet with its Close button (bottom right).
    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(left + width - 49), std::to_string(top + height - 26)}, 300));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1500));
    EXPECT_FALSE(run.WindowShown("Customize"));
    QImage closed = Screen("5-closed");
    EXPECT_GT(Changed(before, closed, 170, 64, 560, 88), 100);

    // Leaving the program stores the Objects bar with the new button: its
    // record holds the command 32870 (0x8066, little-endian 66 80 00 00).
    // File > Exit (the menu's last item).
    EXPECT_TRUE(x.xdotool({"mousemove", "21", "28"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"key", "Up"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 3000));
    EXPECT_GE(run.program().wait(15000), 0) << "the program did not end";
    std::ifstream file(run.dir().file("registry") + "/registry.txt");
    std::stringstream text;
    text << file.rdbuf();
    const std::string registry = text.str();
    const size_t key = registry.find("KitToolBar-358");
    ASSERT_NE(key, std::string::npos) << registry.substr(0, 2000);
    const size_t buttons = registry.find("\"Buttons\"", key);
    ASSERT_NE(buttons, std::string::npos);
    const size_t lineEnd = registry.find('\n', buttons);
    const std::string record = registry.substr(buttons, lineEnd - buttons);
    std::string lower = record;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(lower.find("66800000"), std::string::npos) << record;
}

// With the sheet open, a button dragged off its bar onto the client area is
// removed, and one dragged from the Objects bar onto the Standard bar moves
// there; both changes are stored when the program ends.
TEST_F(CustomizeScreenTest, ButtonsDraggedOffABarAndFromBarToBar)
{
    OSTREL_REQUIRE_SCREEN();
    ASSERT_NO_FATAL_FAILURE(run.Start());
    const XvfbServer& x = run.server();
    QImage before = Screen("b1-start");
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(x.xdotool({"mousemove", "92", "32"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"key", "Up"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 2000));
    ASSERT_TRUE(run.WindowShown("Customize"));
    EXPECT_TRUE(x.xdotool({"search", "--name", "^Customize$", "windowmove", "420", "300"}, 1000));
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(WindowGeometry(x, "Customize", left, top, width, height));
    QImage sheet = Screen("b2-sheet");

    // New, the Standard bar's first button, onto the page right of the sheet.
    Drag(19, 50, 1100, 650);
    QImage removed = Screen("b3-removed");
    EXPECT_GT(Changed(sheet, removed, 0, 40, 440, 62), 100);
    EXPECT_TRUE(run.WindowShown("Customize"));

    // Refresh, on the Objects bar, onto the Standard bar's middle.
    Drag(222, 76, 150, 50);
    QImage moved = Screen("b4-moved");
    EXPECT_GT(Changed(removed, moved, 0, 40, 440, 62), 100);
    EXPECT_GT(Changed(removed, moved, 170, 64, 560, 88), 100);

    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(left + width - 49), std::to_string(top + height - 26)}, 300));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 1500));
    EXPECT_FALSE(run.WindowShown("Customize"));
    EXPECT_TRUE(x.xdotool({"mousemove", "21", "28"}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 800));
    EXPECT_TRUE(x.xdotool({"key", "Up"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 3000));
    EXPECT_GE(run.program().wait(15000), 0) << "the program did not end";

    std::ifstream file(run.dir().file("registry") + "/registry.txt");
    std::stringstream text;
    text << file.rdbuf();
    const std::string registry = text.str();
    // ID_FILE_NEW 0xE100 and ID_SERVER_REFRESH 0x8025, little-endian.
    const std::string standard = StoredButtons(registry, "KitToolBar-59392");
    const std::string objects = StoredButtons(registry, "KitToolBar-358");
    ASSERT_FALSE(standard.empty()) << registry.substr(0, 2000);
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(standard.find("00e10000"), std::string::npos) << standard;
    EXPECT_NE(standard.find("25800000"), std::string::npos) << standard;
    EXPECT_EQ(objects.find("25800000"), std::string::npos) << objects;
}

} // namespace
