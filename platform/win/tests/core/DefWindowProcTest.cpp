// Default behaviours: colours of controls, closing, size limits, system
// colour changes, message-only windows, window regions, drag detection,
// help asked with F1.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;
namespace inject = win::testing::inject;

class Defaults : public TestWindows {};

TEST_F(Defaults, ControlColoursAndBackgroundBrushes)
{
    HWND w = topLevel("W");
    HDC dc = GetDC(w);
    struct Case {
        UINT message;
        int text;
        int background;
    };
    const Case cases[] = {
        {WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW},   {WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW},
        {WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_3DFACE}, {WM_CTLCOLORBTN, COLOR_WINDOWTEXT, COLOR_3DFACE},
        {WM_CTLCOLORDLG, COLOR_WINDOWTEXT, COLOR_3DFACE},    {WM_CTLCOLORMSGBOX, COLOR_WINDOWTEXT, COLOR_3DFACE},
    };
    for (const Case& c : cases) {
        HBRUSH b = reinterpret_cast<HBRUSH>(DefWindowProc(w, c.message, reinterpret_cast<WPARAM>(dc), 0));
        EXPECT_EQ(b, GetSysColorBrush(c.background)) << c.message;
        EXPECT_EQ(GetTextColor(dc), GetSysColor(c.text)) << c.message;
        EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background)) << c.message;
    }
    ReleaseDC(w, dc);
}

TEST_F(Defaults, ClosingAndTheNoCloseClass)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MessageLog log(w);
    SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(log.messages({WM_CLOSE, WM_DESTROY}), (Msgs{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(w));

    WNDCLASS wc{};
    wc.style = CS_NOCLOSE;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "NoClose";
    RegisterClass(&wc);
    HWND stays = CreateWindowEx(0, "NoClose", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
    SendMessage(stays, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(IsWindow(stays));
    // Alt+F4 closes the top-level window of the focus.
    HWND top = topLevel("Alt F4", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = child(top, 1, {0, 0, 20, 20});
    SetFocus(c);
    inject::chord({VK_MENU}, VK_F4);
    win::testing::pump_until_idle();
    EXPECT_FALSE(IsWindow(top));
}

TEST_F(Defaults, TrackSizeLimitsApplyToSizableWindows)
{
    static bool asked;
    on(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM l, LRESULT&) {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMinTrackSize = POINT{200, 150};
        mmi->ptMaxTrackSize = POINT{600, 400};
        asked = true;
        return true;
    });
    HWND w = topLevel("Limits", WS_OVERLAPPEDWINDOW, {0, 0, 100, 100});
    EXPECT_TRUE(asked);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 150);
    SetWindowPos(w, nullptr, 0, 0, 900, 900, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 400);
    // A plain popup has no limits.
    HWND p = CreateWindowEx(0, className(), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    GetWindowRect(p, &r);
    EXPECT_EQ(r.right, 10);
}

TEST_F(Defaults, SystemColourChangesReachEveryTopLevelWindow)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = topLevel("B");
    HWND c = child(a, 1, {0, 0, 10, 10});
    MessageLog log;
    INT index = COLOR_BTNFACE;
    COLORREF old = GetSysColor(COLOR_BTNFACE);
    COLORREF colour = RGB(1, 2, 3);
    ASSERT_TRUE(SetSysColors(1, &index, &colour));
    EXPECT_EQ(log.messages_of(a, {WM_SYSCOLORCHANGE}).size(), 1u);
    EXPECT_EQ(log.messages_of(b, {WM_SYSCOLORCHANGE}).size(), 1u);
    EXPECT_TRUE(log.messages_of(c, {WM_SYSCOLORCHANGE}).empty());  // passing it on is the window's business
    SetSysColors(1, &index, &old);
}

TEST_F(Defaults, MessageOnlyWindows)
{
    HWND m = CreateWindowEx(0, className(), "Sink", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m);
    EXPECT_EQ(FindWindowEx(HWND_MESSAGE, nullptr, className(), "Sink"), m);
    EXPECT_EQ(FindWindow(className(), "Sink"), nullptr);  // not among the top-level windows
    EXPECT_FALSE(IsWindowVisible(m));
    MessageLog log(m);
    PostMessage(m, WM_USER, 0, 0);
    win::testing::pump_until_idle();
    EXPECT_TRUE(log.contains(WM_USER));
}

TEST_F(Defaults, AWindowRegionShapesHitsAndPixels)
{
    HWND w = topLevel("Round", WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
    win::testing::pump_until_idle();
    SetWindowRgn(w, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    win::testing::pump_until_idle();
    EXPECT_EQ(WindowFromPoint(POINT{150, 150}), w);
    EXPECT_NE(WindowFromPoint(POINT{102, 102}), w);  // outside the ellipse
    EXPECT_EQ(win::testing::screen_pixel({150, 150}), GetSysColor(COLOR_WINDOW));
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(w, got), COMPLEXREGION);
    DeleteObject(got);
    SetWindowRgn(w, nullptr, TRUE);
    EXPECT_EQ(WindowFromPoint(POINT{102, 102}), w);
}

TEST_F(Defaults, DragDetectTellsADragFromAClick)
{
    static BOOL dragged;
    on(WM_LBUTTONDOWN, [](HWND h, UINT, WPARAM, LPARAM l, LRESULT&) {
        POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        ClientToScreen(h, &p);
        dragged = DragDetect(h, p);
        return true;
    });
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    dragged = -1;
    inject::drag(w, {50, 50}, {51, 52}, 1);  // within SM_CXDRAG
    win::testing::pump_until_idle();
    EXPECT_FALSE(dragged);
    dragged = -1;
    inject::drag(w, {50, 50}, {60, 50}, 2);
    win::testing::pump_until_idle();
    EXPECT_TRUE(dragged);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Defaults, IconsTextAndUiState)
{
    HWND w = topLevel("W");
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    EXPECT_EQ(SendMessage(w, WM_GETICON, ICON_SMALL, 0), 0);
    SendMessage(w, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(w, WM_GETICON, ICON_SMALL, 0)), icon);
    HWND c = child(w, 1, {0, 0, 10, 10});
    SendMessage(c, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    // Asked of a child, the top-level window sets it for its whole tree.
    EXPECT_EQ(SendMessage(w, WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS);
    EXPECT_EQ(SendMessage(c, WM_QUERYUISTATE, 0, 0), UISF_HIDEFOCUS);
}

// A plain F1 that reaches the default handling asks for help on the window
// it reached; a child's WM_HELP passes up to its parent by default.
TEST_F(Defaults, F1AsksForHelpOnTheWindowWithTheFocus)
{
    HWND top = topLevel("Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = child(top, 7, {0, 0, 20, 20});
    SetWindowContextHelpId(c, 4711);
    EXPECT_EQ(GetWindowContextHelpId(c), 4711u);
    std::vector<HELPINFO> asked;
    bool childTakesF1 = false;
    on(WM_HELP, [&](HWND h, UINT, WPARAM, LPARAM l, LRESULT&) {
        if (h == top)
            asked.push_back(*reinterpret_cast<const HELPINFO*>(l));
        return false;
    });
    on(WM_KEYDOWN, [&](HWND h, UINT, WPARAM w, LPARAM, LRESULT& r) {
        r = 0;
        return childTakesF1 && h == c && w == VK_F1;
    });
    struct Case {
        const char* what;
        HWND focus;
        bool ctrl;
        bool childTakes;
        bool asks;
        int ctrlId;
        HWND item;
        DWORD contextId;
    } cases[] = {
        {"a focused child, passed up to the parent", c, false, false, true, 7, c, 4711},
        {"the top-level window itself, no child focused", top, false, false, true, 0, top, 0},
        {"Ctrl+F1 is no help key", c, true, false, false, 0, nullptr, 0},
        {"a child that answers F1 itself", c, false, true, false, 0, nullptr, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        asked.clear();
        childTakesF1 = k.childTakes;
        SetFocus(k.focus);
        if (k.ctrl)
            inject::chord({VK_CONTROL}, VK_F1);
        else
            inject::key(VK_F1);
        win::testing::pump_until_idle();
        if (!k.asks) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].cbSize, sizeof(HELPINFO));
        EXPECT_EQ(asked[0].iContextType, HELPINFO_WINDOW);
        EXPECT_EQ(asked[0].iCtrlId, k.ctrlId);
        EXPECT_EQ(asked[0].hItemHandle, HANDLE(k.item));
        EXPECT_EQ(asked[0].dwContextId, k.contextId);
    }
}
