// Printing from a view: the order of the view's printing calls, the pages
// written to a PDF file, a job of unknown length, a cancelled print dialog,
// and the print preview showing the pages the printer would print.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

#include "testsupport/TestSupport.h"
#include "win/Responder.h"

#include <cstring>
#include <fstream>

using namespace mfctest;

namespace {

using Log = std::vector<std::string>;

int PdfPages(const std::string& pdf)
{
    int n = 0;
    for (const char* end : {"\n", "\r", " "}) {
        const std::string what = std::string("/Type /Page") + end;
        for (size_t at = pdf.find(what); at != std::string::npos; at = pdf.find(what, at + 1))
            ++n;
    }
    return n;
}

// The application's printer: the PDF printer writing to `output`.
void SelectPdfPrinter(const std::string& output)
{
    const char device[] = "PDF file";
    SIZE_T size = sizeof(DEVNAMES) + 1 + sizeof device + output.size() + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* dn = static_cast<DEVNAMES*>(::GlobalLock(h));
    char* base = reinterpret_cast<char*>(dn);
    dn->wDriverOffset = WORD(sizeof(DEVNAMES));
    dn->wDeviceOffset = WORD(dn->wDriverOffset + 1);
    std::memcpy(base + dn->wDeviceOffset, device, sizeof device);
    dn->wOutputOffset = WORD(dn->wDeviceOffset + sizeof device);
    std::memcpy(base + dn->wOutputOffset, output.c_str(), output.size() + 1);
    ::GlobalUnlock(h);
    AfxGetApp()->SelectPrinter(h, nullptr, TRUE);
}

const COLORREF kPageColours[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 160, 0)};

// A view of `pages` pages (0: of unknown length, ending after `lastPage`);
// each page is filled with a colour of its own, so that a screen shows
// which page it is.
class CPagesView : public CView {
    DECLARE_DYNCREATE(CPagesView)
public:
    static Log* log;
    static UINT pages;
    static UINT lastPage;
    static bool ownPrepareDC;  // false: the framework's OnPrepareDC decides

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        Add("prepare-printing");
        if (pages)
            pInfo->SetMaxPage(pages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { Add("begin"); }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        if (pInfo && !pages && ownPrepareDC)
            pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= lastPage;
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        Add("page " + std::to_string(pInfo->m_nCurPage));
        // The whole printable area, whatever the device.
        EXPECT_GT(pInfo->m_rectDraw.Width(), 1000);
        EXPECT_GT(pInfo->m_rectDraw.Height(), 1000);
        pDC->FillSolidRect(&pInfo->m_rectDraw, kPageColours[(pInfo->m_nCurPage - 1) % 3]);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { Add("end"); }

private:
    void Add(const std::string& what)
    {
        if (log)
            log->push_back(what);
    }
};
IMPLEMENT_DYNCREATE(CPagesView, CView)
Log* CPagesView::log = nullptr;
UINT CPagesView::pages = 3;
UINT CPagesView::lastPage = 0;
bool CPagesView::ownPrepareDC = true;

class CPagesDoc : public CDocument {
    DECLARE_DYNCREATE(CPagesDoc)
};
IMPLEMENT_DYNCREATE(CPagesDoc, CDocument)

class Printing : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        CPagesView::log = &log;
        CPagesView::pages = 3;
        CPagesView::ownPrepareDC = true;
        tmpl = new CSingleDocTemplate(IDR_TESTFRAME, RUNTIME_CLASS(CPagesDoc), RUNTIME_CLASS(CFrameWnd),
                                      RUNTIME_CLASS(CPagesView));
        ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
        frame = static_cast<CFrameWnd*>(App().m_pMainWnd);
        frame->MoveWindow(0, 0, 640, 600);
        view = frame->GetActiveView();
        output = dir.path() + "/pages.pdf";
        SelectPdfPrinter(output);
        Pump();
    }
    void TearDown() override
    {
        tmpl->CloseAllDocuments(TRUE);
        delete tmpl;
        AfxGetApp()->SelectPrinter(nullptr, nullptr, TRUE);
        CPagesView::log = nullptr;
        MfcTest::TearDown();
    }
    void Command(UINT id)
    {
        view->SendMessage(WM_COMMAND, id);
        Pump();
    }

    testsupport::TempDir dir;
    std::string output;
    CSingleDocTemplate* tmpl = nullptr;
    CFrameWnd* frame = nullptr;
    CView* view = nullptr;
};

TEST_F(Printing, DirectPrintWritesEveryPageToThePrintersFile)
{
    Command(ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(log, (Log{"prepare-printing", "begin", "page 1", "page 2", "page 3", "end"}));
    const std::string pdf = testsupport::readFile(output);
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(PdfPages(pdf), 3);
    // The program was waiting meanwhile, and is back.
    EXPECT_TRUE(frame->IsWindowEnabled());
}

TEST_F(Printing, JobOfUnknownLengthEndsWhereTheViewSays)
{
    struct Case {
        UINT lastPage;
        bool ownPrepareDC;
        Log log;
    } cases[] = {
        // The view decides in OnPrepareDC.
        {2, true, {"prepare-printing", "begin", "page 1", "page 2", "end"}},
        // Left to the framework, such a document prints one page.
        {5, false, {"prepare-printing", "begin", "page 1", "end"}},
    };
    for (const Case& c : cases) {
        log.clear();
        CPagesView::pages = 0;
        CPagesView::lastPage = c.lastPage;
        CPagesView::ownPrepareDC = c.ownPrepareDC;
        Command(ID_FILE_PRINT_DIRECT);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(PdfPages(testsupport::readFile(output)), int(c.log.size()) - 3);
    }
}

TEST_F(Printing, CancelledPrintDialogPrintsNothing)
{
    win::testing::Responder answers;
    answers.press(IDCANCEL).expecting("PrintDlg");
    Command(ID_FILE_PRINT);
    EXPECT_EQ(log, (Log{"prepare-printing"}));
    EXPECT_FALSE(std::ifstream(output).good());
}

// The preview is a frame of its own over the view's: it shows the pages
// as the printer prints them, one or two at a time, and gives the view's
// frame back when it closes.
TEST_F(Printing, PreviewShowsThePagesAndGivesTheFrameBack)
{
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = DYNAMIC_DOWNCAST(CPrintPreviewFrame, CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPrintView(), view);
    EXPECT_EQ(preview->GetPageCount(), 3u);
    EXPECT_FALSE(frame->IsWindowEnabled());
    EXPECT_EQ(log, (Log{"prepare-printing", "begin", "page 1"}));

    CRect client;
    preview->GetClientRect(&client);
    auto pixel = [&](int x, int y) { return win::testing::window_pixel(preview->m_hWnd, {x, y}); };
    const int midY = client.Height() / 2;

    struct Step {
        UINT command;  // 0: none
        UINT page;
        UINT shown;
        std::vector<COLORREF> colours;  // at the middle of each page shown
    } steps[] = {
        {0, 1, 1, {kPageColours[0]}},
        {ID_PREVIEW_NEXT, 2, 1, {kPageColours[1]}},
        {ID_PREVIEW_NUMPAGE, 2, 2, {kPageColours[1], kPageColours[2]}},
        {ID_PREVIEW_NEXT, 2, 2, {kPageColours[1], kPageColours[2]}},  // the last pair already
        {ID_PREVIEW_PREV, 1, 2, {kPageColours[0], kPageColours[1]}},
        {ID_PREVIEW_PREV, 1, 2, {kPageColours[0], kPageColours[1]}},  // the first already
        {ID_PREVIEW_NUMPAGE, 1, 1, {kPageColours[0]}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "command " << s.command << " to page " << s.page);
        if (s.command)
            preview->SendMessage(WM_COMMAND, s.command);
        preview->UpdateWindow();
        Pump();
        EXPECT_EQ(preview->GetCurrentPage(), s.page);
        EXPECT_EQ(preview->GetPagesShown(), s.shown);
        if (s.colours.size() == 1) {
            EXPECT_EQ(pixel(client.Width() / 2, midY), s.colours[0]);
        } else {
            EXPECT_EQ(pixel(client.Width() / 4, midY), s.colours[0]);
            EXPECT_EQ(pixel(client.Width() * 3 / 4, midY), s.colours[1]);
        }
    }
    // Outside the pages: the workspace.
    EXPECT_EQ(pixel(2, 2), ::GetSysColor(COLOR_APPWORKSPACE));

    HWND hPreview = preview->m_hWnd;
    preview->SendMessage(WM_COMMAND, ID_PREVIEW_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(log.back(), "end");
}

TEST_F(Printing, ClosingTheFrameWhilePreviewingClosesThePreviewOnly)
{
    Command(ID_FILE_PRINT_PREVIEW);
    auto* preview = DYNAMIC_DOWNCAST(CPrintPreviewFrame, CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(preview, nullptr);
    HWND hPreview = preview->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(log.back(), "end");
}

} // namespace
