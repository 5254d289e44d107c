// The tab control's geometry: the size of each tab, the rows, the display
// area and hit-testing.
//
// Tabs (not buttons) leave two pixels above the first row and at the left,
// where the selected tab grows: it is drawn two pixels larger at either
// side and at the top and one pixel lower, over the display area's border,
// so that it looks joined to the area below.
#include "controls/TabControl.h"

#include "win/Paint.h"

#include <algorithm>

namespace controls {

namespace {

// Space the selected tab grows into, and between buttons.
constexpr int kTabMargin = 2;
constexpr int kButtonGap = 3;
// From the outside of the display area's border to its inside, and the
// margin the area keeps inside it.
constexpr int kBorder = 2;
constexpr int kInset = 2;
// The width of TCS_FIXEDWIDTH tabs until TCM_SETITEMSIZE says otherwise.
constexpr int kDefaultFixedWidth = 96;

} // namespace

SIZE TabControl::naturalSize(HDC hdc, const Item& item) const
{
    int imageW = 0;
    int imageH = 0;
    if (m_imageList && item.image >= 0)
        ImageList_GetIconSize(m_imageList, &imageW, &imageH);
    SIZE text{0, 0};
    if (!item.text.empty())
        GetTextExtentPoint32(hdc, item.text.c_str(), static_cast<int>(item.text.size()), &text);
    int w = text.cx + 2 * m_padding.cx;
    if (imageW)
        w += imageW + (text.cx ? m_padding.cx / 2 + 1 : 0);
    return SIZE{w, std::max<LONG>(text.cy, imageH)};
}

void TabControl::fontChanged(HFONT font)
{
    setFont(font);
    layout();
}

void TabControl::layout()
{
    RECT client = clientRect();
    const int width = client.right - client.left;
    const DWORD s = style();

    HDC hdc = GetDC(hwnd());
    HGDIOBJ oldFont = SelectObject(hdc, font());
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    int imageW = 0;
    int imageH = 0;
    if (m_imageList)
        ImageList_GetIconSize(m_imageList, &imageW, &imageH);
    m_rowHeight = m_itemSize.cy > 0 ? m_itemSize.cy : std::max<int>(tm.tmHeight, imageH) + 2 * m_padding.cy;

    std::vector<int> widths;
    widths.reserve(m_items.size());
    for (const Item& it : m_items) {
        int w;
        if (s & TCS_FIXEDWIDTH)
            w = m_itemSize.cx > 0 ? m_itemSize.cx : kDefaultFixedWidth;
        else
            w = naturalSize(hdc, it).cx;
        int minimum = m_minWidth >= 0 ? m_minWidth : 2 * m_padding.cx + imageW;
        widths.push_back(std::max(w, minimum));
    }
    SelectObject(hdc, oldFont);
    ReleaseDC(hwnd(), hdc);

    const bool isButtons = buttons();
    const int gap = isButtons ? kButtonGap : 0;
    const int left = isButtons ? 0 : kTabMargin;
    const int limit = isButtons ? width : width - kTabMargin;

    // Rows, in item order.
    m_rows = 1;
    m_overflow = false;
    if (multiline()) {
        int x = left;
        int inRow = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (inRow > 0 && x + widths[i] > limit) {
                ++m_rows;
                x = left;
                inRow = 0;
            }
            m_items[i].row = m_rows - 1;
            x += widths[i] + gap;
            ++inRow;
        }
        // Several rows are stretched to the full width, unless ragged.
        if (m_rows > 1 && !(s & (TCS_RAGGEDRIGHT | TCS_FIXEDWIDTH))) {
            for (int row = 0; row < m_rows; ++row) {
                std::vector<size_t> members;
                int used = 0;
                for (size_t i = 0; i < m_items.size(); ++i)
                    if (m_items[i].row == row) {
                        members.push_back(i);
                        used += widths[i] + gap;
                    }
                int extra = limit - left - (used - gap);
                if (members.empty() || extra <= 0)
                    continue;
                int n = static_cast<int>(members.size());
                for (int k = 0; k < n; ++k)
                    widths[members[static_cast<size_t>(k)]] += extra / n + (k >= n - extra % n ? 1 : 0);
            }
        }
    } else {
        int total = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            m_items[i].row = 0;
            total += widths[i] + gap;
        }
        m_overflow = left + total - gap > limit && !m_items.empty();
        if (!m_overflow)
            m_firstVisible = 0;
    }

    // Tabs keep the selected tab's row next to the display area; the other
    // rows keep their order above it.
    int selectedRow = valid(m_selected) && !isButtons ? m_items[static_cast<size_t>(m_selected)].row : m_rows - 1;
    std::vector<int> rowX(static_cast<size_t>(m_rows), left);
    if (m_overflow)
        for (int i = 0; i < m_firstVisible && i < count(); ++i)
            rowX[0] -= widths[static_cast<size_t>(i)] + gap;
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        int place = isButtons ? it.row : (it.row - selectedRow - 1 + 2 * m_rows) % m_rows;
        int top = isButtons ? place * (m_rowHeight + kButtonGap) : kTabMargin + place * m_rowHeight;
        int& x = rowX[static_cast<size_t>(it.row)];
        it.rect = RECT{x, top, x + widths[i], top + m_rowHeight};
        x += widths[i] + gap;
    }
}

void TabControl::relayout()
{
    layout();
    InvalidateRect(hwnd(), nullptr, TRUE);
}

int TabControl::tabsBottom() const
{
    if (buttons())
        return m_rows * (m_rowHeight + kButtonGap);
    return kTabMargin + m_rows * m_rowHeight;
}

RECT TabControl::displayRect(RECT r) const
{
    int top = tabsBottom();
    if (buttons())
        return RECT{r.left, r.top + top, r.right, r.bottom};
    const int in = kBorder + kInset;
    return RECT{r.left + in, r.top + top + in, r.right - in, r.bottom - in};
}

RECT TabControl::windowRect(RECT r) const
{
    int top = tabsBottom();
    if (buttons())
        return RECT{r.left, r.top - top, r.right, r.bottom};
    const int in = kBorder + kInset;
    return RECT{r.left - in, r.top - top - in, r.right + in, r.bottom + in};
}

RECT TabControl::drawnRect(int index) const
{
    RECT r = m_items[static_cast<size_t>(index)].rect;
    if (index == m_selected && !buttons())
        r = RECT{r.left - kTabMargin, r.top - kTabMargin, r.right + kTabMargin, r.bottom + 1};
    return r;
}

RECT TabControl::arrowRect(int which) const
{
    RECT client = clientRect();
    int size = std::max(8, m_rowHeight - 2);
    int top = (buttons() ? 0 : kTabMargin) + m_rowHeight - size;
    int right = client.right - (which == 0 ? size : 0);
    return RECT{right - size, top, right, top + size};
}

bool TabControl::canScrollRight() const
{
    return m_overflow && !m_items.empty() && m_items.back().rect.right > arrowRect(0).left;
}

int TabControl::hitTest(POINT pt, UINT* flags) const
{
    if (flags)
        *flags = TCHT_NOWHERE;
    int visibleRight = m_overflow ? arrowRect(0).left : clientRect().right;
    if (pt.x >= visibleRight)
        return -1;
    auto classify = [&](int i) {
        if (!flags)
            return;
        const Item& it = m_items[static_cast<size_t>(i)];
        int imageW = 0;
        int imageH = 0;
        if (m_imageList && it.image >= 0)
            ImageList_GetIconSize(m_imageList, &imageW, &imageH);
        RECT r = drawnRect(i);
        *flags = imageW && pt.x < r.left + m_padding.cx + imageW ? TCHT_ONITEMICON : TCHT_ONITEMLABEL;
    };
    // The selected tab lies over its neighbours.
    if (valid(m_selected)) {
        RECT r = drawnRect(m_selected);
        if (PtInRect(&r, pt)) {
            classify(m_selected);
            return m_selected;
        }
    }
    for (int i = 0; i < count(); ++i) {
        const RECT& r = m_items[static_cast<size_t>(i)].rect;
        if (PtInRect(&r, pt)) {
            classify(i);
            return i;
        }
    }
    return -1;
}

void TabControl::ensureVisible(int index)
{
    if (!m_overflow || !valid(index))
        return;
    if (index < m_firstVisible) {
        m_firstVisible = index;
        return;
    }
    const int gap = buttons() ? kButtonGap : 0;
    const int room = arrowRect(0).left - (buttons() ? 0 : kTabMargin);
    auto span = [&](int from) {
        int w = 0;
        for (int i = from; i <= index; ++i) {
            const RECT& r = m_items[static_cast<size_t>(i)].rect;
            w += r.right - r.left + gap;
        }
        return w - gap;
    };
    while (m_firstVisible < index && span(m_firstVisible) > room)
        ++m_firstVisible;
}

} // namespace controls
