// Focus, activation and capture: the internals behind SetFocus,
// SetActiveWindow and SetCapture, used wherever the window system changes
// them itself (clicks, showing, hiding, destruction).
#pragma once

#include "base/Types.h"

namespace core {

class Window;

// Makes `top` (a top-level window, or null) the active window: WM_NCACTIVATE
// and WM_ACTIVATE to the old and the new one, WM_ACTIVATEAPP when the
// program's activity changes, and the focus to the new window as
// DefWindowProc's WM_ACTIVATE does. `how`: WA_ACTIVE or WA_CLICKACTIVE.
// FALSE when a WH_CBT hook refused.
bool Activate(Window* top, int how, bool fromMouse = false);
// Activates the window that should follow `leaving` (its owner, else the
// topmost visible top-level window of the thread), or none.
void ActivateNext(Window* leaving);
// The focus moves to w (null: nobody): WM_KILLFOCUS, WM_SETFOCUS.
HWND Focus(Window* w);
// Called before WM_DESTROY and when hiding: the focus, capture and
// activation leave w and its children.
void LeaveWindow(Window* w, bool destroying, bool focusToNext = false);
// The program itself is activated or deactivated by the desktop.
void SetAppActive(bool active);
bool AppActive();
// Capture internals: sends WM_CAPTURECHANGED to the loser.
HWND Capture(Window* w);

} // namespace core
