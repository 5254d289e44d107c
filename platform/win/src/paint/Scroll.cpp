// ScrollWindowEx, ScrollWindow and ScrollDC: moving pixels and what the
// move leaves to be painted.
#include "core/Position.h"
#include "core/Window.h"
#include "gdi/Surface.h"
#include "input/Caret.h"
#include "paint/Dc.h"
#include "paint/Surfaces.h"
#include "paint/Update.h"
#include "win/Gdi.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <QPainter>

namespace paint {

namespace {

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

RECT ToRect(const QRect& r)
{
    if (r.isEmpty())
        return RECT{0, 0, 0, 0};
    return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int Kind(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Copies `dst` (surface coordinates) from the pixels dx, dy away.
void MovePixels(QImage& image, const QRegion& dst, int dx, int dy)
{
    if (dst.isEmpty())
        return;
    QRect bounds = dst.boundingRect().translated(-dx, -dy) & image.rect();
    QImage source = image.copy(bounds);
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(dst);
    p.drawImage(bounds.topLeft() + QPoint(dx, dy), source);
}

} // namespace

} // namespace paint

using namespace paint;

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return ERROR;
    core::WindowRef keep(w);
    QRect client(0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    QRect scroll = prcScroll ? (ToQRect(*prcScroll) & client) : client;
    QRect clip = prcClip ? (ToQRect(*prcClip) & client) : client;
    input::HideCaretForPaint(w);

    QPoint origin(w->client.left, w->client.top);
    origin += core::OffsetInTop(w);
    QRegion visible = VisibleRegion(w, false, kUseStyle).translated(-origin);
    QRegion moved;
    if (!DrawingLocked(w)) {
        QRegion source = QRegion(scroll) & visible;
        moved = source.translated(dx, dy) & QRegion(clip) & visible;
        core::Window* top = core::TopLevelOf(w);
        if (gdi::Surface* s = SurfaceOf(top)) {
            MovePixels(s->image(), moved.translated(origin), dx, dy);
            MarkDirty(top, moved.translated(origin).boundingRect());
        }
    }
    QRegion affected = QRegion(clip) & (QRegion(scroll) | QRegion(scroll).translated(dx, dy));
    QRegion update = affected - moved;

    // What was waiting to be painted moves along with the pixels.
    if (!w->update.isEmpty()) {
        QRegion scrollWin = QRegion(scroll.translated(w->client.left, w->client.top));
        QRegion inside = w->update & scrollWin;
        if (!inside.isEmpty()) {
            w->update -= inside;
            w->update |= inside.translated(dx, dy) & QRegion(clip.translated(w->client.left, w->client.top));
            NoteUpdateChanged(w);
        }
    }

    if (flags & SW_SCROLLCHILDREN) {
        std::vector<HWND> children;
        for (core::Window* c : w->children) {
            QRect cr(c->rect.left, c->rect.top, c->width(), c->height());
            if (!prcScroll || cr.intersects(scroll))
                children.push_back(c->handle);
        }
        for (HWND h : children)
            if (core::Window* c = core::FromHandle(h, false))
                core::SetPos(c, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (!keep.alive())
            return ERROR;
    }
    if (flags & SW_INVALIDATE)
        Redraw(w, &update, false, RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    if (hrgnUpdate)
        gdi::SetRegion(hrgnUpdate, update);
    if (prcUpdate)
        *prcUpdate = ToRect(update.boundingRect());
    input::ShowCaretAfterPaint(w);
    return Kind(update);
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect)
{
    UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect ? 0 : SW_SCROLLCHILDREN);
    return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}

BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate)
{
    if (!hDC)
        return FALSE;
    RECT box;
    if (GetClipBox(hDC, &box) == ERROR)
        return FALSE;
    QRect scroll = lprcScroll ? ToQRect(*lprcScroll) : ToQRect(box);
    QRect clip = lprcClip ? ToQRect(*lprcClip) : scroll;
    // The pixels the DC can really reach, in its own coordinates.
    QPoint origin = gdi::DCOrigin(hDC);
    QRegion visible = gdi::DCSystemClip(hDC).translated(-origin);
    QRegion source = QRegion(scroll) & visible;
    QRegion moved = source.translated(dx, dy) & QRegion(clip) & visible;
    if (gdi::Surface* s = gdi::DCSurface(hDC)) {
        MovePixels(s->image(), moved.translated(origin), dx, dy);
        s->markDirty(moved.translated(origin).boundingRect());
    }
    QRegion affected = QRegion(clip) & (QRegion(scroll) | QRegion(scroll).translated(dx, dy));
    QRegion update = affected - moved;
    if (hrgnUpdate)
        gdi::SetRegion(hrgnUpdate, update);
    if (lprcUpdate)
        *lprcUpdate = ToRect(update.boundingRect());
    return TRUE;
}
