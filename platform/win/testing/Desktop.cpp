// The headless desktop of a test, the clock, pumping, metrics and monitors.
#include "win/Testing.h"

#include "core/MessageLoop.h"
#include "core/Reset.h"
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "display/Headless.h"
#include "gdi/Surface.h"
#include "input/Cursor.h"
#include "metrics/Monitors.h"
#include "metrics/SystemMetrics.h"
#include "paint/Surfaces.h"

#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace win::testing {

namespace {

unsigned stallLimit = 20000;
bool autoAdvance = false;
int lastQuit = -1;

// Called whenever a GetMessage is about to wait: moves a stopped clock to
// the next timer when asked to, and ends a run that would wait for ever.
struct StallWatch {
    unsigned long long lastRetrieved = ~0ull;
    std::chrono::steady_clock::time_point since;

    bool idle()
    {
        if (autoAdvance && core::UiClock::stopped()) {
            DWORD64 due = core::NextTimerDue();
            if (due) {
                if (due > core::UiClock::now())
                    core::UiClock::set(due);
                return true;
            }
        }
        unsigned long long n = core::MessagesRetrieved();
        auto t = std::chrono::steady_clock::now();
        if (n != lastRetrieved) {
            lastRetrieved = n;
            since = t;
            return false;
        }
        if (stallLimit && t - since > std::chrono::milliseconds(stallLimit)) {
            std::fprintf(stderr,
                         "win::testing: GetMessage has waited %u ms with nothing that could arrive "
                         "(the clock is %s). Windows:\n%s\n",
                         stallLimit, core::UiClock::stopped() ? "stopped" : "running", dump_windows().c_str());
            std::fflush(stderr);
            std::abort();
        }
        return false;
    }
};

StallWatch watch;

} // namespace

HeadlessDesktop::HeadlessDesktop(int width, int height) : m_width(width), m_height(height)
{
    display::Install(display::MakeHeadlessBackend(width, height));
    metrics::SetMonitors({});
    core::UpdateDesktopRect();
    core::UiClock::stop();
    core::SetIdleHook([] { return watch.idle(); });
    stallLimit = 20000;
    autoAdvance = false;
    lastQuit = -1;
    m_classes = core::ApplicationClassCount();
}

HeadlessDesktop::~HeadlessDesktop()
{
    core::ResetThread();
    core::UnregisterClassesAfter(m_classes);
    metrics::ClearMetrics();
    metrics::ResetParameters();
    metrics::SetMonitors({});
    core::SetIdleHook(nullptr);
    core::UiClock::run();
    display::Install(nullptr);
    core::UpdateDesktopRect();
}

bool HeadlessDesktop::screenshot(const std::string& path) const
{
    gdi::Surface* desk = paint::ComposeDesktop();
    return desk && desk->image().save(QString::fromStdString(path), "PNG");
}

void HeadlessDesktop::setStallLimit(unsigned ms)
{
    stallLimit = ms;
}

void HeadlessDesktop::setAutoAdvance(bool on)
{
    autoAdvance = on;
}

// -- the clock --------------------------------------------------------------------
DWORD64 now()
{
    return core::UiClock::now();
}

void stop_clock()
{
    core::UiClock::stop();
}

void run_clock()
{
    core::UiClock::run();
}

void advance(DWORD ms)
{
    core::UiClock::stop();
    DWORD64 end = core::UiClock::now() + ms;
    pump_until_idle();
    for (;;) {
        DWORD64 due = core::NextTimerDue();
        if (!due || due > end)
            break;
        if (due > core::UiClock::now())
            core::UiClock::set(due);
        pump_until_idle();
    }
    core::UiClock::set(end);
    pump_until_idle();
}

void move_clock(DWORD ms)
{
    core::UiClock::stop();
    core::UiClock::advance(ms);
}

// -- pumping --------------------------------------------------------------------
bool pump_one()
{
    MSG m;
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        return false;
    if (m.message == WM_QUIT) {
        lastQuit = static_cast<int>(m.wParam);
        return true;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
    return true;
}

void pump_injected(const std::function<bool()>& dispatch)
{
    // Shared: a WM_QUIT may end the loop before the mark is reached.
    auto passed = std::make_shared<bool>(false);
    inject::then([passed] { *passed = true; });
    for (int i = 0; i < 100000; ++i) {
        MSG msg;
        if (!::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (*passed)
                break;
            continue;
        }
        if (!dispatch())
            break;
    }
}

int pump_until_idle(int maxMessages)
{
    int n = 0;
    for (;;) {
        if (!pump_one()) {
            if (!core::HasPacedInput())
                return n;
            continue;
        }
        if (++n >= maxMessages) {
            std::fprintf(stderr, "win::testing: the queue did not empty after %d messages\n", n);
            return -1;
        }
    }
}

int quit_code()
{
    return lastQuit;
}

// -- metrics and screens ------------------------------------------------------------
void set_system_metric(int index, int value)
{
    metrics::SetMetric(index, value);
}

void set_monitors(const std::vector<Monitor>& monitors)
{
    std::vector<display::Monitor> list;
    bool first = true;
    for (const Monitor& m : monitors) {
        display::Monitor d;
        d.rect = m.rect;
        d.work = m.work;
        d.bitsPerPixel = m.bitsPerPixel;
        d.primary = first;
        first = false;
        list.push_back(d);
    }
    metrics::SetMonitors(list);
}

void set_work_area(const RECT& work)
{
    metrics::SetPrimaryWorkArea(&work);
}

// -- observation -------------------------------------------------------------------
int cursor_id()
{
    if (input::CursorHidden() || !input::CurrentCursor())
        return -1;
    return input::StandardCursorId(input::CurrentCursor());
}

int beeps()
{
    if (auto* h = dynamic_cast<display::HeadlessBackend*>(&display::Current()))
        return h->beeps();
    return 0;
}

} // namespace win::testing
