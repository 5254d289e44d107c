// Drawing on vector devices (the PDF printer): the DC's pen, brush and clip
// as QPainter state. Coordinates are device pixels of the page.
#pragma once

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace gdi {

class Brush;
class DeviceContext;

// The painter of the current page with the DC's clip applied, or null when
// nothing can be drawn. The painter's state is saved; end with EndVector.
QPainter* BeginVector(DeviceContext& dc);
void EndVector(QPainter* painter);

QPen VectorPen(DeviceContext& dc);
QBrush VectorBrush(DeviceContext& dc, const Brush& brush);
QColor VectorColor(DeviceContext& dc, unsigned colorRef);

} // namespace gdi
