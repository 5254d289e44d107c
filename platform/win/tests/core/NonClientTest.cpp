// The non-client area: sizes, hit-testing, drawing, caption buttons,
// moving and sizing with the mouse.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;
namespace inject = win::testing::inject;

class NonClient : public TestWindows {};

TEST_F(NonClient, ClientAreaInsetsFollowTheStyles)
{
    int frame = GetSystemMetrics(SM_CXFRAME);
    int dlg = GetSystemMetrics(SM_CXDLGFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    int small = GetSystemMetrics(SM_CYSMCAPTION);
    int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_EQ(frame, 4);
    ASSERT_EQ(dlg, 3);
    ASSERT_EQ(caption, 19);
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        RECT insets;  // left, top, right, bottom
    };
    const Case cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, 0, {frame, frame + caption, frame, frame}},
        {"popup with a border", WS_POPUP | WS_BORDER, 0, {1, 1, 1, 1}},
        {"popup with a dialog frame", WS_POPUP | WS_DLGFRAME, 0, {dlg, dlg, dlg, dlg}},
        {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, {dlg, dlg + caption, dlg, dlg}},
        {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, {dlg, dlg + small, dlg, dlg}},
        {"client edge", WS_POPUP, WS_EX_CLIENTEDGE, {2, 2, 2, 2}},
        {"static edge", WS_POPUP | WS_BORDER, WS_EX_STATICEDGE, {2, 2, 2, 2}},
        {"scroll bars", WS_POPUP | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, bar, bar}},
        {"plain popup", WS_POPUP, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        HWND w = CreateWindowEx(c.exStyle, className(), "", c.style, 100, 100, 300, 200, nullptr, nullptr, nullptr,
                                nullptr);
        RECT wr, cr;
        GetWindowRect(w, &wr);
        GetClientRect(w, &cr);
        POINT o{0, 0};
        ClientToScreen(w, &o);
        EXPECT_EQ(o.x - wr.left, c.insets.left) << c.what;
        EXPECT_EQ(o.y - wr.top, c.insets.top) << c.what;
        EXPECT_EQ(wr.right - (o.x + cr.right), c.insets.right) << c.what;
        EXPECT_EQ(wr.bottom - (o.y + cr.bottom), c.insets.bottom) << c.what;
        if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
            // AdjustWindowRectEx agrees (scroll bars are not counted there).
            RECT a = cr;
            AdjustWindowRectEx(&a, static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLong(w, GWL_EXSTYLE)));
            EXPECT_EQ(a.right - a.left, wr.right - wr.left) << c.what;
            EXPECT_EQ(a.bottom - a.top, wr.bottom - wr.top) << c.what;
        }
        DestroyWindow(w);
    }
}

TEST_F(NonClient, HitTestCodes)
{
    HWND w = topLevel("Hits", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE, {100, 100, 500, 400});
    HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, className(), "Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 600, 100, 200, 150, nullptr, nullptr, nullptr, nullptr);
    // w spans 100..500 x 100..400; frame 4, caption 19, buttons 16x14.
    struct Case {
        HWND hwnd;
        int x, y;
        int code;
    };
    const Case cases[] = {
        {w, 300, 110, HTCAPTION},   {w, 108, 110, HTSYSMENU},     {w, 488, 110, HTCLOSE},
        {w, 470, 110, HTMAXBUTTON}, {w, 455, 110, HTMINBUTTON},   {w, 101, 250, HTLEFT},
        {w, 498, 250, HTRIGHT},     {w, 300, 101, HTTOP},         {w, 300, 398, HTBOTTOM},
        {w, 101, 101, HTTOPLEFT},   {w, 499, 399, HTBOTTOMRIGHT}, {w, 101, 390, HTBOTTOMLEFT},
        {w, 488, 250, HTVSCROLL},   {w, 300, 388, HTHSCROLL},     {w, 488, 388, HTBOTTOMRIGHT},
        {w, 300, 250, HTCLIENT},    {w, 50, 50, HTNOWHERE},       {dialog, 601, 200, HTBORDER},
        {dialog, 610, 110, HTCAPTION},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(c.hwnd, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.code) << c.x << "," << c.y;
}

TEST_F(NonClient, TheFrameAndCaptionAreDrawnInTheClassicColours)
{
    HWND a = topLevel("Active", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    win::testing::pump_until_idle();
    auto px = [](int x, int y) { return win::testing::screen_pixel(POINT{x, y}); };
    // The raised edge: light outside at the top left, dark shadow at the bottom right.
    EXPECT_EQ(px(100, 150), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(px(101, 150), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(px(399, 150), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(px(398, 150), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(px(104, 112), GetSysColor(COLOR_ACTIVECAPTION));  // the gradient starts there
    // The client area is erased with the class brush.
    EXPECT_EQ(px(250, 200), GetSysColor(COLOR_WINDOW));
    // Losing activation turns the caption to its inactive colours.
    HWND b = topLevel("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 700, 300});
    win::testing::pump_until_idle();
    ASSERT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(px(104, 112), GetSysColor(COLOR_INACTIVECAPTION));
    SetActiveWindow(a);
    EXPECT_EQ(px(104, 112), GetSysColor(COLOR_ACTIVECAPTION));
    // FlashWindow inverts the look once.
    FlashWindow(a, TRUE);
    EXPECT_EQ(px(104, 112), GetSysColor(COLOR_INACTIVECAPTION));
    FlashWindow(a, FALSE);
    EXPECT_EQ(px(104, 112), GetSysColor(COLOR_ACTIVECAPTION));
}

TEST_F(NonClient, CaptionButtonsActOnRelease)
{
    HWND w = topLevel("Buttons", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    RECT r;
    GetWindowRect(w, &r);
    POINT close{r.right - 12, r.top + 11};
    POINT maximize{r.right - 30, r.top + 11};
    // Pressed on the button, released elsewhere: nothing happens.
    inject::move(close);
    inject::press();
    inject::move(POINT{r.left + 200, r.top + 200});
    inject::release();
    win::testing::pump_until_idle();
    EXPECT_TRUE(IsWindow(w));
    inject::click(maximize);
    win::testing::pump_until_idle();
    EXPECT_TRUE(IsZoomed(w));
    GetWindowRect(w, &r);
    MessageLog log(w);
    inject::click(POINT{r.right - 12, r.top + 11});
    win::testing::pump_until_idle();
    EXPECT_EQ(log.messages({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), (Msgs{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(NonClient, DraggingTheCaptionMovesTheWindow)
{
    HWND w = topLevel("Move", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    MessageLog log(w);
    inject::move(POINT{200, 110});
    inject::press();
    inject::move(POINT{230, 120});
    inject::move(POINT{250, 140});
    inject::release();
    win::testing::pump_until_idle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 130);
    EXPECT_EQ(r.right - r.left, 300);
    auto msgs = log.messages({WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE});
    ASSERT_GE(msgs.size(), 3u);
    EXPECT_EQ(msgs.front(), static_cast<UINT>(WM_ENTERSIZEMOVE));
    EXPECT_EQ(msgs.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
    EXPECT_EQ(log.count(WM_MOVING), 2u);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(NonClient, DraggingABorderSizesWithinTheTrackLimits)
{
    static int sizingEdge;
    on(WM_SIZING, [](HWND, UINT, WPARAM edge, LPARAM, LRESULT&) {
        sizingEdge = static_cast<int>(edge);
        return false;
    });
    HWND w = topLevel("Size", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    inject::move(POINT{398, 200});  // the right border
    inject::press();
    inject::move(POINT{448, 200});
    inject::release();
    win::testing::pump_until_idle();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right, 450);
    EXPECT_EQ(sizingEdge, WMSZ_RIGHT);
    // Not below the minimum tracking size.
    inject::move(POINT{448, 200});
    inject::press();
    inject::move(POINT{0, 200});
    inject::release();
    win::testing::pump_until_idle();
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    // Escape puts it back.
    inject::move(POINT{r.right - 2, 200});
    inject::press();
    inject::move(POINT{r.right + 100, 200});
    inject::key(VK_ESCAPE);
    inject::release();
    win::testing::pump_until_idle();
    RECT after;
    GetWindowRect(w, &after);
    EXPECT_TRUE(EqualRect(&after, &r));
}

TEST_F(NonClient, CursorPositionAndClipping)
{
    EXPECT_TRUE(SetCursorPos(40, 50));
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 40);
    RECT clip{100, 100, 200, 200};
    ClipCursor(&clip);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 100);
    SetCursorPos(500, 150);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 199);
    RECT got;
    GetClipCursor(&got);
    EXPECT_TRUE(EqualRect(&got, &clip));
    ClipCursor(nullptr);
    SetCursorPos(500, 150);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 500);
}
