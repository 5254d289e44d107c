// SetScrollInfo and the other scroll-bar calls, for window scroll bars
// (SB_HORZ, SB_VERT) and, through SBM_* messages, SCROLLBAR controls.
#include "core/Position.h"
#include "core/Window.h"
#include "nonclient/Frame.h"
#include "nonclient/ScrollBars.h"
#include "paint/Dc.h"
#include "win/Gdi.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"

#include <climits>

namespace nonclient {

void InitScrollBars(core::Window* w)
{
    if (!w->scroll)
        w->scroll = std::make_unique<ScrollBars>();
}

ScrollBarState* WindowBar(core::Window* w, int bar)
{
    if (!w || !w->scroll)
        return nullptr;
    if (bar == SB_HORZ)
        return &w->scroll->horz;
    if (bar == SB_VERT)
        return &w->scroll->vert;
    return nullptr;
}

} // namespace nonclient

using namespace core;
using namespace nonclient;

namespace {

DWORD StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

void RedrawBar(Window* w, int bar)
{
    if (!ReallyVisible(w) || !(w->style & StyleBit(bar)))
        return;
    ScrollBarState* s = WindowBar(w, bar);
    if (!s)
        return;
    Layout l = LayoutOf(w);
    RECT r = bar == SB_HORZ ? l.hscroll : l.vscroll;
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    HDC hdc = paint::MakeDC(w, nullptr, DCX_WINDOW | DCX_CACHE);
    if (!hdc)
        return;
    PaintBar(hdc, Measure(r, bar == SB_VERT, *s, w->enabled()), *s, w->enabled(), Part::None);
    ReleaseDC(w->handle, hdc);
}

// Shows or hides window bars; the frame is recomputed when that changes.
void ShowBars(Window* w, int which, bool show)
{
    DWORD bits = which == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(which);
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style)
        return;
    InitScrollBars(w);
    w->style = style;
    SetPos(w, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Window* BarWindow(HWND hwnd, int bar)
{
    Window* w = FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (bar != SB_HORZ && bar != SB_VERT && bar != SB_CTL) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return w;
}

} // namespace

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    Window* w = BarWindow(hwnd, nBar);
    if (!w || !lpsi)
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(lpsi)));
    InitScrollBars(w);
    ScrollBarState* s = WindowBar(w, nBar);
    s->apply(*lpsi);
    WindowRef keep(w);
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar shows while there is something to scroll; with
        // SIF_DISABLENOSCROLL it stays, disabled.
        bool needed = s->scrollable();
        if (needed)
            ShowBars(w, nBar, true);
        else if (!(lpsi->fMask & SIF_DISABLENOSCROLL))
            ShowBars(w, nBar, false);
        if (!keep.alive())
            return 0;
    }
    if (redraw)
        RedrawBar(w, nBar);
    return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    Window* w = BarWindow(hwnd, nBar);
    if (!w || !lpsi)
        return FALSE;
    if (nBar == SB_CTL)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
    ScrollBarState* s = WindowBar(w, nBar);
    if (!s) {
        SetLastError(ERROR_NO_SCROLLBARS);
        return FALSE;
    }
    s->fill(*lpsi);
    return TRUE;
}

int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    Window* w = BarWindow(hWnd, nBar);
    if (!w)
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hWnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
    ScrollBarState* s = WindowBar(w, nBar);
    if (!s) {
        SetLastError(ERROR_NO_SCROLLBARS);
        return 0;
    }
    int old = s->pos;
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, nPos, 0};
    s->apply(si);
    if (bRedraw)
        RedrawBar(w, nBar);
    return old;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    Window* w = BarWindow(hWnd, nBar);
    if (!w)
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hWnd, SBM_GETPOS, 0, 0));
    ScrollBarState* s = WindowBar(w, nBar);
    if (!s) {
        SetLastError(ERROR_NO_SCROLLBARS);
        return 0;
    }
    return s->pos;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (static_cast<int64_t>(nMaxPos) - nMinPos > INT_MAX) {
        SetLastError(ERROR_INVALID_SCROLLBAR_RANGE);
        return FALSE;
    }
    Window* w = BarWindow(hWnd, nBar);
    if (!w)
        return FALSE;
    if (nBar == SB_CTL) {
        SendMessage(hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos), nMaxPos);
        return TRUE;
    }
    SCROLLINFO si{sizeof(si), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hWnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    Window* w = BarWindow(hWnd, nBar);
    if (!w)
        return FALSE;
    if (nBar == SB_CTL) {
        SendMessage(hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos), reinterpret_cast<LPARAM>(lpMaxPos));
        return TRUE;
    }
    ScrollBarState* s = WindowBar(w, nBar);
    int lo = 0;
    int hi = 0;
    if (s) {
        lo = s->min;
        hi = s->max;
    }
    if (lpMinPos)
        *lpMinPos = lo;
    if (lpMaxPos)
        *lpMaxPos = hi;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (wBar == SB_CTL) {
        ShowWindow(hWnd, bShow ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (wBar != SB_HORZ && wBar != SB_VERT && wBar != SB_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ShowBars(w, wBar, bShow != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (wSBflags == SB_CTL)
        return static_cast<BOOL>(SendMessage(hWnd, SBM_ENABLE_ARROWS, wArrows, 0));
    InitScrollBars(w);
    bool changed = false;
    for (int bar : {SB_HORZ, SB_VERT}) {
        if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != bar)
            continue;
        ScrollBarState* s = WindowBar(w, bar);
        if (s->disabledArrows != wArrows) {
            s->disabledArrows = wArrows;
            changed = true;
            RedrawBar(w, bar);
        }
    }
    return changed ? TRUE : FALSE;
}

BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi)
{
    Window* w = FromHandle(hwnd);
    if (!w || !psbi)
        return FALSE;
    if (idObject == OBJID_CLIENT)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(psbi)));
    int bar = idObject == OBJID_HSCROLL ? SB_HORZ : idObject == OBJID_VSCROLL ? SB_VERT : -1;
    if (bar < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ScrollBarState none;
    ScrollBarState* s = WindowBar(w, bar);
    if (!s)
        s = &none;
    Layout l = LayoutOf(w);
    RECT r = bar == SB_HORZ ? l.hscroll : l.vscroll;
    BarGeometry g = Measure(r, bar == SB_VERT, *s, w->enabled());
    RECT wr = ScreenWindowRect(w);
    OffsetRect(&r, wr.left, wr.top);
    *psbi = SCROLLBARINFO{};
    psbi->cbSize = sizeof(SCROLLBARINFO);
    psbi->rcScrollBar = r;
    psbi->dxyLineButton = g.arrow;
    psbi->xyThumbTop = g.arrow + g.thumbStart;
    psbi->xyThumbBottom = g.arrow + g.thumbStart + g.thumbLength;
    bool visible = (w->style & StyleBit(bar)) != 0;
    if (!visible)
        psbi->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    if (!w->enabled() || !s->scrollable())
        psbi->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    if (s->disabledArrows & ESB_DISABLE_LTUP)
        psbi->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
    if (s->disabledArrows & ESB_DISABLE_RTDN)
        psbi->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
    if (g.thumbLength == 0)
        psbi->rgstate[3] |= STATE_SYSTEM_INVISIBLE;
    return TRUE;
}
