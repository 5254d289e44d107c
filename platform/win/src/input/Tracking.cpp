// TrackMouseEvent: WM_MOUSELEAVE and WM_MOUSEHOVER, and their non-client
// twins.
#include "input/Tracking.h"

#include "core/HitTest.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "input/Cursor.h"
#include "input/KeyState.h"
#include "input/Routing.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <cstdlib>

namespace input {

namespace {

struct TrackState {
    HWND hwnd = nullptr;
    DWORD flags = 0;       // TME_HOVER | TME_LEAVE | TME_NONCLIENT
    DWORD hoverTime = 0;
    POINT hoverStart{};    // where the cursor came to rest (screen)
    int hoverTimer = 0;
};
thread_local TrackState track;

DWORD HoverDefault()
{
    UINT t = 400;
    SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &t, 0);
    return t;
}

void StopHover()
{
    core::RemoveSystemTimer(track.hoverTimer);
    track.hoverTimer = 0;
    track.flags &= ~TME_HOVER;
}

void Clear()
{
    StopHover();
    track = TrackState{};
}

// Whether a message (or the cursor) at `hwnd` with `hit` is inside what is
// tracked: the client area, or with TME_NONCLIENT the rest of the window.
bool Inside(HWND hwnd, int hit)
{
    if (hwnd != track.hwnd)
        return false;
    bool client = hit == HTCLIENT;
    return (track.flags & TME_NONCLIENT) ? !client : client;
}

void HoverFired()
{
    track.hoverTimer = 0;
    if (!(track.flags & TME_HOVER))
        return;
    HWND hwnd = track.hwnd;
    core::Window* w = core::FromHandle(hwnd, false);
    StopHover();
    if (!w)
        return;
    POINT pt = CursorPos();
    if (track.flags & TME_NONCLIENT) {
        int hit = HTNOWHERE;
        core::WindowAt(pt, &hit, true);
        PostMessage(hwnd, WM_NCMOUSEHOVER, static_cast<WPARAM>(hit), MAKELPARAM(pt.x, pt.y));
    } else {
        POINT o = core::ClientOrigin(w);
        PostMessage(hwnd, WM_MOUSEHOVER, PhysicalMouseKeyFlags(), MAKELPARAM(pt.x - o.x, pt.y - o.y));
    }
}

void StartHover(POINT at)
{
    core::RemoveSystemTimer(track.hoverTimer);
    track.hoverStart = at;
    track.hoverTimer = core::AddSystemTimer(track.hoverTime, 0, HoverFired);
}

void PostLeave()
{
    HWND hwnd = track.hwnd;
    bool nonclient = (track.flags & TME_NONCLIENT) != 0;
    Clear();
    if (IsWindow(hwnd))
        PostMessage(hwnd, nonclient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

} // namespace

void TrackMouseMessage(const MSG& msg, int hitTest)
{
    if (!track.hwnd || !(track.flags & (TME_LEAVE | TME_HOVER)))
        return;
    if (msg.message == WM_MOUSEWHEEL || msg.message == WM_MOUSEHWHEEL)
        return;
    core::ThreadState& t = core::Thread();
    // Under capture the messages say nothing about where the cursor is:
    // look it up.
    HWND where = msg.hwnd;
    int hit = hitTest;
    if (t.capture && msg.hwnd == t.capture) {
        core::Window* w = core::WindowAt(msg.pt, &hit, true);
        where = w ? w->handle : nullptr;
    }
    if (!Inside(where, hit)) {
        if (track.flags & TME_LEAVE)
            PostLeave();
        else
            Clear();
        return;
    }
    if (track.flags & TME_HOVER) {
        UINT w = 4;
        UINT h = 4;
        SystemParametersInfo(SPI_GETMOUSEHOVERWIDTH, 0, &w, 0);
        SystemParametersInfo(SPI_GETMOUSEHOVERHEIGHT, 0, &h, 0);
        if (std::abs(msg.pt.x - track.hoverStart.x) > static_cast<int>(w / 2) ||
            std::abs(msg.pt.y - track.hoverStart.y) > static_cast<int>(h / 2))
            StartHover(msg.pt);
    }
}

void ForgetWindow(core::Window* w)
{
    if (track.hwnd == w->handle)
        Clear();
}

void ResetTracking()
{
    Clear();
}

} // namespace input

using namespace input;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT tme)
{
    if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (tme->dwFlags & TME_QUERY) {
        tme->dwFlags = track.hwnd ? track.flags : 0;
        tme->hwndTrack = track.hwnd;
        tme->dwHoverTime = track.hoverTime;
        return TRUE;
    }
    core::Window* w = core::FromHandle(tme->hwndTrack);
    if (!w)
        return FALSE;
    DWORD kinds = tme->dwFlags & (TME_HOVER | TME_LEAVE);
    if (tme->dwFlags & TME_CANCEL) {
        if (track.hwnd == tme->hwndTrack) {
            if (kinds & TME_HOVER)
                StopHover();
            track.flags &= ~kinds;
            if (!(track.flags & (TME_HOVER | TME_LEAVE)))
                Clear();
        }
        return TRUE;
    }
    POINT pt = CursorPos();
    int hit = HTNOWHERE;
    core::Window* under = core::WindowAt(pt, &hit, true);
    if (track.hwnd != tme->hwndTrack || ((track.flags ^ tme->dwFlags) & TME_NONCLIENT))
        Clear();
    track.hwnd = tme->hwndTrack;
    track.flags |= kinds | (tme->dwFlags & TME_NONCLIENT);
    bool inside = under && Inside(under->handle, hit);
    if (!inside) {
        // Not over the window now: the leave comes at once.
        if (kinds & TME_LEAVE)
            PostLeave();
        else
            Clear();
        return TRUE;
    }
    if (kinds & TME_HOVER) {
        track.hoverTime = tme->dwHoverTime == HOVER_DEFAULT ? HoverDefault() : tme->dwHoverTime;
        StartHover(pt);
    }
    return TRUE;
}
