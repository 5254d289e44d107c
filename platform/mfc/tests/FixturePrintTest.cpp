// The notes printed: File Print through the print dialog to a PDF file,
// page by page as the layout splits the lines, and the print preview.
#include "NotesHarness.h"
#include "testsupport/TestSupport.h"

#include "win/ShellTesting.h"

#include <iterator>
#include <regex>

using namespace notestest;
using win::testing::ProgramRecorder;
using win::testing::Responder;

namespace {

// The pages of a PDF: its page objects (not the page tree, /Type /Pages).
size_t PdfPageCount(const std::string& pdf)
{
    std::regex page("/Type\\s*/Page(?![a-zA-Z])");
    return size_t(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class NotesPrintTest : public NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        // No print queues: the PDF printer is the only one.
        programs.missing("lpstat");
        NotesLayout layout = Doc()->Layout();
        layout.linesPerPage = 3;
        Doc()->SetLayout(layout);
        for (int i = 0; i < 7; ++i)
            Command(ID_EDIT_ADD_LINE);
    }

    CPrintPreviewFrame* Preview() const
    {
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            if (auto* wnd = CWnd::FromHandlePermanent(h); wnd && wnd->IsKindOf(RUNTIME_CLASS(CPrintPreviewFrame)))
                return static_cast<CPrintPreviewFrame*>(wnd);
        return nullptr;
    }

    ProgramRecorder programs;
};

} // namespace

TEST_F(NotesPrintTest, PrintWritesEveryPageToThePdfFileChosenInThePrintDialog)
{
    const std::string pdf = dir.file("notes.pdf");
    std::vector<std::string> printers;
    Responder answers;
    answers.drive([&](HWND dlg) {
        for (LRESULT i = 0, n = ::SendDlgItemMessage(dlg, cmb4, CB_GETCOUNT, 0, 0); i < n; ++i) {
            char name[128] = {};
            ::SendDlgItemMessage(dlg, cmb4, CB_GETLBTEXT, WPARAM(i), LPARAM(name));
            printers.push_back(name);
        }
        inject::chord({VK_MENU}, 'N');  // the printer list: the PDF printer
        inject::type("P");
        inject::then([dlg] { ::SendMessage(dlg, WM_NEXTDLGCTL, WPARAM(::GetDlgItem(dlg, IDC_PRINT_OUTPUT)), TRUE); });
        inject::type(pdf);
        inject::key(VK_RETURN);
    });
    inject::chord({VK_CONTROL}, 'P');
    Settle();
    ASSERT_EQ(answers.records().size(), 1u);
    EXPECT_EQ(answers.records()[0].name, "PrintDlg");
    EXPECT_EQ(printers, (std::vector<std::string>{"PDF file"}));

    std::string bytes = testsupport::readFile(pdf);
    ASSERT_FALSE(bytes.empty()) << pdf << " was not written";
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPageCount(bytes), 3u) << "7 lines, 3 to a page";
    EXPECT_TRUE(frame->IsWindowEnabled()) << "the frame is given back once the job is done";
}

TEST_F(NotesPrintTest, ThePreviewShowsThePagesAndGivesTheFrameBackWhenClosed)
{
    Command(ID_FILE_PRINT_PREVIEW);
    CPrintPreviewFrame* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPrintView(), View());
    EXPECT_EQ(preview->GetPageCount(), 3u);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    EXPECT_FALSE(frame->IsWindowEnabled()) << "the frame waits while its preview is open";

    // The page is drawn: white paper with the notes' ink on it.
    Snapshot("notes-preview.png");
    CRect client;
    preview->GetClientRect(&client);
    int white = 0, ink = 0;
    for (int y = client.top; y < client.bottom; y += 2)
        for (int x = client.left; x < client.right; x += 2) {
            COLORREF c = win::testing::window_pixel(preview->m_hWnd, {x, y});
            white += c == RGB(255, 255, 255);
            ink += GetRValue(c) < 96 && GetGValue(c) < 96 && GetBValue(c) < 96;
        }
    EXPECT_GT(white, 1000) << "no page in the preview";
    EXPECT_GT(ink, 20) << "nothing drawn on the page";

    preview->SendMessage(WM_COMMAND, ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    preview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    Settle();
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_TRUE(frame->IsWindowEnabled());
}
