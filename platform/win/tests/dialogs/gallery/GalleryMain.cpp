// The control gallery as a program of its own, for the on-screen test: it
// shows the gallery, tells where each control is on the screen, runs the
// message loop until the gallery closes and then tells what the user did.
//
//   platform-win-gallery [--screenshot file.png]
//
// Output, one item a line: "control <id> <left> <top> <right> <bottom>"
// (screen coordinates), "ready"; after the gallery closed, "event <text>"
// and "state <text>".
#include "gallery/Gallery.h"

#include "win/Application.h"
#include "win/ScreenRun.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string screenshot;

void TakeScreenshot(HWND)
{
    if (!screenshot.empty())
        win::testing::save_screen_png(screenshot);
}

} // namespace

int main(int argc, char** argv)
{
    win::Application app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            screenshot = argv[i + 1];

    gallery::Log log;
    log.beforeClose = TakeScreenshot;
    HWND dlg = gallery::Create(nullptr, &log);
    if (!dlg) {
        std::fprintf(stderr, "the gallery could not be created (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    // Shown and painted before anyone is told where to click.
    win::testing::drainDialog(dlg);
    win::testing::printControls(dlg);
    MSG msg;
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
