// Hook chains: per thread, newest first.
#include "core/Hooks.h"

#include "core/Thread.h"
#include "win/Hooks.h"
#include "win/Window.h"

#include <algorithm>
#include <atomic>

namespace core {

namespace {

std::atomic<uintptr_t> nextHook{0x20000};

bool Supported(int kind)
{
    switch (kind) {
    case WH_MSGFILTER:
    case WH_SYSMSGFILTER:
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_CALLWNDPROCRET:
    case WH_CBT:
    case WH_MOUSE:
    case WH_FOREGROUNDIDLE:
        return true;
    default:
        return false;
    }
}

void Compact(ThreadState& t)
{
    t.hooks.erase(std::remove_if(t.hooks.begin(), t.hooks.end(),
                                 [](const HookEntry& h) { return h.removed && h.running == 0; }),
                  t.hooks.end());
}

// The hook after `from` in the chain of its kind (newest first), or the
// newest when `from` is null. Answers the index into t.hooks, or -1.
int NextInChain(ThreadState& t, int kind, HHOOK from)
{
    int i = static_cast<int>(t.hooks.size()) - 1;
    if (from) {
        for (; i >= 0; --i)
            if (t.hooks[static_cast<size_t>(i)].handle == from)
                break;
        if (i < 0)
            return -1;
        --i;
    }
    for (; i >= 0; --i) {
        const HookEntry& h = t.hooks[static_cast<size_t>(i)];
        if (h.kind == kind && !h.removed)
            return i;
    }
    return -1;
}

LRESULT RunFrom(ThreadState& t, int index, int code, WPARAM wParam, LPARAM lParam)
{
    if (index < 0)
        return 0;
    HookEntry& h = t.hooks[static_cast<size_t>(index)];
    HHOOK handle = h.handle;
    HOOKPROC proc = h.proc;
    ++h.running;
    LRESULT result = proc(code, wParam, lParam);
    // The vector may have grown meanwhile: find the entry again.
    for (auto& e : t.hooks)
        if (e.handle == handle) {
            --e.running;
            break;
        }
    Compact(t);
    return result;
}

} // namespace

bool HasHooks(int kind)
{
    ThreadState* t = ThreadIfAny();
    if (!t)
        return false;
    for (auto& h : t->hooks)
        if (h.kind == kind && !h.removed)
            return true;
    return false;
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& t = Thread();
    return RunFrom(t, NextInChain(t, kind, nullptr), code, wParam, lParam);
}

void RemoveAllHooks()
{
    ThreadState& t = Thread();
    for (auto& h : t.hooks)
        h.removed = true;
    Compact(t);
}

} // namespace core

using namespace core;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId)
{
    if (!lpfn || !Supported(idHook)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (dwThreadId && dwThreadId != GetCurrentThreadId()) {
        // Hooks run on the thread that installs them.
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    ThreadState& t = Thread();
    HookEntry h;
    h.handle = reinterpret_cast<HHOOK>(nextHook.fetch_add(4));
    h.kind = idHook == WH_SYSMSGFILTER ? WH_MSGFILTER : idHook;
    h.proc = lpfn;
    t.hooks.push_back(h);
    return h.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hhk)
{
    ThreadState& t = Thread();
    for (auto& h : t.hooks)
        if (h.handle == hhk && !h.removed) {
            h.removed = true;
            Compact(t);
            return TRUE;
        }
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam)
{
    ThreadState& t = Thread();
    int kind = 0;
    bool found = false;
    for (auto& h : t.hooks)
        if (h.handle == hhk) {
            kind = h.kind;
            found = true;
            break;
        }
    if (!found)
        return 0;
    return RunFrom(t, NextInChain(t, kind, hhk), nCode, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG lpMsg, int nCode)
{
    if (!lpMsg)
        return FALSE;
    return CallHooks(WH_MSGFILTER, nCode, 0, reinterpret_cast<LPARAM>(lpMsg)) ? TRUE : FALSE;
}
