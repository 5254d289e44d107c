// The sample window on a real X server: Xvfb, driven by xdotool. Runs only
// where both programs are installed; every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string Find(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = dir + "/" + program;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// A child process with its standard output readable line by line.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        m_fd = out[0];
    }
    ~Child()
    {
        stop();
        if (m_fd >= 0)
            close(m_fd);
    }

    bool running() const { return m_pid > 0; }

    // The next line, or "" after `ms` without one.
    std::string line(int ms)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            size_t nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                std::string l = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return l;
            }
            int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
            if (left <= 0)
                return std::string();
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, left) <= 0)
                continue;
            char buf[256];
            ssize_t n = read(m_fd, buf, sizeof buf);
            if (n <= 0)
                return std::string();
            m_buffer.append(buf, static_cast<size_t>(n));
        }
    }

    // The first line starting with `prefix` within `ms`.
    std::string expect(const std::string& prefix, int ms)
    {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            std::string l = line(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      until - std::chrono::steady_clock::now())
                                                      .count()));
            if (l.rfind(prefix, 0) == 0)
                return l;
        }
        return std::string();
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                return;
            }
            usleep(20000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_buffer;
};

std::vector<std::string> Environment(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0 || v.rfind("OSTREL_DISPLAY=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("OSTREL_DISPLAY=screen");
    return env;
}

bool RunTool(const std::string& program, std::vector<std::string> args, const std::vector<std::string>& env)
{
    args.insert(args.begin(), program);
    Child c(args, env);
    if (!c.running())
        return false;
    c.line(5000);  // ends when the program closes its output
    return true;
}

} // namespace

TEST(Screen, TheSampleWindowTakesInputFromXdotool)
{
    std::string xvfb = Find("Xvfb");
    std::string xdotool = Find("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";

    // Xvfb picks a free display itself and writes its number when ready.
    Child server({xvfb, "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, Environment(":0"));
    ASSERT_TRUE(server.running());
    std::string number = server.line(10000);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";
    std::string display = ":" + number;
    auto env = Environment(display);

    Child sample({OSTREL_SCREEN_SAMPLE, "screen-sample.png", "screen-xvfb.png"}, env);
    ASSERT_TRUE(sample.running());
    std::string ready = sample.expect("ready", 10000);
    ASSERT_FALSE(ready.empty()) << "the sample window did not come up";
    int px = 0, py = 0;
    ASSERT_EQ(std::sscanf(ready.c_str(), "ready %d %d", &px, &py), 2);

    // A click in the panel arrives in its client coordinates.
    ASSERT_TRUE(RunTool(xdotool, {"mousemove", std::to_string(px + 42), std::to_string(py + 22), "click", "1"}, env));
    std::string click = sample.expect("click", 5000);
    EXPECT_EQ(click, "click 40 20");  // inside the two-pixel client edge

    // Typed text comes as WM_CHAR.
    ASSERT_TRUE(RunTool(xdotool, {"type", "--delay", "30", "hi"}, env));
    EXPECT_EQ(sample.expect("char", 5000), "char 104");
    EXPECT_EQ(sample.expect("char", 5000), "char 105");

    // Dragging the caption moves the native window.
    int cx = px - 8 - 4 + 100;
    int cy = py - 8 - 23 + 10;
    ASSERT_TRUE(RunTool(xdotool,
                    {"mousemove", std::to_string(cx), std::to_string(cy), "mousedown", "1", "mousemove",
                     std::to_string(cx + 30), std::to_string(cy + 20), "mousemove", std::to_string(cx + 60),
                     std::to_string(cy + 40), "mouseup", "1"},
                    env));
    EXPECT_EQ(sample.expect("moved", 5000), "moved 160 140");

    ASSERT_TRUE(RunTool(xdotool, {"type", "q"}, env));
    EXPECT_EQ(sample.expect("bye", 5000), "bye 0");
}
