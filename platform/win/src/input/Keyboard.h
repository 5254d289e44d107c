// Key routing and the US layout's scan codes.
#pragma once

#include "input/Routing.h"

namespace input {

void RouteKey(const core::RawInput& in, Routed& r);
bool AcceptKey(const core::RawInput& in, Routed& r, bool remove);
// The set-1 scan code of a virtual key, and whether it is an extended key.
WORD ScanCodeOf(int vk, bool* extended);

} // namespace input
