// Drawing an image of a list: the destination's pixels under the image are
// read into a 32-bit DIB section, the image is composed onto them pixel by
// pixel (mask, background, alpha, blending, overlay), and the result goes
// back with one BitBlt. That works the same on every kind of DC.
#include "imagelist/ImageListObject.h"
#include "win/Gdi.h"
#include "win/SysColors.h"

#include <algorithm>

namespace imagelist {

namespace {

uint32_t rgbOf(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

uint32_t mix(uint32_t a, uint32_t b, int bParts, int of)
{
    auto channel = [&](int shift) {
        int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        return uint32_t((ca * (of - bParts) + cb * bParts + of / 2) / of) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// One image onto the composed pixels.
void compose(const ImageList& list, const Image& image, uint32_t* out, int w, int h, int srcX, int srcY,
             COLORREF background, COLORREF foreground, UINT style)
{
    const bool alpha = list.hasAlpha(image);
    const int blendParts = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t from = size_t(srcY + y) * size_t(list.cx) + size_t(srcX + x);
            uint32_t& dst = out[size_t(y) * size_t(w) + size_t(x)];
            if (style & ILD_MASK) {
                dst = list.masked && image.transparent[from] ? 0xFFFFFF : 0;
                continue;
            }
            bool transparent = list.masked && !(style & ILD_IMAGE) && image.transparent[from];
            if (transparent) {
                if (!(style & ILD_TRANSPARENT) && background != CLR_NONE)
                    dst = rgbOf(background);
                continue;
            }
            uint32_t p = image.pixels[from];
            uint32_t under = (!(style & ILD_TRANSPARENT) && background != CLR_NONE) ? rgbOf(background) : dst;
            uint32_t c = alpha ? mix(under, p & 0xFFFFFF, int(p >> 24), 255) : (p & 0xFFFFFF);
            if (blendParts && foreground != CLR_NONE)
                c = mix(c, rgbOf(foreground), blendParts, 4);
            dst = c;
        }
}

} // namespace

bool draw(ImageList& list, int i, HDC hdc, int x, int y, int dx, int dy, int srcX, int srcY, COLORREF rgbBk,
          COLORREF rgbFg, UINT style, DWORD rop)
{
    if (i < 0 || i >= int(list.images.size()) || !hdc || srcX < 0 || srcY < 0)
        return false;
    int w = list.cx - srcX, h = list.cy - srcY;
    if (dx > 0)
        w = std::min(w, dx);
    if (dy > 0)
        h = std::min(h, dy);
    if (w <= 0 || h <= 0)
        return true;

    COLORREF background = rgbBk == CLR_DEFAULT ? list.background : rgbBk;
    COLORREF foreground = rgbFg == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : rgbFg;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP temp = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!temp || !bits)
        return false;
    HDC tempDC = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(tempDC, temp);
    BitBlt(tempDC, 0, 0, w, h, hdc, x, y, SRCCOPY);

    auto* out = static_cast<uint32_t*>(bits);
    compose(list, list.images[size_t(i)], out, w, h, srcX, srcY, background, foreground, style);
    // An overlay image goes over the image, always through its mask.
    int overlay = int((style & ILD_OVERLAYMASK) >> 8);
    if (overlay && !(style & ILD_MASK)) {
        int o = list.overlays[overlay];
        if (o >= 0 && o < int(list.images.size()))
            compose(list, list.images[size_t(o)], out, w, h, srcX, srcY, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    }
    GdiFlush();
    BitBlt(hdc, x, y, w, h, tempDC, 0, 0, rop);
    SelectObject(tempDC, old);
    DeleteDC(tempDC);
    DeleteObject(temp);
    return true;
}

} // namespace imagelist
