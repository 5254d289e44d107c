// The object tree after connecting servers: the sample Xbase folder and the
// test PostgreSQL and MariaDB servers, through the real drivers.
#include "ShellTestSupport.h"

#include "browser/ObjectOperations.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "shell/ObjectTreeCtrl.h"
#include "ShellIds.h"

#include <sstream>

namespace {

class ServerTreeTest : public ShellTest {
protected:
    // The server node labelled `label` under the root.
    HTREEITEM ServerNode(const char* label)
    {
        CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
        for (HTREEITEM h = pTree->GetChildItem(pTree->GetRootItem()); h; h = pTree->GetNextSiblingItem(h))
            if (pTree->GetItemText(h) == label)
                return h;
        return nullptr;
    }

    // Registers a server in the open catalog and reloads the registry.
    void Register(SERVERID server)
    {
        server.ServerId = -1;
        ASSERT_TRUE(TheApp().GetCatalog().InsertServer(server)) << TheApp().GetCatalog().GetErrorMessage().GetString();
        TheApp().CloseAllServers();
        TheApp().LoadServers();
    }

    static void Run(CSQLDB& db, const char* sql)
    {
        CDBQuery query;
        query.m_strSQL = sql;
        query.m_nOptions = 0;
        EXPECT_EQ(db.Query(query), 1) << sql << ": " << db.GetErrorMessage().GetString();
    }

    // The lines of the dump that lie below `parent` (its subtree), one per node.
    static bool Has(const std::string& dump, const std::string& line)
    {
        std::istringstream in(dump);
        for (std::string l; std::getline(in, l);)
            if (l == line)
                return true;
        return false;
    }
};

TEST_F(ServerTreeTest, TheSampleXbaseFolderIsConnectedAtStartAndShowsItsTables)
{
    std::string command = std::string(OSTREL_MAKE_SAMPLE) + " " + data + "/ostrel/sample " + data +
                          "/ostrel/catalog.ddb " + OSTREL_SHIPPED_CATALOG;
    ASSERT_EQ(testsupport::run(command), 0) << command;
    ASSERT_TRUE(StartApp());
    HTREEITEM hServer = ServerNode("Sample Xbase (XBase)");
    ASSERT_NE(hServer, nullptr) << DumpTree(*TheApp().GetObjectTree());
    // Registered for automatic connection: connected at start, without a
    // password prompt (a folder of tables has no login).
    EXPECT_EQ(Lines(TheApp().GetOutputList(0)),
              (std::vector<std::string>{"Loading Server Sample Xbase (XBase): Offline.",
                                        "Loading Server Sample Xbase (XBase): Connected."}));
    CObjectOperations ops;
    EXPECT_TRUE(ops.IsServerConnected(hServer));
    EXPECT_EQ(DumpTree(*TheApp().GetObjectTree(), hServer),
              "Sample Xbase (XBase) [101]\n"
              "  Databases [2]\n"
              "    Sample [3]\n"
              "      Tables [4]\n"
              "        AUTHORS.DBF [5]\n"
              "        BOOKS.DBF [5]\n"
              "        CUSTOMER.DBF [5]\n"
              "        ORDERS.DBF [5]\n");

    // Selecting a table names it in the caption; the server's commands follow the connection.
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    HTREEITEM hTable = TheApp().FindTreeItemOfKind(hServer, kTable);
    ASSERT_NE(hTable, nullptr);
    pTree->SelectItem(hTable);
    EXPECT_EQ(TheApp().GetSelectedServerIndex(), 0);
    EXPECT_NE(TheApp().GetSelectedConnection(), nullptr);
    EXPECT_STREQ(TheApp().GetAncestorText(hTable, kDatabase).GetString(), "Sample");

    ops.Disconnect(hServer);
    EXPECT_FALSE(ops.IsServerConnected(hServer));
    EXPECT_EQ(pTree->GetChildItem(hServer), nullptr);
    EXPECT_STREQ(pTree->GetItemText(hServer).GetString(), "Sample Xbase (XBase)");
    EXPECT_EQ(Lines(TheApp().GetOutputList(0)).back(), "Closing Server Sample Xbase (XBase).");

    // Connecting again fills the same branch; connecting twice changes nothing.
    ops.Connect(hServer);
    const size_t lines = Lines(TheApp().GetOutputList(0)).size();
    ops.Connect(hServer);
    EXPECT_EQ(Lines(TheApp().GetOutputList(0)).size(), lines);
    EXPECT_NE(TheApp().FindTreeItemOfKind(hServer, kTable), nullptr);
}

TEST_F(ServerTreeTest, PostgreSQLShowsSchemaQualifiedTablesViewsUsersAndGroups)
{
    OSTREL_REQUIRE_PG();
    const testsupport::ServerSettings pg = testsupport::postgres();
    SERVERID server;
    server.Type = DBENGINE_POSTGRESQL;
    server.ServerName = "Test PostgreSQL";
    server.Host = pg.host.c_str();
    server.Port = pg.port;
    server.User = pg.user.c_str();
    server.Password = pg.password.c_str();
    server.Database = "postgres";

    {
        CSQLDB db;
        db.SetLoginInfo(server);
        ASSERT_EQ(db.Connect(), 1) << db.GetErrorMessage().GetString();
        Run(db, "DROP VIEW IF EXISTS shelltree.recent");
        Run(db, "DROP TABLE IF EXISTS shelltree.orders");
        Run(db, "DROP SCHEMA IF EXISTS shelltree");
        Run(db, "CREATE SCHEMA shelltree");
        Run(db, "CREATE TABLE shelltree.orders (id integer PRIMARY KEY, placed date)");
        Run(db, "CREATE VIEW shelltree.recent AS SELECT id FROM shelltree.orders");
        db.Close();
    }

    ASSERT_TRUE(StartApp());
    Register(server);
    HTREEITEM hServer = ServerNode("Test PostgreSQL (PostgreSQL)");
    ASSERT_NE(hServer, nullptr) << DumpTree(*TheApp().GetObjectTree());
    CObjectOperations ops;
    ops.Connect(hServer);
    ASSERT_TRUE(ops.IsServerConnected(hServer)) << Lines(TheApp().GetOutputList(0)).back();
    const std::string dump = DumpTree(*TheApp().GetObjectTree(), hServer);
    EXPECT_TRUE(Has(dump, "  Databases [2]")) << dump;
    EXPECT_TRUE(Has(dump, "    postgres [3]")) << dump;
    EXPECT_FALSE(Has(dump, "    template0 [3]")) << dump;  // template databases are hidden
    EXPECT_FALSE(Has(dump, "    template1 [3]")) << dump;
    for (const char* folder : {"      Functions [20]", "      Schemas [32]", "      Sequences [36]", "      Tables [4]",
                               "      Views [13]"})
        EXPECT_TRUE(Has(dump, folder)) << folder << "\n" << dump;
    EXPECT_TRUE(Has(dump, "        shelltree.orders [5]")) << dump;
    EXPECT_TRUE(Has(dump, "        shelltree.recent [12]")) << dump;
    EXPECT_TRUE(Has(dump, "  Users [10]")) << dump;
    EXPECT_TRUE(Has(dump, "    " + pg.user + " [11]")) << dump;
    EXPECT_TRUE(Has(dump, "  Groups [19]")) << dump;

    // Drop asks first: No sends nothing, Yes drops the view and logs the statement.
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    HTREEITEM hViews = TheApp().FindTreeItemOfKind(pTree->GetChildItem(hServer), kViewsFolder);
    ASSERT_NE(hViews, nullptr);
    HTREEITEM hView = ops.FindChildByText(hViews, "shelltree.recent");
    ASSERT_NE(hView, nullptr);
    pTree->SelectItem(hView);
    const size_t sqlLines = Lines(TheApp().GetOutputList(1)).size();
    {
        win::testing::Responder answers;
        answers.press(IDNO).expecting("Are you sure you want to drop database object 'shelltree.recent' ?");
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_EDIT_DROP);
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_EQ(answers.records()[0].style & MB_DEFMASK, UINT(MB_DEFBUTTON2));
    }
    EXPECT_EQ(ops.FindChildByText(hViews, "shelltree.recent"), hView);
    EXPECT_EQ(Lines(TheApp().GetOutputList(1)).size(), sqlLines);
    {
        win::testing::Responder answers;
        answers.press(IDYES);
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_EDIT_DROP);
    }
    EXPECT_EQ(ops.FindChildByText(hViews, "shelltree.recent"), nullptr);
    const std::vector<std::string> sql = Lines(TheApp().GetOutputList(1));
    ASSERT_GT(sql.size(), sqlLines);
    EXPECT_NE(sql.back().find("DROP VIEW"), std::string::npos) << sql.back();

    // A system object is refused before anything is asked.
    HTREEITEM hUsers = TheApp().FindTreeItemOfKind(pTree->GetChildItem(hServer), kUsersFolder);
    ASSERT_NE(hUsers, nullptr);
    if (HTREEITEM hPostgres = ops.FindChildByText(hUsers, "postgres")) {
        pTree->SelectItem(hPostgres);
        win::testing::Responder answers;
        answers.press(IDOK);
        AfxGetMainWnd()->SendMessage(WM_COMMAND, ID_EDIT_DROP);
        ASSERT_EQ(answers.records().size(), 1u);
        EXPECT_EQ(answers.records()[0].text.rfind("This item can't be dropped.", 0), 0u);
    }
}

TEST_F(ServerTreeTest, MariaDBShowsPlainTableNamesAndItsUsers)
{
    OSTREL_REQUIRE_MY();
    const testsupport::ServerSettings my = testsupport::mariadb();
    SERVERID server;
    server.Type = DBENGINE_MYSQL;
    server.ServerName = "Test MariaDB";
    server.Host = my.host.c_str();
    server.Port = my.port;
    server.User = my.user.c_str();
    server.Password = my.password.c_str();

    {
        CSQLDB db;
        db.SetLoginInfo(server);
        ASSERT_EQ(db.Connect(), 1) << db.GetErrorMessage().GetString();
        Run(db, "CREATE DATABASE IF NOT EXISTS shelltree");
        Run(db, "CREATE TABLE IF NOT EXISTS shelltree.orders (id int PRIMARY KEY)");
        Run(db, "CREATE OR REPLACE VIEW shelltree.recent AS SELECT id FROM shelltree.orders");
        db.Close();
    }

    ASSERT_TRUE(StartApp());
    Register(server);
    HTREEITEM hServer = ServerNode("Test MariaDB (MySQL)");
    ASSERT_NE(hServer, nullptr) << DumpTree(*TheApp().GetObjectTree());
    CObjectOperations ops;
    ops.Connect(hServer);
    ASSERT_TRUE(ops.IsServerConnected(hServer)) << Lines(TheApp().GetOutputList(0)).back();
    const std::string dump = DumpTree(*TheApp().GetObjectTree(), hServer);
    EXPECT_TRUE(Has(dump, "    shelltree [3]")) << dump;
    EXPECT_TRUE(Has(dump, "        orders [5]")) << dump;
    EXPECT_TRUE(Has(dump, "        recent [12]")) << dump;
    EXPECT_TRUE(Has(dump, "  Users [10]")) << dump;
    EXPECT_FALSE(Has(dump, "  Groups [19]")) << dump;
}

} // namespace
