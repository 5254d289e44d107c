// Paints a 1280x1024 window the way a data grid fills it: a header of raised
// cells, rows of alternating backgrounds with grid lines, cell text clipped
// with an ellipsis, a selection rectangle and a focus frame. Reports the
// time per frame for the drawing alone and for the whole WM_PAINT path.
//
//   win-paint-bench [frames]
#include "win/GdiTesting.h"
#include "win/Testing.h"
#include "win/Win.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kColumns = 10;
constexpr int kRowHeight = 18;

struct Tools {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY, 0, "MS Shell Dlg");
    HBRUSH odd = CreateSolidBrush(RGB(0xF4, 0xF4, 0xF0));
    HPEN grid = CreatePen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
    ~Tools()
    {
        DeleteObject(font);
        DeleteObject(odd);
        DeleteObject(grid);
    }
};

// One frame; answers the number of cells drawn.
int PaintFrame(HDC dc, const Tools& tools, int frame)
{
    const int columnWidth = kWidth / kColumns;
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ oldFont = SelectObject(dc, tools.font);
    SetBkMode(dc, TRANSPARENT);
    int cells = 0;
    char text[64];
    // The header.
    for (int c = 0; c < kColumns; ++c) {
        RECT cell{c * columnWidth, 0, (c + 1) * columnWidth, kRowHeight + 2};
        DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT | BF_ADJUST);
        std::snprintf(text, sizeof text, "Column %d", c + 1);
        DrawText(dc, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The rows.
    HGDIOBJ oldPen = SelectObject(dc, tools.grid);
    for (int y = kRowHeight + 2, row = 0; y < kHeight; y += kRowHeight, ++row) {
        RECT line{0, y, kWidth, y + kRowHeight};
        if (row % 2)
            FillRect(dc, &line, tools.odd);
        const bool selected = row == (frame % 50) + 3;
        if (selected) {
            FillRect(dc, &line, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        for (int c = 0; c < kColumns; ++c) {
            RECT cell{c * columnWidth + 3, y, (c + 1) * columnWidth - 3, y + kRowHeight - 1};
            std::snprintf(text, sizeof text, c == 0 ? "%d" : "Row %d value %d with some more text", row + 1, c);
            DrawText(dc, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                                               (c == 0 ? DT_RIGHT : DT_LEFT));
            ++cells;
        }
        if (selected) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            DrawFocusRect(dc, &line);
        }
        MoveToEx(dc, 0, y + kRowHeight - 1, nullptr);
        LineTo(dc, kWidth, y + kRowHeight - 1);
    }
    for (int c = 1; c < kColumns; ++c) {
        MoveToEx(dc, c * columnWidth - 1, kRowHeight + 2, nullptr);
        LineTo(dc, c * columnWidth - 1, kHeight);
    }
    // A few framed boxes and shapes over it, as charts and badges would add.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetSysColorBrush(COLOR_INFOBK));
    for (int i = 0; i < 20; ++i) {
        const int x = 40 + (i * 61) % 1100, y = 60 + (i * 97) % 900;
        Rectangle(dc, x, y, x + 60, y + 30);
        TextOut(dc, x + 4, y + 8, "Badge", 5);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    return cells;
}

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

Tools* g_tools = nullptr;
int g_frame = 0;

LRESULT CALLBACK BenchWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintFrame(dc, *g_tools, g_frame);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Tools tools;
    g_tools = &tools;

    // The drawing alone, into the pixels of a pretend window.
    {
        gditest::TestSurface surface(kWidth, kHeight);
        HDC dc = surface.createDC();
        PaintFrame(dc, tools, 0); // warm the font caches
        int cells = 0;
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        for (int f = 0; f < frames; ++f)
            cells = PaintFrame(dc, tools, f);
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start) / frames;
        const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / frames;
        std::printf("drawing: %.2f ms per frame, %.2f ms of processor time (%d text cells, %dx%d, %d frames)\n", ms,
                    cpuMs, cells, kWidth, kHeight, frames);
        surface.releaseDC(dc);
    }

    // The whole path: invalidate, WM_PAINT, BeginPaint/EndPaint, composition.
    {
        win::testing::HeadlessDesktop desk(kWidth, kHeight);
        WNDCLASS wc{};
        wc.lpfnWndProc = BenchWndProc;
        wc.lpszClassName = "PaintBench";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        HWND hwnd = CreateWindowEx(0, "PaintBench", "Paint bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                   nullptr, nullptr, nullptr, nullptr);
        if (!hwnd) {
            std::printf("window path: no window (error %u)\n", unsigned(GetLastError()));
            return 1;
        }
        UpdateWindow(hwnd);
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpu = std::clock();
        for (g_frame = 0; g_frame < frames; ++g_frame) {
            InvalidateRect(hwnd, nullptr, TRUE);
            UpdateWindow(hwnd);
            win::testing::pump_until_idle();
        }
        const double ms = Milliseconds(std::chrono::steady_clock::now() - start) / frames;
        const double cpuMs = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC / frames;
        std::printf("window path (WM_PAINT, BeginPaint/EndPaint): %.2f ms per frame, %.2f ms of processor time\n", ms,
                    cpuMs);
        const auto composeStart = std::chrono::steady_clock::now();
        HDC screen = GetDC(nullptr);
        GetPixel(screen, 10, 10); // reading the screen composes the desktop
        ReleaseDC(nullptr, screen);
        std::printf("desktop composition on a screen read: %.2f ms\n",
                    Milliseconds(std::chrono::steady_clock::now() - composeStart));
        DestroyWindow(hwnd);
    }
    return 0;
}
