// The help viewer: HtmlHelp and WinHelp open the installed help pages by
// topic, context number and control, unknown topics show the contents, and
// every page of the contents is there with working links.
#include "MfcTest.h"

#include "win/HtmlRender.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace mfctest;

namespace {

#ifndef OSTREL_PROGRAM_FOLDER
#error "OSTREL_PROGRAM_FOLDER names the folder the help pages are installed in"
#endif
#ifndef HTMLVIEW_PROGRAM
#error "HTMLVIEW_PROGRAM names the HTML view program"
#endif

// As the program writes it: the installation folder, then the file and topic.
std::string HelpPath(const std::string& topic = "")
{
    return std::string(OSTREL_PROGRAM_FOLDER) + "\\ostrel.chm" + (topic.empty() ? "" : "::/" + topic);
}

std::string EndOf(const CString& s, size_t n)
{
    const std::string t = s.GetString();
    return t.size() > n ? t.substr(t.size() - n) : t;
}

class HelpViewer : public MfcTest {
protected:
    void TearDown() override
    {
        HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
        Pump();
        MfcTest::TearDown();
    }
    std::string shown() { return std::string(HelpViewerLocation().GetString()); }
    std::string title()
    {
        char buf[256] = "";
        ::GetWindowText(HelpViewerWindow(), buf, sizeof buf);
        return buf;
    }
};

TEST_F(HelpViewer, OpensANamedTopic)
{
    HWND viewer = HtmlHelp(nullptr, HelpPath("metadata_view.htm").c_str(), HH_DISPLAY_TOPIC, 0);
    ASSERT_TRUE(viewer);
    Pump();
    EXPECT_TRUE(::IsWindowVisible(viewer));
    EXPECT_EQ(EndOf(shown().c_str(), 23), "/help/metadata_view.htm");
    EXPECT_EQ(title(), "Ostrel Help - Metadata");
    // The contents list marks the page shown.
    HWND contents = ::FindWindowEx(viewer, nullptr, "ListBox", nullptr);
    ASSERT_TRUE(contents);
    const int sel = int(::SendMessage(contents, LB_GETCURSEL, 0, 0));
    char item[64] = "";
    ::SendMessage(contents, LB_GETTEXT, WPARAM(sel), reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Metadata");
    desk->screenshot("help-viewer.png");
    // The same viewer shows the next topic; the engine reference pages too.
    EXPECT_EQ(HtmlHelp(nullptr, HelpPath("pgsql-sql.html").c_str(), HH_DISPLAY_TOPIC, 0), viewer);
    Pump();
    EXPECT_EQ(EndOf(shown().c_str(), 15), "/pgsql-sql.html");
    // Choosing an entry of the contents shows its page.
    ::SendMessage(contents, LB_SETCURSEL, 1, 0);
    ::SendMessage(viewer, WM_COMMAND, MAKEWPARAM(10, LBN_SELCHANGE), reinterpret_cast<LPARAM>(contents));
    Pump();
    EXPECT_EQ(EndOf(shown().c_str(), 16), "/main_window.htm");
}

TEST_F(HelpViewer, UnknownTopicsAndTheFileAloneShowTheContents)
{
    for (const std::string& path : {HelpPath("no_such_topic.htm"), HelpPath()}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(HtmlHelp(nullptr, path.c_str(), HH_DISPLAY_TOPIC, 0));
        Pump();
        EXPECT_EQ(EndOf(shown().c_str(), 15), "/help/index.htm");
    }
    EXPECT_TRUE(HtmlHelp(nullptr, HelpPath().c_str(), HH_DISPLAY_TOC, 0));
    EXPECT_EQ(HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0), nullptr);
    Pump();
    EXPECT_FALSE(HelpViewerWindow());
    EXPECT_EQ(shown(), "");
}

TEST_F(HelpViewer, WinHelpByContextControlAndQuit)
{
    EXPECT_TRUE(::WinHelp(nullptr, HelpPath().c_str(), HELP_CONTEXT, 0x20080));
    Pump();
    EXPECT_EQ(EndOf(shown().c_str(), 16), "/main_window.htm");
    EXPECT_TRUE(::WinHelp(nullptr, HelpPath().c_str(), HELP_CONTEXT, 0x12345));
    Pump();
    EXPECT_EQ(EndOf(shown().c_str(), 10), "/index.htm") << "a context without a page";
    // A control's context from the pairs of HELP_CONTEXTMENU.
    CTestFrame* frame = CTestFrame::Make();
    HWND button = ::CreateWindowEx(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, frame->m_hWnd,
                                   reinterpret_cast<HMENU>(1015), nullptr, nullptr);
    const DWORD pairs[] = {1001, 0x1, 1015, 0x20080, 0, 0};
    EXPECT_TRUE(::WinHelp(button, HelpPath().c_str(), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(pairs)));
    Pump();
    EXPECT_EQ(EndOf(shown().c_str(), 16), "/main_window.htm");
    EXPECT_TRUE(::WinHelp(nullptr, HelpPath().c_str(), HELP_QUIT, 0));
    Pump();
    EXPECT_FALSE(HelpViewerWindow());
    frame->DestroyWindow();
}

// Every page of the contents exists, has a title, and links only to pages
// that exist.
TEST(HelpPages, TheContentsAndTheirLinksAreComplete)
{
    const std::string folder = std::string(OSTREL_PROGRAM_FOLDER) + "/help/";
    std::ifstream contents(folder + "contents.txt");
    ASSERT_TRUE(contents);
    std::string line;
    int pages = 0;
    const std::regex href("href=\"([^\"#:]+)\"");
    const std::regex title("<title>([^<]+)</title>");
    while (std::getline(contents, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string page = line.substr(0, line.find('\t'));
        SCOPED_TRACE(page);
        std::ifstream in(folder + page);
        ASSERT_TRUE(in);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string html = ss.str();
        std::smatch m;
        EXPECT_TRUE(std::regex_search(html, m, title));
        for (auto it = std::sregex_iterator(html.begin(), html.end(), href); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(std::ifstream(folder + (*it)[1].str())) << "links to " << (*it)[1].str();
        ++pages;
    }
    // The pages the program's windows and dialogs open.
    for (const char* topic : {"objects_view.htm", "details_view.htm", "metadata_view.htm", "datasheet_view.htm",
                              "query_editor.htm", "server_manager.htm", "table_editor.htm", "data_wizards.htm",
                              "user.htm", "user_objects.htm", "preferences_general.htm", "preferences_data.htm",
                              "preferences_query.htm", "preferences_security.htm", "mysql-sql.html", "pgsql-sql.html"})
        EXPECT_EQ(std::string(HelpTopicPath((std::string(OSTREL_PROGRAM_FOLDER) + "\\ostrel.chm::/" + topic).c_str()).GetString()),
                  folder + topic);
    EXPECT_GE(pages, 17);
}

} // namespace

#include "win/ScreenRun.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A page with a table on an X server: shown, its link clicked with xdotool.
TEST(HtmlViewOnScreen, ShowsATablePageAndFollowsAClickedLink)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    const std::string shot = "htmlview-screen.png";
    ::unlink(shot.c_str());
    const std::string page = std::string(OSTREL_PROGRAM_FOLDER) + "/help/pgsql-sql.html";
    win::testing::ChildProcess program(
        {HTMLVIEW_PROGRAM},
        x.programEnvironment({"HTMLDEMO_PAGE=" + page, "HTMLDEMO_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    std::string line, lx, ly;
    bool ready = false;
    while (!ready && program.readLine(line, 30000)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "link")
            in >> lx >> ly;
        ready = word == "ready";
    }
    ASSERT_TRUE(ready);
    EXPECT_TRUE(x.xdotool({"mousemove", "--sync", lx, ly}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 200));
    ASSERT_TRUE(program.readLineStartingWith("clicked", line, 15000));
    EXPECT_EQ(line.substr(line.size() - 10), "/index.htm");
    EXPECT_EQ(program.wait(5000), 0);
    struct stat st;
    EXPECT_EQ(stat(shot.c_str(), &st), 0);
}

} // namespace
