// The button gallery, headless (a screenshot to look at) and on a real X
// server driven by xdotool (a click on the check box, a held auto-repeat
// button, the menu button's menu).
#include "KitTest.h"

#include "BarsGallery.h"
#include "ButtonGallery.h"
#include "LookGallery.h"
#include "kit/SharedResources.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "res/BarsIds.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <map>
#include <sstream>

#ifndef GALLERY_PROGRAM
#error "GALLERY_PROGRAM names the gallery program"
#endif

using namespace kittest;

namespace {

class GalleryTest : public KitTest {};

TEST_F(GalleryTest, ButtonsHeadless)
{
    CButtonGallery gallery;
    ASSERT_TRUE(gallery.CreateGallery(20, 20));
    Pump();
    // The flat button hot, the 3-D one pressed, for the picture.
    win::testing::inject::move(gallery.Button(CButtonGallery::ID_FLAT)->GetSafeHwnd(), {10, 10});
    Pump();
    EXPECT_TRUE(gallery.Button(CButtonGallery::ID_FLAT)->IsHighlighted());
    EXPECT_TRUE(win::testing::save_window_png(gallery.GetSafeHwnd(), "toolkit-buttons.png"));
    gallery.DestroyWindow();
    Pump();
}

TEST_F(GalleryTest, ButtonsOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "toolkit-buttons-on-screen.png";
    win::testing::ChildProcess program({GALLERY_PROGRAM},
                                       x.programEnvironment({"GALLERY_SCREENSHOT=" + shot,
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::map<UINT, CPoint> centre;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "button") {
                UINT id;
                long l, t, r, b;
                in >> id >> l >> t >> r >> b;
                centre[id] = CPoint(int((l + r) / 2), int((t + b) / 2));
            }
        });
    ASSERT_TRUE(ready) << "the gallery did not come up on " << x.display();
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto moveTo = [&](UINT id) {
        EXPECT_TRUE(x.moveTo(centre[id].x, centre[id].y, 250));
    };

    // The check box goes off with a click.
    moveTo(CButtonGallery::ID_CHECK);
    tool({"click", "1"});
    ASSERT_TRUE(program.readLineStartingWith("check", line, 10000));
    EXPECT_EQ(line, "check " + std::to_string(CButtonGallery::ID_CHECK) + " 0");

    // A held auto-repeat button sends several commands (held long enough
    // for three on a busy machine too).
    moveTo(CButtonGallery::ID_REPEAT);
    tool({"mousedown", "1"});
    tool({"sleep", "1.5"});
    tool({"mouseup", "1"});
    int repeats = 0;
    while (program.readLineStartingWith("command", line, 2000) &&
           line == "command " + std::to_string(CButtonGallery::ID_REPEAT))
        ++repeats;
    EXPECT_GE(repeats, 3);

    // The menu button's menu, its second item chosen by keys.
    moveTo(CButtonGallery::ID_MENU);
    tool({"click", "1"});
    tool({"key", "Down", "Down", "Return"});
    bool menuCommand = line == "command " + std::to_string(CButtonGallery::ID_MENU);
    while (!menuCommand && program.readLineStartingWith("command", line, 5000))
        menuCommand = line == "command " + std::to_string(CButtonGallery::ID_MENU);
    EXPECT_TRUE(menuCommand);

    tool({"key", "alt+F4"});
    EXPECT_EQ(program.wait(15000), 0);
}

} // namespace

// Every operation of the three looks, one cell each, for the picture.
TEST_F(GalleryTest, LooksHeadless)
{
    kitShared.UpdateSysColors();
    kitShared.UpdateFonts();
    CLookGallery gallery;
    ASSERT_TRUE(gallery.CreateGallery(0, 0));
    Pump();
    EXPECT_TRUE(win::testing::save_window_png(gallery.GetSafeHwnd(), "toolkit-looks.png", true));
    gallery.DestroyWindow();
    Pump();
}

// The button family in the Office XP and visual-styles looks, for the picture.
TEST_F(GalleryTest, ButtonsInTheOtherLooksHeadless)
{
    kitShared.UpdateSysColors();
    const struct {
        const CRuntimeClass* look;
        const char* file;
    } looks[] = {{RUNTIME_CLASS(CKitVisualManagerXP), "toolkit-buttons-office-xp.png"},
                 {RUNTIME_CLASS(CKitWinXPVisualManager), "toolkit-buttons-visual-styles.png"}};
    for (const auto& l : looks) {
        CKitVisualManager::SetDefaultManager(l.look);
        CButtonGallery gallery;
        ASSERT_TRUE(gallery.CreateGallery(20, 20));
        Pump();
        win::testing::inject::move(gallery.Button(CButtonGallery::ID_FLAT)->GetSafeHwnd(), {10, 10});
        Pump();
        EXPECT_TRUE(win::testing::save_window_png(gallery.GetSafeHwnd(), l.file));
        gallery.DestroyWindow();
        Pump();
    }
    CKitVisualManager::SetDefaultManager(nullptr);
}

// -- the bars gallery -----------------------------------------------------------------

namespace {

TEST_F(GalleryTest, BarsInTheThreeLooksHeadless)
{
    auto* gallery = new CBarsGallery;
    ASSERT_TRUE(gallery->CreateGallery(20, 20));
    AfxGetApp()->m_pMainWnd = gallery;
    AfxGetApp()->OnIdle(0);
    Pump();
    // The bars share the top row and the status bar the bottom.
    EXPECT_EQ(gallery->BarCount(), 5);
    CRect first, second;
    gallery->Bar(0).GetWindowRect(first);
    gallery->Bar(1).GetWindowRect(second);
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(second.left, first.left);
    const std::vector<std::pair<const char*, const CRuntimeClass*>> looks = {
        {"classic", RUNTIME_CLASS(CKitVisualManager)},
        {"xp", RUNTIME_CLASS(CKitVisualManagerXP)},
        {"winxp", RUNTIME_CLASS(CKitWinXPVisualManager)}};
    for (const auto& [name, look] : looks) {
        CKitVisualManager::SetDefaultManager(look);
        gallery->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        Pump();
        EXPECT_TRUE(desk->screenshot(std::string("toolkit-bars-") + name + ".png"));
    }
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
    gallery->DestroyWindow();
    Pump();
}

TEST_F(GalleryTest, BarsOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "toolkit-bars-on-screen.png";
    win::testing::ChildProcess program({BARS_GALLERY_PROGRAM},
                                       x.programEnvironment({"GALLERY_SCREENSHOT=" + shot,
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::map<UINT, CPoint> centre;
    std::vector<CRect> bars;
    std::string line;
    const bool ready =
        win::testing::readUntilReady(program, 30000, [&](const std::string& word, std::istringstream& in) {
            if (word == "button") {
                UINT id;
                long cx, cy;
                in >> id >> cx >> cy;
                centre[id] = CPoint(int(cx), int(cy));
            } else if (word == "bar") {
                int i;
                long l, t, r, b;
                in >> i >> l >> t >> r >> b;
                bars.emplace_back(int(l), int(t), int(r), int(b));
            }
        });
    ASSERT_TRUE(ready) << "the bars gallery did not come up on " << x.display();
    ASSERT_EQ(bars.size(), 5u);
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };

    // A click on Save sends its command; Paste is greyed and sends none.
    EXPECT_TRUE(x.moveTo(centre[ID_BARS_PASTE].x, centre[ID_BARS_PASTE].y, 250));
    tool({"click", "1"});
    EXPECT_TRUE(x.moveTo(centre[ID_BARS_SAVE].x, centre[ID_BARS_SAVE].y, 250));
    tool({"click", "1"});
    ASSERT_TRUE(program.readLineStartingWith("command", line, 10000));
    EXPECT_EQ(line, "command " + std::to_string(ID_BARS_SAVE));

    // The navigation bar dragged by its gripper into the middle floats.
    const CRect& nav = bars[3];
    const int gx = nav.left + 3, gy = (nav.top + nav.bottom) / 2;
    EXPECT_TRUE(x.moveTo(gx, gy, 250));
    tool({"mousedown", "1"});
    for (int step = 1; step <= 6; ++step)
        EXPECT_TRUE(x.moveTo(gx + step * 20, gy + step * 35, 250));
    tool({"mouseup", "1"});
    tool({"sleep", "0.3"});

    tool({"key", "alt+F4"});
    std::map<int, std::string> sides;
    while (sides.size() < 5 && program.readLineStartingWith("docked", line, 10000)) {
        std::istringstream in(line);
        std::string word, side;
        int i;
        in >> word >> i >> side;
        sides[i] = side;
    }
    EXPECT_EQ(sides[0], "top");
    EXPECT_EQ(sides[3], "float");
    EXPECT_EQ(program.wait(15000), 0);
}

} // namespace
