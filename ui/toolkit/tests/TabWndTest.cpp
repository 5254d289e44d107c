// The tab window and the tab view driven through the real queue: the tab
// list and its notifications, layout and scrolling, Ctrl+PgUp/PgDn, clicks
// that reach the parent, tab dragging with a veto, in-place rename, and the
// tab view's pages, active view and focus.
#include "KitTest.h"

#include "kit/TabView.h"
#include "kit/TabWnd.h"
#include "kit/VisualManagerXP.h"

#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

struct Note {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Note& o) const { return message == o.message && wParam == o.wParam && lParam == o.lParam; }
};

// The tab window's parent: records the five notifications and the clicks
// passed on to it, and answers the two that may refuse.
class CTabHost : public CWnd {
public:
    std::vector<Note> notes;
    std::vector<CString> renames;
    LRESULT refuseMove = 0;
    LRESULT refuseRename = 0;
    int clicks = 0;
    int doubleClicks = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KITM_ONCHANGE_ACTIVE_TAB || message == KITM_ON_MOVE_TAB || message == KITM_ON_HSCROLL) {
            notes.push_back({message, wParam, lParam});
            return 0;
        }
        if (message == KITM_ON_BEFOREMOVE_TAB) {
            notes.push_back({message, wParam, lParam});
            return refuseMove;
        }
        if (message == KITM_ON_RENAME_TAB) {
            notes.push_back({message, wParam, 0});
            renames.push_back(reinterpret_cast<LPCTSTR>(lParam));
            return refuseRename;
        }
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        if (message == WM_LBUTTONDBLCLK)
            ++doubleClicks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TabWndTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        const CString cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, GetSysColorBrush(COLOR_BTNFACE));
        ASSERT_TRUE(host.CreateEx(0, cls, "Tabs", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(20, 20, 520, 320), nullptr, 0));
        Pump();
    }
    void TearDown() override
    {
        if (tabs.GetSafeHwnd())
            tabs.DestroyWindow();
        host.DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    void Make(int nStyle, BOOL bTop = TRUE, int nPages = 4, BOOL bClose = FALSE)
    {
        CRect client;
        host.GetClientRect(client);
        ASSERT_TRUE(tabs.Create(nStyle, client, &host, 100, bTop, bClose));
        const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW));
        static const char* const labels[] = {"Objects", "Details", "Metadata", "Data", "Fifth", "Sixth", "Seventh",
                                             "Eighth"};
        for (int i = 0; i < nPages; ++i) {
            auto page = std::make_unique<CWnd>();
            ASSERT_TRUE(page->CreateEx(0, cls, labels[i], WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs,
                                       UINT(200 + i)));
            tabs.AddTab(page.get(), labels[i]);
            pages.push_back(std::move(page));
        }
        Pump();
    }

    // A page window that outlives the tab window (the tab holds its pointer).
    CWnd* NewPage(DWORD style = WS_CHILD)
    {
        auto page = std::make_unique<CWnd>();
        EXPECT_TRUE(page->CreateEx(0, AfxRegisterWndClass(0), "p", style, CRect(0, 0, 5, 5), &tabs,
                                   UINT(300 + pages.size())));
        pages.push_back(std::move(page));
        return pages.back().get();
    }

    CPoint TabCentre(int i)
    {
        CRect r;
        tabs.GetTabRect(i, r);
        return r.CenterPoint();
    }

    CTabHost host;
    CKitTabWnd tabs;
    std::vector<std::unique_ptr<CWnd>> pages;
};

TEST_F(TabWndTest, InsertAndRemoveKeepTheRightWindowShown)
{
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 3);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[1]->IsWindowVisible());
    EXPECT_TRUE(host.notes.empty());  // the first tab is activated silently

    // An insertion at the active position shows the new window, no notice.
    CWnd& extra = *NewPage(WS_CHILD | WS_VISIBLE);
    tabs.InsertTab(&extra, "Inserted", 0);
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(tabs.GetActiveWnd(), &extra);
    EXPECT_TRUE(extra.IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    EXPECT_TRUE(host.notes.empty());

    // Removing a tab before the active one keeps the same window active.
    ASSERT_TRUE(tabs.SetActiveTab(2));
    CWnd* pActive = tabs.GetActiveWnd();
    ASSERT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(tabs.GetActiveWnd(), pActive);
    EXPECT_EQ(tabs.GetActiveTab(), 1);
    EXPECT_FALSE(extra.GetSafeHwnd());  // destroyed with its tab
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0], (Note{KITM_ONCHANGE_ACTIVE_TAB, 1, LPARAM(-1)}));

    // Removing a tab after the active one changes nothing and says so.
    host.notes.clear();
    ASSERT_TRUE(tabs.RemoveTab(2));
    EXPECT_EQ(tabs.GetActiveWnd(), pActive);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0], (Note{KITM_ONCHANGE_ACTIVE_TAB, 1, 1}));

    // Out of range is refused; the last tab goes silently.
    EXPECT_FALSE(tabs.RemoveTab(5));
    EXPECT_FALSE(tabs.RemoveTab(-1));
    EXPECT_FALSE(tabs.SetActiveTab(7));
    EXPECT_FALSE(tabs.SetTabLabel(9, "x"));
    EXPECT_EQ(tabs.GetTabWnd(9), nullptr);
    host.notes.clear();
    ASSERT_TRUE(tabs.RemoveTab(0));
    ASSERT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(tabs.GetTabsNum(), 0);
    EXPECT_EQ(tabs.GetActiveTab(), -1);
    ASSERT_EQ(host.notes.size(), 1u);  // only the first of the two: the last goes silently
}

TEST_F(TabWndTest, LayoutOfTheStyles)
{
    // The window area per style, for a 500 x 300 client area less the frame.
    struct Case {
        int style;
        BOOL top;
        int border;
    };
    const Case cases[] = {{CKitTabWnd::STYLE_3D, TRUE, 3}, {CKitTabWnd::STYLE_3D, FALSE, 3},
                          {CKitTabWnd::STYLE_FLAT, TRUE, 3}, {CKitTabWnd::STYLE_FLAT, FALSE, 0},
                          {CKitTabWnd::STYLE_3D_SCROLLED, TRUE, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " top " << c.top << " border " << c.border);
        tabs.m_nTabBorderSize = c.border;
        Make(c.style, c.top, 3);
        const CRect row = tabs.GetTabsArea();
        const CRect area = tabs.GetWndArea();
        EXPECT_EQ(row.Height(), tabs.GetTabsHeight());
        if (c.top)
            EXPECT_GE(area.top, row.bottom);
        else
            EXPECT_LE(area.bottom, row.top);
        // Each page fills the window area, one pixel narrower.
        CRect page;
        pages[0]->GetWindowRect(page);
        tabs.ScreenToClient(page);
        EXPECT_EQ(page, CRect(area.left, area.top, area.right - 1, area.bottom));
        // Tabs lie inside the row, left to right, without a gap.
        CRect r0, r1;
        tabs.GetTabRect(0, r0);
        tabs.GetTabRect(1, r1);
        EXPECT_GE(r0.left, row.left);
        EXPECT_GT(r1.left, r0.left);
        tabs.DestroyWindow();
        pages.clear();
    }
}

TEST_F(TabWndTest, HideSingleTabGivesTheWholeAreaToTheWindow)
{
    tabs.m_bHideSingleTab = TRUE;
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 1);
    EXPECT_EQ(tabs.GetEffectiveTabsHeight(), 0);
    CRect r;
    tabs.GetTabRect(0, r);
    EXPECT_TRUE(r.IsRectEmpty());
    EXPECT_EQ(tabs.GetWndArea().top, tabs.GetTabsArea().top + tabs.m_nTabBorderSize);

    tabs.AddTab(NewPage(), "Second");
    EXPECT_EQ(tabs.GetEffectiveTabsHeight(), tabs.GetTabsHeight());
    tabs.GetTabRect(0, r);
    EXPECT_FALSE(r.IsRectEmpty());
}

TEST_F(TabWndTest, PlainTabsShrinkToFitAndNarrowOnesKeepTheirWidth)
{
    host.SetWindowPos(nullptr, 0, 0, 260, 200, SWP_NOMOVE | SWP_NOZORDER);
    Make(CKitTabWnd::STYLE_3D, TRUE, 0);
    const char* const labels[] = {"A", "A very long label of a page", "Another long label of a page", "B"};
    for (const char* label : labels)
        tabs.AddTab(NewPage(), label);
    const CRect row = tabs.GetTabsArea();
    CRect first, last, wide;
    tabs.GetTabRect(0, first);
    tabs.GetTabRect(1, wide);
    tabs.GetTabRect(3, last);
    // All fit, but for the one-pixel gaps the narrow tabs' slack adds.
    EXPECT_LE(last.right, row.right + 4);
    EXPECT_GE(first.left, row.left);
    EXPECT_EQ(first.Width(), tabs.GetTab(0)->m_nWidth);  // a narrow tab keeps its width
    EXPECT_LT(wide.Width(), tabs.GetTab(1)->m_nWidth);   // a wide one is cut
}

TEST_F(TabWndTest, ScrollOffsetStaysInItsRange)
{
    host.SetWindowPos(nullptr, 0, 0, 240, 200, SWP_NOMOVE | SWP_NOZORDER);
    Make(CKitTabWnd::STYLE_FLAT, FALSE, 8);
    const int largest = tabs.GetMaxScrollOffset();
    ASSERT_GT(largest, 0);
    EXPECT_EQ(largest, tabs.GetTabsTotalWidth() - tabs.GetTabsArea().Width());

    EXPECT_FALSE(tabs.ScrollBy(CKitTabWnd::BtnScrollLeft));  // already at 0
    EXPECT_TRUE(tabs.ScrollBy(CKitTabWnd::BtnScrollRight));
    EXPECT_EQ(tabs.GetScrollOffset(), std::min(CKitTabWnd::kScrollStep, largest));
    EXPECT_TRUE(tabs.ScrollBy(CKitTabWnd::BtnScrollLast));
    EXPECT_EQ(tabs.GetScrollOffset(), largest);
    EXPECT_FALSE(tabs.ScrollBy(CKitTabWnd::BtnScrollRight));  // at the end: no change
    EXPECT_EQ(tabs.GetScrollOffset(), largest);

    // The scroll-left button pressed through the queue.
    CKitTabButton* pLeft = tabs.GetButton(CKitTabWnd::BtnScrollLeft);
    ASSERT_NE(pLeft, nullptr);
    CRect rb;
    pLeft->GetClientRect(rb);
    inject::click(pLeft->GetSafeHwnd(), rb.CenterPoint());
    Pump();
    EXPECT_EQ(tabs.GetScrollOffset(), std::max(0, largest - CKitTabWnd::kScrollStep));

    // Activating the first tab scrolls it back into view.
    ASSERT_TRUE(tabs.SetActiveTab(7));
    ASSERT_TRUE(tabs.SetActiveTab(0));
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    // The buttons have no say in the 3-D plain style.
    EXPECT_EQ(tabs.GetButton(CKitTabWnd::BtnClose) != nullptr, true);
}

TEST_F(TabWndTest, CtrlPageKeysCycleThroughVisibleTabs)
{
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 4);
    tabs.ShowTab(1, FALSE);
    ASSERT_TRUE(tabs.SetActiveTab(3));
    pages[3]->SetFocus();
    host.notes.clear();

    inject::chord({VK_CONTROL}, VK_NEXT);  // wraps from the last to the first
    Pump();
    EXPECT_EQ(tabs.GetActiveTab(), 0);
    EXPECT_EQ(CWnd::GetFocus(), pages[0].get());
    inject::chord({VK_CONTROL}, VK_NEXT);  // skips the hidden tab
    Pump();
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    inject::chord({VK_CONTROL}, VK_PRIOR);
    inject::chord({VK_CONTROL}, VK_PRIOR);
    Pump();
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    const std::vector<Note> expected = {{KITM_ONCHANGE_ACTIVE_TAB, 0, 3},
                                        {KITM_ONCHANGE_ACTIVE_TAB, 2, 0},
                                        {KITM_ONCHANGE_ACTIVE_TAB, 0, 2},
                                        {KITM_ONCHANGE_ACTIVE_TAB, 3, 0}};
    EXPECT_EQ(host.notes, expected);

    inject::key(VK_NEXT);  // without Ctrl nothing happens
    Pump();
    EXPECT_EQ(tabs.GetActiveTab(), 3);
}

TEST_F(TabWndTest, ClicksActivateTabsAndTheRestReachesTheParent)
{
    tabs.m_bAutoSizeWindow = FALSE;  // leave the window area bare for the clicks
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 3);
    for (auto& page : pages)
        page->MoveWindow(0, 0, 1, 1);
    inject::click(tabs.GetSafeHwnd(), TabCentre(2));
    Pump();
    EXPECT_EQ(tabs.GetActiveTab(), 2);
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0], (Note{KITM_ONCHANGE_ACTIVE_TAB, 2, 0}));

    inject::click(tabs.GetSafeHwnd(), TabCentre(2));  // the active tab: no notice
    Pump();
    EXPECT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.clicks, 0);

    const CRect area = tabs.GetWndArea();
    inject::click(tabs.GetSafeHwnd(), {area.CenterPoint().x, area.bottom - 10});
    Pump();
    EXPECT_EQ(host.clicks, 1);
    // A click in the strip of tab height from the top on no tab stays here.
    inject::click(tabs.GetSafeHwnd(), {tabs.GetTabsArea().right - 3, 1});
    Pump();
    EXPECT_EQ(host.clicks, 1);
    // A double-click with renaming off does nothing on a tab, reaches the parent below.
    inject::double_click(tabs.GetSafeHwnd(), TabCentre(0));
    Pump();
    EXPECT_FALSE(tabs.IsRenaming());
    EXPECT_EQ(host.doubleClicks, 0);
    inject::double_click(tabs.GetSafeHwnd(), {area.CenterPoint().x, area.bottom - 10});
    Pump();
    EXPECT_EQ(host.doubleClicks, 1);
}

TEST_F(TabWndTest, DraggingATabMovesItUnlessTheParentRefuses)
{
    tabs.m_bEnableTabSwap = TRUE;
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 4);
    CWnd* p0 = tabs.GetTabWnd(0);

    // Dropped on its own place: no move message.
    inject::drag(tabs.GetSafeHwnd(), TabCentre(0), {TabCentre(0).x - 3, TabCentre(0).y});
    Pump();
    EXPECT_EQ(host.notes.size(), 0u);
    EXPECT_FALSE(tabs.IsDragging());

    // The parent refuses: the order stays.
    host.refuseMove = 1;
    inject::wait(1000);  // not a double-click
    CRect r2;
    tabs.GetTabRect(2, r2);
    inject::drag(tabs.GetSafeHwnd(), TabCentre(0), {r2.CenterPoint().x + 2, r2.CenterPoint().y});
    Pump();
    ASSERT_EQ(host.notes.size(), 1u);
    EXPECT_EQ(host.notes[0], (Note{KITM_ON_BEFOREMOVE_TAB, 0, 3}));
    EXPECT_EQ(tabs.GetTabWnd(0), p0);

    // Accepted: after the last tab, to the end.
    host.refuseMove = 0;
    host.notes.clear();
    inject::wait(1000);
    CRect r3;
    tabs.GetTabRect(3, r3);
    inject::drag(tabs.GetSafeHwnd(), TabCentre(0), {r3.right - 2, r3.CenterPoint().y});
    Pump();
    const std::vector<Note> expected = {{KITM_ON_BEFOREMOVE_TAB, 0, 4}, {KITM_ON_MOVE_TAB, 0, 4}};
    EXPECT_EQ(host.notes, expected);
    EXPECT_EQ(tabs.GetTabWnd(3), p0);
    EXPECT_EQ(tabs.GetActiveTab(), 3);
    EXPECT_EQ(tabs.GetActiveWnd(), p0);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TabWndTest, DragHeldLeftOfTheRowScrollsOnTheClock)
{
    host.SetWindowPos(nullptr, 0, 0, 240, 200, SWP_NOMOVE | SWP_NOZORDER);
    tabs.m_bEnableTabSwap = TRUE;
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 8);
    tabs.ScrollBy(CKitTabWnd::BtnScrollLast);
    const CPoint ptGrab(tabs.GetTabsArea().left + 5, TabCentre(7).y);
    ASSERT_GE(tabs.GetTabFromPoint(ptGrab), 0);
    CRect r;
    tabs.GetTabRect(tabs.GetTabFromPoint(ptGrab), r);
    inject::move(tabs.GetSafeHwnd(), ptGrab);
    inject::press();
    inject::move(tabs.GetSafeHwnd(), {1, r.CenterPoint().y});
    Pump();
    ASSERT_TRUE(tabs.IsDragging());
    // (the press activated the grabbed tab, which brought it into view)
    const int start = tabs.GetScrollOffset();
    ASSERT_GT(start, 2 * CKitTabWnd::kScrollStep);
    stop_clock();
    advance(CKitTabWnd::kDragScrollDelay);
    EXPECT_EQ(tabs.GetScrollOffset(), start - CKitTabWnd::kScrollStep);
    advance(CKitTabWnd::kDragScrollDelay * 20);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    run_clock();
    inject::release();
    Pump();
    EXPECT_FALSE(tabs.IsDragging());
}

TEST_F(TabWndTest, RenameInPlace)
{
    tabs.m_bIsInPlaceEdit = TRUE;
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 3);

    // Enter commits, after the parent has had its say.
    inject::double_click(tabs.GetSafeHwnd(), TabCentre(1));
    Pump();
    ASSERT_TRUE(tabs.IsRenaming());
    inject::type("Columns");
    inject::key(VK_RETURN);
    Pump();
    EXPECT_FALSE(tabs.IsRenaming());
    CString label;
    tabs.GetTabLabel(1, label);
    EXPECT_STREQ(label, "Columns");
    ASSERT_EQ(host.renames.size(), 1u);
    EXPECT_STREQ(host.renames[0], "Columns");

    // Escape leaves the label as it was.
    ASSERT_TRUE(tabs.StartRenameTab(0));
    inject::type("Gone");
    inject::key(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(tabs.IsRenaming());
    tabs.GetTabLabel(0, label);
    EXPECT_STREQ(label, "Objects");
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // An empty text or the parent's refusal beeps and keeps editing.
    const int beepsBefore = beeps();
    ASSERT_TRUE(tabs.StartRenameTab(2));
    inject::key(VK_DELETE);
    inject::key(VK_RETURN);
    Pump();
    EXPECT_TRUE(tabs.IsRenaming());
    EXPECT_EQ(beeps(), beepsBefore + 1);
    host.refuseRename = 1;
    inject::type("Refused");
    inject::key(VK_RETURN);
    Pump();
    EXPECT_TRUE(tabs.IsRenaming());
    EXPECT_EQ(beeps(), beepsBefore + 2);
    // A click outside the edit commits once the parent agrees.
    host.refuseRename = 0;
    const CRect area = tabs.GetWndArea();
    inject::click(tabs.GetSafeHwnd(), area.CenterPoint());
    Pump();
    EXPECT_FALSE(tabs.IsRenaming());
    tabs.GetTabLabel(2, label);
    EXPECT_STREQ(label, "Refused");

    // Icon-only tabs and a window without renaming refuse to start.
    tabs.SetTabIconOnly(0);
    EXPECT_FALSE(tabs.StartRenameTab(0));
    tabs.m_bIsInPlaceEdit = FALSE;
    EXPECT_FALSE(tabs.StartRenameTab(1));
}

// -- the tab view --------------------------------------------------------------------------

class CPageView : public CView {
    DECLARE_DYNCREATE(CPageView)
public:
    void OnDraw(CDC* pDC) override
    {
        CRect r;
        GetClientRect(r);
        pDC->FillSolidRect(r, RGB(255, 255, 255));
    }
};
IMPLEMENT_DYNCREATE(CPageView, CView)

// A view whose window refuses to be created (its OnCreate answers -1, as a
// view without its editor control does).
class CRefusingView : public CView {
    DECLARE_DYNCREATE(CRefusingView)
protected:
    void OnDraw(CDC*) override {}
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRefusingView, CView)
BEGIN_MESSAGE_MAP(CRefusingView, CView)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// Not a view: AddView refuses it.
class CNotAView : public CWnd {
    DECLARE_DYNCREATE(CNotAView)
};
IMPLEMENT_DYNCREATE(CNotAView, CWnd)

class CPagesView : public CKitTabView {
    DECLARE_DYNCREATE(CPagesView)
public:
    std::vector<CView*> activated;
    void OnActivateTab(CView* pView) override { activated.push_back(pView); }
};
IMPLEMENT_DYNCREATE(CPagesView, CKitTabView)

class TabViewTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CFrameWnd;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CPagesView);
        ASSERT_TRUE(frame->Create(nullptr, "Tab view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 510, 410),
                                  nullptr, nullptr, 0, &context));
        frame->InitialUpdateFrame(nullptr, TRUE);
        Pump();
        view = DYNAMIC_DOWNCAST(CPagesView, frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        if (frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    CFrameWnd* frame = nullptr;
    CPagesView* view = nullptr;
};

TEST_F(TabViewTest, AddViewAnswersThePlaceOfTheNewTab)
{
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CPageView), "Objects"), 0);
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CPageView), "Details"), 1);
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CPageView), "Data"), 2);
    // In the middle: the place it was put, not the last index.
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CPageView), "Metadata", 2), 2);
    CString label;
    view->GetTabControl().GetTabLabel(2, label);
    EXPECT_STREQ(label, "Metadata");
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CPageView), "End", 99), 4);
    // Not a view, or a view whose window is refused: no tab (and the
    // refused view, which freed itself with its window, is not touched).
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CNotAView), "Bad"), -1);
    EXPECT_EQ(view->AddView(RUNTIME_CLASS(CRefusingView), "Refused"), -1);
    EXPECT_EQ(view->GetTabControl().GetTabsNum(), 5);

    // The tab window hangs one pixel outside the view and two below it.
    CRect rv, rt;
    view->GetClientRect(rv);
    view->ClientToScreen(rv);
    view->GetTabControl().GetWindowRect(rt);
    EXPECT_EQ(std::vector<LONG>({rt.left, rt.top, rt.right, rt.bottom}),
              std::vector<LONG>({rv.left - 1, rv.top - 1, rv.right, rv.bottom + 2}));
}

TEST_F(TabViewTest, ClickedTabBecomesTheActiveViewAndClicksFocusThePage)
{
    view->AddView(RUNTIME_CLASS(CPageView), "Objects");
    view->AddView(RUNTIME_CLASS(CPageView), "Details");
    Pump();
    CKitTabWnd& tabs = view->GetTabControl();
    EXPECT_EQ(view->GetActiveView(), tabs.GetTabWnd(0));

    CRect r;
    tabs.GetTabRect(1, r);
    inject::click(tabs.GetSafeHwnd(), r.CenterPoint());
    Pump();
    CView* pDetails = DYNAMIC_DOWNCAST(CView, tabs.GetTabWnd(1));
    EXPECT_EQ(view->GetActiveView(), pDetails);
    EXPECT_EQ(frame->GetActiveView(), pDetails);
    ASSERT_FALSE(view->activated.empty());
    EXPECT_EQ(view->activated.back(), pDetails);

    // The focus elsewhere; a click into the page takes it back, and the
    // frame's active view stays the same.
    view->SetFocus();
    Pump();
    ASSERT_NE(CWnd::GetFocus(), pDetails);
    inject::click(pDetails->GetSafeHwnd(), {20, 20});
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), pDetails);
    EXPECT_EQ(frame->GetActiveView(), pDetails);
}

} // namespace

namespace {

// The four styles side by side, with a tab dragged over the flat row, as
// a picture to look at; the active flat tab is drawn in the window colour.
TEST_F(TabWndTest, PaintsTheFourStyles)
{
    host.SetWindowPos(nullptr, 0, 0, 640, 420, SWP_NOMOVE | SWP_NOZORDER);
    const CString cls = AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW));
    std::vector<std::unique_ptr<CKitTabWnd>> windows;
    const int styles[] = {CKitTabWnd::STYLE_3D, CKitTabWnd::STYLE_FLAT, CKitTabWnd::STYLE_FLAT_SHARED_HORZ_SCROLL,
                          CKitTabWnd::STYLE_3D_SCROLLED};
    for (int i = 0; i < 4; ++i) {
        auto w = std::make_unique<CKitTabWnd>();
        const CRect rect(CPoint((i % 2) * 310 + 5, (i / 2) * 200 + 5), CSize(300, 190));
        ASSERT_TRUE(w->Create(styles[i], rect, &host, UINT(100 + i), i != 1, i == 3));
        for (const char* label : {"Objects", "Details", "Metadata", "Data"}) {
            auto page = std::make_unique<CWnd>();
            ASSERT_TRUE(page->CreateEx(0, cls, label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), w.get(), 300));
            w->AddTab(page.get(), label);
            pages.push_back(std::move(page));
        }
        w->SetActiveTab(1);
        windows.push_back(std::move(w));
    }
    Pump();
    CKitTabWnd& flat = *windows[1];
    CRect active, inactive;
    flat.GetTabRect(1, active);
    flat.GetTabRect(3, inactive);
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {active.CenterPoint().x, active.bottom - 3}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(window_pixel(flat.GetSafeHwnd(), {inactive.CenterPoint().x, inactive.bottom - 3}),
              GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(save_window_png(host.GetSafeHwnd(), "toolkit-tabs.png"));

    // The Office XP look fills the band of the 3-D styles in its light face.
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManagerXP));
    auto* pXP = DYNAMIC_DOWNCAST(CKitVisualManagerXP, CKitVisualManager::GetActiveManager());
    ASSERT_NE(pXP, nullptr);
    for (auto& w : windows)
        w->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    CKitTabWnd& plain = *windows[0];
    EXPECT_EQ(window_pixel(plain.GetSafeHwnd(), {plain.GetTabsArea().right - 4, 2}), pXP->colorFaceLight);
    EXPECT_TRUE(save_window_png(host.GetSafeHwnd(), "toolkit-tabs-xp.png"));
    CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
    for (auto& w : windows)
        w->DestroyWindow();
}

} // namespace

namespace {

// The tip the tooltip control shows now: its tool's id, or 0 when none shows.
UINT_PTR ShownTool(CToolTipCtrl& tip)
{
    if (!(tip.GetStyle() & WS_VISIBLE))
        return 0;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    char text[80] = {};
    ti.lpszText = text;
    return tip.SendMessage(TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)) ? ti.uId : 0;
}

TEST_F(TabWndTest, CutLabelsShowTheirTipsInThePlain3DStyle)
{
    Make(CKitTabWnd::STYLE_3D, TRUE, 8);
    CToolTipCtrl* pTip = tabs.GetToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->GetToolCount(), 8);
    const auto Hover = [&](int iTab) {
        inject::move(tabs.GetSafeHwnd(), TabCentre(iTab));
        Pump();
        advance(1000);
        Pump();
        return ShownTool(*pTip);
    };
    stop_clock();

    // Wide enough: no label is cut, no tip.
    tabs.SetWindowPos(nullptr, 0, 0, 900, 200, SWP_NOMOVE | SWP_NOZORDER);
    host.SetWindowPos(nullptr, 0, 0, 920, 240, SWP_NOMOVE | SWP_NOZORDER);
    tabs.SetWindowPos(nullptr, 0, 0, 900, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(Hover(1), 0u);
    // Asked to, a tab shows its tip uncut.
    ASSERT_TRUE(tabs.SetTabAlwaysTooltip(2));
    EXPECT_EQ(Hover(2), UINT_PTR(tabs.GetTab(2)->m_iTooltipId));
    CString text;
    pTip->GetText(text, &tabs, UINT_PTR(tabs.GetTab(2)->m_iTooltipId));
    EXPECT_STREQ(text, "Metadata");

    // Narrowed: the cut labels show their tips, renamed ones the new text.
    tabs.SetWindowPos(nullptr, 0, 0, 200, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    ASSERT_TRUE(tabs.SetTabLabel(5, "Renamed"));
    EXPECT_EQ(Hover(5), UINT_PTR(tabs.GetTab(5)->m_iTooltipId));
    pTip->GetText(text, &tabs, UINT_PTR(tabs.GetTab(5)->m_iTooltipId));
    EXPECT_STREQ(text, "Renamed");
    desk->screenshot("tab-cut-tip.png");

    // A removed tab takes its tool with it; removing all leaves none.
    ASSERT_TRUE(tabs.RemoveTab(5));
    EXPECT_EQ(pTip->GetToolCount(), 7);
    tabs.RemoveAllTabs();
    EXPECT_EQ(pTip->GetToolCount(), 0);
    run_clock();
}

TEST_F(TabWndTest, OnlyThePlain3DStyleHasATooltipControl)
{
    Make(CKitTabWnd::STYLE_FLAT, TRUE, 2);
    EXPECT_EQ(tabs.GetToolTip(), nullptr);
}

} // namespace
