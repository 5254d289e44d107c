// The headless backend.
#include "display/Headless.h"

#include "core/Thread.h"

#include <chrono>

namespace display {

HeadlessBackend::HeadlessBackend(int width, int height)
{
    Monitor m;
    m.rect = RECT{0, 0, width, height};
    m.work = m.rect;
    m.primary = true;
    m_monitors.push_back(m);
}

void HeadlessBackend::waitForEvents(int timeoutMs)
{
    if (timeoutMs == 0)
        return;
    // Nothing comes from a display: only posts, sends and input from other
    // threads or the tests, which signal the queue. The wait is cut into
    // slices so that the loop above looks at the clock again.
    core::ThreadQueue& q = *core::CurrentQueue();
    int slice = timeoutMs < 0 || timeoutMs > 50 ? 50 : timeoutMs;
    std::unique_lock<std::mutex> lk(q.lock);
    q.signal.wait_for(lk, std::chrono::milliseconds(slice), [&] {
        return !q.posted.empty() || !q.sent.empty() || !q.input.empty() || q.quit || !q.displayWork.empty();
    });
}

std::unique_ptr<Backend> MakeHeadlessBackend(int width, int height)
{
    return std::make_unique<HeadlessBackend>(width, height);
}

} // namespace display
