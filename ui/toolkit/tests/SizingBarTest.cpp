// Sizing bars docked in a real frame and driven through the queue: their
// sizing edges, an edge drag against the neighbour's minimum and against
// the frame's free area, expand and contract in a shared row, and their
// sizes in the registry.
#include "KitTest.h"

#include "kit/Registry.h"
#include "kit/SizingControlBar.h"

using namespace kittest;
using namespace win::testing;

namespace {

constexpr UINT kFirstBarId = 0xE900;

class SizingBarTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Sizing bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        Pump();
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    void MakeBar(CKitSizingControlBar& bar, int n, int cx, int cy)
    {
        ASSERT_TRUE(bar.Create(n == 0 ? "Workspace" : "Output", frame, cx, cy, TRUE, kFirstBarId + n,
                               WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        bar.EnableDocking(CBRS_ALIGN_ANY);
    }

    // The two bars stacked in the one row of the left side.
    void DockTwo()
    {
        MakeBar(first, 0, 200, 250);
        MakeBar(second, 1, 200, 250);
        first.SetMinSize(40, 60);
        second.SetMinSize(40, 60);
        frame->DockControlBar(&first, AFX_IDW_DOCKBAR_LEFT);
        frame->RecalcLayout();
        CRect r;
        first.GetWindowRect(r);
        r.OffsetRect(0, r.Height());
        frame->DockControlBar(&second, AFX_IDW_DOCKBAR_LEFT, r);
        frame->RecalcLayout();
        Pump();
    }

    CPoint EdgeCentre(CKitSizingControlBar& bar, UINT nHit)
    {
        CRect rw;
        bar.GetWindowRect(rw);
        const CPoint pt = bar.GetEdgeRect(nHit).CenterPoint() + rw.TopLeft();
        CPoint client = pt;
        bar.ScreenToClient(&client);
        return client;
    }

    CSize Size(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(r);
        return r.Size();
    }

    CFrameWnd* frame = nullptr;
    CKitSizingControlBar first, second;
};

TEST_F(SizingBarTest, AloneOnTheLeftOnlyTheRightEdgeSizesUpToTheFreeArea)
{
    MakeBar(first, 0, 200, 250);
    frame->DockControlBar(&first, AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    Pump();
    ASSERT_TRUE(first.IsVertDocked());
    EXPECT_TRUE(first.IsSingleInRow());
    EXPECT_FALSE(first.GetEdgeRect(HTRIGHT).IsRectEmpty());
    for (UINT nHit : {UINT(HTLEFT), UINT(HTTOP), UINT(HTBOTTOM)})
        EXPECT_TRUE(first.GetEdgeRect(nHit).IsRectEmpty()) << nHit;

    CRect free;
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &free, nullptr, TRUE);
    const int widthBefore = first.m_szVert.cx;
    const CPoint from = EdgeCentre(first, HTRIGHT);
    inject::drag(first.GetSafeHwnd(), from, {from.x + 2000, from.y});
    Pump();
    EXPECT_FALSE(first.IsTracking());
    EXPECT_EQ(first.m_szVert.cx, widthBefore + free.Width() - 4);

    // The expand button does nothing for a bar alone in its row.
    CRect rw;
    first.GetWindowRect(rw);
    CPoint pt = first.GetCaptionButton(CKitSizingControlBar::ButtonExpand).GetRect().CenterPoint() + rw.TopLeft();
    inject::click(pt);
    Pump();
    EXPECT_FALSE(first.IsExpanded());
}

TEST_F(SizingBarTest, EdgeBetweenTwoBarsStopsAtTheNeighboursMinimum)
{
    DockTwo();
    ASSERT_FALSE(first.IsSingleInRow());
    CRect r1, r2;
    first.GetWindowRect(r1);
    second.GetWindowRect(r2);
    ASSERT_EQ(r1.left, r2.left);  // one row: one above the other
    ASSERT_LT(r1.top, r2.top);
    // The edge between them belongs to the upper bar.
    EXPECT_FALSE(first.GetEdgeRect(HTBOTTOM).IsRectEmpty());
    EXPECT_TRUE(second.GetEdgeRect(HTTOP).IsRectEmpty());

    const int sum = first.m_szVert.cy + second.m_szVert.cy;
    CPoint from = EdgeCentre(first, HTBOTTOM);
    inject::drag(first.GetSafeHwnd(), from, {from.x, from.y - 50});
    Pump();
    EXPECT_EQ(first.m_szVert.cy, 200);
    EXPECT_EQ(second.m_szVert.cy, sum - 200);

    from = EdgeCentre(first, HTBOTTOM);
    inject::wait(1000);
    inject::drag(first.GetSafeHwnd(), from, {from.x, from.y + 1000});
    Pump();
    EXPECT_EQ(second.m_szVert.cy, 60);
    EXPECT_EQ(first.m_szVert.cy, sum - 60);
    // The upper bar now fills the row: it counts as expanded.
    EXPECT_TRUE(first.IsExpanded());
    // Expanded, it takes the whole row but for the neighbour's minimum.
    frame->RecalcLayout();
    EXPECT_EQ(Size(second).cy, 60);
    EXPECT_GE(Size(first).cy, sum - 60);
}

TEST_F(SizingBarTest, ExpandAndContractInASharedRowAndTheirRegistryState)
{
    DockTwo();
    const CSize before1 = Size(first);
    const CSize before2 = Size(second);

    CRect rw;
    first.GetWindowRect(rw);
    const CPoint pt = first.GetCaptionButton(CKitSizingControlBar::ButtonExpand).GetRect().CenterPoint() + rw.TopLeft();
    inject::click(pt);
    Pump();
    ASSERT_TRUE(first.IsExpanded());
    EXPECT_EQ(first.GetCaptionButton(CKitSizingControlBar::ButtonExpand).m_nTooltipId,
              CKitSizingControlBar::kTipContract);
    frame->RecalcLayout();
    EXPECT_EQ(Size(second).cy, 60);
    EXPECT_GT(Size(first).cy, before1.cy);

    // Saved while expanded: the size from before.
    first.SaveState("Layout");
    const std::string dump = RegistryDump();
    EXPECT_NE(dump.find("\"Expanded\" = dword:1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"sizeVertCY\" = dword:250"), std::string::npos) << dump;

    first.ToggleExpand(TRUE);
    EXPECT_FALSE(first.IsExpanded());
    frame->RecalcLayout();
    EXPECT_EQ(Size(first), before1);
    EXPECT_EQ(Size(second), before2);

    // Loading with "Expanded" set expands again.
    first.LoadState("Layout");
    EXPECT_TRUE(first.IsExpanded());
    frame->RecalcLayout();
    EXPECT_EQ(Size(second).cy, 60);
}

TEST_F(SizingBarTest, StoredValuesBelowTheMinimumAndTheRollState)
{
    MakeBar(first, 0, 200, 250);
    first.SetMinSize(50, 70);
    CString section;
    section.Format("%s-SCBar-%d", LPCTSTR(KitBuildRegPath("KitSizingControlBar", "Layout")), kFirstBarId);
    AfxGetApp()->WriteProfileInt(section, "sizeVertCX", 3);
    AfxGetApp()->WriteProfileInt(section, "sizeVertCY", -20);
    AfxGetApp()->WriteProfileInt(section, "RolledFloat", 0);
    AfxGetApp()->WriteProfileInt(section, "RolledFloatDynamicState", 4);
    first.LoadState("Layout");
    EXPECT_EQ(first.m_szVert, CSize(50, 70));
    EXPECT_EQ(first.m_szHorz, CSize(200, 250));  // absent: kept
    EXPECT_TRUE(first.IsRolledFloating());
}

} // namespace
