// Accounts: created accounts log in, a changed password works, and every
// operation touches exactly the one 'user'@'host' it names. Two accounts of
// one name: one on 127.0.0.1 (where the tests log in from) and one on a
// documentation address nothing connects from.
#include "TambrelFixture.h"

#include <map>

using namespace tambrel_test;

namespace {

const char kLocalHost[] = "127.0.0.1";
const char kOtherHost[] = "192.0.2.7";
const char kFirstPassword[] = "first-Pa55'word";
const char kSecondPassword[] = "second-Pa55word";
const char kNewPassword[] = "n3w-\\secret";

class Accounts : public TambrelTest {
protected:
    void SetUp() override
    {
        TambrelTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_user = NewUserName();

        DBUserInfo local;
        local.Name = m_user.c_str();
        local.Host = kLocalHost;
        local.Password = kFirstPassword;
        local.Database = m_database.c_str();
        local.Privileges = 1 | 2 | 128;  // SELECT, INSERT and the grant option
        ASSERT_EQ(1, m_db->CreateUser(local)) << m_db->GetErrorMessage().GetString();
        m_texts.push_back(local.SQL.GetString());
        m_texts.push_back(m_db->GetErrorMessage().GetString());

        DBUserInfo other;
        other.Name = m_user.c_str();
        other.Host = kOtherHost;
        other.Password = kSecondPassword;
        other.Privileges = 1 | 2048;  // global SELECT and PROCESS: no database named
        ASSERT_EQ(1, m_db->CreateUser(other)) << m_db->GetErrorMessage().GetString();
        m_texts.push_back(other.SQL.GetString());
        m_texts.push_back(m_db->GetErrorMessage().GetString());
    }

    bool LogsIn(const char* pszPassword)
    {
        CRawConnection connection;
        return connection.Open(m_user, pszPassword, m_database);
    }
    std::string Hash(const char* pszHost)
    {
        return m_raw.Scalar("SELECT authentication_string FROM mysql.user WHERE User = '" + m_user + "' AND Host = '" +
                            pszHost + "'");
    }
    void ExpectNoPassword(const std::string& text)
    {
        for (const char* pszPassword : {kFirstPassword, kSecondPassword, kNewPassword})
            EXPECT_EQ(std::string::npos, text.find(pszPassword)) << text;
    }

    std::string m_user;
    std::vector<std::string> m_texts;  // what the driver showed of the accounts
};

TEST_F(Accounts, CreatedAccountsLogInWithTheirGrants)
{
    EXPECT_TRUE(LogsIn(kFirstPassword));
    EXPECT_FALSE(LogsIn(kSecondPassword));
    EXPECT_EQ(2, m_db->UserExist(m_user.c_str(), nullptr));
    EXPECT_EQ(1, m_db->UserExist(m_user.c_str(), kOtherHost));
    EXPECT_EQ(0, m_db->UserExist(m_user.c_str(), "10.0.0.1"));

    const std::string grants = m_raw.Rows("SHOW GRANTS FOR '" + m_user + "'@'127.0.0.1'").back()[0].value_or("");
    EXPECT_NE(std::string::npos, grants.find("GRANT SELECT, INSERT ON `" + m_database + "`.*")) << grants;
    EXPECT_NE(std::string::npos, grants.find("WITH GRANT OPTION")) << grants;

    for (const std::string& text : m_texts)
        ExpectNoPassword(text);
    EXPECT_EQ("(MySQL) CREATE USER '" + m_user + "'@'127.0.0.1' IDENTIFIED BY '********'\nGRANT SELECT,INSERT ON `" +
                  m_database + "`.* TO '" + m_user + "'@'127.0.0.1' WITH GRANT OPTION",
              m_texts[0]);

    DBUserInfo again;
    again.Name = m_user.c_str();
    again.Host = kLocalHost;
    again.Password = "whatever";
    EXPECT_EQ(0, m_db->CreateUser(again));
    EXPECT_EQ("User '" + m_user + "@127.0.0.1' already exist.", std::string(m_db->GetErrorMessage()));
}

TEST_F(Accounts, GlobalPrivilegesOnePerHost)
{
    CDBUserInfo user;
    user.m_strName = m_user.c_str();
    ASSERT_EQ(1, m_db->GetPrivilegeInfo(user)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("SELECT * FROM mysql.user WHERE user = '" + m_user + "'", std::string(user.m_strSQL));
    ASSERT_EQ(2, user.GetPrivilegeCount());
    std::map<std::string, int> privileges;
    for (int i = 0; i < user.GetPrivilegeCount(); ++i) {
        EXPECT_EQ(1, user.m_pPrivileges[i].ObjectKind);
        EXPECT_STREQ("*", user.m_pPrivileges[i].ObjectName);
        privileges[user.m_pPrivileges[i].Host.GetString()] = user.m_pPrivileges[i].Privileges;
    }
    // The database grants of the first account are not global ones.
    EXPECT_EQ((std::map<std::string, int>{{kLocalHost, 0}, {kOtherHost, 1 | 2048}}), privileges);

    CDBUserInfo nobody;
    nobody.m_strName = "tambrel nobody";
    EXPECT_EQ(0, m_db->GetPrivilegeInfo(nobody));
    EXPECT_STREQ("User doesn't exist in mysql.user system table", m_db->GetErrorMessage());

    for (int nKind : {1, 2, 4, 8}) {
        DBUserPrivilegeInfo request;
        request.ObjectKind = nKind;
        EXPECT_EQ(1, m_db->GetPrivilegeInfo(request));
    }
    DBUserPrivilegeInfo request;
    request.ObjectKind = 16;
    EXPECT_EQ(0, m_db->GetPrivilegeInfo(request));
    EXPECT_STREQ("Operation not supported by MySQL", m_db->GetErrorMessage());
}

TEST_F(Accounts, StatementTextMasksThePassword)
{
    DBUserInfo user;
    user.Name = "bob";
    user.Host = "%";
    user.Password = kFirstPassword;
    user.Database = "shop";
    user.Privileges = 1 | 2 | 128;
    EXPECT_STREQ("CREATE USER 'bob'@'%' IDENTIFIED BY '********';\nGRANT SELECT,INSERT ON `shop`.* TO 'bob'@'%' WITH GRANT OPTION",
                 m_db->GetDDLInfo(user));
    user.Privileges = 0;
    EXPECT_STREQ("CREATE USER 'bob'@'%' IDENTIFIED BY '********';\nGRANT USAGE ON `shop`.* TO 'bob'@'%'", m_db->GetDDLInfo(user));

    // A server of the grant-table days gets the one GRANT statement.
    std::unique_ptr<CSQLDB> old = ConnectAsVersion(4, 0, 20);
    ASSERT_TRUE(old);
    user.Privileges = 1 | 2 | 128;
    EXPECT_STREQ("GRANT SELECT,INSERT ON `shop`.* TO 'bob'@'%' IDENTIFIED BY '********' WITH GRANT OPTION ",
                 old->GetDDLInfo(user));
}

TEST_F(Accounts, ChangingAPasswordChangesOneAccount)
{
    const std::string otherHash = Hash(kOtherHost);
    const std::string account = m_user + "@" + kLocalHost;
    ASSERT_EQ(1, m_db->ChangePassword(account.c_str(), kNewPassword)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("Password successfully changed for User " + account, std::string(m_db->GetErrorMessage()));
    const std::string last = m_db->GetLastSQL().GetString();
    EXPECT_EQ("ALTER USER '" + m_user + "'@'127.0.0.1' IDENTIFIED BY '********'", last);
    ExpectNoPassword(last);

    EXPECT_TRUE(LogsIn(kNewPassword));
    EXPECT_FALSE(LogsIn(kFirstPassword));
    EXPECT_EQ(otherHash, Hash(kOtherHost));

    // A bare name with two accounts names neither.
    EXPECT_EQ(0, m_db->ChangePassword(m_user.c_str(), kSecondPassword));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("accounts on 2 hosts"));
    EXPECT_TRUE(LogsIn(kNewPassword));
    EXPECT_EQ(otherHash, Hash(kOtherHost));

    EXPECT_EQ(0, m_db->ChangePassword("tambrel nobody", kSecondPassword));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("doesn't exist"));
}

TEST_F(Accounts, DroppingAnAccountDropsOnlyThatOne)
{
    DBUserInfo other;
    other.Name = m_user.c_str();
    other.Host = kOtherHost;
    ASSERT_EQ(1, m_db->DropUser(other)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("(MySQL) DROP USER '" + m_user + "'@'192.0.2.7'", std::string(other.SQL));
    EXPECT_EQ(0, m_db->UserExist(m_user.c_str(), kOtherHost));
    EXPECT_EQ(1, m_db->UserExist(m_user.c_str(), kLocalHost));
    EXPECT_TRUE(LogsIn(kFirstPassword));

    // With one account left, the bare name finds it.
    ASSERT_EQ(1, m_db->ChangePassword(m_user.c_str(), kNewPassword));
    EXPECT_TRUE(LogsIn(kNewPassword));

    EXPECT_EQ(0, m_db->DropUser(other));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("DROP USER")) << m_db->GetErrorMessage().GetString();
}

} // namespace
