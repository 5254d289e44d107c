// Pixels and screenshots for tests.
#include "win/Testing.h"

#include "core/Window.h"
#include "display/Display.h"
#include "gdi/Surface.h"
#include "metrics/Monitors.h"
#include "paint/Surfaces.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QWindow>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace win::testing {

namespace {

COLORREF ToColorRef(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

} // namespace

COLORREF screen_pixel(POINT screen)
{
    gdi::Surface* desk = paint::ComposeDesktop();
    RECT v = metrics::VirtualScreenRect();
    QPoint p(screen.x - v.left, screen.y - v.top);
    if (!desk || !desk->image().rect().contains(p))
        return CLR_INVALID;
    return ToColorRef(desk->image().pixel(p));
}

COLORREF window_pixel(HWND hwnd, POINT client)
{
    core::Window* w = core::FromHandle(hwnd, false);
    core::Window* top = w ? core::TopLevelOf(w) : nullptr;
    gdi::Surface* s = paint::SurfaceOf(top);
    if (!s)
        return CLR_INVALID;
    QPoint o = core::OffsetInTop(w);
    QPoint p(o.x() + w->client.left + client.x, o.y() + w->client.top + client.y);
    if (!s->image().rect().contains(p))
        return CLR_INVALID;
    return ToColorRef(s->image().pixel(p));
}

bool save_window_png(HWND hwnd, const std::string& path, bool clientOnly)
{
    core::Window* w = core::FromHandle(hwnd, false);
    core::Window* top = w ? core::TopLevelOf(w) : nullptr;
    gdi::Surface* s = paint::SurfaceOf(top);
    if (!s)
        return false;
    QPoint o = core::OffsetInTop(w);
    QRect r = clientOnly ? QRect(o.x() + w->client.left, o.y() + w->client.top, w->client.right - w->client.left,
                                 w->client.bottom - w->client.top)
                         : QRect(o.x(), o.y(), w->width(), w->height());
    r &= s->image().rect();
    if (r.isEmpty())
        return false;
    return s->image().copy(r).save(QString::fromStdString(path), "PNG");
}

bool save_screen_png(const std::string& path)
{
    if (display::Current().onScreen()) {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen && screen->grabWindow(0).save(QString::fromStdString(path), "PNG");
    }
    gdi::Surface* desk = paint::ComposeDesktop();
    return desk && desk->image().save(QString::fromStdString(path), "PNG");
}

bool input_method_caret(HWND top, RECT* screen)
{
    core::Window* w = core::FromHandle(top, false);
    if (!w || !w->top || !w->top->native || !screen || !display::Current().onScreen())
        return false;
    auto* native = static_cast<QWindow*>(w->top->native);
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
    QCoreApplication::sendEvent(native, &query);
    QRect local = query.value(Qt::ImCursorRectangle).toRect();
    if (!query.value(Qt::ImEnabled).toBool() || !local.isValid())
        return false;
    // Qt's measure (device-independent pixels) to device pixels.
    QPoint global = native->mapToGlobal(local.topLeft());
    QScreen* s = native->screen() ? native->screen() : QGuiApplication::primaryScreen();
    qreal ratio = s ? s->devicePixelRatio() : 1.0;
    QPoint origin = s ? s->geometry().topLeft() : QPoint();
    QPoint device = origin + (global - origin) * ratio;
    *screen = RECT{device.x(), device.y(), device.x() + qRound(local.width() * ratio),
                   device.y() + qRound(local.height() * ratio)};
    return true;
}

} // namespace win::testing
