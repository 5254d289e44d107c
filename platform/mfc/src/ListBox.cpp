// CListBox: the LISTBOX control's own messages (the item members are shared
// with CComboBox in Controls.h).
#include "mfc/Controls.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetHorizontalExtent() const { return int(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(cxExtent)); }

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const
{
    return int(SendMessage(LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    DWORD r = DWORD(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

int CListBox::GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }

void CListBox::SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, WPARAM(cxWidth)); }
void CListBox::SetTabStops() { SendMessage(LB_SETTABSTOPS); }

BOOL CListBox::SetTabStops(const int& cxEachStop)
{
    return BOOL(SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&cxEachStop)));
}

BOOL CListBox::SetTabStops(int nTabStops, LPINT rgTabStops)
{
    return BOOL(SendMessage(LB_SETTABSTOPS, WPARAM(nTabStops), reinterpret_cast<LPARAM>(rgTabStops)));
}

int CListBox::SetSel(int nIndex, BOOL bSelect) { return int(SendMessage(LB_SETSEL, WPARAM(bSelect), nIndex)); }
int CListBox::GetCaretIndex() const { return int(SendMessage(LB_GETCARETINDEX)); }

int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    return int(SendMessage(LB_SETCARETINDEX, WPARAM(nIndex), MAKELPARAM(bScroll ? 0 : 1, 0)));
}

int CListBox::GetSelCount() const { return int(SendMessage(LB_GETSELCOUNT)); }

int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    return int(SendMessage(LB_GETSELITEMS, WPARAM(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem)
{
    // LB_SELITEMRANGEEX selects from first to last, and clears when first > last.
    return bSelect ? int(SendMessage(LB_SELITEMRANGEEX, WPARAM(nFirstItem), nLastItem))
                   : int(SendMessage(LB_SELITEMRANGEEX, WPARAM(nLastItem), nFirstItem));
}

void CListBox::SetAnchorIndex(int nIndex) { SendMessage(LB_SETANCHORINDEX, WPARAM(nIndex)); }
int CListBox::GetAnchorIndex() const { return int(SendMessage(LB_GETANCHORINDEX)); }

// The keyboard of LBS_WANTKEYBOARDINPUT lists: the defaults leave it to
// the list box.
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result;
    if (message == WM_VKEYTOITEM)
        result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
    else if (message == WM_CHARTOITEM)
        result = CharToItem(LOWORD(wParam), HIWORD(wParam));
    else
        return CItemListControl::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult)
        *pResult = result;
    return TRUE;
}
