// Test support for the window system: a headless desktop, the UI clock
// under the test's control, input injected as a user would make it,
// settable metrics and monitors, screenshots, a dump of the window tree and
// a log of the messages windows receive.
//
//   win::testing::HeadlessDesktop desk(1280, 1024);   // no display needed
//   HWND w = CreateWindowEx(0, "Sample", "Sample", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
//                           10, 10, 400, 300, nullptr, nullptr, nullptr, nullptr);
//   win::testing::MessageLog log(w);
//   win::testing::inject::click(w, {50, 40});        // through the real queue
//   win::testing::pump_until_idle();
//   EXPECT_EQ(log.messages({WM_LBUTTONDOWN, WM_LBUTTONUP}), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
//   desk.screenshot("sample.png");
//
// Injected input is paced: each event enters the queue once the program has
// handled what came before it (no input and no posted message waiting), as a
// person's clicks and keys do. A modal loop started by one event therefore
// sees the next events arrive while it runs.
#pragma once

#include "win/Win.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace win::testing {

// -- the desktop ----------------------------------------------------------------
// One per test. Installs a headless display of the given size with one
// monitor, stops the UI clock, and on destruction destroys every window of
// the thread and resets what the window system keeps (hooks, timers, focus,
// queue, key state, metrics, monitors, classes registered meanwhile).
class HeadlessDesktop {
public:
    explicit HeadlessDesktop(int width = 1280, int height = 1024);
    ~HeadlessDesktop();
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }

    // PNG of the composed desktop.
    bool screenshot(const std::string& path) const;

    // A GetMessage that would wait longer than this (wall time) with nothing
    // able to arrive ends the test program with a diagnosis and the window
    // tree, instead of hanging. Default 20 s; 0 waits for ever.
    void setStallLimit(unsigned ms);
    // While a GetMessage waits with the clock stopped and a timer pending,
    // the clock jumps to the timer (off by default).
    void setAutoAdvance(bool on);

private:
    int m_width;
    int m_height;
    size_t m_classes;
};

// -- the clock --------------------------------------------------------------------
DWORD64 now();
void stop_clock();
void run_clock();
// Moves the stopped clock forward by ms, stopping at every timer that comes
// due on the way and pumping the queue there, so that a 100 ms timer fires
// ten times in advance(1000).
void advance(DWORD ms);
// Moves the stopped clock without pumping: what comes due waits in the queue.
void move_clock(DWORD ms);

// -- pumping --------------------------------------------------------------------
// Retrieves and dispatches until nothing is left (paced input included).
// Answers the number of messages dispatched; -1 when the queue would not
// empty (a WM_PAINT never validated, a window posting to itself for ever).
int pump_until_idle(int maxMessages = 100000);
// Pumps through `dispatch` (a loop step of the caller's own, such as the
// framework's PumpMessage, which pre-translates) until everything injected
// so far has arrived and the queue is empty, or `dispatch` answers false.
// Paced input enters the queue a step at a time, so an empty queue alone
// does not mean done.
void pump_injected(const std::function<bool()>& dispatch);
// One message, if any: answers whether one was dispatched.
bool pump_one();
// The exit code of a WM_QUIT the pumps met (-1: none).
int quit_code();

// -- input ------------------------------------------------------------------------
namespace inject {
// Points are screen coordinates, or client coordinates of `hwnd`.
void move(POINT screen);
void move(HWND hwnd, POINT client);
// button: VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2.
void press(int button = VK_LBUTTON);
void release(int button = VK_LBUTTON);
void click(POINT screen, int button = VK_LBUTTON);
void click(HWND hwnd, POINT client, int button = VK_LBUTTON);
void double_click(HWND hwnd, POINT client, int button = VK_LBUTTON);
// Press at `from`, `steps` moves to `to`, release.
void drag(HWND hwnd, POINT from, POINT to, int steps = 4, int button = VK_LBUTTON);
void wheel(int delta);
void wheel(HWND hwnd, POINT client, int delta);
// The horizontal wheel: a positive delta tilts right.
void hwheel(HWND hwnd, POINT client, int delta);
void key_down(int vk);
void key_up(int vk);
// Down and up; with modifiers held around it (chord({VK_CONTROL}, 'C')).
void key(int vk);
void chord(std::initializer_list<int> modifiers, int vk);
// UTF-8 text: letters, digits and punctuation of the US layout by their keys
// (with Shift where needed), everything else as VK_PACKET.
void type(const std::string& text);
// A pause in the user's actions: when its turn comes, the clock moves on
// by ms (double-click and hover timing).
void wait(DWORD ms);
// Runs `action` when its turn comes among the paced input.
void then(std::function<void()> action);
} // namespace inject

// -- metrics and screens ------------------------------------------------------------
void set_system_metric(int index, int value);
struct Monitor {
    RECT rect;
    RECT work;
    int bitsPerPixel = 32;
};
// The first monitor is the primary one.
void set_monitors(const std::vector<Monitor>& monitors);
void set_work_area(const RECT& work);

// -- observation -------------------------------------------------------------------
// The IDC_ number of the cursor shown (0 for an image cursor, -1 hidden).
int cursor_id();
int beeps();
// The composed desktop's pixel, and a window's own pixel (client
// coordinates; from its top-level window's retained pixels).
COLORREF screen_pixel(POINT screen);
COLORREF window_pixel(HWND hwnd, POINT client);
// PNG of one window (with its frame, or its client area only), taken from
// its top-level window's pixels: what the window shows, whatever covers it.
bool save_window_png(HWND hwnd, const std::string& path, bool clientOnly = false);
// PNG of the whole screen as the display shows it: on screen, what the X
// server has (the native windows included); headless, the composed desktop.
bool save_screen_png(const std::string& path);
// On screen: where the native window of `top` tells an input method the
// caret is (for its candidate window), in screen device pixels; false
// headless or when it tells nothing.
bool input_method_caret(HWND top, RECT* screen);

// The tool tip window that shows, null when none does.
HWND shown_tool_tip();

// One line per window, children indented below their parent, z-order top
// first: class, text, rectangle (parent client coordinates), styles,
// visibility. root null: every top-level window.
std::string dump_windows(HWND root = nullptr);

// The name of a message ("WM_CREATE"), or its number in hex.
std::string message_name(UINT message);

// Records the messages delivered to windows (sent, dispatched, or sent by
// the window system) from its construction on.
class MessageLog {
public:
    struct Entry {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    // Every window, or only `hwnd` (and, with `children`, its descendants).
    MessageLog();
    explicit MessageLog(HWND hwnd, bool children = false);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    // The messages in order, only those listed (empty list: all of them).
    std::vector<UINT> messages(std::initializer_list<UINT> only = {}) const;
    std::vector<UINT> messages_of(HWND hwnd, std::initializer_list<UINT> only = {}) const;
    // Drops WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT and the like that any
    // mouse movement brings, from what messages() answers.
    void ignore(std::initializer_list<UINT> noise);
    bool contains(UINT message) const;
    size_t count(UINT message) const;
    void clear() { m_entries.clear(); }
    // "WM_CREATE, WM_SIZE, ..." of messages() for failure output.
    std::string text(std::initializer_list<UINT> only = {}) const;

private:
    HWND m_hwnd = nullptr;
    bool m_children = false;
    int m_observer = 0;
    std::vector<UINT> m_ignored;
    std::vector<Entry> m_entries;
};

} // namespace win::testing
