// Decoders for the image formats of icons, cursors and bitmaps: one image of
// an icon or cursor resource (a DIB with XOR and AND bits, or a PNG), .ico and
// .cur files, and .bmp files. The resource loader reuses them for the images
// compiled into the program. Malformed data fails with a reason, never reads
// past the end.
#pragma once

#include "gdi/DibFormat.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

namespace gdi {

struct IconImage {
    // The colour (XOR) image: ARGB32 with straight alpha when the image has
    // an alpha channel, RGB32 otherwise; null for a monochrome icon.
    QImage color;
    // The AND mask, RGB32 black (0: draw) and white (1: keep); a monochrome
    // icon has it twice as high, the XOR image below the AND mask.
    QImage mask;
    bool hasAlpha = false;
    bool isIcon = true;
    QPoint hotspot;
    int width = 0;
    int height = 0;
};

// One image of a resource. Cursor images (isIcon false) start with the hot
// spot, two WORDs.
bool DecodeIconResource(const uint8_t* data, size_t size, bool isIcon, IconImage& out, QString* error = nullptr);
// An .ico or .cur file: the image that fits cx x cy best (0: 32 x 32).
bool DecodeIconFile(const uint8_t* data, size_t size, int cx, int cy, IconImage& out, QString* error = nullptr);
// A .bmp file as a top-down RGB32 image (the fourth byte of 32-bit pixels kept).
bool DecodeBmpFile(const uint8_t* data, size_t size, QImage& out, QString* error = nullptr);

// The entry of an icon directory that fits cx x cy best: the exact size, else
// the smallest larger one, else the largest; the deepest colours among equals.
struct IconEntry {
    int width = 0;
    int height = 0;
    int bpp = 0;
};
int BestIconEntry(const std::vector<IconEntry>& entries, int cx, int cy);

// The icon scaled to a new size (nearest pixels for masks, smooth for alpha).
IconImage ScaleIcon(const IconImage& icon, int cx, int cy);
// The icon as one ARGB32 image (what a cursor shows): inverting pixels,
// which a plain image cannot show, come out black.
QImage IconToArgb(const IconImage& icon);

} // namespace gdi
