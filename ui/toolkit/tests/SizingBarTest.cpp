// Sizing bars docked in a real frame and driven through the queue: their
// sizing edges, an edge drag against the neighbour's minimum and against
// the frame's free area, expand and contract in a shared row, and their
// sizes in the registry.
#include "KitTest.h"

#include "kit/Registry.h"
#include "kit/DialogBar.h"
#include "kit/SharedResources.h"
#include "kit/SizingControlBar.h"

#include <algorithm>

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

    // The row was fitted to the side's length; both change by the same amount.
    const int sum = first.m_szVert.cy + second.m_szVert.cy;
    const int firstBefore = first.m_szVert.cy;
    CPoint from = EdgeCentre(first, HTBOTTOM);
    inject::drag(first.GetSafeHwnd(), from, {from.x, from.y - 50});
    Pump();
    EXPECT_EQ(first.m_szVert.cy, firstBefore - 50);
    EXPECT_EQ(second.m_szVert.cy, sum - (firstBefore - 50));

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
    const int savedHeight = first.m_szVert.cy;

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
    EXPECT_NE(dump.find("\"sizeVertCY\" = dword:" + std::to_string(savedHeight)), std::string::npos) << dump;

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

namespace {

constexpr UINT kDialogButton = 0x8200;

// A frame that counts one command.
class CCountingFrame : public CFrameWnd {
public:
    int commands = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kDialogButton)
            ++commands;
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

// A dialog bar docked at the top: the template's size plus border, caption
// and the sizing edge toward the frame's centre; its button reaches the frame.
TEST_F(SizingBarTest, DialogBarTakesItsTemplatesSizeAndPassesCommandsOn)
{
    auto* counting = new CCountingFrame;
    ASSERT_TRUE(counting->Create(nullptr, "Dialog bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 700, 500)));
    counting->EnableDocking(CBRS_ALIGN_ANY);
    CDialogTemplate t("Filter", WS_POPUP, 0, 0, 160, 30);
    t.AddControl(CDialogTemplate::Button, "Apply", BS_PUSHBUTTON | WS_TABSTOP, 4, 4, 50, 14, kDialogButton);
    CKitDialogBar bar;
    ASSERT_TRUE(bar.CreateIndirect("Filter", counting, t.Get(), CBRS_TOP, kFirstBarId + 5));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    counting->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    counting->RecalcLayout();
    Pump();
    ASSERT_TRUE(bar.IsHorzDocked());
    const CSize templ = bar.m_sizeDefault;
    ASSERT_GT(templ.cx, 0);
    const int caption = bar.HasCaption() ? std::max(kitShared.textHeight, 12) : 0;
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(templ.cx + 10 + caption, templ.cy + 10 + 6));
    EXPECT_GE(bar.CalcFixedLayout(TRUE, TRUE).cx, 32767);  // stretched along the side

    CWnd* pButton = bar.GetDialog()->GetDlgItem(int(kDialogButton));
    ASSERT_NE(pButton, nullptr);
    CRect rb;
    pButton->GetClientRect(rb);
    inject::click(pButton->GetSafeHwnd(), rb.CenterPoint());
    Pump();
    EXPECT_EQ(counting->commands, 1);
    counting->DestroyWindow();
    Pump();
}

} // namespace

namespace {

TEST_F(SizingBarTest, CaptionButtonsShowTheirTipsAndTheExpandTipFollowsTheState)
{
    DockTwo();
    CToolTipCtrl* pTip = first.GetToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_EQ(pTip->GetToolCount(), 2);
    stop_clock();
    // The tip shown over a caption button: its text, empty when none shows.
    const auto Hover = [&](int nButton) {
        inject::move(CPoint(0, 0));
        Pump();
        advance(1000);
        CRect rw;
        first.GetWindowRect(rw);
        inject::move(first.GetCaptionButton(nButton).GetRect().CenterPoint() + rw.TopLeft());
        Pump();
        advance(1000);
        Pump();
        CString text;
        if (pTip->GetStyle() & WS_VISIBLE) {
            TOOLINFO ti{};
            ti.cbSize = sizeof ti;
            char buffer[80] = {};
            ti.lpszText = buffer;
            if (pTip->SendMessage(TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&ti)))
                text = buffer;
        }
        return text;
    };
    EXPECT_STREQ(Hover(CKitSizingControlBar::ButtonHide), "Hide docked window");
    desk->screenshot("sizing-caption-tip.png");
    EXPECT_STREQ(Hover(CKitSizingControlBar::ButtonExpand), "Expand docked window");
    first.ToggleExpand();
    frame->RecalcLayout();
    Pump();
    ASSERT_TRUE(first.IsExpanded());
    EXPECT_STREQ(Hover(CKitSizingControlBar::ButtonExpand), "Contract docked window");
    run_clock();
}

} // namespace
