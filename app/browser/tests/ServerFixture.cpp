#include "ServerFixture.h"

#include "corvale/QueryMetadata.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

namespace browsertest {

SERVERID Login(int engine, const char* database, const char* serverName)
{
    const testsupport::ServerSettings s = engine == DBENGINE_POSTGRESQL ? testsupport::postgres() : testsupport::mariadb();
    SERVERID login;
    login.Type = engine;
    login.ServerName = serverName;
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = database;
    return login;
}

void Sql(CSQLDB& db, const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db.Query(query)) << sql << ": " << db.GetErrorMessage();
    if (query.m_pResult)
        db.FreeResult(query.m_pResult);
}

} // namespace browsertest
