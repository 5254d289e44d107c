#include "controls/EditLayout.h"

#include "controls/Utf8.h"
#include "win/Text.h"

#include <algorithm>

namespace controls {

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

void EditLayout::build(HDC hdc, const std::string& text, const Options& options)
{
    m_options = options;
    m_text = &text;
    m_lines.clear();
    m_x.assign(text.size() + 1, 0);
    m_widest = 0;
    if (options.password) {
        SIZE s{};
        GetTextExtentPoint32(hdc, &options.passwordChar, 1, &s);
        m_passwordWidth = s.cx;
    }
    std::vector<int> advance(text.size(), 0);
    size_t from = 0;
    for (;;) {
        size_t to = text.size();
        size_t next = to;
        if (options.multiline) {
            to = from;
            while (to < text.size() && text[to] != '\r' && text[to] != '\n')
                ++to;
            next = to;
            if (next < text.size())
                next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
        }
        measureParagraph(hdc, text, from, to, advance);
        layParagraph(text, from, to, next, advance);
        if (to >= text.size())
            break;
        from = next;
        if (from >= text.size()) {
            // A text ending in a line break ends with an empty line.
            m_lines.push_back(EditLine{from, from, from, 0});
            break;
        }
    }
}

void EditLayout::measureParagraph(HDC hdc, const std::string& text, size_t from, size_t to, std::vector<int>& advance)
{
    if (m_options.password) {
        for (size_t i = from; i < to; i += utf8::SequenceLength(text, i))
            advance[i] = m_passwordWidth;
        return;
    }
    std::vector<int> dx;
    size_t a = from;
    while (a < to) {
        size_t b = a;
        while (b < to && text[b] != '\t')
            ++b;
        if (b > a) {
            dx.assign(b - a, 0);
            int fit = 0;
            SIZE size{};
            GetTextExtentExPoint(hdc, text.data() + a, static_cast<int>(b - a), -1, &fit, dx.data(), &size);
            for (size_t i = a; i < b;) {
                size_t n = std::min(utf8::SequenceLength(text, i), b - i);
                int before = i > a ? dx[i - a - 1] : 0;
                advance[i] = dx[i - a + n - 1] - before;
                i += n;
            }
        }
        a = b + 1;  // past the tab, whose advance depends on where it falls
    }
}

void EditLayout::layParagraph(const std::string& text, size_t from, size_t to, size_t next,
                              const std::vector<int>& advance)
{
    const bool wrap = m_options.multiline && m_options.wrap;
    size_t lineStart = from;
    size_t breakAfterBlank = std::string::npos;
    int x = 0;
    size_t i = from;
    while (i < to) {
        size_t n = utf8::SequenceLength(text, i);
        char c = text[i];
        int nx = (c == '\t' && !m_options.password) ? nextTab(x) : x + advance[i];
        if (wrap && nx > m_options.wrapWidth && i > lineStart && !Blank(c)) {
            // Break after the last blank of the line, or inside a word too
            // long for a line of its own. Blanks may hang past the edge.
            size_t cut = (breakAfterBlank != std::string::npos && breakAfterBlank > lineStart) ? breakAfterBlank : i;
            int width = m_x[cut];
            m_lines.push_back(EditLine{lineStart, cut, cut, width});
            m_widest = std::max(m_widest, width);
            lineStart = cut;
            breakAfterBlank = std::string::npos;
            x = 0;
            i = cut;  // measured again from the new line's start
            continue;
        }
        for (size_t k = 0; k < n; ++k)
            m_x[i + k] = x;
        x = nx;
        i += n;
        if (Blank(c))
            breakAfterBlank = i;
    }
    m_x[to] = x;
    m_lines.push_back(EditLine{lineStart, to, next, x});
    m_widest = std::max(m_widest, x);
}

int EditLayout::lineOf(size_t pos) const
{
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos,
                               [](size_t p, const EditLine& l) { return p < l.start; });
    if (it == m_lines.begin())
        return 0;
    return static_cast<int>(it - m_lines.begin()) - 1;
}

int EditLayout::xOf(size_t pos) const
{
    if (m_x.empty())
        return 0;
    return m_x[std::min(pos, m_x.size() - 1)];
}

size_t EditLayout::posAt(int lineIndex, int x) const
{
    if (m_lines.empty() || !m_text)
        return 0;
    lineIndex = std::clamp(lineIndex, 0, lineCount() - 1);
    const EditLine& l = line(lineIndex);
    // A wrapped line's end is the next line's start: the caret stays before
    // the blank it ends with.
    size_t limit = l.end;
    if (!l.hard() && lineIndex + 1 < lineCount() && l.end > l.start)
        limit = utf8::Previous(*m_text, l.end);
    size_t p = l.start;
    while (p < limit) {
        size_t q = utf8::Next(*m_text, p);
        if (x < (m_x[p] + m_x[q] + 1) / 2)
            return p;
        p = q;
    }
    return limit;
}

int EditLayout::nextTab(int x) const
{
    for (int stop : m_options.tabStops)
        if (stop > x)
            return stop;
    int base = m_options.tabStops.empty() ? 0 : m_options.tabStops.back();
    int interval = m_options.tabInterval;
    if (interval <= 0)
        return x + 1;
    if (x < base)
        return base;
    return base + ((x - base) / interval + 1) * interval;
}

} // namespace controls
