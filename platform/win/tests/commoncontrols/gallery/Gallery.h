// The common controls gallery's dialog: progress bars, an up-down control
// with its buddy, date and time pickers, a month calendar, two animations
// and a rebar with two bands, each reporting what the user did to a log.
// Shown by the headless tests and by the on-screen program alike.
#pragma once

#include "win/Win.h"

#include <string>
#include <vector>

namespace ccgallery {

struct Log {
    // "progress: 10", "spin: 6", "date: 2026-12-29", "calendar: 2026-12-15"...
    std::vector<std::string> events;
    // The controls' states when the dialog closed.
    std::vector<std::string> finalState;
    void (*beforeClose)(HWND dialog) = nullptr;
    // Called once a date picker's calendar has dropped down and is in place.
    void (*calendarDropped)(HWND calendar) = nullptr;
};

// Modeless; the caller's loop passes messages through IsDialogMessage.
// Every date starts on `day` (so that runs are repeatable).
HWND Create(HWND owner, Log* log, const SYSTEMTIME& day);

// The screen point of `date`'s cell in a month calendar, or {-1, -1}.
POINT DatePoint(HWND calendar, int year, int month, int day);

} // namespace ccgallery
