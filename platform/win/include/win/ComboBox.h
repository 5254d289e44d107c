// The COMBOBOX control: a selection field (an EDIT child with id 1001 for
// the editable kinds) and a list (class "ComboLBox", id 1000): a child below
// the field for CBS_SIMPLE, otherwise a popup owned by the combo box that
// drops down below the field (above it when the screen has no room).
//
// The height given at creation is the field plus the dropped list; the combo
// box window itself keeps the height of its field. An open list holds the
// mouse: a click on an item chooses it, a click anywhere else closes the
// list. Alt+Down, Alt+Up and F4 open and close it, Enter chooses, Esc
// cancels.
//
// Notifications (WM_COMMAND), in the order the combo box sends them:
//   opening: CBN_DROPDOWN (before the list shows; the parent may still fill it);
//   a choice with the mouse: CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE
//     when the selection changed;
//   arrows while the list is open: CBN_SELCHANGE for each move, then on
//     Enter CBN_SELENDOK, CBN_CLOSEUP;
//   arrows while it is closed: CBN_SELENDOK, CBN_SELCHANGE;
//   cancelling (Esc, a click outside, losing the focus): CBN_SELENDCANCEL,
//     CBN_CLOSEUP;
//   typing in the edit: CBN_EDITUPDATE (laid out), CBN_EDITCHANGE (drawn);
//   CBN_SETFOCUS / CBN_KILLFOCUS when the focus enters or leaves the combo
//     box or its edit; CBN_DBLCLK for a double click in a CBS_SIMPLE list.
// CBS_SIMPLE sends CBN_SELENDOK just before every CBN_SELCHANGE and never
// CBN_DROPDOWN / CBN_CLOSEUP. Messages (CB_SETCURSEL...) send nothing.
//
// Owner-drawn combo boxes send WM_MEASUREITEM, WM_DRAWITEM, WM_COMPAREITEM
// and WM_DELETEITEM (ODT_COMBOBOX, the combo box's id and handle) to their
// parent; the field is drawn with ODS_COMBOBOXEDIT.
#pragma once

#include "base/Types.h"

// -- styles ----------------------------------------------------------------
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
// The edit scrolls instead of stopping at the field's width.
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

// -- answers ---------------------------------------------------------------
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// -- messages --------------------------------------------------------------
// The edit's selection (CB_ERR for CBS_DROPDOWNLIST); CB_SETEDITSEL takes
// MAKELPARAM(start, end) in lParam.
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
// The list messages: as their LB_ counterparts.
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
// Selects the item found and shows it in the field.
#define CB_SELECTSTRING 0x014D
// Selects and shows the item in the field (-1: none, the field empties).
#define CB_SETCURSEL 0x014E
// wParam TRUE opens the list, FALSE closes it (CBN_DROPDOWN / CBN_CLOSEUP).
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
// lParam RECT*: the dropped list's rectangle, screen coordinates.
#define CB_GETDROPPEDCONTROLRECT 0x0152
// wParam -1: the field's height; otherwise an item's (owner-drawn variable)
// or every item's.
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
// The extended interface: Down opens the list, F4 does nothing.
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETLOCALE 0x0159
#define CB_GETLOCALE 0x015A
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETHORIZONTALEXTENT 0x015D
#define CB_SETHORIZONTALEXTENT 0x015E
// The least width of the dropped list (never narrower than the combo box).
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_INITSTORAGE 0x0161
// lParam COMBOBOXINFO*.
#define CB_GETCOMBOBOXINFO 0x0164

// -- notifications (WM_COMMAND, high word of wParam) -------------------------
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// -- the parts of a combo box ------------------------------------------------
struct COMBOBOXINFO {
    DWORD cbSize;
    RECT rcItem;         // the field's text area, client coordinates
    RECT rcButton;       // the drop button, client coordinates (empty for CBS_SIMPLE)
    DWORD stateButton;   // 0, STATE_SYSTEM_PRESSED or STATE_SYSTEM_INVISIBLE
    HWND hwndCombo;
    HWND hwndItem;       // the edit (the combo box itself for CBS_DROPDOWNLIST)
    HWND hwndList;
};
typedef COMBOBOXINFO* PCOMBOBOXINFO;
typedef COMBOBOXINFO* LPCOMBOBOXINFO;

// Fails (FALSE) for a window that is not a combo box or a wrong cbSize.
BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi);
