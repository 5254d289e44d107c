#include "gdi/Stroke.h"

#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"

#include <QPainterPathStroker>

#include <cmath>

namespace gdi {

PenInfo ResolvePen(DeviceContext& dc)
{
    PenInfo info;
    const Pen& pen = *dc.state.pen;
    if (pen.isNull())
        return info;
    info.null = false;
    const bool extended = pen.type() == OBJ_EXTPEN;
    if (!extended || pen.isGeometric())
        info.width = pen.width <= 1 ? 1 : std::max(1, dc.deviceLengthX(pen.width));
    info.insideFrame = pen.kind() == PS_INSIDEFRAME;
    switch (pen.style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE: info.cap = Qt::SquareCap; break;
    case PS_ENDCAP_FLAT: info.cap = Qt::FlatCap; break;
    default: info.cap = Qt::RoundCap; break;
    }
    switch (pen.style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL: info.join = Qt::BevelJoin; break;
    case PS_JOIN_MITER: info.join = Qt::MiterJoin; break;
    default: info.join = Qt::RoundJoin; break;
    }
    // The dash lengths of the styled cosmetic pens, in pixels.
    switch (pen.kind()) {
    case PS_DASH: info.dashes = {18, 6}; break;
    case PS_DOT: info.dashes = {3, 3}; break;
    case PS_DASHDOT: info.dashes = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: info.dashes = {9, 3, 3, 3, 3, 3}; break;
    case PS_ALTERNATE: info.dashes = {1, 1}; break;
    case PS_USERSTYLE:
        for (DWORD d : pen.userStyle)
            info.dashes.push_back(std::max(1, int(d)));
        if (info.dashes.size() % 2)
            info.dashes.push_back(info.dashes.back()); // an odd list repeats with on and off swapped
        break;
    default: break;
    }
    info.ink = ColorInk(dc, dc.penColor(), dc.state.rop2);
    info.gapInk = ColorInk(dc, dc.state.bkColor, dc.state.rop2);
    info.paintGaps = !info.dashes.empty() && dc.state.bkMode == OPAQUE;
    return info;
}

namespace {

bool DashOn(const std::vector<int>& dashes, int total, long position)
{
    long p = position % total;
    for (size_t i = 0; i < dashes.size(); ++i) {
        if (p < dashes[i])
            return i % 2 == 0;
        p -= dashes[i];
    }
    return true;
}

void Configure(QPainterPathStroker& stroker, const PenInfo& pen)
{
    stroker.setWidth(pen.width);
    stroker.setCapStyle(pen.cap);
    stroker.setJoinStyle(pen.join);
    stroker.setMiterLimit(10);
    if (!pen.dashes.empty()) {
        QList<qreal> pattern;
        for (int d : pen.dashes)
            pattern << qreal(d) / pen.width;
        stroker.setDashPattern(pattern);
    }
}

} // namespace

void StrokePath(const QPainterPath& path, const PenInfo& pen, const QRect& limit, raster::Spans& on)
{
    QPainterPathStroker stroker;
    Configure(stroker, pen);
    const QPainterPath outline = stroker.createStroke(path);
    std::vector<std::vector<QPointF>> polygons;
    for (const QPolygonF& poly : outline.toFillPolygons())
        polygons.emplace_back(poly.begin(), poly.end());
    raster::PolygonFill(polygons, raster::FillRule::Winding, limit, on);
}

void StrokePolyline(const std::vector<QPoint>& points, bool closed, const PenInfo& pen, const QRect& limit,
                    raster::Spans& on, raster::Spans& off)
{
    if (pen.null || points.empty())
        return;
    if (pen.wide()) {
        QPainterPath path;
        path.moveTo(QPointF(points[0]) + QPointF(0.5, 0.5));
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(QPointF(points[i]) + QPointF(0.5, 0.5));
        if (closed)
            path.closeSubpath();
        if (points.size() == 1 || (points.size() == 2 && points[0] == points[1] && !closed)) {
            // A zero-length wide line still shows its round end.
            path = QPainterPath();
            path.addEllipse(QPointF(points[0]) + QPointF(0.5, 0.5), pen.width / 2.0, pen.width / 2.0);
            std::vector<std::vector<QPointF>> polygons;
            for (const QPolygonF& poly : path.toFillPolygons())
                polygons.emplace_back(poly.begin(), poly.end());
            raster::PolygonFill(polygons, raster::FillRule::Winding, limit, on);
            return;
        }
        StrokePath(path, pen, limit, on);
        return;
    }
    raster::PixelSpans onPixels, offPixels;
    raster::Spans direct;
    int total = 0;
    for (int d : pen.dashes)
        total += d;
    long position = 0;
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        const QPoint a = points[i], b = points[(i + 1) % points.size()];
        if (pen.dashes.empty() && a.y() == b.y() && a.x() != b.x()) {
            // Horizontal: one span, without the end point.
            const int x0 = b.x() > a.x() ? a.x() : b.x() + 1, x1 = b.x() > a.x() ? b.x() : a.x() + 1;
            raster::Append(direct, QRect(QPoint(x0, a.y()), QPoint(x1 - 1, a.y())), limit);
        } else if (pen.dashes.empty()) {
            raster::LinePixels(a, b, limit, [&](int x, int y, int) { onPixels.add(x, y); });
        } else {
            raster::LinePixels(a, b, limit, [&](int x, int y, int k) {
                if (DashOn(pen.dashes, total, position + k))
                    onPixels.add(x, y);
                else
                    offPixels.add(x, y);
            });
        }
        position += std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    }
    on = onPixels.take();
    if (!direct.empty()) {
        on.insert(on.end(), direct.begin(), direct.end());
        raster::Normalize(on);
    }
    off = raster::Subtract(offPixels.take(), on);
}

} // namespace gdi
