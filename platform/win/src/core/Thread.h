// The per-thread side of the window system: the message queue (shared
// with other threads, which post into it) and the state only the thread
// itself touches (focus, activation, capture, timers, hooks, key state).
#pragma once

#include "base/Kernel.h"
#include "base/Types.h"
#include "win/Hooks.h"
#include "win/Messages.h"
#include "win/Timer.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace core {

// A mouse or keyboard event as the user made it: a screen point or a key,
// not yet aimed at a window. The queue turns it into a window message when
// a GetMessage or PeekMessage reaches it, so that capture, focus and the
// hit-test of that moment decide where it goes.
struct RawInput {
    UINT message = 0;   // WM_MOUSEMOVE, WM_[LRMX]BUTTONDOWN/UP, WM_MOUSE[H]WHEEL, WM_KEYDOWN, WM_KEYUP
    POINT pt{};         // screen coordinates (mouse), the cursor position (keys)
    DWORD time = 0;     // on the UI clock
    WORD keyFlags = 0;  // MK_* at the time of the event
    WORD xbutton = 0;   // XBUTTON1 / XBUTTON2
    short wheel = 0;
    WORD vk = 0;
    WORD scan = 0;
    bool extended = false;
    bool wasDown = false;  // key: an auto-repeat
    bool altDown = false;  // key: the context bit
    WORD repeat = 1;
    std::string text;      // key down: the UTF-8 text the key typed, if any
    ULONG_PTR extraInfo = 0;
    bool isMouse() const { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }
};

// A message sent from another thread, waiting for the target's thread.
struct CrossSend {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool notify = false;  // SendNotifyMessage: nobody waits
    std::mutex lock;
    std::condition_variable doneSignal;
    bool done = false;
    LRESULT result = 0;
};

class ThreadQueue {
public:
    explicit ThreadQueue(DWORD threadId) : threadId(threadId) {}

    const DWORD threadId;
    std::mutex lock;
    std::condition_variable signal;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<CrossSend>> sent;
    std::deque<RawInput> input;
    // Work the display hands over from Qt's event handlers, run by the
    // queue's own thread before it looks at messages (activation changes,
    // moves by the window manager...).
    std::deque<std::function<void()>> displayWork;
    bool quit = false;
    int quitCode = 0;
    DWORD newBits = 0;  // QS_* bits of what arrived since the last look

    // Wakes the thread if it waits in GetMessage. Any thread.
    void wake();
    void post(const MSG& msg);
    void postInput(RawInput in);
};

struct TimerEntry {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    DWORD64 due = 0;
    bool removed = false;
};

// A callback of the window system itself on the UI clock (caret blinking,
// hover detection...). It produces no WM_TIMER.
struct SystemTimer {
    int id = 0;
    DWORD64 due = 0;
    UINT interval = 0;  // 0: once
    std::function<void()> fn;
    bool removed = false;
};

struct HookEntry {
    HHOOK handle = nullptr;
    int kind = 0;
    HOOKPROC proc = nullptr;
    bool removed = false;
    int running = 0;
};

struct ThreadState {
    ThreadState();
    ~ThreadState();

    std::shared_ptr<ThreadQueue> queue;
    DWORD threadId = 0;

    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND lastActive = nullptr;  // for the activation of the next window

    // The message last retrieved: GetMessageTime / GetMessagePos / extra info.
    DWORD messageTime = 0;
    DWORD messagePos = 0;
    LPARAM extraInfo = 0;

    // Messages from other threads being processed (InSendMessage).
    std::vector<CrossSend*> incoming;

    std::vector<TimerEntry> timers;
    UINT_PTR nextThreadTimerId = 0x7FFF;
    std::vector<SystemTimer> systemTimers;
    int nextSystemTimerId = 1;

    std::vector<HookEntry> hooks;  // all kinds, newest last

    BYTE keys[256] = {};  // GetKeyState: as of the input retrieved

    // Nesting of calls into window procedures, to free destroyed windows
    // only when no procedure runs any more.
    int dispatchDepth = 0;
};

ThreadState& Thread();
ThreadState* ThreadIfAny();
// The queue of the calling thread (created on first use).
std::shared_ptr<ThreadQueue> CurrentQueue();
// The thread state of another thread's queue is not reachable: only the
// queue. For the queue of a thread id (PostThreadMessage).
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);

// Runs the callbacks of system timers that are due; answers the clock time
// of the next one (0: none).
DWORD64 RunSystemTimers();
int AddSystemTimer(UINT delay, UINT interval, std::function<void()> fn);
void RemoveSystemTimer(int id);

} // namespace core
