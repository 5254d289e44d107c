// Calling window procedures, and SendMessage with its variants.
#include "core/Deliver.h"

#include "core/Hooks.h"
#include "core/Thread.h"
#include "core/UiClock.h"
#include "core/Window.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace core {

namespace {

struct Observer {
    int id;
    DeliveryObserver fn;
};

std::vector<Observer>& Observers()
{
    static auto* list = new std::vector<Observer>;
    return *list;
}

int nextObserverId = 1;

} // namespace

int AddDeliveryObserver(DeliveryObserver observer)
{
    Observers().push_back(Observer{nextObserverId, std::move(observer)});
    return nextObserverId++;
}

void RemoveDeliveryObserver(int id)
{
    auto& list = Observers();
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Observer& o) { return o.id == id; }),
               list.end());
}

LRESULT Deliver(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!w || w->destroyed)
        return 0;
    WindowRef ref(w);
    ThreadState& t = Thread();
    HWND hwnd = w->handle;
    if (!Observers().empty()) {
        // A copy: an observer may remove itself.
        auto list = Observers();
        for (auto& o : list)
            o.fn(hwnd, message, wParam, lParam);
    }
    if (HasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT cwp{lParam, wParam, message, hwnd};
        CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
    }
    ++t.dispatchDepth;
    LRESULT result = w->proc ? w->proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
    --t.dispatchDepth;
    if (HasHooks(WH_CALLWNDPROCRET)) {
        CWPRETSTRUCT ret{result, lParam, wParam, message, hwnd};
        CallHooks(WH_CALLWNDPROCRET, HC_ACTION, 0, reinterpret_cast<LPARAM>(&ret));
    }
    return result;
}

// -- messages between threads ------------------------------------------------------
void ProcessIncomingSends()
{
    ThreadState& t = Thread();
    for (;;) {
        std::shared_ptr<CrossSend> cs;
        {
            std::lock_guard<std::mutex> guard(t.queue->lock);
            if (t.queue->sent.empty())
                return;
            cs = t.queue->sent.front();
            t.queue->sent.pop_front();
        }
        LRESULT result = 0;
        if (Window* w = FromHandle(cs->hwnd, false)) {
            t.incoming.push_back(cs.get());
            result = Deliver(w, cs->message, cs->wParam, cs->lParam);
            t.incoming.pop_back();
        }
        std::lock_guard<std::mutex> guard(cs->lock);
        if (!cs->done) {
            cs->done = true;
            cs->result = result;
        }
        cs->doneSignal.notify_all();
    }
}

namespace {

// Queues the message for the window's thread and, unless `notify`, waits
// for the answer while answering what others send to this thread.
bool SendAcross(HWND hwnd, std::shared_ptr<ThreadQueue> target, UINT message, WPARAM wParam, LPARAM lParam,
                bool notify, UINT timeoutMs, LRESULT* result)
{
    auto cs = std::make_shared<CrossSend>();
    cs->hwnd = hwnd;
    cs->message = message;
    cs->wParam = wParam;
    cs->lParam = lParam;
    cs->notify = notify;
    {
        std::lock_guard<std::mutex> guard(target->lock);
        target->sent.push_back(cs);
        target->newBits |= QS_SENDMESSAGE;
    }
    target->wake();
    if (notify)
        return true;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        {
            std::unique_lock<std::mutex> lk(cs->lock);
            if (cs->doneSignal.wait_for(lk, std::chrono::milliseconds(5), [&] { return cs->done; })) {
                *result = cs->result;
                return true;
            }
        }
        ProcessIncomingSends();
        if (!QueueOfHandle(hwnd)) {
            *result = 0;
            return true;
        }
        if (timeoutMs != INFINITE &&
            std::chrono::steady_clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
    }
}

} // namespace

LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!w || w->destroyed)
        return 0;
    if (w->threadId && w->threadId != GetCurrentThreadId()) {
        LRESULT result = 0;
        auto q = QueueOfHandle(w->handle);
        if (q)
            SendAcross(w->handle, q, message, wParam, lParam, false, INFINITE, &result);
        return result;
    }
    return Deliver(w, message, wParam, lParam);
}

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Send(FromHandle(hwnd), message, wParam, lParam);
}

} // namespace core

using namespace core;

namespace {

std::vector<HWND> TopLevelHandles()
{
    std::vector<HWND> out;
    for (Window* w : Desktop()->children)
        out.push_back(w->handle);
    return out;
}

} // namespace

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND h : TopLevelHandles())
            Send(h, Msg, wParam, lParam);
        return 0;
    }
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    return Send(w, Msg, wParam, lParam);
}

LRESULT SendMessageTimeout(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                           PDWORD_PTR lpdwResult)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND h : TopLevelHandles())
            SendMessageTimeout(h, Msg, wParam, lParam, fuFlags, uTimeout, nullptr);
        if (lpdwResult)
            *lpdwResult = 0;
        return TRUE;
    }
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    LRESULT result = 0;
    if (w->threadId && w->threadId != GetCurrentThreadId()) {
        auto q = QueueOfHandle(hWnd);
        if (!q || !SendAcross(hWnd, q, Msg, wParam, lParam, false, uTimeout, &result))
            return 0;
    } else {
        result = Deliver(w, Msg, wParam, lParam);
    }
    if (lpdwResult)
        *lpdwResult = static_cast<DWORD_PTR>(result);
    return TRUE;
}

BOOL SendNotifyMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (hWnd == HWND_BROADCAST) {
        for (HWND h : TopLevelHandles())
            SendNotifyMessage(h, Msg, wParam, lParam);
        return TRUE;
    }
    Window* w = FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->threadId && w->threadId != GetCurrentThreadId()) {
        auto q = QueueOfHandle(hWnd);
        LRESULT ignored = 0;
        return q && SendAcross(hWnd, q, Msg, wParam, lParam, true, 0, &ignored);
    }
    Deliver(w, Msg, wParam, lParam);
    return TRUE;
}

LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!lpPrevWndFunc)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

BOOL InSendMessage()
{
    return Thread().incoming.empty() ? FALSE : TRUE;
}

DWORD InSendMessageEx(LPVOID)
{
    ThreadState& t = Thread();
    if (t.incoming.empty())
        return ISMEX_NOSEND;
    CrossSend* cs = t.incoming.back();
    DWORD flags = cs->notify ? ISMEX_NOTIFY : ISMEX_SEND;
    std::lock_guard<std::mutex> guard(cs->lock);
    if (cs->done)
        flags |= ISMEX_REPLIED;
    return flags;
}

BOOL ReplyMessage(LRESULT lResult)
{
    ThreadState& t = Thread();
    if (t.incoming.empty())
        return FALSE;
    CrossSend* cs = t.incoming.back();
    std::lock_guard<std::mutex> guard(cs->lock);
    if (cs->done)
        return FALSE;
    cs->done = true;
    cs->result = lResult;
    cs->doneSignal.notify_all();
    return TRUE;
}
