#include "gdi/DeviceContext.h"

#include "gdi/Bitmap.h"
#include "gdi/Font.h"
#include "gdi/Printer.h"
#include "gdi/StockObjects.h"
#include "gdi/Surface.h"

#include "display/Display.h"

#include <QCoreApplication>

#include <cmath>

namespace gdi {

DeviceContext::DeviceContext(DcKind kind)
    : GdiObject(kind == DcKind::Memory ? OBJ_MEMDC : OBJ_DC), m_kind(kind)
{
    resetState();
}

DeviceContext::~DeviceContext()
{
    if (state.bitmap && state.bitmap->selectedInto == this)
        state.bitmap->selectedInto = nullptr;
    for (DcState& s : saved)
        if (s.bitmap && s.bitmap->selectedInto == this)
            s.bitmap->selectedInto = nullptr;
}

void DeviceContext::resetState()
{
    Selected<Bitmap> bitmap = state.bitmap; // a reset keeps the target
    state = DcState();
    saved.clear();
    state.pen = std::static_pointer_cast<Pen>(StockObject(BLACK_PEN));
    state.brush = std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH));
    state.font = std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT));
    state.palette = std::static_pointer_cast<Palette>(StockObject(DEFAULT_PALETTE));
    if (m_kind == DcKind::Memory) {
        state.bitmap = bitmap ? bitmap : Selected<Bitmap>(StockBitmap());
        if (state.bitmap->selectedInto == nullptr && !state.bitmap->isStock())
            state.bitmap->selectedInto = this;
        bitmapChanged();
    }
    m_clipValid = false;
}

// -- target ----------------------------------------------------------------------------------

void DeviceContext::setSurface(Surface* surface, QPoint origin, const QRegion& surfaceVisible)
{
    m_surface = surface;
    m_origin = origin;
    setSystemClip(surfaceVisible.translated(-origin));
}

void DeviceContext::setSystemClip(const QRegion& deviceRegion)
{
    m_systemClip = deviceRegion;
    m_hasSystemClip = true;
    m_clipValid = false;
}

void DeviceContext::bitmapChanged()
{
    if (m_kind != DcKind::Memory)
        return;
    const QImage& image = state.bitmap->rawImage();
    setSystemClip(QRegion(0, 0, image.width(), image.height()));
}

bool DeviceContext::canDraw() const
{
    switch (m_kind) {
    case DcKind::Surface:
    case DcKind::Screen: return m_surface != nullptr;
    case DcKind::Memory: return true;
    case DcKind::Printer: return printJob && printJob->inPage();
    case DcKind::Info: return false;
    }
    return false;
}

bool DeviceContext::isMonochrome() const
{
    return m_kind == DcKind::Memory && state.bitmap && state.bitmap->isMonochrome();
}

QRect DeviceContext::deviceBounds() const
{
    switch (m_kind) {
    case DcKind::Surface:
    case DcKind::Screen:
        if (!m_surface)
            return QRect();
        return QRect(QPoint(0, 0), m_surface->size()).translated(-m_origin);
    case DcKind::Memory: {
        const QImage& image = state.bitmap->rawImage();
        return QRect(0, 0, image.width(), image.height());
    }
    case DcKind::Printer:
    case DcKind::Info:
        if (printJob)
            return QRect(QPoint(0, 0), printJob->pagePixels());
        return QRect();
    }
    return QRect();
}

QImage* DeviceContext::beginRaster()
{
    switch (m_kind) {
    case DcKind::Screen: {
        // The desktop is composed on demand: ask for it again each time.
        Surface* desktop = DesktopSurface();
        if (desktop != m_surface || QRect(QPoint(0, 0), desktop->size()) != m_systemClip.boundingRect())
            setSurface(desktop, QPoint(0, 0), QRegion(QRect(QPoint(0, 0), desktop->size())));
        return &m_surface->image();
    }
    case DcKind::Surface: return m_surface ? &m_surface->image() : nullptr;
    case DcKind::Memory: return &state.bitmap->image();
    default: return nullptr;
    }
}

QPoint DeviceContext::imageOffset() const
{
    return m_kind == DcKind::Memory ? QPoint(0, 0) : m_origin;
}

void DeviceContext::commit(const QRect& deviceTouched)
{
    if (deviceTouched.isEmpty())
        return;
    switch (m_kind) {
    case DcKind::Surface:
    case DcKind::Screen:
        if (m_surface)
            m_surface->markDirty(deviceTouched.translated(m_origin) & QRect(QPoint(0, 0), m_surface->size()));
        break;
    case DcKind::Memory: state.bitmap->commit(deviceTouched); break;
    default: break;
    }
}

QPainter* DeviceContext::vectorPainter() const { return printJob ? printJob->painter() : nullptr; }

// -- colours ----------------------------------------------------------------------------------

COLORREF DeviceContext::resolveColor(COLORREF color) const
{
    const DWORD flags = color >> 24;
    if (color == CLR_INVALID)
        return 0;
    if ((color & 0xFFFF0000u) == 0x10FF0000u) {
        // DIBINDEX: an entry of the selected DIB section's colour table.
        const UINT index = color & 0xFFFF;
        if (m_kind == DcKind::Memory && state.bitmap && state.bitmap->isDibSection()) {
            const auto& colors = state.bitmap->dib()->layout.colors;
            if (index < colors.size())
                return PixelColor(colors[index] & 0xFFFFFF);
        }
        return 0;
    }
    if (flags == 0x01) {
        const UINT index = color & 0xFFFF;
        const auto& entries = state.palette->entries;
        if (index < entries.size())
            return RGB(entries[index].peRed, entries[index].peGreen, entries[index].peBlue);
        return 0;
    }
    return color & 0x00FFFFFF;
}

uint32_t DeviceContext::devicePixel(COLORREF color) const
{
    const COLORREF rgb = resolveColor(color);
    if (isMonochrome()) {
        const int luminance = (GetRValue(rgb) * 30 + GetGValue(rgb) * 59 + GetBValue(rgb) * 11) / 100;
        return luminance >= 128 ? 0xFFFFFFu : 0u;
    }
    return RgbPixel(rgb);
}

COLORREF DeviceContext::penColor() const
{
    const Pen& pen = *state.pen;
    return pen.followsDcColor ? state.dcPenColor : pen.color;
}

COLORREF DeviceContext::brushColor(const Brush& brush) const
{
    if (brush.followsDcColor)
        return state.dcBrushColor;
    if (brush.sysColor >= 0)
        return GetSysColor(brush.sysColor);
    return brush.color;
}

// -- mapping ---------------------------------------------------------------------------------------

bool DeviceContext::identityMapping() const
{
    return state.windowExt == state.viewportExt && state.windowOrg == state.viewportOrg && state.windowExt == QSize(1, 1);
}

QPointF DeviceContext::toDeviceF(double x, double y) const
{
    const DcState& s = state;
    return QPointF((x - s.windowOrg.x()) * s.viewportExt.width() / s.windowExt.width() + s.viewportOrg.x(),
                   (y - s.windowOrg.y()) * s.viewportExt.height() / s.windowExt.height() + s.viewportOrg.y());
}

namespace {
int RoundToInt(double v)
{
    v = std::floor(v + 0.5);
    if (v > 0x3FFFFFFF)
        return 0x3FFFFFFF;
    if (v < -0x3FFFFFFF)
        return -0x3FFFFFFF;
    return int(v);
}
} // namespace

QPoint DeviceContext::toDevice(int x, int y) const
{
    if (state.mapMode == MM_TEXT)
        return QPoint(x - state.windowOrg.x() + state.viewportOrg.x(), y - state.windowOrg.y() + state.viewportOrg.y());
    const QPointF p = toDeviceF(x, y);
    return QPoint(RoundToInt(p.x()), RoundToInt(p.y()));
}

QPoint DeviceContext::toLogical(int x, int y) const
{
    const DcState& s = state;
    const double lx = double(x - s.viewportOrg.x()) * s.windowExt.width() / s.viewportExt.width() + s.windowOrg.x();
    const double ly = double(y - s.viewportOrg.y()) * s.windowExt.height() / s.viewportExt.height() + s.windowOrg.y();
    return QPoint(RoundToInt(lx), RoundToInt(ly));
}

QRect DeviceContext::toDeviceRect(int left, int top, int right, int bottom) const
{
    const QPoint a = toDevice(left, top), b = toDevice(right, bottom);
    return ToQRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

QRect DeviceContext::toLogicalRect(const QRect& device) const
{
    if (device.isEmpty())
        return QRect();
    const QPoint a = toLogical(device.left(), device.top());
    const QPoint b = toLogical(device.right() + 1, device.bottom() + 1);
    return ToQRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

int DeviceContext::deviceLengthX(int logical) const { return RoundToInt(std::abs(logical * scaleX())); }
int DeviceContext::deviceLengthY(int logical) const { return RoundToInt(std::abs(logical * scaleY())); }

int DeviceContext::logPixelsX() const
{
    if (printJob)
        return printJob->settings().dpi;
    return referenceDpi > 0 ? referenceDpi : ScreenDpi();
}

int DeviceContext::logPixelsY() const { return logPixelsX(); }

void DeviceContext::setMapMode(int mode)
{
    DcState& s = state;
    const int previous = s.mapMode;
    s.mapMode = mode;
    int unitsPerInch = 0;
    switch (mode) {
    case MM_TEXT:
        s.windowExt = QSize(1, 1);
        s.viewportExt = QSize(1, 1);
        return;
    case MM_LOMETRIC: unitsPerInch = 254; break;
    case MM_HIMETRIC: unitsPerInch = 2540; break;
    case MM_LOENGLISH: unitsPerInch = 100; break;
    case MM_HIENGLISH: unitsPerInch = 1000; break;
    case MM_TWIPS: unitsPerInch = 1440; break;
    case MM_ISOTROPIC:
        // Starts from the metric extents, then keeps its units square.
        unitsPerInch = 254;
        break;
    case MM_ANISOTROPIC:
        // Keeps the extents of the mode it leaves, as Windows does.
        if (previous == MM_TEXT) {
            s.windowExt = QSize(1, 1);
            s.viewportExt = QSize(1, 1);
        }
        return;
    }
    s.windowExt = QSize(unitsPerInch, unitsPerInch);
    s.viewportExt = QSize(logPixelsX(), -logPixelsY());
}

void DeviceContext::adjustIsotropic()
{
    DcState& s = state;
    if (s.mapMode != MM_ISOTROPIC)
        return;
    const double xs = double(s.viewportExt.width()) / s.windowExt.width();
    const double ys = double(s.viewportExt.height()) / s.windowExt.height();
    if (std::abs(xs) < std::abs(ys)) {
        const double v = (ys < 0 ? -1 : 1) * std::abs(xs) * s.windowExt.height();
        s.viewportExt.setHeight(v < 0 ? std::min(-1, RoundToInt(v)) : std::max(1, RoundToInt(v)));
    } else if (std::abs(ys) < std::abs(xs)) {
        const double v = (xs < 0 ? -1 : 1) * std::abs(ys) * s.windowExt.width();
        s.viewportExt.setWidth(v < 0 ? std::min(-1, RoundToInt(v)) : std::max(1, RoundToInt(v)));
    }
}

// -- clipping --------------------------------------------------------------------------------------

const QRegion& DeviceContext::effectiveClip()
{
    if (!m_clipValid) {
        QRegion clip = m_hasSystemClip ? (m_systemClip & deviceBounds()) : QRegion(deviceBounds());
        if (state.clip)
            clip &= *state.clip;
        m_effectiveClip = clip;
        m_clipBands = raster::ClipBands(clip);
        m_clipValid = true;
    }
    return m_effectiveClip;
}

const raster::ClipBands& DeviceContext::clipBands()
{
    effectiveClip();
    return m_clipBands;
}

std::shared_ptr<DeviceContext> LookupDC(HDC hdc) { return Lookup<DeviceContext>(hdc); }

void EnsureGuiApplication()
{
    // The window system decides between the screen and headless display, so
    // that a program that draws text before it opens a window starts the
    // same application it would have started.
    if (!QCoreApplication::instance())
        display::EnsureApplication();
}

} // namespace gdi
