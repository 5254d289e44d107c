// The SCROLLBAR class (win/ScrollBarControl.h tells what a caller sees):
// a bar that fills its client area, drawn, measured and tracked by the same
// code as the scroll bars of WS_HSCROLL / WS_VSCROLL windows
// (nonclient/ScrollBars.h); or a size box.
#include "controls/ControlWindow.h"

#include "controls/Registration.h"
#include "nonclient/ScrollBars.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"

#include <algorithm>

namespace controls {

namespace {

using nonclient::Part;

class ScrollBarControl : public ControlWindow {
public:
    explicit ScrollBarControl(HWND hwnd) : ControlWindow(hwnd)
    {
        // A scroll bar control starts with an empty range, as on Windows.
        m_state.min = 0;
        m_state.max = 0;
    }
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static ScrollBarControl* Of(HWND hwnd);
    bool vertical() const { return (style() & SBS_VERT) != 0; }
    bool sizeBox() const { return (style() & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0; }
    nonclient::BarGeometry geometry() const;
    void create();
    void changed(bool redraw);
    void paint(HDC hdc) override;
    void redrawNow();
    void placeCaret();
    void track(POINT client);
    void startSizing(POINT client);
    WORD codeForKey(WPARAM key) const;
    LRESULT barInfo(SCROLLBARINFO* info) const;

    nonclient::ScrollBarState m_state;
    Part m_pressed = Part::None;
    int m_trackedThumb = -1;  // where a dragged thumb is drawn, -1: at the position
    bool m_keyDown = false;   // a scrolling key is held: its release ends the scroll
};

ScrollBarControl* ScrollBarControl::Of(HWND hwnd)
{
    return ControlOf<ScrollBarControl>(hwnd, ScrollBarProc());
}

nonclient::BarGeometry ScrollBarControl::geometry() const
{
    nonclient::BarGeometry g = nonclient::Measure(clientRect(), vertical(), m_state, enabled());
    if (m_trackedThumb >= 0)
        nonclient::PlaceThumb(g, m_trackedThumb);
    return g;
}

LRESULT ScrollBarControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create();
        return 0;
    case WM_GETDLGCODE:
        return sizeBox() ? 0 : DLGC_WANTARROWS;

    case SBM_SETPOS: {
        int old = m_state.pos;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        m_state.apply(si);
        changed(lParam != 0);
        return old;
    }
    case SBM_GETPOS:
        return m_state.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        int old = m_state.pos;
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        m_state.apply(si);
        changed(message == SBM_SETRANGEREDRAW);
        return old;
    }
    case SBM_GETRANGE:
        if (auto* lo = reinterpret_cast<LPINT>(wParam))
            *lo = m_state.min;
        if (auto* hi = reinterpret_cast<LPINT>(lParam))
            *hi = m_state.max;
        return 0;
    case SBM_ENABLE_ARROWS:
        if (m_state.disabledArrows == static_cast<UINT>(wParam))
            return FALSE;
        m_state.disabledArrows = static_cast<UINT>(wParam);
        changed(true);
        return TRUE;
    case SBM_SETSCROLLINFO: {
        const auto* si = reinterpret_cast<LPCSCROLLINFO>(lParam);
        if (!si)
            return 0;
        m_state.apply(*si);
        changed(wParam != 0);
        return m_state.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* si = reinterpret_cast<LPSCROLLINFO>(lParam);
        if (!si)
            return FALSE;
        m_state.fill(*si);
        return TRUE;
    }
    case SBM_GETSCROLLBARINFO:
        return barInfo(reinterpret_cast<SCROLLBARINFO*>(lParam));

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (sizeBox())
            startSizing(p);
        else
            track(p);
        return 0;
    }
    case WM_SETCURSOR:
        if (sizeBox() && LOWORD(lParam) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
            return TRUE;
        }
        break;
    case WM_KEYDOWN: {
        WORD code = codeForKey(wParam);
        if (code == SB_ENDSCROLL || sizeBox())
            break;
        m_keyDown = true;
        if (HWND target = notifyTarget())
            SendMessage(target, vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, 0),
                        reinterpret_cast<LPARAM>(hwnd()));
        return 0;
    }
    case WM_KEYUP:
        if (m_keyDown && codeForKey(wParam) != SB_ENDSCROLL) {
            m_keyDown = false;
            if (HWND target = notifyTarget())
                SendMessage(target, vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0),
                            reinterpret_cast<LPARAM>(hwnd()));
            return 0;
        }
        break;

    case WM_SETFOCUS: {
        // The focus shows as a blinking thumb.
        nonclient::BarGeometry g = geometry();
        if (g.thumbLength > 0 && !sizeBox()) {
            CreateCaret(hwnd(), nullptr, std::max<int>(1, g.thumb.right - g.thumb.left - 2),
                        std::max<int>(1, g.thumb.bottom - g.thumb.top - 2));
            placeCaret();
            ShowCaret(hwnd());
        }
        return 0;
    }
    case WM_KILLFOCUS:
        DestroyCaret();
        m_keyDown = false;
        return 0;
    case WM_ENABLE:
    case WM_SIZE:
    case WM_SYSCOLORCHANGE:
        InvalidateRect(hwnd(), nullptr, TRUE);
        placeCaret();
        return 0;
    default:
        break;
    }
    return defaultHandling(message, wParam, lParam);
}

void ScrollBarControl::create()
{
    // The alignment styles keep the standard thickness along one side of
    // the rectangle given.
    const DWORD s = style();
    RECT r{};
    GetWindowRect(hwnd(), &r);
    if (HWND parent = GetParent(hwnd()); parent && (s & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    const bool first = (s & SBS_TOPALIGN) != 0;
    const bool last = (s & SBS_BOTTOMALIGN) != 0;
    if (!first && !last)
        return;
    RECT to = r;
    if (sizeBox()) {
        to = first ? RECT{r.left, r.top, r.left + cx, r.top + cy} : RECT{r.right - cx, r.bottom - cy, r.right, r.bottom};
    } else if (vertical()) {
        to = first ? RECT{r.left, r.top, r.left + cx, r.bottom} : RECT{r.right - cx, r.top, r.right, r.bottom};
    } else {
        to = first ? RECT{r.left, r.top, r.right, r.top + cy} : RECT{r.left, r.bottom - cy, r.right, r.bottom};
    }
    SetWindowPos(hwnd(), nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScrollBarControl::changed(bool redraw)
{
    if (redraw)
        redrawNow();
    placeCaret();
}

void ScrollBarControl::placeCaret()
{
    if (!focused() || sizeBox())
        return;
    nonclient::BarGeometry g = geometry();
    SetCaretPos(g.thumb.left + 1, g.thumb.top + 1);
}

void ScrollBarControl::paint(HDC hdc)
{
    RECT rc = clientRect();
    if (sizeBox()) {
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
        if (style() & SBS_SIZEGRIP)
            DrawFrameControl(hdc, &rc, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        return;
    }
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORSCROLLBAR);
    // The system's own scroll-bar brush means the classic dithered track.
    if (brush == GetSysColorBrush(COLOR_SCROLLBAR))
        brush = nullptr;
    nonclient::PaintBar(hdc, geometry(), m_state, enabled(), m_pressed, brush);
}

void ScrollBarControl::redrawNow()
{
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
}

void ScrollBarControl::track(POINT client)
{
    if (style() & WS_TABSTOP) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    const HWND self = hwnd();
    nonclient::TrackTarget t;
    t.captureWindow = self;
    t.notify = notifyTarget();
    t.message = vertical() ? WM_VSCROLL : WM_HSCROLL;
    t.lParam = reinterpret_cast<LPARAM>(self);
    t.vertical = vertical();
    // The control may go away while it scrolls: every step looks it up again.
    t.state = [self]() -> nonclient::ScrollBarState* {
        ScrollBarControl* c = Of(self);
        return c ? &c->m_state : nullptr;
    };
    t.barOnScreen = [self] {
        RECT r{};
        GetClientRect(self, &r);
        MapWindowPoints(self, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    t.enabled = [self] { return IsWindowEnabled(self) != FALSE; };
    t.redraw = [self](Part pressed, int thumbStart) {
        if (ScrollBarControl* c = Of(self)) {
            c->m_pressed = pressed;
            c->m_trackedThumb = pressed == Part::Thumb ? thumbStart : -1;
            c->redrawNow();
            c->placeCaret();
        }
    };
    POINT screen = client;
    ClientToScreen(self, &screen);
    nonclient::Track(t, screen);
    if (ScrollBarControl* c = Of(self)) {
        c->m_pressed = Part::None;
        c->m_trackedThumb = -1;
    }
}

void ScrollBarControl::startSizing(POINT client)
{
    HWND top = GetAncestor(hwnd(), GA_ROOT);
    if (!top || top == hwnd() || !(GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME) || IsZoomed(top))
        return;
    POINT screen = client;
    ClientToScreen(hwnd(), &screen);
    // As the bottom-right corner of the frame would.
    SendMessage(top, WM_SYSCOMMAND, SC_SIZE | WMSZ_BOTTOMRIGHT, MAKELPARAM(screen.x, screen.y));
}

WORD ScrollBarControl::codeForKey(WPARAM key) const
{
    switch (key) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return SB_ENDSCROLL;
    }
}

LRESULT ScrollBarControl::barInfo(SCROLLBARINFO* info) const
{
    if (!info)
        return FALSE;
    nonclient::BarGeometry g = geometry();
    RECT r = clientRect();
    MapWindowPoints(hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    *info = SCROLLBARINFO{};
    info->cbSize = sizeof(SCROLLBARINFO);
    info->rcScrollBar = r;
    info->dxyLineButton = g.arrow;
    info->xyThumbTop = g.arrow + g.thumbStart;
    info->xyThumbBottom = g.arrow + g.thumbStart + g.thumbLength;
    if (!IsWindowVisible(hwnd()))
        info->rgstate[0] |= STATE_SYSTEM_INVISIBLE;
    if (!enabled() || !m_state.scrollable())
        info->rgstate[0] |= STATE_SYSTEM_UNAVAILABLE;
    if (m_state.disabledArrows & ESB_DISABLE_LTUP)
        info->rgstate[1] |= STATE_SYSTEM_UNAVAILABLE;
    if (m_state.disabledArrows & ESB_DISABLE_RTDN)
        info->rgstate[5] |= STATE_SYSTEM_UNAVAILABLE;
    if (g.thumbLength == 0)
        info->rgstate[3] |= STATE_SYSTEM_INVISIBLE;
    if (m_pressed != Part::None)
        info->rgstate[static_cast<int>(m_pressed)] |= STATE_SYSTEM_PRESSED;
    return TRUE;
}

} // namespace

WNDPROC ScrollBarProc()
{
    return &ControlProc<ScrollBarControl>;
}

} // namespace controls
