// The scroll bars of windows with WS_HSCROLL / WS_VSCROLL (SB_HORZ,
// SB_VERT), and through SB_CTL those of SCROLLBAR controls.
//
// A window scroll bar lives in the non-client area: DefWindowProc draws it,
// hit-tests it (HTHSCROLL, HTVSCROLL) and tracks the mouse on it, sending
// WM_HSCROLL / WM_VSCROLL with SB_LINE*, SB_PAGE* (repeated on the UI clock
// while the button is held), SB_THUMBTRACK, SB_THUMBPOSITION and
// SB_ENDSCROLL to the window. The bar never moves its own position: the
// window does, with SetScrollPos or SetScrollInfo.
#pragma once

#include "base/Types.h"
#include "win/Styles.h"

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;  // SIF_*
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;  // while the thumb is dragged: its position
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// Values are brought into range: nPage to 0..nMax-nMin+1, nPos to
// nMin..nMax-max(nPage-1, 0). A bar whose range is empty (or fits the page)
// is hidden, unless SIF_DISABLENOSCROLL asks for it to stay disabled.
// Answers the new position.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
// ESB_* flags; answers FALSE when nothing changed.
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);

// The SCROLLBAR control's messages; the SB_CTL calls above send them.
#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SBM_GETSCROLLBARINFO 0x00EB

#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_SYSMENU ((LONG)0xFFFFFFFF)
#define OBJID_TITLEBAR ((LONG)0xFFFFFFFE)
#define OBJID_MENU ((LONG)0xFFFFFFFD)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_SIZEGRIP ((LONG)0xFFFFFFF9)

#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000
#define CCHILDREN_SCROLLBAR 5

// rgstate[0] the bar, then the up arrow, the page-up area, the thumb, the
// page-down area, the down arrow.
struct SCROLLBARINFO {
    DWORD cbSize;
    RECT rcScrollBar;  // screen coordinates
    int dxyLineButton;
    int xyThumbTop;  // relative to rcScrollBar
    int xyThumbBottom;
    int reserved;
    DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
};
typedef SCROLLBARINFO* PSCROLLBARINFO;
typedef SCROLLBARINFO* LPSCROLLBARINFO;
BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi);
