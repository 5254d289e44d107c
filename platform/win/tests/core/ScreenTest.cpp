// The sample window on a real X server: Xvfb, driven by xdotool. Runs only
// where both programs are installed; every wait is bounded.
#include "win/ScreenRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(Screen, TheSampleWindowTakesInputFromXdotool)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not start";

    win::testing::ChildProcess sample({OSTREL_SCREEN_SAMPLE, "screen-sample.png", "screen-xvfb.png"},
                                      x.programEnvironment(), true);
    ASSERT_TRUE(sample.started());
    // The first line starting with `prefix` within five seconds, or "".
    auto expect = [&](const char* prefix) {
        std::string line;
        return sample.readLineStartingWith(prefix, line, 5000) ? line : std::string();
    };
    std::string ready;
    ASSERT_TRUE(sample.readLineStartingWith("ready", ready, 10000)) << "the sample window did not come up";
    int px = 0, py = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d", &px, &py), 2);

    // A click in the panel arrives in its client coordinates.
    ASSERT_TRUE(x.xdotool({"mousemove", std::to_string(px + 42), std::to_string(py + 22), "click", "1"}));
    std::string click = expect("click");
    EXPECT_EQ(click, "click 40 20");  // inside the two-pixel client edge

    // Typed text comes as WM_CHAR.
    ASSERT_TRUE(x.xdotool({"type", "--delay", "30", "hi"}));
    EXPECT_EQ(expect("char"), "char 104");
    EXPECT_EQ(expect("char"), "char 105");

    // Dragging the caption moves the native window.
    int cx = px - 8 - 4 + 100;
    int cy = py - 8 - 23 + 10;
    ASSERT_TRUE(x.xdotool({"mousemove", std::to_string(cx), std::to_string(cy), "mousedown", "1", "mousemove",
                           std::to_string(cx + 30), std::to_string(cy + 20), "mousemove", std::to_string(cx + 60),
                           std::to_string(cy + 40), "mouseup", "1"}));
    EXPECT_EQ(expect("moved"), "moved 160 140");

    ASSERT_TRUE(x.xdotool({"type", "q"}));
    EXPECT_EQ(expect("bye"), "bye 0");
}
