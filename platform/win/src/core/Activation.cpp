// Focus, activation, capture and enabling.
#include "core/Activation.h"

#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "display/Display.h"
#include "win/Hooks.h"
#include "win/Window.h"

namespace core {

namespace {

bool appActive = false;

bool InTree(Window* root, HWND h)
{
    Window* w = FromHandle(h, false);
    return w && (w == root || IsDescendant(root, w));
}

bool Activatable(Window* w, Window* leaving)
{
    return w && w != leaving && !w->destroying && w->visibleBit() && w->enabled() &&
           !(w->exStyle & WS_EX_NOACTIVATE) && w->threadId == GetCurrentThreadId();
}

} // namespace

bool AppActive()
{
    return appActive;
}

HWND Focus(Window* w)
{
    ThreadState& t = Thread();
    HWND old = t.focus;
    if (w && w->handle == old)
        return old;
    if (w) {
        Window* top = TopLevelOf(w);
        if (top && top->handle != t.active) {
            WindowRef keep(w);
            if (!Activate(top, WA_ACTIVE))
                return nullptr;
            if (!keep.alive())
                return nullptr;
            if (t.focus == w->handle)
                return old;
            old = t.focus;
        }
    }
    if (HasHooks(WH_CBT) &&
        CallHooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(w ? w->handle : nullptr),
                  reinterpret_cast<LPARAM>(old)))
        return nullptr;
    HWND now = w ? w->handle : nullptr;
    t.focus = now;
    if (Window* o = FromHandle(old, false)) {
        Send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(now), 0);
        // The loser may have moved the focus elsewhere meanwhile.
        if (t.focus != now)
            return old;
    }
    if (w && !w->destroyed && t.focus == now)
        Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

bool Activate(Window* top, int how, bool fromMouse)
{
    ThreadState& t = Thread();
    Window* old = FromHandle(t.active, false);
    if (top == old) {
        if (top && !appActive)
            SetAppActive(true);
        return true;
    }
    if (HasHooks(WH_CBT)) {
        CBTACTIVATESTRUCT cbt{fromMouse ? TRUE : FALSE, old ? old->handle : nullptr};
        if (CallHooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(top ? top->handle : nullptr),
                      reinterpret_cast<LPARAM>(&cbt)))
            return false;
    }
    WindowRef keepNew(top);
    WindowRef keepOld(old);
    HWND newHandle = top ? top->handle : nullptr;
    HWND oldHandle = old ? old->handle : nullptr;

    if (top && top->isTopLevel() && !(Desktop()->children.front() == top)) {
        SetPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!keepNew.alive())
            return false;
    }

    t.active = newHandle;
    if (old && keepOld.alive()) {
        Send(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(newHandle));
        if (keepOld.alive())
            Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->iconic() ? 1 : 0),
                 reinterpret_cast<LPARAM>(newHandle));
    }
    if (t.active != newHandle)
        return true;  // a handler activated something else meanwhile
    if (top && !appActive) {
        appActive = true;
        std::vector<HWND> tops;
        for (Window* w : Desktop()->children)
            if (w->threadId == t.threadId)
                tops.push_back(w->handle);
        for (HWND h : tops)
            if (Window* w = FromHandle(h, false))
                Send(w, WM_ACTIVATEAPP, TRUE, 0);
        if (!keepNew.alive() || t.active != newHandle)
            return keepNew.alive();
    }
    if (top) {
        t.lastActive = newHandle;
        Send(top, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(oldHandle));
        if (!keepNew.alive())
            return false;
        Send(top, WM_ACTIVATE, MAKEWPARAM(how, top->iconic() ? 1 : 0), reinterpret_cast<LPARAM>(oldHandle));
        if (!keepNew.alive())
            return false;
        if (t.active == newHandle && t.focus && !InTree(top, t.focus))
            Focus(nullptr);
        display::Current().windowActivated(top);
    } else if (t.focus) {
        Focus(nullptr);
    }
    return true;
}

void ActivateNext(Window* leaving)
{
    ThreadState& t = Thread();
    Window* next = nullptr;
    if (leaving && leaving->owner && Activatable(leaving->owner, leaving) && !leaving->owner->iconic())
        next = leaving->owner;
    if (!next) {
        for (Window* w : Desktop()->children)
            if (Activatable(w, leaving) && !w->iconic() && !(w->exStyle & WS_EX_TOOLWINDOW)) {
                next = w;
                break;
            }
    }
    if (!next) {
        for (Window* w : Desktop()->children)
            if (Activatable(w, leaving)) {
                next = w;
                break;
            }
    }
    if (next || (leaving && t.active == leaving->handle))
        Activate(next, WA_ACTIVE);
}

void LeaveWindow(Window* w, bool destroying, bool focusToNext)
{
    ThreadState& t = Thread();
    WindowRef keep(w);
    if (t.capture && InTree(w, t.capture)) {
        Capture(nullptr);
        if (!keep.alive())
            return;
    }
    if (t.focus && InTree(w, t.focus) && !focusToNext) {
        Window* parent = w->parent;
        if (parent && !parent->isDesktop && !parent->isMessageRoot && !parent->destroying)
            Focus(parent);
        else
            Focus(nullptr);
        if (!keep.alive())
            return;
    }
    if (destroying && t.active == w->handle)
        ActivateNext(w);
}

void SetAppActive(bool active)
{
    if (active == appActive)
        return;
    ThreadState& t = Thread();
    if (!active) {
        Window* old = FromHandle(t.active, false);
        appActive = false;
        std::vector<HWND> tops;
        for (Window* w : Desktop()->children)
            if (w->threadId == t.threadId)
                tops.push_back(w->handle);
        if (old) {
            WindowRef keep(old);
            Send(old, WM_NCACTIVATE, FALSE, 0);
            if (keep.alive())
                Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->iconic() ? 1 : 0), 0);
        }
        for (HWND h : tops)
            if (Window* w = FromHandle(h, false))
                Send(w, WM_ACTIVATEAPP, FALSE, 0);
        t.active = nullptr;
        if (t.focus)
            Focus(nullptr);
        return;
    }
    appActive = true;
}

HWND Capture(Window* w)
{
    ThreadState& t = Thread();
    HWND old = t.capture;
    HWND now = w ? w->handle : nullptr;
    if (old == now)
        return old;
    t.capture = now;
    Window* o = FromHandle(old, false);
    display::Backend& b = display::Current();
    if (Window* ot = o ? TopLevelOf(o) : nullptr)
        b.grabMouse(ot, false);
    if (w)
        if (Window* nt = TopLevelOf(w))
            b.grabMouse(nt, true);
    if (o)
        Send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(now));
    return old;
}

} // namespace core

using namespace core;

HWND SetFocus(HWND hWnd)
{
    Window* w = nullptr;
    if (hWnd) {
        w = FromHandle(hWnd);
        if (!w)
            return nullptr;
        if (w->threadId && w->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        // Focus cannot go to a window of a minimized or disabled top-level window.
        Window* top = TopLevelOf(w);
        if (top && (top->iconic() || !top->enabled()))
            return nullptr;
    }
    return Focus(w);
}

HWND GetFocus()
{
    ThreadState& t = Thread();
    if (t.focus && !IsWindow(t.focus))
        t.focus = nullptr;
    return t.focus;
}

HWND SetActiveWindow(HWND hWnd)
{
    ThreadState& t = Thread();
    HWND old = t.active;
    Window* w = nullptr;
    if (hWnd) {
        w = FromHandle(hWnd);
        if (!w)
            return nullptr;
        w = TopLevelOf(w);
        if (!w)
            return nullptr;
    }
    if (!Activate(w, WA_ACTIVE))
        return nullptr;
    return old;
}

HWND GetActiveWindow()
{
    ThreadState& t = Thread();
    if (t.active && !IsWindow(t.active))
        t.active = nullptr;
    return t.active;
}

BOOL SetForegroundWindow(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    Window* top = TopLevelOf(w);
    if (!top)
        return FALSE;
    SetAppActive(true);
    return Activate(top, WA_ACTIVE) ? TRUE : FALSE;
}

HWND GetForegroundWindow()
{
    return AppActive() ? GetActiveWindow() : nullptr;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    bool wasDisabled = !w->enabled();
    if (bEnable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(w, WM_ENABLE, TRUE, 0);
    } else if (!bEnable && !wasDisabled) {
        WindowRef keep(w);
        Send(w, WM_CANCELMODE, 0, 0);
        if (!keep.alive())
            return FALSE;
        w->style |= WS_DISABLED;
        ThreadState& t = Thread();
        if (t.focus && InTree(w, t.focus))
            Focus(nullptr);
        if (keep.alive() && t.capture && InTree(w, t.capture))
            Capture(nullptr);
        if (keep.alive())
            Send(w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled ? TRUE : FALSE;
}
