// The window tree: parents, owners, siblings, enumeration and search.
#include "core/Deliver.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Window.h"

using namespace core;

namespace {

std::vector<HWND> Handles(const std::vector<Window*>& list)
{
    std::vector<HWND> out;
    out.reserve(list.size());
    for (Window* w : list)
        out.push_back(w->handle);
    return out;
}

void Descendants(Window* w, std::vector<HWND>& out)
{
    for (Window* c : w->children) {
        out.push_back(c->handle);
        Descendants(c, out);
    }
}

bool ClassMatches(Window* w, LPCSTR cls)
{
    if (!cls)
        return true;
    if (!w->cls)
        return false;
    if (IS_INTRESOURCE(cls))
        return w->cls->atom == LOWORD(reinterpret_cast<ULONG_PTR>(cls));
    return Folded(w->cls->name.c_str()) == Folded(cls);
}

} // namespace

HWND GetParent(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    if (w->isChild())
        return w->parent && !w->parent->isDesktop && !w->parent->isMessageRoot ? w->parent->handle : nullptr;
    if ((w->style & WS_POPUP) && w->owner)
        return w->owner->handle;
    return nullptr;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    Window* w = FromHandle(hWndChild);
    if (!w || w->isDesktop || w->isMessageRoot)
        return nullptr;
    Window* np = nullptr;
    if (hWndNewParent == HWND_MESSAGE)
        np = MessageRoot();
    else if (hWndNewParent)
        np = FromHandle(hWndNewParent);
    else
        np = Desktop();
    if (!np)
        return nullptr;
    if (np == w || IsDescendant(w, np)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Window* old = w->parent;
    HWND oldHandle = old ? old->handle : nullptr;
    if (np == old)
        return oldHandle;
    WindowRef keep(w);
    bool wasVisible = w->visibleBit();
    if (wasVisible) {
        SetPos(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!keep.alive())
            return nullptr;
    }
    bool wasTop = w->isTopLevel();
    Unlink(w);
    LinkAt(np, w, 0);
    if (np->isDesktop)
        w->owner = nullptr;
    bool isTop = w->isTopLevel();
    if (wasTop && !isTop)
        paint::DetachSurface(w);
    else if (!wasTop && isTop)
        paint::AttachSurface(w);
    SetPos(w, HWND_TOP, 0, 0, 0, 0,
           SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (wasVisible ? SWP_SHOWWINDOW : 0));
    if (keep.alive())
        paint::InvalidateAll(w);
    return oldHandle;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags)
{
    Window* w = FromHandle(hwnd);
    if (!w || w->isDesktop)
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return w->parent ? w->parent->handle : nullptr;
    case GA_ROOT: {
        Window* r = w;
        while (r->parent && !r->parent->isDesktop && !r->parent->isMessageRoot)
            r = r->parent;
        return r->handle;
    }
    case GA_ROOTOWNER: {
        Window* r = w;
        while (r->parent && !r->parent->isDesktop && !r->parent->isMessageRoot)
            r = r->parent;
        while (r->owner)
            r = r->owner;
        return r->handle;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    switch (uCmd) {
    case GW_CHILD:
        return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_OWNER:
        return w->owner ? w->owner->handle : nullptr;
    case GW_ENABLEDPOPUP:
        for (Window* t : Desktop()->children)
            if (t->owner == w && t->visibleBit() && t->enabled())
                return t->handle;
        return nullptr;
    default:
        break;
    }
    if (!w->parent)
        return nullptr;
    const auto& list = w->parent->children;
    size_t i = IndexInParent(w);
    switch (uCmd) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return i + 1 < list.size() ? list[i + 1]->handle : nullptr;
    case GW_HWNDPREV: return i > 0 && i < list.size() ? list[i - 1]->handle : nullptr;
    default:
        SetLastError(ERROR_INVALID_GW_COMMAND);
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    Window* w = hWnd ? FromHandle(hWnd) : Desktop();
    if (!w)
        return nullptr;
    return w->children.empty() ? nullptr : w->children.front()->handle;
}

HWND GetLastActivePopup(HWND hWnd)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return nullptr;
    ThreadState& t = Thread();
    Window* last = FromHandle(t.lastActive, false);
    if (last && last != w && last->owner == w && last->visibleBit() && last->enabled())
        return last->handle;
    return hWnd;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    Window* p = FromHandle(hWndParent, false);
    Window* w = FromHandle(hWnd, false);
    if (!p || !w)
        return FALSE;
    // Only through child windows: an owned or top-level window is no child.
    for (Window* c = w; c && c->isChild(); c = c->parent)
        if (c->parent == p)
            return TRUE;
    return FALSE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (!lpEnumFunc)
        return FALSE;
    for (HWND h : Handles(Desktop()->children))
        if (IsWindow(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (!lpEnumFunc)
        return FALSE;
    Window* p = hWndParent ? FromHandle(hWndParent) : Desktop();
    if (!p)
        return FALSE;
    std::vector<HWND> list;
    Descendants(p, list);
    for (HWND h : list)
        if (IsWindow(h) && !lpEnumFunc(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam)
{
    if (!lpfn)
        return FALSE;
    std::vector<HWND> list;
    for (Window* w : Desktop()->children)
        if (w->threadId == dwThreadId)
            list.push_back(w->handle);
    for (HWND h : list)
        if (IsWindow(h) && !lpfn(h, lParam))
            return FALSE;
    return TRUE;
}

HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow)
{
    Window* p = nullptr;
    if (hWndParent == HWND_MESSAGE)
        p = MessageRoot();
    else if (hWndParent)
        p = FromHandle(hWndParent);
    else
        p = Desktop();
    if (!p)
        return nullptr;
    bool started = hWndChildAfter == nullptr;
    std::string title = lpszWindow ? Folded(lpszWindow) : std::string();
    for (Window* c : p->children) {
        if (!started) {
            if (c->handle == hWndChildAfter)
                started = true;
            continue;
        }
        if (!ClassMatches(c, lpszClass))
            continue;
        if (lpszWindow && Folded(c->text.c_str()) != title)
            continue;
        return c->handle;
    }
    return nullptr;
}

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName)
{
    return FindWindowEx(nullptr, nullptr, lpClassName, lpWindowName);
}
