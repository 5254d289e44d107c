#include "gdi/SymbolGlyphs.h"

#include <cmath>
#include <initializer_list>

namespace gdi {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Most glyphs are drawn on a 10 x 10 design grid scaled to the cell; at a
// cell of 10 pixels one design unit is one pixel, which is the size of the
// classic caption and scroll button signs.
struct Design {
    QRect cell;
    double scale;
    raster::Spans& out;

    QPointF map(double x, double y) const { return QPointF(cell.left() + x * scale, cell.top() + y * scale); }

    void polygon(std::initializer_list<QPointF> pts)
    {
        std::vector<QPointF> poly;
        for (const QPointF& p : pts)
            poly.push_back(map(p.x(), p.y()));
        raster::PolygonFill({poly}, raster::FillRule::Winding, cell, out);
    }
    void rect(double x0, double y0, double x1, double y1) { polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}); }
    // Rows of a small bitmap ('#' set), placed at (x, y) in design units.
    void bitmap(double x, double y, std::initializer_list<const char*> rows)
    {
        int r = 0;
        for (const char* row : rows) {
            for (int c = 0; row[c]; ++c)
                if (row[c] == '#')
                    rect(x + c, y + r, x + c + 1, y + r + 1);
            ++r;
        }
    }
};

// Part of a one-pixel ring: the pixels of the ellipse outline of `box` whose
// angle from the centre lies in [from, to) degrees, counter-clockwise.
void RingPart(const QRect& box, double from, double to, raster::Spans& out)
{
    raster::Spans ring;
    raster::RoundedOutline(box, box.width(), box.height(), box, ring, nullptr);
    const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
    raster::PixelSpans pixels;
    for (const raster::Span& s : ring)
        for (int x = s.x0; x < s.x1; ++x) {
            double a = std::atan2(-(s.y + 0.5 - cy), x + 0.5 - cx) * 180.0 / kPi;
            if (a < from)
                a += 360;
            if (a >= from && a < to)
                pixels.add(x, s.y);
        }
    raster::Spans part = pixels.take();
    out.insert(out.end(), part.begin(), part.end());
}

} // namespace

bool HasSymbolGlyph(unsigned ch)
{
    switch (ch) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8':
    case 'a': case 'b': case 'h': case 'i': case 'j': case 'k': case 'l': case 'm': case 'n':
    case 'o': case 'p': case 'r': case 's':
        return true;
    default: return false;
    }
}

void SymbolGlyphSpans(unsigned ch, const QRect& cell, raster::Spans& out)
{
    if (cell.isEmpty())
        return;
    const int size = std::min(cell.width(), cell.height());
    const QRect square(cell.left() + (cell.width() - size) / 2, cell.top() + (cell.height() - size) / 2, size, size);
    Design d{square, size / 10.0, out};
    switch (ch) {
    case '0': // minimize: a bar at the bottom
        d.rect(2, 7, 8, 9);
        break;
    case '1': // maximize: a window with a thick title
        d.rect(0, 0, 9, 2);
        d.rect(0, 2, 1, 9);
        d.rect(8, 2, 9, 9);
        d.rect(1, 8, 8, 9);
        break;
    case '2': // restore: two windows, the front one lower left
        d.rect(3, 0, 9, 2);
        d.rect(8, 2, 9, 6);
        d.rect(6, 5, 8, 6);
        d.rect(3, 2, 4, 3);
        d.rect(0, 3, 6, 5);
        d.rect(0, 5, 1, 9);
        d.rect(5, 5, 6, 9);
        d.rect(1, 8, 5, 9);
        break;
    case 'r': // close: an X of two-pixel strokes
        d.polygon({{1, 2}, {3, 2}, {9, 9}, {7, 9}});
        d.polygon({{7, 2}, {9, 2}, {3, 9}, {1, 9}});
        break;
    case 's': // help: a question mark
        d.bitmap(2, 0, {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."});
        break;
    case '3': d.polygon({{6, 0.5}, {6, 8.5}, {2, 4.5}}); break;     // left
    case '4': d.polygon({{3, 0.5}, {3, 8.5}, {7, 4.5}}); break;     // right
    case '5': d.polygon({{0.5, 7}, {8.5, 7}, {4.5, 3}}); break;     // up
    case '6': d.polygon({{0.5, 3}, {8.5, 3}, {4.5, 7}}); break;     // down
    case '7': d.polygon({{2.5, 4}, {7.5, 4}, {5, 6.5}}); break;     // small down
    case '8': d.polygon({{4, 1.5}, {4, 8.5}, {7.5, 5}}); break;     // menu arrow
    case 'a':
    case 'b': // check mark
        d.bitmap(1.5, 1.5, {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."});
        break;
    case 'h': { // bullet
        const int dia = std::max(2, int(std::lround(size * 0.4)));
        const QRect box(square.left() + (size - dia) / 2, square.top() + (size - dia) / 2, dia, dia);
        raster::RoundedFill(box, dia, dia, box, out);
        break;
    }
    case 'i': { // radio dot: a third of the cell
        const int dia = std::max(2, (size + 1) / 3);
        const int left = square.left() + (size - dia) / 2, top = square.top() + (size - dia) / 2;
        raster::RoundedFill(QRect(left, top, dia, dia), dia, dia, square, out);
        break;
    }
    case 'n': raster::RoundedFill(square, size, size, square, out); break;
    case 'j': RingPart(square, 45, 225, out); break;
    case 'k': RingPart(square, 225, 405, out); break;
    case 'l':
    case 'm': {
        const int inset = std::max(1, int(std::lround(size / 12.0)));
        const QRect inner = square.adjusted(inset, inset, -inset, -inset);
        RingPart(inner, ch == 'l' ? 45 : 225, ch == 'l' ? 225 : 405, out);
        break;
    }
    case 'o':
    case 'p': {
        // Size grip: diagonal stripes from the lower right corner, one
        // highlight line then two shadow lines, three times.
        raster::PixelSpans pixels;
        const int unit = std::max(1, size / 12);
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x) {
                const int dist = ((square.right() - x) + (square.bottom() - y)) / unit;
                if (dist < 1 || dist > 11)
                    continue;
                const int phase = (dist - 1) % 4;
                if ((ch == 'o' && phase == 0) || (ch == 'p' && (phase == 1 || phase == 2)))
                    pixels.add(x, y);
            }
        raster::Spans grip = pixels.take();
        out.insert(out.end(), grip.begin(), grip.end());
        break;
    }
    default: break;
    }
    raster::Normalize(out);
}

} // namespace gdi
