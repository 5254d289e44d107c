// Accelerator tables and TranslateAccelerator.
#include "base/Resources.h"
#include "res/Utf16.h"
#include "win/Accelerators.h"
#include "win/Input.h"
#include "win/Menu.h"
#include "win/Queue.h"
#include "win/Styles.h"
#include "win/Window.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Tables {
    std::mutex lock;
    std::unordered_map<HACCEL, std::vector<ACCEL>> tables;
    // Tables loaded from resources, by the resource's data: loading the
    // same resource again answers the same handle, as on Windows.
    std::map<const void*, HACCEL> loaded;
    uintptr_t next = 0x5000;
};

Tables& tables()
{
    static Tables* t = new Tables;
    return *t;
}

HACCEL addTable(std::vector<ACCEL> entries)
{
    Tables& t = tables();
    std::lock_guard<std::mutex> guard(t.lock);
    auto handle = reinterpret_cast<HACCEL>(t.next);
    t.next += 4;
    t.tables[handle] = std::move(entries);
    return handle;
}

bool entriesOf(HACCEL handle, std::vector<ACCEL>& out)
{
    Tables& t = tables();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.tables.find(handle);
    if (it == t.tables.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    out = it->second;
    return true;
}

// The menu holding the command, when the window has one that does, and the
// popup (with its position in its parent) the command sits in.
struct MenuPlace {
    HMENU root = nullptr;
    HMENU popup = nullptr;
    int popupPosition = -1;
    bool system = false;
};

bool findPlace(HMENU menu, UINT cmd, HMENU parent, int positionInParent, MenuPlace& place, int depth)
{
    int count = GetMenuItemCount(menu);
    if (count < 0 || depth > 32)
        return false;
    for (int i = 0; i < count; ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            if (findPlace(sub, cmd, menu, i, place, depth + 1))
                return true;
        } else if (GetMenuItemID(menu, i) == cmd) {
            place.popup = parent ? menu : nullptr;
            place.popupPosition = positionInParent;
            return true;
        }
    }
    return false;
}

// WM_INITMENU, WM_INITMENUPOPUP for the popup of the command, then the
// item's state: whether the command may be sent.
bool commandEnabledAfterInit(HWND hWnd, const MenuPlace& place, UINT cmd)
{
    SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(place.root), 0);
    if (place.popup && IsMenu(place.popup))
        SendMessage(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(place.popup),
                    MAKELPARAM(place.popupPosition, place.system ? 1 : 0));
    // The window may have changed the menu: ask it again.
    UINT state = GetMenuState(place.root, cmd, MF_BYCOMMAND);
    if (state == UINT(-1))
        return true;  // the command left the menu: it is no menu command any more
    return !(state & (MF_GRAYED | MF_DISABLED));
}

} // namespace

HACCEL CreateAcceleratorTable(LPACCEL paccel, int cAccel)
{
    if (!paccel || cAccel <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return addTable(std::vector<ACCEL>(paccel, paccel + cAccel));
}

int CopyAcceleratorTable(HACCEL hAccelSrc, LPACCEL lpAccelDst, int cAccelEntries)
{
    std::vector<ACCEL> entries;
    if (!entriesOf(hAccelSrc, entries))
        return 0;
    if (!lpAccelDst)
        return int(entries.size());
    int n = std::min(cAccelEntries, int(entries.size()));
    std::copy(entries.begin(), entries.begin() + std::max(n, 0), lpAccelDst);
    return std::max(n, 0);
}

BOOL DestroyAcceleratorTable(HACCEL hAccel)
{
    Tables& t = tables();
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.tables.erase(hAccel)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    for (auto it = t.loaded.begin(); it != t.loaded.end(); ++it)
        if (it->second == hAccel) {
            t.loaded.erase(it);
            break;
        }
    return TRUE;
}

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpTableName)
{
    HRSRC resource = FindResource(hInstance, lpTableName, RT_ACCELERATOR);
    if (!resource)
        return nullptr;
    auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(hInstance, resource)));
    DWORD size = SizeofResource(hInstance, resource);
    {
        Tables& t = tables();
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.loaded.find(data);
        if (it != t.loaded.end())
            return it->second;
    }
    // Entries of 8 bytes: flags (0x80 on the last), key, command, padding.
    std::vector<ACCEL> entries;
    for (DWORD at = 0; at + 8 <= size; at += 8) {
        WORD flags = res::readWord(data + at);
        entries.push_back({BYTE(flags & 0x7F), res::readWord(data + at + 2), res::readWord(data + at + 4)});
        if (flags & 0x80)
            break;
    }
    if (entries.empty()) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    HACCEL handle = addTable(std::move(entries));
    Tables& t = tables();
    std::lock_guard<std::mutex> guard(t.lock);
    t.loaded[data] = handle;
    return handle;
}

int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, LPMSG lpMsg)
{
    if (!lpMsg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const UINT message = lpMsg->message;
    const bool keyMessage = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const bool charMessage = message == WM_CHAR || message == WM_SYSCHAR;
    if (!keyMessage && !charMessage)
        return 0;
    std::vector<ACCEL> entries;
    if (!entriesOf(hAccTable, entries))
        return 0;

    // Alt comes from the message's context bit, which tells how the key was
    // typed; Shift and Ctrl from the key state of that moment.
    const bool alt = (lpMsg->lParam & (1 << 29)) != 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const ACCEL* match = nullptr;
    for (const ACCEL& a : entries) {
        if (a.key != WORD(lpMsg->wParam))
            continue;
        if (a.fVirt & FVIRTKEY) {
            if (keyMessage && bool(a.fVirt & FSHIFT) == shift && bool(a.fVirt & FCONTROL) == control &&
                bool(a.fVirt & FALT) == alt) {
                match = &a;
                break;
            }
        } else if (charMessage && bool(a.fVirt & FALT) == alt) {
            // A character already says whether Shift or Ctrl made it.
            match = &a;
            break;
        }
    }
    if (!match)
        return 0;

    const UINT cmd = match->cmd;
    MenuPlace place;
    if (HMENU menu = GetMenu(hWnd); menu && IsMenu(menu) && findPlace(menu, cmd, nullptr, -1, place, 0)) {
        place.root = menu;
    } else if ((GetWindowLongPtr(hWnd, GWL_STYLE) & WS_SYSMENU)) {
        HMENU system = GetSystemMenu(hWnd, FALSE);
        if (system && findPlace(system, cmd, nullptr, -1, place, 0)) {
            place.root = system;
            place.system = true;
            if (!place.popup) {
                // The system menu is itself the popup its commands sit in.
                place.popup = system;
                place.popupPosition = 0;
            }
        }
    }
    if (place.root) {
        // A menu command of a minimized window is not sent, as documented.
        if (IsIconic(hWnd))
            return 1;
        if (!commandEnabledAfterInit(hWnd, place, cmd))
            return 1;
    }
    SendMessage(hWnd, place.system ? WM_SYSCOMMAND : WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
    return 1;
}
