// The object behind an HMENU: its items, its MENUINFO, and where it is shown.
//
// Menus live in one table of the process, found by handle; a handle stays
// invalid once the menu is destroyed (handles are never reused), so that a
// stale HMENU fails instead of naming another menu. The window system runs
// on one UI thread; the table is still locked, since any thread may create
// or destroy menus.
#pragma once

#include "win/Menu.h"

#include <functional>
#include <string>
#include <vector>

namespace menus {

struct MenuItem {
    UINT type = MFT_STRING;  // MFT_ bits
    UINT state = 0;          // MFS_ bits, as given (MF_GRAYED and MF_DISABLED kept apart)
    UINT id = 0;
    HMENU submenu = nullptr;
    HBITMAP checkedBitmap = nullptr;
    HBITMAP uncheckedBitmap = nullptr;
    ULONG_PTR data = 0;
    std::string text;        // UTF-8, for MFT_STRING items
    HBITMAP bitmap = nullptr;  // hbmpItem, or the bitmap of an MFT_BITMAP item

    // Where the item was laid out by the window showing the menu, in that
    // window's client coordinates (empty while the menu is not shown).
    RECT rect{};

    bool isSeparator() const { return type & MFT_SEPARATOR; }
    bool isPopup() const { return submenu != nullptr; }
    // Disabled items cannot be chosen; grayed ones are also drawn gray.
    bool isDisabled() const { return state & (MF_GRAYED | MF_DISABLED); }
    bool isGrayed() const { return state & MF_GRAYED; }
};

struct Menu {
    HMENU handle = nullptr;
    bool isPopup = false;   // CreatePopupMenu, or a submenu of a template
    bool isSystemMenu = false;
    std::vector<MenuItem> items;

    DWORD style = 0;        // MNS_ bits
    UINT maxHeight = 0;
    HBRUSH background = nullptr;
    DWORD helpId = 0;
    ULONG_PTR menuData = 0;

    // The window whose menu bar this is (SetMenu), or that shows it as a
    // popup; the window is told when the menu changes.
    HWND barOwner = nullptr;
    HWND shownIn = nullptr;
};

// -- the handle table --------------------------------------------------------------
HMENU create(bool popup);
// The menu behind a handle, or null (with ERROR_INVALID_MENU_HANDLE set).
Menu* find(HMENU handle);
// Destroys the menu and, recursively, its submenus.
bool destroy(HMENU handle);

// -- items ----------------------------------------------------------------------------
// The item named by uItem (a position with MF_BYPOSITION, else a command id
// searched depth first through the submenus); `owner` receives the menu that
// holds it. Null when there is none (ERROR_MENU_ITEM_NOT_FOUND set).
MenuItem* findItem(HMENU menu, UINT uItem, bool byPosition, Menu** owner = nullptr, int* position = nullptr);

// Whether `inner` is `outer` or lies somewhere below it: a menu may not be
// made its own submenu.
bool contains(HMENU outer, HMENU inner);

// An item made from the MF_ flags of AppendMenu, InsertMenu and ModifyMenu.
MenuItem itemFromFlags(UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);

// The MF_ flags GetMenuState answers for an item.
UINT stateFlags(const MenuItem& item);

// Called when a shown menu changed, so that its window repaints (the menu
// bar, an open popup). Set by the menu bar and popup window code.
void setChangeListener(std::function<void(Menu&)> listener);
void changed(Menu& menu);

} // namespace menus
