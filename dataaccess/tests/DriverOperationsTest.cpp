// The driver interface end to end: the defaults of the driver base class,
// answered by a plug-in that overrides nothing, and the forwarding of every
// CSQLDB operation to its own slot of the interface.
#include "OperationTable.h"
#include "TestPlugins.h"

#include "base/Library.h"
#include "corvale/SQLDB.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// -- the defaults, through CSQLDB --------------------------------------------------
//
// tambrel.so overrides nothing, so its Connect fails; the driver stays bound
// all the same, and the forwarders need a bound driver, not a connection, so
// they still reach every default. brennet.so overrides only Connect, so the
// same table also runs on a connected CSQLDB (where GetErrorMessage comes
// from the driver rather than from the CSQLDB).

class DefaultsThroughDispatcher : public ::testing::TestWithParam<int> {};

TEST_P(DefaultsThroughDispatcher, EveryForwardedOperationAnswersTheBaseDefault)
{
    ScopedPluginFolder folder(TestPluginFolder());
    CSQLDB db;
    db.SetLoginInfo(TestLogin(GetParam()));
    EXPECT_EQ(GetParam() == kConnectingEngine ? 1 : 0, db.Connect());
    EXPECT_EQ("", db.GetErrorMessage());

    for (const auto& op : ForwardedOperations<CSQLDB>())
        EXPECT_EQ(op.byDefault, op.call(db)) << op.slot << " " << op.name;
}

INSTANTIATE_TEST_SUITE_P(BoundPlugins, DefaultsThroughDispatcher, ::testing::Values(kBareEngine, kConnectingEngine),
                         [](const auto& info) { return info.param == kBareEngine ? "ConnectFails" : "Connected"; });

// -- the defaults, on the driver object itself ----------------------------------
//
// The test loads the plug-in the way CSQLDB does and calls the object
// through the interface, which also reaches the slots CSQLDB answers itself.

class DriverObject : public ::testing::Test {
protected:
    CDBDriverInterface* Create(const char* pszFile)
    {
        CString strError;
        if (!m_plugin.Load(TestPluginPath(pszFile).c_str()) || !m_plugin.CreateDriver(strError))
            return nullptr;
        return m_plugin.Driver();
    }

    // Deletes the driver (slot 106) while the plug-in is loaded, then unloads it.
    CDriverPlugin m_plugin;
};

TEST_F(DriverObject, OverridingNothingAnswersEveryDefault)
{
    CDBDriverInterface* pDriver = Create("tambrel.so");
    ASSERT_NE(nullptr, pDriver);
    for (const auto& op : ForwardedOperations<CDBDriverInterface>())
        EXPECT_EQ(op.byDefault, op.call(*pDriver)) << op.slot << " " << op.name;
}

TEST_F(DriverObject, ConnectionAndLoginDefaults)
{
    CDBDriverInterface* pDriver = Create("tambrel.so");
    ASSERT_NE(nullptr, pDriver);

    EXPECT_EQ(-1, pDriver->GetServerType());
    EXPECT_EQ("", pDriver->GetServerTypeStr());
    EXPECT_EQ(0, pDriver->IsConnected());
    EXPECT_EQ(0, pDriver->Connect());
    EXPECT_EQ(0, pDriver->IsConnected());
    EXPECT_EQ("", pDriver->GetErrorMessage());

    DBEngineInfo* pEngine = pDriver->GetDBEngine();
    ASSERT_NE(nullptr, pEngine);
    EXPECT_EQ(pEngine, pDriver->GetDBEngine());
    EXPECT_EQ(0u, pEngine->ObjectCaps);
    EXPECT_EQ(0u, pEngine->FeatureCaps);
    EXPECT_EQ(0u, pEngine->NewColumnProps);
    EXPECT_EQ(0u, pEngine->ChangedColumnProps);

    SERVERID login = TestLogin(DBENGINE_XBASE);
    pDriver->SetLoginInfo(login);
    EXPECT_EQ(DBENGINE_XBASE, pDriver->GetServerType());
}

TEST_F(DriverObject, CloseClearsTheConnectedFlag)
{
    CDBDriverInterface* pDriver = Create("brennet.so");
    ASSERT_NE(nullptr, pDriver);
    ASSERT_EQ(1, pDriver->Connect());
    EXPECT_EQ(1, pDriver->IsConnected());
    pDriver->Close();
    EXPECT_EQ(0, pDriver->IsConnected());
}

// -- forwarding ------------------------------------------------------------------------
//
// fennick.so answers each operation with its position in the interface and
// GetLastSQL tells which operation ran last, so a forwarder that reaches a
// neighbour of the right one shows up here even where both defaults agree.

std::string RecordedAnswer(const Operation<CSQLDB>& op)
{
    const std::string slot = std::to_string(op.slot);
    if (op.byDefault == kNothing)
        return kNothing;
    if (op.byDefault == "engine 0")
        return "engine 62";
    if (op.byDefault == "null")
        return "privileges 65";
    if (op.byDefault.front() == '\'')
        return "'" + slot + "'";
    return slot;
}

std::string SlotOf(const CString& strRecord)
{
    std::string record = strRecord.str();
    return record.substr(0, record.find(' '));
}

class Forwarding : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db.SetLoginInfo(TestLogin(kRecordingEngine));
        ASSERT_EQ(1, m_db.Connect());
    }

    ScopedPluginFolder m_folder{TestPluginFolder()};
    CSQLDB m_db;
};

TEST_F(Forwarding, EveryOperationReachesItsOwnSlot)
{
    for (const auto& op : ForwardedOperations<CSQLDB>()) {
        std::string answer = op.call(m_db);
        if (op.slot != 31) {  // GetLastSQL answers the record of the call before it
            EXPECT_EQ(RecordedAnswer(op), answer) << op.slot << " " << op.name;
        }
        EXPECT_EQ(std::to_string(op.slot), SlotOf(m_db.GetLastSQL())) << op.name;
    }
}

TEST_F(Forwarding, TheLastErrorIsAskedForInTheAppendedSlot)
{
    DBErrorInfo error;
    EXPECT_EQ(107, m_db.GetErrorInfo(error));
    EXPECT_EQ(107, error.Number);
    EXPECT_EQ("107", m_db.GetLastSQL());
}

TEST_F(Forwarding, DispatcherAnswersConnectionStateAndEngineItself)
{
    m_db.Begin();
    EXPECT_EQ(1, m_db.IsConnected());
    EXPECT_EQ(kRecordingEngine, m_db.GetServerType());
    EXPECT_EQ("SQLite", m_db.GetServerTypeStr());
    EXPECT_EQ("34", m_db.GetLastSQL());
}

TEST_F(Forwarding, ScalarArgumentsArriveUnchanged)
{
    char szResult[32];
    int nResultStandIn = 0;
    void* pResult = &nResultStandIn;
    std::snprintf(szResult, sizeof szResult, "%p", pResult);
    const std::string result = szResult;

    CDBServer server;
    CDBDatabase database;
    CDBTableDef table;
    CDBRSetRow row;
    CArray<DBUserInfo> users;
    DBGroupInfo group;
    group.Name = "admins";
    DBTableInfo tableInfo;
    tableInfo.Name = "orders";
    DBTableColumnInfo column;
    column.Name = "total";

    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { m_db.GetServerInfo(server, 0x24); }, "27 36"},
        {[&] { m_db.GetDatabaseInfo(database, "sales", 0x40); }, "28 sales 64"},
        {[&] { m_db.GetTable(table, 0x6); }, "43 6"},
        {[&] { m_db.ListGroup("admins", &users); }, "54 admins"},
        {[&] { m_db.UpdateGroup(group, "ann", 1); }, "56 admins ann 1"},
        {[&] { m_db.UpdateGroup(group, "bob", 0); }, "56 admins bob 0"},
        {[&] { m_db.HasResults(pResult); }, "69 " + result},
        {[&] { m_db.DumpTable(tableInfo, 1, 2, 3); }, "70 orders 1 2 3"},
        {[&] { m_db.UpdateColumn(table, "sum", column, "FIRST"); }, "75 sum total FIRST"},
        {[&] { m_db.CreateColumn(table, column, "AFTER id"); }, "76 total AFTER id"},
        {[&] { m_db.FreeResult(pResult); }, "78 " + result},
        {[&] { m_db.NumFields(pResult); }, "79 " + result},
        {[&] { m_db.NumRows(pResult); }, "80 " + result},
        {[&] { m_db.FetchFieldInfo(pResult, column, 2); }, "81 " + result + " 2"},
        {[&] { m_db.FetchRow(pResult, row); }, "82 " + result},
        {[&] { m_db.GetColumnInfo(3, column); }, "84 3"},
        {[&] { m_db.EscapeString("it's"); }, "86 it's"},
        {[&] { m_db.GetColDef(column); }, "87 total"},
        {[&] { m_db.ChangePassword("ann", "secret"); }, "88 ann secret"},
        {[&] { m_db.UserExist("ann", "localhost"); }, "89 ann localhost"},
        {[&] { m_db.RowSeek(pResult, 7); }, "91 " + result + " 7"},
        {[&] { m_db.RenameTable(tableInfo, "invoices"); }, "95 orders invoices"},
        {[&] { m_db.SelectDB("sales"); }, "102 sales"},
    };
    for (const auto& [call, expected] : cases) {
        call();
        EXPECT_EQ(expected, m_db.GetLastSQL().str());
    }
}

} // namespace
