// Update regions: what each window still has to paint.
#pragma once

#include "base/Types.h"

#include <QRegion>

#include <functional>

namespace core {
class Window;
}

namespace paint {

// Invalidates (or with RDW_VALIDATE validates) `region` of w, given in w's
// client coordinates (`windowCoords`: window coordinates), with the RDW_
// flags of RedrawWindow; children take part as those flags say.
void Redraw(core::Window* w, const QRegion* region, bool windowCoords, UINT flags);
// Everything of w, frame included, needs painting (shown, resized...).
void InvalidateAll(core::Window* w, bool erase = true);
// Sends the pending WM_NCPAINT and WM_ERASEBKGND of w (and its children
// when `children`) now.
void EraseNow(core::Window* w, bool children);
// UpdateWindow: sends WM_PAINT now where needed (w, then its children).
void UpdateNow(core::Window* w, bool children);

// The first window of the calling thread (parents before children, the
// top of the z-order first) that needs WM_PAINT and passes `accept`.
core::Window* NextWindowToPaint(const std::function<bool(core::Window*)>& accept);
bool AnyPaintPending();
// After a WM_PAINT whose procedure painted nothing (no BeginPaint, no
// validation), the update region is validated so that WM_PAINT does not
// come back forever.
void ValidateUnpainted(core::Window* w);
// Keeps the pending-paint bookkeeping right after w's region or flags
// changed.
void NoteUpdateChanged(core::Window* w);
// w is going away.
void ForgetWindow(core::Window* w);

// The update region in client coordinates, clipped to the client area.
QRegion ClientUpdateRegion(const core::Window* w);

} // namespace paint
