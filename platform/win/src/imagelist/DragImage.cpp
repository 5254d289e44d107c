// The drag image: one image of a list that follows the mouse over a window
// during a drag.
//
// It is drawn straight into the window's pixels (a window DC, over the
// children too) with what it covers saved first, and put back when it moves
// or hides. That looks the same headless and on screen, and needs no window
// of its own. The program hides it (ImageList_DragShowNolock) while it draws
// below it, as the documented protocol asks, so that the saved pixels stay
// true.
#include "imagelist/ImageListObject.h"
#include "win/Gdi.h"
#include "win/Paint.h"
#include "win/Window.h"

namespace {

struct Drag {
    HIMAGELIST list = nullptr;  // a list of its own holding the one image
    POINT hotspot{};
    HWND lock = nullptr;        // the window it is drawn over
    bool entered = false;
    bool shown = false;
    POINT position{};           // relative to the lock window's top-left corner
    // What the image covers, while it is shown.
    HBITMAP saved = nullptr;
    POINT savedAt{};
};

Drag& drag()
{
    static thread_local Drag d;
    return d;
}

SIZE imageSize(HIMAGELIST list)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    return SIZE{cx, cy};
}

HDC lockDC(HWND lock) { return lock ? GetWindowDC(lock) : GetDC(nullptr); }

void releaseLockDC(HWND lock, HDC dc) { ReleaseDC(lock, dc); }

void hide(Drag& d)
{
    if (!d.shown)
        return;
    d.shown = false;
    if (!d.saved)
        return;
    if (!d.lock || IsWindow(d.lock)) {
        SIZE s = imageSize(d.list);
        HDC dc = lockDC(d.lock);
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, d.saved);
        BitBlt(dc, d.savedAt.x, d.savedAt.y, s.cx, s.cy, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        releaseLockDC(d.lock, dc);
    }
    DeleteObject(d.saved);
    d.saved = nullptr;
}

void show(Drag& d)
{
    if (d.shown || !d.entered || !d.list || (d.lock && !IsWindow(d.lock)))
        return;
    SIZE s = imageSize(d.list);
    POINT at{d.position.x - d.hotspot.x, d.position.y - d.hotspot.y};
    HDC dc = lockDC(d.lock);
    d.saved = CreateCompatibleBitmap(dc, s.cx, s.cy);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, d.saved);
    BitBlt(mem, 0, 0, s.cx, s.cy, dc, at.x, at.y, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
    d.savedAt = at;
    ImageList_Draw(d.list, 0, dc, at.x, at.y, ILD_TRANSPARENT);
    releaseLockDC(d.lock, dc);
    d.shown = true;
}

} // namespace

BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot)
{
    imagelist::ImageList* source = imagelist::find(himlTrack);
    if (!source || iTrack < 0 || iTrack >= int(source->images.size()))
        return FALSE;
    ImageList_EndDrag();
    auto* copy = new imagelist::ImageList;
    copy->cx = source->cx;
    copy->cy = source->cy;
    copy->flags = source->flags;
    copy->depth = source->depth;
    copy->masked = source->masked;
    copy->capacity = 1;
    copy->images.push_back(source->images[size_t(iTrack)]);
    Drag& d = drag();
    d.list = imagelist::add(copy);
    d.hotspot = POINT{dxHotspot, dyHotspot};
    return TRUE;
}

BOOL ImageList_DragEnter(HWND hwndLock, int x, int y)
{
    Drag& d = drag();
    if (!d.list || (hwndLock && !IsWindow(hwndLock)))
        return FALSE;
    hide(d);
    d.lock = hwndLock;
    d.position = POINT{x, y};
    d.entered = true;
    show(d);
    return TRUE;
}

BOOL ImageList_DragMove(int x, int y)
{
    Drag& d = drag();
    if (!d.list)
        return FALSE;
    bool wasShown = d.shown;
    hide(d);
    d.position = POINT{x, y};
    if (wasShown)
        show(d);
    return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL fShow)
{
    Drag& d = drag();
    if (!d.list || !d.entered)
        return FALSE;
    if (fShow)
        show(d);
    else
        hide(d);
    return TRUE;
}

BOOL ImageList_DragLeave(HWND hwndLock)
{
    Drag& d = drag();
    if (!d.list)
        return FALSE;
    hide(d);
    d.entered = false;
    d.lock = nullptr;
    return TRUE;
}

void ImageList_EndDrag()
{
    Drag& d = drag();
    if (!d.list)
        return;
    hide(d);
    ImageList_Destroy(d.list);
    d = Drag{};
}

HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot)
{
    Drag& d = drag();
    if (!d.list)
        return nullptr;
    if (ppt)
        *ppt = d.position;
    if (pptHotspot)
        *pptHotspot = d.hotspot;
    return d.list;
}
