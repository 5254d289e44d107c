// CreateWindowEx and DestroyWindow: the messages of a window's birth and
// death, in the order Windows sends them.
#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/MessageLoop.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "input/Caret.h"
#include "input/Tracking.h"
#include "metrics/Monitors.h"
#include "nonclient/ScrollBars.h"
#include "gdi/Surface.h"
#include "paint/Dc.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Gdi.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Menu.h"
#include "win/Metrics.h"
#include "win/Window.h"

#include <algorithm>

namespace core {

namespace {

// Where CW_USEDEFAULT puts overlapped windows: a cascade over the work area.
int cascade = 0;

void DefaultPlacement(int& x, int& y, int& cx, int& cy, bool defaultPos, bool defaultSize)
{
    RECT work = metrics::PrimaryWorkArea();
    int ww = work.right - work.left;
    int wh = work.bottom - work.top;
    if (defaultPos) {
        int step = 26 * (cascade++ % 8);
        x = work.left + step;
        y = work.top + step;
    }
    if (defaultSize) {
        cx = ww * 3 / 4;
        cy = wh * 3 / 4;
    }
}

// Windows fills in some styles itself: overlapped windows always have a
// caption, top-level windows always clip their siblings, framed windows get
// the raised window edge.
void FixStyles(DWORD& style, DWORD& exStyle)
{
    if (!(style & (WS_CHILD | WS_POPUP)))
        style |= WS_CAPTION;
    if (!(style & WS_CHILD))
        style |= WS_CLIPSIBLINGS;
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & (WS_DLGFRAME | WS_THICKFRAME)))
        exStyle |= WS_EX_WINDOWEDGE;
}

size_t InsertIndexForNew(Window* parent, Window* w)
{
    if (!parent->isDesktop)
        return parent->children.size();  // children: at the bottom, in creation order
    size_t i = 0;
    if (!(w->exStyle & WS_EX_TOPMOST))
        while (i < parent->children.size() && (parent->children[i]->exStyle & WS_EX_TOPMOST))
            ++i;
    return i;
}

void SendParentNotify(Window* w, UINT event, LPARAM lParam)
{
    // Up the chain of child windows, until one asks not to tell its parent.
    Window* c = w;
    while (c && c->isChild() && !(c->exStyle & WS_EX_NOPARENTNOTIFY) && c->parent && !c->parent->isDesktop &&
           !c->parent->isMessageRoot) {
        Window* p = c->parent;
        WindowRef keep(p);
        Send(p, WM_PARENTNOTIFY, MAKEWPARAM(event, reinterpret_cast<UINT_PTR>(w->menu)), lParam);
        if (!keep.alive())
            break;
        c = p;
    }
}

// The last step of a window's death: the handle goes, the object follows
// as soon as nothing holds it.
void Bury(Window* w)
{
    input::DestroyCaretOf(w);
    input::ForgetWindow(w);
    ForgetWindow(w->handle);
    paint::ForgetWindow(w);
    paint::ForgetDCsOf(w->handle);
    if (w->ownDC) {
        gdi::ReleaseSurfaceDC(w->ownDC);
        w->ownDC = nullptr;
    }
    if (w->top) {
        display::Current().windowDestroyed(w);
        w->top.reset();
    }
    ThreadState& t = Thread();
    if (t.lastActive == w->handle)
        t.lastActive = nullptr;
    for (Window* top : Desktop()->children)
        if (top->owner == w)
            top->owner = nullptr;
    Unlink(w);
    for (Window* c : w->children)
        c->parent = nullptr;
    w->children.clear();
    if (w->cls)
        --w->cls->windows;
    RemoveHandle(w);
    w->destroyed = true;
    w->parent = nullptr;
    ReleaseIfDone(w);
}

void SendDestroy(Window* w)
{
    WindowRef keep(w);
    Send(w, WM_DESTROY, 0, 0);
    std::vector<Window*> children = w->children;
    std::vector<std::unique_ptr<WindowRef>> refs;
    for (Window* c : children)
        refs.push_back(std::make_unique<WindowRef>(c));
    for (auto& r : refs)
        if (r->alive() && !(*r)->destroying) {
            (*r)->destroying = true;
            SendDestroy(r->get());
        }
}

void SendNcDestroy(Window* w)
{
    std::vector<Window*> children = w->children;
    std::vector<std::unique_ptr<WindowRef>> refs;
    for (Window* c : children)
        refs.push_back(std::make_unique<WindowRef>(c));
    for (auto& r : refs)
        if (r->alive() && r->get()->parent == w)
            SendNcDestroy(r->get());
    WindowRef keep(w);
    if (keep.alive()) {
        Send(w, WM_NCDESTROY, 0, 0);
        if (keep.alive())
            Bury(w);
    }
}

// A window whose creation failed before WM_CREATE: no WM_DESTROY.
void Abandon(Window* w, bool sendNcDestroy)
{
    WindowRef keep(w);
    w->destroying = true;
    if (sendNcDestroy)
        Send(w, WM_NCDESTROY, 0, 0);
    if (keep.alive())
        Bury(w);
}

} // namespace

} // namespace core

using namespace core;

HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    RegisterBuiltinClasses();
    Desktop();
    WindowClass* cls = FindClass(lpClassName, hInstance);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (hWndParent == HWND_MESSAGE) {
        parent = MessageRoot();
    } else if (hWndParent) {
        Window* p = FromHandle(hWndParent);
        if (!p)
            return nullptr;
        if (dwStyle & WS_CHILD) {
            parent = p;
        } else {
            parent = Desktop();
            owner = p->isDesktop ? nullptr : TopLevelOf(p);
        }
    } else {
        if ((dwStyle & (WS_CHILD | WS_POPUP)) == WS_CHILD) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        parent = Desktop();
    }

    DWORD wantedStyle = dwStyle;
    DWORD style = dwStyle & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    DWORD exStyle = dwExStyle;
    bool topLevel = parent->isDesktop;
    if (topLevel || parent->isMessageRoot)
        FixStyles(style, exStyle);
    if (parent->isMessageRoot)
        style &= ~WS_VISIBLE;

    // CW_USEDEFAULT: overlapped windows get a cascade place and size; for
    // them a y other than CW_USEDEFAULT is the show command.
    int showCmd = SW_SHOW;
    bool overlapped = topLevel && !(style & WS_POPUP);
    if (X == CW_USEDEFAULT) {
        if (overlapped && Y != CW_USEDEFAULT)
            showCmd = Y;
        Y = 0;
    }
    if (overlapped) {
        DefaultPlacement(X, Y, nWidth, nHeight, X == CW_USEDEFAULT, nWidth == CW_USEDEFAULT);
    } else {
        if (X == CW_USEDEFAULT)
            X = Y = 0;
        if (nWidth == CW_USEDEFAULT)
            nWidth = nHeight = 0;
    }
    if (X == CW_USEDEFAULT)
        X = 0;
    if (nHeight == CW_USEDEFAULT)
        nHeight = 0;

    auto* w = new Window;
    ThreadState& t = Thread();
    w->threadId = t.threadId;
    w->queue = t.queue;
    w->cls = cls;
    w->proc = cls->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->instance = hInstance;
    w->menu = hMenu;
    w->owner = owner;
    w->extra.assign(static_cast<size_t>(std::max(0, cls->wndExtraBytes)), 0);
    ++cls->windows;
    AddHandle(w);
    HWND hwnd = w->handle;
    LinkAt(parent, w, InsertIndexForNew(parent, w));
    if (wantedStyle & (WS_HSCROLL | WS_VSCROLL))
        nonclient::InitScrollBars(w);

    CREATESTRUCT cs{};
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent == HWND_MESSAGE ? HWND_MESSAGE : hWndParent;
    cs.x = X;
    cs.y = Y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.style = static_cast<LONG>(wantedStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = exStyle;

    if (HasHooks(WH_CBT)) {
        CBT_CREATEWND cbt{&cs, HWND_TOP};
        if (CallHooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
            Abandon(w, false);
            return nullptr;
        }
        if (!IsWindow(hwnd))
            return nullptr;
    }
    WindowRef keep(w);

    if ((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO mmi = MinMaxInfo(w);
        if (!keep.alive())
            return nullptr;
        cs.cx = std::clamp<int>(cs.cx, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
        cs.cy = std::clamp<int>(cs.cy, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    }
    if (cs.cx < 0)
        cs.cx = 0;
    if (cs.cy < 0)
        cs.cy = 0;
    w->rect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    w->client = RECT{0, 0, cs.cx, cs.cy};
    w->normalRect = w->rect;
    if (topLevel)
        paint::AttachSurface(w);

    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (keep.alive())
            Abandon(w, true);
        return nullptr;
    }
    if (!keep.alive())
        return nullptr;
    // The desktop names the window from the start, with its class's icon.
    if (topLevel) {
        display::Current().titleChanged(w);
        display::Current().iconChanged(w);
    }

    RECT rc = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    if (!keep.alive())
        return nullptr;
    w->client = RECT{rc.left - w->rect.left, rc.top - w->rect.top, rc.right - w->rect.left, rc.bottom - w->rect.top};
    if (w->client.right < w->client.left)
        w->client.right = w->client.left;
    if (w->client.bottom < w->client.top)
        w->client.bottom = w->client.top;

    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        if (keep.alive())
            DestroyWindow(hwnd);
        return nullptr;
    }
    if (!keep.alive())
        return nullptr;
    w->created = true;

    if (overlapped) {
        w->sizeMoveAtShow = true;
    } else {
        SendSizeAndMove(w);
        if (!keep.alive())
            return nullptr;
    }

    if (wantedStyle & (WS_MINIMIZE | WS_MAXIMIZE)) {
        // Takes the state without showing; ShowWindow below shows it.
        UINT flags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_FRAMECHANGED;
        if (wantedStyle & WS_MINIMIZE) {
            w->style |= WS_MINIMIZE;
            SetPos(w, nullptr, -32000, -32000, GetSystemMetrics(SM_CXMINIMIZED), GetSystemMetrics(SM_CYMINIMIZED),
                   flags);
        } else {
            MINMAXINFO mmi = MinMaxInfo(w);
            RECT r = MaximizedRect(w, mmi);
            w->style |= WS_MAXIMIZE;
            SetPos(w, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
        }
        if (!keep.alive())
            return nullptr;
    }

    if (w->isChild())
        SendParentNotify(w, WM_CREATE, reinterpret_cast<LPARAM>(hwnd));
    if (!keep.alive())
        return nullptr;

    if (wantedStyle & WS_VISIBLE) {
        int cmd = showCmd;
        if (w->isChild())
            cmd = SW_SHOW;
        else if (wantedStyle & WS_MAXIMIZE)
            cmd = SW_SHOWMAXIMIZED;
        else if (wantedStyle & WS_MINIMIZE)
            cmd = SW_SHOWMINIMIZED;
        Show(w, cmd);
        if (!keep.alive())
            return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->isDesktop || w->isMessageRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (w->threadId && w->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (w->destroying)
        return TRUE;
    if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0))
        return FALSE;
    WindowRef keep(w);
    w->destroying = true;

    if (w->isChild())
        SendParentNotify(w, WM_DESTROY, reinterpret_cast<LPARAM>(hWnd));
    if (!keep.alive())
        return TRUE;

    // Owned windows go first, each completely.
    if (w->isTopLevel()) {
        std::vector<HWND> owned;
        for (Window* top : Desktop()->children)
            if (top->owner == w)
                owned.push_back(top->handle);
        for (HWND h : owned)
            DestroyWindow(h);
        if (!keep.alive())
            return TRUE;
    }

    if (w->visibleBit()) {
        SetPos(w, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
        if (!keep.alive())
            return TRUE;
    }
    LeaveWindow(w, true);
    if (!keep.alive())
        return TRUE;

    SendDestroy(w);
    if (!keep.alive())
        return TRUE;
    // A top-level window owns its menu bar; it goes with the window, after
    // the last message that might still ask for it.
    HMENU ownMenu = w->isChild() ? nullptr : w->menu;
    SendNcDestroy(w);
    if (ownMenu && IsMenu(ownMenu))
        DestroyMenu(ownMenu);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return FromHandle(hWnd, false) ? TRUE : FALSE;
}

HWND GetDesktopWindow()
{
    return Desktop()->handle;
}

DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    if (lpdwProcessId)
        *lpdwProcessId = GetCurrentProcessId();
    return w->threadId ? w->threadId : GetCurrentThreadId();
}

BOOL IsWindowUnicode(HWND)
{
    return FALSE;
}
