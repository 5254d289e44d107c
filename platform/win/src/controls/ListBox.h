// The LISTBOX class (win/ListBox.h tells what a caller sees), also behind
// a combo box's list ("ComboLBox"). Split over ListBox.cpp (messages and
// items), ListBoxInput.cpp (selection, mouse, keyboard, scrolling),
// ListBoxPaint.cpp (geometry and drawing) and ListBoxDir.cpp (LB_DIR).
#pragma once

#include "controls/ControlWindow.h"
#include "controls/TypeAhead.h"

#include <string>
#include <vector>

namespace controls {

// What the list of a drop-down combo box tells its combo box.
class ComboListHost {
public:
    virtual ~ComboListHost() = default;
    // The user chose the item under the mouse (or pressed nothing).
    virtual void listChose() = 0;
    // A press outside the list: it closes without a choice.
    virtual void listCancelled() = 0;
};

class ListBox : public ControlWindow {
public:
    explicit ListBox(HWND hwnd) : ControlWindow(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    HWND notifyTarget() const override;

    // -- for the combo box ---------------------------------------------------------------
    // Opens as a drop-down: the list holds the mouse until it closes.
    // `pressed`: the left button is still down from the press that opened it.
    void beginDropDown(bool pressed);
    void endDropDown();
    // Highlights an item as the current one without telling anybody.
    void setCurrent(int index);
    int current() const { return m_sel; }

private:
    struct Item {
        std::string text;
        ULONG_PTR data = 0;
        bool selected = false;
        int height = 0;  // LBS_OWNERDRAWVARIABLE
    };
    enum class Mode { Single, Multiple, Extended, None };

    // -- kinds (ListBox.cpp) ---------------------------------------------------------------
    Mode mode() const;
    bool ownerDraw() const { return (style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool variable() const { return (style() & LBS_OWNERDRAWVARIABLE) && !(style() & LBS_MULTICOLUMN); }
    bool hasStrings() const { return !ownerDraw() || (style() & LBS_HASSTRINGS); }
    bool multiColumn() const { return (style() & LBS_MULTICOLUMN) != 0; }
    bool dropDown() const { return m_combo && !(style() & WS_CHILD); }
    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }

    // -- items (ListBox.cpp) ---------------------------------------------------------------
    void create(const CREATESTRUCT* cs);
    // index -1: at the end; `sorted`: where LBS_SORT puts it.
    int insert(int index, LPARAM value, bool sorted);
    int sortedPosition(const Item& item);
    int compareOwnerItems(ULONG_PTR newData, int existing);
    void measure(int index);
    bool remove(int index);
    void reset();
    void sendDeleteItem(int index);
    int find(int after, const char* text, bool exact) const;
    int findData(int after, ULONG_PTR data) const;
    void itemsChanged();
    LRESULT getText(int index, char* out) const;
    void fontChanged(HFONT font) override;
    struct Owner {
        HWND window;  // gets the owner-draw messages
        HWND item;    // the control they name
        UINT id;
        UINT type;    // ODT_LISTBOX or ODT_COMBOBOX
    };
    Owner owner() const;

    // -- selection, mouse and keys (ListBoxInput.cpp) ---------------------------------------
    void setSelected(int index, bool on);
    void selectOnly(int index);
    void selectRange(int from, int to, bool on, bool clearOthers);
    void setCaret(int index, bool scroll = true);
    bool setCurSel(int index);
    int selCount() const;
    void mouseDown(POINT p, WPARAM keys, bool doubleClick);
    void mouseMove(POINT p);
    void mouseUp(POINT p);
    void dropDownMouse(UINT message, POINT p);
    void keyDown(WPARAM key);
    void character(BYTE c);
    void moveByKeyboard(int target);
    void scrollMessage(bool vertical, WORD code);
    void wheel(short delta);
    // false: nothing to scroll sideways (the parent may take it).
    bool horizontalWheel(short delta);
    void dragScroll();
    int typedSearch(const std::string& prefix, int from) const;

    // -- geometry and drawing (ListBoxPaint.cpp) ---------------------------------------------
    int itemHeight(int index) const;
    int rowsPerColumn() const;
    int fullyVisible() const;
    int maxTop() const;
    RECT itemRect(int index) const;
    int itemAt(POINT p, bool* outside) const;
    void setTop(int top);
    void ensureVisible(int index, bool partlyIsEnough);
    void setScrollX(int x);
    void updateScrollBars();
    void fitIntegralHeight(WINDOWPOS* pos) const;
    void paint(HDC hdc) override;
    void paintItem(HDC hdc, int index, COLORREF textColor);
    void drawOwnerItem(HDC hdc, int index, UINT action, const RECT& rect);
    void redrawItem(int index, UINT action);
    UINT itemState(int index) const;

    // -- LB_DIR (ListBoxDir.cpp) ----------------------------------------------------------------
    LRESULT addDirectory(UINT attributes, const char* pattern);

    std::vector<Item> m_items;
    int m_sel = -1;     // single selection: the selected item
    int m_caret = 0;    // the item with the focus rectangle
    int m_anchor = 0;   // where a Shift range starts
    int m_top = 0;
    int m_itemHeight = 0;  // set from the font (or the owner) at creation
    int m_columnWidth = 0;
    int m_horizontalExtent = 0;
    int m_scrollX = 0;
    std::vector<int> m_tabStops;  // dialog template units
    LCID m_locale = 0;
    // The scroll bars its style asked for at creation: a bar comes and goes
    // with the need for it (the style bit with it) unless LBS_DISABLENOSCROLL.
    bool m_wantVScroll = false;
    bool m_wantHScroll = false;
    bool m_updatingBars = false;

    // A press of the left button, until its release.
    bool m_tracking = false;
    bool m_pressHit = false;      // it landed on an item
    bool m_dragSelects = true;    // Ctrl+drag in an extended list: select or deselect
    int m_wheelRest = 0;
    int m_horizontalWheelRest = 0;
    TypeAhead m_typed;            // the prefix typed so far

    // The combo box this list belongs to (a ComboLBox), if any.
    HWND m_combo = nullptr;
    bool m_dropped = false;
    bool m_openingPress = false;  // the press that opened the list is still down
};

} // namespace controls
