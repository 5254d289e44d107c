// ShellExecute: what it opens and what it refuses, and that the target
// reaches the opener as one argument; SHBrowseForFolder and item lists.
#include "DialogFixture.h"

#include "testsupport/TestSupport.h"
#include "win/Controls.h"
#include "win/Responder.h"
#include "win/Shell.h"
#include "win/ShellTesting.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace dlgtest;
using win::testing::ProgramRecorder;
using win::testing::Responder;
namespace inject = win::testing::inject;

namespace {

using Args = std::vector<std::string>;

INT_PTR Code(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

void Touch(const std::string& path, bool executable = false)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "x";
    chmod(path.c_str(), executable ? 0755 : 0644);
}

} // namespace

class ShellTest : public DialogTest {
protected:
    testsupport::TempDir dir;
};

TEST_F(ShellTest, ShellExecuteOpensAddressesAndExistingDocumentsOnly)
{
    Touch(dir.file("report.html"));
    Touch(dir.file("a b;rm -rf ~.txt"));
    Touch(dir.file("-rf"));
    Touch(dir.file("tool.sh"), true);
    Touch(dir.file("start.desktop"));
    std::filesystem::create_directories(dir.file("exports"));
    std::string cwd = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.path().c_str()), 0);

    struct Case {
        const char* verb;
        std::string file;
        const char* directory;
        INT_PTR code;  // 42 for success
        std::string opened;  // the one argument xdg-open gets
    } cases[] = {
        {"open", "https://example.org/a?b=c&d=e", nullptr, 42, "https://example.org/a?b=c&d=e"},
        {nullptr, "HTTP://Example.org", nullptr, 42, "HTTP://Example.org"},
        {"OPEN", "mailto:dba@example.org?subject=Hi", nullptr, 42, "mailto:dba@example.org?subject=Hi"},
        {"open", "file://" + dir.file("report.html"), nullptr, 42, "file://" + dir.file("report.html")},
        {"open", "file://localhost" + dir.file("report.html"), nullptr, 42, "file://localhost" + dir.file("report.html")},
        {"open", dir.file("a b;rm -rf ~.txt"), nullptr, 42, dir.file("a b;rm -rf ~.txt")},
        {"open", "report.html", dir.path().c_str(), 42, dir.file("report.html")},
        {"open", "-rf", nullptr, 42, "./-rf"},
        {"open", dir.file("exports"), nullptr, 42, dir.file("exports")},
        {"open", "file:///no/such/file.html", nullptr, SE_ERR_FNF, ""},
        {"open", "file://server/share/x.html", nullptr, SE_ERR_ACCESSDENIED, ""},
        {"open", "javascript:alert(1)", nullptr, SE_ERR_NOASSOC, ""},
        {"open", "ftp://example.org/x", nullptr, SE_ERR_NOASSOC, ""},
        {"open", dir.file("missing.html"), nullptr, SE_ERR_FNF, ""},
        {"open", "x.html", "/no/such/folder", SE_ERR_PNF, ""},
        {"open", dir.file("tool.sh"), nullptr, SE_ERR_ACCESSDENIED, ""},
        {"open", dir.file("start.desktop"), nullptr, SE_ERR_ACCESSDENIED, ""},
        {"print", dir.file("report.html"), nullptr, SE_ERR_NOASSOC, ""},
        {"open", "", nullptr, SE_ERR_FNF, ""},
    };
    for (const Case& c : cases) {
        ProgramRecorder programs;
        INT_PTR code = Code(ShellExecute(owner, c.verb, c.file.c_str(), "--ignored", c.directory, SW_SHOWNORMAL));
        if (c.code == 42) {
            EXPECT_GT(code, 32) << c.file;
            EXPECT_EQ(programs.runs(), (std::vector<Args>{{"xdg-open", c.opened}})) << c.file;
        } else {
            EXPECT_EQ(code, c.code) << c.file;
            EXPECT_TRUE(programs.runs().empty()) << c.file;
        }
    }
    ASSERT_EQ(chdir(cwd.c_str()), 0);

    // Without an opener there is nothing to open with.
    ProgramRecorder programs;
    programs.missing("xdg-open");
    EXPECT_EQ(Code(ShellExecute(owner, "open", "https://example.org/", nullptr, nullptr, SW_SHOW)), SE_ERR_NOASSOC);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_ASSOCIATION));
}

TEST_F(ShellTest, ShellExecuteExReportsThroughItsStructure)
{
    Touch(dir.file("notes.txt"));
    ProgramRecorder programs;
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = "notes.txt";
    info.lpDirectory = dir.path().c_str();
    EXPECT_TRUE(ShellExecuteEx(&info));
    EXPECT_GT(Code(info.hInstApp), 32);
    EXPECT_EQ(info.hProcess, nullptr);

    info.lpFile = "gone.txt";
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(Code(info.hInstApp), SE_ERR_FNF);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // An item list names the target instead.
    PIDLIST_ABSOLUTE pidl = ILCreateFromPath(dir.file("notes.txt").c_str());
    ASSERT_TRUE(pidl);
    info.fMask = SEE_MASK_IDLIST;
    info.lpIDList = pidl;
    info.lpFile = nullptr;
    EXPECT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(programs.runs().back(), (Args{"xdg-open", dir.file("notes.txt")}));
    ILFree(pidl);

    info.cbSize = 8;
    EXPECT_FALSE(ShellExecuteEx(&info));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

TEST_F(ShellTest, TheOpenerGetsTheTargetAsOneArgumentWithoutAShell)
{
    // A stand-in xdg-open on PATH that writes down the arguments it got.
    std::string bin = dir.file("bin");
    std::filesystem::create_directories(bin);
    std::string log = dir.file("opened.txt");
    {
        std::ofstream script(bin + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" << log << "'; done\n";
    }
    chmod((bin + "/xdg-open").c_str(), 0755);
    std::string target = dir.file("a $(touch pwned) b;`x`.txt");
    Touch(target);
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    INT_PTR code = Code(ShellExecute(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOW));
    setenv("PATH", saved.c_str(), 1);
    EXPECT_GT(code, 32);
    // The opener runs on its own: wait (bounded) for its note.
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i) {
        usleep(10000);
        text = testsupport::readFile(log);
    }
    EXPECT_EQ(text, "[" + target + "]\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST_F(ShellTest, TheFolderBrowserAnswersTheFolderChosenInItsList)
{
    for (const char* f : {"alpha/one", "beta/two", "beta/deeper/three"})
        Touch(dir.file(f));
    struct Seen {
        std::vector<std::string> selections;
        bool initialized = false;
        std::string start;
    } seen;
    seen.start = dir.path();
    char name[MAX_PATH] = {};
    BROWSEINFO bi{};
    bi.hwndOwner = owner;
    bi.pszDisplayName = name;
    bi.lpszTitle = "Choose the dump folder:";
    bi.ulFlags = BIF_RETURNONLYFSDIRS;
    bi.lParam = reinterpret_cast<LPARAM>(&seen);
    bi.lpfn = [](HWND hwnd, UINT msg, LPARAM lParam, LPARAM data) -> int {
        auto* s = reinterpret_cast<Seen*>(data);
        if (msg == BFFM_INITIALIZED) {
            s->initialized = true;
            SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(s->start.c_str()));
        } else if (msg == BFFM_SELCHANGED) {
            char path[MAX_PATH];
            SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path);
            s->selections.push_back(path);
        }
        return 0;
    };
    Responder answers;
    std::vector<std::string> rows;
    answers.drive([&](HWND dlg) {
        HWND list = GetDlgItem(dlg, 0x0460);
        LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[MAX_PATH];
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            rows.push_back(text);
        }
        win::testing::save_window_png(dlg, "folderbrowser.png");
        // beta, one below the folder looked at: down, down, in with a double click.
        inject::key(VK_DOWN);
        inject::key(VK_DOWN);
        RECT r;
        SendMessage(list, LB_GETITEMRECT, n - 1, reinterpret_cast<LPARAM>(&r));
        inject::double_click(list, POINT{r.left + 30, (r.top + r.bottom) / 2});
    });
    answers.drive([](HWND) { inject::key(VK_RETURN); });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&bi);
    ASSERT_TRUE(pidl);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_EQ(std::string(path), dir.file("beta"));
    EXPECT_STREQ(name, "beta");
    IMalloc* shellMemory = nullptr;
    ASSERT_EQ(SHGetMalloc(&shellMemory), S_OK);
    EXPECT_TRUE(shellMemory->DidAlloc(pidl));
    shellMemory->Free(pidl);
    shellMemory->Release();

    EXPECT_TRUE(seen.initialized);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[rows.size() - 2], "alpha");
    EXPECT_EQ(rows.back(), "beta");
    EXPECT_EQ(seen.selections.back(), dir.file("beta"));
    EXPECT_EQ(answers.records().at(0).name, "SHBrowseForFolder");
}

TEST_F(ShellTest, ATypedFolderIsValidatedThroughTheCallback)
{
    Touch(dir.file("target/x"));
    static std::vector<std::string> failures;
    failures.clear();
    std::string start = dir.path();
    BROWSEINFO bi{};
    bi.hwndOwner = owner;
    bi.ulFlags = BIF_EDITBOX | BIF_VALIDATE | BIF_STATUSTEXT;
    bi.pidlRoot = ILCreateFromPath(dir.path().c_str());
    bi.lParam = reinterpret_cast<LPARAM>(&start);
    bi.lpfn = [](HWND hwnd, UINT msg, LPARAM lParam, LPARAM data) -> int {
        if (msg == BFFM_INITIALIZED)
            SendMessage(hwnd, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(reinterpret_cast<std::string*>(data)->c_str()));
        if (msg == BFFM_VALIDATEFAILED) {
            failures.push_back(reinterpret_cast<const char*>(lParam));
            return 1;  // stay
        }
        return 0;
    };
    Responder answers;
    std::string firstRow;
    answers.drive([&](HWND dlg) {
        char text[MAX_PATH];
        SendDlgItemMessage(dlg, 0x0460, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        firstRow = text;
        SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, 0x0480)), TRUE);
        inject::type("nowhere");
        inject::key(VK_RETURN);
    });
    answers.drive([](HWND dlg) {
        SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, 0x0480)), TRUE);
        inject::type("target");
        inject::key(VK_RETURN);
    });
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolder(&bi);
    ASSERT_TRUE(pidl);
    char path[MAX_PATH];
    SHGetPathFromIDList(pidl, path);
    CoTaskMemFree(pidl);
    ILFree(const_cast<PIDLIST_ABSOLUTE>(bi.pidlRoot));
    EXPECT_EQ(std::string(path), dir.file("target"));
    EXPECT_EQ(failures, (std::vector<std::string>{"nowhere"}));
    EXPECT_EQ(firstRow, std::filesystem::path(dir.path()).filename().string()) << "nothing above the root";

    // Cancel answers no folder.
    bi.pidlRoot = nullptr;
    answers.press_escape();
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
    EXPECT_EQ(ILCreateFromPath("/no/such/folder"), nullptr);
}
