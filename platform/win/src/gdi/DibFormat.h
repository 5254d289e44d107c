// The device-independent bitmap format: parsing BITMAPINFO (core, info, V4
// and V5 headers; colour tables, DIB_PAL_COLORS indexes and bit-field masks)
// and converting rows between DIB bits and RGB32 pixels. Shared by DIB
// sections, the DIB calls and the BMP/ICO/CUR decoders.
#pragma once

#include "win/Gdi.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace gdi {

class Palette;

struct DibLayout {
    int width = 0;
    int height = 0; // rows, always positive
    int bpp = 0;
    DWORD compression = BI_RGB;
    bool topDown = false;
    DWORD masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha: 16 and 32 bpp
    std::vector<QRgb> colors;      // 1, 4 and 8 bpp (0xffRRGGBB)
    size_t stride = 0;             // bytes per row, DWORD aligned
    size_t headerSize = 0;         // bytes of header, masks and colour table
    size_t imageSize() const { return stride * size_t(height); }
    // The row in memory that holds top-down row y.
    int memoryRow(int y) const { return topDown ? y : height - 1 - y; }
    bool isPaletted() const { return bpp <= 8; }
    // RGB32 pixels can be used as the bits themselves.
    bool matchesRgb32() const;
};

// Reads a BITMAPINFO (any header size). DIB_PAL_COLORS tables are looked up
// in `palette` (the DC's). `available`: bytes readable at `info` (0: trust the
// header). False with a reason for malformed input.
bool ParseDibHeader(const void* info, UINT usage, const Palette* palette, DibLayout& out, QString* error = nullptr,
                    size_t available = 0);

inline size_t DibStride(int width, int bpp) { return ((size_t(width) * size_t(bpp) + 31) / 32) * 4; }

// Decodes all rows of `bits` (imageSize() bytes, or RLE data of `bitsSize`)
// into a top-down RGB32 image. For 32 bpp the fourth byte is kept as the
// pixel's alpha byte.
bool DecodeDib(const DibLayout& layout, const uint8_t* bits, size_t bitsSize, QImage& out);
// Decodes rows [y0, y1) (top-down) into `out`, which has the layout's size.
void DecodeDibRows(const DibLayout& layout, const uint8_t* bits, int y0, int y1, QImage& out);
// Encodes top-down rows [y0, y1) of an RGB32 image into DIB bits.
void EncodeDibRows(const DibLayout& layout, const QImage& image, uint8_t* bits, int y0, int y1);

// Fills a BITMAPINFOHEADER (and the colour table or masks that follow it) as
// GetDIBits and GetObject describe a bitmap of this layout.
void DescribeDib(const DibLayout& layout, BITMAPINFOHEADER& header);

// The colour table of a bitmap of 1, 4 or 8 bits that was given none:
// black and white; the sixteen colours of the VGA; a 6x6x6 cube followed
// by grays. Empty for the other depths.
std::vector<QRgb> DefaultColorTable(int bpp);

// The nearest entry of a colour table (Euclidean distance in RGB).
int NearestColorIndex(const std::vector<QRgb>& colors, QRgb color);

} // namespace gdi
