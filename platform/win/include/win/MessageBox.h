// Message boxes: a modal dialog of the window system's own with a text, an
// icon and a set of buttons, sized to its text and the screen.
//
// The box is owned by hWnd's top-level window, which it disables while it
// runs (MB_TASKMODAL without an owner disables every top-level window of the
// thread). It answers the id of the button chosen. Enter chooses the default
// button (MB_DEFBUTTON1..4), the letters of "&Yes", "&No"... choose theirs,
// Esc and the close box answer IDCANCEL where there is a Cancel button and
// IDOK in a box with OK alone, and do nothing otherwise. MB_HELP adds a Help
// button that sends WM_HELP to the owner (or calls the MSGBOXPARAMS
// callback) and leaves the box open. MessageBeep rings with the icon's type
// when the box opens. A null caption is "Error", as on Windows.
//
// Tests answer message boxes with the responder (win/Responder.h).
#pragma once

#include "base/Types.h"
#include "win/Dialogs.h"
#include "win/Messages.h"
#include "win/Window.h"

// MB_OK and the icon flags (with their aliases) come from win/Window.h,
// where MessageBeep takes them.
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L

#define MB_USERICON 0x00000080L
#define MB_ICONSTOP MB_ICONHAND

#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L

#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L  // a topmost box
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L  // the text aligned right
#define MB_RTLREADING 0x00100000L
#define MB_SERVICE_NOTIFICATION 0x00200000L

#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

typedef void(CALLBACK* MSGBOXCALLBACK)(LPHELPINFO lpHelpInfo);

struct MSGBOXPARAMS {
    UINT cbSize;
    HWND hwndOwner;
    HINSTANCE hInstance;  // of lpszIcon with MB_USERICON
    LPCSTR lpszText;
    LPCSTR lpszCaption;
    DWORD dwStyle;
    LPCSTR lpszIcon;
    DWORD_PTR dwContextHelpId;
    MSGBOXCALLBACK lpfnMsgBoxCallback;
    DWORD dwLanguageId;
};
typedef MSGBOXPARAMS* PMSGBOXPARAMS;
typedef MSGBOXPARAMS* LPMSGBOXPARAMS;
typedef const MSGBOXPARAMS* LPCMSGBOXPARAMS;

// The id of the button chosen (IDOK, IDCANCEL, IDYES...); 0 when the box
// could not be shown (ERROR_INVALID_PARAMETER for an unknown button set or
// icon).
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
// The language picks nothing here: the buttons' texts are those of the
// program's language.
int MessageBoxEx(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId);
int MessageBoxIndirect(LPCMSGBOXPARAMS lpmbp);
