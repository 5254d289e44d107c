// A connection the server drops: these tests restart the shared server, so
// they run in a CTest entry of their own that nothing runs beside.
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

    std::string Count()
    {
        CRawConnection check;
        EXPECT_TRUE(check.Open(m_server.user, m_server.password, m_database)) << check.Error();
        return check.Scalar("SELECT COUNT(*) FROM kept");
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

TEST_F(LostConnection, InsideATransactionTheLossIsReported)
{
    m_raw.Exec("CREATE TABLE " + Quoted(m_database) + ".kept (n INT) ENGINE=InnoDB");
    m_db->Begin();
    ASSERT_EQ(1, Run("INSERT INTO kept VALUES (1)"));
    Restart();

    EXPECT_EQ(0, Run("INSERT INTO kept VALUES (2)"));
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("lost inside a transaction")) << m_db->GetErrorMessage().GetString();
    // Nothing runs outside the transaction the caller believes open.
    EXPECT_EQ(0, Run("INSERT INTO kept VALUES (3)"));
    EXPECT_EQ("0", Count());

    m_db->Commit();
    EXPECT_EQ(0, m_db->GetErrorMessage().Find("Nothing was committed"));
    EXPECT_STREQ("COMMIT WORK", m_db->GetLastSQL());

    // Once the caller knows, work goes on with a new connection.
    ASSERT_EQ(1, Run("INSERT INTO kept VALUES (4)")) << m_db->GetErrorMessage().GetString();
    EXPECT_EQ("1", Count());
}

TEST_F(LostConnection, ARollbackAfterTheLossIsWhatHappenedAnyway)
{
    m_raw.Exec("CREATE TABLE " + Quoted(m_database) + ".kept (n INT) ENGINE=InnoDB");
    m_db->Begin();
    ASSERT_EQ(1, Run("INSERT INTO kept VALUES (1)"));
    Restart();
    EXPECT_EQ(0, Run("INSERT INTO kept VALUES (2)"));
    m_db->RollBack();
    EXPECT_NE(-1, m_db->GetErrorMessage().Find("already rolled the transaction back"));
    m_db->Begin();
    ASSERT_EQ(1, Run("INSERT INTO kept VALUES (5)")) << m_db->GetErrorMessage().GetString();
    m_db->Commit();
    EXPECT_EQ("1", Count());
}

} // namespace
