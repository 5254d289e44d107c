// The clipboard through a real desktop: on an Xvfb display (when there is
// one on this machine), text copied by one program is pasted by another,
// both ways. The test program runs itself on an Xvfb server of its own in
// the roles of the two programs; without Xvfb the test is skipped.
#include "win/ScreenRun.h"
#include "win/Win.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const char kRoleVariable[] = "OSTREL_CLIPBOARD_ROLE";
const char kFromFirst[] = "copied by the first program \xC3\xA9";
const char kFromSecond[] = "copied by the second program \xC3\xBC";

std::string self()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

bool role(const char* name)
{
    const char* r = getenv(kRoleVariable);
    return r && !strcmp(r, name);
}

// Runs the display's events for a while (the other program may be asking
// for our clipboard meanwhile), or until `done` says so.
template <class Done> void runEvents(int milliseconds, Done done)
{
    UINT_PTR timer = SetTimer(nullptr, 0, 10, nullptr);
    DWORD start = GetTickCount();
    MSG msg;
    while (!done() && GetTickCount() - start < DWORD(milliseconds) && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(nullptr, timer);
}

pid_t spawnRole(const char* name, const char* filter)
{
    std::string roleSetting = std::string(kRoleVariable) + "=" + name;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (strncmp(*e, kRoleVariable, strlen(kRoleVariable)) != 0)
            env.push_back(*e);
    env.push_back(roleSetting);
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string program = self();
    std::string filterArg = std::string("--gtest_filter=") + filter;
    char* argv[] = {program.data(), filterArg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    return pid;
}

bool exitedWell(pid_t pid, int milliseconds)
{
    int status = 0;
    for (int waited = 0; waited < milliseconds; waited += 10) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        runEvents(10, [] { return false; });
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

void putText(const char* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(text) + 1);
    memcpy(GlobalLock(h), text, strlen(text) + 1);
    GlobalUnlock(h);
    SetClipboardData(CF_TEXT, h);
    ASSERT_TRUE(CloseClipboard());
}

std::string clipboardText()
{
    if (!OpenClipboard(nullptr))
        return "<not opened>";
    std::string text = "<no text>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

} // namespace

TEST(DesktopClipboard, TextCrossesBetweenProgramsOnXvfb)
{
    if (getenv(kRoleVariable))
        GTEST_SKIP() << "a helper run";
    if (win::testing::findProgram("Xvfb").empty())
        GTEST_SKIP() << "no Xvfb on this machine";
    win::testing::XvfbServer x;
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";
    win::testing::ChildProcess first({self(), "--gtest_filter=DesktopClipboardRoles.First"},
                                     x.programEnvironment({std::string(kRoleVariable) + "=first"}));
    ASSERT_TRUE(first.started());
    // Each of the two programs waits at most 20 s for the other.
    EXPECT_EQ(first.wait(60000), 0) << "the programs on " << x.display() << " did not exchange the text";
}

// The first program: copies, lets the second one paste, then pastes what the
// second one copied.
TEST(DesktopClipboardRoles, First)
{
    if (!role("first"))
        GTEST_SKIP() << "only run on Xvfb by DesktopClipboard.TextCrossesBetweenProgramsOnXvfb";
    putText(kFromFirst);
    pid_t second = spawnRole("second", "DesktopClipboardRoles.Second");
    ASSERT_GT(second, 0);
    // The second program pastes, copies its own text and tells us.
    std::string ready = std::string("/tmp/ostrel-clipboard-") + std::to_string(getpid());
    runEvents(20000, [&] { return access(ready.c_str(), F_OK) == 0; });
    EXPECT_EQ(access(ready.c_str(), F_OK), 0) << "the second program did not answer";
    EXPECT_EQ(clipboardText(), kFromSecond);
    std::ofstream(ready + ".done") << "done";
    EXPECT_TRUE(exitedWell(second, 20000));
    unlink(ready.c_str());
    unlink((ready + ".done").c_str());
}

TEST(DesktopClipboardRoles, Second)
{
    if (!role("second"))
        GTEST_SKIP() << "only run by DesktopClipboardRoles.First";
    std::string ready = std::string("/tmp/ostrel-clipboard-") + std::to_string(getppid());
    EXPECT_EQ(clipboardText(), kFromFirst);
    putText(kFromSecond);
    std::ofstream(ready) << "ready";
    // Serves the clipboard until the first program has pasted.
    runEvents(20000, [&] { return access((ready + ".done").c_str(), F_OK) == 0; });
}
