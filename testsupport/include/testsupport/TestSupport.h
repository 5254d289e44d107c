// Test helpers shared by every module's tests.
//
// scripts/test starts a PostgreSQL and a MariaDB server on 127.0.0.1 and hands
// their settings to the tests in environment variables:
//
//   OSTREL_PG_HOST  OSTREL_PG_PORT  OSTREL_PG_USER  OSTREL_PG_PASSWORD
//   OSTREL_PG_RESTART   (a command that restarts the server, for lost-connection tests)
//   OSTREL_MY_HOST  OSTREL_MY_PORT  OSTREL_MY_USER  OSTREL_MY_PASSWORD  OSTREL_MY_SOCKET
//   OSTREL_MY_RESTART
//
// A test that needs a server it was not given calls OSTREL_REQUIRE_PG() or
// OSTREL_REQUIRE_MY(): the test fails with a clear message when CI is set, and
// is skipped with that message otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct ServerSettings {
    std::string host;
    int port = 0;
    std::string user;
    std::string password;
    std::string socket;      // MariaDB only
    std::string restart;     // command that restarts the server; empty when unknown
    bool present = false;
};

ServerSettings postgres();
ServerSettings mariadb();

// Runs `command` through /bin/sh and returns its exit status.
int run(const std::string& command);
// Runs `command` and returns what it printed on standard output.
std::string capture(const std::string& command);

// A whole file as bytes, for tests that check what the code put on disk;
// empty when the file cannot be read.
std::string readFile(const std::string& path);
// Writes `bytes` as the whole file (a fixture a test then reads through
// the code under test).
void writeFile(const std::string& path, const std::string& bytes);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
private:
    std::string m_path;
};

// True under scripts/test and CI: a missing server or tool is a failure
// there, never a reason to skip.
bool serversRequired();
std::string missingServerMessage(const char* which);

} // namespace testsupport

#define OSTREL_REQUIRE_SERVER_(settings, which)                                  \
    do {                                                                         \
        if (!(settings).present) {                                               \
            if (::testsupport::serversRequired())                                \
                FAIL() << ::testsupport::missingServerMessage(which);            \
            else                                                                 \
                GTEST_SKIP() << ::testsupport::missingServerMessage(which);      \
        }                                                                        \
    } while (0)

#define OSTREL_REQUIRE_PG() OSTREL_REQUIRE_SERVER_(::testsupport::postgres(), "PostgreSQL")
#define OSTREL_REQUIRE_MY() OSTREL_REQUIRE_SERVER_(::testsupport::mariadb(), "MariaDB")
