// The keyboard layout calls of the "Ex" family: there is one layout (the
// desktop's), so the layout handle they take changes nothing.
//   ToAsciiEx: ToAscii (win/Input.h) for the layout; answers 0 (no
//   character), 1 (one in *lpChar) or 2.
#pragma once

#include "win/Accelerators.h"
#include "win/Input.h"

int ToAsciiEx(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags, HKL dwhkl);
