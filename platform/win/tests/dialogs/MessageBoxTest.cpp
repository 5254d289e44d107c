// Message boxes: their buttons and default, the keyboard, help, icons,
// layout on the screen, the flags the program passes, and their answers
// through the responder.
#include "DialogFixture.h"

#include "win/Controls.h"
#include "win/MessageBox.h"
#include "win/Responder.h"

#include <string>

using namespace dlgtest;
using win::testing::Responder;
namespace inject = win::testing::inject;

namespace {

std::string Text(HWND hwnd)
{
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// "OK*,Cancel" for the push buttons of a box, the default one starred.
std::string Buttons(HWND box)
{
    std::string out;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char cls[32];
        GetClassName(c, cls, sizeof cls);
        if (std::string(cls) != "Button")
            continue;
        if (!out.empty())
            out += ",";
        out += Text(c);
        if ((GetWindowLong(c, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            out += "*";
    }
    return out;
}

} // namespace

class MessageBoxTest : public DialogTest {};

TEST_F(MessageBoxTest, EachButtonSetWithItsDefaultAnswersEnter)
{
    struct Case {
        UINT type;
        const char* buttons;
        int enter;
    } cases[] = {
        {MB_OK, "OK*", IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, "OK,Cancel*", IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "&Abort,&Retry,&Ignore*", IDIGNORE},
        {MB_YESNOCANCEL, "&Yes*,&No,Cancel", IDYES},
        {MB_YESNO | MB_DEFBUTTON2, "&Yes,&No*", IDNO},
        {MB_RETRYCANCEL, "&Retry*,Cancel", IDRETRY},
        {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, "Cancel,&Try Again,&Continue*", IDCONTINUE},
        {MB_OKCANCEL | MB_DEFBUTTON4, "OK*,Cancel", IDOK},  // past the last button: the first
        {MB_YESNO | MB_HELP | MB_DEFBUTTON3, "&Yes,&No,Help*", 0},             // Help answers nothing
    };
    for (const Case& c : cases) {
        Responder answers;
        std::string buttons;
        answers.drive([&](HWND box) {
            buttons = Buttons(box);
            inject::key(VK_RETURN);
        });
        if (!c.enter)
            answers.press(IDNO);
        int result = MessageBox(owner, "Text", "Caption", c.type);
        EXPECT_EQ(buttons, c.buttons) << c.type;
        EXPECT_EQ(result, c.enter ? c.enter : IDNO) << c.type;
    }
}

TEST_F(MessageBoxTest, EscapeAndTheCloseBoxAnswerCancelOrOkAlone)
{
    struct Case {
        UINT type;
        int escape;  // 0: Esc does nothing, and the box waits for a button
        int button;
    } cases[] = {{MB_OK, IDOK, 0},
                 {MB_OKCANCEL, IDCANCEL, 0},
                 {MB_YESNOCANCEL, IDCANCEL, 0},
                 {MB_YESNO, 0, IDNO},
                 {MB_ABORTRETRYIGNORE, 0, IDIGNORE}};
    for (const Case& c : cases) {
        Responder answers;
        answers.press_escape();
        if (!c.escape)
            answers.press(c.button);
        int result = MessageBox(owner, "Text", "Caption", c.type);
        EXPECT_EQ(result, c.escape ? c.escape : c.button) << c.type;
    }
    // The close box sends WM_CLOSE, which the box takes as Esc.
    Responder answers;
    answers.drive([](HWND box) { PostMessage(box, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, LettersChooseTheirButtonsWithOrWithoutAlt)
{
    Responder answers;
    answers.drive([](HWND) { inject::type("n"); });
    answers.drive([](HWND) { inject::chord({VK_MENU}, 'R'); });
    EXPECT_EQ(MessageBox(owner, "Drop the table?", "Drop", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(owner, "The file is locked.", "Save", MB_RETRYCANCEL), IDRETRY);
}

TEST_F(MessageBoxTest, TheResponderRecordsTextCaptionAndFlags)
{
    Responder answers;
    answers.press(IDYES).expecting("Drop");
    answers.press(IDOK);
    EXPECT_EQ(MessageBox(owner, "Drop the table \"orders\"?", "Confirm", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
              IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Something failed.", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
    ASSERT_EQ(answers.records().size(), 2u);
    const auto& first = answers.records()[0];
    EXPECT_EQ(first.kind, win::testing::ModalRecord::MessageBox);
    EXPECT_EQ(first.text, "Drop the table \"orders\"?");
    EXPECT_EQ(first.caption, "Confirm");
    EXPECT_EQ(first.style, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(first.owner, owner);
    EXPECT_EQ(first.result, IDYES);
    EXPECT_EQ(answers.records()[1].caption, "Error") << "the caption of a box without one";
}

TEST_F(MessageBoxTest, HelpSendsWmHelpToTheOwnerAndLeavesTheBoxOpen)
{
    static HELPINFO received;
    static int helps;
    helps = 0;
    static WNDPROC previous;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_HELP) {
                received = *reinterpret_cast<HELPINFO*>(l);
                ++helps;
                return TRUE;
            }
            return CallWindowProc(previous, h, m, w, l);
        })));
    Responder answers;
    HWND box = nullptr;
    answers.drive([&](HWND b) {
        box = b;
        SendMessage(GetDlgItem(b, IDHELP), BM_CLICK, 0, 0);
    });
    answers.press(IDOK);
    MSGBOXPARAMS params{};
    params.cbSize = sizeof params;
    params.hwndOwner = owner;
    params.lpszText = "Text";
    params.lpszCaption = "Caption";
    params.dwStyle = MB_OK | MB_HELP;
    params.dwContextHelpId = 4711;
    EXPECT_EQ(MessageBoxIndirect(&params), IDOK);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(received.dwContextId, 4711u);
    EXPECT_EQ(received.hItemHandle, static_cast<HANDLE>(box));

    // With a callback the callback gets it instead.
    static int callbacks;
    callbacks = 0;
    params.lpfnMsgBoxCallback = [](LPHELPINFO) { ++callbacks; };
    answers.drive([](HWND b) { SendMessage(GetDlgItem(b, IDHELP), BM_CLICK, 0, 0); });
    answers.press(IDOK);
    MessageBoxIndirect(&params);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(helps, 1);
}

TEST_F(MessageBoxTest, TheIconIsShownAndTheBoxRingsWithItsType)
{
    struct Case {
        UINT type;
        LPCSTR icon;
    } cases[] = {{MB_ICONHAND, IDI_HAND}, {MB_ICONQUESTION, IDI_QUESTION}, {MB_ICONEXCLAMATION, IDI_EXCLAMATION},
                 {MB_ICONASTERISK, IDI_ASTERISK}, {MB_OK, nullptr}};
    for (const Case& c : cases) {
        Responder answers;
        HICON shown = nullptr;
        bool hasIcon = false;
        answers.drive([&](HWND box) {
            HWND icon = GetDlgItem(box, 0x14);
            hasIcon = icon != nullptr;
            if (icon)
                shown = reinterpret_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0));
            EndDialog(box, IDOK);
        });
        int beeps = win::testing::beeps();
        MessageBox(owner, "Text", "Caption", c.type);
        EXPECT_EQ(hasIcon, c.icon != nullptr) << c.type;
        if (c.icon) {
            EXPECT_EQ(shown, LoadIcon(nullptr, c.icon)) << c.type;
        }
        EXPECT_EQ(win::testing::beeps(), beeps + 1) << c.type;
    }
}

TEST_F(MessageBoxTest, ALongTextWrapsAndTheBoxStaysCentredOnTheWorkArea)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "The server did not answer in time. ";
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    Responder answers;
    RECT box{}, textRect{}, shortBox{};
    answers.drive([&](HWND b) {
        GetWindowRect(b, &box);
        GetWindowRect(GetDlgItem(b, 0xFFFF), &textRect);
        win::testing::save_window_png(b, "messagebox-long.png");
        EndDialog(b, IDOK);
    });
    bool secondActive = false;
    answers.drive([&](HWND b) {
        secondActive = GetActiveWindow() == b;
        GetWindowRect(b, &shortBox);
        win::testing::save_window_png(b, "messagebox-question.png");
        EndDialog(b, IDOK);
    });
    MessageBox(owner, text.c_str(), "Connection", MB_OK | MB_ICONEXCLAMATION);
    MessageBox(owner, "Do you want to reload the Servers?", "Server Manager", MB_YESNO | MB_ICONQUESTION);

    EXPECT_TRUE(secondActive);
    int workW = work.right - work.left;
    EXPECT_LE(box.right - box.left, workW * 5 / 8 + 40);
    EXPECT_GT(textRect.bottom - textRect.top, 5 * 13) << "several lines";
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right);
    EXPECT_LE(std::abs((box.left + box.right) / 2 - (work.left + work.right) / 2), 1);
    EXPECT_LT(shortBox.right - shortBox.left, box.right - box.left);
    EXPECT_GT(shortBox.right - shortBox.left, 150) << "room for the text, the icon and two buttons";
}

TEST_F(MessageBoxTest, TaskModalWithoutOwnerDisablesTheThreadsWindows)
{
    Responder answers;
    bool disabled = false;
    answers.drive([&](HWND box) {
        disabled = !IsWindowEnabled(owner);
        EndDialog(box, IDOK);
    });
    MessageBox(nullptr, "Text", "Caption", MB_OK | MB_TASKMODAL);
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, UnknownFlagsAreRefusedWithoutABox)
{
    Responder answers;
    SetLastError(0);
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", 7), 0);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(MessageBox(owner, "Text", "Caption", 0x50), 0);  // no such icon
    EXPECT_TRUE(answers.records().empty());
}

TEST_F(MessageBoxTest, ABoxOpenedByADialogsAnswerTakesTheNextAnswer)
{
    Responder answers;
    script.on(WM_COMMAND, [](HWND dlg, WPARAM w, LPARAM) {
        if (LOWORD(w) == IDOK && MessageBox(dlg, "Save the changes?", "Form", MB_YESNO) == IDYES)
            EndDialog(dlg, IDOK);
        return TRUE;
    });
    answers.press(IDOK).press(IDNO).press(IDOK).press(IDYES);
    EXPECT_EQ(DialogBoxParam(module(), MAKEINTRESOURCE(IDD_FORM), owner, ScriptedDialog::Proc, 0), IDOK);
    ASSERT_EQ(answers.records().size(), 3u);
    EXPECT_EQ(answers.records()[1].kind, win::testing::ModalRecord::MessageBox);
    EXPECT_EQ(answers.records()[1].result, IDNO);
    EXPECT_EQ(answers.records()[2].result, IDYES);
}

TEST_F(MessageBoxTest, TabAndArrowsWalkTheButtonsAndSpaceOrEnterPressTheFocusedOne)
{
    // Keys pressed in the box, in order; the answer is the button they end on.
    struct Key {
        int vk;
        bool shift = false;
    };
    struct Case {
        const char* what;
        UINT type;
        std::vector<Key> keys;
        int answer;
        std::string focused;  // the button with the focus before the last key
    } cases[] = {
        {"Tab, then Enter", MB_YESNOCANCEL, {{VK_TAB}, {VK_RETURN}}, IDNO, "&No"},
        {"Right twice, then Space", MB_YESNOCANCEL, {{VK_RIGHT}, {VK_RIGHT}, {VK_SPACE}}, IDCANCEL, "Cancel"},
        {"Shift+Tab from the third", MB_YESNOCANCEL | MB_DEFBUTTON3, {{VK_TAB, true}, {VK_SPACE}}, IDNO, "&No"},
        {"Left wraps to the last", MB_ABORTRETRYIGNORE, {{VK_LEFT}, {VK_RETURN}}, IDIGNORE, "&Ignore"},
        {"Tab wraps to the first", MB_OKCANCEL | MB_DEFBUTTON2, {{VK_TAB}, {VK_RETURN}}, IDOK, "OK"},
        {"Down moves as Right does", MB_RETRYCANCEL, {{VK_DOWN}, {VK_SPACE}}, IDCANCEL, "Cancel"},
    };
    for (const Case& c : cases) {
        Responder answers;
        std::string focused;
        std::string defaultButton;
        answers.drive([&](HWND box) {
            for (size_t i = 0; i + 1 < c.keys.size(); ++i) {
                if (c.keys[i].shift)
                    inject::chord({VK_SHIFT}, c.keys[i].vk);
                else
                    inject::key(c.keys[i].vk);
            }
            inject::then([&, box] {
                focused = Text(GetFocus());
                defaultButton = Buttons(box);
            });
            inject::key(c.keys.back().vk);
        });
        EXPECT_EQ(MessageBox(owner, "Text", "Caption", c.type), c.answer) << c.what;
        EXPECT_EQ(focused, c.focused) << c.what;
        // The focused push button shows as the default one.
        EXPECT_NE(defaultButton.find(c.focused + "*"), std::string::npos) << c.what << ": " << defaultButton;
    }
}

TEST_F(MessageBoxTest, TopmostAndRightFlagsShapeTheWindow)
{
    struct Case {
        UINT type;
        bool topmost;
        DWORD textAlign;  // SS_LEFT or SS_RIGHT
    } cases[] = {
        {MB_OK, false, SS_LEFT},
        {MB_OK | MB_TOPMOST, true, SS_LEFT},
        {MB_OK | MB_RIGHT, false, SS_RIGHT},
    };
    for (const Case& c : cases) {
        Responder answers;
        bool topmost = false;
        DWORD textAlign = 0xFF;
        answers.drive([&](HWND box) {
            topmost = (GetWindowLong(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            textAlign = static_cast<DWORD>(GetWindowLong(GetDlgItem(box, 0xFFFF), GWL_STYLE)) & SS_TYPEMASK;
            EndDialog(box, IDOK);
        });
        MessageBox(owner, "Text", "Caption", c.type);
        EXPECT_EQ(topmost, c.topmost) << c.type;
        EXPECT_EQ(textAlign, c.textAlign) << c.type;
    }
}
