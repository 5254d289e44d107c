// The fixture database of the driver's tests, and the ways in.
//
// Each fixture makes a database of its own (and a role that cannot log in,
// since roles belong to the whole server) with a unique name, fills it
// with what real databases hold and naive drivers trip over, and drops both
// when it ends, also after a failure:
//
//   schemas     public, sales (a second "items" table), "Hidden Schema"
//               (not on the search path; holds the view "expensive")
//   public.items           serial key, varchar(50) NOT NULL, numeric(10,2)
//                          with a check, timestamptz default now(), bytea,
//                          text; a row-level trigger; comments
//   public.orders          bigserial key, foreign key to items ON DELETE
//                          CASCADE, a named check; a statement-level trigger
//   public.log             no key, two identical rows, NULLs
//   public.feelings        an enum and a domain column
//   public.owned_by_role   owned by the NOLOGIN role
//   public.events          partitioned by range, one partition events_2024
//   public."Mixed Case ""Quoted"" Table"  names that need quoting
//   public.big_counter     bigint sequence past 2^31
//   public.quote_it(text)  body with quotes, "--" and "$$"
//
// The tests reach the server through CSQLDB, as the program does; the
// fixture's own libpq connection (Sql, Value) sets up and checks.
#pragma once

#include "corvale/SQLDB.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <initializer_list>
#include <string>

namespace brennet_test {

// The login record of the test server for one database ("" for none).
SERVERID Login(const std::string& database);

// An owner of libpq connections to the test server.
class PgAdmin {
public:
    PgAdmin() = default;
    ~PgAdmin();
    PgAdmin(const PgAdmin&) = delete;
    PgAdmin& operator=(const PgAdmin&) = delete;

    bool Open(const std::string& database);
    void Close();
    // Runs SQL (several statements allowed); fails the test on an error.
    void Sql(const std::string& sql);
    // Runs SQL and returns whether the server accepted it.
    bool TrySql(const std::string& sql, std::string* error = nullptr);
    // The first value of a query ("" when it has no rows or failed).
    std::string Value(const std::string& sql);
    PGconn* Connection() const { return m_conn; }

private:
    PGconn* m_conn = nullptr;
};

// One column of a table definition a test builds; what is not given stays
// empty.
struct ColumnSpec {
    const char* Name;
    int TypeCode;
    int Length = 0;
    int Decimals = 0;
    int Attributes = 0;
    const char* Default = "";
    const char* Check = "";
    const char* RefTable = "";
    const char* RefColumn = "";
    const char* Comment = "";
};
// Gives the table definition exactly these columns.
void SetColumns(CDBTableDef& table, std::initializer_list<ColumnSpec> columns);

// A name no other test (of this or a parallel run) uses.
std::string UniqueName(const char* prefix);

// Makes the fixture database and role; drops them again.
class FixtureDatabase {
public:
    // With bFill false the database stays empty.
    bool Create(bool bFill = true);
    void Drop();
    const std::string& Name() const { return m_name; }
    const std::string& Role() const { return m_role; }

private:
    std::string m_name;
    std::string m_role;
};

// One fixture database per test; m_db is connected to it through the driver.
class PgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Connects m_db with the login record of the fixture database.
    void ConnectDriver();

    FixtureDatabase m_fixture;
    PgAdmin m_admin;  // connected to the fixture database
    CSQLDB m_db;
};

// One fixture database for all tests of a suite that only read it.
class PgReadOnlyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static FixtureDatabase* s_pFixture;
    PgAdmin m_admin;
    CSQLDB m_db;
};

} // namespace brennet_test
