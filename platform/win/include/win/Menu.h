// Menus: HMENU objects, their items, menu templates, the menu bar of a
// window and popup menus, as Windows documents them.
//
// A menu is a list of items; an item is a command (with an id), a separator,
// or a popup that opens another menu. Items are found by position or by
// command (MF_BYCOMMAND, which also searches the submenus, depth first).
// Texts are UTF-8; "&" marks the mnemonic, "&&" is an ampersand and a tab
// starts the right-aligned accelerator text.
//
// Handles are checked: a destroyed or foreign HMENU fails with
// ERROR_INVALID_MENU_HANDLE, never touches memory. A menu is destroyed with
// its submenus (DestroyMenu), or with the window whose menu bar it is.
#pragma once

#include "base/Types.h"
#include "win/OwnerDraw.h"

// -- flags of the item calls -------------------------------------------------
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L
#define MF_END 0x00000080L  // menu templates: the last item of a level

// -- item types and states (MENUITEMINFO) ------------------------------------
#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY

#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

// Bitmaps an item may show instead of its own (hbmpItem).
#define HBMMENU_CALLBACK ((HBITMAP)(LONG_PTR)-1)
#define HBMMENU_SYSTEM ((HBITMAP)1)
#define HBMMENU_MBAR_RESTORE ((HBITMAP)2)
#define HBMMENU_MBAR_MINIMIZE ((HBITMAP)3)
#define HBMMENU_MBAR_CLOSE ((HBITMAP)5)
#define HBMMENU_MBAR_CLOSE_D ((HBITMAP)6)
#define HBMMENU_MBAR_MINIMIZE_D ((HBITMAP)7)
#define HBMMENU_POPUP_CLOSE ((HBITMAP)8)
#define HBMMENU_POPUP_RESTORE ((HBITMAP)9)
#define HBMMENU_POPUP_MAXIMIZE ((HBITMAP)10)
#define HBMMENU_POPUP_MINIMIZE ((HBITMAP)11)

struct MENUITEMINFOA {
    UINT cbSize;
    UINT fMask;
    UINT fType;
    UINT fState;
    UINT wID;
    HMENU hSubMenu;
    HBITMAP hbmpChecked;
    HBITMAP hbmpUnchecked;
    ULONG_PTR dwItemData;
    LPSTR dwTypeData;  // the text (MFT_STRING), or the HBITMAP (MFT_BITMAP) with MIIM_TYPE
    UINT cch;          // GetMenuItemInfo: the buffer's size in, the text's length out
    HBITMAP hbmpItem;
};
typedef MENUITEMINFOA MENUITEMINFO;
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef MENUITEMINFOA* LPMENUITEMINFO;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFO;

// -- menu information ------------------------------------------------------------
#define MIM_MAXHEIGHT 0x00000001
#define MIM_BACKGROUND 0x00000002
#define MIM_HELPID 0x00000004
#define MIM_MENUDATA 0x00000008
#define MIM_STYLE 0x00000010
#define MIM_APPLYTOSUBMENUS 0x80000000

#define MNS_NOCHECK 0x80000000
#define MNS_MODELESS 0x40000000
#define MNS_DRAGDROP 0x20000000
#define MNS_AUTODISMISS 0x10000000
#define MNS_NOTIFYBYPOS 0x08000000
#define MNS_CHECKORBMP 0x04000000

struct MENUINFO {
    DWORD cbSize;
    DWORD fMask;
    DWORD dwStyle;
    UINT cyMax;
    HBRUSH hbrBack;
    DWORD dwContextHelpID;
    ULONG_PTR dwMenuData;
};
typedef MENUINFO* LPMENUINFO;
typedef const MENUINFO* LPCMENUINFO;

// -- templates -----------------------------------------------------------------
// A MENU template: this header (version 0, offset 0), then the items: WORD
// flags (MF_POPUP, MF_END on the last item of each level, the state flags),
// WORD id (not for popups), a UTF-16 text with its terminator; a popup's items
// follow it. A MENUEX template: MENUEX_TEMPLATE_HEADER (version 1, offset 4),
// then DWORD-aligned MENUEX_TEMPLATE_ITEMs; bResInfo 0x80 marks the last item,
// 0x01 a popup, whose DWORD help id follows its aligned text.
struct MENUITEMTEMPLATEHEADER {
    WORD versionNumber;
    WORD offset;
};
struct MENUITEMTEMPLATE {
    WORD mtOption;
    WORD mtID;
    WCHAR mtString[1];
};
typedef void MENUTEMPLATE;
typedef MENUTEMPLATE* LPMENUTEMPLATE;
typedef const MENUTEMPLATE* LPCMENUTEMPLATE;

// -- menus -------------------------------------------------------------------------
HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and every submenu in it.
BOOL DestroyMenu(HMENU hMenu);
BOOL IsMenu(HMENU hMenu);
// From the RT_MENU resource of the module (or of the resource module).
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpMenuName);
// From a MENU or MENUEX template in memory.
HMENU LoadMenuIndirect(const MENUTEMPLATE* lpMenuTemplate);
BOOL GetMenuInfo(HMENU hMenu, LPMENUINFO lpmi);
BOOL SetMenuInfo(HMENU hMenu, LPCMENUINFO lpmi);

// -- items -------------------------------------------------------------------------
// lpNewItem is the text (MF_STRING), the HBITMAP (MF_BITMAP) or the item data
// (MF_OWNERDRAW); with MF_POPUP, uIDNewItem is the submenu's HMENU.
BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
// DeleteMenu destroys a popup item's submenu; RemoveMenu keeps it.
BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
BOOL InsertMenuItem(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFO lpmi);
BOOL GetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFO lpmii);
BOOL SetMenuItemInfo(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFO lpmii);

HMENU GetSubMenu(HMENU hMenu, int nPos);
int GetMenuItemCount(HMENU hMenu);
// The command id at the position; -1 (0xFFFFFFFF) for a popup or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// Copies at most cchMax-1 bytes; answers the length copied (or, without a
// buffer, the text's length).
int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// The MF_ flags of the item (for a popup, the item count in the high byte);
// -1 when there is no such item.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Answer the previous state (MF_CHECKED, MF_ENABLED/GRAYED/DISABLED), or -1.
DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
// Checks one item of the range with a radio bullet, unchecks the others.
BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite);
#define GMDI_USEDISABLED 0x0001L
#define GMDI_GOINTOPOPUPS 0x0002L
// -1 when the menu has no default item.
UINT GetMenuDefaultItem(HMENU hMenu, UINT fByPos, UINT gmdiFlags);
// uItem -1: no default item.
BOOL SetMenuDefaultItem(HMENU hMenu, UINT uItem, UINT fByPos);
BOOL SetMenuItemBitmaps(HMENU hMenu, UINT uPosition, UINT uFlags, HBITMAP hBitmapUnchecked, HBITMAP hBitmapChecked);
// Width in the low word, height in the high word (SM_CXMENUCHECK...).
LONG GetMenuCheckMarkDimensions();

// -- windows and menus --------------------------------------------------------------
// The menu bar of a top-level window; SetMenu draws it and resizes the client
// area; the window owns the menu from then on (it is destroyed with it).
HMENU GetMenu(HWND hWnd);
BOOL SetMenu(HWND hWnd, HMENU hMenu);
BOOL DrawMenuBar(HWND hWnd);
// bRevert FALSE: the window's own copy of the standard system menu (made on
// first use); TRUE: drops that copy and answers null.
HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// The item's rectangle in screen coordinates, in the menu bar of hWnd or in
// the popup menu on screen; FALSE when the menu is not shown.
BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem);
// The position of the item under a screen point, -1 when none.
int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen);

// -- popup menus --------------------------------------------------------------------
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L
#define TPM_HORPOSANIMATION 0x0400L
#define TPM_HORNEGANIMATION 0x0800L
#define TPM_VERPOSANIMATION 0x1000L
#define TPM_VERNEGANIMATION 0x2000L
#define TPM_NOANIMATION 0x4000L
#define TPM_LAYOUTRTL 0x8000L
#define TPM_WORKAREA 0x10000L

struct TPMPARAMS {
    UINT cbSize;
    RECT rcExclude;  // screen rectangle the menu must not cover
};
typedef TPMPARAMS* LPTPMPARAMS;

// WM_MENUCHAR answers, in the high word.
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2
#define MNC_SELECT 3

// Runs the menu until an item is chosen or the menu is cancelled. The owner
// gets WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT,
// WM_MENUCHAR, WM_UNINITMENUPOPUP, WM_EXITMENULOOP and, for the chosen item,
// WM_COMMAND (posted; WM_SYSCOMMAND for the system menu). TPM_RETURNCMD
// answers the chosen id instead (0: none); TPM_NONOTIFY sends none of the
// messages (owner-drawn items are still measured and drawn). Otherwise the
// answer is TRUE when the menu could be shown, chosen or not; FALSE for a
// bad menu or window, or while another menu loop runs (without
// TPM_RECURSE). The menu stays on the work area of the monitor at (x, y):
// it goes to the other side of the point when it does not fit.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm);
// Ends the menu loop of the thread, if one runs.
BOOL EndMenu();

#ifndef ERROR_INVALID_MENU_HANDLE
#define ERROR_INVALID_MENU_HANDLE 1401L
#endif
#ifndef ERROR_MENU_ITEM_NOT_FOUND
#define ERROR_MENU_ITEM_NOT_FOUND 1456L
#endif
#ifndef ERROR_POPUP_ALREADY_ACTIVE
#define ERROR_POPUP_ALREADY_ACTIVE 1446L
#endif
