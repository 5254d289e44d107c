// A headless desktop with a parent window for the control tests: the parent
// records the notifications and owner-draw messages its controls send, and
// a test may answer any of its messages itself.
#pragma once

#include "win/Controls.h"
#include "win/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ctltest {

using Codes = std::vector<int>;

struct Note {
    HWND from;
    int id;
    int code;
};

class ControlTest : public ::testing::Test {
protected:
    using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)>;

    void SetUp() override;
    void TearDown() override;

    HWND parent() const { return m_parent; }
    // A visible child control of the parent.
    HWND make(const char* cls, const char* text, DWORD style, RECT r, int id = 100, DWORD exStyle = 0);
    // The parent answers `message` with `h` when it answers true.
    void on(UINT message, Handler h) { m_handlers.push_back({message, std::move(h)}); }

    // The WM_COMMAND notification codes the parent got from control `id`
    // (every control: -1), in order.
    Codes codes(int id = -1) const;
    const std::vector<Note>& notes() const { return m_notes; }
    // Copies of the DRAWITEMSTRUCTs of the WM_DRAWITEMs the parent got.
    const std::vector<DRAWITEMSTRUCT>& drawn() const { return m_drawn; }
    void clear()
    {
        m_notes.clear();
        m_drawn.clear();
    }

    static void pump() { win::testing::pump_until_idle(); }
    // A message as the dialog manager would ask it.
    static LRESULT send(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessage(h, m, w, l); }
    static std::string textOf(HWND h);

    win::testing::HeadlessDesktop* desk = nullptr;

private:
    static LRESULT CALLBACK ParentProc(HWND, UINT, WPARAM, LPARAM);
    struct Entry {
        UINT message;
        Handler handler;
    };
    HWND m_parent = nullptr;
    std::vector<Entry> m_handlers;
    std::vector<Note> m_notes;
    std::vector<DRAWITEMSTRUCT> m_drawn;
    static ControlTest* current;
};

// Pixel helpers over a window's retained pixels (client coordinates).
COLORREF PixelAt(HWND hwnd, int x, int y);
// How many pixels of `color` the rectangle holds.
int CountColor(HWND hwnd, const RECT& r, COLORREF color);
// The bounds of the pixels in `r` that differ from `background`; empty when none.
RECT InkBounds(HWND hwnd, const RECT& r, COLORREF background);

} // namespace ctltest
