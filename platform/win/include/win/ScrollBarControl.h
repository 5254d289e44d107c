// The SCROLLBAR control: a scroll bar of its own (SBS_HORZ / SBS_VERT),
// driven by the SBM_* messages of win/ScrollBar.h (which the SB_CTL forms of
// SetScrollInfo and the others send), or a size box.
//
// It reports to its parent as a window scroll bar does, with WM_HSCROLL /
// WM_VSCROLL and its own handle in lParam: SB_LINE* and SB_PAGE* (repeated
// on the UI clock while the button is held), SB_THUMBTRACK while the thumb
// is dragged, SB_THUMBPOSITION where it is dropped, and SB_ENDSCROLL. With
// the focus, the arrow keys, Page Up / Page Down, Home and End send the
// same codes (SB_TOP, SB_BOTTOM), and SB_ENDSCROLL when the key is released.
// It never moves its own position: the parent does, with SetScrollPos or
// SetScrollInfo. The track takes the brush of WM_CTLCOLORSCROLLBAR.
//
// A size box (SBS_SIZEBOX, SBS_SIZEGRIP) sizes its top-level window when
// dragged, as the bottom-right corner of the frame would.
#pragma once

#include "base/Types.h"
#include "win/ScrollBar.h"

#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
// The bar keeps its standard thickness along one side of the rectangle
// given at creation.
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
// A size box drawn as the grip of a status bar.
#define SBS_SIZEGRIP 0x0010L
