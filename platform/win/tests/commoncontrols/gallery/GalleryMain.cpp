// The common controls gallery as a program of its own, for the on-screen
// test: it shows the gallery (every date on 15 December 2026), tells where
// each control and a few calendar dates are on the screen, runs the message
// loop until the gallery closes and then tells what the user did.
//
//   platform-win-commoncontrols-gallery [--screenshot file.png]
//
// Output, one item a line: "control <id> <left> <top> <right> <bottom>",
// "date <day> <x> <y>" (screen coordinates), "ready"; after the gallery
// closed, "event <text>" and "state <text>".
#include "data/CommonControlsIds.h"
#include "gallery/Gallery.h"

#include "win/Application.h"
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

    ccgallery::Log log;
    log.beforeClose = TakeScreenshot;
    SYSTEMTIME day{};
    day.wYear = 2026;
    day.wMonth = 12;
    day.wDay = 15;
    HWND dlg = ccgallery::Create(nullptr, &log, day);
    if (!dlg) {
        std::fprintf(stderr, "the gallery could not be created (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        std::printf("control %d %ld %ld %ld %ld\n", GetDlgCtrlID(c), static_cast<long>(r.left),
                    static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
    }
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
