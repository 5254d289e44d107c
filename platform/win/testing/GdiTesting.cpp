#include "win/GdiTesting.h"

#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/Printer.h"
#include "gdi/Surface.h"

namespace gditest {

struct TestSurface::Impl {
    gdi::Surface surface;
};

TestSurface::TestSurface(int width, int height, COLORREF fill) : d(new Impl{gdi::Surface(QSize(width, height))})
{
    d->surface.image().fill(0xFF000000u | gdi::RgbPixel(fill));
    d->surface.takeDirty();
}

TestSurface::~TestSurface() { delete d; }

HDC TestSurface::createDC(POINT origin, const RECT* visible)
{
    const QRegion region = visible ? QRegion(gdi::ToQRect(*visible)) : QRegion(d->surface.image().rect());
    return gdi::CreateSurfaceDC(&d->surface, QPoint(origin.x, origin.y), region);
}

void TestSurface::releaseDC(HDC hdc) { gdi::ReleaseSurfaceDC(hdc); }

COLORREF TestSurface::pixel(int x, int y) const
{
    if (!d->surface.image().rect().contains(x, y))
        return CLR_INVALID;
    return gdi::PixelColor(d->surface.image().pixel(x, y) & 0xFFFFFF);
}

RECT TestSurface::takeDirty() { return gdi::ToRECT(d->surface.takeDirty()); }

bool TestSurface::savePng(const char* path) const { return d->surface.image().save(QString::fromUtf8(path), "PNG"); }

std::string Picture(HDC hdc, const RECT& area, COLORREF ink) { return Picture(hdc, area, &ink, 1); }

std::string Picture(HDC hdc, const RECT& area, const COLORREF* inks, int count)
{
    static const char marks[] = "#ox+*=@%";
    auto dc = gdi::LookupDC(hdc);
    std::string out;
    if (!dc)
        return out;
    QImage* image = dc->beginRaster();
    const QPoint off = dc->imageOffset();
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            char c = '.';
            const QPoint q(x + off.x(), y + off.y());
            if (image && image->rect().contains(q)) {
                const COLORREF p = gdi::PixelColor(image->pixel(q) & 0xFFFFFF);
                for (int i = 0; i < count && i < int(sizeof(marks)) - 1; ++i)
                    if (p == (inks[i] & 0xFFFFFF)) {
                        c = marks[i];
                        break;
                    }
            } else {
                c = ' ';
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

bool SaveDCPng(HDC hdc, const char* path)
{
    auto dc = gdi::LookupDC(hdc);
    if (!dc)
        return false;
    QImage* image = dc->beginRaster();
    return image && image->convertToFormat(QImage::Format_RGB32).save(QString::fromUtf8(path), "PNG");
}

SpoolerCapture::SpoolerCapture()
{
    gdi::SetPrintSpooler([this](const gdi::PrintedDocument& doc) {
        m_jobs.push_back({doc.printerName.toStdString(), doc.path.toStdString(), doc.documentName.toStdString(),
                          doc.copies, doc.pages});
    });
}

SpoolerCapture::~SpoolerCapture() { gdi::SetPrintSpooler(nullptr); }

} // namespace gditest
