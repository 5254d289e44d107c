// GetOpenFileName and GetSaveFileName answered by the responder through
// their own controls: filters, folders, default extensions, the prompts the
// flags ask for, multiple selection, the hook, and the buffers.
#include "DialogFixture.h"

#include "testsupport/TestSupport.h"
#include "win/CommonDialogIds.h"
#include "win/CommonDialogs.h"
#include "win/Controls.h"
#include "win/Responder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <filesystem>

#include <unistd.h>

using namespace dlgtest;
using win::testing::Responder;
namespace inject = win::testing::inject;

namespace {

std::vector<std::string> ListItems(HWND dlg)
{
    HWND list = GetDlgItem(dlg, lst1);
    std::vector<std::string> out;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.push_back(text);
    }
    return out;
}

std::string ItemText(HWND dlg, int id)
{
    char text[512] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

// Replaces the file name field's text, as a user selecting it and typing.
void TypeName(HWND dlg, const std::string& name)
{
    // In turn with the input before it, as a user would click into the field.
    inject::then([dlg] { SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, edt1)), TRUE); });
    inject::type(name);
    inject::key(VK_RETURN);
}

class FileDialogTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        for (const char* f : {"alpha.sql", "beta.txt", "Gamma.SQL", ".hidden", "sub/inner.sql", "Zeta/readme", ".cache/x"}) {
            std::filesystem::path p = std::filesystem::path(dir.path()) / f;
            std::filesystem::create_directories(p.parent_path());
            std::ofstream(p) << "x";
        }
        std::memset(file, 0, sizeof file);
        ofn = OPENFILENAME{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrFileTitle = title;
        ofn.nMaxFileTitle = sizeof title;
        ofn.lpstrInitialDir = dir.path().c_str();
        ofn.lpstrFilter = "SQL Files (*.sql)|*.sql|Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
        ofn.Flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    }

    testsupport::TempDir dir;
    char file[512];
    char title[64];
    OPENFILENAME ofn{};
};

} // namespace

TEST_F(FileDialogTest, OpenListsTheFilteredFolderAndAnswersTheChosenFile)
{
    Responder answers;
    std::vector<std::string> items;
    std::string caption, lookIn;
    answers.drive([&](HWND dlg) {
        items = ListItems(dlg);
        char text[64];
        GetWindowText(dlg, text, sizeof text);
        caption = text;
        lookIn = ItemText(dlg, cmb2);
        win::testing::save_window_png(dlg, "filedialog-open.png");
        TypeName(dlg, "alpha.sql");
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // Folders first, then the files of the filter without regard to case;
    // names starting with a dot stay hidden.
    EXPECT_EQ(items, (std::vector<std::string>{"sub", "Zeta", "alpha.sql", "Gamma.SQL"}));
    EXPECT_EQ(caption, "Open");
    EXPECT_EQ(lookIn, dir.path());
    std::string expected = dir.file("alpha.sql");
    EXPECT_EQ(std::string(file), expected);
    EXPECT_EQ(ofn.nFileOffset, expected.size() - 9);
    EXPECT_EQ(ofn.nFileExtension, expected.size() - 3);
    EXPECT_STREQ(title, "alpha.sql");
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].kind, win::testing::ModalRecord::CommonDialog);
    EXPECT_EQ(answers.records()[0].name, "GetOpenFileName");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, TheRawFilterFormAndTheTypeListChooseWhatIsShown)
{
    ofn.lpstrFilter = "SQL Files\0*.sql\0Text and SQL\0*.txt;*.SQL\0";
    ofn.nFilterIndex = 2;
    ofn.Flags |= OFN_FORCESHOWHIDDEN;
    Responder answers;
    std::vector<std::string> second, first;
    answers.drive([&](HWND dlg) {
        second = ListItems(dlg);
        // The type list by the keyboard: its label's mnemonic, then Up.
        inject::chord({VK_MENU}, 'T');
        inject::key(VK_UP);
    });
    answers.drive([&](HWND dlg) {
        first = ListItems(dlg);
        EndDialog(dlg, IDCANCEL);
    });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no failure";
    EXPECT_EQ(second, (std::vector<std::string>{".cache", "sub", "Zeta", "alpha.sql", "beta.txt", "Gamma.SQL"}));
    EXPECT_EQ(first, (std::vector<std::string>{".cache", "sub", "Zeta", "alpha.sql", "Gamma.SQL"}));
}

TEST_F(FileDialogTest, TypedFoldersArePatternsAreEnteredAndTheDefaultExtensionIsAdded)
{
    ofn.lpstrDefExt = "sql";
    Responder answers;
    std::vector<std::string> inSub, narrowed, back;
    answers.drive([&](HWND dlg) { TypeName(dlg, "sub"); });
    answers.drive([&](HWND dlg) {
        inSub = ListItems(dlg);
        EXPECT_EQ(ItemText(dlg, edt1), "") << "a folder typed is entered, not answered";
        inject::chord({VK_MENU}, 'U');  // Up
    });
    answers.drive([&](HWND dlg) { TypeName(dlg, "*a.*"); });
    answers.drive([&](HWND dlg) {
        narrowed = ListItems(dlg);
        TypeName(dlg, "sub/inner");
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(inSub, (std::vector<std::string>{"inner.sql"}));
    EXPECT_EQ(narrowed, (std::vector<std::string>{"sub", "Zeta", "alpha.sql", "beta.txt", "Gamma.SQL"}));
    EXPECT_EQ(std::string(file), dir.file("sub/inner.sql"));
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndAddsTheFiltersExtension)
{
    ofn.lpstrFilter = "Text Files (*.txt)|*.txt|";
    ofn.lpstrDefExt = "*.txt";  // the form callers pass it in, too
    ofn.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "beta"); });
    answers.press(IDNO).expecting("already exists");
    answers.drive([](HWND dlg) { TypeName(dlg, "new"); });
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(std::string(file), dir.file("new.txt"));
    EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[0].name, "GetSaveFileName");
    EXPECT_EQ(answers.records()[0].caption, "Save As");
    EXPECT_EQ(answers.records()[1].text, "beta.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(answers.records()[1].caption, "Save As");
}

TEST_F(FileDialogTest, MissingFilesAndFoldersAreRefusedAsTheFlagsAsk)
{
    ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "missing.sql"); });
    answers.press(IDOK).expecting("File not found");
    answers.drive([](HWND dlg) { TypeName(dlg, "nowhere/x.sql"); });
    answers.press(IDOK).expecting("The path does not exist");
    answers.press_escape();
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(answers.records().size(), 3u);
    EXPECT_EQ(file[0], 0) << "the caller's buffer is left alone";
}

TEST_F(FileDialogTest, TheReadOnlyBoxShowsAndAnswersThroughItsFlag)
{
    struct Case {
        const char* what;
        DWORD flags;
        bool shown;     // the box is there
        bool checked;   // as it opens
        bool click;     // the user toggles it
        bool readOnly;  // OFN_READONLY in the answer
    } cases[] = {
        {"hidden", OFN_HIDEREADONLY | OFN_READONLY, false, false, false, false},
        {"shown, left unchecked", 0, true, false, false, false},
        {"shown, checked by the user", 0, true, false, true, true},
        {"shown checked, left so", OFN_READONLY, true, true, false, true},
        {"shown checked, unchecked by the user", OFN_READONLY, true, true, true, false},
    };
    for (const Case& c : cases) {
        ofn.Flags = OFN_NOCHANGEDIR | c.flags;
        Responder answers;
        bool shown = false, checked = false;
        answers.drive([&](HWND dlg) {
            HWND box = GetDlgItem(dlg, chx1);
            shown = box && IsWindowVisible(box);
            checked = IsDlgButtonChecked(dlg, chx1) == BST_CHECKED;
            if (c.click)
                SendMessage(box, BM_CLICK, 0, 0);
            TypeName(dlg, "alpha.sql");
        });
        ASSERT_TRUE(GetOpenFileName(&ofn)) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(checked, c.checked) << c.what;
        EXPECT_EQ((ofn.Flags & OFN_READONLY) != 0, c.readOnly) << c.what;
    }
}

TEST_F(FileDialogTest, CreatePromptAsksBeforeOpeningAFileThatIsNotThere)
{
    ofn.Flags |= OFN_CREATEPROMPT;
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "new.sql"); });
    answers.press(IDNO).expecting("Do you want to create it?");
    answers.drive([](HWND dlg) { TypeName(dlg, "newer.sql"); });
    answers.press(IDYES).expecting("newer.sql");
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(std::string(file), dir.file("newer.sql"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("newer.sql"))) << "the dialog only names it";
    // An existing file needs no question.
    answers.drive([](HWND dlg) { TypeName(dlg, "alpha.sql"); });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(answers.records().size(), 4u) << "two dialogs and the two questions of the first";
}

TEST_F(FileDialogTest, SeveralFilesChosenWithCtrlComeBackNulSeparated)
{
    ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    ofn.nFilterIndex = 3;
    Responder answers;
    std::string typed;
    answers.drive([&](HWND dlg) {
        HWND list = GetDlgItem(dlg, lst1);
        auto centre = [&](int index) {
            RECT r;
            SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
            return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        };
        // sub, Zeta, alpha.sql, beta.txt, Gamma.SQL
        inject::click(list, centre(2));
        inject::key_down(VK_CONTROL);
        inject::click(list, centre(4));
        inject::key_up(VK_CONTROL);
    });
    answers.drive([&](HWND dlg) {
        typed = ItemText(dlg, edt1);
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(typed, "\"alpha.sql\" \"Gamma.SQL\"");
    std::string expected = dir.path() + std::string("\0alpha.sql\0Gamma.SQL\0\0", 22);
    EXPECT_EQ(std::string(file, expected.size()), expected);
    EXPECT_EQ(ofn.nFileOffset, dir.path().size() + 1);
}

TEST_F(FileDialogTest, ABufferTooSmallFailsWithTheSizeNeeded)
{
    ofn.nMaxFile = 8;
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "alpha.sql"); });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
    WORD needed;
    std::memcpy(&needed, file, 2);
    EXPECT_EQ(needed, dir.file("alpha.sql").size() + 1);
}

TEST_F(FileDialogTest, TheHookSeesTheDialogAndMayRefuseTheFile)
{
    static std::vector<UINT> codes;
    static LPARAM initParam;
    static int refusals;
    codes.clear();
    initParam = 0;
    refusals = 1;
    ofn.Flags |= OFN_ENABLEHOOK | OFN_EXPLORER;
    ofn.lpfnHook = [](HWND dlg, UINT msg, WPARAM, LPARAM lParam) -> UINT_PTR {
        if (msg == WM_INITDIALOG)
            initParam = lParam;
        if (msg != WM_NOTIFY)
            return 0;
        UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        codes.push_back(code);
        if (code == CDN_FILEOK && refusals-- > 0) {
            SetWindowLongPtr(dlg, DWLP_MSGRESULT, 1);
            return 1;
        }
        return 0;
    };
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "alpha.sql"); });
    answers.drive([](HWND dlg) { TypeName(dlg, "Gamma.SQL"); });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_EQ(initParam, reinterpret_cast<LPARAM>(&ofn));
    EXPECT_EQ(std::string(file), dir.file("Gamma.SQL"));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), UINT(CDN_INITDONE)) << "after the hook's WM_INITDIALOG";
    EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(CDN_INITDONE)), 1);
    EXPECT_GE(std::count(codes.begin(), codes.end(), UINT(CDN_FOLDERCHANGE)), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), UINT(CDN_FILEOK)), 2);
}

TEST_F(FileDialogTest, TheCurrentFolderFollowsTheChoiceUnlessNoChangeDir)
{
    std::string before = std::filesystem::current_path().string();
    ofn.Flags &= ~OFN_NOCHANGEDIR;
    Responder answers;
    answers.drive([](HWND dlg) { TypeName(dlg, "sub/inner.sql"); });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    std::string after = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_EQ(after, dir.file("sub"));
}

TEST_F(FileDialogTest, CallsThatCannotRunFailWithTheirCode)
{
    Responder answers;
    ofn.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400;  // the older size is fine
    ofn.Flags |= OFN_ENABLEHOOK;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_NOHOOK));
    EXPECT_TRUE(answers.records().empty());

    char buffer[16];
    EXPECT_EQ(GetFileTitle("/tmp/report.sql", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "report.sql");
    EXPECT_EQ(GetFileTitle("/tmp/report.sql", buffer, 4), 11);
}
