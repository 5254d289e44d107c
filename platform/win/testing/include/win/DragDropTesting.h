// Test support for drags from other programs: a phase of a desktop drag
// delivered as the screen display delivers it (headless runs have no
// desktop to drag from).
#pragma once

#include "win/Win.h"

#include <string>
#include <vector>

namespace win::testing {

struct DesktopDragData {
    bool hasText = false;
    std::string text;
    std::vector<std::string> files;
};

// One phase (DESKTOPDRAG_ENTER, _OVER, _LEAVE, _DROP) at a screen point,
// pumped through the queue; answers the effect the program gave it.
DWORD desktop_drag(UINT phase, POINT screen, const DesktopDragData& data = {},
                   DWORD allowedEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE, DWORD keyState = 0);

} // namespace win::testing
