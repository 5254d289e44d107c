// Painting spans into a DC's pixels: an Ink (a colour or a brush pattern)
// combined with the destination by a binary raster operation.
#pragma once

#include "gdi/Raster.h"

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

class Brush;
class DeviceContext;

// A brush pattern resolved for one DC: device pixels, and which of them are
// drawn (the background of a hatch in TRANSPARENT mode is not).
struct Tile {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> drawn;
    bool allDrawn = true;
};

struct Ink {
    uint32_t pixel = 0; // a solid ink
    std::shared_ptr<const Tile> tile; // a pattern ink (pixel unused)
    QPoint origin;                    // where the tile's (0,0) lies, device units
    int rop2 = 13;                    // R2_COPYPEN
};

// The DC's brush as an ink under `rop2`; false for a null brush.
bool BrushInk(DeviceContext& dc, const Brush& brush, int rop2, Ink& ink);
// A solid colour as an ink of this DC.
Ink ColorInk(DeviceContext& dc, uint32_t colorRef, int rop2);

// A pixel combined with a pen pixel under a binary raster operation.
inline uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dst)
{
    switch (rop2) {
    case 1: return 0;                  // R2_BLACK
    case 2: return ~(pen | dst);       // R2_NOTMERGEPEN
    case 3: return ~pen & dst;         // R2_MASKNOTPEN
    case 4: return ~pen;               // R2_NOTCOPYPEN
    case 5: return pen & ~dst;         // R2_MASKPENNOT
    case 6: return ~dst;               // R2_NOT
    case 7: return pen ^ dst;          // R2_XORPEN
    case 8: return ~(pen & dst);       // R2_NOTMASKPEN
    case 9: return pen & dst;          // R2_MASKPEN
    case 10: return ~(pen ^ dst);      // R2_NOTXORPEN
    case 11: return dst;               // R2_NOP
    case 12: return ~pen | dst;        // R2_MERGENOTPEN
    case 14: return pen | ~dst;        // R2_MERGEPENNOT
    case 15: return pen | dst;         // R2_MERGEPEN
    case 16: return 0xFFFFFFu;         // R2_WHITE
    default: return pen;               // R2_COPYPEN
    }
}

// Paints spans that are already clipped (device units) into `image`; answers
// the touched device rectangle.
QRect PaintSpans(DeviceContext& dc, QImage& image, const raster::Spans& spans, const Ink& ink);

// One drawing call on a raster DC: clips spans to the DC, paints them and
// hands what was touched back to the DC when it ends.
class RasterDraw {
public:
    explicit RasterDraw(DeviceContext& dc);
    ~RasterDraw();
    RasterDraw(const RasterDraw&) = delete;
    RasterDraw& operator=(const RasterDraw&) = delete;

    explicit operator bool() const { return m_image != nullptr; }
    QImage& image() { return *m_image; }
    // The clip box: shapes need not be rasterised outside it.
    const QRect& limit() const { return m_limit; }
    void paint(const raster::Spans& unclipped, const Ink& ink);
    void touch(const QRect& deviceRect) { m_touched |= deviceRect; }

private:
    DeviceContext& m_dc;
    QImage* m_image;
    QRect m_limit;
    QRect m_touched;
};

} // namespace gdi
