// The object operations from the object tree, through the application
// object, against the PostgreSQL server of scripts/test: the prompts and
// questions answered by the test responder, the tree relabelled or grown
// as the operation says.
#include "ServerFixture.h"
#include "browser/ObjectOperations.h"

#include "BrowserIds.h"
#include "TransferIds.h"
#include "catalog/CatalogRecords.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "query/SQLMacroExpander.h"
#include "shell/ObjectTreeCtrl.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"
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

using browsertest::Sql;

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

// Each wizard command opens its wizard over the selected server (known by
// the caption of its first page) and, cancelled there, runs no job: no
// outcome box follows, and a cancelled import refreshes nothing.
TEST_F(TreeOperations, EachWizardCommandReachesItsWizardAndACancelRunsNoJob)
{
    struct Case {
        const char* command;
        void (CObjectOperations::*run)(HTREEITEM);
        const char* firstPage;
    };
    const Case cases[] = {
        {"RunImportWizard", &CObjectOperations::RunImportWizard, "Data Wizard (Choosing Datasource)"},
        {"RunExportWizard", &CObjectOperations::RunExportWizard, "Data Wizard (Choosing Datasource)"},
        {"RunTextImportWizard", &CObjectOperations::RunTextImportWizard, "Selecting a Text File"},
        {"RunDumpWizard", &CObjectOperations::RunDumpWizard, "Dump Wizard"},
        {"RunPHPGenerator", &CObjectOperations::RunPHPGenerator, "Step 1: Defining the Script Type"},
    };
    TheApp().Settings().AllwaysRefresh = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string page;
        Responder answers;
        answers.drive([&](HWND sheet) {
            auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
            if (pSheet && pSheet->GetActivePage()) {
                CString text;
                pSheet->GetActivePage()->GetWindowText(text);
                page = text.GetString();
            }
            PostMessage(sheet, WM_COMMAND, IDCANCEL, 0);
        });
        CObjectOperations ops;
        (ops.*c.run)(m_table);
        EXPECT_EQ(page, c.firstPage);
        EXPECT_EQ(answers.records().size(), 1u);
        // The tree under the server stays as it was: no refresh after a cancel.
        EXPECT_EQ(m_tree.GetItemText(m_tree.GetChildItem(m_server)), CString("Databases"));
    }
}

// The wizard selection cancelled starts no wizard; Dump Database chosen
// there opens the dump wizard over the same server.
TEST_F(TreeOperations, TheWizardSelectionStartsTheChosenWizard)
{
    Responder answers;
    answers.press(IDCANCEL).expecting("Ostrel Wizards Selection");
    CObjectOperations ops;
    ops.ChooseWizard(m_table);
    EXPECT_EQ(answers.records().size(), 1u);

    Responder chosen;
    chosen.drive([](HWND dlg) {
        ::SendDlgItemMessage(dlg, IDC_WIZARD_LIST, LB_SETCURSEL, 3, 0);   // "Dump Database"
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_WIZARD_LIST, LBN_SELCHANGE),
                      LPARAM(::GetDlgItem(dlg, IDC_WIZARD_LIST)));
    }).expecting("Ostrel Wizards Selection");
    chosen.press(IDOK);
    chosen.press(IDCANCEL).expecting("Dump Wizard");
    ops.ChooseWizard(m_table);
    EXPECT_EQ(chosen.records().size(), 2u);
}

// Export to Other Format of a saved query runs its statement with the
// macros expanded: the file holds today's date, not the marker.
TEST_F(TreeOperations, ASavedQueryIsExportedWithItsMacrosExpanded)
{
    CDBQuery saved;
    saved.m_strName = "today's rows";
    saved.m_strSQL = "SELECT '@TODAY' AS day, id FROM \"Sales Dept\".\"a\"\"b\" ORDER BY id";
    saved.m_nServerId = 7;
    saved.m_strDatabase = "postgres";
    ASSERT_TRUE(TheApp().GetCatalog().InsertQuery(saved)) << TheApp().GetCatalog().GetErrorMessage();
    const std::string path = m_dir.file("today.xml");
    Responder answers;
    answers.drive([&](HWND dlg) {
        SetDlgItemText(dlg, edt1, path.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK);   // the outcome
    CObjectOperations ops;
    ops.ExportSavedQuery("today's rows");
    const std::string written = testsupport::readFile(path);
    EXPECT_NE(written.find(CSQLMacroExpander::DateText(time(nullptr), 0).GetString()), std::string::npos) << written;
    EXPECT_EQ(written.find("@TODAY"), std::string::npos) << written;
    ASSERT_FALSE(answers.records().empty());
    EXPECT_EQ(answers.records().back().style & MB_ICONEXCLAMATION, 0u) << answers.records().back().text;
}

// Load Dump from a MariaDB database node of a second server: the script
// runs in that database, the refused statement is shown and counted.
TEST_F(TreeOperations, LoadDumpRunsInAMariaDBDatabase)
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
    const std::string target = "ostrel_load_" + std::to_string(getpid());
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
    const std::string script = m_dir.file("load-my.sql");
    testsupport::writeFile(script, "CREATE TABLE `a\"b` (id integer PRIMARY KEY);\n"
                                   "INSERT INTO `a\"b` VALUES (1);\n"
                                   "INSERT INTO no_such_table VALUES (1);\n"
                                   "INSERT INTO `a\"b` VALUES (2)");
    Responder answers;
    answers.drive([&](HWND dlg) {
        SetDlgItemText(dlg, edt1, script.c_str());
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    answers.press(IDOK).expecting("no_such_table");
    answers.press(IDYES).expecting("Do you want to continue?");
    answers.press(IDOK).expecting("1 statement(s) failed, 3 ran");
    CObjectOperations ops;
    ops.LoadDump(database);
    ASSERT_TRUE(my.SelectDB(target.c_str()));
    EXPECT_EQ(Count(my, "`a\"b`"), "2");
    Sql(my, "DROP DATABASE IF EXISTS " + target);
}

// The dump wizard from the tree writes the dump of a database whose name
// holds a path into the chosen folder, never beside or above it.
TEST_F(TreeOperations, ADumpOfAPathLikeDatabaseStaysInTheFolder)
{
    const std::string odd = "../ostrel_dump_" + std::to_string(getpid());
    Sql(m_db, "DROP DATABASE IF EXISTS \"" + odd + "\"");
    Sql(m_db, "CREATE DATABASE \"" + odd + "\"");
    {
        CSQLDB inside;
        SERVERID login = m_db.GetLoginInfo();
        login.Database = odd.c_str();
        inside.SetLoginInfo(login);
        ASSERT_TRUE(inside.Connect()) << inside.GetErrorMessage();
        Sql(inside, "CREATE TABLE items (id integer PRIMARY KEY)");
    }
    const std::string folder = m_dir.file("dumps");
    std::filesystem::create_directory(folder);
    Responder answers;
    answers.drive([&](HWND wiz) {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(wiz));
        ASSERT_TRUE(pSheet && pSheet->GetActivePage());
        HWND p = pSheet->GetActivePage()->m_hWnd;
        const int n = int(::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[256] = {};
            ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_GETLBTEXT, WPARAM(i), LPARAM(name));
            if (odd == name)
                ::SendDlgItemMessage(p, IDC_DUMP_DATABASE, CB_SETCURSEL, WPARAM(i), 0);
        }
        SetDlgItemText(p, IDC_DUMP_FOLDER, folder.c_str());
    }).expecting("Dump Wizard");
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(wiz));
        ASSERT_TRUE(pSheet && pSheet->GetActivePage());
        HWND p = pSheet->GetActivePage()->m_hWnd;
        const int at = int(::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_FINDSTRINGEXACT, WPARAM(-1),
                                                LPARAM("public.items")));
        ::SendDlgItemMessage(p, IDC_DUMP_TABLES, LB_SETSEL, TRUE, LPARAM(at));
    });
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZNEXT);
    answers.press(ID_WIZFINISH);
    answers.press(IDOK).expecting("Database Successfully dumped");
    answers.press(IDOK).expecting("#212");   // the message list in the Log History dialog
    CObjectOperations ops;
    ops.RunDumpWizard(m_table);
    const std::string escaped = odd.substr(3) + ".sql";
    EXPECT_FALSE(std::filesystem::exists(m_dir.file(escaped)));
    EXPECT_TRUE(std::filesystem::exists(folder + "/.._" + escaped));
    // The dump leaves the shared connection in the dumped database.
    ASSERT_TRUE(m_db.SelectDB("postgres"));
    Sql(m_db, "DROP DATABASE IF EXISTS \"" + odd + "\" WITH (FORCE)");
}

// A saved text definition of the Components list runs again on its server:
// the rows of its file arrive and the outcome is shown. A data definition
// whose server is not registered says so and runs nothing.
TEST_F(TreeOperations, SavedDefinitionsRunOnTheirServer)
{
    Sql(m_db, "CREATE TABLE \"Sales Dept\".items (id integer PRIMARY KEY, name varchar(20))");
    const std::string file = m_dir.file("items.csv");
    testsupport::writeFile(file, "id;name\n1;lamp\n2;\"desk; oak\"\n");
    CTextDefinition text;
    text.Name = "nightly items";
    text.ServerId = 7;
    text.Database = "postgres";
    text.Options = TEXTDEF_DELIMITED | TEXTDEF_SEPARATOR_SEMICOLON | TEXTDEF_QUALIFIER_DOUBLE_QUOTE |
                   TEXTDEF_FIRST_LINE_NAMES | TEXTDEF_ORDER_YMD | TEXTDEF_FOUR_DIGIT_YEAR;
    text.FileName = file.c_str();
    text.Table = "Sales Dept.items";
    text.LogFile = m_dir.file("items.log").c_str();
    text.SetFieldCount(2);
    text.Fields[0].Name = "id";
    text.Fields[0].Type = TEXTTYPE_INTEGER;
    text.Fields[1].Name = "name";
    text.Fields[1].Type = TEXTTYPE_VARCHAR;
    text.Fields[1].Length = 20;
    ASSERT_TRUE(TheApp().GetCatalog().InsertTextDefinition(text)) << TheApp().GetCatalog().GetErrorMessage();

    CDataDefinition data;
    data.Title = "from elsewhere";
    data.ServerId = 99;
    data.Database = "postgres";
    data.SetTableCount(1);
    data.Tables[0].Source_Table = "ITEMS";
    data.Tables[0].Target_Table = "items";
    ASSERT_TRUE(TheApp().GetCatalog().InsertDataDefinition(data)) << TheApp().GetCatalog().GetErrorMessage();

    Responder answers;
    answers.press(IDOK);   // the outcome
    answers.press(IDOK).expecting("#212");   // the message list in the Log History dialog
    CObjectOperations ops;
    ops.RunTextDefinition("nightly items");
    EXPECT_EQ(Count(m_db, "\"Sales Dept\".items"), "2");
    ASSERT_FALSE(answers.records().empty());
    EXPECT_EQ(answers.records().front().style & MB_ICONEXCLAMATION, 0u) << answers.records().front().text;

    Responder refused;
    refused.press(IDOK).expecting("not registered or not connected");
    ops.RunDataDefinition("from elsewhere");
    EXPECT_EQ(refused.records().size(), 1u);
}
