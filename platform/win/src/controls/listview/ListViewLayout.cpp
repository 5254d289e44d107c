// The list view's geometry in its four views. Content coordinates start at
// the first item; the client shows them from the scroll origin on (below the
// header in report view).
//   report     item i is the row at y = i * rowHeight; columns side by side
//              in the header's order; the origin moves by whole rows
//   list       items fill columns top to bottom, perColumn() to a column,
//              each column smallCellWidth() wide; the origin moves by columns
//   small icon items fill rows left to right, smallCellWidth() a cell
//   icon       items fill rows of spacing() cells: the image centred at the
//              top, the label below it
#include "controls/listview/ListView.h"

#include "win/Paint.h"
#include "win/ScrollBar.h"
#include "win/Text.h"

#include <algorithm>
#include <climits>

namespace controls {

namespace {

constexpr int kMaxSmallLabel = 240;  // list and small-icon cells grow no wider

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

} // namespace

int ListView::rowHeight() const
{
    int h = m_measure.metrics(font()).height + 3;
    h = std::max<int>(h, ListSize(m_small).cy + 1);
    h = std::max<int>(h, stateWidth() ? std::max<int>(ListSize(m_stateList).cy, 14) : 0);
    return h;
}

int ListView::headerHeight() const
{
    if (view() != LVS_REPORT || (style() & LVS_NOCOLUMNHEADER) || !m_header)
        return 0;
    return m_measure.metrics(font()).height + 6;
}

SIZE ListView::imageSize(bool large) const { return ListSize(large ? m_normal : m_small); }

int ListView::stateWidth() const
{
    if (m_stateList)
        return ListSize(m_stateList).cx;
    return (m_exStyle & LVS_EX_CHECKBOXES) ? 16 : 0;
}

SIZE ListView::spacing() const
{
    SIZE image = imageSize(true);
    int cx = m_spacing.cx > 0 ? m_spacing.cx : std::max<int>(image.cx + 43, 75);
    int cy = m_spacing.cy > 0 ? m_spacing.cy : std::max<int>(image.cy, 32) + 2 * m_measure.metrics(font()).height + 12;
    return SIZE{cx, cy};
}

int ListView::labelWidth(int i)
{
    Item& item = m_items[static_cast<size_t>(i)];
    if (item.width < 0) {
        std::string text = textOf(i, 0);
        if (!valid(i))
            return 0;
        m_items[static_cast<size_t>(i)].width = m_measure.width(font(), text) + 4;
    }
    return m_items[static_cast<size_t>(i)].width;
}

int ListView::smallCellWidth()
{
    if (view() == LVS_LIST && m_listWidth > 0)
        return m_listWidth;
    if (m_smallCell > 0)
        return m_smallCell;
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, labelWidth(i));
    widest = std::min(std::max(widest, 40), kMaxSmallLabel);
    m_smallCell = stateWidth() + imageSize(false).cx + 2 + widest + 6;
    return m_smallCell;
}

int ListView::totalColumnWidth() const
{
    int total = 0;
    for (const Column& c : m_columns)
        total += c.width;
    return total;
}

int ListView::columnLeft(int index) const
{
    int x = 0;
    for (int c : columnOrder()) {
        if (c == index)
            return x;
        x += m_columns[static_cast<size_t>(c)].width;
    }
    return x;
}

int ListView::perColumn() const
{
    RECT c = clientRect();
    return std::max(1, static_cast<int>(c.bottom / rowHeight()));
}

int ListView::perRow()
{
    RECT c = clientRect();
    int cell = view() == LVS_ICON ? spacing().cx : smallCellWidth();
    return std::max(1, static_cast<int>(c.right / std::max(cell, 1)));
}

int ListView::countPerPage()
{
    RECT c = clientRect();
    switch (view()) {
    case LVS_REPORT:
        return std::max(0, static_cast<int>((c.bottom - headerHeight()) / rowHeight()));
    case LVS_LIST:
        return perColumn() * std::max(1, static_cast<int>(c.right / smallCellWidth()));
    default:
        return count();
    }
}

POINT ListView::cellOrigin(int i)
{
    const Item& item = m_items[static_cast<size_t>(i)];
    switch (view()) {
    case LVS_REPORT:
        return POINT{0, i * rowHeight()};
    case LVS_LIST: {
        int per = perColumn();
        return POINT{(i / per) * smallCellWidth(), (i % per) * rowHeight()};
    }
    case LVS_SMALLICON: {
        if (item.placed)
            return item.pos;
        int per = perRow();
        return POINT{(i % per) * smallCellWidth(), (i / per) * rowHeight()};
    }
    default: {
        if (item.placed)
            return item.pos;
        SIZE s = spacing();
        int per = perRow();
        return POINT{(i % per) * s.cx, (i / per) * s.cy};
    }
    }
}

RECT ListView::itemRect(int i, Part part)
{
    POINT at = cellOrigin(i);
    int x = at.x - m_origin.x;
    int y = at.y - m_origin.y + headerHeight();
    const Item& item = m_items[static_cast<size_t>(i)];
    if (view() == LVS_ICON) {
        SIZE s = spacing();
        SIZE image = imageSize(true);
        int imageLeft = x + (s.cx - std::max<int>(image.cx, 32)) / 2;
        RECT icon{imageLeft - 2, y, imageLeft + std::max<int>(image.cx, 32) + 2, y + std::max<int>(image.cy, 32) + 4};
        int textWidth = std::min(labelWidth(i), static_cast<int>(s.cx) - 2);
        int lh = m_measure.metrics(font()).height + 2;
        RECT label{x + (s.cx - textWidth) / 2, icon.bottom, x + (s.cx + textWidth) / 2, icon.bottom + lh};
        switch (part) {
        case Icon:
            return icon;
        case Label:
            return label;
        case StateIcon:
            return RECT{icon.left - stateWidth(), icon.bottom - 16, icon.left, icon.bottom};
        case SelectBounds:
        case Bounds:
            return RECT{std::min(icon.left, label.left), icon.top, std::max(icon.right, label.right), label.bottom};
        }
    }
    int h = rowHeight();
    int left = x;
    if (view() == LVS_REPORT)
        left += columnLeft(0) + item.indent * imageSize(false).cx;
    RECT state{left, y, left + stateWidth(), y + h};
    int imageWidth = m_small ? imageSize(false).cx + 2 : (view() == LVS_REPORT ? 0 : 2);
    RECT icon{state.right, y, state.right + imageWidth, y + h};
    int labelRight;
    if (view() == LVS_REPORT) {
        labelRight = x + columnLeft(0) + (m_columns.empty() ? 0 : m_columns[0].width);
    } else {
        labelRight = std::min(icon.right + labelWidth(i), x + smallCellWidth() - 4);
    }
    RECT label{icon.right, y, std::max<int>(labelRight, icon.right), y + h};
    switch (part) {
    case StateIcon:
        return state;
    case Icon:
        return icon;
    case Label:
        return label;
    case SelectBounds: {
        if (view() == LVS_REPORT && (m_exStyle & LVS_EX_FULLROWSELECT))
            return RECT{x, y, x + totalColumnWidth(), y + h};
        RECT r{icon.left, y, label.right, y + h};
        if (view() == LVS_REPORT)
            r.right = std::min<int>(label.left + labelWidth(i), label.right);
        return r;
    }
    case Bounds:
    default:
        if (view() == LVS_REPORT)
            return RECT{x, y, x + totalColumnWidth(), y + h};
        return RECT{state.left, y, label.right, y + h};
    }
}

RECT ListView::subItemRect(int i, int sub, Part part)
{
    if (sub == 0) {
        RECT r = itemRect(i, part == Bounds ? Bounds : part);
        if (part == Bounds) {
            // Column 0's cell alone.
            RECT label = itemRect(i, Label);
            r.left = -m_origin.x + columnLeft(0);
            r.right = label.right;
        }
        return r;
    }
    RECT row = itemRect(i, Bounds);
    int left = -m_origin.x + columnLeft(sub);
    int width = sub < static_cast<int>(m_columns.size()) ? m_columns[static_cast<size_t>(sub)].width : 0;
    return RECT{left, row.top, left + width, row.bottom};
}

int ListView::hitTest(POINT pt, UINT* flags, int* sub)
{
    RECT c = clientRect();
    UINT f = 0;
    if (pt.y < 0)
        f |= LVHT_ABOVE;
    else if (pt.y >= c.bottom)
        f |= LVHT_BELOW;
    if (pt.x < 0)
        f |= LVHT_TOLEFT;
    else if (pt.x >= c.right)
        f |= LVHT_TORIGHT;
    if (sub)
        *sub = 0;
    if (f) {
        *flags = f;
        return -1;
    }
    *flags = LVHT_NOWHERE;
    if (view() == LVS_REPORT) {
        if (pt.y < headerHeight())
            return -1;
        int i = (pt.y - headerHeight() + m_origin.y) / rowHeight();
        if (!valid(i))
            return -1;
        int x = pt.x + m_origin.x;
        if (sub) {
            *sub = -1;
            int left = 0;
            for (int col : columnOrder()) {
                int w = m_columns[static_cast<size_t>(col)].width;
                if (x >= left && x < left + w)
                    *sub = col;
                left += w;
            }
            if (*sub < 0 && x < left)
                *sub = 0;
        }
        RECT state = itemRect(i, StateIcon);
        RECT icon = itemRect(i, Icon);
        RECT label = itemRect(i, Label);
        if (PtInRect(&state, pt) && stateWidth())
            *flags = LVHT_ONITEMSTATEICON;
        else if (PtInRect(&icon, pt) && icon.right > icon.left)
            *flags = LVHT_ONITEMICON;
        else if (PtInRect(&label, pt))
            *flags = LVHT_ONITEMLABEL;
        else if ((m_exStyle & LVS_EX_FULLROWSELECT) && x < totalColumnWidth())
            *flags = LVHT_ONITEMLABEL;
        else
            return sub ? i : -1;  // right of the label: no item, but the sub-item test names the row
        return i;
    }
    int first = 0, last = count() - 1;
    visibleRange(first, last);
    // Later items lie on top of earlier ones.
    for (int i = last; i >= first; --i) {
        RECT state = itemRect(i, StateIcon);
        RECT icon = itemRect(i, Icon);
        RECT label = itemRect(i, Label);
        if (stateWidth() && PtInRect(&state, pt)) {
            *flags = LVHT_ONITEMSTATEICON;
            return i;
        }
        if (PtInRect(&icon, pt)) {
            *flags = LVHT_ONITEMICON;
            return i;
        }
        if (PtInRect(&label, pt)) {
            *flags = LVHT_ONITEMLABEL;
            return i;
        }
    }
    return -1;
}

void ListView::visibleRange(int& first, int& last)
{
    first = 0;
    last = count() - 1;
    if (count() == 0)
        return;
    RECT c = clientRect();
    switch (view()) {
    case LVS_REPORT: {
        int h = rowHeight();
        first = std::max(0, static_cast<int>(m_origin.y / h));
        last = std::min(count() - 1, static_cast<int>((m_origin.y + c.bottom) / h) + 1);
        break;
    }
    case LVS_LIST: {
        int per = perColumn();
        int w = smallCellWidth();
        first = std::max(0, static_cast<int>(m_origin.x / w) * per);
        last = std::min(count() - 1, (static_cast<int>((m_origin.x + c.right) / w) + 1) * per);
        break;
    }
    default: {
        for (const Item& item : m_items)
            if (item.placed)
                return;  // placed items may be anywhere
        int per = perRow();
        int h = view() == LVS_ICON ? spacing().cy : rowHeight();
        first = std::max(0, static_cast<int>(m_origin.y / h) * per);
        last = std::min(count() - 1, (static_cast<int>((m_origin.y + c.bottom) / h) + 1) * per + per);
        break;
    }
    }
}

SIZE ListView::contentSize()
{
    if (count() == 0)
        return SIZE{view() == LVS_REPORT ? totalColumnWidth() : 0, 0};
    switch (view()) {
    case LVS_REPORT:
        return SIZE{totalColumnWidth(), count() * rowHeight()};
    case LVS_LIST: {
        int per = perColumn();
        return SIZE{((count() + per - 1) / per) * smallCellWidth(), per * rowHeight()};
    }
    default: {
        SIZE s{0, 0};
        bool anyPlaced = false;
        for (const Item& item : m_items)
            anyPlaced = anyPlaced || item.placed;
        if (!anyPlaced) {
            int per = perRow();
            int rows = (count() + per - 1) / per;
            SIZE cell = view() == LVS_ICON ? spacing() : SIZE{smallCellWidth(), rowHeight()};
            return SIZE{std::min(count(), per) * cell.cx, rows * cell.cy};
        }
        for (int i = 0; i < count(); ++i) {
            RECT r = itemRect(i, Bounds);
            s.cx = std::max<LONG>(s.cx, r.right + m_origin.x);
            s.cy = std::max<LONG>(s.cy, r.bottom + m_origin.y - headerHeight());
        }
        return s;
    }
    }
}

void ListView::setOrigin(POINT origin)
{
    RECT c = clientRect();
    SIZE content = contentSize();
    int pageHeight = c.bottom - headerHeight();
    origin.x = std::max(0, std::min<int>(origin.x, content.cx - c.right));
    if (view() == LVS_REPORT) {
        // Whole rows, the last page full.
        int h = rowHeight();
        int maxTop = std::max(0, count() - std::max(1, pageHeight / h));
        origin.y = std::clamp(static_cast<int>(origin.y / h), 0, maxTop) * h;
    } else {
        origin.y = std::max(0, std::min<int>(origin.y, content.cy - pageHeight));
    }
    if (view() == LVS_LIST) {
        int w = smallCellWidth();
        origin.x = (origin.x / w) * w;
        origin.y = 0;
    } else {
        origin.x = std::max<LONG>(0, std::min<LONG>(origin.x, content.cx - c.right));
    }
    if (origin.x == m_origin.x && origin.y == m_origin.y)
        return;
    int dx = m_origin.x - origin.x;
    int dy = m_origin.y - origin.y;
    m_origin = origin;
    if (m_edit)
        endEdit(false);
    RECT area{0, headerHeight(), c.right, c.bottom};
    if (dx == 0 && std::abs(dy) < area.bottom - area.top)
        ScrollWindowEx(hwnd(), 0, dy, &area, &area, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    else
        InvalidateRect(hwnd(), nullptr, TRUE);
    if (dx)
        positionHeader();
    m_scrollDirty = true;
    updateScrollBars();
}

void ListView::scrollBy(int dx, int dy)
{
    if (view() == LVS_REPORT) {
        // Whole rows, the nearest to what was asked.
        int h = rowHeight();
        int rows = dy >= 0 ? (dy + h / 2) / h : -((-dy + h / 2) / h);
        dy = rows * h;
    }
    setOrigin(POINT{m_origin.x + dx, m_origin.y + dy});
}

bool ListView::ensureVisible(int i, bool partial)
{
    if (!valid(i))
        return false;
    RECT c = clientRect();
    RECT r = itemRect(i, Bounds);
    if (view() == LVS_REPORT)
        r = itemRect(i, SelectBounds);
    int top = headerHeight();
    POINT origin = m_origin;
    bool vertical = view() != LVS_LIST;
    if (vertical) {
        bool visible = partial ? (r.bottom > top && r.top < c.bottom) : (r.top >= top && r.bottom <= c.bottom);
        if (!visible) {
            if (r.top < top)
                origin.y -= top - r.top;
            else
                origin.y += r.bottom - c.bottom;
            if (view() == LVS_REPORT) {
                int h = rowHeight();
                origin.y = ((origin.y + h - 1) / h) * h;
                if (r.top < top)
                    origin.y = i * h;
            }
        }
    }
    if (view() != LVS_REPORT) {
        bool visible = partial ? (r.right > 0 && r.left < c.right) : (r.left >= 0 && r.right <= c.right);
        if (!visible) {
            if (r.left < 0)
                origin.x += r.left;
            else
                origin.x += r.right - c.right;
            if (view() == LVS_LIST) {
                int w = smallCellWidth();
                origin.x = r.left < 0 ? (origin.x / w) * w : ((origin.x + w - 1) / w) * w;
            }
        }
    }
    setOrigin(origin);
    return true;
}

void ListView::layoutChanged()
{
    m_scrollDirty = true;
    m_smallCell = -1;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void ListView::updateScrollBars()
{
    static thread_local bool busy = false;
    if (busy || (style() & LVS_NOSCROLL) || !m_scrollDirty)
        return;
    busy = true;
    m_scrollDirty = false;
    RECT c = clientRect();
    SIZE content = contentSize();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (view() == LVS_LIST) {
        si.nMax = 0;
        si.nPage = 1;
        SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
    } else {
        si.nMin = 0;
        si.nMax = content.cy - 1;
        si.nPage = static_cast<UINT>(std::max(1, static_cast<int>(c.bottom - headerHeight())));
        si.nPos = m_origin.y;
        SetScrollInfo(hwnd(), SB_VERT, &si, TRUE);
    }
    si.nMax = content.cx - 1;
    si.nPage = static_cast<UINT>(std::max<LONG>(1, c.right));
    si.nPos = m_origin.x;
    SetScrollInfo(hwnd(), SB_HORZ, &si, TRUE);
    busy = false;
}

void ListView::positionHeader()
{
    if (!m_header)
        return;
    bool shown = view() == LVS_REPORT && !(style() & LVS_NOCOLUMNHEADER);
    RECT c = clientRect();
    if (!shown) {
        ShowWindow(m_header, SW_HIDE);
        return;
    }
    int width = std::max<int>(c.right + m_origin.x, totalColumnWidth());
    SetWindowPos(m_header, nullptr, -m_origin.x, 0, width, headerHeight(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ListView::invalidateItem(int i)
{
    if (!valid(i))
        return;
    if (view() == LVS_REPORT) {
        // Rows out of the window need nothing: filling a long list costs no geometry.
        int first = m_origin.y / rowHeight();
        if (i < first || i > first + countPerPage() + 1)
            return;
    }
    RECT r = itemRect(i, Bounds);
    if (view() == LVS_REPORT) {
        r.left = 0;
        r.right = clientRect().right;
    }
    InflateRect(&r, 1, 1);
    InvalidateRect(hwnd(), &r, TRUE);
}

int ListView::neighbour(int from, UINT direction)
{
    if (count() == 0)
        return -1;
    if (!valid(from))
        return 0;
    int step = 0;
    switch (view()) {
    case LVS_REPORT:
        step = direction == LVNI_ABOVE ? -1 : direction == LVNI_BELOW ? 1 : 0;
        break;
    case LVS_LIST:
        step = direction == LVNI_ABOVE ? -1 : direction == LVNI_BELOW ? 1 : direction == LVNI_TOLEFT ? -perColumn() : perColumn();
        break;
    default: {
        for (const Item& item : m_items)
            if (item.placed) {
                // Placed items: the nearest one in that direction.
                RECT from0 = itemRect(from, Bounds);
                int best = from;
                long bestDistance = LONG_MAX;
                for (int i = 0; i < count(); ++i) {
                    if (i == from)
                        continue;
                    RECT r = itemRect(i, Bounds);
                    long dx = r.left - from0.left, dy = r.top - from0.top;
                    bool ok = (direction == LVNI_ABOVE && dy < 0) || (direction == LVNI_BELOW && dy > 0) ||
                              (direction == LVNI_TOLEFT && dx < 0) || (direction == LVNI_TORIGHT && dx > 0);
                    long d = dx * dx + dy * dy;
                    if (ok && d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                return best;
            }
        int per = perRow();
        step = direction == LVNI_ABOVE ? -per : direction == LVNI_BELOW ? per : direction == LVNI_TOLEFT ? -1 : 1;
        break;
    }
    }
    int to = from + step;
    return valid(to) ? to : from;
}

bool ListView::setColumnWidth(int index, int cx)
{
    if (view() == LVS_LIST) {
        if (index != 0)
            return false;
        m_listWidth = cx > 0 ? cx : 0;
        layoutChanged();
        return true;
    }
    if (view() != LVS_REPORT || index < 0 || index >= static_cast<int>(m_columns.size()))
        return false;
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        auto measure = [&](const std::string& text) { return m_measure.width(font(), text); };
        const Column& col = m_columns[static_cast<size_t>(index)];
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, measure(textOf(i, col.subItem)));
        // Column 0 holds the images too; the others keep their padding.
        widest += index == 0 ? stateWidth() + (m_small ? imageSize(false).cx + 2 : 0) + 6 : 12;
        if (cx == LVSCW_AUTOSIZE_USEHEADER) {
            widest = std::max(widest, measure(col.text) + 12);
            std::vector<int> order = columnOrder();
            if (!order.empty() && order.back() == index) {
                // The last column fills what is left of the window.
                RECT c = clientRect();
                widest = std::max<int>(widest, c.right - columnLeft(index));
            }
        }
        cx = widest;
    }
    LVCOLUMN lvc{};
    lvc.mask = LVCF_WIDTH;
    lvc.cx = std::max(0, cx);
    return setColumn(index, &lvc);
}

} // namespace controls
