#include "dialogs/ColorControls.h"

#include "core/WindowClass.h"
#include "dialogs/ColorModel.h"
#include "win/Dialogs.h"

#include <algorithm>
#include <vector>

namespace dialogs {

namespace {

template <typename T>
T* StateOf(HWND hwnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtr(hwnd, 0));
}

// The state behind a window of these classes: made at WM_NCCREATE, freed
// at WM_NCDESTROY. Answers whether it took `msg` (its answer in `result`).
template <class T>
bool KeepState(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (msg == WM_NCCREATE) {
        SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(new T));
        result = DefWindowProc(hwnd, msg, wParam, lParam);
        return true;
    }
    if (msg == WM_NCDESTROY) {
        delete StateOf<T>(hwnd);
        SetWindowLongPtr(hwnd, 0, 0);
        result = 0;
        return true;
    }
    return false;
}

void Notify(HWND hwnd, WORD code)
{
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void FillColor(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

bool ShowsFocus(HWND hwnd) { return !(SendMessage(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS); }

// -- swatches ------------------------------------------------------------------------

struct Swatches {
    std::vector<COLORREF> colors;
    int columns = 8;
    int selected = -1;
};

RECT CellRect(HWND hwnd, const Swatches& s, int index)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int rows = std::max<int>(1, (static_cast<int>(s.colors.size()) + s.columns - 1) / s.columns);
    int w = client.right / s.columns, h = client.bottom / rows;
    int col = index % s.columns, row = index / s.columns;
    return RECT{col * w, row * h, col * w + w, row * h + h};
}

int CellAt(HWND hwnd, const Swatches& s, POINT pt)
{
    for (int i = 0; i < static_cast<int>(s.colors.size()); ++i) {
        RECT r = CellRect(hwnd, s, i);
        if (PtInRect(&r, pt))
            return i;
    }
    return -1;
}

void PaintSwatches(HWND hwnd, Swatches& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    for (int i = 0; i < static_cast<int>(s.colors.size()); ++i) {
        RECT cell = CellRect(hwnd, s, i);
        RECT swatch = cell;
        InflateRect(&swatch, -3, -3);
        if (i == s.selected) {
            // The chosen swatch sits in a dark frame.
            RECT frame = swatch;
            InflateRect(&frame, 2, 2);
            FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillColor(dc, swatch, s.colors[size_t(i)]);
        if (i == s.selected && GetFocus() == hwnd && ShowsFocus(hwnd)) {
            RECT focus = cell;
            InflateRect(&focus, -1, -1);
            DrawFocusRect(dc, &focus);
        }
    }
    EndPaint(hwnd, &ps);
}

void Choose(HWND hwnd, Swatches& s, int index)
{
    if (index < 0 || index >= static_cast<int>(s.colors.size()))
        return;
    s.selected = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, kColorChanged);
}

LRESULT CALLBACK SwatchesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (LRESULT result; KeepState<Swatches>(hwnd, msg, wParam, lParam, result))
        return result;
    Swatches* s = StateOf<Swatches>(hwnd);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case kSetSwatches: {
        auto* colors = reinterpret_cast<const COLORREF*>(lParam);
        s->colors.assign(colors, colors + LOWORD(wParam));
        s->columns = std::max<int>(1, HIWORD(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case kSelectSwatch:
        s->selected = static_cast<int>(static_cast<INT_PTR>(wParam));
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case kGetSwatch:
        return s->selected;
    case kGetSwatchColor:
        return wParam < s->colors.size() ? s->colors[wParam] : 0;
    case kSetSwatchColor:
        if (wParam < s->colors.size())
            s->colors[wParam] = static_cast<COLORREF>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        PaintSwatches(hwnd, *s);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        Choose(hwnd, *s, CellAt(hwnd, *s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
        return 0;
    case WM_KEYDOWN: {
        int count = static_cast<int>(s->colors.size());
        if (!count)
            return 0;
        int at = s->selected < 0 ? 0 : s->selected;
        switch (wParam) {
        case VK_LEFT: at = (at + count - 1) % count; break;
        case VK_RIGHT: at = (at + 1) % count; break;
        case VK_UP: at = (at + count - s->columns) % count; break;
        case VK_DOWN: at = (at + s->columns) % count; break;
        default: return 0;
        }
        Choose(hwnd, *s, at);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// -- the spectrum and the luminosity bar -----------------------------------------------

struct Picker {
    Hls hls{};
    bool dragging = false;
};

void Blit(HDC dc, const RECT& r, const std::vector<DWORD>& pixels, int w, int h)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, r.left, r.top, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                      pixels.data(), &info, DIB_RGB_COLORS);
}

DWORD Pixel(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }

// The spectrum: hue along, saturation up, at the middle luminosity.
void PaintSpectrum(HWND hwnd, const Picker& p)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    RECT inner = client;
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    int w = inner.right - inner.left, h = inner.bottom - inner.top;
    if (w > 0 && h > 0) {
        std::vector<DWORD> pixels(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[size_t(y) * size_t(w) + size_t(x)] = Pixel(FromHls(
                    {x * (kHlsMax - 1) / std::max(1, w - 1), kHlsMax - y * kHlsMax / std::max(1, h - 1), kHlsMax / 2}));
        Blit(dc, inner, pixels, w, h);
        // The cross hair at the current hue and saturation.
        int cx = inner.left + p.hls.hue * std::max(1, w - 1) / (kHlsMax - 1);
        int cy = inner.top + (kHlsMax - p.hls.saturation) * std::max(1, h - 1) / kHlsMax;
        HPEN pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
        HGDIOBJ old = SelectObject(dc, pen);
        for (int d : {-1, 1}) {
            MoveToEx(dc, cx + 3 * d, cy, nullptr);
            LineTo(dc, cx + 8 * d, cy);
            MoveToEx(dc, cx, cy + 3 * d, nullptr);
            LineTo(dc, cx, cy + 8 * d);
        }
        SelectObject(dc, old);
    }
    if (GetFocus() == hwnd && ShowsFocus(hwnd))
        DrawFocusRect(dc, &client);
    EndPaint(hwnd, &ps);
}

// The bar: the chosen hue and saturation from white down to black, with a
// marker at the current luminosity on its right.
constexpr int kMarker = 8;

void PaintBar(HWND hwnd, const Picker& p)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    RECT bar{client.left, client.top, client.right - kMarker, client.bottom};
    DrawEdge(dc, &bar, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    int w = bar.right - bar.left, h = bar.bottom - bar.top;
    if (w > 0 && h > 0) {
        std::vector<DWORD> pixels(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            DWORD c = Pixel(FromHls({p.hls.hue, p.hls.saturation, kHlsMax - y * kHlsMax / std::max(1, h - 1)}));
            std::fill(pixels.begin() + y * w, pixels.begin() + (y + 1) * w, c);
        }
        Blit(dc, bar, pixels, w, h);
        int my = bar.top + (kHlsMax - p.hls.luminosity) * std::max(1, h - 1) / kHlsMax;
        POINT arrow[] = {{client.right - kMarker + 1, my}, {client.right - 1, my - 4}, {client.right - 1, my + 4}};
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Polygon(dc, arrow, 3);
        SelectObject(dc, oldBrush);
    }
    if (GetFocus() == hwnd && ShowsFocus(hwnd))
        DrawFocusRect(dc, &client);
    EndPaint(hwnd, &ps);
}

void Track(HWND hwnd, Picker& p, POINT pt, bool spectrum)
{
    RECT client;
    GetClientRect(hwnd, &client);
    InflateRect(&client, -2, -2);
    int w = std::max<int>(1, client.right - client.left - 1), h = std::max<int>(1, client.bottom - client.top - 1);
    int x = std::clamp<int>(pt.x - client.left, 0, w), y = std::clamp<int>(pt.y - client.top, 0, h);
    if (spectrum) {
        p.hls.hue = x * (kHlsMax - 1) / w;
        p.hls.saturation = kHlsMax - y * kHlsMax / h;
    } else {
        p.hls.luminosity = kHlsMax - y * kHlsMax / h;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, kColorChanged);
}

LRESULT PickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool spectrum)
{
    if (LRESULT result; KeepState<Picker>(hwnd, msg, wParam, lParam, result))
        return result;
    Picker* p = StateOf<Picker>(hwnd);
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case kSetHls:
        p->hls = Hls{LOWORD(wParam), HIWORD(wParam), static_cast<int>(lParam)};
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case kGetHls:
        return spectrum ? MAKELONG(p->hls.hue, p->hls.saturation) : p->hls.luminosity;
    case WM_PAINT:
        if (spectrum)
            PaintSpectrum(hwnd, *p);
        else
            PaintBar(hwnd, *p);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        SetCapture(hwnd);
        p->dragging = true;
        Track(hwnd, *p, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, spectrum);
        return 0;
    case WM_MOUSEMOVE:
        if (p->dragging)
            Track(hwnd, *p, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, spectrum);
        return 0;
    case WM_LBUTTONUP:
        if (p->dragging)
            ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        p->dragging = false;
        return 0;
    case WM_KEYDOWN: {
        int step = GetKeyState(VK_CONTROL) < 0 ? 10 : 1;
        Hls& h = p->hls;
        switch (wParam) {
        case VK_LEFT:
            if (spectrum)
                h.hue = (h.hue + kHlsMax - step) % kHlsMax;
            break;
        case VK_RIGHT:
            if (spectrum)
                h.hue = (h.hue + step) % kHlsMax;
            break;
        case VK_UP:
            if (spectrum)
                h.saturation = std::min(kHlsMax, h.saturation + step);
            else
                h.luminosity = std::min(kHlsMax, h.luminosity + step);
            break;
        case VK_DOWN:
            if (spectrum)
                h.saturation = std::max(0, h.saturation - step);
            else
                h.luminosity = std::max(0, h.luminosity - step);
            break;
        default:
            return 0;
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, kColorChanged);
        return 0;
    }
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK SpectrumProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return PickerProc(hwnd, msg, wParam, lParam, true);
}

LRESULT CALLBACK BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return PickerProc(hwnd, msg, wParam, lParam, false);
}

} // namespace

void RegisterColorControls()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::pair<const char*, WNDPROC> classes[] = {
        {"OstrelColorSwatches", SwatchesProc}, {"OstrelColorSpectrum", SpectrumProc}, {"OstrelLuminanceBar", BarProc}};
    for (const auto& [name, proc] : classes) {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = proc;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        core::RegisterSystemClass(wc);
    }
}

} // namespace dialogs
