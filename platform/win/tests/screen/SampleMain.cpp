// The sample window on screen, for the test that drives it with xdotool
// under Xvfb (tests/core/ScreenTest.cpp). It tells what it receives on
// standard output, one line per event, and ends by itself after a while so
// that nothing can hang.
#include "win/Testing.h"
#include "win/Win.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

void Say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

HFONT UiFont()
{
    LOGFONT lf{};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    return CreateFontIndirect(&lf);
}

LRESULT CALLBACK Panel(HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        HFONT font = UiFont();
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 6, 4, "Click here, then type.", 22);
        SelectObject(dc, old);
        DeleteObject(font);
        EndPaint(h, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(h);
        Say("click %d %d", GET_X_LPARAM(l), GET_Y_LPARAM(l));
        return 0;
    case WM_CHAR:
        Say("char %u", static_cast<unsigned>(w));
        if (w == 'q')
            PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

LRESULT CALLBACK Frame(HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_EXITSIZEMOVE: {
        RECT r;
        GetWindowRect(h, &r);
        Say("moved %d %d", static_cast<int>(r.left), static_cast<int>(r.top));
        return 0;
    }
    case WM_TIMER:
        Say("timeout");
        PostQuitMessage(2);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(h, m, w, l);
    }
}

} // namespace

int main(int argc, char** argv)
{
    win::Application app(argc, argv);
    if (win::Application::displayMode() != win::DisplayMode::Screen) {
        Say("no screen");
        return 3;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = Frame;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ScreenSample";
    RegisterClass(&wc);
    wc.lpfnWndProc = Panel;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
    wc.lpszClassName = "ScreenSamplePanel";
    RegisterClass(&wc);

    HWND frame = CreateWindowEx(0, "ScreenSample", "Ostrel \xE2\x80\x94 Sample", WS_OVERLAPPEDWINDOW, 100, 100, 400, 260,
                                nullptr, nullptr, nullptr, nullptr);
    CreateWindowEx(WS_EX_CLIENTEDGE, "ScreenSamplePanel", "", WS_CHILD | WS_VISIBLE, 8, 8, 370, 200, frame,
                   reinterpret_cast<HMENU>(1), nullptr, nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetTimer(frame, 1, 20000, nullptr);  // the longest the test may take

    // Ready once the window has its pixels on screen.
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    RECT r;
    GetWindowRect(GetDlgItem(frame, 1), &r);
    if (argc > 1)
        win::testing::save_window_png(frame, argv[1]);
    if (argc > 2)
        win::testing::save_screen_png(argv[2]);
    Say("ready %d %d", static_cast<int>(r.left), static_cast<int>(r.top));

    int code = 0;
    while (BOOL got = GetMessage(&m, nullptr, 0, 0)) {
        if (got < 0)
            break;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    code = static_cast<int>(m.wParam);
    Say("bye %d", code);
    return code;
}
