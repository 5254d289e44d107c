// The messages the framework sends among its own windows, in the range the
// window system keeps for it (WM_AFXFIRST..WM_AFXLAST), and the records they
// carry. Their numbers are the documented ones: code that handles them with
// ON_MESSAGE keeps its meaning.
#pragma once

#include "win/Messages.h"

// A control bar takes its place in the frame: lParam is the
// AFX_SIZEPARENTPARAMS of the layout being made (RepositionBars).
#define WM_SIZEPARENT 0x0361
// Shows a prompt in the frame's message bar: wParam a string id (0: none),
// or lParam the text itself. Answers the id shown before.
#define WM_SETMESSAGESTRING 0x0362
// Sent at idle time to the frames and their descendants: update the state of
// commands shown by bars (wParam: disable commands that have no handler).
#define WM_IDLEUPDATECMDUI 0x0363
// Sent to the views and controls of a frame once the frame is complete.
#define WM_INITIALUPDATE 0x0364
// Context help for a command (lParam: the help context).
#define WM_COMMANDHELP 0x0365
// In context-help mode: which help context the window has at lParam (a
// client point); 0 for none.
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
// Sent by modal loops when their queue runs empty (wParam MSGF_DIALOGBOX,
// lParam the count of idle calls so far); answer non-zero for more.
#define WM_KICKIDLE 0x036A
#define WM_QUERYCENTERWND 0x036B
// Asks a window whether BeginModalState may disable it (0: yes).
#define WM_DISABLEMODAL 0x036C
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_QUERY3DCONTROLS 0x036F
#define WM_POPMESSAGESTRING 0x0375

// Notifications a control's parent reflects back to the control arrive as
// WM_REFLECT_BASE + the original message (ON_..._REFLECT entries).
#define WM_REFLECT_BASE 0xBC00
// The message of WM_CTLCOLOR* handlers (ON_WM_CTLCOLOR) and of their
// reflected form.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// WM_SIZEPARENT, lParam: the layout being made. rect shrinks as each bar takes
// its side; hDWP is null when the layout is only being measured.
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// The reflected WM_CTLCOLOR, lParam.
struct AFX_CTLCOLOR {
    HWND hWnd;
    HDC hDC;
    UINT nCtlType;
};

// What an ON_NOTIFY handler's pExtra carries through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};
