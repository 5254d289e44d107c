// Lines and filled shapes: each shape's interior is painted with the brush,
// then its outline with the pen, both under the DC's binary raster
// operation; the two never share a pixel.
#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"
#include "gdi/SpanPainter.h"
#include "gdi/Stroke.h"
#include "gdi/VectorPaint.h"

#include <QPainterPath>

#include <cmath>

using namespace gdi;
using raster::Spans;

namespace {

constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<DeviceContext> DC(HDC hdc)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Paints an interior with the brush and an outline with the pen.
void PaintShape(DeviceContext& dc, RasterDraw& draw, const Spans& interior, const Spans& outline,
                const Spans& gaps, const PenInfo& pen)
{
    Ink brush;
    if (BrushInk(dc, *dc.state.brush, dc.state.rop2, brush))
        draw.paint(interior, brush);
    if (!pen.null) {
        draw.paint(outline, pen.ink);
        if (pen.paintGaps)
            draw.paint(gaps, pen.gapInk);
    }
}

void Outline(const std::vector<QPoint>& points, bool closed, const PenInfo& pen, const QRect& limit, Spans& on,
             Spans& off)
{
    StrokePolyline(points, closed, pen, limit, on, off);
}

void VectorPath(DeviceContext& dc, const QPainterPath& path, bool filled)
{
    QPainter* p = BeginVector(dc);
    if (!p)
        return;
    p->setPen(VectorPen(dc));
    p->setBrush(filled ? VectorBrush(dc, *dc.state.brush) : QBrush(Qt::NoBrush));
    p->drawPath(path);
    EndVector(p);
}

QPainterPath PolylinePath(const std::vector<QPoint>& pts, bool closed)
{
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(pts[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(pts[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

BOOL DrawPolyline(DeviceContext& dc, const std::vector<QPoint>& pts)
{
    if (pts.size() < 2)
        return TRUE;
    if (dc.isVector()) {
        VectorPath(dc, PolylinePath(pts, false), false);
        return TRUE;
    }
    RasterDraw draw(dc);
    if (!draw)
        return TRUE;
    const PenInfo pen = ResolvePen(dc);
    Spans on, off;
    Outline(pts, false, pen, draw.limit(), on, off);
    PaintShape(dc, draw, Spans(), on, off, pen);
    return TRUE;
}

std::vector<QPoint> DevicePoints(DeviceContext& dc, const POINT* apt, size_t n)
{
    std::vector<QPoint> pts;
    pts.reserve(n);
    for (size_t i = 0; i < n; ++i)
        pts.push_back(dc.toDevice(apt[i]));
    return pts;
}

// Polygons (several for PolyPolygon): interior by the fill mode, outline
// closed per polygon.
BOOL DrawPolygons(DeviceContext& dc, const std::vector<std::vector<QPoint>>& polys)
{
    if (dc.isVector()) {
        QPainterPath path;
        for (const auto& poly : polys)
            path.addPath(PolylinePath(poly, true));
        path.setFillRule(dc.state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        VectorPath(dc, path, true);
        return TRUE;
    }
    RasterDraw draw(dc);
    if (!draw)
        return TRUE;
    const PenInfo pen = ResolvePen(dc);
    std::vector<std::vector<QPointF>> fills;
    Spans on, off;
    for (const auto& poly : polys) {
        fills.emplace_back(poly.begin(), poly.end());
        Spans o, g;
        Outline(poly, true, pen, draw.limit(), o, g);
        on.insert(on.end(), o.begin(), o.end());
        off.insert(off.end(), g.begin(), g.end());
    }
    raster::Normalize(on);
    raster::Normalize(off);
    off = raster::Subtract(off, on);
    Spans interior;
    raster::PolygonFill(fills, dc.state.polyFillMode == WINDING ? raster::FillRule::Winding : raster::FillRule::Alternate,
                        draw.limit(), interior);
    if (!pen.null)
        interior = raster::Subtract(raster::Subtract(interior, on), off);
    PaintShape(dc, draw, interior, on, off, pen);
    return TRUE;
}

// Rectangles, rounded rectangles and ellipses: `box` in device pixels, the
// corners rounded by cornerW x cornerH (an ellipse: the box's own size).
BOOL DrawRounded(DeviceContext& dc, QRect box, double cornerW, double cornerH, bool ellipse)
{
    if (box.isEmpty())
        return TRUE;
    if (dc.isVector()) {
        QPainterPath path;
        const QRectF r = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
        if (ellipse)
            path.addEllipse(r);
        else if (cornerW > 0 && cornerH > 0)
            path.addRoundedRect(r, cornerW / 2, cornerH / 2);
        else
            path.addRect(r);
        VectorPath(dc, path, true);
        return TRUE;
    }
    RasterDraw draw(dc);
    if (!draw)
        return TRUE;
    const PenInfo pen = ResolvePen(dc);
    auto cw = [&](const QRect& b) { return ellipse ? double(b.width()) : cornerW; };
    auto ch = [&](const QRect& b) { return ellipse ? double(b.height()) : cornerH; };
    Spans interior, outline, gaps;
    if (pen.null) {
        // Without a pen the figure loses its right and bottom edges.
        const QRect inner = box.adjusted(0, 0, -1, -1);
        raster::RoundedFill(inner, cw(inner), ch(inner), draw.limit(), interior);
    } else if (!pen.wide() && pen.dashes.empty()) {
        raster::RoundedOutline(box, cw(box), ch(box), draw.limit(), outline, &interior);
    } else if (!pen.wide()) {
        // A styled pen: the outline pixels of the shape, taken in order
        // around it, so that the dashes run along the border.
        Spans all, inner;
        raster::RoundedOutline(box, cw(box), ch(box), draw.limit(), all, &inner);
        if (!ellipse && cornerW <= 0) {
            const std::vector<QPoint> corners = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
            StrokePolyline(corners, true, pen, draw.limit(), outline, gaps);
        } else {
            outline = all; // dashes on curves are drawn solid
        }
        interior = inner;
    } else {
        QRect outer = box;
        if (!pen.insideFrame) {
            const int grow = (pen.width - 1) / 2;
            outer = box.adjusted(-grow, -grow, grow, grow);
        }
        const double extra = outer.width() - box.width();
        raster::RoundedRing(outer, ellipse ? outer.width() : (cornerW > 0 ? cornerW + extra : 0),
                            ellipse ? outer.height() : (cornerH > 0 ? cornerH + extra : 0), pen.width, draw.limit(),
                            outline, &interior);
        raster::Normalize(outline);
        raster::Normalize(interior);
    }
    raster::Normalize(interior);
    PaintShape(dc, draw, interior, outline, gaps, pen);
    return TRUE;
}

// -- arcs ------------------------------------------------------------------------------------

struct ArcGeometry {
    double cx, cy, a, b; // centre and radii, pixel-edge coordinates
    double start, end;   // geometric angles, counter-clockwise on screen
    bool counterClockwise;
    QPoint startPixel, endPixel, centrePixel;
};

double Normalize(double angle)
{
    angle = std::fmod(angle, 2 * kPi);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// The angle of a point seen from the centre, counter-clockwise on screen.
double AngleOf(double x, double y, const ArcGeometry& g) { return std::atan2(-(y - g.cy), x - g.cx); }

bool InSweep(double angle, const ArcGeometry& g)
{
    double d, span;
    if (g.counterClockwise) {
        d = Normalize(angle - g.start);
        span = Normalize(g.end - g.start);
    } else {
        d = Normalize(g.start - angle);
        span = Normalize(g.start - g.end);
    }
    if (span == 0)
        return true; // start and end on one radial: the whole ellipse
    return d <= span;
}

QPointF PointOnEllipse(double angle, const ArcGeometry& g)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double t = 1.0 / std::sqrt((c / g.a) * (c / g.a) + (s / g.b) * (s / g.b));
    return QPointF(g.cx + t * c, g.cy - t * s);
}

ArcGeometry MakeArc(DeviceContext& dc, const QRect& box, int xs, int ys, int xe, int ye)
{
    ArcGeometry g;
    g.cx = box.left() + box.width() / 2.0;
    g.cy = box.top() + box.height() / 2.0;
    g.a = std::max(0.5, box.width() / 2.0);
    g.b = std::max(0.5, box.height() / 2.0);
    const QPointF s = dc.toDeviceF(xs, ys), e = dc.toDeviceF(xe, ye);
    g.start = AngleOf(s.x(), s.y(), g);
    g.end = AngleOf(e.x(), e.y(), g);
    // The direction is counted in logical space: a flipped axis turns it round.
    const bool flipped = (dc.scaleX() < 0) != (dc.scaleY() < 0);
    g.counterClockwise = (dc.state.arcDirection == AD_COUNTERCLOCKWISE) != flipped;
    auto pixel = [&](QPointF p) {
        return QPoint(std::clamp(int(std::floor(p.x())), box.left(), box.right()),
                      std::clamp(int(std::floor(p.y())), box.top(), box.bottom()));
    };
    g.startPixel = pixel(PointOnEllipse(g.start, g));
    g.endPixel = pixel(PointOnEllipse(g.end, g));
    g.centrePixel = QPoint(int(std::floor(g.cx)), int(std::floor(g.cy)));
    return g;
}

enum class ArcKind { Arc, Pie, Chord };

QPainterPath ArcPath(const ArcGeometry& g, ArcKind kind)
{
    // Qt's arc angles are those of the unscaled circle.
    auto parametric = [&](double angle) {
        return std::atan2(std::sin(angle) / g.b, std::cos(angle) / g.a) * 180.0 / kPi;
    };
    const QRectF rect(g.cx - g.a, g.cy - g.b, 2 * g.a, 2 * g.b);
    const double start = parametric(g.start);
    double sweep = parametric(g.end) - start;
    if (g.counterClockwise) {
        while (sweep <= 0)
            sweep += 360;
    } else {
        while (sweep >= 0)
            sweep -= 360;
    }
    QPainterPath path;
    if (kind == ArcKind::Pie) {
        path.moveTo(rect.center());
        path.arcTo(rect, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(rect, start);
        path.arcTo(rect, start, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    return path;
}

BOOL DrawArc(DeviceContext& dc, int l, int t, int r, int b, int xs, int ys, int xe, int ye, ArcKind kind)
{
    const QRect box = dc.toDeviceRect(l, t, r, b);
    if (box.isEmpty())
        return TRUE;
    const ArcGeometry g = MakeArc(dc, box, xs, ys, xe, ye);
    if (dc.isVector()) {
        VectorPath(dc, ArcPath(g, kind), kind != ArcKind::Arc);
        return TRUE;
    }
    RasterDraw draw(dc);
    if (!draw)
        return TRUE;
    const PenInfo pen = ResolvePen(dc);
    Spans outline, gaps;
    if (!pen.null && !pen.wide()) {
        Spans ring;
        raster::RoundedOutline(box, box.width(), box.height(), draw.limit(), ring, nullptr);
        raster::PixelSpans pixels;
        for (const raster::Span& s : ring)
            for (int x = s.x0; x < s.x1; ++x)
                if (InSweep(AngleOf(x + 0.5, s.y + 0.5, g), g))
                    pixels.add(x, s.y);
        outline = pixels.take();
        Spans lines, lineGaps;
        if (kind == ArcKind::Pie)
            StrokePolyline({g.startPixel, g.centrePixel, g.endPixel, g.endPixel}, false, pen, draw.limit(), lines, lineGaps);
        else if (kind == ArcKind::Chord)
            StrokePolyline({g.endPixel, g.startPixel, g.startPixel}, false, pen, draw.limit(), lines, lineGaps);
        outline.insert(outline.end(), lines.begin(), lines.end());
        raster::Normalize(outline);
    } else if (!pen.null) {
        StrokePath(ArcPath(g, kind), pen, draw.limit(), outline);
    }
    Spans interior;
    if (kind != ArcKind::Arc) {
        Spans area;
        raster::RoundedFill(pen.null ? box.adjusted(0, 0, -1, -1) : box, box.width(), box.height(), draw.limit(), area);
        // The chord keeps the side of its line that holds the arc.
        const QPointF p0 = PointOnEllipse(g.start, g), p1 = PointOnEllipse(g.end, g);
        const double midAngle = g.counterClockwise ? g.start + Normalize(g.end - g.start) / 2
                                                   : g.start - Normalize(g.start - g.end) / 2;
        const QPointF mid = PointOnEllipse(midAngle, g);
        auto side = [&](double x, double y) {
            return (p1.x() - p0.x()) * (y - p0.y()) - (p1.y() - p0.y()) * (x - p0.x());
        };
        const double arcSide = side(mid.x(), mid.y());
        raster::PixelSpans pixels;
        for (const raster::Span& s : area)
            for (int x = s.x0; x < s.x1; ++x) {
                const double px = x + 0.5, py = s.y + 0.5;
                const bool inside = kind == ArcKind::Pie ? InSweep(AngleOf(px, py, g), g)
                                                         : side(px, py) * arcSide >= 0;
                if (inside)
                    pixels.add(x, s.y);
            }
        interior = raster::Subtract(pixels.take(), outline);
    }
    PaintShape(dc, draw, interior, outline, gaps, pen);
    return TRUE;
}

} // namespace

// -- lines ----------------------------------------------------------------------------------------

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = POINT{dc->state.position.x(), dc->state.position.y()};
    dc->state.position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    const QPoint from = dc->toDevice(dc->state.position.x(), dc->state.position.y());
    dc->state.position = QPoint(x, y);
    return DrawPolyline(*dc, {from, dc->toDevice(x, y)});
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    auto dc = DC(hdc);
    if (!dc || !apt || cpt < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return DrawPolyline(*dc, DevicePoints(*dc, apt, size_t(cpt)));
}

BOOL PolylineTo(HDC hdc, const POINT* apt, DWORD cpt)
{
    auto dc = DC(hdc);
    if (!dc || (!apt && cpt)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cpt == 0)
        return TRUE;
    std::vector<QPoint> pts{dc->toDevice(dc->state.position.x(), dc->state.position.y())};
    for (DWORD i = 0; i < cpt; ++i)
        pts.push_back(dc->toDevice(apt[i]));
    dc->state.position = QPoint(apt[cpt - 1].x, apt[cpt - 1].y);
    return DrawPolyline(*dc, pts);
}

BOOL PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz)
{
    auto dc = DC(hdc);
    if (!dc || !apt || !asz) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const POINT* p = apt;
    for (DWORD i = 0; i < csz; ++i) {
        if (asz[i] < 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        DrawPolyline(*dc, DevicePoints(*dc, p, asz[i]));
        p += asz[i];
    }
    return TRUE;
}

namespace {

// Cubic Bezier segments flattened to about a pixel.
std::vector<QPoint> FlattenBeziers(DeviceContext& dc, QPointF start, const POINT* apt, DWORD cpt)
{
    std::vector<QPoint> out{QPoint(int(std::lround(start.x())), int(std::lround(start.y())))};
    QPointF p0 = start;
    for (DWORD i = 0; i + 2 < cpt; i += 3) {
        const QPointF p1 = dc.toDeviceF(apt[i].x, apt[i].y), p2 = dc.toDeviceF(apt[i + 1].x, apt[i + 1].y),
                      p3 = dc.toDeviceF(apt[i + 2].x, apt[i + 2].y);
        const double length = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
        const int steps = std::clamp(int(length / 2), 1, 1000);
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            const QPointF q = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            const QPoint r(int(std::lround(q.x())), int(std::lround(q.y())));
            if (r != out.back())
                out.push_back(r);
        }
        p0 = p3;
    }
    return out;
}

} // namespace

BOOL PolyBezier(HDC hdc, const POINT* apt, DWORD cpt)
{
    auto dc = DC(hdc);
    if (!dc || !apt || cpt < 1 || (cpt - 1) % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return DrawPolyline(*dc, FlattenBeziers(*dc, dc->toDeviceF(apt[0].x, apt[0].y), apt + 1, cpt - 1));
}

BOOL PolyBezierTo(HDC hdc, const POINT* apt, DWORD cpt)
{
    auto dc = DC(hdc);
    if (!dc || !apt || cpt % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (cpt == 0)
        return TRUE;
    const QPointF start = dc->toDeviceF(dc->state.position.x(), dc->state.position.y());
    dc->state.position = QPoint(apt[cpt - 1].x, apt[cpt - 1].y);
    return DrawPolyline(*dc, FlattenBeziers(*dc, start, apt, cpt));
}

// -- filled shapes -------------------------------------------------------------------------------

BOOL Polygon(HDC hdc, const POINT* apt, int cpt)
{
    auto dc = DC(hdc);
    if (!dc || !apt || cpt < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return DrawPolygons(*dc, {DevicePoints(*dc, apt, size_t(cpt))});
}

BOOL PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz)
{
    auto dc = DC(hdc);
    if (!dc || !apt || !asz || csz < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::vector<QPoint>> polys;
    const POINT* p = apt;
    for (int i = 0; i < csz; ++i) {
        if (asz[i] < 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        polys.push_back(DevicePoints(*dc, p, size_t(asz[i])));
        p += asz[i];
    }
    return DrawPolygons(*dc, polys);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawRounded(*dc, dc->toDeviceRect(left, top, right, bottom), 0, 0, false);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawRounded(*dc, dc->toDeviceRect(left, top, right, bottom), dc->deviceLengthX(width),
                       dc->deviceLengthY(height), false);
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawRounded(*dc, dc->toDeviceRect(left, top, right, bottom), 0, 0, true);
}

BOOL Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawArc(*dc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Arc);
}

BOOL ArcTo(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    const QRect box = dc->toDeviceRect(left, top, right, bottom);
    if (box.isEmpty())
        return TRUE;
    const ArcGeometry g = MakeArc(*dc, box, xr1, yr1, xr2, yr2);
    // A line from the current position to the start of the arc, then the arc;
    // the current position moves to the arc's end.
    const QPoint from = dc->toDevice(dc->state.position.x(), dc->state.position.y());
    DrawPolyline(*dc, {from, g.startPixel});
    DrawArc(*dc, left, top, right, bottom, xr1, yr1, xr2, yr2, ArcKind::Arc);
    dc->state.position = dc->toLogical(g.endPixel.x(), g.endPixel.y());
    return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int xr1, int yr1, int xr2, int yr2)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawArc(*dc, left, top, right, bottom, xr1, yr1, xr2, yr2, ArcKind::Pie);
}

BOOL Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    auto dc = DC(hdc);
    if (!dc)
        return FALSE;
    return DrawArc(*dc, x1, y1, x2, y2, x3, y3, x4, y4, ArcKind::Chord);
}
