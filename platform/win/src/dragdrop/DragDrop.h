// The entry of the desktop's drags into the window system: the display
// hands each phase of a drag over here, from Qt's event handling.
#pragma once

#include "base/Types.h"

#include <string>
#include <vector>

namespace dragdrop {

// The data a drag from another program carries.
struct DesktopData {
    bool hasText = false;
    std::string text;                // UTF-8
    std::vector<std::string> files;  // local file paths
};

// Queues one phase of a desktop drag for the calling thread's message
// loop, which hands it to the drag handler (or, for a drop of files with no
// target, posts WM_DROPFILES). Answers the effect of the latest phase the
// handler has answered, which is what the display shows meanwhile.
DWORD FromDesktop(UINT phase, POINT screen, DWORD keyState, DWORD allowedEffects, DesktopData data);

// The effect of the phase delivered last (a drop's too), for tests.
DWORD LastDelivered();

} // namespace dragdrop
