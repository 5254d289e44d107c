// The tool tip control (class TOOLTIPS_CLASS, "tooltips_class32"): a small
// topmost popup that never takes the activation, showing a line of text for
// the tool under the mouse. A tool is a window (TTF_IDISHWND: uId is the
// window) or a rectangle of a window's client area (uId the program's id).
//
// The control sees the mouse through TTM_RELAYEVENT (the program passes on
// the mouse messages of the tools' windows) or, with TTF_SUBCLASS, by
// subclassing the tool's window itself. Times run on the UI clock:
//   initial  the mouse rests on a tool this long before the tip shows
//            (TTDT_INITIAL; the double-click time at first)
//   reshow   moving to another tool while a tip shows, or soon after one
//            popped, shows the next after this shorter delay (TTDT_RESHOW,
//            a fifth of the initial delay)
//   autopop  a shown tip hides after this long (TTDT_AUTOPOP, ten times
//            the initial delay)
// A button or key going down, the mouse leaving the tool, TTM_POP and
// TTM_ACTIVATE(FALSE) hide the tip; it shows again only once the mouse has
// left the tool. The tip is placed below the cursor (TTF_CENTERTIP: centred
// below the tool) and kept inside the work area of the cursor's monitor.
//
// Notifications go to the tool's window (TOOLINFO::hwnd) as WM_NOTIFY with
// idFrom the tool's uId:
//   TTN_GETDISPINFO (TTN_NEEDTEXT)  the text of an LPSTR_TEXTCALLBACK tool:
//                   the answer is lpszText, the 80 bytes of szText or a
//                   string resource (hinst, MAKEINTRESOURCE(id) in lpszText)
//   TTN_SHOW        the tip is about to show (TRUE: the receiver placed it)
//   TTN_POP         the tip hid
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"
#include "win/Window.h"

#define TOOLTIPS_CLASSA "tooltips_class32"
#define TOOLTIPS_CLASS TOOLTIPS_CLASSA

// -- styles ---------------------------------------------------------------------------
#define TTS_ALWAYSTIP 0x01  // also while the tool's window is inactive
#define TTS_NOPREFIX 0x02
#define TTS_NOANIMATE 0x10
#define TTS_NOFADE 0x20
#define TTS_BALLOON 0x40
#define TTS_CLOSE 0x80

// -- tools ----------------------------------------------------------------------------
// The framework declares the same record (mfc/Wnd.h); whichever header comes
// first defines it.
#ifndef OSTREL_TOOLINFO_DEFINED
#define OSTREL_TOOLINFO_DEFINED
struct TTTOOLINFOA {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;  // with TTF_IDISHWND the tool's own window
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;  // LPSTR_TEXTCALLBACK: asked for with TTN_NEEDTEXT
    LPARAM lParam;
    void* lpReserved;
};
typedef TTTOOLINFOA TTTOOLINFO;
typedef TTTOOLINFOA TOOLINFO;
typedef TTTOOLINFOA* LPTOOLINFO;
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_NOTBUTTON 0x80000000
#define LPSTR_TEXTCALLBACK ((LPSTR)-1L)
#endif
typedef TTTOOLINFOA TTTOOLINFO_V1_SIZE;
#define TTF_PARSELINKS 0x1000
#define TTF_DI_SETITEM 0x8000

// TTM_SETDELAYTIME's delays.
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

struct TTHITTESTINFOA {
    HWND hwnd;
    POINT pt;
    TTTOOLINFOA ti;
};
typedef TTHITTESTINFOA TTHITTESTINFO;
typedef TTHITTESTINFOA* LPTTHITTESTINFO;

// TTN_GETDISPINFO's record.
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
typedef NMTTDISPINFOA NMTTDISPINFO;
typedef NMTTDISPINFOA* LPNMTTDISPINFO;
typedef NMTTDISPINFOA TOOLTIPTEXTA;
typedef NMTTDISPINFOA TOOLTIPTEXT;
typedef NMTTDISPINFOA* LPTOOLTIPTEXT;

// -- messages -------------------------------------------------------------------------
#define TTM_ACTIVATE (WM_USER + 1)          // wParam TRUE: tips show
#define TTM_SETDELAYTIME (WM_USER + 3)      // wParam TTDT_*, lParam the time (-1: the default)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)        // lParam MSG* of a mouse message of a tool's window
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_HITTESTA (WM_USER + 10)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLSA (WM_USER + 14)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_TRACKACTIVATE (WM_USER + 17)    // wParam on, lParam the TTF_TRACK tool
#define TTM_TRACKPOSITION (WM_USER + 18)    // lParam MAKELPARAM(x, y), screen
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)   // lParam pixels; -1: one line; answers the old
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_SETMARGIN (WM_USER + 26)
#define TTM_GETMARGIN (WM_USER + 27)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_GETBUBBLESIZE (WM_USER + 30)
#define TTM_ADJUSTRECT (WM_USER + 31)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA
#define TTM_GETTOOLINFO TTM_GETTOOLINFOA
#define TTM_SETTOOLINFO TTM_SETTOOLINFOA
#define TTM_HITTEST TTM_HITTESTA
#define TTM_GETTEXT TTM_GETTEXTA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_ENUMTOOLS TTM_ENUMTOOLSA
#define TTM_GETCURRENTTOOL TTM_GETCURRENTTOOLA

// -- notifications --------------------------------------------------------------------
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_LINKCLICK (TTN_FIRST - 3)
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA
