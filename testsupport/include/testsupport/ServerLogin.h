// The login record of a test server: what the drivers' suites connect
// through CSQLDB with. Header-only, so that testsupport itself needs no
// data-access library; the tests that include it link Corvale anyway.
#pragma once

#include "corvale/Records.h"
#include "testsupport/TestSupport.h"

#include <string>

namespace testsupport {

// The login of the server in the settings, as engine nType, to the database
// given ("" for the server's default).
inline SERVERID serverLogin(int nType, const ServerSettings& server, const std::string& database,
                            const char* pszServerName = "test server")
{
    SERVERID login;
    login.Type = nType;
    login.ServerName = pszServerName;
    login.Host = server.host.c_str();
    login.Port = server.port;
    login.User = server.user.c_str();
    login.Password = server.password.c_str();
    login.Database = database.c_str();
    return login;
}

} // namespace testsupport
