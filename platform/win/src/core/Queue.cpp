// The message queue: posting, retrieving in the order of priorities, waiting,
// dispatching.
#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/MessageLoop.h"
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "input/Cursor.h"
#include "input/KeyState.h"
#include "input/Routing.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Input.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace core {

namespace {

std::function<bool()>& IdleHook()
{
    static auto* hook = new std::function<bool()>;
    return *hook;
}

struct PacedStep {
    RawInput input;
    std::function<void()> action;
};

std::deque<PacedStep>& Paced()
{
    thread_local std::deque<PacedStep> paced;
    return paced;
}

std::atomic<unsigned long long> retrieved{0};

// Which messages a GetMessage/PeekMessage call asks for.
struct Filter {
    HWND hwnd = nullptr;  // null: any; (HWND)-1: thread messages only
    UINT min = 0;
    UINT max = 0;
    UINT kinds = QS_ALLINPUT;  // QS_* of PM_QS_*

    bool range(UINT message) const
    {
        if (min == 0 && max == 0)
            return true;
        if (min <= max)
            return message >= min && message <= max;
        return message >= min || message <= max;  // reversed: everything outside
    }
    bool window(HWND target) const
    {
        if (!hwnd)
            return true;
        if (hwnd == reinterpret_cast<HWND>(-1))
            return target == nullptr;
        if (target == hwnd)
            return true;
        Window* a = FromHandle(hwnd, false);
        Window* w = FromHandle(target, false);
        return a && w && IsDescendant(a, w);
    }
    bool matches(const MSG& m) const { return range(m.message) && window(m.hwnd); }
};

// Releases one paced event into the queue when the program has dealt with
// everything before it.
bool SystemTimerDue()
{
    DWORD64 now = UiClock::now();
    for (auto& st : Thread().systemTimers)
        if (!st.removed && st.due <= now)
            return true;
    return false;
}

void FeedPacedInput(ThreadQueue& q)
{
    auto& paced = Paced();
    if (paced.empty())
        return;
    // The user acts after what time brought has happened: a repeat or a
    // blink due now comes before the next step.
    if (SystemTimerDue())
        return;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (!q.input.empty() || !q.posted.empty())
            return;
    }
    PacedStep step = std::move(paced.front());
    paced.pop_front();
    if (step.action)
        step.action();
    else
        QueueInput(std::move(step.input));
}

void RunDisplayWork(ThreadQueue& q)
{
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            if (q.displayWork.empty())
                return;
            work = std::move(q.displayWork.front());
            q.displayWork.pop_front();
        }
        work();
    }
}

void Finish(MSG* out, bool remove)
{
    ++retrieved;
    ThreadState& t = Thread();
    t.messageTime = out->time;
    t.messagePos = static_cast<DWORD>(MAKELONG(out->pt.x, out->pt.y));
    if (HasHooks(WH_GETMESSAGE))
        CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(out));
}

bool TakePosted(ThreadQueue& q, const Filter& f, MSG* out, bool remove)
{
    std::lock_guard<std::mutex> guard(q.lock);
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!f.matches(*it))
            continue;
        *out = *it;
        if (remove)
            q.posted.erase(it);
        return true;
    }
    return false;
}

bool TakeQuit(ThreadQueue& q, MSG* out, bool remove)
{
    std::lock_guard<std::mutex> guard(q.lock);
    if (!q.quit)
        return false;
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(q.quitCode);
    out->time = static_cast<DWORD>(UiClock::now());
    if (remove)
        q.quit = false;
    return true;
}

// Walks the raw input in order; the first event that becomes a message the
// filter wants is handed out. Routing sends messages, which may run nested
// message loops that take input themselves: each event is taken by its
// place only while it is still the one that was routed.
bool TakeInput(ThreadQueue& q, const Filter& f, MSG* out, bool remove)
{
    for (size_t index = 0;;) {
        RawInput in;
        {
            std::lock_guard<std::mutex> guard(q.lock);
            if (index >= q.input.size())
                return false;
            in = q.input[index];
        }
        input::Routed r;
        input::Route(in, r);
        auto same = [&](const RawInput& a) {
            return a.message == in.message && a.time == in.time && a.pt.x == in.pt.x && a.pt.y == in.pt.y &&
                   a.vk == in.vk && a.repeat == in.repeat;
        };
        bool wanted = !r.drop && f.matches(r.msg);
        if (!wanted && !r.drop) {
            ++index;
            continue;
        }
        bool dropIt = r.drop;
        if (wanted && remove) {
            std::lock_guard<std::mutex> guard(q.lock);
            if (index < q.input.size() && same(q.input[index]))
                q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(index));
            else
                continue;  // a nested loop took it meanwhile: look again from here
        } else if (dropIt) {
            std::lock_guard<std::mutex> guard(q.lock);
            if (index < q.input.size() && same(q.input[index]))
                q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (remove)
            input::NoteRetrieved(in);
        if (!input::Accept(in, r, remove)) {
            if (!remove) {
                // Eaten by a hook while only peeking: it stays; look further.
                ++index;
            }
            continue;
        }
        *out = r.msg;
        if (remove && in.isMouse())
            input::TrackMouseMessage(*out, r.hitTest);
        ThreadState& t = Thread();
        t.extraInfo = static_cast<LPARAM>(in.extraInfo);
        return true;
    }
}

bool TakePaint(const Filter& f, MSG* out, bool remove)
{
    if (!f.range(WM_PAINT) || !paint::AnyPaintPending())
        return false;
    DWORD me = GetCurrentThreadId();
    Window* w = paint::NextWindowToPaint([&](Window* c) { return c->threadId == me && f.window(c->handle); });
    if (!w)
        return false;
    *out = MSG{};
    out->hwnd = w->handle;
    out->message = WM_PAINT;
    out->time = static_cast<DWORD>(UiClock::now());
    POINT p = input::CursorPos();
    out->pt = p;
    if (remove && w->update.isEmpty() && w->internalPaint) {
        // An internal paint comes once.
        w->internalPaint = false;
        paint::NoteUpdateChanged(w);
    }
    return true;
}

bool TakeTimer(const Filter& f, MSG* out, bool remove)
{
    if (!f.range(WM_TIMER))
        return false;
    ThreadState& t = Thread();
    DWORD64 now = UiClock::now();
    TimerEntry* best = nullptr;
    for (auto& e : t.timers)
        if (!e.removed && e.due <= now && f.window(e.hwnd) && (!best || e.due < best->due))
            best = &e;
    if (!best)
        return false;
    *out = MSG{};
    out->hwnd = best->hwnd;
    out->message = WM_TIMER;
    out->wParam = best->id;
    out->lParam = reinterpret_cast<LPARAM>(best->proc);
    out->time = static_cast<DWORD>(now);
    out->pt = input::CursorPos();
    if (remove)
        best->due = now + best->elapse;
    return true;
}

bool Peek(MSG* out, HWND hwnd, UINT min, UINT max, UINT flags)
{
    ThreadState& t = Thread();
    ThreadQueue& q = *t.queue;
    Filter f;
    f.hwnd = hwnd;
    f.min = min;
    f.max = max;
    if (flags >> 16)
        f.kinds = flags >> 16;
    bool remove = (flags & PM_REMOVE) != 0;

    RunDisplayWork(q);
    ProcessIncomingSends();
    RunSystemTimers();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        q.newBits = 0;
    }
    MSG m{};
    if ((f.kinds & (QS_POSTMESSAGE | QS_ALLPOSTMESSAGE)) && TakePosted(q, f, &m, remove)) {
        Finish(&m, remove);
        *out = m;
        return true;
    }
    if ((f.kinds & QS_POSTMESSAGE) && TakeQuit(q, &m, remove)) {
        Finish(&m, remove);
        *out = m;
        return true;
    }
    if (f.kinds & QS_INPUT) {
        FeedPacedInput(q);
        if (TakeInput(q, f, &m, remove)) {
            Finish(&m, remove);
            *out = m;
            return true;
        }
    }
    if ((f.kinds & QS_PAINT) && TakePaint(f, &m, remove)) {
        Finish(&m, remove);
        *out = m;
        return true;
    }
    if ((f.kinds & QS_TIMER) && TakeTimer(f, &m, remove)) {
        Finish(&m, remove);
        *out = m;
        return true;
    }
    return false;
}

bool QueueHasWork(ThreadQueue& q)
{
    std::lock_guard<std::mutex> guard(q.lock);
    return !q.posted.empty() || !q.sent.empty() || !q.input.empty() || q.quit || !q.displayWork.empty();
}

} // namespace

DWORD64 NextTimerDue()
{
    ThreadState& t = Thread();
    DWORD64 next = 0;
    for (auto& e : t.timers)
        if (!e.removed && (!next || e.due < next))
            next = e.due;
    for (auto& s : t.systemTimers)
        if (!s.removed && (!next || s.due < next))
            next = s.due;
    return next;
}

namespace {

// The next time worth waking up for: a thread timer that is due already was
// there at the last look and not wanted (the filter excluded it), so only
// later ones count; system timers run at every look, so a due one counts.
DWORD64 NextWakeUp()
{
    ThreadState& t = Thread();
    DWORD64 now = UiClock::now();
    DWORD64 next = 0;
    for (auto& e : t.timers)
        if (!e.removed && e.due > now && (!next || e.due < next))
            next = e.due;
    for (auto& s : t.systemTimers)
        if (!s.removed && (!next || s.due < next))
            next = s.due;
    return next;
}

} // namespace

void WaitForWork()
{
    ThreadState& t = Thread();
    ThreadQueue& q = *t.queue;
    paint::FlushAll();
    if (QueueHasWork(q))
        return;
    if (!Paced().empty()) {
        FeedPacedInput(q);
        if (QueueHasWork(q))
            return;
    }
    if (IdleHook() && IdleHook()())
        return;
    int timeout = -1;
    if (DWORD64 due = NextWakeUp()) {
        if (UiClock::stopped()) {
            // Time stands still: only a test moving the clock makes the timer
            // due, so wait for that like for any other event.
            timeout = due <= UiClock::now() ? 0 : -1;
        } else {
            DWORD64 now = UiClock::now();
            timeout = due <= now ? 0 : static_cast<int>(std::min<DWORD64>(due - now, 0x7FFFFFFF));
        }
    }
    if (timeout == 0)
        return;
    if (q.threadId == display::EventLoopThreadId()) {
        display::Current().waitForEvents(timeout);
        return;
    }
    std::unique_lock<std::mutex> lk(q.lock);
    auto ready = [&] {
        return !q.posted.empty() || !q.sent.empty() || !q.input.empty() || q.quit || !q.displayWork.empty();
    };
    if (timeout < 0)
        q.signal.wait(lk, ready);
    else
        q.signal.wait_for(lk, std::chrono::milliseconds(timeout), ready);
}

void SetIdleHook(std::function<bool()> hook)
{
    IdleHook() = std::move(hook);
}

void AddPacedInput(RawInput in)
{
    Paced().push_back(PacedStep{std::move(in), nullptr});
    CurrentQueue()->wake();
}

void AddPacedAction(std::function<void()> action)
{
    Paced().push_back(PacedStep{RawInput{}, std::move(action)});
    CurrentQueue()->wake();
}

unsigned long long MessagesRetrieved()
{
    return retrieved.load();
}

bool HasPacedInput()
{
    return !Paced().empty();
}

void ClearPacedInput()
{
    Paced().clear();
}

void QueueInput(RawInput in)
{
    if (!in.time)
        in.time = static_cast<DWORD>(UiClock::now());
    input::NoteQueued(in);
    // MK_* of the moment for both kinds: the key routing reads Ctrl from it.
    in.keyFlags = input::PhysicalMouseKeyFlags();
    if (!in.isMouse())
        in.altDown = input::PhysicalKeyDown(VK_MENU);
    // Input belongs to the thread of the event loop (the display's thread).
    CurrentQueue()->postInput(std::move(in));
}

void ClearQueue()
{
    ThreadQueue& q = *CurrentQueue();
    std::lock_guard<std::mutex> guard(q.lock);
    q.posted.clear();
    q.input.clear();
    q.displayWork.clear();
    q.quit = false;
    q.newBits = 0;
    Paced().clear();
}

void ForgetWindow(HWND hwnd)
{
    ThreadState& t = Thread();
    {
        ThreadQueue& q = *t.queue;
        std::lock_guard<std::mutex> guard(q.lock);
        q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(),
                                      [hwnd](const MSG& m) { return m.hwnd == hwnd; }),
                       q.posted.end());
    }
    for (auto& e : t.timers)
        if (e.hwnd == hwnd)
            e.removed = true;
    t.timers.erase(std::remove_if(t.timers.begin(), t.timers.end(), [](const TimerEntry& e) { return e.removed; }),
                   t.timers.end());
}

} // namespace core

using namespace core;

// -- the API ---------------------------------------------------------------------
BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    MSG m{hWnd, Msg, wParam, lParam, static_cast<DWORD>(UiClock::now()), {}};
    POINT p = input::CursorPos();
    m.pt = p;
    if (hWnd == HWND_BROADCAST) {
        for (Window* w : Desktop()->children)
            PostMessage(w->handle, Msg, wParam, lParam);
        return TRUE;
    }
    if (!hWnd) {
        CurrentQueue()->post(m);
        return TRUE;
    }
    auto q = QueueOfHandle(hWnd);
    if (!q) {
        Window* w = FromHandle(hWnd, false);
        if (w && (w->isDesktop || w->isMessageRoot)) {
            CurrentQueue()->post(m);
            return TRUE;
        }
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    q->post(m);
    return TRUE;
}

BOOL PostThreadMessage(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    auto q = idThread == GetCurrentThreadId() ? CurrentQueue() : QueueOfThread(idThread);
    if (!q) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    MSG m{nullptr, Msg, wParam, lParam, static_cast<DWORD>(UiClock::now()), input::CursorPos()};
    q->post(m);
    return TRUE;
}

void PostQuitMessage(int nExitCode)
{
    auto q = CurrentQueue();
    {
        std::lock_guard<std::mutex> guard(q->lock);
        q->quit = true;
        q->quitCode = nExitCode;
        q->newBits |= QS_POSTMESSAGE;
    }
    q->wake();
}

BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    if (!lpMsg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !FromHandle(hWnd))
        return -1;
    for (;;) {
        if (Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE))
            return lpMsg->message == WM_QUIT ? FALSE : TRUE;
        if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !FromHandle(hWnd, false)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return -1;
        }
        WaitForWork();
    }
}

BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    if (!lpMsg)
        return FALSE;
    if (hWnd && hWnd != reinterpret_cast<HWND>(-1) && !FromHandle(hWnd))
        return FALSE;
    // Give the display a chance to hand over what the user did meanwhile.
    if (CurrentQueue()->threadId == display::EventLoopThreadId())
        display::Current().waitForEvents(0);
    if (Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg))
        return TRUE;
    paint::FlushAll();
    return FALSE;
}

BOOL WaitMessage()
{
    ThreadQueue& q = *CurrentQueue();
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (q.newBits)
            return TRUE;
    }
    WaitForWork();
    return TRUE;
}

LRESULT DispatchMessage(const MSG* lpMsg)
{
    if (!lpMsg)
        return 0;
    if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
        // Only a procedure of a live timer is called: lParam is not trusted.
        auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
        for (auto& e : Thread().timers)
            if (!e.removed && e.hwnd == lpMsg->hwnd && e.id == lpMsg->wParam && e.proc == proc) {
                proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
                return 0;
            }
        return 0;
    }
    if (!lpMsg->hwnd)
        return 0;
    Window* w = FromHandle(lpMsg->hwnd);
    if (!w)
        return 0;
    if (w->threadId && w->threadId != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    WindowRef ref(w);
    unsigned serial = w->paintSerial;
    LRESULT result = Deliver(w, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
    if (lpMsg->message == WM_PAINT && ref.alive() && w->paintSerial == serial)
        paint::ValidateUnpainted(w);
    return result;
}

LONG GetMessageTime()
{
    return static_cast<LONG>(Thread().messageTime);
}

DWORD GetMessagePos()
{
    return Thread().messagePos;
}

LPARAM GetMessageExtraInfo()
{
    return Thread().extraInfo;
}

LPARAM SetMessageExtraInfo(LPARAM lParam)
{
    LPARAM old = Thread().extraInfo;
    Thread().extraInfo = lParam;
    return old;
}

UINT RegisterWindowMessage(LPCSTR lpString)
{
    if (!lpString || IS_INTRESOURCE(lpString) || !*lpString) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return AddAtom(lpString);
}

DWORD GetQueueStatus(UINT flags)
{
    ThreadState& t = Thread();
    ThreadQueue& q = *t.queue;
    DWORD now = 0;
    DWORD added = 0;
    {
        std::lock_guard<std::mutex> guard(q.lock);
        if (!q.posted.empty() || q.quit)
            now |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
        if (!q.sent.empty())
            now |= QS_SENDMESSAGE;
        for (auto& in : q.input)
            now |= in.isMouse() ? (in.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON) : QS_KEY;
        added = q.newBits;
        q.newBits = 0;
    }
    if (paint::AnyPaintPending())
        now |= QS_PAINT;
    DWORD64 clock = UiClock::now();
    for (auto& e : t.timers)
        if (!e.removed && e.due <= clock)
            now |= QS_TIMER;
    return MAKELONG(added & flags, now & flags);
}

BOOL GetInputState()
{
    ThreadQueue& q = *CurrentQueue();
    std::lock_guard<std::mutex> guard(q.lock);
    for (auto& in : q.input)
        if (in.message != WM_MOUSEMOVE)
            return TRUE;
    return FALSE;
}
