// The main frame's toolbar boxes in the running program: the Objects bar's
// active-database list filled from the connected server, and the Record
// bar's row limit and row offset boxes the result views read and write.
#include "ShellTestSupport.h"

#include "browser/ObjectOperations.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "kit/ToolbarComboBoxButton.h"
#include "kit/ToolbarEditBoxButton.h"
#include "query/QueryHost.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "ShellIds.h"

#include <algorithm>

namespace {

using namespace win::testing;

class ToolbarBoxesTest : public ShellTest {
protected:
    HTREEITEM ServerNode(const char* label)
    {
        CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
        for (HTREEITEM h = pTree->GetChildItem(pTree->GetRootItem()); h; h = pTree->GetNextSiblingItem(h))
            if (pTree->GetItemText(h) == label)
                return h;
        return nullptr;
    }
    void Register(SERVERID server)
    {
        server.ServerId = -1;
        ASSERT_TRUE(TheApp().GetCatalog().InsertServer(server)) << TheApp().GetCatalog().GetErrorMessage().GetString();
        TheApp().CloseAllServers();
        TheApp().LoadServers();
    }
    static std::vector<std::string> Items(CKitToolbarComboBoxButton& combo)
    {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i)
            items.push_back(combo.GetItem(i));
        return items;
    }
    static bool Has(const std::vector<std::string>& items, const char* name)
    {
        return std::find(items.begin(), items.end(), name) != items.end();
    }
    // Through the application's loop step, pre-translation included.
    static void Pump()
    {
        pump_injected([] { return AfxGetThread()->PumpMessage() != FALSE; });
    }
};

TEST_F(ToolbarBoxesTest, TheRecordBarsBoxesHoldTheRowLimitAndTheResultViewsReachThem)
{
    SetOption("Options", "RowLimit", 35);
    SetOption("Options", "BlockSize", 15);
    ASSERT_TRUE(StartApp());
    CMainFrame* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    CKitToolbarEditBoxButton* pLimit = CKitToolbarEditBoxButton::GetByCmd(ID_ROW_LIMIT);
    CKitToolbarEditBoxButton* pOffset = CKitToolbarEditBoxButton::GetByCmd(ID_ROW_OFFSET);
    ASSERT_NE(pLimit, nullptr);
    ASSERT_NE(pOffset, nullptr);
    EXPECT_EQ(pLimit->m_pParentBar, &pFrame->GetToolBar(4));
    // The datasheet shows its first block: the block size as the limit,
    // the first row as the offset.
    EXPECT_EQ(pLimit->GetContents(), CString("15"));
    EXPECT_EQ(pOffset->GetContents(), CString("0"));
    EXPECT_TRUE(pLimit->GetEditStyle() & ES_NUMBER);
    // Both boxes show on the docked bar, the offset box, its last button,
    // beside the bar's chevron, which has nothing to show; laying the frame
    // out again keeps it so.
    CKitToolBar& recordBar = pFrame->GetToolBar(4);
    CCustomizeButton* pChevron = recordBar.GetCustomizeButton();
    ASSERT_NE(pChevron, nullptr);
    for (int pass = 0; pass < 3; ++pass) {
        pFrame->RecalcLayout();
        Pump();
        EXPECT_TRUE(pLimit->IsWindowVisible()) << pass;
        EXPECT_TRUE(pOffset->IsWindowVisible()) << pass;
        EXPECT_FALSE(pOffset->IsHidden()) << pass;
        EXPECT_TRUE(pChevron->GetInvisibleButtons().IsEmpty()) << pass;
        EXPECT_TRUE(pChevron->IsHidden()) << pass;
    }

    // The result views read the typed number and write theirs back.
    ASSERT_TRUE(pLimit->GetHwnd());
    ::SetFocus(pLimit->GetHwnd());
    CWnd::FromHandle(pLimit->GetHwnd())->SendMessage(EM_SETSEL, 0, -1);
    inject::type("120");
    Pump();
    int value = 0;
    ASSERT_TRUE(QueryHost().ReadToolbarNumber(ID_ROW_LIMIT, value));
    EXPECT_EQ(value, 120);
    QueryHost().WriteToolbarNumber(ID_ROW_OFFSET, 240);
    CString text;
    CWnd::FromHandle(pOffset->GetHwnd())->GetWindowText(text);
    EXPECT_EQ(text, CString("240"));
    EXPECT_FALSE(QueryHost().ReadToolbarNumber(ID_SELECT_DATABASE, value));  // no box of that command
    Pump();
    EXPECT_TRUE(save_window_png(pFrame->GetSafeHwnd(), "shell-toolbar-boxes.png"));

    // Without a connection the database list holds nothing to pick.
    CKitToolbarComboBoxButton* pCombo = pFrame->GetDatabaseCombo();
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->m_pParentBar, &pFrame->GetToolBar(1));
    pFrame->RefreshDatabaseList();
    EXPECT_EQ(pCombo->GetCount(), 0);
    EXPECT_EQ(QueryHost().ToolbarDatabase(), CString());
}

TEST_F(ToolbarBoxesTest, TheDatabaseListFillsFromTheConnectedServerAndTheRowLimitBoxSetsTheLimit)
{
    OSTREL_REQUIRE_PG();
    const testsupport::ServerSettings pg = testsupport::postgres();
    SERVERID server;
    server.Type = DBENGINE_POSTGRESQL;
    server.ServerName = "Boxes PostgreSQL";
    server.Host = pg.host.c_str();
    server.Port = pg.port;
    server.User = pg.user.c_str();
    server.Password = pg.password.c_str();
    server.Database = "postgres";
    {
        CSQLDB db;
        db.SetLoginInfo(server);
        ASSERT_EQ(db.Connect(), 1) << db.GetErrorMessage().GetString();
        for (const char* sql : {"DROP TABLE IF EXISTS public.boxrows",
                                "CREATE TABLE public.boxrows (id integer PRIMARY KEY)",
                                "INSERT INTO public.boxrows SELECT generate_series(1, 60)"}) {
            CDBQuery query;
            query.m_strSQL = sql;
            query.m_nOptions = 0;
            ASSERT_EQ(db.Query(query), 1) << sql << ": " << db.GetErrorMessage().GetString();
        }
        db.Close();
    }

    SetOption("Options", "RowLimit", 35);
    ASSERT_TRUE(StartApp());
    Register(server);
    HTREEITEM hServer = ServerNode("Boxes PostgreSQL (PostgreSQL)");
    ASSERT_NE(hServer, nullptr) << DumpTree(*TheApp().GetObjectTree());
    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    pTree->SelectItem(hServer);
    CObjectOperations ops;
    ops.Connect(hServer);
    ASSERT_TRUE(ops.IsServerConnected(hServer));

    // Connecting filled the list: the server's databases without the
    // templates, the connection's database selected.
    CMainFrame* pFrame = GetMainFrame();
    CKitToolbarComboBoxButton* pCombo = pFrame->GetDatabaseCombo();
    ASSERT_NE(pCombo, nullptr);
    std::vector<std::string> items = Items(*pCombo);
    EXPECT_TRUE(Has(items, "postgres")) << items.size();
    EXPECT_FALSE(Has(items, "template0"));
    EXPECT_FALSE(Has(items, "template1"));
    EXPECT_EQ(QueryHost().ToolbarDatabase(), CString("postgres"));
    ASSERT_NE(pCombo->GetComboBox(), nullptr);
    EXPECT_EQ(pCombo->GetComboBox()->GetCount(), pCombo->GetCount());

    pCombo->GetComboBox()->ShowDropDown(TRUE);
    Pump();
    EXPECT_TRUE(save_screen_png("shell-database-list.png"));
    pCombo->GetComboBox()->ShowDropDown(FALSE);

    // With system objects shown the templates are listed too.
    TheApp().Settings().HideSystemObjects = 0;
    pFrame->RefreshDatabaseList();
    items = Items(*pCombo);
    EXPECT_TRUE(Has(items, "template1"));
    EXPECT_TRUE(Has(items, "postgres"));
    TheApp().Settings().HideSystemObjects = 1;

    // A table's data in the datasheet, then a negative row limit typed
    // into the box and confirmed with Enter: the limit becomes 20.
    HTREEITEM hTables = TheApp().FindTreeItemOfKind(pTree->GetChildItem(hServer), kTablesFolder);
    if (!hTables) {
        HTREEITEM hDatabases = TheApp().FindTreeItemOfKind(pTree->GetChildItem(hServer), kDatabasesFolder);
        ASSERT_NE(hDatabases, nullptr);
        HTREEITEM hDb = ops.FindChildByText(hDatabases, "postgres");
        ASSERT_NE(hDb, nullptr);
        hTables = TheApp().FindTreeItemOfKind(pTree->GetChildItem(hDb), kTablesFolder);
    }
    ASSERT_NE(hTables, nullptr);
    HTREEITEM hTable = ops.FindChildByText(hTables, "public.boxrows");
    ASSERT_NE(hTable, nullptr);
    pTree->SelectItem(hTable);
    ops.OpenTableData(hTable);
    Pump();
    AfxGetApp()->OnIdle(0);
    CKitToolbarEditBoxButton* pLimit = CKitToolbarEditBoxButton::GetByCmd(ID_ROW_LIMIT);
    ASSERT_NE(pLimit, nullptr);
    ASSERT_TRUE(pLimit->GetHwnd());
    ASSERT_TRUE(::IsWindowEnabled(pLimit->GetHwnd())) << "the row limit applies to the open table";
    ::SetFocus(pLimit->GetHwnd());
    CWnd::FromHandle(pLimit->GetHwnd())->SendMessage(EM_SETSEL, 0, -1);
    CWnd::FromHandle(pLimit->GetHwnd())->SendMessage(EM_REPLACESEL, 0, LPARAM("-5"));
    ASSERT_EQ(TheApp().GetRowLimit(), 35);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(TheApp().GetRowLimit(), 20);

    // The reloaded block took the focus; the user clicks back into the box.
    ::SetFocus(pLimit->GetHwnd());
    CWnd::FromHandle(pLimit->GetHwnd())->SendMessage(EM_SETSEL, 0, -1);
    inject::type("45");
    Pump();
    CString typed;
    CWnd::FromHandle(pLimit->GetHwnd())->GetWindowText(typed);
    EXPECT_EQ(typed, CString("45"));
    EXPECT_EQ(::GetFocus(), pLimit->GetHwnd());
    EXPECT_TRUE(::IsWindowEnabled(pLimit->GetHwnd()));
    inject::key(VK_RETURN);
    Pump();
    EXPECT_EQ(TheApp().GetRowLimit(), 45);
}

} // namespace
