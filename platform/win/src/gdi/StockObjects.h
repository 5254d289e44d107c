// The stock objects of GetStockObject: created on first use, never deleted.
#pragma once

#include "gdi/ObjectTable.h"

#include <memory>

namespace gdi {

// The stock object `id` (WHITE_BRUSH ... DC_PEN), or null for an unknown id.
std::shared_ptr<GdiObject> StockObject(int id);
// The brush behind GetSysColorBrush(index): follows the system colour.
std::shared_ptr<GdiObject> SysColorBrush(int index);

} // namespace gdi
