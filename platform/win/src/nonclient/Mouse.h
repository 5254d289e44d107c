// What DefWindowProc does with the mouse in the non-client area: caption
// buttons, moving and sizing, the window's scroll bars.
#pragma once

#include "base/Types.h"

namespace core {
class Window;
}

namespace nonclient {

// WM_NCLBUTTONDOWN / WM_NCLBUTTONDBLCLK.
void LButtonDown(core::Window* w, int hitTest, POINT screen, bool doubleClick);
// WM_SYSCOMMAND SC_MOVE / SC_SIZE: `command` the whole wParam (the low
// bits tell the edge, or 2 for a move started by the mouse on the caption).
void SizeMove(core::Window* w, UINT command, POINT screen);
// WM_SYSCOMMAND SC_HSCROLL / SC_VSCROLL: tracks the mouse on the bar.
void TrackScrollBar(core::Window* w, int bar, POINT screen);

// The menus handle SC_KEYMENU and SC_MOUSEMENU (the menu bar and the
// system menu) and the system menu's WM_CONTEXTMENU; without them those do
// nothing.
struct MenuLoopHandler {
    void (*keyMenu)(HWND hwnd, WPARAM key) = nullptr;
    void (*mouseMenu)(HWND hwnd, int hitTest, POINT screen) = nullptr;
};
void SetMenuLoopHandler(const MenuLoopHandler& handler);
const MenuLoopHandler& MenuLoop();

} // namespace nonclient
