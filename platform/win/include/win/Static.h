// The STATIC control: text, icons and bitmaps, filled rectangles, frames and
// etched lines. A static control takes no input: the mouse passes through it
// to what lies below (WM_NCHITTEST answers HTTRANSPARENT) unless it has
// SS_NOTIFY, which makes it send STN_CLICKED and STN_DBLCLK.
//
// SS_ICON and SS_BITMAP controls created with a window text load that image
// from the module given at creation: a name, "#123", or the resource-ordinal
// form of a dialog template (a 0xFF byte followed by the 16-bit id, low byte
// first). Unless SS_CENTERIMAGE or SS_REALSIZECONTROL is given the control
// takes the image's size; with SS_REALSIZECONTROL the image is stretched to
// the control. Images set with STM_SETIMAGE / STM_SETICON stay the caller's.
//
// Text draws on WM_CTLCOLORSTATIC colours; a disabled control draws it
// embossed.
#pragma once

#include "base/Types.h"

// -- styles ----------------------------------------------------------------
// The kind, in the low five bits (SS_TYPEMASK).
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
// One line, left-aligned, no wrapping, no tab expansion.
#define SS_SIMPLE 0x0000000BL
// Left-aligned lines, broken only at line breaks.
#define SS_LEFTNOWORDWRAP 0x0000000CL
// WM_DRAWITEM (ODT_STATIC) to the parent.
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
#define SS_REALSIZECONTROL 0x00000040L
// '&' is an ordinary character instead of marking a mnemonic.
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
// An image centred in the control (which keeps its size); text on one line
// centred vertically.
#define SS_CENTERIMAGE 0x00000200L
// Resizing for a new image keeps the bottom-right corner in place.
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
// A half-sunken border around the control.
#define SS_SUNKEN 0x00001000L
#define SS_EDITCONTROL 0x00002000L
// Text that does not fit ends in "..." (or loses the middle of a path); the
// text then stays on one line.
#define SS_ENDELLIPSIS 0x00004000L
#define SS_PATHELLIPSIS 0x00008000L
#define SS_WORDELLIPSIS 0x0000C000L
#define SS_ELLIPSISMASK 0x0000C000L

// -- messages --------------------------------------------------------------
// Answer the image they replace.
#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
// wParam IMAGE_BITMAP or IMAGE_ICON (IMAGE_CURSOR counts as an icon).
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

// -- notifications (SS_NOTIFY only) ------------------------------------------
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3
