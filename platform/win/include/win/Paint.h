// Painting: invalid regions, WM_PAINT, the device contexts of windows,
// scrolling of window contents, and redraw control.
//
// Each window has an update region: the part that needs painting, in client
// coordinates (with RDW_FRAME also its non-client area). While it is not
// empty, WM_PAINT comes out of the queue for the window once nothing else is
// waiting but timers. Every top-level window keeps its pixels: a window that
// comes out from under another needs no painting, and the screen DC
// (GetDC(NULL)) reads what the program's windows show.
#pragma once

#include "base/Types.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // the background still needs erasing: WM_ERASEBKGND answered 0
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;
typedef PAINTSTRUCT* PPAINTSTRUCT;

// Hides the caret, sends WM_NCPAINT when the frame needs it and
// WM_ERASEBKGND when the background does, validates the update region and
// answers a DC clipped to it.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);

// -- device contexts of windows --------------------------------------------
#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

// The client area's DC, clipped as the window's styles say (WS_CLIPCHILDREN,
// WS_CLIPSIBLINGS, CS_PARENTDC). A window of a CS_OWNDC class gets the same
// DC every time, with its state kept; CS_CLASSDC shares one per class.
// hWnd null: the screen DC, over the composed desktop.
HDC GetDC(HWND hWnd);
// hrgnClip, with DCX_EXCLUDERGN or DCX_INTERSECTRGN, is in screen
// coordinates and belongs to the system afterwards, as on Windows.
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
// The whole window's DC, non-client area included.
HDC GetWindowDC(HWND hWnd);
// Answers 1 when the DC was released (always for own and class DCs).
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);

// -- invalid regions -------------------------------------------------------
// A null window invalidates every top-level window, frames included.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
// The bounds of the update region (client coordinates, within the client
// area); with bErase, the pending WM_ERASEBKGND is sent first. Answers
// whether the region is not empty.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Copies the update region into hRgn; answers its kind (NULLREGION...).
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
// Removes the update region from a DC's clip region.
int ExcludeUpdateRgn(HDC hDC, HWND hWnd);
// Sends WM_PAINT at once when the update region of the window (or of a
// child) is not empty.
BOOL UpdateWindow(HWND hWnd);
// Every RDW_ flag of win/Styles.h. Without RDW_ALLCHILDREN or
// RDW_NOCHILDREN, children take part unless the window has WS_CLIPCHILDREN.
BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);

// -- scrolling -------------------------------------------------------------
// Moves the pixels of the client area (or of prcScroll) by dx, dy, within
// prcClip; what the move uncovers, plus what could not be copied because it
// was not visible, is the update region answered in hrgnUpdate/prcUpdate and
// (SW_INVALIDATE) invalidated. The pending update region moves along.
// SW_SCROLLCHILDREN moves the children that meet prcScroll (all of them
// when prcScroll is null).
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE, and SW_SCROLLCHILDREN when
// lpRect is null.
BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
// Scrolls pixels within a DC; lprcUpdate / hrgnUpdate receive what the move
// uncovered (in the DC's coordinates).
BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate);

// -- redraw control --------------------------------------------------------
// While a window is locked, drawing into it (and its children) reaches no
// pixel; unlocking invalidates it. One window at a time; null unlocks.
// The DCs of GetDCEx with DCX_LOCKWINDOWUPDATE still draw.
BOOL LockWindowUpdate(HWND hWndLock);

// -- window regions --------------------------------------------------------
// The window's shape: only the region (window coordinates) is drawn and hit.
// The region belongs to the system afterwards; null restores the rectangle.
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
int GetWindowRgn(HWND hWnd, HRGN hRgn);

BOOL PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags);
#define PW_CLIENTONLY 0x00000001
