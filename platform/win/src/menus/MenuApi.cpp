// The HMENU calls: creating, editing and asking menus and their items.
#include "menus/MenuObject.h"
#include "win/Metrics.h"
#include "win/Paint.h"
#include "win/Window.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

using menus::Menu;
using menus::MenuItem;

namespace {

// MENUITEMINFO comes in two sizes: without hbmpItem (the first version of
// the record) and with it.
bool validSize(UINT cbSize)
{
    return cbSize == sizeof(MENUITEMINFO) || cbSize == offsetof(MENUITEMINFO, hbmpItem);
}

bool hasItemBitmap(UINT cbSize) { return cbSize >= sizeof(MENUITEMINFO); }

// The menu a GetMenuInfo / SetMenuInfo call names, with a record it can use.
Menu* menuOfInfo(HMENU hMenu, const MENUINFO* info)
{
    if (!info || info->cbSize != sizeof(MENUINFO)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return menus::find(hMenu);
}

// Copies the fields the record's fMask names into the menu, or out of it.
void exchangeInfo(Menu& menu, MENUINFO& info, bool intoMenu)
{
    auto field = [intoMenu](auto& inMenu, auto& inInfo) {
        if (intoMenu)
            inMenu = inInfo;
        else
            inInfo = inMenu;
    };
    if (info.fMask & MIM_STYLE)
        field(menu.style, info.dwStyle);
    if (info.fMask & MIM_MAXHEIGHT)
        field(menu.maxHeight, info.cyMax);
    if (info.fMask & MIM_BACKGROUND)
        field(menu.background, info.hbrBack);
    if (info.fMask & MIM_HELPID)
        field(menu.helpId, info.dwContextHelpID);
    if (info.fMask & MIM_MENUDATA)
        field(menu.menuData, info.dwMenuData);
}

// Puts `item` into `menu` before `position` (at the end when past it),
// refusing a submenu that would hold the menu itself.
bool insertAt(Menu& menu, size_t position, MenuItem item)
{
    if (item.isPopup()) {
        if (!menus::find(item.submenu))
            return false;
        if (menus::contains(item.submenu, menu.handle)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        if (Menu* sub = menus::find(item.submenu))
            sub->isPopup = true;
    }
    position = std::min(position, menu.items.size());
    menu.items.insert(menu.items.begin() + long(position), std::move(item));
    menus::changed(menu);
    return true;
}

// Where InsertMenu and InsertMenuItem put a new item: before the item named
// by position or by command (then into the menu that holds that command).
bool insertionPoint(HMENU hMenu, UINT uItem, bool byPosition, Menu*& menu, size_t& position)
{
    menu = menus::find(hMenu);
    if (!menu)
        return false;
    if (byPosition) {
        position = uItem;  // -1 and anything past the end: append
        return true;
    }
    int found = -1;
    if (!menus::findItem(hMenu, uItem, false, &menu, &found))
        return false;
    position = size_t(found);
    return true;
}

BOOL removeItem(HMENU hMenu, UINT uPosition, UINT uFlags, bool destroySubmenu)
{
    Menu* owner = nullptr;
    int position = -1;
    MenuItem* item = menus::findItem(hMenu, uPosition, uFlags & MF_BYPOSITION, &owner, &position);
    if (!item)
        return FALSE;
    HMENU submenu = item->submenu;
    owner->items.erase(owner->items.begin() + position);
    if (destroySubmenu && submenu)
        menus::destroy(submenu);
    menus::changed(*owner);
    return TRUE;
}

void copyText(const std::string& text, LPSTR buffer, UINT& cch)
{
    if (!buffer) {
        cch = UINT(text.size());
        return;
    }
    if (cch == 0)
        return;
    size_t n = std::min<size_t>(text.size(), cch - 1);
    memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    cch = UINT(n);
}

} // namespace

// -- menus ------------------------------------------------------------------------

HMENU CreateMenu() { return menus::create(false); }

HMENU CreatePopupMenu() { return menus::create(true); }

BOOL DestroyMenu(HMENU hMenu) { return menus::destroy(hMenu); }

BOOL IsMenu(HMENU hMenu)
{
    DWORD error = GetLastError();
    bool is = menus::find(hMenu) != nullptr;
    SetLastError(error);  // a question, not a failure
    return is;
}

BOOL GetMenuInfo(HMENU hMenu, LPMENUINFO lpmi)
{
    Menu* menu = menuOfInfo(hMenu, lpmi);
    if (!menu)
        return FALSE;
    exchangeInfo(*menu, *lpmi, false);
    return TRUE;
}

BOOL SetMenuInfo(HMENU hMenu, LPCMENUINFO lpmi)
{
    Menu* menu = menuOfInfo(hMenu, lpmi);
    if (!menu)
        return FALSE;
    MENUINFO given = *lpmi;
    exchangeInfo(*menu, given, true);
    if (lpmi->fMask & MIM_APPLYTOSUBMENUS) {
        MENUINFO sub = *lpmi;
        sub.fMask &= ~(MIM_MENUDATA | MIM_HELPID);  // those stay the menu's own
        for (const MenuItem& item : menu->items)
            if (item.isPopup() && !menus::contains(item.submenu, hMenu))
                SetMenuInfo(item.submenu, &sub);
    }
    menus::changed(*menu);
    return TRUE;
}

// -- items --------------------------------------------------------------------------

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Menu* menu = menus::find(hMenu);
    if (!menu)
        return FALSE;
    return insertAt(*menu, menu->items.size(), menus::itemFromFlags(uFlags, uIDNewItem, lpNewItem));
}

BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Menu* menu = nullptr;
    size_t position = 0;
    if (!insertionPoint(hMenu, uPosition, uFlags & MF_BYPOSITION, menu, position))
        return FALSE;
    return insertAt(*menu, position, menus::itemFromFlags(uFlags, uIDNewItem, lpNewItem));
}

BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hMnu, uPosition, uFlags & MF_BYPOSITION, &owner);
    if (!item)
        return FALSE;
    MenuItem replacement = menus::itemFromFlags(uFlags, uIDNewItem, lpNewItem);
    if (replacement.isPopup() &&
        (!menus::find(replacement.submenu) || menus::contains(replacement.submenu, owner->handle))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The item keeps what the flags cannot say.
    replacement.checkedBitmap = item->checkedBitmap;
    replacement.uncheckedBitmap = item->uncheckedBitmap;
    if (!(uFlags & MF_OWNERDRAW))
        replacement.data = item->data;
    HMENU oldSubmenu = item->submenu;
    *item = std::move(replacement);
    if (oldSubmenu && oldSubmenu != item->submenu)
        menus::destroy(oldSubmenu);  // as documented: the old submenu goes
    menus::changed(*owner);
    return TRUE;
}

BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return removeItem(hMenu, uPosition, uFlags, true); }

BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags) { return removeItem(hMenu, uPosition, uFlags, false); }

BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi)
{
    if (!lpmi || !validSize(lpmi->cbSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Menu* menu = nullptr;
    size_t position = 0;
    if (!insertionPoint(hmenu, item, fByPosition, menu, position))
        return FALSE;
    MenuItem fresh;
    menu->items.insert(menu->items.begin() + long(std::min(position, menu->items.size())), fresh);
    size_t at = std::min(position, menu->items.size() - 1);
    if (!SetMenuItemInfo(menu->handle, UINT(at), TRUE, lpmi)) {
        menu->items.erase(menu->items.begin() + long(at));
        return FALSE;
    }
    return TRUE;
}

BOOL GetMenuItemInfo(HMENU hmenu, UINT uItem, BOOL fByPosition, LPMENUITEMINFO lpmii)
{
    if (!lpmii || !validSize(lpmii->cbSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItem* item = menus::findItem(hmenu, uItem, fByPosition);
    if (!item)
        return FALSE;
    UINT mask = lpmii->fMask;
    if (mask & (MIIM_TYPE | MIIM_FTYPE))
        lpmii->fType = item->type;
    if (mask & MIIM_STATE)
        lpmii->fState = item->state;
    if (mask & MIIM_ID)
        lpmii->wID = item->id;
    if (mask & MIIM_SUBMENU)
        lpmii->hSubMenu = item->submenu;
    if (mask & MIIM_CHECKMARKS) {
        lpmii->hbmpChecked = item->checkedBitmap;
        lpmii->hbmpUnchecked = item->uncheckedBitmap;
    }
    if (mask & MIIM_DATA)
        lpmii->dwItemData = item->data;
    if ((mask & MIIM_BITMAP) && hasItemBitmap(lpmii->cbSize))
        lpmii->hbmpItem = (item->type & MFT_BITMAP) ? nullptr : item->bitmap;
    if (mask & MIIM_TYPE) {
        // The old form: dwTypeData is the text, or the bitmap of MFT_BITMAP.
        if (item->type & MFT_BITMAP)
            lpmii->dwTypeData = reinterpret_cast<LPSTR>(item->bitmap);
        else if (!(item->type & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            copyText(item->text, lpmii->dwTypeData, lpmii->cch);
        else
            lpmii->cch = 0;
    } else if (mask & MIIM_STRING) {
        if (item->type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW))
            lpmii->cch = 0;
        else
            copyText(item->text, lpmii->dwTypeData, lpmii->cch);
    }
    return TRUE;
}

BOOL SetMenuItemInfo(HMENU hmenu, UINT uItem, BOOL fByPositon, LPCMENUITEMINFO lpmii)
{
    if (!lpmii || !validSize(lpmii->cbSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hmenu, uItem, fByPositon, &owner);
    if (!item)
        return FALSE;
    UINT mask = lpmii->fMask;
    if ((mask & MIIM_SUBMENU) && lpmii->hSubMenu) {
        if (!menus::find(lpmii->hSubMenu) || menus::contains(lpmii->hSubMenu, owner->handle)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    if (mask & MIIM_TYPE) {
        item->type = lpmii->fType;
        if (item->type & MFT_BITMAP) {
            item->bitmap = reinterpret_cast<HBITMAP>(lpmii->dwTypeData);
            item->text.clear();
        } else if (!(item->type & (MFT_SEPARATOR | MFT_OWNERDRAW))) {
            item->text = lpmii->dwTypeData ? lpmii->dwTypeData : "";
        }
    } else if (mask & MIIM_FTYPE) {
        item->type = lpmii->fType;
    }
    if (mask & MIIM_STRING)
        item->text = lpmii->dwTypeData ? lpmii->dwTypeData : "";
    if (mask & MIIM_STATE)
        item->state = lpmii->fState;
    if (mask & MIIM_ID)
        item->id = lpmii->wID;
    if (mask & MIIM_SUBMENU) {
        item->submenu = lpmii->hSubMenu;
        if (Menu* sub = menus::find(item->submenu))
            sub->isPopup = true;
    }
    if (mask & MIIM_CHECKMARKS) {
        item->checkedBitmap = lpmii->hbmpChecked;
        item->uncheckedBitmap = lpmii->hbmpUnchecked;
    }
    if (mask & MIIM_DATA)
        item->data = lpmii->dwItemData;
    if ((mask & MIIM_BITMAP) && hasItemBitmap(lpmii->cbSize))
        item->bitmap = lpmii->hbmpItem;
    menus::changed(*owner);
    return TRUE;
}

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    MenuItem* item = menus::findItem(hMenu, UINT(nPos), true);
    return item ? item->submenu : nullptr;
}

int GetMenuItemCount(HMENU hMenu)
{
    Menu* menu = menus::find(hMenu);
    return menu ? int(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    MenuItem* item = menus::findItem(hMenu, UINT(nPos), true);
    if (!item || item->isPopup())
        return UINT(-1);
    return item->id;
}

int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags)
{
    MenuItem* item = menus::findItem(hMenu, uIDItem, flags & MF_BYPOSITION);
    if (!item)
        return 0;
    const std::string& text = (item->type & (MFT_BITMAP | MFT_SEPARATOR | MFT_OWNERDRAW)) ? std::string() : item->text;
    if (!lpString || cchMax <= 0)
        return int(text.size());
    size_t n = std::min<size_t>(text.size(), size_t(cchMax) - 1);
    memcpy(lpString, text.data(), n);
    lpString[n] = 0;
    return int(n);
}

UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags)
{
    MenuItem* item = menus::findItem(hMenu, uId, uFlags & MF_BYPOSITION);
    return item ? menus::stateFlags(*item) : UINT(-1);
}

DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck)
{
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hMenu, uIDCheckItem, uCheck & MF_BYPOSITION, &owner);
    if (!item)
        return DWORD(-1);
    DWORD previous = item->state & MF_CHECKED;
    item->state = (item->state & ~UINT(MF_CHECKED)) | (uCheck & MF_CHECKED);
    menus::changed(*owner);
    return previous;
}

BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable)
{
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hMenu, uIDEnableItem, uEnable & MF_BYPOSITION, &owner);
    if (!item)
        return -1;
    UINT previous = item->state & (MF_GRAYED | MF_DISABLED);
    item->state = (item->state & ~UINT(MF_GRAYED | MF_DISABLED)) | (uEnable & (MF_GRAYED | MF_DISABLED));
    menus::changed(*owner);
    return BOOL(previous);
}

BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags)
{
    Menu* menu = nullptr;
    int firstPos = 0, lastPos = 0, checkPos = 0;
    if (flags & MF_BYPOSITION) {
        menu = menus::find(hmenu);
        if (!menu)
            return FALSE;
        firstPos = int(first);
        lastPos = int(last);
        checkPos = int(check);
    } else {
        // By command the range is the one between the two commands, in the
        // menu that holds the first of them.
        Menu* lastOwner = nullptr;
        if (!menus::findItem(hmenu, first, false, &menu, &firstPos) ||
            !menus::findItem(hmenu, last, false, &lastOwner, &lastPos) || lastOwner != menu) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
        checkPos = -1;
        for (int i = std::min(firstPos, lastPos); i <= std::max(firstPos, lastPos); ++i)
            if (menu->items[size_t(i)].id == check)
                checkPos = i;
    }
    if (firstPos > lastPos)
        std::swap(firstPos, lastPos);
    if (lastPos >= int(menu->items.size()) || checkPos < firstPos || checkPos > lastPos) {
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
        return FALSE;
    }
    for (int i = firstPos; i <= lastPos; ++i) {
        MenuItem& item = menu->items[size_t(i)];
        if (i == checkPos) {
            item.state |= MF_CHECKED;
            item.type |= MFT_RADIOCHECK;
        } else {
            item.state &= ~UINT(MF_CHECKED);
        }
    }
    menus::changed(*menu);
    return TRUE;
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite)
{
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hMenu, uIDHiliteItem, uHilite & MF_BYPOSITION, &owner);
    if (!item)
        return FALSE;
    item->state = (item->state & ~UINT(MF_HILITE)) | (uHilite & MF_HILITE);
    menus::changed(*owner);
    // A bar item shows the change at once, without DrawMenuBar.
    if (hWnd && owner->barOwner == hWnd && IsWindow(hWnd))
        RedrawWindow(hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    return TRUE;
}

UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags)
{
    Menu* menu = menus::find(hMenu);
    for (int depth = 0; menu && depth < 64; ++depth) {
        auto it = std::find_if(menu->items.begin(), menu->items.end(),
                               [](const MenuItem& i) { return (i.state & MF_DEFAULT) != 0; });
        if (it == menu->items.end())
            break;
        if (it->isDisabled() && !(gmdiFlags & GMDI_USEDISABLED))
            break;
        UINT answer = fByPos ? UINT(it - menu->items.begin()) : it->id;
        // Into a popup, when asked: its own default item if it has one.
        if ((gmdiFlags & GMDI_GOINTOPOPUPS) && it->isPopup()) {
            UINT inner = GetMenuDefaultItem(it->submenu, fByPos, gmdiFlags);
            if (inner != UINT(-1))
                return inner;
        }
        return answer;
    }
    return UINT(-1);
}

BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos)
{
    Menu* menu = menus::find(hMenu);
    if (!menu)
        return FALSE;
    int target = -1;
    if (uItem != UINT(-1)) {
        for (size_t i = 0; i < menu->items.size(); ++i)
            if (fByPos ? i == uItem : menu->items[i].id == uItem)
                target = int(i);
        if (target < 0) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return FALSE;
        }
    }
    for (size_t i = 0; i < menu->items.size(); ++i)
        menu->items[i].state =
            (menu->items[i].state & ~UINT(MF_DEFAULT)) | (int(i) == target ? UINT(MF_DEFAULT) : 0u);
    menus::changed(*menu);
    return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked)
{
    Menu* owner = nullptr;
    MenuItem* item = menus::findItem(hMenu, uPosition, uFlags & MF_BYPOSITION, &owner);
    if (!item)
        return FALSE;
    item->uncheckedBitmap = hBitmapUnchecked;
    item->checkedBitmap = hBitmapChecked;
    menus::changed(*owner);
    return TRUE;
}

LONG GetMenuCheckMarkDimensions()
{
    return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}
