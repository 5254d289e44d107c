// Timers on the UI clock.
//
// A timer makes WM_TIMER come out of the queue when it is due and nothing
// else is waiting; a late timer gives one WM_TIMER, not one per missed
// period, as on Windows. The UI clock behind them also drives the carets,
// double clicks, mouse hover and GetTickCount, so a test that stops the
// clock (win/Testing.h) stops all of them together.
#pragma once

#include "base/Types.h"

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// With a window: the timer (hWnd, nIDEvent), replacing one of the same id;
// answers nIDEvent. Without: a new thread timer whose id is the answer.
// lpTimerFunc, when given, is called by DispatchMessage instead of the
// window procedure. uElapse is clamped to [USER_TIMER_MINIMUM,
// USER_TIMER_MAXIMUM].
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
