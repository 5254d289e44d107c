#include "gdi/VectorPaint.h"

#include "gdi/DeviceContext.h"
#include "gdi/DrawObjects.h"

namespace gdi {

QPainter* BeginVector(DeviceContext& dc)
{
    QPainter* p = dc.vectorPainter();
    if (!p)
        return nullptr;
    const QRegion& clip = dc.effectiveClip();
    if (clip.isEmpty())
        return nullptr;
    p->save();
    p->setClipRegion(clip);
    p->setRenderHint(QPainter::Antialiasing, true);
    return p;
}

void EndVector(QPainter* painter)
{
    if (painter)
        painter->restore();
}

QColor VectorColor(DeviceContext& dc, unsigned colorRef)
{
    const COLORREF c = dc.resolveColor(colorRef);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QPen VectorPen(DeviceContext& dc)
{
    const Pen& pen = *dc.state.pen;
    if (pen.isNull())
        return QPen(Qt::NoPen);
    QPen qp(VectorColor(dc, dc.penColor()));
    qp.setWidthF(std::max(1.0, pen.width * std::abs(dc.scaleX())));
    switch (pen.kind()) {
    case PS_DASH: qp.setStyle(Qt::DashLine); break;
    case PS_DOT:
    case PS_ALTERNATE: qp.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qp.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: qp.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    switch (pen.style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE: qp.setCapStyle(Qt::SquareCap); break;
    case PS_ENDCAP_FLAT: qp.setCapStyle(Qt::FlatCap); break;
    default: qp.setCapStyle(Qt::RoundCap); break;
    }
    switch (pen.style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL: qp.setJoinStyle(Qt::BevelJoin); break;
    case PS_JOIN_MITER: qp.setJoinStyle(Qt::MiterJoin); break;
    default: qp.setJoinStyle(Qt::RoundJoin); break;
    }
    return qp;
}

QBrush VectorBrush(DeviceContext& dc, const Brush& brush)
{
    switch (brush.style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: {
        static const Qt::BrushStyle styles[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(VectorColor(dc, dc.brushColor(brush)), styles[std::min<ULONG_PTR>(brush.hatch, 5)]);
    }
    case BS_PATTERN:
    case BS_PATTERN8X8:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
    case BS_DIBPATTERN8X8: {
        QImage tile = brush.pattern.convertToFormat(QImage::Format_RGB32);
        if (brush.monoPattern) {
            const QRgb zero = VectorColor(dc, dc.state.textColor).rgb(), one = VectorColor(dc, dc.state.bkColor).rgb();
            for (int y = 0; y < tile.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
                for (int x = 0; x < tile.width(); ++x)
                    line[x] = (line[x] & 0xFFFFFF) ? one : zero;
            }
        }
        return QBrush(tile);
    }
    default: return QBrush(VectorColor(dc, dc.brushColor(brush)));
    }
}

} // namespace gdi
