// The notes on a real X display: an Xvfb server of the test's own, the
// notes program (platform-mfc-notes) on it through Qt's xcb platform, and
// xdotool pressing keys and clicking as a person would: an accelerator, a
// dialog, Save, then File Exit. Skipped where Xvfb or xdotool is not
// installed; every wait is bounded, and the server and the program are
// stopped whatever happens.
#include "MfcTest.h"
#include "NotesDoc.h"

#include "testsupport/TestSupport.h"

#include <chrono>
#include <cstdlib>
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

#ifndef NOTES_PROGRAM
#error "NOTES_PROGRAM names the notes program"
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
// its environment plus `env`, its output readable when asked for; stopped
// when the object goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, bool captureOutput,
          int keepFd = -1)
    {
        int out[2] = {-1, -1};
        if (captureOutput && pipe(out) != 0)
            return;
        // The test's environment with `env` in place of the entries it names.
        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& mine : env)
                replaced = replaced || mine.compare(0, name.size(), name) == 0;
            if (!replaced)
                environment.push_back(entry);
        }
        environment.insert(environment.end(), env.begin(), env.end());
        std::vector<char*> args, envp;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0) {
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(captureOutput ? out[1] : null, 1);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd)
                    close(fd);
            execvpe(args[0], args.data(), envp.data());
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

    // The exit code within `ms`, or -1.
    int wait(int ms)
    {
        auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (m_pid > 0) {
            int status;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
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
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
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

class NotesOnScreen : public mfctest::MfcTest {};

} // namespace

TEST_F(NotesOnScreen, XdotoolEditsSavesAndQuitsTheNotesOnAnXServer)
{
    std::string xvfb = Which("Xvfb"), xdotool = Which("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";

    // The notes the program opens, written by the document class itself.
    testsupport::TempDir dir;
    const std::string path = dir.file("screen.notes");
    {
        CNotesDoc notes;
        ASSERT_TRUE(notes.OnNewDocument());
        notes.AddLine("First");
        ASSERT_TRUE(notes.OnSaveDocument(path.c_str()));
    }

    // The server picks a free display and writes its number to our pipe.
    int displayPipe[2];
    ASSERT_EQ(pipe(displayPipe), 0);
    Child server({xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "1024x768x24", "-nolisten",
                  "tcp", "-noreset"},
                 {}, false, displayPipe[1]);
    close(displayPipe[1]);
    ASSERT_TRUE(server.started());
    std::string buffer, number;
    bool gotDisplay = ReadLine(displayPipe[0], buffer, number, 15000);
    close(displayPipe[0]);
    ASSERT_TRUE(gotDisplay) << "Xvfb did not report its display";
    const std::string display = ":" + number;

    const std::string shot = "notes-on-screen.png";
    ::unlink(shot.c_str());
    Child program({NOTES_PROGRAM, path},
                  {"DISPLAY=" + display, "OSTREL_DISPLAY=screen", "QT_QPA_PLATFORM=xcb", "NOTES_SCREENSHOT=" + shot,
                   "ASAN_OPTIONS=detect_leaks=0"},
                  true);
    ASSERT_TRUE(program.started());
    long viewX = 0, viewY = 0;
    std::string out, line;
    bool ready = false;
    while (!ready && ReadLine(program.output(), out, line, 30000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "view") {
            long l, t, r, b;
            in >> l >> t >> r >> b;
            viewX = (l + r) / 2;
            viewY = (t + b) / 2;
        }
        ready = word == "ready";
    }
    ASSERT_TRUE(ready) << "the notes did not come up on " << display;

    auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), xdotool);
        Child run(args, {"DISPLAY=" + display}, false);
        EXPECT_EQ(run.wait(10000), 0) << args[1];
        // Time for the program to handle what the server delivered.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    };
    tool({"mousemove", "--sync", std::to_string(viewX), std::to_string(viewY)});
    tool({"click", "1"});
    tool({"key", "ctrl+l"});  // Edit, Add Line
    tool({"key", "F7"});      // Tools, Page Settings: the heading selected
    tool({"type", "--delay", "40", "Typed on screen"});
    tool({"key", "Return"});
    tool({"key", "ctrl+s"});  // saved under its own name, no dialog
    tool({"key", "alt+f"});
    tool({"key", "x"});       // File, Exit

    std::string title;
    while (ReadLine(program.output(), out, line, 15000))
        if (line.rfind("title ", 0) == 0)
            title = line.substr(6);
    EXPECT_EQ(program.wait(5000), 0);
    EXPECT_EQ(title, "screen.notes - Notes");
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0) << "the screenshot of the notes on screen";

    CNotesDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(path.c_str()));
    EXPECT_EQ(saved.Layout().heading, "Typed on screen");
    ASSERT_EQ(saved.Lines().GetSize(), 2);
    EXPECT_EQ(saved.Lines()[0], "First");
    EXPECT_EQ(saved.Lines()[1], "Line 2");
}
