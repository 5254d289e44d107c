// The date and time picker's classic look: a sunken white box, the check
// box of DTS_SHOWNONE, the fields with the focused one highlighted, and the
// drop-down button (or the up-down control) at the right.
#include "controls/datetime/DateTimePick.h"

#include "win/Draw.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/SysColors.h"

namespace controls {

namespace {

constexpr int kEdge = 2;
constexpr int kCheck = 13;

} // namespace

RECT DateTimePick::checkRect() const
{
    RECT c = clientRect();
    const int top = (c.bottom - kCheck) / 2;
    return RECT{kEdge + 2, top, kEdge + 2 + kCheck, top + kCheck};
}

RECT DateTimePick::buttonRect() const
{
    RECT c = clientRect();
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    return RECT{c.right - kEdge - width, kEdge, c.right - kEdge, c.bottom - kEdge};
}

void DateTimePick::layout(HDC hdc)
{
    RECT c = clientRect();
    int x = kEdge + 2 + (showNone() ? kCheck + 4 : 0);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    const int top = (c.bottom - tm.tmHeight) / 2;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        Field& f = m_fields[i];
        std::string text = FieldText(f, m_st);
        if (i == m_focus && !m_typed.empty() && f.kind == Kind::Year)
            text = m_typed;
        SIZE s{};
        GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &s);
        f.rect = RECT{x, top, x + s.cx, top + tm.tmHeight};
        x += s.cx;
    }
}

void DateTimePick::paint(HDC hdc)
{
    RECT c = clientRect();
    const bool disabled = !enabled();
    FillRect(hdc, &c, GetSysColorBrush(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    RECT edge = c;
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    HGDIOBJ oldFont = SelectObject(hdc, font());
    layout(hdc);
    if (showNone()) {
        RECT box = checkRect();
        DrawFrameControl(hdc, &box, DFC_BUTTON,
                         DFCS_BUTTONCHECK | (m_checked ? DFCS_CHECKED : 0) | (disabled ? DFCS_INACTIVE : 0));
    }
    SetBkMode(hdc, TRANSPARENT);
    const bool showFocus = focused() && !m_cal && m_checked;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        const Field& f = m_fields[i];
        std::string text = FieldText(f, m_st);
        if (i == m_focus && !m_typed.empty() && f.kind == Kind::Year)
            text = m_typed;
        COLORREF ink = GetSysColor(disabled || !m_checked ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        if (showFocus && i == m_focus) {
            FillRect(hdc, &f.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        SetTextColor(hdc, ink);
        RECT r = f.rect;
        DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    }
    if (!updown()) {
        RECT b = buttonRect();
        DrawFrameControl(hdc, &b, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (m_cal ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    }
    SelectObject(hdc, oldFont);
}

} // namespace controls
