// The SQL editor over the real editor control and servers: a table's
// columns after "name.", the function tip following the arguments, Run
// into the result view, and a query saved in the catalog and opened again.
#include "QueryFixture.h"

#include "query/EditorView.h"
#include "query/SQLDesignerDlg.h"

#include "QueryIds.h"

#include "win/Testing.h"

#include <algorithm>

namespace querytest {
namespace {

namespace inject = win::testing::inject;

class SqlEditor : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The window class lives on the test's own desktop.
        static HINSTANCE s_hLibrary = LoadLibrary(OSTREL_CODEEDIT_LIBRARY);
        ASSERT_NE(s_hLibrary, nullptr);
        auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
            reinterpret_cast<void*>(GetProcAddress(s_hLibrary, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
        m_unregister = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
            reinterpret_cast<void*>(GetProcAddress(s_hLibrary, MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER))));
        ASSERT_TRUE(reg && reg(CODEEDIT_VERSION));
        // The tree's selection: the test server, not yet connected.
        DBServerEntry entry;
        entry.Server = Login();
        host.servers.Add(entry);
        host.selected = 0;
        Sql("CREATE TABLE " + Table("customers") + " (id integer PRIMARY KEY, name varchar(40), city varchar(30))");
        Sql("INSERT INTO " + Table("customers") + " VALUES (1, 'Ada', 'London'), (2, 'Linus', 'Helsinki')");
    }

    void TearDown() override
    {
        if (frame.GetSafeHwnd())
            frame.DestroyWindow();
        if (m_unregister)
            m_unregister();
        QueryFixture::TearDown();
    }

    CEditorView* MakeEditor()
    {
        auto* pView = new CEditorView;  // a view deletes itself with its window
        if (!pView->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 780, 300), &frame, 2)) {
            ADD_FAILURE() << "the editor view was not created";
            return nullptr;
        }
        CDBQuery& query = pView->GetQuery();
        query.m_strDatabase = IsPg() ? "postgres" : container.c_str();
        query.m_strSchema = IsPg() ? container.c_str() : "";
        EXPECT_TRUE(pView->BindTo(catalog, serverId, nullptr));
        pView->SetFocus();
        Pump();
        return pView;
    }

    CODEEDIT_UNREGISTER_PROC m_unregister = nullptr;

    static void Type(const char* text)
    {
        inject::type(text);
        Pump();
    }
};

TEST_P(SqlEditor, ATableNameAndAPointListThatTablesColumns)
{
    CEditorView* pView = MakeEditor();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetQuery().m_strName.str(), "Untitled");
    EXPECT_GT(pView->GetFunctions().GetSize(), 0);
    Type("SELECT customers.");
    HWND hList = pView->GetCompletionListWnd();
    ASSERT_NE(hList, nullptr);
    EXPECT_TRUE(pView->IsMemberListMode());
    std::vector<std::string> items;
    for (int i = 0; i < int(::SendMessage(hList, LB_GETCOUNT, 0, 0)); ++i) {
        char text[64] {};
        ::SendMessage(hList, LB_GETTEXT, WPARAM(i), LPARAM(text));
        items.push_back(text);
    }
    EXPECT_EQ(items, (std::vector<std::string> {"id", "name", "city"}));
    inject::key(VK_DOWN);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(pView->GetText().str(), "SELECT customers.name");
    Type(" FROM ");
    EXPECT_EQ(pView->GetText().str(), "SELECT customers.name FROM ");
    // A table that cannot be read shows no list.
    Type("nosuchtable.");
    EXPECT_EQ(pView->GetCompletionListWnd(), nullptr);
    pView->DestroyWindow();
}

TEST_P(SqlEditor, TheFunctionTipFollowsTheArguments)
{
    CEditorView* pView = MakeEditor();
    ASSERT_NE(pView, nullptr);
    Type("SELECT substring(");
    ASSERT_NE(pView->GetTipWnd(), nullptr);
    CString strTip;
    CWnd::FromHandle(pView->GetTipWnd())->GetWindowText(strTip);
    EXPECT_NE(strTip.Find("SUBSTRING(") >= 0 ? 0 : strTip.Find("substring("), -1) << strTip.str();
    EXPECT_EQ(pView->GetTipArgument(), 0);
    struct Step {
        const char* typed;
        int argument;
    } steps[] = {
        {"name", 0},        {", ", 1},     {"'a,b'", 1},      {" /* x, y */", 1},
        {" + f(1, 2)", 1},  {", 3", 2},    {")", -1},
    };
    for (const Step& step : steps) {
        Type(step.typed);
        EXPECT_EQ(pView->GetTipArgument(), step.argument) << "after " << step.typed;
    }
    EXPECT_EQ(pView->GetTipWnd(), nullptr);
    pView->DestroyWindow();
}

TEST_P(SqlEditor, RunShowsTheRowsInTheTabsResultView)
{
    CEditorView* pEditor = MakeEditor();
    ASSERT_NE(pEditor, nullptr);
    CGridView* pResults = MakeGridView();
    ASSERT_NE(pResults, nullptr);
    pEditor->SetGridView(pResults);
    pEditor->SetText(("SELECT name, city FROM " + Table("customers") + " ORDER BY id").c_str());
    pEditor->RunQuery();
    EXPECT_TRUE(pResults->HasRun());
    EXPECT_EQ(pResults->GetGrid().GetRowCount(), 2);
    EXPECT_EQ(GridRow(pResults, 1), (std::vector<std::string> {"Linus", "Helsinki"}));
    pEditor->DestroyWindow();
    pResults->DestroyWindow();
}

TEST_P(SqlEditor, ASavedQueryOpensAgainWithItsText)
{
    CEditorView* pEditor = MakeEditor();
    ASSERT_NE(pEditor, nullptr);
    const std::string name = "customers of " + container;
    const std::string sql = "SELECT * FROM " + Table("customers") + " WHERE city = 'London'";
    pEditor->SetText(sql.c_str());
    ASSERT_TRUE(pEditor->SaveQuery(catalog, name.c_str()));
    EXPECT_GE(pEditor->GetQuery().m_nQueryId, 0);
    EXPECT_EQ(pEditor->Editor(CEM_GETMODIFY), 0);
    // Saved again after a change: the same query, a new text.
    pEditor->SetText((sql + " ORDER BY id").c_str());
    ASSERT_TRUE(pEditor->SaveQuery(catalog, name.c_str()));
    pEditor->DestroyWindow();

    CEditorView* pReopened = MakeEditor();
    ASSERT_NE(pReopened, nullptr);
    pReopened->LoadSavedQuery(name.c_str());
    EXPECT_EQ(pReopened->GetText().str(), sql + " ORDER BY id");
    EXPECT_EQ(pReopened->GetQuery().m_strName.str(), name);
    EXPECT_EQ(pReopened->GetQuery().m_nServerId, serverId);
    // An unknown name changes nothing.
    pReopened->LoadSavedQuery("no such query");
    EXPECT_EQ(pReopened->GetText().str(), sql + " ORDER BY id");
    pReopened->DestroyWindow();
}

// What a command's update handler said.
struct CEnabledProbe : CCmdUI {
    BOOL enabled = -1;
    void Enable(BOOL bOn) override
    {
        enabled = bOn;
        m_bEnableChanged = TRUE;
    }
};

BOOL CommandEnabled(CWnd* pView, UINT nID)
{
    CEnabledProbe probe;
    probe.m_nID = nID;
    probe.DoUpdate(pView, TRUE);
    return probe.enabled;
}

TEST_P(SqlEditor, RunWantsTextAndSaveWantsAChangeAndANameBeforeItStores)
{
    CEditorView* pEditor = MakeEditor();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_FALSE(CommandEnabled(pEditor, ID_QUERY_RUN));
    EXPECT_FALSE(CommandEnabled(pEditor, ID_QUERY_SAVE_CHANGES));  // nothing changed yet
    Type("SELECT 1");
    EXPECT_TRUE(CommandEnabled(pEditor, ID_QUERY_RUN));
    EXPECT_TRUE(CommandEnabled(pEditor, ID_QUERY_SAVE_CHANGES));
    EXPECT_TRUE(CommandEnabled(pEditor, ID_QUERY_OPEN_DESIGNER));

    const std::string name = "one of " + container;
    win::testing::Responder answers;
    answers.drive([&](HWND hDialog) {
        ::SetDlgItemText(hDialog, IDC_QUERY_PROMPT_VALUE, name.c_str());
        ::SendMessage(hDialog, WM_COMMAND, IDOK, 0);
    }).expecting("Enter Query Name");
    pEditor->SendMessage(WM_COMMAND, ID_QUERY_SAVE_CHANGES, 0);
    EXPECT_EQ(pEditor->GetQuery().m_strName.str(), name);
    EXPECT_FALSE(CommandEnabled(pEditor, ID_QUERY_SAVE_CHANGES));  // saved: unchanged again
    CDBQuery stored;
    ASSERT_TRUE(catalog.GetQuery(stored, name.c_str()));
    EXPECT_EQ(stored.m_strSQL.str(), "SELECT 1");
    pEditor->DestroyWindow();
}

TEST_P(SqlEditor, TheDesignersStatementReplacesTheTextUnlessItIsCancelled)
{
    CEditorView* pEditor = MakeEditor();
    ASSERT_NE(pEditor, nullptr);
    Type("SELECT 1");
    // The designer has no parent of its own: it sits over the main window.
    CWnd* pOldMain = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &frame;
    const std::string customers = IsPg() ? Table("customers") : "customers";
    win::testing::Responder answers;
    answers.drive([&](HWND) {}).press(IDCANCEL);
    pEditor->SendMessage(WM_COMMAND, ID_QUERY_OPEN_DESIGNER, 0);
    EXPECT_EQ(pEditor->GetText().str(), "SELECT 1") << "a cancelled design changes nothing";
    EXPECT_EQ(::GetFocus(), pEditor->GetSafeHwnd()) << "the editor has the focus again";
    answers
        .drive([&](HWND hDialog) {
            auto* pDesigner = dynamic_cast<CSQLDesignerDlg*>(CWnd::FromHandle(hDialog));
            ASSERT_NE(pDesigner, nullptr);
            pDesigner->Canvas().AddTable(customers.c_str(), FALSE);
            pDesigner->Grid().AddTableName(customers.c_str());
            CTableBoxDlg* pBox = pDesigner->Canvas().FindBox(customers.c_str());
            ASSERT_NE(pBox, nullptr);
            pBox->ToggleEntry(pBox->Columns().FindStringExact(-1, "city"));
        })
        .press(ID_DESIGNER_EXIT);
    pEditor->SendMessage(WM_COMMAND, ID_QUERY_OPEN_DESIGNER, 0);
    AfxGetApp()->m_pMainWnd = pOldMain;
    EXPECT_EQ(::GetFocus(), pEditor->GetSafeHwnd()) << "the editor has the focus again";
    const std::string sql = pEditor->GetText().str();
    EXPECT_EQ(sql.rfind("SELECT\r\n", 0), 0u) << sql;
    if (!IsPg()) {
        ASSERT_TRUE(checker.SelectDB(container.c_str()));
    }
    std::vector<std::string> cities = Rows(sql);
    std::sort(cities.begin(), cities.end());
    EXPECT_EQ(cities, (std::vector<std::string>{"Helsinki", "London"}));
    pEditor->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlEditor, ::testing::Values(Engine::Postgres, Engine::MariaDB), EngineName);

} // namespace
} // namespace querytest
