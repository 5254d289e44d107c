// The object list's rows for every kind of node, against the PostgreSQL and
// MariaDB servers of scripts/test: the columns each kind shows and the rows
// the driver calls give, the tree walks of a double-click, and the drops
// (bottom-up, one question each, catalog items too).
#include "ServerFixture.h"
#include "browser/ObjectListFill.h"

#include "BrowserIds.h"
#include "browser/ObjectActions.h"
#include "corvale/TableMetadata.h"
#include "catalog/CatalogRecords.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectNodeKind.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

using win::testing::Responder;

namespace {

using browsertest::Sql;

SERVERID Login(int engine, const char* name, const char* database)
{
    SERVERID login = browsertest::Login(engine, database, name);
    login.ServerId = engine == DBENGINE_POSTGRESQL ? 11 : 12;
    return login;
}

// The trees, the servers and the catalog of the tests.
class TestHost : public IObjectListHost {
public:
    CTreeCtrl* objectTree = nullptr;
    CTreeCtrl* componentsTree = nullptr;
    CArray<DBServerEntry> servers;
    CSystemCatalog* catalog = nullptr;
    AppSettings settings;
    std::vector<std::string> serverSQL;
    CTreeCtrl* ObjectTree() override { return objectTree; }
    CTreeCtrl* ComponentsTree() override { return componentsTree; }
    CArray<DBServerEntry>& Servers() override { return servers; }
    CSystemCatalog& Catalog() override { return *catalog; }
    AppSettings& Settings() override { return settings; }
    void WriteServerSQL(const CString& line) override
    {
        if (!line.IsEmpty())
            serverSQL.push_back(line.str());
    }
};

class ObjectList : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        OSTREL_REQUIRE_MY();
        const std::string file = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
        ASSERT_TRUE(m_catalog.Open(CATALOG_VERSION_CURRENT, file.c_str())) << m_catalog.GetErrorMessage();
        m_pg.SetLoginInfo(Login(DBENGINE_POSTGRESQL, "pg", "postgres"));
        ASSERT_TRUE(m_pg.Connect()) << m_pg.GetErrorMessage();
        m_my.SetLoginInfo(Login(DBENGINE_MYSQL, "my", ""));
        m_myOffline.SetLoginInfo(Login(DBENGINE_MYSQL, "offline", ""));
        Sql(m_pg, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        Sql(m_pg, "CREATE SCHEMA \"Sales Dept\"");
        Sql(m_pg, "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id integer PRIMARY KEY, name varchar(20) NOT NULL "
                  "CONSTRAINT name_set CHECK (name <> ''))");
        Sql(m_pg, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (1, 'one'), (2, 'two'), (3, 'three')");
        Sql(m_pg, "CREATE TABLE \"Sales Dept\".lines (n integer REFERENCES \"Sales Dept\".\"a\"\"b\" (id))");
        Sql(m_pg, "CREATE SEQUENCE \"Sales Dept\".counter");

        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
        AfxGetApp()->m_pMainWnd = m_frame;
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 300, 600), m_frame, 1));
        ASSERT_TRUE(m_components.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 300, 600), m_frame, 2));
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(300, 0, 1000, 600), m_frame, 3));
        m_host.objectTree = &m_tree;
        m_host.componentsTree = &m_components;
        m_host.catalog = &m_catalog;
        DBServerEntry pg, my, offline;
        pg.Server = Login(DBENGINE_POSTGRESQL, "pg", "postgres");
        pg.Connection = &m_pg;
        offline.Server = Login(DBENGINE_MYSQL, "offline", "");
        offline.Server.AutoConnect = 1;
        offline.Connection = &m_myOffline;
        m_host.servers.Add(pg);
        m_host.servers.Add(offline);
        BuildTree();
    }
    void TearDown() override
    {
        if (m_pg.IsConnected())
            Sql(m_pg, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        AfxGetApp()->m_pMainWnd = nullptr;
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
    }
    HTREEITEM Node(const char* text, int image, int kind, HTREEITEM parent)
    {
        return m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, image, image, 0, 0,
                                 kind, parent, TVI_LAST);
    }
    void BuildTree()
    {
        m_root = Node("Default Servers", 0, kNone, TVI_ROOT);
        m_server = Node("pg", 1, kServerBase + 0, m_root);
        m_offline = Node("offline", 2, kServerBase + 1, m_root);
        m_databases = Node("Databases", 5, kDatabasesFolder, m_server);
        m_database = Node("postgres", 4, kDatabase, m_databases);
        m_tables = Node("Tables", 5, kTablesFolder, m_database);
        m_table = Node("Sales Dept.a\"b", 6, kTable, m_tables);
        Node("Sales Dept.lines", 6, kTable, m_tables);
        m_sequences = Node("Sequences", 5, kSequencesFolder, m_database);
        HTREEITEM components = m_components.InsertItem(TVIF_TEXT | TVIF_PARAM, "Components", 0, 0, 0, 0, 90, TVI_ROOT, TVI_LAST);
        m_queries = m_components.InsertItem(TVIF_TEXT | TVIF_PARAM, "Queries", 0, 0, 0, 0, 51, components, TVI_LAST);
        m_componentsRoot = components;
    }
    std::vector<std::string> Headers()
    {
        std::vector<std::string> headers;
        char text[128];
        for (int i = 0;; ++i) {
            LVCOLUMN column{};
            column.mask = LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            if (!m_list.GetColumn(i, &column))
                break;
            headers.push_back(text);
        }
        return headers;
    }
    std::vector<std::string> Column(int sub)
    {
        std::vector<std::string> texts;
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            texts.push_back(m_list.GetItemText(r, sub).str());
        return texts;
    }
    int KindOf(int row) { return int(m_list.GetItemData(row)); }
    void Fill(CTreeCtrl& tree, HTREEITEM node)
    {
        tree.SelectItem(node);
        CObjectListFill fill(m_list, m_host);
        fill.FillFromTreeItem(&tree, node);
    }
    int RowOf(const char* text)
    {
        for (int r = 0; r < m_list.GetItemCount(); ++r)
            if (m_list.GetItemText(r, 0) == text)
                return r;
        return -1;
    }

    win::testing::HeadlessDesktop m_desk{1024, 768};
    testsupport::TempDir m_dir;
    CSystemCatalog m_catalog;
    CSQLDB m_pg, m_my, m_myOffline;
    CFrameWnd* m_frame = nullptr;
    CTreeCtrl m_tree, m_components;
    CListCtrl m_list;
    TestHost m_host;
    HTREEITEM m_root = nullptr, m_server = nullptr, m_offline = nullptr, m_databases = nullptr, m_database = nullptr,
              m_tables = nullptr, m_table = nullptr, m_sequences = nullptr, m_queries = nullptr,
              m_componentsRoot = nullptr;
};

using Strings = std::vector<std::string>;

} // namespace

// Each kind of node: its columns, and the rows the driver calls give.
TEST_F(ObjectList, EachKindShowsItsColumnsAndRows)
{
    Fill(m_tree, m_root);
    EXPECT_EQ(Headers(), (Strings{"Server Name", "Hostname", "Type", "Connect", "Status"}));
    EXPECT_EQ(Column(0), (Strings{"pg", "offline"}));
    EXPECT_EQ(Column(3), (Strings{"Manual", "Automatic"}));
    EXPECT_EQ(Column(4), (Strings{"Online", "Offline"}));
    EXPECT_EQ(KindOf(1), kServerBase + 1);

    Fill(m_tree, m_server);
    EXPECT_EQ(Headers(), (Strings{"Object Name", "Number of Objects"}));
    EXPECT_EQ(Column(0), (Strings{"..", "Databases"}));
    EXPECT_EQ(KindOf(0), 99);
    EXPECT_GE(std::stoi(Column(1)[1]), 1);

    // A server whose connection is closed lists only the parent row.
    Fill(m_tree, m_offline);
    EXPECT_EQ(Headers(), (Strings{"Object Name", "Number of Objects"}));
    EXPECT_EQ(Column(0), (Strings{".."}));

    Fill(m_tree, m_databases);
    EXPECT_EQ(Headers(), (Strings{"Database", "Encoding", "Owner"}));
    EXPECT_EQ(Column(0), (Strings{"..", "postgres"}));
    EXPECT_EQ(Column(1)[1], "UTF8");

    Fill(m_tree, m_database);
    EXPECT_EQ(Headers(), (Strings{"Object", "Property"}));
    EXPECT_EQ(Column(0), (Strings{"..", "Tables", "Sequences"}));
    EXPECT_EQ(Column(1)[1], "Double Click to view the [Tables] folder Items");

    Fill(m_tree, m_tables);
    EXPECT_EQ(Headers(), (Strings{"Table", "Type", "Records", "Owner", "Comment"}));
    EXPECT_EQ(Column(0), (Strings{"..", "Sales Dept.a\"b", "Sales Dept.lines"}));
    EXPECT_EQ(Column(2), (Strings{"", "3", "0"}));

    Fill(m_tree, m_table);
    EXPECT_EQ(Headers(), (Strings{"Object"}));
    EXPECT_EQ(Column(0), (Strings{"..", "Columns", "Indexes", "Foreign Keys", "Check Constraints", "Triggers"}));

    CObjectListFill fill(m_list, m_host);
    fill.FillColumns(&m_tree);
    EXPECT_EQ(Headers(), (Strings{"Object", "Type", "Null", "Primary Key", "Default", "Extra"}));
    EXPECT_EQ(Column(0), (Strings{"..", "id", "name"}));
    EXPECT_EQ(Column(2), (Strings{"", "No", "No"}));
    EXPECT_EQ(Column(3), (Strings{"", "Yes", "No"}));
    EXPECT_EQ(KindOf(0), 97);
    EXPECT_EQ(KindOf(1), 7);

    fill.FillIndexes(&m_tree);
    EXPECT_EQ(Headers(), (Strings{"Object", "Unique", "Primary Key", "FullText", "Comment"}));
    ASSERT_EQ(m_list.GetItemCount(), 2);
    EXPECT_EQ(Column(1)[1], "Yes");
    EXPECT_EQ(Column(2)[1], "Yes");

    fill.FillChecks(&m_tree);
    EXPECT_EQ(Headers(), (Strings{"Constraint Name", "Check Constraint"}));
    EXPECT_EQ(Column(0), (Strings{"..", "name_set"}));

    // The database is shared with the other tests running beside this one:
    // the list holds our sequence among whatever else is there.
    Fill(m_tree, m_sequences);
    EXPECT_EQ(Headers(), (Strings{"Sequences"}));
    const Strings sequences = Column(0);
    ASSERT_FALSE(sequences.empty());
    EXPECT_EQ(sequences[0], "..");
    const auto counter = std::find(sequences.begin(), sequences.end(), "counter");
    ASSERT_NE(counter, sequences.end());
    EXPECT_EQ(KindOf(int(counter - sequences.begin())), 35);

    // The Components tree: the root, then the saved queries of the catalog.
    CDBQuery saved;
    saved.m_strName = "top customers";
    saved.m_strSQL = "SELECT 1";
    saved.m_nServerId = 11;
    saved.m_strDatabase = "postgres";
    ASSERT_TRUE(m_catalog.InsertQuery(saved)) << m_catalog.GetErrorMessage();
    Fill(m_components, m_componentsRoot);
    EXPECT_EQ(Headers(), (Strings{"Folder", "Property"}));
    EXPECT_EQ(Column(1), (Strings{"Queries created with Ostrel."}));
    Fill(m_components, m_queries);
    EXPECT_EQ(Headers(), (Strings{"Query", "Server", "Database", "Created", "Modified"}));
    EXPECT_EQ(Column(0), (Strings{"..", "top customers"}));
    EXPECT_EQ(Column(1), (Strings{"", "pg"}));
    EXPECT_EQ(KindOf(0), 98);
    EXPECT_EQ(KindOf(1), 50);
}

TEST_F(ObjectList, ADoubleClickWalksTheTrees)
{
    Fill(m_tree, m_table);
    CObjectListFill fill(m_list, m_host);
    fill.WalkFromRow(RowOf("Columns"));          // the table stays selected
    EXPECT_EQ(m_tree.GetSelectedItem(), m_table);
    EXPECT_EQ(Column(0), (Strings{"..", "id", "name"}));
    fill.WalkFromRow(0);                          // back to the table's folders
    EXPECT_EQ(Column(0)[1], "Columns");
    fill.WalkFromRow(0);                          // up to the Tables folder
    EXPECT_EQ(m_tree.GetSelectedItem(), m_tables);
    EXPECT_EQ(Headers()[0], "Table");
    fill.WalkFromRow(RowOf("Sales Dept.a\"b"));  // down again, by the label
    EXPECT_EQ(m_tree.GetSelectedItem(), m_table);
}

// Three tables, answered Yes, No, Yes from the bottom up: the middle one stays.
TEST_F(ObjectList, DropsGoBottomUpWithAQuestionEach)
{
    for (const char* t : {"t1", "t2", "t3"}) {
        Sql(m_pg, std::string("CREATE TABLE \"Sales Dept\".") + t + " (n integer)");
        Node((std::string("Sales Dept.") + t).c_str(), 6, kTable, m_tables);
    }
    Fill(m_tree, m_tables);
    for (const char* t : {"Sales Dept.t1", "Sales Dept.t2", "Sales Dept.t3"})
        m_list.SetItemState(RowOf(t), LVIS_SELECTED, LVIS_SELECTED);
    Responder answers;
    answers.press(IDYES).expecting("drop table 'Sales Dept.t3'");
    answers.press(IDNO).expecting("drop table 'Sales Dept.t2'");
    answers.press(IDYES).expecting("drop table 'Sales Dept.t1'");
    CObjectListFill fill(m_list, m_host);
    fill.DropObjects();
    EXPECT_EQ(Column(0), (Strings{"..", "Sales Dept.a\"b", "Sales Dept.lines", "Sales Dept.t2"}));
    std::vector<std::string> nodes;
    for (HTREEITEM h = m_tree.GetChildItem(m_tables); h; h = m_tree.GetNextSiblingItem(h))
        nodes.push_back(m_tree.GetItemText(h).str());
    EXPECT_EQ(nodes, (Strings{"Sales Dept.a\"b", "Sales Dept.lines", "Sales Dept.t2"}));
    CDBTableDef gone;
    gone.m_strDatabase = "postgres";
    gone.m_strSchema = "Sales Dept";
    gone.m_strName = "t3";
    EXPECT_FALSE(m_pg.GetTable(gone, DBTABLE_FILL_COLUMNS) && gone.GetFieldCount() > 0);
    gone.m_strName = "t2";
    EXPECT_TRUE(m_pg.GetTable(gone, DBTABLE_FILL_COLUMNS));

    // A column's drop removes its row only; a refused drop keeps its row.
    fill.WalkFromRow(RowOf("Sales Dept.a\"b"));
    fill.WalkFromRow(RowOf("Columns"));
    m_host.settings.AskBeforeDrop = 0;
    m_list.SetItemState(RowOf("id"), LVIS_SELECTED, LVIS_SELECTED);
    answers.press(IDOK);   // the key is referenced by lines: the server's refusal
    fill.DropObjects();
    EXPECT_EQ(Column(0), (Strings{"..", "id", "name"}));
    m_list.SetItemState(RowOf("id"), 0, LVIS_SELECTED);
    m_list.SetItemState(RowOf("name"), LVIS_SELECTED, LVIS_SELECTED);
    fill.DropObjects();
    EXPECT_EQ(Column(0), (Strings{"..", "id"}));
}

TEST_F(ObjectList, FoldersAndServersCannotBeDropped)
{
    Fill(m_tree, m_database);
    m_list.SetItemState(RowOf("Tables"), LVIS_SELECTED, LVIS_SELECTED);
    Responder answers;
    answers.press(IDOK).expecting("This item can't be dropped.");
    CObjectListFill fill(m_list, m_host);
    fill.DropObjects();
    EXPECT_EQ(Column(0), (Strings{"..", "Tables", "Sequences"}));
}

TEST_F(ObjectList, SavedQueriesAreDeletedWithOneQuestion)
{
    for (const char* name : {"q1", "q2"}) {
        CDBQuery saved;
        saved.m_strName = name;
        saved.m_strSQL = "SELECT 1";
        ASSERT_TRUE(m_catalog.InsertQuery(saved)) << m_catalog.GetErrorMessage();
    }
    Fill(m_components, m_queries);
    m_list.SetItemState(RowOf("q1"), LVIS_SELECTED, LVIS_SELECTED);
    m_list.SetItemState(RowOf("q2"), LVIS_SELECTED, LVIS_SELECTED);
    Responder answers;
    answers.press(IDYES).expecting("delete query 'All Selected'");
    CObjectListFill fill(m_list, m_host);
    fill.DropObjects();
    EXPECT_EQ(Column(0), (Strings{".."}));
    CStringArray names;
    ASSERT_TRUE(m_catalog.GetQueryNames(names));
    EXPECT_EQ(names.GetSize(), 0);
}

// A DBF folder: a database created on the Xbase engine from a folder, a
// table in it, its Tables and Columns lists.
TEST(ObjectListXbase, AFolderDatabaseListsItsTables)
{
    win::testing::HeadlessDesktop desk(1024, 768);
    testsupport::TempDir dir;
    // The engine's list of folder databases, in the program's data folder;
    // an empty one for this run, taken away at the end.
    std::filesystem::create_directories("Data");
    const std::string listFile = "Data/Vossel.XML";
    testsupport::writeFile(listFile, "<?xml version =\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<DATABASES>\r\n</DATABASES>\r\n");
    struct Remove {
        std::string path;
        ~Remove() { std::filesystem::remove(path); }
    } removeList{listFile};
    CSQLDB db;
    SERVERID login;
    login.Type = DBENGINE_XBASE;
    login.ServerName = "Xbase folders";
    db.SetLoginInfo(login);
    ASSERT_TRUE(db.Connect()) << db.GetErrorMessage();
    const std::string name = "shop_" + std::to_string(getpid());
    ActionResult created = objectactions::CreateDatabase(db, name.c_str(), CString(), dir.path().c_str());
    ASSERT_TRUE(created.Ok) << created.Message.str();
    CDBTableDef table;
    table.m_strDatabase = name.c_str();
    table.m_strName = "ITEMS";
    table.SetFields(1);
    table.m_pFields[0] = objectactions::NewColumnFor(db, table);
    table.m_pFields[0].Name = "TITLE";
    table.m_pFields[0].Length = 20;
    ASSERT_TRUE(db.CreateTable(table)) << db.GetErrorMessage();

    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    CTreeCtrl tree;
    CListCtrl list;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 500), frame, 1));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(200, 0, 800, 500), frame, 2));
    TestHost host;
    host.objectTree = &tree;
    DBServerEntry entry;
    entry.Server = login;
    entry.Connection = &db;
    host.servers.Add(entry);
    auto node = [&](const char* text, int kind, HTREEITEM parent) {
        return tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, kind, parent, TVI_LAST);
    };
    HTREEITEM server = node("Xbase folders", kServerBase, TVI_ROOT);
    HTREEITEM database = node(name.c_str(), kDatabase, node("Databases", kDatabasesFolder, server));
    HTREEITEM tables = node("Tables", kTablesFolder, database);
    HTREEITEM items = node("ITEMS", kTable, tables);
    CObjectListFill fill(list, host);
    tree.SelectItem(tables);
    fill.FillFromTreeItem(&tree, tables);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0).str(), "ITEMS");
    tree.SelectItem(items);
    fill.FillFromTreeItem(&tree, items);
    // A DBF table has columns only: no indexes, keys, checks or triggers.
    ASSERT_GE(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0).str(), "Columns");
    fill.WalkFromRow(1);
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetItemText(1, 0).str(), "TITLE");
    frame->DestroyWindow();
}
