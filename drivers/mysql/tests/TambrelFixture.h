// What the Tambrel tests share: a fixture that connects a CSQLDB through the
// plug-in to the MariaDB server scripts/test starts, a raw client connection
// to set up and check what the driver did, and the sample database.
//
// Every test gets databases and accounts of its own, with names unique to
// the test and the process; TearDown drops them whether the test passed or
// not.
#pragma once

#include "corvale/Corvale.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tambrel_test {

using Value = std::optional<std::string>;  // nullopt: NULL
using Row = std::vector<Value>;

// A plain client connection, beside the driver's.
class CRawConnection {
public:
    CRawConnection() = default;
    ~CRawConnection();
    CRawConnection(const CRawConnection&) = delete;
    CRawConnection& operator=(const CRawConnection&) = delete;

    bool Open(const std::string& user, const std::string& password, const std::string& database = "");
    bool IsOpen() const { return m_pConnection != nullptr; }
    // Runs a statement; a failure is a test failure.
    bool Exec(const std::string& sql);
    // Runs a statement and answers whether it succeeded, quietly.
    bool TryExec(const std::string& sql);
    std::vector<Row> Rows(const std::string& sql);
    // The first value of the first row ("" for none, "NULL" for NULL).
    std::string Scalar(const std::string& sql);
    std::string Error() const;
    MYSQL* Handle() const { return m_pConnection; }

private:
    MYSQL* m_pConnection = nullptr;
};

class TambrelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A login record for the test server, as the program would fill it.
    SERVERID Login(const std::string& database = "") const;
    // A database dropped at the end; its name is unique to this test. With
    // bCreate false only the name is made (and the database dropped if it
    // exists at the end).
    std::string NewDatabase(const std::string& suffix = "", bool bCreate = true);
    // A name between back-quotes, inner back-quotes doubled.
    static std::string Quoted(const std::string& name);
    // An account name unique to this test; its accounts are dropped at the end.
    std::string NewUserName();
    // Connects a new dispatcher through the plug-in.
    std::unique_ptr<CSQLDB> Connect(const SERVERID& login);
    // Connects to m_database as the program would to a server of that
    // version: the login record carries the version the driver plans by.
    std::unique_ptr<CSQLDB> ConnectAsVersion(int nRelease, int nVersion, int nSubVersion);
    // Creates the sample tables and rows in the database.
    void LoadSample(const std::string& database);
    // Runs a statement through the driver and returns the stored rows.
    std::vector<Row> DriverRows(CSQLDB& db, const std::string& sql);

    testsupport::ServerSettings m_server;
    CRawConnection m_raw;
    std::string m_database;          // made by SetUp; the driver's current database
    std::unique_ptr<CSQLDB> m_db;    // connected to m_database

private:
    std::vector<std::string> m_databases;
    std::vector<std::string> m_users;
};

// The sample: tables of every kind the driver must carry.
extern const char* const kSampleTables[4];

} // namespace tambrel_test
