// DefWindowProc: the default behaviour of every message, in one place.
#include "core/Activation.h"
#include "core/Deliver.h"
#include "core/Hooks.h"
#include "core/Position.h"
#include "core/Thread.h"
#include "core/Window.h"
#include "core/WindowClass.h"
#include "display/Display.h"
#include "input/KeyState.h"
#include "nonclient/Frame.h"
#include "nonclient/Mouse.h"
#include "nonclient/ScrollBars.h"
#include "paint/Update.h"
#include "win/Gdi.h"
#include "win/Hooks.h"
#include "win/Input.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/Window.h"

#include <cstring>

using namespace core;

namespace {

// Whether Alt went down and up with no other key between: then its release
// opens the menu bar.
thread_local bool altAlone = false;
// The mouse presses seen when Alt went down: a click while it is held (an
// Alt-drag) means it is not alone.
thread_local unsigned altPresses = 0;

Window* ParentForForwarding(Window* w)
{
    if (!w->isChild())
        return nullptr;
    Window* p = w->parent;
    if (!p || p->isDesktop || p->isMessageRoot)
        return nullptr;
    return p;
}

Window* RootOf(Window* w)
{
    Window* r = TopLevelOf(w);
    return r ? r : w;
}

// Copies at most max-1 bytes of text without cutting a character in two.
LRESULT CopyText(const std::string& text, WPARAM max, LPARAM dest)
{
    char* out = reinterpret_cast<char*>(dest);
    if (!out || max == 0)
        return 0;
    size_t n = text.size();
    if (n > max - 1) {
        n = max - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return static_cast<LRESULT>(n);
}

HBRUSH ClassBrush(Window* w)
{
    HBRUSH brush = w->cls ? w->cls->background : nullptr;
    auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value && value <= COLOR_MENUBAR + 1)
        return GetSysColorBrush(static_cast<int>(value - 1));
    return brush;
}

LRESULT EraseBackground(Window* w, HDC hdc)
{
    HBRUSH brush = ClassBrush(w);
    if (!brush)
        return 0;
    RECT rc{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    FillRect(hdc, &rc, brush);
    return 1;
}

LRESULT CtlColor(UINT message, HDC hdc)
{
    switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_CTLCOLORSCROLLBAR:
        SetTextColor(hdc, GetSysColor(COLOR_BTNFACE));
        SetBkColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
    default:
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    }
}

LRESULT SetCursorFor(Window* w, HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (Window* p = ParentForForwarding(w)) {
        if (Send(p, WM_SETCURSOR, wParam, lParam))
            return TRUE;
    }
    int hit = static_cast<short>(LOWORD(lParam));
    UINT mouse = HIWORD(lParam);
    switch (hit) {
    case HTERROR:
        if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN ||
            mouse == WM_XBUTTONDOWN) {
            MessageBeep(0);
            // A click on a window disabled by a modal popup shows the popup.
            if (HWND popup = GetLastActivePopup(GetAncestor(hwnd, GA_ROOTOWNER)))
                if (popup != hwnd)
                    FlashWindow(popup, TRUE);
        }
        return FALSE;
    case HTCLIENT:
        if (w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    case HTLEFT:
    case HTRIGHT:
        SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    case HTTOP:
    case HTBOTTOM:
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
        return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        SetCursor(LoadCursor(nullptr, IDC_SIZENESW));
        return TRUE;
    case HTGROWBOX:
        if (w->style & WS_THICKFRAME) {
            SetCursor(LoadCursor(nullptr, IDC_SIZENWSE));
            return TRUE;
        }
        [[fallthrough]];
    default:
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
}

void ClampToTrackSize(Window* w, WINDOWPOS* wp)
{
    if ((wp->flags & SWP_NOSIZE) || w->iconic())
        return;
    if (!((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD))))
        return;
    MINMAXINFO mmi = MinMaxInfo(w);
    TellSizeLimits(w, mmi);
    if (w->zoomed()) {
        mmi.ptMaxTrackSize.x = std::max(mmi.ptMaxTrackSize.x, mmi.ptMaxSize.x);
        mmi.ptMaxTrackSize.y = std::max(mmi.ptMaxTrackSize.y, mmi.ptMaxSize.y);
    }
    if (wp->cx > mmi.ptMaxTrackSize.x)
        wp->cx = mmi.ptMaxTrackSize.x;
    if (wp->cy > mmi.ptMaxTrackSize.y)
        wp->cy = mmi.ptMaxTrackSize.y;
    if (wp->cx < mmi.ptMinTrackSize.x)
        wp->cx = mmi.ptMinTrackSize.x;
    if (wp->cy < mmi.ptMinTrackSize.y)
        wp->cy = mmi.ptMinTrackSize.y;
}

void PositionChanged(Window* w, const WINDOWPOS* wp)
{
    WindowRef keep(w);
    bool both = !(wp->flags & SWP_NOCLIENTMOVE) && !(wp->flags & SWP_NOCLIENTSIZE);
    if (both)
        w->sizeMoveAtShow = false;
    if (!(wp->flags & SWP_NOCLIENTMOVE)) {
        Send(w, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (!keep.alive())
            return;
    }
    if (!(wp->flags & SWP_NOCLIENTSIZE) || (wp->flags & SWP_STATECHANGED)) {
        WPARAM kind = w->iconic() ? SIZE_MINIMIZED : w->zoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Send(w, WM_SIZE, kind,
             MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    }
    w->sizeMoveSent = true;
}

void Print(Window* w, HDC hdc, LPARAM flags)
{
    if ((flags & PRF_CHECKVISIBLE) && !ReallyVisible(w))
        return;
    WindowRef keep(w);
    int saved = SaveDC(hdc);
    if (flags & PRF_NONCLIENT) {
        nonclient::PaintInto(w, hdc);
        OffsetViewportOrgEx(hdc, w->client.left, w->client.top, nullptr);
    }
    IntersectClipRect(hdc, 0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    if (flags & PRF_ERASEBKGND)
        Send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (keep.alive() && (flags & PRF_CLIENT))
        Send(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
    if (keep.alive() && (flags & PRF_CHILDREN)) {
        std::vector<HWND> children;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            children.push_back((*it)->handle);
        for (HWND h : children) {
            Window* c = FromHandle(h, false);
            if (!c || !c->visibleBit())
                continue;
            int inner = SaveDC(hdc);
            OffsetViewportOrgEx(hdc, c->rect.left, c->rect.top, nullptr);
            IntersectClipRect(hdc, 0, 0, c->width(), c->height());
            Send(c, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags | PRF_NONCLIENT | PRF_CHILDREN);
            RestoreDC(hdc, inner);
        }
    }
    RestoreDC(hdc, saved);
}

void UpdateUiState(Window* w, WPARAM wParam)
{
    WORD action = LOWORD(wParam);
    WORD bits = HIWORD(wParam) & (UISF_HIDEFOCUS | UISF_HIDEACCEL | UISF_ACTIVE);
    if (action == UIS_SET)
        w->uiState |= bits;
    else if (action == UIS_CLEAR)
        w->uiState &= ~static_cast<DWORD>(bits);
    else if (action == UIS_INITIALIZE)
        w->uiState = bits;
    std::vector<HWND> children;
    for (Window* c : w->children)
        children.push_back(c->handle);
    for (HWND h : children)
        if (Window* c = FromHandle(h, false))
            Send(c, WM_UPDATEUISTATE, wParam, 0);
}

LRESULT SysCommand(Window* w, WPARAM wParam, LPARAM lParam)
{
    if (HasHooks(WH_CBT) && CallHooks(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam))
        return 0;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (wParam & 0xFFF0) {
    case SC_CLOSE:
        if (!(w->cls && (w->cls->style & CS_NOCLOSE)))
            Send(w, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOVE:
    case SC_SIZE:
        nonclient::SizeMove(w, static_cast<UINT>(wParam), pt);
        return 0;
    case SC_MINIMIZE:
        Show(w, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        Show(w, SW_SHOWMAXIMIZED);
        return 0;
    case SC_RESTORE:
        Show(w, SW_RESTORE);
        return 0;
    case SC_HSCROLL:
        nonclient::TrackScrollBar(w, SB_HORZ, pt);
        return 0;
    case SC_VSCROLL:
        nonclient::TrackScrollBar(w, SB_VERT, pt);
        return 0;
    case SC_KEYMENU:
        if (auto fn = nonclient::MenuLoop().keyMenu)
            fn(w->handle, static_cast<WPARAM>(lParam));
        return 0;
    case SC_MOUSEMENU:
        if (auto fn = nonclient::MenuLoop().mouseMenu)
            fn(w->handle, static_cast<int>(wParam & 0x000F), pt);
        return 0;
    default:
        return 0;
    }
}

// WM_HELP for the window F1 reached; its default passes it up to the
// parent, so the dialog or frame answers unless the control does.
void AskHelpFor(Window* w, HWND hWnd)
{
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = GetDlgCtrlID(hWnd);
    info.hItemHandle = hWnd;
    info.dwContextId = GetWindowContextHelpId(hWnd);
    GetCursorPos(&info.MousePos);
    Send(w, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

} // namespace

LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = FromHandle(hWnd);
    if (!w)
        return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
            w->text = cs->lpszName;
            // The desktop's task list shows a top-level window's title from
            // its creation on, not only after a later WM_SETTEXT.
            if (w->isTopLevel())
                display::Current().titleChanged(w);
        }
        if ((w->style & (WS_HSCROLL | WS_VSCROLL)) && !w->scroll)
            nonclient::InitScrollBars(w);
        return TRUE;
    }
    case WM_NCCALCSIZE:
        if (lParam) {
            RECT* rc = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                              : reinterpret_cast<RECT*>(lParam);
            nonclient::CalcClient(w, rc);
        }
        return 0;
    case WM_NCHITTEST:
        return nonclient::HitTest(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT:
        nonclient::Paint(w, reinterpret_cast<HRGN>(wParam));
        return 0;
    case WM_NCACTIVATE:
        w->frameActive = wParam != 0;
        w->flashInverted = false;
        if (lParam != -1)
            nonclient::RedrawCaption(w);
        return TRUE;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        nonclient::LButtonDown(w, static_cast<int>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)},
                               Msg == WM_NCLBUTTONDBLCLK);
        return 0;
    case WM_NCRBUTTONUP:
        Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hWnd, &pt);
        Send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU:
        if (Window* p = ParentForForwarding(w))
            return Send(p, WM_CONTEXTMENU, wParam, lParam);
        if (w->style & WS_SYSMENU) {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int hit = static_cast<int>(nonclient::HitTest(w, pt));
            if ((hit == HTCAPTION || hit == HTSYSMENU) && nonclient::MenuLoop().mouseMenu)
                nonclient::MenuLoop().mouseMenu(hWnd, hit, pt);
        }
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_APPCOMMAND:
    case WM_HELP:
        if (Window* p = ParentForForwarding(w))
            return Send(p, Msg, wParam, lParam);
        return 0;
    case WM_SETCURSOR:
        return SetCursorFor(w, hWnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (Window* p = ParentForForwarding(w)) {
            LRESULT r = Send(p, WM_MOUSEACTIVATE, wParam, lParam);
            if (r)
                return r;
        }
        if (w->exStyle & WS_EX_NOACTIVATE)
            return MA_NOACTIVATE;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hWnd);
        return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        return EraseBackground(w, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return CtlColor(Msg, reinterpret_cast<HDC>(wParam));
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        if (nonclient::HasCaption(w->style))
            nonclient::RedrawCaption(w);
        if (w->isTopLevel())
            display::Current().titleChanged(w);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(w, wParam, lParam);
    case WM_KEYDOWN:
        altAlone = false;
        // A plain F1 that nothing before took (no accelerator, not the
        // window's own key handling) asks for help on the window it reached:
        // the focus, or the active window when nothing has the focus.
        if (wParam == VK_F1 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0)
            AskHelpFor(w, hWnd);
        return 0;
    case WM_SYSKEYDOWN:
        if (wParam == VK_MENU) {
            if (!(lParam & 0x40000000)) {
                altAlone = true;
                altPresses = input::ThreadButtonPresses();
            }
            return 0;
        }
        altAlone = false;
        if (wParam == VK_F4 && (lParam & 0x20000000)) {
            Window* root = RootOf(w);
            PostMessage(root->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else if (wParam == VK_F10) {
            altAlone = true;
        }
        return 0;
    case WM_SYSKEYUP:
        if (wParam == VK_MENU && altPresses != input::ThreadButtonPresses())
            altAlone = false;
        if ((wParam == VK_MENU || wParam == VK_F10) && altAlone) {
            altAlone = false;
            Send(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
        return 0;
    case WM_SYSCHAR:
        if (wParam == VK_RETURN && w->isTopLevel())
            return 0;
        Send(RootOf(w), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SHOWWINDOW:
        if (lParam == SW_PARENTCLOSING && !wParam && w->visibleBit()) {
            w->hiddenByOwner = true;
            SetPos(w, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (lParam == SW_PARENTOPENING && wParam && w->hiddenByOwner) {
            w->hiddenByOwner = false;
            SetPos(w, nullptr, 0, 0, 0, 0,
                   SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_WINDOWPOSCHANGING:
        ClampToTrackSize(w, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        PositionChanged(w, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hWnd, &ps))
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINT:
        Print(w, reinterpret_cast<HDC>(wParam), lParam);
        return 0;
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETREDRAW:
        if (wParam)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~WS_VISIBLE;
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_GETICON:
        switch (wParam) {
        case ICON_BIG: return reinterpret_cast<LRESULT>(w->iconBig);
        case ICON_SMALL: return reinterpret_cast<LRESULT>(w->iconSmall);
        case ICON_SMALL2:
            if (w->iconSmall)
                return reinterpret_cast<LRESULT>(w->iconSmall);
            if (w->cls && w->cls->iconSmall)
                return reinterpret_cast<LRESULT>(w->cls->iconSmall);
            return reinterpret_cast<LRESULT>(w->iconBig ? w->iconBig : (w->cls ? w->cls->icon : nullptr));
        default: return 0;
        }
    case WM_SETICON: {
        HICON old = nullptr;
        if (wParam == ICON_BIG) {
            old = w->iconBig;
            w->iconBig = reinterpret_cast<HICON>(lParam);
        } else {
            old = w->iconSmall;
            w->iconSmall = reinterpret_cast<HICON>(lParam);
        }
        if (nonclient::HasCaption(w->style))
            nonclient::RedrawCaption(w);
        if (w->isTopLevel())
            display::Current().iconChanged(w);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // A list box asking an owner that does not answer does the default.
        return -1;
    case WM_QUERYUISTATE:
        return static_cast<LRESULT>(w->uiState);
    case WM_CHANGEUISTATE:
        if (Window* p = ParentForForwarding(w))
            return Send(p, WM_CHANGEUISTATE, wParam, lParam);
        Send(w, WM_UPDATEUISTATE, wParam, lParam);
        return 0;
    case WM_UPDATEUISTATE:
        UpdateUiState(w, wParam);
        return 0;
    case WM_NCDESTROY:
        w->scroll.reset();
        return 0;
    default:
        return 0;
    }
}
