// The menu loop: the modal loop that runs while a menu is open, for
// TrackPopupMenu, for the menu bar (opened with the mouse, with Alt or F10,
// or with a mnemonic) and for the system menu.
//
// The open menus form a chain of levels: the bar (when the loop started
// there), then one popup window per open menu, each opened from the
// selected item of the level before it. The loop takes the mouse (capture)
// and reads the keyboard itself; every other message is dispatched as
// usual. Every message retrieved goes through the WH_MSGFILTER hook with
// MSGF_MENU first.
//
// The owner window hears of it in the order Windows tells it:
//   WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP (each popup as it
//   opens: wParam the menu, lParam its position in the parent | system
//   menu flag), WM_MENUSELECT (each selection), WM_MENUCHAR (a key no
//   mnemonic takes), WM_ENTERIDLE (the loop waits), WM_UNINITMENUPOPUP
//   (each popup as it closes), WM_MENUSELECT 0xFFFF / 0 (the menu closed),
//   WM_EXITMENULOOP, and then WM_COMMAND or WM_SYSCOMMAND posted for the
//   chosen item.
#pragma once

#include "menus/MenuObject.h"

#include <memory>
#include <vector>

namespace menus {

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;  // the popup window; null for the menu bar
    bool isBar = false;
    int selected = -1;
    int openedFrom = -1;    // the item of the level before that opened this one
    SIZE size{};            // the popup window's size
    POINT origin{};         // screen point of the layout's (0,0): the popup's client, or the bar window's
};

struct TrackRequest {
    HWND owner = nullptr;
    HMENU menu = nullptr;     // the popup, or the bar
    UINT flags = 0;           // TPM_*
    POINT at{};               // TrackPopupMenu's point
    RECT exclude{};           // TPMPARAMS
    bool hasExclude = false;
    bool bar = false;         // start in the menu bar of `owner`
    int barItem = -1;         // the bar item to select
    bool openBarItem = false; // and open its popup
    bool keyboard = false;    // started from the keyboard: mnemonics shown, first item selected
    bool systemMenu = false;  // `menu` is the owner's system menu
    bool popupCall = false;   // TrackPopupMenu (WM_ENTERMENULOOP and WM_EXITMENULOOP say so)
};

// Runs a menu loop; answers the command chosen (0: none). A loop already
// running fails unless TPM_RECURSE is asked for.
UINT Track(const TrackRequest& request, bool* failed = nullptr);

// Ends the thread's menu loop at its next message.
bool EndActiveMenu();

// The levels of the running loop, for painting and GetMenuItemRect; null
// when no loop runs.
const std::vector<std::unique_ptr<Level>>* ActiveLevels();

// The state a window's menu bar is drawn in (the item selected by the loop).
int ActiveBarSelection(HWND owner, bool* popupOpen, bool* keyboardCues);

// The bar's rectangle in window coordinates; empty without a bar.
RECT BarRect(HWND owner);

// The system menu of a window, as it shows: items enabled as the window's
// state allows.
void updateSystemMenu(HWND hwnd, HMENU menu);

} // namespace menus
