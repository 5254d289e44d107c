// The keyboard interface of dialogs through IsDialogMessage: Tab order,
// groups and radio buttons, the default button, Esc, mnemonics, and what a
// control keeps for itself through WM_GETDLGCODE.
#include "DialogFixture.h"

#include "win/Responder.h"

#include <string>

using namespace dlgtest;
namespace inject = win::testing::inject;

namespace {

int FocusId() { return GetDlgCtrlID(GetFocus()); }

} // namespace

class DialogKeyboardTest : public DialogTest {
protected:
    HWND showForm()
    {
        HWND dlg = create(IDD_FORM);
        ShowWindow(dlg, SW_SHOW);
        pumpDialog(dlg);
        return dlg;
    }

    std::vector<int> walk(HWND dlg, int n, bool back)
    {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            if (back)
                inject::chord({VK_SHIFT}, VK_TAB);
            else
                inject::key(VK_TAB);
            pumpDialog(dlg);
            ids.push_back(FocusId());
        }
        return ids;
    }
};

TEST_F(DialogKeyboardTest, TabVisitsTheEnabledVisibleTabStopsInOrderAndWraps)
{
    HWND dlg = showForm();
    ASSERT_EQ(FocusId(), IDC_NAME);
    // Disabled and hidden controls are skipped; the radio group is one stop.
    EXPECT_EQ(walk(dlg, 6, false), (std::vector<int>{IDC_RED, IDC_WRAP, IDOK, IDCANCEL, IDC_APPLY, IDC_NAME}));
    EXPECT_EQ(walk(dlg, 3, true), (std::vector<int>{IDC_APPLY, IDCANCEL, IDOK}));
    EXPECT_EQ(script.commands(), std::vector<int>{}) << "Tab presses nothing";
}

TEST_F(DialogKeyboardTest, TabIntoARadioGroupLandsOnItsCheckedButton)
{
    HWND dlg = showForm();
    CheckRadioButton(dlg, IDC_RED, IDC_BLUE, IDC_BLUE);
    EXPECT_EQ(walk(dlg, 1, false), (std::vector<int>{IDC_BLUE}));
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_BLUE), 1u) << "landing there changes nothing";
}

TEST_F(DialogKeyboardTest, ArrowsMoveWithinAGroupAndChooseRadioButtons)
{
    HWND dlg = showForm();
    SetFocus(GetDlgItem(dlg, IDC_RED));
    struct Step {
        int key;
        int focus;
    } steps[] = {{VK_DOWN, IDC_GREEN}, {VK_RIGHT, IDC_BLUE}, {VK_DOWN, IDC_RED} /* wraps */, {VK_UP, IDC_BLUE}};
    for (const Step& s : steps) {
        inject::key(s.key);
        pumpDialog(dlg);
        EXPECT_EQ(FocusId(), s.focus);
        EXPECT_EQ(IsDlgButtonChecked(dlg, s.focus), 1u) << "the arrow clicks the radio button";
    }
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_RED) + IsDlgButtonChecked(dlg, IDC_GREEN) + IsDlgButtonChecked(dlg, IDC_BLUE),
              1u);
    // A group of one: the check box stays where it is.
    SetFocus(GetDlgItem(dlg, IDC_WRAP));
    inject::key(VK_DOWN);
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_WRAP);
}

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonOrTheFocusedPushButton)
{
    HWND dlg = showForm();
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

    inject::key(VK_RETURN);  // from the edit: the default button
    pumpDialog(dlg);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDOK}));
    EXPECT_FALSE(IsWindow(dlg) && IsWindowVisible(dlg));

    dlg = showForm();
    script.clear();
    SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_APPLY)), TRUE);
    inject::key(VK_RETURN);
    pumpDialog(dlg);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDC_APPLY}));
}

TEST_F(DialogKeyboardTest, TheDefaultLookFollowsTheFocusedPushButton)
{
    HWND dlg = showForm();
    auto kind = [&](int id) { return GetWindowLong(GetDlgItem(dlg, id), GWL_STYLE) & 0xF; };
    ASSERT_EQ(kind(IDOK), 1);
    SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDCANCEL)), TRUE);
    EXPECT_EQ(kind(IDCANCEL), 1);
    EXPECT_EQ(kind(IDOK), 0);
    SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, IDC_NAME)), TRUE);
    EXPECT_EQ(kind(IDCANCEL), 0);
    EXPECT_EQ(kind(IDOK), 1) << "back on the dialog's default button";
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

    // DM_SETDEFID moves the default itself.
    SendMessage(dlg, DM_SETDEFID, IDC_APPLY, 0);
    EXPECT_EQ(SendMessage(dlg, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_APPLY, DC_HASDEFID));
    EXPECT_EQ(kind(IDC_APPLY), 1);
    EXPECT_EQ(kind(IDOK), 0);
    inject::key(VK_RETURN);
    pumpDialog(dlg);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDC_APPLY}));
}

TEST_F(DialogKeyboardTest, EscapeSendsCancelUnlessTheCancelButtonIsDisabled)
{
    HWND dlg = showForm();
    EnableWindow(GetDlgItem(dlg, IDCANCEL), FALSE);
    int beeps = win::testing::beeps();
    inject::key(VK_ESCAPE);
    pumpDialog(dlg);
    EXPECT_TRUE(script.commands().empty());
    EXPECT_EQ(win::testing::beeps(), beeps + 1);

    EnableWindow(GetDlgItem(dlg, IDCANCEL), TRUE);
    inject::key(VK_ESCAPE);
    pumpDialog(dlg);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogKeyboardTest, MnemonicsFocusTheLabelledControlOrClickTheButton)
{
    HWND dlg = showForm();
    SetFocus(GetDlgItem(dlg, IDOK));

    inject::chord({VK_MENU}, 'N');  // the label "&Name:" gives the focus to the edit after it
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_NAME);
    EXPECT_TRUE(script.commands().empty());

    inject::chord({VK_MENU}, 'W');  // a check box: focused and clicked
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_WRAP);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_WRAP), 1u);

    inject::key('G');  // without Alt where the focus wants no characters
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_GREEN), 1u);

    inject::key('D');  // the disabled button's mnemonic does nothing
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_GREEN);

    inject::chord({VK_MENU}, 'A');  // a push button: its command
    pumpDialog(dlg);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDC_WRAP, IDC_GREEN, IDC_APPLY}));
}

TEST_F(DialogKeyboardTest, AControlKeepsWhatItsDialogCodeAsksFor)
{
    HWND dlg = showForm();
    // The edit wants characters: 'a' is typed, not taken as a mnemonic.
    inject::type("a");
    pumpDialog(dlg);
    EXPECT_EQ(FocusId(), IDC_NAME);
    char text[16];
    GetDlgItemText(dlg, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "a");

    // A multi-line edit that wants Enter keeps it from the default button.
    HWND plain = create(IDD_PLAIN);
    ShowWindow(plain, SW_SHOW);
    pumpDialog(plain);
    ASSERT_EQ(FocusId(), 101);
    script.clear();
    inject::key(VK_RETURN);
    pumpDialog(plain);
    EXPECT_TRUE(script.commands().empty());
    GetDlgItemText(plain, 101, text, sizeof text);
    EXPECT_STREQ(text, "\r\n");
}

TEST_F(DialogKeyboardTest, TabRunsThroughTheControlsOfAChildDialog)
{
    HWND host = create(IDD_HOST);
    HWND page = CreateDialogParam(module(), MAKEINTRESOURCE(IDD_PAGE), host, ScriptedDialog::Proc, 0);
    ASSERT_TRUE(page);
    // The page sits after the frame in z-order: its controls come between
    // the frame and OK.
    SetWindowPos(page, GetDlgItem(host, IDC_PAGE_FRAME), 12, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ShowWindow(host, SW_SHOW);
    SetFocus(GetDlgItem(host, IDC_NAME));
    pumpDialog(host);
    std::vector<HWND> seen;
    for (int i = 0; i < 5; ++i) {
        inject::key(VK_TAB);
        pumpDialog(host);
        seen.push_back(GetFocus());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{GetDlgItem(page, IDC_PAGE_EDIT), GetDlgItem(page, IDC_PAGE_CHECK),
                                       GetDlgItem(host, IDOK), GetDlgItem(host, IDCANCEL), GetDlgItem(host, IDC_NAME)}));
    // Hidden, the page is no stop at all.
    ShowWindow(page, SW_HIDE);
    EXPECT_EQ(GetNextDlgTabItem(host, GetDlgItem(host, IDC_NAME), FALSE), GetDlgItem(host, IDOK));
}

TEST_F(DialogKeyboardTest, ActivationKeepsTheFocusControl)
{
    HWND dlg = showForm();
    SetFocus(GetDlgItem(dlg, IDC_WRAP));
    SetActiveWindow(owner);
    EXPECT_EQ(GetFocus(), owner);
    SetActiveWindow(dlg);
    EXPECT_EQ(FocusId(), IDC_WRAP);
}

TEST_F(DialogKeyboardTest, TheNextItemCallsFollowGroupsAndTabStops)
{
    HWND dlg = showForm();
    auto item = [dlg](int id) { return id ? GetDlgItem(dlg, id) : nullptr; };
    struct Case {
        bool group;  // GetNextDlgGroupItem, else GetNextDlgTabItem
        int from;    // 0: none
        bool previous;
        int expected;
    } cases[] = {
        {true, IDC_RED, false, IDC_GREEN},
        {true, IDC_BLUE, false, IDC_RED},  // wraps within the group
        {true, IDC_RED, true, IDC_BLUE},
        {true, IDC_WRAP, false, IDC_WRAP},  // alone in its group
        {true, IDC_APPLY, false, IDOK},
        {false, IDC_NAME, false, IDC_RED},
        {false, IDC_RED, false, IDC_WRAP},  // the group's other buttons are no tab stops
        {false, IDC_APPLY, false, IDC_NAME},
        {false, IDC_NAME, true, IDC_APPLY},
        {false, 0, false, IDC_NAME},
    };
    for (const Case& c : cases) {
        HWND got = c.group ? GetNextDlgGroupItem(dlg, item(c.from), c.previous)
                           : GetNextDlgTabItem(dlg, item(c.from), c.previous);
        EXPECT_EQ(GetDlgCtrlID(got), c.expected)
            << (c.group ? "group" : "tab") << " from " << c.from << (c.previous ? " back" : "");
    }
    // Disabled and hidden controls are passed over.
    EnableWindow(item(IDC_GREEN), FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dlg, item(IDC_RED), FALSE)), IDC_BLUE);
    ShowWindow(item(IDC_RED), SW_HIDE);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dlg, item(IDC_NAME), FALSE)), IDC_WRAP);
}

// F1 is no dialog key: IsDialogMessage hands it to the focused control,
// whose default handling asks the dialog for help on that control.
TEST_F(DialogKeyboardTest, F1OnAControlAsksTheDialogForHelpOnIt)
{
    HWND dlg = showForm();
    SetWindowContextHelpId(GetDlgItem(dlg, IDC_NAME), 101);
    std::vector<HELPINFO> asked;
    script.on(WM_HELP, [&](HWND, WPARAM, LPARAM l) -> INT_PTR {
        asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
        return TRUE;
    });
    struct Case {
        const char* what;
        int focus;
        bool ctrl;
        DWORD contextId;
    } cases[] = {
        {"an edit", IDC_NAME, false, 101},
        {"a check box", IDC_WRAP, false, 0},
        {"Ctrl+F1 asks nothing", IDC_NAME, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        HWND control = GetDlgItem(dlg, c.focus);
        SetFocus(control);
        if (c.ctrl)
            inject::chord({VK_CONTROL}, VK_F1);
        else
            inject::key(VK_F1);
        pumpDialog(dlg);
        if (c.ctrl) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].iContextType, HELPINFO_WINDOW);
        EXPECT_EQ(asked[0].iCtrlId, c.focus);
        EXPECT_EQ(asked[0].hItemHandle, HANDLE(control));
        EXPECT_EQ(asked[0].dwContextId, c.contextId);
    }
    EXPECT_EQ(script.commands(), std::vector<int>{}) << "F1 presses no button";
}
