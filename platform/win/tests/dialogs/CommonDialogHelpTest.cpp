// The Help button of every common dialog: shown only when the caller's
// flags ask for it, and pressed it tells the owner through the registered
// HELPMSGSTRING message, with the caller's own structure, while the dialog
// stays open.
#include "DialogFixture.h"

#include "win/CommonDialogIds.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Responder.h"
#include "win/ShellTesting.h"

#include <cstring>
#include <functional>
#include <string>

using namespace dlgtest;
using win::testing::Responder;

namespace {

// The owner's side: every HELPMSGSTRING it gets.
struct HelpSpy {
    struct Heard {
        HWND dialog;
        LPARAM structure;
    };
    static inline std::vector<Heard> heard;
    static inline WNDPROC previous = nullptr;
    static inline UINT message = 0;
    HWND owner;

    explicit HelpSpy(HWND o) : owner(o)
    {
        heard.clear();
        message = RegisterWindowMessage(HELPMSGSTRING);
        previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~HelpSpy() { SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == message && message) {
            heard.push_back({reinterpret_cast<HWND>(wParam), lParam});
            return 0;
        }
        return CallWindowProc(previous, hwnd, msg, wParam, lParam);
    }
};

} // namespace

class CommonDialogHelpTest : public DialogTest {};

TEST_F(CommonDialogHelpTest, HelpIsShownWhenAskedAndTellsTheOwnerWithTheCallersStructure)
{
    win::testing::ProgramRecorder programs;
    programs.missing("lpstat");
    char file[MAX_PATH] = {};
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    COLORREF custom[16] = {};
    CHOOSECOLOR cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.lpCustColors = custom;
    LOGFONT lf{};
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    lf.lfHeight = -12;
    CHOOSEFONT cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = owner;

    struct Case {
        const char* what;
        DWORD* flags;
        DWORD help;
        LPARAM structure;
        std::function<BOOL()> run;
    } cases[] = {
        {"GetOpenFileName", &ofn.Flags, OFN_SHOWHELP, reinterpret_cast<LPARAM>(&ofn), [&] { return GetOpenFileName(&ofn); }},
        {"GetSaveFileName", &ofn.Flags, OFN_SHOWHELP, reinterpret_cast<LPARAM>(&ofn), [&] { return GetSaveFileName(&ofn); }},
        {"ChooseColor", &cc.Flags, CC_SHOWHELP, reinterpret_cast<LPARAM>(&cc), [&] { return ChooseColor(&cc); }},
        {"ChooseFont", &cf.Flags, CF_SHOWHELP, reinterpret_cast<LPARAM>(&cf), [&] { return ChooseFont(&cf); }},
        {"PrintDlg", &pd.Flags, PD_SHOWHELP, reinterpret_cast<LPARAM>(&pd), [&] { return PrintDlg(&pd); }},
    };
    for (const Case& c : cases) {
        for (bool asked : {false, true}) {
            HelpSpy spy(owner);
            const DWORD before = *c.flags;
            if (asked)
                *c.flags |= c.help;
            Responder answers;
            bool shown = false;
            HWND dialog = nullptr;
            answers.drive([&](HWND dlg) {
                dialog = dlg;
                HWND help = GetDlgItem(dlg, pshHelp);
                shown = help && IsWindowVisible(help);
                if (shown)
                    SendMessage(help, BM_CLICK, 0, 0);
            });
            answers.press_escape();
            EXPECT_FALSE(c.run()) << c.what << ": cancelled after Help";
            EXPECT_EQ(shown, asked) << c.what;
            if (asked) {
                ASSERT_EQ(HelpSpy::heard.size(), 1u) << c.what;
                EXPECT_EQ(HelpSpy::heard[0].dialog, dialog) << c.what;
                EXPECT_EQ(HelpSpy::heard[0].structure, c.structure) << c.what;
            } else {
                EXPECT_TRUE(HelpSpy::heard.empty()) << c.what;
            }
            EXPECT_EQ(answers.records().size(), 1u) << c.what << ": Help leaves the dialog open";
            *c.flags = before;
        }
    }
}

TEST_F(CommonDialogHelpTest, TheFindDialogsHelpTellsTheOwnerToo)
{
    HelpSpy spy(owner);
    char what[64] = "orders";
    FINDREPLACE fr{};
    fr.lStructSize = sizeof fr;
    fr.hwndOwner = owner;
    fr.lpstrFindWhat = what;
    fr.wFindWhatLen = sizeof what;
    fr.Flags = FR_SHOWHELP;
    HWND dlg = FindText(&fr);
    ASSERT_TRUE(dlg);
    HWND help = GetDlgItem(dlg, pshHelp);
    ASSERT_TRUE(help && IsWindowVisible(help));
    SendMessage(help, BM_CLICK, 0, 0);
    ASSERT_EQ(HelpSpy::heard.size(), 1u);
    EXPECT_EQ(HelpSpy::heard[0].structure, reinterpret_cast<LPARAM>(&fr));
    EXPECT_TRUE(IsWindow(dlg));
    DestroyWindow(dlg);
}
