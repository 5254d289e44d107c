// The LISTBOX control: a list of items to choose from.
//
// Selection kinds: single (the default: one item or none, LB_SETCURSEL),
// LBS_MULTIPLESEL (a click or Space toggles an item) and LBS_EXTENDEDSEL
// (a click selects one item; Shift extends from the anchor to the clicked
// item; Ctrl toggles one item; the keyboard does the same with the arrows,
// Shift and Ctrl). The caret index is the item with the focus rectangle,
// the anchor where the next Shift range starts.
//
// LBS_SORT keeps string items in case-insensitive order (code points
// compared after case folding); owner-drawn items without LBS_HASSTRINGS are
// ordered by the owner's WM_COMPAREITEM answers. Item data of such a list is
// the item itself: LB_ADDSTRING's lParam, LB_GETTEXT's copy. The owner gets
// WM_DELETEITEM for every removed item with non-zero data (and every item of
// an owner-drawn list without strings).
//
// Notifications (WM_COMMAND): LBN_SELCHANGE (LBS_NOTIFY; once the user's
// mouse press is released, or for each selecting key; never for LB_
// messages) and LBN_DBLCLK (LBS_NOTIFY), LBN_SETFOCUS / LBN_KILLFOCUS
// (always), LBN_ERRSPACE. With LBS_WANTKEYBOARDINPUT the owner is asked
// first about keys (WM_VKEYTOITEM) and, for owner-drawn lists without
// strings, characters (WM_CHARTOITEM): -2 handled, -1 the default, or the
// index of the item to act on.
#pragma once

#include "base/Types.h"
#include "win/Styles.h"

// -- styles ----------------------------------------------------------------
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
// Without it the list's height is cut to a whole number of items.
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
// Scroll bars stay, disabled, when there is nothing to scroll.
#define LBS_DISABLENOSCROLL 0x1000L
// Items without text or data (LB_SETCOUNT); owner-drawn fixed only.
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_COMBOBOX 0x8000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// -- answers ---------------------------------------------------------------
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// -- messages --------------------------------------------------------------
// Answer the new item's index.
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181  // wParam the index (-1: the end); never sorts
// Answers the number of items left.
#define LB_DELETESTRING 0x0182
// Multiple selection: wParam <= lParam selects the range wParam..lParam,
// wParam > lParam deselects lParam..wParam.
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
// Multiple selection: wParam TRUE/FALSE, lParam the index (-1: all).
#define LB_SETSEL 0x0185
// Single selection: wParam the index (-1: none; answers LB_ERR then). The
// item is scrolled into view.
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
// Single selection: the selected item or LB_ERR; multiple selection: the
// caret index.
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
// wParam the index after which to search (-1: from the start), lParam the
// prefix; the search wraps. Selects and answers the item found.
#define LB_SELECTSTRING 0x018C
// wParam DDL_* attributes, lParam a path with wildcards: adds the names it
// matches (directories as "[name]"); answers the index of the last one.
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
// Case-insensitive prefix search from wParam + 1, wrapping (-1: from the
// start); LB_FINDSTRINGEXACT wants the whole text.
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191  // wParam the room, lParam int*
// LBS_USETABSTOPS: stops in dialog template units, as EM_SETTABSTOPS.
#define LB_SETTABSTOPS 0x0192
#define LB_GETHORIZONTALEXTENT 0x0193
// With WS_HSCROLL: how wide the list can be scrolled, in pixels.
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_SETCOLUMNWIDTH 0x0195
#define LB_ADDFILE 0x0196
#define LB_SETTOPINDEX 0x0197
// wParam the index, lParam RECT*: where the item is (or would be), client
// coordinates.
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
// Multiple selection: wParam TRUE/FALSE, lParam MAKELPARAM(first, last).
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
// wParam the index, lParam FALSE: scrolled fully into view, TRUE: partly
// visible is enough.
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
// wParam the item (LBS_OWNERDRAWVARIABLE; otherwise every item), lParam the
// height, at most 255.
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_SETLOCALE 0x01A5
#define LB_GETLOCALE 0x01A6
// LBS_NODATA only.
#define LB_SETCOUNT 0x01A7
// wParam items, lParam bytes of text to make room for.
#define LB_INITSTORAGE 0x01A8
// lParam MAKELPARAM(x, y); answers MAKELONG(nearest item, 1 if the point is
// outside the client area or below the last item).
#define LB_ITEMFROMPOINT 0x01A9
// Items per column.
#define LB_GETLISTBOXINFO 0x01B2

// LB_DIR / CB_DIR attributes.
#define DDL_READWRITE 0x0000
#define DDL_READONLY 0x0001
#define DDL_HIDDEN 0x0002
#define DDL_SYSTEM 0x0004
#define DDL_DIRECTORY 0x0010
#define DDL_ARCHIVE 0x0020
#define DDL_POSTMSGS 0x2000
#define DDL_DRIVES 0x4000
#define DDL_EXCLUSIVE 0x8000

// -- notifications (WM_COMMAND, high word of wParam) -------------------------
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5
