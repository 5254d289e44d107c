// The control gallery on a real X display: an Xvfb server of the test's
// own, the gallery program on it through Qt's xcb platform, and xdotool
// moving the pointer and pressing keys as a person would. Skipped where
// Xvfb or xdotool is not installed; every wait is bounded, and the server
// and the program are stopped whatever happens.
#include "data/GalleryIds.h"

#include "win/Dialogs.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#ifndef GALLERY_PROGRAM
#error "GALLERY_PROGRAM names the gallery program"
#endif

namespace {

using Rect = win::testing::ScreenRect;

} // namespace

TEST(GalleryOnScreen, XdotoolDrivesTheGalleryOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1280x1024x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";

    const std::string shot = "gallery-on-screen.png";
    win::testing::ChildProcess program({GALLERY_PROGRAM, "--screenshot", shot},
                                       x.programEnvironment({"ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    std::map<int, Rect> controls;
    const bool ready = win::testing::readControlsUntilReady(program, controls, 30000);
    ASSERT_TRUE(ready) << "the gallery did not come up on " << x.display();
    std::string line;

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto click = [&](long x, long y, const char* button = "1") {
        tool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        tool({"click", button});
    };

    const Rect& edit = controls[IDC_G_EDIT];
    click(edit.cx(), edit.cy());
    tool({"key", "End"});
    tool({"type", "--delay", "40", " world"});
    const Rect& check = controls[IDC_G_CHECK];
    click(check.left + 6, check.cy());
    const Rect& list = controls[IDC_G_LIST];
    click(list.left + 12, list.top + 8);
    const Rect& droplist = controls[IDC_G_DROPLIST];
    click(droplist.cx(), droplist.cy());
    tool({"key", "Down", "Return"});
    const Rect& hscroll = controls[IDC_G_HSCROLL];
    click(hscroll.right - 6, hscroll.cy());
    const Rect& status = controls[IDC_G_STATUS];
    click(status.left + 20, status.cy(), "3");
    tool({"key", "Down", "Return"});
    tool({"key", "alt+e"});
    tool({"key", "Return"});
    const Rect& ok = controls[IDOK];
    click(ok.cx(), ok.cy());

    std::vector<std::string> events, states;
    while (program.readLine(line, 15000)) {
        if (line.rfind("event ", 0) == 0)
            events.push_back(line.substr(6));
        else if (line.rfind("state ", 0) == 0)
            states.push_back(line.substr(6));
    }
    program.wait(5000);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Check box", "list: Alpha", "combo: MariaDB", "scroll 3050: 1",
                                                "context: Copy", "menu: Copy"}));
    EXPECT_EQ(states, (std::vector<std::string>{"edit: Single line world", "check: 1", "radio two: 0", "list: Alpha",
                                                "combo: MariaDB", "scroll: 1"}));
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the gallery on screen";
}
