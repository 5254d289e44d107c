// Region objects and the region calls. A region is a QRegion of whole pixels;
// shapes are rasterised by the same rules as the drawing calls, so that
// FillRgn(CreateEllipticRgn(r)) covers what Ellipse(r) with a null pen does.
#include "gdi/DrawObjects.h"
#include "gdi/Raster.h"
#include "gdi/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gdi {

int RegionType(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRect ToQRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect ToQRect(const RECT& rect) { return ToQRect(rect.left, rect.top, rect.right, rect.bottom); }

RECT ToRECT(const QRect& rect)
{
    if (rect.isEmpty())
        return RECT{0, 0, 0, 0};
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

namespace {

HRGN NewRegion(const QRegion& region)
{
    return static_cast<HRGN>(AddObject(std::make_shared<Region>(region)));
}

// Windows orders the corners itself for the shape constructors.
QRect NormalizedBox(int x1, int y1, int x2, int y2)
{
    return ToQRect(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

QRegion Rounded(const QRect& box, double w, double h)
{
    raster::Spans spans;
    raster::RoundedFill(box, w, h, box, spans);
    return raster::ToRegion(spans);
}

QRegion Polygons(const POINT* pts, const INT* counts, int polyCount, int mode)
{
    std::vector<std::vector<QPointF>> polys;
    const POINT* p = pts;
    QRect limit;
    for (int i = 0; i < polyCount; ++i) {
        std::vector<QPointF> poly;
        for (int k = 0; k < counts[i]; ++k, ++p) {
            poly.push_back(QPointF(p->x, p->y));
            limit |= QRect(p->x, p->y, 1, 1);
        }
        polys.push_back(std::move(poly));
    }
    raster::Spans spans;
    raster::PolygonFill(polys, mode == WINDING ? raster::FillRule::Winding : raster::FillRule::Alternate, limit,
                        spans);
    return raster::ToRegion(spans);
}

} // namespace

const QRegion& RegionOf(HRGN hrgn)
{
    static const QRegion empty;
    auto region = Lookup<Region>(hrgn);
    return region ? region->region : empty;
}

HRGN MakeRegion(const QRegion& region) { return NewRegion(region); }

BOOL SetRegion(HRGN hrgn, const QRegion& region)
{
    auto r = Lookup<Region>(hrgn);
    if (!r)
        return FALSE;
    r->region = region;
    return TRUE;
}

} // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) { return NewRegion(QRegion(NormalizedBox(x1, y1, x2, y2))); }

HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    if (!lprect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    return NewRegion(Rounded(NormalizedBox(x1, y1, x2, y2), w, h));
}

HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    const QRect box = NormalizedBox(x1, y1, x2, y2);
    return NewRegion(Rounded(box, box.width(), box.height()));
}

HRGN CreateEllipticRgnIndirect(const RECT* lprect)
{
    if (!lprect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    if (!pptl || cPoint < 0 || (iMode != ALTERNATE && iMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    INT count = cPoint;
    return NewRegion(Polygons(pptl, &count, 1, iMode));
}

HRGN CreatePolyPolygonRgn(const POINT* pptl, const INT* pc, int cPoly, int iMode)
{
    if (!pptl || !pc || cPoly < 0 || (iMode != ALTERNATE && iMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    for (int i = 0; i < cPoly; ++i)
        if (pc[i] < 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    return NewRegion(Polygons(pptl, pc, cPoly, iMode));
}

HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData)
{
    if (!lpData || lpData->rdh.iType != RDH_RECTANGLES || nCount < sizeof(RGNDATAHEADER)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const DWORD rects = lpData->rdh.nCount;
    if (sizeof(RGNDATAHEADER) + uint64_t(rects) * sizeof(RECT) > nCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    int dx = 0, dy = 0;
    if (lpx) {
        dx = int(std::lround(lpx->eDx));
        dy = int(std::lround(lpx->eDy));
    }
    QRegion region;
    for (DWORD i = 0; i < rects; ++i) {
        RECT r;
        std::memcpy(&r, lpData->Buffer + i * sizeof(RECT), sizeof(RECT));
        region += ToQRect(r).translated(dx, dy);
    }
    return NewRegion(region);
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    auto dst = Lookup<Region>(hrgnDst);
    auto a = Lookup<Region>(hrgnSrc1);
    auto b = iMode == RGN_COPY ? a : Lookup<Region>(hrgnSrc2);
    if (!dst || !a || !b || iMode < RGN_AND || iMode > RGN_COPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return ERROR;
    }
    QRegion result;
    switch (iMode) {
    case RGN_AND: result = a->region & b->region; break;
    case RGN_OR: result = a->region | b->region; break;
    case RGN_XOR: result = a->region ^ b->region; break;
    case RGN_DIFF: result = a->region - b->region; break;
    default: result = a->region; break;
    }
    dst->region = result;
    return RegionType(result);
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    auto r = Lookup<Region>(hrgn);
    if (!r)
        return ERROR;
    r->region.translate(x, y);
    return RegionType(r->region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    auto r = Lookup<Region>(hrgn);
    return r && r->region.contains(QPoint(x, y));
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect)
{
    auto r = Lookup<Region>(hrgn);
    if (!r || !lprect)
        return FALSE;
    // Windows accepts the corners in either order here.
    const QRect rect = NormalizedBox(lprect->left, lprect->top, lprect->right, lprect->bottom);
    return !rect.isEmpty() && r->region.intersects(rect);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    auto r = Lookup<Region>(hrgn);
    if (!r || !lprc)
        return ERROR;
    *lprc = ToRECT(r->region.boundingRect());
    return RegionType(r->region);
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    auto a = Lookup<Region>(hrgn1);
    auto b = Lookup<Region>(hrgn2);
    if (!a || !b)
        return ERROR;
    // Compared as point sets: two band lists may describe the same pixels.
    return (a->region ^ b->region).isEmpty();
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    auto r = Lookup<Region>(hrgn);
    if (!r)
        return FALSE;
    r->region = QRegion(NormalizedBox(left, top, right, bottom));
    return TRUE;
}

DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData)
{
    auto r = Lookup<Region>(hrgn);
    if (!r)
        return 0;
    const DWORD rects = DWORD(r->region.rectCount());
    const DWORD needed = DWORD(sizeof(RGNDATAHEADER) + rects * sizeof(RECT));
    if (!lpRgnData)
        return needed;
    if (nCount < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    lpRgnData->rdh.dwSize = sizeof(RGNDATAHEADER);
    lpRgnData->rdh.iType = RDH_RECTANGLES;
    lpRgnData->rdh.nCount = rects;
    lpRgnData->rdh.nRgnSize = rects * sizeof(RECT);
    lpRgnData->rdh.rcBound = ToRECT(r->region.boundingRect());
    DWORD i = 0;
    for (const QRect& q : r->region) {
        const RECT rc = ToRECT(q);
        std::memcpy(lpRgnData->Buffer + (i++) * sizeof(RECT), &rc, sizeof(RECT));
    }
    return needed;
}
