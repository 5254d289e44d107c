// The program's start-up in its order, against a scripted registry.
#include "ShellTestSupport.h"

#include "ShellIds.h"
#include "shell/MainFrame.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelDoc.h"
#include "shell/TabView.h"

#include <filesystem>

using StartUpTest = ShellTest;

TEST_F(StartUpTest, WithoutTheDatabaseEngineTheProgramStopsBeforeItsWindow)
{
    SetJetEngine(false);
    win::testing::Responder answers;
    answers.press(IDOK).expecting("DAO Drivers Not Installed.");
    EXPECT_FALSE(StartApp());
    EXPECT_EQ(TheApp().m_pMainWnd, nullptr);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].style & MB_ICONMASK, UINT(MB_ICONSTOP));
}

TEST_F(StartUpTest, FirstStartWritesTheDefaultsAndOpensTheUsersCopyOfTheCatalog)
{
    SetOption("Options", "EnableDAO36", 0);  // forced on: the 4.0 engine is there
    ASSERT_TRUE(StartApp());
    COstrelApp& app = TheApp();
    EXPECT_STREQ(app.GetProfileName().GetString(), "Ostrel\\220\\EN");
    EXPECT_STREQ(app.GetInstallFolder().GetString(), install.c_str());
    EXPECT_EQ(app.Settings().EnableDAO36, 1);
    EXPECT_EQ(app.GetProfileInt("Options", "RowLimit", -1), 20u);
    EXPECT_EQ(app.GetProfileInt("Options", "HideSystemObjects", -1), 1u);
    EXPECT_STREQ(app.GetProfileString("Options", "DefaultFont", "").GetString(), "Arial");

    // The shipped catalog is copied into the user's data folder and opened there.
    const std::string user = data + "/ostrel/catalog.ddb";
    EXPECT_TRUE(std::filesystem::exists(user));
    EXPECT_TRUE(app.GetCatalog().IsOpen());
    auto* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_STREQ(pFrame->GetActiveDocument()->GetTitle().GetString(), "Default Servers");

    // The frame stands with its bars, the trees and the output lists are
    // registered, and the root of the object tree is selected.
    ASSERT_NE(app.GetObjectTree(), nullptr);
    EXPECT_EQ(app.GetObjectTree()->GetSelectedItem(), app.GetObjectTree()->GetRootItem());
    EXPECT_NE(app.GetComponentsTree(), nullptr);
    EXPECT_NE(app.GetOutputList(0), nullptr);
    EXPECT_NE(app.GetOutputList(1), nullptr);
    ASSERT_NE(app.GetTabView(), nullptr);
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i)
        EXPECT_GT(pFrame->GetToolBar(i).GetButtonCount(), 0) << i;
    EXPECT_STREQ(pFrame->GetCaptionText().GetString(), "Ostrel - Default Servers");
}

TEST_F(StartUpTest, AMissingShippedCatalogLeavesTheProgramRunningWithoutServers)
{
    std::filesystem::remove(install + "/DATA/catalog.ddb");
    ASSERT_TRUE(StartApp());
    auto* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_STREQ(pFrame->GetActiveDocument()->GetTitle().GetString(), "Default Catalog NOT OPENED.");
    EXPECT_FALSE(TheApp().GetCatalog().IsOpen());
    EXPECT_EQ(Lines(TheApp().GetOutputList(0)), std::vector<std::string>{"Default Catalog NOT OPENED."});
    EXPECT_EQ(TheApp().GetObjectTree()->GetChildItem(TheApp().GetObjectTree()->GetRootItem()), nullptr);
}

TEST_F(StartUpTest, ACatalogOfAnotherVersionIsRefusedWithTheCatalogsOwnReason)
{
    ASSERT_TRUE(StartApp());
    // A file that is no catalog at all, and one named like a catalog.
    const std::string bogus = dir->file("other.ddb");
    testsupport::writeFile(bogus, "not a catalog");
    win::testing::Responder answers;
    answers.press(IDOK);
    auto* pDoc = static_cast<COstrelDoc*>(GetMainFrame()->GetActiveDocument());
    EXPECT_FALSE(pDoc->OnOpenDocument(bogus.c_str()));
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_FALSE(answers.records()[0].text.empty());
    EXPECT_EQ(answers.records()[0].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_FALSE(TheApp().GetCatalog().IsOpen());
    EXPECT_TRUE(TheApp().GetServers().IsEmpty());

    // Opening a good copy under another name names the document after it.
    const std::string mine = dir->file("my.ddb");
    std::filesystem::copy_file(install + "/DATA/catalog.ddb", mine);
    EXPECT_TRUE(pDoc->OnOpenDocument(mine.c_str()));
    EXPECT_STREQ(pDoc->GetTitle().GetString(), "my.ddb Catalog");
}

TEST_F(StartUpTest, TabsFollowTheDetailsAndMetadataSwitches)
{
    SetOption("Options", "EnableDetails", 0);
    SetOption("Options", "EnableMetadata", 1);
    ASSERT_TRUE(StartApp());
    CTabView* pTabs = TheApp().GetTabView();
    ASSERT_NE(pTabs, nullptr);
    ASSERT_EQ(pTabs->GetTabCount(), 3);
    std::vector<std::string> labels;
    for (int i = 0; i < pTabs->GetTabCount(); ++i) {
        CString label;
        pTabs->GetTabControl().GetTabLabel(i, label);
        labels.emplace_back(label.GetString());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Objects", "Metadata", "Datasheet"}));
    EXPECT_EQ(pTabs->GetDatasheetIndex(), 2);

    // Query tabs follow the fixed ones; an empty title is "Untitled". With
    // no server selected the new query's editor says it has none to bind.
    win::testing::Responder answers;
    answers.press(IDOK).expecting("This is a new query and there is no server currently selected.");
    int index = pTabs->AddQueryTab(CString());
    EXPECT_EQ(index, 3);
    CString label;
    pTabs->GetTabControl().GetTabLabel(index, label);
    EXPECT_STREQ(label.GetString(), "Untitled");
    EXPECT_EQ(pTabs->GetCurrentQueryTab(), 3);
    EXPECT_TRUE(pTabs->CloseQueryTab(3));
    EXPECT_EQ(pTabs->GetTabCount(), 3);
    EXPECT_FALSE(pTabs->CloseQueryTab(0));
    EXPECT_EQ(pTabs->GetTabView(-1), nullptr);
    EXPECT_EQ(pTabs->GetTabView(7), nullptr);
}

TEST_F(StartUpTest, OutputLinesFollowTheirSwitchesAndNeverShowPasswords)
{
    ASSERT_TRUE(StartApp());
    COstrelApp& app = TheApp();
    app.WriteServerSQL("ALTER USER bob WITH PASSWORD 'hunter2'");
    app.WriteServerSQL("");
    app.Settings().LogServerSQL = 0;
    app.WriteServerSQL("SELECT 1");
    app.Settings().LogServerSQL = 1;
    EXPECT_EQ(Lines(app.GetOutputList(1)), std::vector<std::string>{"ALTER USER bob WITH PASSWORD '****'"});
    EXPECT_EQ(app.GetOutputList(1)->GetCurSel(), 0);

    app.Settings().EnableLog = 0;
    app.WriteLog("hidden");
    app.Settings().EnableLog = 1;
    app.WriteLog("shown");
    std::vector<std::string> log = Lines(app.GetOutputList(0));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "shown");
    EXPECT_EQ(std::count(log.begin(), log.end(), "hidden"), 0);
}
