// SetWindowPos, ShowWindow and their relatives: moving, sizing, z-order,
// showing and hiding, minimizing and maximizing, placement.
#include "core/Position.h"

#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "metrics/Monitors.h"
#include "nonclient/Frame.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <QRegion>

#include <algorithm>
#include <mutex>
#include <set>

namespace core {

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// The rectangle a window shows in its parent's client area: its window
// rectangle there, or nothing when it is hidden.
void ExposeInParent(Window* w, const RECT& r)
{
    Window* p = w->parent;
    if (!p || p->isDesktop || p->isMessageRoot)
        return;
    QRegion region(ToQRect(r));
    paint::Redraw(p, &region, false, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Z-order: where w goes among its siblings for insertAfter, topmost
// windows staying above the others.
void Reorder(Window* w, HWND insertAfter)
{
    Window* p = w->parent;
    if (!p)
        return;
    bool top = p->isDesktop;
    if (top) {
        if (insertAfter == HWND_TOPMOST)
            w->exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST || insertAfter == HWND_BOTTOM)
            w->exStyle &= ~WS_EX_TOPMOST;
    }
    Unlink(w);
    auto& list = p->children;
    size_t bandStart = 0;
    size_t bandEnd = list.size();
    if (top) {
        size_t firstNormal = 0;
        while (firstNormal < list.size() && (list[firstNormal]->exStyle & WS_EX_TOPMOST))
            ++firstNormal;
        if (w->exStyle & WS_EX_TOPMOST)
            bandEnd = firstNormal;
        else
            bandStart = firstNormal;
    }
    size_t index = bandStart;
    if (insertAfter == HWND_BOTTOM) {
        index = bandEnd;
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        index = bandStart;
    } else {
        Window* after = FromHandle(insertAfter, false);
        if (after && after->parent == p) {
            size_t i = IndexInParent(after);
            index = std::clamp(i + 1, bandStart, bandEnd);
        }
    }
    LinkAt(p, w, index);
}

void NotifyDisplay(Window* w, bool wasShown, bool movedOrSized, bool zChanged)
{
    if (!w->isTopLevel() || !w->top)
        return;
    bool shown = w->visibleBit() && !w->iconic();
    display::Backend& b = display::Current();
    if (movedOrSized)
        b.windowMoved(w);
    if (shown != wasShown) {
        if (shown && b.onScreen() && (w->style & WS_THICKFRAME)) {
            // The window manager is told how small and large the user may
            // make it before it shows the window.
            WindowRef keep(w);
            MINMAXINFO mmi = MinMaxInfo(w);
            if (!keep.alive() || !w->top)
                return;
            TellSizeLimits(w, mmi);
        }
        w->top->shownOnDisplay = shown;
        b.windowShown(w, shown);
    }
    if (zChanged)
        b.zOrderChanged();
}

bool ApplyPos(Window* w, WINDOWPOS& wp)
{
    WindowRef keep(w);
    RECT oldRect = w->rect;
    RECT oldClient = w->client;
    bool wasVisible = w->visibleBit();
    bool wasShown = w->top && w->top->shownOnDisplay;

    if (!(wp.flags & SWP_NOSENDCHANGING)) {
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!keep.alive())
            return false;
    }
    RECT newRect = oldRect;
    if (!(wp.flags & SWP_NOMOVE)) {
        newRect.right = wp.x + (oldRect.right - oldRect.left);
        newRect.bottom = wp.y + (oldRect.bottom - oldRect.top);
        newRect.left = wp.x;
        newRect.top = wp.y;
    }
    if (!(wp.flags & SWP_NOSIZE)) {
        newRect.right = newRect.left + std::max(0, wp.cx);
        newRect.bottom = newRect.top + std::max(0, wp.cy);
    }
    bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                 (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    if (!moved)
        wp.flags |= SWP_NOMOVE;
    if (!sized)
        wp.flags |= SWP_NOSIZE;

    RECT newClient = oldClient;
    LRESULT calc = 0;
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top,
                              oldRect.left + oldClient.right, oldRect.top + oldClient.bottom};
        params.lppos = &wp;
        calc = Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!keep.alive())
            return false;
        RECT c = params.rgrc[0];
        newClient = RECT{c.left - newRect.left, c.top - newRect.top, c.right - newRect.left, c.bottom - newRect.top};
        if (newClient.right < newClient.left)
            newClient.right = newClient.left;
        if (newClient.bottom < newClient.top)
            newClient.bottom = newClient.top;
    }

    w->rect = newRect;
    w->client = newClient;
    if (!w->iconic() && !w->zoomed())
        w->normalRect = newRect;

    bool zChanged = false;
    if (!(wp.flags & SWP_NOZORDER) && w->parent) {
        size_t before = IndexInParent(w);
        Reorder(w, wp.hwndInsertAfter);
        if (w->isTopLevel() && !(wp.flags & SWP_NOOWNERZORDER))
            RaiseOwned(w);
        zChanged = IndexInParent(w) != before || w->isTopLevel();
    }
    if (wp.flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    bool visible = w->visibleBit();

    if (w->isTopLevel() && sized)
        paint::ResizeSurface(w);

    bool redraw = !(wp.flags & SWP_NOREDRAW);
    if (redraw) {
        if (visible && !wasVisible) {
            paint::InvalidateAll(w);
        } else if (!visible && wasVisible) {
            ExposeInParent(w, oldRect);
        } else if (visible && (moved || sized || (wp.flags & SWP_FRAMECHANGED))) {
            if (moved || sized)
                ExposeInParent(w, oldRect);
            bool top = w->isTopLevel();
            UINT style = w->cls ? w->cls->style : 0;
            bool whole = !top || (calc & WVR_REDRAW) || (wp.flags & SWP_NOCOPYBITS) ||
                         ((style & CS_HREDRAW) && (newRect.right - newRect.left) != (oldRect.right - oldRect.left)) ||
                         ((style & CS_VREDRAW) && (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top));
            if (whole && (sized || !top || (wp.flags & SWP_FRAMECHANGED))) {
                paint::InvalidateAll(w);
            } else if (sized || (wp.flags & SWP_FRAMECHANGED)) {
                // A top-level window keeps its pixels: the frame is drawn
                // again, and only the client area that is new needs painting.
                paint::Redraw(w, nullptr, true, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
                QRegion region(0, 0, newClient.right - newClient.left, newClient.bottom - newClient.top);
                region -= QRegion(0, 0, oldClient.right - oldClient.left, oldClient.bottom - oldClient.top);
                if (!SameRect(RECT{oldClient.left, oldClient.top, 0, 0}, RECT{newClient.left, newClient.top, 0, 0}))
                    region = QRegion(0, 0, newClient.right - newClient.left, newClient.bottom - newClient.top);
                if (!region.isEmpty())
                    paint::Redraw(w, &region, false, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
        } else if (visible && zChanged && !w->isTopLevel()) {
            // Coming up among overlapping siblings shows parts that were
            // under them.
            paint::InvalidateAll(w);
        }
    }
    NotifyDisplay(w, wasShown, moved || sized, zChanged);

    // Hiding the active window: the next one is activated once the hiding
    // is announced, and the focus moves to it in one step.
    bool handOver = !visible && wasVisible && w->isTopLevel() && w->handle == Thread().active;
    if (!visible && wasVisible) {
        LeaveWindow(w, false, handOver);
        if (!keep.alive())
            return false;
    }
    if (!(wp.flags & SWP_NOACTIVATE)) {
        if (w->isTopLevel() && visible && !(w->exStyle & WS_EX_NOACTIVATE)) {
            Activate(w, WA_ACTIVE);
        } else if (w->isChild()) {
            Send(w, WM_CHILDACTIVATE, 0, 0);
        }
        if (!keep.alive())
            return false;
    }
    // What the change exposed is framed and erased at once; WM_PAINT
    // follows through the queue.
    if (visible && redraw && !(wp.flags & SWP_DEFERERASE))
        paint::EraseNow(w, true);
    if (!keep.alive())
        return false;

    WINDOWPOS done = wp;
    done.x = newRect.left;
    done.y = newRect.top;
    done.cx = newRect.right - newRect.left;
    done.cy = newRect.bottom - newRect.top;
    if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
        newClient.bottom - newClient.top == oldClient.bottom - oldClient.top)
        done.flags |= SWP_NOCLIENTSIZE;
    if (newRect.left + newClient.left == oldRect.left + oldClient.left &&
        newRect.top + newClient.top == oldRect.top + oldClient.top)
        done.flags |= SWP_NOCLIENTMOVE;
    if (!(wp.flags & SWP_NOSENDCHANGING) || moved || sized || (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) ||
        !(wp.flags & SWP_NOZORDER) || (wp.flags & SWP_FRAMECHANGED))
        Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (handOver && keep.alive() && w->handle == Thread().active && !w->visibleBit())
        ActivateNext(w);
    if (handOver && keep.alive() && !w->visibleBit()) {
        // Nobody took the focus (a hook refused the activation): it leaves
        // the hidden window all the same.
        Window* f = FromHandle(Thread().focus, false);
        if (f && (f == w || IsDescendant(w, f)))
            Focus(nullptr);
    }
    return keep.alive();
}

} // namespace

void RaiseOwned(Window* top)
{
    // The windows it owns, in their present order, go right above it.
    Window* desk = top->parent;
    if (!desk || !desk->isDesktop)
        return;
    std::vector<Window*> owned;
    for (Window* c : desk->children)
        if (c->owner == top)
            owned.push_back(c);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        Window* o = *it;
        if ((o->exStyle & WS_EX_TOPMOST) && !(top->exStyle & WS_EX_TOPMOST))
            continue;
        Unlink(o);
        LinkAt(desk, o, IndexInParent(top));
        RaiseOwned(o);
    }
}

void TellSizeLimits(Window* w, const MINMAXINFO& mmi)
{
    if (!w->isTopLevel() || !w->top || !(w->style & WS_THICKFRAME) || w->zoomed())
        return;
    SIZE minimum{std::max<LONG>(1, mmi.ptMinTrackSize.x), std::max<LONG>(1, mmi.ptMinTrackSize.y)};
    SIZE maximum{std::max(minimum.cx, mmi.ptMaxTrackSize.x), std::max(minimum.cy, mmi.ptMaxTrackSize.y)};
    display::Current().sizeLimitsChanged(w, minimum, maximum);
}

void SendSizeAndMove(Window* w)
{
    WindowRef keep(w);
    w->sizeMoveAtShow = false;
    WPARAM kind = w->iconic() ? SIZE_MINIMIZED : w->zoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(w, WM_SIZE, kind, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!keep.alive())
        return;
    Send(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    if (keep.alive())
        w->sizeMoveSent = true;
}

bool SetPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!w || w->isDesktop || w->isMessageRoot)
        return false;
    if ((flags & SWP_SHOWWINDOW) && w->visibleBit())
        flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !w->visibleBit())
        flags &= ~SWP_HIDEWINDOW;
    if (!(flags & SWP_NOZORDER) && insertAfter == w->handle)
        flags |= SWP_NOZORDER;
    WINDOWPOS wp{w->handle, insertAfter, x, y, cx, cy, flags};
    return ApplyPos(w, wp);
}

MINMAXINFO MinMaxInfo(Window* w)
{
    MINMAXINFO mmi{};
    int frame = nonclient::FrameWidth(w->style, w->exStyle);
    RECT area;
    if (w->isTopLevel() || !w->parent) {
        area = metrics::WorkAreaFor(ScreenWindowRect(w));
    } else {
        area = RECT{0, 0, w->parent->client.right - w->parent->client.left,
                    w->parent->client.bottom - w->parent->client.top};
    }
    mmi.ptMaxSize = POINT{area.right - area.left + 2 * frame, area.bottom - area.top + 2 * frame};
    mmi.ptMaxPosition = POINT{-frame, -frame};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    if (w->maxPos.x != -1 || w->maxPos.y != -1)
        mmi.ptMaxPosition = w->maxPos;
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

RECT MaximizedRect(Window* w, const MINMAXINFO& mmi)
{
    POINT base{0, 0};
    if (w->isTopLevel() || !w->parent) {
        RECT work = metrics::WorkAreaFor(ScreenWindowRect(w));
        base = POINT{work.left, work.top};
    }
    int x = base.x + mmi.ptMaxPosition.x;
    int y = base.y + mmi.ptMaxPosition.y;
    return RECT{x, y, x + mmi.ptMaxSize.x, y + mmi.ptMaxSize.y};
}

namespace {

// Minimized child windows line up along the bottom of the parent.
POINT IconSlot(Window* w)
{
    if (w->minPos.x != -1 || w->minPos.y != -1)
        return w->minPos;
    int cx = GetSystemMetrics(SM_CXMINIMIZED);
    int cy = GetSystemMetrics(SM_CYMINIMIZED);
    Window* p = w->parent;
    int width = p->client.right - p->client.left;
    int height = p->client.bottom - p->client.top;
    int perRow = std::max(1, width / cx);
    int slot = 0;
    for (;; ++slot) {
        int x = (slot % perRow) * cx;
        int y = height - cy * (1 + slot / perRow);
        bool taken = false;
        for (Window* s : p->children)
            if (s != w && s->iconic() && s->rect.left == x && s->rect.top == y)
                taken = true;
        if (!taken)
            return POINT{x, y};
    }
}

void TellOwned(Window* w, bool show)
{
    if (!w->isTopLevel())
        return;
    std::vector<HWND> owned;
    for (Window* c : Desktop()->children)
        if (c->owner == w)
            owned.push_back(c->handle);
    for (HWND h : owned) {
        Window* o = FromHandle(h, false);
        if (!o)
            continue;
        if (!show && o->visibleBit())
            Send(o, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        else if (show && o->hiddenByOwner)
            Send(o, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
    }
}

bool MinMaxHook(Window* w, int cmd)
{
    return HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_MINMAX, reinterpret_cast<WPARAM>(w->handle), cmd);
}

// Changes the minimized/maximized state; answers the flags for the final
// SetWindowPos and the rectangle in `r`.
bool MinMax(Window* w, int cmd, RECT& r)
{
    WindowRef keep(w);
    if (MinMaxHook(w, cmd))
        return false;
    if (cmd == SW_MINIMIZE) {
        if (w->zoomed())
            w->restoreMaximized = true;
        else if (!w->iconic()) {
            w->restoreMaximized = false;
            w->normalRect = w->rect;
        }
        TellOwned(w, false);
        if (!keep.alive())
            return false;
        w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        int cx = GetSystemMetrics(SM_CXMINIMIZED);
        int cy = GetSystemMetrics(SM_CYMINIMIZED);
        POINT p = w->isTopLevel() ? POINT{-32000, -32000} : IconSlot(w);
        r = RECT{p.x, p.y, p.x + cx, p.y + cy};
        return true;
    }
    if (cmd == SW_MAXIMIZE) {
        if (!w->iconic() && !w->zoomed())
            w->normalRect = w->rect;
        bool wasIconic = w->iconic();
        MINMAXINFO mmi = MinMaxInfo(w);
        if (!keep.alive())
            return false;
        w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        r = MaximizedRect(w, mmi);
        if (wasIconic)
            TellOwned(w, true);
        return keep.alive();
    }
    // Restore.
    if (w->iconic()) {
        if (!Send(w, WM_QUERYOPEN, 0, 0))
            return false;
        if (!keep.alive())
            return false;
        if (w->restoreMaximized) {
            w->restoreMaximized = false;
            MINMAXINFO mmi = MinMaxInfo(w);
            w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            r = MaximizedRect(w, mmi);
            TellOwned(w, true);
            return keep.alive();
        }
        w->style &= ~WS_MINIMIZE;
        TellOwned(w, true);
        if (!keep.alive())
            return false;
    } else {
        w->style &= ~WS_MAXIMIZE;
    }
    r = w->normalRect;
    return true;
}

} // namespace

bool Show(Window* w, int cmd)
{
    WindowRef keep(w);
    bool wasVisible = w->visibleBit();
    bool show = cmd != SW_HIDE;
    bool top = w->isTopLevel();
    UINT flags = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    RECT r = w->rect;
    bool stateChange = false;

    switch (cmd) {
    case SW_HIDE:
        if (!wasVisible)
            return false;
        flags = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (cmd != SW_SHOWMINIMIZED)
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        if (!w->iconic()) {
            if (!MinMax(w, SW_MINIMIZE, r))
                return wasVisible;
            stateChange = true;
        } else {
            flags |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    case SW_SHOWMAXIMIZED:
        flags = SWP_SHOWWINDOW | SWP_FRAMECHANGED;
        if (!w->zoomed()) {
            if (!MinMax(w, SW_MAXIMIZE, r))
                return wasVisible;
            stateChange = true;
        } else {
            flags |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    case SW_SHOWNA:
        flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
        break;
    case SW_SHOW:
        flags = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
        if (w->isChild())
            flags |= SWP_NOZORDER;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
        flags = SWP_SHOWWINDOW;
        if (cmd == SW_SHOWNOACTIVATE)
            flags |= SWP_NOACTIVATE | SWP_NOZORDER;
        if (w->iconic() || w->zoomed()) {
            if (!MinMax(w, SW_RESTORE, r))
                return wasVisible;
            flags |= SWP_FRAMECHANGED;
            stateChange = true;
        } else {
            flags |= SWP_NOSIZE | SWP_NOMOVE;
        }
        break;
    default:
        SetLastError(ERROR_INVALID_SHOWWIN_COMMAND);
        return wasVisible;
    }
    if (!keep.alive())
        return wasVisible;

    if (show != wasVisible) {
        Send(w, WM_SHOWWINDOW, show, 0);
        if (!keep.alive())
            return wasVisible;
    }
    if (!top)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    if (!show && top && w->handle == Thread().active)
        flags &= ~SWP_NOACTIVATE;  // hiding the active window activates another
    if (stateChange)
        flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
    if (!show && top && w->handle == Thread().active) {
        // Hiding hands activation and the focus to the next window.
        SetPos(w, nullptr, 0, 0, 0, 0, flags | SWP_NOACTIVATE);
    } else {
        SetPos(w, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    }
    if (!keep.alive())
        return wasVisible;
    if (show && w->sizeMoveAtShow) {
        SendSizeAndMove(w);
        if (!keep.alive())
            return wasVisible;
    }
    if (stateChange && w->iconic() && top && cmd == SW_MINIMIZE && w->handle == Thread().active)
        ActivateNext(w);
    if (stateChange && w->iconic() && w->handle == Thread().active)
        Focus(nullptr);  // a minimized window keeps activation but no focus
    if (stateChange && !w->iconic() && w->handle == Thread().active && !Thread().focus)
        Focus(w);
    return wasVisible;
}

} // namespace core

using namespace core;

// -- the API ---------------------------------------------------------------------
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->isDesktop || w->isMessageRoot) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return SetPos(w, hWndInsertAfter, X, Y, cx, cy, uFlags) ? TRUE : FALSE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    Window* w = FromHandle(hWnd);
    if (!w || w->isDesktop || w->isMessageRoot)
        return FALSE;
    return Show(w, nCmdShow) ? TRUE : FALSE;
}

BOOL ShowWindowAsync(HWND hWnd, int nCmdShow)
{
    return ShowWindow(hWnd, nCmdShow);
}

BOOL ShowOwnedPopups(HWND hWnd, BOOL fShow)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    std::vector<HWND> owned;
    for (Window* c : Desktop()->children)
        if (c->owner == w && (c->style & WS_POPUP))
            owned.push_back(c->handle);
    for (HWND h : owned) {
        Window* o = FromHandle(h, false);
        if (!o)
            continue;
        if (!fShow && o->visibleBit()) {
            Send(o, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        } else if (fShow && o->hiddenByOwner) {
            Send(o, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
        }
    }
    return TRUE;
}

BOOL CloseWindow(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w || w->isChild())
        return FALSE;
    Show(w, SW_MINIMIZE);
    return TRUE;
}

BOOL OpenIcon(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w || !w->iconic())
        return FALSE;
    Show(w, SW_SHOWNORMAL);
    return TRUE;
}

// -- DeferWindowPos ----------------------------------------------------------------
namespace {

struct DeferList {
    std::vector<WINDOWPOS> items;
};

std::set<DeferList*>& LiveDeferLists()
{
    static auto* lists = new std::set<DeferList*>;
    return *lists;
}

DeferList* DeferOf(HDWP h)
{
    auto* d = reinterpret_cast<DeferList*>(h);
    if (!LiveDeferLists().count(d)) {
        SetLastError(ERROR_INVALID_DWP_HANDLE);
        return nullptr;
    }
    return d;
}

} // namespace

HDWP BeginDeferWindowPos(int nNumWindows)
{
    if (nNumWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* d = new DeferList;
    d->items.reserve(static_cast<size_t>(nNumWindows));
    LiveDeferLists().insert(d);
    return reinterpret_cast<HDWP>(d);
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags)
{
    DeferList* d = DeferOf(hWinPosInfo);
    if (!d)
        return nullptr;
    if (!FromHandle(hWnd)) {
        // A bad window spoils the whole list, as on Windows.
        LiveDeferLists().erase(d);
        delete d;
        return nullptr;
    }
    for (auto& item : d->items)
        if (item.hwnd == hWnd) {
            // A later request for the same window merges into the first.
            if (!(uFlags & SWP_NOZORDER)) {
                item.hwndInsertAfter = hWndInsertAfter;
                item.flags &= ~SWP_NOZORDER;
            }
            if (!(uFlags & SWP_NOMOVE)) {
                item.x = x;
                item.y = y;
                item.flags &= ~SWP_NOMOVE;
            }
            if (!(uFlags & SWP_NOSIZE)) {
                item.cx = cx;
                item.cy = cy;
                item.flags &= ~SWP_NOSIZE;
            }
            item.flags |= uFlags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED | SWP_NOREDRAW);
            if (!(uFlags & SWP_NOACTIVATE))
                item.flags &= ~SWP_NOACTIVATE;
            return hWinPosInfo;
        }
    d->items.push_back(WINDOWPOS{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags});
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo)
{
    DeferList* d = DeferOf(hWinPosInfo);
    if (!d)
        return FALSE;
    LiveDeferLists().erase(d);
    std::unique_ptr<DeferList> owner(d);
    BOOL ok = TRUE;
    for (auto& item : d->items)
        if (!SetWindowPos(item.hwnd, item.hwndInsertAfter, item.x, item.y, item.cx, item.cy, item.flags))
            ok = FALSE;
    return ok;
}

// -- placement ---------------------------------------------------------------------
namespace {

// Workspace coordinates: top-level windows other than tool windows measure
// from the work area of the primary monitor.
POINT WorkspaceOffset(Window* w)
{
    if (!w->isTopLevel() || (w->exStyle & WS_EX_TOOLWINDOW))
        return POINT{0, 0};
    RECT work = metrics::PrimaryWorkArea();
    RECT mon = metrics::PrimaryMonitorRect();
    return POINT{work.left - mon.left, work.top - mon.top};
}

} // namespace

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpwndpl)
        return FALSE;
    POINT off = WorkspaceOffset(w);
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = w->iconic() && w->restoreMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    lpwndpl->showCmd = w->iconic() ? SW_SHOWMINIMIZED : w->zoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = w->iconic() ? POINT{w->rect.left, w->rect.top} : w->minPos;
    lpwndpl->ptMaxPosition = w->maxPos;
    RECT n = (w->iconic() || w->zoomed()) ? w->normalRect : w->rect;
    lpwndpl->rcNormalPosition = RECT{n.left - off.x, n.top - off.y, n.right - off.x, n.bottom - off.y};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpwndpl)
        return FALSE;
    WindowRef keep(w);
    POINT off = WorkspaceOffset(w);
    RECT n = lpwndpl->rcNormalPosition;
    RECT normal{n.left + off.x, n.top + off.y, n.right + off.x, n.bottom + off.y};
    if (lpwndpl->flags & WPF_SETMINPOSITION)
        w->minPos = lpwndpl->ptMinPosition;
    w->maxPos = lpwndpl->ptMaxPosition;
    w->normalRect = normal;
    if (!w->iconic() && !w->zoomed())
        SetPos(w, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
    if (!keep.alive())
        return FALSE;
    UINT cmd = lpwndpl->showCmd;
    if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE)
        w->restoreMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    if (cmd == SW_HIDE) {
        Show(w, SW_HIDE);
    } else if (w->visibleBit() || cmd != SW_SHOWNORMAL || !w->iconic()) {
        if (cmd == SW_SHOWNORMAL && !w->visibleBit())
            return TRUE;  // a hidden window only takes the rectangle
        Show(w, static_cast<int>(cmd));
        if (keep.alive() && (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE))
            w->restoreMaximized = (lpwndpl->flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    return TRUE;
}

// -- flashing ----------------------------------------------------------------------
BOOL FlashWindow(HWND hWnd, BOOL bInvert)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    bool wasActiveLook = w->frameActive != w->flashInverted;
    w->flashInverted = bInvert ? !w->flashInverted : false;
    nonclient::RedrawCaption(w);
    return wasActiveLook ? TRUE : FALSE;
}

BOOL FlashWindowEx(PFLASHWINFO pfwi)
{
    if (!pfwi || pfwi->cbSize != sizeof(FLASHWINFO))
        return FALSE;
    Window* w = FromHandle(pfwi->hwnd);
    if (!w)
        return FALSE;
    bool wasActiveLook = w->frameActive != w->flashInverted;
    if (pfwi->dwFlags == FLASHW_STOP) {
        w->flashInverted = false;
        nonclient::RedrawCaption(w);
        return wasActiveLook;
    }
    // Flashes uCount times on the UI clock, then shows the true state again.
    HWND h = w->handle;
    UINT interval = pfwi->dwTimeout ? pfwi->dwTimeout : GetCaretBlinkTime();
    auto left = std::make_shared<int>(static_cast<int>(pfwi->uCount ? pfwi->uCount * 2 : 2));
    auto id = std::make_shared<int>(0);
    FlashWindow(h, TRUE);
    --*left;
    *id = AddSystemTimer(interval, interval, [h, left, id] {
        if (!IsWindow(h) || *left <= 0) {
            if (Window* fw = FromHandle(h, false)) {
                fw->flashInverted = false;
                nonclient::RedrawCaption(fw);
            }
            RemoveSystemTimer(*id);
            return;
        }
        FlashWindow(h, TRUE);
        --*left;
    });
    return wasActiveLook;
}
