// The classic non-client area: sizes, layout, hit-testing and drawing.
#include "nonclient/Frame.h"

#include "core/Window.h"
#include "core/WindowClass.h"
#include "gdi/Surface.h"
#include "metrics/SystemMetrics.h"
#include "nonclient/ScrollBars.h"
#include "paint/Dc.h"
#include "win/Gdi.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <algorithm>

namespace nonclient {

namespace {

MenuBarHandler& MenuBar()
{
    static MenuBarHandler handler;
    return handler;
}

bool HasDialogFrame(DWORD style, DWORD exStyle)
{
    return (exStyle & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_THICKFRAME));
}

bool HasThinFrame(DWORD style)
{
    return (style & WS_BORDER) || !(style & (WS_CHILD | WS_POPUP));
}

bool IsToolWindow(DWORD exStyle)
{
    return (exStyle & WS_EX_TOOLWINDOW) != 0;
}

bool HasMenuBar(const core::Window* w)
{
    return w->menu && !w->isChild();
}

int MenuBarHeight(const core::Window* w, int width)
{
    if (MenuBar().height)
        return MenuBar().height(w->handle, w->menu, width);
    return GetSystemMetrics(SM_CYMENU);
}

RECT Deflated(RECT r, int d)
{
    r.left += d;
    r.top += d;
    r.right -= d;
    r.bottom -= d;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool Inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Empty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

void SetMenuBarHandler(const MenuBarHandler& handler)
{
    MenuBar() = handler;
}

// -- sizes -------------------------------------------------------------------------
bool HasCaption(DWORD style)
{
    return (style & WS_CAPTION) == WS_CAPTION;
}

bool HasSizingFrame(DWORD style)
{
    return (style & WS_THICKFRAME) != 0;
}

int FrameWidth(DWORD style, DWORD exStyle)
{
    if (HasSizingFrame(style))
        return GetSystemMetrics(SM_CXFRAME);
    if (HasDialogFrame(style, exStyle))
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (HasThinFrame(style))
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

int CaptionHeight(DWORD exStyle)
{
    return IsToolWindow(exStyle) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
}

int EdgeWidth(DWORD exStyle)
{
    if (exStyle & WS_EX_CLIENTEDGE)
        return GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

RECT Insets(DWORD style, DWORD exStyle, bool menu)
{
    int f = FrameWidth(style, exStyle) + EdgeWidth(exStyle);
    RECT r{f, f, f, f};
    if (HasCaption(style))
        r.top += CaptionHeight(exStyle);
    if (menu)
        r.top += GetSystemMetrics(SM_CYMENU);
    return r;
}

// -- layout ------------------------------------------------------------------------
Layout LayoutOf(core::Window* w)
{
    Layout l;
    int width = w->width();
    int height = w->height();
    l.window = RECT{0, 0, width, height};
    l.frame = FrameWidth(w->style, w->exStyle);
    l.inFrame = Deflated(l.window, l.frame);
    RECT rest = l.inFrame;
    if (HasCaption(w->style)) {
        int ch = CaptionHeight(w->exStyle);
        l.caption = RECT{rest.left, rest.top, rest.right, std::min(rest.bottom, rest.top + ch - 1)};
        rest.top = std::min(rest.bottom, rest.top + ch);
        if (w->style & WS_SYSMENU) {
            bool tool = IsToolWindow(w->exStyle);
            int bw = (tool ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
            int bh = (tool ? GetSystemMetrics(SM_CYSMSIZE) : GetSystemMetrics(SM_CYSIZE)) - 4;
            int y = l.caption.top + 2;
            int right = l.caption.right - 2;
            l.closeButton = RECT{right - bw, y, right, y + bh};
            if (!tool && (w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) {
                l.maxButton = RECT{l.closeButton.left - 2 - bw, y, l.closeButton.left - 2, y + bh};
                l.minButton = RECT{l.maxButton.left - bw, y, l.maxButton.left, y + bh};
            } else if (!tool && (w->exStyle & WS_EX_CONTEXTHELP)) {
                l.helpButton = RECT{l.closeButton.left - 2 - bw, y, l.closeButton.left - 2, y + bh};
            }
            if (!tool && !(w->exStyle & WS_EX_DLGMODALFRAME)) {
                int icon = GetSystemMetrics(SM_CXSMICON);
                int top = l.caption.top + (l.caption.bottom - l.caption.top - icon) / 2;
                l.sysIcon = RECT{l.caption.left + 2, top, l.caption.left + 2 + icon, top + icon};
            }
        }
    }
    if (HasMenuBar(w) && !w->iconic()) {
        int mh = MenuBarHeight(w, rest.right - rest.left);
        l.menu = RECT{rest.left, rest.top, rest.right, std::min(rest.bottom, rest.top + mh)};
        rest.top = l.menu.bottom;
    }
    l.inEdge = Deflated(rest, EdgeWidth(w->exStyle));
    RECT c = l.inEdge;
    bool v = (w->style & WS_VSCROLL) != 0;
    bool h = (w->style & WS_HSCROLL) != 0;
    int cx = GetSystemMetrics(SM_CXVSCROLL);
    int cy = GetSystemMetrics(SM_CYHSCROLL);
    bool left = (w->exStyle & WS_EX_LEFTSCROLLBAR) != 0;
    if (v && c.right - c.left >= cx) {
        if (left) {
            l.vscroll = RECT{c.left, c.top, c.left + cx, c.bottom};
            c.left += cx;
        } else {
            l.vscroll = RECT{c.right - cx, c.top, c.right, c.bottom};
            c.right -= cx;
        }
    }
    if (h && c.bottom - c.top >= cy) {
        l.hscroll = RECT{c.left, c.bottom - cy, c.right, c.bottom};
        c.bottom -= cy;
        if (!Empty(l.vscroll)) {
            l.vscroll.bottom -= cy;
            l.sizeBox = RECT{l.vscroll.left, l.vscroll.bottom, l.vscroll.right, l.vscroll.bottom + cy};
        }
    }
    l.client = w->iconic() ? RECT{c.left, c.top, c.left, c.top} : c;
    return l;
}

void CalcClient(core::Window* w, RECT* rc)
{
    // Lay the window out at the proposed size, then place the client there.
    RECT saved = w->rect;
    w->rect = *rc;
    Layout l = LayoutOf(w);
    w->rect = saved;
    RECT out{rc->left + l.client.left, rc->top + l.client.top, rc->left + l.client.right, rc->top + l.client.bottom};
    *rc = out;
}

// -- hit-testing -------------------------------------------------------------------
LRESULT HitTest(core::Window* w, POINT screen)
{
    RECT wr = core::ScreenWindowRect(w);
    POINT p{screen.x - wr.left, screen.y - wr.top};
    Layout l = LayoutOf(w);
    if (!Inside(l.window, p))
        return HTNOWHERE;
    if (w->iconic())
        return HTCAPTION;
    if (Inside(l.client, p))
        return HTCLIENT;
    if (!Inside(l.inFrame, p)) {
        if (!HasSizingFrame(w->style) || w->zoomed())
            return HTBORDER;
        int cornerX = GetSystemMetrics(SM_CXSIZE) + l.frame;
        int cornerY = GetSystemMetrics(SM_CYSIZE) + l.frame;
        int width = l.window.right;
        int height = l.window.bottom;
        if (p.y < l.frame)
            return p.x < cornerX ? HTTOPLEFT : p.x >= width - cornerX ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - l.frame)
            return p.x < cornerX ? HTBOTTOMLEFT : p.x >= width - cornerX ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < l.frame)
            return p.y < cornerY ? HTTOPLEFT : p.y >= height - cornerY ? HTBOTTOMLEFT : HTLEFT;
        return p.y < cornerY ? HTTOPRIGHT : p.y >= height - cornerY ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (!Empty(l.caption) && p.y < l.caption.bottom + 1 && p.y >= l.caption.top) {
        if (!Empty(l.sysIcon) && p.x < l.caption.left + GetSystemMetrics(SM_CXSIZE))
            return HTSYSMENU;
        if (Inside(l.closeButton, p))
            return HTCLOSE;
        if (Inside(l.maxButton, p))
            return HTMAXBUTTON;
        if (Inside(l.minButton, p))
            return HTMINBUTTON;
        if (Inside(l.helpButton, p))
            return HTHELP;
        return HTCAPTION;
    }
    if (Inside(l.menu, p))
        return HTMENU;
    if (Inside(l.vscroll, p))
        return HTVSCROLL;
    if (Inside(l.hscroll, p))
        return HTHSCROLL;
    if (Inside(l.sizeBox, p)) {
        // The corner sizes the window when it lies at the window's own corner.
        bool atCorner = HasSizingFrame(w->style) && !w->zoomed();
        return atCorner ? HTBOTTOMRIGHT : HTSIZE;
    }
    return HTBORDER;
}

// -- drawing -----------------------------------------------------------------------
namespace {

HFONT CaptionFont(bool small)
{
    static HFONT normal = nullptr;
    static HFONT smallFont = nullptr;
    static unsigned generation = 0;
    if (generation != metrics::NonClientGeneration()) {
        generation = metrics::NonClientGeneration();
        if (normal)
            DeleteObject(normal);
        if (smallFont)
            DeleteObject(smallFont);
        NONCLIENTMETRICS ncm{};
        ncm.cbSize = sizeof(ncm);
        SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
        normal = CreateFontIndirect(&ncm.lfCaptionFont);
        smallFont = CreateFontIndirect(&ncm.lfSmCaptionFont);
    }
    return small ? smallFont : normal;
}

HICON CaptionIcon(core::Window* w)
{
    if (w->iconSmall)
        return w->iconSmall;
    if (w->cls && w->cls->iconSmall)
        return w->cls->iconSmall;
    if (w->iconBig)
        return w->iconBig;
    if (w->cls && w->cls->icon)
        return w->cls->icon;
    return LoadIcon(nullptr, IDI_APPLICATION);
}

COLORREF Mix(COLORREF a, COLORREF b, int num, int den)
{
    auto ch = [&](int shift) {
        int x = static_cast<int>((a >> shift) & 0xFF);
        int y = static_cast<int>((b >> shift) & 0xFF);
        return static_cast<DWORD>(x + (y - x) * num / std::max(1, den)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

void FillCaption(HDC hdc, const RECT& r, bool active)
{
    COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    BOOL gradient = FALSE;
    SystemParametersInfo(SPI_GETGRADIENTCAPTIONS, 0, &gradient, 0);
    if (!gradient) {
        HBRUSH b = GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        FillRect(hdc, &r, b);
        return;
    }
    COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    // One solid brush per colour step: exact and without antialiasing.
    int width = r.right - r.left;
    int x = r.left;
    while (x < r.right) {
        COLORREF c = Mix(from, to, x - r.left, width - 1);
        int run = 1;
        while (x + run < r.right && Mix(from, to, x + run - r.left, width - 1) == c)
            ++run;
        HBRUSH b = CreateSolidBrush(c);
        RECT band{x, r.top, x + run, r.bottom};
        FillRect(hdc, &band, b);
        DeleteObject(b);
        x += run;
    }
}

void DrawFrame(core::Window* w, HDC hdc, const Layout& l, bool active)
{
    RECT r = l.window;
    if (l.frame == 0)
        return;
    if (HasSizingFrame(w->style) || HasDialogFrame(w->style, w->exStyle)) {
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        int rest = l.frame - 2;
        HBRUSH border = GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        for (int i = 0; i < rest; ++i) {
            // The innermost ring is button face, the others the border colour.
            FrameRect(hdc, &r, i == rest - 1 ? GetSysColorBrush(COLOR_3DFACE) : border);
            r = Deflated(r, 1);
        }
    } else {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
}

void DrawCaption(core::Window* w, HDC hdc, const Layout& l, bool active)
{
    if (Empty(l.caption))
        return;
    FillCaption(hdc, l.caption, active);
    RECT line{l.caption.left, l.caption.bottom, l.caption.right, l.caption.bottom + 1};
    FillRect(hdc, &line, GetSysColorBrush(COLOR_3DFACE));

    int textLeft = l.caption.left + 2;
    if (!Empty(l.sysIcon)) {
        if (HICON icon = CaptionIcon(w))
            DrawIconEx(hdc, l.sysIcon.left, l.sysIcon.top, icon, l.sysIcon.right - l.sysIcon.left,
                       l.sysIcon.bottom - l.sysIcon.top, 0, nullptr, DI_NORMAL);
        textLeft = l.sysIcon.right + 2;
    }
    int textRight = l.caption.right - 2;
    for (const RECT* b : {&l.closeButton, &l.maxButton, &l.minButton, &l.helpButton})
        if (!Empty(*b))
            textRight = std::min<int>(textRight, b->left - 2);

    if (!w->text.empty() && textRight > textLeft) {
        HFONT old = static_cast<HFONT>(SelectObject(hdc, CaptionFont(IsToolWindow(w->exStyle))));
        int oldMode = SetBkMode(hdc, TRANSPARENT);
        COLORREF oldColor = SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        RECT tr{textLeft, l.caption.top, textRight, l.caption.bottom};
        DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &tr,
                 DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
        SetTextColor(hdc, oldColor);
        SetBkMode(hdc, oldMode);
        SelectObject(hdc, old);
    }

    auto button = [&](const RECT& rc, UINT kind, bool enabled, int ht) {
        if (Empty(rc))
            return;
        RECT b = rc;
        UINT state = kind;
        if (!enabled)
            state |= DFCS_INACTIVE;
        if (w->pressedButton == ht)
            state |= DFCS_PUSHED;
        DrawFrameControl(hdc, &b, DFC_CAPTION, state);
    };
    bool canClose = !(w->cls && (w->cls->style & CS_NOCLOSE));
    button(l.closeButton, DFCS_CAPTIONCLOSE, canClose, HTCLOSE);
    button(l.maxButton, w->zoomed() ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, (w->style & WS_MAXIMIZEBOX) != 0,
           HTMAXBUTTON);
    button(l.minButton, w->iconic() ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN, (w->style & WS_MINIMIZEBOX) != 0,
           HTMINBUTTON);
    button(l.helpButton, DFCS_CAPTIONHELP, true, HTHELP);
}

void DrawScrollBars(core::Window* w, HDC hdc, const Layout& l)
{
    bool enabled = w->enabled();
    if (!Empty(l.vscroll))
        if (ScrollBarState* s = WindowBar(w, SB_VERT))
            PaintBar(hdc, Measure(l.vscroll, true, *s, enabled), *s, enabled, Part::None);
    if (!Empty(l.hscroll))
        if (ScrollBarState* s = WindowBar(w, SB_HORZ))
            PaintBar(hdc, Measure(l.hscroll, false, *s, enabled), *s, enabled, Part::None);
    if (!Empty(l.sizeBox))
        FillRect(hdc, &l.sizeBox, GetSysColorBrush(COLOR_3DFACE));
}

void DrawAll(core::Window* w, HDC hdc)
{
    Layout l = LayoutOf(w);
    bool active = w->frameActive != w->flashInverted;
    DrawFrame(w, hdc, l, active);
    DrawCaption(w, hdc, l, active);
    if (!Empty(l.menu)) {
        if (MenuBar().paint)
            MenuBar().paint(w->handle, w->menu, hdc, l.menu);
        else
            FillRect(hdc, &l.menu, GetSysColorBrush(COLOR_MENU));
    }
    RECT edgeOuter = l.inEdge;
    int e = EdgeWidth(w->exStyle);
    if (e > 0) {
        edgeOuter.left -= e;
        edgeOuter.top -= e;
        edgeOuter.right += e;
        edgeOuter.bottom += e;
        DrawEdge(hdc, &edgeOuter, (w->exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
    }
    DrawScrollBars(w, hdc, l);
}

} // namespace

void Paint(core::Window* w, HRGN update)
{
    if (!core::ReallyVisible(w))
        return;
    Layout l = LayoutOf(w);
    QRegion clip;
    bool whole = update == reinterpret_cast<HRGN>(1) || update == nullptr;
    if (!whole)
        clip = gdi::RegionOf(update);
    HDC hdc = paint::MakeDC(w, whole ? nullptr : &clip, DCX_WINDOW | DCX_CACHE | (whole ? 0 : DCX_INTERSECTRGN));
    if (!hdc)
        return;
    if (!Empty(l.client))
        ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    DrawAll(w, hdc);
    ReleaseDC(w->handle, hdc);
}

void PaintInto(core::Window* w, HDC hdc)
{
    int saved = SaveDC(hdc);
    Layout l = LayoutOf(w);
    if (!Empty(l.client))
        ExcludeClipRect(hdc, l.client.left, l.client.top, l.client.right, l.client.bottom);
    DrawAll(w, hdc);
    RestoreDC(hdc, saved);
}

void RedrawCaption(core::Window* w)
{
    if (!core::ReallyVisible(w) || !HasCaption(w->style))
        return;
    Layout l = LayoutOf(w);
    RECT wr = core::ScreenWindowRect(w);
    QRegion clip(l.caption.left + wr.left, l.caption.top + wr.top, l.caption.right - l.caption.left,
                 l.caption.bottom - l.caption.top + 1);
    HDC hdc = paint::MakeDC(w, &clip, DCX_WINDOW | DCX_CACHE | DCX_INTERSECTRGN);
    if (!hdc)
        return;
    bool active = w->frameActive != w->flashInverted;
    DrawCaption(w, hdc, l, active);
    // A sizing or dialog frame changes colour with the activity too.
    ReleaseDC(w->handle, hdc);
    if (HasSizingFrame(w->style)) {
        HDC frame = paint::MakeDC(w, nullptr, DCX_WINDOW | DCX_CACHE);
        if (frame) {
            ExcludeClipRect(frame, l.inFrame.left, l.inFrame.top, l.inFrame.right, l.inFrame.bottom);
            DrawFrame(w, frame, l, active);
            ReleaseDC(w->handle, frame);
        }
    }
}

} // namespace nonclient
