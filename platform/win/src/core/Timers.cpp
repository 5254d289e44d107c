// SetTimer and KillTimer.
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "win/Timer.h"

#include <algorithm>

using namespace core;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (hWnd) {
        Window* w = FromHandle(hWnd);
        if (!w)
            return 0;
        if (w->threadId && w->threadId != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    uElapse = std::clamp<UINT>(uElapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    ThreadState& t = Thread();
    DWORD64 due = UiClock::now() + uElapse;
    if (hWnd || nIDEvent) {
        // Replaces the timer of the same window and id (for thread timers:
        // an id SetTimer answered before).
        for (auto& e : t.timers)
            if (!e.removed && e.hwnd == hWnd && e.id == nIDEvent) {
                e.elapse = uElapse;
                e.proc = lpTimerFunc;
                e.due = due;
                t.queue->wake();
                return hWnd ? nIDEvent : e.id;
            }
        if (!hWnd)
            return 0;
    }
    TimerEntry e;
    e.hwnd = hWnd;
    e.id = hWnd ? nIDEvent : ++t.nextThreadTimerId;
    e.elapse = uElapse;
    e.proc = lpTimerFunc;
    e.due = due;
    t.timers.push_back(e);
    t.queue->wake();
    return hWnd ? (nIDEvent ? nIDEvent : 1) : e.id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    ThreadState& t = Thread();
    auto it = std::find_if(t.timers.begin(), t.timers.end(), [&](const TimerEntry& e) {
        return !e.removed && e.hwnd == hWnd && e.id == uIDEvent;
    });
    if (it == t.timers.end()) {
        SetLastError(hWnd && !FromHandle(hWnd, false) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    t.timers.erase(it);
    return TRUE;
}
