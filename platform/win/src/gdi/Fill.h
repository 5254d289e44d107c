// Area filling shared by the calls that paint backgrounds and regions.
#pragma once

#include "win/Gdi.h"

#include <QRegion>

#include <memory>

namespace gdi {

class Brush;
class DeviceContext;

// A brush argument: a brush handle, or (HBRUSH)(COLOR_xxx + 1).
std::shared_ptr<Brush> ResolveBrush(HBRUSH hbr);
// A region in logical units as device pixels.
QRegion DeviceRegion(DeviceContext& dc, const QRegion& logical);
// Fills a device region (clipped to the DC) with a brush under a binary raster operation.
void FillDeviceRegion(DeviceContext& dc, const QRegion& region, const Brush& brush, int rop2);
// Fills a device rectangle with a solid colour.
void FillDeviceColor(DeviceContext& dc, const QRect& rect, COLORREF color);

} // namespace gdi
