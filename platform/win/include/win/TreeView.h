// The tree view (class WC_TREEVIEW, "SysTreeView32"): a hierarchy of items,
// each with a label, a normal and a selected image from the control's image
// list, a state, a word of the program's own (lParam) and children that show
// while the item is expanded. No item is a window: a tree of a hundred
// thousand items costs only their records.
//
// An item is named by its HTREEITEM, valid from its insertion until its
// deletion. Insertion takes a parent (TVI_ROOT for the top level) and a
// place among its children: TVI_FIRST, TVI_LAST, TVI_SORT (before the first
// sibling whose label sorts after the new one, case folded) or the sibling
// it follows.
//
// Notifications go to the parent as WM_NOTIFY (win/Notify.h), sent while the
// control acts:
//   TVN_SELCHANGING   before the caret moves (NMTREEVIEW: action TVC_BYMOUSE,
//                     TVC_BYKEYBOARD or TVC_UNKNOWN, itemOld, itemNew);
//                     answering TRUE keeps the old caret
//   TVN_SELCHANGED    after it moved, same record
//   TVN_ITEMEXPANDING before an item opens or closes (action TVE_EXPAND or
//                     TVE_COLLAPSE, itemNew); TRUE refuses
//   TVN_ITEMEXPANDED  after it did. TVM_EXPAND notifies only the first time
//                     an item opens (TVIS_EXPANDEDONCE); the user always does.
//   TVN_GETDISPINFO   the label of an LPSTR_TEXTCALLBACK item, the images of
//                     an I_IMAGECALLBACK one, the children flag of an
//                     I_CHILDRENCALLBACK one; TVIF_DI_SETITEM in the answer's
//                     mask makes the control keep what it got
//   TVN_BEGINDRAG /   the left (right) button dragged an item further than
//   TVN_BEGINRDRAG    SM_CXDRAG (itemNew, ptDrag); never with
//                     TVS_DISABLEDRAGDROP. The parent runs the drag.
//   TVN_BEGINLABELEDIT before the label edit opens (TRUE refuses);
//   TVN_ENDLABELEDIT  when it closes: pszText the new text, null when
//                     cancelled (Esc); answering TRUE takes the new text
//   TVN_KEYDOWN       every key that goes down, before the control acts
//   TVN_DELETEITEM    for every item deleted (itemOld), children first
//   NM_CLICK, NM_DBLCLK, NM_RCLICK, NM_RETURN, NM_SETFOCUS, NM_KILLFOCUS.
//   A double click that the parent answers with 0 also toggles the item; a
//   right click answered with 0 becomes WM_CONTEXTMENU to the parent.
//
// Keyboard: Up/Down to the neighbour visible item, Home/End, Page Up/Down
// by a page, Left closes the item or goes to its parent, Right opens it or
// goes to its first child, numeric + and - open and close, * opens the whole
// branch, Backspace goes to the parent, F2 edits the label (TVS_EDITLABELS),
// Enter is NM_RETURN; typed characters find the next visible item whose
// label starts with them (pauses of a second start a new search).
#pragma once

#include "base/Types.h"
#include "win/ImageList.h"
#include "win/Messages.h"
#include "win/Notify.h"
#include "win/Queue.h"

#define WC_TREEVIEWA "SysTreeView32"
#define WC_TREEVIEW WC_TREEVIEWA

// -- styles ---------------------------------------------------------------------------
#define TVS_HASBUTTONS 0x0001     // a box with + or - before items with children
#define TVS_HASLINES 0x0002       // dotted lines joining items to their parent
#define TVS_LINESATROOT 0x0004    // lines and buttons for the top-level items too
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020  // the caret stays marked without the focus
#define TVS_RTLREADING 0x0040
#define TVS_NOTOOLTIPS 0x0080
#define TVS_CHECKBOXES 0x0100
#define TVS_TRACKSELECT 0x0200
#define TVS_SINGLEEXPAND 0x0400
#define TVS_INFOTIP 0x0800
#define TVS_FULLROWSELECT 0x1000
#define TVS_NOSCROLL 0x2000
#define TVS_NONEVENHEIGHT 0x4000
#define TVS_NOHSCROLL 0x8000

// -- items ----------------------------------------------------------------------------
struct TREEITEM_;
typedef TREEITEM_* HTREEITEM;

#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIF_INTEGRAL 0x0080
#define TVIF_DI_SETITEM 0x1000

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

#ifndef LPSTR_TEXTCALLBACK
#define LPSTR_TEXTCALLBACK ((LPSTR)-1L)
#endif
#define LPSTR_TEXTCALLBACKA LPSTR_TEXTCALLBACK
#ifndef I_IMAGECALLBACK
#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#endif
#define I_CHILDRENCALLBACK (-1)

struct TVITEMA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;   // TVM_GETITEM copies at most cchTextMax - 1 bytes into it
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;   // 0, 1 or I_CHILDRENCALLBACK; real children count as 1
    LPARAM lParam;
};
typedef TVITEMA TVITEM;
typedef TVITEMA* LPTVITEM;
typedef TVITEMA TV_ITEM;

struct TVITEMEXA {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
    int iIntegral;
};
typedef TVITEMEXA TVITEMEX;

struct TVINSERTSTRUCTA {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    union {
        TVITEMEXA itemex;
        TVITEMA item;
    };
};
typedef TVINSERTSTRUCTA TVINSERTSTRUCT;
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCT;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCT;

// -- TVM_GETNEXTITEM ------------------------------------------------------------------
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

// -- TVM_EXPAND -----------------------------------------------------------------------
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
#define TVE_COLLAPSERESET 0x8000  // with TVE_COLLAPSE: the children are deleted

// The action of TVN_SELCHANGING/TVN_SELCHANGED.
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

// -- hit testing ----------------------------------------------------------------------
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

struct TVHITTESTINFO {
    POINT pt;  // client coordinates
    UINT flags;
    HTREEITEM hItem;
};
typedef TVHITTESTINFO* LPTVHITTESTINFO;
typedef TVHITTESTINFO TV_HITTESTINFO;

// The image lists of TVM_SETIMAGELIST.
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

// -- sorting --------------------------------------------------------------------------
// Answers <0, 0 or >0 for the items' lParams in the order wanted.
typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);
struct TVSORTCB {
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
typedef TVSORTCB* LPTVSORTCB;
typedef TVSORTCB TV_SORTCB;

// -- notification records -------------------------------------------------------------
struct NMTREEVIEWA {
    NMHDR hdr;
    UINT action;
    TVITEMA itemOld;
    TVITEMA itemNew;
    POINT ptDrag;  // client coordinates
};
typedef NMTREEVIEWA NMTREEVIEW;
typedef NMTREEVIEWA* LPNMTREEVIEW;
typedef NMTREEVIEWA NM_TREEVIEW;

struct NMTVDISPINFOA {
    NMHDR hdr;
    TVITEMA item;
};
typedef NMTVDISPINFOA NMTVDISPINFO;
typedef NMTVDISPINFOA* LPNMTVDISPINFO;
typedef NMTVDISPINFOA TV_DISPINFO;

#pragma pack(push, 1)
struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
#pragma pack(pop)
typedef NMTVKEYDOWN* LPNMTVKEYDOWN;
typedef NMTVKEYDOWN TV_KEYDOWN;

// -- messages -------------------------------------------------------------------------
#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)       // lParam TVINSERTSTRUCT*; answers the item, null on failure
#define TVM_DELETEITEM (TV_FIRST + 1)        // lParam the item (TVI_ROOT: all)
#define TVM_EXPAND (TV_FIRST + 2)            // wParam TVE_*, lParam the item
#define TVM_GETITEMRECT (TV_FIRST + 4)       // wParam TRUE: the label only; lParam RECT* holding the item
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)      // wParam TVSIL_*; answers the previous list
#define TVM_GETNEXTITEM (TV_FIRST + 10)      // wParam TVGN_*, lParam the item
#define TVM_SELECTITEM (TV_FIRST + 11)       // wParam TVGN_CARET, TVGN_DROPHILITE or TVGN_FIRSTVISIBLE
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)       // answers the edit control, null when refused
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)  // whole rows that fit in the client area
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_CREATEDRAGIMAGE (TV_FIRST + 18)  // a new image list the caller destroys
#define TVM_SORTCHILDREN (TV_FIRST + 19)     // wParam recurse, lParam the parent
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)   // wParam recurse, lParam TVSORTCB*
#define TVM_ENDEDITLABELNOW (TV_FIRST + 22)  // wParam TRUE: cancel
#define TVM_GETISEARCHSTRINGA (TV_FIRST + 23)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)     // wParam the item, lParam the mask
#define TVM_SETLINECOLOR (TV_FIRST + 40)
#define TVM_GETLINECOLOR (TV_FIRST + 41)
#define TVM_INSERTITEM TVM_INSERTITEMA
#define TVM_GETITEM TVM_GETITEMA
#define TVM_SETITEM TVM_SETITEMA
#define TVM_EDITLABEL TVM_EDITLABELA
#define TVM_GETISEARCHSTRING TVM_GETISEARCHSTRINGA

// -- notifications --------------------------------------------------------------------
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_SETDISPINFO TVN_SETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_BEGINDRAG TVN_BEGINDRAGA
#define TVN_BEGINRDRAG TVN_BEGINRDRAGA
#define TVN_DELETEITEM TVN_DELETEITEMA
#define TVN_BEGINLABELEDIT TVN_BEGINLABELEDITA
#define TVN_ENDLABELEDIT TVN_ENDLABELEDITA

// -- the message helpers --------------------------------------------------------------
inline HTREEITEM TreeView_InsertItem(HWND hwnd, const TVINSERTSTRUCT* lpis)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(lpis)));
}
inline BOOL TreeView_DeleteItem(HWND hwnd, HTREEITEM hitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_DeleteAllItems(HWND hwnd) { return TreeView_DeleteItem(hwnd, TVI_ROOT); }
inline BOOL TreeView_Expand(HWND hwnd, HTREEITEM hitem, UINT code)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_EXPAND, code, reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_GetItemRect(HWND hwnd, HTREEITEM hitem, RECT* prc, BOOL code)
{
    *reinterpret_cast<HTREEITEM*>(prc) = hitem;
    return static_cast<BOOL>(SendMessage(hwnd, TVM_GETITEMRECT, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(prc)));
}
inline UINT TreeView_GetCount(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, TVM_GETCOUNT, 0, 0)); }
inline UINT TreeView_GetIndent(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, TVM_GETINDENT, 0, 0)); }
inline BOOL TreeView_SetIndent(HWND hwnd, int indent)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SETINDENT, static_cast<WPARAM>(indent), 0));
}
inline HIMAGELIST TreeView_GetImageList(HWND hwnd, int iImage)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, TVM_GETIMAGELIST, static_cast<WPARAM>(iImage), 0));
}
inline HIMAGELIST TreeView_SetImageList(HWND hwnd, HIMAGELIST himl, int iImage)
{
    return reinterpret_cast<HIMAGELIST>(
        SendMessage(hwnd, TVM_SETIMAGELIST, static_cast<WPARAM>(iImage), reinterpret_cast<LPARAM>(himl)));
}
inline HTREEITEM TreeView_GetNextItem(HWND hwnd, HTREEITEM hitem, UINT code)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(hitem)));
}
inline HTREEITEM TreeView_GetChild(HWND hwnd, HTREEITEM h) { return TreeView_GetNextItem(hwnd, h, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND hwnd, HTREEITEM h) { return TreeView_GetNextItem(hwnd, h, TVGN_NEXT); }
inline HTREEITEM TreeView_GetPrevSibling(HWND hwnd, HTREEITEM h) { return TreeView_GetNextItem(hwnd, h, TVGN_PREVIOUS); }
inline HTREEITEM TreeView_GetParent(HWND hwnd, HTREEITEM h) { return TreeView_GetNextItem(hwnd, h, TVGN_PARENT); }
inline HTREEITEM TreeView_GetFirstVisible(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_FIRSTVISIBLE); }
inline HTREEITEM TreeView_GetNextVisible(HWND hwnd, HTREEITEM h) { return TreeView_GetNextItem(hwnd, h, TVGN_NEXTVISIBLE); }
inline HTREEITEM TreeView_GetPrevVisible(HWND hwnd, HTREEITEM h)
{
    return TreeView_GetNextItem(hwnd, h, TVGN_PREVIOUSVISIBLE);
}
inline HTREEITEM TreeView_GetLastVisible(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_LASTVISIBLE); }
inline HTREEITEM TreeView_GetSelection(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_CARET); }
inline HTREEITEM TreeView_GetDropHilight(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_DROPHILITE); }
inline HTREEITEM TreeView_GetRoot(HWND hwnd) { return TreeView_GetNextItem(hwnd, nullptr, TVGN_ROOT); }
inline BOOL TreeView_Select(HWND hwnd, HTREEITEM hitem, UINT code)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_SelectItem(HWND hwnd, HTREEITEM h) { return TreeView_Select(hwnd, h, TVGN_CARET); }
inline BOOL TreeView_SelectDropTarget(HWND hwnd, HTREEITEM h) { return TreeView_Select(hwnd, h, TVGN_DROPHILITE); }
inline BOOL TreeView_SelectSetFirstVisible(HWND hwnd, HTREEITEM h) { return TreeView_Select(hwnd, h, TVGN_FIRSTVISIBLE); }
inline BOOL TreeView_GetItem(HWND hwnd, TVITEM* pitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(pitem)));
}
inline BOOL TreeView_SetItem(HWND hwnd, const TVITEM* pitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(pitem)));
}
inline HWND TreeView_EditLabel(HWND hwnd, HTREEITEM hitem)
{
    return reinterpret_cast<HWND>(SendMessage(hwnd, TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(hitem)));
}
inline HWND TreeView_GetEditControl(HWND hwnd) { return reinterpret_cast<HWND>(SendMessage(hwnd, TVM_GETEDITCONTROL, 0, 0)); }
inline UINT TreeView_GetVisibleCount(HWND hwnd) { return static_cast<UINT>(SendMessage(hwnd, TVM_GETVISIBLECOUNT, 0, 0)); }
inline HTREEITEM TreeView_HitTest(HWND hwnd, TVHITTESTINFO* lpht)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(lpht)));
}
inline HIMAGELIST TreeView_CreateDragImage(HWND hwnd, HTREEITEM hitem)
{
    return reinterpret_cast<HIMAGELIST>(SendMessage(hwnd, TVM_CREATEDRAGIMAGE, 0, reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_SortChildren(HWND hwnd, HTREEITEM hitem, BOOL recurse)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_SORTCHILDREN, static_cast<WPARAM>(recurse), reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_EnsureVisible(HWND hwnd, HTREEITEM hitem)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hitem)));
}
inline BOOL TreeView_SortChildrenCB(HWND hwnd, const TVSORTCB* psort, BOOL recurse)
{
    return static_cast<BOOL>(
        SendMessage(hwnd, TVM_SORTCHILDRENCB, static_cast<WPARAM>(recurse), reinterpret_cast<LPARAM>(psort)));
}
inline BOOL TreeView_EndEditLabelNow(HWND hwnd, BOOL fCancel)
{
    return static_cast<BOOL>(SendMessage(hwnd, TVM_ENDEDITLABELNOW, static_cast<WPARAM>(fCancel), 0));
}
inline int TreeView_SetItemHeight(HWND hwnd, int cy)
{
    return static_cast<int>(SendMessage(hwnd, TVM_SETITEMHEIGHT, static_cast<WPARAM>(cy), 0));
}
inline int TreeView_GetItemHeight(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, TVM_GETITEMHEIGHT, 0, 0)); }
inline COLORREF TreeView_SetBkColor(HWND hwnd, COLORREF c)
{
    return static_cast<COLORREF>(SendMessage(hwnd, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)));
}
inline COLORREF TreeView_SetTextColor(HWND hwnd, COLORREF c)
{
    return static_cast<COLORREF>(SendMessage(hwnd, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)));
}
inline COLORREF TreeView_GetBkColor(HWND hwnd) { return static_cast<COLORREF>(SendMessage(hwnd, TVM_GETBKCOLOR, 0, 0)); }
inline COLORREF TreeView_GetTextColor(HWND hwnd) { return static_cast<COLORREF>(SendMessage(hwnd, TVM_GETTEXTCOLOR, 0, 0)); }
inline UINT TreeView_GetItemState(HWND hwnd, HTREEITEM hitem, UINT mask)
{
    return static_cast<UINT>(SendMessage(hwnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hitem), static_cast<LPARAM>(mask)));
}
