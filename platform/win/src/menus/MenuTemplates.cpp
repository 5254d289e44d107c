// LoadMenu and LoadMenuIndirect: menus from MENU and MENUEX templates, the
// same bytes whether the resource compiler wrote them or the program built
// them in memory (the layouts are described in win/Menu.h).
//
// A template in memory comes without its size; one from a resource has it,
// and is then read strictly within it, so that a damaged resource fails
// instead of reading past its end.
#include "base/Resources.h"
#include "menus/MenuObject.h"
#include "res/Utf16.h"

namespace {

class TemplateReader {
public:
    TemplateReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    HMENU read()
    {
        if (!need(4))
            return nullptr;
        uint16_t version = res::readWord(m_data);
        uint16_t offset = res::readWord(m_data + 2);
        HMENU menu = CreateMenu();
        bool ok;
        if (version == 0) {
            m_at = 4 + offset;
            ok = readItems(menu, 0);
        } else if (version == 1) {
            // The offset counts from the end of its own field.
            m_at = 4 + offset;
            ok = need(0) && readItemsEx(menu, 0);
        } else {
            ok = false;
        }
        if (!ok) {
            DestroyMenu(menu);
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        return menu;
    }

private:
    bool need(size_t n) const { return m_at <= m_size && n <= m_size - m_at; }

    bool word(uint16_t& w)
    {
        if (!need(2))
            return false;
        w = res::readWord(m_data + m_at);
        m_at += 2;
        return true;
    }

    bool dword(uint32_t& d)
    {
        if (!need(4))
            return false;
        d = res::readDword(m_data + m_at);
        m_at += 4;
        return true;
    }

    bool text(std::string& out)
    {
        if (!need(2))
            return false;
        size_t units = 0;
        size_t limit = (m_size - m_at) / 2;
        out = res::utf8FromUtf16z(m_data + m_at, limit, &units);
        m_at += units * 2;
        // Without a terminator inside the template the text is cut: damaged.
        return units > 0 && res::readWord(m_data + m_at - 2) == 0;
    }

    void align()
    {
        m_at = (m_at + 3) & ~size_t(3);
    }

    bool readItems(HMENU menu, int depth)
    {
        if (depth > 32)
            return false;
        for (;;) {
            uint16_t flags = 0, id = 0;
            if (!word(flags))
                return false;
            if (!(flags & MF_POPUP) && !word(id))
                return false;
            std::string label;
            if (!text(label))
                return false;

            MENUITEMINFO info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
            info.fType = flags & (MF_MENUBREAK | MF_MENUBARBREAK | MF_OWNERDRAW | MF_BITMAP);
            if (flags & MF_HELP)
                info.fType |= MFT_RIGHTJUSTIFY;
            info.fState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
            info.wID = id;
            // "MENUITEM SEPARATOR" is written as an item with no id and no text.
            bool separator = (flags & MF_SEPARATOR) || (!(flags & MF_POPUP) && id == 0 && label.empty());
            if (separator) {
                info.fType |= MFT_SEPARATOR;
            } else {
                info.fMask |= MIIM_STRING;
                info.dwTypeData = label.data();
            }
            HMENU submenu = nullptr;
            if (flags & MF_POPUP) {
                submenu = CreatePopupMenu();
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = submenu;
                info.wID = UINT(reinterpret_cast<UINT_PTR>(submenu));
            }
            if (!InsertMenuItem(menu, UINT(-1), TRUE, &info)) {
                if (submenu)
                    DestroyMenu(submenu);
                return false;
            }
            if (submenu && !readItems(submenu, depth + 1))
                return false;
            if (flags & MF_END)
                return true;
        }
    }

    bool readItemsEx(HMENU menu, int depth)
    {
        if (depth > 32)
            return false;
        for (;;) {
            align();
            uint32_t type = 0, state = 0, id = 0;
            uint16_t resInfo = 0;
            if (!dword(type) || !dword(state) || !dword(id) || !word(resInfo))
                return false;
            std::string label;
            if (!text(label))
                return false;

            MENUITEMINFO info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
            info.fType = type;
            info.fState = state;
            info.wID = id;
            if (!(type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))) {
                info.fMask |= MIIM_STRING;
                info.dwTypeData = label.data();
            }
            HMENU submenu = nullptr;
            if (resInfo & 0x01) {
                align();
                uint32_t helpId = 0;
                if (!dword(helpId))
                    return false;
                submenu = CreatePopupMenu();
                MENUINFO mi{sizeof mi, MIM_HELPID, 0, 0, nullptr, helpId, 0};
                SetMenuInfo(submenu, &mi);
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = submenu;
            }
            if (!InsertMenuItem(menu, UINT(-1), TRUE, &info)) {
                if (submenu)
                    DestroyMenu(submenu);
                return false;
            }
            if (submenu && !readItemsEx(submenu, depth + 1))
                return false;
            if (resInfo & 0x80)
                return true;
        }
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

HMENU LoadMenuIndirect(const MENUTEMPLATE* lpMenuTemplate)
{
    if (!lpMenuTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A template in memory is trusted to end where its last item says.
    return TemplateReader(static_cast<const uint8_t*>(lpMenuTemplate), SIZE_MAX / 2).read();
}

HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName)
{
    HRSRC resource = FindResource(hInstance, lpMenuName, RT_MENU);
    if (!resource)
        return nullptr;
    const void* data = LockResource(LoadResource(hInstance, resource));
    if (!data)
        return nullptr;
    return TemplateReader(static_cast<const uint8_t*>(data), SizeofResource(hInstance, resource)).read();
}
