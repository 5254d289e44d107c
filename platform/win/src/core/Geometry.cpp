// Rectangles and coordinates of windows, and which window lies under a point.
#include "core/Deliver.h"
#include "core/HitTest.h"
#include "core/Window.h"
#include "nonclient/Frame.h"
#include "win/Window.h"

#include <QRegion>

using namespace core;

namespace core {

namespace {

bool Contains(Window* w, POINT pt)
{
    RECT r = ScreenWindowRect(w);
    if (pt.x < r.left || pt.x >= r.right || pt.y < r.top || pt.y >= r.bottom)
        return false;
    if (w->hasShape)
        return w->shape.contains(QPoint(pt.x - r.left, pt.y - r.top));
    return true;
}

bool InClient(Window* w, POINT pt)
{
    RECT r = ScreenClientRect(w);
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

int AskHitTest(Window* w, POINT pt)
{
    return static_cast<int>(static_cast<short>(Send(w, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y))));
}

// The window under pt among container's children (and below them), or null
// when none takes it. A disabled child hides what lies under it: the search
// stops there and the container takes the point.
Window* FindAt(Window* container, POINT pt, int* hit, bool mouse)
{
    std::vector<Window*> list = container->children;
    for (Window* child : list) {
        if (child->destroyed || !child->visibleBit() || !Contains(child, pt))
            continue;
        if (!child->enabled()) {
            if (child->isTopLevel()) {
                if (mouse) {
                    *hit = HTERROR;
                    return child;
                }
                continue;
            }
            return nullptr;
        }
        if (InClient(child, pt)) {
            if (Window* deeper = FindAt(child, pt, hit, mouse))
                return deeper;
        }
        WindowRef keep(child);
        int h = AskHitTest(child, pt);
        if (!keep.alive())
            continue;
        if (h == HTTRANSPARENT)
            continue;
        *hit = h;
        return child;
    }
    return nullptr;
}

} // namespace

Window* WindowAt(POINT screen, int* hitTest, bool forMouse)
{
    int hit = HTNOWHERE;
    Window* w = FindAt(Desktop(), screen, &hit, forMouse);
    if (hitTest)
        *hitTest = w ? hit : HTNOWHERE;
    return w;
}

} // namespace core

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = ScreenWindowRect(w);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpRect)
        return FALSE;
    *lpRect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    POINT o = ClientOrigin(w);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    Window* w = FromHandle(hWnd);
    if (!w || !lpPoint)
        return FALSE;
    POINT o = ClientOrigin(w);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    POINT from{0, 0};
    POINT to{0, 0};
    if (hWndFrom) {
        Window* w = FromHandle(hWndFrom);
        if (!w)
            return 0;
        from = ClientOrigin(w);
    }
    if (hWndTo) {
        Window* w = FromHandle(hWndTo);
        if (!w)
            return 0;
        to = ClientOrigin(w);
    }
    int dx = from.x - to.x;
    int dy = from.y - to.y;
    for (UINT i = 0; lpPoints && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    SetLastError(0);
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle)
{
    if (!lpRect)
        return FALSE;
    RECT in = nonclient::Insets(dwStyle, dwExStyle, bMenu != FALSE);
    lpRect->left -= in.left;
    lpRect->top -= in.top;
    lpRect->right += in.right;
    lpRect->bottom += in.bottom;
    return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu)
{
    return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

HWND WindowFromPoint(POINT Point)
{
    Window* w = WindowAt(Point, nullptr, false);
    return w ? w->handle : Desktop()->handle;
}

HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags)
{
    Window* p = FromHandle(hwnd);
    if (!p)
        return nullptr;
    RECT cr{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    if (p->isDesktop)
        cr = p->rect;
    if (pt.x < cr.left || pt.x >= cr.right || pt.y < cr.top || pt.y >= cr.bottom)
        return nullptr;
    for (Window* c : p->children) {
        if ((flags & CWP_SKIPINVISIBLE) && !c->visibleBit())
            continue;
        if ((flags & CWP_SKIPDISABLED) && !c->enabled())
            continue;
        if ((flags & CWP_SKIPTRANSPARENT) && (c->exStyle & WS_EX_TRANSPARENT))
            continue;
        if (pt.x >= c->rect.left && pt.x < c->rect.right && pt.y >= c->rect.top && pt.y < c->rect.bottom)
            return c->handle;
    }
    return hwnd;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL);
}

HWND RealChildWindowFromPoint(HWND hwndParent, POINT pt)
{
    Window* p = FromHandle(hwndParent);
    if (!p)
        return nullptr;
    POINT screen = pt;
    POINT o = ClientOrigin(p);
    screen.x += o.x;
    screen.y += o.y;
    std::vector<Window*> list = p->children;
    for (Window* c : list) {
        if (c->destroyed || !c->visibleBit())
            continue;
        if (pt.x < c->rect.left || pt.x >= c->rect.right || pt.y < c->rect.top || pt.y >= c->rect.bottom)
            continue;
        if (AskHitTest(c, screen) == HTTRANSPARENT)
            continue;
        return c->handle;
    }
    return hwndParent;
}

BOOL IsWindowVisible(HWND hWnd)
{
    Window* w = FromHandle(hWnd, false);
    return w && ReallyVisible(w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    Window* w = FromHandle(hWnd, false);
    return w && w->enabled() ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    Window* w = FromHandle(hWnd, false);
    return w && w->iconic() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd)
{
    Window* w = FromHandle(hWnd, false);
    return w && w->zoomed() ? TRUE : FALSE;
}
