// A window class for the tests of this folder: every message its windows get
// is recorded, and a test may answer any message itself.
#pragma once

#include "win/Win.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace restest {

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class TestWindow {
public:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

    explicit TestWindow(const char* title = "Test", DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        RECT r = {100, 100, 500, 400});
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }

    // Answers `message` with `h` before the default handling.
    void on(UINT message, Handler h) { m_handlers[message] = std::move(h); }
    // The messages received since the last clear, those of `only` if given.
    std::vector<Received> received(const std::vector<UINT>& only = {}) const;
    std::vector<UINT> messages(const std::vector<UINT>& only = {}) const;
    void clear() { m_received.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    HWND m_hwnd = nullptr;
    std::map<UINT, Handler> m_handlers;
    std::vector<Received> m_received;
};

// Delivers what is waiting in the thread's queue.
void PumpMessages();

} // namespace restest
