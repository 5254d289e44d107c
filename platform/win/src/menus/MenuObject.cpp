#include "menus/MenuObject.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace menus {

namespace {

struct Table {
    std::mutex lock;
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    // Handles count up from here and are never given out twice. They stay
    // small, because a popup item's command id is its submenu's handle.
    uintptr_t next = 0x3000;
    std::function<void(Menu&)> listener;
};

Table& table()
{
    static Table* t = new Table;  // menus may be destroyed from static destructors
    return *t;
}

MenuItem* searchByCommand(Menu& menu, UINT id, Menu** owner, int* position, int depth)
{
    if (depth > 64)
        return nullptr;
    for (size_t i = 0; i < menu.items.size(); ++i) {
        MenuItem& item = menu.items[i];
        if (item.id == id && !item.isSeparator()) {
            if (owner)
                *owner = &menu;
            if (position)
                *position = int(i);
            return &item;
        }
        if (item.isPopup())
            if (Menu* sub = find(item.submenu))
                if (MenuItem* found = searchByCommand(*sub, id, owner, position, depth + 1))
                    return found;
    }
    return nullptr;
}

bool containsAt(HMENU outer, HMENU inner, int depth)
{
    if (outer == inner)
        return true;
    Menu* m = find(outer);
    if (!m || depth > 64)
        return false;
    for (const MenuItem& item : m->items)
        if (item.isPopup() && containsAt(item.submenu, inner, depth + 1))
            return true;
    return false;
}

} // namespace

HMENU create(bool popup)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto menu = std::make_unique<Menu>();
    menu->handle = reinterpret_cast<HMENU>(t.next);
    t.next += 4;
    menu->isPopup = popup;
    HMENU h = menu->handle;
    t.menus[h] = std::move(menu);
    return h;
}

Menu* find(HMENU handle)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.menus.find(handle);
    if (it == t.menus.end()) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

bool destroy(HMENU handle)
{
    std::unique_ptr<Menu> menu;
    {
        Table& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.menus.find(handle);
        if (it == t.menus.end()) {
            SetLastError(ERROR_INVALID_MENU_HANDLE);
            return false;
        }
        menu = std::move(it->second);
        t.menus.erase(it);
    }
    // The handle is gone before the submenus go, so that a menu that
    // (wrongly) holds itself cannot loop.
    for (const MenuItem& item : menu->items)
        if (item.isPopup())
            destroy(item.submenu);
    return true;
}

MenuItem* findItem(HMENU handle, UINT uItem, bool byPosition, Menu** owner, int* position)
{
    Menu* menu = find(handle);
    if (!menu)
        return nullptr;
    if (byPosition) {
        if (uItem >= menu->items.size()) {
            SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
            return nullptr;
        }
        if (owner)
            *owner = menu;
        if (position)
            *position = int(uItem);
        return &menu->items[uItem];
    }
    MenuItem* item = searchByCommand(*menu, uItem, owner, position, 0);
    if (!item)
        SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return item;
}

bool contains(HMENU outer, HMENU inner) { return containsAt(outer, inner, 0); }

MenuItem itemFromFlags(UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem)
{
    MenuItem item;
    item.type = uFlags & (MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY | MFT_RADIOCHECK | MFT_RIGHTORDER);
    item.state = uFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
    if (uFlags & MF_POPUP) {
        item.submenu = reinterpret_cast<HMENU>(uIDNewItem);
        item.id = UINT(uIDNewItem);
    } else {
        item.id = UINT(uIDNewItem);
    }
    if (uFlags & MF_SEPARATOR) {
        item.type |= MFT_SEPARATOR;
    } else if (uFlags & MF_BITMAP) {
        item.type |= MFT_BITMAP;
        item.bitmap = reinterpret_cast<HBITMAP>(const_cast<char*>(lpNewItem));
    } else if (uFlags & MF_OWNERDRAW) {
        item.type |= MFT_OWNERDRAW;
        item.data = reinterpret_cast<ULONG_PTR>(lpNewItem);
    } else if (lpNewItem) {
        item.text = lpNewItem;
    }
    return item;
}

UINT stateFlags(const MenuItem& item)
{
    UINT flags = item.state | (item.type & (MFT_BITMAP | MFT_OWNERDRAW | MFT_SEPARATOR | MFT_MENUBREAK |
                                            MFT_MENUBARBREAK | MFT_RIGHTJUSTIFY | MFT_RADIOCHECK));
    if (item.isPopup()) {
        flags |= MF_POPUP;
        int count = 0;
        if (Menu* sub = find(item.submenu))
            count = int(sub->items.size());
        flags = (flags & 0xFF) | (UINT(count) << 8);
    }
    return flags;
}

void setChangeListener(std::function<void(Menu&)> listener)
{
    Table& t = table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.listener = std::move(listener);
}

void changed(Menu& menu)
{
    std::function<void(Menu&)> listener;
    {
        Table& t = table();
        std::lock_guard<std::mutex> guard(t.lock);
        listener = t.listener;
    }
    if (listener && (menu.barOwner || menu.shownIn))
        listener(menu);
}

} // namespace menus
