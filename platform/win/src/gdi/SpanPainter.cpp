#include "gdi/SpanPainter.h"

#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"

#include <algorithm>

namespace gdi {

namespace {

// The 8x8 hatch patterns, one byte per row, most significant bit leftmost.
const uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL: top left to bottom right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL: bottom left to top right
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

inline int Mod(int a, int n)
{
    const int m = a % n;
    return m < 0 ? m + n : m;
}

} // namespace

Ink ColorInk(DeviceContext& dc, uint32_t colorRef, int rop2)
{
    Ink ink;
    ink.pixel = dc.devicePixel(colorRef);
    ink.rop2 = rop2;
    return ink;
}

bool BrushInk(DeviceContext& dc, const Brush& brush, int rop2, Ink& ink)
{
    ink = Ink();
    ink.rop2 = rop2;
    ink.origin = dc.state.brushOrg;
    switch (brush.style) {
    case BS_NULL: return false;
    case BS_HATCHED: {
        auto tile = std::make_shared<Tile>();
        tile->width = tile->height = 8;
        tile->pixels.resize(64);
        tile->drawn.resize(64);
        const uint32_t fg = dc.devicePixel(dc.brushColor(brush));
        const uint32_t bg = dc.devicePixel(dc.state.bkColor);
        const bool opaque = dc.state.bkMode == OPAQUE;
        const int hatch = int(std::min<ULONG_PTR>(brush.hatch, HS_DIAGCROSS));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool on = (kHatches[hatch][y] >> (7 - x)) & 1;
                tile->pixels[y * 8 + x] = on ? fg : bg;
                tile->drawn[y * 8 + x] = on || opaque;
            }
        tile->allDrawn = opaque;
        ink.tile = tile;
        return true;
    }
    case BS_PATTERN:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8: {
        const QImage& pattern = brush.pattern;
        if (pattern.isNull())
            return false;
        auto tile = std::make_shared<Tile>();
        tile->width = pattern.width();
        tile->height = pattern.height();
        tile->pixels.resize(size_t(tile->width) * tile->height);
        // A monochrome pattern takes its colours from the DC: 0 pixels in
        // the text colour, 1 pixels in the background colour.
        const uint32_t zero = dc.devicePixel(dc.state.textColor), one = dc.devicePixel(dc.state.bkColor);
        const bool mono = dc.isMonochrome();
        for (int y = 0; y < tile->height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pattern.constScanLine(y));
            for (int x = 0; x < tile->width; ++x) {
                uint32_t p = line[x] & 0xFFFFFF;
                if (brush.monoPattern)
                    p = p ? one : zero;
                else if (mono)
                    p = dc.devicePixel(PixelColor(p));
                tile->pixels[size_t(y) * tile->width + x] = p;
            }
        }
        ink.tile = tile;
        return true;
    }
    default: ink.pixel = dc.devicePixel(dc.brushColor(brush)); return true;
    }
}

QRect PaintSpans(DeviceContext& dc, QImage& image, const raster::Spans& spans, const Ink& ink)
{
    if (spans.empty())
        return QRect();
    const QPoint off = dc.imageOffset();
    const uint32_t alpha = dc.alphaBits();
    const int rop = ink.rop2;
    if (rop == 11) // R2_NOP
        return QRect();
    uchar* base = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    const Tile* tile = ink.tile.get();
    for (const raster::Span& s : spans) {
        const int y = s.y + off.y();
        const int x0 = std::max(0, s.x0 + off.x()), x1 = std::min(width, s.x1 + off.x());
        if (y < 0 || y >= height || x0 >= x1)
            continue;
        minX = std::min(minX, x0 - off.x());
        maxX = std::max(maxX, x1 - off.x());
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        auto* row = reinterpret_cast<uint32_t*>(base + y * stride);
        if (!tile) {
            const uint32_t pen = ink.pixel;
            if (rop == 13) {
                std::fill(row + x0, row + x1, (pen & 0xFFFFFF) | alpha);
            } else {
                for (int x = x0; x < x1; ++x)
                    row[x] = (ApplyRop2(rop, pen, row[x]) & 0xFFFFFF) | alpha;
            }
            continue;
        }
        // Patterns are aligned to the brush origin in device units.
        const int ty = Mod(s.y - ink.origin.y(), tile->height);
        const uint32_t* tileRow = tile->pixels.data() + size_t(ty) * tile->width;
        const uint8_t* drawnRow = tile->drawn.empty() ? nullptr : tile->drawn.data() + size_t(ty) * tile->width;
        int tx = Mod(x0 - off.x() - ink.origin.x(), tile->width);
        for (int x = x0; x < x1; ++x) {
            if (tile->allDrawn || drawnRow[tx])
                row[x] = (ApplyRop2(rop, tileRow[tx], row[x]) & 0xFFFFFF) | alpha;
            if (++tx == tile->width)
                tx = 0;
        }
    }
    if (minX > maxX)
        return QRect();
    return QRect(QPoint(minX, minY), QPoint(maxX - 1, maxY));
}

RasterDraw::RasterDraw(DeviceContext& dc) : m_dc(dc), m_image(dc.canDraw() ? dc.beginRaster() : nullptr)
{
    if (m_image)
        m_limit = dc.effectiveClip().boundingRect();
    if (m_limit.isEmpty())
        m_image = nullptr;
}

RasterDraw::~RasterDraw()
{
    if (m_image)
        m_dc.commit(m_touched);
}

void RasterDraw::paint(const raster::Spans& unclipped, const Ink& ink)
{
    if (!m_image)
        return;
    m_touched |= PaintSpans(m_dc, *m_image, m_dc.clipBands().clip(unclipped), ink);
}

} // namespace gdi
