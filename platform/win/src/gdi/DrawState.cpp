// DrawState and GrayString. A state other than normal is drawn from a
// monochrome mask of the item: disabled embosses it (highlight one pixel
// down and right, shadow on top), union dithers it, mono fills it with one
// brush.
#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/Fill.h"
#include "gdi/Icon.h"
#include "gdi/UiDraw.h"

#include "win/Text.h"

#include <cstring>

using namespace gdi;

namespace {

COLORREF BrushColorOf(DeviceContext& dc, HBRUSH hbr, COLORREF fallback)
{
    auto brush = hbr ? ResolveBrush(hbr) : nullptr;
    return brush ? dc.brushColor(*brush) : fallback;
}

// Draws an item black on white into a monochrome memory DC and answers the
// mask: the pixels of the item.
struct ItemMask {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width, height;
    ItemMask(HDC reference, int w, int h) : width(w), height(h)
    {
        dc = CreateCompatibleDC(reference);
        bitmap = CreateBitmap(w, h, 1, 1, nullptr);
        previous = SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
    }
    ~ItemMask()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // The black pixels, as spans at a device position of the target.
    raster::Spans spans(QPoint at, bool dither) const
    {
        auto bm = Lookup<Bitmap>(bitmap);
        raster::PixelSpans pixels;
        const QImage& image = bm->image();
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                if (!(line[x] & 0xFFFFFF) && (!dither || ((x + at.x() + y + at.y()) & 1) == 0))
                    pixels.add(at.x() + x, at.y() + y);
        }
        return pixels.take();
    }
};

SIZE ItemSize(HDC hdc, UINT type, LPARAM lData, WPARAM wData)
{
    SIZE size{0, 0};
    switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const char* text = reinterpret_cast<const char*>(lData);
        const int length = wData ? int(wData) : int(std::strlen(text ? text : ""));
        RECT r{0, 0, 0, 0};
        DrawText(hdc, text, length, &r, DT_CALCRECT | DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0));
        size = SIZE{r.right - r.left, r.bottom - r.top};
        break;
    }
    case DST_ICON:
        if (auto icon = LookupIcon(reinterpret_cast<HICON>(lData)))
            size = SIZE{icon->image.width, icon->image.height};
        break;
    case DST_BITMAP:
        if (auto bitmap = Lookup<Bitmap>(reinterpret_cast<HBITMAP>(lData)))
            size = SIZE{bitmap->width(), bitmap->height()};
        break;
    default: break;
    }
    return size;
}

// Draws the item itself at (x, y) of `hdc`.
BOOL DrawItem(HDC hdc, DRAWSTATEPROC proc, UINT type, UINT flags, LPARAM lData, WPARAM wData, int x, int y, int cx,
              int cy)
{
    switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
        const char* text = reinterpret_cast<const char*>(lData);
        const int length = wData ? int(wData) : int(std::strlen(text ? text : ""));
        RECT r{x, y, x + cx, y + cy};
        UINT format = DT_SINGLELINE | (type == DST_TEXT ? DT_NOPREFIX : 0);
        if (flags & DSS_HIDEPREFIX)
            format |= DT_HIDEPREFIX;
        if (flags & DSS_PREFIXONLY)
            format |= DT_PREFIXONLY;
        if (flags & DSS_RIGHT)
            format |= DT_RIGHT;
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        DrawText(hdc, text, length, &r, format);
        SetBkMode(hdc, oldMode);
        return TRUE;
    }
    case DST_ICON: return DrawIconEx(hdc, x, y, reinterpret_cast<HICON>(lData), cx, cy, 0, nullptr, DI_NORMAL);
    case DST_BITMAP: {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, reinterpret_cast<HBITMAP>(lData));
        const BOOL done = old && BitBlt(hdc, x, y, cx, cy, mem, 0, 0, SRCCOPY);
        if (old)
            SelectObject(mem, old);
        DeleteDC(mem);
        return done;
    }
    case DST_COMPLEX: {
        if (!proc)
            return FALSE;
        POINT previous;
        OffsetViewportOrgEx(hdc, x, y, &previous);
        const BOOL done = proc(hdc, lData, wData, cx, cy);
        SetViewportOrgEx(hdc, previous.x, previous.y, nullptr);
        return done;
    }
    default: return FALSE;
    }
}

} // namespace

BOOL DrawState(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
               int cy, UINT uFlags)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        return FALSE;
    const UINT type = uFlags & 0x000F;
    if ((cx == 0 || cy == 0) && type != DST_COMPLEX) {
        const SIZE size = ItemSize(hdc, type, lData, wData);
        if (cx == 0)
            cx = size.cx;
        if (cy == 0)
            cy = size.cy;
    }
    if (cx <= 0 || cy <= 0)
        return type == DST_COMPLEX ? FALSE : TRUE;
    const UINT state = uFlags & (DSS_UNION | DSS_DISABLED | DSS_MONO);
    if (state == 0)
        return DrawItem(hdc, qfnCallBack, type, uFlags, lData, wData, x, y, cx, cy);

    // The item as a mask, drawn black on white.
    ItemMask mask(hdc, cx, cy);
    if (type == DST_TEXT || type == DST_PREFIXTEXT)
        SelectObject(mask.dc, GetCurrentObject(hdc, OBJ_FONT));
    if (type == DST_COMPLEX || type == DST_BITMAP || type == DST_ICON) {
        // Drawn in colour first, then every pixel not white is part of the item.
        HDC colorDC = CreateCompatibleDC(hdc);
        HBITMAP colorBitmap = CreateBitmap(cx, cy, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(colorDC, colorBitmap);
        RECT all{0, 0, cx, cy};
        FillRect(colorDC, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SelectObject(colorDC, GetCurrentObject(hdc, OBJ_FONT));
        DrawItem(colorDC, qfnCallBack, type, uFlags, lData, wData, 0, 0, cx, cy);
        SetBkColor(colorDC, RGB(255, 255, 255));
        BitBlt(mask.dc, 0, 0, cx, cy, colorDC, 0, 0, SRCCOPY);
        SelectObject(colorDC, old);
        DeleteObject(colorBitmap);
        DeleteDC(colorDC);
    } else {
        DrawItem(mask.dc, qfnCallBack, type, uFlags, lData, wData, 0, 0, cx, cy);
    }

    const QPoint at = dc->toDevice(x, y);
    if (state & DSS_DISABLED) {
        PaintSpansColor(*dc, mask.spans(at + QPoint(1, 1), false), GetSysColor(COLOR_3DHILIGHT), R2_COPYPEN);
        PaintSpansColor(*dc, mask.spans(at, false), GetSysColor(COLOR_3DSHADOW), R2_COPYPEN);
    } else if (state & DSS_UNION) {
        PaintSpansColor(*dc, mask.spans(at, true), BrushColorOf(*dc, hbrFore, dc->state.textColor), R2_COPYPEN);
    } else {
        PaintSpansColor(*dc, mask.spans(at, false), BrushColorOf(*dc, hbrFore, dc->state.textColor), R2_COPYPEN);
    }
    return TRUE;
}

BOOL GrayString(HDC hDC, HBRUSH hBrush, GRAYSTRINGPROC lpOutputFunc, LPARAM lpData, int nCount, int X, int Y,
                int nWidth, int nHeight)
{
    auto dc = LookupDC(hDC);
    if (!dc)
        return FALSE;
    const char* text = reinterpret_cast<const char*>(lpData);
    if (!lpOutputFunc && nCount == 0)
        nCount = int(std::strlen(text ? text : ""));
    if ((nWidth == 0 || nHeight == 0) && !lpOutputFunc) {
        SIZE size{0, 0};
        GetTextExtentPoint32(hDC, text, nCount, &size);
        if (nWidth == 0)
            nWidth = size.cx;
        if (nHeight == 0)
            nHeight = size.cy;
    }
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    ItemMask mask(hDC, nWidth, nHeight);
    SelectObject(mask.dc, GetCurrentObject(hDC, OBJ_FONT));
    BOOL done;
    if (lpOutputFunc)
        done = lpOutputFunc(mask.dc, lpData, nCount);
    else
        done = TextOut(mask.dc, 0, 0, text, nCount);
    if (!done)
        return FALSE;
    const COLORREF color = BrushColorOf(*dc, hBrush, dc->state.textColor);
    PaintSpansColor(*dc, mask.spans(dc->toDevice(X, Y), true), color, R2_COPYPEN);
    return TRUE;
}
