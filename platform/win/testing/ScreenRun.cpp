#include "win/ScreenRun.h"

#include "win/Win.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace win::testing {

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point end)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// One line from `fd` within `ms`, `buffer` keeping what was read past it.
bool readLineFrom(int fd, std::string& buffer, std::string& line, int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        size_t nl = buffer.find('\n');
        if (nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        int left = millisecondsLeft(end);
        if (fd < 0 || left <= 0)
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

// The test's environment with `env` in place of the entries it names.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& env)
{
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
    return environment;
}

} // namespace

std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           bool captureOutput, int keepFd)
{
    if (argv.empty())
        return;
    int out[2] = {-1, -1};
    if (captureOutput && pipe(out) != 0)
        return;
    // Everything the child needs is built before fork: after it, in a test
    // program with threads of its own, only plain system calls are safe.
    std::vector<std::string> environment = mergedEnvironment(env);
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
        if (m_pid > 0)
            m_out = out[0];
        else
            close(out[0]);
    }
}

ChildProcess::~ChildProcess() { stop(); }

bool ChildProcess::readLine(std::string& line, int ms) { return readLineFrom(m_out, m_buffer, line, ms); }

bool ChildProcess::readLineStartingWith(const std::string& prefix, std::string& line, int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (readLine(line, millisecondsLeft(end)))
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

int ChildProcess::wait(int ms)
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

void ChildProcess::stop()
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

bool XvfbServer::available() { return !findProgram("Xvfb").empty() && !findProgram("xdotool").empty(); }

XvfbServer::XvfbServer(const std::string& screen)
    : m_xdotool(findProgram("xdotool"))
{
    std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty())
        return;
    // The server writes the number of the display it picked to our pipe
    // once it accepts clients.
    int displayPipe[2];
    if (pipe(displayPipe) != 0)
        return;
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{xvfb, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", screen,
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, false, displayPipe[1]);
    close(displayPipe[1]);
    std::string buffer, number;
    if (m_server->started() && readLineFrom(displayPipe[0], buffer, number, 15000) && !number.empty())
        m_display = ":" + number;
    close(displayPipe[0]);
}

std::vector<std::string> XvfbServer::programEnvironment(const std::vector<std::string>& extra) const
{
    std::vector<std::string> env{"DISPLAY=" + m_display, "OSTREL_DISPLAY=screen", "QT_QPA_PLATFORM=xcb"};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

bool XvfbServer::xdotool(const std::vector<std::string>& args, int settleMs) const
{
    std::vector<std::string> argv{m_xdotool};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess run(argv, {"DISPLAY=" + m_display});
    bool ok = !m_xdotool.empty() && run.wait(10000) == 0;
    if (settleMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    return ok;
}

bool XvfbServer::moveTo(long x, long y, int settleMs) const
{
    return xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)}, settleMs);
}

bool XvfbServer::client(const std::vector<std::string>& argv, std::string* output) const
{
    if (argv.empty() || findProgram(argv[0]).empty())
        return false;
    std::vector<std::string> full = argv;
    full[0] = findProgram(argv[0]);
    ChildProcess run(full, {"DISPLAY=" + m_display}, output != nullptr);
    if (output) {
        output->clear();
        std::string line;
        while (run.readLine(line, 10000))
            *output += line + "\n";
    }
    return run.wait(10000) == 0;
}

// -- fixture programs and the tests that read them --------------------------------------

void drainDialog(HWND dialog)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

void printControls(HWND parent)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        std::printf("control %d %ld %ld %ld %ld\n", GetDlgCtrlID(c), static_cast<long>(r.left),
                    static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
    }
    std::fflush(stdout);
}

bool readUntilReady(ChildProcess& program, int ms,
                    const std::function<void(const std::string& word, std::istringstream& rest)>& each)
{
    std::string line;
    while (program.readLine(line, ms)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "ready")
            return true;
        if (each)
            each(word, in);
    }
    return false;
}

bool readControlsUntilReady(ChildProcess& program, std::map<int, ScreenRect>& controls, int ms,
                            const std::function<void(const std::string& word, std::istringstream& rest)>& other)
{
    return readUntilReady(program, ms, [&](const std::string& word, std::istringstream& in) {
        if (word == "control") {
            int id = 0;
            ScreenRect r;
            in >> id >> r.left >> r.top >> r.right >> r.bottom;
            controls[id] = r;
        } else if (other) {
            other(word, in);
        }
    });
}

} // namespace win::testing
