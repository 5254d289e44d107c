// The toolkit's MDI frame with tabs: each child's tab follows its title,
// goes when the child is hidden or closed, and a click on a tab activates
// its child.
#include "KitTest.h"

#include "kit/MDIFrameWnd.h"

using namespace kittest;
using namespace win::testing;

namespace {

class MDITest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CKitMDIFrameWnd;
        ASSERT_TRUE(frame->CreateFrame("Ostrel", CRect(0, 0, 800, 600), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        frame->EnableMDITabs(TRUE, FALSE);
        Pump();
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    CKitMDIChildWnd* NewChild(LPCTSTR title)
    {
        auto* child = new CKitMDIChildWnd;
        EXPECT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(10, 10, 300, 200),
                                  frame));
        Pump();
        return child;
    }

    CString Label(int i)
    {
        CString s;
        frame->GetClient().GetTabWnd().GetTabLabel(i, s);
        return s;
    }

    CKitMDIFrameWnd* frame = nullptr;
};

TEST_F(MDITest, TabsFollowTheChildrensTitles)
{
    CKitTabWnd& tabs = frame->GetClient().GetTabWnd();
    CKitMDIChildWnd* first = NewChild("customers");
    CKitMDIChildWnd* second = NewChild("orders");
    ASSERT_EQ(tabs.GetTabsNum(), 2);
    EXPECT_EQ(tabs.GetTabWnd(tabs.GetTabFromHwnd(first->GetSafeHwnd())), first);
    EXPECT_STREQ(Label(tabs.GetTabFromHwnd(second->GetSafeHwnd())), "orders");
    EXPECT_TRUE(tabs.IsWindowVisible());

    // Renamed: the tab is renamed.
    first->SetWindowText("customers (filtered)");
    Pump();
    EXPECT_STREQ(Label(tabs.GetTabFromHwnd(first->GetSafeHwnd())), "customers (filtered)");

    // A click on a tab activates its child.
    frame->MDIActivate(second);
    Pump();
    CRect r;
    tabs.GetTabRect(tabs.GetTabFromHwnd(first->GetSafeHwnd()), r);
    inject::click(tabs.GetSafeHwnd(), r.CenterPoint());
    Pump();
    EXPECT_EQ(frame->MDIGetActive(), first);
    // Activating a child selects its tab.
    frame->MDIActivate(second);
    Pump();
    EXPECT_EQ(tabs.GetActiveWnd(), second);

    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-mdi-tabs.png"));

    // Hidden: its tab goes; shown again, it comes back.
    second->ShowWindow(SW_HIDE);
    Pump();
    EXPECT_EQ(tabs.GetTabFromHwnd(second->GetSafeHwnd()), -1);
    EXPECT_EQ(tabs.GetTabsNum(), 1);
    second->ShowWindow(SW_SHOW);
    Pump();
    EXPECT_GE(tabs.GetTabFromHwnd(second->GetSafeHwnd()), 0);

    // Closed: its tab goes with it.
    const HWND hFirst = first->GetSafeHwnd();
    ::SendMessage(frame->m_hWndMDIClient, WM_MDIDESTROY, WPARAM(hFirst), 0);
    Pump();
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(tabs.GetTabsNum(), 1);
    EXPECT_EQ(tabs.GetTabFromHwnd(hFirst), -1);
}

} // namespace
