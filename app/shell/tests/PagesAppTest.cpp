// The Details and Metadata tabs inside the running application: the tree's
// selection drives them through the application object, and importing a
// catalog file reloads the tree with the imported servers.
#include "ShellTestSupport.h"

#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "shell/DDLView.h"
#include "shell/ObjectPageView.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/TabView.h"

#include <filesystem>

namespace {

class PagesInTheApp : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        const std::string command = std::string(OSTREL_MAKE_SAMPLE) + " " + data + "/ostrel/sample " + data +
                                    "/ostrel/catalog.ddb " + OSTREL_SHIPPED_CATALOG;
        ASSERT_EQ(testsupport::run(command), 0) << command;
        ASSERT_TRUE(StartApp());
        win::testing::pump_until_idle();
    }
    template <class View> View* Tab(int index)
    {
        CTabView* pTabs = TheApp().GetTabView();
        return pTabs && index >= 0 ? DYNAMIC_DOWNCAST(View, pTabs->GetTabView(index)) : nullptr;
    }
    HTREEITEM Child(HTREEITEM parent, const char* text)
    {
        CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
        for (HTREEITEM h = pTree->GetChildItem(parent); h; h = pTree->GetNextSiblingItem(h))
            if (pTree->GetItemText(h) == text)
                return h;
        return nullptr;
    }
};

TEST_F(PagesInTheApp, SelectingATableShowsItsPageAndItsDefinition)
{
    CTabView* pTabs = TheApp().GetTabView();
    ASSERT_NE(pTabs, nullptr);
    auto* pPage = Tab<COstrelView>(pTabs->GetDetailsIndex());
    auto* pDDL = Tab<CDDLView>(pTabs->GetMetadataIndex());
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(pDDL, nullptr);

    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    HTREEITEM hServer = Child(pTree->GetRootItem(), "Sample Xbase (XBase)");
    ASSERT_NE(hServer, nullptr) << DumpTree(*pTree);
    HTREEITEM hTables = TheApp().FindTreeItemOfKind(hServer, kTablesFolder);
    ASSERT_NE(hTables, nullptr);

    pTabs->SetActiveView(pTabs->GetDetailsIndex());
    pTree->SelectItem(hTables);
    win::testing::pump_until_idle();
    const std::string list = pPage->GetPlainText().str();
    EXPECT_NE(list.find("Listing Tables in Database Sample"), std::string::npos) << list;
    EXPECT_NE(list.find("BOOKS.DBF"), std::string::npos) << list;
    desk->screenshot("pages-in-the-app.png");

    // The page's link selects the table in the real tree, and its page follows.
    pPage->Navigate2(OBJECTPAGE_LINK_PREFIX "BOOKS.DBF");
    win::testing::pump_until_idle();
    HTREEITEM hBooks = pTree->GetSelectedItem();
    ASSERT_NE(hBooks, nullptr);
    EXPECT_EQ(pTree->GetItemText(hBooks).str(), "BOOKS.DBF");
    const std::string page = pPage->GetPlainText().str();
    EXPECT_NE(page.find("Describing Table BOOKS.DBF"), std::string::npos) << page;
    EXPECT_NE(page.find("Columns"), std::string::npos);

    // The tab view refreshes the Metadata tab as it comes to the front.
    pDDL->RefreshDDL();
    CString script;
    pDDL->GetWindowText(script);
    EXPECT_NE(script.Find("-- Describing Table BOOKS.DBF \r\n"), -1) << script.GetString();
}

TEST_F(PagesInTheApp, ImportingACatalogReloadsTheServers)
{
    // Another catalog holding one server of its own.
    const std::string other = dir->file("other.ddb");
    std::filesystem::copy_file(OSTREL_SHIPPED_CATALOG, other);
    {
        CSystemCatalog catalog;
        ASSERT_TRUE(catalog.Open(CATALOG_VERSION_CURRENT, other.c_str()));
        SERVERID server;
        server.ServerId = 1;
        server.Type = DBENGINE_POSTGRESQL;
        server.ServerName = "Imported PostgreSQL";
        server.Host = "db.example";
        server.Port = 5432;
        ASSERT_TRUE(catalog.InsertServer(server)) << catalog.GetErrorMessage().GetString();
        CDBQuery query;
        query.m_strName = "imported query";
        query.m_nServerId = 1;
        query.m_strSQL = "SELECT 1";
        ASSERT_TRUE(catalog.InsertQuery(query));
    }

    win::testing::Responder answers;
    answers.press(IDYES).expecting("reload the Servers");
    TheApp().ImportCatalogData(other.c_str());
    win::testing::pump_until_idle();

    CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
    EXPECT_NE(Child(pTree->GetRootItem(), "Sample Xbase (XBase)"), nullptr) << DumpTree(*pTree);
    EXPECT_NE(Child(pTree->GetRootItem(), "Imported PostgreSQL (PostgreSQL)"), nullptr) << DumpTree(*pTree);
    // The imported query names the imported server under its new id.
    int importedId = -1;
    for (int i = 0; i < TheApp().GetServers().GetSize(); ++i)
        if (TheApp().GetServers()[i].Server.ServerName == "Imported PostgreSQL")
            importedId = TheApp().GetServers()[i].Server.ServerId;
    CDBQuery query;
    ASSERT_TRUE(TheApp().GetCatalog().GetQuery(query, "imported query"));
    EXPECT_EQ(query.m_nServerId, importedId);
    EXPECT_NE(importedId, 1) << "the sample server already had id 1";
}

} // namespace
