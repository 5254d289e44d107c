// A connection the server drops: the new connection goes back into the
// database the session had selected. The test restarts the shared server, so
// it runs in a CTest entry of its own that nothing runs beside.
#include "TambrelFixture.h"

using namespace tambrel_test;

namespace {

class LostConnection : public TambrelTest {
protected:
    void Restart()
    {
        ASSERT_FALSE(m_server.restart.empty()) << "no restart command (OSTREL_MY_RESTART)";
        ASSERT_EQ(0, testsupport::run(m_server.restart));
    }

    int Run(const char* pszSQL)
    {
        CDBQuery query;
        query.m_strDatabase = m_database.c_str();
        query.m_strSQL = pszSQL;
        const int nResult = m_db->Query(query);
        m_db->FreeResult(query.m_pResult);
        return nResult;
    }
};

TEST_F(LostConnection, OutsideATransactionTheNextStatementReconnects)
{
    ASSERT_EQ(1, Run("SELECT 1"));
    Restart();
    // The statement that finds the connection gone may fail with the
    // server's reason; the one after it runs on a new connection.
    if (!Run("SELECT 1")) {
        const std::string message = m_db->GetErrorMessage().GetString();
        EXPECT_NE(std::string::npos, message.find("server")) << message;
        ASSERT_EQ(1, Run("SELECT 1")) << m_db->GetErrorMessage().GetString();
    }
    const std::vector<Row> rows = DriverRows(*m_db, "SELECT DATABASE()");
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(m_database, rows[0][0].value_or("NULL"));
}

} // namespace
