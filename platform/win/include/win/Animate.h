// The animation control (class ANIMATE_CLASS, "SysAnimate32"): plays a
// silent AVI clip (a resource of type "AVI" or a file) frame by frame on
// the UI clock, in a window of its own, as long operations show them.
//
// Rules the callers count on:
//   - ACM_OPEN takes the clip from the resource lParam names in the module
//     wParam (the program's when null) or, failing that, from the file
//     lParam names; null lParam closes the clip. Only video streams of
//     8 bits per pixel, uncompressed or BI_RLE8, and of 16, 24 or 32 bits
//     uncompressed are read; any other or a malformed file is refused
//     (FALSE) and the control stays empty. A refused open closes the clip
//     shown before;
//   - a window created with a text ("#211", a name) opens that resource;
//   - without ACS_CENTER the window takes the size of the frames on open;
//     with it the frames are centred in the window;
//   - ACS_TRANSPARENT leaves out the colour of the first frame's top-left
//     pixel: the parent's WM_CTLCOLORSTATIC brush shows through there;
//   - ACM_PLAY (wParam repeats, -1 for ever; lParam MAKELONG(from, to),
//     to -1 the last frame) shows `from` at once and then each frame for
//     the clip's time per frame; ACM_STOP keeps the frame shown;
//     ACS_AUTOPLAY plays the whole clip for ever as soon as it is open;
//   - the parent gets WM_COMMAND with ACN_START when playing starts and
//     ACN_STOP when it stops (by ACM_STOP, a new open, or the repeats being
//     done).
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/Queue.h"

#define ANIMATE_CLASSA "SysAnimate32"
#define ANIMATE_CLASS ANIMATE_CLASSA

// -- styles -----------------------------------------------------------------------
#define ACS_CENTER 0x0001
#define ACS_TRANSPARENT 0x0002
#define ACS_AUTOPLAY 0x0004
#define ACS_TIMER 0x0008  // frames on a timer rather than a thread: ours always are

// -- messages ----------------------------------------------------------------------
#define ACM_OPENA (WM_USER + 100)  // wParam HINSTANCE, lParam resource name/id or file path
#define ACM_OPEN ACM_OPENA
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_ISPLAYING (WM_USER + 104)

// -- notifications (WM_COMMAND) ------------------------------------------------------
#define ACN_START 1
#define ACN_STOP 2

// -- the message helpers ------------------------------------------------------------
inline BOOL Animate_Open(HWND h, LPCSTR name)
{
    return static_cast<BOOL>(SendMessage(h, ACM_OPEN, 0, reinterpret_cast<LPARAM>(name)));
}
inline BOOL Animate_OpenEx(HWND h, HINSTANCE inst, LPCSTR name)
{
    return static_cast<BOOL>(SendMessage(h, ACM_OPEN, reinterpret_cast<WPARAM>(inst), reinterpret_cast<LPARAM>(name)));
}
inline BOOL Animate_Play(HWND h, UINT from, UINT to, UINT rep)
{
    return static_cast<BOOL>(SendMessage(h, ACM_PLAY, static_cast<WPARAM>(rep), MAKELONG(from, to)));
}
inline BOOL Animate_Stop(HWND h) { return static_cast<BOOL>(SendMessage(h, ACM_STOP, 0, 0)); }
inline BOOL Animate_IsPlaying(HWND h) { return static_cast<BOOL>(SendMessage(h, ACM_ISPLAYING, 0, 0)); }
inline BOOL Animate_Close(HWND h) { return Animate_Open(h, nullptr); }
inline BOOL Animate_Seek(HWND h, UINT frame) { return Animate_Play(h, frame, frame, 1); }
