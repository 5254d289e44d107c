// Qt's key codes as virtual keys.
#pragma once

#include "base/Types.h"

#include <QtGlobal>
#include <Qt>

namespace display {

// 0 for a key without a virtual key (its text then travels as VK_PACKET).
WORD VirtualKeyOf(int key, bool keypad, quint32 nativeScanCode);
// The virtual key of a key by its place on the keyboard (an X key code of
// the usual evdev keymap), as on the US layout; 0 for keys off the main
// block. Keys whose symbol says nothing of the key (AltGr levels, accented
// letters, other scripts) are named by their place.
WORD VirtualKeyOfPlace(quint32 nativeScanCode);
// Whether a modifier key is the right-hand one (extended, or the right scan code).
bool IsRightHandKey(int key, quint32 nativeScanCode);

} // namespace display
