// The caret of a thread, drawn by inverting pixels.
#pragma once

#include "base/Types.h"

namespace core {
class Window;
}

namespace input {

// The owner is going away.
void DestroyCaretOf(core::Window* w);
// Painting of w begins or ends: a caret of w (or of a child of w) must not
// be in the pixels meanwhile.
void HideCaretForPaint(core::Window* w);
void ShowCaretAfterPaint(core::Window* w);
// The caret of this thread in screen coordinates; false when it has none.
// An input method places its candidate window by it.
bool CaretScreenRect(RECT& r);

} // namespace input
