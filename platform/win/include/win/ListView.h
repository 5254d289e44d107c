// The list view (class WC_LISTVIEW, "SysListView32"): items with a label,
// sub-item texts, images, a state and a word of the program's own, shown in
// one of four views (LVS_ICON large icons on a grid, LVS_SMALLICON small
// icons in rows, LVS_LIST small icons in columns, LVS_REPORT one row per
// item with columns under a header control). No item is a window.
//
// Selection: a click selects the item alone, Ctrl+click toggles it, Shift+
// click selects the range from the selection mark; a press outside the items
// drags a rubber band that selects what it touches (not with LVS_SINGLESEL).
// Keys move the focus (Shift extends, Ctrl moves the focus alone and Space
// toggles), Home/End and Page Up/Down jump, F2 edits the label
// (LVS_EDITLABELS), Enter is NM_RETURN, typed characters find the next item
// whose label starts with them.
//
// Notifications go to the parent as WM_NOTIFY (win/Notify.h), sent while the
// control acts:
//   LVN_ITEMCHANGING  before an item's state (or text, image, lParam through
//                     LVM_SETITEM) changes (NMLISTVIEW: uChanged LVIF_STATE,
//                     uOldState, uNewState); TRUE refuses
//   LVN_ITEMCHANGED   after it changed
//   LVN_INSERTITEM, LVN_DELETEITEM (each item deleted), LVN_DELETEALLITEMS
//                     (before LVM_DELETEALLITEMS; TRUE: no LVN_DELETEITEMs)
//   LVN_COLUMNCLICK   a click on a column title (not with LVS_NOSORTHEADER)
//   LVN_GETDISPINFO   the texts of LPSTR_TEXTCALLBACK items and sub-items,
//                     the images of I_IMAGECALLBACK ones and the states of
//                     the callback mask; LVIF_DI_SETITEM keeps the answer
//   LVN_BEGINDRAG / LVN_BEGINRDRAG  a selected item dragged further than
//                     SM_CXDRAG; the parent runs the drag
//   LVN_BEGINLABELEDIT (LVM_GETEDITCONTROL already answers the edit, which
//                     the parent may subclass; TRUE refuses) and
//                     LVN_ENDLABELEDIT (pszText null when cancelled; TRUE
//                     takes the text)
//   LVN_KEYDOWN       every key that goes down, before the control acts
//   NM_CLICK, NM_DBLCLK, NM_RCLICK (NMITEMACTIVATE), NM_RETURN, NM_SETFOCUS,
//   NM_KILLFOCUS. The header's notifications reach the parent too.
#pragma once

#include "base/Types.h"
#include "win/Header.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define WC_LISTVIEWA "SysListView32"
#define WC_LISTVIEW WC_LISTVIEWA

// -- styles ---------------------------------------------------------------------------
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040  // the control does not destroy its image lists
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNTOP 0x0000
#define LVS_ALIGNLEFT 0x0800
#define LVS_ALIGNMASK 0x0C00
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004  // state image 1 unchecked, 2 checked; a click on it toggles
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// -- items ----------------------------------------------------------------------------
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_ACTIVATING 0x0020
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
#ifndef INDEXTOSTATEIMAGEMASK
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)
#endif

#ifndef LPSTR_TEXTCALLBACK
#define LPSTR_TEXTCALLBACK ((LPSTR)-1L)
#endif
#ifndef I_IMAGECALLBACK
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#endif

struct LVITEMA {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;   // LVM_GETITEM copies at most cchTextMax - 1 bytes into it
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
    int iGroupId;
    UINT cColumns;
    UINT* puColumns;
};
typedef LVITEMA LVITEM;
typedef LVITEMA* LPLVITEM;
typedef LVITEMA LV_ITEM;

// -- columns --------------------------------------------------------------------------
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVCFMT_COL_HAS_IMAGES 0x8000

struct LVCOLUMNA {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
typedef LVCOLUMNA LVCOLUMN;
typedef LVCOLUMNA* LPLVCOLUMN;
typedef LVCOLUMNA LV_COLUMN;

// LVM_SETCOLUMNWIDTH's widths that measure.
#define LVSCW_AUTOSIZE (-1)            // the widest text of the column
#define LVSCW_AUTOSIZE_USEHEADER (-2)  // the title too; the last column fills the width

// -- finding --------------------------------------------------------------------------
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

struct LVFINDINFOA {
    UINT flags;
    LPCSTR psz;
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};
typedef LVFINDINFOA LVFINDINFO;
typedef LVFINDINFOA LV_FINDINFO;

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

struct LVHITTESTINFO {
    POINT pt;  // client coordinates
    UINT flags;
    int iItem;
    int iSubItem;  // LVM_SUBITEMHITTEST
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;
typedef LVHITTESTINFO LV_HITTESTINFO;

// LVM_GETITEMRECT's parts (in RECT::left).
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVA_DEFAULT 0x0000
#define LVA_ALIGNLEFT 0x0001
#define LVA_ALIGNTOP 0x0002
#define LVA_SNAPTOGRID 0x0005

// Answers <0, 0 or >0 for the items' lParams in the order wanted.
typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

// -- notification records -------------------------------------------------------------
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

// NM_CLICK, NM_DBLCLK and NM_RCLICK of a list view.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;
#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

struct NMLVDISPINFOA {
    NMHDR hdr;
    LVITEMA item;
};
typedef NMLVDISPINFOA NMLVDISPINFO;
typedef NMLVDISPINFOA LV_DISPINFO;

#pragma pack(push, 1)
struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
#pragma pack(pop)
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;
typedef NMLVKEYDOWN LV_KEYDOWN;

// -- messages -------------------------------------------------------------------------
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)        // wParam LVSIL_*; answers the previous list
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)         // answers the index, -1 on failure
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)        // wParam the start (-1: from the first), lParam LVNI_*
#define LVM_FINDITEMA (LVM_FIRST + 13)          // wParam the start (-1: from the first)
#define LVM_GETITEMRECT (LVM_FIRST + 14)        // lParam RECT* with left = LVIR_*
#define LVM_SETITEMPOSITION (LVM_FIRST + 15)
#define LVM_GETITEMPOSITION (LVM_FIRST + 16)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)      // lParam TRUE: partly visible is enough
#define LVM_SCROLL (LVM_FIRST + 20)             // wParam dx, lParam dy in pixels (report: whole rows)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_EDITLABELA (LVM_FIRST + 23)         // answers the edit, null when refused
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)     // lParam a width or LVSCW_AUTOSIZE(_USEHEADER)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_CREATEDRAGIMAGE (LVM_FIRST + 33)    // a new image list the caller destroys
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)       // wParam the item (-1: all), lParam LVITEM*
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)       // answers the length copied
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)          // wParam lParamSort, lParam PFNLVCOMPARE
#define LVM_SETITEMPOSITION32 (LVM_FIRST + 49)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_GETITEMSPACING (LVM_FIRST + 51)
#define LVM_GETISEARCHSTRINGA (LVM_FIRST + 52)
#define LVM_SETICONSPACING (LVM_FIRST + 53)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)  // wParam the mask (0: all), lParam the style
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)     // RECT::top the sub-item, left LVIR_*
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_SETCOLUMNORDERARRAY (LVM_FIRST + 58)
#define LVM_GETCOLUMNORDERARRAY (LVM_FIRST + 59)
#define LVM_SETHOTITEM (LVM_FIRST + 60)
#define LVM_GETHOTITEM (LVM_FIRST + 61)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_EDITLABEL LVM_EDITLABELA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA
#define LVM_GETISEARCHSTRING LVM_GETISEARCHSTRINGA

// -- notifications --------------------------------------------------------------------
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_HOTTRACK (LVN_FIRST - 21)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_SETDISPINFOA (LVN_FIRST - 51)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_MARQUEEBEGIN (LVN_FIRST - 56)
#define LVN_BEGINLABELEDIT LVN_BEGINLABELEDITA
#define LVN_ENDLABELEDIT LVN_ENDLABELEDITA
#define LVN_GETDISPINFO LVN_GETDISPINFOA
#define LVN_SETDISPINFO LVN_SETDISPINFOA

// -- the message helpers --------------------------------------------------------------
template <class R = LRESULT>
inline R ListView_Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return (R)(SendMessage(hwnd, message, wParam, lParam));
}
inline int ListView_InsertItem(HWND hwnd, const LVITEM* item)
{
    return ListView_Send<int>(hwnd, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item));
}
inline BOOL ListView_SetItem(HWND hwnd, const LVITEM* item)
{
    return ListView_Send<BOOL>(hwnd, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(item));
}
inline BOOL ListView_GetItem(HWND hwnd, LVITEM* item)
{
    return ListView_Send<BOOL>(hwnd, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(item));
}
inline BOOL ListView_DeleteItem(HWND hwnd, int i) { return ListView_Send<BOOL>(hwnd, LVM_DELETEITEM, static_cast<WPARAM>(i), 0); }
inline BOOL ListView_DeleteAllItems(HWND hwnd) { return ListView_Send<BOOL>(hwnd, LVM_DELETEALLITEMS, 0, 0); }
inline int ListView_GetItemCount(HWND hwnd) { return ListView_Send<int>(hwnd, LVM_GETITEMCOUNT, 0, 0); }
inline int ListView_GetNextItem(HWND hwnd, int i, UINT flags)
{
    return ListView_Send<int>(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(i), static_cast<LPARAM>(flags));
}
inline int ListView_FindItem(HWND hwnd, int start, const LVFINDINFO* info)
{
    return ListView_Send<int>(hwnd, LVM_FINDITEM, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(info));
}
inline BOOL ListView_GetItemRect(HWND hwnd, int i, RECT* prc, int code)
{
    prc->left = code;
    return ListView_Send<BOOL>(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(prc));
}
inline BOOL ListView_GetSubItemRect(HWND hwnd, int i, int sub, int code, RECT* prc)
{
    prc->top = sub;
    prc->left = code;
    return ListView_Send<BOOL>(hwnd, LVM_GETSUBITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(prc));
}
inline int ListView_HitTest(HWND hwnd, LVHITTESTINFO* info)
{
    return ListView_Send<int>(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info));
}
inline int ListView_SubItemHitTest(HWND hwnd, LVHITTESTINFO* info)
{
    return ListView_Send<int>(hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(info));
}
inline BOOL ListView_EnsureVisible(HWND hwnd, int i, BOOL partialOK)
{
    return ListView_Send<BOOL>(hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), MAKELPARAM(partialOK, 0));
}
inline BOOL ListView_Scroll(HWND hwnd, int dx, int dy)
{
    return ListView_Send<BOOL>(hwnd, LVM_SCROLL, static_cast<WPARAM>(dx), static_cast<LPARAM>(dy));
}
inline BOOL ListView_Arrange(HWND hwnd, UINT code) { return ListView_Send<BOOL>(hwnd, LVM_ARRANGE, code, 0); }
inline HWND ListView_EditLabel(HWND hwnd, int i) { return ListView_Send<HWND>(hwnd, LVM_EDITLABEL, static_cast<WPARAM>(i), 0); }
inline HWND ListView_GetEditControl(HWND hwnd) { return ListView_Send<HWND>(hwnd, LVM_GETEDITCONTROL, 0, 0); }
inline BOOL ListView_GetColumn(HWND hwnd, int i, LVCOLUMN* col)
{
    return ListView_Send<BOOL>(hwnd, LVM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(col));
}
inline BOOL ListView_SetColumn(HWND hwnd, int i, const LVCOLUMN* col)
{
    return ListView_Send<BOOL>(hwnd, LVM_SETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(col));
}
inline int ListView_InsertColumn(HWND hwnd, int i, const LVCOLUMN* col)
{
    return ListView_Send<int>(hwnd, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(col));
}
inline BOOL ListView_DeleteColumn(HWND hwnd, int i) { return ListView_Send<BOOL>(hwnd, LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0); }
inline int ListView_GetColumnWidth(HWND hwnd, int i) { return ListView_Send<int>(hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0); }
inline BOOL ListView_SetColumnWidth(HWND hwnd, int i, int cx)
{
    return ListView_Send<BOOL>(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(cx, 0));
}
inline HWND ListView_GetHeader(HWND hwnd) { return ListView_Send<HWND>(hwnd, LVM_GETHEADER, 0, 0); }
inline HIMAGELIST ListView_CreateDragImage(HWND hwnd, int i, POINT* pt)
{
    return ListView_Send<HIMAGELIST>(hwnd, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pt));
}
inline HIMAGELIST ListView_GetImageList(HWND hwnd, int i) { return ListView_Send<HIMAGELIST>(hwnd, LVM_GETIMAGELIST, static_cast<WPARAM>(i), 0); }
inline HIMAGELIST ListView_SetImageList(HWND hwnd, HIMAGELIST himl, int i)
{
    return ListView_Send<HIMAGELIST>(hwnd, LVM_SETIMAGELIST, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(himl));
}
inline BOOL ListView_SetBkColor(HWND hwnd, COLORREF c) { return ListView_Send<BOOL>(hwnd, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)); }
inline COLORREF ListView_GetBkColor(HWND hwnd) { return ListView_Send<COLORREF>(hwnd, LVM_GETBKCOLOR, 0, 0); }
inline BOOL ListView_SetTextColor(HWND hwnd, COLORREF c) { return ListView_Send<BOOL>(hwnd, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)); }
inline COLORREF ListView_GetTextColor(HWND hwnd) { return ListView_Send<COLORREF>(hwnd, LVM_GETTEXTCOLOR, 0, 0); }
inline BOOL ListView_SetTextBkColor(HWND hwnd, COLORREF c)
{
    return ListView_Send<BOOL>(hwnd, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c));
}
inline COLORREF ListView_GetTextBkColor(HWND hwnd) { return ListView_Send<COLORREF>(hwnd, LVM_GETTEXTBKCOLOR, 0, 0); }
inline int ListView_GetTopIndex(HWND hwnd) { return ListView_Send<int>(hwnd, LVM_GETTOPINDEX, 0, 0); }
inline int ListView_GetCountPerPage(HWND hwnd) { return ListView_Send<int>(hwnd, LVM_GETCOUNTPERPAGE, 0, 0); }
inline BOOL ListView_GetOrigin(HWND hwnd, POINT* pt) { return ListView_Send<BOOL>(hwnd, LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(pt)); }
inline void ListView_SetItemState(HWND hwnd, int i, UINT state, UINT mask)
{
    LVITEM item{};
    item.stateMask = mask;
    item.state = state;
    SendMessage(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline UINT ListView_GetItemState(HWND hwnd, int i, UINT mask)
{
    return ListView_Send<UINT>(hwnd, LVM_GETITEMSTATE, static_cast<WPARAM>(i), static_cast<LPARAM>(mask));
}
inline void ListView_GetItemText(HWND hwnd, int i, int sub, LPSTR text, int size)
{
    LVITEM item{};
    item.iSubItem = sub;
    item.pszText = text;
    item.cchTextMax = size;
    SendMessage(hwnd, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline BOOL ListView_SetItemText(HWND hwnd, int i, int sub, LPCSTR text)
{
    LVITEM item{};
    item.iSubItem = sub;
    item.pszText = const_cast<LPSTR>(text);
    return ListView_Send<BOOL>(hwnd, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
}
inline void ListView_SetItemCount(HWND hwnd, int n) { SendMessage(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(n), 0); }
inline BOOL ListView_SortItems(HWND hwnd, PFNLVCOMPARE compare, LPARAM lParamSort)
{
    return ListView_Send<BOOL>(hwnd, LVM_SORTITEMS, static_cast<WPARAM>(lParamSort), reinterpret_cast<LPARAM>(compare));
}
inline UINT ListView_GetSelectedCount(HWND hwnd) { return ListView_Send<UINT>(hwnd, LVM_GETSELECTEDCOUNT, 0, 0); }
inline DWORD ListView_SetExtendedListViewStyle(HWND hwnd, DWORD style)
{
    return ListView_Send<DWORD>(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style));
}
inline DWORD ListView_SetExtendedListViewStyleEx(HWND hwnd, DWORD mask, DWORD style)
{
    return ListView_Send<DWORD>(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, mask, static_cast<LPARAM>(style));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND hwnd) { return ListView_Send<DWORD>(hwnd, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
inline int ListView_GetSelectionMark(HWND hwnd) { return ListView_Send<int>(hwnd, LVM_GETSELECTIONMARK, 0, 0); }
inline int ListView_SetSelectionMark(HWND hwnd, int i)
{
    return ListView_Send<int>(hwnd, LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(i));
}
inline BOOL ListView_SetItemPosition(HWND hwnd, int i, int x, int y)
{
    return ListView_Send<BOOL>(hwnd, LVM_SETITEMPOSITION, static_cast<WPARAM>(i), MAKELPARAM(x, y));
}
inline BOOL ListView_GetItemPosition(HWND hwnd, int i, POINT* pt)
{
    return ListView_Send<BOOL>(hwnd, LVM_GETITEMPOSITION, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pt));
}
inline BOOL ListView_GetCheckState(HWND hwnd, int i)
{
    return ((ListView_GetItemState(hwnd, i, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}
inline void ListView_SetCheckState(HWND hwnd, int i, BOOL check)
{
    ListView_SetItemState(hwnd, i, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
