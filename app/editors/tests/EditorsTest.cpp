#include "EditorsTest.h"

#include <map>
#include <unistd.h>

namespace edtest {
namespace {

class CEditorsTestApp : public CWinApp {
public:
    CEditorsTestApp() : CWinApp("Editors Tests") {}
};

CEditorsTestApp theTestApp;

std::string Quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

SERVERID PgLogin(const std::string& database)
{
    const testsupport::ServerSettings s = testsupport::postgres();
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.ServerName = "pg";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = database.c_str();
    login.ServerId = 7;
    return login;
}

SERVERID MyLogin(const std::string& database)
{
    const testsupport::ServerSettings s = testsupport::mariadb();
    SERVERID login;
    login.Type = DBENGINE_MYSQL;
    login.ServerName = "my";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = database.c_str();
    login.ServerId = 8;
    return login;
}

std::string Unique(const std::string& stem) { return stem + "_" + std::to_string(getpid()); }

void EditorsTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1280, 1024);
    // The dialogs' owner, as the main frame is in the program.
    frame = new CFrameWnd;
    frame->Create(nullptr, "Editors", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 900));
    AfxGetApp()->m_pMainWnd = frame;
    editors::SetServerSQLSink([this](const CString& s) { logged.emplace_back(static_cast<LPCTSTR>(s)); });
}

void EditorsTest::TearDown()
{
    editors::SetServerSQLSink(nullptr);
    for (auto& db : m_connections)
        db->Close();
    m_connections.clear();
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    frame = nullptr;
    AfxGetApp()->m_pMainWnd = nullptr;
    delete desk;
    desk = nullptr;
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

CSQLDB* EditorsTest::Connect(const SERVERID& login)
{
    auto db = std::make_unique<CSQLDB>();
    db->SetLoginInfo(login);
    EXPECT_TRUE(db->Connect()) << db->GetErrorMessage();
    if (!db->IsConnected())
        return nullptr;
    m_connections.push_back(std::move(db));
    return m_connections.back().get();
}

std::string EditorsTest::Psql(const std::string& sql, const std::string& database)
{
    const testsupport::ServerSettings s = testsupport::postgres();
    const std::string command = "PGPASSWORD=" + Quote(s.password) + " psql -X -q -At -v ON_ERROR_STOP=1 -h " +
                                s.host + " -p " + std::to_string(s.port) + " -U " + s.user + " -d " + database +
                                " -c " + Quote(sql) + " 2>&1";
    return testsupport::capture(command);
}

std::string EditorsTest::Maria(const std::string& sql, const std::string& database)
{
    const testsupport::ServerSettings s = testsupport::mariadb();
    std::string command = "mariadb -N -B -h " + s.host + " -P " + std::to_string(s.port) + " -u " + s.user +
                          " --password=" + Quote(s.password) + " ";
    if (!database.empty())
        command += database + " ";
    command += "-e " + Quote(sql) + " 2>&1";
    std::string out = testsupport::capture(command);
    for (char& c : out)
        if (c == '\t')
            c = '|';
    return out;
}

void Pump()
{
    win::testing::pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
}

} // namespace edtest
