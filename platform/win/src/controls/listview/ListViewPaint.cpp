// The list view's classic look: labels on the text background colour, the
// selected ones in the highlight while the control has the focus (button
// face without it under LVS_SHOWSELALWAYS), the whole row with
// LVS_EX_FULLROWSELECT, grid lines in button face, check boxes drawn as
// the button class draws them, the focus rectangle, and the rubber band.
#include "controls/listview/ListView.h"

#include "win/Draw.h"
#include "win/Paint.h"
#include "win/SysColors.h"
#include "win/Text.h"

#include <algorithm>

namespace controls {

COLORREF ListView::background() const { return m_bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : m_bk; }

bool ListView::marked(int i) const
{
    UINT s = m_items[static_cast<size_t>(i)].state;
    if (s & LVIS_DROPHILITED)
        return true;
    return (s & LVIS_SELECTED) && (focused() || (style() & LVS_SHOWSELALWAYS));
}

void ListView::paint(HDC hdc)
{
    updateScrollBars();
    RECT client = clientRect();
    HBRUSH bk = CreateSolidBrush(background());
    FillRect(hdc, &client, bk);
    DeleteObject(bk);
    HGDIOBJ oldFont = SelectObject(hdc, font());
    SetBkMode(hdc, TRANSPARENT);
    int first = 0, last = -1;
    visibleRange(first, last);
    for (int i = first; i <= last && valid(i); ++i) {
        paintItem(hdc, i);
        if (!alive())
            return;
    }
    if (view() == LVS_REPORT && (m_exStyle & LVS_EX_GRIDLINES))
        paintGrid(hdc);
    if (m_marquee) {
        RECT band{std::min(m_marqueeFrom.x, m_marqueeTo.x) - m_origin.x, std::min(m_marqueeFrom.y, m_marqueeTo.y) - m_origin.y,
                  std::max(m_marqueeFrom.x, m_marqueeTo.x) - m_origin.x, std::max(m_marqueeFrom.y, m_marqueeTo.y) - m_origin.y};
        DrawFocusRect(hdc, &band);
    }
    SelectObject(hdc, oldFont);
}

void ListView::paintGrid(HDC hdc)
{
    RECT c = clientRect();
    HBRUSH line = GetSysColorBrush(COLOR_BTNFACE);
    int h = rowHeight();
    int top = headerHeight();
    for (int y = top + h - 1 - (m_origin.y % h); y < c.bottom; y += h) {
        RECT r{0, y, std::min<LONG>(c.right, totalColumnWidth() - m_origin.x), y + 1};
        FillRect(hdc, &r, line);
    }
    int x = -m_origin.x;
    for (int col : columnOrder()) {
        x += m_columns[static_cast<size_t>(col)].width;
        RECT r{x - 1, top, x, c.bottom};
        FillRect(hdc, &r, line);
    }
}

void ListView::paintStateImage(HDC hdc, int i, RECT r)
{
    int index = static_cast<int>((m_items[static_cast<size_t>(i)].state & LVIS_STATEIMAGEMASK) >> 12);
    if (index <= 0)
        return;
    if (m_stateList) {
        SIZE s{0, 0};
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_stateList, &cx, &cy);
        s = SIZE{cx, cy};
        ImageList_Draw(m_stateList, index - 1, hdc, r.left, r.top + (r.bottom - r.top - s.cy) / 2, ILD_TRANSPARENT);
        return;
    }
    if (m_exStyle & LVS_EX_CHECKBOXES) {
        int mid = (r.top + r.bottom) / 2;
        RECT box{r.left + 1, mid - 6, r.left + 14, mid + 7};
        DrawFrameControl(hdc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (index == 2 ? DFCS_CHECKED : 0));
    }
}

void ListView::paintLabel(HDC hdc, int i, const std::string& text, RECT r, UINT align, bool markedNow, bool wholeRect)
{
    RECT fill = r;
    if (!wholeRect && align == DT_LEFT)
        fill.right = std::min<LONG>(r.right, r.left + labelWidth(i));
    COLORREF textColor = enabled() ? m_text : GetSysColor(COLOR_GRAYTEXT);
    if (markedNow) {
        bool strong = focused() || (m_items[static_cast<size_t>(i)].state & LVIS_DROPHILITED);
        FillRect(hdc, &fill, GetSysColorBrush(strong ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        textColor = GetSysColor(strong ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    } else if (m_textBk != CLR_NONE && m_textBk != background()) {
        HBRUSH brush = CreateSolidBrush(m_textBk);
        FillRect(hdc, &fill, brush);
        DeleteObject(brush);
    }
    SetTextColor(hdc, textColor);
    RECT textRect{r.left + 2, r.top, r.right - 2, r.bottom};
    UINT flags = align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER;
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, flags);
}

void ListView::paintReportItem(HDC hdc, int i)
{
    bool isMarked = marked(i);
    bool fullRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    RECT row = itemRect(i, Bounds);
    if (isMarked && fullRow) {
        bool strong = focused() || (m_items[static_cast<size_t>(i)].state & LVIS_DROPHILITED);
        FillRect(hdc, &row, GetSysColorBrush(strong ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    }
    paintStateImage(hdc, i, itemRect(i, StateIcon));
    if (m_small) {
        RECT icon = itemRect(i, Icon);
        int image = imageOf(i);
        if (!alive())
            return;
        UINT flags = ILD_TRANSPARENT | (m_items[static_cast<size_t>(i)].state & LVIS_OVERLAYMASK);
        if (m_items[static_cast<size_t>(i)].state & LVIS_CUT)
            flags |= ILD_SELECTED;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(m_small, &cx, &cy);
        if (image >= 0)
            ImageList_Draw(m_small, image, hdc, icon.left, icon.top + (icon.bottom - icon.top - cy) / 2, flags);
    }
    for (size_t col = 0; col < m_columns.size() || col == 0; ++col) {
        if (m_columns.empty() && col > 0)
            break;
        int sub = m_columns.empty() ? 0 : m_columns[col].subItem;
        RECT cell = col == 0 ? itemRect(i, Label) : subItemRect(i, static_cast<int>(col), Bounds);
        if (cell.right <= cell.left)
            continue;
        std::string text = textOf(i, sub);
        if (!alive())
            return;
        int fmt = m_columns.empty() ? LVCFMT_LEFT : m_columns[col].fmt & LVCFMT_JUSTIFYMASK;
        UINT align = fmt == LVCFMT_RIGHT ? DT_RIGHT : fmt == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
        if (col == 0 && !(fullRow && isMarked))
            paintLabel(hdc, i, text, cell, DT_LEFT, isMarked, false);
        if (fullRow && isMarked) {
            bool strong = focused() || (m_items[static_cast<size_t>(i)].state & LVIS_DROPHILITED);
            SetTextColor(hdc, GetSysColor(strong ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
            RECT textRect = col > 0 ? RECT{cell.left + 6, cell.top, cell.right - 6, cell.bottom}
                                    : RECT{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
            DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
                     align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
        } else if (col > 0) {
            SetTextColor(hdc, enabled() ? m_text : GetSysColor(COLOR_GRAYTEXT));
            RECT textRect{cell.left + 6, cell.top, cell.right - 6, cell.bottom};
            DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &textRect,
                     align | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_VCENTER);
        }
    }
    if (i == m_focus && focused() && !hideFocus()) {
        RECT r = itemRect(i, SelectBounds);
        DrawFocusRect(hdc, &r);
    }
}

void ListView::paintItem(HDC hdc, int i)
{
    RECT bounds = itemRect(i, Bounds);
    RECT client = clientRect();
    RECT overlap{};
    if (!IntersectRect(&overlap, &bounds, &client))
        return;
    if (view() == LVS_REPORT) {
        paintReportItem(hdc, i);
        return;
    }
    bool isMarked = marked(i);
    bool large = view() == LVS_ICON;
    HIMAGELIST list = large ? m_normal : m_small;
    paintStateImage(hdc, i, itemRect(i, StateIcon));
    RECT icon = itemRect(i, Icon);
    if (list) {
        int image = imageOf(i);
        if (!alive())
            return;
        int cx = 0, cy = 0;
        ImageList_GetIconSize(list, &cx, &cy);
        UINT flags = ILD_TRANSPARENT | (m_items[static_cast<size_t>(i)].state & LVIS_OVERLAYMASK);
        if ((isMarked && large) || (m_items[static_cast<size_t>(i)].state & LVIS_CUT))
            flags |= ILD_SELECTED;
        int x = large ? icon.left + (icon.right - icon.left - cx) / 2 : icon.left;
        int y = large ? icon.top + 2 : icon.top + (icon.bottom - icon.top - cy) / 2;
        if (image >= 0)
            ImageList_Draw(list, image, hdc, x, y, flags);
    }
    RECT label = itemRect(i, Label);
    std::string text = textOf(i, 0);
    if (!alive())
        return;
    paintLabel(hdc, i, text, label, large ? DT_CENTER : DT_LEFT, isMarked, large);
    if (i == m_focus && focused() && !hideFocus())
        DrawFocusRect(hdc, &label);
}

HIMAGELIST ListView::createDragImage(int i, POINT* origin)
{
    if (!valid(i))
        return nullptr;
    RECT bounds = itemRect(i, view() == LVS_REPORT ? SelectBounds : Bounds);
    int width = std::max<int>(1, bounds.right - bounds.left);
    int height = std::max<int>(1, bounds.bottom - bounds.top);
    if (origin)
        *origin = POINT{bounds.left, bounds.top};
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    SetWindowOrgEx(mem, bounds.left, bounds.top, nullptr);
    RECT all = bounds;
    HBRUSH bk = CreateSolidBrush(background());
    FillRect(mem, &all, bk);
    DeleteObject(bk);
    HGDIOBJ oldFont = SelectObject(mem, font());
    SetBkMode(mem, TRANSPARENT);
    UINT saved = m_items[static_cast<size_t>(i)].state;
    m_items[static_cast<size_t>(i)].state &= ~UINT(LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
    int focus = m_focus;
    m_focus = -1;
    paintItem(mem, i);
    m_focus = focus;
    if (valid(i))
        m_items[static_cast<size_t>(i)].state = saved;
    SelectObject(mem, oldFont);
    SetWindowOrgEx(mem, 0, 0, nullptr);
    SelectObject(mem, oldBitmap);
    DeleteDC(mem);
    HIMAGELIST result = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1);
    ImageList_AddMasked(result, bitmap, background());
    DeleteObject(bitmap);
    return result;
}

} // namespace controls
