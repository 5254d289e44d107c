#include "menus/MenuPainter.h"
#include "menus/MenuLayout.h"
#include "win/Gdi.h"
#include "win/Metrics.h"
#include "win/Queue.h"

#include <algorithm>

namespace menus {

namespace {

UINT ownerDrawState(const MenuItem& item, bool selected)
{
    UINT s = 0;
    if (selected)
        s |= ODS_SELECTED;
    if (item.state & MF_GRAYED)
        s |= ODS_GRAYED;
    if (item.state & MF_DISABLED)
        s |= ODS_DISABLED;
    if (item.state & MF_CHECKED)
        s |= ODS_CHECKED;
    if (item.state & MFS_DEFAULT)
        s |= ODS_DEFAULT;
    return s;
}

void ownerDraw(HDC dc, const Menu& menu, const MenuItem& item, bool selected, bool entire, HWND owner)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = item.id;
    dis.itemAction = entire ? ODA_DRAWENTIRE : ODA_SELECT;
    dis.itemState = ownerDrawState(item, selected);
    dis.hwndItem = reinterpret_cast<HWND>(menu.handle);
    dis.hDC = dc;
    dis.rcItem = item.rect;
    dis.itemData = item.data;
    if (owner)
        SendMessage(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
}

void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y)
{
    BITMAP bm{};
    if (reinterpret_cast<uintptr_t>(bitmap) < 0x100 || !GetObject(bitmap, sizeof bm, &bm))
        return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap);
    BitBlt(dc, x, y, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// A text in the classic disabled look: a light copy one pixel down and
// right, the grey text over it.
void drawText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF color, bool embossed)
{
    if (embossed) {
        RECT shifted = r;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawText(dc, text.c_str(), int(text.size()), &shifted, format);
    }
    SetTextColor(dc, color);
    DrawText(dc, text.c_str(), int(text.size()), &r, format);
}

void drawGlyph(HDC dc, RECT cell, UINT glyph, COLORREF color)
{
    SetTextColor(dc, color);
    DrawFrameControl(dc, &cell, DFC_POPUPMENU, glyph);
}

} // namespace

void PaintPopupItem(HDC dc, const Menu& menu, int index, const PaintState& state, bool entire)
{
    if (index < 0 || index >= int(menu.items.size()))
        return;
    const MenuItem& item = menu.items[size_t(index)];
    const bool selected = index == state.selected;
    RECT r = item.rect;
    if (item.type & MFT_OWNERDRAW) {
        ownerDraw(dc, menu, item, selected, entire, state.owner);
        return;
    }
    FillRect(dc, &r, GetSysColorBrush(selected && !item.isSeparator() ? COLOR_HIGHLIGHT : COLOR_MENU));
    if (item.isSeparator()) {
        RECT line{r.left + 1, r.top + (r.bottom - r.top) / 2 - 1, r.right - 1, r.bottom};
        DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    const Measures m = MenuMeasures();
    const bool grayed = item.isGrayed();
    const COLORREF textColor = grayed ? GetSysColor(COLOR_GRAYTEXT)
                               : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                          : GetSysColor(COLOR_MENUTEXT);
    const bool embossed = grayed && !selected;
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    RECT checkCell{r.left + (m.checkWidth - check) / 2, r.top + (r.bottom - r.top - check) / 2, 0, 0};
    checkCell.right = checkCell.left + check;
    checkCell.bottom = checkCell.top + check;

    // The check column: a check mark or bullet, the item's own bitmaps.
    HBITMAP mark = (item.state & MF_CHECKED) ? item.checkedBitmap : item.uncheckedBitmap;
    if (mark) {
        drawBitmap(dc, mark, checkCell.left, checkCell.top);
    } else if (item.state & MF_CHECKED) {
        drawGlyph(dc, checkCell, (item.type & MFT_RADIOCHECK) ? DFCS_MENUBULLET : DFCS_MENUCHECK, textColor);
    } else if (item.bitmap && !(item.type & MFT_BITMAP)) {
        drawBitmap(dc, item.bitmap, checkCell.left, checkCell.top);
    }

    SetBkMode(dc, TRANSPARENT);
    if (item.type & MFT_BITMAP) {
        drawBitmap(dc, item.bitmap, r.left + m.checkWidth, r.top);
    } else {
        ItemText t = SplitText(item.text);
        HGDIOBJ oldFont = SelectObject(dc, MenuFont(item.state & MFS_DEFAULT));
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | (state.showPrefixes ? 0 : DT_HIDEPREFIX);
        RECT label{r.left + m.checkWidth, r.top, r.right - m.arrowWidth, r.bottom};
        drawText(dc, t.label, label, format, textColor, embossed);
        if (!t.accelerator.empty()) {
            // The accelerator column is left-aligned, as wide as the widest
            // accelerator text of the column.
            int widest = 0;
            for (const MenuItem& other : menu.items)
                if (other.rect.left == item.rect.left && !(other.type & (MFT_OWNERDRAW | MFT_BITMAP | MFT_SEPARATOR))) {
                    std::string a = SplitText(other.text).accelerator;
                    RECT calc{0, 0, 0, 0};
                    if (!a.empty())
                        DrawText(dc, a.c_str(), int(a.size()), &calc, DT_CALCRECT | DT_SINGLELINE);
                    widest = std::max<int>(widest, calc.right);
                }
            RECT accel{r.right - m.arrowWidth - widest, r.top, r.right - m.arrowWidth, r.bottom};
            drawText(dc, t.accelerator, accel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, textColor,
                     embossed);
        }
        SelectObject(dc, oldFont);
    }
    if (item.isPopup()) {
        RECT arrow{r.right - m.arrowWidth, checkCell.top, r.right - m.arrowWidth + check, checkCell.bottom};
        drawGlyph(dc, arrow, DFCS_MENUARROW, textColor);
    }
}

void PaintPopup(HDC dc, const Menu& menu, SIZE size, const PaintState& state)
{
    RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        // The etched line between columns broken with MF_MENUBARBREAK.
        if (i > 0 && (item.type & MFT_MENUBARBREAK)) {
            RECT line{item.rect.left - 2, 2, item.rect.left, size.cy - 2};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_LEFT);
        }
        PaintPopupItem(dc, menu, int(i), state, true);
    }
}

void PaintBar(HDC dc, const Menu& menu, const RECT& bar, const PaintState& state)
{
    RECT background = bar;
    FillRect(dc, &background, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        RECT r = item.rect;
        if (r.bottom > bar.bottom)
            r.bottom = bar.bottom;
        const bool selected = int(i) == state.selected || (item.state & MF_HILITE);
        if (item.type & MFT_OWNERDRAW) {
            ownerDraw(dc, menu, item, selected, true, state.owner);
            continue;
        }
        if (item.isSeparator())
            continue;
        RECT text = r;
        if (selected) {
            // Raised while chosen with the keyboard, sunken while its popup is open.
            DrawEdge(dc, &r, state.open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
            if (state.open)
                OffsetRect(&text, 1, 1);
        }
        if (item.type & MFT_BITMAP) {
            drawBitmap(dc, item.bitmap, text.left + 1, text.top + 1);
            continue;
        }
        const UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | (state.showPrefixes ? 0 : DT_HIDEPREFIX);
        HGDIOBJ f = SelectObject(dc, MenuFont(item.state & MFS_DEFAULT));
        drawText(dc, SplitText(item.text).label, text, format,
                 GetSysColor(item.isGrayed() ? COLOR_GRAYTEXT : COLOR_MENUTEXT), item.isGrayed());
        SelectObject(dc, f);
    }
    SelectObject(dc, oldFont);
}

} // namespace menus
