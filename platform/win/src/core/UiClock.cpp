// The UI clock: the system's monotonic clock, or a stopped one for tests.
#include "core/UiClock.h"

#include "base/Kernel.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace core {

namespace {

struct ClockState {
    std::mutex lock;
    bool stopped = false;
    DWORD64 frozen = 0;
    // now() = offset + steady milliseconds while running.
    int64_t offset = 0;
};

ClockState& State()
{
    static ClockState* state = new ClockState;
    return *state;
}

int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

DWORD64 TickSource()
{
    return UiClock::now();
}

std::atomic<bool> installed{false};

} // namespace

DWORD64 UiClock::now()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.stopped)
        return s.frozen;
    return static_cast<DWORD64>(s.offset + SteadyMs());
}

bool UiClock::stopped()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.stopped;
}

void UiClock::stop()
{
    install();
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.stopped) {
        s.frozen = static_cast<DWORD64>(s.offset + SteadyMs());
        s.stopped = true;
    }
}

void UiClock::run()
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.stopped) {
        s.offset = static_cast<int64_t>(s.frozen) - SteadyMs();
        s.stopped = false;
    }
}

void UiClock::advance(DWORD64 ms)
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.stopped)
        s.frozen += ms;
}

void UiClock::set(DWORD64 ms)
{
    ClockState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.stopped)
        s.frozen = ms;
    else
        s.offset = static_cast<int64_t>(ms) - SteadyMs();
}

void UiClock::install()
{
    bool expected = false;
    if (installed.compare_exchange_strong(expected, true))
        SetTickSource(&TickSource);
}

} // namespace core
