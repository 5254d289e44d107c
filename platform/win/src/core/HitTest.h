// Which window lies under a screen point.
#pragma once

#include "base/Types.h"

namespace core {

class Window;

// The deepest visible window under the point whose WM_NCHITTEST does not
// answer HTTRANSPARENT, and that answer. A disabled child gives the point to
// its parent. A disabled top-level window is skipped, unless `forMouse`:
// then it is the answer, with HTERROR (the mouse is refused there).
Window* WindowAt(POINT screen, int* hitTest, bool forMouse);

} // namespace core
