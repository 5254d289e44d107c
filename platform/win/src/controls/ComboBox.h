// The COMBOBOX class (win/ComboBox.h tells what a caller sees): a field,
// an EDIT child for the editable kinds, and a ListBox (class "ComboLBox")
// that holds the items: a child for CBS_SIMPLE, a popup that drops down for
// the others. ComboBox.cpp has the messages and the notifications,
// ComboBoxPaint.cpp the layout and the look.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/ListBox.h"

#include <string>

namespace controls {

class ComboBox : public ControlWindow, public ComboListHost {
public:
    explicit ComboBox(HWND hwnd) : ControlWindow(hwnd) {}
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ComboListHost: the dropped list's mouse.
    void listChose() override;
    void listCancelled() override;

    bool fillInfo(COMBOBOXINFO* info) const;

private:
    UINT kind() const;
    bool simple() const { return kind() == CBS_SIMPLE; }
    bool editable() const { return kind() != CBS_DROPDOWNLIST; }
    ListBox* list() const;
    int itemCount() const;
    LRESULT toList(UINT message, WPARAM wParam, LPARAM lParam) const;

    // -- behaviour (ComboBox.cpp) --------------------------------------------------------
    void create(const CREATESTRUCT* cs);
    void fontChanged(HFONT font) override;
    void dropDown(bool byPress);
    void closeUp(bool accepted);
    void select(int index);
    bool choose(int index, bool listOpen);
    void editCommand(WORD code);
    void listCommand(WORD code);
    void focusArrived();
    void focusLeft(HWND to);
    bool keyDown(WPARAM key, bool alt);
    void character(BYTE c);
    void press(POINT client);
    bool ownsWindow(HWND h) const;
    void setEditText(const std::string& text);
    std::string itemText(int index) const;

    // -- layout and drawing (ComboBoxPaint.cpp) ---------------------------------------------
    int fieldWindowHeight() const { return m_fieldItemHeight + 6; }
    RECT buttonRect() const;
    RECT fieldRect() const;
    RECT editRect() const;
    void layout();
    void resizeToField();
    RECT droppedRect() const;
    void paint(HDC hdc) override;
    void paintField(HDC hdc, const RECT& field);

    HWND m_edit = nullptr;
    HWND m_list = nullptr;
    int m_sel = -1;             // the combo box's selection (the list may show another while open)
    int m_fieldItemHeight = 0;  // CB_GETITEMHEIGHT(-1)
    int m_droppedHeight = 0;    // the list's height when open
    int m_droppedWidth = 0;     // CB_SETDROPPEDWIDTH (never narrower than the combo box)
    DWORD m_listScrollBars = 0;  // WS_VSCROLL / WS_HSCROLL, given to the list
    bool m_dropped = false;
    bool m_extendedUI = false;
    bool m_focusInside = false;  // the combo box or its edit has the focus
    bool m_settingText = false;  // the combo box itself writes the edit's text
    bool m_sizing = false;       // the combo box sizes itself
    TypeAhead m_typed;           // type-ahead of a drop-down list
    int m_wheelRest = 0;
};

} // namespace controls
