#include "Document.h"

#include <algorithm>
#include <cctype>

namespace codeedit {

int NextChar(const std::string& s, int col)
{
    const int n = int(s.size());
    if (col >= n)
        return n;
    ++col;
    while (col < n && (static_cast<unsigned char>(s[size_t(col)]) & 0xC0) == 0x80)
        ++col;
    return col;
}

int PrevChar(const std::string& s, int col)
{
    if (col <= 0)
        return 0;
    --col;
    while (col > 0 && (static_cast<unsigned char>(s[size_t(col)]) & 0xC0) == 0x80)
        --col;
    return col;
}

bool IsWordByte(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

Document::Document() : m_lines(1), m_states(1) {}

std::string Document::text() const
{
    std::string out;
    out.reserve(textLength());
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i)
            out += "\r\n";
        out += m_lines[i];
    }
    return out;
}

size_t Document::textLength() const
{
    size_t n = 2 * (m_lines.size() - 1);
    for (const auto& l : m_lines)
        n += l.size();
    return n;
}

std::string Document::textRange(Pos from, Pos to) const
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from.line == to.line)
        return m_lines[size_t(from.line)].substr(size_t(from.col), size_t(to.col - from.col));
    std::string out = m_lines[size_t(from.line)].substr(size_t(from.col));
    for (int l = from.line + 1; l < to.line; ++l) {
        out += "\r\n";
        out += m_lines[size_t(l)];
    }
    out += "\r\n";
    out += m_lines[size_t(to.line)].substr(0, size_t(to.col));
    return out;
}

void Document::setText(const std::string& text)
{
    m_lines.clear();
    m_lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    size_t start = 0;
    m_longest = 0;
    for (size_t i = 0;; ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            m_lines.emplace_back(text, start, i - start);
            m_longest = std::max(m_longest, int(i - start));
            if (i == text.size())
                break;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    m_longestExact = true;
    m_states.assign(m_lines.size(), LexState{});
    m_known = 1;
    m_resyncFrom = m_resyncTo = 0;
    m_undo.clear();
    m_redo.clear();
    m_changeCount = m_savedAt = 0;
    ++m_group;
}

Pos Document::clamp(Pos p) const
{
    p.line = std::clamp(p.line, 0, lineCount() - 1);
    const std::string& s = m_lines[size_t(p.line)];
    p.col = std::clamp(p.col, 0, int(s.size()));
    while (p.col > 0 && p.col < int(s.size()) && (static_cast<unsigned char>(s[size_t(p.col)]) & 0xC0) == 0x80)
        --p.col;
    return p;
}

void Document::changed(int line, int oldCount, int newCount)
{
    // The start state of `line` itself is still right; those of the lines
    // the change made or moved are not known. Below the change, the states
    // known before are still right once lexing reaches them with the state
    // they were lexed from: that region is kept to resynchronise with.
    const int delta = newCount - oldCount;
    const int oldEnd = line + oldCount;  // first line below the change, before it
    int from = m_resyncFrom, to = m_resyncTo;
    if (m_known > oldEnd) {
        from = oldEnd;
        to = m_known;
    } else if (to > oldEnd) {
        from = std::max(from, oldEnd);
    } else if (from >= line + 1) {
        from = to = 0;
    }
    if (to > from && from >= oldEnd) {
        m_resyncFrom = from + delta;
        m_resyncTo = to + delta;
    } else if (to > from && to <= line) {
        m_resyncFrom = from;
        m_resyncTo = to;
    } else {
        m_resyncFrom = m_resyncTo = 0;
    }
    m_known = std::min(m_known, line + 1);
}

Pos Document::rawInsert(Pos at, const std::string& text)
{
    std::string& first = m_lines[size_t(at.line)];
    if (text.find_first_of("\r\n") == std::string::npos) {
        first.insert(size_t(at.col), text);
        m_longest = std::max(m_longest, int(first.size()));
        changed(at.line, 1, 1);
        return {at.line, at.col + int(text.size())};
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0;; ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            pieces.emplace_back(text, start, i - start);
            if (i == text.size())
                break;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    std::string tail = first.substr(size_t(at.col));
    first.erase(size_t(at.col));
    first += pieces.front();
    const int endCol = int(pieces.back().size());
    pieces.back() += tail;
    m_lines.insert(m_lines.begin() + at.line + 1, std::make_move_iterator(pieces.begin() + 1),
                   std::make_move_iterator(pieces.end()));
    m_states.insert(m_states.begin() + at.line + 1, pieces.size() - 1, LexState{});
    for (int l = at.line; l < at.line + int(pieces.size()); ++l)
        m_longest = std::max(m_longest, int(m_lines[size_t(l)].size()));
    changed(at.line, 1, int(pieces.size()));
    return {at.line + int(pieces.size()) - 1, endCol};
}

std::string Document::rawErase(Pos from, Pos to)
{
    std::string removed = textRange(from, to);
    const int oldCount = to.line - from.line + 1;
    if (from.line == to.line) {
        m_lines[size_t(from.line)].erase(size_t(from.col), size_t(to.col - from.col));
    } else {
        m_lines[size_t(from.line)].erase(size_t(from.col));
        m_lines[size_t(from.line)] += m_lines[size_t(to.line)].substr(size_t(to.col));
        m_lines.erase(m_lines.begin() + from.line + 1, m_lines.begin() + to.line + 1);
        m_states.erase(m_states.begin() + from.line + 1, m_states.begin() + to.line + 1);
    }
    m_longestExact = false;
    changed(from.line, oldCount, 1);
    return removed;
}

Pos Document::insert(Pos at, const std::string& text)
{
    at = clamp(at);
    if (text.empty())
        return at;
    record(true, at, text);
    return rawInsert(at, text);
}

void Document::erase(Pos from, Pos to)
{
    from = clamp(from);
    to = clamp(to);
    if (to < from)
        std::swap(from, to);
    if (from == to)
        return;
    std::string removed = rawErase(from, to);
    record(false, from, removed);
}

void Document::record(bool insert, Pos at, const std::string& text)
{
    ++m_changeCount;
    if (!m_undoEnabled || m_replaying)
        return;
    m_redo.clear();
    m_undo.push_back({insert, at, text, m_group});
}

void Document::setUndoEnabled(bool on)
{
    m_undoEnabled = on;
    if (!on) {
        m_undo.clear();
        m_redo.clear();
    }
}

namespace {
// The position after `text` inserted at `at`.
Pos After(Pos at, const std::string& text)
{
    size_t nl = 0, lastStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            ++nl;
            lastStart = i + 1;
        }
    }
    if (!nl)
        return {at.line, at.col + int(text.size())};
    return {at.line + int(nl), int(text.size() - lastStart)};
}
} // namespace

bool Document::undo(Pos& caret)
{
    if (m_undo.empty())
        return false;
    const int group = m_undo.back().group;
    m_replaying = true;
    while (!m_undo.empty() && m_undo.back().group == group) {
        Step s = std::move(m_undo.back());
        m_undo.pop_back();
        if (s.insert)
            rawErase(s.at, After(s.at, s.text));
        else
            rawInsert(s.at, s.text);
        caret = s.insert ? s.at : After(s.at, s.text);
        m_redo.push_back(std::move(s));
        --m_changeCount;
    }
    m_replaying = false;
    ++m_group;
    return true;
}

bool Document::redo(Pos& caret)
{
    if (m_redo.empty())
        return false;
    const int group = m_redo.back().group;
    m_replaying = true;
    while (!m_redo.empty() && m_redo.back().group == group) {
        Step s = std::move(m_redo.back());
        m_redo.pop_back();
        if (s.insert)
            caret = rawInsert(s.at, s.text);
        else {
            rawErase(s.at, After(s.at, s.text));
            caret = s.at;
        }
        m_undo.push_back(std::move(s));
        ++m_changeCount;
    }
    m_replaying = false;
    ++m_group;
    return true;
}

LexState Document::startState(int line)
{
    line = std::clamp(line, 0, lineCount() - 1);
    while (m_known <= line)
        advanceKnown(LexLine(m_lines[size_t(m_known - 1)], m_states[size_t(m_known - 1)], nullptr));
    return m_states[size_t(line)];
}

void Document::tokens(int line, std::vector<Token>& out)
{
    out.clear();
    const LexState st = startState(line);
    const LexState endState = LexLine(m_lines[size_t(line)], st, &out);
    // A line whose end state is what the next line was lexed from leaves
    // the lines below as they are.
    if (line + 1 < lineCount() && m_known == line + 1)
        advanceKnown(endState);
}

void Document::advanceKnown(LexState next)
{
    const int l = m_known;
    if (l >= m_resyncFrom && l < m_resyncTo && m_states[size_t(l)] == next) {
        m_known = m_resyncTo;
        m_resyncFrom = m_resyncTo = 0;
        return;
    }
    m_states[size_t(l)] = next;
    ++m_known;
    if (m_known >= m_resyncTo)
        m_resyncFrom = m_resyncTo = 0;
}

int Document::longestLine()
{
    if (!m_longestExact) {
        m_longest = 0;
        for (const auto& l : m_lines)
            m_longest = std::max(m_longest, int(l.size()));
        m_longestExact = true;
    }
    return m_longest;
}

} // namespace codeedit
