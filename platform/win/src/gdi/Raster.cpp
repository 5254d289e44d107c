#include "gdi/Raster.h"

#include <algorithm>
#include <cmath>

namespace gdi::raster {

void Normalize(Spans& spans)
{
    if (spans.empty())
        return;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    size_t out = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        if (s.x1 <= s.x0)
            continue;
        if (out > 0 && spans[out - 1].y == s.y && s.x0 <= spans[out - 1].x1) {
            spans[out - 1].x1 = std::max(spans[out - 1].x1, s.x1);
            continue;
        }
        spans[out++] = s;
    }
    spans.resize(out);
}

Spans Subtract(const Spans& a, const Spans& b)
{
    Spans out;
    size_t j = 0;
    for (const Span& s : a) {
        while (j < b.size() && (b[j].y < s.y || (b[j].y == s.y && b[j].x1 <= s.x0)))
            ++j;
        int x = s.x0;
        size_t k = j;
        while (k < b.size() && b[k].y == s.y && b[k].x0 < s.x1) {
            if (b[k].x0 > x)
                out.push_back({s.y, x, b[k].x0});
            x = std::max(x, b[k].x1);
            ++k;
        }
        if (x < s.x1)
            out.push_back({s.y, x, s.x1});
    }
    return out;
}

QRect Bounds(const Spans& spans)
{
    if (spans.empty())
        return QRect();
    int l = spans.front().x0, r = spans.front().x1, t = spans.front().y, b = spans.front().y;
    for (const Span& s : spans) {
        l = std::min(l, s.x0);
        r = std::max(r, s.x1);
        t = std::min(t, s.y);
        b = std::max(b, s.y);
    }
    return QRect(QPoint(l, t), QPoint(r - 1, b));
}

QRegion ToRegion(const Spans& spans)
{
    // Rows with the same spans as the row above grow its band, so that the
    // rectangles form proper y-x bands for QRegion::setRects.
    std::vector<QRect> rects;
    rects.reserve(spans.size());
    size_t bandStart = 0; // first rect of the previous band
    size_t i = 0;
    while (i < spans.size()) {
        size_t rowEnd = i;
        while (rowEnd < spans.size() && spans[rowEnd].y == spans[i].y)
            ++rowEnd;
        const int y = spans[i].y;
        bool extends = false;
        const size_t prevCount = rects.size() - bandStart;
        if (!rects.empty() && rects.back().bottom() == y - 1 && prevCount == rowEnd - i) {
            extends = true;
            for (size_t k = 0; k < prevCount; ++k) {
                const QRect& r = rects[bandStart + k];
                if (r.left() != spans[i + k].x0 || r.right() != spans[i + k].x1 - 1) {
                    extends = false;
                    break;
                }
            }
        }
        if (extends) {
            for (size_t k = bandStart; k < rects.size(); ++k)
                rects[k].setBottom(y);
        } else {
            bandStart = rects.size();
            for (size_t k = i; k < rowEnd; ++k)
                rects.push_back(QRect(QPoint(spans[k].x0, y), QPoint(spans[k].x1 - 1, y)));
        }
        i = rowEnd;
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

void Append(Spans& out, const QRect& rect, const QRect& limit)
{
    const QRect r = rect & limit;
    if (r.isEmpty())
        return;
    for (int y = r.top(); y <= r.bottom(); ++y)
        out.push_back({y, r.left(), r.right() + 1});
}

// -- clip bands -------------------------------------------------------------------------

ClipBands::ClipBands(const QRegion& region)
{
    m_bounds = region.boundingRect();
    for (const QRect& r : region) {
        if (m_bands.empty() || m_bands.back().top != r.top() || m_bands.back().bottom != r.bottom() + 1)
            m_bands.push_back({r.top(), r.bottom() + 1, {}});
        m_bands.back().xs.push_back({r.left(), r.right() + 1});
    }
}

const ClipBands::Band* ClipBands::bandAt(int y) const
{
    auto it = std::upper_bound(m_bands.begin(), m_bands.end(), y,
                               [](int value, const Band& band) { return value < band.bottom; });
    if (it == m_bands.end() || y < it->top)
        return nullptr;
    return &*it;
}

bool ClipBands::contains(int x, int y) const
{
    const Band* band = bandAt(y);
    if (!band)
        return false;
    for (const auto& [x0, x1] : band->xs)
        if (x >= x0 && x < x1)
            return true;
    return false;
}

void ClipBands::clip(int y, int x0, int x1, Spans& out) const
{
    const Band* band = bandAt(y);
    if (!band)
        return;
    for (const auto& [c0, c1] : band->xs) {
        if (c0 >= x1)
            break;
        const int a = std::max(x0, c0), b = std::min(x1, c1);
        if (a < b)
            out.push_back({y, a, b});
    }
}

Spans ClipBands::clip(const Spans& spans) const
{
    Spans out;
    clipInto(spans, out);
    return out;
}

void ClipBands::clipInto(const Spans& spans, Spans& out) const
{
    out.clear();
    out.reserve(spans.size());
    for (const Span& s : spans)
        clip(s.y, s.x0, s.x1, out);
}

// -- rounded areas ------------------------------------------------------------------------

namespace {

// The pixel columns [x0, x1) of row y inside the rounded rectangle; false if
// the row has none.
bool RoundedRow(const QRect& box, double a, double b, int y, int& x0, int& x1)
{
    const double left = box.left(), right = box.right() + 1.0;
    const double top = box.top(), bottom = box.bottom() + 1.0;
    const double yc = y + 0.5;
    if (yc <= top || yc >= bottom)
        return false;
    double inset = 0;
    if (a > 0 && b > 0) {
        double d = 0;
        if (yc < top + b)
            d = (top + b - yc) / b;
        else if (yc > bottom - b)
            d = (yc - (bottom - b)) / b;
        if (d > 1)
            return false;
        inset = a * (1.0 - std::sqrt(std::max(0.0, 1.0 - d * d)));
    }
    const double eps = 1e-9;
    x0 = int(std::ceil(left + inset - 0.5 - eps));
    x1 = int(std::floor(right - inset - 0.5 + eps)) + 1;
    return x1 > x0;
}

void ClampCorners(const QRect& box, double& a, double& b)
{
    a = std::min(std::abs(a), double(box.width())) / 2.0;
    b = std::min(std::abs(b), double(box.height())) / 2.0;
}

} // namespace

void RoundedFill(const QRect& box, double cornerW, double cornerH, const QRect& limit, Spans& out)
{
    if (box.isEmpty())
        return;
    double a = cornerW, b = cornerH;
    ClampCorners(box, a, b);
    const int y0 = std::max(box.top(), limit.top()), y1 = std::min(box.bottom(), limit.bottom());
    for (int y = y0; y <= y1; ++y) {
        int x0, x1;
        if (!RoundedRow(box, a, b, y, x0, x1))
            continue;
        x0 = std::max(x0, limit.left());
        x1 = std::min(x1, limit.right() + 1);
        if (x0 < x1)
            out.push_back({y, x0, x1});
    }
}

void RoundedOutline(const QRect& box, double cornerW, double cornerH, const QRect& limit, Spans& outline,
                    Spans* interior)
{
    if (box.isEmpty())
        return;
    double a = cornerW, b = cornerH;
    ClampCorners(box, a, b);
    const int y0 = std::max(box.top(), limit.top()), y1 = std::min(box.bottom(), limit.bottom());
    const int lx0 = limit.left(), lx1 = limit.right() + 1;
    auto put = [&](Spans& into, int y, int x0, int x1) {
        x0 = std::max(x0, lx0);
        x1 = std::min(x1, lx1);
        if (x0 < x1)
            into.push_back({y, x0, x1});
    };
    for (int y = y0; y <= y1; ++y) {
        int x0, x1;
        if (!RoundedRow(box, a, b, y, x0, x1))
            continue;
        // A pixel is inside when its row neighbours are: the interior of this
        // row is the overlap with the rows above and below, one pixel in.
        int ia = x0 + 1, ib = x1 - 1;
        int px0, px1;
        if (RoundedRow(box, a, b, y - 1, px0, px1)) {
            ia = std::max(ia, px0);
            ib = std::min(ib, px1);
        } else {
            ib = ia;
        }
        if (RoundedRow(box, a, b, y + 1, px0, px1)) {
            ia = std::max(ia, px0);
            ib = std::min(ib, px1);
        } else {
            ib = ia;
        }
        if (ia >= ib) {
            put(outline, y, x0, x1);
            continue;
        }
        put(outline, y, x0, ia);
        put(outline, y, ib, x1);
        if (interior)
            put(*interior, y, ia, ib);
    }
}

void RoundedRing(const QRect& outer, double cornerW, double cornerH, int width, const QRect& limit, Spans& ring,
                 Spans* interior)
{
    Spans outerSpans, innerSpans;
    RoundedFill(outer, cornerW, cornerH, limit, outerSpans);
    const QRect inner = outer.adjusted(width, width, -width, -width);
    if (!inner.isEmpty())
        RoundedFill(inner, std::max(0.0, cornerW - 2.0 * width), std::max(0.0, cornerH - 2.0 * width), limit,
                    innerSpans);
    Spans r = Subtract(outerSpans, innerSpans);
    ring.insert(ring.end(), r.begin(), r.end());
    if (interior)
        interior->insert(interior->end(), innerSpans.begin(), innerSpans.end());
}

// -- polygons ---------------------------------------------------------------------------------

void PolygonFill(const std::vector<std::vector<QPointF>>& polygons, FillRule rule, const QRect& limit, Spans& out)
{
    struct Edge {
        double yTop, yBottom; // yTop < yBottom
        double x, slope;      // x at yTop; dx per unit y
        int dir;
    };
    std::vector<Edge> edges;
    double minY = 1e300, maxY = -1e300;
    for (const auto& poly : polygons) {
        const size_t n = poly.size();
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            QPointF p = poly[i], q = poly[(i + 1) % n];
            if (p.y() == q.y())
                continue;
            int dir = 1;
            if (p.y() > q.y()) {
                std::swap(p, q);
                dir = -1;
            }
            edges.push_back({p.y(), q.y(), p.x(), (q.x() - p.x()) / (q.y() - p.y()), dir});
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, q.y());
        }
    }
    if (edges.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
    // Rows whose centre lies in [minY, maxY).
    int yStart = int(std::ceil(minY - 0.5)), yEnd = int(std::ceil(maxY - 0.5)); // [yStart, yEnd)
    yStart = std::max(yStart, limit.top());
    yEnd = std::min(yEnd, limit.bottom() + 1);
    const int lx0 = limit.left(), lx1 = limit.right() + 1;

    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    size_t nextEdge = 0;
    for (int y = yStart; y < yEnd; ++y) {
        const double yc = y + 0.5;
        while (nextEdge < edges.size() && edges[nextEdge].yTop <= yc)
            active.push_back(&edges[nextEdge++]);
        crossings.clear();
        size_t keep = 0;
        for (const Edge* e : active) {
            if (e->yBottom <= yc)
                continue;
            active[keep++] = e;
            if (e->yTop <= yc)
                crossings.push_back({e->x + (yc - e->yTop) * e->slope, e->dir});
        }
        active.resize(keep);
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].second;
            const bool inside = rule == FillRule::Alternate ? i % 2 == 0 : winding != 0;
            if (!inside)
                continue;
            int x0 = int(std::ceil(crossings[i].first - 0.5)), x1 = int(std::ceil(crossings[i + 1].first - 0.5));
            x0 = std::max(x0, lx0);
            x1 = std::min(x1, lx1);
            if (x0 < x1)
                out.push_back({y, x0, x1});
        }
    }
    Normalize(out);
}

// -- pixel spans -----------------------------------------------------------------------------------

void PixelSpans::add(int x, int y)
{
    if (!m_spans.empty()) {
        Span& last = m_spans.back();
        if (last.y == y && last.x1 == x) {
            ++last.x1;
            return;
        }
        if (last.y == y && last.x0 == x + 1) {
            --last.x0;
            return;
        }
    }
    m_spans.push_back({y, x, x + 1});
}

Spans PixelSpans::take()
{
    Spans out = std::move(m_spans);
    m_spans.clear();
    Normalize(out);
    return out;
}

} // namespace gdi::raster
