// Helpers of the user-interface drawing calls (edges, frame controls, state
// images), in device pixels.
#pragma once

#include "gdi/Raster.h"
#include "win/Gdi.h"

#include <QRect>

#include <cmath>

namespace gdi {

class DeviceContext;

void FillColor(DeviceContext& dc, const QRect& rect, COLORREF color);
void PaintSpansColor(DeviceContext& dc, const raster::Spans& spans, COLORREF color, int rop2);
// One ring of an edge; answers the rectangle inside it.
QRect EdgeRing(DeviceContext& dc, QRect r, COLORREF light, COLORREF dark, UINT sides);
// DrawEdge without the BF_DIAGONAL case; answers the rectangle inside.
QRect DrawEdgeDevice(DeviceContext& dc, const QRect& rect, UINT edge, UINT flags);
// A symbol glyph in a square cell, in one colour.
void DrawSymbol(DeviceContext& dc, unsigned ch, const QRect& cell, COLORREF color);

inline int ToLogicalDelta(DeviceContext& dc, int device, bool horizontal);

} // namespace gdi

#include "gdi/DeviceContext.h"

namespace gdi {
inline int ToLogicalDelta(DeviceContext& dc, int device, bool horizontal)
{
    return int(std::lround(device / std::abs(horizontal ? dc.scaleX() : dc.scaleY())));
}
} // namespace gdi
