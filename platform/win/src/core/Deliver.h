// Calling window procedures: the one place every message enters a window,
// whether sent, dispatched from the queue or sent by the window system.
#pragma once

#include "base/Types.h"

#include <functional>

namespace core {

class Window;

// Calls w's procedure on the calling thread (WH_CALLWNDPROC and
// WH_CALLWNDPROCRET hooks and the observers included). w must be alive.
LRESULT Deliver(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
// Deliver for a window of this thread; waits for the window's own thread
// otherwise. Answers 0 for a dead window.
LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam);
// Send by handle; 0 for an invalid one.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the messages other threads sent to this one.
void ProcessIncomingSends();

// Observers see every message delivered to any window, before its
// procedure runs (the tests' message log).
using DeliveryObserver = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
int AddDeliveryObserver(DeliveryObserver observer);
void RemoveDeliveryObserver(int id);

} // namespace core
