// The tab control's object: its items, the geometry computed from them and
// the window's size, and the selection and focus.
#pragma once

#include "controls/ControlWindow.h"
#include "win/TabControl.h"

#include <string>
#include <vector>

namespace controls {

class TabControl : public ControlWindow {
public:
    explicit TabControl(HWND hwnd);
    ~TabControl() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Item {
        std::string text;
        int image = -1;
        DWORD state = 0;
        std::vector<BYTE> data;  // TCM_SETITEMEXTRA bytes, the lParam at first
        RECT rect{};             // client coordinates, without the selected tab's enlargement
        int row = 0;             // the row in item order (0: the first items)
    };

    // -- items (TabControl.cpp) --------------------------------------------------------
    int insertItem(int index, const TCITEM* item);
    bool deleteItem(int index);
    void deleteAll();
    bool getItem(int index, TCITEM* item) const;
    bool setItem(int index, const TCITEM* item);
    bool valid(int index) const { return index >= 0 && index < count(); }
    int count() const { return static_cast<int>(m_items.size()); }

    // The selection and the focus; notify: TCN_SELCHANGING (which may
    // refuse) and TCN_SELCHANGE. Answers whether the selection is `index`
    // afterwards.
    bool select(int index, bool notify);
    void setFocusItem(int index);
    LRESULT notifyParent(UINT code, NMHDR* record = nullptr);

    // -- input (TabControl.cpp) ----------------------------------------------------------
    void onButtonDown(POINT pt, bool control);
    void onKeyDown(WPARAM vk, LPARAM flags);
    // The neighbour of `from` in direction `step`, clamped or wrapping.
    int neighbour(int from, int step, bool wrap) const;

    // -- geometry (TabControlLayout.cpp) -------------------------------------------------
    void layout();
    void relayout();  // layout() and a repaint
    // The tabs are as high as the font: they are laid out again.
    void fontChanged(HFONT font) override;
    SIZE naturalSize(HDC hdc, const Item& item) const;
    int rowHeight() const { return m_rowHeight; }
    // The part of the client area the tabs (and their rows) take; the
    // display area is what lies below it.
    int tabsBottom() const;
    RECT displayRect(RECT window) const;
    RECT windowRect(RECT display) const;
    // The selected tab drawn larger, overlapping its neighbours and the
    // display area's border.
    RECT drawnRect(int index) const;
    int hitTest(POINT pt, UINT* flags) const;
    bool buttons() const { return (style() & TCS_BUTTONS) != 0; }
    bool multiline() const { return (style() & TCS_MULTILINE) != 0; }
    void ensureVisible(int index);
    // The scroll arrows of a single row that does not fit (left, right).
    RECT arrowRect(int which) const;
    // Whether the last tab is still (partly) hidden behind the arrows.
    bool canScrollRight() const;

    // -- drawing (TabControlPaint.cpp) ---------------------------------------------------
    void paint(HDC hdc);
    void paintTab(HDC hdc, int index);
    void paintContent(HDC hdc, int index, RECT content, bool selected);
    void paintDisplayBorder(HDC hdc);
    void paintArrows(HDC hdc);

    std::vector<Item> m_items;
    int m_selected = -1;
    int m_focus = -1;
    HIMAGELIST m_imageList = nullptr;
    HWND m_toolTips = nullptr;
    DWORD m_exStyle = 0;
    int m_extraBytes = sizeof(LPARAM);
    SIZE m_padding{6, 3};
    SIZE m_itemSize{0, 0};  // TCM_SETITEMSIZE; 0: from the contents
    int m_minWidth = -1;    // TCM_SETMINTABWIDTH; -1: the default
    int m_rowHeight = 0;
    int m_rows = 1;
    int m_firstVisible = 0;  // a single row scrolled by its arrows
    bool m_overflow = false;
    int m_pressedArrow = -1;
};

} // namespace controls
