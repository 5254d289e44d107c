// A move or resize the desktop's window manager carries out: it began with
// WM_ENTERSIZEMOVE, and ends (WM_EXITSIZEMOVE) when input comes back.
#pragma once

#include "base/Types.h"

namespace nonclient {

void SetSystemSizeMove(HWND hwnd);
// Sends WM_EXITSIZEMOVE if a move of the window manager is going on.
void EndSystemSizeMove();
HWND SystemSizeMoveWindow();

} // namespace nonclient
