// The calendar's classic look: titles in the caption colour with the
// scroll arrows at the outer ends, weekday names over a line, the dates
// (grey for the neighbouring months, bold by MCN_GETDAYSTATE), the
// selection filled in the title colour, today ringed in red, and the
// "Today:" line below.
#include "controls/monthcal/Dates.h"
#include "controls/monthcal/MonthCal.h"

#include "win/Draw.h"
#include "win/Paint.h"
#include "win/SysColors.h"

#include <algorithm>
#include <string>

namespace controls {

using namespace dates;

namespace {

constexpr COLORREF kTodayRed = RGB(255, 0, 0);

void Fill(HDC hdc, const RECT& r, COLORREF color)
{
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void Text(HDC hdc, const std::string& s, RECT r, UINT format, COLORREF color)
{
    SetTextColor(hdc, color);
    DrawText(hdc, s.c_str(), static_cast<int>(s.size()), &r, format | DT_SINGLELINE | DT_NOPREFIX);
}

void Ring(HDC hdc, RECT r, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
    RoundRect(hdc, r.left, r.top, r.right, r.bottom, 6, 6);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
}

} // namespace

COLORREF MonthCal::color(int index) const
{
    if (m_colors[index] != CLR_DEFAULT)
        return m_colors[index];
    switch (index) {
    case MCSC_BACKGROUND: return GetSysColor(COLOR_WINDOW);
    case MCSC_TEXT: return GetSysColor(COLOR_WINDOWTEXT);
    case MCSC_TITLEBK: return GetSysColor(COLOR_ACTIVECAPTION);
    case MCSC_TITLETEXT: return GetSysColor(COLOR_CAPTIONTEXT);
    case MCSC_MONTHBK: return GetSysColor(COLOR_WINDOW);
    default: return GetSysColor(COLOR_GRAYTEXT);
    }
}

HFONT MonthCal::boldFont()
{
    if (!m_bold) {
        LOGFONT lf{};
        GetObject(font(), sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        m_bold = CreateFontIndirect(&lf);
    }
    return m_bold;
}

void MonthCal::paint(HDC hdc)
{
    RECT client = clientRect();
    Fill(hdc, client, color(MCSC_BACKGROUND));
    SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(hdc, font());
    for (int k = 0; k < visibleCount(); ++k)
        paintMonth(hdc, k);
    if (showsToday())
        paintToday(hdc);
    SelectObject(hdc, oldFont);
}

void MonthCal::paintMonth(HDC hdc, int k)
{
    const RECT month = monthRect(k);
    Fill(hdc, RECT{month.left, month.top + m_titleH, month.right, month.bottom}, color(MCSC_MONTHBK));

    // The title and, at the outer months, the arrows.
    RECT title = titleRect(k);
    Fill(hdc, title, color(MCSC_TITLEBK));
    RECT mp, yp;
    titleParts(hdc, k, mp, yp);
    const int idx = m_first + k;
    HGDIOBJ old = SelectObject(hdc, boldFont());
    Text(hdc, MonthName(MonthOf(idx)), mp, DT_LEFT | DT_TOP, color(MCSC_TITLETEXT));
    Text(hdc, std::to_string(YearOf(idx)), yp, DT_LEFT | DT_TOP, color(MCSC_TITLETEXT));
    SelectObject(hdc, old);
    const bool disabled = !enabled();
    if (k == 0) {
        RECT b = buttonRect(false);
        DrawFrameControl(hdc, &b, DFC_SCROLL,
                         DFCS_SCROLLLEFT | (m_press == Press::Prev ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    }
    if (k == m_cols - 1) {
        RECT b = buttonRect(true);
        DrawFrameControl(hdc, &b, DFC_SCROLL,
                         DFCS_SCROLLRIGHT | (m_press == Press::Next ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    }

    // The weekday names over a line in the title colour.
    const long long start = gridStart(k);
    const int daysTop = title.bottom;
    for (int col = 0; col < 7; ++col) {
        RECT cell{month.left + m_weekW + col * m_cellW, daysTop, month.left + m_weekW + (col + 1) * m_cellW,
                  daysTop + m_cellH};
        Text(hdc, DayName(Weekday(start + col), true), cell, DT_CENTER | DT_VCENTER, color(MCSC_TITLEBK));
    }
    Fill(hdc, RECT{month.left + m_weekW, daysTop + m_daysH - 2, month.right, daysTop + m_daysH - 1},
         GetSysColor(COLOR_BTNSHADOW));
    if (m_weekW)
        Fill(hdc, RECT{month.left + m_weekW - 2, daysTop + m_daysH, month.left + m_weekW - 1, month.bottom},
             GetSysColor(COLOR_BTNSHADOW));

    // The dates.
    const int dayStateBase = [&] {
        int y, m, d;
        FromDayNumber(gridStart(0), y, m, d);
        return MonthIndex(y, m);
    }();
    const long long today = m_todaySet ? m_today : DayNumber(Today());
    for (int row = 0; row < 6; ++row) {
        const long long weekStart = start + row * 7;
        if (m_weekW) {
            RECT w{month.left, daysTop + m_daysH + row * m_cellH, month.left + m_weekW - 3,
                   daysTop + m_daysH + (row + 1) * m_cellH};
            Text(hdc, std::to_string(IsoWeek(weekStart)), w, DT_RIGHT | DT_VCENTER, color(MCSC_TITLEBK));
        }
        for (int col = 0; col < 7; ++col) {
            const long long day = weekStart + col;
            if (!shownIn(k, day))
                continue;
            int y, m, d;
            FromDayNumber(day, y, m, d);
            const bool trailing = MonthIndex(y, m) != idx;
            RECT cell = cellRect(k, row, col);
            const bool selected = day >= m_selStart && day <= m_selEnd && !trailing;
            COLORREF ink = trailing ? color(MCSC_TRAILINGTEXT) : color(MCSC_TEXT);
            if (!inRange(day) || disabled)
                ink = GetSysColor(COLOR_GRAYTEXT);
            if (selected) {
                RECT sel = cell;
                InflateRect(&sel, 0, -1);
                Fill(hdc, sel, color(MCSC_TITLEBK));
                ink = color(MCSC_TITLETEXT);
                if (focused() && !hideFocus() && day == m_selEnd && m_selStart == m_selEnd)
                    DrawFocusRect(hdc, &sel);
            }
            bool bold = false;
            const size_t slot = static_cast<size_t>(MonthIndex(y, m) - dayStateBase);
            if ((style() & MCS_DAYSTATE) && slot < m_dayState.size())
                bold = (m_dayState[slot] >> (d - 1)) & 1;
            HGDIOBJ f = bold ? SelectObject(hdc, boldFont()) : nullptr;
            Text(hdc, std::to_string(d), cell, DT_CENTER | DT_VCENTER, ink);
            if (f)
                SelectObject(hdc, f);
            if (day == today && !trailing && !(style() & MCS_NOTODAYCIRCLE))
                Ring(hdc, cell, kTodayRed);
        }
    }
}

void MonthCal::paintToday(HDC hdc)
{
    RECT r = todayRect();
    if (!(style() & MCS_NOTODAYCIRCLE)) {
        RECT mark{r.left + 2, r.top + 2, r.left + m_cellW - 2, r.bottom - 2};
        Ring(hdc, mark, kTodayRed);
    }
    RECT text{r.left + m_cellW + 4, r.top, r.right + 4, r.bottom};
    HGDIOBJ old = SelectObject(hdc, boldFont());
    Text(hdc, todayText(), text, DT_LEFT | DT_VCENTER, enabled() ? color(MCSC_TEXT) : GetSysColor(COLOR_GRAYTEXT));
    SelectObject(hdc, old);
}

} // namespace controls
