// Layered windows: a top-level window with WS_EX_LAYERED is blended onto
// what lies below it, as a whole (one opacity for the window) and with one
// colour of it left out. On screen the opacity goes to the desktop's
// compositor; the headless desktop composes it itself, so screenshots and
// screen pixels show it.
//
// Rules the callers count on:
//   - both calls fail (ERROR_INVALID_PARAMETER) for a window without
//     WS_EX_LAYERED, a child window, or a null handle;
//   - SetLayeredWindowAttributes keeps the window's own pixels: LWA_ALPHA
//     sets the opacity (0 invisible .. 255 opaque), LWA_COLORKEY leaves out
//     the pixels of crKey (headless only; on screen the colour is shown);
//   - UpdateLayeredWindow moves and sizes the window when pptDst / psize
//     say so, copies its picture from hdcSrc at pptSrc (when given), and
//     then takes the opacity of pblend (ULW_ALPHA, SourceConstantAlpha) and
//     the key of ULW_COLORKEY; called with only a blend it changes the
//     opacity alone. A window given its picture this way keeps it: it gets
//     no WM_PAINT (invalidating it changes nothing) until
//     SetLayeredWindowAttributes makes it paint itself again.
#pragma once

#include "base/Types.h"
#include "win/Gdi.h"

#define LWA_COLORKEY 0x00000001
#define LWA_ALPHA 0x00000002

#define ULW_COLORKEY 0x00000001
#define ULW_ALPHA 0x00000002
#define ULW_OPAQUE 0x00000004
#define ULW_EX_NORESIZE 0x00000008

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
BOOL UpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc, COLORREF crKey,
                         BLENDFUNCTION* pblend, DWORD dwFlags);
