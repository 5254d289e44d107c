// Positioning, showing, minimizing and maximizing: the internals of
// SetWindowPos and ShowWindow.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"

namespace core {

class Window;

// SetWindowPos on a live window of this thread; coordinates in the parent's
// client coordinates.
bool SetPos(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// ShowWindow; answers whether the window was visible before.
bool Show(Window* w, int cmd);
// The default minimum, maximum and maximized sizes, refined by the window's
// WM_GETMINMAXINFO.
MINMAXINFO MinMaxInfo(Window* w);
// Tells the display the track sizes of a resizable top-level window.
void TellSizeLimits(Window* w, const MINMAXINFO& mmi);
// The rectangle a maximized w takes (parent coordinates).
RECT MaximizedRect(Window* w, const MINMAXINFO& mmi);
// WM_SIZE and WM_MOVE with the window's present client size and place.
void SendSizeAndMove(Window* w);
// Places top-level windows of `top` that it owns above it in the z-order.
void RaiseOwned(Window* top);

} // namespace core
