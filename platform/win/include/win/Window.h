// Windows: classes and window procedures, creation and destruction, the
// window tree with parents, owners and z-order, window data, properties,
// text, geometry, showing and positioning, focus and activation.
//
// A window handle names a window for as long as the window lives; after
// DestroyWindow the handle stays invalid for the rest of the run (no later
// window gets it), IsWindow answers FALSE and every call taking it fails
// with ERROR_INVALID_WINDOW_HANDLE. Windows belong to the thread that
// created them; their messages go through that thread's queue (win/Queue.h).
#pragma once

#include "base/Types.h"
#include "win/Messages.h"
#include "win/Styles.h"

// -- errors ----------------------------------------------------------------
#ifndef ERROR_INVALID_FLAGS
#define ERROR_INVALID_FLAGS 1004L
#endif
#ifndef ERROR_INVALID_MENU_HANDLE
#define ERROR_INVALID_MENU_HANDLE 1401L
#endif
#ifndef ERROR_INVALID_CURSOR_HANDLE
#define ERROR_INVALID_CURSOR_HANDLE 1402L
#endif
#ifndef ERROR_INVALID_HOOK_HANDLE
#define ERROR_INVALID_HOOK_HANDLE 1404L
#endif
#ifndef ERROR_INVALID_DWP_HANDLE
#define ERROR_INVALID_DWP_HANDLE 1405L
#endif
#ifndef ERROR_TLW_WITH_WSCHILD
#define ERROR_TLW_WITH_WSCHILD 1406L
#endif
#ifndef ERROR_CANNOT_FIND_WND_CLASS
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#endif
#ifndef ERROR_WINDOW_OF_OTHER_THREAD
#define ERROR_WINDOW_OF_OTHER_THREAD 1408L
#endif
#ifndef ERROR_CLASS_ALREADY_EXISTS
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#endif
#ifndef ERROR_CLASS_DOES_NOT_EXIST
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#endif
#ifndef ERROR_CLASS_HAS_WINDOWS
#define ERROR_CLASS_HAS_WINDOWS 1412L
#endif
#ifndef ERROR_INVALID_INDEX
#define ERROR_INVALID_INDEX 1413L
#endif
#ifndef ERROR_HOOK_NOT_INSTALLED
#define ERROR_HOOK_NOT_INSTALLED 1431L
#endif
#ifndef ERROR_INVALID_GW_COMMAND
#define ERROR_INVALID_GW_COMMAND 1438L
#endif
#ifndef ERROR_INVALID_THREAD_ID
#define ERROR_INVALID_THREAD_ID 1444L
#endif
#ifndef ERROR_NO_SCROLLBARS
#define ERROR_NO_SCROLLBARS 1447L
#endif
#ifndef ERROR_INVALID_SCROLLBAR_RANGE
#define ERROR_INVALID_SCROLLBAR_RANGE 1448L
#endif
#ifndef ERROR_INVALID_SHOWWIN_COMMAND
#define ERROR_INVALID_SHOWWIN_COMMAND 1449L
#endif
#ifndef ERROR_TIMEOUT
#define ERROR_TIMEOUT 1460L
#endif

// -- window procedures and classes -----------------------------------------
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
typedef BOOL(CALLBACK* PROPENUMPROC)(HWND, LPCSTR, HANDLE);
typedef BOOL(CALLBACK* PROPENUMPROCEX)(HWND, LPSTR, HANDLE, ULONG_PTR);

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;  // a brush, or a COLOR_* index plus one
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
typedef WNDCLASS* LPWNDCLASS;
typedef WNDCLASS* PWNDCLASS;

struct WNDCLASSEX {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
typedef WNDCLASSEX* LPWNDCLASSEX;
typedef WNDCLASSEX* PWNDCLASSEX;

// A class is found by name (without regard to case) or by the atom
// RegisterClass answered (MAKEINTATOM). A class registered by one module is
// found by CreateWindowEx for that module first, then as a CS_GLOBALCLASS or
// system class, and finally under any module: on this platform modules do
// not keep classes from each other.
ATOM RegisterClass(const WNDCLASS* lpWndClass);
ATOM RegisterClassEx(const WNDCLASSEX* lpWndClass);
// Fails with ERROR_CLASS_HAS_WINDOWS while a window of the class exists.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass);
BOOL GetClassInfoEx(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEX lpwcx);
int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);

// Class data: GCL_*/GCLP_* indexes, or byte offsets into the class's
// cbClsExtra bytes. Changing GCLP_WNDPROC affects windows created later.
DWORD GetClassLong(HWND hWnd, int nIndex);
DWORD SetClassLong(HWND hWnd, int nIndex, LONG dwNewLong);
ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex);
ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WORD GetClassWord(HWND hWnd, int nIndex);

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls the procedure lpPrevWndFunc, as a subclassing procedure does with
// the one it replaced.
LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// -- creation and destruction ----------------------------------------------
// Sends, in order: WM_GETMINMAXINFO (overlapped and sizable windows),
// WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY
// to the parent of a child window, and with WS_VISIBLE what ShowWindow
// sends. The WH_CBT hook sees HCBT_CREATEWND before any of them, with the
// handle already valid. A procedure answering FALSE to WM_NCCREATE or -1 to
// WM_CREATE makes the call fail (and the window is destroyed).
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
inline HWND CreateWindow(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                         int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, hMenu,
                          hInstance, lpParam);
}
// Destroys the window's owned windows first, then hides the window, sends
// WM_DESTROY to it and then to its children (parents before children), and
// WM_NCDESTROY to the children and last to the window itself.
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
// Every window lies in the desktop window, which covers the virtual screen.
HWND GetDesktopWindow();
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
// One code page, one kind of window: never Unicode.
BOOL IsWindowUnicode(HWND hWnd);

// -- window data -----------------------------------------------------------
// GWL_*/GWLP_* indexes, or byte offsets into the window's cbWndExtra bytes.
// GWL_STYLE and GWL_EXSTYLE send WM_STYLECHANGING/WM_STYLECHANGED; the
// frame is recomputed only by a later SetWindowPos with SWP_FRAMECHANGED.
// GWLP_HWNDPARENT changes the owner of a top-level window.
LONG GetWindowLong(HWND hWnd, int nIndex);
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WORD GetWindowWord(HWND hWnd, int nIndex);
WORD SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
int GetDlgCtrlID(HWND hWnd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
// The help context F1 on the window reports in its WM_HELP; 0 when none
// was set.
BOOL SetWindowContextHelpId(HWND hWnd, DWORD dwContextHelpId);
DWORD GetWindowContextHelpId(HWND hWnd);

// Properties: named handles attached to a window. Names compare without
// regard to case; an atom (MAKEINTATOM) names a property too.
BOOL SetProp(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE GetProp(HWND hWnd, LPCSTR lpString);
HANDLE RemoveProp(HWND hWnd, LPCSTR lpString);
int EnumProps(HWND hWnd, PROPENUMPROC lpEnumFunc);
int EnumPropsEx(HWND hWnd, PROPENUMPROCEX lpEnumFunc, LPARAM lParam);

// -- text ------------------------------------------------------------------
// Through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH. A buffer too small
// gets the text cut at a character boundary and terminated.
BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
int GetWindowTextLength(HWND hWnd);

// -- the tree --------------------------------------------------------------
// The parent of a child window; for a top-level window with WS_POPUP its
// owner; otherwise null.
HWND GetParent(HWND hWnd);
// Moves the window under another parent (null: the desktop) and answers the
// old one; the styles are left to the caller, as on Windows.
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hwnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
inline HWND GetNextWindow(HWND hWnd, UINT wCmd) { return GetWindow(hWnd, wCmd); }
// The child at the top of the z-order (null hWnd: the top-level window at
// the top).
HWND GetTopWindow(HWND hWnd);
HWND GetLastActivePopup(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
// The enumerations take a snapshot first, so that a callback may create or
// destroy windows; windows destroyed meanwhile are skipped.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
// Class and title compare without regard to case; a null one matches any.
HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);

// -- geometry --------------------------------------------------------------
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// Maps from the client coordinates of one window (null: the screen) to
// another's; answers the offset, x in the low word, y in the high word.
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
// The window rectangle the client rectangle *lpRect needs with these
// styles (scroll bars not counted, as on Windows).
BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);

// The deepest visible, enabled window under a screen point whose
// WM_NCHITTEST does not answer HTTRANSPARENT.
HWND WindowFromPoint(POINT Point);
// The child of hWndParent under a point in hWndParent's client coordinates,
// hWndParent itself when no child is there, null outside it.
HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);
HWND RealChildWindowFromPoint(HWND hwndParent, POINT ptParentClientCoords);

// -- state -----------------------------------------------------------------
BOOL IsWindowVisible(HWND hWnd);  // it and all its ancestors have WS_VISIBLE
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
// Sends WM_ENABLE; disabling the focus window takes the focus away.
BOOL EnableWindow(HWND hWnd, BOOL bEnable);

// -- showing and positioning -----------------------------------------------
// Answers whether the window was visible before. Showing sends
// WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, the activation of a top-level window
// (unless the command says not to), WM_NCPAINT and WM_ERASEBKGND, and
// WM_WINDOWPOSCHANGED; WM_PAINT follows through the queue.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
BOOL ShowWindowAsync(HWND hWnd, int nCmdShow);
BOOL ShowOwnedPopups(HWND hWnd, BOOL fShow);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL BringWindowToTop(HWND hWnd);
HDWP BeginDeferWindowPos(int nNumWindows);
HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
BOOL EndDeferWindowPos(HDWP hWinPosInfo);
// Minimizes the window (it is not destroyed).
BOOL CloseWindow(HWND hWnd);
BOOL OpenIcon(HWND hWnd);

// Positions of a top-level window are in workspace coordinates (relative to
// the work area of the primary monitor), those of a child window in its
// parent's client coordinates.
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
typedef WINDOWPLACEMENT* PWINDOWPLACEMENT;
typedef WINDOWPLACEMENT* LPWINDOWPLACEMENT;
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

// Inverts the caption's active look once (bInvert FALSE: back to the true
// state); answers whether the window was drawn active before.
BOOL FlashWindow(HWND hWnd, BOOL bInvert);
struct FLASHWINFO {
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;
    DWORD dwTimeout;
};
typedef FLASHWINFO* PFLASHWINFO;
BOOL FlashWindowEx(PFLASHWINFO pfwi);

// -- focus and activation --------------------------------------------------
// Focus changes send WM_KILLFOCUS to the old window and WM_SETFOCUS to the
// new one, each carrying the other. Focusing a window of an inactive
// top-level window activates that first.
HWND SetFocus(HWND hWnd);
HWND GetFocus();
// Activation sends WM_NCACTIVATE and WM_ACTIVATE to the window losing it
// and then to the window gaining it, with WM_ACTIVATEAPP when the program
// itself becomes active or inactive.
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();

// -- miscellany ------------------------------------------------------------
// The sounds are named by the message-box icon flags (win/MessageBox.h
// may define them as well).
#ifndef MB_OK
#define MB_OK 0x00000000L
#endif
#ifndef MB_ICONHAND
#define MB_ICONHAND 0x00000010L
#endif
#ifndef MB_ICONQUESTION
#define MB_ICONQUESTION 0x00000020L
#endif
#ifndef MB_ICONEXCLAMATION
#define MB_ICONEXCLAMATION 0x00000030L
#endif
#ifndef MB_ICONASTERISK
#define MB_ICONASTERISK 0x00000040L
#endif
#ifndef MB_ICONERROR
#define MB_ICONERROR MB_ICONHAND
#endif
#ifndef MB_ICONWARNING
#define MB_ICONWARNING MB_ICONEXCLAMATION
#endif
#ifndef MB_ICONINFORMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#endif
// Rings the display's bell on screen; counted for tests when headless.
BOOL MessageBeep(UINT uType);
