// Monitors: MonitorFromPoint/Rect/Window, GetMonitorInfo, EnumDisplayMonitors.
#include "metrics/Monitors.h"

#include "base/Geometry.h"
#include "core/Window.h"
#include "gdi/Surface.h"
#include "win/Gdi.h"
#include "win/Metrics.h"
#include "win/Window.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <mutex>

namespace metrics {

namespace {

struct MonitorState {
    std::mutex lock;
    std::vector<display::Monitor> overrides;
    bool workOverride = false;
    RECT work{};
};

MonitorState& State()
{
    static auto* s = new MonitorState;
    return *s;
}

display::Monitor Fallback()
{
    display::Monitor m;
    m.rect = RECT{0, 0, 1280, 1024};
    m.work = m.rect;
    m.primary = true;
    return m;
}

} // namespace

std::vector<display::Monitor> Monitors()
{
    std::vector<display::Monitor> list;
    {
        MonitorState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        list = s.overrides;
    }
    if (list.empty())
        list = display::Current().monitors();
    if (list.empty())
        list.push_back(Fallback());
    // The primary monitor first; exactly one is primary.
    auto primary = std::find_if(list.begin(), list.end(), [](const display::Monitor& m) { return m.primary; });
    if (primary == list.end())
        list.front().primary = true;
    else
        std::rotate(list.begin(), primary, primary + 1);
    for (size_t i = 1; i < list.size(); ++i)
        list[i].primary = false;
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.workOverride)
        list.front().work = s.work;
    return list;
}

void SetMonitors(const std::vector<display::Monitor>& monitors)
{
    {
        MonitorState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        s.overrides = monitors;
        s.workOverride = false;
    }
    core::UpdateDesktopRect();
}

void SetPrimaryWorkArea(const RECT* work)
{
    MonitorState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.workOverride = work != nullptr;
    if (work)
        s.work = *work;
}

RECT PrimaryMonitorRect()
{
    return Monitors().front().rect;
}

RECT PrimaryWorkArea()
{
    return Monitors().front().work;
}

int PrimaryBitsPerPixel()
{
    return Monitors().front().bitsPerPixel;
}

RECT VirtualScreenRect()
{
    auto list = Monitors();
    RECT r = list.front().rect;
    for (auto& m : list)
        UnionRect(&r, &r, &m.rect);
    return r;
}

namespace {

long long Distance(const RECT& a, const RECT& b)
{
    long long dx = std::max<long long>({0, static_cast<long long>(a.left) - b.right, static_cast<long long>(b.left) - a.right});
    long long dy = std::max<long long>({0, static_cast<long long>(a.top) - b.bottom, static_cast<long long>(b.top) - a.bottom});
    return dx * dx + dy * dy;
}

long long Overlap(const RECT& a, const RECT& b)
{
    RECT i;
    if (!IntersectRect(&i, &a, &b))
        return 0;
    return static_cast<long long>(i.right - i.left) * (i.bottom - i.top);
}

// Monitor handles are their index plus a base, so that null never is one.
HMONITOR HandleOf(size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(0x4D00 + index));
}

bool IndexOf(HMONITOR h, size_t count, size_t* index)
{
    auto v = reinterpret_cast<uintptr_t>(h);
    if (v < 0x4D00 || v - 0x4D00 >= count)
        return false;
    *index = v - 0x4D00;
    return true;
}

HMONITOR FromRect(const RECT& r, DWORD flags)
{
    auto list = Monitors();
    long long best = 0;
    size_t bestIndex = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        long long o = Overlap(r, list[i].rect);
        if (o > best) {
            best = o;
            bestIndex = i;
        }
    }
    if (best > 0)
        return HandleOf(bestIndex);
    if (flags == MONITOR_DEFAULTTONULL)
        return nullptr;
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return HandleOf(0);
    long long nearest = LLONG_MAX;
    for (size_t i = 0; i < list.size(); ++i) {
        long long d = Distance(r, list[i].rect);
        if (d < nearest) {
            nearest = d;
            bestIndex = i;
        }
    }
    return HandleOf(bestIndex);
}

} // namespace

RECT WorkAreaFor(const RECT& rect)
{
    auto list = Monitors();
    size_t index = 0;
    IndexOf(FromRect(rect, MONITOR_DEFAULTTONEAREST), list.size(), &index);
    return list[index].work;
}

} // namespace metrics

HMONITOR MonitorFromPoint(POINT pt, DWORD dwFlags)
{
    RECT r{pt.x, pt.y, pt.x + 1, pt.y + 1};
    return metrics::FromRect(r, dwFlags);
}

HMONITOR MonitorFromRect(LPCRECT lprc, DWORD dwFlags)
{
    if (!lprc)
        return nullptr;
    RECT r = *lprc;
    if (r.right <= r.left)
        r.right = r.left + 1;
    if (r.bottom <= r.top)
        r.bottom = r.top + 1;
    return metrics::FromRect(r, dwFlags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD dwFlags)
{
    core::Window* w = core::FromHandle(hwnd, false);
    if (!w)
        return dwFlags == MONITOR_DEFAULTTONULL ? nullptr : metrics::HandleOf(0);
    RECT r = core::ScreenWindowRect(w);
    if (w->iconic() && w->isTopLevel())
        r = w->normalRect;  // a minimized window still belongs where it was
    return MonitorFromRect(&r, dwFlags);
}

BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpmi)
{
    auto list = metrics::Monitors();
    size_t index = 0;
    if (!lpmi || !metrics::IndexOf(hMonitor, list.size(), &index)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (lpmi->cbSize != sizeof(MONITORINFO) && lpmi->cbSize != sizeof(MONITORINFOEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    lpmi->rcMonitor = list[index].rect;
    lpmi->rcWork = list[index].work;
    lpmi->dwFlags = list[index].primary ? MONITORINFOF_PRIMARY : 0;
    if (lpmi->cbSize == sizeof(MONITORINFOEX))
        std::snprintf(static_cast<MONITORINFOEX*>(lpmi)->szDevice, CCHDEVICENAME, "\\\\.\\DISPLAY%zu", index + 1);
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT lprcClip, MONITORENUMPROC lpfnEnum, LPARAM dwData)
{
    if (!lpfnEnum)
        return FALSE;
    auto list = metrics::Monitors();
    // With a DC the rectangles are in its coordinates, clipped to what it shows.
    POINT offset{0, 0};
    RECT dcClip{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    if (hdc) {
        if (HWND hwnd = gdi::DCWindow(hdc)) {
            if (core::Window* w = core::FromHandle(hwnd, false)) {
                if (core::Window* top = core::TopLevelOf(w)) {
                    POINT o = core::WindowOrigin(top);
                    QPoint d = gdi::DCOrigin(hdc);
                    offset = POINT{o.x + d.x(), o.y + d.y()};
                }
            }
        }
        RECT box;
        if (GetClipBox(hdc, &box) != ERROR)
            dcClip = box;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        RECT r = list[i].rect;
        OffsetRect(&r, -offset.x, -offset.y);
        if (hdc && !IntersectRect(&r, &r, &dcClip))
            continue;
        if (lprcClip && !IntersectRect(&r, &r, lprcClip))
            continue;
        if (!lpfnEnum(metrics::HandleOf(i), hdc, &r, dwData))
            return FALSE;
    }
    return TRUE;
}
