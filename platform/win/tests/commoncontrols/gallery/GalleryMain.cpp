// The common controls gallery as a program of its own, for the on-screen
// test: it shows the gallery (every date on 15 December 2026), tells where
// each control and a few calendar dates are on the screen, runs the message
// loop until the gallery closes and then tells what the user did.
//
//   platform-win-commoncontrols-gallery [--screenshot file.png] [--layered]
//
// With --layered a layered window "Layered sample" at half opacity comes
// up beside the gallery (and says "layered" when it is there).
// Output, one item a line: "control <id> <left> <top> <right> <bottom>",
// "date <day> <x> <y>" (screen coordinates), "ready"; after the gallery
// closed, "event <text>" and "state <text>".
#include "data/CommonControlsIds.h"
#include "gallery/Gallery.h"

#include "win/Application.h"
#include "win/Layered.h"
#include "win/ScreenRun.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string screenshot;

// Where the 20th of December is in a dropped calendar.
void TellDropped(HWND calendar)
{
    POINT p = ccgallery::DatePoint(calendar, 2026, 12, 20);
    std::printf("dropped %ld %ld\n", static_cast<long>(p.x), static_cast<long>(p.y));
    std::fflush(stdout);
}

void TakeScreenshot(HWND)
{
    if (!screenshot.empty())
        win::testing::save_screen_png(screenshot);
}

} // namespace

int main(int argc, char** argv)
{
    win::Application app(argc, argv);
    bool layered = false;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = argv[i + 1];
        if (std::strcmp(argv[i], "--layered") == 0)
            layered = true;
    }
    if (layered) {
        HWND w = CreateWindowEx(WS_EX_LAYERED, "Static", "Layered sample", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                                20, 20, 200, 120, nullptr, nullptr, nullptr, nullptr);
        if (!w || !SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA)) {
            std::fprintf(stderr, "the layered window could not be made\n");
            return 1;
        }
        std::printf("layered\n");
    }

    ccgallery::Log log;
    log.beforeClose = TakeScreenshot;
    log.calendarDropped = TellDropped;
    SYSTEMTIME day{};
    day.wYear = 2026;
    day.wMonth = 12;
    day.wDay = 15;
    HWND dlg = ccgallery::Create(nullptr, &log, day);
    if (!dlg) {
        std::fprintf(stderr, "the gallery could not be created (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    win::testing::drainDialog(dlg);
    win::testing::printControls(dlg);
    MSG msg;
    for (int d : {3, 22}) {
        POINT p = ccgallery::DatePoint(GetDlgItem(dlg, IDC_CC_CALENDAR), 2026, 12, d);
        std::printf("date %d %ld %ld\n", d, static_cast<long>(p.x), static_cast<long>(p.y));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    while (IsWindow(dlg) && GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    for (const std::string& e : log.events)
        std::printf("event %s\n", e.c_str());
    for (const std::string& s : log.finalState)
        std::printf("state %s\n", s.c_str());
    std::fflush(stdout);
    return 0;
}
