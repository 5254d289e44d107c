// The common controls: the tree view, the list view, the header and the
// tool tip (one header each, included here), and the start-up call programs
// make before they create them. Every class is registered when the window
// system loads, so InitCommonControls only answers success.
#pragma once

#include "base/Types.h"

#include "win/Header.h"
#include "win/ListView.h"
#include "win/ToolTip.h"
#include "win/TreeView.h"

// The families InitCommonControlsEx names.
#define ICC_LISTVIEW_CLASSES 0x00000001  // list view, header
#define ICC_TREEVIEW_CLASSES 0x00000002  // tree view, tool tips
#define ICC_BAR_CLASSES 0x00000004       // toolbar, status bar, track bar, tool tips
#define ICC_TAB_CLASSES 0x00000008       // tab control, tool tips
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100      // month calendar, date-time picker
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400      // rebar
#define ICC_INTERNET_CLASSES 0x00000800
#define ICC_PAGESCROLLER_CLASS 0x00001000
#define ICC_NATIVEFNTCTL_CLASS 0x00002000
#define ICC_STANDARD_CLASSES 0x00004000
#define ICC_LINK_CLASS 0x00008000

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;  // sizeof(INITCOMMONCONTROLSEX)
    DWORD dwICC;   // ICC_* flags
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;

// Nothing to do: the classes exist from the start.
void InitCommonControls();
// TRUE for a record of the right size; FALSE for none or a wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
