// The menus that belong to windows: the menu bar (SetMenu/GetMenu) and each
// window's copy of the system menu.
#include "core/Window.h"
#include "menus/MenuObject.h"
#include "win/Menu.h"
#include "win/Paint.h"
#include "win/Styles.h"
#include "win/Window.h"

#include <map>
#include <mutex>

#ifndef ERROR_CHILD_WINDOW_MENU
#define ERROR_CHILD_WINDOW_MENU 1436L
#endif

namespace {

struct SystemMenus {
    std::mutex lock;
    std::map<HWND, HMENU> menus;
};

SystemMenus& systemMenus()
{
    static SystemMenus* s = new SystemMenus;
    return *s;
}

// Drops the copies of windows that are gone (handles are never reused).
void forgetDeadWindows(SystemMenus& s)
{
    for (auto it = s.menus.begin(); it != s.menus.end();) {
        if (!IsWindow(it->first)) {
            DestroyMenu(it->second);
            it = s.menus.erase(it);
        } else {
            ++it;
        }
    }
}

HMENU standardSystemMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    if (menus::Menu* m = menus::find(menu))
        m->isSystemMenu = true;
    return menu;
}

} // namespace

namespace menus {

// The system menu's items as the window's state allows them: what Windows
// does each time the menu opens.
void updateSystemMenu(HWND hwnd, HMENU menu)
{
    LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
    bool minimized = style & WS_MINIMIZE, maximized = style & WS_MAXIMIZE;
    auto enable = [&](UINT cmd, bool on) { EnableMenuItem(menu, cmd, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
    enable(SC_RESTORE, minimized || maximized);
    enable(SC_MOVE, !maximized);
    enable(SC_SIZE, (style & WS_THICKFRAME) && !minimized && !maximized);
    enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !minimized);
    enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !maximized);
}

} // namespace menus

HMENU GetMenu(HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w || w->isChild())
        return nullptr;
    return w->menu;
}

BOOL SetMenu(HWND hWnd, HMENU hMenu)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->isChild()) {
        SetLastError(ERROR_CHILD_WINDOW_MENU);
        return FALSE;
    }
    menus::Menu* menu = nullptr;
    if (hMenu && !(menu = menus::find(hMenu)))
        return FALSE;
    if (menus::Menu* old = w->menu ? menus::find(w->menu) : nullptr)
        if (old->barOwner == hWnd)
            old->barOwner = nullptr;
    w->menu = hMenu;
    if (menu)
        menu->barOwner = hWnd;
    // The bar takes room from the client area: the frame is computed again.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

BOOL DrawMenuBar(HWND hWnd)
{
    core::Window* w = core::FromHandle(hWnd);
    if (!w)
        return FALSE;
    if (w->isChild() || !w->menu)
        return TRUE;
    // The bar may wrap onto more or fewer lines: the frame is computed again.
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    return TRUE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    if (!IsWindow(hWnd))
        return nullptr;
    SystemMenus& s = systemMenus();
    std::lock_guard<std::mutex> guard(s.lock);
    forgetDeadWindows(s);
    auto it = s.menus.find(hWnd);
    if (bRevert) {
        if (it != s.menus.end()) {
            DestroyMenu(it->second);
            s.menus.erase(it);
        }
        return nullptr;
    }
    if (it != s.menus.end() && IsMenu(it->second))
        return it->second;
    HMENU menu = standardSystemMenu();
    menus::updateSystemMenu(hWnd, menu);
    s.menus[hWnd] = menu;
    return menu;
}
