// The BUTTON control: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
//
// A click is a press and a release over the button, by the left mouse
// button or by Space while the button has the focus; it sends BN_CLICKED to
// the parent (WM_COMMAND, the id in the low word, the code in the high word,
// the button in lParam). The automatic kinds change their own check state
// first: an auto check box toggles, an auto three-state box goes unchecked,
// checked, indeterminate, and an auto radio button checks itself and
// unchecks the other radio buttons of its group (the siblings from the one
// with WS_GROUP at or before it up to the next WS_GROUP). The dialog
// manager selects radio buttons under the arrow keys with BM_CLICK.
//
// Check and radio buttons draw on WM_CTLCOLORSTATIC colours, push buttons on
// WM_CTLCOLORBTN. An owner-drawn button sends WM_DRAWITEM (ODT_BUTTON) to
// its parent for every change of its look.
#pragma once

#include "base/Types.h"

// -- styles ----------------------------------------------------------------
// The kind, in the low four bits (BS_TYPEMASK).
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
// The box of a check or radio button on the right of its text.
#define BS_LEFTTEXT 0x00000020L
#define BS_RIGHTBUTTON BS_LEFTTEXT
// What the face shows: the text, or the image of BM_SETIMAGE.
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
// Alignment of the content; none given: centred for push buttons, left
// and vertically centred for check and radio buttons, left and top for
// group boxes.
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
// A check or radio button drawn as a push button that stays in while checked.
#define BS_PUSHLIKE 0x00001000L
// The text wraps onto several lines.
#define BS_MULTILINE 0x00002000L
// BN_DBLCLK, BN_SETFOCUS and BN_KILLFOCUS for every kind.
#define BS_NOTIFY 0x00004000L
// A flat border instead of the raised 3-D one.
#define BS_FLAT 0x00008000L

// -- messages --------------------------------------------------------------
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
// BST_* check state plus BST_PUSHED and BST_FOCUS.
#define BM_GETSTATE 0x00F2
// wParam TRUE: drawn pushed (nothing is sent); FALSE: drawn normally.
#define BM_SETSTATE 0x00F3
// wParam: the new kind (BS_TYPEMASK bits; the other style bits stay);
// lParam TRUE redraws. The dialog manager moves the default-button look
// with it.
#define BM_SETSTYLE 0x00F4
// A press and release at the button, as the mouse makes them: the focus
// moves to it and BN_CLICKED is sent. A disabled button ignores it.
#define BM_CLICK 0x00F5
// wParam IMAGE_BITMAP or IMAGE_ICON; BM_SETIMAGE answers the image it
// replaces. The button never destroys an image it was given.
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
#define BM_SETDONTCLICK 0x00F8

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
#define BST_HOT 0x0200

// -- notifications (WM_COMMAND, high word of wParam) -------------------------
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
// Sent for radio buttons, owner-drawn and user buttons, and for any kind
// with BS_NOTIFY; the second press of a double click then clicks nothing.
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
// Only with BS_NOTIFY.
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7
