#include "controls/EditText.h"

#include "controls/Utf8.h"

#include <algorithm>

namespace controls {

void EditText::assign(std::string text)
{
    m_text = std::move(text);
    m_undo = Undo{};
}

void EditText::replace(size_t from, size_t to, const std::string& with, Kind kind, bool undoable)
{
    from = std::min(from, m_text.size());
    to = std::clamp(to, from, m_text.size());
    std::string removed = m_text.substr(from, to - from);
    m_text.replace(from, to - from, with);
    if (!undoable) {
        // An earlier step would no longer fit the text.
        m_undo = Undo{};
        return;
    }
    Undo& u = m_undo;
    if (u.valid && kind == u.kind) {
        if (kind == Kind::Typing && removed.empty() && from == u.pos + u.inserted.size()) {
            u.inserted += with;
            return;
        }
        if (kind == Kind::Backspace && with.empty() && u.inserted.empty() && to == u.pos) {
            u.pos = from;
            u.removed.insert(0, removed);
            return;
        }
        if (kind == Kind::Delete && with.empty() && u.inserted.empty() && from == u.pos) {
            u.removed += removed;
            return;
        }
    }
    u.valid = true;
    u.kind = kind;
    u.pos = from;
    u.removed = std::move(removed);
    u.inserted = with;
}

bool EditText::undo(size_t* from, size_t* to)
{
    if (!m_undo.valid)
        return false;
    Undo u = m_undo;
    size_t end = std::min(u.pos + u.inserted.size(), m_text.size());
    m_text.replace(u.pos, end - u.pos, u.removed);
    m_undo.valid = true;
    m_undo.kind = Kind::Other;
    m_undo.pos = u.pos;
    m_undo.removed = u.inserted;
    m_undo.inserted = u.removed;
    *from = u.pos;
    *to = u.pos + u.removed.size();
    return true;
}

bool EditText::blankAt(size_t pos) const
{
    if (pos >= m_text.size())
        return false;
    char c = m_text[pos];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t EditText::wordLeft(size_t pos) const
{
    pos = utf8::Snap(m_text, pos);
    while (pos > 0 && blankAt(utf8::Previous(m_text, pos)))
        pos = utf8::Previous(m_text, pos);
    while (pos > 0 && !blankAt(utf8::Previous(m_text, pos)))
        pos = utf8::Previous(m_text, pos);
    return pos;
}

size_t EditText::wordRight(size_t pos) const
{
    pos = utf8::Snap(m_text, pos);
    while (pos < m_text.size() && !blankAt(pos))
        pos = utf8::Next(m_text, pos);
    while (pos < m_text.size() && blankAt(pos))
        pos = utf8::Next(m_text, pos);
    return pos;
}

void EditText::wordAt(size_t pos, size_t* from, size_t* to) const
{
    pos = utf8::Snap(m_text, pos);
    // At the end of a word (or of the text), the word before counts.
    if (pos > 0 && (pos >= m_text.size() || (blankAt(pos) && !blankAt(utf8::Previous(m_text, pos)))))
        pos = utf8::Previous(m_text, pos);
    size_t a = pos;
    size_t b = pos;
    if (blankAt(pos)) {
        while (a > 0 && blankAt(utf8::Previous(m_text, a)) && m_text[utf8::Previous(m_text, a)] != '\n')
            a = utf8::Previous(m_text, a);
        while (b < m_text.size() && blankAt(b) && m_text[b] != '\r' && m_text[b] != '\n')
            b = utf8::Next(m_text, b);
    } else {
        while (a > 0 && !blankAt(utf8::Previous(m_text, a)))
            a = utf8::Previous(m_text, a);
        while (b < m_text.size() && !blankAt(b))
            b = utf8::Next(m_text, b);
        // The spaces after the word go with it, but not the line break.
        while (b < m_text.size() && (m_text[b] == ' ' || m_text[b] == '\t'))
            ++b;
    }
    *from = a;
    *to = b;
}

} // namespace controls
