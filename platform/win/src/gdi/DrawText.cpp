// DrawText and DrawTextEx: prefix characters, line breaks, word wrapping,
// tabs, ellipses, alignment and the measuring pass of DT_CALCRECT.
//
// The text goes through three stages: the displayed characters (prefixes
// resolved, each remembering the source byte it came from), the lines (hard
// breaks, then wrapping, as ranges of displayed characters), and the drawn
// lines (an ellipsis may replace part of one). Positions handed back
// (DT_MODIFYSTRING, uiLengthDrawn) are bytes of the source.
#include "gdi/DeviceContext.h"
#include "gdi/TextEngine.h"

#include <cmath>
#include <cstring>
#include <string>

using namespace gdi;

namespace {

struct Shown {
    std::vector<char32_t> chars;
    std::vector<int> source;       // the source byte of each, and one more: the end
    std::vector<uint8_t> prefixed; // underlined as an access key
};

struct Line {
    size_t from, to; // displayed characters
};

struct DrawnLine {
    DecodedText text;
    std::vector<size_t> underline; // indexes into text
    int width = 0;
    bool ellipsized = false;
    // For DT_MODIFYSTRING: the source bytes kept before the ellipsis, and
    // where the kept tail starts (-1: no tail).
    int keepHeadEnd = 0, keepTailStart = -1, sourceEnd = 0;
};

// The displayed characters of the source: '&x' underlines x, '&&' shows one '&'.
Shown ResolvePrefixes(const DecodedText& src, bool prefixes)
{
    Shown out;
    out.chars.reserve(src.size());
    out.source.reserve(src.size() + 1);
    out.prefixed.reserve(src.size());
    for (size_t i = 0; i < src.size(); ++i) {
        bool underline = false;
        if (prefixes && src.chars[i] == '&') {
            if (i + 1 >= src.size())
                break; // a lone '&' at the end shows nothing
            ++i;
            underline = src.chars[i] != '&';
        }
        out.chars.push_back(src.chars[i]);
        out.source.push_back(src.offsets[i]);
        out.prefixed.push_back(underline);
    }
    out.source.push_back(src.offsets.back());
    return out;
}

class Layout {
public:
    Layout(DeviceContext& dc, const Font::Realized& font, UINT format, int tabWidth)
        : m_font(font), m_expandTabs(format & DT_EXPANDTABS), m_breakWords(format & DT_EDITCONTROL),
          m_tabWidth(std::max(1, tabWidth)),
          m_extra(dc.state.charExtra ? int(std::lround(dc.state.charExtra * dc.scaleX())) : 0)
    {
    }

    int advance(char32_t c) const { return (m_font.symbol ? m_font.em : m_font.advance(c == '\t' ? U' ' : c)) + m_extra; }

    // The width of chars[from, to), tabs at their stops.
    int width(const std::vector<char32_t>& chars, size_t from, size_t to) const
    {
        int x = 0;
        for (size_t i = from; i < to; ++i)
            x = (chars[i] == '\t' && m_expandTabs) ? (x / m_tabWidth + 1) * m_tabWidth : x + advance(chars[i]);
        return x;
    }

    // Greedy wrapping of [from, to) into lines no wider than `avail`.
    void wrap(const std::vector<char32_t>& chars, size_t from, size_t to, int avail, std::vector<Line>& lines) const
    {
        size_t start = from;
        while (start < to) {
            size_t lastSpace = size_t(-1);
            int x = 0;
            size_t i = start;
            for (; i < to; ++i) {
                const char32_t c = chars[i];
                if (c == ' ')
                    lastSpace = i;
                x = (c == '\t' && m_expandTabs) ? (x / m_tabWidth + 1) * m_tabWidth : x + advance(c);
                if (x > avail && i > start)
                    break;
            }
            if (i >= to) {
                lines.push_back({start, to});
                return;
            }
            if (chars[i] == ' ') {
                // The space that overflows ends the line.
                lines.push_back({start, TrimEnd(chars, start, i)});
                start = SkipSpaces(chars, i, to);
            } else if (lastSpace != size_t(-1) && lastSpace > start) {
                lines.push_back({start, TrimEnd(chars, start, lastSpace)});
                start = SkipSpaces(chars, lastSpace, to);
            } else if (m_breakWords) {
                lines.push_back({start, i});
                start = i;
            } else {
                // A word longer than the line stays whole, up to the next space.
                while (i < to && chars[i] != ' ')
                    ++i;
                lines.push_back({start, i});
                start = SkipSpaces(chars, i, to);
            }
        }
        if (from == to)
            lines.push_back({from, to});
    }

private:
    static size_t TrimEnd(const std::vector<char32_t>& chars, size_t from, size_t to)
    {
        while (to > from && chars[to - 1] == ' ')
            --to;
        return to;
    }
    static size_t SkipSpaces(const std::vector<char32_t>& chars, size_t from, size_t to)
    {
        while (from < to && chars[from] == ' ')
            ++from;
        return from;
    }

    const Font::Realized& m_font;
    bool m_expandTabs;
    bool m_breakWords;
    int m_tabWidth;
    int m_extra;
};

// The characters of one line as they are drawn, with the displayed index of
// each (so that source bytes can be found again).
struct LineChars {
    std::vector<char32_t> chars;
    std::vector<size_t> shownIndex;
};

LineChars Collect(const Shown& shown, const Line& line, bool singleLine, bool expandTabs)
{
    LineChars out;
    out.chars.reserve(line.to - line.from);
    out.shownIndex.reserve(line.to - line.from);
    for (size_t i = line.from; i < line.to; ++i) {
        const char32_t c = shown.chars[i];
        // Line breaks are not shown on a single line, nor tabs unless expanded.
        if ((singleLine && (c == '\r' || c == '\n')) || (c == '\t' && !expandTabs))
            continue;
        out.chars.push_back(c);
        out.shownIndex.push_back(i);
    }
    return out;
}

// Shortens a line to `avail` with "..." as the format asks; answers the drawn characters.
void Ellipsize(const Layout& layout, const Shown& shown, LineChars& line, int lineEnd, int avail, UINT format,
               DrawnLine& drawn, bool always)
{
    const size_t n = line.chars.size();
    std::vector<int> w(n + 1, 0); // widths of the first k characters
    for (size_t k = 0; k < n; ++k)
        w[k + 1] = w[k] + layout.advance(line.chars[k]);
    const int dots = 3 * layout.advance('.');
    auto source = [&](size_t k) { return k < n ? shown.source[line.shownIndex[k]] : lineEnd; };
    auto finish = [&](size_t head, size_t tail) {
        LineChars out;
        for (size_t k = 0; k < head; ++k) {
            out.chars.push_back(line.chars[k]);
            out.shownIndex.push_back(line.shownIndex[k]);
        }
        for (int d = 0; d < 3; ++d) {
            out.chars.push_back('.');
            out.shownIndex.push_back(size_t(-1));
        }
        for (size_t k = tail; k < n; ++k) {
            out.chars.push_back(line.chars[k]);
            out.shownIndex.push_back(line.shownIndex[k]);
        }
        drawn.ellipsized = true;
        drawn.keepHeadEnd = source(head);
        drawn.keepTailStart = tail < n ? source(tail) : -1;
        line = std::move(out);
    };
    if (!always && w[n] <= avail)
        return;
    if (format & DT_PATH_ELLIPSIS) {
        // Keep the last path element and as much of the start as fits.
        size_t slash = n;
        for (size_t k = n; k-- > 0;)
            if (line.chars[k] == '\\' || line.chars[k] == '/') {
                slash = k;
                break;
            }
        if (slash < n) {
            const int tail = w[n] - w[slash];
            for (size_t head = slash + 1; head-- > 0;)
                if (w[head] + dots + tail <= avail) {
                    finish(head, slash);
                    return;
                }
        }
    }
    const bool words = (format & DT_WORD_ELLIPSIS) && !(format & DT_PATH_ELLIPSIS);
    for (size_t keep = n; ; --keep) {
        const bool boundary = keep == 0 || keep == n || line.chars[keep] == ' ' || line.chars[keep - 1] == ' ';
        if (!words || boundary) {
            size_t end = keep;
            while (end > 0 && line.chars[end - 1] == ' ')
                --end;
            if (w[end] + dots <= avail || keep == 0) {
                finish(end, n);
                return;
            }
        }
        if (keep == 0)
            return;
    }
}

int DrawTextImpl(DeviceContext& dc, char* modifiable, const char* source, int length, RECT* rc, UINT format,
                 DRAWTEXTPARAMS* params)
{
    const Font::Realized& font = DCFont(dc);
    const TEXTMETRICA& tm = font.tm;
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        // The high byte holds the tab size then, not flags.
        tabChars = int((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    if (params && params->iTabLength > 0)
        tabChars = params->iTabLength;
    const int ave = std::max(1, int(tm.tmAveCharWidth));
    const Layout layout(dc, font, format, std::max(1, tabChars) * ave);
    const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const int leftMargin = params ? params->iLeftMargin * ave : 0;
    const int rightMargin = params ? params->iRightMargin * ave : 0;

    const QPoint topLeft = dc.toDevice(rc->left, rc->top), bottomRight = dc.toDevice(rc->right, rc->bottom);
    const int left = topLeft.x() + leftMargin, right = bottomRight.x() - rightMargin;
    const int top = topLeft.y(), bottom = bottomRight.y();
    const int avail = right - left;
    const bool singleLine = format & DT_SINGLELINE;
    const bool expandTabs = format & DT_EXPANDTABS;

    const Shown shown = ResolvePrefixes(DecodeUtf8(source, length), !(format & DT_NOPREFIX));

    // Hard breaks, then wrapping.
    std::vector<Line> lines;
    if (length > 0) {
        size_t start = 0;
        const size_t n = shown.chars.size();
        for (size_t i = 0; i <= n; ++i) {
            const char32_t c = i < n ? shown.chars[i] : 0;
            if (i < n && (singleLine || (c != '\r' && c != '\n')))
                continue;
            if ((format & DT_WORDBREAK) && !singleLine)
                layout.wrap(shown.chars, start, i, avail, lines);
            else
                lines.push_back({start, i});
            if (i == n)
                break;
            if (c == '\r' && i + 1 < n && shown.chars[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }

    // An edit control leaves out a last line that is only partly visible.
    size_t visibleLines = lines.size();
    bool cutAtBottom = false;
    if ((format & DT_EDITCONTROL) && !singleLine && !(format & DT_CALCRECT)) {
        const int fitting = std::max(1, (bottom - top) / std::max(1, lineHeight));
        if (int(visibleLines) > fitting) {
            visibleLines = size_t(fitting);
            cutAtBottom = true;
        }
    }

    const bool ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    std::vector<DrawnLine> drawn(visibleLines);
    int maxWidth = 0;
    for (size_t k = 0; k < visibleLines; ++k) {
        DrawnLine& d = drawn[k];
        LineChars chars = Collect(shown, lines[k], singleLine, expandTabs);
        d.sourceEnd = shown.source[lines[k].to];
        // Only the last line takes an ellipsis: earlier ones are cut by the clip.
        const bool last = k + 1 == lines.size();
        const bool moreBelow = cutAtBottom && k + 1 == visibleLines;
        if (ellipsis && (last || singleLine || moreBelow))
            Ellipsize(layout, shown, chars, d.sourceEnd, avail, format, d, moreBelow);
        d.text.chars = std::move(chars.chars);
        d.text.offsets.assign(d.text.chars.size() + 1, 0);
        for (size_t i = 0; i < chars.shownIndex.size(); ++i)
            if (chars.shownIndex[i] != size_t(-1) && shown.prefixed[chars.shownIndex[i]])
                d.underline.push_back(i);
        d.width = layout.width(d.text.chars, 0, d.text.chars.size());
        maxWidth = std::max(maxWidth, d.width);
    }

    if ((format & DT_MODIFYSTRING) && modifiable && ellipsis) {
        for (const DrawnLine& d : drawn) {
            if (!d.ellipsized)
                continue;
            std::string out(source, size_t(d.keepHeadEnd));
            out += "...";
            if (d.keepTailStart >= 0)
                out.append(source + d.keepTailStart, size_t(d.sourceEnd - d.keepTailStart));
            std::memcpy(modifiable, out.c_str(), out.size() + 1);
            break;
        }
    }
    if (params)
        params->uiLengthDrawn = UINT(length);

    const int totalHeight = int(drawn.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        rc->right = rc->left + ToLogicalX(dc, maxWidth + leftMargin + rightMargin);
        rc->bottom = rc->top + ToLogicalY(dc, totalHeight);
        return ToLogicalY(dc, totalHeight);
    }

    int y = top;
    if (singleLine && (format & DT_VCENTER))
        y = top + (bottom - top - lineHeight) / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = bottom - lineHeight;

    const QRect clip = ToQRect(topLeft.x(), top, bottomRight.x(), bottom);
    const bool prefixOnly = format & DT_PREFIXONLY;
    const bool hidePrefix = format & DT_HIDEPREFIX;
    int lineY = y;
    for (const DrawnLine& d : drawn) {
        int x = left;
        if (format & DT_CENTER)
            x = left + (avail - d.width) / 2;
        else if (format & DT_RIGHT)
            x = right - d.width;
        // Pieces between tabs, each at its stop.
        const std::vector<char32_t>& chars = d.text.chars;
        size_t start = 0;
        int px = 0;
        for (size_t i = 0; i <= chars.size(); ++i) {
            if (i < chars.size() && chars[i] != '\t')
                continue;
            if (i > start) {
                GlyphRun run;
                run.text = &d.text;
                run.from = start;
                run.to = i;
                run.origin = QPointF(x + px, lineY + tm.tmAscent);
                run.clip = (format & DT_NOCLIP) ? nullptr : &clip;
                run.underlineOnly = prefixOnly;
                if (!hidePrefix)
                    for (size_t c : d.underline)
                        if (c >= start && c < i)
                            run.underline.push_back(c);
                DrawGlyphRun(dc, font, run, dc.state.bkMode == OPAQUE && !prefixOnly);
            }
            if (i < chars.size())
                px = layout.width(chars, 0, i + 1);
            start = i + 1;
        }
        lineY += lineHeight;
    }
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM)))
        return ToLogicalY(dc, y + lineHeight - top);
    return ToLogicalY(dc, totalHeight);
}

} // namespace

int DrawTextEx(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    auto dc = LookupDC(hdc);
    if (!dc || !lprc || (!lpchText && cchText != 0)) {
        SetLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    if (lpdtp && lpdtp->cbSize != sizeof(DRAWTEXTPARAMS)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int length = TextLength(lpchText, cchText);
    return DrawTextImpl(*dc, (format & DT_MODIFYSTRING) ? lpchText : nullptr, lpchText ? lpchText : "", length, lprc,
                        format, lpdtp);
}

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    // The buffer is only written with DT_MODIFYSTRING, which promises it may be.
    return DrawTextEx(hdc, const_cast<LPSTR>(lpchText), cchText, lprc, format, nullptr);
}
