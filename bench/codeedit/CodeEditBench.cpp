// The editor with large texts, headless:
//   open    a 10 MB SQL dump set as the text and painted once
//   key     a character typed in the middle of 100,000 lines, painted
//   scroll  to the end and back to the top, each painted
//   memory  what the process grew by for the 10 MB text
//
//   codeedit-bench
#include "base/Library.h"
#include "codeedit/CodeEdit.h"
#include "win/Testing.h"
#include "win/Win.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

long ResidentKb()
{
    std::ifstream in("/proc/self/statm");
    long size = 0, resident = 0;
    in >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string Dump(size_t bytes)
{
    std::string s;
    s.reserve(bytes + 256);
    s += "-- Dump of the database shop\n\nCREATE TABLE orders (\n  id integer NOT NULL,\n  note text,\n"
         "  total numeric(10,2)\n);\n\n";
    for (int i = 0; s.size() < bytes; ++i) {
        s += "INSERT INTO orders (id, note, total) VALUES (" + std::to_string(i) + ", 'order ";
        s += std::to_string(i * 7919 % 100000) + " for customer', " + std::to_string(i % 1000) + ".25); -- row\n";
        if (i % 500 == 0)
            s += "/* checkpoint " + std::to_string(i) + " */\n";
    }
    return s;
}

void Paint(HWND h)
{
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
}

} // namespace

int main()
{
    win::testing::HeadlessDesktop desk(1280, 1024);
    HMODULE lib = LoadLibrary(CODEEDIT_LIBRARY_PATH);
    auto reg = lib ? reinterpret_cast<CODEEDIT_REGISTER_PROC>(
                         reinterpret_cast<void*>(GetProcAddress(lib, MAKEINTRESOURCE(CODEEDIT_ORD_REGISTER))))
                   : nullptr;
    if (!reg || !reg(CODEEDIT_VERSION)) {
        std::fprintf(stderr, "cannot load the editor library\n");
        return 1;
    }
    HWND frame = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr, nullptr, nullptr, nullptr);
    HWND ed = CreateWindowEx(0, CODEEDIT_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 1200, 900, frame, nullptr, nullptr, nullptr);
    CE_LINENUMBERS numbers{1, 1, 10};
    SendMessage(ed, CEM_SETLINENUMBERS, 0, reinterpret_cast<LPARAM>(&numbers));
    SetFocus(ed);
    win::testing::pump_until_idle();

    // Open a 10 MB dump.
    const std::string dump = Dump(10u << 20);
    const long before = ResidentKb();
    auto t0 = Clock::now();
    SendMessage(ed, CEM_SETTEXT, 0, reinterpret_cast<LPARAM>(dump.c_str()));
    UpdateWindow(ed);
    auto t1 = Clock::now();
    const long after = ResidentKb();
    const int dumpLines = int(SendMessage(ed, CEM_GETLINECOUNT, 0, 0));
    std::printf("open     %.1f MB, %d lines: %.1f ms\n", double(dump.size()) / (1 << 20), dumpLines, Ms(t0, t1));
    std::printf("memory   %.1f MB for the text (%.2f x its size)\n", double(after - before) / 1024,
                double(after - before) * 1024 / double(dump.size()));

    // Scroll to the end and back.
    t0 = Clock::now();
    SendMessage(ed, WM_KEYDOWN, VK_END, 0);  // a key to warm up nothing: the caret stays on its line
    CE_RANGE end{dumpLines - 1, 0, dumpLines - 1, 0, 0};
    SendMessage(ed, CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&end));
    UpdateWindow(ed);
    t1 = Clock::now();
    CE_RANGE top{0, 0, 0, 0, 0};
    SendMessage(ed, CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&top));
    UpdateWindow(ed);
    auto t2 = Clock::now();
    std::printf("scroll   to the end %.1f ms (colouring every line on the way), back to the top %.1f ms\n", Ms(t0, t1),
                Ms(t1, t2));
    // Page by page through the first thousand lines, as holding PgDn does.
    t0 = Clock::now();
    int pages = 0;
    for (; pages < 20; ++pages) {
        SendMessage(ed, WM_KEYDOWN, VK_NEXT, 0);
        UpdateWindow(ed);
    }
    t1 = Clock::now();
    std::printf("page     down: %.2f ms a page\n", Ms(t0, t1) / pages);

    // A keystroke in the middle of 100,000 lines.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "SELECT name, 'value " + std::to_string(i) + "' FROM t WHERE id = " + std::to_string(i) + ";\n";
    SendMessage(ed, CEM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    CE_RANGE mid{50000, 7, 50000, 7, 0};
    SendMessage(ed, CEM_SETSEL, 1, reinterpret_cast<LPARAM>(&mid));
    UpdateWindow(ed);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        t0 = Clock::now();
        SendMessage(ed, WM_CHAR, i % 3 == 2 ? '\'' : 'x', 0);
        UpdateWindow(ed);
        t1 = Clock::now();
        times.push_back(Ms(t0, t1));
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    std::printf("key      in the middle of 100000 lines: mean %.2f ms, median %.2f ms, worst %.2f ms\n",
                sum / double(times.size()), times[times.size() / 2], times.back());
    DestroyWindow(frame);
    return 0;
}
