// The pixels of top-level windows, and the composed desktop.
//
// Every top-level window owns a surface as large as the window; its
// children draw into it at their place. The desktop is composed from the
// surfaces on demand (headless screenshots, the screen DC); on screen the
// backend shows each surface in its native window.
#pragma once

#include "base/Types.h"

#include <QRect>

namespace gdi {
class Surface;
}

namespace core {
class Window;
}

namespace paint {

// A top-level window gets its surface (and its native window on screen);
// a window that stops being top-level loses them.
void AttachSurface(core::Window* top);
void DetachSurface(core::Window* top);
// The window's size changed: the surface follows, keeping the pixels that
// still fit.
void ResizeSurface(core::Window* top);
gdi::Surface* SurfaceOf(core::Window* top);

// Pixels of a top-level window changed (surface coordinates).
void MarkDirty(core::Window* top, const QRect& rect);
// Hands what was painted to the display: before waiting, and when a
// PeekMessage finds nothing.
void FlushAll();

// The desktop as a person would see it: the background and every visible
// top-level window, bottom to top, drawn over by what the screen DC drew.
gdi::Surface* ComposeDesktop();
// Drawing done through screen DCs since the last composition is carried
// into the windows under it, so that the next composition keeps it.
void SettleDesktopDrawing();
// Frees the desktop image and any screen-DC drawing (the tests' clean-up).
void ResetDesktop();

} // namespace paint
