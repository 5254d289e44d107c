// Carets: one per thread, drawn by inverting the owner's pixels, blinking
// on the UI clock.
#include "input/Caret.h"

#include "core/Thread.h"
#include "core/Window.h"
#include "display/Display.h"
#include "win/Gdi.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"

namespace input {

namespace {

struct CaretState {
    HWND owner = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    POINT pos{};
    int hidden = 1;          // ShowCaret calls still needed
    bool drawn = false;      // inverted into the pixels now
    bool paintHidden = false;
    int timer = 0;
};
thread_local CaretState caret;
UINT blinkTime = 530;

void Invert()
{
    HDC hdc = GetDC(caret.owner);
    if (!hdc)
        return;
    if (caret.bitmap == reinterpret_cast<HBITMAP>(1)) {
        HGDIOBJ old = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
        PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, PATINVERT);
        SelectObject(hdc, old);
    } else if (caret.bitmap) {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, caret.bitmap);
        BitBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, mem, 0, 0, SRCINVERT);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
    }
    ReleaseDC(caret.owner, hdc);
    caret.drawn = !caret.drawn;
}

void StopBlink()
{
    core::RemoveSystemTimer(caret.timer);
    caret.timer = 0;
}

void StartBlink()
{
    StopBlink();
    if (blinkTime == INFINITE)
        return;
    caret.timer = core::AddSystemTimer(blinkTime, blinkTime, [] {
        if (caret.owner && IsWindow(caret.owner) && caret.hidden == 0 && !caret.paintHidden)
            Invert();
    });
}

void Erase()
{
    if (caret.drawn && IsWindow(caret.owner))
        Invert();
    caret.drawn = false;
}

} // namespace

void DestroyCaretOf(core::Window* w)
{
    if (caret.owner == w->handle) {
        StopBlink();
        caret = CaretState{};
    }
}

void HideCaretForPaint(core::Window* w)
{
    if (caret.owner != w->handle || caret.paintHidden)
        return;
    caret.paintHidden = true;
    Erase();
}

void ShowCaretAfterPaint(core::Window* w)
{
    if (caret.owner != w->handle || !caret.paintHidden)
        return;
    caret.paintHidden = false;
    if (caret.hidden == 0) {
        Invert();
        StartBlink();
    }
}

bool CaretScreenRect(RECT& r)
{
    if (!caret.owner || !core::FromHandle(caret.owner, false))
        return false;
    POINT p = caret.pos;
    ClientToScreen(caret.owner, &p);
    r = RECT{p.x, p.y, p.x + caret.width, p.y + caret.height};
    return true;
}

static void TellDisplay()
{
    display::Current().caretMoved();
}

} // namespace input

using namespace input;

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    if (!core::FromHandle(hWnd))
        return FALSE;
    DestroyCaret();
    caret.owner = hWnd;
    caret.bitmap = hBitmap;
    if (hBitmap && hBitmap != reinterpret_cast<HBITMAP>(1)) {
        BITMAP bm{};
        if (GetObject(hBitmap, sizeof(bm), &bm)) {
            nWidth = bm.bmWidth;
            nHeight = bm.bmHeight;
        }
    }
    caret.width = nWidth ? nWidth : GetSystemMetrics(SM_CXBORDER);
    caret.height = nHeight ? nHeight : GetSystemMetrics(SM_CYBORDER);
    caret.hidden = 1;
    TellDisplay();
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!caret.owner)
        return FALSE;
    StopBlink();
    if (!caret.paintHidden)
        Erase();
    caret = CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    if (!caret.owner || (hWnd && hWnd != caret.owner))
        return FALSE;
    if (caret.hidden == 0)
        return TRUE;
    if (--caret.hidden == 0 && !caret.paintHidden) {
        Invert();
        StartBlink();
    }
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    if (!caret.owner || (hWnd && hWnd != caret.owner))
        return FALSE;
    if (caret.hidden == 0) {
        StopBlink();
        if (!caret.paintHidden)
            Erase();
    }
    ++caret.hidden;
    return TRUE;
}

BOOL SetCaretPos(int X, int Y)
{
    if (!caret.owner)
        return FALSE;
    if (caret.pos.x == X && caret.pos.y == Y)
        return TRUE;
    bool visible = caret.hidden == 0 && !caret.paintHidden;
    if (visible)
        Erase();
    caret.pos = POINT{X, Y};
    if (visible) {
        Invert();
        StartBlink();
    }
    TellDisplay();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    if (!caret.owner || !lpPoint)
        return FALSE;
    *lpPoint = caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return blinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds)
{
    blinkTime = uMSeconds;
    if (caret.timer)
        StartBlink();
    return TRUE;
}
