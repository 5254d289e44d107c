// Where the items of a LISTBOX lie (one column of fixed or variable height,
// or several columns), its scrolling and scroll bars, and how it draws them:
// itself, or through its owner's WM_DRAWITEM.
#include "controls/ListBox.h"

#include "win/Paint.h"
#include "win/Queue.h"
#include "win/ScrollBar.h"

#include <algorithm>

namespace controls {

// -- geometry ---------------------------------------------------------------------------------
int ListBox::itemHeight(int index) const
{
    if (variable() && valid(index))
        return m_items[static_cast<size_t>(index)].height;
    return std::max(1, m_itemHeight);
}

int ListBox::rowsPerColumn() const
{
    return std::max(1, static_cast<int>(clientRect().bottom) / std::max(1, m_itemHeight));
}

int ListBox::fullyVisible() const
{
    RECT client = clientRect();
    if (multiColumn())
        return rowsPerColumn() * std::max(1, static_cast<int>(client.right) / std::max(1, m_columnWidth));
    if (!variable())
        return std::max(1, static_cast<int>(client.bottom) / std::max(1, m_itemHeight));
    int n = 0;
    int y = 0;
    for (int i = m_top; i < count(); ++i) {
        y += itemHeight(i);
        if (y > client.bottom)
            break;
        ++n;
    }
    return std::max(1, n);
}

int ListBox::maxTop() const
{
    RECT client = clientRect();
    if (multiColumn()) {
        int rows = rowsPerColumn();
        int columns = (count() + rows - 1) / rows;
        int visible = std::max(1, static_cast<int>(client.right) / std::max(1, m_columnWidth));
        return std::max(0, columns - visible) * rows;
    }
    if (!variable())
        return std::max(0, count() - std::max(1, static_cast<int>(client.bottom) / std::max(1, m_itemHeight)));
    // The first item from which the rest fits.
    int top = count();
    int used = 0;
    while (top > 0 && used + itemHeight(top - 1) <= client.bottom) {
        used += itemHeight(top - 1);
        --top;
    }
    return std::min(top, std::max(0, count() - 1));
}

RECT ListBox::itemRect(int index) const
{
    RECT client = clientRect();
    if (multiColumn()) {
        int rows = rowsPerColumn();
        int column = index / rows - m_top / rows;
        int row = index % rows;
        return RECT{column * m_columnWidth, row * m_itemHeight, (column + 1) * m_columnWidth,
                    (row + 1) * m_itemHeight};
    }
    int y = 0;
    if (!variable()) {
        y = (index - m_top) * std::max(1, m_itemHeight);
    } else if (index >= m_top) {
        for (int i = m_top; i < index; ++i)
            y += itemHeight(i);
    } else {
        for (int i = index; i < m_top; ++i)
            y -= itemHeight(i);
    }
    int width = std::max<int>(client.right, m_horizontalExtent);
    return RECT{-m_scrollX, y, width - m_scrollX, y + itemHeight(index)};
}

int ListBox::itemAt(POINT p, bool* outside) const
{
    RECT client = clientRect();
    *outside = !PtInRect(&client, p);
    if (count() == 0) {
        *outside = true;
        return -1;
    }
    if (multiColumn()) {
        int rows = rowsPerColumn();
        int column = std::max(0, static_cast<int>(p.x)) / std::max(1, m_columnWidth);
        int row = std::clamp(static_cast<int>(p.y) / std::max(1, m_itemHeight), 0, rows - 1);
        int index = m_top + column * rows + row;
        if (index >= count()) {
            *outside = true;
            index = count() - 1;
        }
        return index;
    }
    if (p.y < 0)
        return m_top;
    int y = 0;
    for (int i = m_top; i < count(); ++i) {
        y += itemHeight(i);
        if (p.y < y)
            return i;
    }
    *outside = true;
    return count() - 1;
}

void ListBox::setTop(int top)
{
    top = std::clamp(top, 0, maxTop());
    if (multiColumn())
        top -= top % rowsPerColumn();
    if (top == m_top)
        return;
    m_top = top;
    InvalidateRect(hwnd(), nullptr, TRUE);
    updateScrollBars();
}

void ListBox::ensureVisible(int index, bool partlyIsEnough)
{
    if (!valid(index))
        return;
    RECT client = clientRect();
    if (multiColumn()) {
        int rows = rowsPerColumn();
        int column = index / rows;
        int first = m_top / rows;
        int visible = std::max(1, static_cast<int>(client.right) / std::max(1, m_columnWidth));
        if (column < first)
            setTop(column * rows);
        else if (column >= first + visible)
            setTop((column - visible + 1) * rows);
        return;
    }
    if (index < m_top) {
        setTop(index);
        return;
    }
    RECT r = itemRect(index);
    if (r.bottom <= client.bottom || (partlyIsEnough && r.top < client.bottom))
        return;
    // The item becomes the last one shown whole.
    int top = index;
    int used = itemHeight(index);
    while (top > 0 && used + itemHeight(top - 1) <= client.bottom) {
        used += itemHeight(top - 1);
        --top;
    }
    setTop(top);
}

void ListBox::setScrollX(int x)
{
    x = std::clamp(x, 0, std::max(0, m_horizontalExtent - static_cast<int>(clientRect().right)));
    if (x == m_scrollX)
        return;
    m_scrollX = x;
    InvalidateRect(hwnd(), nullptr, TRUE);
    updateScrollBars();
}

void ListBox::updateScrollBars()
{
    if (m_updatingBars)
        return;
    m_updatingBars = true;
    const UINT mask = SIF_ALL | ((style() & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    // Showing or hiding a bar changes the client area, and with it the page.
    for (int pass = 0; pass < 2; ++pass) {
        RECT before = clientRect();
        if (multiColumn()) {
            if (m_wantHScroll) {
                int rows = rowsPerColumn();
                int columns = (count() + rows - 1) / rows;
                int visible = std::max(1, static_cast<int>(before.right) / std::max(1, m_columnWidth));
                SCROLLINFO si{sizeof si, mask, 0, std::max(0, columns - 1), static_cast<UINT>(visible), m_top / rows, 0};
                SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
            }
        } else {
            if (m_wantVScroll) {
                SCROLLINFO si{sizeof si, mask, 0, std::max(0, count() - 1), static_cast<UINT>(fullyVisible()), m_top, 0};
                SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
            }
            if (m_wantHScroll) {
                SCROLLINFO si{sizeof si, mask, 0, std::max(0, m_horizontalExtent - 1),
                              static_cast<UINT>(std::max<LONG>(1, before.right)), m_scrollX, 0};
                SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
            }
        }
        if (!alive())
            return;
        RECT after = clientRect();
        if (EqualRect(&before, &after))
            break;
    }
    m_updatingBars = false;
    int top = std::clamp(m_top, 0, maxTop());
    if (top != m_top)
        setTop(top);
}

void ListBox::fitIntegralHeight(WINDOWPOS* pos) const
{
    if (!pos || (pos->flags & SWP_NOSIZE) || (style() & LBS_NOINTEGRALHEIGHT) || variable() || m_itemHeight <= 0)
        return;
    RECT window{};
    GetWindowRect(hwnd(), &window);
    int frame = (window.bottom - window.top) - static_cast<int>(clientRect().bottom);
    int client = pos->cy - frame;
    if (client > m_itemHeight) {
        client -= client % m_itemHeight;
        pos->cy = client + frame;
    }
}

// -- drawing -----------------------------------------------------------------------------------
UINT ListBox::itemState(int index) const
{
    UINT state = 0;
    if (valid(index)) {
        bool selected = mode() == Mode::Single ? index == m_sel : m_items[static_cast<size_t>(index)].selected;
        if (selected)
            state |= ODS_SELECTED;
    }
    if (index == m_caret && focused())
        state |= ODS_FOCUS;
    if (!enabled())
        state |= ODS_DISABLED;
    return state;
}

void ListBox::paint(HDC hdc)
{
    RECT client = clientRect();
    HGDIOBJ oldFont = SelectObject(hdc, font());
    HBRUSH brush = ctlColor(hdc, WM_CTLCOLORLISTBOX);
    COLORREF textColor = GetTextColor(hdc);
    if (brush)
        FillRect(hdc, &client, brush);
    if (count() == 0) {
        // An empty owner-drawn list still shows that it has the focus.
        if (ownerDraw() && focused())
            drawOwnerItem(hdc, -1, ODA_FOCUS, itemRect(0));
    }
    for (int i = m_top; i < count(); ++i) {
        RECT r = itemRect(i);
        if (multiColumn() ? r.left >= client.right : r.top >= client.bottom)
            break;
        if (ownerDraw())
            drawOwnerItem(hdc, i, ODA_DRAWENTIRE, r);
        else
            paintItem(hdc, i, textColor);
        if (!alive())
            return;
    }
    SelectObject(hdc, oldFont);
}

void ListBox::paintItem(HDC hdc, int index, COLORREF textColor)
{
    RECT r = itemRect(index);
    const Item& item = m_items[static_cast<size_t>(index)];
    const UINT state = itemState(index);
    if (state & ODS_SELECTED) {
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        SetTextColor(hdc, enabled() ? textColor : GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(hdc, TRANSPARENT);
    const int x = r.left + 2;
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
    if (style() & LBS_USETABSTOPS) {
        // Stops in dialog template units: quarters of the average width.
        int quarter = MetricsOf(hdc).averageWidth;
        std::vector<int> stops;
        for (int s : m_tabStops)
            stops.push_back(s * quarter / 4);
        if (stops.empty())
            stops.push_back(32 * quarter / 4);
        TabbedTextOut(hdc, x, r.top, item.text.c_str(), static_cast<int>(item.text.size()),
                      static_cast<int>(stops.size()), stops.data(), x);
    } else {
        TextOut(hdc, x, r.top, item.text.c_str(), static_cast<int>(item.text.size()));
    }
    RestoreDC(hdc, saved);
    if ((state & ODS_FOCUS) && !hideFocus() && !dropDown())
        DrawFocusRect(hdc, &r);
    SetTextColor(hdc, textColor);
}

void ListBox::drawOwnerItem(HDC hdc, int index, UINT action, const RECT& rect)
{
    Owner o = owner();
    if (!o.window)
        return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = o.type;
    dis.CtlID = o.id;
    dis.itemID = static_cast<UINT>(index);
    dis.itemAction = action;
    dis.itemState = itemState(index);
    dis.hwndItem = o.item;
    dis.hDC = hdc;
    dis.rcItem = rect;
    dis.itemData = valid(index) ? m_items[static_cast<size_t>(index)].data : 0;
    SendMessage(o.window, WM_DRAWITEM, o.id, reinterpret_cast<LPARAM>(&dis));
}

void ListBox::redrawItem(int index, UINT action)
{
    if (!IsWindowVisible(hwnd()))
        return;
    RECT client = clientRect();
    RECT r = itemRect(valid(index) ? index : 0);
    RECT shown{};
    if (!IntersectRect(&shown, &r, &client))
        return;
    if (!ownerDraw()) {
        InvalidateRect(hwnd(), &r, TRUE);
        return;
    }
    // Owner-drawn items change at once, as on Windows: the owner may draw
    // the focus rectangle by inverting, so focus changes come in pairs.
    HDC hdc = GetDC(hwnd());
    HGDIOBJ oldFont = SelectObject(hdc, font());
    IntersectClipRect(hdc, client.left, client.top, client.right, client.bottom);
    ctlColor(hdc, WM_CTLCOLORLISTBOX);
    const bool hasFocusRect = action == ODA_SELECT && index == m_caret && focused();
    if (hasFocusRect) {
        DRAWITEMSTRUCT off{};
        Owner o = owner();
        off = DRAWITEMSTRUCT{o.type, o.id, static_cast<UINT>(index), ODA_FOCUS, itemState(index) & ~ODS_FOCUS,
                             o.item, hdc, r, m_items[static_cast<size_t>(index)].data};
        if (o.window)
            SendMessage(o.window, WM_DRAWITEM, o.id, reinterpret_cast<LPARAM>(&off));
    }
    if (alive())
        drawOwnerItem(hdc, index, action, r);
    if (hasFocusRect && alive())
        drawOwnerItem(hdc, index, ODA_FOCUS, r);
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd(), hdc);
}

} // namespace controls
