// Scroll bars: their values, geometry, drawing and mouse tracking.
//
// The same code serves the bars of WS_HSCROLL / WS_VSCROLL windows (drawn
// in the non-client area) and the SCROLLBAR control (which draws a bar
// filling its client area): a bar is a rectangle, a direction and a
// ScrollBarState, drawn with DrawFrameControl arrows, a dithered track and a
// raised thumb in the classic look.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/ScrollBar.h"

#include <functional>

namespace core {
class Window;
}

namespace nonclient {

struct ScrollBarState {
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false;
    UINT disabledArrows = ESB_ENABLE_BOTH;  // ESB_DISABLE_LTUP / _RTDN

    // The largest position: max minus the page less one.
    int maxPos() const;
    // Whether there is anything to scroll.
    bool scrollable() const;
    // Applies a SCROLLINFO (SIF_* mask), bringing the values into range.
    void apply(const SCROLLINFO& si);
    void fill(SCROLLINFO& si) const;
};

// The bars of a window with WS_HSCROLL / WS_VSCROLL.
struct ScrollBars {
    ScrollBarState horz;
    ScrollBarState vert;
};
void InitScrollBars(core::Window* w);
ScrollBarState* WindowBar(core::Window* w, int bar);

enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Where a bar's parts lie, in the coordinates of `bar`.
struct BarGeometry {
    RECT bar{};
    bool vertical = true;
    int arrow = 0;      // length of each arrow button
    int thumbStart = 0; // along the bar, from its start; thumbLength 0: no thumb
    int thumbLength = 0;
    RECT lineUp{};
    RECT lineDown{};
    RECT pageUp{};
    RECT pageDown{};
    RECT thumb{};
};
BarGeometry Measure(const RECT& bar, bool vertical, const ScrollBarState& s, bool enabled);
// The thumb placed at `thumbStart` (along the bar) instead of at s.pos.
void PlaceThumb(BarGeometry& g, int thumbStart);
Part PartAt(const BarGeometry& g, POINT p);
// The position a thumb starting at `thumbStart` stands for.
int PosFromThumb(const BarGeometry& g, const ScrollBarState& s, int thumbStart);
// trackBrush: the track's brush (null: the classic dither); pressed: the part
// drawn pushed.
void PaintBar(HDC hdc, const BarGeometry& g, const ScrollBarState& s, bool enabled, Part pressed,
              HBRUSH trackBrush = nullptr);

// Mouse tracking of a bar: the modal loop from a button press until its
// release, sending WM_HSCROLL / WM_VSCROLL with SB_LINE*, SB_PAGE*
// (repeating on the UI clock), SB_THUMBTRACK, SB_THUMBPOSITION and
// SB_ENDSCROLL.
struct TrackTarget {
    HWND captureWindow = nullptr;  // the window holding capture meanwhile
    HWND notify = nullptr;         // who gets the scroll messages
    UINT message = WM_VSCROLL;
    LPARAM lParam = 0;             // the control's handle for SB_CTL, else 0
    bool vertical = true;
    std::function<ScrollBarState*()> state;
    std::function<RECT()> barOnScreen;   // the bar's rectangle, screen coordinates
    std::function<bool()> enabled;
    // Draws the bar with `pressed` and the thumb at `thumbStart` (-1: at
    // the position).
    std::function<void(Part pressed, int thumbStart)> redraw;
};
void Track(const TrackTarget& target, POINT screen);

// Auto-repeat timing of the arrows and the track.
constexpr UINT kFirstRepeatDelay = 200;
constexpr UINT kRepeatInterval = 50;

} // namespace nonclient
