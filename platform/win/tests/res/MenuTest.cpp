// HMENU objects: editing by position and by command, item states and texts,
// MENUITEMINFO, default and radio items, and menus loaded from templates.
#include "data/ResourceIds.h"

#include "win/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string text(HMENU menu, UINT item, UINT flags)
{
    char buffer[64];
    int n = GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, size_t(n > 0 ? n : 0));
}

// "text:id" for each item, "-" for a separator, "text>[...]" for a popup.
std::string outline(HMENU menu)
{
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (i)
            out += " ";
        UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
            out += "-";
        } else if (HMENU sub = GetSubMenu(menu, i)) {
            out += text(menu, UINT(i), MF_BYPOSITION) + ">[" + outline(sub) + "]";
        } else {
            out += text(menu, UINT(i), MF_BYPOSITION) + ":" + std::to_string(GetMenuItemID(menu, i));
        }
    }
    return out;
}

// A small File/Edit menu bar built by hand.
struct Bar {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU edit = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();

    Bar()
    {
        AppendMenu(file, MF_STRING, 11, "&New");
        AppendMenu(file, MF_STRING, 12, "&Open");
        AppendMenu(recent, MF_STRING, 21, "one.sql");
        AppendMenu(recent, MF_STRING, 22, "two.sql");
        AppendMenu(file, MF_POPUP, UINT_PTR(recent), "&Recent");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING, 13, "E&xit");
        AppendMenu(edit, MF_STRING, 31, "&Copy");
        AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
        AppendMenu(bar, MF_POPUP, UINT_PTR(edit), "&Edit");
    }
    ~Bar() { DestroyMenu(bar); }
};

} // namespace

TEST(Menus, EditedByPositionAndByCommand)
{
    Bar m;
    EXPECT_EQ(outline(m.bar), "&File>[&New:11 &Open:12 &Recent>[one.sql:21 two.sql:22] - E&xit:13] &Edit>[&Copy:31]");

    // By command, the submenus are searched: the item is inserted before
    // command 22, inside the Recent popup.
    EXPECT_TRUE(InsertMenu(m.bar, 22, MF_BYCOMMAND | MF_STRING, 23, "three.sql"));
    EXPECT_TRUE(InsertMenu(m.file, 0, MF_BYPOSITION | MF_STRING, 10, "&Blank"));
    EXPECT_TRUE(InsertMenu(m.edit, UINT(-1), MF_BYPOSITION | MF_STRING, 32, "&Paste"));
    EXPECT_TRUE(ModifyMenu(m.bar, 12, MF_BYCOMMAND | MF_STRING, 14, "&Open File..."));
    EXPECT_TRUE(DeleteMenu(m.bar, 21, MF_BYCOMMAND));
    EXPECT_TRUE(RemoveMenu(m.file, 4, MF_BYPOSITION));  // the separator
    EXPECT_EQ(outline(m.bar),
              "&File>[&Blank:10 &New:11 &Open File...:14 &Recent>[three.sql:23 two.sql:22] E&xit:13] "
              "&Edit>[&Copy:31 &Paste:32]");

    // The items that are not there.
    SetLastError(0);
    EXPECT_FALSE(DeleteMenu(m.bar, 999, MF_BYCOMMAND));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MENU_ITEM_NOT_FOUND));
    EXPECT_FALSE(ModifyMenu(m.file, 9, MF_BYPOSITION | MF_STRING, 1, "x"));
    EXPECT_EQ(GetMenuState(m.bar, 999, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(GetMenuItemID(m.bar, 0), UINT(-1));  // a popup has no command id
    EXPECT_EQ(GetMenuItemID(m.file, 42), UINT(-1));
    EXPECT_EQ(GetSubMenu(m.file, 0), nullptr);
}

TEST(Menus, StatesAnswerWithThePreviousOne)
{
    Bar m;
    EXPECT_EQ(CheckMenuItem(m.bar, 11, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(m.bar, 11, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(m.bar, 999, MF_BYCOMMAND | MF_CHECKED), DWORD(-1));
    EXPECT_EQ(EnableMenuItem(m.bar, 12, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m.file, 1, MF_BYPOSITION | MF_DISABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(m.bar, 999, MF_BYCOMMAND), -1);
    CheckMenuItem(m.file, 0, MF_BYPOSITION | MF_CHECKED);
    HiliteMenuItem(nullptr, m.bar, 0, MF_BYPOSITION | MF_HILITE);

    EXPECT_EQ(GetMenuState(m.file, 0, MF_BYPOSITION), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m.bar, 12, MF_BYCOMMAND), UINT(MF_DISABLED));
    EXPECT_EQ(GetMenuState(m.file, 3, MF_BYPOSITION), UINT(MF_SEPARATOR));
    // A popup: its flags in the low byte, its item count in the high byte.
    EXPECT_EQ(GetMenuState(m.bar, 0, MF_BYPOSITION), UINT(MF_POPUP | MF_HILITE | (5 << 8)));
    EXPECT_EQ(GetMenuState(m.file, 2, MF_BYPOSITION), UINT(MF_POPUP | (2 << 8)));

    // Radio items: one checked in the range, with the radio bullet.
    AppendMenu(m.edit, MF_STRING, 32, "&Small");
    AppendMenu(m.edit, MF_STRING, 33, "&Large");
    AppendMenu(m.edit, MF_STRING, 34, "&Huge");
    EXPECT_TRUE(CheckMenuRadioItem(m.bar, 32, 34, 33, MF_BYCOMMAND));
    EXPECT_TRUE(CheckMenuRadioItem(m.edit, 1, 3, 3, MF_BYPOSITION));
    MENUITEMINFO info{sizeof info, MIIM_FTYPE | MIIM_STATE};
    std::vector<UINT> checked;
    for (UINT pos = 1; pos <= 3; ++pos) {
        ASSERT_TRUE(GetMenuItemInfo(m.edit, pos, TRUE, &info));
        checked.push_back(info.fState & MFS_CHECKED);
    }
    EXPECT_EQ(checked, (std::vector<UINT>{0, 0, MFS_CHECKED}));
    EXPECT_TRUE(info.fType & MFT_RADIOCHECK);
    EXPECT_FALSE(CheckMenuRadioItem(m.edit, 1, 3, 7, MF_BYPOSITION));
}

TEST(Menus, DefaultItems)
{
    Bar m;
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), UINT(-1));
    EXPECT_TRUE(SetMenuDefaultItem(m.file, 12, FALSE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), 12u);
    EXPECT_EQ(GetMenuDefaultItem(m.file, TRUE, 0), 1u);
    EXPECT_TRUE(GetMenuState(m.file, 12, MF_BYCOMMAND) & MF_DEFAULT);

    // Only one default per menu.
    EXPECT_TRUE(SetMenuDefaultItem(m.file, 0, TRUE));
    EXPECT_FALSE(GetMenuState(m.file, 12, MF_BYCOMMAND) & MF_DEFAULT);

    // A disabled default counts only when asked to.
    EnableMenuItem(m.file, 0, MF_BYPOSITION | MF_GRAYED);
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, 0), UINT(-1));
    EXPECT_EQ(GetMenuDefaultItem(m.file, FALSE, GMDI_USEDISABLED), 11u);

    // Into popups with GMDI_GOINTOPOPUPS.
    SetMenuDefaultItem(m.bar, 0, TRUE);
    SetMenuDefaultItem(m.file, 2, TRUE);
    SetMenuDefaultItem(m.recent, 22, FALSE);
    EXPECT_EQ(GetMenuDefaultItem(m.bar, FALSE, GMDI_GOINTOPOPUPS), 22u);
    EXPECT_EQ(GetMenuDefaultItem(m.bar, TRUE, 0), 0u);

    EXPECT_TRUE(SetMenuDefaultItem(m.file, UINT(-1), TRUE));
    EXPECT_EQ(GetMenuDefaultItem(m.file, TRUE, GMDI_USEDISABLED), UINT(-1));
    EXPECT_FALSE(SetMenuDefaultItem(m.file, 99, FALSE));
}

TEST(Menus, ItemInfoByMask)
{
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    auto checked = reinterpret_cast<HBITMAP>(uintptr_t(0x1234));
    auto unchecked = reinterpret_cast<HBITMAP>(uintptr_t(0x5678));
    char label[] = "&Print\tCtrl+P";

    MENUITEMINFO in{sizeof in};
    in.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_CHECKMARKS | MIIM_BITMAP;
    in.fType = MFT_STRING | MFT_RADIOCHECK;
    in.fState = MFS_CHECKED | MFS_DEFAULT;
    in.wID = 77;
    in.dwItemData = 0xABCD;
    in.dwTypeData = label;
    in.hbmpChecked = checked;
    in.hbmpUnchecked = unchecked;
    in.hbmpItem = HBMMENU_POPUP_CLOSE;
    ASSERT_TRUE(InsertMenuItem(menu, 0, TRUE, &in));

    MENUITEMINFO sep{sizeof sep, MIIM_FTYPE};
    sep.fType = MFT_SEPARATOR;
    ASSERT_TRUE(InsertMenuItem(menu, 77, FALSE, &sep));  // before command 77
    MENUITEMINFO pop{sizeof pop, MIIM_SUBMENU | MIIM_STRING | MIIM_ID};
    char popLabel[] = "More";
    pop.hSubMenu = sub;
    pop.dwTypeData = popLabel;
    pop.wID = 500;
    ASSERT_TRUE(InsertMenuItem(menu, 99, TRUE, &pop));  // past the end: appended

    MENUITEMINFO out{sizeof out};
    out.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_DATA | MIIM_CHECKMARKS | MIIM_BITMAP | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfo(menu, 1, TRUE, &out));
    EXPECT_EQ(out.wID, 77u);
    EXPECT_EQ(out.fType, UINT(MFT_STRING | MFT_RADIOCHECK));
    EXPECT_EQ(out.fState, UINT(MFS_CHECKED | MFS_DEFAULT));
    EXPECT_EQ(out.dwItemData, ULONG_PTR(0xABCD));
    EXPECT_EQ(out.hbmpChecked, checked);
    EXPECT_EQ(out.hbmpUnchecked, unchecked);
    EXPECT_EQ(out.hbmpItem, HBMMENU_POPUP_CLOSE);
    EXPECT_EQ(out.hSubMenu, nullptr);

    // The text: its length without a buffer, then cut to the buffer.
    MENUITEMINFO str{sizeof str, MIIM_STRING};
    ASSERT_TRUE(GetMenuItemInfo(menu, 77, FALSE, &str));
    EXPECT_EQ(str.cch, strlen(label));
    char small[7];
    str.dwTypeData = small;
    str.cch = sizeof small;
    ASSERT_TRUE(GetMenuItemInfo(menu, 77, FALSE, &str));
    EXPECT_STREQ(small, "&Print");
    EXPECT_EQ(str.cch, 6u);
    EXPECT_EQ(text(menu, 77, MF_BYCOMMAND), "&Print\tCtrl+P");

    // The old MIIM_TYPE: the type and the text together.
    MENUITEMINFO type{sizeof type, MIIM_TYPE};
    char buffer[32];
    type.dwTypeData = buffer;
    type.cch = sizeof buffer;
    ASSERT_TRUE(GetMenuItemInfo(menu, 0, TRUE, &type));
    EXPECT_EQ(type.fType, UINT(MFT_SEPARATOR));
    EXPECT_EQ(type.cch, 0u);

    MENUITEMINFO popOut{sizeof popOut, MIIM_SUBMENU | MIIM_ID};
    ASSERT_TRUE(GetMenuItemInfo(menu, 2, TRUE, &popOut));
    EXPECT_EQ(popOut.hSubMenu, sub);
    EXPECT_EQ(popOut.wID, 500u);

    // SetMenuItemInfo changes only what the mask names.
    MENUITEMINFO change{sizeof change, MIIM_STATE};
    change.fState = MFS_GRAYED;
    ASSERT_TRUE(SetMenuItemInfo(menu, 77, FALSE, &change));
    EXPECT_EQ(GetMenuState(menu, 77, MF_BYCOMMAND) & ~UINT(MFT_RADIOCHECK), UINT(MFS_GRAYED));
    EXPECT_EQ(text(menu, 77, MF_BYCOMMAND), "&Print\tCtrl+P");

    // A record of an unknown size is refused; so is a menu made its own submenu.
    MENUITEMINFO bad{sizeof bad - 20, MIIM_ID};
    EXPECT_FALSE(GetMenuItemInfo(menu, 0, TRUE, &bad));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    MENUITEMINFO loop{sizeof loop, MIIM_SUBMENU};
    loop.hSubMenu = menu;
    EXPECT_FALSE(SetMenuItemInfo(sub, 0, TRUE, &loop));
    EXPECT_FALSE(AppendMenu(sub, MF_POPUP, UINT_PTR(menu), "loop"));
    DestroyMenu(menu);
}

TEST(Menus, DestroyingAMenuDestroysItsSubmenus)
{
    HMENU bar, file, recent, edit;
    {
        Bar m;
        bar = m.bar;
        file = m.file;
        recent = m.recent;
        edit = m.edit;
        // RemoveMenu takes a popup out without destroying it.
        ASSERT_TRUE(RemoveMenu(m.bar, 1, MF_BYPOSITION));
        EXPECT_TRUE(IsMenu(edit));
    }
    for (HMENU gone : {bar, file, recent}) {
        EXPECT_FALSE(IsMenu(gone));
        EXPECT_EQ(GetMenuItemCount(gone), -1);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_MENU_HANDLE));
        EXPECT_FALSE(AppendMenu(gone, MF_STRING, 1, "x"));
    }
    EXPECT_TRUE(IsMenu(edit));
    EXPECT_TRUE(DestroyMenu(edit));
    EXPECT_FALSE(DestroyMenu(edit));

    // DeleteMenu destroys the submenu of the item it deletes; ModifyMenu too.
    HMENU top = CreateMenu(), sub = CreatePopupMenu(), other = CreatePopupMenu();
    AppendMenu(top, MF_POPUP, UINT_PTR(sub), "a");
    AppendMenu(top, MF_POPUP, UINT_PTR(other), "b");
    ModifyMenu(top, 0, MF_BYPOSITION | MF_STRING, 5, "plain");
    EXPECT_FALSE(IsMenu(sub));
    DeleteMenu(top, 1, MF_BYPOSITION);
    EXPECT_FALSE(IsMenu(other));
    DestroyMenu(top);
}

TEST(Menus, MenuInfo)
{
    HMENU menu = CreatePopupMenu(), sub = CreatePopupMenu();
    AppendMenu(menu, MF_POPUP, UINT_PTR(sub), "sub");
    MENUINFO set{sizeof set, MIM_STYLE | MIM_MAXHEIGHT | MIM_MENUDATA | MIM_APPLYTOSUBMENUS};
    set.dwStyle = MNS_NOCHECK;
    set.cyMax = 300;
    set.dwMenuData = 9;
    ASSERT_TRUE(SetMenuInfo(menu, &set));
    MENUINFO get{sizeof get, MIM_STYLE | MIM_MAXHEIGHT | MIM_MENUDATA};
    ASSERT_TRUE(GetMenuInfo(sub, &get));
    EXPECT_EQ(get.dwStyle, DWORD(MNS_NOCHECK));
    EXPECT_EQ(get.cyMax, 300u);
    EXPECT_EQ(get.dwMenuData, 0u);  // the data stays the menu's own
    ASSERT_TRUE(GetMenuInfo(menu, &get));
    EXPECT_EQ(get.dwMenuData, 9u);
    DestroyMenu(menu);
}

TEST(Menus, LoadedFromCompiledTemplates)
{
    HMENU frame = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_FRAME));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(outline(frame),
              "&File>[&New\tCtrl+N:1001 &Open...\tCtrl+O:1002 &Save\tCtrl+S:1003 - E&xit:1004] "
              "&Edit>[&Undo\tCtrl+Z:1010 - Cu&t\tCtrl+X:1011 &Copy\tCtrl+C:1012 &Paste\tCtrl+V:1013] "
              "&View>[&Toolbar:1020 &Status Bar:1021 &Icons>[&Small:1022 &Large:1023]] &Help:1030");
    EXPECT_EQ(GetMenuState(frame, ID_FILE_SAVE, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(frame, ID_VIEW_TOOLBAR, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(frame, ID_VIEW_LARGE, MF_BYCOMMAND), UINT(MF_MENUBARBREAK));
    EXPECT_EQ(GetMenuState(frame, ID_HELP_ABOUT, MF_BYCOMMAND), UINT(MF_HELP));
    DestroyMenu(frame);

    HMENU context = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_CONTEXT));
    ASSERT_NE(context, nullptr);
    HMENU popup = GetSubMenu(context, 0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(outline(popup), "&Copy:1012 - &Paste:1013");
    EXPECT_EQ(GetMenuDefaultItem(popup, FALSE, 0), UINT(ID_EDIT_COPY));
    MENUITEMINFO paste{sizeof paste, MIIM_FTYPE | MIIM_STATE};
    ASSERT_TRUE(GetMenuItemInfo(popup, ID_EDIT_PASTE, FALSE, &paste));
    EXPECT_EQ(paste.fType, UINT(MFT_RADIOCHECK));
    EXPECT_EQ(paste.fState, UINT(MFS_CHECKED | MFS_GRAYED));
    MENUINFO info{sizeof info, MIM_HELPID};
    ASSERT_TRUE(GetMenuInfo(popup, &info));
    EXPECT_EQ(info.dwContextHelpID, 0x4000u);
    DestroyMenu(context);

    EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(999)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST(Menus, LoadedFromTemplatesInMemory)
{
    // A MENU template as a program builds it: header, then the items.
    const WORD bytes[] = {
        0, 0,                                        // version, offset
        MF_POPUP | MF_END, 'G', 'o', 0,              // the only popup
        MF_CHECKED, 7, 'S', 't', 'e', 'p', 0,
        MF_END | MF_GRAYED, 8, 'S', 't', 'o', 'p', 0,
    };
    HMENU menu = LoadMenuIndirect(bytes);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(outline(menu), "Go>[Step:7 Stop:8]");
    EXPECT_EQ(GetMenuState(menu, 7, MF_BYCOMMAND), UINT(MF_CHECKED));
    DestroyMenu(menu);

    // A damaged resource fails and leaves no menu behind; an unknown
    // version is refused.
    const WORD badVersion[] = {3, 0, MF_END, 1, 'x', 0};
    EXPECT_EQ(LoadMenuIndirect(badVersion), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_DATA));
    EXPECT_EQ(LoadMenuIndirect(nullptr), nullptr);
}
