// The window system's side of the message loop: waiting, idle time, and the
// user's paced input.
#pragma once

#include "base/Types.h"
#include "core/Thread.h"

#include <functional>

namespace core {

// Waits until something may have arrived for this thread: display events,
// a post or a send from another thread, or the next timer on the clock.
// Pushes the pixels painted so far to the display first.
void WaitForWork();

// The next moment (UI clock) a timer of this thread is due; 0 for none.
DWORD64 NextTimerDue();

// Called when the queue has nothing to hand out and the thread is about to
// wait; answers TRUE when it made something happen (fed input, moved the
// clock), so that the thread looks again instead of waiting. For tests.
void SetIdleHook(std::function<bool()> hook);

// Input a test performs as a user would: one event at a time, each once
// the program has handled what came before it (no input and no posted
// message is waiting).
void AddPacedInput(RawInput in);
// A step of the paced input that is not input: it runs when its turn
// comes (a test waiting between two clicks moves the clock there).
void AddPacedAction(std::function<void()> action);
bool HasPacedInput();
void ClearPacedInput();

// Counts the messages handed out by GetMessage/PeekMessage, so that a
// watcher can tell whether the program still makes progress.
unsigned long long MessagesRetrieved();

// Puts a raw event into the queue now, updating the physical key state.
void QueueInput(RawInput in);

// Empties the queue of the calling thread (the tests' clean-up).
void ClearQueue();

// Removes the posted messages and timers of a window being destroyed.
void ForgetWindow(HWND hwnd);

} // namespace core
