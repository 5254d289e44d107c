// The object tree's rules on a tree built by hand: menus by kind, which
// drops copy, the selection questions and the system objects; and the
// Components tree of the Tools tab.
#include "ShellTestSupport.h"

#include "ShellIds.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/TabView.h"
#include "shell/WorkspaceBar.h"

namespace {

class TreeRulesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(StartApp());
        tree = TheApp().GetObjectTree();
        ASSERT_NE(tree, nullptr);
        // One registered server so that index 0 is a registry entry.
        DBServerEntry entry;
        entry.Server.ServerName = "hand-made";
        TheApp().GetServers().Add(entry);
        HTREEITEM root = tree->GetRootItem();
        server = Add(root, "hand-made (PostgreSQL)", kServerBase);
        databases = Add(server, "Databases", kDatabasesFolder);
        sales = Add(databases, "sales", kDatabase);
        salesTables = Add(sales, "Tables", kTablesFolder);
        orders = Add(salesTables, "public.orders", kTable);
        template1 = Add(databases, "template1", kDatabase);
        templateTables = Add(template1, "Tables", kTablesFolder);
        users = Add(server, "Users", kUsersFolder);
        postgres = Add(users, "postgres", kUser);
        rootUser = Add(users, "Root", kUser);
        groups = Add(server, "Groups", kGroupsFolder);
    }

    HTREEITEM Add(HTREEITEM parent, const char* text, int kind)
    {
        HTREEITEM h = tree->InsertItem(text, parent, TVI_LAST);
        tree->SetItemData(h, DWORD_PTR(kind));
        return h;
    }

    CObjectTreeCtrl* tree = nullptr;
    HTREEITEM server, databases, sales, salesTables, orders, template1, templateTables, users, postgres, rootUser,
        groups;
};

TEST_F(TreeRulesTest, EachKindHasItsMenu)
{
    const std::pair<int, UINT> cases[] = {
        {kDatabasesFolder, IDR_POPUP_DBS}, {kDatabase, IDR_POPUP_DB},     {kTablesFolder, IDR_POPUP_TABLE},
        {kTable, IDR_POPUP_TABLE},         {kUsersFolder, IDR_POPUP_USERS}, {kUser, IDR_POPUP_USER},
        {kView, IDR_POPUP_VIEW},           {kViewsFolder, IDR_POPUP_VIEW}, {kGroup, IDR_POPUP_GROUP},
        {kGroupsFolder, 0},                {kServer, IDR_POPUP_SERVER},    {kServerBase + 7, IDR_POPUP_SERVER},
        {kNone, 0},                        {kSchemasFolder, 0},
    };
    for (const auto& [kind, menu] : cases) {
        EXPECT_EQ(CObjectTreeCtrl::MenuOfKind(kind), menu) << kind;
        if (menu) {
            CMenu loaded;
            EXPECT_TRUE(loaded.LoadMenu(menu)) << menu;
        }
    }
}

TEST_F(TreeRulesTest, OnlyATableOnAnotherTablesFolderOrADatabaseOnADatabasesFolderIsDropped)
{
    EXPECT_TRUE(tree->CanDrop(orders, templateTables));
    EXPECT_FALSE(tree->CanDrop(orders, salesTables));   // its own folder
    EXPECT_FALSE(tree->CanDrop(orders, orders));        // itself
    EXPECT_FALSE(tree->CanDrop(orders, databases));     // a folder of another kind
    EXPECT_FALSE(tree->CanDrop(sales, databases));      // its own parent
    EXPECT_FALSE(tree->CanDrop(sales, salesTables));    // below itself
    EXPECT_FALSE(tree->CanDrop(orders, nullptr));
}

TEST_F(TreeRulesTest, SelectionQuestionsWalkUpToTheServer)
{
    COstrelApp& app = TheApp();
    tree->SelectItem(orders);
    EXPECT_EQ(app.GetSelectedServerIndex(), 0);
    EXPECT_EQ(app.FindAncestorOfKind(orders, kServer), server);
    EXPECT_STREQ(app.GetAncestorText(orders, kDatabase).GetString(), "sales");
    EXPECT_TRUE(app.GetAncestorText(users, kDatabase).IsEmpty());
    tree->SelectItem(tree->GetRootItem());
    EXPECT_EQ(app.GetSelectedServerIndex(), -1);
    // The search goes down a node's siblings' branches, then up its ancestors.
    EXPECT_EQ(app.FindTreeItemOfKind(databases, kTable), orders);
    EXPECT_EQ(app.FindTreeItemOfKind(orders, kDatabase), sales);
    EXPECT_EQ(app.FindTreeItemOfKind(users, kGroupsFolder), groups);
}

TEST_F(TreeRulesTest, SystemObjectsAreTheTemplatesAndTheAdministrators)
{
    COstrelApp& app = TheApp();
    EXPECT_TRUE(app.IsSystemObject(template1));
    EXPECT_TRUE(app.IsSystemObject(templateTables));
    EXPECT_TRUE(app.IsSystemObject(postgres));
    EXPECT_FALSE(app.IsSystemObject(rootUser));  // "Root" is not "root"
    EXPECT_FALSE(app.IsSystemObject(sales));
    EXPECT_FALSE(app.IsSystemObject(orders));
    EXPECT_FALSE(app.IsSystemObject(users));
    EXPECT_FALSE(app.IsSystemObject(server));
}

TEST_F(TreeRulesTest, TheToolsTabListsTheComponentsAndBringsTheObjectsTabForward)
{
    CTreeCtrl* pComponents = TheApp().GetComponentsTree();
    ASSERT_NE(pComponents, nullptr);
    EXPECT_EQ(DumpTree(*pComponents),
              "Components [90]\n"
              "  Queries [51]\n"
              "  Data Wizard Definitions [55]\n"
              "  Text Wizard Definitions [53]\n"
              "  Relationships [61]\n");
    CMainFrame* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    CTabView* pTabs = TheApp().GetTabView();
    ASSERT_NE(pTabs, nullptr);
    pTabs->SetActiveView(pTabs->GetDetailsIndex());
    EXPECT_EQ(pFrame->GetWorkspaceActiveTab(), 0);
    CKitTabWnd& tabs = pFrame->GetWorkspaceBar().GetTabs();
    tabs.SetActiveTab(1);
    pFrame->GetWorkspaceBar().SendMessage(KITM_ONCHANGE_ACTIVE_TAB, 1, 0);
    EXPECT_EQ(pFrame->GetWorkspaceActiveTab(), 1);
    EXPECT_EQ(pTabs->GetActiveTab(), 0);
}

} // namespace
