// SysDateTimePick32: the messages, the value and its range, the fields of
// the format and their editing by keys, and the drop-down calendar.
#include "controls/datetime/DateTimePick.h"

#include "controls/Registration.h"
#include "controls/monthcal/Dates.h"
#include "controls/monthcal/MonthCal.h"
#include "base/Locale.h"
#include "win/DialogCodes.h"
#include "win/Input.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/UpDown.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace controls {

using namespace dates;

namespace {

constexpr int kUpDownId = 1;

long long Seconds(const SYSTEMTIME& st)
{
    return DayNumber(st) * 86400LL + st.wHour * 3600LL + st.wMinute * 60LL + st.wSecond;
}

bool Same(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return Seconds(a) == Seconds(b);
}

std::string Locale(LCTYPE type, const char* fallback)
{
    char buf[80] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, sizeof buf) <= 1)
        return fallback;
    return buf;
}

int Wrap(int value, int low, int high)
{
    const int span = high - low + 1;
    int v = (value - low) % span;
    if (v < 0)
        v += span;
    return low + v;
}

} // namespace

DateTimePick::DateTimePick(HWND hwnd) : ControlWindow(hwnd)
{
    GetLocalTime(&m_st);
    m_st.wMilliseconds = 0;
    for (COLORREF& c : m_mcColors)
        c = CLR_DEFAULT;
}

DateTimePick::~DateTimePick() = default;

// -- the format ----------------------------------------------------------------------------------
std::vector<DateTimePick::Field> DateTimePick::Parse(const std::string& format)
{
    std::vector<Field> out;
    auto literal = [&](const std::string& s) {
        if (s.empty())
            return;
        if (!out.empty() && out.back().kind == Kind::Literal)
            out.back().literal += s;
        else {
            Field f;
            f.literal = s;
            out.push_back(f);
        }
    };
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            // 'text' is shown as it is; '' inside or outside is one quote.
            size_t j = i + 1;
            std::string text;
            while (j < format.size()) {
                if (format[j] == '\'') {
                    if (j + 1 < format.size() && format[j + 1] == '\'') {
                        text += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += format[j++];
            }
            literal(j == i + 1 && j < format.size() ? "'" : text);
            i = j + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        Field f;
        f.letters = static_cast<int>(run);
        switch (c) {
        case 'd': f.kind = run >= 3 ? Kind::DayName : Kind::Day; break;
        case 'M': f.kind = run >= 3 ? Kind::MonthName : Kind::Month; break;
        case 'y': f.kind = Kind::Year; break;
        case 'h': f.kind = Kind::Hour12; break;
        case 'H': f.kind = Kind::Hour24; break;
        case 'm': f.kind = Kind::Minute; break;
        case 's': f.kind = Kind::Second; break;
        case 't': f.kind = Kind::AmPm; break;
        default: literal(format.substr(i, run)); i += run; continue;
        }
        f.letters = std::min(f.letters, f.kind == Kind::Year ? 4 : (f.kind == Kind::DayName || f.kind == Kind::MonthName) ? 4 : 2);
        out.push_back(f);
        i += run;
    }
    return out;
}

std::string DateTimePick::FieldText(const Field& f, const SYSTEMTIME& st)
{
    char buf[16];
    auto number = [&](int v, int letters) {
        snprintf(buf, sizeof buf, letters >= 2 ? "%02d" : "%d", v);
        return std::string(buf);
    };
    switch (f.kind) {
    case Kind::Literal: return f.literal;
    case Kind::Day: return number(st.wDay, f.letters);
    case Kind::DayName: return DayName(Weekday(DayNumber(st)), f.letters == 3);
    case Kind::Month: return number(st.wMonth, f.letters);
    case Kind::MonthName: return MonthName(st.wMonth, f.letters == 3);
    case Kind::Year:
        if (f.letters >= 3)
            return number(st.wYear, 4).insert(0, st.wYear < 1000 ? "0" : "").substr(0, 4);
        return number(st.wYear % 100, f.letters);
    case Kind::Hour12: return number(st.wHour % 12 == 0 ? 12 : st.wHour % 12, f.letters);
    case Kind::Hour24: return number(st.wHour, f.letters);
    case Kind::Minute: return number(st.wMinute, f.letters);
    case Kind::Second: return number(st.wSecond, f.letters);
    case Kind::AmPm: {
        std::string s = st.wHour < 12 ? Locale(LOCALE_S1159, "AM") : Locale(LOCALE_S2359, "PM");
        return f.letters == 1 ? s.substr(0, 1) : s;
    }
    }
    return {};
}

std::string DateTimePick::styleFormat() const
{
    const DWORD s = style();
    if ((s & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
        return Locale(LOCALE_STIMEFORMAT, "h:mm:ss tt");
    if ((s & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) {
        std::string f = Locale(LOCALE_SSHORTDATE, "M/d/yyyy");
        size_t y = f.find('y');
        if (y != std::string::npos) {
            size_t e = f.find_first_not_of('y', y);
            f.replace(y, (e == std::string::npos ? f.size() : e) - y, "yyyy");
        }
        return f;
    }
    if (s & DTS_LONGDATEFORMAT)
        return Locale(LOCALE_SLONGDATE, "dddd, MMMM d, yyyy");
    return Locale(LOCALE_SSHORTDATE, "M/d/yyyy");
}

void DateTimePick::reformat()
{
    m_fields = Parse(m_format.empty() ? styleFormat() : m_format);
    m_typed.clear();
    m_focus = firstEditable();
    repaint();
}

// -- the value ------------------------------------------------------------------------------------
SYSTEMTIME DateTimePick::clampToRange(SYSTEMTIME st) const
{
    if ((m_rangeFlags & GDTR_MIN) && Seconds(st) < Seconds(m_min))
        st = m_min;
    if ((m_rangeFlags & GDTR_MAX) && Seconds(st) > Seconds(m_max))
        st = m_max;
    st.wDayOfWeek = static_cast<WORD>(Weekday(DayNumber(st)));
    st.wMilliseconds = 0;
    return st;
}

bool DateTimePick::notifyChange()
{
    NMDATETIMECHANGE nm{};
    nm.dwFlags = m_checked ? GDT_VALID : GDT_NONE;
    if (m_checked)
        nm.st = m_st;
    SendNotifyToParent(hwnd(), DTN_DATETIMECHANGE, &nm.nmhdr);
    return alive();
}

bool DateTimePick::change(const SYSTEMTIME& wanted)
{
    SYSTEMTIME st = clampToRange(wanted);
    if (Same(st, m_st))
        return repaint(), alive();
    m_st = st;
    repaint();
    return notifyChange();
}

void DateTimePick::setChecked(bool checked, bool notify)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    repaint();
    if (notify)
        notifyChange();
}

bool DateTimePick::editable(int index) const
{
    return index >= 0 && index < static_cast<int>(m_fields.size()) && m_fields[index].kind != Kind::Literal;
}

int DateTimePick::firstEditable() const
{
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i)
        if (editable(i))
            return i;
    return -1;
}

void DateTimePick::setFocusField(int index)
{
    if (index == m_focus || !editable(index))
        return;
    commitTyping();
    m_focus = index;
    repaint();
}

void DateTimePick::moveFocus(int step)
{
    const int n = static_cast<int>(m_fields.size());
    for (int i = m_focus + step; i >= 0 && i < n; i += step)
        if (editable(i)) {
            setFocusField(i);
            return;
        }
}

void DateTimePick::stepField(int delta)
{
    if (!editable(m_focus) || !m_checked)
        return;
    m_typed.clear();
    SYSTEMTIME st = m_st;
    const int days = DaysInMonth(st.wYear, st.wMonth);
    switch (m_fields[m_focus].kind) {
    case Kind::Day:
    case Kind::DayName: st.wDay = static_cast<WORD>(Wrap(st.wDay + delta, 1, days)); break;
    case Kind::Month:
    case Kind::MonthName: st.wMonth = static_cast<WORD>(Wrap(st.wMonth + delta, 1, 12)); break;
    case Kind::Year: st.wYear = static_cast<WORD>(std::clamp(st.wYear + delta, 1601, 9999)); break;
    case Kind::Hour12:
    case Kind::Hour24: st.wHour = static_cast<WORD>(Wrap(st.wHour + delta, 0, 23)); break;
    case Kind::Minute: st.wMinute = static_cast<WORD>(Wrap(st.wMinute + delta, 0, 59)); break;
    case Kind::Second: st.wSecond = static_cast<WORD>(Wrap(st.wSecond + delta, 0, 59)); break;
    case Kind::AmPm: st.wHour = static_cast<WORD>((st.wHour + 12) % 24); break;
    case Kind::Literal: return;
    }
    st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
    change(st);
}

void DateTimePick::toEnd(bool last)
{
    if (!editable(m_focus) || !m_checked)
        return;
    m_typed.clear();
    SYSTEMTIME st = m_st;
    switch (m_fields[m_focus].kind) {
    case Kind::Day:
    case Kind::DayName: st.wDay = static_cast<WORD>(last ? DaysInMonth(st.wYear, st.wMonth) : 1); break;
    case Kind::Month:
    case Kind::MonthName: st.wMonth = static_cast<WORD>(last ? 12 : 1); break;
    case Kind::Hour12:
    case Kind::Hour24: st.wHour = static_cast<WORD>(last ? 23 : 0); break;
    case Kind::Minute: st.wMinute = static_cast<WORD>(last ? 59 : 0); break;
    case Kind::Second: st.wSecond = static_cast<WORD>(last ? 59 : 0); break;
    case Kind::AmPm: st.wHour = static_cast<WORD>(last ? st.wHour % 12 + 12 : st.wHour % 12); break;
    default: return;
    }
    st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
    change(st);
}

void DateTimePick::typeDigit(int digit)
{
    if (!editable(m_focus) || !m_checked)
        return;
    const Kind kind = m_fields[m_focus].kind;
    if (kind == Kind::AmPm || kind == Kind::MonthName || kind == Kind::DayName)
        return;
    if (kind == Kind::Year) {
        m_typed += static_cast<char>('0' + digit);
        if (m_typed.size() < 4) {
            repaint();
            return;
        }
        SYSTEMTIME st = m_st;
        st.wYear = static_cast<WORD>(std::clamp(std::atoi(m_typed.c_str()), 1601, 9999));
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
        m_typed.clear();
        change(st);
        return;
    }
    int low = 0, high = 59;
    switch (kind) {
    case Kind::Day: low = 1; high = DaysInMonth(m_st.wYear, m_st.wMonth); break;
    case Kind::Month: low = 1; high = 12; break;
    case Kind::Hour12: low = 1; high = 12; break;
    case Kind::Hour24: high = 23; break;
    default: break;
    }
    std::string typed = m_typed + static_cast<char>('0' + digit);
    int value = std::atoi(typed.c_str());
    if (value > high) {
        typed = std::string(1, static_cast<char>('0' + digit));
        value = digit;
    }
    // A further digit could still make a number of the field: keep listening.
    m_typed = (typed.size() < 2 && value * 10 <= high) ? typed : std::string();
    if (value < low) {
        repaint();
        return;
    }
    SYSTEMTIME st = m_st;
    switch (kind) {
    case Kind::Day: st.wDay = static_cast<WORD>(value); break;
    case Kind::Month:
        st.wMonth = static_cast<WORD>(value);
        st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
        break;
    case Kind::Hour12: st.wHour = static_cast<WORD>(value % 12 + (m_st.wHour >= 12 ? 12 : 0)); break;
    case Kind::Hour24: st.wHour = static_cast<WORD>(value); break;
    case Kind::Minute: st.wMinute = static_cast<WORD>(value); break;
    case Kind::Second: st.wSecond = static_cast<WORD>(value); break;
    default: break;
    }
    change(st);
}

void DateTimePick::typeLetter(char c)
{
    if (!editable(m_focus) || !m_checked)
        return;
    const Kind kind = m_fields[m_focus].kind;
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (kind == Kind::AmPm) {
        SYSTEMTIME st = m_st;
        std::string am = Locale(LOCALE_S1159, "AM"), pm = Locale(LOCALE_S2359, "PM");
        if (!am.empty() && std::tolower(static_cast<unsigned char>(am[0])) == lower)
            st.wHour = static_cast<WORD>(st.wHour % 12);
        else if (!pm.empty() && std::tolower(static_cast<unsigned char>(pm[0])) == lower)
            st.wHour = static_cast<WORD>(st.wHour % 12 + 12);
        else
            return;
        change(st);
        return;
    }
    if (kind != Kind::MonthName)
        return;
    // The first month whose name starts with the letters typed so far; a
    // letter that fits none starts a new search.
    auto find = [](const std::string& prefix) {
        for (int m = 1; m <= 12; ++m) {
            std::string name = MonthName(m);
            if (name.size() < prefix.size())
                continue;
            bool match = true;
            for (size_t i = 0; i < prefix.size() && match; ++i)
                match = std::tolower(static_cast<unsigned char>(name[i])) == prefix[i];
            if (match)
                return m;
        }
        return 0;
    };
    std::string typed = m_typed + lower;
    int month = find(typed);
    if (!month) {
        typed = std::string(1, lower);
        month = find(typed);
    }
    m_typed = month ? typed : std::string();
    if (!month)
        return;
    SYSTEMTIME st = m_st;
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
    change(st);
}

void DateTimePick::commitTyping()
{
    if (m_typed.empty() || !editable(m_focus)) {
        m_typed.clear();
        return;
    }
    const std::string typed = m_typed;
    m_typed.clear();
    if (m_fields[m_focus].kind != Kind::Year)
        return;
    int year = std::atoi(typed.c_str());
    // Two digits or fewer name a year of this century or the last one.
    if (typed.size() <= 2)
        year += year < 30 ? 2000 : 1900;
    SYSTEMTIME st = m_st;
    st.wYear = static_cast<WORD>(std::clamp(year, 1601, 9999));
    st.wDay = static_cast<WORD>(std::min<int>(st.wDay, DaysInMonth(st.wYear, st.wMonth)));
    change(st);
}

// -- messages ---------------------------------------------------------------------------------------
LRESULT DateTimePick::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        reformat();
        if (updown()) {
            RECT b = buttonRect();
            m_updown = CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE, b.left, b.top, b.right - b.left,
                                      b.bottom - b.top, hwnd(), reinterpret_cast<HMENU>(kUpDownId), nullptr, nullptr);
            SendMessage(m_updown, UDM_SETRANGE32, static_cast<WPARAM>(-1000000), 1000000);
        }
        return 0;
    }
    case WM_SIZE:
        if (m_updown) {
            RECT b = buttonRect();
            MoveWindow(m_updown, b.left, b.top, b.right - b.left, b.bottom - b.top, TRUE);
        }
        return repaint();
    case WM_GETFONT:
        // The font in use, the system's until WM_SETFONT gives another.
        return reinterpret_cast<LRESULT>(font());
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
            reformat();
        return 0;
    case DTM_GETSYSTEMTIME:
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            if (!m_checked)
                return GDT_NONE;
            *st = m_st;
            return GDT_VALID;
        }
        return GDT_ERROR;
    case DTM_SETSYSTEMTIME: {
        if (wParam == GDT_NONE) {
            if (!showNone())
                return FALSE;
            setChecked(false, false);
            return TRUE;
        }
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        if (wParam != GDT_VALID || !st || !Valid(*st) || !ValidTime(*st))
            return FALSE;
        m_typed.clear();
        m_checked = true;
        m_st = clampToRange(*st);
        repaint();
        return TRUE;
    }
    case DTM_GETRANGE:
        if (auto* st = reinterpret_cast<SYSTEMTIME*>(lParam)) {
            st[0] = (m_rangeFlags & GDTR_MIN) ? m_min : SYSTEMTIME{};
            st[1] = (m_rangeFlags & GDTR_MAX) ? m_max : SYSTEMTIME{};
        }
        return m_rangeFlags;
    case DTM_SETRANGE: {
        auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        DWORD flags = static_cast<DWORD>(wParam) & (GDTR_MIN | GDTR_MAX);
        if (flags && !st)
            return FALSE;
        if (((flags & GDTR_MIN) && !Valid(st[0])) || ((flags & GDTR_MAX) && !Valid(st[1])))
            return FALSE;
        m_rangeFlags = flags;
        if (flags & GDTR_MIN)
            m_min = st[0];
        if (flags & GDTR_MAX)
            m_max = st[1];
        m_st = clampToRange(m_st);
        return repaint(TRUE);
    }
    case DTM_SETFORMAT:
        m_format = lParam ? reinterpret_cast<const char*>(lParam) : "";
        reformat();
        return TRUE;
    case DTM_SETMCCOLOR: {
        if (wParam > MCSC_TRAILINGTEXT)
            return static_cast<LRESULT>(CLR_NONE);
        COLORREF old = m_mcColors[wParam];
        m_mcColors[wParam] = static_cast<COLORREF>(lParam);
        if (m_cal)
            SendMessage(m_cal, MCM_SETCOLOR, wParam, lParam);
        return static_cast<LRESULT>(old);
    }
    case DTM_GETMCCOLOR:
        return wParam > MCSC_TRAILINGTEXT ? static_cast<LRESULT>(CLR_NONE) : static_cast<LRESULT>(m_mcColors[wParam]);
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(m_cal);
    case DTM_SETMCFONT:
        m_mcFont = reinterpret_cast<HFONT>(wParam);
        if (m_cal)
            SendMessage(m_cal, WM_SETFONT, wParam, lParam);
        return 0;
    case DTM_GETMCFONT: return reinterpret_cast<LRESULT>(m_mcFont);

    case WM_NOTIFY: {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (m_updown && hdr->hwndFrom == m_updown && hdr->code == UDN_DELTAPOS) {
            auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
            if (GetFocus() != hwnd())
                SetFocus(hwnd());
            if (alive())
                stepField(nm->iDelta > 0 ? 1 : -1);
            // The up-down keeps its own position: only the field moves.
            return TRUE;
        }
        if (m_cal && hdr->hwndFrom == m_cal && hdr->code == MCN_SELECT) {
            closeUp(true);
            return 0;
        }
        return 0;
    }
    case kCalendarDismissed: closeUp(false); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: return 0;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        // The text the fields show.
        std::string text;
        for (const Field& f : m_fields)
            text += FieldText(f, m_st);
        if (message == WM_GETTEXTLENGTH)
            return static_cast<LRESULT>(text.size());
        auto* buf = reinterpret_cast<char*>(lParam);
        if (!buf || wParam == 0)
            return 0;
        size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
        text.copy(buf, n);
        buf[n] = '\0';
        return static_cast<LRESULT>(n);
    }

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: onButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN:
        if (onKeyDown(wParam, false))
            return 0;
        return defaultHandling(message, wParam, lParam);
    case WM_SYSKEYDOWN: {
        // The default handling still sees the key, so that releasing Alt
        // afterwards does not open the menu.
        bool taken = onKeyDown(wParam, true);
        if (!alive())
            return 0;
        LRESULT r = defaultHandling(message, wParam, lParam);
        return taken ? 0 : r;
    }
    case WM_CHAR: {
        const char c = static_cast<char>(wParam);
        if (m_cal)
            return 0;
        if (c >= '0' && c <= '9')
            typeDigit(c - '0');
        else if (c == '+')
            stepField(1);
        else if (c == '-')
            stepField(-1);
        else if (c == ' ' && showNone())
            setChecked(!m_checked, true);
        else if (std::isalpha(static_cast<unsigned char>(c)))
            typeLetter(c);
        return 0;
    }
    case WM_GETDLGCODE: {
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (m_cal)
            code |= DLGC_WANTALLKEYS;
        return code;
    }
    case WM_SETFOCUS:
        if (m_focus < 0)
            m_focus = firstEditable();
        {
            NMHDR nm{};
            SendNotifyToParent(hwnd(), NM_SETFOCUS, &nm);
        }
        return alive() ? repaint() : 0;
    case WM_KILLFOCUS:
        commitTyping();
        if (!alive())
            return 0;
        if (m_cal)
            closeUp(false);
        if (!alive())
            return 0;
        {
            NMHDR nm{};
            SendNotifyToParent(hwnd(), NM_KILLFOCUS, &nm);
        }
        return alive() ? repaint() : 0;
    case WM_ENABLE: return repaint();
    case WM_DESTROY:
        if (m_cal) {
            HWND cal = m_cal;
            m_cal = nullptr;
            DestroyWindow(cal);
        }
        return 0;
    default: return defaultHandling(message, wParam, lParam);
    }
}

// -- input --------------------------------------------------------------------------------------------
void DateTimePick::onButtonDown(POINT pt)
{
    if (!enabled())
        return;
    if (GetFocus() != hwnd()) {
        SetFocus(hwnd());
        if (!alive())
            return;
    }
    RECT check = checkRect();
    if (showNone() && PtInRect(&check, pt)) {
        setChecked(!m_checked, true);
        return;
    }
    RECT button = buttonRect();
    if (!updown() && PtInRect(&button, pt)) {
        if (m_cal)
            closeUp(false);
        else
            dropDown();
        return;
    }
    // The field under the point, or the nearest one to its left.
    int best = -1;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        if (!editable(i))
            continue;
        if (m_fields[i].rect.left <= pt.x || best < 0)
            best = i;
        if (pt.x < m_fields[i].rect.right)
            break;
    }
    if (best >= 0)
        setFocusField(best);
}

bool DateTimePick::onKeyDown(WPARAM vk, bool alt)
{
    if (m_cal) {
        switch (vk) {
        case VK_ESCAPE: closeUp(false); return true;
        case VK_RETURN:
        case VK_F4: closeUp(true); return true;
        case VK_UP:
        case VK_DOWN:
            if (alt) {
                closeUp(true);
                return true;
            }
            [[fallthrough]];
        case VK_LEFT:
        case VK_RIGHT:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: SendMessage(m_cal, WM_KEYDOWN, vk, 0); return true;
        default: return true;
        }
    }
    if ((vk == VK_DOWN && alt) || (vk == VK_F4 && !alt)) {
        if (!updown())
            dropDown();
        return true;
    }
    if (alt)
        return false;
    switch (vk) {
    case VK_LEFT: moveFocus(-1); return true;
    case VK_RIGHT: moveFocus(1); return true;
    case VK_UP: stepField(1); return true;
    case VK_DOWN: stepField(-1); return true;
    case VK_ADD: stepField(1); return true;
    case VK_SUBTRACT: stepField(-1); return true;
    case VK_HOME: toEnd(false); return true;
    case VK_END: toEnd(true); return true;
    default: return false;
    }
}

// -- the drop-down calendar ---------------------------------------------------------------------------
void DateTimePick::dropDown()
{
    if (m_cal || !enabled())
        return;
    commitTyping();
    if (!alive())
        return;
    m_cal = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MONTHCAL_CLASS, "", WS_POPUP | WS_BORDER, 0, 0, 10, 10,
                           hwnd(), nullptr, nullptr, hwnd());
    if (!m_cal)
        return;
    SendMessage(m_cal, WM_SETFONT, reinterpret_cast<WPARAM>(m_mcFont ? m_mcFont : font()), FALSE);
    for (int i = 0; i <= MCSC_TRAILINGTEXT; ++i)
        if (m_mcColors[i] != CLR_DEFAULT)
            SendMessage(m_cal, MCM_SETCOLOR, static_cast<WPARAM>(i), static_cast<LPARAM>(m_mcColors[i]));
    SYSTEMTIME range[2] = {m_min, m_max};
    SendMessage(m_cal, MCM_SETRANGE, m_rangeFlags, reinterpret_cast<LPARAM>(range));
    SendMessage(m_cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&m_st));
    // The parent may set the calendar up now (DTM_GETMONTHCAL), before it shows.
    NMHDR nm{};
    SendNotifyToParent(hwnd(), DTN_DROPDOWN, &nm);
    if (!alive() || !m_cal)
        return;
    RECT need{};
    SendMessage(m_cal, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need));
    const int width = need.right + 2, height = need.bottom + 2;
    RECT me;
    GetWindowRect(hwnd(), &me);
    int x = (style() & DTS_RIGHTALIGN) ? me.right - width : me.left;
    int y = me.bottom;
    // Kept on the monitor's work area: above the control when there is no
    // room below it.
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (GetMonitorInfo(MonitorFromRect(&me, MONITOR_DEFAULTTONEAREST), &mi))
        work = mi.rcWork;
    if (y + height > work.bottom && me.top - height >= work.top)
        y = me.top - height;
    x = std::clamp(x, static_cast<int>(work.left), std::max(static_cast<int>(work.left), static_cast<int>(work.right) - width));
    SetWindowPos(m_cal, HWND_TOPMOST, x, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SendMessage(m_cal, kCalendarDropMode, TRUE, 0);
    repaint();
}

void DateTimePick::closeUp(bool accept)
{
    if (!m_cal || m_closing)
        return;
    m_closing = true;
    HWND cal = m_cal;
    SYSTEMTIME chosen{};
    const bool picked = accept && SendMessage(cal, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&chosen));
    SendMessage(cal, kCalendarDropMode, FALSE, 0);
    m_cal = nullptr;
    DestroyWindow(cal);
    m_closing = false;
    repaint();
    if (picked) {
        // The date from the calendar, the time of day kept.
        SYSTEMTIME st = m_st;
        st.wYear = chosen.wYear;
        st.wMonth = chosen.wMonth;
        st.wDay = chosen.wDay;
        const bool wasNone = !m_checked;
        m_checked = true;
        st = clampToRange(st);
        if (wasNone || !Same(st, m_st)) {
            m_st = st;
            repaint();
            if (!notifyChange())
                return;
        }
    }
    NMHDR nm{};
    SendNotifyToParent(hwnd(), DTN_CLOSEUP, &nm);
}

WNDPROC DateTimePickProc()
{
    return ControlProc<DateTimePick>;
}

} // namespace controls
