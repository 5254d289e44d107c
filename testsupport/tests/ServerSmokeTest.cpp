// Checks that the servers scripts/test hands to the tests are the ones the
// rest of the suite assumes: the right major versions, reachable with the
// given account, which has full rights, behind real password checks, and that
// the restart commands really restart them.
//
// The restart tests run as their own CTest entry with RUN_SERIAL (see
// testsupport/CMakeLists.txt): a restart drops every connection to the server.

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <memory>
#include <string>

namespace {

using testsupport::ServerSettings;

// --- PostgreSQL -------------------------------------------------------------

struct PgClose {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct PgClear {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgConn = std::unique_ptr<PGconn, PgClose>;
using PgResult = std::unique_ptr<PGresult, PgClear>;

PgConn pgConnect(const ServerSettings& s, const std::string& password)
{
    const std::string port = std::to_string(s.port);
    const char* keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
    const char* values[] = {s.host.c_str(), port.c_str(), s.user.c_str(), password.c_str(),
                            "postgres", "10", nullptr};
    return PgConn(PQconnectdbParams(keys, values, 0));
}

PgConn pgConnect(const ServerSettings& s) { return pgConnect(s, s.password); }

// Runs a query that must return exactly one value, and returns that value.
std::string pgValue(PGconn* c, const char* sql)
{
    PgResult r(PQexec(c, sql));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << sql << ": " << PQerrorMessage(c);
        return {};
    }
    if (PQntuples(r.get()) != 1 || PQnfields(r.get()) != 1) {
        ADD_FAILURE() << sql << ": expected one value, got " << PQntuples(r.get()) << " rows of "
                      << PQnfields(r.get()) << " columns";
        return {};
    }
    return PQgetvalue(r.get(), 0, 0);
}

TEST(PostgresServer, IsVersion15AndTheTestAccountIsSuperuser)
{
    OSTREL_REQUIRE_PG();
    const ServerSettings s = testsupport::postgres();
    PgConn c = pgConnect(s);
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());

    EXPECT_EQ(PQserverVersion(c.get()) / 10000, 15);
    const std::string version = pgValue(c.get(), "SELECT version()");
    EXPECT_EQ(version.rfind("PostgreSQL 15.", 0), 0u) << version;

    EXPECT_EQ(pgValue(c.get(), "SELECT current_user"), s.user);
    EXPECT_EQ(pgValue(c.get(), "SELECT rolsuper FROM pg_roles WHERE rolname = current_user"), "t");
    // Tests create and drop their own databases; UTF-8 is what they expect.
    EXPECT_EQ(pgValue(c.get(), "SELECT pg_encoding_to_char(encoding) FROM pg_database "
                               "WHERE datname = 'template1'"),
              "UTF8");
}

TEST(PostgresServer, RejectsAWrongPassword)
{
    OSTREL_REQUIRE_PG();
    const ServerSettings s = testsupport::postgres();
    ASSERT_FALSE(s.password.empty()) << "the test account has no password";
    PgConn c = pgConnect(s, s.password + "-wrong");
    ASSERT_EQ(PQstatus(c.get()), CONNECTION_BAD);
    EXPECT_NE(std::string(PQerrorMessage(c.get())).find("password authentication failed"),
              std::string::npos)
        << PQerrorMessage(c.get());
}

TEST(PostgresServer, RestartDropsConnectionsAndServesNewOnes)
{
    OSTREL_REQUIRE_PG();
    const ServerSettings s = testsupport::postgres();
    ASSERT_FALSE(s.restart.empty()) << "OSTREL_PG_RESTART is not set";

    PgConn before = pgConnect(s);
    ASSERT_EQ(PQstatus(before.get()), CONNECTION_OK) << PQerrorMessage(before.get());
    const std::string startedBefore = pgValue(before.get(), "SELECT pg_postmaster_start_time()::text");
    ASSERT_FALSE(startedBefore.empty());

    ASSERT_EQ(testsupport::run(s.restart), 0) << s.restart;

    // The old session is gone: the server ended it when it went down.
    PgResult lost(PQexec(before.get(), "SELECT 1"));
    EXPECT_NE(PQresultStatus(lost.get()), PGRES_TUPLES_OK);
    EXPECT_EQ(PQstatus(before.get()), CONNECTION_BAD);

    // The restart command returns only once the server accepts connections.
    PgConn after = pgConnect(s);
    ASSERT_EQ(PQstatus(after.get()), CONNECTION_OK) << PQerrorMessage(after.get());
    const char* params[] = {startedBefore.c_str()};
    PgResult later(PQexecParams(after.get(),
                                "SELECT pg_postmaster_start_time() > $1::timestamptz", 1, nullptr,
                                params, nullptr, nullptr, 0));
    ASSERT_EQ(PQresultStatus(later.get()), PGRES_TUPLES_OK) << PQerrorMessage(after.get());
    EXPECT_STREQ(PQgetvalue(later.get(), 0, 0), "t") << "the server was not restarted";
}

// --- MariaDB ----------------------------------------------------------------

struct MyClose {
    void operator()(MYSQL* m) const { mysql_close(m); }
};
using MyConn = std::unique_ptr<MYSQL, MyClose>;

enum class Via { Tcp, Socket };

// Returns the handle even when the connection failed, for its error.
MyConn myConnect(const ServerSettings& s, const std::string& password, Via via = Via::Tcp)
{
    MyConn m(mysql_init(nullptr));
    unsigned timeout = 10;
    mysql_optionsv(m.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    unsigned protocol = via == Via::Tcp ? MYSQL_PROTOCOL_TCP : MYSQL_PROTOCOL_SOCKET;
    mysql_optionsv(m.get(), MYSQL_OPT_PROTOCOL, &protocol);
    const bool ok = mysql_real_connect(m.get(), via == Via::Tcp ? s.host.c_str() : "localhost",
                                       s.user.c_str(), password.c_str(), nullptr,
                                       via == Via::Tcp ? s.port : 0,
                                       via == Via::Socket ? s.socket.c_str() : nullptr, 0);
    (void)ok; // the caller checks mysql_errno()
    return m;
}

MyConn myConnect(const ServerSettings& s, Via via = Via::Tcp)
{
    return myConnect(s, s.password, via);
}

std::string myValue(MYSQL* m, const char* sql)
{
    if (mysql_query(m, sql) != 0) {
        ADD_FAILURE() << sql << ": " << mysql_error(m);
        return {};
    }
    MYSQL_RES* r = mysql_store_result(m);
    if (!r) {
        ADD_FAILURE() << sql << ": no result: " << mysql_error(m);
        return {};
    }
    std::string value;
    MYSQL_ROW row = mysql_fetch_row(r);
    if (!row || mysql_num_fields(r) != 1 || mysql_num_rows(r) != 1)
        ADD_FAILURE() << sql << ": expected one value, got " << mysql_num_rows(r) << " rows of "
                      << mysql_num_fields(r) << " columns";
    else if (row[0])
        value = row[0];
    mysql_free_result(r);
    return value;
}

TEST(MariadbServer, IsVersion10_11OverTcpAndSocket)
{
    OSTREL_REQUIRE_MY();
    const ServerSettings s = testsupport::mariadb();

    MyConn tcp = myConnect(s);
    ASSERT_EQ(mysql_errno(tcp.get()), 0u) << mysql_error(tcp.get());
    EXPECT_EQ(mysql_get_server_version(tcp.get()) / 100, 1011u);
    const std::string version = myValue(tcp.get(), "SELECT version()");
    EXPECT_EQ(version.rfind("10.11.", 0), 0u) << version;
    EXPECT_NE(version.find("MariaDB"), std::string::npos) << version;
    // The server sees a TCP peer ("host:port") here, and a socket one below.
    const char* peer = "SELECT host FROM information_schema.processlist WHERE id = CONNECTION_ID()";
    EXPECT_EQ(myValue(tcp.get(), "SELECT @@port"), std::to_string(s.port));
    EXPECT_NE(myValue(tcp.get(), peer).find(':'), std::string::npos);

    ASSERT_FALSE(s.socket.empty()) << "OSTREL_MY_SOCKET is not set";
    MyConn sock = myConnect(s, Via::Socket);
    ASSERT_EQ(mysql_errno(sock.get()), 0u) << mysql_error(sock.get());
    EXPECT_EQ(myValue(sock.get(), "SELECT version()"), version);
    EXPECT_EQ(myValue(sock.get(), peer), "localhost");
}

TEST(MariadbServer, TestAccountHasEveryRightAndNoAnonymousAccountsExist)
{
    OSTREL_REQUIRE_MY();
    const ServerSettings s = testsupport::mariadb();
    MyConn m = myConnect(s);
    ASSERT_EQ(mysql_errno(m.get()), 0u) << mysql_error(m.get());

    const std::string grants = myValue(m.get(), "SHOW GRANTS");
    EXPECT_EQ(grants.rfind("GRANT ALL PRIVILEGES ON *.* TO `" + s.user + "`@", 0), 0u) << grants;
    EXPECT_NE(grants.find("WITH GRANT OPTION"), std::string::npos) << grants;

    // An anonymous ''@'localhost' would win over 'ostrel'@'%'-style accounts
    // that tests create, so none may exist.
    EXPECT_EQ(myValue(m.get(), "SELECT COUNT(*) FROM mysql.user WHERE user = ''"), "0");
    EXPECT_EQ(myValue(m.get(), "SELECT COUNT(*) FROM mysql.user "
                               "WHERE user = 'root' AND authentication_string = ''"),
              "0")
        << "root can log in without a password";
}

TEST(MariadbServer, RejectsAWrongPassword)
{
    OSTREL_REQUIRE_MY();
    const ServerSettings s = testsupport::mariadb();
    ASSERT_FALSE(s.password.empty()) << "the test account has no password";
    MyConn m = myConnect(s, s.password + "-wrong");
    EXPECT_EQ(mysql_errno(m.get()), static_cast<unsigned>(ER_ACCESS_DENIED_ERROR))
        << mysql_error(m.get());
}

TEST(MariadbServer, RestartDropsConnectionsAndServesNewOnes)
{
    OSTREL_REQUIRE_MY();
    const ServerSettings s = testsupport::mariadb();
    ASSERT_FALSE(s.restart.empty()) << "OSTREL_MY_RESTART is not set";

    MyConn before = myConnect(s);
    ASSERT_EQ(mysql_errno(before.get()), 0u) << mysql_error(before.get());
    const std::string defaultValue = myValue(before.get(), "SELECT @@global.max_connect_errors");
    ASSERT_FALSE(defaultValue.empty());
    // A global setting that only a new server process forgets.
    ASSERT_EQ(mysql_query(before.get(), "SET GLOBAL max_connect_errors = 4321"), 0)
        << mysql_error(before.get());

    ASSERT_EQ(testsupport::run(s.restart), 0) << s.restart;

    EXPECT_NE(mysql_query(before.get(), "SELECT 1"), 0) << "the old session survived the restart";

    MyConn after = myConnect(s);
    ASSERT_EQ(mysql_errno(after.get()), 0u) << mysql_error(after.get());
    EXPECT_EQ(myValue(after.get(), "SELECT @@global.max_connect_errors"), defaultValue)
        << "the server was not restarted";
    MyConn viaSocket = myConnect(s, Via::Socket);
    EXPECT_EQ(mysql_errno(viaSocket.get()), 0u) << mysql_error(viaSocket.get());
}

} // namespace
