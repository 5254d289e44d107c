// On-screen test runs: an Xvfb server of the test's own on a display nobody
// else uses, a program of ours started on it with an environment of the
// test's choosing, its output read line by line with a time limit, and
// xdotool pressing keys and moving the pointer as a person would. Every
// wait is bounded, and the server and the programs are stopped when their
// objects go, whatever the test's outcome.
//
//   if (!win::testing::XvfbServer::available())
//       GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
//   win::testing::XvfbServer x("1024x768x24");
//   ASSERT_TRUE(x.running());
//   win::testing::ChildProcess program({SAMPLE_PROGRAM}, x.programEnvironment(), true);
//   std::string line;
//   ASSERT_TRUE(program.readLineStartingWith("ready", line, 30000));
//   EXPECT_TRUE(x.xdotool({"key", "alt+f"}));
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

#include "base/Types.h"

namespace win::testing {

// The full name of `name` along PATH, or "" where it is not installed.
std::string findProgram(const std::string& name);

// A program started with an argument vector (no shell) and the test's
// environment, with `env` ("NAME=value") in place of the entries it names.
// Standard input is /dev/null; standard output goes to a pipe the test
// reads when `captureOutput`, else to /dev/null; standard error stays the
// test's, so that a failing program's complaints reach the test log. The
// destructor stops the program (SIGTERM, then SIGKILL after two seconds).
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                 bool captureOutput = false, int keepFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }

    // The next line of its output within `ms`; false at the end of the
    // output or when the time is up.
    bool readLine(std::string& line, int ms);
    // The next line that starts with `prefix` within `ms`, the lines before
    // it passed over.
    bool readLineStartingWith(const std::string& prefix, std::string& line, int ms);

    // Its exit code once it has ended, waiting at most `ms`; -1 when it is
    // still running, ended by a signal, or never started.
    int wait(int ms);
    void stop();

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

// An Xvfb server that picks a free display itself (-displayfd), so that
// test programs running side by side never share one.
class XvfbServer {
public:
    // Xvfb and xdotool are both installed: an on-screen test can run.
    static bool available();

    // `screen` is WIDTHxHEIGHTxDEPTH of its one screen.
    explicit XvfbServer(const std::string& screen = "1024x768x24");

    // The server came up and said which display it serves.
    bool running() const { return !m_display.empty(); }
    // ":N"
    const std::string& display() const { return m_display; }

    // What a program of ours needs to show its windows on this server
    // (DISPLAY, the window system's screen mode, Qt's xcb platform), with
    // `extra` after it.
    std::vector<std::string> programEnvironment(const std::vector<std::string>& extra = {}) const;

    // Runs xdotool with `args` against this server; true when it ended well
    // within ten seconds. Then waits `settleMs` more, time for the program
    // under test to handle what the server delivered.
    bool xdotool(const std::vector<std::string>& args, int settleMs = 0) const;
    // The pointer moved to screen point (x, y), xdotool waiting until it is
    // there, then `settleMs` more.
    bool moveTo(long x, long y, int settleMs = 0) const;

    // Runs another X client (setxkbmap, xprop...) against this server, its
    // output in `output` when given; true when it ended well within ten
    // seconds.
    bool client(const std::vector<std::string>& argv, std::string* output = nullptr) const;

private:
    std::string m_xdotool;
    std::string m_display;
    std::unique_ptr<ChildProcess> m_server;
};

// -- the fixture programs' side of a run ------------------------------------------------
// A fixture program tells the test where its controls are, one line each:
// "control <id> <left> <top> <right> <bottom>" in screen coordinates, then
// lines of its own, then "ready".
//
// Dispatches what is queued for a dialog, IsDialogMessage first, so that it
// is shown and painted before anyone is told where to click.
void drainDialog(HWND dialog);
// Prints a "control" line for each child window of `parent`.
void printControls(HWND parent);

// -- the test's side -----------------------------------------------------------------------
struct ScreenRect {
    long left = 0, top = 0, right = 0, bottom = 0;
    long cx() const { return (left + right) / 2; }
    long cy() const { return (top + bottom) / 2; }
};

// Reads the program's lines up to "ready" (each within `ms`), every other
// line to `each` with its first word and the rest. False when the output
// ended or the time ran out before "ready".
bool readUntilReady(ChildProcess& program, int ms,
                    const std::function<void(const std::string& word, std::istringstream& rest)>& each = {});

// Reads the program's lines up to "ready" (each within `ms`): the
// "control" lines into `controls`, every other line to `other` with its
// first word and the rest. False when the output ended or the time ran out
// before "ready".
bool readControlsUntilReady(ChildProcess& program, std::map<int, ScreenRect>& controls, int ms,
                            const std::function<void(const std::string& word, std::istringstream& rest)>& other = {});

} // namespace win::testing
