// A memory DC over a 32-bit bitmap, cleared to white: the drawing target of
// most tests here.
#pragma once

#include "win/Gdi.h"
#include "win/GdiTesting.h"

#include <string>

struct Canvas {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    int width, height;

    Canvas(int w, int h, int bpp = 32) : width(w), height(h)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(w, h, 1, bpp, nullptr);
        previous = SelectObject(dc, bitmap);
        clear(RGB(255, 255, 255));
    }
    ~Canvas()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void clear(COLORREF color)
    {
        HBRUSH brush = CreateSolidBrush(color);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    std::string picture(COLORREF ink = RGB(0, 0, 0)) const { return gditest::Picture(dc, RECT{0, 0, width, height}, ink); }
    std::string picture(const RECT& r, COLORREF ink = RGB(0, 0, 0)) const { return gditest::Picture(dc, r, ink); }
};

// Joins picture rows so that expectations can be written one row per line.
inline std::string Rows(std::initializer_list<const char*> rows)
{
    std::string out;
    for (const char* r : rows) {
        out += r;
        out += '\n';
    }
    return out;
}
