// Palettes on a true-colour display: they hold entries for PALETTEINDEX
// colours, DIB_PAL_COLORS tables and nearest-colour questions; realising one
// maps nothing.
#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"

#include <climits>

namespace gdi {

const std::vector<PALETTEENTRY>& DefaultPaletteEntries()
{
    static const std::vector<PALETTEENTRY> entries = {
        {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
        {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
        {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
        {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
        {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
    };
    return entries;
}

UINT Palette::nearestIndex(COLORREF color) const
{
    UINT best = CLR_INVALID;
    long bestDistance = LONG_MAX;
    for (UINT i = 0; i < entries.size(); ++i) {
        const long dr = long(entries[i].peRed) - GetRValue(color);
        const long dg = long(entries[i].peGreen) - GetGValue(color);
        const long db = long(entries[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace gdi

using namespace gdi;

HPALETTE CreatePalette(const LOGPALETTE* plpal)
{
    if (!plpal || plpal->palNumEntries == 0 || plpal->palVersion != 0x300) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto palette = std::make_shared<Palette>();
    palette->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
    return static_cast<HPALETTE>(AddObject(palette));
}

HPALETTE CreateHalftonePalette(HDC hdc)
{
    auto palette = std::make_shared<Palette>();
    const auto& statics = DefaultPaletteEntries();
    palette->entries.assign(statics.begin(), statics.begin() + 10);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette->entries.push_back({BYTE(r * 51), BYTE(g * 51), BYTE(b * 51), 0});
    for (int i = 1; palette->entries.size() < 246; ++i) {
        const BYTE v = BYTE(i * 255 / 21);
        palette->entries.push_back({v, v, v, 0});
    }
    palette->entries.insert(palette->entries.end(), statics.begin() + 10, statics.end());
    return static_cast<HPALETTE>(AddObject(palette));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd)
{
    auto dc = LookupDC(hdc);
    auto palette = Lookup<Palette>(hPal);
    if (!dc || !palette) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HPALETTE previous = HandleOf(dc->state.palette.shared());
    dc->state.palette = palette;
    return previous;
}

UINT RealizePalette(HDC hdc)
{
    if (!LookupDC(hdc))
        return GDI_ERROR;
    return 0;
}

UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries)
{
    auto palette = Lookup<Palette>(hpal);
    if (!palette)
        return 0;
    const UINT size = UINT(palette->entries.size());
    if (!pPalEntries)
        return size;
    if (iStart >= size)
        return 0;
    const UINT n = std::min(cEntries, size - iStart);
    for (UINT i = 0; i < n; ++i)
        pPalEntries[i] = palette->entries[iStart + i];
    return n;
}

UINT SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* pPalEntries)
{
    auto palette = Lookup<Palette>(hpal);
    if (!palette || !pPalEntries || palette->isStock())
        return 0;
    const UINT size = UINT(palette->entries.size());
    if (iStart >= size)
        return 0;
    const UINT n = std::min(cEntries, size - iStart);
    for (UINT i = 0; i < n; ++i)
        palette->entries[iStart + i] = pPalEntries[i];
    return n;
}

BOOL ResizePalette(HPALETTE hpal, UINT n)
{
    auto palette = Lookup<Palette>(hpal);
    if (!palette || n == 0 || palette->isStock())
        return FALSE;
    palette->entries.resize(n, PALETTEENTRY{0, 0, 0, 0});
    return TRUE;
}

BOOL AnimatePalette(HPALETTE hPal, UINT iStartIndex, UINT cEntries, const PALETTEENTRY* ppe)
{
    auto palette = Lookup<Palette>(hPal);
    if (!palette || !ppe)
        return FALSE;
    // Only PC_RESERVED entries may change; nothing on screen follows.
    for (UINT i = 0; i < cEntries && iStartIndex + i < palette->entries.size(); ++i)
        if (palette->entries[iStartIndex + i].peFlags & PC_RESERVED)
            palette->entries[iStartIndex + i] = ppe[i];
    return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE h, COLORREF color)
{
    auto palette = Lookup<Palette>(h);
    if (!palette)
        return CLR_INVALID;
    return palette->nearestIndex(color & 0xFFFFFF);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    auto dc = LookupDC(hdc);
    if (!dc)
        return CLR_INVALID;
    const COLORREF rgb = dc->resolveColor(color);
    if (dc->isMonochrome())
        return PixelColor(dc->devicePixel(rgb));
    if (dc->kind() == DcKind::Memory && dc->state.bitmap && dc->state.bitmap->isDibSection()) {
        // A paletted or 16-bit DIB section can only hold some colours.
        const DibLayout& layout = dc->state.bitmap->dib()->layout;
        if (layout.isPaletted() && !layout.colors.empty())
            return PixelColor(layout.colors[NearestColorIndex(layout.colors, RgbPixel(rgb) | 0xFF000000u)] & 0xFFFFFF);
        if (layout.bpp == 16) {
            DibLayout single = layout;
            single.width = 1;
            single.height = 1;
            single.topDown = true;
            single.stride = 4;
            QImage one(1, 1, QImage::Format_RGB32);
            one.setPixel(0, 0, RgbPixel(rgb));
            uint8_t bits[4] = {};
            EncodeDibRows(single, one, bits, 0, 1);
            DecodeDibRows(single, bits, 0, 1, one);
            return PixelColor(one.pixel(0, 0) & 0xFFFFFF);
        }
    }
    return rgb;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries)
{
    // A true-colour device has no system palette.
    return 0;
}

UINT GetSystemPaletteUse(HDC hdc) { return SYSPAL_STATIC; }
UINT SetSystemPaletteUse(HDC hdc, UINT use) { return SYSPAL_STATIC; }
BOOL UpdateColors(HDC hdc) { return LookupDC(hdc) != nullptr; }
