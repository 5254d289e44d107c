#include "QueryFixture.h"

#include <filesystem>
#include <unistd.h>

namespace querytest {

namespace {

class CQueryTestApp : public CWinApp {
public:
    CQueryTestApp() : CWinApp("Query Tests") {}
};
CQueryTestApp theApp;

} // namespace

std::string EngineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Postgres ? "Postgres" : "MariaDB";
}

SERVERID QueryFixture::Login() const
{
    const testsupport::ServerSettings s = IsPg() ? testsupport::postgres() : testsupport::mariadb();
    SERVERID login;
    login.ServerId = serverId;
    login.Type = IsPg() ? DBENGINE_POSTGRESQL : DBENGINE_MYSQL;
    login.ServerName = IsPg() ? "test pg" : "test my";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = IsPg() ? "postgres" : "";
    return login;
}

void QueryFixture::SetUp()
{
    if (IsPg())
        OSTREL_REQUIRE_PG();
    else
        OSTREL_REQUIRE_MY();
    desk = new win::testing::HeadlessDesktop(1024, 768);
    LPCTSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_BTNFACE));
    ASSERT_TRUE(frame.CreateEx(0, cls, "Query", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 800,
                               600, nullptr, nullptr));

    const std::string file = dir.file("catalog.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
    ASSERT_TRUE(catalog.Open(CATALOG_VERSION_CURRENT, file.c_str())) << catalog.GetErrorMessage();
    container = "qt_" + std::to_string(getpid());
    checker.SetLoginInfo(Login());
    ASSERT_TRUE(checker.Connect()) << checker.GetErrorMessage();
    if (IsPg()) {
        Sql("DROP SCHEMA IF EXISTS " + container + " CASCADE");
        Sql("CREATE SCHEMA " + container);
    } else {
        Sql("DROP DATABASE IF EXISTS " + container);
        Sql("CREATE DATABASE " + container);
    }
    SERVERID registered = Login();
    if (!IsPg())
        registered.Database = container.c_str();
    ASSERT_TRUE(catalog.InsertServer(registered)) << catalog.GetErrorMessage();
    host.catalog = &catalog;
    host.settings.EnableSystemDate = 0;
    SetQueryHost(&host);
}

void QueryFixture::TearDown()
{
    SetQueryHost(nullptr);
    if (frame.GetSafeHwnd())
        frame.DestroyWindow();
    if (checker.IsConnected()) {
        if (IsPg())
            Sql("DROP SCHEMA IF EXISTS " + container + " CASCADE");
        else
            Sql("DROP DATABASE IF EXISTS " + container);
    }
    delete desk;
    desk = nullptr;
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

void QueryFixture::Sql(const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(checker.Query(query)) << sql << ": " << checker.GetErrorMessage();
    if (query.m_pResult)
        checker.FreeResult(query.m_pResult);
}

std::vector<std::string> QueryFixture::Rows(const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    CDBRecordSet records(&checker);
    std::vector<std::string> rows;
    EXPECT_TRUE(records.Open(&query)) << sql << ": " << records.GetLastMessage();
    for (long r = 0; r < records.GetRecordCount(); ++r) {
        r == 0 ? records.MoveFirst() : records.MoveNext();
        std::string text;
        for (int i = 0; i < records.GetFieldCount(); ++i)
            text += (i ? "|" : "") + (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
        rows.push_back(text);
    }
    return rows;
}

std::string QueryFixture::Table(const std::string& name) const
{
    return container + "." + name;
}

CDBQuery QueryFixture::TableQuery(const std::string& table, bool bEditable, int nLimit)
{
    CDBQuery query;
    query.m_nServerId = serverId;
    query.m_strName = table.c_str();
    query.m_strTable = table.c_str();
    if (IsPg()) {
        query.m_strDatabase = "postgres";
        query.m_strSchema = container.c_str();
    } else {
        query.m_strDatabase = container.c_str();
    }
    query.m_nLimit = nLimit;
    query.m_nOptions = DBQUERY_STORE_RESULT | DBQUERY_BUILD_STATEMENT | (bEditable ? DBQUERY_LOAD_TABLE : 0);
    return query;
}

CGridView* QueryFixture::MakeGridView()
{
    auto* pView = new CGridView;
    CRect client;
    frame.GetClientRect(&client);
    if (!pView->Create(nullptr, "Results", WS_CHILD | WS_VISIBLE, client, &frame, 1)) {
        ADD_FAILURE() << "the result view was not created";
        return nullptr;
    }
    return pView;
}

std::vector<std::string> QueryFixture::GridRow(CGridView* pView, int row)
{
    std::vector<std::string> texts;
    CRecordSetGrid& grid = pView->GetGrid();
    for (int col = 0; col < grid.GetColCount(); ++col) {
        const char* psz = grid.CellText(col, row);
        texts.push_back(psz ? psz : "");
    }
    return texts;
}

} // namespace querytest
