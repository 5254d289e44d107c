// Device contexts of windows: visible regions, GetDC/GetDCEx/GetWindowDC,
// BeginPaint/EndPaint, LockWindowUpdate, window regions.
#include "paint/Dc.h"

#include "core/Deliver.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "gdi/Surface.h"
#include "input/Caret.h"
#include "metrics/Monitors.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Gdi.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <set>
#include <unordered_map>

namespace paint {

namespace {

struct DcRecord {
    HWND hwnd = nullptr;
    HWND top = nullptr;     // the top-level window whose surface it draws into
    QRect bounds;           // surface area it may have touched
    bool desktop = false;
    bool kept = false;      // an own or class DC: never freed by ReleaseDC
};

std::unordered_map<HDC, DcRecord>& Records()
{
    static auto* records = new std::unordered_map<HDC, DcRecord>;
    return *records;
}

HWND lockedWindow = nullptr;
std::set<HWND>& BlockedWhileLocked()
{
    static auto* blocked = new std::set<HWND>;
    return *blocked;
}

// w's window or client rectangle in its top-level window's surface.
QRect AreaInTop(const core::Window* w, bool window)
{
    QPoint o = core::OffsetInTop(w);
    if (window)
        return QRect(o.x(), o.y(), w->width(), w->height());
    return QRect(o.x() + w->client.left, o.y() + w->client.top, w->client.right - w->client.left,
                 w->client.bottom - w->client.top);
}

QRegion ShapeInTop(const core::Window* w)
{
    QPoint o = core::OffsetInTop(w);
    return w->shape.translated(o);
}

// Subtracts the visible siblings above w (in its parent's list).
void ClipSiblingsAbove(const core::Window* w, QRegion& rgn)
{
    if (!w->parent)
        return;
    for (core::Window* s : w->parent->children) {
        if (s == w)
            break;
        if (!s->visibleBit())
            continue;
        QRegion area(AreaInTop(s, true));
        if (s->hasShape)
            area &= ShapeInTop(s);
        rgn -= area;
    }
}

gdi::Surface* DummySurface()
{
    static gdi::Surface* surface = new gdi::Surface(QSize(1, 1));
    return surface;
}

} // namespace

bool DrawingLocked(core::Window* w)
{
    if (!lockedWindow)
        return false;
    core::Window* locked = core::FromHandle(lockedWindow, false);
    if (!locked)
        return false;
    return locked->isDesktop || locked == w || core::IsDescendant(locked, w);
}

QRegion VisibleRegion(core::Window* w, bool window, DWORD flags)
{
    if (!w || !core::ReallyVisible(w))
        return QRegion();
    core::Window* top = core::TopLevelOf(w);
    if (!top || !top->top || !top->top->surface)
        return QRegion();
    bool useStyle = (flags & kUseStyle) != 0;
    bool clipChildren = (flags & DCX_CLIPCHILDREN) || (useStyle && (w->style & WS_CLIPCHILDREN));
    bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (useStyle && (w->style & WS_CLIPSIBLINGS));
    bool parentClip = (flags & DCX_PARENTCLIP) || (useStyle && w->cls && (w->cls->style & CS_PARENTDC));

    core::Window* subject = w;
    if (parentClip && !window && w->parent && !w->parent->isDesktop && !w->parent->isMessageRoot) {
        // A CS_PARENTDC window may draw anywhere in its parent's client area.
        subject = w->parent;
        clipChildren = false;
        clipSiblings = false;
    }
    QRegion rgn(subject == w ? AreaInTop(w, window) : AreaInTop(subject, false));
    if (subject->hasShape && subject == w)
        rgn &= ShapeInTop(w);
    if (clipSiblings && !subject->isTopLevel())
        ClipSiblingsAbove(subject, rgn);
    // Each ancestor's client area bounds it; ancestors that clip their
    // siblings take those away too.
    for (core::Window* c = subject; c->parent && !c->parent->isDesktop; c = c->parent) {
        core::Window* a = c->parent;
        rgn &= QRegion(AreaInTop(a, false));
        if (a->hasShape)
            rgn &= ShapeInTop(a);
        if (!a->isTopLevel() && (a->style & WS_CLIPSIBLINGS))
            ClipSiblingsAbove(a, rgn);
    }
    if (clipChildren) {
        for (core::Window* c : subject->children) {
            if (!c->visibleBit())
                continue;
            QRegion area(AreaInTop(c, true));
            if (c->hasShape)
                area &= ShapeInTop(c);
            rgn -= area;
        }
    }
    rgn &= QRegion(QRect(QPoint(0, 0), top->top->surface->size()));
    return rgn;
}

HDC MakeDC(core::Window* w, const QRegion* clipScreen, DWORD flags)
{
    if (!w || w->isDesktop) {
        gdi::Surface* desk = ComposeDesktop();
        RECT v = metrics::VirtualScreenRect();
        QPoint origin(-v.left, -v.top);
        QRegion visible(QRect(QPoint(0, 0), desk->size()));
        if (clipScreen) {
            QRegion c = clipScreen->translated(origin);
            if (flags & DCX_INTERSECTRGN)
                visible &= c;
            if (flags & DCX_EXCLUDERGN)
                visible -= c;
        }
        HDC hdc = gdi::CreateSurfaceDC(desk, origin, visible);
        if (!hdc)
            return nullptr;
        gdi::SetDCWindow(hdc, core::Desktop()->handle);
        DcRecord rec;
        rec.hwnd = core::Desktop()->handle;
        rec.desktop = true;
        rec.bounds = visible.boundingRect();
        Records()[hdc] = rec;
        return hdc;
    }
    bool window = (flags & DCX_WINDOW) != 0;
    core::Window* top = core::TopLevelOf(w);
    gdi::Surface* surface = top && top->top ? top->top->surface.get() : nullptr;
    QRect area = surface ? AreaInTop(w, window) : QRect();
    QRegion visible = surface ? VisibleRegion(w, window, flags) : QRegion();
    if (surface && clipScreen) {
        POINT o = core::WindowOrigin(top);
        QRegion c = clipScreen->translated(-o.x, -o.y);
        if (flags & DCX_INTERSECTRGN)
            visible &= c;
        if (flags & DCX_EXCLUDERGN)
            visible -= c;
    }
    if (surface && (flags & DCX_INTERSECTUPDATE)) {
        QRegion update = w->update.translated(core::OffsetInTop(w));
        visible &= update;
        if (flags & DCX_VALIDATE)
            ValidateUnpainted(w);
    }
    if (surface && DrawingLocked(w) && !(flags & DCX_LOCKWINDOWUPDATE)) {
        BlockedWhileLocked().insert(w->handle);
        visible = QRegion();
    }
    if (!surface)
        surface = DummySurface();

    // Own and class DCs are kept between uses and keep their state; the
    // others start fresh each time.
    UINT classStyle = w->cls ? w->cls->style : 0;
    bool own = !window && !(flags & DCX_CACHE) && (classStyle & CS_OWNDC);
    bool shared = !window && !(flags & DCX_CACHE) && !own && (classStyle & CS_CLASSDC);
    HDC hdc = nullptr;
    if (own && w->ownDC) {
        hdc = w->ownDC;
        gdi::SetSurfaceDCTarget(hdc, surface, area.topLeft(), visible);
    } else if (shared && w->cls->classDC) {
        hdc = w->cls->classDC;
        gdi::SetSurfaceDCTarget(hdc, surface, area.topLeft(), visible);
    } else {
        hdc = gdi::CreateSurfaceDC(surface, area.topLeft(), visible);
        if (!hdc)
            return nullptr;
        if (own)
            w->ownDC = hdc;
        else if (shared)
            w->cls->classDC = hdc;
    }
    gdi::SetDCWindow(hdc, w->handle);
    DcRecord rec;
    rec.hwnd = w->handle;
    rec.top = top ? top->handle : nullptr;
    rec.bounds = visible.boundingRect();
    rec.kept = own || shared;
    Records()[hdc] = rec;
    if (rec.kept && top)
        MarkDirty(top, rec.bounds);
    return hdc;
}

} // namespace paint

using namespace paint;

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags)
{
    core::Window* w = nullptr;
    if (hWnd) {
        w = core::FromHandle(hWnd);
        if (!w)
            return nullptr;
    }
    QRegion clip;
    bool withClip = hrgnClip && hrgnClip != reinterpret_cast<HRGN>(1) && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN));
    if (withClip)
        clip = gdi::RegionOf(hrgnClip);
    if (!withClip)
        flags &= ~(DCX_INTERSECTRGN | DCX_EXCLUDERGN);
    HDC hdc = MakeDC(w, withClip ? &clip : nullptr, flags);
    // The clip region belongs to the system now, as on Windows.
    if (withClip)
        DeleteObject(hrgnClip);
    return hdc;
}

HDC GetDC(HWND hWnd)
{
    if (!hWnd)
        return MakeDC(nullptr, nullptr, 0);
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return nullptr;
    return MakeDC(w, nullptr, kUseStyle);
}

HDC GetWindowDC(HWND hWnd)
{
    if (!hWnd)
        return MakeDC(nullptr, nullptr, 0);
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return nullptr;
    return MakeDC(w, nullptr, DCX_WINDOW | DCX_CACHE | kUseStyle);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    auto& records = Records();
    auto it = records.find(hDC);
    if (it == records.end())
        return 0;
    DcRecord rec = it->second;
    if (rec.desktop) {
        records.erase(it);
        gdi::ReleaseSurfaceDC(hDC);
        SettleDesktopDrawing();
        return 1;
    }
    if (core::Window* top = core::FromHandle(rec.top, false))
        MarkDirty(top, rec.bounds);
    if (rec.kept)
        return 1;
    records.erase(it);
    gdi::ReleaseSurfaceDC(hDC);
    return 1;
}

HWND WindowFromDC(HDC hDC)
{
    HWND h = gdi::DCWindow(hDC);
    return IsWindow(h) ? h : nullptr;
}

namespace paint {

bool DesktopDCsOutstanding()
{
    for (auto& [hdc, rec] : Records())
        if (rec.desktop)
            return true;
    return false;
}

void ForgetDCsOf(HWND hwnd)
{
    auto& records = Records();
    for (auto it = records.begin(); it != records.end();)
        if (it->second.hwnd == hwnd && it->second.kept)
            it = records.erase(it);
        else
            ++it;
}

void ForgetAllDCs()
{
    auto& records = Records();
    for (auto& [hdc, rec] : records)
        if (!rec.kept)
            gdi::ReleaseSurfaceDC(hdc);
    records.clear();
    lockedWindow = nullptr;
    BlockedWhileLocked().clear();
}

} // namespace paint

// -- BeginPaint ------------------------------------------------------------------
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w || !lpPaint)
        return nullptr;
    core::WindowRef keep(w);
    input::HideCaretForPaint(w);
    if (w->needFrame) {
        w->needFrame = false;
        w->update &= QRegion(w->client.left, w->client.top, w->client.right - w->client.left,
                             w->client.bottom - w->client.top);
        core::Send(w, WM_NCPAINT, 1, 0);
        if (!keep.alive())
            return nullptr;
    }
    QRegion region = ClientUpdateRegion(w);
    bool erase = w->needErase;
    w->update = QRegion();
    w->needErase = false;
    w->internalPaint = false;
    ++w->paintSerial;
    NoteUpdateChanged(w);

    RECT origin = core::ScreenClientRect(w);
    QRegion screen = region.translated(origin.left, origin.top);
    HDC hdc = MakeDC(w, &screen, DCX_INTERSECTRGN | kUseStyle);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->hdc = hdc;
    QRect b = region.boundingRect();
    lpPaint->rcPaint = b.isEmpty() ? RECT{0, 0, 0, 0} : RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    if (hdc && erase) {
        LRESULT erased = core::Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        lpPaint->fErase = erased ? FALSE : TRUE;
    }
    return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    if (!lpPaint)
        return FALSE;
    if (lpPaint->hdc)
        ReleaseDC(hWnd, lpPaint->hdc);
    if (core::Window* w = core::FromHandle(hWnd, false))
        input::ShowCaretAfterPaint(w);
    return TRUE;
}

// -- LockWindowUpdate ------------------------------------------------------------
BOOL LockWindowUpdate(HWND hWndLock)
{
    if (hWndLock) {
        if (lockedWindow && IsWindow(lockedWindow))
            return FALSE;
        if (!core::FromHandle(hWndLock))
            return FALSE;
        lockedWindow = hWndLock;
        BlockedWhileLocked().clear();
        return TRUE;
    }
    HWND was = lockedWindow;
    lockedWindow = nullptr;
    // What could not be drawn meanwhile is drawn now.
    std::set<HWND> blocked;
    blocked.swap(BlockedWhileLocked());
    if (core::Window* w = core::FromHandle(was, false); w && !w->isDesktop)
        blocked.insert(was);
    for (HWND h : blocked)
        if (core::Window* w = core::FromHandle(h, false))
            InvalidateAll(w);
    return TRUE;
}

// -- window regions --------------------------------------------------------------
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return 0;
    if (hRgn) {
        w->shape = gdi::RegionOf(hRgn);
        w->hasShape = true;
        DeleteObject(hRgn);
    } else {
        w->shape = QRegion();
        w->hasShape = false;
    }
    if (bRedraw) {
        if (w->parent && !w->parent->isDesktop) {
            QRegion r(w->rect.left, w->rect.top, w->width(), w->height());
            Redraw(w->parent, &r, false, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        }
        InvalidateAll(w);
    }
    return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w || !w->hasShape)
        return ERROR;
    if (!gdi::SetRegion(hRgn, w->shape))
        return ERROR;
    if (w->shape.isEmpty())
        return NULLREGION;
    return w->shape.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL PrintWindow(HWND hwnd, HDC hdcBlt, UINT nFlags)
{
    core::Window* w = core::FromHandle(hwnd);
    if (!w || !hdcBlt)
        return FALSE;
    LPARAM flags = PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN;
    if (!(nFlags & PW_CLIENTONLY))
        flags |= PRF_NONCLIENT;
    core::Send(w, WM_PRINT, reinterpret_cast<WPARAM>(hdcBlt), flags);
    return TRUE;
}
