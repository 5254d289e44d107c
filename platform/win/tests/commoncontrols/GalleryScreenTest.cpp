// The common controls gallery on a real X display: an Xvfb server of the
// test's own, the gallery program on it through Qt's xcb platform, and
// xdotool clicking and pressing keys as a person would. Skipped where Xvfb
// or xdotool is not installed; every wait is bounded.
#include "data/CommonControlsIds.h"

#include "win/Dialogs.h"
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#ifndef CC_GALLERY_PROGRAM
#error "CC_GALLERY_PROGRAM names the gallery program"
#endif

namespace {

using Rect = win::testing::ScreenRect;

} // namespace

TEST(CommonControlsGalleryOnScreen, XdotoolDrivesTheControlsOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";

    const std::string shot = "commoncontrols-on-screen.png";
    win::testing::ChildProcess program({CC_GALLERY_PROGRAM, "--screenshot", shot},
                                       x.programEnvironment({"ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    std::map<int, Rect> controls;
    std::map<int, std::pair<long, long>> dates;
    const bool ready = win::testing::readControlsUntilReady(program, controls, 30000,
                                                            [&](const std::string& word, std::istringstream& in) {
        if (word == "date") {
            int d;
            long px, py;
            in >> d >> px >> py;
            dates[d] = {px, py};
        }
    });
    ASSERT_TRUE(ready) << "the gallery did not come up on " << x.display();
    std::string line;

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto click = [&](long px, long py) {
        tool({"mousemove", "--sync", std::to_string(px), std::to_string(py)});
        tool({"click", "1"});
    };

    const Rect& step = controls[IDC_CC_STEP];
    click(step.cx(), step.cy());
    const Rect& spin = controls[IDC_CC_SPIN];
    click(spin.cx(), spin.top + 3);
    click(dates[22].first, dates[22].second);
    const Rect& date = controls[IDC_CC_DATE];
    click(date.left + 8, date.cy());
    tool({"key", "F4"});
    tool({"key", "Right", "Return"});
    // The button drops the calendar; a click on a day in it takes that day.
    click(date.right - 6, date.cy());
    ASSERT_TRUE(program.readLineStartingWith("dropped", line, 15000));
    ASSERT_TRUE(program.readLineStartingWith("dropped", line, 15000)) << "the second drop-down";
    {
        std::istringstream in(line.substr(8));
        long px = -1, py = -1;
        in >> px >> py;
        ASSERT_GE(px, 0) << line;
        click(px, py);
    }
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
    EXPECT_EQ(events, (std::vector<std::string>{"progress: 40", "spin: 6",
                                                "calendar: 2026-12-22", "date: 2026-12-16", "date: 2026-12-20"}));
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[1], "spin: 6");
    EXPECT_EQ(states[2], "date: 2026-12-20");
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the gallery on screen";
}

TEST(CommonControlsGalleryOnScreen, ALayeredWindowHandsItsOpacityToTheDesktop)
{
    using win::testing::XvfbServer;
    const std::string xprop = win::testing::findProgram("xprop");
    const std::string xdotool = win::testing::findProgram("xdotool");
    if (!XvfbServer::available() || xprop.empty())
        GTEST_SKIP() << "Xvfb, xdotool and xprop are needed for the on-screen run";
    XvfbServer x("800x600x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({CC_GALLERY_PROGRAM, "--layered"},
                                       x.programEnvironment({"ASAN_OPTIONS=detect_leaks=0"}), true);
    std::string line;
    ASSERT_TRUE(program.readLineStartingWith("layered", line, 30000));
    ASSERT_TRUE(program.readLineStartingWith("ready", line, 30000));
    // The X window of the layered one, and the opacity the compositor reads.
    std::string id;
    for (int attempt = 0; attempt < 20 && id.empty(); ++attempt) {
        win::testing::ChildProcess search({xdotool, "search", "--name", "Layered sample"}, x.programEnvironment(), true);
        search.readLine(id, 5000);
        search.wait(5000);
        if (id.empty())
            x.xdotool({"sleep", "0.1"});
    }
    ASSERT_FALSE(id.empty()) << "no X window is called Layered sample";
    std::string opacity;
    win::testing::ChildProcess prop({xprop, "-id", id, "_NET_WM_WINDOW_OPACITY"}, x.programEnvironment(), true);
    ASSERT_TRUE(prop.readLine(opacity, 5000));
    prop.wait(5000);
    // Half of 0xFFFFFFFF: 128 of 255.
    const size_t eq = opacity.find('=');
    ASSERT_NE(eq, std::string::npos) << opacity;
    const double value = std::stod(opacity.substr(eq + 1));
    EXPECT_NEAR(value / 4294967295.0, 128.0 / 255.0, 0.01) << opacity;
}
