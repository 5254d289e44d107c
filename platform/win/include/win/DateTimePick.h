// The date and time picker (class DATETIMEPICK_CLASS, "SysDateTimePick32"):
// a date or time shown as fields (day, month, year, hour...) in a sunken
// box, edited field by field from the keyboard, with a button that drops a
// month calendar down (or, with DTS_UPDOWN, an up-down control that steps
// the field in focus). With DTS_SHOWNONE a check box in front says whether
// there is a value at all.
//
// Rules the callers count on:
//   - the format comes from the style (the locale's short date, long date
//     or time) until DTM_SETFORMAT gives one of the picture letters d dd ddd
//     dddd M MM MMM MMMM y yy yyyy h hh H HH m mm s ss t tt, with anything
//     in single quotes (and any other character) shown as it is;
//   - keys: Left/Right move between the fields, Up/Down (and + / -) step
//     the field in focus, wrapping within it; Home/End go to its first and
//     last value; digits type a number into it (a two-digit field takes
//     the second digit when the first leaves room for it, a year takes four
//     digits), letters choose a month name by its first letters and A/P the
//     half of the day; Space flips the check box of DTS_SHOWNONE; F4 and
//     Alt+Down drop the calendar down;
//   - every change the user makes sends DTN_DATETIMECHANGE (NMDATETIMECHANGE)
//     to the parent; DTM_SETSYSTEMTIME sends nothing;
//   - the value stays inside DTM_SETRANGE's range: a step or a typed value
//     that would leave it stops at its end;
//   - the drop-down: DTN_DROPDOWN before it shows (DTM_GETMONTHCAL answers
//     the calendar from then until DTN_CLOSEUP), the calendar on the date;
//     a date chosen there (a click, or Enter) becomes the value with its
//     time of day kept, Esc or a click elsewhere closes it without a change;
//     DTN_CLOSEUP after it has gone.
#pragma once

#include "base/Time.h"
#include "base/Types.h"
#include "win/MonthCal.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define DATETIMEPICK_CLASSA "SysDateTimePick32"
#define DATETIMEPICK_CLASS DATETIMEPICK_CLASSA

// -- styles -----------------------------------------------------------------------
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_SHORTDATECENTURYFORMAT 0x000C
#define DTS_TIMEFORMAT 0x0009
#define DTS_APPCANPARSE 0x0010
#define DTS_RIGHTALIGN 0x0020  // the calendar drops down right-aligned with the control

// -- values --------------------------------------------------------------------------
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

// -- messages ----------------------------------------------------------------------
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)  // lParam SYSTEMTIME*; answers GDT_VALID or GDT_NONE
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)  // wParam GDT_VALID (lParam const SYSTEMTIME*) or GDT_NONE
#define DTM_GETRANGE (DTM_FIRST + 3)       // lParam SYSTEMTIME[2]; answers GDTR_ flags
#define DTM_SETRANGE (DTM_FIRST + 4)       // wParam GDTR_ flags, lParam const SYSTEMTIME[2]
#define DTM_SETFORMATA (DTM_FIRST + 5)     // lParam the format, null: the style's again
#define DTM_SETFORMAT DTM_SETFORMATA
#define DTM_SETMCCOLOR (DTM_FIRST + 6)     // wParam MCSC_, lParam COLORREF: the drop-down's colours
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
#define DTM_GETMONTHCAL (DTM_FIRST + 8)    // the dropped calendar, or null
#define DTM_SETMCFONT (DTM_FIRST + 9)      // wParam HFONT, lParam redraw
#define DTM_GETMCFONT (DTM_FIRST + 10)

// -- notifications ----------------------------------------------------------------
#define DTN_CLOSEUP (DTN_FIRST2)
#define DTN_DROPDOWN (DTN_FIRST2 - 1)
#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6)

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;  // GDT_VALID or GDT_NONE
    SYSTEMTIME st;  // the new value when GDT_VALID
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

// -- the message helpers ------------------------------------------------------------
inline DWORD DateTime_GetSystemtime(HWND h, SYSTEMTIME* st)
{
    return static_cast<DWORD>(SendMessage(h, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(st)));
}
inline BOOL DateTime_SetSystemtime(HWND h, DWORD flag, const SYSTEMTIME* st)
{
    return static_cast<BOOL>(SendMessage(h, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(st)));
}
inline BOOL DateTime_SetFormat(HWND h, LPCSTR format)
{
    return static_cast<BOOL>(SendMessage(h, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(format)));
}
inline BOOL DateTime_SetRange(HWND h, DWORD flags, const SYSTEMTIME* range)
{
    return static_cast<BOOL>(SendMessage(h, DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}
inline DWORD DateTime_GetRange(HWND h, SYSTEMTIME* range)
{
    return static_cast<DWORD>(SendMessage(h, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
}
inline HWND DateTime_GetMonthCal(HWND h) { return reinterpret_cast<HWND>(SendMessage(h, DTM_GETMONTHCAL, 0, 0)); }
