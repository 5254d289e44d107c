// msctls_updown32: the range and position, the buddy window (placed, kept
// in step and listened to for the arrow keys), the arrows pressed and held
// with their repeat and acceleration on the UI clock, and the classic look
// of two scroll arrows.
#include "controls/ControlWindow.h"
#include "controls/Registration.h"
#include "controls/Utf8.h"
#include "base/Locale.h"
#include "win/Draw.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/SysColors.h"
#include "win/Timer.h"
#include "win/UpDown.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace controls {

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstDelay = 500;
constexpr UINT kRepeatDelay = 100;
constexpr UINT kFastDelay = 50;

// Where the buddy's procedure and its up-down control are kept while the
// buddy is subclassed for the arrow keys.
constexpr const char* kBuddyOwner = "OstrelUpDown";
constexpr const char* kBuddyProc = "OstrelUpDownProc";

// Private: an arrow key in the buddy (wParam +1 up, -1 down; lParam 1 for
// the key's release).
constexpr UINT kBuddyKey = WM_USER + 200;

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto old = reinterpret_cast<WNDPROC>(GetProp(hwnd, kBuddyProc));
    auto owner = reinterpret_cast<HWND>(GetProp(hwnd, kBuddyOwner));
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_UP || wParam == VK_DOWN) && owner &&
        IsWindow(owner)) {
        SendMessage(owner, kBuddyKey, wParam == VK_UP ? 1 : static_cast<WPARAM>(-1), message == WM_KEYUP);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveProp(hwnd, kBuddyOwner);
        RemoveProp(hwnd, kBuddyProc);
        if (old)
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    }
    return old ? CallWindowProc(old, hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

class UpDown : public ControlWindow {
public:
    explicit UpDown(HWND hwnd) : ControlWindow(hwnd) {}
    ~UpDown() override { releaseBuddy(); }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    enum Part { None = 0, Up = 1, Down = -1 };

    bool horizontal() const { return (style() & UDS_HORZ) != 0; }
    // Which arrow the point is over.
    Part partAt(POINT pt) const;
    RECT partRect(Part part) const;

    // The step of one arrow press: +1 towards the upper end.
    int directionSign() const { return m_upper >= m_lower ? 1 : -1; }
    void step(Part part, int amount);
    void press(Part part);
    void endPress();
    void onTimer();
    int currentIncrement() const;

    // The buddy.
    HWND setBuddy(HWND buddy);
    void releaseBuddy();
    void placeBesideBuddy();
    void writeBuddy();
    // The number the buddy shows, if it is one.
    bool readBuddy(int& value) const;
    int clampOrWrap(long long pos) const;
    int rangeMin() const { return std::min(m_lower, m_upper); }
    int rangeMax() const { return std::max(m_lower, m_upper); }
    // Takes the buddy's number as the position; answers false when it is
    // not a number in the range.
    bool syncFromBuddy();

    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    int m_base = 10;
    HWND m_buddy = nullptr;
    bool m_subclassed = false;
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    Part m_pressed = None;  // the arrow held by the mouse or a key
    bool m_byKey = false;
    bool m_over = false;    // the mouse is still over the pressed arrow
    DWORD m_held = 0;       // ms the arrow has been held
    UINT m_interval = 0;
};

LRESULT UpDown::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (style() & UDS_AUTOBUDDY)
            setBuddy(GetWindow(hwnd(), GW_HWNDPREV));
        return 0;
    case UDM_SETRANGE:
        m_upper = static_cast<short>(LOWORD(lParam));
        m_lower = static_cast<short>(HIWORD(lParam));
        m_pos = std::clamp(m_pos, rangeMin(), rangeMax());
        return 0;
    case UDM_SETRANGE32:
        m_lower = static_cast<int>(wParam);
        m_upper = static_cast<int>(lParam);
        m_pos = std::clamp(m_pos, rangeMin(), rangeMax());
        return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(m_upper), static_cast<WORD>(m_lower));
    case UDM_GETRANGE32:
        if (auto* p = reinterpret_cast<int*>(wParam))
            *p = m_lower;
        if (auto* p = reinterpret_cast<int*>(lParam))
            *p = m_upper;
        return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
        int old = m_pos;
        int want = message == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
        m_pos = std::clamp(want, rangeMin(), rangeMax());
        writeBuddy();
        return old;
    }
    case UDM_GETPOS: {
        bool ok = syncFromBuddy();
        return MAKELONG(static_cast<WORD>(m_pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
        bool ok = syncFromBuddy();
        if (auto* err = reinterpret_cast<BOOL*>(lParam))
            *err = ok ? FALSE : TRUE;
        return m_pos;
    }
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(setBuddy(reinterpret_cast<HWND>(wParam)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(m_buddy);
    case UDM_SETACCEL: {
        auto* a = reinterpret_cast<const UDACCEL*>(lParam);
        if (!a || wParam == 0)
            return FALSE;
        m_accel.assign(a, a + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* a = reinterpret_cast<UDACCEL*>(lParam);
        if (a)
            std::copy_n(m_accel.begin(), std::min<size_t>(wParam, m_accel.size()), a);
        return static_cast<LRESULT>(m_accel.size());
    }
    case UDM_SETBASE: {
        if (wParam != 10 && wParam != 16)
            return 0;
        int old = m_base;
        m_base = static_cast<int>(wParam);
        writeBuddy();
        return old;
    }
    case UDM_GETBASE: return m_base;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (!enabled())
            return 0;
        Part part = partAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (part == None)
            return 0;
        SetCapture(hwnd());
        m_byKey = false;
        press(part);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_pressed != None && !m_byKey) {
            bool over = partAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == m_pressed;
            if (over != m_over) {
                m_over = over;
                repaint();
            }
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_pressed != None && !m_byKey)
            endPress();
        return 0;
    case WM_CAPTURECHANGED:
        if (m_pressed != None && !m_byKey && reinterpret_cast<HWND>(lParam) != hwnd())
            endPress();
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer)
            onTimer();
        return 0;
    case WM_GETDLGCODE: return (style() & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        if ((style() & UDS_ARROWKEYS) && (wParam == VK_UP || wParam == VK_DOWN))
            return handle(kBuddyKey, wParam == VK_UP ? 1 : static_cast<WPARAM>(-1), message == WM_KEYUP);
        return defaultHandling(message, wParam, lParam);
    case kBuddyKey: {
        Part part = static_cast<int>(wParam) > 0 ? Up : Down;
        if (lParam) {
            if (m_pressed != None && m_byKey)
                endPress();
            return 0;
        }
        if (m_pressed == None) {
            m_byKey = true;
            press(part);
        } else if (m_byKey) {
            // The key's own auto-repeat: each repeat is a step.
            step(part, currentIncrement());
        }
        return 0;
    }
    case WM_ENABLE: return repaint();
    case WM_SIZE: return repaint();
    case WM_DESTROY:
        KillTimer(hwnd(), kRepeatTimer);
        releaseBuddy();
        return 0;
    default: return defaultHandling(message, wParam, lParam);
    }
}

UpDown::Part UpDown::partAt(POINT pt) const
{
    RECT up = partRect(Up), down = partRect(Down);
    if (PtInRect(&up, pt))
        return Up;
    if (PtInRect(&down, pt))
        return Down;
    return None;
}

RECT UpDown::partRect(Part part) const
{
    RECT r = clientRect();
    if (horizontal()) {
        // Left is "down", right is "up", as a horizontal scroll bar.
        int mid = (r.left + r.right) / 2;
        return part == Up ? RECT{mid, r.top, r.right, r.bottom} : RECT{r.left, r.top, mid, r.bottom};
    }
    int mid = (r.top + r.bottom) / 2;
    return part == Up ? RECT{r.left, r.top, r.right, mid} : RECT{r.left, mid, r.right, r.bottom};
}

int UpDown::currentIncrement() const
{
    UINT inc = 1;
    for (const UDACCEL& a : m_accel)
        if (m_held >= a.nSec * 1000)
            inc = a.nInc;
    return static_cast<int>(inc);
}

int UpDown::clampOrWrap(long long pos) const
{
    const int lo = rangeMin(), hi = rangeMax();
    if (pos >= lo && pos <= hi)
        return static_cast<int>(pos);
    if (style() & UDS_WRAP)
        return pos > hi ? lo : hi;
    return static_cast<int>(std::clamp<long long>(pos, lo, hi));
}

void UpDown::step(Part part, int amount)
{
    if (m_buddy && (style() & UDS_SETBUDDYINT))
        syncFromBuddy();
    NMUPDOWN nm{};
    nm.iPos = m_pos;
    nm.iDelta = static_cast<int>(part) * amount * directionSign();
    if (SendNotifyToParent(hwnd(), UDN_DELTAPOS, &nm.hdr) || !alive())
        return;
    int next = clampOrWrap(static_cast<long long>(m_pos) + nm.iDelta);
    if (next == m_pos)
        return;
    m_pos = next;
    writeBuddy();
    if (HWND parent = GetParent(hwnd()))
        SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, m_pos & 0xFFFF),
                    reinterpret_cast<LPARAM>(hwnd()));
}

void UpDown::press(Part part)
{
    m_pressed = part;
    m_over = true;
    m_held = 0;
    repaint();
    step(part, currentIncrement());
    if (!alive() || m_pressed == None)
        return;
    m_interval = kFirstDelay;
    SetTimer(hwnd(), kRepeatTimer, m_interval, nullptr);
}

void UpDown::onTimer()
{
    if (m_pressed == None) {
        KillTimer(hwnd(), kRepeatTimer);
        return;
    }
    m_held += m_interval;
    // Paused while the mouse is off the arrow it pressed.
    if (m_over)
        step(m_pressed, currentIncrement());
    if (!alive() || m_pressed == None)
        return;
    UINT next = m_held >= kFirstDelay + 500 ? kFastDelay : kRepeatDelay;
    if (next != m_interval) {
        m_interval = next;
        SetTimer(hwnd(), kRepeatTimer, m_interval, nullptr);
    }
}

void UpDown::endPress()
{
    KillTimer(hwnd(), kRepeatTimer);
    m_pressed = None;
    m_byKey = false;
    if (GetCapture() == hwnd())
        ReleaseCapture();
    repaint();
    if (HWND parent = GetParent(hwnd()))
        SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, m_pos & 0xFFFF),
                    reinterpret_cast<LPARAM>(hwnd()));
}

// -- the buddy ------------------------------------------------------------------------
HWND UpDown::setBuddy(HWND buddy)
{
    HWND old = m_buddy;
    releaseBuddy();
    m_buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
    if (!m_buddy)
        return old;
    if ((style() & UDS_ARROWKEYS) && !GetProp(m_buddy, kBuddyProc)) {
        auto prev = reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_buddy, GWLP_WNDPROC));
        SetProp(m_buddy, kBuddyProc, reinterpret_cast<HANDLE>(prev));
        SetProp(m_buddy, kBuddyOwner, reinterpret_cast<HANDLE>(hwnd()));
        SetWindowLongPtr(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
        m_subclassed = true;
    }
    placeBesideBuddy();
    if (style() & UDS_SETBUDDYINT) {
        // A buddy that already shows a number starts the position there.
        int value;
        if (readBuddy(value) && value >= rangeMin() && value <= rangeMax())
            m_pos = value;
        writeBuddy();
    }
    return old;
}

void UpDown::releaseBuddy()
{
    if (m_buddy && m_subclassed && IsWindow(m_buddy) &&
        reinterpret_cast<HWND>(GetProp(m_buddy, kBuddyOwner)) == hwnd()) {
        auto prev = reinterpret_cast<WNDPROC>(GetProp(m_buddy, kBuddyProc));
        // Only undone while ours is still the buddy's procedure: a later
        // subclass keeps calling through us, and we then only stop acting.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_buddy, GWLP_WNDPROC)) == &BuddyProc && prev) {
            SetWindowLongPtr(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(prev));
            RemoveProp(m_buddy, kBuddyProc);
        }
        RemoveProp(m_buddy, kBuddyOwner);
    }
    m_subclassed = false;
    m_buddy = nullptr;
}

void UpDown::placeBesideBuddy()
{
    const DWORD s = style();
    if (!(s & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !m_buddy)
        return;
    HWND parent = GetParent(hwnd());
    RECT b;
    GetWindowRect(m_buddy, &b);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
    RECT me;
    GetWindowRect(hwnd(), &me);
    int width = me.right - me.left;
    if (width <= 0)
        width = GetSystemMetrics(SM_CXVSCROLL);
    width = std::min(width, std::max(0, static_cast<int>(b.right - b.left)));
    const int height = b.bottom - b.top;
    if (s & UDS_ALIGNRIGHT) {
        SetWindowPos(m_buddy, nullptr, b.left, b.top, b.right - b.left - width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(hwnd(), nullptr, b.right - width, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        SetWindowPos(m_buddy, nullptr, b.left + width, b.top, b.right - b.left - width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowPos(hwnd(), nullptr, b.left, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

std::string ThousandsSeparator()
{
    char sep[8] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, sizeof sep) <= 1)
        return ",";
    return sep;
}

void UpDown::writeBuddy()
{
    if (!m_buddy || !(style() & UDS_SETBUDDYINT))
        return;
    std::string text;
    if (m_base == 16) {
        char buf[16];
        snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(m_pos));
        text = buf;
    } else {
        std::string digits = std::to_string(std::llabs(static_cast<long long>(m_pos)));
        if (!(style() & UDS_NOTHOUSANDS)) {
            const std::string sep = ThousandsSeparator();
            for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
                digits.insert(static_cast<size_t>(at), sep);
        }
        text = (m_pos < 0 ? "-" : "") + digits;
    }
    SetWindowText(m_buddy, text.c_str());
}

bool UpDown::readBuddy(int& value) const
{
    if (!m_buddy)
        return false;
    char buf[64] = {};
    GetWindowText(m_buddy, buf, sizeof buf);
    std::string text;
    const std::string sep = ThousandsSeparator();
    std::string raw = buf;
    // The separators the control itself writes are no part of the number.
    for (size_t i = 0; i < raw.size();) {
        if (!sep.empty() && raw.compare(i, sep.size(), sep) == 0 && m_base == 10) {
            i += sep.size();
            continue;
        }
        if (raw[i] != ' ')
            text += raw[i];
        ++i;
    }
    if (text.empty())
        return false;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, m_base == 16 ? 16 : 10);
    if (!end || *end != '\0' || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool UpDown::syncFromBuddy()
{
    if (!m_buddy || !(style() & UDS_SETBUDDYINT))
        return true;
    int value;
    if (!readBuddy(value) || value < rangeMin() || value > rangeMax())
        return false;
    m_pos = value;
    return true;
}

// -- the look ------------------------------------------------------------------------------
void UpDown::paint(HDC hdc)
{
    const bool disabled = !enabled();
    for (Part part : {Up, Down}) {
        RECT r = partRect(part);
        UINT kind = horizontal() ? (part == Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                 : (part == Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        if (disabled)
            kind |= DFCS_INACTIVE;
        if (m_pressed == part && m_over)
            kind |= DFCS_PUSHED;
        DrawFrameControl(hdc, &r, DFC_SCROLL, kind);
    }
}

} // namespace

WNDPROC UpDownProc()
{
    return ControlProc<UpDown>;
}

} // namespace controls

HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos)
{
    HWND h = CreateWindowEx(0, UPDOWN_CLASS, "", dwStyle, x, y, cx, cy, hParent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), hInst, nullptr);
    if (!h)
        return nullptr;
    SendMessage(h, UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(nUpper), static_cast<WORD>(nLower)));
    if (hBuddy)
        SendMessage(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy), 0);
    SendMessage(h, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(nPos), 0));
    return h;
}
