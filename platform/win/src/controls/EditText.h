// The text of an edit control with its single level of undo, and the word
// steps the keyboard and double clicks use. Positions are byte offsets on
// character boundaries.
#pragma once

#include <cstddef>
#include <string>

namespace controls {

class EditText {
public:
    // How a change came about: consecutive typing, Backspaces or Deletes
    // join one undo step, as on Windows; anything else starts a new one.
    enum class Kind { Typing, Backspace, Delete, Other };

    const std::string& text() const { return m_text; }
    size_t size() const { return m_text.size(); }

    // Replaces the text, forgetting the undo step.
    void assign(std::string text);
    // Replaces [from, to) with `with`, remembering it for undo when
    // `undoable` (otherwise nothing is left to undo).
    void replace(size_t from, size_t to, const std::string& with, Kind kind, bool undoable = true);

    bool canUndo() const { return m_undo.valid; }
    void emptyUndo() { m_undo = Undo{}; }
    // Reverts the last step, which then becomes the step to revert (so undo
    // again redoes). Answers the range of the text put back.
    bool undo(size_t* from, size_t* to);

    // Word steps: words are runs of anything but blanks (space, tab, line
    // breaks). Left goes to the start of the word at or before the position;
    // right to the start of the next word (past the blanks).
    size_t wordLeft(size_t pos) const;
    size_t wordRight(size_t pos) const;
    // The word under a position with the blanks that follow it (a double
    // click's selection); a run of blanks by itself when it stands there.
    void wordAt(size_t pos, size_t* from, size_t* to) const;

private:
    struct Undo {
        bool valid = false;
        Kind kind = Kind::Other;
        size_t pos = 0;
        std::string removed;   // what the step took out at pos
        std::string inserted;  // what it put there
    };
    bool blankAt(size_t pos) const;

    std::string m_text;
    Undo m_undo;
};

} // namespace controls
