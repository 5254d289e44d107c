// Window objects, the handle table and the walks over the tree.
#include "core/Window.h"

#include "core/Thread.h"
#include "core/WindowClass.h"
#include "gdi/Surface.h"
#include "metrics/Monitors.h"
#include "nonclient/ScrollBars.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "core/Deliver.h"
#include "win/Paint.h"

#include <mutex>
#include <unordered_map>

namespace core {

Window::Window() = default;
Window::~Window() = default;
TopLevel::TopLevel() = default;
TopLevel::~TopLevel() = default;

WindowRef::WindowRef(Window* w) : m_window(w)
{
    if (m_window)
        ++m_window->refs;
}

WindowRef::~WindowRef()
{
    if (m_window) {
        --m_window->refs;
        ReleaseIfDone(m_window);
    }
}

// -- the handle table ----------------------------------------------------------
// Handles are numbers counted up from 0x10000 in steps of 4 and never reused,
// so a stale handle can only fail to look up. The table is shared by every
// thread (PostMessage may come from anywhere), hence the lock; the window
// objects themselves are touched only by their own thread.
namespace {

struct Entry {
    Window* window;
    std::shared_ptr<ThreadQueue> queue;
};

struct HandleTable {
    std::mutex lock;
    std::unordered_map<uintptr_t, Entry> entries;
    uintptr_t next = 0x10000;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable;  // outlives static destructors
    return *table;
}

bool IsPseudoHandle(HWND hwnd)
{
    auto v = reinterpret_cast<intptr_t>(hwnd);
    return v >= -3 && v <= 1;
}

} // namespace

Window* FromHandle(HWND hwnd, bool setError)
{
    if (!IsPseudoHandle(hwnd)) {
        HandleTable& t = Table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.entries.find(reinterpret_cast<uintptr_t>(hwnd));
        if (it != t.entries.end())
            return it->second.window;
    }
    if (setError)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
}

HWND AddHandle(Window* w)
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    uintptr_t value = t.next;
    t.next += 4;
    w->handle = reinterpret_cast<HWND>(value);
    t.entries[value] = Entry{w, w->queue};
    return w->handle;
}

void RemoveHandle(Window* w)
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.entries.erase(reinterpret_cast<uintptr_t>(w->handle));
}

void ReleaseIfDone(Window* w)
{
    if (w->destroyed && w->refs == 0)
        delete w;
}

std::shared_ptr<ThreadQueue> QueueOfHandle(HWND hwnd)
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == t.entries.end() ? nullptr : it->second.queue;
}

std::vector<HWND> AllHandles()
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    std::vector<HWND> out;
    for (auto& [value, entry] : t.entries)
        if (!entry.window->isDesktop && !entry.window->isMessageRoot)
            out.push_back(reinterpret_cast<HWND>(value));
    return out;
}

// -- the roots -----------------------------------------------------------------
namespace {

Window* MakeRoot(const char* className, bool desktop)
{
    auto* w = new Window;
    w->cls = FindClass(className, nullptr);
    if (w->cls) {
        w->proc = w->cls->proc;
        ++w->cls->windows;
    } else {
        w->proc = DefWindowProc;
    }
    w->isDesktop = desktop;
    w->isMessageRoot = !desktop;
    w->style = WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (desktop ? WS_VISIBLE : 0);
    w->created = true;
    w->threadId = 0;  // every thread calls the roots directly
    AddHandle(w);
    return w;
}

} // namespace

Window* Desktop()
{
    static Window* desktop = [] {
        RegisterBuiltinClasses();
        Window* w = MakeRoot("#32769", true);
        // The drawing side reads the composed desktop for the screen DC and
        // tells when the system colours change.
        gdi::SetDesktopProvider(&paint::ComposeDesktop);
        gdi::SetSysColorChangeNotifier(&BroadcastSysColorChange);
        return w;
    }();
    static bool sized = false;
    if (!sized) {
        sized = true;
        UpdateDesktopRect();
    }
    return desktop;
}

Window* MessageRoot()
{
    static Window* root = [] {
        Desktop();
        return MakeRoot("Message", false);
    }();
    return root;
}

void BroadcastSysColorChange()
{
    std::vector<HWND> tops;
    for (Window* w : Desktop()->children)
        tops.push_back(w->handle);
    for (HWND h : tops)
        if (Window* w = FromHandle(h, false))
            Send(w, WM_SYSCOLORCHANGE, 0, 0);
    // Everything is drawn again in the new colours.
    for (HWND h : tops)
        if (Window* w = FromHandle(h, false))
            paint::InvalidateAll(w);
}

void UpdateDesktopRect()
{
    Window* d = Desktop();
    RECT r = metrics::PrimaryMonitorRect();
    d->rect = r;
    d->client = RECT{0, 0, r.right - r.left, r.bottom - r.top};
}

// -- walks -----------------------------------------------------------------------
Window* TopLevelOf(Window* w)
{
    while (w && w->parent && !w->parent->isDesktop)
        w = w->parent;
    if (!w || !w->parent)
        return nullptr;  // a root, or below the message root
    return w;
}

POINT WindowOrigin(const Window* w)
{
    POINT p{0, 0};
    for (const Window* a = w; a && !a->isDesktop && !a->isMessageRoot; a = a->parent) {
        p.x += a->rect.left;
        p.y += a->rect.top;
        if (a->parent && !a->parent->isDesktop && !a->parent->isMessageRoot) {
            p.x += a->parent->client.left;
            p.y += a->parent->client.top;
        }
    }
    return p;
}

POINT ClientOrigin(const Window* w)
{
    if (w->isDesktop || w->isMessageRoot)
        return POINT{0, 0};
    POINT p = WindowOrigin(w);
    p.x += w->client.left;
    p.y += w->client.top;
    return p;
}

RECT ScreenWindowRect(const Window* w)
{
    if (w->isDesktop || w->isMessageRoot)
        return w->rect;
    POINT p = WindowOrigin(w);
    return RECT{p.x, p.y, p.x + w->width(), p.y + w->height()};
}

RECT ScreenClientRect(const Window* w)
{
    if (w->isDesktop || w->isMessageRoot)
        return w->client;
    POINT p = WindowOrigin(w);
    return RECT{p.x + w->client.left, p.y + w->client.top, p.x + w->client.right, p.y + w->client.bottom};
}

QPoint OffsetInTop(const Window* w)
{
    Window* top = TopLevelOf(const_cast<Window*>(w));
    if (!top)
        return QPoint(0, 0);
    POINT a = WindowOrigin(w);
    POINT b = WindowOrigin(top);
    return QPoint(a.x - b.x, a.y - b.y);
}

bool ReallyVisible(const Window* w)
{
    for (; w && !w->isDesktop; w = w->parent) {
        if (w->isMessageRoot)
            return false;
        if (!w->visibleBit())
            return false;
    }
    return w != nullptr;
}

bool IsDescendant(const Window* ancestor, const Window* w)
{
    for (const Window* p = w ? w->parent : nullptr; p; p = p->parent)
        if (p == ancestor)
            return true;
    return false;
}

void Unlink(Window* w)
{
    if (!w->parent)
        return;
    auto& list = w->parent->children;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == w) {
            list.erase(it);
            break;
        }
}

void LinkAt(Window* parent, Window* w, size_t index)
{
    w->parent = parent;
    auto& list = parent->children;
    if (index > list.size())
        index = list.size();
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), w);
}

size_t IndexInParent(const Window* w)
{
    const auto& list = w->parent->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == w)
            return i;
    return list.size();
}

void CollectTree(Window* w, std::vector<Window*>& out)
{
    out.push_back(w);
    for (Window* c : w->children)
        CollectTree(c, out);
}

} // namespace core
