// The messages of the common controls the grid talks to: the month
// calendar of the date-time cell and the tool tips of the cell area.
//
// Only the numbers the grid sends and reads, each defined unless the
// platform's common-controls header has defined it already.
#pragma once

#include "mfc/Mfc.h"

#ifndef MCM_FIRST
#define MCM_FIRST 0x1000
#endif
#ifndef MCM_GETCURSEL
#define MCM_GETCURSEL (MCM_FIRST + 1)
#endif
#ifndef MCM_SETCURSEL
#define MCM_SETCURSEL (MCM_FIRST + 2)
#endif
#ifndef MCM_GETMINREQRECT
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#endif
#ifndef MCM_SETCOLOR
#define MCM_SETCOLOR (MCM_FIRST + 10)
#endif
#ifndef MCM_GETCOLOR
#define MCM_GETCOLOR (MCM_FIRST + 11)
#endif
#ifndef MCM_GETTODAY
#define MCM_GETTODAY (MCM_FIRST + 13)
#endif
#ifndef MCM_HITTEST
#define MCM_HITTEST (MCM_FIRST + 14)
#endif
#ifndef MCM_SETFIRSTDAYOFWEEK
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#endif
#ifndef MCM_GETFIRSTDAYOFWEEK
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)
#endif
#ifndef MCM_SETMONTHDELTA
#define MCM_SETMONTHDELTA (MCM_FIRST + 20)
#endif
#ifndef MCM_GETMONTHDELTA
#define MCM_GETMONTHDELTA (MCM_FIRST + 19)
#endif
#ifndef MCN_SELECT
#define MCN_SELECT (0U - 746U)
#endif
#ifndef MCHT_TODAYLINK
#define MCHT_TODAYLINK 0x00030000
#endif
#ifndef MCHT_CALENDARDATE
#define MCHT_CALENDARDATE 0x00020001
#endif
#ifndef MCHT_CALENDARDATENEXT
#define MCHT_CALENDARDATENEXT (MCHT_CALENDARDATE | 0x01000000)
#endif
#ifndef MCHT_CALENDARDATEPREV
#define MCHT_CALENDARDATEPREV (MCHT_CALENDARDATE | 0x02000000)
#endif
#ifndef MCS_WEEKNUMBERS
#define MCS_WEEKNUMBERS 0x0004
#endif
#ifndef MCS_NOTODAYCIRCLE
#define MCS_NOTODAYCIRCLE 0x0008
#endif
#ifndef MCS_NOTODAY
#define MCS_NOTODAY 0x0010
#endif
#ifndef MCSC_BACKGROUND
#define MCSC_BACKGROUND 0
#endif

#ifndef TTM_SETDELAYTIME
#define TTM_SETDELAYTIME (WM_USER + 3)
#endif
#ifndef TTM_ADDTOOL
#define TTM_ADDTOOL (WM_USER + 4)
#endif
#ifndef TTM_SETMAXTIPWIDTH
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#endif
#ifndef TTM_POP
#define TTM_POP (WM_USER + 28)
#endif
#ifndef TTDT_RESHOW
#define TTDT_RESHOW 1
#endif
#ifndef TTDT_AUTOPOP
#define TTDT_AUTOPOP 2
#endif
#ifndef TTDT_INITIAL
#define TTDT_INITIAL 3
#endif

// The hit-test record of MCM_HITTEST, laid out as the calendar expects.
struct LatticeCalendarHit {
    UINT cbSize;
    POINT pt;
    UINT uHit;
    SYSTEMTIME st;
};

#ifndef TTN_FIRST
#define TTN_FIRST (0U - 520U)
#endif
#ifndef TTN_NEEDTEXT
#define TTN_NEEDTEXT (TTN_FIRST - 0)
#endif

// The record of TTN_NEEDTEXT, laid out as the tool tip control sends it.
struct LatticeTipText {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
