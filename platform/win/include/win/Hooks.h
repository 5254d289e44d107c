// Hooks on the calling thread: procedures that see messages before their
// windows do.
//
// Hooks of one kind form a chain, the newest first; a hook passes a message
// on with CallNextHookEx. For WH_MOUSE and WH_KEYBOARD (and WH_CBT for the
// events it may refuse) a non-zero answer eats the message: the window never
// gets it. Global hooks (dwThreadId 0) are taken to mean the calling
// thread: there is no other program to hook into.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"

#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_HARDWARE 8
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14

#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
#define HC_NOREMOVE 3
#define HC_SYSMODALON 4
#define HC_SYSMODALOFF 5

// WH_CBT codes.
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

// CallMsgFilter codes: who runs the modal loop.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_MAX 8
#define MSGF_USER 4096

typedef LRESULT(CALLBACK* HOOKPROC)(int code, WPARAM wParam, LPARAM lParam);

// HCBT_CREATEWND, lParam. The hook may change the creation record and the
// z-order place.
struct CBT_CREATEWND {
    CREATESTRUCT* lpcs;
    HWND hwndInsertAfter;
};
typedef CBT_CREATEWND* LPCBT_CREATEWND;

// HCBT_ACTIVATE, lParam.
struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};
typedef CBTACTIVATESTRUCT* LPCBTACTIVATESTRUCT;

// WH_MOUSE, lParam (wParam: the mouse message).
struct MOUSEHOOKSTRUCT {
    POINT pt;  // screen coordinates
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};
typedef MOUSEHOOKSTRUCT* LPMOUSEHOOKSTRUCT;
struct MOUSEHOOKSTRUCTEX : MOUSEHOOKSTRUCT {
    DWORD mouseData;  // wheel delta or X button in the high word
};
typedef MOUSEHOOKSTRUCTEX* LPMOUSEHOOKSTRUCTEX;

// WH_CALLWNDPROC, lParam.
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
typedef CWPSTRUCT* LPCWPSTRUCT;
// WH_CALLWNDPROCRET, lParam.
struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};
typedef CWPRETSTRUCT* LPCWPRETSTRUCT;

// WH_KEYBOARD: wParam the virtual key, lParam the key message's lParam.
// WH_GETMESSAGE: wParam PM_REMOVE or PM_NOREMOVE, lParam the MSG, which the
// hook may change. WH_MSGFILTER: code the MSGF_* of CallMsgFilter, lParam
// the MSG.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
// A hook removed while it runs finishes its call; the chain goes on.
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
// For the modal loops of the program: runs the WH_MSGFILTER chain on lpMsg;
// TRUE when a hook handled the message (the loop must then not dispatch it).
BOOL CallMsgFilter(LPMSG lpMsg, int nCode);
