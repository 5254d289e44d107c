// The common-controls gallery as a program of its own, for the on-screen
// test: it shows the gallery, tells where its controls and the parts the
// test clicks are on the screen, runs the message loop until the gallery
// closes and then tells what the user did.
//
//   platform-win-common-gallery [--screenshot file.png]
//
// Output, one item a line (screen coordinates): "control <id> <l> <t> <r> <b>",
// "item <text> <x> <y>" for the tree's shown items, "column <n> <x> <y>"
// for the list's titles, "ready"; after the gallery closed, "event <text>"
// and "state <text>".
#include "data/CommonGalleryIds.h"
#include "gallery/CommonGallery.h"

#include "win/Application.h"
#include "win/CommonControls.h"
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

    commongallery::Log log;
    log.beforeClose = TakeScreenshot;
    HWND dlg = commongallery::Create(nullptr, &log);
    if (!dlg) {
        std::fprintf(stderr, "the gallery could not be created (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    win::testing::drainDialog(dlg);
    win::testing::printControls(dlg);
    HWND tree = GetDlgItem(dlg, IDC_CG_TREE);
    for (HTREEITEM item = TreeView_GetFirstVisible(tree); item; item = TreeView_GetNextVisible(tree, item)) {
        RECT r{};
        if (!TreeView_GetItemRect(tree, item, &r, TRUE))
            continue;
        char text[64] = {};
        TVITEM tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = text;
        tv.cchTextMax = sizeof text;
        TreeView_GetItem(tree, &tv);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tree, &centre);
        std::printf("item %s %ld %ld\n", text, static_cast<long>(centre.x), static_cast<long>(centre.y));
    }
    HWND header = ListView_GetHeader(GetDlgItem(dlg, IDC_CG_LIST));
    for (int c = 0; c < Header_GetItemCount(header); ++c) {
        RECT r{};
        Header_GetItemRect(header, c, &r);
        POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(header, &centre);
        std::printf("column %d %ld %ld\n", c, static_cast<long>(centre.x), static_cast<long>(centre.y));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    MSG msg;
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
