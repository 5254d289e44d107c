// The "Ex" forms of the keyboard-layout calls. The layout itself (scan codes,
// MapVirtualKey, GetKeyNameText) belongs to the input translation
// (input/Keyboard.h): there is one US layout, so these only add the forms
// that name it.
#include "input/Keyboard.h"
#include "win/Accelerators.h"
#include "win/Input.h"

UINT MapVirtualKeyEx(UINT uCode, UINT uMapType, HKL dwhkl)
{
    if (uMapType == MAPVK_VK_TO_VSC_EX) {
        bool extended = false;
        WORD scan = input::ScanCodeOf(int(uCode), &extended);
        return scan ? (extended ? 0xE000u : 0u) | scan : 0u;
    }
    if ((uMapType == MAPVK_VSC_TO_VK || uMapType == MAPVK_VSC_TO_VK_EX) && (uCode & 0xFF00) == 0xE000) {
        // An extended scan code: the key that sends it with the prefix.
        for (UINT vk = 1; vk < 256; ++vk) {
            bool extended = false;
            if (input::ScanCodeOf(int(vk), &extended) == (uCode & 0xFF) && extended) {
                if (uMapType == MAPVK_VSC_TO_VK) {
                    if (vk == VK_RCONTROL)
                        return VK_CONTROL;
                    if (vk == VK_RMENU)
                        return VK_MENU;
                }
                return vk;
            }
        }
        return 0;
    }
    return MapVirtualKey(uCode, uMapType);
}

HKL GetKeyboardLayout(DWORD idThread)
{
    // US English, in the form Windows gives: the language in both words.
    return reinterpret_cast<HKL>(uintptr_t(0x04090409));
}
