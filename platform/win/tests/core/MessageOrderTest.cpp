// The order of the messages of creation, destruction, showing, positioning,
// focus, activation, capture and enabling.
#include "Fixture.h"

using namespace wintest;
using win::testing::MessageLog;

namespace {

struct Sent {
    HWND hwnd;
    UINT message;
    friend std::ostream& operator<<(std::ostream& os, const Sent& s)
    {
        return os << s.hwnd << ":" << win::testing::message_name(s.message);
    }
    bool operator==(const Sent& o) const { return hwnd == o.hwnd && message == o.message; }
};

std::vector<Sent> Pairs(const MessageLog& log, std::initializer_list<UINT> only)
{
    std::vector<Sent> out;
    for (auto& e : log.entries())
        for (UINT m : only)
            if (e.message == m)
                out.push_back({e.hwnd, e.message});
    return out;
}

std::string Names(const std::vector<UINT>& list)
{
    std::string s;
    for (UINT m : list)
        s += win::testing::message_name(m) + " ";
    return s;
}

} // namespace

class MessageOrder : public TestWindows {};

TEST_F(MessageOrder, CreatingAVisibleTopLevelWindow)
{
    MessageLog log;
    HWND w = topLevel("Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(w);
    // An overlapped window hears its size and place only once it is shown.
    Msgs expected{WM_GETMINMAXINFO, WM_NCCREATE,    WM_NCCALCSIZE,   WM_CREATE,     WM_SHOWWINDOW,
                  WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                  WM_NCPAINT,       WM_ERASEBKGND,  WM_WINDOWPOSCHANGED, WM_SIZE,   WM_MOVE};
    EXPECT_EQ(log.messages_of(w), expected) << Names(log.messages_of(w));

    // WM_PAINT comes through the queue, once, after the synchronous erase.
    log.clear();
    win::testing::pump_until_idle();
    EXPECT_EQ(log.messages_of(w), (Msgs{WM_PAINT}));
}

TEST_F(MessageOrder, TheFirstSizeAndMoveComeAtCreationOrAtTheFirstShowing)
{
    const std::initializer_list<UINT> sizeMove{WM_SIZE, WM_MOVE};
    {
        // Hidden overlapped: nothing at creation, both after the first
        // WM_WINDOWPOSCHANGED of ShowWindow, and never again on a second show.
        MessageLog log;
        HWND w = topLevel("Hidden", WS_OVERLAPPEDWINDOW);
        EXPECT_EQ(log.messages_of(w, sizeMove), Msgs{});
        log.clear();
        ShowWindow(w, SW_SHOWNORMAL);
        auto msgs = log.messages_of(w, {WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE});
        EXPECT_EQ(msgs, (Msgs{WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE})) << Names(msgs);
        for (auto& e : log.entries())
            if (e.hwnd == w && e.message == WM_SIZE) {
                RECT rc;
                GetClientRect(w, &rc);
                EXPECT_EQ(e.lParam, MAKELPARAM(rc.right, rc.bottom));
            }
        ShowWindow(w, SW_HIDE);
        log.clear();
        ShowWindow(w, SW_SHOW);
        EXPECT_EQ(log.messages_of(w, sizeMove), Msgs{});
    }
    {
        // Popups and children keep them right after WM_CREATE.
        MessageLog log;
        HWND popup = topLevel("Popup", WS_POPUP | WS_CAPTION);
        auto msgs = log.messages_of(popup, {WM_CREATE, WM_SIZE, WM_MOVE});
        EXPECT_EQ(msgs, (Msgs{WM_CREATE, WM_SIZE, WM_MOVE})) << Names(msgs);
        HWND c = child(popup, 3, {0, 0, 20, 20}, WS_CHILD);
        msgs = log.messages_of(c, {WM_CREATE, WM_SIZE, WM_MOVE});
        EXPECT_EQ(msgs, (Msgs{WM_CREATE, WM_SIZE, WM_MOVE})) << Names(msgs);
    }
    {
        // Moved before it was ever shown: the move is told, and showing
        // still sends the pair once.
        MessageLog log;
        HWND w = topLevel("Moved", WS_OVERLAPPEDWINDOW);
        SetWindowPos(w, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(log.messages_of(w, sizeMove), (Msgs{WM_MOVE}));
        log.clear();
        ShowWindow(w, SW_SHOW);
        EXPECT_EQ(log.messages_of(w, sizeMove), (Msgs{WM_SIZE, WM_MOVE}));
    }
}

TEST_F(MessageOrder, CreatingChildrenNotifiesTheParent)
{
    HWND parent = topLevel("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    MessageLog log;
    HWND c = child(parent, 7, {10, 10, 110, 60});
    ASSERT_TRUE(c);
    EXPECT_EQ(log.messages_of(c), (Msgs{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                        WM_WINDOWPOSCHANGING, WM_NCPAINT, WM_ERASEBKGND, WM_WINDOWPOSCHANGED}))
        << Names(log.messages_of(c));
    ASSERT_EQ(log.messages_of(parent, {WM_PARENTNOTIFY}).size(), 1u);
    for (auto& e : log.entries())
        if (e.hwnd == parent && e.message == WM_PARENTNOTIFY) {
            EXPECT_EQ(LOWORD(e.wParam), WM_CREATE);
            EXPECT_EQ(HIWORD(e.wParam), 7);
            EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), c);
        }
    // A child with WS_EX_NOPARENTNOTIFY keeps it to itself.
    log.clear();
    child(parent, 8, {0, 0, 10, 10}, WS_CHILD, WS_EX_NOPARENTNOTIFY);
    EXPECT_FALSE(log.contains(WM_PARENTNOTIFY));
}

TEST_F(MessageOrder, TheCbtHookSeesCreationFirstAndCanSubclass)
{
    // The framework's way of attaching its object to a new window: the
    // hook replaces the procedure before the window's first message.
    static std::vector<UINT> seenBySubclass;
    static WNDPROC original;
    static HWND created;
    seenBySubclass.clear();
    created = nullptr;
    HHOOK hook = SetWindowsHookEx(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (code == HCBT_CREATEWND && !created) {
                created = reinterpret_cast<HWND>(wParam);
                EXPECT_TRUE(IsWindow(created));
                auto* cbt = reinterpret_cast<CBT_CREATEWND*>(lParam);
                EXPECT_STREQ(cbt->lpcs->lpszName, "Hooked");
                original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
                    created, GWLP_WNDPROC,
                    reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                        seenBySubclass.push_back(m);
                        return CallWindowProc(original, h, m, w, l);
                    })));
            }
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    HWND w = topLevel("Hooked", WS_OVERLAPPEDWINDOW);
    UnhookWindowsHookEx(hook);
    ASSERT_EQ(w, created);
    ASSERT_FALSE(seenBySubclass.empty());
    EXPECT_EQ(seenBySubclass.front(), WM_GETMINMAXINFO);
    EXPECT_EQ(std::count(seenBySubclass.begin(), seenBySubclass.end(), WM_CREATE), 1);

    // A hook refusing the creation: no window, no message.
    hook = SetWindowsHookEx(
        WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT { return code == HCBT_CREATEWND; }, nullptr, 0);
    MessageLog log;
    EXPECT_EQ(topLevel("Refused"), nullptr);
    EXPECT_TRUE(log.entries().empty());
    UnhookWindowsHookEx(hook);
}

TEST_F(MessageOrder, CreationFailsWhenTheProcedureRefuses)
{
    on(WM_NCCREATE, [](HWND h, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
        if (cs->lpszName && std::string(cs->lpszName) == "no-nc") {
            r = FALSE;
            return true;
        }
        return false;
    });
    on(WM_CREATE, [](HWND h, UINT, WPARAM, LPARAM l, LRESULT& r) {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(l);
        if (cs->lpszName && std::string(cs->lpszName) == "no-create") {
            r = -1;
            return true;
        }
        return false;
    });
    MessageLog log;
    EXPECT_EQ(topLevel("no-nc"), nullptr);
    EXPECT_FALSE(log.contains(WM_CREATE));
    EXPECT_TRUE(log.contains(WM_NCDESTROY));
    log.clear();
    EXPECT_EQ(topLevel("no-create"), nullptr);
    EXPECT_EQ(log.messages({WM_CREATE, WM_DESTROY, WM_NCDESTROY}), (Msgs{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(MessageOrder, DestructionGoesOwnedFirstThenParentsBeforeChildren)
{
    HWND parent = topLevel("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(parent, 1, {0, 0, 50, 50});
    HWND a1 = child(a, 11, {0, 0, 10, 10});
    HWND b = child(parent, 2, {60, 0, 110, 50});
    HWND owned = CreateWindowEx(0, className(), "Owned", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, parent, nullptr,
                                nullptr, nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
    win::testing::pump_until_idle();

    MessageLog log;
    EXPECT_TRUE(DestroyWindow(parent));
    auto order = Pairs(log, {WM_DESTROY, WM_NCDESTROY});
    std::vector<Sent> expected{{owned, WM_DESTROY}, {owned, WM_NCDESTROY}, {parent, WM_DESTROY},
                               {a, WM_DESTROY},     {a1, WM_DESTROY},      {b, WM_DESTROY},
                               {a1, WM_NCDESTROY},  {a, WM_NCDESTROY},     {b, WM_NCDESTROY},
                               {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    // The parent is hidden first, and its children tell nobody.
    auto parentMsgs = log.messages_of(parent);
    ASSERT_GE(parentMsgs.size(), 2u);
    EXPECT_EQ(parentMsgs.front(), WM_WINDOWPOSCHANGING);
    EXPECT_FALSE(log.contains(WM_PARENTNOTIFY));
    for (HWND h : {parent, a, a1, b, owned})
        EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrder, DestroyingAChildAlone)
{
    HWND parent = topLevel("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = child(parent, 5, {0, 0, 50, 50});
    SetFocus(c);
    MessageLog log;
    DestroyWindow(c);
    auto order = Pairs(log, {WM_PARENTNOTIFY, WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY, WM_NCDESTROY});
    std::vector<Sent> expected{{parent, WM_PARENTNOTIFY}, {c, WM_KILLFOCUS}, {parent, WM_SETFOCUS},
                               {c, WM_DESTROY},           {c, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(GetFocus(), parent);
}

TEST_F(MessageOrder, DestroyingItselfFromItsOwnProcedure)
{
    // The procedure runs on after its window is gone; the object stays
    // until it returns, the handle fails at once.
    static HWND self;
    static BOOL stillWindow = TRUE;
    on(WM_LBUTTONDOWN, [](HWND h, UINT, WPARAM, LPARAM, LRESULT&) {
        self = h;
        DestroyWindow(h);
        stillWindow = IsWindow(h);
        return true;
    });
    HWND w = topLevel("Self", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::inject::click(w, {20, 20});
    win::testing::pump_until_idle();
    EXPECT_EQ(self, w);
    EXPECT_FALSE(stillWindow);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessageOrder, FocusChangesCarryTheOtherWindow)
{
    HWND parent = topLevel("Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(parent, 1, {0, 0, 50, 50});
    HWND b = child(parent, 2, {60, 0, 110, 50});
    EXPECT_EQ(SetFocus(a), parent);
    MessageLog log;
    EXPECT_EQ(SetFocus(b), a);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].hwnd, a);
    EXPECT_EQ(log.entries()[0].message, WM_KILLFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(log.entries()[0].wParam), b);
    EXPECT_EQ(log.entries()[1].hwnd, b);
    EXPECT_EQ(log.entries()[1].message, WM_SETFOCUS);
    EXPECT_EQ(reinterpret_cast<HWND>(log.entries()[1].wParam), a);
    EXPECT_EQ(GetFocus(), b);
    log.clear();
    SetFocus(nullptr);
    EXPECT_EQ(log.messages(), (Msgs{WM_KILLFOCUS}));
    EXPECT_EQ(log.entries()[0].wParam, 0u);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(MessageOrder, ActivationDeactivatesTheOldWindowFirst)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = topLevel("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {150, 150, 450, 350});
    SetActiveWindow(a);
    ASSERT_EQ(GetActiveWindow(), a);
    MessageLog log;
    EXPECT_EQ(SetActiveWindow(b), a);
    auto order = Pairs(log, {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS});
    std::vector<Sent> expected{{a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE},
                               {b, WM_ACTIVATE},   {a, WM_KILLFOCUS}, {b, WM_SETFOCUS}};
    EXPECT_EQ(order, expected);
    for (auto& e : log.entries()) {
        if (e.message == WM_ACTIVATE && e.hwnd == a) {
            EXPECT_EQ(LOWORD(e.wParam), WA_INACTIVE);
            EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), b);
        }
        if (e.message == WM_ACTIVATE && e.hwnd == b) {
            EXPECT_EQ(LOWORD(e.wParam), WA_ACTIVE);
            EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), a);
        }
        if (e.message == WM_NCACTIVATE) {
            EXPECT_EQ(e.wParam, e.hwnd == b ? 1u : 0u);
        }
    }
    // The activated window comes to the top.
    EXPECT_EQ(GetTopWindow(nullptr), b);
}

TEST_F(MessageOrder, AClickActivatesAfterAskingTheWindow)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300});
    HWND b = topLevel("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {400, 0, 700, 300});
    ASSERT_EQ(GetActiveWindow(), b);
    win::testing::pump_until_idle();
    MessageLog log(a);
    IgnoreNoise(log);
    win::testing::inject::click(a, {30, 30});
    win::testing::pump_until_idle();
    auto msgs = log.messages({WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN,
                              WM_LBUTTONUP});
    EXPECT_EQ(msgs, (Msgs{WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN,
                          WM_LBUTTONUP}))
        << Names(msgs);
    for (auto& e : log.entries()) {
        if (e.message == WM_ACTIVATE) {
            EXPECT_EQ(LOWORD(e.wParam), WA_CLICKACTIVE);
        }
    }
    EXPECT_EQ(GetActiveWindow(), a);

    // A window that answers MA_NOACTIVATEANDEAT stays inactive and never
    // sees the click.
    on(WM_MOUSEACTIVATE, [](HWND, UINT, WPARAM, LPARAM, LRESULT& r) {
        r = MA_NOACTIVATEANDEAT;
        return true;
    });
    MessageLog logB(b);
    win::testing::inject::click(b, {30, 30});
    win::testing::pump_until_idle();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_TRUE(logB.contains(WM_MOUSEACTIVATE));
    EXPECT_FALSE(logB.contains(WM_LBUTTONDOWN));
}

TEST_F(MessageOrder, CaptureChangesAreAnnounced)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = child(a, 1, {0, 0, 50, 50});
    MessageLog log;
    EXPECT_EQ(SetCapture(a), nullptr);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    auto changes = Pairs(log, {WM_CAPTURECHANGED});
    EXPECT_EQ(changes, (std::vector<Sent>{{a, WM_CAPTURECHANGED}, {b, WM_CAPTURECHANGED}}));
    EXPECT_EQ(reinterpret_cast<HWND>(log.entries()[0].lParam), b);
    EXPECT_EQ(log.entries()[1].lParam, 0);
}

TEST_F(MessageOrder, DisablingCancelsModesAndTakesTheFocus)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND c = child(w, 1, {0, 0, 50, 50});
    SetFocus(c);
    SetCapture(c);
    MessageLog log(c);
    EXPECT_FALSE(EnableWindow(c, FALSE));  // it was enabled
    EXPECT_EQ(log.messages({WM_CANCELMODE, WM_KILLFOCUS, WM_CAPTURECHANGED, WM_ENABLE}),
              (Msgs{WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}))
        << log.text();
    EXPECT_FALSE(IsWindowEnabled(c));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(EnableWindow(c, TRUE));  // it was disabled
    EXPECT_TRUE(IsWindowEnabled(c));
}

TEST_F(MessageOrder, PositioningSendsChangingCalcSizeChangedMoveSize)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    win::testing::pump_until_idle();
    struct Case {
        const char* what;
        int x, y, cx, cy;
        UINT flags;
        Msgs expected;
    };
    const Case cases[] = {
        {"move and size", 50, 60, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"move only", 70, 80, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE,
         {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size only", 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"frame changed", 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
    };
    for (const Case& c : cases) {
        MessageLog log(w);
        IgnoreNoise(log);
        log.ignore({WM_GETMINMAXINFO});
        SetWindowPos(w, nullptr, c.x, c.y, c.cx, c.cy, c.flags);
        EXPECT_EQ(log.messages(), c.expected) << c.what << ": " << log.text();
    }
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 70);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);

    // A procedure may change the position while it is changing.
    on(WM_WINDOWPOSCHANGING, [](HWND, UINT, WPARAM, LPARAM l, LRESULT&) {
        reinterpret_cast<WINDOWPOS*>(l)->x = 5;
        return false;
    });
    MoveWindow(w, 200, 200, 300, 200, TRUE);
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 5);
}

TEST_F(MessageOrder, DeferredPositionsApplyInOrder)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND a = child(w, 1, {0, 0, 50, 50});
    HWND b = child(w, 2, {0, 60, 50, 110});
    HDWP d = BeginDeferWindowPos(2);
    d = DeferWindowPos(d, a, nullptr, 10, 10, 60, 60, SWP_NOZORDER);
    d = DeferWindowPos(d, b, nullptr, 10, 80, 60, 60, SWP_NOZORDER);
    ASSERT_TRUE(d);
    MessageLog log;
    EXPECT_TRUE(EndDeferWindowPos(d));
    auto changed = Pairs(log, {WM_WINDOWPOSCHANGED});
    EXPECT_EQ(changed, (std::vector<Sent>{{a, WM_WINDOWPOSCHANGED}, {b, WM_WINDOWPOSCHANGED}}));
    RECT r;
    GetClientRect(b, &r);
    EXPECT_EQ(r.right, 60);
    // A used list is gone; a bad window spoils a list.
    EXPECT_FALSE(EndDeferWindowPos(d));
    d = BeginDeferWindowPos(1);
    EXPECT_EQ(DeferWindowPos(d, reinterpret_cast<HWND>(0x12345678), nullptr, 0, 0, 1, 1, 0), nullptr);
}

TEST_F(MessageOrder, HidingTheActiveWindowActivatesAnother)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = topLevel("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {150, 150, 450, 350});
    ASSERT_EQ(GetActiveWindow(), b);
    MessageLog log(b);
    EXPECT_TRUE(ShowWindow(b, SW_HIDE));
    auto msgs = log.messages({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE});
    EXPECT_EQ(msgs, (Msgs{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE}))
        << Names(msgs);
    EXPECT_FALSE(IsWindowVisible(b));
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_FALSE(ShowWindow(b, SW_HIDE));  // already hidden: nothing sent
}

TEST_F(MessageOrder, HidingTheActiveWindowMovesTheFocusInOneStep)
{
    HWND a = topLevel("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = topLevel("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {150, 150, 450, 350});
    HWND field = child(b, 5, {10, 10, 100, 40});
    SetFocus(field);
    ASSERT_EQ(GetFocus(), field);
    MessageLog log;
    ShowWindow(b, SW_HIDE);
    auto pairs = Pairs(log, {WM_KILLFOCUS, WM_SETFOCUS, WM_WINDOWPOSCHANGED, WM_ACTIVATE});
    // a comes to the top (its own WM_WINDOWPOSCHANGED) as it is activated.
    std::vector<Sent> expected{{b, WM_WINDOWPOSCHANGED}, {a, WM_WINDOWPOSCHANGED}, {b, WM_ACTIVATE}, {a, WM_ACTIVATE},
                               {field, WM_KILLFOCUS}, {a, WM_SETFOCUS}};
    EXPECT_EQ(pairs, expected);
    for (auto& e : log.entries()) {
        if (e.message == WM_KILLFOCUS) {
            EXPECT_EQ(reinterpret_cast<HWND>(e.wParam), a);
        }
        if (e.message == WM_SETFOCUS) {
            EXPECT_EQ(reinterpret_cast<HWND>(e.wParam), field);
        }
    }
    EXPECT_EQ(GetFocus(), a);

    // SetWindowPos hiding does the same; with no window left, the focus goes.
    SetFocus(a);
    log.clear();
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(log.messages_of(a, {WM_KILLFOCUS}).size(), 1u);
}

TEST_F(MessageOrder, MaximizeMinimizeRestore)
{
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    MessageLog log(w);
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    RECT r;
    GetWindowRect(w, &r);
    int frame = GetSystemMetrics(SM_CXFRAME);
    // The frame lies beyond the work area.
    EXPECT_EQ(r.left, -frame);
    EXPECT_EQ(r.right, 1280 + frame);
    bool sawMaximized = false;
    for (auto& e : log.entries())
        if (e.message == WM_SIZE && e.wParam == SIZE_MAXIMIZED)
            sawMaximized = true;
    EXPECT_TRUE(sawMaximized);

    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_FALSE(IsZoomed(w));
    WINDOWPLACEMENT wp{sizeof(wp)};
    GetWindowPlacement(w, &wp);
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
    EXPECT_TRUE(wp.flags & WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 400);

    // Restoring a window that was maximized maximizes it again, once more the normal size.
    log.clear();
    ShowWindow(w, SW_RESTORE);
    EXPECT_TRUE(log.contains(WM_QUERYOPEN));
    EXPECT_TRUE(IsZoomed(w));
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 400);
}

TEST_F(MessageOrder, PlacementIsInWorkspaceCoordinates)
{
    win::testing::set_work_area(RECT{0, 40, 1280, 1024});
    HWND w = topLevel("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
    WINDOWPLACEMENT wp{sizeof(wp)};
    ASSERT_TRUE(GetWindowPlacement(w, &wp));
    EXPECT_EQ(wp.rcNormalPosition.top, 60);
    wp.rcNormalPosition = RECT{10, 10, 210, 110};
    wp.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(w, &wp));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right, 210);
}
