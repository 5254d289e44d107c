// How CSQLDB binds a driver plug-in and reports each way binding fails, what
// an unbound CSQLDB answers, and the parts of CSQLDB that need no driver.
#include "OperationTable.h"
#include "TestPlugins.h"

#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <type_traits>

namespace {

// A copy would share the driver and the plug-in and free both twice.
static_assert(!std::is_copy_constructible_v<CSQLDB> && !std::is_copy_assignable_v<CSQLDB>);

bool IsLoaded(const std::string& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

class DriverBinding : public ::testing::Test {
protected:
    ScopedPluginFolder m_folder{TestPluginFolder()};
};

TEST_F(DriverBinding, EngineWithoutDriverIsReportedWithTheServerName)
{
    for (int nType : std::initializer_list<int>{DBENGINE_MSSQL, DBENGINE_ODBC, DBENGINE_ORACLE, 10, 42, -1}) {
        CSQLDB db;
        db.SetLoginInfo(TestLogin(nType, "Accounts"));
        EXPECT_EQ(0, db.Connect()) << nType;
        EXPECT_EQ(0, db.IsConnected()) << nType;
        EXPECT_EQ("Database API not Implemented for 'Accounts'.", db.GetErrorMessage()) << nType;
    }
}

TEST_F(DriverBinding, MissingPluginIsReportedAndLoadedOnTheNextConnect)
{
    testsupport::TempDir empty;
    CSQLDB db;
    db.SetLoginInfo(TestLogin(kConnectingEngine));
    {
        ScopedPluginFolder nothingThere(empty.path());
        EXPECT_EQ(0, db.Connect());
        EXPECT_EQ("Error loading brennet.so for PostgreSQL", db.GetErrorMessage());
        EXPECT_EQ(0, db.Connect());
        EXPECT_EQ("Error loading brennet.so for PostgreSQL", db.GetErrorMessage());
        // A plug-in that cannot be loaded is a connection failure without codes.
        DBErrorInfo error;
        ASSERT_EQ(1, db.GetErrorInfo(error));
        EXPECT_EQ(DBERROR_CONNECTION, error.Category);
        EXPECT_EQ(db.GetErrorMessage(), error.Message);
        EXPECT_EQ(0, error.Number);
        EXPECT_TRUE(error.SqlState.IsEmpty());
    }
    // The failed loads left nothing bound, so this Connect loads the plug-in.
    ScopedPluginFolder plugins(TestPluginFolder());
    EXPECT_EQ(1, db.Connect());
    EXPECT_EQ(1, db.IsConnected());
}

TEST_F(DriverBinding, PluginsAreLookedForBesideTheLibraryByDefault)
{
    unsetenv("OSTREL_PLUGIN_DIR");
    // No SQLite driver is ever delivered, so the library folder has none.
    CSQLDB db;
    db.SetLoginInfo(TestLogin(DBENGINE_SQLITE));
    EXPECT_EQ(0, db.Connect());
    EXPECT_EQ("Error loading fennick.so for SQLite", db.GetErrorMessage());
}

TEST_F(DriverBinding, PluginWithoutFactoryStaysLoadedUntilTheObjectGoes)
{
    const std::string path = TestPluginPath("quaddle.so");
    ASSERT_FALSE(IsLoaded(path));
    {
        CSQLDB db;
        db.SetLoginInfo(TestLogin(kMisnamedFactoryEngine));
        EXPECT_EQ(0, db.Connect());
        EXPECT_EQ("Error getting Address of GetDBClass function.", db.GetErrorMessage());
        EXPECT_TRUE(IsLoaded(path));

        // Asked again, the plug-in still has no factory; no driver is called.
        EXPECT_EQ(0, db.Connect());
        EXPECT_EQ("Error getting Address of GetDBClass function.", db.GetErrorMessage());
        CDBTableDef table;
        EXPECT_EQ(0, db.CreateTable(table));
    }
    EXPECT_FALSE(IsLoaded(path));
}

TEST_F(DriverBinding, FactoryThatCreatesNothingIsReported)
{
    CSQLDB db;
    db.SetLoginInfo(TestLogin(kNullFactoryEngine));
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        EXPECT_EQ(0, db.Connect());
        EXPECT_EQ(0, db.IsConnected());
        EXPECT_EQ("Error creating an instance of the Database API.", db.GetErrorMessage());
    }
}

TEST_F(DriverBinding, FailedDriverConnectKeepsTheDriversMessageAfterClose)
{
    CSQLDB db;
    db.SetLoginInfo(TestLogin(kCannedEngine, "files", "unreachable"));
    EXPECT_EQ(0, db.Connect());
    EXPECT_EQ(0, db.IsConnected());
    EXPECT_EQ("could not connect to unreachable", db.GetErrorMessage());

    // The same driver connects once the login record allows it; while
    // connected the driver's own message is the one shown.
    db.SetLoginInfo(TestLogin(kCannedEngine, "files", "reachable"));
    ASSERT_EQ(1, db.Connect());
    EXPECT_NE("could not connect to unreachable", db.GetErrorMessage());

    db.Close();
    EXPECT_EQ(0, db.IsConnected());
    EXPECT_EQ("could not connect to unreachable", db.GetErrorMessage());
}

TEST_F(DriverBinding, BoundDriverIsKeptWhenTheEngineTypeChanges)
{
    CSQLDB db;
    db.SetLoginInfo(TestLogin(kRecordingEngine));
    ASSERT_EQ(1, db.Connect());
    db.Close();

    // Another engine with a plug-in of its own: the bound driver still serves.
    db.SetLoginInfo(TestLogin(kCannedEngine));
    ASSERT_EQ(1, db.Connect());
    EXPECT_EQ("'104'", Answer(db.GetLastSQL()));  // the recording driver's Connect
    EXPECT_EQ(kCannedEngine, db.GetServerType());
}

TEST_F(DriverBinding, LoginRecordReachesTheDriverWhole)
{
    int nApplicationObject = 0;
    SERVERID login;
    login.ServerId = 7;
    login.Type = kCannedEngine;
    login.ServerName = "files";
    login.Database = "sales";
    login.Host = "fileserver";
    login.User = "ann";
    login.Password = "secret";
    login.Port = 5432;
    login.Encode = "UTF8";
    login.Reserved = 10;
    login.AutoConnect = 1;
    login.Release = 7;
    login.Version = 4;
    login.SubVersion = 2;
    login.Connection = reinterpret_cast<CSQLDB*>(&nApplicationObject);
    login.State = 16;

    CSQLDB db;
    db.SetLoginInfo(login);
    ASSERT_EQ(1, db.Connect());
    CString strExpected;
    strExpected.Format("7|5|files|sales|fileserver|ann|secret|5432|UTF8|10|1|7.4.2|%p|16", static_cast<void*>(&nApplicationObject));
    EXPECT_EQ(strExpected, db.GetErrorMessage());

    // A new record replaces the old one and reaches the bound driver at the
    // next Connect.
    login.Reserved = 11;
    login.Connection = nullptr;
    login.State = 17;
    db.SetLoginInfo(login);
    ASSERT_EQ(1, db.Connect());
    strExpected.Format("7|5|files|sales|fileserver|ann|secret|5432|UTF8|11|1|7.4.2|%p|17", static_cast<void*>(nullptr));
    EXPECT_EQ(strExpected, db.GetErrorMessage());
}

TEST(Dispatcher, NamesEveryEngineType)
{
    const std::pair<int, const char*> names[] = {
        {0, "MySQL"}, {1, "PostgreSQL"}, {2, "Interbase"}, {3, "MSSQL"}, {4, "MSAccess"}, {5, "XBase"},
        {6, "ODBC"}, {7, "Sybase"}, {8, "Oracle"}, {9, "mSQL"}, {12, "SQLite"},
        {10, "Unknown"}, {11, "Unknown"}, {13, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto& [nType, pszName] : names) {
        CSQLDB db;
        db.SetLoginInfo(TestLogin(nType));
        EXPECT_EQ(nType, db.GetServerType());
        EXPECT_EQ(CString(pszName), db.GetServerTypeStr()) << nType;
    }
    CSQLDB fresh;
    EXPECT_EQ(-1, fresh.GetServerType());
    EXPECT_EQ("Unknown", fresh.GetServerTypeStr());
}

TEST(Dispatcher, AvailableEnginesAreAppended)
{
    CArray<DBSQLInfo> engines;
    engines.Add(DBSQLInfo{"already there", 99, 0});
    CSQLDB db;
    EXPECT_EQ(1, db.GetAvailableEngines(&engines));
    ASSERT_EQ(6, engines.GetSize());
    EXPECT_EQ("already there", engines[0].Name);
    const DBSQLInfo expected[] = {
        {"MySQL", 0, 1}, {"PostgreSQL", 1, 1}, {"Xbase", 5, 1}, {"MSAccess", 4, 2}, {"SQLite", 12, 2},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].Name, engines[i + 1].Name) << i;
        EXPECT_EQ(expected[i].Type, engines[i + 1].Type) << i;
        EXPECT_EQ(expected[i].DriverClass, engines[i + 1].DriverClass) << i;
    }
    EXPECT_EQ(0, db.GetAvailableEngines(nullptr));
}

// Without a driver nothing was done, so even the operations whose driver
// default is success answer failure, and the reason the binding failed stays
// the message.
TEST(UnboundDispatcher, EveryOperationAnswersItsFailureValue)
{
    ScopedPluginFolder folder(TestPluginFolder());
    CSQLDB neverConnected;
    CSQLDB notImplemented;
    notImplemented.SetLoginInfo(TestLogin(DBENGINE_ORACLE, "Warehouse"));
    ASSERT_EQ(0, notImplemented.Connect());
    CSQLDB noDriver;
    noDriver.SetLoginInfo(TestLogin(kNullFactoryEngine));
    ASSERT_EQ(0, noDriver.Connect());

    const std::pair<CSQLDB*, const char*> cases[] = {
        {&neverConnected, ""},
        {&notImplemented, "Database API not Implemented for 'Warehouse'."},
        {&noDriver, "Error creating an instance of the Database API."},
    };
    for (const auto& [pDb, pszMessage] : cases) {
        for (const auto& op : ForwardedOperations<CSQLDB>()) {
            if (op.slot == 63)
                continue;  // GetErrorMessage is the message itself
            EXPECT_EQ(UnboundAnswer(op), op.call(*pDb)) << op.slot << " " << op.name << " / " << pszMessage;
            EXPECT_EQ(CString(pszMessage), pDb->GetErrorMessage()) << op.slot << " " << op.name;
        }
        EXPECT_EQ(0, pDb->IsConnected());
    }
}

TEST(UnboundDispatcher, CloseBeforeConnectDoesNothing)
{
    CSQLDB db;
    db.SetLoginInfo(TestLogin(kConnectingEngine));
    db.Close();
    EXPECT_EQ(0, db.IsConnected());
    EXPECT_EQ("", db.GetErrorMessage());
}

} // namespace
