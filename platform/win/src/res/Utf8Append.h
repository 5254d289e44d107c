// The UTF-8 encoder of the base layer, under the name the resource code
// and the resource compiler use.
#pragma once

#include "base/Utf8.h"

namespace res {
inline void AppendUtf8(std::string& out, uint32_t cp) { ::AppendUtf8(out, char32_t(cp)); }
} // namespace res
