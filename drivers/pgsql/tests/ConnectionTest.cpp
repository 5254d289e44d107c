// Connecting through CSQLDB: the capability record, versions, SelectDB
// between databases, failures, and a server restarted under the driver.
#include "PgFixture.h"

#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"

using namespace brennet_test;

namespace {

using Connection = PgTest;

TEST_F(Connection, CapabilitiesAndVersionOfTheServer)
{
    DBEngineInfo* pEngine = m_db.GetDBEngine();
    ASSERT_NE(nullptr, pEngine);
    // Debian's version() text carries its own package version before "on".
    EXPECT_EQ(15, pEngine->ServerMajor);
    EXPECT_EQ(std::stoi(m_admin.Value("SHOW server_version_num")) % 10000, pEngine->ServerMinor);
    EXPECT_EQ(0, pEngine->ServerRelease);
    EXPECT_EQ(0x89FFFFu, pEngine->ObjectCaps);
    EXPECT_EQ(0x2B9F16u, pEngine->FeatureCaps);
    EXPECT_EQ("\"%s\"", pEngine->IdentifierFormat);
    EXPECT_EQ("varchar", pEngine->DefaultColumnType.TypeName);
    EXPECT_EQ(26, pEngine->DefaultColumnType.TypeCode);
    EXPECT_EQ(50, pEngine->DefaultColumnType.DefaultLength);
    EXPECT_EQ(m_fixture.Name(), m_db.GetActiveDatabase().GetString());
    EXPECT_EQ("Connection Successful", m_db.GetErrorMessage());
    EXPECT_EQ("PostgreSQL", m_db.GetServerTypeStr());
    CString strClient = m_db.GetCLientInfo();
    EXPECT_EQ(0, strClient.Find("15.")) << strClient.GetString();

    CStringArray types;
    types.Add("stale");
    m_db.GetTableTypes(&types);
    ASSERT_EQ(1, types.GetSize());
    EXPECT_EQ("Table", types[0]);
    CArray<DEF_PRIVILEGE>* pPrivileges = m_db.GetPrivileges();
    ASSERT_NE(nullptr, pPrivileges);
    ASSERT_EQ(9, pPrivileges->GetSize());
    EXPECT_EQ("TRIGGER", (*pPrivileges)[6].Name);
    EXPECT_EQ(256, (*pPrivileges)[8].Bit);
}

TEST_F(Connection, VersionGivenInTheLoginIsTakenAsItStands)
{
    CSQLDB old;
    SERVERID login = Login(m_fixture.Name());
    login.Release = 7;
    login.Version = 2;
    login.SubVersion = 1;
    old.SetLoginInfo(login);
    ASSERT_EQ(1, old.Connect());
    EXPECT_EQ(7, old.GetDBEngine()->ServerMajor);
    EXPECT_EQ(0u, old.GetDBEngine()->ObjectCaps & (DBCAP_SCHEMAS | DBCAP_DOMAINS));
    old.Close();
}

TEST_F(Connection, AFailedSelectOfADatabaseLeavesTheConnectionAsItWas)
{
    // A database name is a name, never a connection string.
    EXPECT_EQ(0, m_db.SelectDB("dbname=postgres host=203.0.113.1"));
    EXPECT_EQ(0, m_db.GetErrorMessage().Find("There was an error connecting to \"dbname=postgres host=203.0.113.1\""));
    EXPECT_EQ(m_fixture.Name(), m_db.GetActiveDatabase().GetString()) << "the previous database stays in use";

    // A database that refuses connections leaves the connection as it was,
    // the server's version and the capabilities it decides included.
    // The login gives no version, so the connection found the server's.
    CSQLDB fresh;
    fresh.SetLoginInfo(Login(m_fixture.Name()));
    ASSERT_EQ(1, fresh.Connect());
    const DBEngineInfo before = *fresh.GetDBEngine();
    EXPECT_EQ(0, fresh.SelectDB("template0"));
    const DBEngineInfo* pAfter = fresh.GetDBEngine();
    EXPECT_EQ(before.ServerMajor, pAfter->ServerMajor);
    EXPECT_EQ(before.ServerMinor, pAfter->ServerMinor);
    EXPECT_EQ(before.ObjectCaps, pAfter->ObjectCaps);
    EXPECT_EQ(1, fresh.IsConnected());
    EXPECT_EQ(m_fixture.Name(), fresh.GetActiveDatabase().GetString());
    CDBDatabase database;
    ASSERT_EQ(1, fresh.GetDatabaseInfo(database, m_fixture.Name().c_str(), DBDATABASE_FILL_SCHEMAS));
    EXPECT_GT(database.m_nSchemas, 0) << "schemas are listed as on a current server";
    fresh.Close();
}

TEST_F(Connection, SelectDBKeepsOneConnectionPerDatabase)
{
    EXPECT_EQ(1, m_db.SelectDB(m_fixture.Name().c_str()));
    EXPECT_EQ(("Database " + m_fixture.Name() + " is already in use.").c_str(), m_db.GetErrorMessage());

    ASSERT_EQ(1, m_db.SelectDB("postgres"));
    EXPECT_EQ("Database postgres is now in Use.", m_db.GetErrorMessage());
    EXPECT_EQ("postgres", m_db.GetActiveDatabase());

    ASSERT_EQ(1, m_db.SelectDB(m_fixture.Name().c_str()));
    EXPECT_EQ(("Database \"" + m_fixture.Name() + "\" is now in Use.").c_str(), m_db.GetErrorMessage())
        << "switched back to the open connection";
    // The fixture's session is the one from before, not a second one.
    EXPECT_EQ("1", m_admin.Value("SELECT count(*) FROM pg_stat_activity WHERE application_name = 'Ostrel' "
                                 "AND datname = '" + m_fixture.Name() + "'"));
}

TEST_F(Connection, EscapeStringForStandardConformingLiterals)
{
    EXPECT_EQ("O''Neil \\ back", m_db.EscapeString("O'Neil \\ back"));
    EXPECT_EQ("\xc3\xa4", m_db.EscapeString("\xc3\xa4"));
}

} // namespace
