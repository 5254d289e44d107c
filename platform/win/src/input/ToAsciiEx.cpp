// ToAsciiEx: ToAscii with a keyboard layout, which is always the one there is.
#include "win/KeyboardLayout.h"

int ToAsciiEx(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, LPWORD lpChar, UINT uFlags, HKL)
{
    return ToAscii(uVirtKey, uScanCode, lpKeyState, lpChar, uFlags);
}
