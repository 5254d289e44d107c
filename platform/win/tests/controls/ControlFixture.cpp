#include "ControlFixture.h"

namespace ctltest {

ControlTest* ControlTest::current = nullptr;

void ControlTest::SetUp()
{
    desk = new win::testing::HeadlessDesktop(1280, 1024);
    current = this;
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "ControlTestParent";
    ASSERT_TRUE(RegisterClass(&wc));
    m_parent = CreateWindowEx(0, "ControlTestParent", "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640,
                              480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_parent);
    pump();
}

void ControlTest::TearDown()
{
    delete desk;
    desk = nullptr;
    current = nullptr;
    m_handlers.clear();
}

HWND ControlTest::make(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD exStyle)
{
    HWND h = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                            nullptr);
    EXPECT_TRUE(h) << cls;
    return h;
}

Codes ControlTest::codes(int id) const
{
    Codes out;
    for (const Note& n : m_notes)
        if (id < 0 || n.id == id)
            out.push_back(n.code);
    return out;
}

std::string ControlTest::textOf(HWND h)
{
    int n = GetWindowTextLength(h);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    s.resize(static_cast<size_t>(GetWindowText(h, s.data(), n + 1)));
    return s;
}

LRESULT CALLBACK ControlTest::ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (current) {
        if (message == WM_COMMAND && lParam)
            current->m_notes.push_back(
                Note{reinterpret_cast<HWND>(lParam), LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        if (message == WM_DRAWITEM)
            current->m_drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        auto handlers = current->m_handlers;
        for (auto& e : handlers) {
            LRESULT result = 0;
            if (e.message == message && e.handler(hwnd, message, wParam, lParam, result))
                return result;
        }
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

COLORREF PixelAt(HWND hwnd, int x, int y)
{
    return win::testing::window_pixel(hwnd, POINT{x, y});
}

int CountColor(HWND hwnd, const RECT& r, COLORREF color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (PixelAt(hwnd, x, y) == color)
                ++n;
    return n;
}

RECT InkBounds(HWND hwnd, const RECT& r, COLORREF background)
{
    RECT ink{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (PixelAt(hwnd, x, y) != background) {
                ink.left = std::min<LONG>(ink.left, x);
                ink.top = std::min<LONG>(ink.top, y);
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    if (ink.left >= ink.right)
        return RECT{};
    return ink;
}

} // namespace ctltest
