// The month calendar (class MONTHCAL_CLASS, "SysMonthCal32"): one or more
// months side by side, as many as the window holds, each with its title,
// the names of the weekdays and six weeks of days; below them the "Today:"
// line. One date is selected (a run of dates with MCS_MULTISELECT).
//
// Rules the callers count on:
//   - dates are SYSTEMTIMEs; only year, month and day count (the time of
//     day given to MCM_SETCURSEL comes back from MCM_GETCURSEL), and
//     wDayOfWeek is filled in on the way out;
//   - a selection change by the user sends MCN_SELCHANGE (NMSELCHANGE) at
//     once; a click on a date or the today line sends MCN_SELECT when the
//     button is released, Enter sends MCN_SELECT too. MCM_SETCURSEL and
//     MCM_SETSELRANGE send nothing;
//   - MCM_SETRANGE limits what can be selected and shown; a date outside
//     it is refused (answer FALSE) and the keys and arrows stop at its ends;
//   - MCM_HITTEST fills MCHITTESTINFO with an MCHT_ code (and the date under
//     the point for the date, day and week-number codes) and answers the
//     code;
//   - MCM_GETMINREQRECT answers the size one month needs (with the today
//     line unless MCS_NOTODAY); a window twice as wide and 8 pixels more
//     (the gap between months) shows two side by side;
//   - keys: Left/Right a day, Up/Down a week, Page Up/Page Down a month,
//     Ctrl with Page Up/Page Down a year, Home/End the first and last day of
//     the month; Shift extends a multiple selection. The calendar scrolls to
//     keep the selection visible;
//   - the arrows in the titles scroll by MCM_GETMONTHDELTA months (at first
//     as many as are shown) and repeat while held; a date of a neighbouring
//     month (drawn grey) scrolls to that month when the button is released;
//     the wheel scrolls a month a notch, the selection with it; a click on
//     the month's name offers the months in a menu, one on the year an
//     up-down control that steps it.
//
// Created as a pop-up (WS_POPUP) with a window as lpCreateParams, the
// calendar sends its notifications to that window instead of its owner:
// the date and time picker's drop-down uses this.
#pragma once

#include "base/Time.h"
#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define MONTHCAL_CLASSA "SysMonthCal32"
#define MONTHCAL_CLASS MONTHCAL_CLASSA

// -- styles -----------------------------------------------------------------------
#define MCS_DAYSTATE 0x0001        // asks MCN_GETDAYSTATE which days to draw bold
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010

// -- colours (MCM_SETCOLOR) --------------------------------------------------------------
#define MCSC_BACKGROUND 0    // between and around the months
#define MCSC_TEXT 1          // the dates
#define MCSC_TITLEBK 2
#define MCSC_TITLETEXT 3
#define MCSC_MONTHBK 4       // behind the dates
#define MCSC_TRAILINGTEXT 5  // the dates of the neighbouring months

// -- MCM_GETRANGE / MCM_SETRANGE flags ---------------------------------------------------
#ifndef GDTR_MIN
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
#endif

// MCM_GETMONTHRANGE's wParam.
#define GMR_VISIBLE 0   // the months shown whole
#define GMR_DAYSTATE 1  // with the neighbours' dates drawn before and after

typedef DWORD MONTHDAYSTATE;  // bit n: day n + 1 is bold
typedef MONTHDAYSTATE* LPMONTHDAYSTATE;

// -- hit testing ---------------------------------------------------------------------
#define MCHT_TITLE 0x00010000
#define MCHT_CALENDAR 0x00020000
#define MCHT_TODAYLINK 0x00030000
#define MCHT_NEXT 0x01000000  // a date or button of the month after
#define MCHT_PREV 0x02000000  // a date or button of the month before
#define MCHT_NOWHERE 0x00000000
#define MCHT_TITLEBK (MCHT_TITLE)
#define MCHT_TITLEMONTH (MCHT_TITLE | 0x0001)
#define MCHT_TITLEYEAR (MCHT_TITLE | 0x0002)
#define MCHT_TITLEBTNNEXT (MCHT_TITLE | MCHT_NEXT | 0x0003)
#define MCHT_TITLEBTNPREV (MCHT_TITLE | MCHT_PREV | 0x0003)
#define MCHT_CALENDARBK (MCHT_CALENDAR)
#define MCHT_CALENDARDATE (MCHT_CALENDAR | 0x0001)
#define MCHT_CALENDARDATENEXT (MCHT_CALENDARDATE | MCHT_NEXT)
#define MCHT_CALENDARDATEPREV (MCHT_CALENDARDATE | MCHT_PREV)
#define MCHT_CALENDARDAY (MCHT_CALENDAR | 0x0002)      // the weekday names
#define MCHT_CALENDARWEEKNUM (MCHT_CALENDAR | 0x0003)  // the week numbers

struct MCHITTESTINFO {
    UINT cbSize;
    POINT pt;       // client coordinates
    UINT uHit;      // out: MCHT_
    SYSTEMTIME st;  // out: the date under the point
};
typedef MCHITTESTINFO* PMCHITTESTINFO;

// -- messages ----------------------------------------------------------------------
#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)        // lParam SYSTEMTIME*
#define MCM_SETCURSEL (MCM_FIRST + 2)        // lParam const SYSTEMTIME*
#define MCM_GETMAXSELCOUNT (MCM_FIRST + 3)
#define MCM_SETMAXSELCOUNT (MCM_FIRST + 4)   // wParam days (at least 1)
#define MCM_GETSELRANGE (MCM_FIRST + 5)      // lParam SYSTEMTIME[2]
#define MCM_SETSELRANGE (MCM_FIRST + 6)      // lParam const SYSTEMTIME[2]
#define MCM_GETMONTHRANGE (MCM_FIRST + 7)    // wParam GMR_, lParam SYSTEMTIME[2]; answers the months
#define MCM_SETDAYSTATE (MCM_FIRST + 8)      // wParam count, lParam MONTHDAYSTATE[] from the first month of GMR_DAYSTATE
#define MCM_GETMINREQRECT (MCM_FIRST + 9)    // lParam RECT*
#define MCM_SETCOLOR (MCM_FIRST + 10)        // wParam MCSC_, lParam COLORREF; answers the previous one
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCM_SETTODAY (MCM_FIRST + 12)        // lParam const SYSTEMTIME*, null: back to the clock's date
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_HITTEST (MCM_FIRST + 14)         // lParam MCHITTESTINFO*
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)  // lParam 0 Monday .. 6 Sunday, -1 the locale's
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)  // answers MAKELONG(day, set apart from the locale)
#define MCM_GETRANGE (MCM_FIRST + 17)        // lParam SYSTEMTIME[2]; answers GDTR_ flags
#define MCM_SETRANGE (MCM_FIRST + 18)        // wParam GDTR_ flags, lParam const SYSTEMTIME[2]
#define MCM_GETMONTHDELTA (MCM_FIRST + 19)
#define MCM_SETMONTHDELTA (MCM_FIRST + 20)   // wParam months (0: as many as shown); answers the previous
#define MCM_GETMAXTODAYWIDTH (MCM_FIRST + 21)

// -- notifications ----------------------------------------------------------------
#define MCN_SELECT (MCN_FIRST)
#define MCN_GETDAYSTATE (MCN_FIRST - 1)
#define MCN_SELCHANGE (MCN_FIRST - 3)

struct NMSELCHANGE {
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;  // the same as the start without MCS_MULTISELECT
};
typedef NMSELCHANGE* LPNMSELCHANGE;
typedef NMSELCHANGE NMSELECT;
typedef NMSELCHANGE* LPNMSELECT;

struct NMDAYSTATE {
    NMHDR nmhdr;
    SYSTEMTIME stStart;               // the first month asked about
    int cDayState;                    // how many months
    LPMONTHDAYSTATE prgDayState;      // the parent points this at its answer
};
typedef NMDAYSTATE* LPNMDAYSTATE;

// -- the message helpers ------------------------------------------------------------
inline BOOL MonthCal_GetCurSel(HWND h, SYSTEMTIME* st)
{
    return static_cast<BOOL>(SendMessage(h, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(st)));
}
inline BOOL MonthCal_SetCurSel(HWND h, const SYSTEMTIME* st)
{
    return static_cast<BOOL>(SendMessage(h, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(st)));
}
inline DWORD MonthCal_HitTest(HWND h, MCHITTESTINFO* info)
{
    return static_cast<DWORD>(SendMessage(h, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline BOOL MonthCal_GetMinReqRect(HWND h, RECT* r)
{
    return static_cast<BOOL>(SendMessage(h, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(r)));
}
inline BOOL MonthCal_SetRange(HWND h, DWORD flags, const SYSTEMTIME* range)
{
    return static_cast<BOOL>(SendMessage(h, MCM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
inline DWORD MonthCal_GetRange(HWND h, SYSTEMTIME* range)
{
    return static_cast<DWORD>(SendMessage(h, MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
}
inline void MonthCal_SetToday(HWND h, const SYSTEMTIME* st) { SendMessage(h, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(st)); }
inline BOOL MonthCal_GetToday(HWND h, SYSTEMTIME* st)
{
    return static_cast<BOOL>(SendMessage(h, MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(st)));
}
