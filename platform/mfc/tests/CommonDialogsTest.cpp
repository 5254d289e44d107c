// The common-dialog wrappers over the platform's dialogs, each answered by
// the responder (the find dialog, modeless, driven through the thread's
// loop): what the objects read back, and the dialog's window being the
// object's while it is up.
#include "MfcTest.h"

#include "testsupport/TestSupport.h"
#include "win/CommonDialogIds.h"
#include "win/Responder.h"

#include <filesystem>

using namespace mfctest;
using win::testing::Responder;

namespace {

class CommonDialogsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        for (const char* f : {"a.sql", "b.sql", "notes.txt"})
            testsupport::writeFile(dir.file(f), "x");
    }
    testsupport::TempDir dir;
};

// A file dialog whose own OnInitDialog runs on the platform's dialog.
class CScriptFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    bool initialised = false;
    BOOL OnInitDialog() override
    {
        initialised = CWnd::FromHandlePermanent(m_hWnd) == this;
        return CFileDialog::OnInitDialog();
    }
};

// Save with a default extension and the framework's filter form: the name
// typed gets the extension, and the path splits into its parts.
TEST_F(CommonDialogsTest, FileDialogSaveAddsTheDefaultExtension)
{
    CScriptFileDialog dlg(FALSE, "sql", "report", OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT,
                          "SQL Scripts (*.sql)|*.sql|All Files (*.*)|*.*||", frame);
    dlg.m_ofn.lpstrInitialDir = dir.path().c_str();
    bool ownedWhileUp = false;
    Responder answers;
    answers.drive([&](HWND h) {
        ownedWhileUp = CWnd::FromHandlePermanent(h) == &dlg;
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.initialised);
    EXPECT_TRUE(ownedWhileUp);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.GetPathName(), dir.file("report.sql").c_str());
    EXPECT_EQ(dlg.GetFileName(), "report.sql");
    EXPECT_EQ(dlg.GetFileExt(), "sql");
    EXPECT_EQ(dlg.GetFileTitle(), "report");
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].name, "GetSaveFileName");

    // Cancel answers IDCANCEL.
    Responder cancel;
    cancel.press(IDCANCEL);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Several files chosen at once, and one alone, walked the same way.
TEST_F(CommonDialogsTest, FileDialogMultipleSelection)
{
    auto paths = [](const CFileDialog& dlg) {
        std::vector<std::string> out;
        for (POSITION pos = dlg.GetStartPosition(); pos;)
            out.push_back(LPCTSTR(dlg.GetNextPathName(pos)));
        return out;
    };
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR,
                    "SQL Scripts (*.sql)|*.sql||", frame);
    dlg.m_ofn.lpstrInitialDir = dir.path().c_str();
    Responder answers;
    answers.drive([](HWND h) {
        ::SetDlgItemText(h, edt1, "\"a.sql\" \"b.sql\"");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    answers.drive([](HWND h) {
        ::SetDlgItemText(h, edt1, "b.sql");
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(paths(dlg), (std::vector<std::string>{dir.file("a.sql"), dir.file("b.sql")}));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(paths(dlg), (std::vector<std::string>{dir.file("b.sql")}));
    EXPECT_EQ(dlg.GetFileName(), "b.sql");
}

TEST_F(CommonDialogsTest, ColorAndFontDialogsGiveBackWhatWasChosen)
{
    CColorDialog color(RGB(10, 20, 30), CC_FULLOPEN, frame);
    Responder answers;
    answers.press(IDOK).expecting("Color");
    ASSERT_EQ(color.DoModal(), IDOK);
    EXPECT_EQ(color.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(answers.records()[0].name, "ChooseColor");

    LOGFONT initial{};
    initial.lfHeight = -16;
    initial.lfWeight = FW_BOLD;
    initial.lfItalic = TRUE;
    std::strcpy(initial.lfFaceName, "DejaVu Sans");
    CFontDialog font(&initial, CF_SCREENFONTS | CF_EFFECTS, nullptr, frame);
    LOGFONT shown{};
    Responder fontAnswers;
    fontAnswers.drive([&](HWND h) {
        font.GetCurrentFont(&shown);
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(font.DoModal(), IDOK);
    EXPECT_STREQ(shown.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.IsItalic());
    EXPECT_FALSE(font.IsUnderline());
    EXPECT_GT(font.GetSize(), 0);
}

TEST_F(CommonDialogsTest, PrintAndPageSetupDialogs)
{
    CPrintDialog defaults(FALSE);
    ASSERT_TRUE(defaults.GetDefaults());
    EXPECT_FALSE(defaults.GetDeviceName().IsEmpty());
    HDC hDC = defaults.CreatePrinterDC();
    EXPECT_NE(hDC, nullptr);
    ::DeleteDC(hDC);

    CPrintDialog print(FALSE, PD_ALLPAGES | PD_NOSELECTION, frame);
    print.m_pd.nMinPage = 1;
    print.m_pd.nMaxPage = 9;
    Responder answers;
    answers.drive([](HWND h) {
        ::CheckRadioButton(h, rad1, rad3, rad3);  // pages
        ::SetDlgItemInt(h, edt1, 2, FALSE);
        ::SetDlgItemInt(h, edt2, 4, FALSE);
        ::SendMessage(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(print.DoModal(), IDOK);
    EXPECT_TRUE(print.PrintRange());
    EXPECT_EQ(print.GetFromPage(), 2);
    EXPECT_EQ(print.GetToPage(), 4);
    EXPECT_NE(print.GetPrinterDC(), nullptr);
    EXPECT_EQ(print.GetDeviceName(), defaults.GetDeviceName());
    EXPECT_GE(print.GetCopies(), 1);
    ::DeleteDC(print.GetPrinterDC());

    CPageSetupDialog page(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS, frame);
    page.m_psd.rtMargin = {1000, 1500, 1000, 1500};
    Responder pageAnswers;
    pageAnswers.press(IDOK);
    ASSERT_EQ(page.DoModal(), IDOK);
    CRect margins, minimum;
    page.GetMargins(&margins, &minimum);
    EXPECT_EQ(margins, CRect(1000, 1500, 1000, 1500));
    EXPECT_GT(page.GetPaperSize().cx, 0);

    for (HGLOBAL h : {defaults.m_pd.hDevMode, defaults.m_pd.hDevNames, print.m_pd.hDevMode, print.m_pd.hDevNames,
                      page.m_psd.hDevMode, page.m_psd.hDevNames})
        if (h)
            ::GlobalFree(h);
}

// The owner of a find dialog: what each FINDMSGSTRING told it.
class CFindOwner : public CWnd {
public:
    std::vector<std::string> heard;
    CFindReplaceDialog* notifier = nullptr;
    afx_msg LRESULT OnFindReplace(WPARAM, LPARAM lParam)
    {
        notifier = CFindReplaceDialog::GetNotifier(lParam);
        if (notifier->IsTerminating())
            heard.push_back("closing");
        else if (notifier->FindNext())
            heard.push_back(std::string("next:") + LPCTSTR(notifier->GetFindString()) +
                            (notifier->MatchCase() ? ":case" : "") + (notifier->SearchDown() ? ":down" : ":up"));
        else if (notifier->ReplaceAll())
            heard.push_back(std::string("all:") + LPCTSTR(notifier->GetReplaceString()));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

const UINT WM_FINDREPLACE = ::RegisterWindowMessage(FINDMSGSTRING);

BEGIN_MESSAGE_MAP(CFindOwner, CWnd)
    ON_REGISTERED_MESSAGE(WM_FINDREPLACE, OnFindReplace)
END_MESSAGE_MAP()

// Modeless: shown at once, it reports Find Next and its closing to the
// owner, and the object goes with its window.
TEST_F(CommonDialogsTest, FindReplaceDialogTellsItsOwner)
{
    CFindOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300,
                               200, nullptr, nullptr));
    auto* find = new CFindReplaceDialog;
    ASSERT_TRUE(find->Create(TRUE, "orders", nullptr, FR_DOWN | FR_MATCHCASE, &owner));
    EXPECT_TRUE(find->IsWindowVisible());
    EXPECT_EQ(CWnd::FromHandlePermanent(find->m_hWnd), find);
    HWND hFind = find->m_hWnd;

    find->SendMessage(WM_COMMAND, IDOK);  // Find Next
    EXPECT_EQ(owner.notifier, find);
    // Esc through the thread's loop: the dialog's own PreTranslateMessage
    // hands it to the dialog manager.
    ::SetFocus(::GetDlgItem(hFind, edt1));
    win::testing::inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(::IsWindow(hFind));
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"next:orders:case:down", "closing"}));

    auto* replace = new CFindReplaceDialog;
    ASSERT_TRUE(replace->Create(FALSE, "old", "new", FR_DOWN, &owner));
    replace->SendMessage(WM_COMMAND, psh2);  // Replace All
    replace->DestroyWindow();
    EXPECT_EQ(owner.heard.back(), "all:new");
    owner.DestroyWindow();
}

} // namespace
