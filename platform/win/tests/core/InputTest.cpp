// Mouse and keyboard input through the queue: capture, hooks, double
// clicks, message parameters, key state, characters, tracking, cursors.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;
namespace inject = win::testing::inject;

class Input : public TestWindows {};

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<Seen> Of(const MessageLog& log, HWND h, std::initializer_list<UINT> only)
{
    std::vector<Seen> out;
    for (auto& e : log.entries())
        if (e.hwnd == h)
            for (UINT m : only)
                if (m == e.message)
                    out.push_back({e.message, e.wParam, e.lParam});
    return out;
}

} // namespace

TEST_F(Input, ADragUnderCaptureWithALocalLoop)
{
    // What a splitter or a drag source does: capture on the press, then its
    // own PeekMessage loop until the release, wherever the mouse goes.
    static std::vector<POINT> moves;
    static POINT released;
    static bool loopSawRelease;
    moves.clear();
    loopSawRelease = false;
    on(WM_LBUTTONDOWN, [](HWND h, UINT, WPARAM, LPARAM, LRESULT&) {
        SetCapture(h);
        while (GetCapture() == h) {
            MSG m;
            if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                WaitMessage();
                continue;
            }
            if (m.message == WM_MOUSEMOVE) {
                EXPECT_EQ(m.hwnd, h);
                EXPECT_TRUE(m.wParam & MK_LBUTTON);
                moves.push_back(POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
                continue;
            }
            if (m.message == WM_LBUTTONUP) {
                released = POINT{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
                loopSawRelease = true;
                ReleaseCapture();
                break;
            }
            DispatchMessage(&m);
        }
        return true;
    });
    HWND w = topLevel("Drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HWND other = topLevel("Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
    SetActiveWindow(w);
    MessageLog otherLog(other);
    // From inside w to far outside it, over the other window.
    inject::drag(w, {20, 20}, {500, 40}, 4);
    win::testing::pump_until_idle();
    ASSERT_TRUE(loopSawRelease);
    ASSERT_EQ(moves.size(), 4u);  // the four steps after the press
    EXPECT_EQ(moves.back().x, 500);
    EXPECT_EQ(moves.back().y, 40);
    EXPECT_EQ(released.x, 500);
    EXPECT_FALSE(otherLog.contains(WM_MOUSEMOVE));
    EXPECT_FALSE(otherLog.contains(WM_LBUTTONUP));
    EXPECT_EQ(GetCapture(), nullptr);
    // Without capture the mouse belongs to the window under it again.
    inject::move(other, {10, 10});
    win::testing::pump_until_idle();
    EXPECT_TRUE(otherLog.contains(WM_MOUSEMOVE));
}

TEST_F(Input, AMouseHookEatsClicks)
{
    static std::vector<std::string> calls;
    static HHOOK first, second;
    calls.clear();
    HWND w = topLevel("Hooked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    first = SetWindowsHookEx(
        WH_MOUSE,
        [](int code, WPARAM msg, LPARAM l) -> LRESULT {
            if (code == HC_ACTION && msg == WM_LBUTTONDOWN) {
                calls.push_back("first");
                auto* hs = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
                EXPECT_EQ(hs->wHitTestCode, static_cast<UINT>(HTCLIENT));
                EXPECT_EQ(hs->pt.x, 100 + GetSystemMetrics(SM_CXFRAME) + 30);
                return 1;  // eaten
            }
            return CallNextHookEx(first, code, msg, l);
        },
        nullptr, GetCurrentThreadId());
    second = SetWindowsHookEx(
        WH_MOUSE,
        [](int code, WPARAM msg, LPARAM l) -> LRESULT {
            if (msg == WM_LBUTTONDOWN && code == HC_ACTION)
                calls.push_back("second");
            return CallNextHookEx(second, code, msg, l);
        },
        nullptr, GetCurrentThreadId());
    MessageLog log(w);
    inject::click(w, {30, 30});
    win::testing::pump_until_idle();
    // The newest hook runs first and passes the click on; the older eats it.
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
    EXPECT_FALSE(log.contains(WM_LBUTTONDOWN));
    EXPECT_TRUE(log.contains(WM_LBUTTONUP));
    UnhookWindowsHookEx(first);
    UnhookWindowsHookEx(second);
    log.clear();
    inject::click(w, {30, 30});
    win::testing::pump_until_idle();
    EXPECT_TRUE(log.contains(WM_LBUTTONDOWN));
    EXPECT_FALSE(UnhookWindowsHookEx(first));
}

TEST_F(Input, KeyboardAndMessageHooks)
{
    HWND w = topLevel("Keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    static HHOOK keys, get;
    keys = SetWindowsHookEx(
        WH_KEYBOARD, [](int code, WPARAM vk, LPARAM l) -> LRESULT { return vk == 'Q' ? 1 : CallNextHookEx(keys, code, vk, l); },
        nullptr, 0);
    // WH_GETMESSAGE may rewrite what the program gets.
    get = SetWindowsHookEx(
        WH_GETMESSAGE,
        [](int code, WPARAM remove, LPARAM l) -> LRESULT {
            auto* m = reinterpret_cast<MSG*>(l);
            if (remove == PM_REMOVE && m->message == WM_USER)
                m->wParam = 77;
            return CallNextHookEx(get, code, remove, l);
        },
        nullptr, 0);
    MessageLog log(w);
    inject::key('Q');
    inject::key('W');
    PostMessage(w, WM_USER, 1, 0);
    win::testing::pump_until_idle();
    auto downs = Of(log, w, {WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>('W'));
    auto user = Of(log, w, {WM_USER});
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].wParam, 77u);
    UnhookWindowsHookEx(keys);
    UnhookWindowsHookEx(get);

    // WH_CALLWNDPROC sees what is sent, before the window does.
    static UINT called;
    called = 0;
    HHOOK call = SetWindowsHookEx(
        WH_CALLWNDPROC,
        [](int code, WPARAM, LPARAM l) -> LRESULT {
            auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
            if (cwp->message == WM_USER + 9)
                called = cwp->message;
            return 0;
        },
        nullptr, 0);
    SendMessage(w, WM_USER + 9, 0, 0);
    UnhookWindowsHookEx(call);
    EXPECT_EQ(called, WM_USER + 9u);

    // Modal loops hand their messages to WH_MSGFILTER through CallMsgFilter.
    static int filtered;
    filtered = 0;
    HHOOK filter = SetWindowsHookEx(
        WH_MSGFILTER,
        [](int code, WPARAM, LPARAM) -> LRESULT {
            if (code == MSGF_DIALOGBOX)
                ++filtered;
            return code == MSGF_DIALOGBOX;
        },
        nullptr, 0);
    MSG m{w, WM_USER, 0, 0, 0, {}};
    EXPECT_TRUE(CallMsgFilter(&m, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_MENU));
    EXPECT_EQ(filtered, 1);
    UnhookWindowsHookEx(filter);
}

TEST_F(Input, DoubleClicksByClassTimeAndDistance)
{
    HWND dbl = CreateWindowEx(0, dblClassName(), "Dbl", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                              nullptr, nullptr, nullptr, nullptr);
    HWND plain = topLevel("Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
    struct Case {
        const char* what;
        HWND w;
        DWORD pause;
        int dx;
        Msgs expected;
    };
    const Case cases[] = {
        {"quick and close", dbl, 100, 1, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
        {"too slow", dbl, GetDoubleClickTime() + 1, 0, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"too far", dbl, 50, 3, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
        {"class without CS_DBLCLKS", plain, 50, 0,
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}},
    };
    for (const Case& c : cases) {
        MessageLog log(c.w);
        inject::click(c.w, {40, 40});
        inject::wait(c.pause);
        inject::click(c.w, {40 + c.dx, 40});
        inject::wait(1000);  // no case runs into the next
        win::testing::pump_until_idle();
        EXPECT_EQ(log.messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected) << c.what;
    }
    // A third quick click starts over.
    MessageLog log(dbl);
    inject::click(dbl, {40, 40});
    inject::double_click(dbl, {40, 40});
    win::testing::pump_until_idle();
    EXPECT_EQ(log.messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (Msgs{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
    // The caption takes double clicks whatever the class: it maximizes.
    inject::wait(1000);
    RECT r;
    GetWindowRect(plain, &r);
    inject::double_click(plain, {0, 0});
    MessageLog caption(plain);
    POINT onCaption{r.left + 60, r.top + 10};
    inject::click(onCaption);
    inject::click(onCaption);
    win::testing::pump_until_idle();
    EXPECT_TRUE(caption.contains(WM_NCLBUTTONDBLCLK));
    EXPECT_TRUE(IsZoomed(plain));
}

TEST_F(Input, MouseMessagesCarryKeysAndCoordinates)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
    HWND c = child(w, 1, {10, 10, 110, 60});
    MessageLog log;
    inject::key_down(VK_SHIFT);
    inject::click(c, {5, 7});
    inject::key_up(VK_SHIFT);
    inject::press(VK_RBUTTON);
    inject::move(c, {6, 8});
    inject::release(VK_RBUTTON);
    RECT wr;
    GetWindowRect(w, &wr);
    inject::move(POINT{wr.left + 50, wr.top + 5});  // the caption
    win::testing::pump_until_idle();
    auto down = Of(log, c, {WM_LBUTTONDOWN});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 7);
    auto up = Of(log, c, {WM_LBUTTONUP});
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].wParam, static_cast<WPARAM>(MK_SHIFT));
    bool sawRightDrag = false;
    for (auto& m : Of(log, c, {WM_MOUSEMOVE}))
        if (m.wParam == MK_RBUTTON && GET_X_LPARAM(m.lParam) == 6)
            sawRightDrag = true;
    EXPECT_TRUE(sawRightDrag);
    // The parent hears of the child's clicks, in its own coordinates.
    auto notes = Of(log, w, {WM_PARENTNOTIFY});
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(LOWORD(notes[0].wParam), WM_LBUTTONDOWN);
    EXPECT_EQ(GET_X_LPARAM(notes[0].lParam), 15);
    // The caption gets non-client messages in screen coordinates.
    auto nc = Of(log, w, {WM_NCMOUSEMOVE});
    ASSERT_FALSE(nc.empty());
    EXPECT_EQ(nc.back().wParam, static_cast<WPARAM>(HTCAPTION));
    EXPECT_EQ(GET_X_LPARAM(nc.back().lParam), wr.left + 50);
}

TEST_F(Input, KeyMessagesCarryRepeatScanExtendedAndTransitionBits)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MessageLog log(w);
    inject::key_down('A');
    inject::key_down('A');  // held: an auto-repeat
    inject::key_up('A');
    inject::key(VK_LEFT);
    win::testing::pump_until_idle();
    auto keys = Of(log, w, {WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 5u);
    auto bits = [](LPARAM l) { return static_cast<DWORD>(l); };
    EXPECT_EQ(bits(keys[0].lParam), 0x001E0001u);              // first press: scan 1E, count 1
    EXPECT_EQ(bits(keys[1].lParam), 0x401E0001u);              // repeat: was down
    EXPECT_EQ(bits(keys[2].lParam), 0xC01E0001u);              // release
    EXPECT_EQ(bits(keys[3].lParam) & 0x01FF0000u, 0x014B0000u);  // extended, scan 4B
    EXPECT_EQ(keys[3].wParam, static_cast<WPARAM>(VK_LEFT));
}

TEST_F(Input, TranslateMessageGivesOneCharPerUtf8Byte)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MessageLog log(w);
    inject::type("aB é");
    inject::chord({VK_CONTROL}, 'C');
    win::testing::pump_until_idle();
    std::vector<WPARAM> chars;
    for (auto& m : Of(log, w, {WM_CHAR}))
        chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'B', ' ', 0xC3, 0xA9, 0x03}));
}

TEST_F(Input, AltMakesSystemKeysAndOpensTheMenuBar)
{
    static std::vector<LPARAM> keyMenu;
    keyMenu.clear();
    // Recorded and kept from the menus, which would open a menu loop.
    on(WM_SYSCOMMAND, [](HWND, UINT, WPARAM w, LPARAM l, LRESULT&) {
        if ((w & 0xFFF0) != SC_KEYMENU)
            return false;
        keyMenu.push_back(l);
        return true;
    });
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    MessageLog log(w);
    inject::chord({VK_MENU}, 'F');
    inject::key(VK_MENU);
    win::testing::pump_until_idle();
    auto sys = Of(log, w, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP});
    ASSERT_GE(sys.size(), 4u);
    EXPECT_EQ(sys[0].message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>(VK_MENU));
    EXPECT_EQ(sys[1].message, static_cast<UINT>(WM_SYSKEYDOWN));
    EXPECT_EQ(sys[1].wParam, static_cast<WPARAM>('F'));
    EXPECT_TRUE(sys[1].lParam & (1 << 29));  // the context bit: Alt held
    EXPECT_EQ(sys[2].message, static_cast<UINT>(WM_SYSCHAR));
    EXPECT_EQ(sys[2].wParam, static_cast<WPARAM>('f'));
    // Alt+F asks for the menu with 'f'; Alt alone asks on its release.
    EXPECT_EQ(keyMenu, (std::vector<LPARAM>{'f', 0}));

    // Alt held around a click (an Alt-drag) is not Alt alone.
    keyMenu.clear();
    inject::key_down(VK_MENU);
    inject::click(w, {30, 30});
    inject::key_up(VK_MENU);
    win::testing::pump_until_idle();
    EXPECT_TRUE(keyMenu.empty());
    inject::key(VK_MENU);
    win::testing::pump_until_idle();
    EXPECT_EQ(keyMenu, (std::vector<LPARAM>{0}));
}

TEST_F(Input, CtrlWithAltIsNoSystemKey)
{
    // AltGr comes as the left Ctrl with the right Alt: keys with both held
    // are plain key messages, as are Ctrl+Alt chords; Alt alone is the
    // system's. Ctrl is read from the key state of the moment, which mouse
    // input alone used to fill.
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    struct Case {
        std::vector<int> held;
        UINT message;
    };
    const Case cases[] = {
        {{VK_LCONTROL, VK_RMENU}, WM_KEYDOWN},
        {{VK_CONTROL, VK_MENU}, WM_KEYDOWN},
        {{VK_MENU}, WM_SYSKEYDOWN},
        {{VK_CONTROL}, WM_KEYDOWN},
    };
    for (const Case& c : cases) {
        MessageLog log(w);
        for (int vk : c.held)
            inject::key_down(vk);
        inject::key('Q');
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            inject::key_up(*it);
        win::testing::pump_until_idle();
        auto q = Of(log, w, {WM_KEYDOWN, WM_SYSKEYDOWN});
        bool found = false;
        for (auto& m : q)
            if (m.wParam == 'Q') {
                EXPECT_EQ(m.message, c.message) << c.held.size();
                found = true;
            }
        EXPECT_TRUE(found);
        // Releasing Alt after Ctrl+Alt never asks for the menu.
        if (c.held.size() == 2) {
            EXPECT_TRUE(Of(log, w, {WM_SYSKEYUP, WM_SYSCHAR}).empty());
        }
    }
}

TEST_F(Input, KeyStateFollowsWhatWasRetrieved)
{
    static SHORT shiftInHandler;
    on(WM_KEYDOWN, [](HWND, UINT, WPARAM vk, LPARAM, LRESULT&) {
        if (vk == 'X')
            shiftInHandler = GetKeyState(VK_SHIFT);
        return false;
    });
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    inject::key_down(VK_SHIFT);
    inject::key('X');
    win::testing::pump_until_idle();
    EXPECT_LT(shiftInHandler, 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LSHIFT), 0);
    inject::key_up(VK_SHIFT);
    win::testing::pump_until_idle();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    // The toggle bit flips with each press.
    SHORT before = GetKeyState(VK_CAPITAL) & 1;
    inject::key(VK_CAPITAL);
    win::testing::pump_until_idle();
    EXPECT_NE(GetKeyState(VK_CAPITAL) & 1, before);
    BYTE state[256];
    GetKeyboardState(state);
    state['Z'] = 0x80;
    SetKeyboardState(state);
    EXPECT_LT(GetKeyState('Z'), 0);
    (void)w;
}

TEST_F(Input, WithoutFocusKeysGoToTheActiveWindowAsSystemKeys)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetFocus(nullptr);
    ASSERT_EQ(GetActiveWindow(), w);
    MessageLog log(w);
    inject::key('K');
    win::testing::pump_until_idle();
    EXPECT_EQ(log.messages({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP}), (Msgs{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(Input, TrackingTellsOfLeavingAndHovering)
{
    on(WM_MOUSEMOVE, [](HWND h, UINT, WPARAM, LPARAM, LRESULT&) {
        TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE | TME_HOVER, h, HOVER_DEFAULT};
        TrackMouseEvent(&t);
        return true;
    });
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND b = topLevel("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {400, 0, 700, 300});
    MessageLog log;
    inject::move(a, {50, 50});
    win::testing::pump_until_idle();
    EXPECT_FALSE(log.contains(WM_MOUSEHOVER));
    win::testing::advance(500);  // the hover time is 400 ms
    auto hover = Of(log, a, {WM_MOUSEHOVER});
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_EQ(GET_X_LPARAM(hover[0].lParam), 50);
    win::testing::advance(1000);
    EXPECT_EQ(log.count(WM_MOUSEHOVER), 1u);  // once per tracking
    inject::move(b, {50, 50});
    win::testing::pump_until_idle();
    EXPECT_EQ(Of(log, a, {WM_MOUSELEAVE}).size(), 1u);
    // Onto the caption: a client-area tracking ends there too.
    log.clear();
    RECT r;
    GetWindowRect(b, &r);
    inject::move(POINT{r.left + 50, r.top + 8});
    win::testing::pump_until_idle();
    EXPECT_EQ(Of(log, b, {WM_MOUSELEAVE}).size(), 1u);
    // Asking while not over the window: the leave comes at once.
    log.clear();
    TRACKMOUSEEVENT t{sizeof(t), TME_LEAVE, a, 0};
    EXPECT_TRUE(TrackMouseEvent(&t));
    win::testing::pump_until_idle();
    EXPECT_EQ(Of(log, a, {WM_MOUSELEAVE}).size(), 1u);
}

TEST_F(Input, SetCursorPicksTheShapeForTheHitTest)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "IBeamWindow";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = CreateWindowEx(0, "IBeamWindow", "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                            nullptr, nullptr, nullptr, nullptr);
    RECT r;
    GetWindowRect(w, &r);
    struct Case {
        POINT at;
        int cursor;
    };
    const Case cases[] = {
        {{r.left + 100, r.top + 100}, 32513},       // client: the class cursor
        {{r.left + 1, r.top + 100}, 32644},         // left border: IDC_SIZEWE
        {{r.left + 100, r.bottom - 1}, 32645},      // bottom border: IDC_SIZENS
        {{r.right - 1, r.bottom - 1}, 32642},       // corner: IDC_SIZENWSE
        {{r.left + 50, r.top + 10}, 32512},         // caption: IDC_ARROW
    };
    for (const Case& c : cases) {
        inject::move(c.at);
        win::testing::pump_until_idle();
        EXPECT_EQ(win::testing::cursor_id(), c.cursor) << c.at.x << "," << c.at.y;
    }
    ShowCursor(FALSE);
    EXPECT_EQ(win::testing::cursor_id(), -1);
    ShowCursor(TRUE);
}

TEST_F(Input, TheWheelGoesToTheWindowUnderThePointerThenItsParents)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    HWND c = child(w, 1, {10, 10, 110, 110});
    HWND under = child(w, 2, {200, 10, 300, 110});
    HWND disabled = child(w, 3, {10, 150, 110, 200}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    SetFocus(c);
    struct Case {
        const char* what;
        HWND at;
        bool horizontal;
        HWND expected;
    };
    const Case cases[] = {
        {"vertical, under the pointer", under, false, under},
        {"horizontal, under the pointer", under, true, under},
        {"a disabled child: its parent", disabled, false, w},
    };
    for (const Case& k : cases) {
        MessageLog log;
        UINT message = k.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
        if (k.horizontal)
            inject::hwheel(k.at, {5, 5}, WHEEL_DELTA);
        else
            inject::wheel(k.at, {5, 5}, -WHEEL_DELTA);
        win::testing::pump_until_idle();
        auto first = log.messages({message});
        ASSERT_FALSE(first.empty()) << k.what;
        for (auto& e : log.entries())
            if (e.message == message) {
                EXPECT_EQ(e.hwnd, k.expected) << k.what;
                EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(e.wParam), k.horizontal ? WHEEL_DELTA : -WHEEL_DELTA) << k.what;
                break;
            }
        EXPECT_TRUE(Of(log, c, {message}).empty()) << k.what << ": the focus took it";
        // DefWindowProc passes it on to the parent.
        if (k.expected != w) {
            EXPECT_EQ(Of(log, w, {message}).size(), 1u) << k.what;
        }
    }
    // Off the program's windows it goes to the focus.
    MessageLog log;
    POINT outside{700, 700};
    SetCursorPos(outside.x, outside.y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_WHEEL;
    in.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    SendInput(1, &in, sizeof in);
    win::testing::pump_until_idle();
    EXPECT_EQ(Of(log, c, {WM_MOUSEWHEEL}).size(), 1u);
    // The right button's release asks for a context menu, up the chain too.
    log.clear();
    inject::click(c, {5, 5}, VK_RBUTTON);
    win::testing::pump_until_idle();
    EXPECT_EQ(Of(log, c, {WM_CONTEXTMENU}).size(), 1u);
    auto menu = Of(log, w, {WM_CONTEXTMENU});
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(menu[0].wParam), c);
}

TEST_F(Input, ADisabledOwnerRefusesTheMouse)
{
    HWND owner = topLevel("Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    HWND popup = CreateWindowEx(0, className(), "Modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, 500, 0, 200, 100, owner,
                                nullptr, nullptr, nullptr);
    EnableWindow(owner, FALSE);
    int beeps = win::testing::beeps();
    MessageLog log(owner);
    inject::click(owner, {50, 50});
    win::testing::pump_until_idle();
    EXPECT_FALSE(log.contains(WM_LBUTTONDOWN));
    auto cursor = Of(log, owner, {WM_SETCURSOR});
    ASSERT_FALSE(cursor.empty());
    EXPECT_EQ(static_cast<short>(LOWORD(cursor[0].lParam)), HTERROR);
    EXPECT_EQ(win::testing::beeps(), beeps + 1);
    EXPECT_EQ(GetActiveWindow(), popup);
}
