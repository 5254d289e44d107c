#include "TestWindow.h"

#include <algorithm>

namespace restest {

namespace {

const char kClass[] = "ResTestWindow";

// Registered again whenever missing: a test's desktop unregisters the
// classes registered during the test.
void registerClass()
{
    WNDCLASS existing{};
    if (GetClassInfo(nullptr, kClass, &existing))
        return;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
}

} // namespace

TestWindow::TestWindow(const char* title, DWORD style, RECT r)
{
    registerClass();
    m_hwnd = CreateWindowEx(0, kClass, title, style, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                            nullptr, nullptr, nullptr);
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtr(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc));
}

TestWindow::~TestWindow()
{
    if (IsWindow(m_hwnd)) {
        SetWindowLongPtr(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProc));
        DestroyWindow(m_hwnd);
    }
}

LRESULT CALLBACK TestWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self) {
        self->m_received.push_back({hwnd, message, wParam, lParam});
        auto it = self->m_handlers.find(message);
        if (it != self->m_handlers.end()) {
            LRESULT result = 0;
            Handler h = it->second;  // a handler may replace itself
            if (h(hwnd, message, wParam, lParam, result))
                return result;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

std::vector<Received> TestWindow::received(const std::vector<UINT>& only) const
{
    std::vector<Received> out;
    for (const Received& r : m_received)
        if (only.empty() || std::find(only.begin(), only.end(), r.message) != only.end())
            out.push_back(r);
    return out;
}

std::vector<UINT> TestWindow::messages(const std::vector<UINT>& only) const
{
    std::vector<UINT> out;
    for (const Received& r : received(only))
        out.push_back(r.message);
    return out;
}

void PumpMessages()
{
    MSG msg;
    for (int guard = 0; guard < 10000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

} // namespace restest
