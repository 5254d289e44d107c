// DrawEdge and DrawFocusRect in the classic look.
//
// An edge is up to two one-pixel rings, outer then inner. Each ring draws its
// top and left lines in the "light" colour, then its bottom and right lines
// in the "dark" colour over them, so that the top-right and bottom-left
// corner pixels belong to the dark side, as on Windows.
#include "gdi/DeviceContext.h"
#include "gdi/Fill.h"
#include "gdi/SpanPainter.h"
#include "gdi/UiDraw.h"
#include "gdi/VectorPaint.h"

using namespace gdi;

namespace gdi {

void FillColor(DeviceContext& dc, const QRect& rect, COLORREF color) { FillDeviceColor(dc, rect, color); }

void PaintSpansColor(DeviceContext& dc, const raster::Spans& spans, COLORREF color, int rop2)
{
    if (spans.empty())
        return;
    if (dc.isVector()) {
        QPainter* p = BeginVector(dc);
        if (!p)
            return;
        p->setRenderHint(QPainter::Antialiasing, false);
        const QColor c = VectorColor(dc, color);
        for (const raster::Span& s : spans)
            p->fillRect(QRect(s.x0, s.y, s.x1 - s.x0, 1), c);
        EndVector(p);
        return;
    }
    RasterDraw draw(dc);
    if (draw)
        draw.paint(spans, ColorInk(dc, color, rop2));
}

QRect EdgeRing(DeviceContext& dc, QRect r, COLORREF light, COLORREF dark, UINT sides)
{
    if (r.isEmpty())
        return r;
    if (sides & BF_TOP)
        FillColor(dc, QRect(r.left(), r.top(), r.width(), 1), light);
    if (sides & BF_LEFT)
        FillColor(dc, QRect(r.left(), r.top(), 1, r.height()), light);
    if (sides & BF_BOTTOM)
        FillColor(dc, QRect(r.left(), r.bottom(), r.width(), 1), dark);
    if (sides & BF_RIGHT)
        FillColor(dc, QRect(r.right(), r.top(), 1, r.height()), dark);
    return r.adjusted((sides & BF_LEFT) ? 1 : 0, (sides & BF_TOP) ? 1 : 0, (sides & BF_RIGHT) ? -1 : 0,
                      (sides & BF_BOTTOM) ? -1 : 0);
}

} // namespace gdi

namespace {

struct EdgeColors {
    bool outer = false, inner = false;
    COLORREF outerLight = 0, outerDark = 0, innerLight = 0, innerDark = 0;
};

EdgeColors ColorsFor(UINT edge, UINT flags)
{
    EdgeColors c;
    const bool soft = flags & BF_SOFT;
    if (edge & BDR_RAISEDOUTER) {
        c.outer = true;
        c.outerLight = GetSysColor(soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT);
        c.outerDark = GetSysColor(COLOR_3DDKSHADOW);
    } else if (edge & BDR_SUNKENOUTER) {
        c.outer = true;
        c.outerLight = GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW);
        c.outerDark = GetSysColor(COLOR_3DHILIGHT);
    }
    if (edge & BDR_RAISEDINNER) {
        c.inner = true;
        c.innerLight = GetSysColor(soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT);
        c.innerDark = GetSysColor(COLOR_3DSHADOW);
    } else if (edge & BDR_SUNKENINNER) {
        c.inner = true;
        c.innerLight = GetSysColor(soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW);
        c.innerDark = GetSysColor(COLOR_3DLIGHT);
    }
    if (flags & BF_MONO) {
        c.outerLight = c.outerDark = GetSysColor(COLOR_WINDOWFRAME);
        c.innerLight = c.innerDark = GetSysColor(COLOR_WINDOW);
    } else if (flags & BF_FLAT) {
        c.outerLight = c.outerDark = GetSysColor(COLOR_3DSHADOW);
        c.innerLight = c.innerDark = GetSysColor(COLOR_3DFACE);
    }
    return c;
}

// A diagonal edge: lines from one corner of the rectangle to the other, the
// end named by the flags; BF_MIDDLE fills the triangle below or left of it.
BOOL DiagonalEdge(DeviceContext& dc, QRect r, UINT edge, UINT flags, LPRECT qrc)
{
    const EdgeColors c = ColorsFor(edge, flags);
    const UINT ends = flags & BF_RECT;
    QPoint from, to;
    switch (ends) {
    case BF_DIAGONAL_ENDTOPRIGHT & BF_RECT: from = r.bottomLeft(); to = r.topRight(); break;
    case BF_DIAGONAL_ENDTOPLEFT & BF_RECT: from = r.bottomRight(); to = r.topLeft(); break;
    case BF_DIAGONAL_ENDBOTTOMLEFT & BF_RECT: from = r.topRight(); to = r.bottomLeft(); break;
    default: from = r.topLeft(); to = r.bottomRight(); break;
    }
    // Lines running up to the right show their light side; the others their dark side.
    const bool rising = (to.y() < from.y()) == (to.x() > from.x());
    raster::PixelSpans outer, inner;
    raster::LinePixels(from, to, QRect(-100000, -100000, 200000, 200000), [&](int x, int y, int) { outer.add(x, y); });
    const QPoint shift(rising ? 0 : -1, rising ? 1 : 0);
    raster::LinePixels(from + shift, to + shift, r, [&](int x, int y, int) { inner.add(x, y); });
    if (flags & BF_MIDDLE) {
        raster::Spans tri;
        std::vector<QPointF> poly{QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5),
                                  rising ? QPointF(r.right() + 1, r.bottom() + 1) : QPointF(r.left(), r.bottom() + 1)};
        raster::PolygonFill({poly}, raster::FillRule::Winding, r, tri);
        PaintSpansColor(dc, tri, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE), R2_COPYPEN);
    }
    if (c.outer)
        PaintSpansColor(dc, outer.take(), rising ? c.outerLight : c.outerDark, R2_COPYPEN);
    if (c.inner)
        PaintSpansColor(dc, inner.take(), rising ? c.innerLight : c.innerDark, R2_COPYPEN);
    if (qrc && (flags & BF_ADJUST)) {
        const int d = (c.outer ? 1 : 0) + (c.inner ? 1 : 0);
        qrc->left += d;
        qrc->top += d;
        qrc->right -= d;
        qrc->bottom -= d;
    }
    return TRUE;
}

} // namespace

namespace gdi {

QRect DrawEdgeDevice(DeviceContext& dc, const QRect& rect, UINT edge, UINT flags)
{
    const EdgeColors c = ColorsFor(edge, flags);
    const UINT sides = flags & BF_RECT;
    QRect r = rect;
    if (c.outer)
        r = EdgeRing(dc, r, c.outerLight, c.outerDark, sides);
    if (c.inner)
        r = EdgeRing(dc, r, c.innerLight, c.innerDark, sides);
    if ((flags & BF_MIDDLE) && !r.isEmpty())
        FillColor(dc, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    return r;
}

} // namespace gdi

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    auto dc = LookupDC(hdc);
    if (!dc || !qrc)
        return FALSE;
    const QRect r = dc->toDeviceRect(qrc->left, qrc->top, qrc->right, qrc->bottom);
    if (grfFlags & BF_DIAGONAL)
        return DiagonalEdge(*dc, r, edge, grfFlags, qrc);
    const QRect inside = DrawEdgeDevice(*dc, r, edge, grfFlags);
    if (grfFlags & BF_ADJUST) {
        const int dl = inside.left() - r.left(), dt = inside.top() - r.top();
        const int dr = r.right() - inside.right(), db = r.bottom() - inside.bottom();
        qrc->left += ToLogicalDelta(*dc, dl, true);
        qrc->top += ToLogicalDelta(*dc, dt, false);
        qrc->right -= ToLogicalDelta(*dc, dr, true);
        qrc->bottom -= ToLogicalDelta(*dc, db, false);
    }
    return TRUE;
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc)
{
    auto dc = LookupDC(hDC);
    if (!dc || !lprc)
        return FALSE;
    const QRect r = dc->toDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom);
    if (r.isEmpty())
        return TRUE;
    // Every other pixel of the border, by the parity of x + y, so that the
    // dots line up around the corners; each pixel is inverted once.
    raster::PixelSpans dots;
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            dots.add(x, y);
    };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        if (r.height() > 1)
            dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        if (r.width() > 1)
            dot(r.right(), y);
    }
    PaintSpansColor(*dc, dots.take(), 0, R2_NOT);
    return TRUE;
}
