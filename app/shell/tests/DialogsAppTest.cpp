// The shell's dialogs reached through the application's commands: clearing
// Details in Preferences removes the Details tab at the next start; the
// About box and the Tip of the Day open from their commands.
#include "ShellTestSupport.h"

#include "DialogsIds.h"
#include "ShellIds.h"
#include "shell/SplashWnd.h"
#include "shell/TabView.h"

namespace {

std::vector<std::string> TabLabels()
{
    std::vector<std::string> labels;
    CTabView* pTabs = TheApp().GetTabView();
    for (int i = 0; pTabs && i < pTabs->GetTabCount(); ++i) {
        CString label;
        pTabs->GetTabControl().GetTabLabel(i, label);
        labels.emplace_back(label.GetString());
    }
    return labels;
}

void Command(UINT id)
{
    AfxGetMainWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

using DialogsAppTest = ShellTest;

TEST_F(DialogsAppTest, PreferencesRemovingDetailsTakesTheTabAwayAtTheNextStart)
{
    ASSERT_TRUE(StartApp());
    ASSERT_EQ(TabLabels(), (std::vector<std::string>{"Objects", "Details", "Metadata", "Datasheet"}));
    win::testing::Responder answers;
    answers.drive([](HWND dlg) {
        for (HWND child = ::GetWindow(dlg, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (HWND details = ::GetDlgItem(child, IDC_PG_DETAILS))
                ::SendMessage(details, BM_CLICK, 0, 0);
    });
    answers.press(IDOK);
    Command(ID_PREFERENCES);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].caption, "Preferences");
    EXPECT_EQ(TheApp().Settings().EnableDetails, 0);
    EXPECT_EQ(TheApp().GetProfileInt("Options", "EnableDetails", -1), 0u) << "saved after OK";

    StopApp();
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(TabLabels(), (std::vector<std::string>{"Objects", "Metadata", "Datasheet"}));
}

TEST_F(DialogsAppTest, TheAboutAndTipOfTheDayCommandsOpenTheirDialogs)
{
    ASSERT_TRUE(StartApp());
    win::testing::Responder answers;
    answers.press(IDOK).expecting("About Ostrel");
    answers.press(IDOK).expecting("Tip of the Day");
    Command(ID_APP_ABOUT);
    Command(ID_HELP_TIPOFDAY);
    ASSERT_EQ(answers.records().size(), 2u);
}

TEST_F(DialogsAppTest, TheStartUpShowsTheSplashAndTheTipsUnlessTheyAreSwitchedOff)
{
    SetOption("Options", "StartUp", 0);
    bool splashDuringTip = false;
    win::testing::Responder answers;
    answers.drive([&](HWND tip) {
        splashDuringTip = CSplashWnd::Current() != nullptr;
        ::SendMessage(tip, WM_COMMAND, IDOK, 0);
    }).expecting("Tip of the Day");
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(answers.records().size(), 1u);
    EXPECT_TRUE(splashDuringTip) << "the splash stands over the window while the first tip shows";
}

} // namespace
