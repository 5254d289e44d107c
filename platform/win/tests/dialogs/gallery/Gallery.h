// The control gallery's dialog: every kind of standard control, a menu bar
// and a context menu, each reporting what the user did to a log. Shown by
// the headless tests and by the on-screen fixture program alike.
#pragma once

#include "win/Win.h"

#include <string>
#include <vector>

namespace gallery {

struct Log {
    // "clicked Push", "list: Beta", "menu: Copy", "context: Properties"...
    std::vector<std::string> events;
    // The controls' states when the dialog closed ("edit: hello"...).
    std::vector<std::string> finalState;
    // Called as the dialog closes with OK, while it is still on screen.
    void (*beforeClose)(HWND dialog) = nullptr;
};

// Modeless; the caller's loop passes messages through IsDialogMessage.
HWND Create(HWND owner, Log* log);

} // namespace gallery
