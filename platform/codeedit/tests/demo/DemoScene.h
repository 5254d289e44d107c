// The editor as a person sees it: a frame with an editor of coloured SQL,
// line numbers, the completion list open on a table's columns and a
// function tip. Shared by the headless screenshot test and the demo
// program run on an X server.
#pragma once

#include "win/Win.h"

namespace cedemo {

struct Scene {
    HWND frame = nullptr;
    HWND editor = nullptr;
};

// Needs the "CodeEdit" class registered. Opens the tip and then the list.
Scene BuildScene(int x, int y, int width, int height);

} // namespace cedemo
