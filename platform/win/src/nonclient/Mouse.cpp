// The mouse in the non-client area: caption buttons, moving and sizing,
// and the window's scroll bars.
#include "nonclient/Mouse.h"

#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/Position.h"
#include "core/Window.h"
#include "display/Display.h"
#include "nonclient/Frame.h"
#include "nonclient/ScrollBars.h"
#include "nonclient/SizeMoveState.h"
#include "paint/Dc.h"
#include "win/Gdi.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <algorithm>

namespace nonclient {

namespace {

MenuLoopHandler& MenuHandler()
{
    static MenuLoopHandler handler;
    return handler;
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void SysCommand(HWND hwnd, UINT command, POINT pt)
{
    SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(pt.x, pt.y));
}

// Presses a caption button while the mouse stays on it; answers whether it
// was released on the button.
bool TrackCaptionButton(core::Window* w, int hit)
{
    HWND hwnd = w->handle;
    w->pressedButton = hit;
    RedrawCaption(w);
    SetCapture(hwnd);
    bool over = true;
    bool released = false;
    while (GetCapture() == hwnd) {
        MSG m;
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            ClientToScreen(m.hwnd, &p);
            core::Window* cw = core::FromHandle(hwnd, false);
            if (!cw)
                return false;
            bool now = HitTest(cw, p) == hit;
            if (now != over) {
                over = now;
                cw->pressedButton = over ? hit : 0;
                RedrawCaption(cw);
            }
            if (m.message == WM_LBUTTONUP) {
                released = over;
                break;
            }
            continue;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (core::Window* cw = core::FromHandle(hwnd, false)) {
        cw->pressedButton = 0;
        RedrawCaption(cw);
    }
    return released;
}

} // namespace

namespace {
HWND systemSizeMove = nullptr;
}

void SetSystemSizeMove(HWND hwnd)
{
    systemSizeMove = hwnd;
}

void EndSystemSizeMove()
{
    HWND hwnd = systemSizeMove;
    systemSizeMove = nullptr;
    if (hwnd && IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

HWND SystemSizeMoveWindow()
{
    return systemSizeMove;
}

void SetMenuLoopHandler(const MenuLoopHandler& handler)
{
    MenuHandler() = handler;
}

const MenuLoopHandler& MenuLoop()
{
    return MenuHandler();
}

void LButtonDown(core::Window* w, int hit, POINT screen, bool doubleClick)
{
    HWND hwnd = w->handle;
    switch (hit) {
    case HTCAPTION:
        if (doubleClick) {
            if (w->iconic())
                SysCommand(hwnd, SC_RESTORE, screen);
            else if (w->style & WS_MAXIMIZEBOX)
                SysCommand(hwnd, w->zoomed() ? SC_RESTORE : SC_MAXIMIZE, screen);
            return;
        }
        SysCommand(hwnd, SC_MOVE + HTCAPTION, screen);
        return;
    case HTSYSMENU:
        SysCommand(hwnd, doubleClick ? SC_CLOSE : SC_MOUSEMENU + HTSYSMENU, screen);
        return;
    case HTMENU:
        SysCommand(hwnd, SC_MOUSEMENU + HTMENU, screen);
        return;
    case HTHSCROLL:
        SysCommand(hwnd, SC_HSCROLL + HTHSCROLL, screen);
        return;
    case HTVSCROLL:
        SysCommand(hwnd, SC_VSCROLL + HTVSCROLL, screen);
        return;
    case HTMINBUTTON:
        if ((w->style & WS_MINIMIZEBOX) && TrackCaptionButton(w, hit))
            SysCommand(hwnd, w->iconic() ? SC_RESTORE : SC_MINIMIZE, screen);
        return;
    case HTMAXBUTTON:
        if ((w->style & WS_MAXIMIZEBOX) && TrackCaptionButton(w, hit))
            if (core::Window* cw = core::FromHandle(hwnd, false))
                SysCommand(hwnd, cw->zoomed() ? SC_RESTORE : SC_MAXIMIZE, screen);
        return;
    case HTCLOSE:
        if (TrackCaptionButton(w, hit))
            SysCommand(hwnd, SC_CLOSE, screen);
        return;
    case HTHELP:
        if (TrackCaptionButton(w, hit))
            SysCommand(hwnd, SC_CONTEXTHELP, screen);
        return;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        SysCommand(hwnd, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), screen);
        return;
    case HTSIZE:
        if (w->style & WS_THICKFRAME)
            SysCommand(hwnd, SC_SIZE + WMSZ_BOTTOMRIGHT, screen);
        return;
    default:
        return;
    }
}

// -- moving and sizing -----------------------------------------------------------
namespace {

RECT ScreenToParent(core::Window* w, RECT r)
{
    POINT o = w->isTopLevel() || !w->parent ? POINT{0, 0} : core::ClientOrigin(w->parent);
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// The window rectangle (screen) for the cursor moved by dx, dy from the start.
RECT Dragged(const RECT& start, int edge, bool move, int dx, int dy, const MINMAXINFO& mmi)
{
    RECT r = start;
    if (move) {
        OffsetRect(&r, dx, dy);
        return r;
    }
    bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    auto clampW = [&](int wdt) { return std::clamp<int>(wdt, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x)); };
    auto clampH = [&](int hgt) { return std::clamp<int>(hgt, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y)); };
    if (left)
        r.left = r.right - clampW(start.right - (start.left + dx));
    if (right)
        r.right = r.left + clampW(start.right + dx - start.left);
    if (top)
        r.top = r.bottom - clampH(start.bottom - (start.top + dy));
    if (bottom)
        r.bottom = r.top + clampH(start.bottom + dy - start.top);
    return r;
}

} // namespace

void SizeMove(core::Window* w, UINT command, POINT screen)
{
    bool move = (command & 0xFFF0) == SC_MOVE;
    int edge = static_cast<int>(command & 0x000F);
    if (move)
        edge = 0;
    if (w->zoomed())
        return;
    if (move && w->isChild() && !(w->style & WS_CAPTION) && (command & 0x000F) != HTCAPTION)
        return;
    HWND hwnd = w->handle;
    if (core::HasHooks(WH_CBT)) {
        RECT r = core::ScreenWindowRect(w);
        if (core::CallHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&r)))
            return;
    }
    bool byMouse = (command & 0x000F) != 0 && GetKeyState(VK_LBUTTON) < 0;

    // On screen the desktop's window manager moves and sizes top-level
    // windows; what it does comes back as moves of the native window.
    if (byMouse && w->isTopLevel() && display::Current().onScreen()) {
        bool started = move ? display::Current().startSystemMove(w)
                            : display::Current().startSystemResize(w, edge - WMSZ_LEFT + HTLEFT);
        if (started) {
            SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
            SetSystemSizeMove(hwnd);
            return;
        }
    }
    if (!byMouse && (command & 0x000F) != 0)
        return;

    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    if (!IsWindow(hwnd))
        return;
    SetCapture(hwnd);
    MINMAXINFO mmi = core::MinMaxInfo(w);
    if (!IsWindow(hwnd))
        return;
    RECT start = core::ScreenWindowRect(w);
    POINT origin = screen;
    RECT last = start;
    bool cancelled = false;
    while (GetCapture() == hwnd) {
        MSG m;
        BOOL got = GetMessage(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)
                PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (CallMsgFilter(&m, MSGF_MAX))
            continue;
        if (m.message == WM_LBUTTONUP)
            break;
        if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
            cancelled = m.wParam == VK_ESCAPE;
            break;
        }
        if (m.message == WM_MOUSEMOVE) {
            POINT p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
            ClientToScreen(m.hwnd, &p);
            RECT r = Dragged(start, edge, move, p.x - origin.x, p.y - origin.y, mmi);
            SendMessage(hwnd, move ? WM_MOVING : WM_SIZING, static_cast<WPARAM>(move ? 0 : edge),
                        reinterpret_cast<LPARAM>(&r));
            core::Window* cw = core::FromHandle(hwnd, false);
            if (!cw)
                return;
            if (!EqualRect(&r, &last)) {
                last = r;
                RECT pr = ScreenToParent(cw, r);
                core::SetPos(cw, nullptr, pr.left, pr.top, pr.right - pr.left, pr.bottom - pr.top,
                             SWP_NOZORDER | SWP_NOACTIVATE | (move ? SWP_NOSIZE : 0));
                UpdateWindow(hwnd);
            }
            continue;
        }
        if (m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST)
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    core::Window* cw = core::FromHandle(hwnd, false);
    if (!cw)
        return;
    if (cancelled) {
        RECT pr = ScreenToParent(cw, start);
        core::SetPos(cw, nullptr, pr.left, pr.top, pr.right - pr.left, pr.bottom - pr.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// -- window scroll bars ----------------------------------------------------------
void TrackScrollBar(core::Window* w, int bar, POINT screen)
{
    HWND hwnd = w->handle;
    bool vertical = bar == SB_VERT;
    TrackTarget t;
    t.captureWindow = hwnd;
    t.notify = hwnd;
    t.message = vertical ? WM_VSCROLL : WM_HSCROLL;
    t.vertical = vertical;
    t.state = [hwnd, bar]() -> ScrollBarState* {
        core::Window* cw = core::FromHandle(hwnd, false);
        return cw ? WindowBar(cw, bar) : nullptr;
    };
    t.barOnScreen = [hwnd, vertical]() -> RECT {
        core::Window* cw = core::FromHandle(hwnd, false);
        if (!cw)
            return RECT{};
        Layout l = LayoutOf(cw);
        RECT r = vertical ? l.vscroll : l.hscroll;
        RECT wr = core::ScreenWindowRect(cw);
        OffsetRect(&r, wr.left, wr.top);
        return r;
    };
    t.enabled = [hwnd]() {
        core::Window* cw = core::FromHandle(hwnd, false);
        return cw && cw->enabled();
    };
    t.redraw = [hwnd, bar, vertical](Part pressed, int thumbStart) {
        core::Window* cw = core::FromHandle(hwnd, false);
        if (!cw)
            return;
        ScrollBarState* s = WindowBar(cw, bar);
        if (!s)
            return;
        Layout l = LayoutOf(cw);
        RECT r = vertical ? l.vscroll : l.hscroll;
        BarGeometry g = Measure(r, vertical, *s, cw->enabled());
        if (thumbStart >= 0)
            PlaceThumb(g, thumbStart);
        HDC hdc = paint::MakeDC(cw, nullptr, DCX_WINDOW | DCX_CACHE);
        if (!hdc)
            return;
        PaintBar(hdc, g, *s, cw->enabled(), pressed);
        ReleaseDC(hwnd, hdc);
    };
    RECT r = t.barOnScreen();
    if (!Inside(r, screen))
        return;
    Track(t, screen);
}

} // namespace nonclient
