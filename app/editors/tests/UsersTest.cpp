// Users, groups and privileges on the real servers: a user created and
// logged in as, a group with members, membership applied once, grants
// written and taken back, and password literals kept out of the log.
#include "EditorsTest.h"

#include "EditorsIds.h"
#include "editors/GroupPropertiesDlg.h"
#include "editors/UserManager.h"

using namespace edtest;
using win::testing::Responder;

namespace {

class Users : public EditorsTest {};

TEST(PasswordMasking, HidesTheLiteralsAfterPasswordAndIdentifiedBy)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"CREATE USER \"u\" WITH PASSWORD 'se''cret' CREATEDB", "CREATE USER \"u\" WITH PASSWORD '********' CREATEDB"},
        {"CREATE USER 'u'@'%' IDENTIFIED BY 'pw\\'x'", "CREATE USER 'u'@'%' IDENTIFIED BY '********'"},
        {"ALTER USER x ENCRYPTED PASSWORD 'p' VALID UNTIL 'infinity'",
         "ALTER USER x ENCRYPTED PASSWORD '********' VALID UNTIL 'infinity'"},
        {"SET PASSWORD FOR 'u'@'h' = PASSWORD('p')", "SET PASSWORD FOR 'u'@'h' = PASSWORD('********')"},
        {"SELECT 'password' FROM t", "SELECT 'password' FROM t"},
        {"INSERT INTO t VALUES ('a')", "INSERT INTO t VALUES ('a')"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::MaskPasswordLiterals(c.in), CString(c.out)) << c.in;
}

TEST_F(Users, CreatesAUserAndAGroupWithMembersAndAppliesMembershipChangesOnce)
{
    OSTREL_REQUIRE_PG();
    const std::string user = Unique("ed_user"), other = Unique("ed_other"), group = Unique("ed_group");
    Psql("DROP ROLE IF EXISTS " + user + "; DROP ROLE IF EXISTS " + other + "; DROP ROLE IF EXISTS " + group +
         "; CREATE ROLE " + other + " LOGIN");
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);

    CUserManager sheet;
    sheet.SetConnection(db);
    Responder answers;
    BOOL userMade = FALSE, groupMade = FALSE, refused = TRUE;
    answers.drive([&](HWND) {
        CUserPage& page = sheet.m_UserPage;
        page.SetDlgItemText(IDC_ED_US_ID, user.c_str());
        page.SetDlgItemText(IDC_ED_US_PASSWORD, "s3cret pw");
        page.SetDlgItemText(IDC_ED_US_CHECK, "s3cret pX");
        Pump();
        EXPECT_TRUE(win::testing::save_window_png(sheet.GetSafeHwnd(), "editors-user-manager.png"));
        refused = !page.OnCreateUser();  // the check does not match
        page.SetDlgItemText(IDC_ED_US_CHECK, "s3cret pw");
        userMade = page.OnCreateUser();
        sheet.SetActivePage(1);
        CGroupPage& groups = sheet.m_GroupPage;
        groups.SetDlgItemText(IDC_ED_GR_ID, group.c_str());
        for (int i = 0; i < groups.m_Users.GetCount(); ++i) {
            CString name;
            groups.m_Users.GetText(i, name);
            if (name == user.c_str() || name == other.c_str())
                groups.m_Users.SetCheck(i, 1);
        }
        groupMade = groups.OnCreateGroup();
        sheet.EndDialog(IDCANCEL);
    });
    answers.press(IDOK).expecting("Passwords don't match.");
    sheet.DoModal();
    EXPECT_TRUE(refused);
    EXPECT_TRUE(userMade);
    EXPECT_TRUE(groupMade);
    EXPECT_EQ(Psql("SELECT string_agg(m.rolname, ',' ORDER BY m.rolname) FROM pg_auth_members a JOIN pg_roles g ON "
                   "g.oid = a.roleid JOIN pg_roles m ON m.oid = a.member WHERE g.rolname = '" + group + "'"),
              (other < user ? other + "," + user : user + "," + other) + "\n");
    // The password never reaches the log.
    for (const std::string& line : logged)
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;

    // The new user logs in with the password given.
    SERVERID login = PgLogin();
    login.User = user.c_str();
    login.Password = "s3cret pw";
    CSQLDB asUser;
    asUser.SetLoginInfo(login);
    EXPECT_TRUE(asUser.Connect()) << asUser.GetErrorMessage();
    asUser.Close();

    // Group Properties: one member taken out sends one call; a second
    // Apply sends nothing.
    logged.clear();
    CGroupPropertiesDlg props(db, group.c_str());
    int firstFailures = -1, secondFailures = -1;
    size_t afterFirst = 0;
    Responder more;
    more.drive([&](HWND) {
        for (int i = 0; i < props.m_Users.GetCount(); ++i) {
            CString name;
            props.m_Users.GetText(i, name);
            EXPECT_EQ(props.m_Users.GetCheck(i), name == user.c_str() || name == other.c_str()) << name;
            if (name == other.c_str())
                props.m_Users.SetCheck(i, 0);
        }
        firstFailures = props.Apply();
        afterFirst = logged.size();
        secondFailures = props.Apply();
        props.EndDialog(IDOK);
    });
    more.press(IDOK).expecting("Group Updated.");
    props.DoModal();
    EXPECT_EQ(firstFailures, 0);
    EXPECT_EQ(secondFailures, 0);
    EXPECT_EQ(afterFirst, 1u);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(Psql("SELECT string_agg(m.rolname, ',') FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
                   "JOIN pg_roles m ON m.oid = a.member WHERE g.rolname = '" + group + "'"),
              user + "\n");

    // OK applies a pending change before it closes.
    CGroupPropertiesDlg again(db, group.c_str());
    Responder last;
    last.drive([&](HWND h) {
        for (int i = 0; i < again.m_Users.GetCount(); ++i) {
            CString name;
            again.m_Users.GetText(i, name);
            if (name == other.c_str())
                again.m_Users.SetCheck(i, 1);
        }
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    last.press(IDOK).expecting("Group Updated.");
    EXPECT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(Psql("SELECT count(*) FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid WHERE g.rolname = '" +
                   group + "'"),
              "2\n");
    Psql("DROP ROLE " + group + "; DROP ROLE " + user + "; DROP ROLE " + other);
}

TEST_F(Users, ReportsAMembershipTheServerRefuses)
{
    OSTREL_REQUIRE_PG();
    const std::string group = Unique("ed_lonely"), gone = Unique("ed_gone");
    Psql("DROP ROLE IF EXISTS " + group + "; DROP ROLE IF EXISTS " + gone + "; CREATE ROLE " + group +
         "; CREATE ROLE " + gone + " LOGIN");
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CGroupPropertiesDlg props(db, group.c_str());
    int failures = 0;
    Responder answers;
    answers.drive([&](HWND) {
        Psql("DROP ROLE " + gone);  // taken away while the dialog shows it
        for (int i = 0; i < props.m_Users.GetCount(); ++i) {
            CString name;
            props.m_Users.GetText(i, name);
            if (name == gone.c_str())
                props.m_Users.SetCheck(i, 1);
        }
        failures = props.Apply();
        props.EndDialog(IDCANCEL);
    });
    answers.press(IDOK).expecting("does not exist");
    props.DoModal();
    EXPECT_EQ(failures, 1);
    Psql("DROP ROLE " + group);
}

TEST_F(Users, ANewGroupReportsTheMembersItDidNotGet)
{
    OSTREL_REQUIRE_PG();
    const std::string group = Unique("ed_newgroup"), gone = Unique("ed_vanished");
    Psql("DROP ROLE IF EXISTS " + group + "; DROP ROLE IF EXISTS " + gone + "; CREATE ROLE " + gone + " LOGIN");
    CSQLDB* db = Connect(PgLogin());
    ASSERT_TRUE(db);
    CUserManager sheet;
    sheet.SetConnection(db);
    BOOL made = FALSE;
    Responder answers;
    answers.drive([&](HWND) {
        sheet.SetActivePage(1);
        CGroupPage& page = sheet.m_GroupPage;
        page.SetDlgItemText(IDC_ED_GR_ID, group.c_str());
        for (int i = 0; i < page.m_Users.GetCount(); ++i) {
            CString name;
            page.m_Users.GetText(i, name);
            if (name == gone.c_str())
                page.m_Users.SetCheck(i, 1);
        }
        Psql("DROP ROLE " + gone);
        made = page.OnCreateGroup();
        sheet.EndDialog(IDCANCEL);
    });
    answers.press(IDOK).expecting("could not be added to group");
    sheet.DoModal();
    EXPECT_TRUE(made);
    EXPECT_EQ(Psql("SELECT count(*) FROM pg_roles WHERE rolname = '" + group + "'"), "1\n");
    Psql("DROP ROLE " + group);
}

TEST_F(Users, AServerWithoutGroupsShowsOnlyTheUserPage)
{
    OSTREL_REQUIRE_MY();
    CSQLDB* db = Connect(MyLogin());
    ASSERT_TRUE(db);
    CUserManager sheet;
    sheet.SetConnection(db);
    int pages = 0;
    BOOL hostEnabled = FALSE, groupEnabled = TRUE;
    CString firstDatabase;
    Responder answers;
    answers.drive([&](HWND) {
        pages = sheet.GetPageCount();
        hostEnabled = sheet.m_UserPage.GetDlgItem(IDC_ED_US_HOST)->IsWindowEnabled();
        groupEnabled = sheet.m_UserPage.GetDlgItem(IDC_ED_US_GROUP)->IsWindowEnabled();
        sheet.m_UserPage.GetDlgItemText(IDC_ED_US_DATABASE, firstDatabase);
        sheet.EndDialog(IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(hostEnabled);
    EXPECT_FALSE(groupEnabled);
    EXPECT_EQ(firstDatabase, CString("*"));
}

TEST_F(Users, GrantsAndRevokesDatabasePrivilegesOnMariaDB)
{
    OSTREL_REQUIRE_MY();
    const std::string user = Unique("ed_priv"), schema = Unique("ed_privdb");
    Maria("DROP USER IF EXISTS '" + user + "'@'%'; CREATE USER '" + user + "'@'%' IDENTIFIED BY 'x'; DROP DATABASE "
          "IF EXISTS " + schema + "; CREATE DATABASE " + schema);
    CSQLDB* db = Connect(MyLogin());
    ASSERT_TRUE(db);
    CPrivilegeManagerDlg dlg(db, user.c_str());
    Responder answers;
    answers.drive([&](HWND) {
        dlg.m_DatabaseList.SetCurSel(dlg.m_DatabaseList.FindStringExact(-1, schema.c_str()));
        dlg.OnDatabaseChange();
        for (int i = 0; i < dlg.m_Privileges.GetCount(); ++i) {
            CString name;
            dlg.m_Privileges.GetText(i, name);
            EXPECT_EQ(dlg.m_Privileges.GetCheck(i), 0) << name;
            if (name == "SELECT" || name == "INSERT")
                dlg.m_Privileges.SetCheck(i, 1);
        }
        EXPECT_EQ(dlg.Apply(), 0);
        for (int i = 0; i < dlg.m_Privileges.GetCount(); ++i) {
            CString name;
            dlg.m_Privileges.GetText(i, name);
            if (name == "INSERT")
                dlg.m_Privileges.SetCheck(i, 0);
        }
        EXPECT_EQ(dlg.Apply(), 0);
        dlg.EndDialog(IDOK);
    });
    answers.press(IDOK).expecting("Privileges Updated.");
    answers.press(IDOK).expecting("Privileges Updated.");
    dlg.DoModal();
    const std::string grants = Maria("SHOW GRANTS FOR '" + user + "'@'%'");
    EXPECT_NE(grants.find("GRANT SELECT ON `" + schema + "`.*"), std::string::npos) << grants;
    EXPECT_EQ(grants.find("INSERT"), std::string::npos) << grants;
    Maria("DROP USER '" + user + "'@'%'; DROP DATABASE " + schema);
}

} // namespace
