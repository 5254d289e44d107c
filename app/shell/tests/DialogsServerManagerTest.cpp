// The Server Manager: its three states and the commands they allow, the
// engine defaults (file engines without a login), the checks of port and
// version, saving with and without passwords, and Test Link against the
// real PostgreSQL server reporting its version.
#include "DialogsTest.h"

#include "DialogsIds.h"
#include "shell/ServerManagerDlg.h"

#include <algorithm>
#include <cstdlib>

using namespace dialogstest;
using win::testing::ModalRecord;
using win::testing::Responder;

namespace {

CServerManagerDlg* ManagerOf(HWND dlg)
{
    return dynamic_cast<CServerManagerDlg*>(CWnd::FromHandlePermanent(dlg));
}

// Picks the server type by its description as the user does in the list.
void ChooseType(HWND dlg, const char* description)
{
    HWND combo = ::GetDlgItem(dlg, IDC_SM_SERVER_TYPE);
    int index = int(::SendMessage(combo, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(description)));
    ASSERT_GE(index, 0) << description;
    ::SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0);
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_SM_SERVER_TYPE, CBN_SELCHANGE), LPARAM(combo));
}

void Command(HWND dlg, UINT id)
{
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

struct Login {
    std::string server, host, port, user, password, database, encoding;
};

Login Fields(HWND dlg)
{
    return {ItemText(dlg, IDC_SM_SERVER_NAME), ItemText(dlg, IDC_SM_HOSTNAME), ItemText(dlg, IDC_SM_PORT),
            ItemText(dlg, IDC_SM_USER),        ItemText(dlg, IDC_SM_PASSWORD), ItemText(dlg, IDC_SM_DATABASE),
            ItemText(dlg, IDC_SM_ENCODING)};
}

void SetField(HWND dlg, int id, const std::string& text)
{
    ::SetDlgItemText(dlg, id, text.c_str());
}

class DialogsServerManager : public DialogsTest {
protected:
    SERVERID StoredServer(int index = 0)
    {
        CArray<DBServerEntry> servers;
        EXPECT_TRUE(Catalog().GetServers(servers));
        EXPECT_GT(servers.GetSize(), index);
        SERVERID server;
        if (servers.GetSize() > index)
            EXPECT_TRUE(Catalog().GetServer(server, servers[index].Server.ServerId));
        return server;
    }
    void StoreServer(int type, const char* name, const char* user, const char* password, int port)
    {
        SERVERID server;
        server.ServerId = -1;
        server.Type = type;
        server.ServerName = name;
        server.Host = "localhost";
        server.User = user;
        server.Password = password;
        server.Port = port;
        ASSERT_TRUE(Catalog().InsertServer(server)) << Catalog().GetErrorMessage().GetString();
    }

    AppSettings settings;
};

TEST_F(DialogsServerManager, AnEmptyCatalogOpensBrowsingWithOnlyAddExitAndHelp)
{
    struct State {
        bool list, fields, add, del, edit, save, test, databases, exit;
        bool masked;
    } shown{};
    Responder answers;
    answers.drive([&](HWND dlg) {
        CServerManagerDlg* m = ManagerOf(dlg);
        shown = {Enabled(dlg, IDC_SM_SERVER_LIST),
                 Enabled(dlg, IDC_SM_SERVER_NAME) || Enabled(dlg, IDC_SM_SERVER_TYPE),
                 bool(m->IsCommandEnabled(ID_SM_ADD)),
                 bool(m->IsCommandEnabled(ID_SM_DELETE)),
                 bool(m->IsCommandEnabled(ID_SM_EDIT)),
                 bool(m->IsCommandEnabled(ID_SM_SAVE)),
                 bool(m->IsCommandEnabled(ID_SM_TEST_LINK)),
                 bool(m->IsCommandEnabled(ID_SM_LIST_DATABASES)),
                 bool(m->IsCommandEnabled(ID_SM_EXIT)),
                 (::GetWindowLong(::GetDlgItem(dlg, IDC_SM_PASSWORD), GWL_STYLE) & ES_PASSWORD) != 0};
        Snapshot("server-manager-empty.png");
        Command(dlg, ID_SM_EDIT);  // refused: nothing is selected
        EXPECT_FALSE(m->IsEditing());
    });
    answers.press(ID_SM_EXIT);
    CServerManagerDlg dlg(Catalog(), settings);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown.list);
    EXPECT_FALSE(shown.fields);
    EXPECT_TRUE(shown.add && shown.exit);
    EXPECT_FALSE(shown.del || shown.edit || shown.save || shown.test || shown.databases);
    EXPECT_TRUE(shown.masked) << "the password edit hides what is typed";
}

TEST_F(DialogsServerManager, EngineDefaultsWhileAddingAndWhileEditing)
{
    StoreServer(DBENGINE_MYSQL, "shop", "ann", "secret", 3307);
    std::vector<Login> seen;
    bool listLocked = false, fieldsOpen = false;
    std::string typeShown;
    Responder answers;
    answers.drive([&](HWND dlg) {
        Command(dlg, ID_SM_ADD);
        listLocked = !Enabled(dlg, IDC_SM_SERVER_LIST);
        fieldsOpen = Enabled(dlg, IDC_SM_RELEASE) && Enabled(dlg, IDC_SM_SUBVERSION) &&
                     Enabled(dlg, IDC_SM_AUTOCONNECT) && Enabled(dlg, IDC_SM_SERVER_TYPE);
        ChooseType(dlg, "PostgreSQL");
        seen.push_back(Fields(dlg));
        typeShown = ItemText(dlg, IDC_SM_SERVER_TYPE);
        ChooseType(dlg, "XBase");
        seen.push_back(Fields(dlg));
        ChooseType(dlg, "MySQL");
        seen.push_back(Fields(dlg));
        Command(dlg, ID_SM_DELETE);  // cancels the adding
        Command(dlg, ID_SM_EDIT);
        ChooseType(dlg, "PostgreSQL");
        seen.push_back(Fields(dlg));
        ChooseType(dlg, "XBase");
        seen.push_back(Fields(dlg));
        Command(dlg, ID_SM_DELETE);
    });
    answers.press(IDCANCEL);
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(listLocked);
    EXPECT_TRUE(fieldsOpen);
    EXPECT_EQ(typeShown, "PostgreSQL");
    // Adding: PostgreSQL fills everything in.
    EXPECT_EQ(seen[0].server, "pgsql@localhost");
    EXPECT_EQ(seen[0].port, "5432");
    EXPECT_EQ(seen[0].user, "postgres");
    EXPECT_EQ(seen[0].database, "template1");
    EXPECT_EQ(seen[0].host, "localhost");
    // A folder of tables has no login: no user and no password.
    EXPECT_EQ(seen[1].server, "xbase@localhost");
    EXPECT_EQ(seen[1].user, "");
    EXPECT_EQ(seen[1].password, "");
    EXPECT_EQ(seen[1].port, "0");
    EXPECT_EQ(seen[2].server, "mysql@localhost");
    EXPECT_EQ(seen[2].user, "root");
    EXPECT_EQ(seen[2].port, "3306");
    // Editing the stored MySQL server: only the port follows the type.
    EXPECT_EQ(seen[3].server, "shop");
    EXPECT_EQ(seen[3].user, "ann");
    EXPECT_EQ(seen[3].password, "secret");
    EXPECT_EQ(seen[3].port, "5432");
    EXPECT_EQ(seen[4].user, "");
    EXPECT_EQ(seen[4].password, "");
    EXPECT_EQ(seen[4].port, "0");
}

TEST_F(DialogsServerManager, PortAndVersionOutOfRangeAreRefusedAndTheTypedValuesStay)
{
    struct Case {
        int field;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {IDC_SM_PORT, "70000", "Port Number"},
        {IDC_SM_PORT, "-1", "Port Number"},
        {IDC_SM_PORT, "54x", "Port Number"},
        {IDC_SM_RELEASE, "65536", "Engine Version"},
        {IDC_SM_SUBVERSION, "40000", "Engine Version"},
    };
    for (const Case& c : cases) {
        bool stillAdding = false;
        std::string kept;
        Responder answers;
        answers.drive([&](HWND dlg) {
            Command(dlg, ID_SM_ADD);
            ChooseType(dlg, "PostgreSQL");
            SetField(dlg, c.field, c.text);
            Command(dlg, ID_SM_SAVE);
        });
        answers.press(IDOK).expecting(c.problem);
        answers.drive([&](HWND dlg) {
            stillAdding = ManagerOf(dlg)->IsAdding();
            kept = ItemText(dlg, c.field);
            Command(dlg, ID_SM_DELETE);
            Command(dlg, ID_SM_EXIT);
        });
        CServerManagerDlg dlg(Catalog(), settings);
        dlg.DoModal();
        EXPECT_TRUE(stillAdding) << c.text;
        EXPECT_EQ(kept, c.text);
        ASSERT_EQ(answers.records().size(), 2u);
        EXPECT_EQ(answers.records()[1].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
        CArray<DBServerEntry> servers;
        Catalog().GetServers(servers);
        EXPECT_EQ(servers.GetSize(), 0) << "nothing is stored for " << c.text;
    }
}

TEST_F(DialogsServerManager, ExitWhileAddingAsksAndNoKeepsTheTypedValues)
{
    std::string kept;
    Responder answers;
    answers.drive([&](HWND dlg) {
        Command(dlg, ID_SM_ADD);
        SetField(dlg, IDC_SM_SERVER_NAME, "half typed");
        Command(dlg, ID_SM_EXIT);
    });
    answers.press(IDNO).expecting("You are in Editing Mode. Exit anyway?");
    answers.drive([&](HWND dlg) {
        kept = ItemText(dlg, IDC_SM_SERVER_NAME);
        Command(dlg, ID_SM_EXIT);
    });
    answers.press(IDYES).expecting("Editing Mode");
    CServerManagerDlg dlg(Catalog(), settings);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(kept, "half typed");
    EXPECT_EQ(answers.records()[1].style & (MB_ICONMASK | MB_DEFMASK), UINT(MB_ICONQUESTION | MB_DEFBUTTON2));
}

TEST_F(DialogsServerManager, WithoutSavedPasswordsTestLinkAsksForOneAndKeepsTheFieldEmpty)
{
    settings.SavePasswords = 0;
    settings.AskPassword = 1;
    std::string passwordAfter, encodingAfter;
    Responder answers;
    answers.drive([&](HWND dlg) {
        Command(dlg, ID_SM_ADD);
        ChooseType(dlg, "PostgreSQL");
        SetField(dlg, IDC_SM_SERVER_NAME, "no password kept");
        SetField(dlg, IDC_SM_HOSTNAME, "127.0.0.1");
        SetField(dlg, IDC_SM_PORT, "1");  // nothing listens there
        SetField(dlg, IDC_SM_PASSWORD, "typed once");
        Command(dlg, ID_SM_SAVE);
        Command(dlg, ID_SM_TEST_LINK);
    });
    answers.drive([&](HWND prompt) {
        ::SetDlgItemText(prompt, IDC_SM_PROMPT_TEXT, "for this attempt");
        Snapshot("server-manager-password.png");
        ::SendMessage(prompt, WM_COMMAND, IDOK, 0);
    }).expecting("Type Password");
    answers.press(IDOK).expecting("Error: Database Server.");
    answers.drive([&](HWND dlg) {
        passwordAfter = ItemText(dlg, IDC_SM_PASSWORD);
        encodingAfter = ItemText(dlg, IDC_SM_ENCODING);
        Command(dlg, ID_SM_EXIT);
    });
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    EXPECT_EQ(StoredServer().Password, "") << "the password is not stored";
    EXPECT_EQ(StoredServer().ServerName, "no password kept");
    EXPECT_EQ(passwordAfter, "") << "the typed password is for that attempt only";
    EXPECT_EQ(encodingAfter, "UTF8") << "the saved server is shown with its encoding";
    EXPECT_EQ(StoredServer().Encode, "UTF8");
}

TEST_F(DialogsServerManager, AddsAPostgreSQLServerAndTestLinkReportsItsVersion)
{
    OSTREL_REQUIRE_PG();
    const testsupport::ServerSettings pg = testsupport::postgres();
    std::string report;
    Responder answers;
    answers.drive([&](HWND dlg) {
        Command(dlg, ID_SM_ADD);
        ChooseType(dlg, "PostgreSQL");
        SetField(dlg, IDC_SM_SERVER_NAME, "test server");
        SetField(dlg, IDC_SM_HOSTNAME, pg.host);
        SetField(dlg, IDC_SM_PORT, std::to_string(pg.port));
        SetField(dlg, IDC_SM_USER, pg.user);
        SetField(dlg, IDC_SM_PASSWORD, pg.password);
        SetField(dlg, IDC_SM_DATABASE, "postgres");
        Snapshot("server-manager-adding.png");
        inject::key(VK_F2);  // Save
        inject::key(VK_F5);  // Test Link
    });
    answers.drive([&](HWND box) {
        report = ItemText(box, 0xFFFF);
        Snapshot("server-manager-test-link.png");
        ::SendMessage(box, WM_COMMAND, IDOK, 0);
    }).expecting("Server Version is 15.");
    answers.drive([&](HWND dlg) { Command(dlg, ID_SM_EXIT); });
    CServerManagerDlg dlg(Catalog(), settings);
    EXPECT_EQ(dlg.DoModal(), IDOK);

    ASSERT_GE(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[1].style & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    EXPECT_NE(answers.records()[1].text.find("Server Version is 15."), std::string::npos)
        << answers.records()[1].text;
    SERVERID stored = StoredServer();
    EXPECT_EQ(stored.ServerName, "test server");
    EXPECT_EQ(stored.Type, DBENGINE_POSTGRESQL);
    EXPECT_EQ(stored.Port, pg.port);
    EXPECT_EQ(stored.User, pg.user.c_str());
    EXPECT_EQ(stored.Password, pg.password.c_str()) << "passwords are saved (sealed) by default";
    EXPECT_EQ(stored.Database, "postgres");
    EXPECT_EQ(stored.Encode, "UTF8") << "the engine's default encoding";
}

TEST_F(DialogsServerManager, ListDatabasesPutsTheChosenDatabaseIntoTheFieldsForSaving)
{
    OSTREL_REQUIRE_PG();
    const testsupport::ServerSettings pg = testsupport::postgres();
    SERVERID server;
    server.ServerId = -1;
    server.Type = DBENGINE_POSTGRESQL;
    server.ServerName = "pg";
    server.Host = pg.host.c_str();
    server.Port = pg.port;
    server.User = pg.user.c_str();
    server.Password = pg.password.c_str();
    server.Database = "template1";
    server.Encode = "UTF8";
    ASSERT_TRUE(Catalog().InsertServer(server));
    std::vector<std::string> offered;
    bool editing = false;
    std::string encodingShown;
    Responder answers;
    answers.drive([&](HWND dlg) {
        encodingShown = ItemText(dlg, IDC_SM_ENCODING);
        Command(dlg, ID_SM_LIST_DATABASES);
    });
    answers.drive([&](HWND chooser) {
        HWND list = ::GetDlgItem(chooser, IDC_SM_DATABASE_LIST);
        int count = int(::SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char name[256] = {};
            ::SendMessage(list, LB_GETTEXT, WPARAM(i), LPARAM(name));
            offered.push_back(name);
        }
        int index = int(::SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM("postgres")));
        ::SendMessage(list, LB_SETCURSEL, WPARAM(index), 0);
        Snapshot("server-manager-databases.png");
        ::SendMessage(chooser, WM_COMMAND, IDOK, 0);
    }).expecting("Select Database");
    answers.drive([&](HWND dlg) {
        editing = ManagerOf(dlg)->IsEditing();
        inject::key(VK_F2);
        inject::then([dlg] { Command(dlg, ID_SM_EXIT); });
    });
    CServerManagerDlg dlg(Catalog(), settings);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(encodingShown, "UTF8");
    EXPECT_NE(std::find(offered.begin(), offered.end(), "postgres"), offered.end());
    EXPECT_TRUE(editing) << "the choice is to be saved";
    EXPECT_EQ(StoredServer().Database, "postgres");
    EXPECT_EQ(StoredServer().Encode, "UTF8");
}

TEST_F(DialogsServerManager, DeleteAsksWithNoAsTheDefaultAndRemovesTheServerOnYes)
{
    StoreServer(DBENGINE_MYSQL, "first", "a", "", 3306);
    StoreServer(DBENGINE_MYSQL, "second", "b", "", 3306);
    Responder answers;
    answers.press(ID_SM_DELETE);
    answers.press(IDNO).expecting("Deleting a Server will also delete");
    answers.press(ID_SM_DELETE);
    answers.press(IDYES).expecting("Deleting a Server");
    answers.press(ID_SM_EXIT);
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    ASSERT_EQ(answers.records().size(), 3u);
    EXPECT_EQ(answers.records()[1].style & (MB_ICONMASK | MB_DEFMASK), UINT(MB_ICONQUESTION | MB_DEFBUTTON2));
    CArray<DBServerEntry> servers;
    ASSERT_TRUE(Catalog().GetServers(servers));
    ASSERT_EQ(servers.GetSize(), 1);
    EXPECT_EQ(servers[0].Server.ServerName, "second");
}

TEST_F(DialogsServerManager, TestLinkReportsTheMariaDBServersVersion)
{
    OSTREL_REQUIRE_MY();
    const testsupport::ServerSettings my = testsupport::mariadb();
    SERVERID server;
    server.ServerId = -1;
    server.Type = DBENGINE_MYSQL;
    server.ServerName = "maria";
    server.Host = my.host.c_str();
    server.Port = my.port;
    server.User = my.user.c_str();
    server.Password = my.password.c_str();
    ASSERT_TRUE(Catalog().InsertServer(server));
    Responder answers;
    answers.press(ID_SM_TEST_LINK);
    answers.press(IDOK).expecting("Server Version is 10.11.");
    answers.press(ID_SM_EXIT);
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[1].style & MB_ICONMASK, UINT(MB_ICONINFORMATION));
}

TEST_F(DialogsServerManager, TestLinkToAStoppedServerReportsTheDriversError)
{
    StoreServer(DBENGINE_POSTGRESQL, "nobody home", "postgres", "x", 1);
    Responder answers;
    answers.press(ID_SM_TEST_LINK);
    answers.press(IDOK).expecting("Error: Database Server.\nServer Message: ");
    answers.press(ID_SM_EXIT);
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[1].caption.empty(), false);
}

} // namespace
