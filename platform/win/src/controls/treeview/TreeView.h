// The tree view's object: the items as a linked tree of records (no window
// per item), the rows that show (the items whose ancestors are all open),
// the caret, the drop highlight, scrolling, the label edit and the drag
// tracking.
//
// The rows are a vector rebuilt lazily after a change that opens, closes,
// adds or removes shown items; painting and hit testing index it directly,
// so a tree of any size paints only the rows in the window.
#pragma once

#include "controls/ControlWindow.h"
#include "controls/TypeAhead.h"
#include "controls/common/Measure.h"
#include "win/TreeView.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace controls {

class TreeView : public ControlWindow {
public:
    explicit TreeView(HWND hwnd);
    ~TreeView() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC hdc) override;
    // The labels are measured and the rows laid out again.
    void fontChanged(HFONT font) override;

private:
    struct Node {
        std::string text;
        bool textCallback = false;
        int image = 0;
        int selectedImage = 0;
        UINT state = 0;
        int children = 0;  // cChildren as given (0, 1, I_CHILDRENCALLBACK)
        LPARAM param = 0;
        Node* parent = nullptr;  // null for top-level items
        Node* first = nullptr;
        Node* last = nullptr;
        Node* next = nullptr;
        Node* prev = nullptr;
        int depth = 0;
        int width = -1;  // the label's pixel width, -1 until measured
        int row = -1;    // its row while the rows are current
    };
    static HTREEITEM handleOf(Node* n) { return reinterpret_cast<HTREEITEM>(n); }
    Node* nodeOf(HTREEITEM h) const;

    // -- items (TreeView.cpp) ---------------------------------------------------------------
    Node* insert(const TVINSERTSTRUCT* tvis);
    void link(Node* n, Node* parent, Node* after);
    void unlink(Node* n);
    bool deleteItem(Node* n);  // null: every item
    void destroySubtree(Node* n);
    bool getItem(TVITEM* item);
    bool setItem(const TVITEM* item);
    bool hasChildren(Node* n);
    std::string textOf(Node* n);
    int imageOf(Node* n, bool selected);
    void fillItem(Node* n, TVITEM& item, UINT mask) const;
    Node* nextItem(Node* n, UINT code);
    void sortChildren(Node* parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam);
    bool isAncestor(const Node* ancestor, const Node* n) const;
    bool shown(const Node* n) const;  // every ancestor open

    // Opens or closes; notify: TVN_ITEMEXPANDING (which may refuse) and
    // TVN_ITEMEXPANDED. Answers whether anything changed.
    bool expand(Node* n, UINT code, bool notify);
    void expandAll(Node* n);
    // Moves the caret; notifications with `action`. Answers false when the
    // parent refused or the control went away.
    bool selectCaret(Node* n, UINT action);
    void setDropHighlight(Node* n);
    bool ensureVisible(Node* n);
    LRESULT notifyTree(UINT code, UINT action, Node* oldNode, Node* newNode, POINT pt = {0, 0});
    LRESULT notifyParent(UINT code, NMHDR* record);

    // -- rows and geometry (TreeViewPaint.cpp) ----------------------------------------------
    const std::vector<Node*>& rows();
    void rowsChanged();
    int rowOf(Node* n);
    int itemHeight() const;
    int pageRows() const;
    void setTop(int top);
    void setXOffset(int x);
    void updateScrollBars();
    int stateWidth() const;  // the state image's (or check box's) room
    void toggleCheck(Node* n);
    int labelLeft(const Node* n) const;  // in content coordinates (before scrolling)
    int labelWidth(Node* n);
    RECT rowRect(int row) const;
    RECT labelRect(Node* n, int row);
    Node* hitTest(POINT pt, UINT* flags);
    void invalidateNode(Node* n);
    void paintRow(HDC hdc, int row, Node* n, const RECT& client);
    void paintLines(HDC hdc, Node* n, const RECT& row);
    void paintButton(HDC hdc, int cx, int cy, bool open);
    HIMAGELIST createDragImage(Node* n);
    COLORREF background() const;
    COLORREF foreground() const;

    // -- input (TreeViewInput.cpp) -----------------------------------------------------------
    void onButtonDown(POINT pt, bool right);
    void onMouseMove(POINT pt);
    void onButtonUp(bool right);
    void onDoubleClick(POINT pt);
    void onKeyDown(WPARAM vk, LPARAM flags);
    void onChar(WPARAM ch);
    void scrollMessage(bool vertical, WORD code);
    HWND editLabel(Node* n);
    bool endEdit(bool cancel);
    static LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);

    Node m_root;  // the invisible parent of the top-level items
    std::unordered_set<Node*> m_nodes;
    size_t m_count = 0;
    std::vector<Node*> m_rows;
    bool m_rowsDirty = true;
    bool m_scrollDirty = true;
    Node* m_caret = nullptr;
    Node* m_drop = nullptr;
    int m_top = 0;      // the first row shown
    int m_xOffset = 0;  // pixels scrolled to the right
    int m_widest = 0;   // the widest row measured so far
    HIMAGELIST m_normal = nullptr;
    HIMAGELIST m_stateList = nullptr;
    int m_indent = 19;
    int m_itemHeight = -1;  // TVM_SETITEMHEIGHT; -1 from the font and images
    COLORREF m_bk = CLR_NONE;
    COLORREF m_text = CLR_NONE;
    COLORREF m_line = CLR_DEFAULT;
    TypeAhead m_typeAhead;
    int m_wheelRest = 0;
    mutable TextMeasure m_measure;

    // A button held over an item: the drag starts when it moves far enough.
    Node* m_pressed = nullptr;
    POINT m_pressedAt{};
    bool m_rightPressed = false;
    bool m_tracking = false;
    bool m_dragged = false;  // the press became a drag
    bool m_editPending = false;  // a click on the caret's label: edit after the double-click time

    HWND m_edit = nullptr;
    Node* m_editing = nullptr;
    WNDPROC m_editProc = nullptr;
};

} // namespace controls
