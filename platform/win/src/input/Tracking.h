// Mouse tracking (TrackMouseEvent) and double-click bookkeeping.
#pragma once

namespace core {
class Window;
}

namespace input {

// The window is going away: no WM_MOUSELEAVE, no hover for it.
void ForgetWindow(core::Window* w);
// The tests' clean-up.
void ResetTracking();
void ResetDoubleClick();

} // namespace input
