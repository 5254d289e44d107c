// Pens turned into pixels: the DC's pen resolved for the device (width in
// pixels, dash pattern, caps and joins) and polylines rasterised with it.
// Cosmetic one-pixel pens step pixel by pixel and leave out the end point;
// wider pens are outlined and filled, centred on the pixel centres.
#pragma once

#include "gdi/Raster.h"
#include "gdi/SpanPainter.h"

#include <QPainterPath>
#include <QPoint>

#include <vector>

namespace gdi {

class DeviceContext;

struct PenInfo {
    bool null = true;
    int width = 1;          // device pixels
    bool insideFrame = false;
    std::vector<int> dashes; // on, off, on... in pixels; empty: solid
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    Ink ink;     // the pen's pixels
    Ink gapInk;  // the gaps of a styled pen in OPAQUE mode
    bool paintGaps = false;
    bool wide() const { return width > 1; }
};

PenInfo ResolvePen(DeviceContext& dc);

// The pixels a pen puts on a polyline (device points). `on` gets the pen's
// pixels, `off` the gaps of a styled pen; both come back normalized.
void StrokePolyline(const std::vector<QPoint>& points, bool closed, const PenInfo& pen, const QRect& limit,
                    raster::Spans& on, raster::Spans& off);
// A path (pixel-edge coordinates) stroked with a wide pen.
void StrokePath(const QPainterPath& path, const PenInfo& pen, const QRect& limit, raster::Spans& on);

} // namespace gdi
