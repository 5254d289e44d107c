// The notes' dialogs: the page settings (data exchange and validation, a
// failed check keeping the dialog open on the failing control), the
// new-notes wizard (a page skipped both ways, Finish), and the modeless
// property sheet (open beside the frame, Apply Now, OK).
#include "NotesHarness.h"

#include "NotesProperties.h"

using namespace notestest;
using win::testing::Responder;

namespace {

std::string ItemText(HWND dlg, int id)
{
    char text[256] = {};
    ::GetDlgItemText(dlg, id, text, sizeof text);
    return text;
}

// Replaces a field's text as a user tabbing into it and typing.
void Retype(HWND dlg, int id, const std::string& text)
{
    inject::then([dlg, id] { ::SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(::GetDlgItem(dlg, id)), TRUE); });
    inject::type(text);
}

void ClickItem(HWND dlg, int id)
{
    inject::click(::GetDlgItem(dlg, id), {4, 4});
}

CPropertySheet* SheetOf(HWND hwnd)
{
    return dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(hwnd));
}

bool Shown(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    return item && ::IsWindowVisible(item);
}

bool Enabled(HWND dlg, int id)
{
    HWND item = ::GetDlgItem(dlg, id);
    return item && ::IsWindowEnabled(item);
}

} // namespace

TEST_F(NotesTest, PageSettingsStayOpenOnAValueOutOfRangeAndCloseOnAGoodOne)
{
    HWND focusAfterFailure = nullptr, linesField = nullptr;
    DWORD selectionAfterFailure = 0;
    std::string shownHeading;
    Responder answers;
    answers.drive([&](HWND dlg) {
        shownHeading = ItemText(dlg, IDC_HEADING);
        linesField = ::GetDlgItem(dlg, IDC_LINES_PER_PAGE);
        Snapshot("notes-page-settings.png");
        Retype(dlg, IDC_HEADING, "Weekly plan");
        Retype(dlg, IDC_LINES_PER_PAGE, "99");
        inject::chord({VK_MENU}, 'N');  // Number the lines
        inject::chord({VK_MENU}, 'I');  // the ink list
        inject::type("R");              // Red
        inject::key(VK_RETURN);
    });
    answers.press(IDOK).expecting("Please enter an integer between 1 and 50.");
    answers.drive([&](HWND dlg) {
        focusAfterFailure = ::GetFocus();
        selectionAfterFailure = DWORD(::SendMessage(focusAfterFailure, EM_GETSEL, 0, 0));
        inject::type("12");  // over the selected text
        inject::key(VK_RETURN);
    });
    inject::key(VK_F7);  // the accelerator of Tools, Page Settings
    Settle();

    // One dialog (that took two answers) and the message box between them.
    ASSERT_EQ(answers.records().size(), 2u);
    EXPECT_EQ(answers.records()[0].kind, win::testing::ModalRecord::Dialog);
    EXPECT_EQ(answers.records()[0].caption, "Page Settings");
    EXPECT_EQ(answers.records()[0].result, IDOK);
    EXPECT_EQ(answers.records()[1].kind, win::testing::ModalRecord::MessageBox);
    EXPECT_EQ(shownHeading, "Notes") << "the dialog starts from the document";
    EXPECT_EQ(focusAfterFailure, linesField) << "the failing control has the focus";
    EXPECT_EQ(selectionAfterFailure, DWORD(MAKELONG(0, 2))) << "its text selected, ready to be typed over";

    const NotesLayout& layout = Doc()->Layout();
    EXPECT_EQ(layout.heading, "Weekly plan");
    EXPECT_EQ(layout.linesPerPage, 12);
    EXPECT_TRUE(layout.numbered);
    EXPECT_STREQ(NotesInkName(layout.ink), "Red");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(NotesTest, PageSettingsCancelledLeaveTheDocumentAlone)
{
    Responder answers;
    answers.drive([](HWND dlg) {
        Retype(dlg, IDC_LINES_PER_PAGE, "abc");
        inject::key(VK_ESCAPE);  // nothing is read or checked
    });
    Command(ID_TOOLS_PAGE_SETTINGS);
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].result, IDCANCEL);
    EXPECT_TRUE(Doc()->Layout() == NotesLayout{"Notes"});
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(NotesTest, TheWizardSkipsTheLayoutPageBothWaysAndFinishes)
{
    struct Step {
        int page;
        bool back, next, finish;
    };
    std::vector<Step> steps;
    auto record = [&](HWND wiz) {
        steps.push_back({SheetOf(wiz)->GetActiveIndex(), Enabled(wiz, ID_WIZBACK) && Shown(wiz, ID_WIZBACK),
                         Shown(wiz, ID_WIZNEXT) && Enabled(wiz, ID_WIZNEXT), Shown(wiz, ID_WIZFINISH)});
    };
    auto page = [](HWND wiz) { return SheetOf(wiz)->GetActivePage()->m_hWnd; };
    std::string summary;
    Responder answers;
    answers.drive([&](HWND wiz) {
        record(wiz);
        Snapshot("notes-wizard.png");
        Retype(page(wiz), IDC_WIZARD_HEADING, "Trip");
        ClickItem(page(wiz), IDC_WIZARD_STANDARD);
    });
    answers.press(ID_WIZNEXT);  // past Layout, to Ready
    answers.drive([&](HWND wiz) {
        record(wiz);
        summary = ItemText(page(wiz), IDC_WIZARD_SUMMARY);
    });
    answers.press(ID_WIZBACK);  // past Layout, to Title
    answers.drive([&](HWND wiz) {
        record(wiz);
        ClickItem(page(wiz), IDC_WIZARD_STANDARD);  // a layout of the user's after all
    });
    answers.press(ID_WIZNEXT);
    answers.drive([&](HWND wiz) {
        record(wiz);
        Retype(page(wiz), IDC_WIZARD_LINES, "12");
    });
    answers.press(ID_WIZNEXT);
    answers.drive(record);
    answers.press(ID_WIZFINISH);
    Command(ID_TOOLS_WIZARD);

    ASSERT_EQ(steps.size(), 5u);
    std::vector<int> pages;
    for (const Step& s : steps)
        pages.push_back(s.page);
    EXPECT_EQ(pages, (std::vector<int>{0, 2, 0, 1, 2}));
    EXPECT_FALSE(steps[0].back) << "no way back from the first page";
    EXPECT_TRUE(steps[0].next);
    EXPECT_TRUE(steps[1].back);
    EXPECT_TRUE(steps[1].finish) << "the last page offers Finish";
    EXPECT_FALSE(steps[1].next);
    EXPECT_FALSE(steps[3].finish);
    EXPECT_EQ(summary, "Heading: Trip\nLines per page: 20 (the standard layout)");

    ASSERT_FALSE(answers.records().empty());
    EXPECT_EQ(answers.records()[0].result, ID_WIZFINISH);
    EXPECT_EQ(answers.records()[0].caption, "New Notes");
    EXPECT_EQ(Doc()->Layout().heading, "Trip");
    EXPECT_EQ(Doc()->Layout().linesPerPage, 12);
}

TEST_F(NotesTest, ThePropertiesStayOpenBesideTheFrameApplyAndClose)
{
    Command(ID_TOOLS_PROPERTIES);
    CNotesProperties* sheet = frame->m_pProperties;
    ASSERT_NE(sheet, nullptr);
    HWND hSheet = sheet->m_hWnd;
    EXPECT_TRUE(sheet->IsWindowVisible());
    EXPECT_TRUE(frame->IsWindowEnabled()) << "modeless: the frame goes on working";
    EXPECT_EQ(::GetWindow(hSheet, GW_OWNER), frame->m_hWnd);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    EXPECT_TRUE(Shown(hSheet, ID_APPLY_NOW));
    EXPECT_FALSE(Enabled(hSheet, ID_APPLY_NOW)) << "nothing to apply yet";

    // The heading changed: Apply Now gives it to the document, the sheet stays.
    HWND textPage = sheet->GetActivePage()->m_hWnd;
    Retype(textPage, IDC_PROPERTIES_HEADING, "Shared");
    Settle();
    EXPECT_TRUE(Enabled(hSheet, ID_APPLY_NOW));
    Snapshot("notes-properties.png");
    ClickItem(hSheet, ID_APPLY_NOW);
    Settle();
    EXPECT_EQ(Doc()->Layout().heading, "Shared");
    EXPECT_TRUE(::IsWindow(hSheet));
    EXPECT_FALSE(Enabled(hSheet, ID_APPLY_NOW));

    // The command again brings the same sheet forward.
    Command(ID_TOOLS_PROPERTIES);
    EXPECT_EQ(frame->m_pProperties, sheet);

    // The ink on the second page; OK applies it and closes the sheet.
    ASSERT_TRUE(sheet->SetActivePage(1));
    HWND inkPage = sheet->GetActivePage()->m_hWnd;
    inject::then([inkPage] { ::SetFocus(::GetDlgItem(inkPage, IDC_PROPERTIES_INK)); });
    inject::type("B");  // Blue
    Settle();
    ClickItem(hSheet, IDOK);
    Settle();
    EXPECT_STREQ(NotesInkName(Doc()->Layout().ink), "Blue");
    EXPECT_EQ(Doc()->Layout().heading, "Shared");
    EXPECT_FALSE(::IsWindow(hSheet));
    EXPECT_EQ(frame->m_pProperties, nullptr) << "the sheet is gone with its window";
}
