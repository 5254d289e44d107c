// The small drawing objects: pens, brushes, palettes and regions.
#pragma once

#include "gdi/ObjectTable.h"
#include "win/Gdi.h"

#include <QImage>
#include <QRegion>

#include <vector>

namespace gdi {

class Bitmap;

class Pen : public GdiObject {
public:
    using Handle = HPEN;
    static bool matches(DWORD type) { return type == OBJ_PEN || type == OBJ_EXTPEN; }
    explicit Pen(bool extended) : GdiObject(extended ? OBJ_EXTPEN : OBJ_PEN) {}

    DWORD style = PS_SOLID;   // the whole style word: PS_ kind, caps, joins, type
    int width = 1;            // logical units; 0 is one pixel
    COLORREF color = 0;
    bool followsDcColor = false; // the DC_PEN stock pen
    LOGBRUSH brush{};            // extended pens
    std::vector<DWORD> userStyle;

    int kind() const { return int(style & PS_STYLE_MASK); }
    bool isNull() const { return kind() == PS_NULL; }
    bool isGeometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
};

class Brush : public GdiObject {
public:
    using Handle = HBRUSH;
    static constexpr DWORD kType = OBJ_BRUSH;
    static bool matches(DWORD type) { return type == kType; }
    Brush() : GdiObject(OBJ_BRUSH) {}

    UINT style = BS_SOLID;
    COLORREF color = 0;
    ULONG_PTR hatch = 0;
    int sysColor = -1;           // a GetSysColorBrush brush: follows that colour
    bool followsDcColor = false; // the DC_BRUSH stock brush
    // Pattern brushes: the tile. A monochrome tile draws its 0 pixels in the
    // DC's text colour and its 1 pixels in the background colour.
    QImage pattern; // RGB32
    bool monoPattern = false;
    HBITMAP patternBitmap = nullptr; // what GetObject reports
    std::vector<BYTE> packedDib;     // DIB pattern brushes: what GetObject reports

    bool isNull() const { return style == BS_NULL; }
};

class Palette : public GdiObject {
public:
    using Handle = HPALETTE;
    static constexpr DWORD kType = OBJ_PAL;
    static bool matches(DWORD type) { return type == kType; }
    Palette() : GdiObject(OBJ_PAL) {}

    std::vector<PALETTEENTRY> entries;
    UINT nearestIndex(COLORREF color) const;
};

class Region : public GdiObject {
public:
    using Handle = HRGN;
    static constexpr DWORD kType = OBJ_REGION;
    static bool matches(DWORD type) { return type == kType; }
    Region() : GdiObject(OBJ_REGION) {}
    explicit Region(const QRegion& r) : GdiObject(OBJ_REGION), region(r) {}

    QRegion region;
};

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionType(const QRegion& region);
// A RECT as a QRect; empty (not inverted) when right <= left or bottom <= top.
QRect ToQRect(const RECT& rect);
QRect ToQRect(int left, int top, int right, int bottom);
RECT ToRECT(const QRect& rect);

// The default palette: the twenty static colours.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries();

} // namespace gdi
