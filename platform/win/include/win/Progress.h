// The progress bar (class PROGRESS_CLASS, "msctls_progress32"): a position
// within a range shown as a bar that fills from the left (from the bottom
// with PBS_VERTICAL), in blocks or, with PBS_SMOOTH, as one solid bar.
//
// Rules the callers count on:
//   - the range starts as 0..100, the position at 0, the step at 10;
//   - a position is always kept inside the range: PBM_SETPOS and
//     PBM_DELTAPOS clamp it, and a range that no longer holds it moves it
//     to the nearest end;
//   - PBM_STEPIT wraps: a step past the upper end starts again from the
//     lower end plus what was left over;
//   - PBM_SETPOS, PBM_DELTAPOS and PBM_STEPIT answer the previous position,
//     PBM_SETRANGE the previous range as MAKELONG(low, high) (16 bits each),
//     PBM_SETSTEP the previous step;
//   - the bar is drawn in the highlight colour on the button face unless
//     PBM_SETBARCOLOR / PBM_SETBKCOLOR (CLR_DEFAULT: back to those) say
//     otherwise.
#pragma once

#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Queue.h"

#define PROGRESS_CLASSA "msctls_progress32"
#define PROGRESS_CLASS PROGRESS_CLASSA

// -- styles -----------------------------------------------------------------------
#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
#define PBS_MARQUEE 0x08

// -- the messages all common controls share -------------------------------------------
#ifndef CCM_FIRST
#define CCM_FIRST 0x2000
#endif
#ifndef CCM_SETBKCOLOR
#define CCM_SETBKCOLOR (CCM_FIRST + 1)  // lParam COLORREF; answers the previous one
#endif

// -- messages ----------------------------------------------------------------------
#define PBM_SETRANGE (WM_USER + 1)    // lParam MAKELPARAM(low, high)
#define PBM_SETPOS (WM_USER + 2)      // wParam the position
#define PBM_DELTAPOS (WM_USER + 3)    // wParam the signed amount to add
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)  // wParam low, lParam high (signed 32 bits)
#define PBM_GETRANGE (WM_USER + 7)    // wParam TRUE: answers low, FALSE: high; lParam PBRANGE* or null
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9) // lParam COLORREF; answers the previous one
#define PBM_SETBKCOLOR CCM_SETBKCOLOR
#define PBM_SETMARQUEE (WM_USER + 10) // wParam on/off, lParam the interval in ms (0: 30)

struct PBRANGE {
    int iLow;
    int iHigh;
};
typedef PBRANGE* PPBRANGE;
