// Surfaces of top-level windows, flushing them to the display, and the
// composed desktop behind the screen DC.
#include "paint/Surfaces.h"

#include "core/Window.h"
#include "display/Display.h"
#include "gdi/Surface.h"
#include "metrics/Monitors.h"
#include "paint/Dc.h"
#include "win/Gdi.h"
#include "win/Layered.h"

#include <QPainter>

#include <cstring>
#include <memory>

namespace paint {

namespace {

struct DesktopImage {
    std::unique_ptr<gdi::Surface> surface;
    QImage snapshot;    // the desktop as last composed
    QImage background;  // what the screen DC drew where no window is
    QRect virtualScreen;
};

DesktopImage& Desk()
{
    static auto* d = new DesktopImage;
    return *d;
}

QRect VirtualScreen()
{
    RECT v = metrics::VirtualScreenRect();
    return QRect(v.left, v.top, v.right - v.left, v.bottom - v.top);
}

bool ShownOnDesktop(const core::Window* w)
{
    return w->top && w->top->surface && w->top->shownOnDisplay && !w->iconic();
}

QRect DesktopRectOf(const core::Window* w, const QRect& screen)
{
    RECT r = core::ScreenWindowRect(w);
    return QRect(r.left - screen.left(), r.top - screen.top(), r.right - r.left, r.bottom - r.top);
}

// Copies `source` to `target` at `at`, clipped to the target: rows of
// 32-bit pixels, the common case of composing opaque window surfaces.
void Blit(QImage& target, const QImage& source, QPoint at)
{
    if (target.depth() != 32 || source.depth() != 32) {
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(at, source);
        return;
    }
    QRect area = QRect(at, source.size()) & target.rect();
    if (area.isEmpty())
        return;
    size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* from = source.constScanLine(y - at.y()) + static_cast<size_t>(area.left() - at.x()) * 4;
        std::memcpy(target.scanLine(y) + static_cast<size_t>(area.left()) * 4, from, bytes);
    }
}

// Keeps `copy` equal to `image` without allocating anew each time.
void CopyInto(QImage& copy, const QImage& image)
{
    if (copy.size() != image.size() || copy.format() != image.format()) {
        copy = image.copy();
        return;
    }
    std::memcpy(copy.bits(), image.constBits(), static_cast<size_t>(image.sizeInBytes()));
}

void EnsureBackground(DesktopImage& d, const QRect& screen)
{
    if (d.background.size() != screen.size() || d.virtualScreen != screen) {
        d.virtualScreen = screen;
        d.background = QImage(screen.size(), QImage::Format_RGB32);
        COLORREF c = GetSysColor(COLOR_BACKGROUND);
        d.background.fill(qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
}

} // namespace

void AttachSurface(core::Window* top)
{
    if (!top->top)
        top->top = std::make_unique<core::TopLevel>();
    if (!top->top->surface)
        top->top->surface =
            std::make_unique<gdi::Surface>(QSize(std::max(1, top->width()), std::max(1, top->height())));
    display::Current().windowCreated(top);
}

void DetachSurface(core::Window* top)
{
    if (!top->top)
        return;
    display::Current().windowDestroyed(top);
    top->top.reset();
}

void ResizeSurface(core::Window* top)
{
    if (!top->top || !top->top->surface)
        return;
    QSize size(std::max(1, top->width()), std::max(1, top->height()));
    if (top->top->surface->size() != size)
        top->top->surface->resize(size, 0xffffffff);
}

gdi::Surface* SurfaceOf(core::Window* top)
{
    return top && top->top ? top->top->surface.get() : nullptr;
}

void MarkDirty(core::Window* top, const QRect& rect)
{
    if (top && top->top && top->top->surface && !rect.isEmpty())
        top->top->surface->markDirty(rect);
}

void FlushAll()
{
    if (DesktopDCsOutstanding())
        SettleDesktopDrawing();
    display::Backend& b = display::Current();
    bool onScreen = b.onScreen();
    for (core::Window* top : core::Desktop()->children) {
        if (!top->top || !top->top->surface)
            continue;
        if (top->ownDC)
            top->top->surface->markDirty(QRect(QPoint(0, 0), top->top->surface->size()));
        QRect dirty = top->top->surface->takeDirty();
        if (onScreen && !dirty.isEmpty() && top->top->shownOnDisplay)
            b.flush(top, dirty);
    }
}

// A layered window onto the desktop image: its colour key left out, the
// rest blended by its opacity (within its window region, if any).
static void ComposeLayered(QImage& image, const core::Window* w, QPoint at)
{
    QImage pixels = w->top->surface->image().convertToFormat(QImage::Format_ARGB32);
    if (w->layeredFlags & LWA_COLORKEY) {
        const QRgb key = qRgb(GetRValue(w->layeredKey), GetGValue(w->layeredKey), GetBValue(w->layeredKey));
        for (int y = 0; y < pixels.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
                    line[x] = 0;
        }
    }
    QPainter p(&image);
    if (w->hasShape)
        p.setClipRegion(w->shape.translated(at));
    if (w->layeredFlags & LWA_ALPHA)
        p.setOpacity(w->layeredAlpha / 255.0);
    p.drawImage(at, pixels);
}

gdi::Surface* ComposeDesktop()
{
    DesktopImage& d = Desk();
    QRect screen = VirtualScreen();
    if (d.surface && d.surface->size() == screen.size() && !d.snapshot.isNull() && DesktopDCsOutstanding())
        SettleDesktopDrawing();
    EnsureBackground(d, screen);
    if (!d.surface || d.surface->size() != screen.size())
        d.surface = std::make_unique<gdi::Surface>(screen.size());
    QImage& image = d.surface->image();
    Blit(image, d.background, QPoint(0, 0));
    auto& tops = core::Desktop()->children;
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        core::Window* w = *it;
        if (!ShownOnDesktop(w))
            continue;
        QRect r = DesktopRectOf(w, screen);
        if ((w->exStyle & WS_EX_LAYERED) && (w->layeredFlags & (LWA_ALPHA | LWA_COLORKEY))) {
            ComposeLayered(image, w, r.topLeft());
        } else if (w->hasShape) {
            QPainter p(&image);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.setClipRegion(w->shape.translated(r.topLeft()));
            p.drawImage(r.topLeft(), w->top->surface->image());
        } else {
            Blit(image, w->top->surface->image(), r.topLeft());
        }
    }
    CopyInto(d.snapshot, image);
    return d.surface.get();
}

void SettleDesktopDrawing()
{
    DesktopImage& d = Desk();
    if (!d.surface || d.snapshot.isNull())
        return;
    QImage& now = d.surface->image();
    if (now.size() != d.snapshot.size() || now.format() != d.snapshot.format())
        return;
    // Where did the screen DC draw? Rows first, then columns.
    int width = now.width();
    int height = now.height();
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(d.snapshot.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        for (int x = 0; x < width; ++x)
            if (a[x] != b[x]) {
                left = std::min(left, x);
                break;
            }
        for (int x = width - 1; x >= 0; --x)
            if (a[x] != b[x]) {
                right = std::max(right, x);
                break;
            }
    }
    if (top < 0)
        return;
    QRect changed(left, top, right - left + 1, bottom - top + 1);
    QRect screen = d.virtualScreen;
    // Each changed pixel goes to the window that shows there, the topmost
    // first; what no window covers goes to the desktop's background.
    QRegion covered;
    auto carry = [&](const QRegion& area, QImage& target, QPoint targetOrigin, core::Window* owner) {
        for (const QRect& r : area) {
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(now.constScanLine(y));
                const auto* b = reinterpret_cast<const QRgb*>(d.snapshot.constScanLine(y));
                int ty = y - targetOrigin.y();
                if (ty < 0 || ty >= target.height())
                    continue;
                auto* t = reinterpret_cast<QRgb*>(target.scanLine(ty));
                for (int x = r.left(); x <= r.right(); ++x) {
                    int tx = x - targetOrigin.x();
                    if (a[x] != b[x] && tx >= 0 && tx < target.width())
                        t[tx] = a[x] | 0xff000000u;
                }
            }
        }
        if (owner)
            MarkDirty(owner, area.boundingRect().translated(-targetOrigin));
    };
    for (core::Window* w : core::Desktop()->children) {
        if (!ShownOnDesktop(w))
            continue;
        QRect r = DesktopRectOf(w, screen);
        QRegion area = (QRegion(r & changed) - covered);
        if (!area.isEmpty())
            carry(area, w->top->surface->image(), r.topLeft(), w);
        covered |= QRegion(r);
    }
    QRegion rest = QRegion(changed) - covered;
    if (!rest.isEmpty())
        carry(rest, d.background, QPoint(0, 0), nullptr);
    CopyInto(d.snapshot, now);
}

void ResetDesktop()
{
    DesktopImage& d = Desk();
    d.surface.reset();
    d.snapshot = QImage();
    d.background = QImage();
    d.virtualScreen = QRect();
}

} // namespace paint
