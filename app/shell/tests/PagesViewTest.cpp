// The Details tab: the object page view over a real object tree and a real
// connection, headless. The start page, the page of a selected node shown
// from memory, its links selecting tree children (blanks and markup in
// names included), the Server Manager link, and a table named with markup
// shown as text.
#include "PagesTestSupport.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ObjectPageView.h"
#include "shell/ServerEntry.h"
#include "win/HtmlRender.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

using namespace pagestest;
namespace inject = win::testing::inject;

namespace {

// The program around the view: a tree whose first server is `entry`.
struct TestHost : IObjectPageHost {
    CTreeCtrl* tree = nullptr;
    DBServerEntry entry;
    int serverManagerRuns = 0;
    std::vector<std::string> errors;

    CTreeCtrl* GetObjectTree() override { return tree; }
    bool GetOwningServer(HTREEITEM hItem, DBServerEntry& out) override
    {
        for (HTREEITEM h = hItem; h; h = tree->GetParentItem(h))
            if (tree->GetItemData(h) == DWORD_PTR(kServerBase)) {
                out = entry;
                return true;
            }
        return false;
    }
    ObjectPageOptions GetPageOptions() override { return {}; }
    CString GetResourceModuleName() override { return "Ostrel.EXE"; }
    CString GetInstallFolder() override { return "."; }
    void RunServerManager() override { ++serverManagerRuns; }
    void ReportError(const CString& message) override { errors.push_back(message.str()); }
};

class PagesView : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = std::make_unique<win::testing::HeadlessDesktop>(1000, 700);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Pages", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        tree = new CTreeCtrl;
        ASSERT_TRUE(tree->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                                     TVS_SHOWSELALWAYS,
                                 CRect(0, 0, 240, 660), frame, 100));
        host.tree = tree;
        view = new COstrelView;
        view->SetHost(&host);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(240, 0, 990, 660), frame, 101, nullptr));
        root = Node("Servers", TVI_ROOT, kNone);
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        delete tree;
        desk.reset();
    }
    HTREEITEM Node(const char* text, HTREEITEM parent, int kind)
    {
        HTREEITEM h = tree->InsertItem(text, parent);
        tree->SetItemData(h, DWORD_PTR(kind));
        return h;
    }
    // Selects the node, shows its page and lets the page load.
    void Show(HTREEITEM h)
    {
        tree->SelectItem(h);
        view->ShowNodePage(tree, h);
        win::testing::pump_until_idle();
    }
    std::string Text() const { return view->GetPlainText().str(); }
    std::string Markup() const { return view->GetHtmlText().str(); }
    // Clicks the page's link whose address ends with `tail`.
    bool ClickLink(const std::string& tail)
    {
        win::html::Document& doc = view->Renderer();
        for (int i = 0; i < doc.linkCount(); ++i) {
            const std::string link = doc.link(i);
            if (link.size() >= tail.size() && link.compare(link.size() - tail.size(), tail.size(), tail) == 0) {
                const RECT r = doc.linkRect(i);
                const CPoint s = view->GetScrollPos();
                inject::click(view->m_hWnd, {r.left + 4 - s.x, (r.top + r.bottom) / 2 - s.y});
                win::testing::pump_until_idle();
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    CFrameWnd* frame = nullptr;
    CTreeCtrl* tree = nullptr;
    COstrelView* view = nullptr;
    TestHost host;
    HTREEITEM root = nullptr;
};

TEST_F(PagesView, StartPageForTheServersRoot)
{
    view->OnInitialUpdate();
    win::testing::pump_until_idle();
    EXPECT_EQ(view->GetLocationURL().str(), "res://Ostrel.EXE/startpage.htm");
    EXPECT_NE(Text().find("Welcome to Ostrel"), std::string::npos) << Text();
    desk->screenshot("pages-start.png");

    // A page, then the root again: the start page comes back.
    HTREEITEM server = Node("Nowhere", root, kServerBase);
    Show(server);
    EXPECT_NE(Text().find("Server: Nowhere"), std::string::npos);
    Show(root);
    EXPECT_EQ(view->GetLocationURL().str(), "res://Ostrel.EXE/startpage.htm");
    EXPECT_NE(Text().find("Welcome to Ostrel"), std::string::npos);
}

TEST_F(PagesView, TheServerManagerLinkRunsTheCommandAndKeepsThePage)
{
    view->OnInitialUpdate();
    win::testing::pump_until_idle();
    ASSERT_TRUE(ClickLink("/ServerManager"));
    EXPECT_EQ(host.serverManagerRuns, 1);
    EXPECT_EQ(view->GetLocationURL().str(), "res://Ostrel.EXE/startpage.htm");
}

TEST_F(PagesView, LinksSelectTheChildTheyName)
{
    CSQLDB db;
    XbaseShop shop(db);
    ASSERT_TRUE(shop.Create()) << db.GetErrorMessage().GetString();
    host.entry.Connection = &db;
    host.entry.Server.ServerName = "Local files";
    HTREEITEM server = Node("Local files", root, kServerBase);
    HTREEITEM databases = Node("Databases", server, kDatabasesFolder);
    HTREEITEM database = Node("Shop", databases, kDatabase);
    HTREEITEM tables = Node("Tables", database, kTablesFolder);
    // A folder whose text has a blank and markup, as a server may name it.
    HTREEITEM odd = Node("Old <b>&</b> new", database, kViewsFolder);
    // A name with a "%" of its own is decoded once, not twice.
    HTREEITEM percent = Node("50%41 off", database, kSchemasFolder);
    Node("CUSTOMER.DBF", tables, kTable);

    Show(database);
    EXPECT_NE(Text().find("Database Objects Shop"), std::string::npos) << Text();
    EXPECT_NE(Text().find(shop.folder()), std::string::npos) << "the database's folder";
    EXPECT_NE(Text().find("Old <b>&</b> new"), std::string::npos) << "the child's text as text";

    ASSERT_TRUE(ClickLink("DBObject?Old%20%3Cb%3E%26%3C%2Fb%3E%20new"));
    EXPECT_EQ(tree->GetSelectedItem(), odd);
    Show(database);
    ASSERT_TRUE(ClickLink("DBObject?50%2541%20off"));
    EXPECT_EQ(tree->GetSelectedItem(), percent);

    // The tree selection drives the page, as the tree's handler does.
    Show(tables);
    EXPECT_NE(Text().find("Listing Tables in Database Shop"), std::string::npos) << Text();
    desk->screenshot("pages-dbf-tables.png");
    ASSERT_TRUE(ClickLink("DBObject?CUSTOMER.DBF"));
    HTREEITEM table = tree->GetSelectedItem();
    EXPECT_EQ(tree->GetItemText(table).str(), "CUSTOMER.DBF");
    Show(table);
    EXPECT_NE(Text().find("Describing Table CUSTOMER.DBF"), std::string::npos);
    EXPECT_NE(Text().find("BALANCE"), std::string::npos);
    desk->screenshot("pages-dbf-table.png");

    // A link to a child that has gone: neither selection nor page change.
    Show(tables);
    tree->DeleteItem(tree->GetChildItem(tables));
    const std::string before = Text();
    ASSERT_TRUE(ClickLink("DBObject?CUSTOMER.DBF"));
    EXPECT_EQ(tree->GetSelectedItem(), tables);
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(PagesView, ALongListIsLaidOutWhole)
{
    CSQLDB db;
    XbaseShop shop(db);
    ASSERT_TRUE(shop.Create()) << db.GetErrorMessage().GetString();
    for (int i = 0; i < 90; ++i) {
        CDBTableDef table;
        table.m_strDatabase = "Shop";
        table.m_strName.Format("T%02d", i);
        table.m_strKind = " ";
        table.SetFields(1);
        table.m_pFields[0].Database = "Shop";
        table.m_pFields[0].Name = "ID";
        table.m_pFields[0].TypeCode = 11;
        table.m_pFields[0].Length = 6;
        ASSERT_TRUE(db.CreateTable(table)) << db.GetErrorMessage().GetString();
    }
    host.entry.Connection = &db;
    HTREEITEM server = Node("Local files", root, kServerBase);
    HTREEITEM database = Node("Shop", Node("Databases", server, kDatabasesFolder), kDatabase);
    Show(Node("Tables", database, kTablesFolder));

    // Every row has its place on the page, the last one too: the page
    // scrolls to it rather than ending at a fixed height.
    win::html::Document& doc = view->Renderer();
    ASSERT_EQ(doc.linkCount(), 91);
    const RECT last = doc.linkRect(90);
    EXPECT_GT(last.top, 90 * 12) << "the rows are laid out one under the other";
    EXPECT_LT(last.bottom, doc.height());
    EXPECT_NE(Text().find("T89.DBF"), std::string::npos);
}

TEST_F(PagesView, ATableNamedWithMarkupShowsAsText)
{
    OSTREL_REQUIRE_PG();
    CSQLDB& db = SharedPg();
    ASSERT_TRUE(db.IsConnected()) << db.GetErrorMessage().GetString();
    db.SelectDB("postgres");
    const std::string schema = Unique("pagesview");
    const std::string name = "<script>document.title='owned'</script>";
    Sql(db, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    Sql(db, "CREATE SCHEMA " + schema);
    Sql(db, "CREATE TABLE " + schema + ".\"" + name + "\" (\"<i>col</i>\" integer NOT NULL, note text)");

    host.entry.Connection = &db;
    host.entry.Server.ServerName = "pg";
    HTREEITEM server = Node("pg", root, kServerBase);
    HTREEITEM database = Node("postgres", Node("Databases", server, kDatabasesFolder), kDatabase);
    HTREEITEM tables = Node("Tables", database, kTablesFolder);
    HTREEITEM table = Node((schema + "." + name).c_str(), tables, kTable);

    Show(tables);
    EXPECT_NE(Text().find(schema + "." + name), std::string::npos);
    ASSERT_TRUE(ClickLink("DBObject?" + EncodeLinkName((schema + "." + name).c_str()).str()));
    EXPECT_EQ(tree->GetSelectedItem(), table);

    Show(table);
    const std::string text = Text();
    EXPECT_NE(text.find("Describing Table " + schema + "." + name), std::string::npos) << text;
    EXPECT_NE(text.find("<i>col</i>"), std::string::npos) << text;
    EXPECT_EQ(Markup().find("<script"), std::string::npos);
    EXPECT_EQ(Markup().find("<i>col"), std::string::npos);
    EXPECT_NE(view->Renderer().title(), "owned");
    desk->screenshot("pages-script-table.png");
    Sql(db, "DROP SCHEMA " + schema + " CASCADE");
}

} // namespace
