// The non-client area of the classic look: how big its parts are, where
// they lie, what a point hits, and how DefWindowProc draws them.
//
// Outside in: the frame (a sizing frame of SM_CXFRAME, a dialog frame of
// SM_CXDLGFRAME, or a one-pixel border), the caption (small for tool
// windows), the menu bar, the client edge (WS_EX_CLIENTEDGE, or
// WS_EX_STATICEDGE), the scroll bars, and inside them the client area.
#pragma once

#include "base/Types.h"

namespace core {
class Window;
}

namespace nonclient {

// Frame thickness for these styles (each side the same).
int FrameWidth(DWORD style, DWORD exStyle);
bool HasCaption(DWORD style);
bool HasSizingFrame(DWORD style);
// The caption's height, its separating line included.
int CaptionHeight(DWORD exStyle);
// Client edge thickness.
int EdgeWidth(DWORD exStyle);

// What AdjustWindowRectEx adds to a client rectangle.
RECT Insets(DWORD style, DWORD exStyle, bool menu);

// DefWindowProc's WM_NCCALCSIZE: the client rectangle inside `rc` (both in
// the same coordinates), scroll bars and menu bar included.
void CalcClient(core::Window* w, RECT* rc);

// The parts of w's non-client area, in window coordinates.
struct Layout {
    RECT window{};       // 0, 0, width, height
    RECT inFrame{};      // inside the frame
    RECT caption{};      // empty without a caption (the line below excluded)
    RECT menu{};         // empty without a menu bar
    RECT inEdge{};       // inside the client edge: where the scroll bars start
    RECT vscroll{};      // empty when hidden
    RECT hscroll{};
    RECT sizeBox{};      // the corner between two scroll bars
    RECT client{};
    RECT sysIcon{};      // the system-menu icon in the caption
    RECT closeButton{};
    RECT maxButton{};
    RECT minButton{};
    RECT helpButton{};
    int frame = 0;
};
Layout LayoutOf(core::Window* w);

// DefWindowProc's WM_NCHITTEST, for a point in screen coordinates.
LRESULT HitTest(core::Window* w, POINT screen);
// DefWindowProc's WM_NCPAINT; `update` 1 for everything, else a region in
// screen coordinates.
void Paint(core::Window* w, HRGN update);
// Draws the non-client area into `hdc` (a window DC), for WM_PRINT.
void PaintInto(core::Window* w, HDC hdc);
// Redraws only the caption (text or activity changed).
void RedrawCaption(core::Window* w);

// The menu bar belongs to the menus: they tell how high the bar is for a
// window and draw it. Without them a window with a menu gets an empty bar
// of SM_CYMENU.
struct MenuBarHandler {
    int (*height)(HWND hwnd, HMENU menu, int width) = nullptr;
    void (*paint)(HWND hwnd, HMENU menu, HDC hdc, const RECT& bar) = nullptr;
};
void SetMenuBarHandler(const MenuBarHandler& handler);

} // namespace nonclient
