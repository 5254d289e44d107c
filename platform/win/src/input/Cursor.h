// The cursor: where it is, and which shape it shows.
#pragma once

#include "base/Types.h"

namespace input {

// The pointer's position as of the latest input (any thread).
POINT CursorPos();
void SetCursorPosition(POINT pt);
// ClipCursor's rectangle applied to a point.
POINT ClipToCursorRect(POINT pt);

// The IDC_ number of a standard cursor handle, 0 for any other handle.
int StandardCursorId(HCURSOR cursor);
// What SetCursor set last, and whether ShowCursor hides it.
HCURSOR CurrentCursor();
bool CursorHidden();
// The tests' clean-up.
void ResetCursor();

} // namespace input
