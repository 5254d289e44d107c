// Update regions: invalidation and validation, WM_NCPAINT / WM_ERASEBKGND /
// WM_PAINT at the right moments, and the calls that expose them.
#include "paint/Update.h"

#include "core/Deliver.h"
#include "core/Window.h"
#include "gdi/Surface.h"
#include "paint/Dc.h"
#include "win/Gdi.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <atomic>

namespace paint {

namespace {

// Windows of any thread waiting for WM_PAINT: lets the queue skip the tree
// walk when nothing needs painting.
std::atomic<int> pending{0};

QRect WindowArea(const core::Window* w)
{
    return QRect(0, 0, w->width(), w->height());
}

QRect ClientArea(const core::Window* w)
{
    return QRect(w->client.left, w->client.top, w->client.right - w->client.left, w->client.bottom - w->client.top);
}

bool NeedsPaint(const core::Window* w)
{
    return !w->destroyed && (!w->update.isEmpty() || w->internalPaint);
}

void SendNcPaint(core::Window* w)
{
    w->needFrame = false;
    // The frame is painted now: what remains due is inside the client area.
    w->update &= QRegion(ClientArea(w));
    NoteUpdateChanged(w);
    core::Send(w, WM_NCPAINT, 1, 0);
}

void SendErase(core::Window* w)
{
    w->needErase = false;
    QRegion region = ClientUpdateRegion(w);
    if (region.isEmpty())
        return;
    RECT origin = core::ScreenClientRect(w);
    QRegion screen = region.translated(origin.left, origin.top);
    HDC hdc = MakeDC(w, &screen, DCX_CACHE | DCX_INTERSECTRGN | kUseStyle);
    if (!hdc)
        return;
    core::WindowRef keep(w);
    LRESULT erased = core::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    ReleaseDC(keep.alive() ? w->handle : nullptr, hdc);
    if (keep.alive() && !erased)
        w->needErase = true;  // BeginPaint reports it in fErase
}

} // namespace

void NoteUpdateChanged(core::Window* w)
{
    bool now = NeedsPaint(w);
    if (now != w->paintPending) {
        w->paintPending = now;
        pending += now ? 1 : -1;
    }
}

void ForgetWindow(core::Window* w)
{
    w->update = QRegion();
    w->internalPaint = false;
    NoteUpdateChanged(w);
}

QRegion ClientUpdateRegion(const core::Window* w)
{
    QRegion r = w->update & QRegion(ClientArea(w));
    return r.translated(-w->client.left, -w->client.top);
}

void Redraw(core::Window* w, const QRegion* region, bool windowCoords, UINT flags)
{
    if (!w || w->destroyed || w->isMessageRoot)
        return;
    QRegion r;
    if (!region)
        r = (flags & RDW_FRAME) ? QRegion(WindowArea(w)) : QRegion(ClientArea(w));
    else if (windowCoords)
        r = *region;
    else
        r = region->translated(w->client.left, w->client.top);
    r &= (flags & RDW_FRAME) ? QRegion(WindowArea(w)) : QRegion(ClientArea(w));

    if ((flags & RDW_INVALIDATE) && core::ReallyVisible(w) && !r.isEmpty() && !w->layeredPicture) {
        w->update |= r;
        if (flags & RDW_ERASE)
            w->needErase = true;
        // The frame is due when asked for as a whole (even a window
        // without one gets WM_NCPAINT then) or when the region reaches it.
        if ((!region && (flags & RDW_FRAME)) || !(r - QRegion(ClientArea(w))).isEmpty())
            w->needFrame = true;
    }
    if (flags & RDW_VALIDATE) {
        w->update -= r;
        if (flags & RDW_NOFRAME)
            w->needFrame = false;
        if (w->update.isEmpty()) {
            w->needErase = false;
            w->needFrame = false;
        }
        ++w->paintSerial;
    }
    if (flags & RDW_NOERASE)
        w->needErase = false;
    if (flags & RDW_INTERNALPAINT)
        w->internalPaint = true;
    if (flags & RDW_NOINTERNALPAINT)
        w->internalPaint = false;
    NoteUpdateChanged(w);

    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (children && (flags & (RDW_INVALIDATE | RDW_VALIDATE))) {
        for (core::Window* c : w->children) {
            if (!c->visibleBit())
                continue;
            QPoint at(w->client.left + c->rect.left, w->client.top + c->rect.top);
            QRegion cr = r.translated(-at) & QRegion(0, 0, c->width(), c->height());
            if (cr.isEmpty())
                continue;
            UINT childFlags = (flags & ~(RDW_UPDATENOW | RDW_ERASENOW)) | RDW_FRAME;
            Redraw(c, &cr, true, childFlags);
        }
    }
    if (flags & RDW_UPDATENOW)
        UpdateNow(w, children);
    else if (flags & RDW_ERASENOW)
        EraseNow(w, children);
}

void InvalidateAll(core::Window* w, bool erase)
{
    Redraw(w, nullptr, true, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
}

void EraseNow(core::Window* w, bool children)
{
    if (!w || w->destroyed || !core::ReallyVisible(w))
        return;
    core::WindowRef keep(w);
    if (w->needFrame)
        SendNcPaint(w);
    if (keep.alive() && w->needErase)
        SendErase(w);
    if (!keep.alive() || !children)
        return;
    std::vector<HWND> list;
    for (core::Window* c : w->children)
        list.push_back(c->handle);
    for (HWND h : list)
        if (core::Window* c = core::FromHandle(h, false))
            EraseNow(c, true);
}

void UpdateNow(core::Window* w, bool children)
{
    if (!w || w->destroyed || !core::ReallyVisible(w))
        return;
    core::WindowRef keep(w);
    // The frame and the background first, as their messages are due before
    // WM_PAINT.
    if (w->needFrame || w->needErase)
        EraseNow(w, false);
    if (!keep.alive())
        return;
    if (NeedsPaint(w)) {
        unsigned serial = w->paintSerial;
        core::Send(w, WM_PAINT, 0, 0);
        if (keep.alive() && w->paintSerial == serial)
            ValidateUnpainted(w);
    }
    if (!keep.alive() || !children)
        return;
    std::vector<HWND> list;
    for (core::Window* c : w->children)
        list.push_back(c->handle);
    for (HWND h : list)
        if (core::Window* c = core::FromHandle(h, false))
            UpdateNow(c, true);
}

namespace {

core::Window* FindPaint(core::Window* w, const std::function<bool(core::Window*)>& accept)
{
    if (!w->visibleBit())
        return nullptr;
    if (w->paintPending && accept(w))
        return w;
    for (core::Window* c : w->children)
        if (core::Window* found = FindPaint(c, accept))
            return found;
    return nullptr;
}

} // namespace

core::Window* NextWindowToPaint(const std::function<bool(core::Window*)>& accept)
{
    if (pending.load() <= 0)
        return nullptr;
    for (core::Window* top : core::Desktop()->children)
        if (core::Window* w = FindPaint(top, accept))
            return w;
    return nullptr;
}

bool AnyPaintPending()
{
    return pending.load() > 0;
}

void ValidateUnpainted(core::Window* w)
{
    w->update = QRegion();
    w->needErase = false;
    w->needFrame = false;
    w->internalPaint = false;
    ++w->paintSerial;
    NoteUpdateChanged(w);
}

} // namespace paint

using namespace paint;

namespace {

void RedrawAllTopLevel(UINT flags)
{
    std::vector<HWND> tops;
    for (core::Window* w : core::Desktop()->children)
        tops.push_back(w->handle);
    for (HWND h : tops)
        if (core::Window* w = core::FromHandle(h, false))
            Redraw(w, nullptr, true, flags | RDW_FRAME | RDW_ALLCHILDREN);
}

} // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    core::Window* w = hWnd ? core::FromHandle(hWnd) : core::Desktop();
    if (!w)
        return FALSE;
    if (w->isDesktop) {
        RedrawAllTopLevel(flags);
        return TRUE;
    }
    if (hrgnUpdate) {
        QRegion r = gdi::RegionOf(hrgnUpdate);
        Redraw(w, &r, false, flags);
    } else if (lprcUpdate) {
        QRegion r(QRect(lprcUpdate->left, lprcUpdate->top, lprcUpdate->right - lprcUpdate->left,
                        lprcUpdate->bottom - lprcUpdate->top));
        Redraw(w, &r, false, flags);
    } else {
        Redraw(w, nullptr, false, flags);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    if (!hWnd) {
        RedrawAllTopLevel(RDW_INVALIDATE | RDW_ERASE);
        return TRUE;
    }
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    if (!hWnd) {
        RedrawAllTopLevel(RDW_INVALIDATE | RDW_ERASE);
        return TRUE;
    }
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_INVALIDATE | (bErase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    if (!hWnd) {
        RedrawAllTopLevel(RDW_VALIDATE);
        return TRUE;
    }
    return RedrawWindow(hWnd, lpRect, nullptr, RDW_VALIDATE);
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    if (!hWnd)
        return FALSE;
    return RedrawWindow(hWnd, nullptr, hRgn, RDW_VALIDATE);
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (bErase && (w->needErase || w->needFrame))
        EraseNow(w, false);
    QRect b = ClientUpdateRegion(w).boundingRect();
    if (lpRect)
        *lpRect = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    return b.isEmpty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return ERROR;
    if (bErase && (w->needErase || w->needFrame))
        EraseNow(w, false);
    QRegion r = ClientUpdateRegion(w);
    if (!gdi::SetRegion(hRgn, r))
        return ERROR;
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL UpdateWindow(HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return FALSE;
    UpdateNow(w, true);
    return TRUE;
}

int ExcludeUpdateRgn(HDC hDC, HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w || !hDC)
        return ERROR;
    QRegion r = ClientUpdateRegion(w);
    if (r.isEmpty()) {
        RECT box;
        return GetClipBox(hDC, &box);
    }
    HRGN h = gdi::MakeRegion(r);
    int kind = ExtSelectClipRgn(hDC, h, RGN_DIFF);
    DeleteObject(h);
    return kind;
}
