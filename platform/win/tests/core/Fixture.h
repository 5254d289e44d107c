// A headless desktop and a plain window class for the window-system tests.
#pragma once

#include "win/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace wintest {

using Msgs = std::vector<UINT>;

// A window class whose procedure a test can replace per message: handlers
// run first; a handler answering true has handled the message.
class TestWindows : public ::testing::Test {
protected:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

    void SetUp() override;
    void TearDown() override;

    // A top-level overlapped window of the test class.
    HWND topLevel(const char* text = "Test", DWORD style = WS_OVERLAPPEDWINDOW, RECT r = {100, 100, 500, 400},
                  DWORD exStyle = 0);
    HWND child(HWND parent, int id, RECT r, DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
    // Runs `h` for messages of every window of the test class.
    void on(UINT message, Handler h) { m_handlers.push_back({message, std::move(h)}); }

    static const char* className() { return "WinTestWindow"; }
    static const char* dblClassName() { return "WinTestDblClk"; }

    win::testing::HeadlessDesktop* desk = nullptr;

private:
    static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
    struct Entry {
        UINT message;
        Handler handler;
    };
    std::vector<Entry> m_handlers;
    static TestWindows* current;
};

// The WM_ messages any mouse movement or painting brings along, which most
// order tests leave out.
inline void IgnoreNoise(win::testing::MessageLog& log)
{
    log.ignore({WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT, WM_GETICON, WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_PAINT,
                WM_NCPAINT, WM_ERASEBKGND, WM_CTLCOLORBTN, WM_QUERYUISTATE, WM_UPDATEUISTATE, WM_CHANGEUISTATE});
}

} // namespace wintest
