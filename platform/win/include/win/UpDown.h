// The up-down control (class UPDOWN_CLASS, "msctls_updown32"): two arrow
// buttons that step a position within a range, usually beside a "buddy"
// edit that shows the number.
//
// Rules the callers count on:
//   - the range starts as 100 (bottom) .. 0 (top): the up arrow moves
//     towards the upper value, whichever way round the range is;
//   - every step first asks the parent with UDN_DELTAPOS (NMUPDOWN: the
//     position before and the step); answering non-zero refuses it. The
//     parent may change iDelta. Then the parent gets WM_VSCROLL (WM_HSCROLL
//     with UDS_HORZ) with SB_THUMBPOSITION and the new position, and
//     SB_ENDSCROLL when the press ends;
//   - a held button repeats on the UI clock: the first repeat after 500 ms,
//     then every 100 ms (twice as fast after the first half second), with
//     the step of the acceleration table entry the holding time has reached
//     (UDM_SETACCEL; 1, then 5 after two seconds, then 20 after five);
//   - UDS_SETBUDDYINT writes the position into the buddy as text (with the
//     thousands separator unless UDS_NOTHOUSANDS; in hex with base 16), and
//     a step starts from the number the buddy shows;
//   - UDS_ALIGNRIGHT / UDS_ALIGNLEFT place the control inside the buddy's
//     right or left edge, the buddy made narrower to make room;
//     UDS_AUTOBUDDY takes the previous window in the z-order as the buddy;
//   - UDS_ARROWKEYS: Up and Down in the buddy step as the arrows do;
//   - UDS_WRAP: a step past one end arrives at the other;
//   - UDM_GETPOS answers MAKELONG(position, error): error non-zero when the
//     buddy's text is not a number in the range (the position is then the
//     last good one); UDM_GETPOS32 puts the error flag in *lParam.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define UPDOWN_CLASSA "msctls_updown32"
#define UPDOWN_CLASS UPDOWN_CLASSA

// -- styles -----------------------------------------------------------------------
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDS_HOTTRACK 0x0100

#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

struct UDACCEL {
    UINT nSec;  // from this many seconds of holding on
    UINT nInc;  // this step
};
typedef UDACCEL* LPUDACCEL;

// -- messages ----------------------------------------------------------------------
#define UDM_SETRANGE (WM_USER + 101)    // lParam MAKELONG(upper, lower)
#define UDM_GETRANGE (WM_USER + 102)    // answers MAKELONG(upper, lower)
#define UDM_SETPOS (WM_USER + 103)      // lParam LOWORD the position; answers the previous one
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)    // wParam HWND; answers the previous buddy
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)    // wParam count, lParam UDACCEL*
#define UDM_GETACCEL (WM_USER + 108)    // wParam room, lParam UDACCEL*; answers the count
#define UDM_SETBASE (WM_USER + 109)     // wParam 10 or 16; answers the previous base, 0 when refused
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)  // wParam lower, lParam upper
#define UDM_GETRANGE32 (WM_USER + 112)  // wParam int* lower, lParam int* upper
#define UDM_SETPOS32 (WM_USER + 113)    // lParam the position; answers the previous one
#define UDM_GETPOS32 (WM_USER + 114)    // lParam BOOL* error (or null)

// -- notifications ----------------------------------------------------------------
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

// Creates an up-down control with its buddy, range and position in one call.
HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos);
