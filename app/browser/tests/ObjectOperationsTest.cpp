// The object operations from the object tree, through the application
// object, against the PostgreSQL server of scripts/test: the prompts and
// questions answered by the test responder, the tree relabelled or grown
// as the operation says.
#include "browser/ObjectOperations.h"

#include "BrowserIds.h"
#include "catalog/CatalogRecords.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "testsupport/TestSupport.h"
#include "win/CommonDialogIds.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using win::testing::Responder;

namespace {

void Sql(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(query)) << sql << ": " << db.GetErrorMessage();
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
}

std::string Count(CSQLDB& db, const std::string& table)
{
    CDBQuery query;
    query.m_strSQL = ("SELECT count(*) FROM " + table).c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    CDBRecordSet records(&db);
    if (!records.Open(&query) || records.GetRecordCount() < 1)
        return "?";
    records.MoveFirst();
    return records.GetFieldValue(0).str();
}

// The prompt's edit gets the text, then OK.
Responder::Drive Type(const std::string& text)
{
    return [text](HWND dlg) {
        SetDlgItemText(dlg, 1189, text.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    };
}

class TreeOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        OSTREL_REQUIRE_PG();
        const testsupport::ServerSettings s = testsupport::postgres();
        SERVERID login;
        login.ServerId = 7;
        login.Type = DBENGINE_POSTGRESQL;
        login.ServerName = "pg";
        login.Host = s.host.c_str();
        login.Port = s.port;
        login.User = s.user.c_str();
        login.Password = s.password.c_str();
        login.Database = "postgres";
        m_db.SetLoginInfo(login);
        ASSERT_TRUE(m_db.Connect()) << m_db.GetErrorMessage();
        Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        Sql(m_db, "CREATE SCHEMA \"Sales Dept\"");
        Sql(m_db, "CREATE TABLE \"Sales Dept\".\"a\"\"b\" (id integer PRIMARY KEY, name varchar(20))");
        Sql(m_db, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (1, 'one'), (2, 'two')");

        const std::string file = m_dir.file("catalog.ddb");
        std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
        COstrelApp& app = TheApp();
        ASSERT_TRUE(app.GetCatalog().Open(CATALOG_VERSION_CURRENT, file.c_str())) << app.GetCatalog().GetErrorMessage();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = m_frame;
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 500), m_frame, 1));
        app.SetObjectTree(&m_tree);
        app.Settings().AllwaysRefresh = 0;
        app.GetServers().RemoveAll();
        DBServerEntry entry;
        entry.Server = login;
        entry.Connection = &m_db;
        app.GetServers().Add(entry);
        auto node = [&](const char* text, int kind, HTREEITEM parent) {
            return m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, kind, parent, TVI_LAST);
        };
        HTREEITEM root = node("Default Servers", kNone, TVI_ROOT);
        m_server = node("pg", kServerBase, root);
        m_databases = node("Databases", kDatabasesFolder, m_server);
        HTREEITEM database = node("postgres", kDatabase, m_databases);
        m_tables = node("Tables", kTablesFolder, database);
        m_table = node("Sales Dept.a\"b", kTable, m_tables);
    }
    void TearDown() override
    {
        COstrelApp& app = TheApp();
        app.GetServers().RemoveAll();
        app.SetObjectTree(nullptr);
        app.m_pMainWnd = nullptr;
        app.GetCatalog().Close();
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        if (m_db.IsConnected()) {
            m_db.SelectDB("postgres");
            Sql(m_db, "DROP SCHEMA IF EXISTS \"Sales Dept\" CASCADE");
        }
    }

    win::testing::HeadlessDesktop m_desk{1024, 768};
    testsupport::TempDir m_dir;
    CSQLDB m_db;
    CFrameWnd* m_frame = nullptr;
    CObjectTreeCtrl m_tree;
    HTREEITEM m_server = nullptr, m_databases = nullptr, m_tables = nullptr, m_table = nullptr;
};

} // namespace

// The node of a renamed table keeps its schema; a refused rename keeps it all.
TEST_F(TreeOperations, RenameKeepsTheSchemaInTheLabel)
{
    Responder answers;
    answers.drive(Type("c\"d")).expecting("Type Table Name");
    CObjectOperations ops;
    EXPECT_EQ(ops.RenameTable(m_table), 1);
    EXPECT_EQ(m_tree.GetItemText(m_table).str(), "Sales Dept.c\"d");
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".\"c\"\"d\""), "2");

    Sql(m_db, "CREATE TABLE \"Sales Dept\".taken (n integer)");
    answers.drive(Type("taken"));
    answers.press(IDOK);   // the server's refusal, with the stop icon
    EXPECT_EQ(ops.RenameTable(m_table), 0);
    EXPECT_EQ(m_tree.GetItemText(m_table).str(), "Sales Dept.c\"d");
    ASSERT_FALSE(answers.records().empty());
    EXPECT_EQ(answers.records().back().style & MB_ICONMASK, UINT(MB_ICONSTOP));
}

TEST_F(TreeOperations, EmptyAndCopyAskFirst)
{
    Responder answers;
    answers.press(IDNO).expecting("remove all data");
    CObjectOperations ops;
    ops.EmptyTable(m_table);
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".\"a\"\"b\""), "2");
    answers.press(IDYES).expecting("remove all data");
    answers.press(IDOK).expecting("Table is Now Empty.");
    ops.EmptyTable(m_table);
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".\"a\"\"b\""), "0");

    answers.drive(Type("copy of a\"b"));
    ops.CopyTable(m_table);
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".\"copy of a\"\"b\""), "0");
}

// A database created from the server's node appears under Databases.
TEST_F(TreeOperations, CreateDatabaseAddsItsNode)
{
    const std::string name = "ostrel_tree_" + std::to_string(getpid());
    Sql(m_db, "DROP DATABASE IF EXISTS " + name);
    TheApp().GetServers()[0].Server.Database.Empty();   // not bound to one database
    Responder answers;
    answers.drive([&](HWND dlg) {
        SetDlgItemText(dlg, IDC_CREATEDB_NAME, name.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    CObjectOperations ops;
    ops.CreateDatabase(m_server);
    HTREEITEM hNew = nullptr;
    for (HTREEITEM h = m_tree.GetChildItem(m_databases); h; h = m_tree.GetNextSiblingItem(h))
        if (m_tree.GetItemText(h) == name.c_str())
            hNew = h;
    ASSERT_NE(hNew, nullptr);
    EXPECT_EQ(int(m_tree.GetItemData(hNew)), kDatabase);
    ASSERT_TRUE(m_db.SelectDB("postgres"));
    Sql(m_db, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");

    // Bound to one database: the message, and the tree as it was.
    TheApp().GetServers()[0].Server.Database = "sales";
    const std::string other = name + "_b";
    answers.drive([&](HWND dlg) {
        SetDlgItemText(dlg, IDC_CREATEDB_NAME, other.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK).expecting("single Database connection");
    const UINT before = m_tree.GetCount();
    ops.CreateDatabase(m_server);
    EXPECT_EQ(m_tree.GetCount(), before);
    ASSERT_TRUE(m_db.SelectDB("postgres"));
    Sql(m_db, "DROP DATABASE IF EXISTS " + other + " WITH (FORCE)");
}

TEST_F(TreeOperations, AMissingContextIsReported)
{
    HTREEITEM orphan = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "loose", 0, 0, 0, 0, kTable, TVI_ROOT, TVI_LAST);
    Responder answers;
    answers.press(IDOK).expecting("Unable to identify the Item needed.");
    CObjectOperations ops;
    EXPECT_EQ(ops.RenameTable(orphan), 0);
}

// A table dropped on a MariaDB database of another server: the question
// about the rows, the result, the transfer's log, and the rows over there.
TEST_F(TreeOperations, ATableDroppedOnAnotherServerIsCopied)
{
    OSTREL_REQUIRE_MY();
    const testsupport::ServerSettings s = testsupport::mariadb();
    SERVERID login;
    login.ServerId = 8;
    login.Type = DBENGINE_MYSQL;
    login.ServerName = "my";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    CSQLDB my;
    my.SetLoginInfo(login);
    ASSERT_TRUE(my.Connect()) << my.GetErrorMessage();
    const std::string target = "ostrel_drop_" + std::to_string(getpid());
    Sql(my, "DROP DATABASE IF EXISTS " + target);
    Sql(my, "CREATE DATABASE " + target);
    DBServerEntry entry;
    entry.Server = login;
    entry.Connection = &my;
    TheApp().GetServers().Add(entry);
    HTREEITEM server = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "my", 0, 0, 0, 0, kServerBase + 1,
                                         m_tree.GetRootItem(), TVI_LAST);
    HTREEITEM databases = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "Databases", 0, 0, 0, 0, kDatabasesFolder, server,
                                            TVI_LAST);
    HTREEITEM database = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, target.c_str(), 0, 0, 0, 0, kDatabase, databases,
                                           TVI_LAST);

    Responder answers;
    answers.press(IDYES).expecting("Copy Table Data");
    answers.press(IDOK).expecting("successfully transfered");
    answers.press(IDOK);   // the Log History
    CObjectOperations ops;
    ops.CopyTablesTo(m_table, database);
    ASSERT_TRUE(my.SelectDB(target.c_str()));
    EXPECT_EQ(Count(my, "`a\"b`"), "2");
    Sql(my, "DROP DATABASE IF EXISTS " + target);
}

// Load Dump from a database node: the file chosen in the Open dialog, a
// refused statement shown and the load going on after Yes, and a closing
// message that counts the failure instead of claiming success.
TEST_F(TreeOperations, LoadDumpReportsARefusedStatement)
{
    const std::string script = m_dir.file("load.sql");
    testsupport::writeFile(script, "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (3, 'three');\n"
                                   "INSERT INTO no_such_table VALUES (1);\n"
                                   "INSERT INTO \"Sales Dept\".\"a\"\"b\" VALUES (4, 'four')\n");
    Responder answers;
    answers.drive([&](HWND dlg) {
        SetDlgItemText(dlg, edt1, script.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK).expecting("no_such_table");
    answers.press(IDYES).expecting("Do you want to continue?");
    answers.press(IDOK).expecting("1 statement(s) failed, 2 ran");
    CObjectOperations ops;
    ops.LoadDump(m_tree.GetParentItem(m_tables));
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".\"a\"\"b\""), "4");
    for (const auto& record : answers.records())
        EXPECT_EQ(record.text.find("Loaded Successfully"), std::string::npos) << record.text;
}
