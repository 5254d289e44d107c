// Bringing the window system of the calling thread back to the state of a
// fresh start: what a test leaves behind must not reach the next test.
#pragma once

#include <cstddef>

namespace core {

// Destroys every window of the thread, then forgets timers, hooks, focus,
// activation, capture, queued messages, key state, the cursor, mouse
// tracking, the desktop image and the DCs handed out.
void ResetThread();
// The number of application classes registered so far, and the removal of
// those registered after such a count.
size_t ApplicationClassCount();
void UnregisterClassesAfter(size_t count);

} // namespace core
