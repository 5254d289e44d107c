#include "Fixture.h"

namespace wintest {

TestWindows* TestWindows::current = nullptr;

void TestWindows::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1280, 1024);
    current = this;
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = className();
    ASSERT_TRUE(RegisterClass(&wc));
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = dblClassName();
    ASSERT_TRUE(RegisterClass(&wc));
}

void TestWindows::TearDown()
{
    delete desk;
    desk = nullptr;
    current = nullptr;
    m_handlers.clear();
}

HWND TestWindows::topLevel(const char* text, DWORD style, RECT r, DWORD exStyle)
{
    return CreateWindowEx(exStyle, className(), text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          nullptr, nullptr, nullptr, nullptr);
}

HWND TestWindows::child(HWND parent, int id, RECT r, DWORD style, DWORD exStyle)
{
    return CreateWindowEx(exStyle, className(), "", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

LRESULT CALLBACK TestWindows::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (current) {
        // A copy: a handler may add handlers.
        auto handlers = current->m_handlers;
        for (auto& e : handlers) {
            LRESULT result = 0;
            if (e.message == message && e.handler(hwnd, message, wParam, lParam, result))
                return result;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace wintest
