#include "controls/ControlWindow.h"

#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"

#include <algorithm>

namespace controls {

RECT ControlWindow::clientRect() const
{
    RECT r{};
    GetClientRect(m_hwnd, &r);
    return r;
}

std::string ControlWindow::windowText() const
{
    int length = GetWindowTextLength(m_hwnd);
    if (length <= 0)
        return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int got = GetWindowText(m_hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

HWND ControlWindow::notifyTarget() const
{
    return (style() & WS_CHILD) ? GetParent(m_hwnd) : GetWindow(m_hwnd, GW_OWNER);
}

bool ControlWindow::notify(WORD code)
{
    if (HWND target = notifyTarget())
        SendMessage(target, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id()), code), reinterpret_cast<LPARAM>(m_hwnd));
    return alive();
}

HFONT ControlWindow::font() const
{
    return m_font ? m_font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

HBRUSH ControlWindow::ctlColor(HDC hdc, UINT message) const
{
    HBRUSH brush = nullptr;
    if (HWND target = notifyTarget())
        brush = reinterpret_cast<HBRUSH>(SendMessage(target, message, reinterpret_cast<WPARAM>(hdc),
                                                     reinterpret_cast<LPARAM>(m_hwnd)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProc(m_hwnd, message, reinterpret_cast<WPARAM>(hdc),
                                                       reinterpret_cast<LPARAM>(m_hwnd)));
    return brush;
}

bool ControlWindow::hideFocus() const
{
    return (SendMessage(m_hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

bool ControlWindow::hideAccelerators() const
{
    return (SendMessage(m_hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
}

LRESULT ControlWindow::Dispatch(ControlWindow* self, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++self->m_depth;
    LRESULT result = self->handle(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        self->m_dead = true;
        SetWindowLongPtr(self->m_hwnd, 0, 0);
    }
    if (--self->m_depth == 0 && self->m_dead)
        delete self;
    return result;
}

LRESULT ControlWindow::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        fontChanged(reinterpret_cast<HFONT>(wParam));
        return LOWORD(lParam) ? repaint() : 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
    case WM_PAINT:
        return paintMessage(message, wParam);
    default:
        return DefWindowProc(m_hwnd, message, wParam, lParam);
    }
}

LRESULT ControlWindow::repaint(LRESULT result)
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return result;
}

LRESULT ControlWindow::paintMessage(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT:
        paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(m_hwnd, &ps);
        if (hdc)
            paint(hdc);
        if (!wParam)
            EndPaint(m_hwnd, &ps);
        return 0;
    }
    default:
        return 0;  // only the three paint messages come here
    }
}

// -- drawing helpers ---------------------------------------------------------------
int DrawControlText(HDC hdc, const std::string& text, RECT rect, UINT format, bool disabled)
{
    int mode = SetBkMode(hdc, TRANSPARENT);
    int height;
    if (disabled) {
        COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
        RECT shifted = rect;
        OffsetRect(&shifted, 1, 1);
        DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
        SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
        height = DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
        SetTextColor(hdc, old);
    } else {
        height = DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    }
    SetBkMode(hdc, mode);
    return height;
}

RECT MeasureControlText(HDC hdc, const std::string& text, const RECT& bounds, UINT format)
{
    RECT r = bounds;
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r,
             (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    SIZE size{r.right - r.left, r.bottom - r.top};
    Alignment a;
    a.horizontal = (format & DT_CENTER) ? 0 : (format & DT_RIGHT) ? 1 : -1;
    a.vertical = (format & DT_VCENTER) ? 0 : (format & DT_BOTTOM) ? 1 : -1;
    // DrawText centres a single line only; several lines start at the top.
    if (!(format & DT_SINGLELINE))
        a.vertical = -1;
    return PlaceBox(bounds, size, a);
}

RECT PlaceBox(const RECT& bounds, SIZE size, Alignment a)
{
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    int x = a.horizontal < 0 ? bounds.left : a.horizontal > 0 ? bounds.right - size.cx
                                                               : bounds.left + (width - size.cx) / 2;
    int y = a.vertical < 0 ? bounds.top : a.vertical > 0 ? bounds.bottom - size.cy
                                                          : bounds.top + (height - size.cy) / 2;
    return RECT{x, y, x + size.cx, y + size.cy};
}

SIZE ImageSize(HANDLE image, UINT type)
{
    if (!image)
        return SIZE{0, 0};
    if (type == IMAGE_BITMAP) {
        BITMAP bm{};
        if (GetObject(image, sizeof bm, &bm))
            return SIZE{bm.bmWidth, std::abs(bm.bmHeight)};
        return SIZE{0, 0};
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info))
        return SIZE{0, 0};
    BITMAP bm{};
    SIZE size{0, 0};
    if (info.hbmColor && GetObject(info.hbmColor, sizeof bm, &bm)) {
        size = SIZE{bm.bmWidth, bm.bmHeight};
    } else if (info.hbmMask && GetObject(info.hbmMask, sizeof bm, &bm)) {
        // A monochrome icon: AND and XOR halves in one mask.
        size = SIZE{bm.bmWidth, bm.bmHeight / 2};
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return size;
}

void DrawImage(HDC hdc, HANDLE image, UINT type, POINT at, bool disabled, const SIZE* size)
{
    if (!image)
        return;
    SIZE natural = ImageSize(image, type);
    bool stretch = size && (size->cx != natural.cx || size->cy != natural.cy);
    if (type == IMAGE_BITMAP) {
        if (stretch && !disabled) {
            HDC mem = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(mem, image);
            StretchBlt(hdc, at.x, at.y, size->cx, size->cy, mem, 0, 0, natural.cx, natural.cy, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
            return;
        }
        DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, at.x, at.y, 0, 0,
                  DST_BITMAP | (disabled ? DSS_DISABLED : DSS_NORMAL));
        return;
    }
    if (stretch && !disabled) {
        DrawIconEx(hdc, at.x, at.y, static_cast<HICON>(image), size->cx, size->cy, 0, nullptr, DI_NORMAL);
        return;
    }
    DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(image), 0, at.x, at.y, 0, 0,
              DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
}

bool KeyDown(int vk)
{
    return GetKeyState(vk) < 0;
}

int WheelNotches(int& rest, int delta)
{
    rest += delta;
    int notches = rest / WHEEL_DELTA;
    rest -= notches * WHEEL_DELTA;
    return notches;
}

int WheelLines(int page)
{
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return lines == WHEEL_PAGESCROLL ? page : static_cast<int>(lines);
}

int WheelChars()
{
    UINT chars = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLCHARS, 0, &chars, 0);
    return std::max(1, static_cast<int>(chars));
}

FontMetrics MetricsOf(HDC hdc)
{
    TEXTMETRIC tm{};
    FontMetrics m;
    if (GetTextMetrics(hdc, &tm)) {
        m.averageWidth = std::max<LONG>(1, tm.tmAveCharWidth);
        m.height = std::max<LONG>(1, tm.tmHeight);
        m.ascent = tm.tmAscent;
    }
    return m;
}

FontMetrics MetricsOf(HFONT font)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, font);
    FontMetrics m = MetricsOf(hdc);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    return m;
}

} // namespace controls
