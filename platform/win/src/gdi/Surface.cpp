#include "gdi/Surface.h"

#include "gdi/DeviceContext.h"

#include <QPainter>

namespace gdi {

Surface::Surface(QSize size, QImage::Format format) : m_image(size, format)
{
    m_image.fill(0xffffffff);
}

void Surface::resize(QSize size, QRgb fill)
{
    if (size == m_image.size())
        return;
    QImage next(size, m_image.isNull() ? QImage::Format_RGB32 : m_image.format());
    next.fill(fill);
    if (!m_image.isNull()) {
        QPainter p(&next);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(next);
    m_dirty = QRect(QPoint(0, 0), size);
}

void Surface::markDirty(const QRect& surfaceRect) { m_dirty |= surfaceRect; }

QRect Surface::takeDirty()
{
    QRect r = m_dirty;
    m_dirty = QRect();
    return r;
}

// -- DCs over surfaces -------------------------------------------------------------------------

HDC CreateSurfaceDC(Surface* surface, QPoint origin, const QRegion& visibleRegion)
{
    auto dc = std::make_shared<DeviceContext>(DcKind::Surface);
    dc->setSurface(surface, origin, visibleRegion);
    return static_cast<HDC>(AddObject(dc));
}

HDC CreateSurfaceDC(Surface* surface, POINT origin, HRGN visibleRegion)
{
    QRegion visible = visibleRegion ? RegionOf(visibleRegion)
                                    : QRegion(QRect(QPoint(0, 0), surface ? surface->size() : QSize()));
    return CreateSurfaceDC(surface, QPoint(origin.x, origin.y), visible);
}

void ReleaseSurfaceDC(HDC hdc)
{
    if (LookupDC(hdc))
        DeleteHandle(hdc);
}

void SetSurfaceDCTarget(HDC hdc, Surface* surface, QPoint origin, const QRegion& visibleRegion)
{
    if (auto dc = LookupDC(hdc))
        dc->setSurface(surface, origin, visibleRegion);
}

void SetDCSystemClip(HDC hdc, const QRegion& surfaceRegion)
{
    if (auto dc = LookupDC(hdc))
        dc->setSystemClip(surfaceRegion.translated(-dc->origin()));
}

QRegion DCSystemClip(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc ? dc->systemClip().translated(dc->origin()) : QRegion();
}

void ResetDCState(HDC hdc)
{
    if (auto dc = LookupDC(hdc))
        dc->resetState();
}

void SetDCWindow(HDC hdc, HWND hwnd)
{
    if (auto dc = LookupDC(hdc))
        dc->window = hwnd;
}

HWND DCWindow(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc ? dc->window : nullptr;
}

QPoint DCOrigin(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc ? dc->origin() : QPoint();
}

Surface* DCSurface(HDC hdc)
{
    auto dc = LookupDC(hdc);
    return dc ? dc->surface() : nullptr;
}

// -- hooks ---------------------------------------------------------------------------------------

namespace {
Surface* (*g_desktopProvider)() = nullptr;
int g_screenDpi = 96;
} // namespace

void SetDesktopProvider(Surface* (*provider)()) { g_desktopProvider = provider; }

Surface* DesktopSurface()
{
    if (g_desktopProvider)
        if (Surface* s = g_desktopProvider())
            return s;
    static Surface* own = new Surface(QSize(1280, 1024));
    return own;
}

void SetScreenDpi(int dpi) { g_screenDpi = dpi > 0 ? dpi : 96; }
int ScreenDpi() { return g_screenDpi; }

} // namespace gdi
