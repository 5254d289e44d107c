// Device contexts over window pixels: the internals of GetDCEx.
#pragma once

#include "base/Types.h"

#include <QRegion>

namespace core {
class Window;
}

namespace paint {

// GetDCEx flag of our own: take the clip flags from the window's styles, as
// GetDC and BeginPaint do.
constexpr DWORD kUseStyle = 0x00010000;

// The region of w's top-level surface that a DC of w may draw into
// (surface coordinates): its window or client area, clipped by its
// ancestors, minus the siblings and children the clip flags (DCX_*) name.
QRegion VisibleRegion(core::Window* w, bool window, DWORD dcxFlags);
// A DC for w as GetDCEx makes it (flags DCX_*, clip region in screen
// coordinates or null).
HDC MakeDC(core::Window* w, const QRegion* clipScreen, DWORD flags);
// Whether drawing into w is locked away (LockWindowUpdate).
bool DrawingLocked(core::Window* w);
// Whether a screen DC is out (its drawing must be carried into the windows).
bool DesktopDCsOutstanding();
// The window is going away: its own DC is no longer one of ours.
void ForgetDCsOf(HWND hwnd);
// The tests' clean-up: every DC handed out is forgotten, nothing locked.
void ForgetAllDCs();

} // namespace paint
