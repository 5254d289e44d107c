// Docking: dragging bars between the sides and out of the frame through
// the real queue (Ctrl keeps a bar floating, Esc cancels), the double-click
// toggle, sizing a floating bar by its frame's edges and corners, rows that
// share and wrap, delayed showing, and the dock state saved and loaded,
// also when what was stored no longer fits the frame or the screen.
#include "DockingFrame.h"
#include "MfcTest.h"

#include "base/MemFile.h"

#include <functional>
#include <vector>

using namespace mfctest;
using docking::CDockingFrame;
using docking::CGridBar;
namespace inject = win::testing::inject;

namespace {

using Slots = std::vector<UINT>;

class Docking : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        Make();
    }
    void TearDown() override
    {
        if (frame && ::IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        frame = nullptr;
        MfcTest::TearDown();
    }
    void Make()
    {
        frame = new CDockingFrame;
        ASSERT_TRUE(frame->Make(CRect(40, 40, 640, 500)));
        App().m_pMainWnd = frame;
        Pump();
    }

    CDockBar* Side(UINT nID) const { return static_cast<CDockBar*>(frame->GetControlBar(nID)); }

    // The dock bar's slots by id: 0 for a row end, the id of a bar, and a
    // placeholder's id with 0x10000 added.
    static Slots SlotsOf(CDockBar* dockBar)
    {
        CControlBarInfo info;
        dockBar->GetBarInfo(&info);
        Slots slots;
        for (int i = 0; i < info.m_arrBarID.GetSize(); ++i)
            slots.push_back(UINT(reinterpret_cast<UINT_PTR>(info.m_arrBarID[i])));
        return slots;
    }

    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        return rect;
    }

    // A point on the bar's gripper, on the screen.
    static CPoint Gripper(CControlBar* bar) { return ScreenRect(bar).TopLeft() + CPoint(3, 8); }

    static CMiniDockFrameWnd* FloatingFrameOf(CControlBar* bar)
    {
        if (!bar->IsFloating())
            return nullptr;
        return DYNAMIC_DOWNCAST(CMiniDockFrameWnd, bar->m_pDockBar->GetParent());
    }

    // Presses at `from`, moves to `to` in steps, runs `during` (keys) and
    // lets go, all through the queue.
    void Drag(CPoint from, CPoint to, const std::function<void()>& during = {})
    {
        // Apart from any earlier press: not a double-click.
        inject::wait(1000);
        inject::move(from);
        inject::press();
        const int steps = 6;
        for (int i = 1; i <= steps; ++i)
            inject::move(CPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        if (during)
            during();
        inject::release();
        Pump();
        Idle();
        Pump();
    }

    // Top-level windows the frame owns that are shown.
    int VisibleFloatingFrames() const
    {
        struct Count {
            HWND owner;
            int n;
        } count{frame->m_hWnd, 0};
        ::EnumWindows(
            [](HWND h, LPARAM l) -> BOOL {
                auto* c = reinterpret_cast<Count*>(l);
                if (::GetWindow(h, GW_OWNER) == c->owner && ::IsWindowVisible(h))
                    ++c->n;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count.n;
    }

    CDockingFrame* frame = nullptr;
};

const UINT A = docking::ID_BAR_ALPHA, B = docking::ID_BAR_BETA, G = docking::ID_BAR_GAMMA, GRID = docking::ID_BAR_GRID;

TEST_F(Docking, TheFrameGetsItsFourDockBarsAndTheArrangement)
{
    struct SideStyle {
        UINT nID;
        DWORD style;
    } sides[] = {{AFX_IDW_DOCKBAR_TOP, 0x2800},
                 {AFX_IDW_DOCKBAR_LEFT, 0x1400},
                 {AFX_IDW_DOCKBAR_RIGHT, 0x4100},
                 {AFX_IDW_DOCKBAR_BOTTOM, 0x8200}};
    for (const SideStyle& side : sides) {
        CDockBar* dockBar = Side(side.nID);
        ASSERT_NE(dockBar, nullptr) << side.nID;
        EXPECT_TRUE(dockBar->IsDockBar());
        EXPECT_FALSE(dockBar->m_bFloating);
        EXPECT_EQ(dockBar->m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY), side.style);
        EXPECT_EQ(dockBar->m_arrBars[0], nullptr) << "the marker slot";
    }
    EXPECT_EQ(frame->m_pFloatingFrameClass, RUNTIME_CLASS(CMiniDockFrameWnd));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, B, 0, G, 0}));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_LEFT)), (Slots{0, GRID, 0}));
    EXPECT_EQ(Side(AFX_IDW_DOCKBAR_TOP)->GetDockedCount(), 3);

    // Alpha and Beta share the first row, overlapping by the border; Gamma
    // has the second; the pane takes what is left.
    CRect a = frame->RectOf(&frame->m_alpha), b = frame->RectOf(&frame->m_beta), g = frame->RectOf(&frame->m_gamma);
    EXPECT_EQ(a.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(a.Size(), frame->m_alpha.CalcFixedLayout(FALSE, TRUE));
    EXPECT_EQ(b.top, a.top);
    EXPECT_EQ(b.left, a.right) << "where it was dropped";
    EXPECT_EQ(g.left, 0);
    EXPECT_EQ(g.top, a.bottom - AFX_CY_BORDER2);
    CRect grid = frame->RectOf(&frame->m_grid);
    EXPECT_EQ(grid.Size(), CGridBar::SizeFor(1)) << "docked at the left, one column";
    CRect pane = frame->RectOf(&frame->m_pane);
    CRect top = frame->RectOf(Side(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(pane.top, top.bottom);
    EXPECT_EQ(pane.left, frame->RectOf(Side(AFX_IDW_DOCKBAR_LEFT)).right);
}

// A bar of one thickness that takes its side without docking.
class CPlainBar : public CControlBar {
public:
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        return bHorz ? CSize(bStretch ? 32767 : 50, 16) : CSize(16, bStretch ? 32767 : 50);
    }
};

TEST_F(Docking, TheFrameLaysOutItsBarsInTheOrderTheyWereMade)
{
    // Made before the dock bars: the frame's whole bottom edge; made after
    // them: under the top dock bar's rows.
    auto* frame2 = new CFrameWnd;
    ASSERT_TRUE(frame2->Create(nullptr, "Order", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                               CRect(60, 60, 500, 400)));
    CPlainBar status, caption;
    status.m_dwStyle = CBRS_BOTTOM;
    ASSERT_TRUE(status.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame2,
                              AFX_IDW_CONTROLBAR_FIRST + 1));
    frame2->EnableDocking(CBRS_ALIGN_ANY);
    caption.m_dwStyle = CBRS_TOP;
    ASSERT_TRUE(caption.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), frame2,
                               AFX_IDW_CONTROLBAR_FIRST + 2));
    docking::CFixedBar bar(100, 20, RGB(200, 200, 200));
    ASSERT_TRUE(bar.Create(frame2, "Bar", AFX_IDW_CONTROLBAR_FIRST + 3));
    bar.EnableDocking(CBRS_ALIGN_ANY);
    frame2->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame2->RecalcLayout();
    CRect client;
    frame2->GetClientRect(&client);
    auto rectOf = [&](CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        frame2->ScreenToClient(&r);
        return r;
    };
    CRect top = rectOf(frame2->GetControlBar(AFX_IDW_DOCKBAR_TOP));
    CRect bottom = rectOf(frame2->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(rectOf(&status), CRect(0, client.bottom - 16, client.right, client.bottom));
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.Height(), bar.CalcFixedLayout(FALSE, TRUE).cy + AFX_CX_BORDER);
    EXPECT_EQ(bottom.bottom, client.bottom - 16) << "the dock bars are inside the status bar";
    EXPECT_EQ(rectOf(&caption), CRect(0, top.bottom, client.right, top.bottom + 16));
    frame2->DestroyWindow();
}

TEST_F(Docking, DraggingABarByItsGripperFromTheTopToTheLeftSideDocksItThereUpright)
{
    // Tall enough for both in the left column.
    frame->SetWindowPos(nullptr, 0, 0, 600, 640, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    CDockBar* left = Side(AFX_IDW_DOCKBAR_LEFT);
    CRect leftRect = ScreenRect(left);
    CRect gridRect = ScreenRect(&frame->m_grid);
    // Dropped beside the grid's column, below it: the same row, further along.
    CPoint to(leftRect.left + 5, gridRect.bottom + 20);
    Drag(Gripper(&frame->m_alpha), to);

    EXPECT_EQ(frame->m_alpha.m_pDockBar, left);
    EXPECT_EQ(frame->m_alpha.GetParent(), left);
    EXPECT_EQ(frame->m_alpha.m_dwStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_LEFT));
    EXPECT_FALSE(frame->m_alpha.IsFloating());
    EXPECT_EQ(SlotsOf(left), (Slots{0, GRID, A, 0}));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, B, 0, G, 0}));
    CRect a = ScreenRect(&frame->m_alpha);
    EXPECT_EQ(a.Size(), frame->m_alpha.CalcFixedLayout(FALSE, FALSE)) << "its upright size";
    EXPECT_EQ(a.left, ScreenRect(&frame->m_grid).left);
    EXPECT_GE(a.top, ScreenRect(&frame->m_grid).bottom - AFX_CY_BORDER2);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(VisibleFloatingFrames(), 0);
    // The MRU place is where it is now.
    EXPECT_EQ(frame->m_alpha.m_pDockContext->m_uMRUDockID, UINT(AFX_IDW_DOCKBAR_LEFT));
}

TEST_F(Docking, CtrlHeldWhileDraggingKeepsTheBarFloatingWhereItWasDropped)
{
    CRect leftRect = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    CPoint from = Gripper(&frame->m_alpha);
    CPoint to(leftRect.left + 5, leftRect.top + 150);
    CRect outline = ScreenRect(&frame->m_alpha);
    CMiniFrameWnd::CalcBorders(&outline);
    inject::key_down(VK_CONTROL);
    Drag(from, to, [] { inject::key_up(VK_CONTROL); inject::key_down(VK_CONTROL); });
    inject::key_up(VK_CONTROL);
    Pump();

    ASSERT_TRUE(frame->m_alpha.IsFloating());
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_alpha);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_EQ(frame->m_alpha.m_dwStyle & CBRS_FLOATING, DWORD(CBRS_FLOATING));
    // The frame's client is the bar, where the outline was.
    CRect bar = ScreenRect(&frame->m_alpha);
    EXPECT_EQ(bar.Size(), frame->m_alpha.CalcFixedLayout(FALSE, TRUE));
    CRect expected(bar);
    CMiniFrameWnd::CalcBorders(&expected);
    EXPECT_EQ(ScreenRect(floating), expected);
    EXPECT_EQ(frame->m_alpha.m_pDockContext->m_ptMRUFloatPos, expected.TopLeft());
    EXPECT_EQ(expected.TopLeft(), outline.TopLeft() + (to - from)) << "the outline followed the mouse";
    // Its place in the top row is kept for it.
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A | 0x10000, B, 0, G, 0}));
    EXPECT_EQ(frame->m_alpha.GetDockingFrame(), frame);
}

TEST_F(Docking, ABarDocksOnlyAtTheSidesItAllows)
{
    // Alpha may dock at the top or bottom only: brought to the left side it floats.
    frame->m_alpha.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    CRect leftRect = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    Drag(Gripper(&frame->m_alpha), CPoint(leftRect.left + 5, leftRect.top + 150));
    EXPECT_TRUE(frame->m_alpha.IsFloating());
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_LEFT)), (Slots{0, GRID, 0}));
    // And brought to the bottom it docks there, lying down.
    CRect bottom = ScreenRect(Side(AFX_IDW_DOCKBAR_BOTTOM));
    CRect bar = ScreenRect(&frame->m_alpha);
    Drag(bar.TopLeft() + CPoint(10, 10), CPoint(bottom.left + 200, bottom.top + 5));
    EXPECT_EQ(frame->m_alpha.m_pDockBar, Side(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(frame->m_alpha.m_dwStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_EQ(VisibleFloatingFrames(), 0);
}

TEST_F(Docking, EscOrTheRightButtonCancelsTheDragAndLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> cancel;
    } cases[] = {
        {"Esc", [] { inject::key(VK_ESCAPE); }},
        {"right button", [] { inject::press(VK_RBUTTON); inject::release(VK_RBUTTON); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect before = ScreenRect(&frame->m_alpha);
        CRect leftRect = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
        Drag(Gripper(&frame->m_alpha), CPoint(leftRect.left + 5, leftRect.top + 200), c.cancel);
        EXPECT_EQ(frame->m_alpha.m_pDockBar, Side(AFX_IDW_DOCKBAR_TOP));
        EXPECT_EQ(ScreenRect(&frame->m_alpha), before);
        EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, B, 0, G, 0}));
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(VisibleFloatingFrames(), 0);
        EXPECT_FALSE(frame->m_alpha.m_pDockContext->m_bDragging);
    }
}

TEST_F(Docking, TheProgramEndingDuringADragCancelsItAndStillEnds)
{
    CRect before = ScreenRect(&frame->m_alpha);
    CRect leftRect = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    CPoint from = Gripper(&frame->m_alpha);
    inject::move(from);
    inject::press();
    inject::move(CPoint(leftRect.left + 5, leftRect.top + 200));
    inject::then([] { ::PostQuitMessage(7); });
    inject::release();
    // The loop the drag runs in gives the quit back to the program's loop.
    bool quit = false;
    int code = -1;
    for (int i = 0; i < 1000 && !quit; ++i) {
        MSG msg;
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            quit = true;
            code = int(msg.wParam);
            break;
        }
        ::DispatchMessage(&msg);
    }
    EXPECT_TRUE(quit);
    EXPECT_EQ(code, 7);
    Pump();
    EXPECT_EQ(frame->m_alpha.m_pDockBar, Side(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(ScreenRect(&frame->m_alpha), before);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(Docking, DoubleClicksToggleBetweenTheLastDockedAndTheLastFloatingPlace)
{
    CRect docked = ScreenRect(&frame->m_beta);
    CPoint grip = Gripper(&frame->m_beta);
    frame->m_beta.ScreenToClient(&grip);
    inject::double_click(frame->m_beta.m_hWnd, grip);
    Pump();
    Idle();
    ASSERT_TRUE(frame->m_beta.IsFloating());
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_beta);
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(ScreenRect(floating).TopLeft(), docked.TopLeft()) << "never floated: where it stood";
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, B | 0x10000, 0, G, 0}));

    // Moved, then the caption double-clicked: back in its row, at its place.
    floating->SetWindowPos(nullptr, 500, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect frameRect = ScreenRect(floating);
    ASSERT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(frameRect.CenterPoint().x,
                                                                frameRect.top + ::GetSystemMetrics(SM_CYFRAME) + 3)),
              HTCAPTION);
    CPoint captionScreen(frameRect.CenterPoint().x, frameRect.top + ::GetSystemMetrics(SM_CYFRAME) + 3);
    floating->ScreenToClient(&captionScreen);
    inject::double_click(floating->m_hWnd, captionScreen);
    Pump();
    Idle();
    Pump();
    EXPECT_FALSE(frame->m_beta.IsFloating());
    EXPECT_EQ(frame->m_beta.m_pDockBar, Side(AFX_IDW_DOCKBAR_TOP));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, B, 0, G, 0}));
    EXPECT_EQ(ScreenRect(&frame->m_beta), docked);
    EXPECT_EQ(frame->m_beta.m_pDockContext->m_ptMRUFloatPos, CPoint(500, 420));
    EXPECT_EQ(VisibleFloatingFrames(), 0);

    // A click on the caption of a floating bar over a side, without moving,
    // leaves it floating.
    frame->FloatControlBar(&frame->m_beta, ScreenRect(&frame->m_alpha).TopLeft());
    floating = FloatingFrameOf(&frame->m_beta);
    ASSERT_NE(floating, nullptr);
    frameRect = ScreenRect(floating);
    inject::wait(1000);
    inject::click(CPoint(frameRect.CenterPoint().x, frameRect.top + ::GetSystemMetrics(SM_CYFRAME) + 3));
    Pump();
    EXPECT_TRUE(frame->m_beta.IsFloating());
    EXPECT_EQ(ScreenRect(floating), frameRect);
    EXPECT_EQ(frame->m_beta.m_pDockContext->m_ptMRUFloatPos, frameRect.TopLeft()) << "where it floated last";
    frame->DockControlBar(&frame->m_beta, AFX_IDW_DOCKBAR_TOP, &docked);
    frame->RecalcLayout();
    ASSERT_EQ(ScreenRect(&frame->m_beta), docked);

    // And the next double-click floats it where it floated last.
    grip = Gripper(&frame->m_beta);
    frame->m_beta.ScreenToClient(&grip);
    inject::double_click(frame->m_beta.m_hWnd, grip);
    Pump();
    ASSERT_TRUE(frame->m_beta.IsFloating());
    EXPECT_EQ(ScreenRect(FloatingFrameOf(&frame->m_beta)).TopLeft(), frameRect.TopLeft());
}

TEST_F(Docking, AFloatingDynamicBarSizesByEachEdgeAndCornerKeepingTheOppositeCorner)
{
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        const char* name;
        int hit;
        CSize delta;
        Corner fixed;
        CSize size;
    } cases[] = {
        // A width asked for: as many columns as it holds.
        {"left", HTLEFT, {-40, 0}, BottomRight, CGridBar::SizeFor(6)},
        {"right", HTRIGHT, {40, 0}, TopLeft, CGridBar::SizeFor(6)},
        // A height asked for: the columns that take as few rows.
        {"top", HTTOP, {0, -40}, BottomRight, CGridBar::SizeFor(3)},
        {"bottom", HTBOTTOM, {0, 40}, TopLeft, CGridBar::SizeFor(3)},
        {"top left", HTTOPLEFT, {-40, -40}, BottomRight, CGridBar::SizeFor(3)},
        {"top right", HTTOPRIGHT, {40, -40}, BottomLeft, CGridBar::SizeFor(3)},
        {"bottom left", HTBOTTOMLEFT, {-40, 40}, TopRight, CGridBar::SizeFor(3)},
        {"bottom right", HTBOTTOMRIGHT, {40, 40}, TopLeft, CGridBar::SizeFor(3)},
        // Shrunk to one column: twelve rows.
        {"right, narrower", HTRIGHT, {-70, 0}, TopLeft, CGridBar::SizeFor(1)},
    };
    auto corner = [](const CRect& r, Corner c) {
        switch (c) {
        case TopLeft:
            return r.TopLeft();
        case TopRight:
            return CPoint(r.right, r.top);
        case BottomLeft:
            return CPoint(r.left, r.bottom);
        default:
            return r.BottomRight();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->m_grid.m_nMRUWidth = 32767;
        frame->FloatControlBar(&frame->m_grid, CPoint(300, 250), CBRS_ALIGN_TOP);
        CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_grid);
        ASSERT_NE(floating, nullptr);
        // Without the four-sided frame style the corners size too.
        floating->ModifyStyle(MFS_4THICKFRAME, 0);
        Pump();
        ASSERT_EQ(ScreenRect(&frame->m_grid).Size(), CGridBar::SizeFor(CGridBar::kDefaultColumns));
        CRect r = ScreenRect(floating);
        const int inset = 1;
        CPoint at = r.CenterPoint();
        if (c.hit == HTLEFT || c.hit == HTTOPLEFT || c.hit == HTBOTTOMLEFT)
            at.x = r.left + inset;
        if (c.hit == HTRIGHT || c.hit == HTTOPRIGHT || c.hit == HTBOTTOMRIGHT)
            at.x = r.right - 1 - inset;
        if (c.hit == HTTOP || c.hit == HTTOPLEFT || c.hit == HTTOPRIGHT)
            at.y = r.top + inset;
        if (c.hit == HTBOTTOM || c.hit == HTBOTTOMLEFT || c.hit == HTBOTTOMRIGHT)
            at.y = r.bottom - 1 - inset;
        ASSERT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), LRESULT(c.hit));
        Drag(at, at + c.delta);
        ASSERT_EQ(FloatingFrameOf(&frame->m_grid), floating) << "sized in its own frame";
        EXPECT_EQ(ScreenRect(&frame->m_grid).Size(), c.size);
        CRect after = ScreenRect(floating);
        EXPECT_EQ(corner(after, c.fixed), corner(r, c.fixed));
        EXPECT_EQ(frame->m_grid.m_nMRUWidth, c.size.cx) << "the width chosen is kept";
    }

    // With the four-sided frame, a corner sizes by its side only.
    frame->FloatControlBar(&frame->m_grid, CPoint(300, 250), CBRS_ALIGN_TOP);
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_grid);
    floating->ModifyStyle(0, MFS_4THICKFRAME);
    CRect r = ScreenRect(floating);
    EXPECT_EQ(floating->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(r.left + 1, r.top + 1)), LRESULT(HTTOP));
}

TEST_F(Docking, TwoBarsShareARowAndWrapWhenTheFrameNarrows)
{
    CDockBar* top = Side(AFX_IDW_DOCKBAR_TOP);
    CRect topBefore = frame->RectOf(top);
    CRect a = frame->RectOf(&frame->m_alpha), b = frame->RectOf(&frame->m_beta);
    ASSERT_EQ(a.top, b.top);

    // Too narrow for both: Beta starts a row of its own under Alpha.
    frame->SetWindowPos(nullptr, 0, 0, a.Width() + b.Width() / 2 + 20, 460, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(SlotsOf(top), (Slots{0, A, 0, B, 0, G, 0}));
    a = frame->RectOf(&frame->m_alpha);
    b = frame->RectOf(&frame->m_beta);
    CRect g = frame->RectOf(&frame->m_gamma);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.top, a.bottom - AFX_CY_BORDER2);
    EXPECT_EQ(g.top, b.bottom - AFX_CY_BORDER2);
    EXPECT_EQ(frame->RectOf(top).Height(), topBefore.Height() + b.Height() - AFX_CY_BORDER2);

    // Gamma, longer than what is left, stays visible at the row's start.
    frame->SetWindowPos(nullptr, 0, 0, 100, 460, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(frame->RectOf(&frame->m_gamma).left, 0);

    // A bar brought back past a neighbour's end is pulled back: a bar
    // dropped at the end of a wide row ends at the row's end.
    frame->SetWindowPos(nullptr, 0, 0, 600, 460, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    CRect row = ScreenRect(top);
    CRect drop(CPoint(row.right - 30, ScreenRect(&frame->m_alpha).top), frame->m_beta.CalcFixedLayout(FALSE, TRUE));
    frame->DockControlBar(&frame->m_beta, top, &drop);
    frame->RecalcLayout();
    EXPECT_EQ(SlotsOf(top), (Slots{0, A, B, 0, G, 0}));
    EXPECT_EQ(ScreenRect(&frame->m_beta).right, row.right);
}

TEST_F(Docking, ARectangleChoosesTheRowAndThePlaceInIt)
{
    // Gamma dropped at points of the top dock bar (rows: Alpha Beta / Gamma).
    CDockBar* top = Side(AFX_IDW_DOCKBAR_TOP);
    struct Case {
        const char* name;
        std::function<CPoint()> at;  // the drop rectangle's top left
        Slots slots;
    } cases[] = {
        {"in the first row, before Alpha", [&] { return ScreenRect(&frame->m_alpha).TopLeft() + CPoint(-1, 0); },
         {0, G, A, B, 0}},
        {"in the first row, between", [&] { return ScreenRect(&frame->m_beta).TopLeft() + CPoint(-4, 0); },
         {0, A, G, B, 0}},
        {"in the first row, after Beta", [&] { return CPoint(ScreenRect(&frame->m_beta).right + 10, ScreenRect(&frame->m_beta).top); },
         {0, A, B, G, 0}},
        {"above the first row", [&] { return ScreenRect(&frame->m_alpha).TopLeft() + CPoint(0, -20); },
         {0, G, 0, A, B, 0}},
        {"below the last row", [&] { return CPoint(ScreenRect(top).left + 40, ScreenRect(top).bottom + 10); },
         {0, A, B, 0, G, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->DestroyWindow();
        Pump();
        Make();
        top = Side(AFX_IDW_DOCKBAR_TOP);
        // Gamma out of the way first: its own row goes with it.
        frame->FloatControlBar(&frame->m_gamma, CPoint(600, 500));
        frame->RecalcLayout();
        ASSERT_EQ(SlotsOf(top), (Slots{0, A, B, 0, G | 0x10000, 0}));
        CRect drop(c.at(), frame->m_gamma.CalcFixedLayout(FALSE, TRUE));
        frame->DockControlBar(&frame->m_gamma, top, &drop);
        frame->RecalcLayout();
        EXPECT_EQ(SlotsOf(top), c.slots);
        // Every bar of a row at the row's top; none overlapping another by
        // more than the border.
        std::vector<CControlBar*> row;
        for (UINT id : SlotsOf(top)) {
            if (id == 0) {
                for (size_t i = 1; i < row.size(); ++i) {
                    EXPECT_EQ(ScreenRect(row[i]).top, ScreenRect(row[0]).top);
                    EXPECT_GE(ScreenRect(row[i]).left, ScreenRect(row[i - 1]).right - AFX_CX_BORDER2);
                }
                row.clear();
            } else {
                row.push_back(frame->GetControlBar(id));
            }
        }
    }
}

TEST_F(Docking, ShowControlBarWithDelayTakesEffectAtIdle)
{
    // Docked: the bar and its row stay until the idle pass.
    CRect gamma = frame->RectOf(&frame->m_gamma);
    frame->ShowControlBar(&frame->m_gamma, FALSE, TRUE);
    EXPECT_TRUE(frame->m_gamma.IsWindowVisible());
    EXPECT_FALSE(frame->m_gamma.IsVisible()) << "it answers what was asked";
    CDockBar* top = Side(AFX_IDW_DOCKBAR_TOP);
    const int border = AFX_CX_BORDER;  // the top dock bar's bottom edge
    EXPECT_EQ(frame->RectOf(&frame->m_pane).top, gamma.bottom + border);
    Idle();
    EXPECT_FALSE(frame->m_gamma.IsWindowVisible());
    EXPECT_EQ(frame->RectOf(&frame->m_pane).top, frame->RectOf(&frame->m_alpha).bottom + border);
    EXPECT_EQ(frame->RectOf(top).bottom, frame->RectOf(&frame->m_alpha).bottom + border);
    frame->ShowControlBar(&frame->m_gamma, TRUE, TRUE);
    EXPECT_FALSE(frame->m_gamma.IsWindowVisible());
    EXPECT_TRUE(frame->m_gamma.IsVisible());
    Idle();
    EXPECT_TRUE(frame->m_gamma.IsWindowVisible());
    EXPECT_EQ(frame->RectOf(&frame->m_gamma), gamma);

    // Floating: its frame goes and comes with it.
    frame->FloatControlBar(&frame->m_grid, CPoint(400, 300), CBRS_ALIGN_TOP);
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_grid);
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->IsWindowVisible());
    frame->ShowControlBar(&frame->m_grid, FALSE, TRUE);
    EXPECT_TRUE(floating->IsWindowVisible());
    Idle();
    EXPECT_FALSE(frame->m_grid.IsWindowVisible());
    EXPECT_FALSE(floating->IsWindowVisible());
    frame->ShowControlBar(&frame->m_grid, TRUE, TRUE);
    Idle();
    EXPECT_TRUE(floating->IsWindowVisible());
    EXPECT_TRUE(frame->m_grid.IsWindowVisible());

    // Closing the floating frame hides the bar, which can come back.
    floating->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(frame->m_grid.IsWindowVisible());
    EXPECT_FALSE(floating->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(floating->m_hWnd));
    frame->ShowControlBar(&frame->m_grid, TRUE, FALSE);
    EXPECT_TRUE(floating->IsWindowVisible());
}

// Every bar's place: its window on the screen, shown or not, floating or not.
struct Place {
    CRect rect;
    bool visible;
    bool floating;
    bool operator==(const Place& o) const
    {
        return rect == o.rect && visible == o.visible && floating == o.floating;
    }
};

std::vector<Place> PlacesOf(CDockingFrame* frame)
{
    std::vector<Place> places;
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_alpha), static_cast<CControlBar*>(&frame->m_beta),
                             static_cast<CControlBar*>(&frame->m_gamma), static_cast<CControlBar*>(&frame->m_grid)}) {
        CRect rect;
        bar->GetWindowRect(&rect);
        places.push_back({rect, bar->IsWindowVisible() != FALSE, bar->IsFloating() != FALSE});
    }
    return places;
}

std::ostream& operator<<(std::ostream& os, const Place& p)
{
    return os << "(" << p.rect.left << "," << p.rect.top << "," << p.rect.right << "," << p.rect.bottom << ")"
              << (p.visible ? " shown" : " hidden") << (p.floating ? " floating" : "");
}

TEST_F(Docking, TheDockStateSavedIsTheLayoutLoadedIntoANewFrame)
{
    // A layout unlike the one the frame starts with: Gamma at the right,
    // Beta hidden, the grid floating and sized.
    frame->DockControlBar(&frame->m_gamma, AFX_IDW_DOCKBAR_RIGHT);
    frame->ShowControlBar(&frame->m_beta, FALSE, FALSE);
    frame->m_grid.m_nMRUWidth = CGridBar::SizeFor(6).cx;
    frame->FloatControlBar(&frame->m_grid, CPoint(520, 380), CBRS_ALIGN_TOP);
    frame->RecalcLayout();
    Pump();
    const std::vector<Place> saved = PlacesOf(frame);
    CRect floatingRect = ScreenRect(FloatingFrameOf(&frame->m_grid));
    frame->SaveBarState("Docking Test");

    // The summary and the frame's bars in the profile.
    EXPECT_EQ(App().GetProfileInt("Docking Test-Summary", "Bars", 0), UINT(frame->m_listControlBars.GetCount()));
    EXPECT_EQ(App().GetProfileInt("Docking Test-Summary", "ScreenCX", 0), 1024u);
    EXPECT_EQ(App().GetProfileInt("Docking Test-Summary", "ScreenCY", 0), 768u);

    frame->DestroyWindow();
    Pump();
    Make();
    ASSERT_NE(PlacesOf(frame), saved);
    frame->LoadBarState("Docking Test");
    Idle();
    Pump();
    EXPECT_EQ(PlacesOf(frame), saved);
    ASSERT_NE(FloatingFrameOf(&frame->m_grid), nullptr);
    EXPECT_EQ(ScreenRect(FloatingFrameOf(&frame->m_grid)), floatingRect);
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_RIGHT)), (Slots{0, G, 0}));
    EXPECT_EQ(frame->m_grid.m_nMRUWidth, CGridBar::SizeFor(6).cx);
}

TEST_F(Docking, TheDockStateGoesThroughAnArchive)
{
    frame->FloatControlBar(&frame->m_alpha, CPoint(600, 500), CBRS_ALIGN_LEFT);
    frame->RecalcLayout();
    CDockState state;
    frame->GetDockState(state);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        state.Serialize(ar);
    }
    file.SeekToBegin();
    CDockState loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), state.m_arrBarInfo.GetSize());
    for (int i = 0; i < state.m_arrBarInfo.GetSize(); ++i) {
        auto* x = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
        auto* y = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[i]);
        SCOPED_TRACE(x->m_nBarID);
        EXPECT_EQ(y->m_nBarID, x->m_nBarID);
        EXPECT_EQ(y->m_bVisible, x->m_bVisible);
        EXPECT_EQ(y->m_bFloating, x->m_bFloating);
        EXPECT_EQ(y->m_bHorz, x->m_bHorz);
        EXPECT_EQ(y->m_bDockBar, x->m_bDockBar);
        EXPECT_EQ(y->m_pointPos, x->m_pointPos);
        EXPECT_EQ(y->m_nMRUWidth, x->m_nMRUWidth);
        EXPECT_EQ(y->m_bDocking, x->m_bDocking);
        EXPECT_EQ(y->m_uMRUDockID, x->m_uMRUDockID);
        EXPECT_EQ(y->m_rectMRUDockPos, x->m_rectMRUDockPos);
        EXPECT_EQ(y->m_ptMRUFloatPos, x->m_ptMRUFloatPos);
        ASSERT_EQ(y->m_arrBarID.GetSize(), x->m_arrBarID.GetSize());
        for (int j = 0; j < x->m_arrBarID.GetSize(); ++j)
            EXPECT_EQ(y->m_arrBarID[j], x->m_arrBarID[j]);
    }
    // A floating frame laid out upright comes back upright.
    const std::vector<Place> saved = PlacesOf(frame);
    frame->DestroyWindow();
    Pump();
    Make();
    frame->SetDockState(loaded);
    Idle();
    Pump();
    EXPECT_EQ(PlacesOf(frame), saved);
    EXPECT_EQ(frame->m_alpha.m_dwStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_LEFT));
}

TEST_F(Docking, AStoredStateThatNoLongerFitsIsRepairedOnLoad)
{
    // Written by hand as an older program and a larger screen would have
    // left it: a bar that is gone, a bar named by two dock bars, Beta not
    // named at all, the grid floating far off the screen.
    const char* name = "Docking Repair";
    auto section = [&](int i) {
        CString s;
        s.Format("%s-Bar%d", name, i);
        return s;
    };
    CWinApp& app = App();
    for (int i = 0; i < 6; ++i)
        app.WriteProfileString(section(i), nullptr, nullptr);
    app.WriteProfileInt(CString(name) + "-Summary", "Bars", 5);
    app.WriteProfileInt(CString(name) + "-Summary", "ScreenCX", 2048);
    app.WriteProfileInt(CString(name) + "-Summary", "ScreenCY", 1536);
    auto slots = [&](int i, UINT nID, const std::vector<UINT>& ids) {
        app.WriteProfileInt(section(i), "BarID", int(nID));
        app.WriteProfileInt(section(i), "Bars", int(ids.size()));
        for (size_t j = 0; j < ids.size(); ++j) {
            CString entry;
            entry.Format("Bar#%d", int(j));
            app.WriteProfileInt(section(i), entry, int(ids[j]));
        }
    };
    const UINT gone = 0x7777;
    slots(0, AFX_IDW_DOCKBAR_TOP, {0, A, gone, G, 0});
    slots(1, AFX_IDW_DOCKBAR_FLOAT, {0, GRID, 0});
    app.WriteProfileInt(section(1), "Floating", 1);
    app.WriteProfileInt(section(1), "XPos", 5000);
    app.WriteProfileInt(section(1), "YPos", -400);
    app.WriteProfileInt(section(2), "BarID", int(gone));
    app.WriteProfileInt(section(2), "XPos", 12);
    slots(3, AFX_IDW_DOCKBAR_LEFT, {0, A, 0, 0, 0});
    // Record 4 is missing: the state names more records than there are.

    frame->LoadBarState(name);
    Idle();
    Pump();
    CDockBar* top = Side(AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(SlotsOf(top), (Slots{0, A, G, 0, B, 0})) << "Beta kept, in a row of its own";
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_LEFT)), (Slots{0})) << "Alpha stays with the first dock bar naming it";
    EXPECT_EQ(frame->m_alpha.m_pDockBar, top);
    EXPECT_TRUE(frame->m_beta.IsWindowVisible());
    ASSERT_TRUE(frame->m_grid.IsFloating());
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_grid);
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(floating->IsWindowVisible());
    CRect r = ScreenRect(floating);
    CRect screen(0, 0, 1024, 768);
    EXPECT_TRUE(screen.PtInRect(r.TopLeft())) << r.left << "," << r.top;
    EXPECT_LE(r.left, 1024 - ::GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(r.top, 0);
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_alpha), static_cast<CControlBar*>(&frame->m_beta),
                             static_cast<CControlBar*>(&frame->m_gamma), static_cast<CControlBar*>(&frame->m_grid)})
        EXPECT_NE(bar->m_pDockBar, nullptr) << "no bar lost";
}

TEST_F(Docking, FloatingPositionsOfAnotherScreenSizeAreScaled)
{
    const char* name = "Docking Scale";
    CWinApp& app = App();
    CString summary = CString(name) + "-Summary", bar = CString(name) + "-Bar0";
    app.WriteProfileString(bar, nullptr, nullptr);
    app.WriteProfileInt(summary, "Bars", 1);
    app.WriteProfileInt(summary, "ScreenCX", 2048);
    app.WriteProfileInt(summary, "ScreenCY", 1536);
    app.WriteProfileInt(bar, "BarID", AFX_IDW_DOCKBAR_FLOAT);
    app.WriteProfileInt(bar, "Floating", 1);
    app.WriteProfileInt(bar, "XPos", 1000);
    app.WriteProfileInt(bar, "YPos", 800);
    app.WriteProfileInt(bar, "Bars", 3);
    app.WriteProfileInt(bar, "Bar#1", GRID);
    CDockState state;
    state.LoadState(name);
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 1);
    auto* info = static_cast<CControlBarInfo*>(state.m_arrBarInfo[0]);
    EXPECT_TRUE(info->m_bDockBar);
    EXPECT_TRUE(info->m_bFloating);
    EXPECT_EQ(info->m_pointPos, CPoint(500, 400));
    EXPECT_EQ(state.GetScreenSize(), CSize(1024, 768));
}

TEST_F(Docking, BarsTakeTheFrameworksBordersAndGripper)
{
    struct Case {
        DWORD style;
        BOOL horz;
        CSize size;
    } cases[] = {
        // Each border a pixel, two with the 3D style; the gripper seven
        // pixels at the start; the bar's own margins inside.
        {0, TRUE, {12, 4}},
        {CBRS_BORDER_ANY, TRUE, {14, 6}},
        {CBRS_BORDER_ANY | CBRS_BORDER_3D, TRUE, {16, 8}},
        {CBRS_ALIGN_TOP | CBRS_GRIPPER, TRUE, {19, 4}},
        {CBRS_ALIGN_LEFT | CBRS_GRIPPER, FALSE, {4, 19}},
        {CBRS_ALIGN_TOP | CBRS_GRIPPER | CBRS_BORDER_TOP | CBRS_BORDER_3D, TRUE, {19, 6}},
    };
    CControlBar bar;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        bar.m_dwStyle = c.style;
        EXPECT_EQ(bar.CalcFixedLayout(FALSE, c.horz), c.size);
        CSize stretched = bar.CalcFixedLayout(TRUE, c.horz);
        EXPECT_EQ(c.horz ? stretched.cx : stretched.cy, 32767);
        EXPECT_EQ(bar.CalcDynamicLayout(-1, c.horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK), c.size);
    }
    // The window's client is inside its borders and gripper.
    CRect r = ScreenRect(&frame->m_alpha);
    CRect client;
    frame->m_alpha.GetClientRect(&client);
    frame->m_alpha.ClientToScreen(&client);
    EXPECT_EQ(client.left - r.left, 7);
    EXPECT_EQ(r.bottom - client.bottom, 2) << "CBRS_BORDER_BOTTOM, 3D";
}

TEST_F(Docking, ADialogBarIsItsTemplateDockedWithItsCommandsUpdatedFromTheFrame)
{
    CDialogBar& find = frame->m_find;
    EXPECT_EQ(find.GetDlgCtrlID(), int(docking::ID_BAR_FIND));
    EXPECT_EQ(find.m_pDockBar, Side(AFX_IDW_DOCKBAR_BOTTOM));
    ASSERT_NE(find.GetDlgItem(IDC_DOCKING_TEXT), nullptr);
    HWND button = ::GetDlgItem(find.m_hWnd, ID_DOCKING_FIND);
    ASSERT_NE(button, nullptr);
    // The template's size, along the whole side when stretched.
    CRect rect = ScreenRect(&find);
    EXPECT_EQ(rect.Size(), find.m_sizeDefault);
    EXPECT_GT(find.m_sizeDefault.cx, 0);
    EXPECT_EQ(find.CalcFixedLayout(TRUE, TRUE), CSize(32767, find.m_sizeDefault.cy));
    EXPECT_EQ(find.CalcFixedLayout(FALSE, FALSE), find.m_sizeDefault);
    EXPECT_FALSE(find.GetStyle() & WS_CAPTION);

    // Its button follows the frame's update handler at idle and sends its
    // command to the frame.
    frame->m_bCanFind = FALSE;
    Idle();
    EXPECT_FALSE(::IsWindowEnabled(button));
    frame->m_bCanFind = TRUE;
    Idle();
    ASSERT_TRUE(::IsWindowEnabled(button));
    CRect b;
    ::GetClientRect(button, &b);
    inject::click(button, b.CenterPoint());
    Pump();
    EXPECT_EQ(frame->m_nFinds, 1);

    // It docks at the top like any bar.
    frame->DockControlBar(&find, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, B, 0, G, 0, docking::ID_BAR_FIND, 0}));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_BOTTOM)), (Slots{0}));
    EXPECT_EQ(ScreenRect(&find).Size(), find.m_sizeDefault);
}

TEST_F(Docking, AFloatingBarShowsItsPromptsInItsFramesMessageBar)
{
    CWnd message;
    ASSERT_TRUE(message.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_STATUS_BAR));
    frame->FloatControlBar(&frame->m_grid, CPoint(420, 330), CBRS_ALIGN_TOP);
    ASSERT_TRUE(frame->m_grid.IsFloating());
    CRect grid = ScreenRect(&frame->m_grid);
    inject::move(grid.TopLeft() + CPoint(5, 5));
    Pump();
    EXPECT_EQ(TextOf(&message), "A cell of the grid");
    // A move the bar sees outside its cells (as while it holds the capture).
    MSG msg{frame->m_grid.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {grid.left - 50, grid.top - 50}};
    frame->m_grid.PreTranslateMessage(&msg);
    EXPECT_EQ(TextOf(&message), "Ready") << "the idle prompt once the mouse is off its tools";
    message.DestroyWindow();
}

TEST_F(Docking, FloatingFramesLookActiveWithTheirFrameAndGoWhileItIsMinimised)
{
    frame->FloatControlBar(&frame->m_grid, CPoint(420, 330), CBRS_ALIGN_TOP);
    CMiniDockFrameWnd* floating = FloatingFrameOf(&frame->m_grid);
    ASSERT_NE(floating, nullptr);
    win::testing::MessageLog log(floating->m_hWnd);
    frame->NotifyFloatingWindows(FS_DEACTIVATE);
    frame->NotifyFloatingWindows(FS_ACTIVATE);
    std::vector<WPARAM> activations;
    for (const auto& e : log.entries())
        if (e.message == WM_NCACTIVATE)
            activations.push_back(e.wParam);
    EXPECT_EQ(activations, (std::vector<WPARAM>{FALSE, TRUE}));

    // Activated itself, it leaves its frame looking active; activation
    // going elsewhere takes both.
    auto lastNcActivate = [](const win::testing::MessageLog& l, HWND h) {
        WPARAM last = 2;
        for (const auto& e : l.entries())
            if (e.hwnd == h && e.message == WM_NCACTIVATE)
                last = e.wParam;
        return last;
    };
    win::testing::MessageLog all;
    floating->SetActiveWindow();
    Pump();
    EXPECT_EQ(::GetActiveWindow(), floating->m_hWnd);
    EXPECT_EQ(lastNcActivate(all, frame->m_hWnd), WPARAM(TRUE));
    EXPECT_TRUE(frame->m_nFlags & WF_STAYACTIVE);
    auto* other = CTestFrame::Make(CRect(700, 500, 900, 700));
    ASSERT_NE(other, nullptr);
    other->SetActiveWindow();
    Pump();
    EXPECT_EQ(lastNcActivate(all, frame->m_hWnd), WPARAM(FALSE));
    EXPECT_EQ(lastNcActivate(all, floating->m_hWnd), WPARAM(FALSE));
    EXPECT_FALSE(frame->m_nFlags & WF_STAYACTIVE);
    frame->SetActiveWindow();
    Pump();
    EXPECT_EQ(lastNcActivate(all, floating->m_hWnd), WPARAM(TRUE));
    other->DestroyWindow();

    frame->ShowWindow(SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(floating->IsWindowVisible());
    frame->ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_TRUE(floating->IsWindowVisible());

    frame->NotifyFloatingWindows(FS_DISABLE);
    EXPECT_FALSE(floating->IsWindowEnabled());
    frame->NotifyFloatingWindows(FS_ENABLE);
    EXPECT_TRUE(floating->IsWindowEnabled());
}

TEST_F(Docking, ScreenshotsOfTheArrangements)
{
    Pump();
    ASSERT_TRUE(desk->screenshot("docking-two-rows.png"));
    frame->ArrangeOneFloating(CPoint(420, 330));
    Pump();
    ASSERT_TRUE(desk->screenshot("docking-one-floating.png"));
    frame->SetWindowPos(nullptr, 0, 0, 240, 400, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    ASSERT_TRUE(desk->screenshot("docking-wrapped.png"));
    EXPECT_EQ(SlotsOf(Side(AFX_IDW_DOCKBAR_TOP)), (Slots{0, A, 0, B, 0, G, 0}));

    // The outlines while a bar is dragged: thin over a side, thick floating.
    frame->SetWindowPos(nullptr, 0, 0, 600, 460, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    CRect leftRect = ScreenRect(Side(AFX_IDW_DOCKBAR_LEFT));
    bool over = false, away = false;
    Drag(Gripper(&frame->m_gamma), CPoint(leftRect.left + 5, leftRect.top + 120), [&] {
        inject::then([&] { over = desk->screenshot("docking-drag-over-side.png"); });
        inject::move(CPoint(400, 300));
        inject::then([&] { away = desk->screenshot("docking-drag-floating.png"); });
        inject::key(VK_ESCAPE);
    });
    EXPECT_TRUE(over);
    EXPECT_TRUE(away);
}

} // namespace
