// The seam between the window system and the drawing side.
//
// A Surface holds the pixels of one top-level window (or of the composed
// desktop). The window system allocates, resizes, composes and shows it; the
// drawing side draws into it through device contexts. A DC over a surface
// knows three things: the surface, where the window's (0,0) lies in it, and
// the region of the surface it may touch (the window's visible region, and
// during BeginPaint the update region too). Everything the DC draws is
// clipped to that region on top of the application's own clip region.
//
// Regions are HRGN objects of the drawing side over QRegion, so that the
// window system can keep invalid regions as QRegion and still hand out HRGNs
// (GetUpdateRgn, GetWindowRgn...).
#pragma once

#include "base/Types.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace gdi {

class Surface {
public:
    // Window pixels are opaque: RGB32 (0xffRRGGBB). The desktop may use
    // ARGB32_Premultiplied; drawing works on both.
    Surface() = default;
    explicit Surface(QSize size, QImage::Format format = QImage::Format_RGB32);

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }
    QSize size() const { return m_image.size(); }

    // Keeps the pixels that still fit (top-left anchored); new pixels are
    // filled with `fill`.
    void resize(QSize size, QRgb fill = 0xffffffff);

    // The part of the surface drawn since the last takeDirty(): the window
    // system flushes it to the screen or recomposes it.
    void markDirty(const QRect& surfaceRect);
    QRect takeDirty();
    QRect dirty() const { return m_dirty; }

private:
    QImage m_image;
    QRect m_dirty;
};

// -- DCs over a surface -------------------------------------------------------
// origin: where the DC's device (0,0) lies in the surface (the client or the
// window origin). visibleRegion: in surface coordinates, what may be drawn
// (NULL: the whole surface). The region is copied; the caller keeps its HRGN.
HDC CreateSurfaceDC(Surface* surface, POINT origin, HRGN visibleRegion);
HDC CreateSurfaceDC(Surface* surface, QPoint origin, const QRegion& visibleRegion);
// Frees a DC made by CreateSurfaceDC (DeleteDC does the same).
void ReleaseSurfaceDC(HDC hdc);

// Moves an existing surface DC (a class or own DC that outlives a resize):
// new surface, origin and visible region; the DC's own state is kept.
void SetSurfaceDCTarget(HDC hdc, Surface* surface, QPoint origin, const QRegion& visibleRegion);

// The system clip of a DC (surface coordinates), replaced as a whole. BeginPaint
// sets it to visible ∩ update; the application's clip region stays separate
// and is intersected with it, as on Windows.
void SetDCSystemClip(HDC hdc, const QRegion& surfaceRegion);
QRegion DCSystemClip(HDC hdc);

// Puts the DC back into its initial state (objects, colours, mapping, clip):
// what GetDC hands out for windows without CS_OWNDC.
void ResetDCState(HDC hdc);

// The window a DC draws for (WindowFromDC); NULL for memory and printer DCs.
void SetDCWindow(HDC hdc, HWND hwnd);
HWND DCWindow(HDC hdc);
// Where the DC's device (0,0) lies in its surface (GetDCOrgEx).
QPoint DCOrigin(HDC hdc);
Surface* DCSurface(HDC hdc);

// -- regions ------------------------------------------------------------------
// The QRegion behind a region handle; an empty region for a bad handle.
const QRegion& RegionOf(HRGN hrgn);
// A new region object holding `region`; the caller owns it (DeleteObject).
HRGN MakeRegion(const QRegion& region);
// Replaces the contents of an existing region object; FALSE for a bad handle.
BOOL SetRegion(HRGN hrgn, const QRegion& region);

// -- hooks the window system installs -------------------------------------------
// The composed desktop, for the screen DC (GetDC(NULL), CreateDC("DISPLAY")):
// the provider composes on demand and keeps ownership. Without a provider the
// screen DC draws into a desktop of its own (1280x1024).
void SetDesktopProvider(Surface* (*provider)());
Surface* DesktopSurface();

// Called after SetSysColors changed the colours: the window system sends
// WM_SYSCOLORCHANGE to every top-level window.
void SetSysColorChangeNotifier(void (*notify)());

// The logical resolution of the screen (LOGPIXELSX/Y), 96 unless set.
void SetScreenDpi(int dpi);
int ScreenDpi();

} // namespace gdi
