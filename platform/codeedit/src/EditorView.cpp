// The editor's view: font metrics, the margin, scrolling, the caret's place
// and painting. Text is laid out on a grid of character cells: every
// character takes one cell, a tab reaches the next tab stop.
#include "Editor.h"

#include <algorithm>
#include <cstdio>

namespace codeedit {

void Editor::measureFont()
{
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old = SelectObject(dc, m_font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE sz{};
    GetTextExtentPoint32(dc, "MMMMMMMMMM", 10, &sz);
    SelectObject(dc, old);
    ReleaseDC(m_hwnd, dc);
    m_lineHeight = std::max(1, int(tm.tmHeight + tm.tmExternalLeading));
    m_ascent = int(tm.tmAscent);
    m_charWidth = std::max(1, int((sz.cx + 5) / 10));
}

int Editor::gutterWidth() const
{
    int w = 0;
    if (m_numbers.enabled) {
        int digits = 1;
        for (int n = m_numbers.first + m_doc.lineCount() - 1; n >= 10; n /= 10)
            ++digits;
        w += std::max(m_numbers.minWidth, std::max(digits, 3) * m_charWidth + 8);
    }
    if (m_margin)
        w += 14;
    return w;
}

int Editor::textLeft() const { return gutterWidth() + 4; }

int Editor::visibleLines() const
{
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    return std::max(1, int(rc.bottom - rc.top) / m_lineHeight);
}

int Editor::visualColumn(int line, int col) const
{
    const std::string& s = m_doc.line(std::clamp(line, 0, m_doc.lineCount() - 1));
    int v = 0;
    for (int i = 0; i < col && i < int(s.size()); i = NextChar(s, i))
        v = s[size_t(i)] == '\t' ? (v / m_tabWidth + 1) * m_tabWidth : v + 1;
    return v;
}

POINT Editor::pointOf(Pos p)
{
    return {textLeft() - m_leftPx + visualColumn(p.line, p.col) * m_charWidth, (p.line - m_top) * m_lineHeight};
}

Pos Editor::posAt(POINT pt)
{
    int line = m_top + (pt.y >= 0 ? pt.y / m_lineHeight : (pt.y - m_lineHeight + 1) / m_lineHeight);
    line = std::clamp(line, 0, m_doc.lineCount() - 1);
    return posAtX(line, pt.x - textLeft() + m_leftPx);
}

Pos Editor::posAtX(int line, int x) const
{
    const std::string& s = m_doc.line(line);
    int v = 0;
    int i = 0;
    while (i < int(s.size())) {
        const int nv = s[size_t(i)] == '\t' ? (v / m_tabWidth + 1) * m_tabWidth : v + 1;
        // The caret goes before a character when the point is in its left half.
        if (x < (v * m_charWidth + nv * m_charWidth) / 2)
            break;
        v = nv;
        i = NextChar(s, i);
    }
    return {line, i};
}

void Editor::updateScrollBars()
{
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = m_doc.lineCount() - 1 + visibleLines() - 1;
    si.nPage = UINT(visibleLines());
    m_top = std::clamp(m_top, 0, std::max(0, m_doc.lineCount() - 1));
    si.nPos = m_top;
    SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    si.nMax = textLeft() + (m_doc.longestLine() + 4) * m_charWidth;
    si.nPage = UINT(std::max(0, int(rc.right - rc.left)));
    m_leftPx = std::clamp(m_leftPx, 0, std::max(0, si.nMax - int(si.nPage) + 1));
    si.nPos = m_leftPx;
    SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
}

void Editor::placeCaret()
{
    if (!m_caretShown)
        return;
    const POINT p = pointOf(m_caret);
    SetCaretPos(std::max(p.x, textLeft() - m_caretWidth), p.y);
}

void Editor::scrollTo(int topLine, int leftPx)
{
    topLine = std::clamp(topLine, 0, std::max(0, m_doc.lineCount() - 1));
    leftPx = std::max(0, leftPx);
    if (topLine == m_top && leftPx == m_leftPx)
        return;
    m_top = topLine;
    m_leftPx = leftPx;
    updateScrollBars();
    InvalidateRect(m_hwnd, nullptr, FALSE);
    placeCaret();
}

void Editor::ensureVisible(Pos p)
{
    int top = m_top;
    const int n = visibleLines();
    if (p.line < top)
        top = p.line;
    else if (p.line >= top + n)
        top = p.line - n + 1;
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    int left = m_leftPx;
    const int x = visualColumn(p.line, p.col) * m_charWidth;
    const int width = int(rc.right) - textLeft();
    if (x < left)
        left = std::max(0, x - width / 3);
    else if (width > 2 * m_charWidth && x > left + width - 2 * m_charWidth)
        left = x - width + width / 3;
    scrollTo(top, left);
}

void Editor::invalidateLines(int from, int to)
{
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    const int y0 = (std::max(from, m_top) - m_top) * m_lineHeight;
    const int y1 = (std::min(to, m_top + visibleLines() + 1) - m_top + 1) * m_lineHeight;
    if (y1 <= y0)
        return;
    RECT r{0, y0, rc.right, std::min(int(rc.bottom), y1)};
    // Line numbers widen the margin when the line count gains a digit.
    InvalidateRect(m_hwnd, &r, FALSE);
}

void Editor::paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    paintLines(dc, ps.rcPaint);
    EndPaint(m_hwnd, &ps);
}

namespace {

struct Brush {
    HBRUSH h;
    explicit Brush(COLORREF c) : h(CreateSolidBrush(c)) {}
    ~Brush() { DeleteObject(h); }
};

int ColorOfKind(int kind)
{
    switch (kind) {
    case CE_TOKEN_KEYWORD:
        return CE_COLOR_KEYWORD;
    case CE_TOKEN_NUMBER:
        return CE_COLOR_NUMBER;
    case CE_TOKEN_STRING:
        return CE_COLOR_STRING;
    case CE_TOKEN_QUOTEDNAME:
        return CE_COLOR_QUOTEDNAME;
    case CE_TOKEN_COMMENT:
        return CE_COLOR_COMMENT;
    case CE_TOKEN_OPERATOR:
        return CE_COLOR_OPERATOR;
    }
    return CE_COLOR_TEXT;
}

} // namespace

void Editor::paintLines(HDC dc, const RECT& clip)
{
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    HGDIOBJ oldFont = SelectObject(dc, m_font);
    SetBkMode(dc, OPAQUE);
    const int gutter = gutterWidth();
    const int left = textLeft();
    const COLORREF back = m_readOnly ? color(CE_COLOR_READONLYBACK) : color(CE_COLOR_BACKGROUND);
    const int first = m_top + std::max(0, int(clip.top) / m_lineHeight);
    const int last = std::min(m_doc.lineCount() - 1, m_top + int(clip.bottom - 1) / m_lineHeight);
    const Pos s0 = selStart(), s1 = selEnd();
    const int firstCell = m_leftPx / m_charWidth;
    const COLORREF selBack = GetFocus() == m_hwnd ? color(CE_COLOR_SELECTIONBACK) : color(CE_COLOR_UNFOCUSEDSELECTION);
    const COLORREF selText = GetFocus() == m_hwnd ? color(CE_COLOR_SELECTIONTEXT) : color(CE_COLOR_TEXT);
    const int cells = (int(rc.right) - left) / m_charWidth + 2;

    std::vector<Token> tokens;
    std::string run;
    std::vector<INT> dx;
    for (int line = first; line <= last; ++line) {
        const int y = (line - m_top) * m_lineHeight;
        const std::string& s = m_doc.line(line);
        if (m_colorOn)
            m_doc.tokens(line, tokens);
        else
            tokens.clear();
        // The selected bytes of this line, and whether its line end is selected.
        const bool inSelection = s0 != s1 && line >= s0.line && line <= s1.line;
        const int selFrom = !inSelection ? INT32_MAX : line == s0.line ? s0.col : 0;
        const int selTo = !inSelection ? 0 : line == s1.line ? s1.col : INT32_MAX;
        const bool lineSelected = inSelection && line < s1.line;

        // Background of the text area, then runs of equal colour.
        RECT lineRect{left, y, rc.right, y + m_lineHeight};
        {
            Brush b(back);
            FillRect(dc, &lineRect, b.h);
        }
        size_t tk = 0;
        int v = 0;
        int runKind = -1;
        bool runSel = false;
        int runStart = 0;
        auto flush = [&] {
            if (run.empty())
                return;
            const bool sel = runSel;
            SetTextColor(dc, sel ? selText : color(ColorOfKind(runKind)));
            SetBkColor(dc, sel ? selBack : back);
            const int x = left - m_leftPx + runStart * m_charWidth;
            int width = 0;
            for (INT d : dx)
                width += d;
            RECT r{std::max(x, left), y, x + width, y + m_lineHeight};
            ExtTextOut(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &r, run.data(), UINT(run.size()), dx.data());
            run.clear();
            dx.clear();
        };
        for (int i = 0; i < int(s.size());) {
            const int next = NextChar(s, i);
            const bool tab = s[size_t(i)] == '\t';
            const int nv = tab ? (v / m_tabWidth + 1) * m_tabWidth : v + 1;
            if (nv <= firstCell) {
                v = nv;
                i = next;
                continue;
            }
            if (v > firstCell + cells)
                break;
            while (tk < tokens.size() && tokens[tk].start + tokens[tk].length <= i)
                ++tk;
            const int kind = tk < tokens.size() && tokens[tk].start <= i ? tokens[tk].kind : CE_TOKEN_TEXT;
            const bool sel = i >= selFrom && i < selTo;
            if (kind != runKind || sel != runSel || run.empty()) {
                flush();
                runKind = kind;
                runSel = sel;
                runStart = v;
            }
            if (tab) {
                for (int c = v; c < nv; ++c) {
                    run += ' ';
                    dx.push_back(m_charWidth);
                }
            } else {
                run.append(s, size_t(i), size_t(next - i));
                dx.push_back(m_charWidth);
                for (int b = i + 1; b < next; ++b)
                    dx.push_back(0);
            }
            v = nv;
            i = next;
        }
        flush();
        // The line end of a selected line shows as one selected cell.
        if (lineSelected) {
            const int x = left - m_leftPx + v * m_charWidth;
            RECT r{std::max(x, left), y, std::max(x + m_charWidth, left), y + m_lineHeight};
            Brush b(selBack);
            FillRect(dc, &r, b.h);
        }

        // The margin: numbers, then the blank strip.
        if (gutter > 0) {
            RECT g{0, y, gutter, y + m_lineHeight};
            Brush b(color(CE_COLOR_MARGINBACK));
            FillRect(dc, &g, b.h);
            if (m_numbers.enabled) {
                char number[16];
                const int len = std::snprintf(number, sizeof number, "%d", m_numbers.first + line);
                SetTextColor(dc, color(CE_COLOR_LINENUMBER));
                SetBkColor(dc, color(CE_COLOR_MARGINBACK));
                RECT nr{0, y, gutter - (m_margin ? 14 : 0) - 4, y + m_lineHeight};
                DrawText(dc, number, len, &nr, DT_RIGHT | DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
            }
        }
        RECT pad{gutter, y, left, y + m_lineHeight};
        Brush pb(back);
        FillRect(dc, &pad, pb.h);
    }
    // Below the last line.
    const int yEnd = (last + 1 - m_top) * m_lineHeight;
    if (yEnd < clip.bottom) {
        RECT r{left, std::max(yEnd, int(clip.top)), rc.right, clip.bottom};
        Brush b(back);
        FillRect(dc, &r, b.h);
        RECT pad{gutter, r.top, left, r.bottom};
        FillRect(dc, &pad, b.h);
        if (gutter > 0) {
            RECT g{0, r.top, gutter, r.bottom};
            Brush mb(color(CE_COLOR_MARGINBACK));
            FillRect(dc, &g, mb.h);
        }
    }
    if (gutter > 0) {
        HPEN pen = CreatePen(PS_SOLID, 1, color(CE_COLOR_MARGINLINE));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        MoveToEx(dc, gutter - 1, clip.top, nullptr);
        LineTo(dc, gutter - 1, clip.bottom);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    SelectObject(dc, oldFont);
}

} // namespace codeedit
