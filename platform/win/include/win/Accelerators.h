// Keyboard accelerators: tables of key combinations that stand for commands,
// and the key names their menu texts show.
//
// TranslateAccelerator turns a matching WM_KEYDOWN/WM_SYSKEYDOWN (virtual-key
// entries) or WM_CHAR/WM_SYSCHAR (character entries) into WM_COMMAND, or into
// WM_SYSCOMMAND for a command of the window's system menu, with 1 in the high
// word of wParam. When the command is an item of the window's menu, the
// window first gets WM_INITMENU and WM_INITMENUPOPUP, so that it can update
// the item, and a disabled item's command is not sent.
//
// Key names (GetKeyNameText) and MapVirtualKey are declared in win/Input.h;
// the US layout's scan codes are the PC set-1 codes.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"

#define FVIRTKEY TRUE
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, FNOINVERT
    WORD key;    // a virtual key (FVIRTKEY) or a character
    WORD cmd;
};
typedef ACCEL* LPACCEL;

// From the RT_ACCELERATOR resource; loading the same resource again answers
// the same table.
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName);
HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel);
// Without a buffer: the number of entries; otherwise the entries copied.
int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries);
BOOL DestroyAcceleratorTable(HACCEL hAccel);
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg);

// MapVirtualKey's map types beyond those of win/Input.h.
#ifndef MAPVK_VK_TO_VSC_EX
#define MAPVK_VK_TO_VSC_EX 4  // with 0xE0 in the high byte for extended keys
#endif

// The keyboard layout argument of the "Ex" calls: there is one layout.
#ifndef OSTREL_HKL_DEFINED
#define OSTREL_HKL_DEFINED
typedef void* HKL;
#endif
UINT MapVirtualKeyEx(UINT uCode, UINT uMapType, HKL dwhkl);
HKL GetKeyboardLayout(DWORD idThread);
