// SetLayeredWindowAttributes, GetLayeredWindowAttributes and
// UpdateLayeredWindow: the blend of a layered top-level window, kept on the
// window and shown by the display (the headless composition or the
// desktop's compositor).
#include "core/Window.h"
#include "display/Display.h"
#include "win/Layered.h"
#include "win/Paint.h"
#include "win/Window.h"

#include "base/Types.h"

namespace {

core::Window* LayeredTop(HWND hwnd)
{
    core::Window* w = core::FromHandle(hwnd);
    if (!w)
        return nullptr;
    if (!(w->exStyle & WS_EX_LAYERED) || (w->style & WS_CHILD) || !w->top) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return w;
}

void Changed(core::Window* w)
{
    // The headless desktop is composed on demand and reads the blend then;
    // on screen the compositor takes the opacity. The window's pixels stay.
    display::Current().opacityChanged(w);
}

} // namespace

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    core::Window* w = LayeredTop(hwnd);
    if (!w)
        return FALSE;
    w->layeredFlags = dwFlags & (LWA_ALPHA | LWA_COLORKEY);
    w->layeredAlpha = bAlpha;
    w->layeredKey = crKey;
    // The window paints itself again, as any other.
    if (w->layeredPicture) {
        w->layeredPicture = false;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    Changed(w);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags)
{
    core::Window* w = LayeredTop(hwnd);
    if (!w)
        return FALSE;
    if (pcrKey)
        *pcrKey = w->layeredKey;
    if (pbAlpha)
        *pbAlpha = w->layeredAlpha;
    if (pdwFlags)
        *pdwFlags = w->layeredFlags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc, COLORREF crKey,
                         BLENDFUNCTION* pblend, DWORD dwFlags)
{
    core::Window* w = LayeredTop(hWnd);
    if (!w)
        return FALSE;
    if ((dwFlags & ULW_ALPHA) && !pblend) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    UINT swp = SWP_NOZORDER | SWP_NOACTIVATE;
    if (!pptDst)
        swp |= SWP_NOMOVE;
    if (!psize)
        swp |= SWP_NOSIZE;
    if (pptDst || psize)
        SetWindowPos(hWnd, nullptr, pptDst ? pptDst->x : 0, pptDst ? pptDst->y : 0, psize ? psize->cx : 0,
                     psize ? psize->cy : 0, swp);
    if (hdcSrc) {
        // The picture: the whole window from the source DC.
        RECT r;
        GetWindowRect(hWnd, &r);
        const POINT from = pptSrc ? *pptSrc : POINT{0, 0};
        HDC dc = GetWindowDC(hWnd);
        BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, hdcSrc, from.x, from.y, SRCCOPY);
        ReleaseDC(hWnd, dc);
        RedrawWindow(hWnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_ALLCHILDREN);
        w->layeredPicture = true;
    }
    DWORD flags = 0;
    if (dwFlags & ULW_ALPHA) {
        flags |= LWA_ALPHA;
        w->layeredAlpha = pblend->SourceConstantAlpha;
    }
    if (dwFlags & ULW_COLORKEY) {
        flags |= LWA_COLORKEY;
        w->layeredKey = crKey;
    }
    w->layeredFlags = (dwFlags & ULW_OPAQUE) ? 0 : flags;
    display::Current().opacityChanged(w);
    return TRUE;
}
