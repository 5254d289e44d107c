// The EDIT class (win/Edit.h tells what a caller sees). Its work is split
// over three files: Edit.cpp (messages, editing, scrolling, notifications),
// EditInput.cpp (keyboard, mouse, clipboard, context menu) and EditPaint.cpp.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/EditLayout.h"
#include "controls/EditText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace controls {

class Edit : public ControlWindow {
public:
    explicit Edit(HWND hwnd) : ControlWindow(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum class Source { User, Program };

    bool multiline() const { return (style() & ES_MULTILINE) != 0; }
    bool wraps() const { return multiline() && !(style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    bool password() const { return !multiline() && (style() & ES_PASSWORD) && m_passwordChar; }
    bool readOnly() const { return (style() & ES_READONLY) != 0; }

    // -- set-up and geometry (Edit.cpp) ----------------------------------------------
    void create(const CREATESTRUCT* cs);
    void fontChanged(HFONT font) override;
    void relayout();
    EditLayout::Options layoutOptions(int wrapWidth) const;
    RECT defaultFormatRect() const;
    RECT formatRect() const;
    int lineHeight() const { return m_metrics.height; }
    int visibleLines() const;
    int alignOffset(int line) const;
    int lineLeft(int line) const;
    int lineTop(int line) const;
    POINT pointOf(size_t pos) const;
    size_t posFromPoint(POINT client) const;
    int maxScrollX() const;
    void scrollToCaret();
    bool scrollTo(int firstLine, int scrollX);
    void updateScrollBars();
    void placeCaret();
    int caretWidth() const;

    // -- selection and editing (Edit.cpp) ----------------------------------------------
    // Caret positions: character boundaries, never between the two bytes
    // of a "\r\n" line break.
    size_t snapPos(size_t pos) const;
    size_t nextPos(size_t pos) const;
    size_t prevPos(size_t pos) const;
    size_t selStart() const { return std::min(m_anchor, m_caret); }
    size_t selEnd() const { return std::max(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }
    void select(size_t anchor, size_t caret);
    void moveCaret(size_t pos, bool extend);
    bool replaceSelection(std::string text, EditText::Kind kind, Source source, bool undoable = true);
    bool fitsTheBox(const std::string& candidate) const;
    void changed();
    void setText(const char* text);
    bool undo();
    size_t lineLength(int line) const;

    // -- input (EditInput.cpp) ------------------------------------------------------------
    bool keyDown(WPARAM key);
    bool forwardToCombo(UINT message, WPARAM key, LPARAM lParam);
    void character(BYTE byte);
    void typed(const std::string& character);
    // Backspace and Delete: a read-only edit beeps, and a selection goes as
    // a whole; answers whether the key is done with then.
    bool deletedAsAWhole();
    void backspace();
    void deleteForward();
    void mouseDown(POINT client, bool extend);
    void mouseDrag(POINT client);
    void doubleClick(POINT client);
    void stopSelecting();
    void wheel(short delta);
    void horizontalWheel(short delta);
    void scrollBar(int bar, WORD code);
    void contextMenu(POINT screen);
    UINT dialogCode(const MSG* msg) const;
    void copy();
    void cut();
    void paste();
    void clear();

    // -- drawing (EditPaint.cpp) -----------------------------------------------------------
    void paint(HDC hdc) override;
    void paintLine(HDC hdc, int line, COLORREF textColor, bool showSelection);
    void paintRun(HDC hdc, int line, size_t from, size_t to, int y);

    EditText m_text;
    EditLayout m_layout;
    size_t m_anchor = 0;
    size_t m_caret = 0;
    bool m_modified = false;
    size_t m_limit = 32767;
    char m_passwordChar = '*';
    int m_marginLeft = 1;
    int m_marginRight = 1;
    RECT m_format{};
    bool m_formatSet = false;  // EM_SETRECT gave one
    std::vector<int> m_tabStops;  // dialog template units
    bool m_formatLines = false;
    FontMetrics m_metrics;
    int m_firstLine = 0;
    int m_scrollX = 0;
    int m_goalX = -1;            // where Up and Down aim, -1: the caret's x
    bool m_selecting = false;    // the mouse drags a selection
    std::string m_pending;       // the first bytes of a character being typed
    int m_wheelRest = 0;
    int m_horizontalWheelRest = 0;
    bool m_inCombo = false;      // the edit of a combo box, which takes some keys
};

} // namespace controls
