// Thread queues and thread state.
#include "core/Thread.h"

#include "core/UiClock.h"
#include "display/Display.h"
#include "win/Queue.h"

#include <algorithm>
#include <unordered_map>

namespace core {

void ThreadQueue::wake()
{
    signal.notify_all();
    if (threadId == display::EventLoopThreadId())
        display::WakeEventLoop();
}

void ThreadQueue::post(const MSG& msg)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        posted.push_back(msg);
        newBits |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    }
    wake();
}

void ThreadQueue::postInput(RawInput in)
{
    {
        std::lock_guard<std::mutex> guard(lock);
        DWORD bit = in.isMouse() ? (in.message == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON) : QS_KEY;
        // Consecutive moves with nothing between them merge, as the hardware
        // queue merges them: only the latest position matters.
        if (in.message == WM_MOUSEMOVE && !input.empty() && input.back().message == WM_MOUSEMOVE &&
            input.back().keyFlags == in.keyFlags)
            input.back() = std::move(in);
        else
            input.push_back(std::move(in));
        newBits |= bit;
    }
    wake();
}

namespace {

struct QueueRegistry {
    std::mutex lock;
    std::unordered_map<DWORD, std::weak_ptr<ThreadQueue>> queues;
};

QueueRegistry& Registry()
{
    static QueueRegistry* r = new QueueRegistry;
    return *r;
}

thread_local ThreadState* tls = nullptr;

struct ThreadStateHolder {
    ~ThreadStateHolder() { delete tls; tls = nullptr; }
};
thread_local ThreadStateHolder holder;

} // namespace

ThreadState::ThreadState()
{
    threadId = GetCurrentThreadId();
    queue = std::make_shared<ThreadQueue>(threadId);
    QueueRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.queues[threadId] = queue;
}

ThreadState::~ThreadState()
{
    QueueRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.queues.erase(threadId);
}

ThreadState& Thread()
{
    if (!tls) {
        (void)&holder;
        UiClock::install();
        tls = new ThreadState;
    }
    return *tls;
}

ThreadState* ThreadIfAny()
{
    return tls;
}

std::shared_ptr<ThreadQueue> CurrentQueue()
{
    return Thread().queue;
}

std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId)
{
    QueueRegistry& r = Registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.queues.find(threadId);
    return it == r.queues.end() ? nullptr : it->second.lock();
}

// -- system timers -------------------------------------------------------------
DWORD64 RunSystemTimers()
{
    ThreadState& t = Thread();
    DWORD64 now = UiClock::now();
    // A callback may add or remove timers: walk by id over a snapshot.
    std::vector<int> due;
    for (auto& st : t.systemTimers)
        if (!st.removed && st.due <= now)
            due.push_back(st.id);
    for (int id : due) {
        auto it = std::find_if(t.systemTimers.begin(), t.systemTimers.end(),
                               [id](const SystemTimer& s) { return s.id == id; });
        if (it == t.systemTimers.end() || it->removed)
            continue;
        std::function<void()> fn = it->fn;
        if (it->interval)
            it->due = now + it->interval;
        else
            it->removed = true;
        fn();
    }
    t.systemTimers.erase(std::remove_if(t.systemTimers.begin(), t.systemTimers.end(),
                                        [](const SystemTimer& s) { return s.removed; }),
                         t.systemTimers.end());
    DWORD64 next = 0;
    for (auto& st : t.systemTimers)
        if (!next || st.due < next)
            next = st.due;
    return next;
}

int AddSystemTimer(UINT delay, UINT interval, std::function<void()> fn)
{
    ThreadState& t = Thread();
    SystemTimer st;
    st.id = t.nextSystemTimerId++;
    st.due = UiClock::now() + delay;
    st.interval = interval;
    st.fn = std::move(fn);
    t.systemTimers.push_back(std::move(st));
    t.queue->wake();
    return t.systemTimers.back().id;
}

void RemoveSystemTimer(int id)
{
    if (!id)
        return;
    for (auto& st : Thread().systemTimers)
        if (st.id == id)
            st.removed = true;
}

} // namespace core
