// Where the text of an edit control lies: its lines (broken at line breaks
// and, when wrapping, at word boundaries) and the x position of every
// character boundary within its line, measured with the control's font and
// tab stops. Built again after every change; queries are then lookups.
#pragma once

#include "base/Types.h"

#include <string>
#include <vector>

namespace controls {

struct EditLine {
    size_t start = 0;  // first byte
    size_t end = 0;    // past the last byte shown (a hard break excluded)
    size_t next = 0;   // start of the next line (end plus the break)
    int width = 0;     // pixels
    bool hard() const { return next != end; }
};

class EditLayout {
public:
    struct Options {
        bool multiline = false;
        bool wrap = false;
        int wrapWidth = 0;           // pixels; wrapping only
        std::vector<int> tabStops;   // pixels from the line's start, ascending
        int tabInterval = 64;        // beyond (or without) the stops
        bool password = false;
        char passwordChar = '*';
    };

    // Measures `text` with the font selected into `hdc`. The layout keeps
    // a reference to the text: build again after every change.
    void build(HDC hdc, const std::string& text, const Options& options);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    const EditLine& line(int index) const { return m_lines[static_cast<size_t>(index)]; }
    // The line a position belongs to (a position where a wrapped line ends
    // starts the next one).
    int lineOf(size_t pos) const;
    // x of a boundary from the start of its line.
    int xOf(size_t pos) const;
    // The boundary of `line` nearest to x (relative to the line's start).
    size_t posAt(int line, int x) const;
    int widest() const { return m_widest; }

    // The x of the tab stop after x.
    int nextTab(int x) const;

private:
    void measureParagraph(HDC hdc, const std::string& text, size_t from, size_t to, std::vector<int>& advance);
    void layParagraph(const std::string& text, size_t from, size_t to, size_t next, const std::vector<int>& advance);

    Options m_options;
    const std::string* m_text = nullptr;
    std::vector<EditLine> m_lines;
    std::vector<int> m_x;  // per byte offset: x from its line's start (boundaries only)
    int m_widest = 0;
    int m_passwordWidth = 0;
};

} // namespace controls
