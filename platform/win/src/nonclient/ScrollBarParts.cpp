// Scroll-bar values, geometry, drawing and tracking, shared by window
// scroll bars and the SCROLLBAR control.
#include "nonclient/ScrollBars.h"

#include "base/Geometry.h"
#include "core/MessageLoop.h"
#include "core/Thread.h"
#include "win/Gdi.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <algorithm>

namespace nonclient {

// -- values ----------------------------------------------------------------------
int ScrollBarState::maxPos() const
{
    int p = page > 0 ? static_cast<int>(page) - 1 : 0;
    return std::max(min, max - p);
}

bool ScrollBarState::scrollable() const
{
    if (max <= min)
        return false;
    if (page > 0 && static_cast<int64_t>(page) > static_cast<int64_t>(max) - min)
        return false;
    return true;
}

void ScrollBarState::apply(const SCROLLINFO& si)
{
    if (si.fMask & SIF_RANGE) {
        min = si.nMin;
        max = si.nMax < si.nMin ? si.nMin : si.nMax;
    }
    if (si.fMask & SIF_PAGE)
        page = si.nPage;
    int64_t range = static_cast<int64_t>(max) - min + 1;
    if (static_cast<int64_t>(page) > range)
        page = static_cast<UINT>(range);
    if (si.fMask & SIF_POS)
        pos = si.nPos;
    pos = std::clamp(pos, min, maxPos());
    if (!tracking)
        trackPos = pos;
}

void ScrollBarState::fill(SCROLLINFO& si) const
{
    if (si.fMask & SIF_RANGE) {
        si.nMin = min;
        si.nMax = max;
    }
    if (si.fMask & SIF_PAGE)
        si.nPage = page;
    if (si.fMask & SIF_POS)
        si.nPos = pos;
    if (si.fMask & SIF_TRACKPOS)
        si.nTrackPos = tracking ? trackPos : pos;
}

// -- geometry --------------------------------------------------------------------
namespace {

RECT Span(const RECT& bar, bool vertical, int from, int to)
{
    if (vertical)
        return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
    return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void Split(BarGeometry& g)
{
    int length = g.vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    g.lineUp = Span(g.bar, g.vertical, 0, g.arrow);
    g.lineDown = Span(g.bar, g.vertical, length - g.arrow, length);
    if (g.thumbLength > 0) {
        int a = g.arrow + g.thumbStart;
        int b = a + g.thumbLength;
        g.pageUp = Span(g.bar, g.vertical, g.arrow, a);
        g.thumb = Span(g.bar, g.vertical, a, b);
        g.pageDown = Span(g.bar, g.vertical, b, length - g.arrow);
    } else {
        g.pageUp = Span(g.bar, g.vertical, g.arrow, length - g.arrow);
        g.thumb = RECT{};
        g.pageDown = RECT{};
    }
}

} // namespace

BarGeometry Measure(const RECT& bar, bool vertical, const ScrollBarState& s, bool enabled)
{
    BarGeometry g;
    g.bar = bar;
    g.vertical = vertical;
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    if (length < 2 * arrow)
        arrow = std::max(0, length / 2);
    g.arrow = arrow;
    int track = length - 2 * arrow;
    bool live = enabled && s.scrollable() && s.disabledArrows != ESB_DISABLE_BOTH;
    if (live && track > 0) {
        int minThumb = std::max(8, GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB) / 2);
        int thumb;
        if (s.page > 0) {
            int64_t range = static_cast<int64_t>(s.max) - s.min + 1;
            thumb = static_cast<int>(static_cast<int64_t>(track) * s.page / range);
            thumb = std::max(thumb, minThumb);
        } else {
            thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
        }
        if (thumb <= track) {
            g.thumbLength = thumb;
            int span = s.maxPos() - s.min;
            int pos = s.tracking ? s.trackPos : s.pos;
            g.thumbStart = span > 0 ? static_cast<int>(static_cast<int64_t>(pos - s.min) * (track - thumb) / span) : 0;
        }
    }
    Split(g);
    return g;
}

void PlaceThumb(BarGeometry& g, int thumbStart)
{
    if (g.thumbLength <= 0)
        return;
    int length = g.vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    int track = length - 2 * g.arrow;
    g.thumbStart = std::clamp(thumbStart, 0, std::max(0, track - g.thumbLength));
    Split(g);
}

Part PartAt(const BarGeometry& g, POINT p)
{
    if (!Inside(g.bar, p))
        return Part::None;
    if (Inside(g.lineUp, p))
        return Part::LineUp;
    if (Inside(g.lineDown, p))
        return Part::LineDown;
    if (g.thumbLength > 0 && Inside(g.thumb, p))
        return Part::Thumb;
    if (Inside(g.pageUp, p))
        return g.thumbLength > 0 ? Part::PageUp : Part::None;
    if (Inside(g.pageDown, p))
        return Part::PageDown;
    return Part::None;
}

int PosFromThumb(const BarGeometry& g, const ScrollBarState& s, int thumbStart)
{
    int length = g.vertical ? g.bar.bottom - g.bar.top : g.bar.right - g.bar.left;
    int track = length - 2 * g.arrow - g.thumbLength;
    if (track <= 0)
        return s.min;
    thumbStart = std::clamp(thumbStart, 0, track);
    int span = s.maxPos() - s.min;
    // Rounded to the nearest position, so that dragging back reaches the start.
    return s.min + static_cast<int>((static_cast<int64_t>(thumbStart) * span + track / 2) / track);
}

// -- drawing ---------------------------------------------------------------------
namespace {

HBRUSH DitherBrush()
{
    // Every other pixel: the classic track, highlight over face.
    static HBRUSH brush = [] {
        static const WORD bits[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
        HBITMAP bm = CreateBitmap(8, 8, 1, 1, bits);
        HBRUSH b = CreatePatternBrush(bm);
        DeleteObject(bm);
        return b;
    }();
    return brush;
}

void FillTrack(HDC hdc, const RECT& r, bool pressed, HBRUSH trackBrush)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    if (pressed) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
        return;
    }
    if (trackBrush) {
        FillRect(hdc, &r, trackBrush);
        return;
    }
    COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_3DFACE));
    COLORREF oldBk = SetBkColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    FillRect(hdc, &r, DitherBrush());
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBk);
}

} // namespace

void PaintBar(HDC hdc, const BarGeometry& g, const ScrollBarState& s, bool enabled, Part pressed, HBRUSH trackBrush)
{
    bool live = enabled && s.scrollable();
    UINT upKind = g.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    UINT downKind = g.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    UINT upState = upKind;
    UINT downState = downKind;
    if (!live || (s.disabledArrows & ESB_DISABLE_LTUP))
        upState |= DFCS_INACTIVE;
    if (!live || (s.disabledArrows & ESB_DISABLE_RTDN))
        downState |= DFCS_INACTIVE;
    if (pressed == Part::LineUp)
        upState |= DFCS_PUSHED | DFCS_FLAT;
    if (pressed == Part::LineDown)
        downState |= DFCS_PUSHED | DFCS_FLAT;
    RECT up = g.lineUp;
    RECT down = g.lineDown;
    if (up.right > up.left && up.bottom > up.top)
        DrawFrameControl(hdc, &up, DFC_SCROLL, upState);
    if (down.right > down.left && down.bottom > down.top)
        DrawFrameControl(hdc, &down, DFC_SCROLL, downState);
    FillTrack(hdc, g.pageUp, pressed == Part::PageUp, trackBrush);
    FillTrack(hdc, g.pageDown, pressed == Part::PageDown, trackBrush);
    if (g.thumbLength > 0) {
        RECT t = g.thumb;
        DrawEdge(hdc, &t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// -- tracking --------------------------------------------------------------------
namespace {

WORD CodeFor(Part p)
{
    switch (p) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

struct Tracker {
    const TrackTarget& target;
    Part part = Part::None;
    bool pressedShown = false;
    int grabOffset = 0;       // cursor offset into the thumb along the bar
    int thumbStart = -1;
    int lastTrackPos = 0;
    POINT cursor{};
    int repeatTimer = 0;

    explicit Tracker(const TrackTarget& t) : target(t) {}

    BarGeometry geometry()
    {
        ScrollBarState* s = target.state();
        RECT r = target.barOnScreen();
        return Measure(r, target.vertical, s ? *s : ScrollBarState{}, target.enabled());
    }

    void notify(WORD code, int pos = 0)
    {
        SendMessage(target.notify, target.message, MAKEWPARAM(code, static_cast<WORD>(pos)), target.lParam);
    }

    int along(POINT p) const { return target.vertical ? p.y : p.x; }

    void repeat()
    {
        if (!IsWindow(target.notify) || part == Part::None || part == Part::Thumb)
            return;
        BarGeometry g = geometry();
        Part under = PartAt(g, cursor);
        // The page areas stop repeating once the thumb reaches the cursor.
        if (under != part)
            return;
        notify(CodeFor(part));
    }

    void move(POINT p)
    {
        cursor = p;
        BarGeometry g = geometry();
        if (part == Part::Thumb) {
            ScrollBarState* s = target.state();
            if (!s)
                return;
            RECT bar = g.bar;
            int thick = target.vertical ? bar.right - bar.left : bar.bottom - bar.top;
            RECT keep = bar;
            // Far to the side of the bar the thumb springs back, as on
            // Windows; beyond its ends it stays at the end.
            if (target.vertical)
                InflateRect(&keep, thick * 8, 0x4000);
            else
                InflateRect(&keep, 0x4000, thick * 8);
            int start;
            int pos;
            if (p.x < keep.left || p.x >= keep.right || p.y < keep.top || p.y >= keep.bottom) {
                pos = s->pos;
                BarGeometry at = Measure(bar, target.vertical, ScrollBarState{*s}, target.enabled());
                start = at.thumbStart;
            } else {
                start = along(p) - (target.vertical ? bar.top : bar.left) - g.arrow - grabOffset;
                pos = PosFromThumb(g, *s, start);
            }
            thumbStart = start;
            if (pos != lastTrackPos) {
                lastTrackPos = pos;
                s->trackPos = pos;
                notify(SB_THUMBTRACK, pos);
            }
            target.redraw(Part::Thumb, thumbStart);
            return;
        }
        bool over = PartAt(g, p) == part;
        if (over != pressedShown) {
            pressedShown = over;
            target.redraw(over ? part : Part::None, -1);
        }
    }
};

} // namespace

void Track(const TrackTarget& target, POINT screen)
{
    ScrollBarState* s = target.state();
    if (!s || !target.enabled())
        return;
    Tracker t(target);
    t.cursor = screen;
    BarGeometry g = t.geometry();
    t.part = PartAt(g, screen);
    if (t.part == Part::None)
        return;
    if ((t.part == Part::LineUp && (s->disabledArrows & ESB_DISABLE_LTUP)) ||
        (t.part == Part::LineDown && (s->disabledArrows & ESB_DISABLE_RTDN)))
        return;
    HWND capture = target.captureWindow;
    SetCapture(capture);
    t.pressedShown = true;
    if (t.part == Part::Thumb) {
        int barStart = target.vertical ? g.bar.top : g.bar.left;
        t.grabOffset = t.along(screen) - barStart - g.arrow - g.thumbStart;
        t.thumbStart = g.thumbStart;
        s->tracking = true;
        s->trackPos = s->pos;
        t.lastTrackPos = s->pos;
        target.redraw(Part::Thumb, t.thumbStart);
    } else {
        target.redraw(t.part, -1);
        t.notify(CodeFor(t.part));
        // First a longer delay, then the steady repeat.
        Tracker* tp = &t;
        t.repeatTimer = core::AddSystemTimer(kFirstRepeatDelay, kRepeatInterval, [tp] { tp->repeat(); });
    }

    while (GetCapture() == capture && IsWindow(target.notify)) {
        MSG m;
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (CallMsgFilter(&m, MSGF_SCROLLBAR))
            continue;
        if (m.message == WM_LBUTTONUP) {
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            ClientToScreen(m.hwnd, &p);
            t.cursor = p;
            break;
        }
        if (m.message == WM_MOUSEMOVE) {
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            ClientToScreen(m.hwnd, &p);
            t.move(p);
            continue;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            continue;
        if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)
            break;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    core::RemoveSystemTimer(t.repeatTimer);
    if (GetCapture() == capture)
        ReleaseCapture();
    s = target.state();
    if (!IsWindow(target.notify) || !s)
        return;
    if (t.part == Part::Thumb) {
        int pos = t.lastTrackPos;
        t.notify(SB_THUMBPOSITION, pos);
        if ((s = target.state()))
            s->tracking = false;
    }
    t.notify(SB_ENDSCROLL);
    if (IsWindow(target.notify))
        target.redraw(Part::None, -1);
}

} // namespace nonclient
