// Modal dialogs: the owner disabled and given back the activation, the
// loop's idle messages and hooks, EndDialog at any time, WM_QUIT, and the
// responder's answers and failures.
#include "DialogFixture.h"

#include "win/Responder.h"

#include <string>

using namespace dlgtest;
using win::testing::Responder;

namespace {

INT_PTR RunForm(HWND owner, LPARAM param = 0)
{
    return DialogBoxParam(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_FORM), owner, ScriptedDialog::Proc, param);
}

// What the owner heard while a modal loop ran.
struct OwnerSpy {
    static inline int idles = 0;
    static inline HWND idleDialog = nullptr;
    static inline WNDPROC previous = nullptr;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX) {
            ++idles;
            idleDialog = reinterpret_cast<HWND>(lParam);
        }
        return CallWindowProc(previous, hwnd, message, wParam, lParam);
    }
    explicit OwnerSpy(HWND owner)
    {
        idles = 0;
        idleDialog = nullptr;
        previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
};

struct FilterSpy {
    static inline std::vector<int> codes;
    static inline UINT swallow = 0;
    HHOOK hook;
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        codes.push_back(code);
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (swallow && msg->message == swallow)
            return TRUE;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    FilterSpy()
    {
        codes.clear();
        hook = SetWindowsHookEx(WH_MSGFILTER, Proc, nullptr, GetCurrentThreadId());
    }
    ~FilterSpy()
    {
        UnhookWindowsHookEx(hook);
        swallow = 0;
    }
};

} // namespace

TEST_F(DialogTest, AModalDialogDisablesItsOwnerAndHandsTheActivationBack)
{
    Responder answers;
    bool ownerDisabled = false, shownActive = false;
    answers.drive([&](HWND dlg) {
        ownerDisabled = !IsWindowEnabled(owner);
        shownActive = IsWindowVisible(dlg) && GetActiveWindow() == dlg && GetFocus() == GetDlgItem(dlg, IDC_NAME);
        EndDialog(dlg, 77);
    });
    EXPECT_EQ(RunForm(owner), 77);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(shownActive);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(FindWindow("#32770", nullptr), nullptr) << "the loop destroys the dialog";
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].kind, win::testing::ModalRecord::Dialog);
    EXPECT_EQ(answers.records()[0].name, "#100");
    EXPECT_EQ(answers.records()[0].caption, "Form");
    EXPECT_EQ(answers.records()[0].owner, owner);
    EXPECT_EQ(answers.records()[0].result, 77);
}

TEST_F(DialogTest, TheLoopSendsEnterIdleAndPassesMessagesThroughTheFilterHook)
{
    OwnerSpy spy(owner);
    FilterSpy filter;
    FilterSpy::swallow = WM_APP + 5;
    Responder answers;
    HWND seen = nullptr;
    const UINT kPosted = WM_APP + 5;
    script.on(kPosted, [](HWND, WPARAM, LPARAM) {
        ADD_FAILURE() << "a message the hook handled reached the dialog";
        return TRUE;
    });
    answers.drive([&](HWND dlg) {
        seen = dlg;
        PostMessage(dlg, kPosted, 0, 0);
    });
    answers.press(IDOK);
    EXPECT_EQ(RunForm(owner), IDOK);
    EXPECT_GE(OwnerSpy::idles, 2) << "once per time the queue ran empty";
    EXPECT_EQ(OwnerSpy::idleDialog, seen);
    ASSERT_FALSE(FilterSpy::codes.empty());
    for (int code : FilterSpy::codes)
        EXPECT_EQ(code, MSGF_DIALOGBOX);

    // With DS_NOIDLEMSG the owner hears nothing of the idle loop.
    answers.drive([](HWND dlg) {
        SetWindowLong(dlg, GWL_STYLE, GetWindowLong(dlg, GWL_STYLE) | DS_NOIDLEMSG);
        OwnerSpy::idles = 0;
    });
    answers.drive([](HWND) {});
    answers.press(IDOK);
    EXPECT_EQ(RunForm(owner), IDOK);
    EXPECT_EQ(OwnerSpy::idles, 0);
}

TEST_F(DialogTest, EndDialogDuringInitDialogNeverShowsTheDialog)
{
    Responder answers;  // nothing scripted: the dialog must not wait for an answer
    script.on(WM_INITDIALOG, [](HWND dlg, WPARAM, LPARAM) {
        EndDialog(dlg, 5);
        return TRUE;
    });
    EXPECT_EQ(RunForm(owner), 5);
    EXPECT_TRUE(script.messages({WM_SHOWWINDOW, WM_WINDOWPOSCHANGED}).empty());
    EXPECT_TRUE(answers.records().empty());
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, KeysAndButtonsAnswerAModalDialogThroughItsOwnHandling)
{
    Responder answers;
    answers.press_enter();
    answers.press_escape();
    answers.press(IDC_APPLY).press(IDCANCEL);  // one dialog, two answers
    EXPECT_EQ(RunForm(owner), IDOK);
    EXPECT_EQ(RunForm(owner), IDCANCEL);
    script.clear();
    EXPECT_EQ(RunForm(owner), IDCANCEL);
    EXPECT_EQ(script.commands(), (std::vector<int>{IDC_APPLY, IDCANCEL}));
    EXPECT_EQ(answers.pending(), 0u);
}

TEST_F(DialogTest, ADialogWithoutAnAnswerFailsTheTestAndIsCancelled)
{
    std::vector<std::string> failures;
    {
        Responder answers([&](const std::string& m) { failures.push_back(m); });
        EXPECT_EQ(RunForm(owner), IDCANCEL);
        answers.press(IDOK).expecting("Settings");
        EXPECT_EQ(RunForm(owner), IDCANCEL);
        answers.press(IDOK);
    }
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[0].find("No scripted answer for the dialog #100 \"Form\""), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("\"Settings\""), std::string::npos) << failures[1];
    EXPECT_NE(failures[2].find("1 scripted answer(s) never used"), std::string::npos) << failures[2];
}

TEST_F(DialogTest, QuitEndsTheModalLoopAndIsPostedAgain)
{
    Responder answers;
    answers.drive([](HWND) { PostQuitMessage(3); });
    EXPECT_EQ(RunForm(owner), 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, ADialogDestroyedWithoutEndDialogAnswersMinusOne)
{
    Responder answers;
    answers.drive([](HWND dlg) { DestroyWindow(dlg); });
    EXPECT_EQ(RunForm(owner), -1);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, TheInitParameterReachesAModalDialog)
{
    Responder answers;
    LPARAM seen = 0;
    script.on(WM_INITDIALOG, [&](HWND, WPARAM, LPARAM l) {
        seen = l;
        return TRUE;
    });
    answers.press(IDOK);
    RunForm(owner, 1234);
    EXPECT_EQ(seen, 1234);
    // A template that is not there: -1 at once, no window.
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(4711), owner, ScriptedDialog::Proc, 0), -1);
}
