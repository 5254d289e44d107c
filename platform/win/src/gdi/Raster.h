// Exact pixel geometry for GDI shapes, in device pixels.
//
// QPainter's non-antialiased rules differ from GDI's in the details that
// callers notice (end points of lines, the last row and column of ellipses,
// pixels touched twice by XOR pens), so shapes are turned into spans here
// and painted by SpanPainter. The rules:
//   - a pixel belongs to a filled area when its centre (x+0.5, y+0.5) lies
//     inside (ellipses and rounded corners include their boundary; polygons
//     include left and top edges, exclude right and bottom ones);
//   - cosmetic lines step one pixel along the major axis and leave out their
//     end point;
//   - every span list handed to the painter covers each pixel at most once,
//     so that XOR drawing twice restores the destination.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace gdi::raster {

struct Span {
    int y;
    int x0; // first pixel
    int x1; // one past the last pixel
};
using Spans = std::vector<Span>;

// Sorts by row and column and merges overlapping or touching spans.
void Normalize(Spans& spans);
// a minus b, both normalized; the answer is normalized.
Spans Subtract(const Spans& a, const Spans& b);
QRect Bounds(const Spans& spans);
QRegion ToRegion(const Spans& spans); // spans must be normalized
void Append(Spans& out, const QRect& rect, const QRect& limit);

// The clip region as bands of x-intervals, for fast span clipping.
class ClipBands {
public:
    ClipBands() = default;
    explicit ClipBands(const QRegion& region);
    const QRect& bounds() const { return m_bounds; }
    bool isEmpty() const { return m_bands.empty(); }
    bool contains(int x, int y) const;
    // Appends the parts of [x0, x1) on row y that lie inside the clip.
    void clip(int y, int x0, int x1, Spans& out) const;
    Spans clip(const Spans& spans) const;
    // The same into `out` (emptied first), keeping its memory.
    void clipInto(const Spans& spans, Spans& out) const;

private:
    struct Band {
        int top, bottom;
        std::vector<std::pair<int, int>> xs;
    };
    const Band* bandAt(int y) const;
    std::vector<Band> m_bands;
    QRect m_bounds;
};

// -- filled areas -------------------------------------------------------------------
// box: [left, right) x [top, bottom). `limit` bounds the work (the clip box):
// rows and columns outside it are not produced.
// A rectangle with corners rounded by ellipses of cornerW x cornerH (0: square
// corners; box size: an ellipse).
void RoundedFill(const QRect& box, double cornerW, double cornerH, const QRect& limit, Spans& out);
// The one-pixel boundary of the area above (pixels with a 4-neighbour outside),
// and the area without it; outline ∪ interior is the area.
void RoundedOutline(const QRect& box, double cornerW, double cornerH, const QRect& limit, Spans& outline,
                    Spans* interior);
// A ring `width` pixels wide whose outer edge is `outer`, and the area inside it.
void RoundedRing(const QRect& outer, double cornerW, double cornerH, int width, const QRect& limit, Spans& ring,
                 Spans* interior);

enum class FillRule { Alternate, Winding };
// Several closed polygons at once (PolyPolygon), in device coordinates.
void PolygonFill(const std::vector<std::vector<QPointF>>& polygons, FillRule rule, const QRect& limit, Spans& out);

// -- lines ---------------------------------------------------------------------------
// The pixels of a cosmetic line from a to b without b, in order; `visit` gets
// each pixel with its index along the line.
template <class Visit>
void LinePixels(QPoint a, QPoint b, const QRect& limit, Visit visit)
{
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    if (major == 0)
        return;
    // Only steps whose major coordinate lies inside the limit are visited.
    int64_t first = 0, last = major; // [first, last)
    {
        const int start = xMajor ? a.x() : a.y();
        const int step = xMajor ? sx : sy;
        const int lo = xMajor ? limit.left() : limit.top();
        const int hi = (xMajor ? limit.right() : limit.bottom()) + 1; // exclusive
        int64_t i0, i1;
        if (step > 0) {
            i0 = int64_t(lo) - start;
            i1 = int64_t(hi) - start;
        } else {
            i0 = int64_t(start) - (hi - 1);
            i1 = int64_t(start) - lo + 1;
        }
        first = i0 > first ? i0 : first;
        last = i1 < last ? i1 : last;
    }
    for (int64_t i = first; i < last; ++i) {
        // Round to nearest, halves away from the start point.
        const int64_t m = (2 * i * minor + major) / (2 * major);
        const int x = xMajor ? int(a.x() + sx * i) : int(a.x() + sx * m);
        const int y = xMajor ? int(a.y() + sy * m) : int(a.y() + sy * i);
        if (x >= limit.left() && x <= limit.right() && y >= limit.top() && y <= limit.bottom())
            visit(x, y, int(i));
    }
}

// Spans of single pixels gathered row by row (for lines and dots).
class PixelSpans {
public:
    void add(int x, int y);
    Spans take(); // normalized
private:
    Spans m_spans;
};

} // namespace gdi::raster
