// Classes, window data, subclassing, the tree, text, properties,
// coordinates, and handles that stay invalid.
#include "Fixture.h"

#include <cstring>
#include <string>

using namespace wintest;

class WindowApi : public TestWindows {};

namespace {

LRESULT CALLBACK Counting(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_USER)
        return 7;
    return DefWindowProc(h, m, w, l);
}

} // namespace

TEST_F(WindowApi, ClassesRegisterFindAndCarryExtraBytes)
{
    WNDCLASSEX wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = Counting;
    wc.cbClsExtra = 8;
    wc.cbWndExtra = 16;
    wc.lpszClassName = "Extra";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ATOM atom = RegisterClassEx(&wc);
    ASSERT_TRUE(atom);
    EXPECT_FALSE(RegisterClassEx(&wc));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

    WNDCLASSEX found{};
    found.cbSize = sizeof(found);
    ASSERT_TRUE(GetClassInfoEx(nullptr, "EXTRA", &found));  // names compare without case
    EXPECT_EQ(found.lpfnWndProc, &Counting);
    EXPECT_EQ(found.cbWndExtra, 16);

    HWND w = CreateWindowEx(0, MAKEINTATOM(atom), "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    char name[32];
    EXPECT_EQ(GetClassName(w, name, sizeof name), 5);
    EXPECT_STREQ(name, "Extra");
    EXPECT_EQ(GetClassLong(w, GCL_STYLE), static_cast<DWORD>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(GetClassWord(w, GCW_ATOM), atom);

    // Window extra bytes start zeroed and hold what is put there.
    EXPECT_EQ(GetWindowLongPtr(w, 8), 0);
    SetWindowLongPtr(w, 8, 0x1122334455667788LL);
    EXPECT_EQ(GetWindowLongPtr(w, 8), 0x1122334455667788LL);
    EXPECT_EQ(GetWindowLong(w, 8), static_cast<LONG>(0x55667788));
    SetWindowLong(w, 0, -5);
    EXPECT_EQ(GetWindowLong(w, 0), -5);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtr(w, 12), 0);  // 12 + 8 > 16
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetClassLongPtr(w, 0, 99);
    EXPECT_EQ(GetClassLongPtr(w, 0), 99u);

    EXPECT_FALSE(UnregisterClass("Extra", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("Extra", nullptr));
    EXPECT_EQ(CreateWindowEx(0, "Extra", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(WindowApi, SubclassingReplacesAndChainsTheProcedure)
{
    HWND w = topLevel("W");
    static WNDPROC previous;
    static int seen;
    seen = 0;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
        w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_SETTEXT)
                ++seen;
            return CallWindowProc(previous, h, m, wp, lp);
        })));
    ASSERT_TRUE(previous);
    EXPECT_NE(GetWindowLongPtr(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(previous));
    SetWindowText(w, "changed");
    EXPECT_EQ(seen, 1);
    char text[32];
    GetWindowText(w, text, sizeof text);
    EXPECT_STREQ(text, "changed");
    // Changing the class procedure leaves existing windows alone.
    SetClassLongPtr(w, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Counting));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    HWND later = topLevel("Later");
    EXPECT_EQ(SendMessage(later, WM_USER, 0, 0), 7);
}

TEST_F(WindowApi, StylesChangeWithNotifications)
{
    HWND w = topLevel("W");
    win::testing::MessageLog log(w);
    static DWORD oldSeen, newSeen;
    on(WM_STYLECHANGING, [](HWND, UINT, WPARAM which, LPARAM l, LRESULT&) {
        auto* ss = reinterpret_cast<STYLESTRUCT*>(l);
        if (which == static_cast<WPARAM>(GWL_STYLE)) {
            oldSeen = ss->styleOld;
            ss->styleNew |= WS_VSCROLL;  // the procedure may change it
        }
        return false;
    });
    LONG old = GetWindowLong(w, GWL_STYLE);
    EXPECT_EQ(SetWindowLong(w, GWL_STYLE, old & ~WS_MAXIMIZEBOX), old);
    EXPECT_EQ(log.messages(), (Msgs{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(oldSeen, static_cast<DWORD>(old));
    newSeen = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE));
    EXPECT_TRUE(newSeen & WS_VSCROLL);
    EXPECT_FALSE(newSeen & WS_MAXIMIZEBOX);
    // Windows fill in the styles every overlapped window has.
    EXPECT_EQ(old & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(old & WS_CLIPSIBLINGS);
    EXPECT_TRUE(GetWindowLong(w, GWL_EXSTYLE) & WS_EX_WINDOWEDGE);
}

TEST_F(WindowApi, TheTreeOfParentsOwnersAndSiblings)
{
    HWND top = topLevel("Top");
    HWND a = child(top, 1, {0, 0, 10, 10});
    HWND b = child(top, 2, {0, 0, 10, 10});
    HWND c = child(top, 3, {0, 0, 10, 10});
    HWND grand = child(b, 21, {0, 0, 5, 5});
    HWND popup = CreateWindowEx(0, className(), "Popup", WS_POPUP, 0, 0, 10, 10, grand, nullptr, nullptr, nullptr);
    HWND overlapped = CreateWindowEx(0, className(), "Owned", WS_OVERLAPPED, 0, 0, 10, 10, top, nullptr, nullptr,
                                     nullptr);

    // Children keep their order of creation, the first on top.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetTopWindow(top), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetDlgItem(top, 3), c);
    EXPECT_EQ(GetDlgCtrlID(grand), 21);

    EXPECT_EQ(GetParent(grand), b);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_EQ(GetParent(popup), top);  // a popup's parent is its owner: the top-level window
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_EQ(GetParent(overlapped), nullptr);  // owned but not a popup
    EXPECT_EQ(GetAncestor(grand, GA_PARENT), b);
    EXPECT_EQ(GetAncestor(grand, GA_ROOT), top);
    EXPECT_EQ(GetAncestor(popup, GA_ROOTOWNER), top);
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsChild(top, grand));
    EXPECT_FALSE(IsChild(top, popup));

    // Reparenting moves a subtree.
    EXPECT_EQ(SetParent(b, a), top);
    EXPECT_EQ(GetParent(b), a);
    EXPECT_TRUE(IsChild(a, grand));
    EXPECT_EQ(SetParent(a, grand), nullptr);  // not below itself

    // Z-order: bring to the top, send to the bottom.
    SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), c);
    SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);

    // Enumerations see every descendant, parents first.
    std::vector<HWND> seen;
    EnumChildWindows(
        top,
        [](HWND h, LPARAM p) {
            reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_EQ(seen, (std::vector<HWND>{a, b, grand, c}));
    EXPECT_EQ(FindWindow(className(), "owned"), overlapped);
    EXPECT_EQ(FindWindowEx(top, nullptr, nullptr, nullptr), a);
    EXPECT_EQ(FindWindowEx(top, a, nullptr, nullptr), c);
}

TEST_F(WindowApi, TextInUtf8IsCutAtCharacters)
{
    HWND w = topLevel("Grüße");
    EXPECT_EQ(GetWindowTextLength(w), 7);
    char buf[8];
    EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 7);
    EXPECT_STREQ(buf, "Grüße");
    char small[5];
    // "Grü" is 4 bytes, "Grüß" 6: a 5-byte buffer holds "Grü".
    EXPECT_EQ(GetWindowText(w, small, sizeof small), 4);
    EXPECT_STREQ(small, "Grü");
    EXPECT_TRUE(SetWindowText(w, ""));
    EXPECT_EQ(GetWindowTextLength(w), 0);
}

TEST_F(WindowApi, PropertiesByNameAndAtom)
{
    HWND w = topLevel("W");
    int value = 5;
    EXPECT_TRUE(SetProp(w, "Payload", &value));
    EXPECT_EQ(GetProp(w, "PAYLOAD"), &value);
    ATOM atom = static_cast<ATOM>(RegisterWindowMessage("Payload"));
    EXPECT_EQ(GetProp(w, MAKEINTATOM(atom)), &value);
    EXPECT_EQ(GetProp(w, "Other"), nullptr);
    int count = EnumProps(w, [](HWND, LPCSTR name, HANDLE) -> BOOL {
        EXPECT_STREQ(name, "Payload");
        return TRUE;
    });
    EXPECT_EQ(count, TRUE);
    EXPECT_EQ(RemoveProp(w, "payload"), &value);
    EXPECT_EQ(GetProp(w, "Payload"), nullptr);
}

TEST_F(WindowApi, CoordinatesOfWindowsAndClients)
{
    HWND top = topLevel("Top", WS_OVERLAPPEDWINDOW, {100, 50, 500, 350});
    HWND c = child(top, 1, {20, 30, 120, 90}, WS_CHILD | WS_BORDER);
    RECT r;
    GetClientRect(top, &r);
    int frame = GetSystemMetrics(SM_CXFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(r.right, 400 - 2 * frame);
    EXPECT_EQ(r.bottom, 300 - 2 * frame - caption);
    POINT p{0, 0};
    ClientToScreen(top, &p);
    EXPECT_EQ(p.x, 100 + frame);
    EXPECT_EQ(p.y, 50 + frame + caption);
    GetWindowRect(c, &r);
    EXPECT_EQ(r.left, p.x + 20);
    EXPECT_EQ(r.top, p.y + 30);
    POINT q{0, 0};
    ClientToScreen(c, &q);
    EXPECT_EQ(q.x, p.x + 21);  // inside the one-pixel border
    POINT pts[2] = {{0, 0}, {10, 10}};
    MapWindowPoints(c, top, pts, 2);
    EXPECT_EQ(pts[0].x, 21);
    EXPECT_EQ(pts[1].y, 41);
    ScreenToClient(c, &q);
    EXPECT_EQ(q.x, 0);

    RECT adjusted{0, 0, 200, 100};
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CLIENTEDGE);
    EXPECT_EQ(adjusted.left, -frame - 2);
    EXPECT_EQ(adjusted.top, -frame - 2 - caption);
}

TEST_F(WindowApi, WhichWindowIsUnderAPoint)
{
    HWND top = topLevel("Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 400, 300});
    HWND a = child(top, 1, {10, 10, 110, 110});
    HWND hidden = child(top, 2, {150, 10, 250, 110}, WS_CHILD);
    HWND disabled = child(top, 3, {10, 150, 110, 250}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND transparent = child(top, 4, {150, 150, 250, 250});
    on(WM_NCHITTEST, [transparent](HWND h, UINT, WPARAM, LPARAM, LRESULT& r) {
        if (h != transparent)
            return false;
        r = HTTRANSPARENT;
        return true;
    });
    auto at = [&](HWND w, int x, int y) {
        POINT p{x, y};
        ClientToScreen(w, &p);
        return p;
    };
    EXPECT_EQ(WindowFromPoint(at(top, 50, 50)), a);
    EXPECT_EQ(WindowFromPoint(at(top, 200, 50)), top);   // hidden windows are not found
    EXPECT_EQ(WindowFromPoint(at(top, 50, 200)), top);   // nor disabled ones
    EXPECT_EQ(WindowFromPoint(at(top, 200, 200)), top);  // nor those that answer HTTRANSPARENT
    EXPECT_EQ(WindowFromPoint(POINT{900, 900}), GetDesktopWindow());

    EXPECT_EQ(ChildWindowFromPoint(top, POINT{200, 50}), hidden);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{200, 50}, CWP_SKIPINVISIBLE), top);
    EXPECT_EQ(ChildWindowFromPointEx(top, POINT{50, 200}, CWP_SKIPDISABLED), top);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{50, 200}), disabled);
    EXPECT_EQ(ChildWindowFromPoint(top, POINT{-5, 5}), nullptr);
    EXPECT_EQ(RealChildWindowFromPoint(top, POINT{200, 200}), top);
}

TEST_F(WindowApi, StaleHandlesFailWithoutHarm)
{
    // Every call on a destroyed window fails cleanly; the handle is never
    // given to another window.
    HWND w = topLevel("Gone");
    HWND c = child(w, 1, {0, 0, 10, 10});
    DestroyWindow(w);
    HWND fresh = topLevel("Fresh");
    EXPECT_NE(fresh, w);
    EXPECT_NE(fresh, c);
    HWND bogus = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7fff1234));
    for (HWND h : {w, c, bogus}) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(h));
        RECT r{1, 2, 3, 4};
        POINT p{5, 6};
        char text[8] = "x";
        MSG m;
        EXPECT_FALSE(IsWindow(h));
        EXPECT_FALSE(IsWindowVisible(h));
        EXPECT_FALSE(IsWindowEnabled(h));
        EXPECT_FALSE(GetWindowRect(h, &r));
        EXPECT_FALSE(GetClientRect(h, &r));
        EXPECT_FALSE(ClientToScreen(h, &p));
        EXPECT_EQ(GetParent(h), nullptr);
        EXPECT_EQ(GetWindow(h, GW_CHILD), nullptr);
        EXPECT_EQ(GetWindowLongPtr(h, GWLP_WNDPROC), 0);
        EXPECT_EQ(SetWindowLongPtr(h, GWLP_USERDATA, 1), 0);
        EXPECT_EQ(GetWindowText(h, text, sizeof text), 0);
        EXPECT_FALSE(SetWindowText(h, "y"));
        EXPECT_EQ(SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("z")), 0);
        EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
        EXPECT_FALSE(SetWindowPos(h, nullptr, 0, 0, 1, 1, SWP_NOZORDER));
        EXPECT_FALSE(ShowWindow(h, SW_SHOW));
        EXPECT_FALSE(DestroyWindow(h));
        EXPECT_EQ(SetFocus(h), nullptr);
        EXPECT_EQ(SetCapture(h), nullptr);
        EXPECT_EQ(SetParent(h, fresh), nullptr);
        EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
        EXPECT_FALSE(UpdateWindow(h));
        EXPECT_EQ(GetDC(h), nullptr);
        EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
        EXPECT_FALSE(SetProp(h, "p", nullptr));
        EXPECT_EQ(DefWindowProc(h, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(GetMessage(&m, h, 0, 0), -1);
        EXPECT_FALSE(PeekMessage(&m, h, 0, 0, PM_REMOVE));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    }
}
