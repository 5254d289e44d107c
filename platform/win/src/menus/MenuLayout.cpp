#include "menus/MenuLayout.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Metrics.h"
#include "win/Queue.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace menus {

namespace {

struct Fonts {
    std::mutex lock;
    LOGFONT logFont{};
    HFONT normal = nullptr;
    HFONT bold = nullptr;
};

Fonts& fonts()
{
    static Fonts* f = new Fonts;
    return *f;
}

SIZE textSize(HDC dc, const std::string& text)
{
    RECT r{0, 0, 0, 0};
    if (!text.empty())
        DrawText(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE bitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    // The HBMMENU_ pseudo bitmaps are small numbers, not objects.
    if (reinterpret_cast<uintptr_t>(bitmap) < 0x100 || !GetObject(bitmap, sizeof bm, &bm))
        return SIZE{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// The size an owner-drawn item asks for.
SIZE measureOwnerDrawn(HWND owner, const MenuItem& item)
{
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.id, 0, 0, item.data};
    if (owner)
        SendMessage(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    return SIZE{LONG(mis.itemWidth), LONG(mis.itemHeight)};
}

struct Measured {
    int label = 0;
    int accel = 0;
    int width = 0;   // owner-drawn and bitmap items: their whole width
    int height = 0;
};

Measured measurePopupItem(HDC dc, HWND owner, const MenuItem& item, const Measures& m)
{
    Measured r;
    if (item.isSeparator()) {
        r.height = m.separatorHeight;
    } else if (item.type & MFT_OWNERDRAW) {
        SIZE s = measureOwnerDrawn(owner, item);
        // The system keeps the check-mark column beside an owner-drawn item.
        r.width = s.cx + m.checkWidth;
        r.height = s.cy;
    } else if (item.type & MFT_BITMAP) {
        SIZE s = bitmapSize(item.bitmap);
        r.width = s.cx + m.checkWidth;
        r.height = std::max<int>(s.cy, m.itemHeight);
    } else {
        ItemText t = SplitText(item.text);
        HGDIOBJ old = SelectObject(dc, MenuFont(item.state & MFS_DEFAULT));
        r.label = textSize(dc, t.label).cx;
        r.accel = t.accelerator.empty() ? 0 : textSize(dc, t.accelerator).cx;
        SelectObject(dc, old);
        r.height = m.itemHeight;
        if (item.bitmap)
            r.height = std::max<int>(r.height, bitmapSize(item.bitmap).cy + 2);
    }
    return r;
}

} // namespace

HFONT MenuFont(bool bold)
{
    NONCLIENTMETRICS ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    Fonts& f = fonts();
    std::lock_guard<std::mutex> guard(f.lock);
    if (!f.normal || memcmp(&f.logFont, &ncm.lfMenuFont, sizeof(LOGFONT)) != 0) {
        // The settings changed: the old fonts may still be selected in a DC
        // that draws right now, so they are dropped only when replaced.
        if (f.normal)
            DeleteObject(f.normal);
        if (f.bold)
            DeleteObject(f.bold);
        f.logFont = ncm.lfMenuFont;
        f.normal = CreateFontIndirect(&f.logFont);
        LOGFONT heavy = f.logFont;
        heavy.lfWeight = FW_BOLD;
        f.bold = CreateFontIndirect(&heavy);
    }
    return bold ? f.bold : f.normal;
}

Measures MenuMeasures()
{
    Measures m;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SIZE avg = textSize(dc, "x");
    SelectObject(dc, old);
    DeleteDC(dc);
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    m.checkWidth = check + 4;
    m.arrowWidth = check + 3;
    m.accelGap = std::max<int>(avg.cx * 2, 8);
    m.itemHeight = std::max<int>(tm.tmHeight + 4, GetSystemMetrics(SM_CYMENUCHECK) + 2);
    m.barHeight = GetSystemMetrics(SM_CYMENU);
    return m;
}

ItemText SplitText(const std::string& text)
{
    ItemText t;
    // A tab starts the accelerator text; "\a" does too, and right-aligns it.
    size_t split = text.find_first_of("\t\a");
    if (split == std::string::npos) {
        t.label = text;
    } else {
        t.label = text.substr(0, split);
        t.accelerator = text.substr(split + 1);
        t.accelerator.erase(std::remove(t.accelerator.begin(), t.accelerator.end(), '\a'), t.accelerator.end());
    }
    return t;
}

SIZE LayoutPopup(Menu& menu, HWND owner)
{
    const Measures m = MenuMeasures();
    HDC dc = CreateCompatibleDC(nullptr);
    std::vector<Measured> sizes;
    for (const MenuItem& item : menu.items)
        sizes.push_back(measurePopupItem(dc, owner, item, m));
    DeleteDC(dc);

    // Columns: each item's rectangle gets its column's width once the
    // column is complete.
    int x = m.border, y = m.border, bottom = m.border;
    size_t columnStart = 0;
    auto closeColumn = [&](size_t end) {
        int label = 0, accel = 0, whole = 0;
        for (size_t i = columnStart; i < end; ++i) {
            label = std::max(label, sizes[i].label);
            accel = std::max(accel, sizes[i].accel);
            whole = std::max(whole, sizes[i].width);
        }
        int width = std::max(m.checkWidth + label + (accel ? m.accelGap + accel : 0) + m.arrowWidth, whole);
        for (size_t i = columnStart; i < end; ++i)
            menu.items[i].rect.right = x + width;
        x += width;
        columnStart = end;
    };
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (i > 0 && (item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) {
            closeColumn(i);
            if (item.type & MFT_MENUBARBREAK)
                x += 2;  // the etched line between the columns
            y = m.border;
        }
        item.rect = RECT{x, y, x, y + sizes[i].height};
        y += sizes[i].height;
        bottom = std::max(bottom, y);
    }
    closeColumn(menu.items.size());
    int width = std::max(x + m.border, 2 * m.border + 10);
    int height = bottom + m.border;
    if (menu.items.empty())
        height = 2 * m.border + m.itemHeight / 2;
    return SIZE{width, height};
}

int LayoutBar(Menu& menu, HWND owner, POINT origin, int width)
{
    const Measures m = MenuMeasures();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    const int right = origin.x + std::max(width, 1);
    int x = origin.x, y = origin.y, lineHeight = m.barHeight;
    size_t lineStart = 0;
    // Items right-justified from the MF_HELP item on: moved to the line's
    // right end once the line is complete.
    size_t justifyFrom = SIZE_MAX;
    auto closeLine = [&](size_t end) {
        if (justifyFrom < end) {
            int shift = right - x;
            for (size_t i = justifyFrom; i < end; ++i)
                OffsetRect(&menu.items[i].rect, shift, 0);
        }
        justifyFrom = SIZE_MAX;
        lineStart = end;
    };
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        int w;
        if (item.type & MFT_OWNERDRAW) {
            w = int(measureOwnerDrawn(owner, item).cx);
        } else if (item.type & MFT_BITMAP) {
            w = int(bitmapSize(item.bitmap).cx) + 2;
        } else if (item.isSeparator()) {
            w = m.barMargin;
        } else {
            HGDIOBJ f = SelectObject(dc, MenuFont(item.state & MFS_DEFAULT));
            w = int(textSize(dc, SplitText(item.text).label).cx) + 2 * m.barMargin;
            SelectObject(dc, f);
        }
        bool breakLine = i > lineStart && ((item.type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) || x + w > right);
        if (breakLine) {
            closeLine(i);
            x = origin.x;
            y += lineHeight;
        }
        if (item.type & MFT_RIGHTJUSTIFY)
            justifyFrom = std::min(justifyFrom, i);
        item.rect = RECT{x, y, x + w, y + lineHeight};
        x += w;
    }
    closeLine(menu.items.size());
    SelectObject(dc, old);
    DeleteDC(dc);
    return (y - origin.y) + lineHeight;
}

int ItemAt(const Menu& menu, POINT p)
{
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (PtInRect(&menu.items[i].rect, p))
            return int(i);
    return -1;
}

} // namespace menus
