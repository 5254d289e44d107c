// How an EDIT looks: its lines on the parent's brush, the selection in the
// highlight colours while the control has the focus (always with
// ES_NOHIDESEL), password characters in place of the text, gray text when
// disabled.
#include "controls/Edit.h"

#include "controls/Utf8.h"
#include "win/Paint.h"

#include <algorithm>

namespace controls {

void Edit::paint(HDC hdc)
{
    RECT rc = clientRect();
    HGDIOBJ oldFont = SelectObject(hdc, font());
    const bool disabled = !enabled();
    HBRUSH brush = ctlColor(hdc, (readOnly() || disabled) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    COLORREF textColor = disabled ? GetSysColor(COLOR_GRAYTEXT) : GetTextColor(hdc);
    if (brush)
        FillRect(hdc, &rc, brush);
    int saved = SaveDC(hdc);
    RECT fmt = formatRect();
    IntersectClipRect(hdc, fmt.left, fmt.top, fmt.right, fmt.bottom);
    SetBkMode(hdc, TRANSPARENT);
    const bool showSelection = hasSelection() && (focused() || (style() & ES_NOHIDESEL));
    int first = multiline() ? m_firstLine : 0;
    // A partly visible line at the bottom is drawn too.
    int last = multiline() ? std::min(m_layout.lineCount() - 1, first + visibleLines()) : 0;
    for (int line = first; line <= last; ++line)
        paintLine(hdc, line, textColor, showSelection);
    RestoreDC(hdc, saved);
    SelectObject(hdc, oldFont);
}

void Edit::paintLine(HDC hdc, int line, COLORREF textColor, bool showSelection)
{
    const EditLine& l = m_layout.line(line);
    const int y = lineTop(line);
    SetTextColor(hdc, textColor);
    if (!showSelection || selEnd() <= l.start || selStart() >= l.end) {
        paintRun(hdc, line, l.start, l.end, y);
        return;
    }
    size_t a = std::clamp(selStart(), l.start, l.end);
    size_t b = std::clamp(selEnd(), l.start, l.end);
    paintRun(hdc, line, l.start, a, y);
    const int left = lineLeft(line);
    RECT box{left + m_layout.xOf(a), y, left + (b == l.end ? l.width : m_layout.xOf(b)), y + lineHeight()};
    FillRect(hdc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    paintRun(hdc, line, a, b, y);
    SetTextColor(hdc, textColor);
    paintRun(hdc, line, b, l.end, y);
}

void Edit::paintRun(HDC hdc, int line, size_t from, size_t to, int y)
{
    if (from >= to)
        return;
    const std::string& t = m_text.text();
    const int left = lineLeft(line);
    if (password()) {
        size_t count = 0;
        for (size_t p = from; p < to; p = utf8::Next(t, p))
            ++count;
        std::string stars(count, m_passwordChar);
        TextOut(hdc, left + m_layout.xOf(from), y, stars.c_str(), static_cast<int>(stars.size()));
        return;
    }
    // Tabs are gaps: each piece between them is drawn at its own place.
    size_t start = from;
    while (start < to) {
        size_t end = t.find('\t', start);
        if (end == std::string::npos || end > to)
            end = to;
        if (end > start)
            TextOut(hdc, left + m_layout.xOf(start), y, t.data() + start, static_cast<int>(end - start));
        start = end + 1;
    }
}

} // namespace controls
