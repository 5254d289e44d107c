// A window with an edit field on screen, for the on-screen tests of typed
// text, keyboard layouts, input methods and the desktop's scale
// (tests/core/ScreenTextTest.cpp). It tells on standard output what the
// field receives, one line per message:
//
//   ready X Y DPI WIDTH HEIGHT  the field's screen place, LOGPIXELSY, the frame's size
//   down VK REPEAT PREVIOUS     WM_KEYDOWN (sys: "sysdown")
//   up VK                       WM_KEYUP (sys: "sysup")
//   char BYTE                   WM_CHAR (sys: "syschar")
//   text UTF-8                  the field's text, when F5 is pressed
//   size W H                    the frame's size, when F6 is pressed
//   copied                      F8 put the text and a second line on the clipboard
//   caret X Y told X Y          F9: the caret, and where the input method is told it is
//
// Escape ends it; it also ends by itself after a while so that nothing can
// hang.
#include "win/Testing.h"
#include "win/Edit.h"
#include "win/Win.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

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

WNDPROC editProc = nullptr;
HWND frame = nullptr;

// The field's height: 24 pixels at 96 dpi, more at higher resolutions.
int FieldHeight()
{
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return MulDiv(24, dpi, 96);
}

void SaySize()
{
    RECT r;
    GetWindowRect(frame, &r);
    Say("size %d %d", static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
}

LRESULT CALLBACK Field(HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Say("%s %u %u %u", m == WM_KEYDOWN ? "down" : "sysdown", static_cast<unsigned>(w),
            static_cast<unsigned>(l & 0xFFFF), static_cast<unsigned>((l >> 30) & 1));
        if (w == VK_F5) {
            char text[512];
            GetWindowText(h, text, sizeof text);
            Say("text %s", text);
            return 0;
        }
        if (w == VK_F6) {
            SaySize();
            return 0;
        }
        if (w == VK_F9) {
            // Where the caret is, and where the input method is told it is.
            POINT caret{};
            GetCaretPos(&caret);
            ClientToScreen(h, &caret);
            RECT told{};
            bool known = win::testing::input_method_caret(frame, &told);
            Say("caret %d %d %s %d %d", static_cast<int>(caret.x), static_cast<int>(caret.y), known ? "told" : "untold",
                static_cast<int>(told.left), static_cast<int>(told.top));
            return 0;
        }
        if (w == VK_F8) {
            // The field's text and a second line, on the clipboard.
            char text[512];
            GetWindowText(h, text, sizeof text);
            std::string copied = std::string(text) + "\r\nsecond line";
            if (OpenClipboard(h)) {
                EmptyClipboard();
                HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, copied.size() + 1);
                std::memcpy(GlobalLock(g), copied.c_str(), copied.size() + 1);
                GlobalUnlock(g);
                SetClipboardData(CF_TEXT, g);
                CloseClipboard();
                Say("copied");
            }
            return 0;
        }
        if (w == VK_ESCAPE) {
            PostQuitMessage(0);
            return 0;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Say("%s %u", m == WM_KEYUP ? "up" : "sysup", static_cast<unsigned>(w));
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        Say("%s %u", m == WM_CHAR ? "char" : "syschar", static_cast<unsigned>(w));
        break;
    default:
        break;
    }
    return CallWindowProc(editProc, h, m, w, l);
}

LRESULT CALLBACK Frame(HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_GETMINMAXINFO: {
        auto* mmi = reinterpret_cast<MINMAXINFO*>(l);
        mmi->ptMinTrackSize = POINT{320, 200};
        mmi->ptMaxTrackSize = POINT{900, 700};
        return 0;
    }
    case WM_SIZE:
        if (HWND field = GetDlgItem(h, 1))
            MoveWindow(field, 8, 8, LOWORD(l) - 16, FieldHeight(), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(GetDlgItem(h, 1));
        return 0;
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

// Like a framework's application object, the frame outlives main and goes
// in the static destructors, after the display has ended.
struct Leftovers {
    ~Leftovers()
    {
        if (frame && IsWindow(frame))
            DestroyWindow(frame);
    }
} leftovers;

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
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.lpszClassName = "ScreenTextSample";
    RegisterClass(&wc);

    frame = CreateWindowEx(0, "ScreenTextSample", "Ostrel \xE2\x80\x94 Text", WS_OVERLAPPEDWINDOW, 100, 100, 420, 160,
                           nullptr, nullptr, nullptr, nullptr);
    HWND field = CreateWindowEx(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 8, 8, 380, FieldHeight(),
                                frame, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    editProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Field)));
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    SetFocus(field);
    SetTimer(frame, 1, 40000, nullptr);  // the longest the test may take

    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    RECT r, f;
    GetWindowRect(field, &r);
    GetWindowRect(frame, &f);
    HDC dc = GetDC(frame);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(frame, dc);
    Say("ready %d %d %d %d %d", static_cast<int>(r.left), static_cast<int>(r.top), dpi,
        static_cast<int>(f.right - f.left), static_cast<int>(f.bottom - f.top));

    while (BOOL got = GetMessage(&m, nullptr, 0, 0)) {
        if (got < 0)
            break;
        if (m.message == WM_KEYDOWN && m.wParam == VK_F7 && argc > 1) {
            // The window's pixels and the screen's, for the test to look at.
            win::testing::save_window_png(frame, argv[1]);
            if (argc > 2)
                win::testing::save_screen_png(argv[2]);
            Say("saved");
            continue;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    Say("bye %d", static_cast<int>(m.wParam));
    return static_cast<int>(m.wParam);
}
