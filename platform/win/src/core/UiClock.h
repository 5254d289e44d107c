// The one clock of the user interface.
//
// Timers, caret blinking, double-click timing, hover detection, scroll-bar
// auto-repeat and GetTickCount all read this clock. It runs with the
// system's monotonic clock until a test stops it; then time moves only when
// the test advances it, and everything that depends on time moves with it.
#pragma once

#include "base/Types.h"

namespace core {

class UiClock {
public:
    // Milliseconds.
    static DWORD64 now();
    static bool stopped();
    // Freezes the clock at its current time.
    static void stop();
    // Lets it run again from where it stands.
    static void run();
    // Moves a stopped clock forward (a running one ignores this).
    static void advance(DWORD64 ms);
    static void set(DWORD64 ms);
    // Installs the clock behind GetTickCount; done on first use.
    static void install();
};

} // namespace core
