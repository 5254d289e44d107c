// The tab control's classic look: tabs with a white edge at the left and
// top and a dark one at the right, joined to a raised display area; or
// buttons, pushed in while selected; or flat buttons with etched
// separators.
#include "controls/TabControl.h"

#include "win/OwnerDraw.h"
#include "win/Paint.h"

#include <algorithm>

namespace controls {

namespace {

void Line(HDC hdc, int left, int top, int right, int bottom, int colorIndex)
{
    RECT r{left, top, right, bottom};
    if (r.right > r.left && r.bottom > r.top)
        FillRect(hdc, &r, GetSysColorBrush(colorIndex));
}

// The fill of a pushed-in button: button face and highlight, pixel by pixel.
void FillPushed(HDC hdc, const RECT& r)
{
    static const WORD rows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(pattern);
    COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    COLORREF oldBk = SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &r, brush);
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBk);
    DeleteObject(brush);
    DeleteObject(pattern);
}

} // namespace

void TabControl::paint(HDC hdc)
{
    RECT client = clientRect();
    FillRect(hdc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(hdc, font());
    int oldMode = SetBkMode(hdc, TRANSPARENT);

    RECT clip = client;
    if (m_overflow)
        clip.right = arrowRect(0).left;
    if (!buttons())
        paintDisplayBorder(hdc);
    int saved = SaveDC(hdc);
    IntersectClipRect(hdc, clip.left, clip.top, clip.right, clip.bottom);
    for (int i = 0; i < count(); ++i)
        if (i != m_selected || buttons())
            paintTab(hdc, i);
    // The selected tab last: it lies over its neighbours and the border.
    if (valid(m_selected) && !buttons())
        paintTab(hdc, m_selected);
    RestoreDC(hdc, saved);
    if (m_overflow)
        paintArrows(hdc);

    SetBkMode(hdc, oldMode);
    SelectObject(hdc, oldFont);
}

void TabControl::paintDisplayBorder(HDC hdc)
{
    RECT c = clientRect();
    int top = tabsBottom();
    if (c.bottom - top < 2)
        return;
    Line(hdc, c.left, top, c.right - 1, top + 1, COLOR_3DHILIGHT);
    Line(hdc, c.left, top, c.left + 1, c.bottom - 1, COLOR_3DHILIGHT);
    Line(hdc, c.right - 1, top, c.right, c.bottom, COLOR_3DDKSHADOW);
    Line(hdc, c.left, c.bottom - 1, c.right, c.bottom, COLOR_3DDKSHADOW);
    Line(hdc, c.right - 2, top + 1, c.right - 1, c.bottom - 1, COLOR_3DSHADOW);
    Line(hdc, c.left + 1, c.bottom - 2, c.right - 1, c.bottom - 1, COLOR_3DSHADOW);
}

void TabControl::paintTab(HDC hdc, int index)
{
    const Item& it = m_items[static_cast<size_t>(index)];
    const bool selected = index == m_selected;
    RECT r = drawnRect(index);
    RECT content = it.rect;

    if (buttons()) {
        const bool pushed = selected || (it.state & TCIS_BUTTONPRESSED);
        const bool flat = (style() & TCS_FLATBUTTONS) != 0;
        if (pushed) {
            RECT inner = r;
            InflateRect(&inner, -2, -2);
            FillPushed(hdc, inner);
            DrawEdge(hdc, &r, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
            OffsetRect(&content, 1, 1);
        } else if (!flat) {
            DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
        }
        if (flat && (m_exStyle & TCS_EX_FLATSEPARATORS) && index + 1 < count()) {
            RECT sep{r.right + 1, r.top + 1, r.right + 3, r.bottom - 1};
            DrawEdge(hdc, &sep, EDGE_ETCHED, BF_LEFT);
        }
    } else {
        // Clear what lies under an enlarged tab (the border and the
        // neighbours' edges), then its edges.
        Line(hdc, r.left + 1, r.top + 1, r.right - 2, r.bottom, COLOR_BTNFACE);
        Line(hdc, r.left, r.top + 2, r.left + 1, r.bottom, COLOR_3DHILIGHT);
        Line(hdc, r.left + 1, r.top + 1, r.left + 2, r.top + 2, COLOR_3DHILIGHT);
        Line(hdc, r.left + 2, r.top, r.right - 2, r.top + 1, COLOR_3DHILIGHT);
        Line(hdc, r.right - 2, r.top + 1, r.right - 1, r.top + 2, COLOR_3DDKSHADOW);
        Line(hdc, r.right - 1, r.top + 2, r.right, r.bottom, COLOR_3DDKSHADOW);
        Line(hdc, r.right - 2, r.top + 2, r.right - 1, r.bottom, COLOR_3DSHADOW);
        // The selected tab sits a pixel higher than the others' text.
        if (selected)
            OffsetRect(&content, 0, -1);
    }
    paintContent(hdc, index, content, selected);
}

void TabControl::paintContent(HDC hdc, int index, RECT content, bool selected)
{
    const Item& it = m_items[static_cast<size_t>(index)];
    const DWORD s = style();
    const bool showFocus = index == m_focus && focused() && !hideFocus();

    if (s & TCS_OWNERDRAWFIXED) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_TAB;
        dis.CtlID = static_cast<UINT>(id());
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (showFocus ? ODS_FOCUS : 0) | (enabled() ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd();
        dis.hDC = hdc;
        dis.rcItem = content;
        InflateRect(&dis.rcItem, -2, -2);
        LPARAM data = 0;
        std::copy_n(it.data.begin(), std::min(it.data.size(), sizeof data), reinterpret_cast<BYTE*>(&data));
        dis.itemData = static_cast<ULONG_PTR>(data);
        if (HWND target = notifyTarget())
            SendMessage(target, WM_DRAWITEM, static_cast<WPARAM>(id()), reinterpret_cast<LPARAM>(&dis));
        return;
    }

    RECT inner = content;
    InflateRect(&inner, -m_padding.cx, 0);
    if (it.state & TCIS_HIGHLIGHTED) {
        RECT h = content;
        InflateRect(&h, -2, -2);
        FillRect(hdc, &h, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    int imageW = 0;
    int imageH = 0;
    bool image = m_imageList && it.image >= 0 && ImageList_GetIconSize(m_imageList, &imageW, &imageH);
    SIZE text{0, 0};
    if (!it.text.empty())
        GetTextExtentPoint32(hdc, it.text.c_str(), static_cast<int>(it.text.size()), &text);
    int gap = image && text.cx ? m_padding.cx / 2 + 1 : 0;
    int total = (image ? imageW : 0) + gap + text.cx;
    // Centred, unless a fixed-width tab puts them at its left.
    int x = inner.left + std::max(0, (static_cast<int>(inner.right - inner.left) - total) / 2);
    if ((s & TCS_FIXEDWIDTH) && (s & (TCS_FORCEICONLEFT | TCS_FORCELABELLEFT)))
        x = inner.left;
    if (image) {
        int y = content.top + (content.bottom - content.top - imageH) / 2;
        ImageList_Draw(m_imageList, it.image, hdc, x, y, ILD_TRANSPARENT);
        x += imageW + gap;
    }
    if ((s & TCS_FIXEDWIDTH) && (s & TCS_FORCEICONLEFT) && !(s & TCS_FORCELABELLEFT))
        x = std::max<int>(x, inner.left + (inner.right - inner.left - text.cx) / 2);
    RECT textRect{x, content.top, std::max<LONG>(x + text.cx, inner.right), content.bottom};
    COLORREF oldColor =
        SetTextColor(hdc, GetSysColor((it.state & TCIS_HIGHLIGHTED) ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    DrawControlText(hdc, it.text, textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, !enabled());
    SetTextColor(hdc, oldColor);

    if (showFocus) {
        RECT f = content;
        InflateRect(&f, -3, -3);
        DrawFocusRect(hdc, &f);
    }
}

void TabControl::paintArrows(HDC hdc)
{
    for (int which = 0; which < 2; ++which) {
        RECT r = arrowRect(which);
        UINT state = which == 0 ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        bool atEnd = which == 0 ? m_firstVisible == 0 : !canScrollRight();
        if (atEnd || !enabled())
            state |= DFCS_INACTIVE;
        DrawFrameControl(hdc, &r, DFC_SCROLL, state);
    }
}

} // namespace controls
