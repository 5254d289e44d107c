// 32-bit device-independent sections, the toolkit's canvas for pixel work:
// top-down rows, one 0x00RRGGBB word a pixel (COLORREF is 0x00BBGGRR, so
// colours are converted when they meet pixels).
#pragma once

#include "mfc/Mfc.h"

#include <cstdint>

// A new section of cx × cy pixels, its bits through ppBits; null on failure
// (also for an empty size).
HBITMAP KitCreatePixelSection(HDC hdc, int cx, int cy, uint32_t** ppBits);

inline COLORREF KitPixelToColor(uint32_t px) { return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF); }
inline uint32_t KitColorToPixel(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
