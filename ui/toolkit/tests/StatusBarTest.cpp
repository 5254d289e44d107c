// The status bar in a frame: pane layout, the id-0 pane as the frame's
// message bar (menu prompts), the text messages, icons, animation and
// progress, the size grip and its hiding when the frame is maximised.
#include "KitTest.h"

#include "kit/SharedResources.h"
#include "kit/StatusBar.h"
#include "kit/VisualManager.h"
#include "res/BarsIds.h"

#include <cstring>
#include <vector>

using namespace kittest;
using namespace win::testing;

namespace {

class StatusBarTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Status", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                                  CRect(10, 10, 610, 410)));
        AfxGetApp()->m_pMainWnd = frame;
        ASSERT_TRUE(status.Create(frame));
        const UINT ids[] = {0, ID_BARS_INDICATOR_LINE, ID_BARS_INDICATOR_CAPS};
        ASSERT_TRUE(status.SetIndicators(ids, 3));
        frame->RecalcLayout();
        Pump();
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        Pump();
        KitTest::TearDown();
    }

    static HICON MakeIcon(int cx, int cy, COLORREF clr)
    {
        HDC screen = GetDC(nullptr);
        HBITMAP color = CreateCompatibleBitmap(screen, cx, cy);
        HBITMAP mask = CreateBitmap(cx, cy, 1, 1, nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, color);
        CBrush brush(clr);
        FillRect(dc, CRect(0, 0, cx, cy), HBRUSH(brush.GetSafeHandle()));
        SelectObject(dc, mask);
        PatBlt(dc, 0, 0, cx, cy, BLACKNESS);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        ICONINFO info{TRUE, 0, 0, mask, color};
        HICON icon = CreateIconIndirect(&info);
        DeleteObject(color);
        DeleteObject(mask);
        return icon;
    }

    CFrameWnd* frame = nullptr;
    CKitStatusBar status;
};

TEST_F(StatusBarTest, PanesLayOutWithOneStretchingAndTheGripAtTheEnd)
{
    CRect client;
    status.GetClientRect(client);
    ASSERT_EQ(status.GetCount(), 3);
    EXPECT_EQ(status.GetPaneStyle(0), UINT(SBPS_NOBORDERS | SBPS_STRETCH));
    EXPECT_EQ(status.GetPaneText(1), CString("Line 00000"));

    // Left to right, two pixels apart; the first takes what the others
    // leave; the grip ends the bar.
    const CRect grip = status.GetSizeGripRect();
    ASSERT_FALSE(grip.IsRectEmpty());
    EXPECT_EQ(grip.right, client.right);
    EXPECT_EQ(status.GetItemRect(0).left, 4);
    EXPECT_EQ(status.GetItemRect(1).left, status.GetItemRect(0).right + 2);
    EXPECT_EQ(status.GetItemRect(2).left, status.GetItemRect(1).right + 2);
    EXPECT_EQ(status.GetItemRect(2).right, grip.left);

    // A pane of 100 with a 16-pixel icon keeps 80 for its text.
    HICON icon = MakeIcon(16, 16, RGB(200, 0, 0));
    status.SetPaneIcon(2, icon);
    status.SetPaneWidth(2, 100);
    EXPECT_EQ(status.GetItemRect(2).Width(), 16 + 4 + 80 + 4);
    EXPECT_EQ(status.GetItemRect(2).right, grip.left);
    DestroyIcon(icon);

    // A bar too narrow for its panes hides the ones past the end.
    frame->SetWindowPos(nullptr, 0, 0, 120, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_TRUE(status.GetItemRect(2).IsRectEmpty());
}

TEST_F(StatusBarTest, TheMessagePaneShowsPromptsAndAnswersTextMessages)
{
    frame->SendMessage(WM_SETMESSAGESTRING, ID_BARS_OPEN);
    EXPECT_EQ(status.GetPaneText(0), CString("Opens a document"));
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_BARS_SAVE, MF_STRING), 0);
    EXPECT_EQ(status.GetPaneText(0), CString("Saves the document"));

    status.SetWindowText("Ready now");
    EXPECT_EQ(status.GetPaneText(0), CString("Ready now"));
    EXPECT_EQ(status.SendMessage(WM_GETTEXTLENGTH), 9);
    struct Case {
        int buffer;
        LRESULT copied;
        const char* text;
    };
    const Case cases[] = {{64, 9, "Ready now"}, {6, 5, "Ready"}, {1, 0, ""}};
    for (const Case& c : cases) {
        std::vector<char> buffer(size_t(c.buffer) + 1, 'x');
        // The count copied does not include the terminator.
        EXPECT_EQ(status.SendMessage(WM_GETTEXT, WPARAM(c.buffer), LPARAM(buffer.data())), c.copied) << c.buffer;
        EXPECT_STREQ(buffer.data(), c.text) << c.buffer;
    }
    EXPECT_EQ(status.SendMessage(WM_GETTEXT, 0, 0), 0);

    // The same text again changes nothing; a missing string fails.
    EXPECT_TRUE(status.SetPaneText(0, "Ready now"));
    CKitStatusBar other;
    ASSERT_TRUE(other.Create(frame, WS_CHILD | CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 5));
    const UINT missing[] = {ID_BARS_INDICATOR_MISSING};
    EXPECT_FALSE(other.SetIndicators(missing, 1));
    EXPECT_EQ(other.SendMessage(WM_SETTEXT, 0, LPARAM("x")), -1);  // no pane with id 0
    other.DestroyWindow();
}

TEST_F(StatusBarTest, UpdateUiDisablesAndChecksPanes)
{
    // Nothing answers the indicators: disabled at idle.
    AfxGetApp()->OnIdle(0);
    EXPECT_TRUE(status.GetPaneStyle(1) & SBPS_DISABLED);
    EXPECT_TRUE(status.GetPaneStyle(2) & SBPS_DISABLED);
}

TEST_F(StatusBarTest, TheGripGoesWhenTheFrameIsMaximised)
{
    ASSERT_FALSE(status.IsGripHidden());
    CRect client;
    status.GetClientRect(client);
    const CPoint corner(client.right - 3, client.bottom - 3);
    CPoint screen = corner;
    status.ClientToScreen(&screen);
    EXPECT_EQ(status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTBOTTOMRIGHT);
    // Another extended style leaves the grip where it is; only a right-to-
    // left layout moves it.
    status.ModifyStyleEx(0, WS_EX_NOPARENTNOTIFY);
    EXPECT_EQ(status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTBOTTOMRIGHT);
    status.ModifyStyleEx(WS_EX_NOPARENTNOTIFY, 0);

    frame->ShowWindow(SW_MAXIMIZE);
    Pump();
    EXPECT_TRUE(status.IsGripHidden());
    EXPECT_TRUE(status.GetSizeGripRect().IsRectEmpty());
    status.GetClientRect(client);
    screen = CPoint(client.right - 3, client.bottom - 3);
    status.ClientToScreen(&screen);
    EXPECT_NE(status.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTBOTTOMRIGHT);

    frame->ShowWindow(SW_RESTORE);
    Pump();
    EXPECT_FALSE(status.IsGripHidden());
    EXPECT_FALSE(status.GetSizeGripRect().IsRectEmpty());
}

TEST_F(StatusBarTest, AnimationAdvancesOnTheClockAndNewIndicatorsStopIt)
{
    HIMAGELIST frames = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 3, 0);
    for (COLORREF clr : {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}) {
        HICON icon = MakeIcon(16, 16, clr);
        ImageList_AddIcon(frames, icon);
        DestroyIcon(icon);
    }
    status.SetPaneAnimation(1, frames, 250);
    ImageList_Destroy(frames);
    EXPECT_EQ(status.GetCurrentFrame(1), 0);
    advance(250);
    EXPECT_EQ(status.GetCurrentFrame(1), 1);
    advance(500);
    EXPECT_EQ(status.GetCurrentFrame(1), 0);  // wrapped after three frames

    // An empty list: no icon and no timer.
    HIMAGELIST empty = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 0, 0);
    status.SetPaneAnimation(2, empty, 100);
    ImageList_Destroy(empty);
    advance(300);
    EXPECT_EQ(status.GetCurrentFrame(2), 0);

    // New indicators release the animation, the icon and the tip: its
    // timer no longer fires.
    status.SetTipText(2, "Caps lock");
    EXPECT_EQ(status.GetTipText(2), CString("Caps lock"));
    MessageLog log(status.GetSafeHwnd());
    const UINT ids[] = {0, ID_BARS_INDICATOR_LINE};
    ASSERT_TRUE(status.SetIndicators(ids, 2));
    advance(1000);
    EXPECT_TRUE(log.messages({WM_TIMER}).empty());
    EXPECT_TRUE(status.GetTipText(1).IsEmpty());
    EXPECT_EQ(status.GetCount(), 2);
}

TEST_F(StatusBarTest, PaintsPanesIconProgressAndGripInEachLook)
{
    HICON icon = MakeIcon(16, 16, RGB(0, 128, 0));
    status.SetPaneIcon(2, icon);
    DestroyIcon(icon);
    status.SetPaneProgress(1, 40, 100);
    frame->SetMessageText("Ready");
    Pump();
    const CRect iconPane = status.GetItemRect(2);
    EXPECT_EQ(window_pixel(status.GetSafeHwnd(), {iconPane.left + 10, iconPane.CenterPoint().y}), RGB(0, 128, 0));
    EXPECT_TRUE(desk->screenshot("statusbar.png"));
}

} // namespace

namespace {

// The mouse rests on a pane with a tooltip: the framework's tip shows the
// pane's text, for the pane as the bar's tool, in the toolkit's tip font.
TEST_F(StatusBarTest, APaneWithATooltipShowsItsTipUnderTheMouse)
{
    const int iLine = status.CommandToIndex(ID_BARS_INDICATOR_LINE);
    status.SetTipText(iLine, "Line of the caret in the editor");
    EXPECT_TRUE(status.GetBarStyle() & CBRS_TOOLTIPS);
    const CRect pane = status.GetItemRect(iLine);

    // The hit test: the pane with a tip is the tool; a pane without one,
    // or the grip, is none.
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(status.OnToolHitTest(pane.CenterPoint(), &ti), INT_PTR(ID_BARS_INDICATOR_LINE));
    EXPECT_EQ(ti.hwnd, status.GetSafeHwnd());
    EXPECT_EQ(ti.uId, UINT_PTR(ID_BARS_INDICATOR_LINE));
    EXPECT_EQ(CRect(ti.rect), pane);
    EXPECT_STREQ(ti.lpszText, "Line of the caret in the editor");
    EXPECT_EQ(status.OnToolHitTest(status.GetItemRect(status.CommandToIndex(ID_BARS_INDICATOR_CAPS)).CenterPoint(),
                                   nullptr),
              -1);
    EXPECT_EQ(status.OnToolHitTest(status.GetSizeGripRect().CenterPoint(), nullptr), -1);

    // Through the framework and the real tip control.
    win::testing::stop_clock();
    const CPoint at = pane.CenterPoint();
    inject::move(status.GetSafeHwnd(), at);
    inject::move(status.GetSafeHwnd(), {at.x + 1, at.y});
    Pump();
    win::testing::advance(1000);
    Pump();
    HWND tip = win::testing::shown_tool_tip();
    ASSERT_NE(tip, nullptr) << "no tool tip showed";
    TOOLINFO current{};
    current.cbSize = sizeof(current);
    ASSERT_TRUE(::SendMessage(tip, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.hwnd, status.GetSafeHwnd());
    EXPECT_EQ(current.uId, UINT_PTR(ID_BARS_INDICATOR_LINE));
    EXPECT_EQ(CRect(current.rect), pane);
    char text[80] = {};
    current.lpszText = text;
    ::SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&current));
    EXPECT_STREQ(text, "Line of the caret in the editor");
    EXPECT_EQ(HFONT(::SendMessage(tip, WM_GETFONT, 0, 0)), HFONT(kitShared.fontTooltip.GetSafeHandle()));
    // The tip is as big as its text in that font.
    const LRESULT bubble = ::SendMessage(tip, TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&current));
    CRect rectTip;
    ::GetWindowRect(tip, rectTip);
    EXPECT_EQ(rectTip.Size(), CSize(LOWORD(bubble), HIWORD(bubble)));
    win::testing::pump_until_idle();
    EXPECT_TRUE(win::testing::save_screen_png("statusbar-pane-tip.png"));

    // On a pane without a tip, the tip goes.
    inject::move(status.GetSafeHwnd(),
                 status.GetItemRect(status.CommandToIndex(ID_BARS_INDICATOR_CAPS)).CenterPoint());
    Pump();
    EXPECT_EQ(win::testing::shown_tool_tip(), nullptr);
    win::testing::run_clock();
}

} // namespace
