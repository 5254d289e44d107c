// The query tools' test fixture: a headless desktop, a frame window, a
// catalog copied from the shipped one with the test server registered, a
// database (PostgreSQL: a schema of its own; MariaDB: a database of its
// own) dropped at the end, a second connection for checking what the
// server holds, and a host that records what the tools write to the
// output bar.
#pragma once

#include "query/GridView.h"
#include "query/QueryHost.h"

#include "catalog/SystemCatalog.h"
#include "corvale/DBRecordSet.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"
#include "win/Responder.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace querytest {

enum class Engine { Postgres, MariaDB };

std::string EngineName(const ::testing::TestParamInfo<Engine>& info);

class CRecordingHost : public CQueryHost {
public:
    AppSettings settings;
    CSystemCatalog* catalog = nullptr;
    std::vector<std::string> serverSQL;
    std::vector<std::string> log;
    CArray<DBServerEntry> servers;
    int selected = -1;
    std::vector<int> outputTabs;

    const AppSettings& Settings() override { return settings; }
    CSystemCatalog* Catalog() override { return catalog; }
    void WriteServerSQL(const CString& line) override { serverSQL.push_back(line.str()); }
    void WriteLog(const CString& line) override { log.push_back(line.str()); }
    CArray<DBServerEntry>* Servers() override { return &servers; }
    int SelectedServerIndex() override { return selected; }
    void ShowOutputTab(int nTab) override { outputTabs.push_back(nTab); }
    CSQLDB* SelectedConnection() override
    {
        return selected >= 0 && selected < servers.GetSize() ? servers[selected].Connection : nullptr;
    }
};

class QueryFixture : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine engine() const { return GetParam(); }
    bool IsPg() const { return engine() == Engine::Postgres; }
    SERVERID Login() const;
    // A statement on the checking connection; fails the test when refused.
    void Sql(const std::string& sql);
    // Every row of a statement on the checking connection, "a|b", NULL as <null>.
    std::vector<std::string> Rows(const std::string& sql);
    // The qualified name of a table of the fixture.
    std::string Table(const std::string& name) const;
    // A query of one table's data, editable or not, in blocks of nLimit rows.
    CDBQuery TableQuery(const std::string& table, bool bEditable, int nLimit);
    // A view in the frame, created as the tab does.
    CGridView* MakeGridView();
    // The texts of one grid row.
    std::vector<std::string> GridRow(CGridView* pView, int row);
    static void Pump() { win::testing::pump_until_idle(); }

    testsupport::TempDir dir;
    win::testing::HeadlessDesktop* desk = nullptr;
    CWnd frame;
    CSystemCatalog catalog;
    CRecordingHost host;
    CSQLDB checker;
    std::string container;  // the schema (PostgreSQL) or database (MariaDB)
    int serverId = 7;
};

} // namespace querytest
