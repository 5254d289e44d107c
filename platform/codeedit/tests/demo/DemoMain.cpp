// The editor demo on a display: loads the editor library by its path,
// shows the scene, prints "ready" with the editor's screen rectangle, and
// saves the screen to CODEEDIT_SCREENSHOT once the text typed into the
// editor ends in "quit", then ends.
#include "DemoScene.h"

#include "base/Library.h"
#include "codeedit/CodeEdit.h"
#include "win/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

WNDPROC g_frameProc = nullptr;

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CEN_CHANGE) {
        HWND editor = reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        const int n = GetWindowTextLength(editor);
        std::string text(size_t(n) + 1, '\0');
        GetWindowText(editor, text.data(), n + 1);
        text.resize(size_t(n));
        if (text.size() >= 4 && text.compare(text.size() - 4, 4, "quit") == 0) {
            if (const char* shot = std::getenv("CODEEDIT_SCREENSHOT"))
                win::testing::save_screen_png(shot);
            std::printf("done\n");
            std::fflush(stdout);
            DestroyWindow(hwnd);
            return 0;
        }
    }
    return CallWindowProc(g_frameProc, hwnd, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    HMODULE lib = LoadLibrary(argc > 1 ? argv[1] : CODEEDIT_LIBRARY);
    if (!lib) {
        std::fprintf(stderr, "cannot load the editor library: %s\n", GetLoaderErrorText());
        return 2;
    }
    auto reg = reinterpret_cast<CODEEDIT_REGISTER_PROC>(
        reinterpret_cast<void*>(GetProcAddress(lib, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))));
    if (!reg || !reg(CODEEDIT_VERSION))
        return 3;
    cedemo::Scene s = cedemo::BuildScene(40, 40, 820, 480);
    g_frameProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(s.frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProc)));
    RECT r;
    GetWindowRect(s.editor, &r);
    std::printf("editor %ld %ld %ld %ld\nready\n", long(r.left), long(r.top), long(r.right), long(r.bottom));
    std::fflush(stdout);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    auto unreg = reinterpret_cast<CODEEDIT_UNREGISTER_PROC>(
        reinterpret_cast<void*>(GetProcAddress(lib, MAKEINTRESOURCE(CODEEDIT_ORD_UNREGISTER))));
    if (unreg)
        unreg();
    return 0;
}
