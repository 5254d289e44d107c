// ChooseColor answered through its swatches, spectrum and numbers; FindText
// and ReplaceText reporting to their owner.
#include "DialogFixture.h"

#include "win/CommonDialogIds.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Responder.h"

#include <cstring>
#include <string>

using namespace dlgtest;
using win::testing::Responder;
namespace inject = win::testing::inject;

namespace {

int Width(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return r.right - r.left;
}

} // namespace

class ColorDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (COLORREF& c : custom)
            c = RGB(255, 255, 255);
        cc.lStructSize = sizeof cc;
        cc.hwndOwner = owner;
        cc.lpCustColors = custom;
    }
    COLORREF custom[16];
    CHOOSECOLOR cc{};
};

TEST_F(ColorDialogTest, ABasicColourClickedIsTheAnswer)
{
    Responder answers;
    COLORREF shown = 0;
    answers.drive([&](HWND dlg) {
        HWND basic = GetDlgItem(dlg, COLOR_BOX1);
        RECT r;
        GetClientRect(basic, &r);
        // The third swatch of the second row, as the screen shows it.
        POINT at{r.right * 5 / 16, r.bottom * 3 / 12};
        inject::click(basic, at);
        inject::then([&, basic, at] { shown = win::testing::window_pixel(basic, at); });
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, shown);
    EXPECT_EQ(answers.records().at(0).name, "ChooseColor");
}

TEST_F(ColorDialogTest, TheNumbersDefineAColourThatCanBeKeptAsACustomOne)
{
    cc.Flags = CC_FULLOPEN;
    Responder answers;
    int hue = -1, sat = -1, lum = -1;
    answers.drive([&](HWND dlg) {
        win::testing::save_window_png(dlg, "choosecolor-full.png");
        SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, COLOR_RED)), TRUE);
        inject::type("12\t34\t56");
        inject::chord({VK_MENU}, 'A');  // Add to Custom Colors
        inject::then([&, dlg] {
            hue = static_cast<int>(GetDlgItemInt(dlg, COLOR_HUE, nullptr, FALSE));
            sat = static_cast<int>(GetDlgItemInt(dlg, COLOR_SAT, nullptr, FALSE));
            lum = static_cast<int>(GetDlgItemInt(dlg, COLOR_LUM, nullptr, FALSE));
        });
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(12, 34, 56));
    EXPECT_EQ(custom[0], RGB(12, 34, 56));
    EXPECT_EQ(custom[1], RGB(255, 255, 255));
    EXPECT_EQ(hue, 140);
    EXPECT_EQ(sat, 155);
    EXPECT_EQ(lum, 32);
}

TEST_F(ColorDialogTest, TheClosedDialogOpensForCustomColoursAndCancelKeepsTheResult)
{
    cc.Flags = CC_RGBINIT;
    cc.rgbResult = RGB(128, 128, 128);
    Responder answers;
    int closed = 0, opened = 0;
    bool spectrumHidden = false;
    answers.drive([&](HWND dlg) {
        closed = Width(dlg);
        spectrumHidden = !IsWindowVisible(GetDlgItem(dlg, COLOR_RAINBOW));
        win::testing::save_window_png(dlg, "choosecolor.png");
        inject::chord({VK_MENU}, 'D');  // Define Custom Colors >>
    });
    answers.drive([&](HWND dlg) {
        opened = Width(dlg);
        // The spectrum's top-left corner: hue 0, full saturation, at the grey's luminosity.
        inject::click(GetDlgItem(dlg, COLOR_RAINBOW), POINT{3, 3});
        inject::key(VK_ESCAPE);
    });
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(128, 128, 128));
    EXPECT_TRUE(spectrumHidden);
    EXPECT_GT(opened, closed + 100);

    cc.Flags = CC_RGBINIT | CC_FULLOPEN;
    answers.drive([](HWND dlg) {
        // Inside the sunken edge, the first pixel of the spectrum.
        inject::click(GetDlgItem(dlg, COLOR_RAINBOW), POINT{2, 2});
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(ChooseColor(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));

    cc.lpCustColors = nullptr;
    EXPECT_FALSE(ChooseColor(&cc));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_INITIALIZATION));
}

class FindReplaceTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        reports.clear();
        message = RegisterWindowMessage(FINDMSGSTRING);
        previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Spy)));
        std::strcpy(what, "old");
        std::strcpy(with, "");
        fr.lStructSize = sizeof fr;
        fr.hwndOwner = owner;
        fr.lpstrFindWhat = what;
        fr.wFindWhatLen = sizeof what;
        fr.lpstrReplaceWith = with;
        fr.wReplaceWithLen = sizeof with;
        fr.Flags = FR_DOWN;
    }

    struct Report {
        DWORD flags;
        std::string what;
        std::string with;
    };
    static LRESULT CALLBACK Spy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == message) {
            auto* f = reinterpret_cast<FINDREPLACE*>(lParam);
            reports.push_back({f->Flags, f->lpstrFindWhat, f->lpstrReplaceWith ? f->lpstrReplaceWith : ""});
            return 0;
        }
        return CallWindowProc(previous, hwnd, msg, wParam, lParam);
    }
    static inline std::vector<Report> reports;
    static inline UINT message = 0;
    static inline WNDPROC previous = nullptr;
    char what[32];
    char with[32];
    FINDREPLACE fr{};
};

TEST_F(FindReplaceTest, FindNextReportsTheTextAndOptionsToTheOwner)
{
    HWND dlg = FindText(&fr);
    ASSERT_TRUE(dlg);
    EXPECT_TRUE(IsWindowVisible(dlg)) << "modeless, shown at once";
    char text[32];
    GetDlgItemText(dlg, edt1, text, sizeof text);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(IsDlgButtonChecked(dlg, rad2), UINT(BST_CHECKED));
    win::testing::save_window_png(dlg, "findtext.png");

    inject::type("orders");  // the text starts selected: typing replaces it
    inject::chord({VK_MENU}, 'C');
    inject::chord({VK_MENU}, 'U');
    inject::key(VK_RETURN);
    win::testing::pump_dialog(dlg);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].flags & (FR_FINDNEXT | FR_MATCHCASE | FR_WHOLEWORD | FR_DOWN), DWORD(FR_FINDNEXT | FR_MATCHCASE));
    EXPECT_EQ(reports[0].what, "orders");

    // Emptied, Find Next cannot be pressed.
    SetDlgItemText(dlg, edt1, "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDOK)));

    inject::key(VK_ESCAPE);
    win::testing::pump_dialog(dlg);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].flags & FR_DIALOGTERM);
    EXPECT_FALSE(IsWindow(dlg));
}

TEST_F(FindReplaceTest, ReplaceAndReplaceAllCarryBothTexts)
{
    fr.Flags = FR_WHOLEWORD | FR_HIDEMATCHCASE;
    HWND dlg = ReplaceText(&fr);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, chx2)));
    inject::key(VK_TAB);
    inject::type("new");
    inject::chord({VK_MENU}, 'R');
    inject::chord({VK_MENU}, 'A');
    win::testing::pump_dialog(dlg);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].flags & FR_REPLACE);
    EXPECT_TRUE(reports[1].flags & FR_REPLACEALL);
    EXPECT_TRUE(reports[1].flags & FR_WHOLEWORD);
    EXPECT_EQ(reports[1].what, "old");
    EXPECT_EQ(reports[1].with, "new");
    DestroyWindow(dlg);
}

TEST_F(FindReplaceTest, StructuresThatCannotServeAreRefused)
{
    fr.wFindWhatLen = 0;
    EXPECT_EQ(FindText(&fr), nullptr);
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FRERR_BUFFERLENGTHZERO));
    fr.wFindWhatLen = sizeof what;
    fr.wReplaceWithLen = 0;
    EXPECT_EQ(ReplaceText(&fr), nullptr);
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FRERR_BUFFERLENGTHZERO));
    fr.hwndOwner = nullptr;
    EXPECT_EQ(FindText(&fr), nullptr);
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_DIALOGFAILURE));
}
