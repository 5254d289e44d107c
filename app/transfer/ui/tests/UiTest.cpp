#include "UiTest.h"

#include <filesystem>
#include <unistd.h>

namespace {

class CTransferTestApp : public CWinApp {
public:
    CTransferTestApp() : CWinApp("Transfer Wizard Tests") {}
};

CTransferTestApp theApp;

} // namespace

namespace uitest {

std::string ItemText(HWND dlg, int id)
{
    char text[1024] = {};
    ::GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

std::string WindowText(HWND hwnd)
{
    char text[1024] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    return text;
}

void SetItem(HWND dlg, int id, const std::string& text)
{
    ::SetDlgItemText(dlg, id, text.c_str());
}

void ClickItem(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    ASSERT_NE(item, nullptr) << "no control " << id;
    inject::click(item, {4, 4});
}

bool Enabled(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    return item && ::IsWindowEnabled(item);
}

bool Checked(HWND dlg, int id)
{
    return ::IsDlgButtonChecked(dlg, id) == BST_CHECKED;
}

void SelectCombo(HWND dlg, int id, int index)
{
    ::SendDlgItemMessage(dlg, id, CB_SETCURSEL, WPARAM(index), 0);
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(::GetDlgItem(dlg, id)));
}

CPropertySheet* SheetOf(HWND sheet)
{
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(sheet));
}

HWND ActivePage(HWND sheet)
{
    CPropertySheet* pSheet = SheetOf(sheet);
    return pSheet && pSheet->GetActivePage() ? pSheet->GetActivePage()->m_hWnd : nullptr;
}

SERVERID PgLogin(const char* pszDatabase)
{
    const testsupport::ServerSettings s = testsupport::postgres();
    SERVERID login;
    login.Type = DBENGINE_POSTGRESQL;
    login.ServerName = "test";
    login.Host = s.host.c_str();
    login.Port = s.port;
    login.User = s.user.c_str();
    login.Password = s.password.c_str();
    login.Database = pszDatabase;
    return login;
}

void UiTest::SetUp()
{
    desk = std::make_unique<win::testing::HeadlessDesktop>(1024, 768);
    // The wizards' owner, as the main frame is in the program.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Ostrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    AfxGetApp()->m_pMainWnd = frame;
    const std::string file = dir.file("catalog.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, file);
    ASSERT_TRUE(catalog.Open(CATALOG_VERSION_CURRENT, file.c_str())) << catalog.GetErrorMessage();
    TheTransferContext() = TransferContext{};
    TheTransferContext().pCatalog = &catalog;
    TheTransferContext().strProgramFolder = dir.path().c_str();
}

void UiTest::TearDown()
{
    TheTransferContext() = TransferContext{};
    AfxGetApp()->m_pMainWnd = nullptr;
    if (frame && ::IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    frame = nullptr;
    desk.reset();
    AfxLockTempMaps();
    AfxUnlockTempMaps(TRUE);
}

void PgUiTest::SetUp()
{
    UiTest::SetUp();
    OSTREL_REQUIRE_PG();
    // One connection for the whole program: the client library's set-up
    // is made once and stays.
    static CSQLDB* shared = nullptr;
    if (!shared) {
        shared = new CSQLDB;
        shared->SetLoginInfo(PgLogin());
        ASSERT_TRUE(shared->Connect()) << shared->GetErrorMessage();
    }
    pdb = shared;
    schema = "wiz_" + std::to_string(getpid());
    Sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    Sql("CREATE SCHEMA " + schema);
    TheTransferContext().pConnection = pdb;
    TheTransferContext().nServerId = 7;
}

void PgUiTest::TearDown()
{
    if (pdb && pdb->IsConnected())
        Sql("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    UiTest::TearDown();
}

void PgUiTest::Sql(const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    ASSERT_TRUE(db().Query(query)) << sql << ": " << db().GetErrorMessage();
    if (query.m_pResult)
        db().FreeResult(query.m_pResult);
}

std::vector<std::string> PgUiTest::Rows(const std::string& sql)
{
    CDBQuery query;
    query.m_strSQL = sql.c_str();
    query.m_nOptions |= DBQUERY_CURRENT_DATABASE;
    CDBRecordSet records(pdb);
    std::vector<std::string> rows;
    EXPECT_TRUE(records.Open(&query)) << records.GetLastMessage();
    for (long r = 0; r < records.GetRecordCount(); ++r) {
        r == 0 ? records.MoveFirst() : records.MoveNext();
        std::string text;
        for (int i = 0; i < records.GetFieldCount(); ++i)
            text += (i ? "|" : "") + (records.FieldIsNull(i) ? std::string("<null>") : records.GetFieldValue(i).str());
        rows.push_back(text);
    }
    return rows;
}

} // namespace uitest
