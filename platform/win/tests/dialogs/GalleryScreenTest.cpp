// The control gallery on a real X display: an Xvfb server of the test's
// own, the gallery program on it through Qt's xcb platform, and xdotool
// moving the pointer and pressing keys as a person would. Skipped where
// Xvfb or xdotool is not installed; every wait is bounded, and the server
// and the program are stopped whatever happens.
#include "data/GalleryIds.h"

#include "win/Dialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef GALLERY_PROGRAM
#error "GALLERY_PROGRAM names the gallery program"
#endif

namespace {

using Clock = std::chrono::steady_clock;

std::string Which(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

// A program of the test's, started with an argument vector (no shell) and
// stopped when the object goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool captureOutput,
          int keepFd = -1)
    {
        int out[2] = {-1, -1};
        if (captureOutput && pipe(out) != 0)
            return;
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const std::string& mine : env)
                replaced = replaced || entry.compare(0, entry.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
            if (!replaced)
                environment.push_back(entry);
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(captureOutput ? out[1] : null, 1);
            if (captureOutput) {
                close(out[0]);
                close(out[1]);
            }
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd && fd != null)
                    close(fd);
            execve(args[0], args.data(), envp.data());
            _exit(127);
        }
        if (captureOutput) {
            close(out[1]);
            m_out = out[0];
        }
    }
    ~Child() { stop(); }

    bool started() const { return m_pid > 0; }
    int output() const { return m_out; }

    // Waits for the exit at most `ms`; the exit code, or -1.
    int wait(int ms)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (m_pid > 0) {
            int status;
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (Clock::now() > end)
                return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            if (wait(2000) == -1 && m_pid > 0) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
                m_pid = -1;
            }
        }
        if (m_out >= 0) {
            close(m_out);
            m_out = -1;
        }
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

// One line of a child's output within `ms`; false at its end or on time out.
bool ReadLine(int fd, std::string& buffer, std::string& line, int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, left) <= 0)
            continue;
        char chunk[1024];
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return false;
        buffer.append(chunk, size_t(n));
    }
}

struct Rect {
    long left, top, right, bottom;
    long cx() const { return (left + right) / 2; }
    long cy() const { return (top + bottom) / 2; }
};

} // namespace

TEST(GalleryOnScreen, XdotoolDrivesTheGalleryOnAnXServer)
{
    std::string xvfb = Which("Xvfb"), xdotool = Which("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";

    // The server picks a free display and writes its number to our pipe.
    int displayPipe[2];
    ASSERT_EQ(pipe(displayPipe), 0);
    Child server({xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                  "tcp", "-noreset"},
                 {}, false, displayPipe[1]);
    close(displayPipe[1]);
    ASSERT_TRUE(server.started());
    std::string buffer, number;
    bool gotDisplay = ReadLine(displayPipe[0], buffer, number, 15000);
    close(displayPipe[0]);
    ASSERT_TRUE(gotDisplay) << "Xvfb did not report its display";
    const std::string display = ":" + number;

    const std::string shot = "gallery-on-screen.png";
    Child program({GALLERY_PROGRAM, "--screenshot", shot},
                  {"DISPLAY=" + display, "OSTREL_DISPLAY=screen", "QT_QPA_PLATFORM=xcb", "ASAN_OPTIONS=detect_leaks=0"},
                  true);
    ASSERT_TRUE(program.started());
    std::map<int, Rect> controls;
    std::string out, line;
    bool ready = false;
    while (!ready && ReadLine(program.output(), out, line, 30000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "control") {
            int id;
            Rect r;
            in >> id >> r.left >> r.top >> r.right >> r.bottom;
            controls[id] = r;
        }
        ready = word == "ready";
    }
    ASSERT_TRUE(ready) << "the gallery did not come up on " << display;

    auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), xdotool);
        Child run(args, {"DISPLAY=" + display}, false);
        EXPECT_EQ(run.wait(10000), 0) << args[1];
        // Time for the gallery to handle what the server delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    };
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
    while (ReadLine(program.output(), out, line, 15000)) {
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
