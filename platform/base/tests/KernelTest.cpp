#include "base/Kernel.h"
#include "base/Library.h"
#include "base/Path.h"
#include "base/String.h"

#include "testsupport/TestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using basetest::readFile;
using basetest::writeFile;

bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

TEST(Kernel, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {
        {10, 3, 2, 15},
        {5, 1, 2, 3},  // 2.5
        {-5, 1, 2, -3},
        {5, -1, 2, -3},
        {5, 1, -2, -3},
        {-5, -1, 2, 3},
        {-5, 1, -2, 3},
        {2, 1, 3, 1},  // 0.67
        {1, 1, 3, 0},  // 0.33
        {-1, 1, 3, 0},
        {100, 96, 72, 133},  // 133.33: points to pixels at 96 dpi
        {12, 96, 72, 16},
        {7, 3, 0, -1},  // division by zero
        {INT_MAX, 2, 2, INT_MAX},  // the product needs 64 bits
        {INT_MAX, 2, 1, -1},       // the result does not fit
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, -1, 1, -1},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {0, 5, -3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

TEST(Kernel, TempFileNamesAreUniqueAcrossThreads)
{
    testsupport::TempDir dir;
    const int kThreads = 4, kEach = 150;
    std::vector<std::vector<std::string>> names(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            char name[MAX_PATH];
            for (int i = 0; i < kEach; ++i)
                if (GetTempFileName(dir.path().c_str(), "ostrel", 0, name) != 0)
                    names[size_t(t)].push_back(name);
        });
    for (auto& t : threads)
        t.join();
    std::set<std::string> unique;
    for (const auto& list : names)
        for (const std::string& name : list) {
            unique.insert(name);
            EXPECT_EQ(name.rfind(dir.path() + "/ost", 0), 0u) << name;  // three characters of the prefix
            EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
            EXPECT_EQ(readFile(name), "");  // created, empty
        }
    EXPECT_EQ(unique.size(), size_t(kThreads * kEach));

    // A given number only makes the name up.
    char name[MAX_PATH];
    EXPECT_EQ(GetTempFileName(dir.path().c_str(), "AB", 0x1A2B, name), 0x1A2Bu);
    EXPECT_EQ(std::string(name), dir.path() + "/AB1A2B.TMP");
    EXPECT_FALSE(isFolder(name));
    EXPECT_EQ(GetTempFileName((dir.path() + "/missing").c_str(), "x", 0, name), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
}

TEST(Kernel, BuffersFollowTheWindowsConventions)
{
    // Each call answers the length when the text fits, and the size needed
    // with the terminator when it does not.
    ASSERT_TRUE(SetEnvironmentVariable("OSTREL_KERNEL_TEST", "value"));
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    struct Call {
        const char* what;
        std::function<DWORD(LPSTR, DWORD)> call;
        std::string expected;
    };
    const Call calls[] = {
        {"GetCurrentDirectory", [](LPSTR b, DWORD n) { return GetCurrentDirectory(n, b); }, cwd},
        {"GetEnvironmentVariable",
         [](LPSTR b, DWORD n) { return GetEnvironmentVariable("OSTREL_KERNEL_TEST", b, n); }, "value"},
        {"GetFullPathName", [](LPSTR b, DWORD n) { return GetFullPathName("x/../y.txt", n, b, nullptr); },
         std::string(cwd) + "/y.txt"},
        {"GetWindowsDirectory", [](LPSTR b, DWORD n) { return GetWindowsDirectory(b, n); },
         GetProgramFolder().str()},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        char small[3] = {'#', '#', '#'};
        EXPECT_EQ(c.call(small, sizeof small), c.expected.size() + 1);
        EXPECT_EQ(c.call(nullptr, 0), c.expected.size() + 1);
        std::vector<char> exact(c.expected.size() + 1);
        EXPECT_EQ(c.call(exact.data(), DWORD(exact.size())), c.expected.size());
        EXPECT_EQ(std::string(exact.data()), c.expected);
    }

    char temp[MAX_PATH];
    DWORD n = GetTempPath(sizeof temp, temp);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(temp[n - 1], '/');
    EXPECT_TRUE(isFolder(temp));
    EXPECT_TRUE(isFolder(GetProgramFolder().str()));
}

TEST(Kernel, FilesAndFoldersByName)
{
    testsupport::TempDir dir;
    std::string sub = dir.file("Sub");
    ASSERT_TRUE(CreateDirectory(sub.c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(sub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectory(dir.file("no/such/parent").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    std::string a = sub + "/a.txt", b = sub + "/b.txt";
    writeFile(a, "alpha");
    EXPECT_EQ(GetFileAttributes(sub.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(a.c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));
    writeFile(dir.file(".hidden"), "");
    EXPECT_EQ(GetFileAttributes(dir.file(".hidden").c_str()), DWORD(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributes(dir.file("missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(dir.file("missing/file").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // The program's own spelling of the path reaches the same file.
    EXPECT_EQ(GetFileAttributes((dir.path() + "\\SUB\\A.TXT").c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));

    // A read-only file cannot be deleted, as on Windows.
    ASSERT_TRUE(SetFileAttributes(a.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributes(a.c_str()), DWORD(FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(DeleteFile(a.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributes(a.c_str(), FILE_ATTRIBUTE_NORMAL));

    ASSERT_TRUE(CopyFile(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(readFile(b), "alpha");
    EXPECT_FALSE(CopyFile(a.c_str(), b.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    writeFile(a, "newer");
    EXPECT_TRUE(CopyFile(a.c_str(), b.c_str(), FALSE));
    EXPECT_EQ(readFile(b), "newer");
    EXPECT_FALSE(CopyFile(a.c_str(), a.c_str(), FALSE));  // would truncate its own source
    EXPECT_EQ(readFile(a), "newer");

    std::string c = sub + "/c.txt";
    EXPECT_FALSE(MoveFile(a.c_str(), b.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    writeFile(a, "moved");
    EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(readFile(b), "moved");
    EXPECT_TRUE(MoveFile(b.c_str(), c.c_str()));
    EXPECT_EQ(GetFileAttributes(b.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(MoveFile(b.c_str(), c.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // A move that only changes the case of the name, which NativePath would
    // otherwise resolve to the file itself.
    std::string upper = sub + "/C.TXT";
    EXPECT_TRUE(MoveFile(c.c_str(), upper.c_str()));
    EXPECT_EQ(GetFileAttributes(c.c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));  // still found without case
    EXPECT_TRUE(isFolder(sub) && readFile(upper) == "moved");
    c = upper;

    EXPECT_FALSE(RemoveDirectory(sub.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(DeleteFile(sub.c_str()));
    EXPECT_TRUE(DeleteFile(c.c_str()));
    EXPECT_FALSE(DeleteFile(c.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(RemoveDirectory(sub.c_str()));
}

TEST(Kernel, CurrentFolderAndFullPaths)
{
    testsupport::TempDir dir;
    char before[PATH_MAX];
    ASSERT_GT(GetCurrentDirectory(sizeof before, before), 0u);
    ASSERT_TRUE(SetCurrentDirectory(dir.path().c_str()));

    char full[PATH_MAX];
    LPSTR filePart = nullptr;
    char real[PATH_MAX];
    ASSERT_NE(realpath(dir.path().c_str(), real), nullptr);
    DWORD n = GetFullPathName("one/./two/../three.txt", sizeof full, full, &filePart);
    EXPECT_EQ(std::string(full), std::string(real) + "/one/three.txt");
    EXPECT_EQ(n, strlen(full));
    ASSERT_NE(filePart, nullptr);
    EXPECT_STREQ(filePart, "three.txt");
    GetFullPathName("/a/b/../../../c", sizeof full, full, nullptr);
    EXPECT_STREQ(full, "/c");

    EXPECT_FALSE(SetCurrentDirectory("no-such-folder"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(SetCurrentDirectory(before));
}

TEST(Kernel, SearchPathLooksThroughTheFoldersInOrder)
{
    testsupport::TempDir dir;
    std::string first = dir.file("first"), second = dir.file("second");
    CreateDirectory(first.c_str(), nullptr);
    CreateDirectory(second.c_str(), nullptr);
    writeFile(second + "/tool.cfg", "");
    writeFile(first + "/other.cfg", "");
    writeFile(second + "/other.cfg", "");

    std::string folders = first + ";" + second;
    char found[PATH_MAX];
    LPSTR filePart = nullptr;
    DWORD n = SearchPath(folders.c_str(), "tool", ".cfg", sizeof found, found, &filePart);
    EXPECT_EQ(std::string(found), second + "/tool.cfg");
    EXPECT_EQ(n, strlen(found));
    EXPECT_STREQ(filePart, "tool.cfg");
    SearchPath(folders.c_str(), "other.cfg", ".txt", sizeof found, found, nullptr);
    EXPECT_EQ(std::string(found), first + "/other.cfg");  // the first folder wins; the extension was not needed
    EXPECT_EQ(SearchPath(folders.c_str(), "missing", ".cfg", sizeof found, found, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    char small[4];
    EXPECT_EQ(SearchPath(folders.c_str(), "tool.cfg", nullptr, sizeof small, small, nullptr),
              second.size() + strlen("/tool.cfg") + 1);

    // Without folders: the program folder first.
    char program[PATH_MAX];
    GetModuleFileName(nullptr, program, sizeof program);
    std::string programName = PathFileName(program).str();
    ASSERT_GT(SearchPath(nullptr, programName.c_str(), nullptr, sizeof found, found, nullptr), 0u);
    EXPECT_STREQ(found, program);
}

TEST(Kernel, EnvironmentVariablesAndTheirExpansion)
{
    ASSERT_TRUE(SetEnvironmentVariable("OSTREL_K1", "one"));
    ASSERT_TRUE(SetEnvironmentVariable("OSTREL_EMPTY", ""));
    SetEnvironmentVariable("OSTREL_UNSET", nullptr);

    char buffer[64];
    EXPECT_EQ(GetEnvironmentVariable("OSTREL_EMPTY", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(GetEnvironmentVariable("OSTREL_UNSET", buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ENVVAR_NOT_FOUND));
    EXPECT_FALSE(SetEnvironmentVariable("BAD=NAME", "x"));

    struct Case {
        const char* source;
        const char* expanded;
    };
    const Case cases[] = {
        {"%OSTREL_K1%", "one"},
        {"a%OSTREL_K1%b%OSTREL_K1%c", "aonebonec"},
        {"[%OSTREL_EMPTY%]", "[]"},
        {"%OSTREL_UNSET%", "%OSTREL_UNSET%"},
        {"100% sure", "100% sure"},
        {"%%", "%%"},
        {"50%%OSTREL_K1%", "50%one"},
        {"", ""},
    };
    for (const Case& c : cases) {
        DWORD n = ExpandEnvironmentStrings(c.source, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.expanded) << c.source;
        EXPECT_EQ(n, strlen(c.expanded) + 1) << c.source;
    }
    strcpy(buffer, "untouched");
    EXPECT_EQ(ExpandEnvironmentStrings("%OSTREL_K1%%OSTREL_K1%", buffer, 4), 7u);
    EXPECT_STREQ(buffer, "untouched");
    SetEnvironmentVariable("OSTREL_K1", nullptr);
    SetEnvironmentVariable("OSTREL_EMPTY", nullptr);
}

namespace {
DWORD64 g_fakeNow = 0;
DWORD64 fakeClock() { return g_fakeNow; }
} // namespace

TEST(Kernel, TickCountFollowsTheInstalledClock)
{
    g_fakeNow = (DWORD64(1) << 32) + 5;
    SetTickSource(fakeClock);
    EXPECT_EQ(GetTickCount64(), g_fakeNow);
    EXPECT_EQ(GetTickCount(), 5u);  // wraps as after 49.7 days
    g_fakeNow += 1000;
    EXPECT_EQ(GetTickCount(), 1005u);
    SetTickSource(nullptr);

    ULONGLONG start = GetTickCount64();
    LARGE_INTEGER counterStart, counterEnd, frequency;
    ASSERT_TRUE(QueryPerformanceCounter(&counterStart));
    Sleep(20);
    ASSERT_TRUE(QueryPerformanceCounter(&counterEnd));
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_GE(GetTickCount64() - start, 20u);
    EXPECT_GE((counterEnd.QuadPart - counterStart.QuadPart) * 1000 / frequency.QuadPart, 20);
}

TEST(Kernel, TheSystemAnswersAsACurrentNt)
{
    OSVERSIONINFO info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, DWORD(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);

    OSVERSIONINFOEX ex = {};
    ex.dwOSVersionInfoSize = sizeof ex;
    ASSERT_TRUE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
    EXPECT_EQ(ex.dwMajorVersion, 10u);
    EXPECT_EQ(ex.wProductType, VER_NT_WORKSTATION);
    info.dwOSVersionInfoSize = 12;
    EXPECT_FALSE(GetVersionEx(&info));
    EXPECT_EQ(LOBYTE(LOWORD(GetVersion())), 10);
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);  // the NT family

    char name[256];
    DWORD size = sizeof name;
    ASSERT_TRUE(GetUserName(name, &size));
    EXPECT_EQ(size, strlen(name) + 1);  // with the terminator
    DWORD small = 1;
    EXPECT_FALSE(GetUserName(name, &small));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small, size);

    char computer[MAX_COMPUTERNAME_LENGTH + 1];
    size = sizeof computer;
    ASSERT_TRUE(GetComputerName(computer, &size));
    EXPECT_EQ(size, strlen(computer));  // without the terminator
    EXPECT_GT(size, 0u);
    EXPECT_LE(size, DWORD(MAX_COMPUTERNAME_LENGTH));
    EXPECT_EQ(CString(computer).MakeUpper(), CString(computer));
    small = 1;
    EXPECT_FALSE(GetComputerName(computer, &small));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
    EXPECT_EQ(small, size + 1);

    EXPECT_EQ(GetCurrentProcessId(), DWORD(getpid()));
    DWORD other = 0;
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, GetCurrentThreadId());

    char program[PATH_MAX];
    GetModuleFileName(nullptr, program, sizeof program);
    EXPECT_NE(std::string(GetCommandLine()).find(PathFileName(program).str()), std::string::npos);

    WSADATA data;
    EXPECT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
    EXPECT_EQ(WSACleanup(), 0);
}

TEST(Kernel, FormatMessageGivesTheErrorTexts)
{
    char text[256];
    DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_FILE_NOT_FOUND,
                            MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    EXPECT_STREQ(text, "The system cannot find the file specified.\r\n");
    EXPECT_EQ(n, strlen(text));

    LPSTR allocated = nullptr;
    n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_ACCESS_DENIED, 0,
                      reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "Access is denied.\r\n");
    EXPECT_EQ(LocalFree(allocated), nullptr);

    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, text, sizeof text, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MR_MID_NOT_FOUND));
    EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_FILE_NOT_FOUND, 0, text, 8, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));

    // Every code the platform sets has a text.
    for (DWORD code : {ERROR_SUCCESS, ERROR_PATH_NOT_FOUND, ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY,
                       ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_HANDLE_EOF, ERROR_FILE_EXISTS,
                       ERROR_INVALID_PARAMETER, ERROR_DISK_FULL, ERROR_INSUFFICIENT_BUFFER, ERROR_MOD_NOT_FOUND,
                       ERROR_PROC_NOT_FOUND, ERROR_DIR_NOT_EMPTY, ERROR_ALREADY_EXISTS, ERROR_MORE_DATA,
                       ERROR_NO_MORE_ITEMS, ERROR_KEY_DELETED, ERROR_CANTWRITE, ERROR_NO_UNICODE_TRANSLATION,
                       ERROR_INVALID_WINDOW_HANDLE, ERROR_RESOURCE_NAME_NOT_FOUND, ERROR_ENVVAR_NOT_FOUND,
                       ERROR_BUFFER_OVERFLOW, ERROR_DIRECTORY, ERROR_NOT_SAME_DEVICE})
        EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, text, sizeof text, nullptr), 10u)
            << code;
}

TEST(Kernel, DebugOutputGoesToStderrOnlyWhenAskedFor)
{
    unsetenv("OSTREL_DEBUG");
    testing::internal::CaptureStderr();
    OutputDebugString("silent\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("OSTREL_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    OutputDebugString("heard\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "heard\n");
    unsetenv("OSTREL_DEBUG");
}
