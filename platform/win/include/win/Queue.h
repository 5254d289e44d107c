// The message queue of a thread: sending, posting and retrieving messages.
//
// Each thread that creates windows has a queue. SendMessage to a window of
// the calling thread calls its procedure directly; to a window of another
// thread it waits until that thread retrieves messages. GetMessage and
// PeekMessage hand out, in this order of priority: messages sent by other
// threads (processed, never returned), posted messages, input (mouse and
// keyboard, aimed at a window only when retrieved, so that capture set by
// one message applies to the next), WM_QUIT, WM_PAINT for windows with an
// invalid region, and last WM_TIMER. With nothing to hand out, GetMessage
// waits for the display's input, timers on the UI clock or a post from
// another thread; modal loops nested in message handlers therefore work as
// on Windows.
#pragma once

#include "base/Types.h"
#include "win/Messages.h"

#ifndef OSTREL_PDWORD_PTR_DEFINED
#define OSTREL_PDWORD_PTR_DEFINED
typedef DWORD_PTR* PDWORD_PTR;
#endif

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008
#define SMTO_ERRORONEXIT 0x0020
// Within the thread a direct call, as SendMessage. Across threads it gives
// up after uTimeout milliseconds (answer 0, ERROR_TIMEOUT).
LRESULT SendMessageTimeout(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                           PDWORD_PTR lpdwResult);
// Within the thread a direct call; across threads it does not wait.
BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// Safe from any thread. A null window posts to the calling thread's queue.
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// WM_QUIT comes out of the queue once it holds no posted message or input.
void PostQuitMessage(int nExitCode);

// FALSE for WM_QUIT, -1 for an invalid window filter, TRUE otherwise. The
// window filter matches that window only (null: every window of the thread
// and thread messages; (HWND)-1: thread messages only); a message range of
// 0, 0 matches everything. WM_QUIT is handed out whatever the filters say.
BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_RAWINPUT 0x0400
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)
#define PM_QS_INPUT (QS_INPUT << 16)
#define PM_QS_POSTMESSAGE ((QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16)
#define PM_QS_PAINT (QS_PAINT << 16)
#define PM_QS_SENDMESSAGE (QS_SENDMESSAGE << 16)
BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Returns once there is something in the queue that was not there at the
// last retrieval.
BOOL WaitMessage();

// Posts WM_CHAR (WM_SYSCHAR for WM_SYSKEYDOWN) for a key message that
// produces text: one message per byte of the UTF-8 text, as a multibyte
// code page does. Answers whether it posted anything.
BOOL TranslateMessage(const MSG* lpMsg);
// Calls the procedure of lpMsg->hwnd; WM_TIMER with a TIMERPROC in lParam
// calls that instead. Answers the procedure's answer (0 when the window is
// gone).
LRESULT DispatchMessage(const MSG* lpMsg);

// Of the message last retrieved by this thread: when it was posted (on the
// UI clock) and where the cursor was then (x low word, y high word).
LONG GetMessageTime();
DWORD GetMessagePos();
LPARAM GetMessageExtraInfo();
LPARAM SetMessageExtraInfo(LPARAM lParam);

// Whether the message being processed came from another thread.
BOOL InSendMessage();
#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001
#define ISMEX_NOTIFY 0x00000002
#define ISMEX_CALLBACK 0x00000004
#define ISMEX_REPLIED 0x00000008
DWORD InSendMessageEx(LPVOID lpReserved);
// Answers a message sent by another thread before the procedure returns.
BOOL ReplyMessage(LRESULT lResult);

// The same string (without regard to case) gives the same number, from
// 0xC000 to 0xFFFF, for the whole run.
UINT RegisterWindowMessage(LPCSTR lpString);

// High word: the kinds of messages in the queue; low word: the kinds added
// since the last GetQueueStatus, GetMessage or PeekMessage.
DWORD GetQueueStatus(UINT flags);
// Whether mouse-button or keyboard input is waiting.
BOOL GetInputState();
