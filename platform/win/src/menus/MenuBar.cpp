// The menus' part of the non-client area and of DefWindowProc: how high a
// window's menu bar is and how it looks, what Alt, F10, mnemonics and clicks
// on the bar or the system-menu icon open; and the calls that show popup
// menus or ask where their items are.
#include "core/Window.h"
#include "menus/MenuLayout.h"
#include "menus/MenuPainter.h"
#include "menus/MenuTracker.h"
#include "nonclient/Frame.h"
#include "nonclient/Mouse.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Queue.h"
#include "win/Styles.h"
#include "win/Window.h"

#include <cctype>

namespace menus {

namespace {

int barHeight(HWND hwnd, HMENU hmenu, int width)
{
    Menu* menu = find(hmenu);
    if (!menu)
        return GetSystemMetrics(SM_CYMENU);
    return LayoutBar(*menu, hwnd, POINT{0, 0}, width);
}

void paintBar(HWND hwnd, HMENU hmenu, HDC hdc, const RECT& bar)
{
    Menu* menu = find(hmenu);
    if (!menu) {
        FillRect(hdc, &bar, GetSysColorBrush(COLOR_MENU));
        return;
    }
    LayoutBar(*menu, hwnd, POINT{bar.left, bar.top}, bar.right - bar.left);
    PaintState state;
    state.owner = hwnd;
    state.selected = ActiveBarSelection(hwnd, &state.open, &state.showPrefixes);
    if (state.selected < 0)
        state.showPrefixes = false;
    PaintBar(hdc, *menu, bar, state);
}

int mnemonicOf(const std::string& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return toupper(static_cast<unsigned char>(text[i + 1]));
    }
    return 0;
}

// Below the system-menu icon, or where the window's frame starts.
POINT systemMenuPoint(HWND hwnd)
{
    core::Window* w = core::FromHandle(hwnd, false);
    RECT window{};
    GetWindowRect(hwnd, &window);
    if (!w)
        return POINT{window.left, window.top};
    nonclient::Layout l = nonclient::LayoutOf(w);
    return POINT{window.left + l.caption.left, window.top + (IsRectEmpty(&l.caption) ? l.inFrame.top : l.caption.bottom)};
}

void trackSystemMenu(HWND hwnd, POINT at, bool keyboard)
{
    if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_SYSMENU))
        return;
    TrackRequest r;
    r.owner = hwnd;
    r.menu = GetSystemMenu(hwnd, FALSE);
    r.at = at;
    r.keyboard = keyboard;
    r.systemMenu = true;
    Track(r);
}

// DefWindowProc's SC_KEYMENU: Alt or F10 alone (key 0), Alt+Space, or Alt
// with a character.
void keyMenu(HWND hwnd, WPARAM key)
{
    HMENU bar = GetMenu(hwnd);
    Menu* menu = bar ? find(bar) : nullptr;
    if (key == ' ') {
        trackSystemMenu(hwnd, systemMenuPoint(hwnd), true);
        return;
    }
    if (!menu || menu->items.empty()) {
        if (key == 0 || key == '-')
            trackSystemMenu(hwnd, systemMenuPoint(hwnd), true);
        else
            MessageBeep(0);
        return;
    }
    TrackRequest r;
    r.owner = hwnd;
    r.menu = bar;
    r.bar = true;
    r.keyboard = true;
    if (key == 0) {
        Track(r);
        return;
    }
    const int ch = toupper(int(key & 0xFF));
    for (size_t i = 0; i < menu->items.size(); ++i)
        if (!(menu->items[i].type & (MFT_OWNERDRAW | MFT_BITMAP | MFT_SEPARATOR)) && mnemonicOf(menu->items[i].text) == ch) {
            r.barItem = int(i);
            r.openBarItem = menu->items[i].isPopup();
            if (!r.openBarItem && !menu->items[i].isDisabled()) {
                // A command on the bar itself runs at once.
                PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(menu->items[i].id, 0), 0);
                return;
            }
            Track(r);
            return;
        }
    // No item has the key: the window may still take it.
    LRESULT answer = SendMessage(hwnd, WM_MENUCHAR, MAKEWPARAM(key, 0), LPARAM(bar));
    if (HIWORD(answer) == MNC_EXECUTE || HIWORD(answer) == MNC_SELECT) {
        r.barItem = LOWORD(answer);
        r.openBarItem = HIWORD(answer) == MNC_EXECUTE;
        Track(r);
    } else if (HIWORD(answer) != MNC_CLOSE) {
        MessageBeep(0);
    }
}

// DefWindowProc's SC_MOUSEMENU (a press on the bar or the system-menu icon)
// and the system menu's WM_CONTEXTMENU on the caption.
void mouseMenu(HWND hwnd, int hitTest, POINT screen)
{
    if (hitTest == HTSYSMENU) {
        trackSystemMenu(hwnd, systemMenuPoint(hwnd), false);
        return;
    }
    if (hitTest == HTCAPTION) {
        trackSystemMenu(hwnd, screen, false);
        return;
    }
    if (hitTest != HTMENU)
        return;
    HMENU bar = GetMenu(hwnd);
    Menu* menu = bar ? find(bar) : nullptr;
    if (!menu)
        return;
    RECT barRect = BarRect(hwnd);
    LayoutBar(*menu, hwnd, POINT{barRect.left, barRect.top}, barRect.right - barRect.left);
    RECT window{};
    GetWindowRect(hwnd, &window);
    int item = ItemAt(*menu, POINT{screen.x - window.left, screen.y - window.top});
    if (item < 0 || menu->items[size_t(item)].isSeparator())
        return;
    TrackRequest r;
    r.owner = hwnd;
    r.menu = bar;
    r.bar = true;
    r.barItem = item;
    r.openBarItem = true;
    Track(r);
}

void menuChanged(Menu& menu)
{
    if (menu.shownIn && IsWindow(menu.shownIn))
        InvalidateRect(menu.shownIn, nullptr, FALSE);
}

struct InstallHandlers {
    InstallHandlers()
    {
        nonclient::MenuBarHandler bar;
        bar.height = &barHeight;
        bar.paint = &paintBar;
        nonclient::SetMenuBarHandler(bar);
        nonclient::MenuLoopHandler loop;
        loop.keyMenu = &keyMenu;
        loop.mouseMenu = &mouseMenu;
        nonclient::SetMenuLoopHandler(loop);
        setChangeListener(&menuChanged);
    }
} const installHandlers;

// Where an item of a menu lies on screen: in the window's bar, or in the
// popup that shows the menu.
bool itemScreenRect(HWND hWnd, HMENU hMenu, int item, RECT& out)
{
    Menu* menu = find(hMenu);
    if (!menu || item < 0 || item >= int(menu->items.size()))
        return false;
    if (hWnd && GetMenu(hWnd) == hMenu) {
        RECT bar = BarRect(hWnd);
        if (IsRectEmpty(&bar))
            return false;
        LayoutBar(*menu, hWnd, POINT{bar.left, bar.top}, bar.right - bar.left);
        RECT window{};
        GetWindowRect(hWnd, &window);
        out = menu->items[size_t(item)].rect;
        OffsetRect(&out, window.left, window.top);
        return true;
    }
    if (menu->shownIn && IsWindow(menu->shownIn)) {
        POINT origin{0, 0};
        ClientToScreen(menu->shownIn, &origin);
        out = menu->items[size_t(item)].rect;
        OffsetRect(&out, origin.x, origin.y);
        return true;
    }
    return false;
}

} // namespace

} // namespace menus

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    RECT r{};
    if (!lprcItem || !menus::itemScreenRect(hWnd, hMenu, int(uItem), r))
        return FALSE;
    *lprcItem = r;
    return TRUE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen)
{
    menus::Menu* menu = menus::find(hMenu);
    if (!menu)
        return -1;
    for (int i = 0; i < int(menu->items.size()); ++i) {
        RECT r{};
        if (menus::itemScreenRect(hWnd, hMenu, i, r) && PtInRect(&r, ptScreen))
            return i;
    }
    return -1;
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm)
{
    menus::TrackRequest r;
    r.owner = hwnd;
    r.menu = hMenu;
    r.flags = uFlags;
    r.at = POINT{x, y};
    r.popupCall = true;
    if (lptpm && lptpm->cbSize >= sizeof(TPMPARAMS)) {
        r.exclude = lptpm->rcExclude;
        r.hasExclude = true;
    }
    bool failed = false;
    UINT chosen = menus::Track(r, &failed);
    if (failed)
        return FALSE;
    // With TPM_RETURNCMD the answer is the command (0: none chosen);
    // otherwise whether the menu could be shown.
    return (uFlags & TPM_RETURNCMD) ? BOOL(chosen) : TRUE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu() { return menus::EndActiveMenu(); }
