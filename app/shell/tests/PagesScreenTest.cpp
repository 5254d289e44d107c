// The Details page on a real X display: this test program starts itself
// again on an Xvfb server of the test's own, showing a tree and the object
// page of a database of DBF tables; xdotool clicks the page's "Tables"
// link as a person would, and the child reports that the tree moved to the
// Tables folder and its page came up. Skipped where Xvfb or xdotool is not
// installed; every wait is bounded.
#include "PagesTestSupport.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ObjectPageView.h"
#include "shell/HtmlPropertiesDlg.h"
#include "shell/ServerEntry.h"
#include "transfer/HtmlWriter.h"
#include "PagesIds.h"
#include "win/HtmlRender.h"
#include "win/ScreenRun.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace pagestest;

namespace {

struct ScreenHost : IObjectPageHost {
    CTreeCtrl* tree = nullptr;
    DBServerEntry entry;
    CTreeCtrl* GetObjectTree() override { return tree; }
    bool GetOwningServer(HTREEITEM, DBServerEntry& out) override
    {
        out = entry;
        return true;
    }
    ObjectPageOptions GetPageOptions() override { return {}; }
    CString GetResourceModuleName() override { return "Ostrel.EXE"; }
    CString GetInstallFolder() override { return "."; }
    void RunServerManager() override {}
    void ReportError(const CString&) override {}
};

void Dispatch()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace

// The dialog as the child shows it: once it is up, it says where its
// controls are.
class CAnnouncedHtmlPropertiesDlg : public CHtmlPropertiesDlg {
public:
    using CHtmlPropertiesDlg::CHtmlPropertiesDlg;
    BOOL OnInitDialog() override
    {
        CHtmlPropertiesDlg::OnInitDialog();
        SetTimer(1, 300, nullptr);
        return TRUE;
    }

protected:
    afx_msg void OnTimer(UINT_PTR nId)
    {
        KillTimer(nId);
        if (const char* shot = std::getenv("PAGES_SCREENSHOT"))
            win::testing::save_window_png(m_hWnd, shot);
        win::testing::printControls(m_hWnd);
        std::printf("ready\n");
        std::fflush(stdout);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnnouncedHtmlPropertiesDlg, CHtmlPropertiesDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(PagesScreenChild, RunsHtmlPropertiesUntilItIsClosed)
{
    const char* mode = std::getenv("PAGES_SCREEN_CHILD");
    if (!mode || std::string(mode) != "dialog")
        GTEST_SKIP() << "the on-screen run's child";
    auto* owner = new CFrameWnd;
    ASSERT_TRUE(owner->Create(nullptr, "Export", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 700, 500)));
    CHtmlOptions options;
    options.Flags = HTMLOPT_HEADER;
    options.Title = "Orders";
    CAnnouncedHtmlPropertiesDlg dlg(&options, owner);
    const INT_PTR result = dlg.DoModal();
    std::printf("closed %d flags %u title %s font %s\n", int(result), options.Flags, options.Title.GetString(),
                options.FontFace.GetString());
    std::fflush(stdout);
    owner->DestroyWindow();
}

// The child's side: runs only when the parent starts it.
TEST(PagesScreenChild, ShowsTheDatabasePageUntilItsLinkIsFollowed)
{
    const char* mode = std::getenv("PAGES_SCREEN_CHILD");
    if (!mode || std::string(mode) != "page")
        GTEST_SKIP() << "the on-screen run's child";
    CSQLDB db;
    XbaseShop shop(db);
    ASSERT_TRUE(shop.Create()) << db.GetErrorMessage().GetString();

    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Ostrel pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 980, 660)));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                TVS_SHOWSELALWAYS,
                            CRect(0, 0, 230, 600), frame, 100));
    ScreenHost host;
    host.tree = &tree;
    host.entry.Connection = &db;
    host.entry.Server.ServerName = "Local files";
    auto* view = new COstrelView;
    view->SetHost(&host);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(230, 0, 950, 600), frame, 101, nullptr));
    auto node = [&](const char* text, HTREEITEM parent, int kind) {
        HTREEITEM h = tree.InsertItem(text, parent);
        tree.SetItemData(h, DWORD_PTR(kind));
        return h;
    };
    HTREEITEM server = node("Local files", TVI_ROOT, kServerBase);
    HTREEITEM database = node("Shop", node("Databases", server, kDatabasesFolder), kDatabase);
    HTREEITEM tables = node("Tables", database, kTablesFolder);
    node("CUSTOMER.DBF", tables, kTable);
    tree.Expand(server, TVE_EXPAND);
    tree.SelectItem(database);
    view->ShowNodePage(&tree, database);

    // Until the page is in and painted, then say where its link is.
    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    int link = -1;
    while (link < 0 && elapsed() < std::chrono::seconds(20)) {
        Dispatch();
        win::html::Document& doc = view->Renderer();
        for (int i = 0; i < doc.linkCount(); ++i)
            if (doc.link(i).find("DBObject?Tables") != std::string::npos)
                link = i;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GE(link, 0) << "the database page never showed its link";
    for (int i = 0; i < 10; ++i) {
        Dispatch();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const RECT r = view->Renderer().linkRect(link);
    POINT at{r.left + 6 - view->GetScrollPos().x, (r.top + r.bottom) / 2 - view->GetScrollPos().y};
    ::ClientToScreen(view->m_hWnd, &at);
    std::printf("link %ld %ld\nready\n", long(at.x), long(at.y));
    std::fflush(stdout);

    // The tree's selection handler shows the page of the node selected.
    HTREEITEM shown = database;
    while (elapsed() < std::chrono::seconds(40)) {
        Dispatch();
        HTREEITEM selected = tree.GetSelectedItem();
        if (selected != shown) {
            shown = selected;
            view->ShowNodePage(&tree, selected);
            for (int i = 0; i < 20; ++i) {
                Dispatch();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (const char* shot = std::getenv("PAGES_SCREENSHOT"))
                win::testing::save_window_png(frame->m_hWnd, shot);
            std::printf("shown %s|%s\n", tree.GetItemText(selected).GetString(),
                        view->GetPlainText().Find("Listing Tables in Database Shop") >= 0 ? "page" : "no page");
            std::fflush(stdout);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    frame->DestroyWindow();
}

TEST(PagesScreen, ClickingALinkOnTheDetailsPageSelectsThatObject)
{
    using win::testing::XvfbServer;
    if (std::getenv("PAGES_SCREEN_CHILD"))
        GTEST_SKIP() << "the child runs the other half";
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";
    char self[4096] = "";
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string shot = "pages-on-screen.png";
    ::unlink(shot.c_str());
    win::testing::ChildProcess program(
        {self, "--gtest_filter=PagesScreenChild.ShowsTheDatabasePage*"},
        x.programEnvironment({"PAGES_SCREEN_CHILD=page", "PAGES_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}), true);
    ASSERT_TRUE(program.started());
    std::string line;
    ASSERT_TRUE(program.readLineStartingWith("link", line, 30000)) << "the child never showed its page";
    std::istringstream in(line);
    std::string word;
    long lx = 0, ly = 0;
    in >> word >> lx >> ly;
    ASSERT_TRUE(program.readLineStartingWith("ready", line, 10000));
    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(lx), std::to_string(ly)}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 200));
    ASSERT_TRUE(program.readLineStartingWith("shown", line, 20000)) << "the click changed nothing";
    EXPECT_EQ(line, "shown Tables|page");
    EXPECT_EQ(program.wait(20000), 0);
}

TEST(PagesScreen, HtmlPropertiesTakesAClickAndEnter)
{
    using win::testing::XvfbServer;
    if (std::getenv("PAGES_SCREEN_CHILD"))
        GTEST_SKIP() << "the child runs the other half";
    if (!XvfbServer::available())
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running()) << "Xvfb did not report its display";
    char self[4096] = "";
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string shot = "pages-html-properties-on-screen.png";
    ::unlink(shot.c_str());
    win::testing::ChildProcess program(
        {self, "--gtest_filter=PagesScreenChild.RunsHtmlProperties*"},
        x.programEnvironment({"PAGES_SCREEN_CHILD=dialog", "PAGES_SCREENSHOT=" + shot, "ASAN_OPTIONS=detect_leaks=0"}),
        true);
    ASSERT_TRUE(program.started());
    std::map<int, win::testing::ScreenRect> controls;
    ASSERT_TRUE(win::testing::readControlsUntilReady(program, controls, 30000)) << "the dialog never came up";
    ASSERT_TRUE(controls.count(IDC_HTML_ADD_BORDERS));
    const win::testing::ScreenRect box = controls[IDC_HTML_ADD_BORDERS];
    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(box.left + 6), std::to_string(box.cy())}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 300));
    // The face from the font combo: its list dropped by a click, the face
    // typed and taken with Enter.
    ASSERT_TRUE(controls.count(IDC_HTML_FONT));
    const win::testing::ScreenRect font = controls[IDC_HTML_FONT];
    EXPECT_TRUE(x.xdotool({"mousemove", std::to_string(font.left + 20), std::to_string(font.cy())}, 200));
    EXPECT_TRUE(x.xdotool({"click", "1"}, 300));
    EXPECT_TRUE(x.xdotool({"type", "--delay", "50", "Liberation Serif"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 300));
    EXPECT_TRUE(x.xdotool({"key", "Return"}, 300));
    std::string line;
    ASSERT_TRUE(program.readLineStartingWith("closed", line, 20000)) << "the dialog did not close";
    EXPECT_EQ(line, "closed 1 flags " + std::to_string(HTMLOPT_HEADER | HTMLOPT_BORDERS) +
                        " title Orders font Liberation Serif");
    EXPECT_EQ(program.wait(20000), 0);
}
