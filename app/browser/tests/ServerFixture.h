// What the browser's server tests share: the login of the test servers
// that scripts/test starts, and running one statement that must succeed.
#pragma once

#include "corvale/SQLDB.h"

#include <string>

namespace browsertest {

// The login of the test PostgreSQL (engine DBENGINE_POSTGRESQL) or MariaDB
// server, to the database given ("" for the server's default).
SERVERID Login(int engine, const char* database, const char* serverName = "test");

// Runs a statement in the connection's current database; a refusal fails
// the test with the server's message.
void Sql(CSQLDB& db, const std::string& sql);

} // namespace browsertest
