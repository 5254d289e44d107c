// The object behind an HIMAGELIST.
//
// Each image is kept as pixels (0xAARRGGBB, top-down) already reduced to the
// list's colour depth, with a transparency bit per pixel from the mask. The
// strips that ImageList_GetImageInfo hands out (a bitmap of the list's depth
// and a monochrome mask, one image beside the other) are made from them when
// asked for, and kept up to date from then on; drawing works from the pixels
// directly, so that every DC (window, memory, printer) gets the same result.
#pragma once

#include "win/ImageList.h"

#include <cstdint>
#include <vector>

namespace imagelist {

struct Image {
    std::vector<uint32_t> pixels;     // cx * cy
    std::vector<uint8_t> transparent; // cx * cy; 1 where the mask is set
};

struct ImageList {
    HIMAGELIST handle = nullptr;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int depth = 4;        // 4, 8, 16, 24 or 32 bits; 0 for ILC_COLORDDB
    bool masked = false;
    int grow = 4;
    int capacity = 0;
    std::vector<Image> images;
    COLORREF background = CLR_NONE;
    int overlays[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // The strips handed out, made on request and refreshed on change.
    HBITMAP imageStrip = nullptr;
    HBITMAP maskStrip = nullptr;
    int stripCapacity = 0;
    bool stripsStale = true;

    bool hasAlpha(const Image& image) const;
    Image blank() const;
    // The pixel as the list's colour depth keeps it.
    uint32_t reduce(uint32_t argb) const;
};

HIMAGELIST add(ImageList* list);
ImageList* find(HIMAGELIST handle);
bool remove(HIMAGELIST handle);

// The pixels of a bitmap (0xAARRGGBB, top-down); false for a bad handle.
bool bitmapPixels(HBITMAP bitmap, std::vector<uint32_t>& pixels, int& width, int& height);

// Draws image i of the list at x, y in hdc: the part that starts at srcX,
// srcY in the image, dx x dy pixels (0: to the image's edge).
bool draw(ImageList& list, int i, HDC hdc, int x, int y, int dx, int dy, int srcX, int srcY, COLORREF rgbBk,
          COLORREF rgbFg, UINT style, DWORD rop);

} // namespace imagelist
