// CHtmlView: pages from the program's HTML resources with their style sheet
// and images, files, memory, the navigation events and their order, links
// by mouse and keyboard, selection and copy, history, and printing.
#include "MfcTest.h"

#include "testsupport/TestSupport.h"
#include "win/ClipboardTesting.h"
#include "win/HtmlRender.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace mfctest;
namespace inject = win::testing::inject;

namespace {

// Records the events; cancels what a test says, loads a pending page from
// memory on completion as the object pages do.
class CRecordingHtmlView : public CHtmlView {
public:
    std::vector<std::string>* events = nullptr;
    std::string cancelContaining;
    std::string pending;

    void OnBeforeNavigate2(LPCTSTR url, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* cancel) override
    {
        events->push_back(std::string("before ") + url);
        if (!cancelContaining.empty() && std::string(url).find(cancelContaining) != std::string::npos)
            *cancel = TRUE;
    }
    void OnNavigateComplete2(LPCTSTR url) override { events->push_back(std::string("navigated ") + url); }
    void OnDocumentComplete(LPCTSTR url) override
    {
        events->push_back(std::string("complete ") + url);
        if (!pending.empty()) {
            LoadHtmlFromMemory(pending.c_str());
            pending.clear();
        }
    }
};

class HtmlViews : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        frame->MoveWindow(0, 0, 700, 500);
        view = new CRecordingHtmlView;
        view->events = &events;
        CRect rc;
        frame->GetClientRect(&rc);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, frame, AFX_IDW_PANE_FIRST, nullptr));
        Pump();
    }
    // The client point of link `i`, in the middle of its first line's start.
    POINT linkPoint(int i)
    {
        const RECT r = view->Renderer().linkRect(i);
        const CPoint s = view->GetScrollPos();
        return {r.left + 6 - s.x, (r.top + r.bottom) / 2 - s.y};
    }
    bool shows(COLORREF color)
    {
        CRect rc;
        view->GetClientRect(&rc);
        for (int y = 0; y < rc.bottom; y += 1)
            for (int x = 0; x < rc.right; x += 1)
                if (win::testing::window_pixel(view->m_hWnd, {x, y}) == color)
                    return true;
        return false;
    }

    CRecordingHtmlView* view = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(HtmlViews, ShowsAResourcePageWithItsStyleSheetAndImages)
{
    const std::string url = "res://htmlviewtests/page.htm";
    view->Navigate2(url.c_str());
    EXPECT_EQ(events, Events{"before " + url}) << "completion comes after Navigate2 returns";
    Pump();
    EXPECT_EQ(events, (Events{"before " + url, "navigated " + url, "complete " + url}));
    EXPECT_EQ(view->GetLocationURL(), url.c_str());
    EXPECT_EQ(view->GetLocationName(), "Tables of shop");
    view->UpdateWindow();
    win::testing::save_window_png(view->m_hWnd, "htmlview-page.png", true);
    EXPECT_TRUE(shows(RGB(0xFF, 0x80, 0x00))) << "the HeaderText class of the style sheet";
    EXPECT_TRUE(shows(RGB(40, 160, 60))) << "the table image, by res: address and by relative name";
    EXPECT_TRUE(shows(RGB(0xFF, 0xFF, 0xF0))) << "the ivory body of the style sheet";
    const std::string text = view->GetPlainText().GetString();
    EXPECT_NE(text.find("order items"), std::string::npos);
    EXPECT_EQ(text.find("SCRIPT RAN"), std::string::npos) << "a page never runs script";
    EXPECT_EQ(text.find("document.write"), std::string::npos);
    EXPECT_EQ(view->Renderer().linkCount(), 2);
}

TEST_F(HtmlViews, ResourceNamesIgnoreCaseAndMissingOnesGiveAnEmptyPage)
{
    view->Navigate2("res://HtmlViewTests/PAGE.HTM");
    Pump();
    EXPECT_NE(std::string(view->GetPlainText().GetString()).find("order items"), std::string::npos);
    view->Navigate2("res://htmlviewtests/nosuch.htm");
    Pump();
    EXPECT_EQ(view->GetPlainText(), "");
    EXPECT_EQ(events.back(), "complete res://htmlviewtests/nosuch.htm");
}

TEST_F(HtmlViews, BeforeNavigateCancelsALinkClickAndOtherLinksNavigate)
{
    view->Navigate2("res://htmlviewtests/page.htm");
    Pump();
    events.clear();
    view->cancelContaining = "DBObject?";
    // The first link: the view cancels it, the page stays.
    inject::click(view->m_hWnd, linkPoint(0));
    Pump();
    EXPECT_EQ(events, Events{"before res://htmlviewtests/DBObject?order items"});
    EXPECT_EQ(view->GetLocationURL(), "res://htmlviewtests/page.htm");
    // The second, relative to the page: it goes on.
    events.clear();
    inject::click(view->m_hWnd, linkPoint(1));
    Pump();
    const std::string second = "res://htmlviewtests/second.htm";
    EXPECT_EQ(events, (Events{"before " + second, "navigated " + second, "complete " + second}));
    EXPECT_EQ(view->GetLocationURL(), second.c_str());
    // Back and forward ask too.
    events.clear();
    view->GoBack();
    Pump();
    EXPECT_EQ(view->GetLocationURL(), "res://htmlviewtests/page.htm");
    view->GoForward();
    Pump();
    EXPECT_EQ(view->GetLocationURL(), second.c_str());
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(HtmlViews, KeyboardFocusesLinksAndEnterFollowsThem)
{
    view->Navigate2("res://htmlviewtests/page.htm");
    Pump();
    view->SetFocus();
    events.clear();
    inject::key(VK_TAB);
    inject::key(VK_TAB);
    Pump();
    EXPECT_EQ(view->Renderer().focusedLink(), 1);
    inject::key(VK_RETURN);
    Pump();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "before res://htmlviewtests/second.htm");
    EXPECT_EQ(view->GetLocationURL(), "res://htmlviewtests/second.htm");
}

TEST_F(HtmlViews, TheHandOverLinksAndSelectionCopied)
{
    view->Navigate2("res://htmlviewtests/page.htm");
    Pump();
    inject::move(view->m_hWnd, linkPoint(1));
    Pump();
    EXPECT_EQ(win::testing::cursor_id(), 32649) << "IDC_HAND";
    inject::move(view->m_hWnd, {650, 450});
    Pump();
    EXPECT_EQ(win::testing::cursor_id(), 32512) << "IDC_ARROW";
    view->SetFocus();
    inject::chord({VK_CONTROL}, 'A');
    inject::chord({VK_CONTROL}, 'C');
    Pump();
    // The desktop's clipboard holds the desktop's line ends.
    const std::string copied = cliptest::DesktopText();
    EXPECT_NE(copied.find("Listing Tables in Database shop\n"), std::string::npos) << copied;
    EXPECT_EQ(copied.find('\r'), std::string::npos) << copied;
    // A drag selects part of the text.
    const POINT from = linkPoint(0);
    inject::drag(view->m_hWnd, {from.x - 3, from.y}, {from.x + 40, from.y});
    Pump();
    EXPECT_TRUE(view->Renderer().hasSelection());
    EXPECT_EQ(view->GetLocationURL(), "res://htmlviewtests/page.htm") << "a drag is no click";
}

TEST_F(HtmlViews, APageFromMemoryAfterBlankAndFromAFile)
{
    EXPECT_FALSE(view->LoadHtmlFromMemory("<p>x</p>")) << "no document yet";
    // As a page that cannot be written to its file: the blank page asked
    // for first, the markup kept for the completion after it.
    view->Navigate2("about:blank");
    view->pending = "<html><body><p>Built in memory</p></body></html>";
    Pump();
    EXPECT_EQ(events, (Events{"before about:blank", "navigated about:blank", "complete about:blank"}));
    EXPECT_EQ(view->GetPlainText(), "Built in memory");
    EXPECT_EQ(view->GetLocationURL(), "about:blank");
    EXPECT_FALSE(view->LoadHtmlFromMemory(""));

    testsupport::TempDir dir;
    {
        std::ofstream(dir.file("tmpdata.html")) << "<html><body><h1>" << win::html::HtmlEscape("<b>&'\"") << "</h1></body></html>";
    }
    view->Navigate2(dir.file("tmpdata.html").c_str());
    Pump();
    EXPECT_EQ(view->GetPlainText(), "<b>&'\"") << "escaped text shows as it was";
    EXPECT_EQ(events.back(), "complete " + dir.file("tmpdata.html"));
}

TEST_F(HtmlViews, PrintsThePageOntoPages)
{
    std::string long_page = "<html><body>";
    for (int i = 0; i < 300; ++i)
        long_page += "<p>Paragraph " + std::to_string(i) + "</p>";
    long_page += "</body></html>";
    view->Navigate2("about:blank");
    Pump();
    ASSERT_TRUE(view->LoadHtmlFromMemory(long_page.c_str()));
    const std::string path = "htmlview-print.pdf";
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, path.c_str(), nullptr, nullptr)));
    CPrintInfo info;
    view->OnBeginPrinting(&dc, &info);
    const UINT pages = info.GetMaxPage();
    EXPECT_GT(pages, 2u);
    DOCINFO di{};
    di.cbSize = sizeof di;
    ASSERT_GT(StartDoc(dc.GetSafeHdc(), &di), 0);
    for (UINT p = 1; p <= pages; ++p) {
        info.m_nCurPage = p;
        StartPage(dc.GetSafeHdc());
        view->OnPrint(&dc, &info);
        EndPage(dc.GetSafeHdc());
    }
    EndDoc(dc.GetSafeHdc());
    dc.DeleteDC();
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string pdf = ss.str();
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(UINT(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator())), pages);
}

TEST_F(HtmlViews, ScrollsByWheelKeysAndBar)
{
    std::string page = "<html><body>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Line " + std::to_string(i) + "</p>";
    page += "</body></html>";
    view->Navigate2("about:blank");
    Pump();
    ASSERT_TRUE(view->LoadHtmlFromMemory(page.c_str()));
    EXPECT_EQ(view->GetScrollPos().y, 0);
    view->SetFocus();
    inject::wheel(view->m_hWnd, {100, 100}, -WHEEL_DELTA);
    Pump();
    EXPECT_GT(view->GetScrollPos().y, 0);
    inject::key(VK_END);
    Pump();
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(view->GetScrollPos().y, view->Renderer().height() - rc.Height());
    EXPECT_EQ(::GetScrollPos(view->m_hWnd, SB_VERT), view->GetScrollPos().y);
    view->SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(view->GetScrollPos().y, 0);
    inject::key(VK_NEXT);
    Pump();
    EXPECT_EQ(view->GetScrollPos().y, rc.Height() - 16);
}

TEST(HtmlAddresses, ResolveAndEscape)
{
    using win::html::ResolveUrl;
    EXPECT_EQ(ResolveUrl("res://Ostrel.EXE/startpage.htm", "Tarnwick.css"), "res://Ostrel.EXE/Tarnwick.css");
    EXPECT_EQ(ResolveUrl("res://Ostrel.EXE/a/b.htm", "/c.gif"), "res://Ostrel.EXE/c.gif");
    EXPECT_EQ(ResolveUrl("/opt/ostrel/WEB/tmpdata.html", "../help/x.htm"), "/opt/ostrel/help/x.htm");
    EXPECT_EQ(ResolveUrl("/opt/ostrel/WEB/tmpdata.html", "res://Ostrel.EXE/db.gif"), "res://Ostrel.EXE/db.gif");
    EXPECT_EQ(ResolveUrl("/a/b.htm", "#top"), "/a/b.htm#top");
    EXPECT_EQ(ResolveUrl("C:\\Ostrel\\WEB\\tmpdata.html", "db.gif"), "C:\\Ostrel\\WEB\\db.gif");
    EXPECT_EQ(win::html::HtmlEscape("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
}

} // namespace
