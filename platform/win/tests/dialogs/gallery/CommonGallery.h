// The common-controls gallery's dialog: a server tree with images and lines
// and a report list of tables that sorts by the column clicked, each
// reporting what the user did to a log, and tool tips on the buttons. Shown
// by the headless tests and by the on-screen fixture program alike.
#pragma once

#include "win/Win.h"

#include <string>
#include <vector>

namespace commongallery {

struct Log {
    // "tree: localhost", "expanded: localhost", "sorted: Rows up",
    // "list: orders", "renamed: ledger"...
    std::vector<std::string> events;
    // When the dialog closed: "tree: <caret>", "list: <first row>, <selected>".
    std::vector<std::string> finalState;
    // Called as the dialog closes with OK, while it is still on screen.
    void (*beforeClose)(HWND dialog) = nullptr;
};

// Modeless; the caller's loop passes messages through IsDialogMessage.
HWND Create(HWND owner, Log* log);

} // namespace commongallery
