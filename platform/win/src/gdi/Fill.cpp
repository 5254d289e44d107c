// Area calls: rectangles and regions filled, framed or inverted, single
// pixels, flood fills and gradients.
#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"
#include "gdi/Fill.h"
#include "gdi/SpanPainter.h"
#include "gdi/StockObjects.h"
#include "gdi/VectorPaint.h"

#include <cmath>

using namespace gdi;
using raster::Spans;

namespace gdi {

std::shared_ptr<Brush> ResolveBrush(HBRUSH hbr)
{
    const uintptr_t value = reinterpret_cast<uintptr_t>(hbr);
    if (value >= 1 && value <= 31)
        return std::static_pointer_cast<Brush>(SysColorBrush(int(value) - 1));
    return Lookup<Brush>(hbr);
}

QRegion DeviceRegion(DeviceContext& dc, const QRegion& logical)
{
    if (dc.state.windowExt == dc.state.viewportExt)
        return logical.translated(dc.state.viewportOrg - dc.state.windowOrg);
    QRegion out;
    for (const QRect& r : logical)
        out += dc.toDeviceRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    return out;
}

void FillDeviceRegion(DeviceContext& dc, const QRegion& region, const Brush& brush, int rop2)
{
    if (region.isEmpty())
        return;
    if (dc.isVector()) {
        QPainter* p = BeginVector(dc);
        if (!p)
            return;
        p->setRenderHint(QPainter::Antialiasing, false);
        const QBrush b = rop2 == R2_NOT ? QBrush(Qt::white) : VectorBrush(dc, brush);
        if (rop2 == R2_NOT)
            p->setCompositionMode(QPainter::CompositionMode_Difference);
        for (const QRect& r : region)
            p->fillRect(r, b);
        EndVector(p);
        return;
    }
    RasterDraw draw(dc);
    if (!draw)
        return;
    Ink ink;
    if (rop2 == R2_NOT)
        ink.rop2 = R2_NOT;
    else if (!BrushInk(dc, brush, rop2, ink))
        return;
    Spans spans;
    const QRegion visible = region & dc.effectiveClip();
    for (const QRect& r : visible)
        raster::Append(spans, r, r);
    draw.paint(spans, ink);
}

void FillDeviceColor(DeviceContext& dc, const QRect& rect, COLORREF color)
{
    Brush solid;
    solid.color = color;
    FillDeviceRegion(dc, QRegion(rect), solid, R2_COPYPEN);
}

} // namespace gdi

namespace {

std::shared_ptr<DeviceContext> DC(HDC hdc)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

QRect DeviceRect(DeviceContext& dc, const RECT& r) { return dc.toDeviceRect(r.left, r.top, r.right, r.bottom); }

} // namespace

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = DC(hDC);
    auto brush = ResolveBrush(hbr);
    if (!dc || !lprc || !brush)
        return FALSE;
    FillDeviceRegion(*dc, QRegion(DeviceRect(*dc, *lprc)), *brush, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = DC(hDC);
    auto brush = ResolveBrush(hbr);
    if (!dc || !lprc || !brush)
        return FALSE;
    const QRect r = DeviceRect(*dc, *lprc);
    if (r.isEmpty())
        return TRUE;
    const int w = std::max(1, dc->deviceLengthX(1)), h = std::max(1, dc->deviceLengthY(1));
    QRegion frame(r);
    frame -= QRegion(r.adjusted(w, h, -w, -h));
    FillDeviceRegion(*dc, frame, *brush, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    auto dc = DC(hDC);
    if (!dc || !lprc)
        return FALSE;
    FillDeviceRegion(*dc, QRegion(DeviceRect(*dc, *lprc)), *dc->state.brush, R2_NOT);
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    auto dc = DC(hdc);
    auto region = Lookup<Region>(hrgn);
    auto brush = ResolveBrush(hbr);
    if (!dc || !region || !brush)
        return FALSE;
    FillDeviceRegion(*dc, DeviceRegion(*dc, region->region), *brush, R2_COPYPEN);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn)
{
    auto dc = DC(hdc);
    auto region = Lookup<Region>(hrgn);
    if (!dc || !region)
        return FALSE;
    FillDeviceRegion(*dc, DeviceRegion(*dc, region->region), *dc->state.brush, dc->state.rop2);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn)
{
    auto dc = DC(hdc);
    auto region = Lookup<Region>(hrgn);
    if (!dc || !region)
        return FALSE;
    FillDeviceRegion(*dc, DeviceRegion(*dc, region->region), *dc->state.brush, R2_NOT);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    auto dc = DC(hdc);
    auto region = Lookup<Region>(hrgn);
    auto brush = ResolveBrush(hbr);
    if (!dc || !region || !brush || w < 0 || h < 0)
        return FALSE;
    const QRegion r = DeviceRegion(*dc, region->region);
    const int dw = std::max(1, dc->deviceLengthX(w)), dh = std::max(1, dc->deviceLengthY(h));
    // The frame is what erosion by the brush size takes away.
    const QRegion inner = r & r.translated(dw, 0) & r.translated(-dw, 0) & r.translated(0, dh) & r.translated(0, -dh);
    FillDeviceRegion(*dc, r - inner, *brush, R2_COPYPEN);
    return TRUE;
}

// -- pixels --------------------------------------------------------------------------------------

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto dc = DC(hdc);
    if (!dc)
        return CLR_INVALID;
    const QPoint p = dc->toDevice(x, y);
    if (!dc->effectiveClip().contains(p))
        return CLR_INVALID;
    if (dc->isVector()) {
        if (QPainter* painter = BeginVector(*dc)) {
            painter->fillRect(QRect(p, QSize(1, 1)), VectorColor(*dc, color));
            EndVector(painter);
        }
        return dc->resolveColor(color);
    }
    {
        RasterDraw draw(*dc);
        if (!draw)
            return CLR_INVALID;
        draw.paint({{p.y(), p.x(), p.x() + 1}}, ColorInk(*dc, color, R2_COPYPEN));
    }
    QImage* image = dc->beginRaster();
    const QPoint q = p + dc->imageOffset();
    return PixelColor(image->pixel(q) & 0xFFFFFF);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

COLORREF GetPixel(HDC hdc, int x, int y)
{
    auto dc = DC(hdc);
    if (!dc || dc->isVector() || !dc->canDraw())
        return CLR_INVALID;
    const QPoint p = dc->toDevice(x, y);
    if (!dc->effectiveClip().contains(p))
        return CLR_INVALID;
    QImage* image = dc->beginRaster();
    const QPoint q = p + dc->imageOffset();
    if (!image || !image->rect().contains(q))
        return CLR_INVALID;
    return PixelColor(image->pixel(q) & 0xFFFFFF);
}

BOOL FloodFill(HDC hdc, int x, int y, COLORREF color) { return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER); }

BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type)
{
    auto dc = DC(hdc);
    if (!dc || dc->isVector() || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE))
        return FALSE;
    const QPoint start = dc->toDevice(x, y);
    const QRegion& clip = dc->effectiveClip();
    if (!clip.contains(start))
        return FALSE;
    QImage* image = dc->beginRaster();
    if (!image)
        return FALSE;
    const QPoint off = dc->imageOffset();
    const uint32_t target = dc->devicePixel(color) & 0xFFFFFF;
    const raster::ClipBands& bands = dc->clipBands();
    const QRect box = clip.boundingRect();
    auto pixel = [&](int px, int py) { return image->pixel(px + off.x(), py + off.y()) & 0xFFFFFF; };
    auto fillable = [&](int px, int py) {
        if (!bands.contains(px, py))
            return false;
        const bool same = pixel(px, py) == target;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!fillable(start.x(), start.y()))
        return FALSE;
    // A scanline fill over the clip box, remembering visited pixels.
    std::vector<uint8_t> seen(size_t(box.width()) * box.height(), 0);
    auto visited = [&](int px, int py) -> uint8_t& {
        return seen[size_t(py - box.top()) * box.width() + (px - box.left())];
    };
    Spans spans;
    std::vector<QPoint> stack{start};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (visited(p.x(), p.y()) || !fillable(p.x(), p.y()))
            continue;
        int x0 = p.x(), x1 = p.x();
        while (x0 - 1 >= box.left() && !visited(x0 - 1, p.y()) && fillable(x0 - 1, p.y()))
            --x0;
        while (x1 + 1 <= box.right() && !visited(x1 + 1, p.y()) && fillable(x1 + 1, p.y()))
            ++x1;
        for (int px = x0; px <= x1; ++px)
            visited(px, p.y()) = 1;
        spans.push_back({p.y(), x0, x1 + 1});
        for (int dy : {-1, 1}) {
            const int ny = p.y() + dy;
            if (ny < box.top() || ny > box.bottom())
                continue;
            for (int px = x0; px <= x1; ++px)
                if (!visited(px, ny) && fillable(px, ny))
                    stack.push_back(QPoint(px, ny));
        }
    }
    raster::Normalize(spans);
    RasterDraw draw(*dc);
    Ink ink;
    if (draw && BrushInk(*dc, *dc->state.brush, R2_COPYPEN, ink))
        draw.paint(spans, ink);
    return TRUE;
}

// -- gradients -------------------------------------------------------------------------------------

BOOL GradientFill(HDC hdc, TRIVERTEX* pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh, ULONG ulMode)
{
    auto dc = DC(hdc);
    if (!dc || !pVertex || !pMesh || ulMode > GRADIENT_FILL_TRIANGLE)
        return FALSE;
    auto channel = [](COLOR16 c) { return int(c >> 8); };
    auto colorAt = [&](const TRIVERTEX& a, const TRIVERTEX& b, double t) {
        auto mix = [&](COLOR16 ca, COLOR16 cb) { return int(std::lround(channel(ca) + (channel(cb) - channel(ca)) * t)); };
        return qRgba(mix(a.Red, b.Red), mix(a.Green, b.Green), mix(a.Blue, b.Blue), mix(a.Alpha, b.Alpha));
    };
    QPainter* vector = dc->isVector() ? BeginVector(*dc) : nullptr;
    if (dc->isVector() && !vector)
        return TRUE;
    RasterDraw draw(*dc);
    if (!dc->isVector() && !draw)
        return TRUE;
    const raster::ClipBands& bands = dc->clipBands();
    const QPoint off = dc->imageOffset();
    const uint32_t alphaBits = dc->alphaBits();
    auto plot = [&](int x, int y, QRgb c) {
        if (!bands.contains(x, y))
            return;
        QImage& img = draw.image();
        const QPoint q(x + off.x(), y + off.y());
        if (!img.rect().contains(q))
            return;
        reinterpret_cast<QRgb*>(img.scanLine(q.y()))[q.x()] = alphaBits ? (c | alphaBits) : c;
    };
    if (ulMode != GRADIENT_FILL_TRIANGLE) {
        const auto* rects = static_cast<const GRADIENT_RECT*>(pMesh);
        for (ULONG i = 0; i < nMesh; ++i) {
            if (rects[i].UpperLeft >= nVertex || rects[i].LowerRight >= nVertex)
                return FALSE;
            TRIVERTEX a = pVertex[rects[i].UpperLeft], b = pVertex[rects[i].LowerRight];
            const QPoint pa = dc->toDevice(a.x, a.y), pb = dc->toDevice(b.x, b.y);
            const bool horizontal = ulMode == GRADIENT_FILL_RECT_H;
            QRect r = ToQRect(std::min(pa.x(), pb.x()), std::min(pa.y(), pb.y()), std::max(pa.x(), pb.x()),
                              std::max(pa.y(), pb.y()));
            if ((horizontal ? pa.x() > pb.x() : pa.y() > pb.y()))
                std::swap(a, b);
            if (vector) {
                QLinearGradient g(r.topLeft(), horizontal ? QPointF(r.right() + 1, r.top()) : QPointF(r.left(), r.bottom() + 1));
                g.setColorAt(0, QColor(channel(a.Red), channel(a.Green), channel(a.Blue)));
                g.setColorAt(1, QColor(channel(b.Red), channel(b.Green), channel(b.Blue)));
                vector->fillRect(r, g);
                continue;
            }
            const QRect visible = r & draw.limit();
            const int length = horizontal ? r.width() : r.height();
            for (int y = visible.top(); y <= visible.bottom(); ++y)
                for (int x = visible.left(); x <= visible.right(); ++x) {
                    const int pos = horizontal ? x - r.left() : y - r.top();
                    plot(x, y, colorAt(a, b, length > 1 ? double(pos) / (length - 1) : 0));
                }
            draw.touch(visible);
        }
    } else {
        const auto* tris = static_cast<const GRADIENT_TRIANGLE*>(pMesh);
        for (ULONG i = 0; i < nMesh; ++i) {
            if (tris[i].Vertex1 >= nVertex || tris[i].Vertex2 >= nVertex || tris[i].Vertex3 >= nVertex)
                return FALSE;
            const TRIVERTEX* v[3] = {&pVertex[tris[i].Vertex1], &pVertex[tris[i].Vertex2], &pVertex[tris[i].Vertex3]};
            QPointF p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = dc->toDeviceF(v[k]->x, v[k]->y);
            std::vector<std::vector<QPointF>> poly{{p[0], p[1], p[2]}};
            Spans spans;
            raster::PolygonFill(poly, raster::FillRule::Alternate, vector ? dc->deviceBounds() : draw.limit(), spans);
            const double det = (p[1].y() - p[2].y()) * (p[0].x() - p[2].x()) + (p[2].x() - p[1].x()) * (p[0].y() - p[2].y());
            if (std::abs(det) < 1e-9)
                continue;
            for (const raster::Span& s : spans)
                for (int x = s.x0; x < s.x1; ++x) {
                    const double px = x + 0.5, py = s.y + 0.5;
                    const double w0 = ((p[1].y() - p[2].y()) * (px - p[2].x()) + (p[2].x() - p[1].x()) * (py - p[2].y())) / det;
                    const double w1 = ((p[2].y() - p[0].y()) * (px - p[2].x()) + (p[0].x() - p[2].x()) * (py - p[2].y())) / det;
                    const double w2 = 1 - w0 - w1;
                    auto mix = [&](COLOR16 TRIVERTEX::*c) {
                        return std::clamp(int(std::lround(w0 * channel(v[0]->*c) + w1 * channel(v[1]->*c) + w2 * channel(v[2]->*c))), 0, 255);
                    };
                    const QRgb c = qRgba(mix(&TRIVERTEX::Red), mix(&TRIVERTEX::Green), mix(&TRIVERTEX::Blue), mix(&TRIVERTEX::Alpha));
                    if (vector)
                        vector->fillRect(QRect(x, s.y, 1, 1), QColor::fromRgb(c));
                    else
                        plot(x, s.y, c);
                }
            if (!vector)
                draw.touch(raster::Bounds(spans));
        }
    }
    EndVector(vector);
    return TRUE;
}
