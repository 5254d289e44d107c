// Qt's key codes as virtual keys.
#pragma once

#include "base/Types.h"

#include <QtGlobal>
#include <Qt>

namespace display {

// 0 for a key without a virtual key (its text then travels as VK_PACKET).
WORD VirtualKeyOf(int key, bool keypad, quint32 nativeScanCode);
// Whether a modifier key is the right-hand one (extended, or the right scan code).
bool IsRightHandKey(int key, quint32 nativeScanCode);

} // namespace display
