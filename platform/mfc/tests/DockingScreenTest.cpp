// The docking fixture on a real X display: an Xvfb server of the test's
// own, the docking program (platform-mfc-docking) on it, and xdotool
// dragging a bar off its row by the gripper, as a person would, and back.
// Skipped where Xvfb or xdotool is not installed; every wait is bounded.
#include "MfcTest.h"

#include "win/ScreenRun.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#ifndef DOCKING_PROGRAM
#error "DOCKING_PROGRAM names the docking program"
#endif

namespace {

struct BarLine {
    std::string state;
    long l = 0, t = 0, r = 0, b = 0;
};

// Reads "bar <name> <state> l t r b" lines into bars until `until` is met
// or the time runs out.
bool ReadBars(win::testing::ChildProcess& program, std::map<std::string, BarLine>& bars,
              const std::function<bool(const std::string& line)>& until, int ms)
{
    std::string line;
    while (program.readLine(line, ms)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "bar") {
            std::string name;
            BarLine bar;
            in >> name >> bar.state >> bar.l >> bar.t >> bar.r >> bar.b;
            bars[name] = bar;
        }
        if (until(line))
            return true;
    }
    return false;
}

class DockingOnScreen : public mfctest::MfcTest {};

} // namespace

TEST_F(DockingOnScreen, XdotoolDragsABarOffByItsGripperAndDocksItBack)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";

    const std::string shot = "docking-on-screen";
    for (int i = 1; i <= 2; ++i)
        ::unlink((shot + "-" + std::to_string(i) + ".png").c_str());
    win::testing::ChildProcess program({DOCKING_PROGRAM},
                                       x.programEnvironment({"DOCKING_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    std::map<std::string, BarLine> bars;
    ASSERT_TRUE(ReadBars(program, bars, [](const std::string& l) { return l == "ready"; }, 30000))
        << "the docking program did not come up on " << x.display();
    const BarLine docked = bars["Alpha"];
    ASSERT_EQ(docked.state, "docked");

    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 150)) << args[0]; };
    auto drag = [&](long fx, long fy, long tx, long ty) {
        tool({"mousemove", "--sync", std::to_string(fx), std::to_string(fy)});
        tool({"mousedown", "1"});
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            tool({"mousemove", "--sync", std::to_string(fx + (tx - fx) * i / steps),
                  std::to_string(fy + (ty - fy) * i / steps)});
        tool({"mouseup", "1"});
    };

    // Off its row by the gripper, into the middle of the pane: floating.
    drag(docked.l + 3, docked.t + 8, docked.l + 260, docked.t + 220);
    ASSERT_TRUE(ReadBars(program, bars, [&](const std::string&) { return bars["Alpha"].state == "floating"; }, 10000))
        << "Alpha did not float";
    const BarLine floating = bars["Alpha"];
    // Floating, it has no gripper.
    EXPECT_EQ(floating.r - floating.l, docked.r - docked.l - (AFX_CX_BORDER_GRIPPER * 2 + AFX_CX_GRIPPER));
    EXPECT_EQ(floating.b - floating.t, docked.b - docked.t);

    // Back by its body to where it stood: docked in its row again.
    drag(floating.l + 10, floating.t + 10, docked.l + 10, docked.t + 10);
    ASSERT_TRUE(ReadBars(program, bars, [&](const std::string&) { return bars["Alpha"].state == "docked"; }, 10000))
        << "Alpha did not dock again";
    const BarLine back = bars["Alpha"];
    EXPECT_EQ(back.l, docked.l);
    EXPECT_EQ(back.t, docked.t);
    EXPECT_EQ(back.r, docked.r);
    EXPECT_EQ(back.b, docked.b);

    program.stop();
    struct stat st;
    EXPECT_EQ(stat((shot + "-1.png").c_str(), &st), 0) << "the screenshot with the bar floating";
    EXPECT_EQ(stat((shot + "-2.png").c_str(), &st), 0) << "the screenshot with the bar docked back";
}
