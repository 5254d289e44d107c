// The SQL editor control: the window class "CodeEdit" of the editor library
// (cedit21.so in the program folder), its messages, the notifications it
// sends its parent and the records both carry.
//
// The program loads the library by its full path and reaches it only by
// ordinal (GetProcAddress(h, MAKEINTRESOURCE(n))):
//   1  CodeEditRegister(version)     registers "CodeEdit"; the version is
//                                    CODEEDIT_VERSION (0x2100) or lower
//   2  CodeEditUnregister()          unregisters it (no window may be left)
//   11 CodeEditBindKey(keys, cmd)    binds a key chord to a command for all
//                                    editors of the process
//
// Text: lines of UTF-8 (line ends "\r\n", "\n" or "\r" are accepted, the
// whole text is read back with "\r\n"). Positions are (line, column), both
// counted from 0, the column in bytes of the line's UTF-8 text. The window
// text is the whole text (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH).
//
// Notifications go to the parent as WM_NOTIFY with a record that starts
// with NMHDR; a parent that does not answer them gets no list and no tip.
// The completion list is a LISTBOX the parent fills (LB_ADDSTRING,
// LB_SETITEMDATA, LB_SETCURSEL) while it handles CEN_LISTWANTED; the tip is
// a window whose text (WM_SETTEXT) the parent sets while it handles
// CEN_TIPINIT and CEN_TIPUPDATE.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"

#define CODEEDIT_CLASS "CodeEdit"
#define CODEEDIT_VERSION 0x2100
#define CODEEDIT_LIBRARY "cedit21"

// -- ordinals -------------------------------------------------------------------
#define CODEEDIT_ORD_REGISTER 1
#define CODEEDIT_ORD_UNREGISTER 2
#define CODEEDIT_ORD_BINDKEY 11

// A key chord: a key with its modifiers, optionally followed by a second
// key (0 when there is none).
#define CE_MOD_SHIFT 0x01
#define CE_MOD_CONTROL 0x02
#define CE_MOD_ALT 0x04
struct CE_KEYCHORD {
    BYTE modifiers;
    BYTE key;         // a virtual-key code
    BYTE modifiers2;
    BYTE key2;
};

typedef BOOL (*CODEEDIT_REGISTER_PROC)(DWORD version);
typedef BOOL (*CODEEDIT_UNREGISTER_PROC)();
typedef BOOL (*CODEEDIT_BINDKEY_PROC)(const CE_KEYCHORD* chord, int command);

// -- messages --------------------------------------------------------------------
// Set-up.
#define CEM_SETLANGUAGE 2624      // lParam: "SQL" (the only language); answers TRUE when known
#define CEM_ENABLECOLOR 2634      // wParam: syntax colouring on (1) or off (0)
#define CEM_SETCOLORS 2654        // lParam: const CE_COLORS*
#define CEM_GETCOLORS 2664        // lParam: CE_COLORS* to fill
#define CEM_SETAUTOINDENT 2844    // wParam: a new line takes the indent of the line above
#define CEM_SETINACTIVE 2864      // wParam 1: the text stands alone (no server, not used):
                                  // no completion list and no tips; 0: they work
#define CEM_ENABLEMARGIN 2904     // wParam: the left margin shown or not
#define CEM_SETOPTION 4724        // wParam the value, lParam one of the CE_OPT_ below
#define CEM_ENABLEUNDO 4784       // wParam 0 forgets the undo history and records none
#define CEM_SETLINENUMBERS 4924   // lParam: const CE_LINENUMBERS*
#define CEM_ENABLEFIXCASE 4994    // wParam: keywords get upper case while typing
#define CEM_SETCARETWIDTH 5184    // wParam: the caret's width in pixels (1 to 8)
// Text.
#define CEM_SETTEXT 3359          // lParam: the new whole text (UTF-8); undo history dropped
#define CEM_GETTEXTLENGTH 3374    // answers the length of CEM_GETTEXT's text (without the zero)
#define CEM_GETTEXT 3384          // lParam: a buffer of CEM_GETTEXTLENGTH + 1 bytes; answers the length
#define CEM_GETLINE 3394          // wParam line, lParam buffer of CEM_LINELENGTH + 1; answers the length
#define CEM_LINELENGTH 3404       // wParam line; answers its length, -1 past the last line
#define CEM_GETLINECOUNT 3414     // answers the number of lines (1 for an empty text)
#define CEM_GETSEL 3444           // wParam 1, lParam CE_RANGE*: the selection, its end the caret
#define CEM_SETSEL 3454           // wParam 1, lParam const CE_RANGE*: positions are clamped
#define CEM_REPLACESEL 3474       // lParam: text for the selection (one undo step)
#define CEM_GETMODIFY 3484        // answers whether the text changed since set or saved
#define CEM_SETUNMODIFIED 3485
#define CEM_SETREADONLY 3494      // wParam: the user cannot change the text
#define CEM_GETTOKENKIND 6024     // answers the CE_TOKEN_ kind of the token before the caret
// Commands and the clipboard.
#define CEM_COMMAND 3724          // wParam: a CE_CMD_ command; answers TRUE when it ran
#define CEM_CANUNDO 4324
#define CEM_CANREDO 4334
#define CEM_CANCUT 4344
#define CEM_CANCOPY 4354
#define CEM_CANPASTE 4364
#define CEM_REDO 4374
#define CEM_UNDO 4384
#define CEM_CUT 4394
#define CEM_COPY 4404
#define CEM_PASTE 4414
// Printing: wParam a printer DC (0: the print dialog asks for one), lParam
// CE_PRINT_ flags. Answers the number of pages printed, 0 when cancelled
// or failed.
#define CEM_PRINT 5144
// Scrolling (answers the first visible line).
#define CEM_GETFIRSTVISIBLELINE 3504
#define CEM_LINESCROLL 3514       // wParam columns, lParam lines to scroll by
#define CEM_SCROLLCARET 3524      // brings the caret into view

// CEM_SETOPTION options.
#define CE_OPT_TABSTOSPACES 1     // Tab types spaces to the next stop
#define CE_OPT_TABWIDTH 2         // the tab stop distance in columns (1 to 16)
#define CE_OPT_OVERWRITE 3        // overwrite instead of insert (Insert toggles it)

// CEM_PRINT flags.
#define CE_PRINT_COLOR 0x10
#define CE_PRINT_PAGENUMBERS 0x20
#define CE_PRINT_WRAP 0x40
#define CE_PRINT_SELECTION 0x80   // only the selected lines

// -- commands (CEM_COMMAND, CodeEditBindKey) -------------------------------------
#define CE_CMD_SELECTALL 137
#define CE_CMD_UNDO 138
#define CE_CMD_REDO 139
#define CE_CMD_CUT 140
#define CE_CMD_COPY 141
#define CE_CMD_PASTE 142
#define CE_CMD_DELETELINE 143
#define CE_CMD_LISTMEMBERS 242    // opens the completion list (CEN_LISTWANTED)
#define CE_CMD_FUNCTIONTIP 243    // opens the function tip (CEN_TIPWANTED)

// -- token kinds (CEM_GETTOKENKIND) ------------------------------------------------
#define CE_TOKEN_OPERATOR 1
#define CE_TOKEN_KEYWORD 2
#define CE_TOKEN_NUMBER 3
#define CE_TOKEN_STRING 4         // '...', "..." and $tag$...$tag$
#define CE_TOKEN_QUOTEDNAME 5     // `...`
#define CE_TOKEN_COMMENT 6        // --, # and /* */
#define CE_TOKEN_TEXT 255         // names, blanks, the start of a line

// -- records -----------------------------------------------------------------------
struct CE_RANGE {
    int startLine;
    int startColumn;
    int endLine;      // the end is where the caret is
    int endColumn;
    DWORD flags;      // CE_RANGE_ flags, read back by CEM_GETSEL
};
#define CE_RANGE_EMPTY 0x1        // start and end are the same position

// The colour table. Entries are COLORREFs (0x00BBGGRR).
#define CE_COLOR_BACKGROUND 0
#define CE_COLOR_TEXT 1
#define CE_COLOR_KEYWORD 2
#define CE_COLOR_NUMBER 3
#define CE_COLOR_STRING 4
#define CE_COLOR_QUOTEDNAME 5
#define CE_COLOR_COMMENT 6
#define CE_COLOR_OPERATOR 7
#define CE_COLOR_SELECTIONBACK 8
#define CE_COLOR_SELECTIONTEXT 9
#define CE_COLOR_CARET 10
#define CE_COLOR_LINENUMBER 11
#define CE_COLOR_READONLYBACK 13
#define CE_COLOR_UNFOCUSEDSELECTION 14  // the selection's background without the focus
#define CE_COLOR_MARGINLINE 26    // the line between the margin and the text
#define CE_COLOR_MARGINBACK 27    // the left margin's background
#define CE_COLOR_COUNT 32
struct CE_COLORS {
    COLORREF color[CE_COLOR_COUNT];
};

struct CE_LINENUMBERS {
    int enabled;      // 1: numbers in the margin
    int first;        // the number of the first line
    int minWidth;     // the number column's least width in pixels
};

// -- notifications (WM_NOTIFY codes) ---------------------------------------------------
#define CEN_LISTWANTED 320        // CE_LISTNOTIFY: fill hwndList; answer 1 to show it, 0 for none
#define CEN_LISTCHOSEN 330        // CE_LISTNOTIFY: item chosen (LB_GETCURSEL of hwndList); the
                                  // parent inserts it; the list closes after the answer
#define CEN_LISTCANCELLED 340     // CE_LISTNOTIFY: closed without a choice
#define CEN_TIPWANTED 360         // CE_TIPNOTIFY: answer CE_TIP_SHOW to open the tip, 0 for none
#define CEN_TIPINIT 365           // CE_TIPNOTIFY: set hwndTip's text and the fields; answer 1
#define CEN_TIPUPDATE 380         // CE_TIPNOTIFY after every caret move; set close to end it
#define CEN_TIPCLICKED 390        // CE_TIPNOTIFY: the tip was clicked; answer 1 for the next prototype
#define CEN_LISTHINT 400          // CE_LISTNOTIFY: item under the mouse; write its hint in text
#define CEN_CHANGE 410            // NMHDR: the text changed
#define CE_TIP_SHOW 4

struct CE_LISTNOTIFY {
    NMHDR hdr;
    HWND hwndList;    // the LISTBOX of the completion list
    int item;         // CEN_LISTHINT: the item under the mouse; else the selected item or -1
    char* text;       // CEN_LISTHINT: the buffer for the hint (cchText bytes with the zero)
    int cchText;
};

struct CE_TIPNOTIFY {
    NMHDR hdr;
    HWND hwndTip;          // the tip window: WM_SETTEXT sets what it shows
    int currentArgument;   // the argument shown in bold, counted from 0 (-1: none)
    int currentPrototype;
    int prototypeCount;    // more than 1: the tip shows "n of m" and cycles on clicks
    COLORREF background;
    COLORREF textColor;
    int close;             // CEN_TIPUPDATE: set to 1 to close the tip
};
