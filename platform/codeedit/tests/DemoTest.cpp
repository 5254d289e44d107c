// The demo scene, headless and on an X server: coloured SQL, line numbers,
// an open completion list and a function tip.
#include "EditorFixture.h"
#include "demo/DemoScene.h"

#include "win/ScreenRun.h"

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace cetest;

namespace {

using Demo = EditorTest;

TEST_F(Demo, ShowsTheSceneHeadless)
{
    const cedemo::Scene s = cedemo::BuildScene(30, 30, 820, 480);
    win::testing::pump_until_idle();
    ASSERT_TRUE(FindWindow("CodeEditList", nullptr));
    ASSERT_TRUE(FindWindow("CodeEditTip", "substr(string text, from integer, count integer)"));
    EXPECT_TRUE(desk->screenshot("codeedit-demo.png"));
    DestroyWindow(s.frame);
}

TEST_F(Demo, RunsOnAnXServer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "codeedit-demo-screen.png";
    ::unlink(shot.c_str());
    win::testing::ChildProcess program({CODEEDIT_DEMO_PROGRAM, CODEEDIT_LIBRARY_PATH},
                                       x.programEnvironment({"CODEEDIT_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::string line;
    long l = 0, t = 0, r = 0, b = 0;
    bool ready = false;
    while (!ready && program.readLine(line, 30000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "editor")
            in >> l >> t >> r >> b;
        ready = word == "ready";
    }
    ASSERT_TRUE(ready);
    // Esc closes the list; the typing goes into the text, which ends the demo.
    EXPECT_TRUE(x.xdotool({"key", "Escape"}, 200));
    EXPECT_TRUE(x.xdotool({"type", "--delay", "40", "name FROM quit"}, 300));
    EXPECT_TRUE(program.readLineStartingWith("done", line, 15000));
    EXPECT_EQ(program.wait(5000), 0);
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0);
}

} // namespace
