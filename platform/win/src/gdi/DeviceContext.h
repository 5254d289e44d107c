// The object behind an HDC: one class for every target (a window's surface,
// a memory bitmap, the desktop, a PDF printer), holding the drawing state that
// SaveDC/RestoreDC save, the mapping from logical to device units and the
// clip. Device coordinates have their (0,0) at the DC's origin: the window's
// client (or window) corner, the bitmap's corner, the page's printable corner.
#pragma once

#include "gdi/DrawObjects.h"
#include "gdi/ObjectTable.h"
#include "gdi/Raster.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace gdi {

class Bitmap;
class Font;
class Surface;
class PrintJob;

enum class DcKind {
    Surface, // a window's pixels (GetDC, GetWindowDC, BeginPaint)
    Memory,  // CreateCompatibleDC: draws into the selected bitmap
    Screen,  // the composed desktop
    Printer, // pages of a PDF document
    Info,    // CreateIC: answers questions, draws nothing
};

struct DcState {
    Selected<Pen> pen;
    Selected<Brush> brush;
    Selected<Font> font;
    Selected<Palette> palette;
    Selected<Bitmap> bitmap; // memory DCs

    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0x000000;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    int graphicsMode = GM_COMPATIBLE;
    UINT textAlign = 0;
    int charExtra = 0;
    int justifyExtra = 0;
    int justifyBreaks = 0;
    DWORD layout = 0;

    int mapMode = MM_TEXT;
    QPoint windowOrg, viewportOrg;
    QSize windowExt{1, 1}, viewportExt{1, 1};
    QPoint brushOrg;  // device units
    QPoint position;  // logical units (MoveToEx)

    std::optional<QRegion> clip; // device units; none: no clip region
};

class DeviceContext : public GdiObject {
public:
    using Handle = HDC;
    static bool matches(DWORD type) { return type == OBJ_DC || type == OBJ_MEMDC; }
    explicit DeviceContext(DcKind kind);
    ~DeviceContext() override;

    DcKind kind() const { return m_kind; }
    HDC hdc() const { return static_cast<HDC>(handle()); }

    DcState state;
    std::vector<DcState> saved;

    // Puts back the state of a fresh DC (stock objects, default attributes).
    void resetState();

    // -- target -------------------------------------------------------------------
    void setSurface(Surface* surface, QPoint origin, const QRegion& surfaceVisible);
    Surface* surface() const { return m_surface; }
    QPoint origin() const { return m_origin; }
    void setSystemClip(const QRegion& deviceRegion);
    const QRegion& systemClip() const { return m_systemClip; }
    HWND window = nullptr;
    std::unique_ptr<PrintJob> printJob;
    // Memory DCs made compatible with a printer report its resolution.
    int referenceDpi = 0;

    bool isVector() const { return m_kind == DcKind::Printer; }
    bool canDraw() const;
    bool isMonochrome() const;
    // The device's extent (the surface, bitmap or page) in device units.
    QRect deviceBounds() const;
    // Selecting a bitmap into a memory DC replaces the target.
    void bitmapChanged();

    // The pixels to draw into (null for vector and info DCs); call commit()
    // with what was touched, in device units, when done.
    QImage* beginRaster();
    void commit(const QRect& deviceTouched);
    // Where device (0,0) lies in the image from beginRaster().
    QPoint imageOffset() const;
    // The painter of the current printer page, or null.
    QPainter* vectorPainter() const;
    // OR-ed into every pixel written: window pixels stay opaque.
    uint32_t alphaBits() const { return m_kind == DcKind::Surface || m_kind == DcKind::Screen ? 0xFF000000u : 0u; }

    // -- colours --------------------------------------------------------------------
    // Palette-relative colours made plain RGB.
    COLORREF resolveColor(COLORREF color) const;
    // A colour as a pixel of this device (0x00RRGGBB; black or white for
    // monochrome targets).
    uint32_t devicePixel(COLORREF color) const;
    COLORREF penColor() const;
    COLORREF brushColor(const Brush& brush) const;

    // -- mapping ------------------------------------------------------------------------
    bool identityMapping() const;
    QPointF toDeviceF(double x, double y) const;
    QPoint toDevice(int x, int y) const;
    QPoint toDevice(const POINT& p) const { return toDevice(p.x, p.y); }
    QPoint toLogical(int x, int y) const;
    // A logical rectangle as device pixels (corners ordered, right/bottom exclusive).
    QRect toDeviceRect(int left, int top, int right, int bottom) const;
    QRect toLogicalRect(const QRect& device) const;
    double scaleX() const { return double(state.viewportExt.width()) / state.windowExt.width(); }
    double scaleY() const { return double(state.viewportExt.height()) / state.windowExt.height(); }
    int deviceLengthX(int logical) const;
    int deviceLengthY(int logical) const;
    void setMapMode(int mode);
    void adjustIsotropic();
    int logPixelsX() const;
    int logPixelsY() const;

    // -- clipping -------------------------------------------------------------------------
    // System clip ∩ clip region ∩ device bounds, in device units.
    const QRegion& effectiveClip();
    const raster::ClipBands& clipBands();
    void clipChanged() { m_clipValid = false; }

private:
    DcKind m_kind;
    Surface* m_surface = nullptr;
    QPoint m_origin;
    QRegion m_systemClip; // device units
    bool m_hasSystemClip = false;

    bool m_clipValid = false;
    QRegion m_effectiveClip;
    raster::ClipBands m_clipBands;
};

std::shared_ptr<DeviceContext> LookupDC(HDC hdc);

// The RGB value of a COLORREF as a 32-bit pixel (0x00RRGGBB), and back.
inline uint32_t RgbPixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF PixelColor(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }

// Starts the QGuiApplication that fonts and text need, when the program has
// none yet (through the window system's display start-up).
void EnsureGuiApplication();

} // namespace gdi
