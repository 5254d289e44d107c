// The header control (class WC_HEADER, "SysHeader32"): a row of column
// titles above a list, each with a width, a text or image, an alignment and
// a sort arrow; the report view of the list view keeps one as its child.
//
// The user drags a divider (the right edge of an item; the cursor turns to
// IDC_SIZEWE over it) to change the width, and clicks an item with
// HDS_BUTTONS to sort. Notifications go to the parent as WM_NOTIFY
// (NMHEADER: iItem, iButton 0 left 1 right, pitem):
//   HDN_BEGINTRACK     the divider drag begins; TRUE refuses it
//   HDN_TRACK          every move of the drag (pitem->cxy the new width)
//   HDN_ITEMCHANGING   before a width (or any HDM_SETITEM change) is taken;
//                      TRUE refuses
//   HDN_ITEMCHANGED    after it was taken
//   HDN_ENDTRACK       the drag ended
//   HDN_ITEMCLICK      the button went up over the item it went down on
//   HDN_ITEMDBLCLICK, HDN_DIVIDERDBLCLICK  double clicks on an item or a divider
//   HDN_BEGINDRAG      with HDS_DRAGDROP, a title dragged sideways: TRUE refuses
//   HDN_ENDDRAG        dropped (pitem->iOrder the new place): TRUE keeps the
//                      order, else the item moves there (HDN_ITEMCHANGING and
//                      HDN_ITEMCHANGED with HDI_ORDER)
//   NM_RCLICK          the right button went up
// The width follows the mouse while it moves (the list below lays itself
// out at each HDN_ITEMCHANGED).
#pragma once

#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"
#include "win/Window.h"

#define WC_HEADERA "SysHeader32"
#define WC_HEADER WC_HEADERA

// -- styles ---------------------------------------------------------------------------
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002   // items are buttons that click
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080
#define HDS_FILTERBAR 0x0100
#define HDS_FLAT 0x0200

// -- items ----------------------------------------------------------------------------
#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

struct HDITEMA {
    UINT mask;
    int cxy;         // the width
    LPSTR pszText;   // HDM_GETITEM copies at most cchTextMax - 1 bytes into it
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;      // the place from the left
    UINT type;
    void* pvFilter;
};
typedef HDITEMA HDITEM;
typedef HDITEMA* LPHDITEM;
typedef HDITEMA HD_ITEM;

struct HDLAYOUT {
    RECT* prc;          // in: the parent's area; out: what is left below the header
    WINDOWPOS* pwpos;   // out: where the header goes
};
typedef HDLAYOUT* LPHDLAYOUT;
typedef HDLAYOUT HD_LAYOUT;

#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

struct HDHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
};
typedef HDHITTESTINFO* LPHDHITTESTINFO;
typedef HDHITTESTINFO HD_HITTESTINFO;

struct NMHEADERA {
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEMA* pitem;
};
typedef NMHEADERA NMHEADER;
typedef NMHEADERA* LPNMHEADER;
typedef NMHEADERA HD_NOTIFY;

// -- messages -------------------------------------------------------------------------
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_INSERTITEMA (HDM_FIRST + 1)   // wParam the index (past the end: appended); answers it, -1 on failure
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_GETITEMA (HDM_FIRST + 3)
#define HDM_SETITEMA (HDM_FIRST + 4)      // HDN_ITEMCHANGING may refuse it
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)       // answers the item, -1 for none
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17) // wParam the count, lParam int*
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

// -- notifications --------------------------------------------------------------------
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_GETDISPINFOA (HDN_FIRST - 9)
#define HDN_BEGINDRAG (HDN_FIRST - 10)
#define HDN_ENDDRAG (HDN_FIRST - 11)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA
#define HDN_GETDISPINFO HDN_GETDISPINFOA

// -- the message helpers --------------------------------------------------------------
inline int Header_GetItemCount(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, HDM_GETITEMCOUNT, 0, 0)); }
inline int Header_InsertItem(HWND hwnd, int i, const HDITEM* phdi)
{
    return static_cast<int>(SendMessage(hwnd, HDM_INSERTITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(phdi)));
}
inline BOOL Header_DeleteItem(HWND hwnd, int i)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_DELETEITEM, static_cast<WPARAM>(i), 0));
}
inline BOOL Header_GetItem(HWND hwnd, int i, HDITEM* phdi)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(phdi)));
}
inline BOOL Header_SetItem(HWND hwnd, int i, const HDITEM* phdi)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(phdi)));
}
inline BOOL Header_Layout(HWND hwnd, HDLAYOUT* playout)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(playout)));
}
inline int Header_HitTest(HWND hwnd, HDHITTESTINFO* info)
{
    return static_cast<int>(SendMessage(hwnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}
inline BOOL Header_GetItemRect(HWND hwnd, int i, RECT* prc)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(prc)));
}
inline HIMAGELIST Header_SetImageList(HWND hwnd, HIMAGELIST himl)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(himl)));
}
inline HIMAGELIST Header_GetImageList(HWND hwnd) { return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, HDM_GETIMAGELIST, 0, 0)); }
inline int Header_OrderToIndex(HWND hwnd, int i)
{
    return static_cast<int>(SendMessage(hwnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(i), 0));
}
inline BOOL Header_GetOrderArray(HWND hwnd, int count, int* order)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
inline BOOL Header_SetOrderArray(HWND hwnd, int count, const int* order)
{
    return static_cast<BOOL>(SendMessage(hwnd, HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}
