// A toolkit frame put together as the program's main frame is: a caption
// bar, two sizing bars sharing the left row, a tab view of four pages; its
// pictures docked and with a bar floating. And the caption bar's layout
// and button.
#include "KitTest.h"

#include "FrameGallery.h"
#include "kit/MiniDockFrameWnd.h"
#include "testsupport/TestSupport.h"
#include "win/ScreenRun.h"

#include <functional>
#include <map>
#include <sstream>

using namespace kittest;
using namespace win::testing;

namespace {

class FrameFixtureTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CFrameGallery;
        ASSERT_TRUE(frame->CreateGallery(CRect(0, 0, 800, 600)));
        Pump();
        view = frame->view;
    }
    void TearDown() override
    {
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    CFrameGallery* frame = nullptr;
    CKitCaptionBar& caption() { return frame->caption; }
    CKitTabView* view = nullptr;
};

TEST_F(FrameFixtureTest, DockedLayoutAndAFloatingBar)
{
    ASSERT_EQ(view->GetTabControl().GetTabsNum(), 4);
    CRect rc, rw, ro, rv;
    caption().GetWindowRect(rc);
    frame->workspace.GetWindowRect(rw);
    frame->output.GetWindowRect(ro);
    view->GetWindowRect(rv);
    EXPECT_LE(rc.bottom, rw.top);   // the caption bar above the left row
    EXPECT_EQ(rw.left, ro.left);    // one row
    EXPECT_LE(rw.bottom, ro.top + 2);
    EXPECT_NEAR(ro.bottom, rv.bottom, 4);  // the row is fitted to the side
    EXPECT_LE(rw.right, rv.left + 2);
    EXPECT_TRUE(save_window_png(frame->GetSafeHwnd(), "toolkit-frame-docked.png"));

    frame->FloatControlBar(&frame->output, CPoint(300, 250));
    frame->RecalcLayout();
    Pump();
    EXPECT_TRUE(frame->output.IsFloating());
    EXPECT_TRUE(frame->workspace.IsSingleInRow());
    // The bar left behind fills its row down to the frame's bottom.
    frame->RecalcLayout();
    frame->workspace.GetWindowRect(rw);
    view->GetWindowRect(rv);
    EXPECT_NEAR(rw.bottom, rv.bottom, 4);
    EXPECT_TRUE(save_screen_png("toolkit-frame-floating.png"));
}

TEST_F(FrameFixtureTest, FloatingBarRollsUpAfterItsDelayOnTheStoppedClock)
{
    frame->output.SetRollingType(2);  // automatic
    frame->FloatControlBar(&frame->output, CPoint(420, 200));
    frame->RecalcLayout();
    Pump();
    auto* mini = DYNAMIC_DOWNCAST(CKitMiniDockFrameWnd, frame->output.GetParentFrame());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->GetRollingType(), 2);
    EXPECT_FALSE(mini->GetRollButtonRect().IsRectEmpty());
    view->SetFocus();
    CRect before;
    mini->GetWindowRect(before);

    // The pointer passes over the caption and leaves for the view.
    inject::move(CPoint(before.left + 20, before.top + 8));
    inject::move(CPoint(before.left - 150, before.bottom + 60));
    Pump();
    EXPECT_FALSE(mini->IsRolled());
    stop_clock();
    advance(CKitMiniDockFrameWnd::kLeaveTick * CKitMiniDockFrameWnd::kLeaveTicks);
    EXPECT_FALSE(mini->IsRolled());  // six ticks outside: not yet
    advance(CKitMiniDockFrameWnd::kLeaveTick);
    EXPECT_TRUE(mini->IsRolled());
    run_clock();
    Pump();
    CRect rolled;
    mini->GetWindowRect(rolled);
    EXPECT_EQ(rolled.Height(), GetSystemMetrics(SM_CYSMCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME) - 1);
    EXPECT_EQ(rolled.TopLeft(), before.TopLeft());
    EXPECT_TRUE(save_screen_png("toolkit-frame-rolled.png"));

    // Back over it: it unrolls.
    inject::move(CPoint(rolled.left + 20, rolled.top + 8));
    Pump();
    EXPECT_FALSE(mini->IsRolled());
    CRect again;
    mini->GetWindowRect(again);
    EXPECT_EQ(again.Height(), before.Height());
}

// A floating sizing bar's caption stays on the work area.
TEST_F(FrameFixtureTest, FloatingCaptionIsKeptOnTheWorkArea)
{
    frame->FloatControlBar(&frame->output, CPoint(300, 2000));
    Pump();
    CFrameWnd* mini = frame->output.GetParentFrame();
    CRect r;
    mini->GetWindowRect(r);
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(r.top + GetSystemMetrics(SM_CYSMCAPTION), work.bottom);
    EXPECT_GE(r.top, work.top);
}

// A floating sizing bar sized from each edge and corner of its frame: the
// corner across from the one dragged stays; Esc gives the size back, and a
// frame that would leave the desktop keeps its last size.
TEST_F(FrameFixtureTest, FloatingBarSizesFromEveryEdgeAndCorner)
{
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    struct Case {
        const char* name;
        int hit;
        CSize delta;
        Corner fixed;
    } cases[] = {
        {"left", HTLEFT, {-40, 0}, BottomRight},         {"right", HTRIGHT, {40, 0}, TopLeft},
        {"top", HTTOP, {0, -30}, BottomRight},           {"bottom", HTBOTTOM, {0, 30}, TopLeft},
        {"top left", HTTOPLEFT, {-40, -30}, BottomRight}, {"top right", HTTOPRIGHT, {40, -30}, BottomLeft},
        {"bottom left", HTBOTTOMLEFT, {-40, 30}, TopRight}, {"bottom right", HTBOTTOMRIGHT, {-50, -40}, TopLeft},
    };
    auto corner = [](const CRect& r, Corner c) {
        return c == TopLeft ? r.TopLeft() : c == TopRight ? CPoint(r.right, r.top)
                           : c == BottomLeft ? CPoint(r.left, r.bottom) : r.BottomRight();
    };
    // Where the press goes for a hit code: just inside that edge or corner.
    auto grip = [](const CRect& r, int hit) {
        CPoint at = r.CenterPoint();
        if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
            at.x = r.left + 1;
        if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
            at.x = r.right - 2;
        if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
            at.y = r.top + 1;
        if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
            at.y = r.bottom - 2;
        return at;
    };
    auto drag = [](CPoint from, CPoint to, bool cancel = false) {
        inject::move(from);
        inject::press();
        inject::move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        inject::move(to);
        if (cancel)
            inject::key(VK_ESCAPE);
        inject::release();
        Pump();
    };
    CKitSizingControlBar& bar = frame->output;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.m_szFloat = CSize(200, 160);
        frame->FloatControlBar(&bar, CPoint(300, 250));
        CFrameWnd* mini = bar.GetParentFrame();
        mini->RecalcLayout();
        Pump();
        CRect before, barBefore;
        mini->GetWindowRect(before);
        bar.GetWindowRect(barBefore);
        const CPoint at = grip(before, c.hit);
        ASSERT_EQ(mini->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), LRESULT(c.hit));
        drag(at, at + c.delta);
        ASSERT_EQ(bar.GetParentFrame(), mini) << "sized in its own frame";
        CRect after, barAfter;
        mini->GetWindowRect(after);
        bar.GetWindowRect(barAfter);
        EXPECT_EQ(corner(after, c.fixed), corner(before, c.fixed));
        const bool horz = c.hit != HTTOP && c.hit != HTBOTTOM;
        const bool vert = c.hit != HTLEFT && c.hit != HTRIGHT;
        const int signX = (c.hit == HTLEFT || c.hit == HTTOPLEFT || c.hit == HTBOTTOMLEFT) ? -1 : 1;
        const int signY = (c.hit == HTTOP || c.hit == HTTOPLEFT || c.hit == HTTOPRIGHT) ? -1 : 1;
        EXPECT_EQ(barAfter.Width(), barBefore.Width() + (horz ? signX * c.delta.cx : 0));
        EXPECT_EQ(barAfter.Height(), barBefore.Height() + (vert ? signY * c.delta.cy : 0));
        EXPECT_EQ(bar.m_szFloat, barAfter.Size());
    }

    // Esc during the drag: the frame and the bar are as they were.
    CFrameWnd* mini = bar.GetParentFrame();
    CRect before;
    mini->GetWindowRect(before);
    const CSize sizeBefore = bar.m_szFloat;
    const CPoint at = grip(before, HTBOTTOMRIGHT);
    drag(at, at + CSize(60, 60), true);
    CRect after;
    mini->GetWindowRect(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(bar.m_szFloat, sizeBefore);

    // Hanging off the desktop's left edge, its right edge dragged further
    // left than the desktop: the frame stops at the last size that kept it
    // on the desktop.
    bar.m_szFloat = CSize(200, 160);
    frame->FloatControlBar(&bar, CPoint(-150, 250));
    mini = bar.GetParentFrame();
    mini->RecalcLayout();
    Pump();
    mini->GetWindowRect(before);
    ASSERT_LT(before.left, 0);
    const CPoint edge = grip(before, HTRIGHT);
    drag(edge, CPoint(-40, edge.y));
    mini->GetWindowRect(after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_GT(after.right, 0);
    EXPECT_LT(after.right, before.right);
}

// A floating sizing bar's frame: a right click on its caption asks the
// frame for the bars' menu, and a bar that refuses to hide keeps it open.
TEST_F(FrameFixtureTest, FloatingFrameMenuAndCloseVeto)
{
    class CKeptBar : public CKitSizingControlBar {
    public:
        BOOL CanHide() override { return allow; }
        BOOL allow = FALSE;
    } kept;
    ASSERT_TRUE(kept.Create("Kept", frame, 150, 150, TRUE, 0xE905, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    kept.EnableDocking(CBRS_ALIGN_ANY);
    frame->FloatControlBar(&kept, CPoint(350, 220));
    frame->RecalcLayout();
    Pump();
    CFrameWnd* mini = kept.GetParentFrame();
    ASSERT_NE(mini, frame);
    CRect r;
    mini->GetWindowRect(r);
    inject::click(CPoint(r.left + 30, r.top + 8), VK_RBUTTON);
    Pump();
    EXPECT_EQ(frame->barMenus, 1);

    mini->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_TRUE(kept.IsWindowVisible());
    kept.allow = TRUE;
    mini->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(kept.IsWindowVisible());
    kept.DestroyWindow();
}

TEST_F(FrameFixtureTest, CaptionBarLayoutAndButton)
{
    // Its height from the font when not given; 32 pixels of bitmap set it.
    const int fromText = caption().GetBarHeight();
    EXPECT_GT(fromText, 8);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(32, 32, 1, 32, nullptr));
    caption().SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), COLORREF(-1));
    EXPECT_EQ(caption().GetBarHeight(), 4 + 8 + 32);
    const CRect image = caption().GetImageRect();
    const CRect text = caption().GetTextRect();
    const CRect button = caption().GetButtonRect();
    EXPECT_LE(image.right, button.left);  // left to right, none over another
    EXPECT_LE(button.right, text.left);

    // The button is hot under the cursor and its press sends its command.
    inject::move(caption().GetSafeHwnd(), button.CenterPoint());
    Pump();
    EXPECT_TRUE(caption().IsButtonHot());
    inject::click(caption().GetSafeHwnd(), button.CenterPoint());
    Pump();
    EXPECT_EQ(frame->captionCommands, 1);

    // Without a command id: never hot, sends nothing.
    caption().m_uiBtnID = 0;
    caption().RecalcLayoutAndRedraw();
    inject::move(caption().GetSafeHwnd(), {1, 1});
    inject::click(caption().GetSafeHwnd(), caption().GetButtonRect().CenterPoint());
    Pump();
    EXPECT_FALSE(caption().IsButtonHot());
    EXPECT_EQ(frame->captionCommands, 1);

    // Only a centred text: centred over the whole width.
    caption().m_strBtnText.Empty();
    caption().SetBitmap(nullptr, COLORREF(-1));
    caption().SetText("Centred", CKitCaptionBar::ALIGN_CENTER);
    CRect client;
    caption().GetClientRect(client);
    EXPECT_NEAR(caption().GetTextRect().CenterPoint().x, client.CenterPoint().x, 1);
}

} // namespace

namespace {

struct BarState {
    CRect rect;
    int floating = 0;
};

// The program's report lines, read until `until` says it has what it needs.
struct FramesReport {
    std::map<UINT, BarState> bars;
    std::map<UINT, CPoint> captions, edges;
    std::map<UINT, CRect> frames;
    bool ready = false;

    // Reads until the program has been quiet for `quietMs`: the layout has settled.
    void Settle(win::testing::ChildProcess& program, int quietMs = 700)
    {
        bool more = true;
        Read(program, [&] { return !more; }, quietMs, &more);
    }

    bool Read(win::testing::ChildProcess& program, const std::function<bool()>& until, int ms, bool* pMore = nullptr)
    {
        std::string line;
        while (!until()) {
            if (!program.readLine(line, ms)) {
                if (pMore)
                    *pMore = false;
                return false;
            }
            std::istringstream in(line);
            std::string word;
            in >> word;
            UINT id = 0;
            if (word == "bar") {
                BarState s;
                long l, t, r, b;
                in >> id >> l >> t >> r >> b >> s.floating;
                s.rect = CRect(int(l), int(t), int(r), int(b));
                bars[id] = s;
            } else if (word == "caption" || word == "edge") {
                long x, y;
                in >> id >> x >> y;
                (word == "caption" ? captions : edges)[id] = CPoint(int(x), int(y));
            } else if (word == "frame") {
                long l, t, r, b;
                in >> id >> l >> t >> r >> b;
                frames[id] = CRect(int(l), int(t), int(r), int(b));
            } else if (word == "ready") {
                ready = true;
            }
        }
        return true;
    }
};

// On an X server: the output bar dragged off its row floats, a double-click
// on its caption docks it again, and the workspace bar's edge dragged down
// makes it taller.
TEST(FrameScreenRun, BarFloatsDocksAndSizesUnderThePointer)
{
    using win::testing::XvfbServer;
    if (!XvfbServer::available()) {
        if (testsupport::serversRequired())
            FAIL() << "Xvfb and xdotool are needed for the on-screen run";
        GTEST_SKIP() << "Xvfb and xdotool are needed for the on-screen run";
    }
    XvfbServer x("1024x768x24");
    ASSERT_TRUE(x.running());
    win::testing::ChildProcess program({FRAMES_PROGRAM},
                                       x.programEnvironment({"FRAMES_SCREENSHOT=toolkit-frame-on-screen.png",
                                                             "ASAN_OPTIONS=detect_leaks=0"}),
                                       true);
    ASSERT_TRUE(program.started());
    FramesReport report;
    const UINT ws = CFrameGallery::ID_WORKSPACE, out = CFrameGallery::ID_OUTPUT;
    ASSERT_TRUE(report.Read(program, [&] { return report.ready; }, 30000)) << "no frame on " << x.display();
    report.Settle(program);
    ASSERT_TRUE(report.captions.count(out) && report.edges.count(ws));
    auto tool = [&](const std::vector<std::string>& args) { EXPECT_TRUE(x.xdotool(args, 250)) << args[0]; };
    auto at = [&](CPoint p) { tool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}); };

    // Off the row into the middle of the frame: it floats.
    const CPoint grab = report.captions[out];
    at(grab);
    tool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step)
        at(CPoint(grab.x + step * 50, grab.y - step * 10));
    tool({"mouseup", "1"});
    ASSERT_TRUE(report.Read(program, [&] { return report.bars[out].floating == 1; }, 10000)) << "did not float";

    // Its frame's bottom-right corner dragged out by (50, 40): the bar
    // grows by as much and its top-left corner stays.
    report.Settle(program);
    ASSERT_TRUE(report.frames.count(out) > 0);
    const CRect barBefore = report.bars[out].rect;
    const CPoint corner(report.frames[out].right - 2, report.frames[out].bottom - 2);
    at(corner);
    tool({"mousedown", "1"});
    at(CPoint(corner.x + 25, corner.y + 20));
    at(CPoint(corner.x + 50, corner.y + 40));
    tool({"mouseup", "1"});
    EXPECT_TRUE(report.Read(program, [&] { return report.bars[out].rect.Width() == barBefore.Width() + 50; }, 10000))
        << "width " << report.bars[out].rect.Width() << " from " << barBefore.Width();
    report.Settle(program);
    EXPECT_EQ(report.bars[out].rect.Height(), barBefore.Height() + 40);
    EXPECT_EQ(report.bars[out].rect.TopLeft(), barBefore.TopLeft());
    tool({"key", "F12"});
    std::string shot;
    EXPECT_TRUE(program.readLineStartingWith("shot", shot, 10000));

    // A double-click on the floating frame's caption docks it again.
    const CRect floating = report.bars[out].rect;
    at(CPoint(floating.left + 30, floating.top - 8));
    tool({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(report.Read(program, [&] { return report.bars[out].floating == 0; }, 10000)) << "did not dock";

    // The workspace bar's bottom edge dragged down by 40 pixels.
    report.Settle(program);
    ASSERT_TRUE(report.edges.count(ws) > 0);
    const int heightBefore = report.bars[ws].rect.Height();
    const CPoint edge = report.edges[ws];
    at(edge);
    tool({"mousedown", "1"});
    at(CPoint(edge.x, edge.y + 20));
    at(CPoint(edge.x, edge.y + 40));
    tool({"mouseup", "1"});
    EXPECT_TRUE(report.Read(program, [&] { return report.bars[ws].rect.Height() == heightBefore + 40; }, 10000))
        << "height " << report.bars[ws].rect.Height() << " from " << heightBefore;

    tool({"key", "alt+F4"});
    EXPECT_EQ(program.wait(15000), 0);
}

} // namespace
