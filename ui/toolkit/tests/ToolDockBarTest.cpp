// The toolkit's dock bars on a real frame: they replace the framework's,
// toolbars meet edge to edge, a bar dropped on a full row wraps, a menu bar
// has its row to itself, a bar pushed past the row's end comes back or is
// cut at the end, and a bar dropped between two lands between them.
#include "KitTest.h"

#include "kit/FrameWnd.h"
#include "kit/MDIFrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/MiniDockFrameWnd.h"
#include "kit/ToolBar.h"
#include "kit/ToolDockBar.h"
#include "win/Testing.h"

#include <memory>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

class ToolDockBarTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CKitFrameWnd;
        ASSERT_TRUE(frame->CreateFrame("Docking", CRect(20, 20, 620, 420)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        frame->ShowWindow(SW_SHOWNORMAL);
        Pump();
    }
    void TearDown() override
    {
        // The frame goes first: its dock bars still list the bars.
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        bars.clear();
        KitTest::TearDown();
    }

    // A toolbar of n buttons of text, docked at the top (at a screen
    // place when one is given).
    CKitToolBar* Dock(UINT nID, int nButtons, const CRect* pAt = nullptr)
    {
        auto bar = std::make_unique<CKitToolBar>();
        EXPECT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, nID));
        for (int i = 0; i < nButtons; ++i) {
            CKitToolbarButton button(0xE100 + UINT(i), -1, "Tool");
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            bar->InsertButton(button);
        }
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar.get(), AFX_IDW_DOCKBAR_TOP, pAt);
        frame->RecalcLayout();
        bars.push_back(std::move(bar));
        return bars.back().get();
    }
    CRect ClientRectOf(CWnd* pWnd) const
    {
        CRect r;
        pWnd->GetWindowRect(r);
        frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ScreenToClient(r);
        return r;
    }
    int TopRowLength() const
    {
        CRect r;
        frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetClientRect(r);
        return r.Width();
    }
    // The rows of the top dock bar as bar ids (0 ends a row).
    std::vector<UINT> TopRows() const
    {
        std::vector<UINT> rows;
        auto* pDock = static_cast<CDockBar*>(frame->GetControlBar(AFX_IDW_DOCKBAR_TOP));
        for (int i = 1; i < pDock->m_arrBars.GetSize(); ++i) {
            CControlBar* pBar = pDock->GetDockedControlBar(i);
            rows.push_back(pBar ? UINT(pBar->GetDlgCtrlID()) : 0);
        }
        return rows;
    }

    CKitFrameWnd* frame = nullptr;
    std::vector<std::unique_ptr<CKitToolBar>> bars;
};

TEST_F(ToolDockBarTest, EveryAskedSideGetsAToolkitDockBarAndKeepsItsBars)
{
    for (UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        CControlBar* pDock = frame->GetControlBar(id);
        ASSERT_NE(pDock, nullptr) << id;
        EXPECT_TRUE(pDock->IsKindOf(RUNTIME_CLASS(CKitToolDockBar))) << id;
    }
    // A frame that docked a bar in the framework's own dock bar first: the
    // bar moves over to the toolkit's with its place.
    auto* other = new CKitFrameWnd;
    ASSERT_TRUE(other->CreateFrame("Other", CRect(40, 40, 500, 300)));
    other->CFrameWnd::EnableDocking(CBRS_ALIGN_TOP);
    CKitToolBar bar;
    ASSERT_TRUE(bar.Create(other, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE820));
    bar.InsertButton(CKitToolbarButton(0xE100, -1, ""));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    other->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    other->EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT);
    CControlBar* pTop = other->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_TRUE(pTop && pTop->IsKindOf(RUNTIME_CLASS(CKitToolDockBar)));
    EXPECT_TRUE(other->GetControlBar(AFX_IDW_DOCKBAR_LEFT)->IsKindOf(RUNTIME_CLASS(CKitToolDockBar)));
    EXPECT_EQ(other->GetControlBar(AFX_IDW_DOCKBAR_RIGHT), nullptr);
    EXPECT_EQ(bar.m_pDockBar, pTop);
    EXPECT_EQ(bar.GetParent(), pTop);
    other->RecalcLayout();
    EXPECT_TRUE(bar.GetStyle() & WS_VISIBLE);
    bar.DestroyWindow();
    other->DestroyWindow();
    Pump();

    // The MDI frame docks the same way, floating in the toolkit's frames.
    auto* mdi = new CKitMDIFrameWnd;
    ASSERT_TRUE(mdi->CreateFrame("MDI", CRect(60, 60, 560, 400), WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    mdi->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_TRUE(mdi->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM)->IsKindOf(RUNTIME_CLASS(CKitToolDockBar)));
    CKitToolBar floating;
    ASSERT_TRUE(floating.Create(mdi, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821));
    floating.EnableDocking(CBRS_ALIGN_ANY);
    mdi->FloatControlBar(&floating, CPoint(200, 200));
    EXPECT_TRUE(floating.GetParentFrame()->IsKindOf(RUNTIME_CLASS(CKitMiniDockFrameWnd)));
    floating.DestroyWindow();
    mdi->DestroyWindow();
    Pump();
}

TEST_F(ToolDockBarTest, ToolbarsShareARowEdgeToEdgeAndAFullRowWraps)
{
    CKitToolBar* a = Dock(0xE820, 4);
    CRect ra = ClientRectOf(a);
    CRect at = ra;
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.OffsetRect(ra.Width() + 10, 0);
    CKitToolBar* b = Dock(0xE821, 3, &at);
    CRect rb = ClientRectOf(b);
    EXPECT_EQ(rb.top, ra.top);  // one row
    // Dropped 10 pixels past the first bar's end, it stays there ...
    EXPECT_EQ(rb.left, ra.right + 10);
    EXPECT_EQ(TopRows(), (std::vector<UINT>{0xE820, 0xE821, 0}));

    // ... and moved onto the first it comes back to its end: no gap, no overlap.
    b->SetWindowPos(nullptr, ra.right - 15, rb.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    frame->RecalcLayout();
    rb = ClientRectOf(b);
    EXPECT_EQ(rb.left, ra.right);

    // A bar pushed past the row's end ends at the end.
    b->SetWindowPos(nullptr, TopRowLength() - 10, rb.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    frame->RecalcLayout();
    rb = ClientRectOf(b);
    EXPECT_EQ(rb.top, ra.top);
    EXPECT_LE(rb.right, TopRowLength());
    EXPECT_GE(rb.right, TopRowLength() - 2);

    // A wide bar dropped behind the first takes the rest of the row and is
    // cut at its end; the second, left no room, wraps to a row of its own.
    CKitToolBar* wide = Dock(0xE822, 40);
    at = ClientRectOf(a);
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.OffsetRect(at.Width(), 0);
    frame->DockControlBar(wide, AFX_IDW_DOCKBAR_TOP, &at);
    frame->RecalcLayout();
    EXPECT_EQ(TopRows(), (std::vector<UINT>{0xE820, 0xE822, 0, 0xE821, 0}));
    const CRect rw = ClientRectOf(wide);
    EXPECT_EQ(rw.left, ra.right);
    EXPECT_EQ(rw.right, TopRowLength());
    EXPECT_EQ(ClientRectOf(b).left, 0);
    EXPECT_EQ(ClientRectOf(b).top, rw.bottom);  // rows meet edge to edge

    // One more dropped on the full row wraps too, and the rows stay as
    // they are when the frame grows.
    CKitToolBar* c = Dock(0xE823, 2);
    at = ClientRectOf(wide);
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.right = at.left + ClientRectOf(c).Width();
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP, &at);
    frame->RecalcLayout();
    const std::vector<UINT> rows = TopRows();
    EXPECT_EQ(rows, (std::vector<UINT>{0xE820, 0xE822, 0, 0xE823, 0, 0xE821, 0}));
    EXPECT_EQ(ClientRectOf(c).top, rw.bottom);
    frame->SetWindowPos(nullptr, 0, 0, 1000, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame->RecalcLayout();
    EXPECT_EQ(TopRows(), rows);
    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-dock-rows.png"));
}

TEST_F(ToolDockBarTest, AMenuBarHasItsRowToItselfAndABarDroppedBetweenTwoLandsBetween)
{
    CKitToolBar* a = Dock(0xE820, 3);
    CKitToolBar* b = Dock(0xE821, 3);
    // b in a's row, some way after it.
    CRect at = ClientRectOf(a);
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.OffsetRect(at.Width() + 60, 0);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &at);
    frame->RecalcLayout();
    ASSERT_EQ(TopRows(), (std::vector<UINT>{0xE820, 0xE821, 0}));
    // A third dropped in the gap between them lands between them.
    CKitToolBar* c = Dock(0xE822, 1);
    at = ClientRectOf(a);
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.OffsetRect(at.Width() + 20, 0);
    at.right = at.left + ClientRectOf(c).Width();
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP, &at);
    frame->RecalcLayout();
    EXPECT_EQ(TopRows(), (std::vector<UINT>{0xE820, 0xE822, 0xE821, 0}));
    EXPECT_GE(ClientRectOf(c).left, ClientRectOf(a).right);
    EXPECT_LE(ClientRectOf(c).right, ClientRectOf(b).left);

    // A menu bar dropped at the end of that row takes a row of its own,
    // the whole length of the side.
    CKitMenuBar menu;
    ASSERT_TRUE(menu.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE830));
    HMENU hMenu = ::CreateMenu();
    ::AppendMenu(hMenu, MF_STRING, 0xE140, "&File");
    ::AppendMenu(hMenu, MF_STRING, 0xE141, "&Edit");
    menu.CreateFromMenu(hMenu, TRUE);
    menu.EnableDocking(CBRS_ALIGN_ANY);
    at = ClientRectOf(b);
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->ClientToScreen(at);
    at.OffsetRect(at.Width() + 2, 0);
    frame->DockControlBar(&menu, AFX_IDW_DOCKBAR_TOP, &at);
    frame->RecalcLayout();
    EXPECT_EQ(TopRows(), (std::vector<UINT>{0xE820, 0xE822, 0xE821, 0, 0xE830, 0}));
    const CRect rm = ClientRectOf(&menu);
    EXPECT_EQ(rm.left, 0);
    EXPECT_EQ(rm.Width(), TopRowLength());
    EXPECT_EQ(rm.top, ClientRectOf(a).bottom);
    frame->GetHelper().SetMenuBar(nullptr);
    menu.DestroyWindow();
    ::DestroyMenu(hMenu);
}

} // namespace
