// tooltips_class32: the tools, the mouse they see (relayed or through the
// subclassed tool windows), the delays on the UI clock, placement on the
// monitor's work area, and the classic look (info colours, a thin frame).
#include "controls/ControlWindow.h"

#include "base/Kernel.h"
#include "base/StringTable.h"
#include "core/WindowClass.h"
#include "win/ImageList.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Resources.h"
#include "win/SysColors.h"
#include "win/Text.h"
#include "win/Timer.h"
#include "win/ToolTip.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace controls {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadding = 2;  // text to frame, besides TTM_SETMARGIN

class ToolTip;

// The windows whose mouse a tool tip watches itself (TTF_SUBCLASS): the
// procedure they had, and the tips that watch them.
struct Watched {
    WNDPROC previous = nullptr;
    std::vector<HWND> tips;
};
std::map<HWND, Watched>& WatchedWindows()
{
    static std::map<HWND, Watched> map;
    return map;
}
LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

class ToolTip : public ControlWindow {
public:
    explicit ToolTip(HWND hwnd) : ControlWindow(hwnd)
    {
        m_delays[TTDT_INITIAL] = static_cast<int>(GetDoubleClickTime());
        m_delays[TTDT_RESHOW] = m_delays[TTDT_INITIAL] / 5;
        m_delays[TTDT_AUTOPOP] = m_delays[TTDT_INITIAL] * 10;
    }
    ~ToolTip() override
    {
        // Emptied first, so that no tool keeps a watched window's watch.
        std::vector<Tool> tools;
        tools.swap(m_tools);
        for (const Tool& t : tools)
            if (t.flags & TTF_SUBCLASS)
                unwatch(t);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    struct Tool {
        UINT flags = 0;
        HWND hwnd = nullptr;
        UINT_PTR id = 0;
        RECT rect{};
        HINSTANCE hinst = nullptr;
        std::string text;
        bool callback = false;
        UINT_PTR resource = 0;  // a string resource id
        LPARAM param = 0;
    };

    int find(const TOOLINFO* ti) const;
    bool add(const TOOLINFO* ti);
    void remove(int index);
    void fill(const Tool& t, TOOLINFO* ti) const;
    void watch(const Tool& t);
    void unwatch(const Tool& t);
    HWND watchedWindow(const Tool& t) const { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }
    int hitTool(HWND hwnd, POINT pt) const;  // pt client coordinates of hwnd
    void relay(const MSG& msg);
    void mouseAt(int tool);
    // Without TTS_ALWAYSTIP, tips show only while the tool's window is active.
    bool mayShow(const Tool& t) const;
    void show();
    void pop();
    std::string textOf(int index);
    LRESULT notifyTool(const Tool& t, UINT code, NMHDR* record);
    SIZE measure(const std::string& text);
    void place(const Tool& t, SIZE size);

    std::vector<Tool> m_tools;
    int m_current = -1;   // the tool under the mouse
    bool m_shown = false;
    bool m_waiting = false;
    bool m_suppressed = false;  // hidden by a click: nothing until the mouse leaves the tool
    bool m_active = true;
    DWORD m_poppedAt = 0;
    bool m_everPopped = false;
    int m_delays[4] = {};
    int m_maxWidth = -1;
    RECT m_margin{0, 0, 0, 0};
    COLORREF m_bk = CLR_DEFAULT;
    COLORREF m_fg = CLR_DEFAULT;
    std::string m_text;  // the text shown
    int m_tracking = -1;  // the TTF_TRACK tool TTM_TRACKACTIVATE shows
    POINT m_trackAt{0, 0};
};

struct Registrar {
    Registrar()
    {
        WNDCLASSEX wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS | CS_GLOBALCLASS | CS_SAVEBITS;
        wc.lpfnWndProc = ControlProc<ToolTip>;
        wc.cbWndExtra = sizeof(void*);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = TOOLTIPS_CLASS;
        core::RegisterSystemClass(wc);
    }
} registrar;

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& map = WatchedWindows();
    auto it = map.find(hwnd);
    if (it == map.end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    WNDPROC previous = it->second.previous;
    bool mouse = (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_MOUSELEAVE;
    if (mouse) {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        msg.time = static_cast<DWORD>(GetMessageTime());
        GetCursorPos(&msg.pt);
        std::vector<HWND> tips = it->second.tips;
        for (HWND tip : tips)
            if (IsWindow(tip))
                SendMessage(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&tme);
        }
    }
    if (message == WM_NCDESTROY) {
        map.erase(hwnd);
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return CallWindowProc(previous, hwnd, message, wParam, lParam);
}

// -- tools ------------------------------------------------------------------------------------------

int ToolTip::find(const TOOLINFO* ti) const
{
    if (!ti)
        return -1;
    for (size_t i = 0; i < m_tools.size(); ++i)
        if (m_tools[i].hwnd == ti->hwnd && m_tools[i].id == ti->uId)
            return static_cast<int>(i);
    return -1;
}

bool ToolTip::add(const TOOLINFO* ti)
{
    if (!ti || find(ti) >= 0)
        return false;
    Tool t;
    t.flags = ti->uFlags;
    t.hwnd = ti->hwnd;
    t.id = ti->uId;
    t.rect = ti->rect;
    t.hinst = ti->hinst;
    t.param = ti->lParam;
    if (ti->lpszText == LPSTR_TEXTCALLBACK)
        t.callback = true;
    else if (ti->lpszText && IS_INTRESOURCE(ti->lpszText))
        t.resource = reinterpret_cast<UINT_PTR>(ti->lpszText);
    else if (ti->lpszText)
        t.text = ti->lpszText;
    m_tools.push_back(t);
    if (t.flags & TTF_SUBCLASS)
        watch(t);
    return true;
}

void ToolTip::remove(int index)
{
    if (index < 0 || index >= static_cast<int>(m_tools.size()))
        return;
    if (index == m_current) {
        pop();
        m_current = -1;
        m_waiting = false;
        KillTimer(hwnd(), kShowTimer);
    } else if (m_current > index) {
        --m_current;
    }
    if (m_tracking == index)
        m_tracking = -1;
    else if (m_tracking > index)
        --m_tracking;
    Tool t = m_tools[static_cast<size_t>(index)];
    m_tools.erase(m_tools.begin() + index);
    if (t.flags & TTF_SUBCLASS)
        unwatch(t);
}

void ToolTip::fill(const Tool& t, TOOLINFO* ti) const
{
    ti->uFlags = t.flags;
    ti->hwnd = t.hwnd;
    ti->uId = t.id;
    ti->rect = t.rect;
    ti->hinst = t.hinst;
    ti->lParam = t.param;
    if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK && !t.callback) {
        std::strncpy(ti->lpszText, t.text.c_str(), 79);
        ti->lpszText[79] = '\0';
    } else if (t.callback) {
        ti->lpszText = LPSTR_TEXTCALLBACK;
    }
}

void ToolTip::watch(const Tool& t)
{
    HWND w = watchedWindow(t);
    if (!IsWindow(w))
        return;
    auto& map = WatchedWindows();
    auto it = map.find(w);
    if (it == map.end()) {
        Watched watched;
        watched.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProc)));
        it = map.emplace(w, watched).first;
    }
    auto& tips = it->second.tips;
    if (std::find(tips.begin(), tips.end(), hwnd()) == tips.end())
        tips.push_back(hwnd());
}

void ToolTip::unwatch(const Tool& t)
{
    HWND w = watchedWindow(t);
    auto& map = WatchedWindows();
    auto it = map.find(w);
    if (it == map.end())
        return;
    // Another tool of this tip on the same window keeps the watch.
    for (const Tool& other : m_tools)
        if ((other.flags & TTF_SUBCLASS) && watchedWindow(other) == w)
            return;
    auto& tips = it->second.tips;
    tips.erase(std::remove(tips.begin(), tips.end(), hwnd()), tips.end());
    if (tips.empty() && IsWindow(w) &&
        reinterpret_cast<WNDPROC>(GetWindowLongPtr(w, GWLP_WNDPROC)) == &WatchProc) {
        SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
        map.erase(it);
    }
}

int ToolTip::hitTool(HWND w, POINT pt) const
{
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const Tool& t = m_tools[i];
        if (t.flags & TTF_TRACK)
            continue;
        if (t.flags & TTF_IDISHWND) {
            if (reinterpret_cast<HWND>(t.id) == w)
                return static_cast<int>(i);
        } else if (t.hwnd == w && PtInRect(&t.rect, pt)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// -- the mouse and the clock -----------------------------------------------------------------------

void ToolTip::relay(const MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        POINT pt = msg.pt;
        ScreenToClient(msg.hwnd, &pt);
        if (msg.message == WM_MOUSEMOVE)
            pt = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        mouseAt(hitTool(msg.hwnd, pt));
        break;
    }
    case WM_MOUSELEAVE:
        mouseAt(-1);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        KillTimer(hwnd(), kShowTimer);
        m_waiting = false;
        pop();
        m_suppressed = m_current >= 0;
        break;
    default:
        break;
    }
}

void ToolTip::mouseAt(int tool)
{
    if (tool == m_current)
        return;
    bool wasShown = m_shown;
    KillTimer(hwnd(), kShowTimer);
    m_waiting = false;
    if (wasShown)
        pop();  // told to the tool it was showing for
    m_current = tool;
    m_suppressed = false;
    if (tool < 0 || !m_active || !mayShow(m_tools[static_cast<size_t>(tool)]))
        return;
    // Straight from one tip to the next, or soon after one popped: the
    // shorter reshow delay.
    DWORD now = GetTickCount();
    bool soon = wasShown || (m_everPopped && now - m_poppedAt < static_cast<DWORD>(m_delays[TTDT_INITIAL]));
    int delay = soon ? m_delays[TTDT_RESHOW] : m_delays[TTDT_INITIAL];
    m_waiting = true;
    SetTimer(hwnd(), kShowTimer, static_cast<UINT>(std::max(delay, 1)), nullptr);
}

bool ToolTip::mayShow(const Tool& t) const
{
    if (style() & TTS_ALWAYSTIP)
        return true;
    // Only for the active window's tools (or those of the windows it owns).
    HWND active = GetActiveWindow();
    HWND root = GetAncestor(watchedWindow(t), GA_ROOT);
    for (HWND w = root; w; w = GetWindow(w, GW_OWNER))
        if (w == active)
            return true;
    return false;
}

std::string ToolTip::textOf(int index)
{
    Tool t = m_tools[static_cast<size_t>(index)];
    if (t.resource) {
        char buffer[512] = {};
        LoadString(t.hinst, static_cast<UINT>(t.resource), buffer, sizeof buffer);
        return buffer;
    }
    if (!t.callback)
        return t.text;
    NMTTDISPINFO di{};
    di.hinst = nullptr;
    di.uFlags = t.flags;
    di.lParam = t.param;
    notifyTool(t, TTN_GETDISPINFO, &di.hdr);
    if (!alive())
        return {};
    std::string text;
    if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK) {
        if (IS_INTRESOURCE(di.lpszText)) {
            char buffer[512] = {};
            LoadString(di.hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(di.lpszText)), buffer, sizeof buffer);
            text = buffer;
        } else {
            text = di.lpszText;
        }
    } else {
        di.szText[sizeof di.szText - 1] = '\0';
        text = di.szText;
    }
    if ((di.uFlags & TTF_DI_SETITEM) && index < static_cast<int>(m_tools.size())) {
        m_tools[static_cast<size_t>(index)].text = text;
        m_tools[static_cast<size_t>(index)].callback = false;
    }
    return text;
}

LRESULT ToolTip::notifyTool(const Tool& t, UINT code, NMHDR* record)
{
    record->hwndFrom = hwnd();
    record->idFrom = t.id;
    record->code = code;
    HWND target = t.hwnd ? t.hwnd : GetWindow(hwnd(), GW_OWNER);
    return target ? SendMessage(target, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(record)) : 0;
}

SIZE ToolTip::measure(const std::string& text)
{
    HDC hdc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(hdc, font());
    RECT r{0, 0, m_maxWidth > 0 ? m_maxWidth : 10000, 0};
    UINT flags = DT_CALCRECT | DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, flags);
    SelectObject(hdc, old);
    ReleaseDC(hwnd(), hdc);
    return SIZE{r.right + 2 * (kPadding + 1) + m_margin.left + m_margin.right,
                r.bottom + 2 * (kPadding + 1) + m_margin.top + m_margin.bottom};
}

void ToolTip::place(const Tool& t, SIZE size)
{
    POINT at{};
    if (m_tracking >= 0) {
        at = m_trackAt;
    } else if (t.flags & TTF_CENTERTIP) {
        RECT r = t.rect;
        if (t.flags & TTF_IDISHWND)
            GetWindowRect(reinterpret_cast<HWND>(t.id), &r);
        else
            MapWindowPoints(t.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        at = POINT{(r.left + r.right - size.cx) / 2, r.bottom + 2};
    } else {
        GetCursorPos(&at);
        at.y += GetSystemMetrics(SM_CYCURSOR) * 3 / 4;
    }
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    POINT cursor{};
    GetCursorPos(&cursor);
    if (GetMonitorInfo(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &mi)) {
        const RECT& work = mi.rcWork;
        if (at.x + size.cx > work.right)
            at.x = work.right - size.cx;
        if (at.y + size.cy > work.bottom)
            at.y = std::min<LONG>(cursor.y, work.bottom) - size.cy - 2;  // above the cursor instead
        at.x = std::max<LONG>(at.x, work.left);
        at.y = std::max<LONG>(at.y, work.top);
    }
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
}

void ToolTip::show()
{
    int index = m_tracking >= 0 ? m_tracking : m_current;
    if (index < 0 || index >= static_cast<int>(m_tools.size()) || !m_active)
        return;
    std::string text = textOf(index);
    if (!alive() || index >= static_cast<int>(m_tools.size()) || text.empty())
        return;
    m_text = text;
    const Tool& t = m_tools[static_cast<size_t>(index)];
    SIZE size = measure(text);
    NMHDR nm{};
    Tool copy = t;
    place(copy, size);
    if (notifyTool(copy, TTN_SHOW, &nm) && !alive())
        return;
    SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, TRUE);
    m_shown = true;
    if (m_tracking < 0)
        SetTimer(hwnd(), kPopTimer, static_cast<UINT>(std::max(m_delays[TTDT_AUTOPOP], 1)), nullptr);
}

void ToolTip::pop()
{
    KillTimer(hwnd(), kPopTimer);
    if (!m_shown)
        return;
    m_shown = false;
    m_everPopped = true;
    m_poppedAt = GetTickCount();
    ShowWindow(hwnd(), SW_HIDE);
    int index = m_tracking >= 0 ? m_tracking : m_current;
    if (index >= 0 && index < static_cast<int>(m_tools.size())) {
        NMHDR nm{};
        Tool copy = m_tools[static_cast<size_t>(index)];
        notifyTool(copy, TTN_POP, &nm);
    }
}

// -- drawing --------------------------------------------------------------------------------------

void ToolTip::paint(HDC hdc)
{
    RECT c = clientRect();
    COLORREF bk = m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk;
    HBRUSH brush = CreateSolidBrush(bk);
    FillRect(hdc, &c, brush);
    DeleteObject(brush);
    FrameRect(hdc, &c, GetSysColorBrush(COLOR_WINDOWFRAME));
    HGDIOBJ old = SelectObject(hdc, font());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, m_fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_fg);
    RECT text{c.left + kPadding + 1 + m_margin.left, c.top + kPadding + 1 + m_margin.top,
              c.right - kPadding - 1 - m_margin.right, c.bottom - kPadding - 1 - m_margin.bottom};
    DrawText(hdc, m_text.c_str(), static_cast<int>(m_text.size()), &text,
             DT_NOPREFIX | (m_maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(hdc, old);
}

// -- messages -------------------------------------------------------------------------------------

LRESULT ToolTip::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            KillTimer(hwnd(), kShowTimer);
            m_waiting = false;
            if (!m_suppressed)
                show();
        } else if (wParam == kPopTimer) {
            pop();
            m_suppressed = true;  // not again until the mouse leaves the tool
        }
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd(), kShowTimer);
        KillTimer(hwnd(), kPopTimer);
        return 0;

    case TTM_ACTIVATE:
        m_active = wParam != 0;
        if (!m_active) {
            KillTimer(hwnd(), kShowTimer);
            m_waiting = false;
            pop();
        }
        return 0;
    case TTM_SETDELAYTIME: {
        int ms = static_cast<short>(LOWORD(lParam));
        int base = static_cast<int>(GetDoubleClickTime());
        switch (wParam) {
        case TTDT_AUTOMATIC: {
            int initial = ms < 0 ? base : ms;
            m_delays[TTDT_INITIAL] = initial;
            m_delays[TTDT_RESHOW] = initial / 5;
            m_delays[TTDT_AUTOPOP] = initial * 10;
            break;
        }
        case TTDT_INITIAL:
            m_delays[TTDT_INITIAL] = ms < 0 ? base : ms;
            break;
        case TTDT_RESHOW:
            m_delays[TTDT_RESHOW] = ms < 0 ? base / 5 : ms;
            break;
        case TTDT_AUTOPOP:
            m_delays[TTDT_AUTOPOP] = ms < 0 ? base * 10 : ms;
            break;
        default:
            break;
        }
        return 0;
    }
    case TTM_GETDELAYTIME:
        return wParam <= TTDT_INITIAL ? m_delays[wParam == TTDT_AUTOMATIC ? TTDT_AUTOPOP : wParam] : 0;
    case TTM_ADDTOOLA:
        return add(reinterpret_cast<const TOOLINFO*>(lParam));
    case TTM_DELTOOLA:
        remove(find(reinterpret_cast<const TOOLINFO*>(lParam)));
        return 0;
    case TTM_NEWTOOLRECTA: {
        auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        int i = find(ti);
        if (i >= 0)
            m_tools[static_cast<size_t>(i)].rect = ti->rect;
        return 0;
    }
    case TTM_RELAYEVENT:
        if (lParam)
            relay(*reinterpret_cast<const MSG*>(lParam));
        return 0;
    case TTM_GETTOOLINFOA: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        int i = find(ti);
        if (i < 0)
            return FALSE;
        fill(m_tools[static_cast<size_t>(i)], ti);
        return TRUE;
    }
    case TTM_SETTOOLINFOA: {
        auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        int i = find(ti);
        if (i < 0)
            return 0;
        bool wasCurrent = i == m_current;
        Tool old = m_tools[static_cast<size_t>(i)];
        if (old.flags & TTF_SUBCLASS)
            unwatch(old);
        m_tools.erase(m_tools.begin() + i);
        add(ti);
        std::rotate(m_tools.begin() + i, m_tools.end() - 1, m_tools.end());
        if (wasCurrent)
            m_current = i;
        return 0;
    }
    case TTM_HITTESTA: {
        auto* info = reinterpret_cast<TTHITTESTINFO*>(lParam);
        if (!info)
            return FALSE;
        int i = hitTool(info->hwnd, info->pt);
        if (i < 0)
            return FALSE;
        fill(m_tools[static_cast<size_t>(i)], &info->ti);
        return TRUE;
    }
    case TTM_GETTEXTA: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        int i = find(ti);
        if (i < 0 || !ti->lpszText)
            return 0;
        std::string text = textOf(i);
        size_t size = wParam ? static_cast<size_t>(wParam) : 80;
        size_t n = std::min(text.size(), size - 1);
        std::memcpy(ti->lpszText, text.data(), n);
        ti->lpszText[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case TTM_UPDATETIPTEXTA: {
        auto* ti = reinterpret_cast<const TOOLINFO*>(lParam);
        int i = find(ti);
        if (i < 0)
            return 0;
        Tool& t = m_tools[static_cast<size_t>(i)];
        t.callback = ti->lpszText == LPSTR_TEXTCALLBACK;
        t.resource = 0;
        t.text.clear();
        if (!t.callback && ti->lpszText && IS_INTRESOURCE(ti->lpszText)) {
            t.resource = reinterpret_cast<UINT_PTR>(ti->lpszText);
            t.hinst = ti->hinst;
        } else if (!t.callback && ti->lpszText) {
            t.text = ti->lpszText;
        }
        if (m_shown && (i == m_current || i == m_tracking)) {
            m_text = textOf(i);
            if (alive()) {
                SIZE size = measure(m_text);
                SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                InvalidateRect(hwnd(), nullptr, TRUE);
            }
        }
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return static_cast<LRESULT>(m_tools.size());
    case TTM_ENUMTOOLSA: {
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        if (!ti || wParam >= m_tools.size())
            return FALSE;
        fill(m_tools[wParam], ti);
        return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
        int i = m_shown ? (m_tracking >= 0 ? m_tracking : m_current) : -1;
        auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
        if (i < 0)
            return FALSE;
        if (ti)
            fill(m_tools[static_cast<size_t>(i)], ti);
        return TRUE;
    }
    case TTM_WINDOWFROMPOINT:
        return reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam)));
    case TTM_TRACKACTIVATE: {
        int i = find(reinterpret_cast<const TOOLINFO*>(lParam));
        if (wParam && i >= 0) {
            m_tracking = i;
            show();
        } else {
            pop();
            m_tracking = -1;
        }
        return 0;
    }
    case TTM_TRACKPOSITION:
        m_trackAt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (m_shown && m_tracking >= 0)
            SetWindowPos(hwnd(), HWND_TOPMOST, m_trackAt.x, m_trackAt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    case TTM_SETTIPBKCOLOR:
        m_bk = static_cast<COLORREF>(wParam);
        return repaint();
    case TTM_SETTIPTEXTCOLOR:
        m_fg = static_cast<COLORREF>(wParam);
        return repaint();
    case TTM_GETTIPBKCOLOR:
        return static_cast<LRESULT>(m_bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_bk);
    case TTM_GETTIPTEXTCOLOR:
        return static_cast<LRESULT>(m_fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_fg);
    case TTM_SETMAXTIPWIDTH: {
        int old = m_maxWidth;
        m_maxWidth = static_cast<int>(lParam);
        return old;
    }
    case TTM_GETMAXTIPWIDTH:
        return m_maxWidth;
    case TTM_SETMARGIN:
        if (lParam)
            m_margin = *reinterpret_cast<const RECT*>(lParam);
        return 0;
    case TTM_GETMARGIN:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = m_margin;
        return 0;
    case TTM_POP:
        KillTimer(hwnd(), kShowTimer);
        m_waiting = false;
        pop();
        return 0;
    case TTM_POPUP:
        if (m_current >= 0)
            show();
        return 0;
    case TTM_UPDATE:
        return repaint();
    case TTM_GETBUBBLESIZE: {
        int i = find(reinterpret_cast<const TOOLINFO*>(lParam));
        if (i < 0)
            return 0;
        SIZE s = measure(textOf(i));
        return MAKELONG(s.cx, s.cy);
    }
    case TTM_ADJUSTRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return 0;
        int dx = kPadding + 1 + m_margin.left, dy = kPadding + 1 + m_margin.top;
        if (wParam)
            InflateRect(r, dx, dy);
        else
            InflateRect(r, -dx, -dy);
        return TRUE;
    }
    default:
        return defaultHandling(message, wParam, lParam);
    }
}

} // namespace

} // namespace controls
