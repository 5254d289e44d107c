// Pens and brushes.
#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/DibFormat.h"
#include "gdi/DrawObjects.h"

#include <cstdlib>
#include <cstring>

using namespace gdi;

namespace {

template <class T>
typename T::Handle Register(std::shared_ptr<T> object)
{
    return static_cast<typename T::Handle>(AddObject(std::move(object)));
}

} // namespace

HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    int kind = iStyle & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int width = std::abs(cWidth);
    // Styled lines are one pixel wide; wider ones come out solid.
    if (width > 1 && kind >= PS_DASH && kind <= PS_DASHDOTDOT)
        kind = PS_SOLID;
    auto pen = std::make_shared<Pen>(false);
    pen->style = DWORD(kind);
    pen->width = width;
    pen->color = color;
    return Register(pen);
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    if (!plpen) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreatePen(int(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HPEN ExtCreatePen(DWORD iPenStyle, DWORD cWidth, const LOGBRUSH* plbrush, DWORD cStyle, const DWORD* pstyle)
{
    if (!plbrush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const DWORD kind = iPenStyle & PS_STYLE_MASK;
    const bool geometric = (iPenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (kind > PS_ALTERNATE || (kind == PS_USERSTYLE && (cStyle == 0 || cStyle > 16 || !pstyle)) ||
        (kind != PS_USERSTYLE && cStyle != 0) || (!geometric && cWidth != 1) ||
        (kind == PS_ALTERNATE && geometric)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto pen = std::make_shared<Pen>(true);
    pen->style = iPenStyle;
    pen->width = int(cWidth);
    pen->brush = *plbrush;
    pen->color = plbrush->lbStyle == BS_SOLID || plbrush->lbStyle == BS_HATCHED ? plbrush->lbColor : 0;
    if (kind == PS_USERSTYLE)
        pen->userStyle.assign(pstyle, pstyle + cStyle);
    return Register(pen);
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto brush = std::make_shared<Brush>();
    brush->color = color;
    return Register(brush);
}

HBRUSH CreateHatchBrush(int iHatch, COLORREF color)
{
    if (iHatch < HS_HORIZONTAL || iHatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto brush = std::make_shared<Brush>();
    brush->style = BS_HATCHED;
    brush->color = color;
    brush->hatch = ULONG_PTR(iHatch);
    return Register(brush);
}

HBRUSH CreatePatternBrush(HBITMAP hbm)
{
    auto bitmap = Lookup<Bitmap>(hbm);
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    auto brush = std::make_shared<Brush>();
    brush->style = BS_PATTERN;
    brush->pattern = bitmap->image().copy();
    brush->monoPattern = bitmap->isMonochrome();
    brush->patternBitmap = hbm;
    brush->hatch = reinterpret_cast<ULONG_PTR>(hbm);
    return Register(brush);
}

HBRUSH CreateDIBPatternBrushPt(const void* lpPackedDIB, UINT iUsage)
{
    DibLayout layout;
    if (!lpPackedDIB || !ParseDibHeader(lpPackedDIB, iUsage, nullptr, layout)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* bytes = static_cast<const uint8_t*>(lpPackedDIB);
    QImage tile;
    if (!DecodeDib(layout, bytes + layout.headerSize, layout.imageSize(), tile)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto brush = std::make_shared<Brush>();
    brush->style = BS_DIBPATTERN;
    brush->pattern = tile;
    brush->packedDib.assign(bytes, bytes + layout.headerSize + layout.imageSize());
    brush->hatch = reinterpret_cast<ULONG_PTR>(brush->packedDib.data());
    brush->color = iUsage;
    return Register(brush);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    if (!plbrush) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (plbrush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(plbrush->lbColor);
    case BS_NULL: {
        auto brush = std::make_shared<Brush>();
        brush->style = BS_NULL;
        return Register(brush);
    }
    case BS_HATCHED: return CreateHatchBrush(int(plbrush->lbHatch), plbrush->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(plbrush->lbHatch));
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8:
        return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(plbrush->lbHatch), plbrush->lbColor);
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}
