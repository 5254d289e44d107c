// SysAnimate32: opening a clip from a resource or a file, playing a run of
// its frames on the UI clock with repeats, and drawing the frame shown,
// centred or not, with its background left out when transparent.
#include "controls/ControlWindow.h"
#include "controls/Registration.h"
#include "controls/animate/AviClip.h"
#include "base/Resources.h"
#include "win/Animate.h"
#include "win/Bitmap.h"
#include "win/Paint.h"
#include "win/Timer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

namespace controls {

namespace {

constexpr UINT_PTR kFrameTimer = 1;

class Animate : public ControlWindow {
public:
    explicit Animate(HWND hwnd) : ControlWindow(hwnd) {}

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_CREATE: {
            // A dialog template may name the clip in the control's text.
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            if (cs->lpszName && cs->lpszName[0])
                open(cs->hInstance, cs->lpszName);
            return 0;
        }
        case ACM_OPEN: return open(reinterpret_cast<HINSTANCE>(wParam), reinterpret_cast<LPCSTR>(lParam));
        case ACM_PLAY: return play(static_cast<int>(wParam), LOWORD(lParam), HIWORD(lParam));
        case ACM_STOP: stop(); return TRUE;
        case ACM_ISPLAYING: return m_playing;
        case WM_TIMER:
            if (wParam == kFrameTimer)
                nextFrame();
            return 0;
        case WM_SIZE: return repaint();
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_DESTROY: KillTimer(hwnd(), kFrameTimer); return 0;
        default: return defaultHandling(message, wParam, lParam);
        }
    }

    void paint(HDC hdc) override;

private:
    BOOL open(HINSTANCE module, LPCSTR name);
    BOOL play(int repeats, WORD from, WORD to);
    void stop();
    void nextFrame();

    std::unique_ptr<AviClip> m_clip;
    int m_frame = 0;
    int m_from = 0;
    int m_to = 0;
    int m_repeats = 0;  // still to play after this pass; -1 for ever
    bool m_playing = false;
};

BOOL Animate::open(HINSTANCE module, LPCSTR name)
{
    stop();
    m_clip.reset();
    m_frame = 0;
    if (!name) {
        repaint();
        return TRUE;
    }
    auto clip = std::make_unique<AviClip>();
    bool ok = false;
    if (HRSRC res = FindResource(module, name, "AVI")) {
        HGLOBAL data = LoadResource(module, res);
        ok = clip->read(static_cast<const uint8_t*>(LockResource(data)), SizeofResource(module, res));
    } else if (!IS_INTRESOURCE(name)) {
        std::ifstream in(name, std::ios::binary);
        if (in) {
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ok = clip->read(bytes.data(), bytes.size());
        }
    }
    if (!ok) {
        repaint();
        return FALSE;
    }
    m_clip = std::move(clip);
    if (!(style() & ACS_CENTER))
        SetWindowPos(hwnd(), nullptr, 0, 0, m_clip->width(), m_clip->height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    repaint();
    if (style() & ACS_AUTOPLAY)
        play(-1, 0, 0xFFFF);
    return TRUE;
}

BOOL Animate::play(int repeats, WORD from, WORD to)
{
    if (!m_clip || repeats == 0)
        return FALSE;
    const int last = m_clip->frameCount() - 1;
    const int a = std::min<int>(from, last);
    const int b = to == 0xFFFF ? last : std::min<int>(to, last);
    if (a > b)
        return FALSE;
    const bool wasPlaying = m_playing;
    m_from = a;
    m_to = b;
    m_frame = a;
    m_repeats = repeats < 0 ? -1 : repeats - 1;
    repaint();
    UpdateWindow(hwnd());
    // A single frame is a seek: it shows and nothing plays.
    if (a == b && repeats == 1) {
        if (wasPlaying)
            stop();
        return TRUE;
    }
    m_playing = true;
    SetTimer(hwnd(), kFrameTimer, m_clip->msPerFrame(), nullptr);
    if (!wasPlaying)
        notify(ACN_START);
    return TRUE;
}

void Animate::stop()
{
    KillTimer(hwnd(), kFrameTimer);
    if (!m_playing)
        return;
    m_playing = false;
    notify(ACN_STOP);
}

void Animate::nextFrame()
{
    if (!m_playing || !m_clip)
        return;
    if (m_frame < m_to) {
        ++m_frame;
    } else if (m_repeats != 0) {
        if (m_repeats > 0)
            --m_repeats;
        m_frame = m_from;
    } else {
        stop();
        return;
    }
    repaint();
}

void Animate::paint(HDC hdc)
{
    RECT client = clientRect();
    HBRUSH back = ctlColor(hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, back);
    if (!m_clip)
        return;
    const int w = m_clip->width(), h = m_clip->height();
    int x = 0, y = 0;
    if (style() & ACS_CENTER) {
        x = (client.right - w) / 2;
        y = (client.bottom - h) / 2;
    }
    const std::vector<uint32_t>& pixels = m_clip->frame(m_frame);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    if (!(style() & ACS_TRANSPARENT)) {
        SetDIBitsToDevice(hdc, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                          pixels.data(), &bi, DIB_RGB_COLORS);
        return;
    }
    // The first frame's top-left colour is the clip's background.
    const uint32_t key = m_clip->frame(0)[0];
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    SetDIBitsToDevice(mem, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0, static_cast<UINT>(h),
                      pixels.data(), &bi, DIB_RGB_COLORS);
    const COLORREF keyColor = RGB((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);
    TransparentBlt(hdc, x, y, w, h, mem, 0, 0, w, h, keyColor);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

} // namespace

WNDPROC AnimateProc()
{
    return ControlProc<Animate>;
}

} // namespace controls
