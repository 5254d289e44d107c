// The image files a script names, turned into what Windows keeps in a
// module: a bitmap without its file header (a packed DIB), and icon and
// cursor files split into a group directory plus one resource per image.
// A PNG file may stand for a bitmap; its bytes are kept as they are and the
// loaders decode them.
#pragma once

#include "Diagnostics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

std::vector<uint8_t> readBinaryFile(const std::string& path, const Location& where);

// BITMAP: a .bmp file without its 14-byte BITMAPFILEHEADER, or a PNG file.
std::vector<uint8_t> bitmapResource(const std::vector<uint8_t>& file, const std::string& path, const Location& where);

// One image of an .ico or .cur file, with what its group directory entry says.
struct IconImage {
    std::vector<uint8_t> bits;  // a DIB (header, XOR and AND bits) or a PNG
    unsigned width;             // in pixels, 1..256
    unsigned height;            // in pixels, the image itself (not the DIB's doubled height)
    uint8_t colorCount;
    uint16_t planes;
    uint16_t bitCount;
    uint16_t hotspotX;  // cursors
    uint16_t hotspotY;
};

std::vector<IconImage> iconFileImages(const std::vector<uint8_t>& file, bool cursor, const std::string& path,
                                      const Location& where);

} // namespace rc
