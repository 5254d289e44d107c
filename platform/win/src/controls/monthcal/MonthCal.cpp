// SysMonthCal32: the messages, the selection, scrolling and the input.
#include "controls/monthcal/MonthCal.h"

#include "controls/Registration.h"
#include "controls/monthcal/Dates.h"
#include "win/Input.h"
#include "win/Menu.h"
#include "win/UpDown.h"
#include "win/Paint.h"
#include "win/SysColors.h"
#include "win/Timer.h"

#include <algorithm>

namespace controls {

using namespace dates;

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollFirstDelay = 500;
constexpr UINT kScrollRepeat = 250;

bool IsDate(UINT code)
{
    return (code & 0x000F0000) == MCHT_CALENDAR && (code & 0xFFFF) == 1;
}

} // namespace

MonthCal::MonthCal(HWND hwnd) : ControlWindow(hwnd)
{
    m_colors[MCSC_BACKGROUND] = CLR_DEFAULT;
    m_colors[MCSC_TEXT] = CLR_DEFAULT;
    m_colors[MCSC_TITLEBK] = CLR_DEFAULT;
    m_colors[MCSC_TITLETEXT] = CLR_DEFAULT;
    m_colors[MCSC_MONTHBK] = CLR_DEFAULT;
    m_colors[MCSC_TRAILINGTEXT] = CLR_DEFAULT;
    m_today = DayNumber(Today());
    m_selStart = m_selEnd = m_anchor = m_today;
    m_first = MonthIndex(Today().wYear, Today().wMonth);
}

MonthCal::~MonthCal()
{
    if (m_bold)
        DeleteObject(m_bold);
}

LRESULT MonthCal::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        if (!(cs->style & WS_CHILD) && cs->lpCreateParams && IsWindow(static_cast<HWND>(cs->lpCreateParams)))
            m_host = static_cast<HWND>(cs->lpCreateParams);
        measure();
        layout();
        requestDayState();
        return 0;
    }
    case WM_SIZE:
        layout();
        return repaint();
    case WM_GETFONT:
        // The font in use, the system's until WM_SETFONT gives another.
        return reinterpret_cast<LRESULT>(font());
    case WM_STYLECHANGED:
        // Week numbers and the today line change the size of a month.
        if (wParam == static_cast<WPARAM>(GWL_STYLE)) {
            measure();
            layout();
            requestDayState();
            repaint();
        }
        return 0;
    case MCM_GETCURSEL:
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            if (style() & MCS_MULTISELECT)
                return FALSE;
            *st = ToSystemTime(m_selStart, &m_time);
            return TRUE;
        }
        return FALSE;
    case MCM_SETCURSEL: {
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!st || !Valid(*st) || (style() & MCS_MULTISELECT) || !inRange(DayNumber(*st)))
            return FALSE;
        m_time = *st;
        long long d = DayNumber(*st);
        m_anchor = d;
        select(d, d, false);
        ensureVisible(d);
        return TRUE;
    }
    case MCM_GETMAXSELCOUNT: return m_maxSel;
    case MCM_SETMAXSELCOUNT:
        if (!(style() & MCS_MULTISELECT) || static_cast<int>(wParam) < 1)
            return FALSE;
        m_maxSel = static_cast<int>(wParam);
        return TRUE;
    case MCM_GETSELRANGE:
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam); st && (style() & MCS_MULTISELECT)) {
            st[0] = ToSystemTime(m_selStart, &m_time);
            st[1] = ToSystemTime(m_selEnd, &m_time);
            return TRUE;
        }
        return FALSE;
    case MCM_SETSELRANGE: {
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (!st || !(style() & MCS_MULTISELECT) || !Valid(st[0]) || !Valid(st[1]))
            return FALSE;
        long long a = DayNumber(st[0]), b = DayNumber(st[1]);
        if (a > b)
            std::swap(a, b);
        if (b - a + 1 > m_maxSel || !inRange(a) || !inRange(b))
            return FALSE;
        m_anchor = a;
        select(a, b, false);
        ensureVisible(a);
        return TRUE;
    }
    case MCM_GETMONTHRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lParam);
        const int count = visibleCount();
        long long first, last;
        if (wParam == GMR_DAYSTATE) {
            first = gridStart(0);
            last = gridStart(count - 1) + 41;
        } else {
            first = DayNumber(YearOf(m_first), MonthOf(m_first), 1);
            int lastMonth = m_first + count - 1;
            last = DayNumber(YearOf(lastMonth), MonthOf(lastMonth), DaysInMonth(YearOf(lastMonth), MonthOf(lastMonth)));
        }
        if (st) {
            st[0] = ToSystemTime(first);
            st[1] = ToSystemTime(last);
        }
        if (wParam != GMR_DAYSTATE)
            return count;
        int a, b, y, m, d;
        FromDayNumber(first, y, m, d);
        a = MonthIndex(y, m);
        FromDayNumber(last, y, m, d);
        b = MonthIndex(y, m);
        return b - a + 1;
    }
    case MCM_SETDAYSTATE: {
        auto* states = reinterpret_cast<const MONTHDAYSTATE*>(lParam);
        if (!states && wParam)
            return FALSE;
        m_dayState.assign(states, states + wParam);
        repaint();
        return TRUE;
    }
    case MCM_GETMINREQRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r)
            return FALSE;
        SIZE s = minSize();
        *r = RECT{0, 0, s.cx, s.cy};
        return TRUE;
    }
    case MCM_SETCOLOR: {
        if (wParam > MCSC_TRAILINGTEXT)
            return static_cast<LRESULT>(CLR_NONE);
        COLORREF old = color(static_cast<int>(wParam));
        m_colors[wParam] = static_cast<COLORREF>(lParam);
        repaint();
        return static_cast<LRESULT>(old);
    }
    case MCM_GETCOLOR:
        return wParam > MCSC_TRAILINGTEXT ? static_cast<LRESULT>(CLR_NONE)
                                          : static_cast<LRESULT>(color(static_cast<int>(wParam)));
    case MCM_SETTODAY:
        if (auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam); st && Valid(*st)) {
            m_today = DayNumber(*st);
            m_todaySet = true;
        } else {
            m_today = DayNumber(Today());
            m_todaySet = false;
        }
        return repaint();
    case MCM_GETTODAY:
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            *st = ToSystemTime(m_todaySet ? m_today : DayNumber(Today()));
            return TRUE;
        }
        return FALSE;
    case MCM_HITTEST: {
        auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        Hit h = hitTest(info->pt);
        info->uHit = h.code;
        if (h.hasDay)
            info->st = ToSystemTime(h.day);
        return h.code;
    }
    case MCM_SETFIRSTDAYOFWEEK: {
        int old = m_firstDay >= 0 ? m_firstDay : LocaleFirstDay();
        bool wasSet = m_firstDay >= 0;
        int day = static_cast<int>(lParam);
        m_firstDay = day >= 0 && day <= 6 ? day : -1;
        requestDayState();
        repaint();
        return MAKELONG(old, wasSet);
    }
    case MCM_GETFIRSTDAYOFWEEK:
        return MAKELONG(m_firstDay >= 0 ? m_firstDay : LocaleFirstDay(), m_firstDay >= 0);
    case MCM_GETRANGE: {
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            st[0] = (m_rangeFlags & GDTR_MIN) ? ToSystemTime(m_min) : SYSTEMTIME{};
            st[1] = (m_rangeFlags & GDTR_MAX) ? ToSystemTime(m_max) : SYSTEMTIME{};
        }
        return m_rangeFlags;
    }
    case MCM_SETRANGE: {
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        DWORD flags = static_cast<DWORD>(wParam) & (GDTR_MIN | GDTR_MAX);
        if (flags && !st)
            return FALSE;
        if (((flags & GDTR_MIN) && !Valid(st[0])) || ((flags & GDTR_MAX) && !Valid(st[1])))
            return FALSE;
        long long lo = (flags & GDTR_MIN) ? DayNumber(st[0]) : 0;
        long long hi = (flags & GDTR_MAX) ? DayNumber(st[1]) : 0;
        if ((flags & GDTR_MIN) && (flags & GDTR_MAX) && lo > hi)
            return FALSE;
        m_rangeFlags = flags;
        m_min = lo;
        m_max = hi;
        // The selection moves inside the new range.
        long long a = clampToRange(m_selStart), b = clampToRange(m_selEnd);
        select(a, b, false);
        m_first = clampFirst(m_first);
        ensureVisible(m_selStart);
        return TRUE;
    }
    case MCM_GETMONTHDELTA: return delta();
    case MCM_SETMONTHDELTA: {
        int old = delta();
        m_delta = static_cast<int>(wParam);
        return old;
    }
    case MCM_GETMAXTODAYWIDTH: {
        HDC dc = GetDC(hwnd());
        HGDIOBJ old = SelectObject(dc, font());
        SIZE s{};
        std::string text = todayText();
        GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &s);
        SelectObject(dc, old);
        ReleaseDC(hwnd(), dc);
        return s.cx + m_cellW;
    }
    case kCalendarDropMode:
        m_dropped = wParam != 0;
        if (m_dropped)
            SetCapture(hwnd());
        else if (GetCapture() == hwnd())
            ReleaseCapture();
        m_press = Press::None;
        return 0;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE: onMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_LBUTTONUP: onButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_CAPTURECHANGED:
        if (m_press != Press::None && reinterpret_cast<HWND>(lParam) != hwnd()) {
            KillTimer(hwnd(), kScrollTimer);
            m_press = Press::None;
            repaint();
        }
        return 0;
    case WM_TIMER:
        if (wParam == kScrollTimer) {
            if (m_press == Press::Prev || m_press == Press::Next) {
                SetTimer(hwnd(), kScrollTimer, kScrollRepeat, nullptr);
                scroll(m_press == Press::Next ? delta() : -delta(), true);
            } else
                KillTimer(hwnd(), kScrollTimer);
        }
        return 0;
    case WM_KEYDOWN:
        hideYearSpin();
        onKeyDown(wParam);
        return 0;
    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (m_yearSpin && hdr->hwndFrom == m_yearSpin && hdr->code == UDN_DELTAPOS) {
            // Up a year or down one; the spin keeps no position of its own.
            const int step = reinterpret_cast<NMUPDOWN*>(lParam)->iDelta > 0 ? 12 : -12;
            scroll(step, true);
            return TRUE;
        }
        return 0;
    }
    case WM_VSCROLL: return 0;
    case WM_MOUSEWHEEL: {
        // A notch a month: away from the user back in time.
        const int notches = WheelNotches(m_wheelRest, GET_WHEEL_DELTA_WPARAM(wParam));
        if (notches)
            scroll(-notches, true);
        return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS: return repaint();
    case WM_KILLFOCUS:
        hideYearSpin();
        return repaint();
    case WM_ENABLE: return repaint();
    case WM_DESTROY: KillTimer(hwnd(), kScrollTimer); return 0;
    default: return defaultHandling(message, wParam, lParam);
    }
}

// -- the selection ---------------------------------------------------------------------------------
bool MonthCal::inRange(long long day) const
{
    return !((m_rangeFlags & GDTR_MIN) && day < m_min) && !((m_rangeFlags & GDTR_MAX) && day > m_max);
}

long long MonthCal::clampToRange(long long day) const
{
    if ((m_rangeFlags & GDTR_MIN) && day < m_min)
        day = m_min;
    if ((m_rangeFlags & GDTR_MAX) && day > m_max)
        day = m_max;
    return day;
}

LRESULT MonthCal::sendNotify(UINT code, NMHDR* hdr)
{
    if (!m_host)
        return SendNotifyToParent(hwnd(), code, hdr);
    hdr->hwndFrom = hwnd();
    hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd()));
    hdr->code = code;
    return SendMessage(m_host, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

bool MonthCal::notifySelection(UINT code)
{
    NMSELCHANGE nm{};
    nm.stSelStart = ToSystemTime(m_selStart, &m_time);
    nm.stSelEnd = ToSystemTime(m_selEnd, &m_time);
    sendNotify(code, &nm.nmhdr);
    return alive();
}

bool MonthCal::select(long long start, long long end, bool notify)
{
    if (start > end)
        std::swap(start, end);
    if (!(style() & MCS_MULTISELECT))
        end = start;
    if (start == m_selStart && end == m_selEnd)
        return alive();
    m_selStart = start;
    m_selEnd = end;
    repaint();
    return notify ? notifySelection(MCN_SELCHANGE) : alive();
}

void MonthCal::ensureVisible(long long day)
{
    int y, m, d;
    FromDayNumber(day, y, m, d);
    const int idx = MonthIndex(y, m);
    const int count = visibleCount();
    int first = m_first;
    if (idx < first)
        first = idx;
    else if (idx >= first + count)
        first = idx - count + 1;
    if (first != m_first) {
        m_first = clampFirst(first);
        requestDayState();
        repaint();
    }
}

int MonthCal::clampFirst(int first) const
{
    const int count = visibleCount();
    if (m_rangeFlags & GDTR_MAX) {
        int y, m, d;
        FromDayNumber(m_max, y, m, d);
        first = std::min(first, MonthIndex(y, m) - count + 1);
    }
    if (m_rangeFlags & GDTR_MIN) {
        int y, m, d;
        FromDayNumber(m_min, y, m, d);
        first = std::max(first, MonthIndex(y, m));
    }
    return std::clamp(first, MonthIndex(1601, 1), MonthIndex(9999, 12));
}

bool MonthCal::scroll(int months, bool moveSelection)
{
    const int first = clampFirst(m_first + months);
    if (first == m_first)
        return alive();
    const int moved = first - m_first;
    m_first = first;
    requestDayState();
    repaint();
    if (!moveSelection)
        return alive();
    // The selection keeps its day of the month in the month it moves to.
    int y, m, d;
    FromDayNumber(m_selStart, y, m, d);
    int target = MonthIndex(y, m) + moved;
    int ty = YearOf(target), tm = MonthOf(target);
    long long start = clampToRange(DayNumber(ty, tm, std::min(d, DaysInMonth(ty, tm))));
    long long length = m_selEnd - m_selStart;
    m_anchor = start;
    return select(start, start + length, true);
}

void MonthCal::requestDayState()
{
    if (!(style() & MCS_DAYSTATE) || !IsWindow(hwnd()))
        return;
    SYSTEMTIME range[2];
    const int months = static_cast<int>(handle(MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(range)));
    std::vector<MONTHDAYSTATE> buffer(static_cast<size_t>(months), 0);
    NMDAYSTATE nm{};
    nm.stStart = range[0];
    nm.stStart.wDay = 1;
    nm.cDayState = months;
    nm.prgDayState = buffer.data();
    sendNotify(MCN_GETDAYSTATE, &nm.nmhdr);
    if (!alive())
        return;
    if (nm.prgDayState)
        m_dayState.assign(nm.prgDayState, nm.prgDayState + months);
}

// -- input -----------------------------------------------------------------------------------------
void MonthCal::dateAtMouse(const Hit& hit, bool extend)
{
    if (!IsDate(hit.code) || !inRange(hit.day))
        return;
    long long start = hit.day, end = hit.day;
    if (extend && (style() & MCS_MULTISELECT)) {
        start = std::min(m_anchor, hit.day);
        end = std::max(m_anchor, hit.day);
        // No more days than MCM_SETMAXSELCOUNT allows, counted from the anchor.
        if (end - start + 1 > m_maxSel) {
            if (hit.day < m_anchor)
                start = end - m_maxSel + 1;
            else
                end = start + m_maxSel - 1;
        }
    } else
        m_anchor = hit.day;
    // A date of a neighbouring month scrolls there when the button is
    // released, so that the release still lies on the date pressed.
    select(start, end, true);
}

void MonthCal::onButtonDown(POINT pt)
{
    if (!enabled())
        return;
    RECT client = clientRect();
    if (m_dropped && !PtInRect(&client, pt)) {
        if (m_host)
            SendMessage(m_host, kCalendarDismissed, 0, 0);
        return;
    }
    if (!m_dropped && GetFocus() != hwnd() && (GetWindowLong(hwnd(), GWL_STYLE) & WS_CHILD)) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    Hit hit = hitTest(pt);
    if (hit.code != MCHT_TITLEYEAR || hit.month != m_yearSpinMonth)
        hideYearSpin();
    switch (hit.code) {
    case MCHT_TITLEMONTH:
        chooseMonth(hit.month);
        return;
    case MCHT_TITLEYEAR:
        showYearSpin(hit.month);
        return;
    case MCHT_TITLEBTNPREV:
    case MCHT_TITLEBTNNEXT: {
        m_press = hit.code == MCHT_TITLEBTNNEXT ? Press::Next : Press::Prev;
        SetCapture(hwnd());
        repaint();
        if (!scroll(m_press == Press::Next ? delta() : -delta(), true))
            return;
        SetTimer(hwnd(), kScrollTimer, kScrollFirstDelay, nullptr);
        return;
    }
    case MCHT_TODAYLINK:
        m_press = Press::Today;
        SetCapture(hwnd());
        return;
    default:
        if (IsDate(hit.code)) {
            m_press = Press::Date;
            SetCapture(hwnd());
            dateAtMouse(hit, KeyDown(VK_SHIFT));
        }
        return;
    }
}

void MonthCal::onMouseMove(POINT pt)
{
    if (m_press != Press::Date)
        return;
    Hit hit = hitTest(pt);
    // Dragging over the dates of the months shown moves (or, in a multiple
    // selection, stretches) the selection; the neighbours' dates do not
    // scroll while the button is held.
    if (hit.code == MCHT_CALENDARDATE)
        dateAtMouse(hit, (style() & MCS_MULTISELECT) != 0);
}

void MonthCal::onButtonUp(POINT pt)
{
    const Press press = m_press;
    m_press = Press::None;
    KillTimer(hwnd(), kScrollTimer);
    if (press == Press::None)
        return;
    if (GetCapture() == hwnd() && !m_dropped)
        ReleaseCapture();
    if (press == Press::Prev || press == Press::Next) {
        repaint();
        return;
    }
    if (press == Press::Date) {
        ensureVisible(m_selEnd != m_anchor ? m_selEnd : m_selStart);
        if (!alive())
            return;
    }
    if (press == Press::Today) {
        if (hitTest(pt).code != MCHT_TODAYLINK)
            return;
        long long today = m_todaySet ? m_today : DayNumber(Today());
        if (!inRange(today))
            return;
        m_anchor = today;
        if (!select(today, today, true))
            return;
        ensureVisible(today);
    }
    notifySelection(MCN_SELECT);
}

void MonthCal::onKeyDown(WPARAM vk)
{
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool extend = KeyDown(VK_SHIFT) && (style() & MCS_MULTISELECT);
    // The end of the selection that moves: the one away from the anchor.
    const long long from = (m_selEnd != m_anchor) ? m_selEnd : m_selStart;
    int y, m, d;
    FromDayNumber(from, y, m, d);
    long long to;
    auto monthsAway = [&](int months) {
        int idx = MonthIndex(y, m) + months;
        int ty = YearOf(idx), tm = MonthOf(idx);
        return DayNumber(ty, tm, std::min(d, DaysInMonth(ty, tm)));
    };
    switch (vk) {
    case VK_LEFT: to = from - 1; break;
    case VK_RIGHT: to = from + 1; break;
    case VK_UP: to = from - 7; break;
    case VK_DOWN: to = from + 7; break;
    case VK_PRIOR: to = monthsAway(ctrl ? -12 : -1); break;
    case VK_NEXT: to = monthsAway(ctrl ? 12 : 1); break;
    case VK_HOME: to = DayNumber(y, m, 1); break;
    case VK_END: to = DayNumber(y, m, DaysInMonth(y, m)); break;
    case VK_RETURN: notifySelection(MCN_SELECT); return;
    default: return;
    }
    to = clampToRange(to);
    long long start = to, end = to;
    if (extend) {
        start = std::min(m_anchor, to);
        end = std::max(m_anchor, to);
        if (end - start + 1 > m_maxSel)
            return;
    } else
        m_anchor = to;
    if (!select(start, end, true))
        return;
    ensureVisible(to);
}

void MonthCal::chooseMonth(int k)
{
    const int idx = m_first + k;
    HMENU menu = CreatePopupMenu();
    for (int m = 1; m <= 12; ++m)
        AppendMenu(menu, MF_STRING | (m == MonthOf(idx) ? MF_CHECKED : 0), static_cast<UINT_PTR>(m),
                   MonthName(m).c_str());
    HDC dc = GetDC(hwnd());
    RECT monthPart, yearPart;
    titleParts(dc, k, monthPart, yearPart);
    ReleaseDC(hwnd(), dc);
    POINT at{monthPart.left, monthPart.bottom};
    ClientToScreen(hwnd(), &at);
    const int chosen = static_cast<int>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, hwnd(), nullptr));
    DestroyMenu(menu);
    if (!alive() || chosen < 1 || chosen > 12)
        return;
    // The chosen month of that block's year, the selection with it.
    scroll(MonthIndex(YearOf(idx), chosen) - idx, true);
}

void MonthCal::showYearSpin(int k)
{
    HDC dc = GetDC(hwnd());
    RECT monthPart, yearPart;
    titleParts(dc, k, monthPart, yearPart);
    ReleaseDC(hwnd(), dc);
    const int height = yearPart.bottom - yearPart.top + 4;
    const int width = std::max(10, height * 2 / 3);
    if (!m_yearSpin) {
        m_yearSpin = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD, 0, 0, width, height, hwnd(), nullptr, nullptr, nullptr);
        SendMessage(m_yearSpin, UDM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
    }
    m_yearSpinMonth = k;
    SetWindowPos(m_yearSpin, HWND_TOP, yearPart.right + 2, yearPart.top - 2, width, height,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void MonthCal::hideYearSpin()
{
    if (m_yearSpin && IsWindowVisible(m_yearSpin))
        ShowWindow(m_yearSpin, SW_HIDE);
    m_yearSpinMonth = -1;
}

} // namespace controls

namespace controls {

WNDPROC MonthCalProc()
{
    return ControlProc<MonthCal>;
}

} // namespace controls
