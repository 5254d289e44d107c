// Test helpers for the drawing side: a window-like surface without the
// window system, and pixel probes that show a DC's pixels as text, so that
// an expectation reads like the picture it checks.
#pragma once

#include "win/Gdi.h"

#include <string>
#include <vector>

namespace gditest {

// The pixels of a pretend top-level window, and DCs over them.
class TestSurface {
public:
    TestSurface(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~TestSurface();
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    // A DC whose device (0,0) lies at `origin`; it may draw only inside
    // `visible` (surface coordinates; NULL: everywhere). Free with ReleaseSurfaceDC.
    HDC createDC(POINT origin = POINT{0, 0}, const RECT* visible = nullptr);
    void releaseDC(HDC hdc);
    COLORREF pixel(int x, int y) const;
    // The surface rectangle drawn since the last call.
    RECT takeDirty();
    bool savePng(const char* path) const;

private:
    struct Impl;
    Impl* d;
};

// One character per pixel of `area` (device units of a raster DC), one line
// per row ending in '\n': '#' where the pixel is `ink`, '.' elsewhere.
std::string Picture(HDC hdc, const RECT& area, COLORREF ink);
// The same with a character per colour: the first colour of `inks` is '#',
// then 'o', 'x', '+', '*'...; others are '.'.
std::string Picture(HDC hdc, const RECT& area, const COLORREF* inks, int count);
// Saves what a memory or surface DC shows as a PNG file.
bool SaveDCPng(HDC hdc, const char* path);

// A finished printer job, as the system spooler would get it.
struct PrintedJob {
    std::string printer;
    std::string path; // the PDF file
    std::string document;
    int copies = 1;
    int pages = 0;
};

// Stands in for the spooler while it lives: printer DCs hand their finished
// documents here instead.
class SpoolerCapture {
public:
    SpoolerCapture();
    ~SpoolerCapture();
    SpoolerCapture(const SpoolerCapture&) = delete;
    SpoolerCapture& operator=(const SpoolerCapture&) = delete;
    const std::vector<PrintedJob>& jobs() const { return m_jobs; }

private:
    std::vector<PrintedJob> m_jobs;
};

} // namespace gditest
