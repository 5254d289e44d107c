// msctls_progress32: the range, the position and the step, and the bar in
// blocks or smooth, horizontal or vertical, in the classic look (a thin
// sunken edge around the bar).
#include "controls/ControlWindow.h"
#include "controls/Registration.h"
#include "win/Draw.h"
#include "win/Paint.h"
#include "win/Progress.h"
#include "win/SysColors.h"
#include "win/Timer.h"

#include <algorithm>

namespace controls {

namespace {

constexpr UINT_PTR kMarqueeTimer = 1;

class Progress : public ControlWindow {
public:
    explicit Progress(HWND hwnd) : ControlWindow(hwnd) {}

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case PBM_SETRANGE: {
            LRESULT old = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
            setRange(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG(static_cast<WORD>(m_low), static_cast<WORD>(m_high));
            setRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return old;
        }
        case PBM_GETRANGE:
            if (auto* r = reinterpret_cast<PBRANGE*>(lParam)) {
                r->iLow = m_low;
                r->iHigh = m_high;
            }
            return wParam ? m_low : m_high;
        case PBM_SETPOS: return setPos(static_cast<int>(wParam));
        case PBM_DELTAPOS: return setPos(m_pos + static_cast<int>(wParam));
        case PBM_GETPOS: return m_pos;
        case PBM_SETSTEP: {
            int old = m_step;
            m_step = static_cast<int>(wParam);
            return old;
        }
        case PBM_STEPIT: return stepIt();
        case PBM_SETBARCOLOR: return swapColor(m_bar, static_cast<COLORREF>(lParam));
        case PBM_SETBKCOLOR: return swapColor(m_back, static_cast<COLORREF>(lParam));
        case PBM_SETMARQUEE:
            if (wParam)
                SetTimer(hwnd(), kMarqueeTimer, lParam ? static_cast<UINT>(lParam) : 30, nullptr);
            else
                KillTimer(hwnd(), kMarqueeTimer);
            m_marquee = wParam != 0;
            return repaint(TRUE);
        case WM_TIMER:
            if (wParam == kMarqueeTimer) {
                m_marqueeAt += 3;
                repaint();
            }
            return 0;
        case WM_GETDLGCODE: return 0;
        case WM_SIZE: return repaint();
        case WM_ENABLE: return repaint();
        case WM_DESTROY: KillTimer(hwnd(), kMarqueeTimer); return 0;
        default: return defaultHandling(message, wParam, lParam);
        }
    }

    void paint(HDC hdc) override;

private:
    void setRange(int low, int high)
    {
        m_low = low;
        // An empty or reversed range still has one step, so that drawing
        // never divides by nothing.
        m_high = std::max(high, low);
        m_pos = std::clamp(m_pos, m_low, m_high);
        repaint();
    }

    int setPos(int pos)
    {
        int old = m_pos;
        m_pos = std::clamp(pos, m_low, m_high);
        if (m_pos != old)
            repaint();
        return old;
    }

    int stepIt()
    {
        int old = m_pos;
        long long next = static_cast<long long>(m_pos) + m_step;
        const long long span = static_cast<long long>(m_high) - m_low;
        if (span > 0 && (next > m_high || next < m_low)) {
            // Wrap into the range, keeping what went past the end.
            long long off = (next - m_low) % span;
            if (off < 0)
                off += span;
            next = m_low + off;
        }
        m_pos = static_cast<int>(std::clamp<long long>(next, m_low, m_high));
        repaint();
        return old;
    }

    LRESULT swapColor(COLORREF& slot, COLORREF color)
    {
        COLORREF old = slot;
        slot = color;
        repaint();
        return static_cast<LRESULT>(old);
    }

    COLORREF barColor() const { return m_bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_bar; }
    COLORREF backColor() const { return m_back == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : m_back; }

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_back = CLR_DEFAULT;
    bool m_marquee = false;
    int m_marqueeAt = 0;
};

void Fill(HDC hdc, const RECT& r, COLORREF color)
{
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void Progress::paint(HDC hdc)
{
    RECT client = clientRect();
    Fill(hdc, client, backColor());
    RECT edge = client;
    DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    RECT inner = client;
    InflateRect(&inner, -2, -2);
    const bool vertical = (style() & PBS_VERTICAL) != 0;
    const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
    const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
    if (length <= 0 || thickness <= 0)
        return;
    const COLORREF bar = barColor();

    if (m_marquee) {
        // A short run of blocks travelling along the bar.
        const int run = std::max(8, length / 5);
        const int start = (m_marqueeAt % (length + run)) - run;
        int a = std::max(0, start), b = std::min(length, start + run);
        RECT r = vertical ? RECT{inner.left, inner.bottom - b, inner.right, inner.bottom - a}
                          : RECT{inner.left + a, inner.top, inner.left + b, inner.bottom};
        Fill(hdc, r, bar);
        return;
    }

    const long long span = static_cast<long long>(m_high) - m_low;
    const int filled = span > 0 ? static_cast<int>((static_cast<long long>(m_pos - m_low) * length) / span) : 0;
    if (style() & PBS_SMOOTH) {
        RECT r = vertical ? RECT{inner.left, inner.bottom - filled, inner.right, inner.bottom}
                          : RECT{inner.left, inner.top, inner.left + filled, inner.bottom};
        Fill(hdc, r, bar);
        return;
    }
    // Blocks two thirds as long as the bar is thick, two pixels apart; the
    // block the position reaches into is drawn whole.
    const int block = std::max(2, thickness * 2 / 3);
    const int gap = 2;
    for (int at = 0; at < filled; at += block + gap) {
        int end = std::min(length, at + block);
        RECT r = vertical ? RECT{inner.left, inner.bottom - end, inner.right, inner.bottom - at}
                          : RECT{inner.left + at, inner.top, inner.left + end, inner.bottom};
        Fill(hdc, r, bar);
    }
}

} // namespace

WNDPROC ProgressProc()
{
    return ControlProc<Progress>;
}

} // namespace controls
