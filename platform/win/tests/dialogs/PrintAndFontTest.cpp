// PrintDlg, its setup form and PageSetupDlg answered by the responder, the
// printer DC they give and its hand-off to lp; ChooseFont.
#include "DialogFixture.h"

#include "base/GlobalMemory.h"
#include "testsupport/TestSupport.h"
#include "win/CommonDialogIds.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Responder.h"
#include "win/ShellTesting.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace dlgtest;
using win::testing::ProgramRecorder;
using win::testing::Responder;
namespace inject = win::testing::inject;

namespace {

std::vector<std::string> ComboItems(HWND dlg, int id)
{
    std::vector<std::string> out;
    LRESULT n = SendDlgItemMessage(dlg, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

std::string Text(HWND dlg, int id)
{
    char text[256] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

struct Names {
    std::string driver, device, output;
    WORD flags = 0;
};

Names ReadNames(HGLOBAL h)
{
    Names n;
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(h));
    if (!dn)
        return n;
    const char* base = reinterpret_cast<const char*>(dn);
    n = {base + dn->wDriverOffset, base + dn->wDeviceOffset, base + dn->wOutputOffset, dn->wDefault};
    GlobalUnlock(h);
    return n;
}

DEVMODE ReadMode(HGLOBAL h)
{
    DEVMODE dm{};
    if (auto* p = static_cast<DEVMODE*>(GlobalLock(h))) {
        dm = *p;
        GlobalUnlock(h);
    }
    return dm;
}

void PrintOnePage(HDC dc)
{
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Report";
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    TextOut(dc, 100, 100, "orders", 6);
    EndPage(dc);
    EndDoc(dc);
}

void Replace(HWND dlg, int id, const std::string& text)
{
    // In turn with the input before it, as a user would click into the field.
    inject::then([dlg, id] { SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, id)), TRUE); });
    inject::type(text);
}

class PrintTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        pd.lStructSize = sizeof pd;
        pd.hwndOwner = owner;
        pd.nMinPage = 1;
        pd.nMaxPage = 9;
        pd.nCopies = 1;
    }
    void TearDown() override
    {
        if (pd.hDC)
            DeleteDC(pd.hDC);
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        DialogTest::TearDown();
    }
    PRINTDLG pd{};
    testsupport::TempDir dir;
};

} // namespace

TEST_F(PrintTest, AQueueChosenPrintsThroughLpWithTheRangeAndCopies)
{
    ProgramRecorder programs;
    programs.answer("lpstat", "office\nlabels\n");
    pd.Flags = PD_RETURNDC | PD_NOSELECTION;
    Responder answers;
    std::vector<std::string> printers;
    std::string chosen;
    answers.drive([&](HWND dlg) {
        printers = ComboItems(dlg, cmb4);
        win::testing::save_window_png(dlg, "printdlg.png");
        inject::chord({VK_MENU}, 'N');  // the printer list
        inject::type("o");              // "office"
        inject::chord({VK_MENU}, 'G');  // Pages
        Replace(dlg, edt1, "2\t5");
        inject::chord({VK_MENU}, 'C');  // copies
        inject::type("3");
        inject::then([&, dlg] { chosen = Text(dlg, cmb4); });
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_EQ(printers, (std::vector<std::string>{"PDF file", "office", "labels"}));
    EXPECT_EQ(chosen, "office");
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 5);
    EXPECT_EQ(pd.nCopies, 3);
    Names names = ReadNames(pd.hDevNames);
    EXPECT_EQ(names.device, "office");
    EXPECT_EQ(names.output, "");
    EXPECT_EQ(ReadMode(pd.hDevMode).dmCopies, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(ReadMode(pd.hDevMode).dmDeviceName), "office");
    ASSERT_TRUE(pd.hDC);

    PrintOnePage(pd.hDC);
    auto lp = programs.runsOf("lp");
    ASSERT_EQ(lp.size(), 1u);
    ASSERT_EQ(lp[0].size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lp[0].begin(), lp[0].end() - 1),
              (std::vector<std::string>{"lp", "-d", "office", "-n", "3", "-t", "Report", "--"}));
    EXPECT_FALSE(std::filesystem::exists(lp[0].back())) << "the spooled PDF is removed once lp has it";
}

TEST_F(PrintTest, ThePdfPrinterWritesTheFileTheUserNames)
{
    ProgramRecorder programs;
    programs.missing("lpstat");
    pd.Flags = PD_RETURNDC;
    Responder answers;
    answers.drive([&](HWND dlg) {
        EXPECT_EQ(ComboItems(dlg, cmb4), (std::vector<std::string>{"PDF file"}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, chx1))) << "a PDF printer prints to its file";
        Replace(dlg, IDC_PRINT_OUTPUT, dir.file("out"));
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlg(&pd));
    Names names = ReadNames(pd.hDevNames);
    EXPECT_EQ(names.device, "PDF file");
    EXPECT_EQ(names.output, dir.file("out.pdf"));
    PrintOnePage(pd.hDC);
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.pdf")));
    EXPECT_TRUE(programs.runsOf("lp").empty());
}

TEST_F(PrintTest, APageRangeOutsideTheDocumentIsRefused)
{
    ProgramRecorder programs;
    pd.nMaxPage = 3;
    Responder answers;
    answers.drive([](HWND dlg) {
        inject::chord({VK_MENU}, 'G');
        Replace(dlg, edt1, "5");
        inject::key(VK_RETURN);
    });
    answers.press(IDOK).expecting("Enter a number between 1 and 3");
    answers.press_escape();
    EXPECT_FALSE(PrintDlg(&pd));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDevNames, nullptr) << "cancelled: nothing handed back";
}

TEST_F(PrintTest, ReturnDefaultAnswersWithoutADialog)
{
    ProgramRecorder programs;
    programs.answer("lpstat", "office\nsystem default destination: office\n");
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNIC;
    Responder answers;
    ASSERT_TRUE(PrintDlg(&pd));
    EXPECT_TRUE(answers.records().empty());
    Names names = ReadNames(pd.hDevNames);
    EXPECT_EQ(names.device, "office");
    EXPECT_EQ(names.flags, DN_DEFAULTPRN);
    EXPECT_TRUE(pd.hDC);
    EXPECT_FALSE(PrintDlg(&pd)) << "the handles must be null for PD_RETURNDEFAULT";
    EXPECT_EQ(CommDlgExtendedError(), DWORD(PDERR_RETDEFFAILURE));
}

TEST_F(PrintTest, TheRealLpGetsTheFinishedPdfAsOneArgument)
{
    // Stand-ins for lpstat and lp on PATH, through the real fork and exec:
    // lp writes down its arguments and keeps a copy of the file it got.
    std::string bin = dir.file("bin");
    std::filesystem::create_directories(bin);
    auto script = [&](const char* name, const std::string& body) {
        std::ofstream(bin + "/" + name) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(bin + "/" + name, std::filesystem::perms::owner_all);
    };
    script("lpstat", "case \"$1\" in -e) echo 'office';; -d) echo 'system default destination: office';; esac\n");
    script("lp", "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + dir.file("args") + "'; last=\"$a\"; done\n"
                 "cp \"$last\" '" + dir.file("spooled.pdf") + "'\n");
    const char* oldPath = std::getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (bin + ":" + saved).c_str(), 1);
    pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
    bool ok = PrintDlg(&pd);
    if (ok && pd.hDC) {
        DOCINFO doc{};
        doc.cbSize = sizeof doc;
        doc.lpszDocName = "Orders; `rm -rf` $(x)";
        StartDoc(pd.hDC, &doc);
        StartPage(pd.hDC);
        TextOut(pd.hDC, 100, 100, "orders", 6);
        EndPage(pd.hDC);
        EndDoc(pd.hDC);
    }
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ReadNames(pd.hDevNames).device, "office");

    std::ifstream args(dir.file("args"));
    std::vector<std::string> got;
    for (std::string line; std::getline(args, line);)
        got.push_back(line);
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end() - 1),
              (std::vector<std::string>{"[-d]", "[office]", "[-n]", "[1]", "[-t]", "[Orders; `rm -rf` $(x)]", "[--]"}));
    std::string spool = got[7].substr(1, got[7].size() - 2);
    EXPECT_FALSE(std::filesystem::exists(spool)) << "removed once lp has it";
    EXPECT_EQ(testsupport::readFile(dir.file("spooled.pdf")).substr(0, 5), "%PDF-") << "lp got a finished PDF";
}

TEST_F(PrintTest, PrintSetupChoosesThePaperAndTheOrientation)
{
    ProgramRecorder programs;
    pd.Flags = PD_PRINTSETUP;
    Responder answers;
    answers.drive([](HWND dlg) {
        win::testing::save_window_png(dlg, "printsetup.png");
        inject::chord({VK_MENU}, 'Z');  // Size
        inject::type("l");              // Letter
        inject::chord({VK_MENU}, 'A');  // Landscape
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlg(&pd));
    DEVMODE dm = ReadMode(pd.hDevMode);
    EXPECT_EQ(dm.dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(dm.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(answers.records().at(0).caption, "Print Setup");
}

TEST_F(PrintTest, PageSetupGivesMarginsAndPaperInTheCallersUnit)
{
    ProgramRecorder programs;
    PAGESETUPDLG psd{};
    psd.lStructSize = sizeof psd;
    psd.hwndOwner = owner;
    Responder answers;
    answers.drive([](HWND dlg) {
        win::testing::save_window_png(dlg, "pagesetup.png");
        inject::chord({VK_MENU}, 'L');  // Left
        inject::type("300");
        inject::key(VK_RETURN);
    });
    answers.press(IDOK).expecting("margins overlap");
    answers.drive([](HWND dlg) {
        Replace(dlg, edt4, "30");
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(PageSetupDlg(&psd));
    EXPECT_TRUE(psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS);
    EXPECT_EQ(psd.ptPaperSize.x, 21000);
    EXPECT_EQ(psd.ptPaperSize.y, 29700);
    EXPECT_EQ(psd.rtMargin.left, 3000);
    EXPECT_EQ(psd.rtMargin.right, 2500);
    GlobalFree(psd.hDevMode);
    GlobalFree(psd.hDevNames);

    PAGESETUPDLG inches{};
    inches.lStructSize = sizeof inches;
    inches.Flags = PSD_RETURNDEFAULT | PSD_INTHOUSANDTHSOFINCHES;
    ASSERT_TRUE(PageSetupDlg(&inches));
    EXPECT_EQ(inches.ptPaperSize.x, 8268);
    EXPECT_EQ(inches.ptPaperSize.y, 11693);
    EXPECT_EQ(inches.rtMargin.top, 1000);
    GlobalFree(inches.hDevMode);
    GlobalFree(inches.hDevNames);
}

class FontDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::strcpy(lf.lfFaceName, "Liberation Sans");
        lf.lfHeight = -16;  // 12 points at 96 dots per inch
        lf.lfWeight = FW_BOLD;
        cf.lStructSize = sizeof cf;
        cf.hwndOwner = owner;
        cf.lpLogFont = &lf;
        cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
        cf.rgbColors = RGB(128, 0, 0);
    }
    LOGFONT lf{};
    CHOOSEFONT cf{};
};

TEST_F(FontDialogTest, StartsFromTheLogFontAndAnswersTheChoice)
{
    Responder answers;
    std::string face, style, size, color;
    answers.drive([&](HWND dlg) {
        face = Text(dlg, cmb1);
        style = Text(dlg, cmb2);
        size = Text(dlg, cmb3);
        color = Text(dlg, cmb4);
        win::testing::save_window_png(dlg, "choosefont.png");
        inject::chord({VK_MENU}, 'S');
        inject::type("14");
        inject::chord({VK_MENU}, 'U');
        inject::key(VK_RETURN);
    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(face, "Liberation Sans");
    EXPECT_EQ(style, "Bold");
    EXPECT_EQ(size, "12");
    EXPECT_EQ(color, "Maroon");
    EXPECT_STREQ(lf.lfFaceName, "Liberation Sans");
    EXPECT_EQ(lf.lfHeight, -19);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(cf.iPointSize, 140);
    EXPECT_EQ(cf.rgbColors, RGB(128, 0, 0));
    EXPECT_EQ(cf.nFontType, WORD(SCREEN_FONTTYPE | BOLD_FONTTYPE));
}

TEST_F(FontDialogTest, FixedPitchOnlyListsMonospacedFaces)
{
    cf.Flags |= CF_FIXEDPITCHONLY;
    Responder answers;
    std::vector<std::string> faces;
    answers.drive([&](HWND dlg) {
        faces = ComboItems(dlg, cmb1);
        EndDialog(dlg, IDCANCEL);
    });
    EXPECT_FALSE(ChooseFont(&cf));
    ASSERT_FALSE(faces.empty());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "Liberation Mono"), faces.end());
    EXPECT_EQ(std::find(faces.begin(), faces.end(), "Liberation Sans"), faces.end());
}

TEST_F(FontDialogTest, ASizeOutsideTheLimitsIsRefused)
{
    cf.Flags |= CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 12;
    Responder answers;
    answers.drive([](HWND) {
        inject::chord({VK_MENU}, 'S');
        inject::type("20");
        inject::key(VK_RETURN);
    });
    answers.press(IDOK).expecting("Size must be between 8 and 12 points.");
    answers.press_escape();
    EXPECT_FALSE(ChooseFont(&cf));
    cf.nSizeMax = 4;
    EXPECT_FALSE(ChooseFont(&cf));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CFERR_MAXLESSTHANMIN));
}
