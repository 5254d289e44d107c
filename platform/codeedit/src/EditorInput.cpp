// Keyboard and mouse: caret movement and selection, typing with its undo
// groups, indenting, the clipboard keys, click, double and triple click,
// drag selection with auto-scroll, the wheel and the scroll bars.
#include "Editor.h"

#include "Popups.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace codeedit {

namespace {

bool Down(int vk) { return GetKeyState(vk) < 0; }

BYTE Modifiers()
{
    return BYTE((Down(VK_SHIFT) ? CE_MOD_SHIFT : 0) | (Down(VK_CONTROL) ? CE_MOD_CONTROL : 0) |
                (Down(VK_MENU) ? CE_MOD_ALT : 0));
}

std::string Utf8(unsigned cp)
{
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Indent(const std::string& line)
{
    size_t n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t'))
        ++n;
    return line.substr(0, n);
}

} // namespace

Pos Editor::wordStart(Pos p) const
{
    const std::string& s = m_doc.line(p.line);
    int c = p.col;
    while (c > 0 && IsWordByte(static_cast<unsigned char>(s[size_t(PrevChar(s, c))])))
        c = PrevChar(s, c);
    return {p.line, c};
}

Pos Editor::wordEnd(Pos p) const
{
    const std::string& s = m_doc.line(p.line);
    int c = p.col;
    while (c < int(s.size()) && IsWordByte(static_cast<unsigned char>(s[size_t(c)])))
        c = NextChar(s, c);
    return {p.line, c};
}

Pos Editor::wordLeft(Pos c) const
{
    // Back over blanks, then to the start of the word (or over one sign);
    // from a line's start to the end of the line above.
    if (c.col == 0)
        return c.line > 0 ? Pos{c.line - 1, int(m_doc.line(c.line - 1).size())} : c;
    const std::string& s = m_doc.line(c.line);
    int i = c.col;
    while (i > 0 && std::isspace(static_cast<unsigned char>(s[size_t(i - 1)])))
        --i;
    if (i > 0 && IsWordByte(static_cast<unsigned char>(s[size_t(PrevChar(s, i))])))
        return wordStart({c.line, i});
    return {c.line, PrevChar(s, i)};
}

Pos Editor::wordRight(Pos c) const
{
    // To the end of the word (or over one sign), then over blanks; from a
    // line's end to the start of the next line.
    const std::string& s = m_doc.line(c.line);
    if (c.col >= int(s.size()))
        return c.line + 1 < m_doc.lineCount() ? Pos{c.line + 1, 0} : c;
    Pos p = IsWordByte(static_cast<unsigned char>(s[size_t(c.col)])) ? wordEnd(c) : Pos{c.line, NextChar(s, c.col)};
    while (p.col < int(s.size()) && std::isspace(static_cast<unsigned char>(s[size_t(p.col)])))
        ++p.col;
    return p;
}

bool Editor::chordCommand(int vk, int& command)
{
    const BYTE mods = Modifiers();
    command = 0;
    if (m_pendingKey) {
        command = BoundCommand(m_pendingMods, m_pendingKey, mods, BYTE(vk));
        m_pendingKey = 0;
        return command != 0;
    }
    if (HasSecondKeys(mods, BYTE(vk))) {
        m_pendingMods = mods;
        m_pendingKey = BYTE(vk);
        return true;
    }
    command = BoundCommand(mods, BYTE(vk), 0, 0);
    return command != 0;
}

bool Editor::keyDown(int vk)
{
    m_swallowChar = false;
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
        return false;
    if (m_popups->keyDown(vk))
        return true;
    int command = 0;
    if (chordCommand(vk, command)) {
        // The key's character, if it makes one, is not typed.
        m_swallowChar = true;
        if (command)
            runCommand(command);
        return true;
    }
    const bool shift = Down(VK_SHIFT), ctrl = Down(VK_CONTROL);
    if (Down(VK_MENU))
        return false;
    const Pos c = m_caret;
    const std::string& line = m_doc.line(c.line);
    auto move = [&](Pos p, bool keepGoal = false) {
        if (!keepGoal)
            m_goalX = -1;
        m_typedEnd = {-1, -1};
        // Without Shift, an arrow over a selection lands on its side.
        setCaret(p, shift);
    };
    auto vertical = [&](int lines) {
        if (m_goalX < 0)
            m_goalX = visualColumn(c.line, c.col) * m_charWidth;
        const int target = std::clamp(c.line + lines, 0, m_doc.lineCount() - 1);
        const Pos p = posAtX(target, m_goalX);
        if (lines > 1 || lines < -1)
            scrollTo(m_top + (target - c.line), m_leftPx);
        move(p, true);
    };
    switch (vk) {
    case VK_LEFT:
        if (!shift && hasSelection() && !ctrl)
            move(selStart());
        else if (ctrl)
            move(wordLeft(c));
        else
            move(c.col > 0 ? Pos{c.line, PrevChar(line, c.col)}
                           : c.line > 0 ? Pos{c.line - 1, int(m_doc.line(c.line - 1).size())} : c);
        return true;
    case VK_RIGHT:
        if (!shift && hasSelection() && !ctrl)
            move(selEnd());
        else if (ctrl)
            move(wordRight(c));
        else
            move(c.col < int(line.size()) ? Pos{c.line, NextChar(line, c.col)}
                                          : c.line + 1 < m_doc.lineCount() ? Pos{c.line + 1, 0} : c);
        return true;
    case VK_UP:
        if (ctrl) {
            scrollTo(m_top - 1, m_leftPx);
            return true;
        }
        vertical(-1);
        return true;
    case VK_DOWN:
        if (ctrl) {
            scrollTo(m_top + 1, m_leftPx);
            return true;
        }
        vertical(1);
        return true;
    case VK_PRIOR:
        vertical(-std::max(1, visibleLines() - 1));
        return true;
    case VK_NEXT:
        vertical(std::max(1, visibleLines() - 1));
        return true;
    case VK_HOME:
        if (ctrl)
            move({0, 0});
        else {
            // First to the indent, then to the line start.
            const int indent = int(Indent(line).size());
            move({c.line, c.col == indent ? 0 : indent});
        }
        return true;
    case VK_END:
        move(ctrl ? m_doc.end() : Pos{c.line, int(line.size())});
        return true;
    case VK_INSERT:
        if (ctrl)
            copy();
        else if (shift)
            paste();
        else
            m_overwrite = !m_overwrite;
        return true;
    case VK_DELETE:
        if (shift)
            cut();
        else
            deleteForward(ctrl);
        return true;
    case VK_BACK:
        backspace(ctrl);
        return true;
    case VK_RETURN:
        newLine();
        return true;
    case VK_TAB:
        if (ctrl)
            return false;
        tabKey(shift);
        return true;
    case VK_ESCAPE:
        return false;
    case VK_SPACE:
        if (ctrl) {
            runCommand(shift ? CE_CMD_FUNCTIONTIP : CE_CMD_LISTMEMBERS);
            return true;
        }
        return false;
    }
    if (ctrl) {
        switch (vk) {
        case 'A':
            runCommand(CE_CMD_SELECTALL);
            return true;
        case 'C':
            copy();
            return true;
        case 'X':
            cut();
            return true;
        case 'V':
            paste();
            return true;
        case 'Z':
            runCommand(shift ? CE_CMD_REDO : CE_CMD_UNDO);
            return true;
        case 'Y':
            runCommand(CE_CMD_REDO);
            return true;
        case 'L':
            runCommand(CE_CMD_DELETELINE);
            return true;
        }
    }
    return false;
}

void Editor::charTyped(unsigned c)
{
    // WM_CHAR brings the UTF-8 text one byte at a time; a character goes in
    // once it is complete.
    if (c >= 0x80 && c < 0x100) {
        if ((c & 0xC0) == 0x80) {
            if (m_pendingUtf8.empty())
                return;
            m_pendingUtf8 += char(c);
            const auto lead = static_cast<unsigned char>(m_pendingUtf8[0]);
            const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (m_pendingUtf8.size() >= need) {
                std::string complete;
                complete.swap(m_pendingUtf8);
                typeText(complete);
            }
            return;
        }
        m_pendingUtf8.assign(1, char(c));
        return;
    }
    m_pendingUtf8.clear();
    if (m_swallowChar) {
        m_swallowChar = false;
        return;
    }
    if (c < 0x20 || c == 0x7F || (Down(VK_CONTROL) && !Down(VK_MENU)))
        return;
    typeText(Utf8(c));
}

void Editor::typeText(const std::string& text)
{
    if (m_readOnly)
        return;
    const bool word = text.size() > 0 && IsWordByte(static_cast<unsigned char>(text[0]));
    // One undo group per word typed (with the blanks and signs after it),
    // as long as the caret stays where typing left it.
    const bool continues = !hasSelection() && m_caret == m_typedEnd && !(word && !m_typedWord);
    Pos to = m_caret;
    if (m_overwrite && !hasSelection() && to.col < int(m_doc.line(to.line).size()))
        to.col = NextChar(m_doc.line(to.line), to.col);
    if (hasSelection())
        replace(m_anchor, m_caret, text, true);
    else
        replace(m_caret, to, text, !continues);
    if (!alive())
        return;
    m_typedEnd = m_caret;
    m_typedWord = word;
    if (!word && m_fixCase)
        fixKeywordCase();
    if (alive())
        m_popups->typed(text);
}

void Editor::fixKeywordCase()
{
    // The word that ends just before the character typed.
    const Pos typed = m_caret;
    const std::string& s = m_doc.line(typed.line);
    const int end = PrevChar(s, typed.col);
    const Pos start = wordStart({typed.line, end});
    if (start.col >= end)
        return;
    std::vector<Token> tokens;
    m_doc.tokens(typed.line, tokens);
    for (const Token& t : tokens) {
        if (t.start == start.col && t.length == end - start.col && t.kind == CE_TOKEN_KEYWORD) {
            std::string upper = s.substr(size_t(start.col), size_t(end - start.col));
            for (char& ch : upper)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            if (upper != s.substr(size_t(start.col), size_t(end - start.col))) {
                replace(start, {typed.line, end}, upper, false);
                setSelection(typed, typed);
                m_typedEnd = m_caret;
            }
            return;
        }
    }
}

void Editor::newLine()
{
    if (m_readOnly)
        return;
    std::string text = "\r\n";
    if (m_autoIndent)
        text += Indent(m_doc.line(selStart().line)).substr(0, size_t(selStart().col));
    replaceSelection(text);
}

void Editor::tabKey(bool shift)
{
    if (m_readOnly)
        return;
    const std::string unit = m_tabsToSpaces ? std::string(size_t(m_tabWidth), ' ') : std::string("\t");
    if (hasSelection() && selStart().line != selEnd().line) {
        // Indent or unindent the selected lines as one step.
        const Pos a = selStart(), b = selEnd();
        const int lastLine = b.col == 0 ? b.line - 1 : b.line;
        m_doc.newGroup();
        for (int l = a.line; l <= lastLine; ++l) {
            if (shift) {
                const std::string& s = m_doc.line(l);
                int n = 0;
                if (!s.empty() && s[0] == '\t')
                    n = 1;
                else
                    while (n < m_tabWidth && n < int(s.size()) && s[size_t(n)] == ' ')
                        ++n;
                if (n)
                    m_doc.erase({l, 0}, {l, n});
            } else if (!m_doc.line(l).empty()) {
                m_doc.insert({l, 0}, unit);
            }
        }
        m_doc.newGroup();
        invalidateLines(a.line, lastLine);
        updateScrollBars();
        setSelection({a.line, 0}, {lastLine + 1 < m_doc.lineCount() && b.col == 0 ? lastLine + 1 : lastLine,
                                   b.col == 0 ? 0 : int(m_doc.line(lastLine).size())});
        NMHDR hdr{};
        notify(CEN_CHANGE, &hdr);
        return;
    }
    if (shift)
        return;
    if (m_tabsToSpaces) {
        const int v = visualColumn(m_caret.line, selStart().col);
        typeText(std::string(size_t(m_tabWidth - v % m_tabWidth), ' '));
    } else {
        typeText("\t");
    }
}

void Editor::backspace(bool word)
{
    if (m_readOnly)
        return;
    if (hasSelection()) {
        replaceSelection("");
        return;
    }
    const Pos c = m_caret;
    Pos from = c;
    if (c.col == 0) {
        if (c.line == 0)
            return;
        from = {c.line - 1, int(m_doc.line(c.line - 1).size())};
    } else if (word) {
        from = wordStart(c);
        if (from == c)
            from.col = PrevChar(m_doc.line(c.line), c.col);
    } else {
        from.col = PrevChar(m_doc.line(c.line), c.col);
    }
    const bool continues = m_caret == m_typedEnd;
    replace(from, c, "", !continues);
    if (!alive())
        return;
    m_typedEnd = m_caret;
    m_popups->typed("\b");
}

void Editor::deleteForward(bool word)
{
    if (m_readOnly)
        return;
    if (hasSelection()) {
        replaceSelection("");
        return;
    }
    const Pos c = m_caret;
    const std::string& s = m_doc.line(c.line);
    Pos to = c;
    if (c.col >= int(s.size())) {
        if (c.line + 1 >= m_doc.lineCount())
            return;
        to = {c.line + 1, 0};
    } else {
        to.col = word ? std::max(wordEnd(c).col, NextChar(s, c.col)) : NextChar(s, c.col);
    }
    replace(c, to, "");
    m_typedEnd = {-1, -1};
}

// -- the mouse ------------------------------------------------------------------------

void Editor::mouseDown(POINT pt, bool dbl)
{
    SetFocus(m_hwnd);
    m_popups->closeAll(true);
    if (!alive())
        return;
    const DWORD now = GetMessageTime();
    const bool near = std::abs(pt.x - m_lastClickPt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                      std::abs(pt.y - m_lastClickPt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (dbl)
        m_clicks = 2;
    else if (m_clicks == 2 && near && now - m_lastClickTime <= GetDoubleClickTime())
        m_clicks = 3;
    else
        m_clicks = 1;
    m_lastClickTime = now;
    m_lastClickPt = pt;
    m_typedEnd = {-1, -1};
    m_goalX = -1;

    const Pos p = posAt(pt);
    const bool inMargin = pt.x < gutterWidth();
    if (inMargin || m_clicks == 3) {
        m_unit = Unit::Line;
        m_dragOrigin = {p.line, 0};
        m_dragOriginEnd = p.line + 1 < m_doc.lineCount() ? Pos{p.line + 1, 0} : Pos{p.line, int(m_doc.line(p.line).size())};
        setSelection(m_dragOrigin, m_dragOriginEnd);
    } else if (m_clicks == 2) {
        m_unit = Unit::Word;
        const std::string& s = m_doc.line(p.line);
        Pos a = wordStart(p), b = wordEnd(p);
        if (a == b && p.col < int(s.size()))
            b.col = NextChar(s, p.col);
        m_dragOrigin = a;
        m_dragOriginEnd = b;
        setSelection(a, b);
    } else {
        m_unit = Unit::Char;
        m_dragOrigin = m_dragOriginEnd = p;
        if (Down(VK_SHIFT))
            setCaret(p, true);
        else
            setSelection(p, p);
    }
    m_dragging = true;
    SetCapture(m_hwnd);
    SetTimer(m_hwnd, 1, 50, nullptr);
}

void Editor::mouseMove(POINT pt)
{
    m_lastMouse = pt;
    if (!m_dragging)
        return;
    const Pos p = posAt(pt);
    switch (m_unit) {
    case Unit::Char:
        if (Down(VK_SHIFT) || m_dragOrigin != m_dragOriginEnd)
            setCaret(p, true);
        else
            setSelection(m_anchor, p);
        break;
    case Unit::Word:
        if (p < m_dragOrigin)
            setSelection(m_dragOriginEnd, wordStart(p));
        else
            setSelection(m_dragOrigin, std::max(wordEnd(p), m_dragOriginEnd));
        break;
    case Unit::Line: {
        const Pos lineEnd = p.line + 1 < m_doc.lineCount() ? Pos{p.line + 1, 0} : Pos{p.line, int(m_doc.line(p.line).size())};
        if (p.line < m_dragOrigin.line)
            setSelection(m_dragOriginEnd, {p.line, 0});
        else
            setSelection(m_dragOrigin, lineEnd);
        break;
    }
    }
}

void Editor::autoScroll()
{
    if (!m_dragging)
        return;
    RECT rc;
    GetClientRect(m_hwnd, &rc);
    int dy = 0, dx = 0;
    if (m_lastMouse.y < 0)
        dy = -1 - (-m_lastMouse.y) / m_lineHeight;
    else if (m_lastMouse.y >= rc.bottom)
        dy = 1 + (m_lastMouse.y - rc.bottom) / m_lineHeight;
    if (m_lastMouse.x < textLeft() && m_leftPx > 0)
        dx = -4 * m_charWidth;
    else if (m_lastMouse.x >= rc.right)
        dx = 4 * m_charWidth;
    if (dy || dx) {
        scrollTo(m_top + dy, m_leftPx + dx);
        mouseMove(m_lastMouse);
    }
}

void Editor::mouseUp()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    KillTimer(m_hwnd, 1);
    ReleaseCapture();
}

void Editor::wheel(int delta)
{
    m_wheelRest += delta;
    const int notches = m_wheelRest / WHEEL_DELTA;
    m_wheelRest -= notches * WHEEL_DELTA;
    if (!notches)
        return;
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    const int step = lines == UINT(-1) ? visibleLines() : int(lines);
    scrollTo(m_top - notches * step, m_leftPx);
}

void Editor::scrollBarMessage(int bar, int code)
{
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, bar, &si);
    const bool v = bar == SB_VERT;
    const int line = v ? 1 : m_charWidth;
    const int page = v ? std::max(1, visibleLines() - 1) : std::max(m_charWidth, int(si.nPage) - m_charWidth);
    int pos = v ? m_top : m_leftPx;
    switch (code) {
    case SB_LINEUP:
        pos -= line;
        break;
    case SB_LINEDOWN:
        pos += line;
        break;
    case SB_PAGEUP:
        pos -= page;
        break;
    case SB_PAGEDOWN:
        pos += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        pos = si.nTrackPos;
        break;
    case SB_TOP:
        pos = 0;
        break;
    case SB_BOTTOM:
        pos = si.nMax;
        break;
    default:
        return;
    }
    if (v)
        scrollTo(std::min(pos, std::max(0, m_doc.lineCount() - visibleLines())), m_leftPx);
    else
        scrollTo(m_top, std::clamp(pos, 0, std::max(0, si.nMax - int(si.nPage) + 1)));
}

} // namespace codeedit
