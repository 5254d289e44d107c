// The tree view's rows and geometry, and its classic look: dotted lines
// joining each item to its parent and siblings, square buttons with + and -,
// the images, and the label filled with the highlight while it is the caret
// (button face when the control has lost the focus under TVS_SHOWSELALWAYS).
//
// Row r lies at y = (r - top) * itemHeight. An item at depth d starts at
// x = (d + 1) * indent with TVS_LINESATROOT (and lines or buttons), else at
// d * indent; then come the state image, the image and the label.
#include "controls/treeview/TreeView.h"

#include "win/Draw.h"
#include "win/Paint.h"
#include "win/ScrollBar.h"
#include "win/SysColors.h"
#include "win/Text.h"

#include <algorithm>

namespace controls {

namespace {

SIZE ListSize(HIMAGELIST himl)
{
    SIZE s{0, 0};
    if (himl) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(himl, &cx, &cy);
        s = SIZE{cx, cy};
    }
    return s;
}

void Dotted(HDC hdc, int x0, int y0, int x1, int y1, COLORREF color)
{
    if (x0 == x1) {
        for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
            if (((x0 + y) & 1) == 0)
                SetPixelV(hdc, x0, y, color);
    } else {
        for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x)
            if (((x + y0) & 1) == 0)
                SetPixelV(hdc, x, y0, color);
    }
}

} // namespace

// -- rows ----------------------------------------------------------------------------------------

// Only marks the rows: they are rebuilt when next asked for, so that a
// hundred thousand insertions cost no more than one rebuild.
void TreeView::rowsChanged()
{
    m_rowsDirty = true;
    m_scrollDirty = true;
    if (alive())
        InvalidateRect(hwnd(), nullptr, TRUE);
}

const std::vector<TreeView::Node*>& TreeView::rows()
{
    if (!m_rowsDirty)
        return m_rows;
    m_rowsDirty = false;
    for (Node* n : m_rows)
        if (m_nodes.count(n))
            n->row = -1;
    m_rows.clear();
    m_rows.reserve(m_count);
    // Depth first, without recursion: a deep tree must not exhaust the stack.
    Node* n = m_root.first;
    while (n) {
        n->row = static_cast<int>(m_rows.size());
        m_rows.push_back(n);
        if (n->first && (n->state & TVIS_EXPANDED)) {
            n = n->first;
            continue;
        }
        while (n && !n->next)
            n = n->parent;
        if (n)
            n = n->next;
    }
    // Fewer rows than before: the first one shown stays within reach.
    int page = std::max(1, pageRows());
    m_top = std::max(0, std::min(m_top, static_cast<int>(m_rows.size()) - page));
    return m_rows;
}

int TreeView::rowOf(Node* n)
{
    rows();
    return n && n->row >= 0 && n->row < static_cast<int>(m_rows.size()) && m_rows[static_cast<size_t>(n->row)] == n
               ? n->row
               : -1;
}

int TreeView::itemHeight() const
{
    if (m_itemHeight > 0)
        return m_itemHeight;
    int h = m_measure.metrics(font()).height + 2;
    h = std::max<int>(h, ListSize(m_normal).cy);
    h = std::max<int>(h, ListSize(m_stateList).cy);
    if (stateWidth())
        h = std::max(h, 14);
    return std::max(h, 1);
}

int TreeView::pageRows() const
{
    RECT c = clientRect();
    return std::max(0, static_cast<int>((c.bottom - c.top) / itemHeight()));
}

void TreeView::setTop(int top)
{
    int total = static_cast<int>(rows().size());
    int page = std::max(1, pageRows());
    top = std::max(0, std::min(top, total - page));
    if (top == m_top)
        return;
    int dy = (m_top - top) * itemHeight();
    m_top = top;
    if (std::abs(dy) < clientRect().bottom)
        ScrollWindowEx(hwnd(), 0, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    else
        InvalidateRect(hwnd(), nullptr, TRUE);
    if (m_edit)
        endEdit(false);
    updateScrollBars();
}

void TreeView::setXOffset(int x)
{
    RECT c = clientRect();
    x = std::max(0, std::min(x, m_widest - static_cast<int>(c.right)));
    if (x == m_xOffset)
        return;
    m_xOffset = x;
    InvalidateRect(hwnd(), nullptr, TRUE);
    updateScrollBars();
}

void TreeView::updateScrollBars()
{
    static thread_local bool busy = false;
    if (busy || (style() & TVS_NOSCROLL))
        return;
    busy = true;
    m_scrollDirty = false;
    RECT c = clientRect();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = static_cast<int>(rows().size()) - 1;
    si.nPage = static_cast<UINT>(std::max(1, pageRows()));
    si.nPos = m_top;
    SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
    if (!(style() & TVS_NOHSCROLL)) {
        si.nMax = m_widest - 1;
        si.nPage = static_cast<UINT>(std::max<LONG>(1, c.right));
        si.nPos = m_xOffset;
        SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
    }
    busy = false;
}

// -- geometry ------------------------------------------------------------------------------------

int TreeView::labelLeft(const Node* n) const
{
    bool rootCell = (style() & TVS_LINESATROOT) && (style() & (TVS_HASLINES | TVS_HASBUTTONS));
    int x = (n->depth + (rootCell ? 1 : 0)) * m_indent;
    x += stateWidth();
    if (m_normal)
        x += ListSize(m_normal).cx + 3;
    return x;
}

int TreeView::labelWidth(Node* n)
{
    if (n->width < 0) {
        n->width = m_measure.width(font(), textOf(n)) + 4;
    }
    return n->width;
}

RECT TreeView::rowRect(int row) const
{
    RECT c = clientRect();
    int h = itemHeight();
    int top = (row - m_top) * h;
    return RECT{0, top, c.right, top + h};
}

RECT TreeView::labelRect(Node* n, int row)
{
    RECT r = rowRect(row);
    r.left = labelLeft(n) - m_xOffset;
    r.right = r.left + labelWidth(n);
    return r;
}

TreeView::Node* TreeView::hitTest(POINT pt, UINT* flags)
{
    RECT c = clientRect();
    UINT f = 0;
    if (pt.y < 0)
        f |= TVHT_ABOVE;
    else if (pt.y >= c.bottom)
        f |= TVHT_BELOW;
    if (pt.x < 0)
        f |= TVHT_TOLEFT;
    else if (pt.x >= c.right)
        f |= TVHT_TORIGHT;
    if (f) {
        if (flags)
            *flags = f;
        return nullptr;
    }
    int row = m_top + pt.y / itemHeight();
    const auto& r = rows();
    if (row >= static_cast<int>(r.size())) {
        if (flags)
            *flags = TVHT_NOWHERE;
        return nullptr;
    }
    Node* n = r[static_cast<size_t>(row)];
    int x = pt.x + m_xOffset;
    int label = labelLeft(n);
    int imageLeft = label - (m_normal ? ListSize(m_normal).cx + 3 : 0);
    int stateLeft = imageLeft - stateWidth();
    if (x >= label + labelWidth(n)) {
        f = TVHT_ONITEMRIGHT;
    } else if (x >= label) {
        f = TVHT_ONITEMLABEL;
    } else if (x >= imageLeft) {
        f = TVHT_ONITEMICON;
    } else if (x >= stateLeft && stateWidth()) {
        f = TVHT_ONITEMSTATEICON;
    } else {
        f = TVHT_ONITEMINDENT;
        bool buttonCell = (style() & TVS_HASBUTTONS) && (n->depth > 0 || (style() & TVS_LINESATROOT));
        int cx = stateLeft - m_indent / 2;
        if (buttonCell && std::abs(x - cx) <= 5 && hasChildren(n))
            f = TVHT_ONITEMBUTTON;
    }
    if (flags)
        *flags = f;
    return n;
}

void TreeView::invalidateNode(Node* n)
{
    if (!n || m_rowsDirty)
        return;
    int row = rowOf(n);
    if (row < m_top || row > m_top + pageRows() + 1)
        return;
    RECT r = rowRect(row);
    InvalidateRect(hwnd(), &r, TRUE);
}

void TreeView::fontChanged(HFONT font)
{
    setFont(font);
    for (Node* n : m_nodes)
        n->width = -1;
    m_widest = 0;
    rowsChanged();
}

int TreeView::stateWidth() const
{
    if (m_stateList)
        return ListSize(m_stateList).cx;
    return (style() & TVS_CHECKBOXES) ? 16 : 0;
}

COLORREF TreeView::background() const { return m_bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : m_bk; }
COLORREF TreeView::foreground() const { return m_text == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : m_text; }

// -- drawing ---------------------------------------------------------------------------------------

void TreeView::paint(HDC hdc)
{
    if (m_scrollDirty)
        updateScrollBars();
    RECT client = clientRect();
    HBRUSH bk = CreateSolidBrush(background());
    FillRect(hdc, &client, bk);
    DeleteObject(bk);
    HGDIOBJ oldFont = SelectObject(hdc, font());
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    const auto& r = rows();
    int widest = m_widest;
    int last = std::min(static_cast<int>(r.size()), m_top + pageRows() + 2);
    for (int row = m_top; row < last; ++row)
        paintRow(hdc, row, r[static_cast<size_t>(row)], client);
    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
    // Labels are measured as they first show: the horizontal range grows.
    if (m_widest != widest)
        updateScrollBars();
}

void TreeView::paintLines(HDC hdc, Node* n, const RECT& row)
{
    COLORREF color = m_line == CLR_DEFAULT ? GetSysColor(COLOR_GRAYTEXT) : m_line;
    bool rootCell = (style() & TVS_LINESATROOT) != 0;
    int mid = (row.top + row.bottom) / 2;
    auto cellCentre = [&](int depth) { return (depth + (rootCell ? 1 : 0)) * m_indent - m_indent / 2 - m_xOffset; };
    if (n->depth > 0 || rootCell) {
        int cx = cellCentre(n->depth);
        Dotted(hdc, cx, mid, cx + m_indent / 2 + 1, mid, color);
        bool above = n->prev || n->parent;  // not the very first item
        Dotted(hdc, cx, above ? row.top : mid, cx, n->next ? row.bottom : mid + 1, color);
    }
    // The lines of the ancestors that have siblings below.
    for (Node* p = n->parent; p; p = p->parent) {
        if (!p->next || (p->depth == 0 && !rootCell))
            continue;
        int cx = cellCentre(p->depth);
        Dotted(hdc, cx, row.top, cx, row.bottom, color);
    }
}

void TreeView::paintButton(HDC hdc, int cx, int cy, bool open)
{
    RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
    FillRect(hdc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
    RECT minus{cx - 2, cy, cx + 3, cy + 1};
    FillRect(hdc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (!open) {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        FillRect(hdc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

void TreeView::paintRow(HDC hdc, int row, Node* n, const RECT& client)
{
    RECT rr = rowRect(row);
    if (style() & TVS_HASLINES)
        paintLines(hdc, n, rr);
    int mid = (rr.top + rr.bottom) / 2;
    bool rootCell = (style() & TVS_LINESATROOT) && (style() & (TVS_HASLINES | TVS_HASBUTTONS));
    int x = (n->depth + (rootCell ? 1 : 0)) * m_indent - m_xOffset;
    if ((style() & TVS_HASBUTTONS) && (n->depth > 0 || rootCell) && hasChildren(n))
        paintButton(hdc, x - m_indent / 2, mid, (n->state & TVIS_EXPANDED) != 0);
    if (m_stateList) {
        SIZE s = ListSize(m_stateList);
        int index = static_cast<int>((n->state & TVIS_STATEIMAGEMASK) >> 12);
        if (index > 0)
            ImageList_Draw(m_stateList, index, hdc, x, rr.top + (rr.bottom - rr.top - s.cy) / 2, ILD_TRANSPARENT);
        x += s.cx;
    } else if (stateWidth()) {
        // TVS_CHECKBOXES without a list of its own: state 1 unchecked, 2 checked.
        int index = static_cast<int>((n->state & TVIS_STATEIMAGEMASK) >> 12);
        int mid = (rr.top + rr.bottom) / 2;
        RECT box{x + 1, mid - 6, x + 14, mid + 7};
        if (index > 0)
            DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (index == 2 ? DFCS_CHECKED : 0));
        x += stateWidth();
    }
    bool isCaret = n == m_caret;
    if (m_normal) {
        SIZE s = ListSize(m_normal);
        int image = imageOf(n, isCaret);
        if (!alive())
            return;
        UINT flags = ILD_TRANSPARENT | (n->state & TVIS_OVERLAYMASK);
        if (n->state & (TVIS_CUT | TVIS_DROPHILITED))
            flags |= ILD_SELECTED;
        if (image >= 0)
            ImageList_Draw(m_normal, image, hdc, x, rr.top + (rr.bottom - rr.top - s.cy) / 2, flags);
        x += s.cx + 3;
    }
    std::string text = textOf(n);
    if (!alive())
        return;
    if (n->width < 0) {
        SIZE size{0, 0};
        GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        n->width = size.cx + 4;
    }
    RECT label{x, rr.top, x + n->width, rr.bottom};
    if (label.right + m_xOffset > m_widest) {
        m_widest = label.right + m_xOffset;
    }
    bool hasFocus = focused();
    bool dropMarked = m_drop == n;
    bool caretMarked = isCaret && !m_drop && (hasFocus || (style() & TVS_SHOWSELALWAYS));
    COLORREF textColor = foreground();
    if (dropMarked || (caretMarked && hasFocus)) {
        FillRect(hdc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
        textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (caretMarked) {
        FillRect(hdc, &label, GetSysColorBrush(COLOR_BTNFACE));
        textColor = GetSysColor(COLOR_BTNTEXT);
    }
    if (!enabled())
        textColor = GetSysColor(COLOR_GRAYTEXT);
    SetTextColor(hdc, textColor);
    RECT textRect{label.left + 2, label.top, label.right, label.bottom};
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (isCaret && hasFocus && !hideFocus())
        DrawFocusRect(hdc, &label);
    (void)client;
}

HIMAGELIST TreeView::createDragImage(Node* n)
{
    if (!n)
        return nullptr;
    SIZE image = ListSize(m_normal);
    int imageWidth = m_normal ? image.cx + 3 : 0;
    int width = imageWidth + labelWidth(n);
    int height = itemHeight();
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH bk = CreateSolidBrush(background());
    FillRect(mem, &all, bk);
    DeleteObject(bk);
    if (m_normal) {
        int index = imageOf(n, false);
        if (index >= 0)
            ImageList_Draw(m_normal, index, mem, 0, (height - image.cy) / 2, ILD_TRANSPARENT);
    }
    HGDIOBJ oldFont = SelectObject(mem, font());
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, foreground());
    std::string text = textOf(n);
    RECT textRect{imageWidth + 2, 0, width, height};
    DrawText(mem, text.c_str(), static_cast<int>(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(mem, oldFont);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1);
    ImageList_AddMasked(list, bitmap, background());
    DeleteObject(bitmap);
    return list;
}

} // namespace controls
