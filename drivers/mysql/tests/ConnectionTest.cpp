// Connecting, the capability record, and what the server's version decides.
#include "TambrelFixture.h"

#include <algorithm>

using namespace tambrel_test;

namespace {

class Connection : public TambrelTest {};

TEST_F(Connection, ReportsTheServerAndWhatItCanDo)
{
    EXPECT_STREQ("Connection Successful", m_db->GetErrorMessage());
    EXPECT_STREQ(m_database.c_str(), m_db->GetActiveDatabase());

    // The numbers of a "10.11.x-MariaDB-..." server fit the 16-bit fields.
    const unsigned long nServer = mysql_get_server_version(m_raw.Handle());
    const DBEngineInfo* pEngine = m_db->GetDBEngine();
    ASSERT_TRUE(pEngine);
    EXPECT_EQ(long(nServer / 10000), pEngine->ServerMajor);
    EXPECT_EQ(long(nServer / 100 % 100), pEngine->ServerMinor);
    EXPECT_EQ(long(nServer % 100), pEngine->ServerRelease);

    EXPECT_STREQ("`%s`", pEngine->IdentifierFormat);
    EXPECT_STREQ("#", pEngine->CommentPrefix);
    // The base set, with foreign keys, and what current servers add.
    EXPECT_EQ(0x812715u | DBCAP_VIEWS | DBCAP_TRIGGERS | DBCAP_CHECKS, pEngine->ObjectCaps);
    EXPECT_EQ(0x3BDFCFu, pEngine->FeatureCaps);
    EXPECT_EQ(0x187FFu, pEngine->NewColumnProps);
    EXPECT_EQ(0x7FFu, pEngine->ChangedColumnProps);
    EXPECT_STREQ("varchar", pEngine->DefaultColumnType.TypeName);
    EXPECT_EQ(23, pEngine->DefaultColumnType.TypeCode);
    EXPECT_EQ(50, pEngine->DefaultColumnType.DefaultLength);

    CStringArray types;
    m_db->GetTableTypes(&types);
    ASSERT_GT(types.GetSize(), 3);
    EXPECT_STREQ(" ", types[0]);
    std::vector<std::string> names;
    for (int i = 1; i < types.GetSize(); ++i)
        names.push_back(types[i].GetString());
    for (const char* pszEngine : {"InnoDB", "MyISAM", "MEMORY"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), pszEngine)) << pszEngine;

    CArray<DEF_PRIVILEGE>* pPrivileges = m_db->GetPrivileges();
    ASSERT_TRUE(pPrivileges);
    ASSERT_EQ(14, pPrivileges->GetSize());
    EXPECT_STREQ("SELECT", (*pPrivileges)[0].Name);
    EXPECT_STREQ("REFERENCES", (*pPrivileges)[13].Name);
    EXPECT_EQ(8192, (*pPrivileges)[13].Bit);
    EXPECT_EQ(29, (*pPrivileges)[7].Scope);

    EXPECT_FALSE(m_db->GetCLientInfo().IsEmpty());
}

TEST_F(Connection, SelectsDatabasesAndKeepsTheLastStatementOnce)
{
    const std::string other = NewDatabase("b");
    EXPECT_EQ(1, m_db->SelectDB(other.c_str()));
    EXPECT_EQ("SELECT DB " + other + " Successful", std::string(m_db->GetErrorMessage()));
    EXPECT_EQ(other, std::string(m_db->GetActiveDatabase()));

    EXPECT_EQ(0, m_db->SelectDB("tambrel_no_such_database"));
    EXPECT_NE(std::string::npos, std::string(m_db->GetErrorMessage()).find("Unknown database"));
    EXPECT_EQ(other, std::string(m_db->GetActiveDatabase()));

    m_db->Begin();
    m_db->Commit();
    EXPECT_STREQ("COMMIT WORK", m_db->GetLastSQL());
    EXPECT_STREQ("", m_db->GetLastSQL());
}

TEST_F(Connection, ClosesAndConnectsAgain)
{
    m_raw.Exec("CREATE TABLE " + Quoted(m_database) + ".t (n INT)");
    m_raw.Exec("INSERT INTO " + Quoted(m_database) + ".t VALUES (1), (2)");
    CDBQuery query;
    query.m_strDatabase = m_database.c_str();
    query.m_strSQL = "SELECT n FROM t";
    ASSERT_EQ(1, m_db->Query(query));

    // A result still held when the connection closes reads as empty after it.
    m_db->Close();
    EXPECT_EQ(0, m_db->IsConnected());
    ASSERT_EQ(1, m_db->Connect()) << m_db->GetErrorMessage().GetString();
    CDBRSetRow row;
    EXPECT_EQ(0, m_db->FetchRow(query.m_pResult, row));
    EXPECT_EQ(0u, m_db->NumRows(query.m_pResult));
    m_db->FreeResult(query.m_pResult);

    EXPECT_EQ(2u, DriverRows(*m_db, "SELECT n FROM t").size());
}

TEST_F(Connection, EscapesOnTheConnection)
{
    EXPECT_STREQ("it\\'s \\\\ \\\"x\\\" \\n", m_db->EscapeString("it's \\ \"x\" \n"));
    // Multibyte text passes unchanged.
    EXPECT_STREQ("\xc3\xbc\xe2\x9c\x93", m_db->EscapeString("\xc3\xbc\xe2\x9c\x93"));
}

TEST_F(Connection, AutoNumberIsTheLastInsertedKey)
{
    m_raw.Exec("CREATE TABLE `" + m_database + "`.counter (id INT AUTO_INCREMENT PRIMARY KEY, v INT)");
    m_raw.Exec("INSERT INTO `" + m_database + "`.counter VALUES (41, 0)");
    CDBQuery query;
    query.m_strDatabase = m_database.c_str();
    query.m_strSQL = "INSERT INTO counter (v) VALUES (1)";
    ASSERT_EQ(1, m_db->Query(query)) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ(42ul, m_db->GetAutoNumber());
}

// A login record that already carries a version is believed: the driver
// then writes the statements of that version (the server here is current,
// so only the generated texts are compared, nothing old is run).
struct OldServerCase {
    SHORT Release, Version, SubVersion;
    const char* IdentifierFormat;
    const char* CreateDatabase;
    bool ForeignKeys;
    bool FullText;
};

class OldServer : public TambrelTest, public ::testing::WithParamInterface<OldServerCase> {};

TEST_P(OldServer, WritesTheStatementsOfItsVersion)
{
    const OldServerCase& c = GetParam();
    std::unique_ptr<CSQLDB> db = ConnectAsVersion(c.Release, c.Version, c.SubVersion);
    ASSERT_TRUE(db);
    const DBEngineInfo* pEngine = db->GetDBEngine();
    EXPECT_EQ(c.Release, pEngine->ServerMajor);
    EXPECT_EQ(c.SubVersion, pEngine->ServerRelease);
    EXPECT_STREQ(c.IdentifierFormat, pEngine->IdentifierFormat);
    EXPECT_EQ(c.ForeignKeys, (pEngine->ObjectCaps & DBCAP_FOREIGN_KEYS) != 0);
    EXPECT_EQ(c.FullText, (pEngine->FeatureCaps & DBFEAT_FULLTEXT_INDEXES) != 0);
    EXPECT_EQ(0u, pEngine->ObjectCaps & (DBCAP_VIEWS | DBCAP_TRIGGERS | DBCAP_CHECKS));

    DBDatabaseInfo database;
    database.Name = "shop";
    EXPECT_STREQ(c.CreateDatabase, db->GetDDLInfo(database));
}

INSTANTIATE_TEST_SUITE_P(Versions, OldServer,
                         ::testing::Values(OldServerCase{3, 22, 32, "%s", "CREATE DATABASE shop", false, false},
                                           OldServerCase{3, 23, 5, "%s", "CREATE DATABASE shop", true, false},
                                           OldServerCase{3, 23, 6, "`%s`", "CREATE DATABASE `shop`", true, false},
                                           OldServerCase{4, 0, 12, "`%s`", "CREATE DATABASE `shop`", true, true}));

TEST_F(Connection, AServerBefore323LacksTheNewerTableTypes)
{
    std::unique_ptr<CSQLDB> db = ConnectAsVersion(3, 22, 32);
    ASSERT_TRUE(db);
    // Gemini has no version of its own: it counts as offered unless the
    // server says have_gemini is NO, and the current server has no such variable.
    CStringArray types;
    db->GetTableTypes(&types);
    ASSERT_EQ(3, types.GetSize());
    EXPECT_STREQ(" ", types[0]);
    EXPECT_STREQ("ISAM", types[1]);
    EXPECT_STREQ("Gemini", types[2]);
}

TEST_F(Connection, A40ServerNamesItsTableTypesTheOldWay)
{
    std::unique_ptr<CSQLDB> db = ConnectAsVersion(4, 0, 18);
    ASSERT_TRUE(db);
    // The current server has none of the have_... variables, and a variable
    // the server does not know counts as offered.
    CStringArray types;
    db->GetTableTypes(&types);
    ASSERT_EQ(8, types.GetSize());
    EXPECT_STREQ("HEAP", types[5]);
    EXPECT_STREQ("Gemini", types[7]);

    CDBTableDef table;
    table.m_strDatabase = m_database.c_str();
    table.m_strName = "t";
    table.m_strKind = "MyISAM";
    table.SetFields(1);
    table.m_pFields[0].Name = "a";
    table.m_pFields[0].TypeCode = 9;
    EXPECT_STREQ("CREATE TABLE `t` \n(\n\t`a` integer\n) TYPE=MyISAM", db->GetDDLInfo(table));
}

} // namespace
