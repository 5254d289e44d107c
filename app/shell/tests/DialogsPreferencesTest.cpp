// Preferences: the pages over a copy of the settings, what OK copies back
// (pages never shown included), Cancel, a failed page exchange keeping the
// dialog open on that page, Esc, and the switch of the bars' look.
#include "DialogsTest.h"

#include "DialogsHelp.h"
#include "DialogsIds.h"
#include "kit/FontComboBox.h"
#include "kit/VisualManager.h"
#include "mfc/HtmlHelp.h"
#include "kit/VisualManagerXP.h"
#include "kit/WinXPVisualManager.h"
#include "shell/ServerManagerDlg.h"
#include "shell/SettingsDlg.h"

using namespace dialogstest;
using win::testing::Responder;

namespace {

CSettingsDlg* SettingsOf(HWND dlg)
{
    return dynamic_cast<CSettingsDlg*>(CWnd::FromHandlePermanent(dlg));
}

// The page window shown in the container (the child dialog that is visible).
HWND ShownPage(HWND dlg)
{
    for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child) && CWnd::FromHandlePermanent(child) &&
            dynamic_cast<CSAPrefsSubDlg*>(CWnd::FromHandlePermanent(child)))
            return child;
    }
    return nullptr;
}

// Selects the page's tree item as a click on it does.
void SelectPage(HWND dlg, int index)
{
    HWND tree = ::GetDlgItem(dlg, IDC_SET_TREE);
    HTREEITEM item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (int i = 0; i < index && item; ++i)
        item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)));
    ::SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
}

void Click(HWND page, int id)
{
    ::SendMessage(::GetDlgItem(page, id), BM_CLICK, 0, 0);
}

class DialogsPreferences : public DialogsTest {
protected:
    void TearDown() override
    {
        CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
        DialogsTest::TearDown();
    }
};

TEST_F(DialogsPreferences, ClearingDetailsOnTheGeneralPageReachesTheSettingsAfterOK)
{
    AppSettings settings;
    settings.EnableWorkerThread = 1;   // as a hand-edited registry might hold
    settings.EnableDAO36 = 1;          // a Data page value the user never sees
    settings.SavePasswords = 0;
    std::vector<std::string> pages;
    bool detailsShownChecked = false;
    Responder answers;
    answers.drive([&](HWND dlg) {
        HWND general = ShownPage(dlg);
        ASSERT_NE(general, nullptr);
        detailsShownChecked = Checked(general, IDC_PG_DETAILS);
        Click(general, IDC_PG_DETAILS);
        Snapshot("preferences-general.png");
        HWND tree = ::GetDlgItem(dlg, IDC_SET_TREE);
        for (HTREEITEM item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
             item = HTREEITEM(::SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)))) {
            char text[64] = {};
            TVITEM tvi{};
            tvi.mask = TVIF_TEXT;
            tvi.hItem = item;
            tvi.pszText = text;
            tvi.cchTextMax = sizeof text;
            ::SendMessage(tree, TVM_GETITEM, 0, LPARAM(&tvi));
            pages.push_back(text);
        }
    });
    answers.press(IDOK);
    ASSERT_TRUE(RunPreferences(settings));
    EXPECT_EQ(answers.records()[0].caption, "Preferences");
    EXPECT_EQ(pages, (std::vector<std::string>{"General", "Data", "Query", "Security"}));
    EXPECT_TRUE(detailsShownChecked);
    EXPECT_EQ(settings.EnableDetails, 0);
    EXPECT_EQ(settings.EnableMetadata, 1);
    // Pages never shown keep the values they copied.
    EXPECT_EQ(settings.EnableDAO36, 1);
    EXPECT_EQ(settings.SavePasswords, 0);
    EXPECT_EQ(settings.EnableWorkerThread, 0) << "worker threads are never switched on";
}

TEST_F(DialogsPreferences, CancelLeavesEverythingAsItWas)
{
    AppSettings settings;
    Responder answers;
    answers.drive([&](HWND dlg) {
        Click(ShownPage(dlg), IDC_PG_DETAILS);
        Click(ShownPage(dlg), IDC_PG_LOG);
    });
    answers.press(IDCANCEL);
    EXPECT_FALSE(RunPreferences(settings));
    EXPECT_EQ(settings.EnableDetails, 1);
    EXPECT_EQ(settings.EnableLog, 1);
}

TEST_F(DialogsPreferences, ANonNumericRowLimitKeepsTheDialogOpenOnTheQueryPage)
{
    AppSettings settings;
    int pageAfterFailure = -1;
    std::string shownCaption;
    Responder answers;
    answers.drive([&](HWND dlg) { SelectPage(dlg, 2); });
    answers.drive([&](HWND dlg) {
        HWND query = ShownPage(dlg);
        ASSERT_NE(query, nullptr);
        ::SetDlgItemText(query, IDC_PQ_ROW_LIMIT, "many");
        Snapshot("preferences-query.png");
        SelectPage(dlg, 3);  // to Security: pages are not checked on the way
    });
    answers.drive([&](HWND dlg) {
        Snapshot("preferences-security.png");
        SelectPage(dlg, 1);
    });
    answers.drive([&](HWND dlg) { Snapshot("preferences-data.png"); });
    answers.drive([&](HWND dlg) { ::SendMessage(dlg, WM_COMMAND, IDOK, 0); });
    answers.press(IDOK).expecting("integer");
    answers.drive([&](HWND dlg) {
        pageAfterFailure = SettingsOf(dlg)->GetCurrentPage();
        ::SetDlgItemText(ShownPage(dlg), IDC_PQ_ROW_LIMIT, "500");
        ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(RunPreferences(settings));
    EXPECT_EQ(pageAfterFailure, 2);
    EXPECT_EQ(settings.RowLimit, 500);
}

TEST_F(DialogsPreferences, EscDoesNothingAndEnterClosesWithOK)
{
    AppSettings settings;
    bool openAfterEsc = false;
    Responder answers;
    answers.drive([&](HWND dlg) {
        inject::key(VK_ESCAPE);
        inject::then([&openAfterEsc, dlg] { openAfterEsc = ::IsWindowVisible(dlg) != FALSE; });
    });
    answers.press_enter();
    EXPECT_TRUE(RunPreferences(settings));
    EXPECT_TRUE(openAfterEsc);
}

TEST_F(DialogsPreferences, ChoosingAnotherLookSwitchesTheBarsAndTheSameLookKeepsTheManager)
{
    struct Case {
        int from, to;
        const CRuntimeClass* look;
        bool sameManager;
    };
    const Case cases[] = {
        {1, 2, RUNTIME_CLASS(CKitWinXPVisualManager), false},
        {2, 0, RUNTIME_CLASS(CKitVisualManager), false},
        {1, 1, RUNTIME_CLASS(CKitVisualManagerXP), true},
    };
    for (const Case& c : cases) {
        ApplyLook(c.from);
        CKitVisualManager* before = CKitVisualManager::GetActiveManager();
        AppSettings settings;
        settings.WindowsMode = c.from;
        Responder answers;
        answers.drive([&](HWND dlg) {
            HWND look = ::GetDlgItem(ShownPage(dlg), IDC_PG_LOOK);
            ::SendMessage(look, CB_SETCURSEL, WPARAM(c.to), 0);
        });
        answers.press(IDOK);
        ASSERT_TRUE(RunPreferences(settings));
        EXPECT_EQ(settings.WindowsMode, c.to);
        CKitVisualManager* after = CKitVisualManager::GetActiveManager();
        EXPECT_TRUE(after->IsKindOf(c.look) && after->GetRuntimeClass() == c.look) << c.from << " to " << c.to;
        EXPECT_EQ(after == before, c.sameManager) << c.from << " to " << c.to;
    }
}

// The default font is picked in the toolkit's font combo on the Query page:
// the stored face shows (kept in the list even where it is not installed),
// a face picked is stored, and opened again the combo shows it.
TEST_F(DialogsPreferences, TheDefaultFontIsPickedInTheFontComboStoredAndShownAgain)
{
    const auto fontCombo = [](HWND page) {
        return DYNAMIC_DOWNCAST(CFontComboBox, CWnd::FromHandlePermanent(::GetDlgItem(page, IDC_PQ_FONT)));
    };
    AppSettings settings;
    settings.DefaultFont = "Frutiger";
    Responder answers;
    answers.drive([&](HWND dlg) { SelectPage(dlg, 2); });
    answers.drive([&](HWND dlg) {
        HWND query = ShownPage(dlg);
        CFontComboBox* pCombo = fontCombo(query);
        ASSERT_NE(pCombo, nullptr) << "the default font is chosen in the font combo";
        EXPECT_EQ(ItemText(query, IDC_PQ_FONT), "Frutiger");
        ASSERT_GE(pCombo->GetCurSel(), 0);
        EXPECT_EQ(pCombo->GetDesc(pCombo->GetCurSel())->m_strName, CString("Frutiger"));
        ASSERT_GE(pCombo->FindStringExact(-1, "DejaVu Sans Mono"), 0);
        EXPECT_NE(pCombo->GetDesc(pCombo->FindStringExact(-1, "DejaVu Sans Mono"))->m_nType, 0);
        // The user picks a face from the list.
        pCombo->SetCurSel(pCombo->FindStringExact(-1, "DejaVu Sans Mono"));
        ::SendMessage(query, WM_COMMAND, MAKEWPARAM(IDC_PQ_FONT, CBN_SELCHANGE), LPARAM(pCombo->GetSafeHwnd()));
        ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(RunPreferences(settings));
    EXPECT_EQ(settings.DefaultFont.str(), "DejaVu Sans Mono");

    answers.drive([&](HWND dlg) { SelectPage(dlg, 2); });
    answers.drive([&](HWND dlg) {
        HWND query = ShownPage(dlg);
        CFontComboBox* pCombo = fontCombo(query);
        ASSERT_NE(pCombo, nullptr);
        EXPECT_EQ(ItemText(query, IDC_PQ_FONT), "DejaVu Sans Mono");
        ASSERT_GE(pCombo->GetCurSel(), 0);
        EXPECT_EQ(pCombo->GetDesc(pCombo->GetCurSel())->m_strName, CString("DejaVu Sans Mono"));
        EXPECT_LT(pCombo->FindStringExact(-1, "Frutiger"), 0) << "a face neither installed nor stored is not listed";
        pCombo->ShowDropDown(TRUE);
        win::testing::pump_until_idle();
        Snapshot("preferences-query-fonts.png");
        pCombo->ShowDropDown(FALSE);
        ::SendMessage(dlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(RunPreferences(settings));
    EXPECT_EQ(settings.DefaultFont.str(), "DejaVu Sans Mono");
}

TEST_F(DialogsPreferences, AGridColourOfZeroIsNotStored)
{
    AppSettings settings;
    settings.GridColor = 0xE0FFE0;
    CPrefsQueryPage page(settings);
    page.m_crGridColor = 0;
    page.CopyTo(settings);
    EXPECT_EQ(settings.GridColor, 0xE0FFE0);
    page.m_crGridColor = RGB(1, 2, 3);
    page.CopyTo(settings);
    EXPECT_EQ(settings.GridColor, int(RGB(1, 2, 3)));
}

TEST_F(DialogsPreferences, TheServerManagerLeavesTheLookAlone)
{
    ApplyLook(0);
    CKitVisualManager* before = CKitVisualManager::GetActiveManager();
    AppSettings settings;
    Responder answers;
    answers.press(ID_SM_EXIT);
    CServerManagerDlg dlg(Catalog(), settings);
    dlg.DoModal();
    CKitVisualManager* after = CKitVisualManager::GetActiveManager();
    EXPECT_EQ(after, before);
    EXPECT_EQ(after->GetRuntimeClass(), RUNTIME_CLASS(CKitVisualManager));
}

TEST_F(DialogsPreferences, PagesAreRefusedOnceTheWindowExists)
{
    AppSettings settings;
    CSettingsDlg dlg;
    CPrefsGeneralPage general(settings);
    CPrefsDataPage data(settings);
    EXPECT_TRUE(dlg.AddPage(general, "General"));
    ASSERT_TRUE(dlg.Create(CSettingsDlg::IDD, frame));
    EXPECT_FALSE(dlg.AddPage(data, "Data"));
    EXPECT_EQ(dlg.GetPageCount(), 1);
    EXPECT_FALSE(dlg.ShowPage(5));
    dlg.DestroyWindow();
}

} // namespace

namespace {

// Each page's Help opens its topic behind the installation folder.
TEST_F(DialogsPreferences, HelpOpensThePagesTopicBehindTheInstallationFolder)
{
    AfxGetApp()->WriteProfileString("Info", "Path", "/opt/ostrel");
    AppSettings settings;
    const CString topics[] = {CPrefsGeneralPage(settings).GetHelpTopic(), CPrefsDataPage(settings).GetHelpTopic(),
                              CPrefsQueryPage(settings).GetHelpTopic(), CPrefsSecurityPage(settings).GetHelpTopic()};
    const char* expected[] = {"general", "data", "query", "security"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ShellHelpPath(topics[i]), CString("/opt/ostrel\\ostrel.chm::/preferences_") + expected[i] + ".htm");
    EXPECT_EQ(ShellHelpPath("server_manager"), "/opt/ostrel\\ostrel.chm::/server_manager.htm");
}

// Preferences' Help button and the Server Manager's Help command show their topics in the viewer.
TEST_F(DialogsPreferences, TheHelpButtonAndTheHelpCommandShowTheirTopicsInTheViewer)
{
    AfxGetApp()->WriteProfileString("Info", "Path", OSTREL_HELP_FOLDER_PARENT);
    std::string queryTopic, managerTopic;
    {
        AppSettings settings;
        Responder answers;
        answers.drive([&](HWND dlg) { SelectPage(dlg, 2); });
        answers.drive([&](HWND dlg) {
            ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDC_SET_HELP, BN_CLICKED), LPARAM(::GetDlgItem(dlg, IDC_SET_HELP)));
            queryTopic = std::string(HelpViewerLocation());
            ::SendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        RunPreferences(settings);
    }
    {
        AppSettings settings;
        Responder answers;
        answers.drive([&](HWND dlg) {
            ::SendMessage(dlg, WM_COMMAND, ID_SM_HELP, 0);
            managerTopic = std::string(HelpViewerLocation());
            ::SendMessage(dlg, WM_COMMAND, ID_SM_EXIT, 0);
        });
        CServerManagerDlg dlg(Catalog(), settings);
        dlg.DoModal();
    }
    ::HtmlHelp(nullptr, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_NE(queryTopic.find("preferences_query.htm"), std::string::npos) << queryTopic;
    EXPECT_NE(managerTopic.find("server_manager.htm"), std::string::npos) << managerTopic;
}

} // namespace
