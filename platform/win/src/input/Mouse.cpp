// The mouse: aiming raw input at windows (capture, hit-testing, double
// clicks), mouse activation, WM_SETCURSOR, capture, tracking, DragDetect.
#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/HitTest.h"
#include "core/Hooks.h"
#include "core/MessageLoop.h"
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "input/Cursor.h"
#include "input/Keyboard.h"
#include "input/KeyState.h"
#include "input/Routing.h"
#include "input/Tracking.h"
#include "nonclient/SizeMoveState.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <cstdlib>

namespace input {

namespace {

UINT doubleClickTime = 500;

bool IsButtonDown(UINT m)
{
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_XBUTTONDOWN;
}

UINT NonClientOf(UINT m)
{
    switch (m) {
    case WM_MOUSEMOVE: return WM_NCMOUSEMOVE;
    case WM_LBUTTONDOWN: return WM_NCLBUTTONDOWN;
    case WM_LBUTTONUP: return WM_NCLBUTTONUP;
    case WM_LBUTTONDBLCLK: return WM_NCLBUTTONDBLCLK;
    case WM_RBUTTONDOWN: return WM_NCRBUTTONDOWN;
    case WM_RBUTTONUP: return WM_NCRBUTTONUP;
    case WM_RBUTTONDBLCLK: return WM_NCRBUTTONDBLCLK;
    case WM_MBUTTONDOWN: return WM_NCMBUTTONDOWN;
    case WM_MBUTTONUP: return WM_NCMBUTTONUP;
    case WM_MBUTTONDBLCLK: return WM_NCMBUTTONDBLCLK;
    case WM_XBUTTONDOWN: return WM_NCXBUTTONDOWN;
    case WM_XBUTTONUP: return WM_NCXBUTTONUP;
    case WM_XBUTTONDBLCLK: return WM_NCXBUTTONDBLCLK;
    default: return m;
    }
}

// The last button press, for telling a double click.
struct LastClick {
    UINT message = 0;
    HWND hwnd = nullptr;
    bool client = false;
    WORD xbutton = 0;
    DWORD time = 0;
    POINT pt{};
};
thread_local LastClick lastClick;

bool IsDoubleClick(const core::RawInput& in, core::Window* target, bool client)
{
    const LastClick& c = lastClick;
    if (c.message != in.message || c.hwnd != target->handle || c.client != client || c.xbutton != in.xbutton)
        return false;
    if (in.time - c.time > doubleClickTime)
        return false;
    if (std::abs(in.pt.x - c.pt.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(in.pt.y - c.pt.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2)
        return false;
    // Client areas tell double clicks only for classes that ask for them.
    return !client || (target->cls && (target->cls->style & CS_DBLCLKS));
}

void RouteMouse(const core::RawInput& in, Routed& r)
{
    core::ThreadState& t = core::Thread();
    MSG& m = r.msg;
    m.time = in.time;
    m.pt = in.pt;
    if (in.message == WM_MOUSEWHEEL || in.message == WM_MOUSEHWHEEL) {
        // The wheel scrolls the window under the pointer (DefWindowProc
        // passes it on to the parents), or what holds the capture; off the
        // program's windows it goes to the focus.
        core::Window* target = core::FromHandle(t.capture, false);
        if (!target) {
            int hit = HTNOWHERE;
            target = core::WindowAt(in.pt, &hit, true);
            if (target && (hit == HTNOWHERE || target->isDesktop))
                target = nullptr;
            // A disabled control leaves it to the nearest enabled parent;
            // a disabled top-level window (under a modal dialog) takes none.
            while (target && !target->enabled() && target->isChild())
                target = target->parent;
            if (target && !target->enabled()) {
                r.drop = true;
                return;
            }
        }
        if (!target)
            target = core::FromHandle(t.focus, false);
        if (!target)
            target = core::FromHandle(t.active, false);
        if (!target || !target->enabled()) {
            r.drop = true;
            return;
        }
        m.hwnd = target->handle;
        m.message = in.message;
        m.wParam = MAKEWPARAM(in.keyFlags, static_cast<WORD>(in.wheel));
        m.lParam = MAKELPARAM(in.pt.x, in.pt.y);
        r.hitTest = HTCLIENT;
        return;
    }
    core::Window* target = core::FromHandle(t.capture, false);
    int hit = HTCLIENT;
    if (!target) {
        target = core::WindowAt(in.pt, &hit, true);
        if (!target || hit == HTNOWHERE) {
            r.drop = true;
            if (in.message == WM_MOUSEMOVE) {
                MSG outside{};
                outside.message = WM_MOUSEMOVE;
                outside.pt = in.pt;
                TrackMouseMessage(outside, HTNOWHERE);
            }
            return;
        }
    }
    r.hitTest = hit;
    m.hwnd = target->handle;
    bool client = hit == HTCLIENT;
    UINT message = in.message;
    if (IsButtonDown(message) && hit != HTERROR && IsDoubleClick(in, target, client))
        message += 2;  // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
    if (client) {
        POINT o = core::ClientOrigin(target);
        m.message = message;
        WORD x = in.xbutton;
        m.wParam = (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP || message == WM_XBUTTONDBLCLK)
                       ? MAKEWPARAM(in.keyFlags, x)
                       : in.keyFlags;
        m.lParam = MAKELPARAM(in.pt.x - o.x, in.pt.y - o.y);
    } else {
        m.message = NonClientOf(message);
        m.wParam = (m.message == WM_NCXBUTTONDOWN || m.message == WM_NCXBUTTONUP || m.message == WM_NCXBUTTONDBLCLK)
                       ? MAKEWPARAM(static_cast<WORD>(hit), in.xbutton)
                       : static_cast<WPARAM>(hit);
        m.lParam = MAKELPARAM(in.pt.x, in.pt.y);
    }
}

// The mouse message a button event had before it was made non-client.
UINT ClientMessage(UINT m)
{
    if (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK)
        return m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    if (m >= WM_NCXBUTTONDOWN && m <= WM_NCXBUTTONDBLCLK)
        return m - WM_NCXBUTTONDOWN + WM_XBUTTONDOWN;
    return m;
}

void NotifyParents(core::Window* w, const MSG& m, POINT screen, WORD xbutton)
{
    UINT event = ClientMessage(m.message);
    if (event == WM_LBUTTONDBLCLK || event == WM_RBUTTONDBLCLK || event == WM_MBUTTONDBLCLK ||
        event == WM_XBUTTONDBLCLK)
        event -= 2;
    core::Window* c = w;
    while (c && c->isChild() && !(c->exStyle & WS_EX_NOPARENTNOTIFY) && c->parent && !c->parent->isDesktop &&
           !c->parent->isMessageRoot) {
        core::Window* p = c->parent;
        POINT o = core::ClientOrigin(p);
        core::WindowRef keep(p);
        core::Send(p, WM_PARENTNOTIFY, MAKEWPARAM(event, event == WM_XBUTTONDOWN ? xbutton : 0),
                   MAKELPARAM(screen.x - o.x, screen.y - o.y));
        if (!keep.alive())
            return;
        c = p;
    }
}

bool AcceptMouse(const core::RawInput& in, Routed& r, bool remove)
{
    core::ThreadState& t = core::Thread();
    MSG& m = r.msg;
    core::Window* target = core::FromHandle(m.hwnd, false);
    if (!target)
        return false;
    bool captured = t.capture == m.hwnd;
    if (r.hitTest == HTERROR && !captured) {
        // A disabled window refuses the mouse; it only shows the cursor.
        if (remove)
            core::Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(HTERROR, in.message));
        return false;
    }
    if (core::HasHooks(WH_MOUSE)) {
        MOUSEHOOKSTRUCTEX hs{};
        hs.pt = in.pt;
        hs.hwnd = m.hwnd;
        hs.wHitTestCode = static_cast<UINT>(r.hitTest);
        hs.dwExtraInfo = in.extraInfo;
        hs.mouseData = in.wheel ? static_cast<DWORD>(static_cast<WORD>(in.wheel)) << 16
                                : static_cast<DWORD>(in.xbutton) << 16;
        if (core::CallHooks(WH_MOUSE, remove ? HC_ACTION : HC_NOREMOVE, m.message, reinterpret_cast<LPARAM>(&hs))) {
            if (remove && IsButtonDown(in.message) && core::HasHooks(WH_CBT))
                core::CallHooks(WH_CBT, HCBT_CLICKSKIPPED, m.message, reinterpret_cast<LPARAM>(&hs));
            return false;
        }
    }
    if (!remove)
        return true;

    // The window manager's move or resize ends as input comes back.
    if (nonclient::SystemSizeMoveWindow())
        nonclient::EndSystemSizeMove();

    core::WindowRef keep(target);
    bool eat = false;
    if (IsButtonDown(in.message) && !captured) {
        core::Window* top = core::TopLevelOf(target);
        if (top && m.hwnd != t.active) {
            LRESULT ma = core::Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle),
                                    MAKELPARAM(r.hitTest, m.message));
            if (!keep.alive())
                return false;
            if ((ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT) && top->handle != t.active &&
                !(top->exStyle & WS_EX_NOACTIVATE))
                core::Activate(top, WA_CLICKACTIVE, true);
            eat = ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT;
            if (!keep.alive())
                return false;
        }
    }
    if (!captured && in.message != WM_MOUSEWHEEL && in.message != WM_MOUSEHWHEEL) {
        core::Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd), MAKELPARAM(r.hitTest, m.message));
        if (!keep.alive())
            return false;
    }
    if (IsButtonDown(in.message)) {
        bool dbl = ClientMessage(m.message) != in.message;
        if (dbl) {
            lastClick = LastClick{};
        } else {
            lastClick.message = in.message;
            lastClick.hwnd = m.hwnd;
            lastClick.client = r.hitTest == HTCLIENT || captured;
            lastClick.xbutton = in.xbutton;
            lastClick.time = in.time;
            lastClick.pt = in.pt;
        }
    }
    if (eat)
        return false;
    if (IsButtonDown(in.message) && target->isChild()) {
        NotifyParents(target, m, in.pt, in.xbutton);
        if (!keep.alive())
            return false;
    }
    return true;
}

} // namespace

void Route(const core::RawInput& in, Routed& out)
{
    if (in.isMouse())
        RouteMouse(in, out);
    else
        RouteKey(in, out);
}

bool Accept(const core::RawInput& in, Routed& r, bool remove)
{
    return in.isMouse() ? AcceptMouse(in, r, remove) : AcceptKey(in, r, remove);
}

void ResetDoubleClick()
{
    lastClick = LastClick{};
}

} // namespace input

using namespace input;

HWND SetCapture(HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return nullptr;
    return core::Capture(w);
}

BOOL ReleaseCapture()
{
    core::Capture(nullptr);
    return TRUE;
}

HWND GetCapture()
{
    core::ThreadState& t = core::Thread();
    if (t.capture && !IsWindow(t.capture))
        t.capture = nullptr;
    return t.capture;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    *lpPoint = CursorPos();
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    POINT pt = ClipToCursorRect(POINT{X, Y});
    display::Current().setCursorPos(pt);
    // The windows learn of it as of a move of the mouse.
    core::RawInput in;
    in.message = WM_MOUSEMOVE;
    in.pt = pt;
    core::QueueInput(std::move(in));
    return TRUE;
}

UINT GetDoubleClickTime()
{
    return doubleClickTime;
}

BOOL SetDoubleClickTime(UINT uInterval)
{
    doubleClickTime = uInterval ? uInterval : 500;
    return TRUE;
}

BOOL SwapMouseButton(BOOL)
{
    return FALSE;
}

BOOL DragDetect(HWND hwnd, POINT pt)
{
    core::Window* w = core::FromHandle(hwnd);
    if (!w)
        return FALSE;
    int cx = GetSystemMetrics(SM_CXDRAG);
    int cy = GetSystemMetrics(SM_CYDRAG);
    RECT r{pt.x - cx, pt.y - cy, pt.x + cx + 1, pt.y + cy + 1};
    SetCapture(hwnd);
    BOOL dragged = FALSE;
    while (GetCapture() == hwnd) {
        MSG m;
        if (PeekMessage(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (m.message == WM_LBUTTONUP)
                break;
            if (m.message == WM_MOUSEMOVE) {
                POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
                ClientToScreen(m.hwnd, &p);
                if (!PtInRect(&r, p)) {
                    dragged = TRUE;
                    break;
                }
            }
            continue;
        }
        if (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
            if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
                break;
            continue;
        }
        if (!GetAsyncKeyState(VK_LBUTTON) && !core::HasPacedInput())
            break;
        WaitMessage();
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return dragged;
}
