// The list view's object: the items (a vector of records, no window per
// item), the columns mirrored in the header child, the selection, focus and
// mark, the scroll origin, and the label edit, drag and rubber band in
// progress.
//
// Geometry is computed, never stored per item: an item's place follows from
// its index and the view (a row in report, a column slot in list, a grid
// cell in the icon views), so inserting a hundred thousand rows only appends
// records, and painting visits only the items in the window. Items moved
// with LVM_SETITEMPOSITION keep their own place until LVM_ARRANGE.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/TypeAhead.h"
#include "controls/common/Measure.h"
#include "win/ListView.h"

#include <string>
#include <vector>

namespace controls {

class ListView : public ControlWindow {
public:
    explicit ListView(HWND hwnd);
    ~ListView() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;

private:
    struct Item {
        std::vector<std::string> texts;  // [0] the label, then the sub-items
        unsigned callbacks = 0;          // bit n: sub-item n is LPSTR_TEXTCALLBACK
        int image = 0;
        UINT state = 0;
        LPARAM param = 0;
        int indent = 0;
        bool placed = false;  // LVM_SETITEMPOSITION gave it its own place
        POINT pos{0, 0};      // that place, in content coordinates
        int width = -1;       // the label's pixel width, -1 until measured
    };
    struct Column {
        int fmt = LVCFMT_LEFT;
        int width = 60;
        int subItem = 0;
        std::string text;
        int image = -1;
    };
    enum Part { Bounds, Icon, Label, SelectBounds, StateIcon };

    int view() const { return static_cast<int>(style() & LVS_TYPEMASK); }
    int count() const { return static_cast<int>(m_items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }

    // -- items (ListView.cpp) ------------------------------------------------------------------
    int insertItem(const LVITEM* item);
    bool deleteItem(int i);
    bool deleteAll();
    bool getItem(LVITEM* item);
    bool setItem(const LVITEM* item);
    int getItemText(int i, LVITEM* item);
    std::string textOf(int i, int sub);
    int imageOf(int i);
    UINT stateOf(int i, UINT mask);
    // Changes the state bits of `mask` of item i (-1: every item) with
    // LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED. Answers
    // false when refused or the control went away.
    bool setState(int i, UINT state, UINT mask);
    bool setOneState(int i, UINT state, UINT mask);
    // Selects exactly [first, last] (either order), the rest deselected
    // unless `keep`.
    void selectRange(int first, int last, bool keep);
    void selectOnly(int i);
    int findItem(int start, const LVFINDINFO* info);
    int nextItem(int start, UINT flags);
    bool sortItems(PFNLVCOMPARE compare, LPARAM lParam);
    LRESULT notify(UINT code, NMHDR* record);
    LRESULT notifyItem(UINT code, int i, int sub = 0, POINT pt = {0, 0});

    // -- columns (ListView.cpp) ----------------------------------------------------------------
    int insertColumn(int index, const LVCOLUMN* col);
    bool setColumn(int index, const LVCOLUMN* col);
    bool getColumn(int index, LVCOLUMN* col) const;
    bool deleteColumn(int index);
    bool setColumnWidth(int index, int cx);
    void createHeader();
    void onHeaderNotify(NMHDR* hdr);
    // The columns in display order (the header's), kept until they change.
    const std::vector<int>& columnOrder() const;

    // -- geometry (ListViewLayout.cpp) ---------------------------------------------------------
    int rowHeight() const;
    int headerHeight() const;
    SIZE spacing() const;       // the icon view's grid cell
    int smallCellWidth();       // list and small-icon cells
    int stateWidth() const;
    SIZE imageSize(bool large) const;
    int totalColumnWidth() const;
    int columnLeft(int index) const;  // content x of column `index`
    int labelWidth(int i);
    RECT itemRect(int i, Part part);  // client coordinates
    RECT subItemRect(int i, int sub, Part part);
    POINT cellOrigin(int i);          // content coordinates
    int perColumn() const;            // list: items in one column
    int perRow();                     // icon views: items in one row
    int countPerPage();
    int hitTest(POINT pt, UINT* flags, int* sub);
    SIZE contentSize();
    void setOrigin(POINT origin);
    void scrollBy(int dx, int dy);
    bool ensureVisible(int i, bool partial);
    void layoutChanged();  // after items, sizes or the view changed
    void updateScrollBars();
    void positionHeader();
    void invalidateItem(int i);
    int neighbour(int from, UINT direction);
    void visibleRange(int& first, int& last);

    // -- drawing (ListViewPaint.cpp) -----------------------------------------------------------
    void paintItem(HDC hdc, int i);
    void paintReportItem(HDC hdc, int i);
    void paintLabel(HDC hdc, int i, const std::string& text, RECT r, UINT align, bool marked, bool wholeRect);
    void paintStateImage(HDC hdc, int i, RECT r);
    void paintGrid(HDC hdc);
    HIMAGELIST createDragImage(int i, POINT* origin);
    bool marked(int i) const;
    COLORREF background() const;

    // -- input (ListViewInput.cpp) -------------------------------------------------------------
    void onButtonDown(POINT pt, WPARAM keys, bool right);
    void onMouseMove(POINT pt);
    void onButtonUp(POINT pt, bool right);
    void onDoubleClick(POINT pt);
    void onKeyDown(WPARAM vk, LPARAM flags);
    void onChar(WPARAM ch);
    void moveFocusTo(int to);
    void scrollMessage(bool vertical, WORD code);
    void sendActivate(UINT code, int item, int sub, POINT pt);
    HWND editLabel(int i);
    bool endEdit(bool cancel);
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
    // The label edit asks the control to end the edit (wParam: cancel).
    static constexpr UINT kEndEditMessage = WM_USER + 0x7F0;

    std::vector<Item> m_items;
    std::vector<Column> m_columns;
    mutable std::vector<int> m_order;
    HWND m_header = nullptr;
    HIMAGELIST m_normal = nullptr;
    HIMAGELIST m_small = nullptr;
    HIMAGELIST m_stateList = nullptr;
    DWORD m_exStyle = 0;
    UINT m_callbackMask = 0;
    COLORREF m_bk;
    COLORREF m_textBk;
    COLORREF m_text;
    int m_focus = -1;
    int m_mark = -1;
    int m_selected = 0;  // how many items are selected
    int m_hot = -1;
    POINT m_origin{0, 0};
    int m_listWidth = 0;   // LVM_SETCOLUMNWIDTH in list view; 0 from the labels
    SIZE m_spacing{0, 0};  // LVM_SETICONSPACING; 0 the default
    bool m_scrollDirty = true;
    int m_smallCell = -1;  // the list and small-icon cell width, -1 until measured
    TypeAhead m_typeAhead;
    int m_wheelRest = 0;
    mutable TextMeasure m_measure;

    // A press over an item: a drag starts when it moves far enough.
    int m_pressed = -1;
    POINT m_pressedAt{};
    bool m_rightPressed = false;
    bool m_tracking = false;
    bool m_dragged = false;
    bool m_deferSelect = false;  // pressed on a selected item: others go at the release
    bool m_editPending = false;
    // The rubber band: its anchor (content coordinates) and current end.
    bool m_marquee = false;
    POINT m_marqueeFrom{};
    POINT m_marqueeTo{};
    std::vector<int> m_marqueeKept;  // selected before, kept with Ctrl

    HWND m_edit = nullptr;
    int m_editing = -1;
    WNDPROC m_editProc = nullptr;
};

} // namespace controls
