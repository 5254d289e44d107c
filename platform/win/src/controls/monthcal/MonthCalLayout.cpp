// The calendar's geometry: the size of a day cell from the font, the months
// laid out in rows and columns centred in the window, and hit testing.
#include "controls/monthcal/Dates.h"
#include "controls/monthcal/MonthCal.h"

#include "base/Locale.h"
#include "win/Paint.h"

#include <algorithm>

namespace controls {

using namespace dates;

namespace {

constexpr int kMargin = 4;  // around the months
constexpr int kGap = 8;     // between two months
constexpr int kButton = 16; // the scroll arrows are this wide and high

SIZE Extent(HDC hdc, const std::string& s)
{
    SIZE size{};
    GetTextExtentPoint32(hdc, s.c_str(), static_cast<int>(s.size()), &size);
    return size;
}

} // namespace

void MonthCal::fontChanged(HFONT f)
{
    setFont(f);
    if (m_bold) {
        DeleteObject(m_bold);
        m_bold = nullptr;
    }
    measure();
    layout();
    repaint();
}

void MonthCal::measure()
{
    HDC dc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(dc, font());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int widest = Extent(dc, "00").cx;
    for (int d = 0; d < 7; ++d)
        widest = std::max<int>(widest, Extent(dc, DayName(d, true)).cx);
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    m_cellW = widest + 6;
    m_cellH = tm.tmHeight + 2;
    m_titleH = std::max<int>(kButton + 6, tm.tmHeight * 3 / 2 + 4);
    m_daysH = m_cellH + 3;
    m_todayH = m_cellH + 4;
    m_weekW = weekNumbers() ? m_cellW : 0;
}

SIZE MonthCal::minSize() const
{
    SIZE s;
    s.cx = m_weekW + 7 * m_cellW + 2 * kMargin;
    s.cy = m_titleH + m_daysH + 6 * m_cellH + 2 * kMargin + (showsToday() ? m_todayH : 0);
    return s;
}

void MonthCal::layout()
{
    RECT c = clientRect();
    const int monthW = m_weekW + 7 * m_cellW;
    const int monthH = m_titleH + m_daysH + 6 * m_cellH;
    const int width = c.right - c.left - 2 * kMargin;
    const int height = c.bottom - c.top - 2 * kMargin - (showsToday() ? m_todayH : 0);
    m_cols = std::max(1, (width + kGap) / (monthW + kGap));
    m_rows = std::max(1, (height + kGap) / (monthH + kGap));
    // Never more months than a year's worth in a huge window.
    while (m_cols * m_rows > 12) {
        if (m_rows > 1)
            --m_rows;
        else
            --m_cols;
    }
    const int usedW = m_cols * monthW + (m_cols - 1) * kGap;
    const int usedH = m_rows * monthH + (m_rows - 1) * kGap + (showsToday() ? m_todayH : 0);
    m_origin.x = std::max(kMargin, static_cast<int>((c.right - usedW) / 2));
    m_origin.y = std::max(kMargin, static_cast<int>((c.bottom - usedH) / 2));
    m_first = clampFirst(m_first);
}

RECT MonthCal::monthRect(int k) const
{
    const int monthW = m_weekW + 7 * m_cellW;
    const int monthH = m_titleH + m_daysH + 6 * m_cellH;
    const int col = k % m_cols, row = k / m_cols;
    const int left = m_origin.x + col * (monthW + kGap);
    const int top = m_origin.y + row * (monthH + kGap);
    return RECT{left, top, left + monthW, top + monthH};
}

RECT MonthCal::titleRect(int k) const
{
    RECT r = monthRect(k);
    r.bottom = r.top + m_titleH;
    return r;
}

RECT MonthCal::buttonRect(bool next) const
{
    RECT t = titleRect(next ? m_cols - 1 : 0);
    const int top = t.top + (m_titleH - kButton) / 2;
    if (next)
        return RECT{t.right - kButton - 3, top, t.right - 3, top + kButton};
    return RECT{t.left + 3, top, t.left + 3 + kButton, top + kButton};
}

long long MonthCal::gridStart(int k) const
{
    const int idx = m_first + k;
    const long long first = DayNumber(YearOf(idx), MonthOf(idx), 1);
    const int firstDay = m_firstDay >= 0 ? m_firstDay : LocaleFirstDay();  // 0 Monday
    const int firstWeekday = (firstDay + 1) % 7;                          // 0 Sunday
    int back = (Weekday(first) - firstWeekday + 7) % 7;
    return first - back;
}

RECT MonthCal::cellRect(int k, int row, int col) const
{
    RECT m = monthRect(k);
    const int left = m.left + m_weekW + col * m_cellW;
    const int top = m.top + m_titleH + m_daysH + row * m_cellH;
    return RECT{left, top, left + m_cellW, top + m_cellH};
}

RECT MonthCal::todayRect() const
{
    RECT last = monthRect(visibleCount() - 1);
    RECT first = monthRect(0);
    const int top = last.bottom;
    HDC dc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(dc, const_cast<MonthCal*>(this)->boldFont());
    const int text = Extent(dc, todayText()).cx;
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    // The red mark of today's circle, then the text.
    return RECT{first.left, top, first.left + m_cellW + 4 + text, top + m_todayH};
}

bool MonthCal::shownIn(int k, long long day) const
{
    const int idx = m_first + k;
    int y, m, d;
    FromDayNumber(day, y, m, d);
    const int dayMonth = MonthIndex(y, m);
    if (dayMonth == idx)
        return true;
    if (dayMonth < idx)
        return k == 0;
    return k == visibleCount() - 1;
}

void MonthCal::titleParts(HDC hdc, int k, RECT& monthPart, RECT& yearPart) const
{
    const int idx = m_first + k;
    const std::string month = MonthName(MonthOf(idx));
    const std::string year = std::to_string(YearOf(idx));
    HGDIOBJ old = SelectObject(hdc, const_cast<MonthCal*>(this)->boldFont());
    SIZE ms = Extent(hdc, month), space = Extent(hdc, " "), ys = Extent(hdc, year);
    SelectObject(hdc, old);
    RECT t = titleRect(k);
    const int total = ms.cx + space.cx + ys.cx;
    const int left = (t.left + t.right - total) / 2;
    const int top = (t.top + t.bottom - ms.cy) / 2;
    monthPart = RECT{left, top, left + ms.cx, top + ms.cy};
    yearPart = RECT{left + ms.cx + space.cx, top, left + total, top + ms.cy};
}

std::string MonthCal::todayText() const
{
    SYSTEMTIME st = ToSystemTime(m_todaySet ? m_today : DayNumber(Today()));
    char buf[64] = {};
    GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buf, sizeof buf);
    return std::string("Today: ") + buf;
}

MonthCal::Hit MonthCal::hitTest(POINT pt) const
{
    Hit hit;
    RECT client = clientRect();
    if (!PtInRect(&client, pt))
        return hit;
    RECT prev = buttonRect(false), next = buttonRect(true);
    if (PtInRect(&prev, pt)) {
        hit.code = MCHT_TITLEBTNPREV;
        return hit;
    }
    if (PtInRect(&next, pt)) {
        hit.code = MCHT_TITLEBTNNEXT;
        return hit;
    }
    for (int k = 0; k < visibleCount(); ++k) {
        RECT m = monthRect(k);
        if (!PtInRect(&m, pt))
            continue;
        hit.month = k;
        RECT t = titleRect(k);
        if (PtInRect(&t, pt)) {
            HDC dc = GetDC(hwnd());
            RECT mp, yp;
            titleParts(dc, k, mp, yp);
            ReleaseDC(hwnd(), dc);
            hit.code = PtInRect(&mp, pt) ? MCHT_TITLEMONTH : PtInRect(&yp, pt) ? MCHT_TITLEYEAR : MCHT_TITLEBK;
            return hit;
        }
        const int daysTop = t.bottom;
        const long long start = gridStart(k);
        if (pt.y < daysTop + m_daysH) {
            if (pt.x >= m.left + m_weekW) {
                hit.code = MCHT_CALENDARDAY;
                hit.day = start + (pt.x - m.left - m_weekW) / m_cellW;
                hit.hasDay = true;
            } else
                hit.code = MCHT_CALENDARBK;
            return hit;
        }
        const int row = (pt.y - daysTop - m_daysH) / m_cellH;
        if (pt.x < m.left + m_weekW) {
            hit.code = MCHT_CALENDARWEEKNUM;
            hit.day = start + row * 7;
            hit.hasDay = true;
            return hit;
        }
        const int col = (pt.x - m.left - m_weekW) / m_cellW;
        const long long day = start + row * 7 + col;
        if (!shownIn(k, day)) {
            hit.code = MCHT_CALENDARBK;
            return hit;
        }
        hit.day = day;
        hit.hasDay = true;
        int y, mo, d;
        FromDayNumber(day, y, mo, d);
        const int dayMonth = MonthIndex(y, mo);
        hit.code = dayMonth < m_first + k   ? MCHT_CALENDARDATEPREV
                   : dayMonth > m_first + k ? MCHT_CALENDARDATENEXT
                                            : MCHT_CALENDARDATE;
        return hit;
    }
    if (showsToday()) {
        RECT today = todayRect();
        if (PtInRect(&today, pt)) {
            hit.code = MCHT_TODAYLINK;
            return hit;
        }
    }
    return hit;
}

} // namespace controls
