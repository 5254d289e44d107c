// CScrollView: scroll bars for a document larger than the view, the steps
// of lines, pages and the wheel, and the drawing moved with the position.
#include "FrameworkTestIds.h"
#include "MfcTest.h"

using namespace mfctest;

namespace {

// A document of 2000 x 1500 pixels with a mark at (1000, 800).
class CBigView : public CScrollView {
    DECLARE_DYNCREATE(CBigView)
public:
    void OnInitialUpdate() override
    {
        SetScrollSizes(MM_TEXT, CSize(2000, 1500), CSize(300, 200), CSize(10, 20));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(1000, 800, 20, 20, RGB(200, 0, 0)); }
};
IMPLEMENT_DYNCREATE(CBigView, CScrollView)

class CBigDoc : public CDocument {
    DECLARE_DYNCREATE(CBigDoc)
};
IMPLEMENT_DYNCREATE(CBigDoc, CDocument)

class ScrollViews : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        tmpl = new CSingleDocTemplate(IDR_TESTBARE, RUNTIME_CLASS(CBigDoc), RUNTIME_CLASS(CFrameWnd),
                                      RUNTIME_CLASS(CBigView));
        ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
        auto* frame = static_cast<CFrameWnd*>(App().m_pMainWnd);
        frame->MoveWindow(0, 0, 500, 400);
        view = static_cast<CBigView*>(frame->GetActiveView());
        Pump();
    }
    void TearDown() override
    {
        tmpl->CloseAllDocuments(TRUE);
        delete tmpl;
        MfcTest::TearDown();
    }
    CSingleDocTemplate* tmpl = nullptr;
    CBigView* view = nullptr;
};

TEST_F(ScrollViews, StepsOfLinesPagesAndTheWheelStopAtTheEnds)
{
    BOOL horz = FALSE, vert = FALSE;
    view->CheckScrollBars(horz, vert);
    EXPECT_TRUE(horz && vert);
    CRect client;
    view->GetClientRect(&client);
    const CPoint last(2000 - client.Width(), 1500 - client.Height());

    struct Step {
        UINT message;
        UINT code;  // SB_ code; the wheel: its delta
        CPoint position;
    } steps[] = {
        {WM_VSCROLL, SB_LINEDOWN, {0, 20}},
        {WM_VSCROLL, SB_PAGEDOWN, {0, 220}},
        {WM_HSCROLL, SB_LINERIGHT, {10, 220}},
        {WM_HSCROLL, SB_PAGERIGHT, {310, 220}},
        {WM_VSCROLL, SB_LINEUP, {310, 200}},
        {WM_VSCROLL, SB_BOTTOM, {310, last.y}},
        {WM_VSCROLL, SB_LINEDOWN, {310, last.y}},  // at the end already
        {WM_HSCROLL, SB_LEFT, {0, last.y}},
        {WM_HSCROLL, SB_LINELEFT, {0, last.y}},
        {WM_VSCROLL, SB_TOP, {0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << (s.message == WM_VSCROLL ? "vertical " : "horizontal ") << s.code);
        view->SendMessage(s.message, MAKEWPARAM(s.code, 0), 0);
        EXPECT_EQ(view->GetScrollPosition(), s.position);
        EXPECT_EQ(view->GetScrollPos(s.message == WM_VSCROLL ? SB_VERT : SB_HORZ),
                  s.message == WM_VSCROLL ? s.position.y : s.position.x);
    }

    // The wheel scrolls lines; it never passes the top.
    CPoint onView(50, 50);
    view->ClientToScreen(&onView);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), MAKELPARAM(onView.x, onView.y));
    EXPECT_GT(view->GetScrollPosition().y, 0);
    view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA * 10)), MAKELPARAM(onView.x, onView.y));
    EXPECT_EQ(view->GetScrollPosition().y, 0);

    // The horizontal wheel scrolls sideways: tilting right shows more of
    // the right, and it stops at the left end.
    view->SendMessage(WM_MOUSEHWHEEL, MAKEWPARAM(0, WORD(WHEEL_DELTA)), MAKELPARAM(onView.x, onView.y));
    EXPECT_GT(view->GetScrollPosition().x, 0);
    EXPECT_EQ(view->GetScrollPosition().y, 0);
    EXPECT_EQ(view->GetScrollPos(SB_HORZ), view->GetScrollPosition().x);
    view->SendMessage(WM_MOUSEHWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA * 10)), MAKELPARAM(onView.x, onView.y));
    EXPECT_EQ(view->GetScrollPosition().x, 0);
}

TEST_F(ScrollViews, DrawingFollowsThePositionAndASmallDocumentHasNoBars)
{
    // The mark at (1000, 800) of the document shows at (1000, 800) minus
    // the position.
    view->ScrollToPosition(CPoint(900, 700));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(900, 700));
    view->UpdateWindow();
    Pump();
    EXPECT_EQ(win::testing::window_pixel(view->m_hWnd, {105, 105}), RGB(200, 0, 0));
    EXPECT_NE(win::testing::window_pixel(view->m_hWnd, {95, 95}), RGB(200, 0, 0));
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-900, -700));

    // A position past the end is brought back to it.
    view->ScrollToPosition(CPoint(5000, 5000));
    CRect client;
    view->GetClientRect(&client);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(2000 - client.Width(), 1500 - client.Height()));

    // Smaller than the window: no bars, and the position back at the origin.
    view->SetScrollSizes(MM_TEXT, CSize(100, 80));
    BOOL horz = TRUE, vert = TRUE;
    view->CheckScrollBars(horz, vert);
    EXPECT_FALSE(horz);
    EXPECT_FALSE(vert);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 0));
}

} // namespace
