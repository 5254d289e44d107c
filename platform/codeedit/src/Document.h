// The text of one editor: lines of UTF-8 without their line ends, the
// colouring state at the start of every line, and the undo history.
//
// Every change goes through insert() and erase(), which keep the colouring
// states valid up to the first line whose start state may have changed and
// record the change for undo. Undo steps carry a group number: undo and
// redo take back a whole group (typing a word, a paste, a replaced
// selection) at once.
#pragma once

#include "SqlLexer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace codeedit {

struct Pos {
    int line = 0;
    int col = 0;
    friend bool operator==(const Pos&, const Pos&) = default;
    friend auto operator<=>(const Pos& a, const Pos& b)
    {
        return a.line != b.line ? a.line <=> b.line : a.col <=> b.col;
    }
};

class Document {
public:
    Document();

    int lineCount() const { return int(m_lines.size()); }
    const std::string& line(int i) const { return m_lines[size_t(i)]; }

    // The whole text with "\r\n" between lines, and its length.
    std::string text() const;
    size_t textLength() const;
    std::string textRange(Pos from, Pos to) const;

    // Replaces everything; forgets the undo history.
    void setText(const std::string& text);

    // A position inside the text: line and column clamped, the column moved
    // back to the start of a UTF-8 character.
    Pos clamp(Pos p) const;
    Pos end() const { return {lineCount() - 1, int(m_lines.back().size())}; }

    // Changes; the answers are the positions after the change.
    Pos insert(Pos at, const std::string& text);
    void erase(Pos from, Pos to);

    // -- undo ----------------------------------------------------------------------
    struct Step {
        bool insert;
        Pos at;
        std::string text;
        int group;
    };
    // The steps recorded from now on belong to a new group. Typing keeps
    // one group open across characters: see Editor::typeText.
    void newGroup() { ++m_group; }
    int group() const { return m_group; }
    void setUndoEnabled(bool on);
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Undo and redo answer the caret position after them (false: nothing).
    bool undo(Pos& caret);
    bool redo(Pos& caret);
    // Changes since the last setText/markUnmodified (undone ones count back).
    bool modified() const { return m_savedAt != m_changeCount; }
    void markUnmodified() { m_savedAt = m_changeCount; }

    // -- colouring ---------------------------------------------------------------------
    // The lexer state at the start of `line`, lexing the lines above it
    // that are not yet known.
    LexState startState(int line);
    // The tokens of one line.
    void tokens(int line, std::vector<Token>& out);
    // The number of lines whose start state is known (for tests and the
    // benchmark: an edit must not make all of them unknown).
    int knownStates() const { return m_known; }

    // The longest line in bytes (for the horizontal scroll range); kept
    // as an upper bound and measured again when asked after a shrink.
    int longestLine();

private:
    void record(bool insert, Pos at, const std::string& text);
    void changed(int line, int oldCount, int newCount);
    void advanceKnown(LexState next);
    Pos rawInsert(Pos at, const std::string& text);
    std::string rawErase(Pos from, Pos to);

    std::vector<std::string> m_lines;
    std::vector<LexState> m_states;  // start state of each line, valid below m_known
    int m_known = 1;
    int m_resyncFrom = 0;  // states in [m_resyncFrom, m_resyncTo) known from before a change
    int m_resyncTo = 0;
    int m_longest = 0;
    bool m_longestExact = true;

    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
    bool m_undoEnabled = true;
    bool m_replaying = false;
    int m_group = 0;
    long m_changeCount = 0;
    long m_savedAt = 0;
};

// UTF-8 helpers on one line.
int NextChar(const std::string& s, int col);
int PrevChar(const std::string& s, int col);
bool IsWordByte(unsigned char c);

} // namespace codeedit
