// The Metadata tab: the definition script of a node as the drivers write
// it, framed by its comment lines, and the editor control that shows it.
#include "PagesTestSupport.h"
#include "codeedit/CodeEdit.h"
#include "shell/DDLView.h"
#include "shell/ObjectNodeKind.h"
#include "shell/ObjectPageView.h"
#include "shell/ServerEntry.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

using namespace pagestest;

namespace {

const char kTitle[] = "Ostrel 2.2 (Community Edition)";

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

std::string Ddl(CSQLDB* db, int kind, const std::string& node, const std::string& database = "")
{
    return CDDLView::BuildDDLText(db, kind, node.c_str(), database.c_str(), kTitle).str();
}

class PgDDL : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        ASSERT_TRUE(m_db.IsConnected()) << m_db.GetErrorMessage().GetString();
        m_db.SelectDB("postgres");
        m_schema = Unique("pagesddl");
        Sql(m_db, "DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        Sql(m_db, "CREATE SCHEMA " + m_schema);
        Sql(m_db, "CREATE TABLE " + m_schema + ".orders (id integer PRIMARY KEY, item varchar(30) NOT NULL)");
        Sql(m_db, "CREATE VIEW " + m_schema + ".big AS SELECT id FROM " + m_schema + ".orders WHERE id > 10");
        m_ready = true;
    }
    void TearDown() override
    {
        if (m_ready)
            Sql(m_db, "DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
    }
    CSQLDB& m_db = SharedPg();
    std::string m_schema;
    bool m_ready = false;
};

TEST_F(PgDDL, TableScriptUnderItsTwoCommentLines)
{
    const std::string text = Ddl(&m_db, kTable, m_schema + ".orders", "postgres");
    const std::string head = std::string("-- ") + kTitle + "\n\n-- Describing Table " + m_schema + ".orders \n\n";
    ASSERT_TRUE(StartsWith(text, head)) << text;
    const std::string script = text.substr(head.size());
    EXPECT_TRUE(Has(script, "CREATE TABLE")) << script;
    EXPECT_TRUE(Has(script, "item")) << "the table in the schema before the dot";
    EXPECT_TRUE(Has(script, "varchar(30)") || Has(script, "character varying(30)")) << script;
    // The table script is the driver's as it stands: no ";" added after it.
    EXPECT_NE(script.substr(script.find_last_not_of("\n ")), ";;");

    // A table that is not there: the comment lines alone.
    EXPECT_EQ(Ddl(&m_db, kTable, m_schema + ".missing", "postgres"),
              std::string("-- ") + kTitle + "\n\n-- Describing Table " + m_schema + ".missing \n\n");
    // No database node above it: nothing.
    EXPECT_EQ(Ddl(&m_db, kTable, m_schema + ".orders"), "");
}

TEST_F(PgDDL, DatabaseViewAndUserScripts)
{
    const std::string database = Ddl(&m_db, kDatabase, "postgres");
    EXPECT_TRUE(StartsWith(database, std::string("-- ") + kTitle + "\n\n-- Database Create \n")) << database;
    EXPECT_TRUE(Has(database, "postgres"));
    EXPECT_EQ(database.substr(database.size() - 3), ";\n\n");

    const std::string view = Ddl(&m_db, kView, m_schema + ".big", "postgres");
    EXPECT_TRUE(StartsWith(view, std::string("-- ") + kTitle + "\n\n-- Describing View " + m_schema + ".big\n\n"));
    EXPECT_TRUE(Has(view, "10")) << view;

    const std::string user = Ddl(&m_db, kUser, testsupport::postgres().user);
    EXPECT_TRUE(StartsWith(user, std::string("-- ") + kTitle + "\n\n-- User Create\n")) << user;
    EXPECT_TRUE(Has(user, testsupport::postgres().user));
}

TEST(PagesDDL, OtherNodesAndNoConnectionShowTheTitleOnly)
{
    const std::string titleOnly = std::string("/* ") + kTitle + " */\n\n";
    EXPECT_EQ(Ddl(nullptr, kTable, "orders", "db"), titleOnly);
    CSQLDB unconnected;
    EXPECT_EQ(Ddl(&unconnected, kDatabase, "db"), titleOnly);
    // Each builder refuses a node of another kind.
    EXPECT_EQ(CDDLView::TableDDL(&unconnected, kView, "db", "v", kTitle).str(), "");
    EXPECT_EQ(CDDLView::GroupDDL(&unconnected, kUser, "u", kTitle).str(), "");
}

TEST(PagesDDL, ColumnsAndFoldersShowTheTitleOnlyOnAConnectedServer)
{
    CSQLDB db;
    XbaseShop shop(db);
    ASSERT_TRUE(shop.Create()) << db.GetErrorMessage().GetString();
    const std::string titleOnly = std::string("/* ") + kTitle + " */\n\n";
    for (int kind : {6, 7, int(kTablesFolder), int(kServerBase)})
        EXPECT_EQ(Ddl(&db, kind, "NAME", "Shop"), titleOnly) << kind;
    const std::string table = Ddl(&db, kTable, "CUSTOMER.DBF", "Shop");
    EXPECT_TRUE(StartsWith(table, std::string("-- ") + kTitle + "\n\n-- Describing Table CUSTOMER.DBF \n\n")) << table;
}

TEST(MyDDL, TableScriptFromMariaDB)
{
    OSTREL_REQUIRE_MY();
    CSQLDB db;
    db.SetLoginInfo(MyLogin());
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage().GetString();
    const std::string database = Unique("pagesddl");
    Sql(db, "DROP DATABASE IF EXISTS " + database);
    Sql(db, "CREATE DATABASE " + database);
    Sql(db, "CREATE TABLE " + database + ".`line.items` (id int PRIMARY KEY, qty int NOT NULL DEFAULT 1)");
    const std::string text = Ddl(&db, kTable, "line.items", database);
    EXPECT_TRUE(Has(text, "CREATE TABLE")) << text;
    EXPECT_TRUE(Has(text, "line.items")) << "a dotted name stays whole without schemas";
    EXPECT_TRUE(Has(text, "qty"));
    Sql(db, "DROP DATABASE " + database);
}

// The view itself: the editor control's set-up and the text it shows.
struct DDLHost : IObjectPageHost {
    CTreeCtrl* tree = nullptr;
    DBServerEntry entry;
    CTreeCtrl* GetObjectTree() override { return tree; }
    bool GetOwningServer(HTREEITEM, DBServerEntry& out) override
    {
        out = entry;
        return entry.Connection != nullptr;
    }
    ObjectPageOptions GetPageOptions() override { return {}; }
    CString GetResourceModuleName() override { return "Ostrel.EXE"; }
    CString GetInstallFolder() override { return "."; }
    void RunServerManager() override {}
    void ReportError(const CString&) override {}
};

class PagesDDLView : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk = std::make_unique<win::testing::HeadlessDesktop>(900, 600);
        library = LoadLibrary(OSTREL_CODEEDIT_LIBRARY);
        ASSERT_TRUE(library);
        auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
            reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
        ASSERT_TRUE(reg && reg(CODEEDIT_VERSION));
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Metadata", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600)));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 200, 560), frame, 100));
        host.tree = &tree;
        view = new CDDLView;
        view->SetHost(&host);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 890, 560), frame, 101, nullptr));
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        // The class goes with its last window, as the program ends it.
        if (library)
            if (auto unreg = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
                    reinterpret_cast<void*>(GetProcAddress(library, MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER)))))
                unreg();
        desk.reset();
    }
    HTREEITEM Node(const char* text, HTREEITEM parent, int kind)
    {
        HTREEITEM h = tree.InsertItem(text, parent);
        tree.SetItemData(h, DWORD_PTR(kind));
        return h;
    }
    // Selects the node and answers what the control shows.
    std::string Show(HTREEITEM h)
    {
        tree.SelectItem(h);
        view->RefreshDDL();
        win::testing::pump_until_idle();
        CString shown;
        view->GetWindowText(shown);
        return shown.str();
    }

    std::unique_ptr<win::testing::HeadlessDesktop> desk;
    HMODULE library = nullptr;
    CFrameWnd* frame = nullptr;
    CTreeCtrl tree;
    DDLHost host;
    CDDLView* view = nullptr;
};

TEST_F(PagesDDLView, SetsUpTheEditorAndShowsTheTitleWithoutAServer)
{
    CE_COLORS colors{};
    view->SendMessage(CEM_GETCOLORS, 0, reinterpret_cast<LPARAM>(&colors));
    EXPECT_EQ(colors.color[0], COLORREF(0xF0FFFF));
    EXPECT_EQ(colors.color[27], COLORREF(0xEBEBEB));
    HTREEITEM database = Node("Shop", TVI_ROOT, kDatabase);
    EXPECT_EQ(Show(Node("Tables", database, kTablesFolder)), std::string("/* ") + kTitle + " */\r\n\r\n");
}

TEST_F(PagesDDLView, ShowsATableScriptWithCrLf)
{
    OSTREL_REQUIRE_PG();
    CSQLDB& db = SharedPg();
    ASSERT_TRUE(db.IsConnected());
    db.SelectDB("postgres");
    const std::string schema = Unique("pagesddlview");
    Sql(db, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    Sql(db, "CREATE SCHEMA " + schema);
    Sql(db, "CREATE TABLE " + schema + ".invoices (id integer PRIMARY KEY, customer varchar(40) NOT NULL,"
            " total numeric(10,2) DEFAULT 0, issued date)");
    host.entry.Connection = &db;
    HTREEITEM database = Node("postgres", TVI_ROOT, kDatabase);
    HTREEITEM table = Node((schema + ".invoices").c_str(), Node("Tables", database, kTablesFolder), kTable);

    const std::string text = Show(table);
    EXPECT_TRUE(StartsWith(text, std::string("-- ") + kTitle + "\r\n\r\n-- Describing Table " + schema +
                                     ".invoices \r\n\r\n"))
        << text;
    EXPECT_TRUE(Has(text, "CREATE TABLE")) << text;
    EXPECT_TRUE(Has(text, "numeric(10,2)")) << text;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare line feed at " << at;
    desk->screenshot("pages-ddl.png");
    Sql(db, "DROP SCHEMA " + schema + " CASCADE");
}

} // namespace
