// The tab control (class WC_TABCONTROL, "SysTabControl32"): a row or rows of
// tabs (or buttons) over a display area, one of them selected, as property
// sheets and tabbed panes use it. The control only shows the tabs: the
// program shows what belongs to the selected one inside the display area
// (TCM_ADJUSTRECT).
//
// Notifications go to the parent as WM_NOTIFY (win/Notify.h):
//   TCN_SELCHANGING   before the selection moves (by mouse or keyboard);
//                     answering TRUE keeps the old one
//   TCN_SELCHANGE     after it moved (TCM_GETCURSEL is the new one)
//   TCN_KEYDOWN       a key went down while the control has the focus
//                     (NMTCKEYDOWN), before the control acts on it
//   NM_CLICK          the left button went up over the control
//   NM_RCLICK         the right button went up over it
// TCM_SETCURSEL changes the selection without notifications.
//
// Keyboard: Left/Up and Right/Down move to the neighbour tab, Home and End
// to the first and last, Ctrl+Tab and Ctrl+Page Down to the next tab
// (wrapping), Ctrl+Shift+Tab and Ctrl+Page Up to the previous one. With
// TCS_BUTTONS the arrows move the focus only and Space or Enter selects the
// focused button. In a dialog the control asks for Ctrl+Tab through
// WM_GETDLGCODE, so the dialog manager leaves it to the control.
//
// Layout: tabs are as wide as their text (and icon) plus the padding
// (TCM_SETPADDING, 6 by 3 pixels at first), or all as wide as
// TCM_SETITEMSIZE says with TCS_FIXEDWIDTH. TCS_MULTILINE wraps them into
// rows, stretched to the full width unless TCS_RAGGEDRIGHT; the row of the
// selected tab is always the one next to the display area. A single row that
// does not fit gets two scroll arrows at its right end.
#pragma once

#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define WC_TABCONTROLA "SysTabControl32"
#define WC_TABCONTROL WC_TABCONTROLA

// -- styles -----------------------------------------------------------------------
#define TCS_SCROLLOPPOSITE 0x0001
#define TCS_BOTTOM 0x0002
#define TCS_RIGHT 0x0002
#define TCS_MULTISELECT 0x0004     // with TCS_BUTTONS: Ctrl+click presses more buttons
#define TCS_FLATBUTTONS 0x0008     // with TCS_BUTTONS: flat until pressed
#define TCS_FORCEICONLEFT 0x0010   // with TCS_FIXEDWIDTH: the icon at the left edge
#define TCS_FORCELABELLEFT 0x0020  // with TCS_FIXEDWIDTH: the text at the left too
#define TCS_HOTTRACK 0x0040
#define TCS_VERTICAL 0x0080
#define TCS_TABS 0x0000
#define TCS_BUTTONS 0x0100
#define TCS_SINGLELINE 0x0000
#define TCS_MULTILINE 0x0200
#define TCS_RIGHTJUSTIFY 0x0000
#define TCS_FIXEDWIDTH 0x0400
#define TCS_RAGGEDRIGHT 0x0800
#define TCS_FOCUSONBUTTONDOWN 0x1000
#define TCS_OWNERDRAWFIXED 0x2000  // the parent draws each tab (WM_DRAWITEM, ODT_TAB)
#define TCS_TOOLTIPS 0x4000
#define TCS_FOCUSNEVER 0x8000      // a click never takes the focus

#define TCS_EX_FLATSEPARATORS 0x00000001
#define TCS_EX_REGISTERDROP 0x00000002

// WM_DRAWITEM's CtlType for the tabs of TCS_OWNERDRAWFIXED.
#ifndef ODT_TAB
#define ODT_TAB 101
#endif

// -- items ------------------------------------------------------------------------
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

struct TCITEMHEADERA {
    UINT mask;
    UINT lpReserved1;
    UINT lpReserved2;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
};
typedef TCITEMHEADERA TCITEMHEADER;

// With TCM_SETITEMEXTRA the item carries that many bytes of the program's
// own from lParam on (the program's record then starts with TCITEMHEADER
// and its data): TCIF_PARAM copies all of them.
struct TCITEMA {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;  // TCM_GETITEM copies at most cchTextMax - 1 bytes into it
    int cchTextMax;
    int iImage;     // -1: none
    LPARAM lParam;
};
typedef TCITEMA TCITEM;
typedef TCITEMA* LPTCITEMA;
typedef TCITEMA* LPTCITEM;
typedef TCITEMA TC_ITEM;

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

struct TCHITTESTINFO {
    POINT pt;  // client coordinates
    UINT flags;
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;
typedef TCHITTESTINFO TC_HITTESTINFO;

// TCN_KEYDOWN's record: the key and WM_KEYDOWN's lParam.
#pragma pack(push, 1)
struct NMTCKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
#pragma pack(pop)
typedef NMTCKEYDOWN TC_KEYDOWN;

// -- messages -----------------------------------------------------------------------
#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)   // answers the previous list
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)    // wParam index (past the end: appended); answers it, -1 on failure
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)   // client coordinates, the selected tab without its enlargement
#define TCM_GETCURSEL (TCM_FIRST + 11)     // -1: none
#define TCM_SETCURSEL (TCM_FIRST + 12)     // no notifications; answers the previous one
#define TCM_HITTEST (TCM_FIRST + 13)       // lParam TCHITTESTINFO*; answers the item or -1
#define TCM_SETITEMEXTRA (TCM_FIRST + 14)  // only while there are no items
#define TCM_ADJUSTRECT (TCM_FIRST + 40)    // wParam FALSE: window to display area; TRUE: back
#define TCM_SETITEMSIZE (TCM_FIRST + 41)   // lParam MAKELPARAM(cx, cy); answers the old size
#define TCM_REMOVEIMAGE (TCM_FIRST + 42)
#define TCM_SETPADDING (TCM_FIRST + 43)    // lParam MAKELPARAM(cx, cy)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_SETTOOLTIPS (TCM_FIRST + 46)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)   // tabs: selects it too, with the notifications
#define TCM_SETMINTABWIDTH (TCM_FIRST + 49)
#define TCM_DESELECTALL (TCM_FIRST + 50)   // wParam TRUE: all but the selected one
#define TCM_HIGHLIGHTITEM (TCM_FIRST + 51) // lParam LOWORD: on or off
#define TCM_SETEXTENDEDSTYLE (TCM_FIRST + 52)
#define TCM_GETEXTENDEDSTYLE (TCM_FIRST + 53)
#define TCM_GETITEM TCM_GETITEMA
#define TCM_SETITEM TCM_SETITEMA
#define TCM_INSERTITEM TCM_INSERTITEMA

// -- notifications ------------------------------------------------------------------
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
#define TCN_GETOBJECT (TCN_FIRST - 3)
#define TCN_FOCUSCHANGE (TCN_FIRST - 4)

// -- the message helpers ------------------------------------------------------------
// Functions rather than macros, so that a helper used as a statement leaves
// no unused value behind.
inline HIMAGELIST TabCtrl_GetImageList(HWND hwnd)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, TCM_GETIMAGELIST, 0, 0));
}
inline HIMAGELIST TabCtrl_SetImageList(HWND hwnd, HIMAGELIST himl)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(himl)));
}
inline int TabCtrl_GetItemCount(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0)); }
inline BOOL TabCtrl_GetItem(HWND hwnd, int iItem, TCITEM* pitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TCM_GETITEM, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(pitem)));
}
inline BOOL TabCtrl_SetItem(HWND hwnd, int iItem, const TCITEM* pitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TCM_SETITEM, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(pitem)));
}
inline int TabCtrl_InsertItem(HWND hwnd, int iItem, const TCITEM* pitem)
{
    return static_cast<int>(SendMessage(hwnd, TCM_INSERTITEM, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(pitem)));
}
inline BOOL TabCtrl_DeleteItem(HWND hwnd, int i)
{
    return static_cast<BOOL>(SendMessage(hwnd, TCM_DELETEITEM, static_cast<WPARAM>(i), 0));
}
inline BOOL TabCtrl_DeleteAllItems(HWND hwnd) { return static_cast<BOOL>(SendMessage(hwnd, TCM_DELETEALLITEMS, 0, 0)); }
inline BOOL TabCtrl_GetItemRect(HWND hwnd, int i, RECT* prc)
{
    return static_cast<BOOL>(SendMessage(hwnd, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(prc)));
}
inline int TabCtrl_GetCurSel(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, TCM_GETCURSEL, 0, 0)); }
inline int TabCtrl_SetCurSel(HWND hwnd, int i)
{
    return static_cast<int>(SendMessage(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(i), 0));
}
inline int TabCtrl_HitTest(HWND hwnd, TCHITTESTINFO* pinfo)
{
    return static_cast<int>(SendMessage(hwnd, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pinfo)));
}
inline BOOL TabCtrl_SetItemExtra(HWND hwnd, int cb)
{
    return static_cast<BOOL>(SendMessage(hwnd, TCM_SETITEMEXTRA, static_cast<WPARAM>(cb), 0));
}
inline void TabCtrl_AdjustRect(HWND hwnd, BOOL bLarger, RECT* prc)
{
    SendMessage(hwnd, TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(prc));
}
inline DWORD TabCtrl_SetItemSize(HWND hwnd, int x, int y)
{
    return static_cast<DWORD>(SendMessage(hwnd, TCM_SETITEMSIZE, 0, MAKELPARAM(x, y)));
}
inline void TabCtrl_RemoveImage(HWND hwnd, int i) { SendMessage(hwnd, TCM_REMOVEIMAGE, static_cast<WPARAM>(i), 0); }
inline void TabCtrl_SetPadding(HWND hwnd, int cx, int cy) { SendMessage(hwnd, TCM_SETPADDING, 0, MAKELPARAM(cx, cy)); }
inline int TabCtrl_GetRowCount(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, TCM_GETROWCOUNT, 0, 0)); }
inline HWND TabCtrl_GetToolTips(HWND hwnd) { return reinterpret_cast<HWND>(SendMessage(hwnd, TCM_GETTOOLTIPS, 0, 0)); }
inline void TabCtrl_SetToolTips(HWND hwnd, HWND hwndTT)
{
    SendMessage(hwnd, TCM_SETTOOLTIPS, reinterpret_cast<WPARAM>(hwndTT), 0);
}
inline int TabCtrl_GetCurFocus(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, TCM_GETCURFOCUS, 0, 0)); }
inline void TabCtrl_SetCurFocus(HWND hwnd, int i) { SendMessage(hwnd, TCM_SETCURFOCUS, static_cast<WPARAM>(i), 0); }
inline int TabCtrl_SetMinTabWidth(HWND hwnd, int x)
{
    return static_cast<int>(SendMessage(hwnd, TCM_SETMINTABWIDTH, 0, static_cast<LPARAM>(x)));
}
inline void TabCtrl_DeselectAll(HWND hwnd, BOOL fExcludeFocus)
{
    SendMessage(hwnd, TCM_DESELECTALL, static_cast<WPARAM>(fExcludeFocus), 0);
}
inline BOOL TabCtrl_HighlightItem(HWND hwnd, int i, BOOL fHighlight)
{
    return static_cast<BOOL>(
        SendMessage(hwnd, TCM_HIGHLIGHTITEM, static_cast<WPARAM>(i), MAKELPARAM(fHighlight ? 1 : 0, 0)));
}
inline DWORD TabCtrl_SetExtendedStyle(HWND hwnd, DWORD dw)
{
    return static_cast<DWORD>(SendMessage(hwnd, TCM_SETEXTENDEDSTYLE, 0, static_cast<LPARAM>(dw)));
}
inline DWORD TabCtrl_GetExtendedStyle(HWND hwnd)
{
    return static_cast<DWORD>(SendMessage(hwnd, TCM_GETEXTENDEDSTYLE, 0, 0));
}
