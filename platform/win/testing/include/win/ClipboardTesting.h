// Test helpers for the clipboard: the desktop's clipboard of a headless run,
// read as another program would see it and filled as another program would
// fill it.
#pragma once

#include <string>

namespace cliptest {

// The text the desktop's clipboard holds; `has` tells whether it holds any.
std::string DesktopText(bool* has = nullptr);
// Puts text on the desktop's clipboard as another program would: the next
// OpenClipboard finds it (owner null, CF_TEXT and what follows from it).
void SetDesktopTextFromElsewhere(const std::string& text);
// Whether the desktop's clipboard holds an image, and its size.
bool DesktopImageSize(int* width, int* height);

} // namespace cliptest
