// The EDIT control: single-line and multi-line text entry.
//
// Text is UTF-8. Positions in messages (EM_SETSEL, EM_LINEINDEX,
// EM_CHARFROMPOS...) are byte offsets, as with a multibyte code page; the
// control keeps them on character boundaries, so the caret, the selection,
// Backspace and Delete always move over whole characters. Typed text
// arrives one WM_CHAR per byte and is inserted once its character is
// complete. Lines of a multi-line control end with "\r\n" (a lone "\n" ends
// a line too); Enter inserts "\r\n". A multi-line control without
// ES_AUTOHSCROLL and WS_HSCROLL wraps its lines at word boundaries.
//
// Notifications to the parent (WM_COMMAND): EN_SETFOCUS and EN_KILLFOCUS;
// for a change of the text by the user, by EM_REPLACESEL, by the clipboard
// messages, by EM_UNDO, or by WM_SETTEXT on a single-line control,
// EN_UPDATE (laid out, not yet drawn) and then EN_CHANGE (drawn);
// EN_MAXTEXT when input was cut at the text limit (or, without
// ES_AUTOHSCROLL / ES_AUTOVSCROLL, where it would not fit the control);
// EN_HSCROLL / EN_VSCROLL before the control scrolls for its scroll bars or
// the mouse wheel; EN_ERRSPACE when memory ran out.
//
// Colours come from WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC while the control
// is read-only or disabled (disabled text is drawn in COLOR_GRAYTEXT).
#pragma once

#include "base/Types.h"

// -- styles ----------------------------------------------------------------
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
// Typed and pasted letters change case (WM_SETTEXT too).
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
// Single-line only: every character shows as the password character
// ('*' unless EM_SETPASSWORDCHAR says otherwise); WM_COPY and WM_CUT do
// nothing.
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
// The selection stays visible without the focus.
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
// In a dialog, Enter in a multi-line control inserts a line break instead
// of pressing the default button (the control's WM_GETDLGCODE answer).
#define ES_WANTRETURN 0x1000L
// Only the digits 0-9 can be typed (pasting is not filtered, as on Windows).
#define ES_NUMBER 0x2000L

// -- messages --------------------------------------------------------------
// wParam, lParam: DWORD* for the start and the end (either may be null);
// answers MAKELONG(start, end), each clamped to 0xFFFF.
#define EM_GETSEL 0x00B0
// wParam the anchor, lParam the caret end; start -1 removes the selection
// (the caret stays), 0 and -1 select everything. Does not scroll.
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
// Multi-line only: the formatting rectangle (lParam RECT*, null: the
// default); EM_SETRECTNP does not redraw.
#define EM_SETRECT 0x00B3
#define EM_SETRECTNP 0x00B4
// wParam SB_LINEUP, SB_LINEDOWN, SB_PAGEUP or SB_PAGEDOWN; answers
// MAKELONG(lines scrolled, TRUE), or FALSE for another code.
#define EM_SCROLL 0x00B5
// wParam characters to scroll right, lParam lines to scroll down.
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
// Set by every change of the user's; cleared by creation and WM_SETTEXT.
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
// wParam a line (-1: the caret's); answers its first offset, -1 past the end.
#define EM_LINEINDEX 0x00BB
#define EM_SETHANDLE 0x00BC
#define EM_GETHANDLE 0x00BD
#define EM_GETTHUMB 0x00BE
// wParam an offset; answers the length of its line without the line break
// (-1: the unselected bytes of the lines the selection touches).
#define EM_LINELENGTH 0x00C1
// wParam TRUE: undoable; lParam the new text. The caret ends after it, in
// view.
#define EM_REPLACESEL 0x00C2
// wParam a line; lParam a buffer whose first WORD holds its size. Copies
// the line without a terminating zero and answers the bytes copied.
#define EM_GETLINE 0x00C4
// wParam the most bytes the user may enter (0: no limit of the control's
// own); the default is 32767. WM_SETTEXT and EM_REPLACESEL are not limited.
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
// One level, as on Windows: undoing again redoes. The text put back is
// selected.
#define EM_UNDO 0x00C7
#define EM_FMTLINES 0x00C8
// wParam an offset (-1: the start of the selection); answers its line.
#define EM_LINEFROMCHAR 0x00C9
// wParam the count, lParam an array of stops in dialog template units
// (quarters of the average character width); 0: every 32 units, 1: every
// that many units.
#define EM_SETTABSTOPS 0x00CB
// wParam the character (0: show the text and drop ES_PASSWORD).
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
// Multi-line: the top line; single-line: the first visible offset.
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_SETWORDBREAKPROC 0x00D0
#define EM_GETWORDBREAKPROC 0x00D1
#define EM_GETPASSWORDCHAR 0x00D2
// wParam EC_LEFTMARGIN / EC_RIGHTMARGIN (or EC_USEFONTINFO: from the font),
// lParam MAKELONG(left, right) in pixels.
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5
// wParam an offset; answers MAKELONG(x, y) of its top-left corner in client
// coordinates, -1 for an offset at or past the end of the text.
#define EM_POSFROMCHAR 0x00D6
// lParam MAKELPARAM(x, y); answers MAKELONG(offset, line) of the nearest
// character boundary.
#define EM_CHARFROMPOS 0x00D7
#define EM_SETIMESTATUS 0x00D8
#define EM_GETIMESTATUS 0x00D9

#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EC_USEFONTINFO 0xFFFF

// -- notifications (WM_COMMAND, high word of wParam) -------------------------
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602
