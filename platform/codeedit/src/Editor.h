// The object behind one "CodeEdit" window: the document, the caret and the
// selection, the view (scroll position, font, margin, colours), the input
// handling and the completion list and function tip.
//
// Rules:
// - Every change of the text goes through replace(), which records undo,
//   keeps the modified flag, repaints the lines it touched, tells the
//   parent (CEN_CHANGE) and updates an open list or tip.
// - Caret moves go through setCaret(), which keeps the caret in view and
//   tells an open tip (CEN_TIPUPDATE).
// - The parent may destroy the editor while it handles a notification:
//   code after notify() checks alive().
#pragma once

#include "Document.h"
#include "codeedit/CodeEdit.h"
#include "win/Win.h"

#include <memory>
#include <string>
#include <vector>

namespace codeedit {

class Popups;

class Editor {
public:
    explicit Editor(HWND hwnd);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd() const { return m_hwnd; }
    Document& doc() { return m_doc; }
    Pos caret() const { return m_caret; }
    Pos anchor() const { return m_anchor; }
    bool hasSelection() const { return m_caret != m_anchor; }
    Pos selStart() const { return std::min(m_caret, m_anchor); }
    Pos selEnd() const { return std::max(m_caret, m_anchor); }
    bool inactive() const { return m_inactive; }
    bool alive() const { return m_alive; }
    HFONT font() const { return m_font; }
    int lineHeight() const { return m_lineHeight; }

    // Editing.
    void replace(Pos from, Pos to, const std::string& text, bool newGroup = true);
    void replaceSelection(const std::string& text, bool newGroup = true);
    void typeText(const std::string& text);
    void setCaret(Pos caret, bool extend);
    void setSelection(Pos anchor, Pos caret);
    bool runCommand(int command);
    void undo();
    void redo();
    bool cut();
    bool copy();
    bool paste();
    bool canPaste() const;

    // Sends WM_NOTIFY with `hdr` (a record starting with NMHDR) to the parent.
    LRESULT notify(UINT code, NMHDR* hdr);

    // View geometry (client coordinates).
    POINT pointOf(Pos p);       // the top-left corner of the character cell at p
    Pos posAt(POINT pt);        // the nearest caret position
    Pos posAtX(int line, int x) const;  // x in pixels from the text's left edge
    int visualColumn(int line, int col) const;
    int textLeft() const;
    int gutterWidth() const;
    int visibleLines() const;
    void ensureVisible(Pos p);
    void scrollTo(int topLine, int leftPx);
    void invalidateLines(int from, int to);
    // Draws lines into a DC (window painting and printing share it).
    void paintLines(HDC hdc, const RECT& clip);

    // Printing (CEM_PRINT).
    int print(HDC printer, DWORD flags);

    COLORREF color(int index) const { return m_colors.color[index]; }


private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleEditorMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // Input (EditorInput.cpp).
    bool keyDown(int vk);
    void charTyped(unsigned codepoint);
    void mouseDown(POINT pt, bool dbl);
    void mouseMove(POINT pt);
    void mouseUp();
    void autoScroll();
    void wheel(int delta);
    void scrollBarMessage(int bar, int code);
    Pos wordStart(Pos p) const;
    Pos wordEnd(Pos p) const;
    Pos wordLeft(Pos p) const;
    Pos wordRight(Pos p) const;
    void newLine();
    void tabKey(bool shift);
    void backspace(bool word);
    void deleteForward(bool word);
    void fixKeywordCase();
    bool chordCommand(int vk, int& command);
    void contextMenu(POINT screen);

    // View (EditorView.cpp).
    void measureFont();
    void updateScrollBars();
    void placeCaret();
    void paint();
    int tabWidth() const { return m_tabWidth; }

    HWND m_hwnd;
    bool m_alive = true;
    int m_depth = 0;  // handlers running
    Document m_doc;
    Pos m_caret;
    Pos m_anchor;
    int m_goalX = -1;  // the x that Up and Down keep

    // View.
    int m_top = 0;
    int m_leftPx = 0;
    HFONT m_font = nullptr;
    HFONT m_ownFont = nullptr;
    int m_lineHeight = 16;
    int m_charWidth = 8;
    int m_ascent = 12;
    CE_COLORS m_colors{};
    bool m_colorOn = true;
    bool m_margin = true;
    CE_LINENUMBERS m_numbers{0, 1, 0};
    int m_caretWidth = 2;
    bool m_caretShown = false;

    // Options.
    bool m_autoIndent = true;
    bool m_inactive = false;
    bool m_readOnly = false;
    bool m_fixCase = false;
    bool m_tabsToSpaces = false;
    bool m_overwrite = false;
    int m_tabWidth = 4;

    // Typing groups: the position where the last typed text ended.
    Pos m_typedEnd{-1, -1};
    bool m_typedWord = false;

    // Mouse selection.
    enum class Unit { Char, Word, Line };
    bool m_dragging = false;
    Unit m_unit = Unit::Char;
    Pos m_dragOrigin;     // start of the unit first clicked
    Pos m_dragOriginEnd;  // its end
    DWORD m_lastClickTime = 0;
    POINT m_lastClickPt{};
    int m_clicks = 0;
    POINT m_lastMouse{};

    int m_wheelRest = 0;
    std::string m_pendingUtf8;
    bool m_swallowChar = false;
    BYTE m_pendingMods = 0;  // the first key of a two-key chord
    BYTE m_pendingKey = 0;
    std::unique_ptr<Popups> m_popups;

    friend class Popups;
};

// The editor of a "CodeEdit" window, or null.
Editor* EditorOf(HWND hwnd);

// The command bound to a key chord, 0 when none (Library.cpp).
int BoundCommand(BYTE modifiers, BYTE key, BYTE modifiers2, BYTE key2);
bool HasSecondKeys(BYTE modifiers, BYTE key);

// The default colours.
CE_COLORS DefaultColors();

} // namespace codeedit
