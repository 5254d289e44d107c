// Block transfers: a source image combined with the destination and the
// DC's brush by a ternary raster operation, stretched by the DC's stretch
// mode, with the monochrome conversions of Windows:
//   - a monochrome source on a colour destination: 0 pixels take the
//     destination's text colour, 1 pixels its background colour;
//   - a colour source on a monochrome destination: pixels of the source
//     DC's background colour become 1 (white), all others 0 (black).
#pragma once

#include "win/Gdi.h"

#include <QImage>
#include <QRect>

#include <cstdint>

namespace gdi {

class DeviceContext;

// A ternary raster operation (the truth table in bits 16-23 of the code)
// applied to pattern, source and destination pixels.
inline uint32_t ApplyRop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xCC: return s;          // SRCCOPY
    case 0x33: return ~s;         // NOTSRCCOPY
    case 0xEE: return s | d;      // SRCPAINT
    case 0x88: return s & d;      // SRCAND
    case 0x66: return s ^ d;      // SRCINVERT
    case 0x44: return s & ~d;     // SRCERASE
    case 0x11: return ~(s | d);   // NOTSRCERASE
    case 0xC0: return p & s;      // MERGECOPY
    case 0xBB: return ~s | d;     // MERGEPAINT
    case 0xF0: return p;          // PATCOPY
    case 0xFB: return p | ~s | d; // PATPAINT
    case 0x5A: return p ^ d;      // PATINVERT
    case 0x55: return ~d;         // DSTINVERT
    case 0xAA: return d;
    case 0xB8: return (p & ~s) | (s & d); // the pattern where the source is 0
    case 0xE2: return (d & ~s) | (p & s); // the pattern where the source is 1
    default: break;
    }
    uint32_t r = 0;
    for (int i = 0; i < 8; ++i)
        if ((code >> i) & 1)
            r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    return r;
}

inline uint8_t RopIndex(DWORD rop) { return uint8_t((rop >> 16) & 0xFF); }
inline bool RopUsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
inline bool RopUsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }
inline bool RopUsesDestination(uint8_t code) { return ((code >> 1) ^ code) & 0x55; }

struct BlitSource {
    const QImage* image = nullptr; // RGB32
    QRect rect;                    // in image pixels; may extend past the image
    bool mirrorX = false;
    bool mirrorY = false;
    bool monochrome = false;       // black/white pixels that take the DC's colours
    uint32_t background = 0xFFFFFF; // the source's background, for colour-to-mono
};

// Draws `source` into `dest` (device pixels) of the DC. With a mask
// (monochrome, in mask pixels from maskOrigin), 1 pixels use `rop`'s
// foreground operation and 0 pixels `backRop`. No source: a pattern blit.
bool BlitToDC(DeviceContext& dc, const QRect& dest, const BlitSource* source, DWORD rop,
              const QImage* mask = nullptr, QPoint maskOrigin = QPoint(), DWORD backRop = 0);

// Blends `source` (32-bit pixels, premultiplied when AC_SRC_ALPHA) into
// `dest` as AlphaBlend does.
bool AlphaBlitToDC(DeviceContext& dc, const QRect& dest, const BlitSource& source, BLENDFUNCTION blend);

// The pixels of a source DC: its image and the device-to-image offset; false
// for DCs that cannot be read (printers, info DCs).
bool SourceOf(DeviceContext& dc, int x, int y, int w, int h, BlitSource& out);

} // namespace gdi
