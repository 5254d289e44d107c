#include "shell/Programs.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shell {

namespace {

std::mutex runnerLock;
ProgramRunner& Runner()
{
    static ProgramRunner runner;
    return runner;
}

// The child's side, between fork and exec: only calls that are safe there.
[[noreturn]] void ExecChild(const char* path, char* const* argv, int out, int report, bool detach)
{
    int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        dup2(null, 2);
        if (out < 0)
            dup2(null, 1);
    }
    if (out >= 0)
        dup2(out, 1);
    if (detach)
        setsid();
    execv(path, argv);
    int error = errno;
    [[maybe_unused]] ssize_t n = write(report, &error, sizeof error);
    _exit(127);
}

// Whether the exec succeeded: the report pipe closes on exec and carries an
// errno when the exec failed.
bool ExecSucceeded(int report)
{
    int error = 0;
    ssize_t n;
    do {
        n = read(report, &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report);
    return n == 0;
}

ProgramResult Run(const std::vector<std::string>& args, bool detach, unsigned timeoutMs)
{
    ProgramResult result;
    if (args.empty())
        return result;
    std::string path = args[0].find('/') == std::string::npos ? FindProgram(args[0]) : args[0];
    if (path.empty())
        return result;
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return result;
    int output[2] = {-1, -1};
    if (!detach && pipe2(output, O_CLOEXEC) != 0) {
        close(report[0]);
        close(report[1]);
        return result;
    }
    pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {report[0], report[1], output[0], output[1]})
            if (fd >= 0)
                close(fd);
        return result;
    }
    if (pid == 0)
        ExecChild(path.c_str(), argv.data(), detach ? -1 : output[1], report[1], detach);
    close(report[1]);
    if (output[1] >= 0)
        close(output[1]);
    result.started = ExecSucceeded(report[0]);

    if (detach) {
        // The program may run long after the call: someone must reap it.
        std::thread([pid] {
            int status;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
        return result;
    }

    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool killed = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{output[0], POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[4096];
        ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.output.append(buffer, size_t(n));
    }
    close(output[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!killed && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

} // namespace

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir[0] != '/')
            continue;  // a relative PATH entry would depend on the current folder
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::string();
}

ProgramResult RunProgram(const std::vector<std::string>& argv, bool detach, unsigned timeoutMs)
{
    ProgramRunner runner;
    {
        std::lock_guard<std::mutex> guard(runnerLock);
        runner = Runner();
    }
    if (runner)
        return runner(argv, detach);
    return Run(argv, detach, timeoutMs);
}

void SetProgramRunner(ProgramRunner runner)
{
    std::lock_guard<std::mutex> guard(runnerLock);
    Runner() = std::move(runner);
}

} // namespace shell
