// CListBox: the LISTBOX control's messages and the owner-draw virtuals.
#include "mfc/Controls.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetHorizontalExtent() const { return int(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int cxExtent) { SendMessage(LB_SETHORIZONTALEXTENT, WPARAM(cxExtent)); }
int CListBox::GetTopIndex() const { return int(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }
DWORD_PTR CListBox::GetItemData(int nIndex) const { return DWORD_PTR(SendMessage(LB_GETITEMDATA, WPARAM(nIndex))); }

void* CListBox::GetItemDataPtr(int nIndex) const
{
    return reinterpret_cast<void*>(SendMessage(LB_GETITEMDATA, WPARAM(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
}

int CListBox::SetItemDataPtr(int nIndex, void* pData)
{
    return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
}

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

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight)
{
    return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(nIndex), MAKELPARAM(cyItemHeight, 0)));
}

int CListBox::GetItemHeight(int nIndex) const { return int(SendMessage(LB_GETITEMHEIGHT, WPARAM(nIndex))); }
int CListBox::GetSel(int nIndex) const { return int(SendMessage(LB_GETSEL, WPARAM(nIndex))); }

int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const
{
    return int(SendMessage(LB_GETTEXT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int n = GetTextLen(nIndex);
    if (n <= 0) {
        rString.Empty();
        return;
    }
    GetText(nIndex, rString.GetBuffer(n + 1));
    rString.ReleaseBuffer();
}

int CListBox::GetTextLen(int nIndex) const { return int(SendMessage(LB_GETTEXTLEN, WPARAM(nIndex))); }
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

LCID CListBox::GetLocale() const { return LCID(SendMessage(LB_GETLOCALE)); }
LCID CListBox::SetLocale(LCID nNewLocale) { return LCID(SendMessage(LB_SETLOCALE, WPARAM(nNewLocale))); }
int CListBox::InitStorage(int nItems, UINT nBytes) { return int(SendMessage(LB_INITSTORAGE, WPARAM(nItems), nBytes)); }
int CListBox::GetCurSel() const { return int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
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
int CListBox::AddString(LPCTSTR lpszItem) { return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem))); }
int CListBox::DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }

int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::Dir(UINT attr, LPCTSTR lpszWildCard)
{
    return int(SendMessage(LB_DIR, attr, reinterpret_cast<LPARAM>(lpszWildCard)));
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const
{
    return int(SendMessage(LB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return int(SendMessage(LB_FINDSTRINGEXACT, WPARAM(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem)
{
    return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

// The defaults draw nothing and keep the order of insertion: a derived
// class of an owner-drawn list box overrides what it needs.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_COMPAREITEM:
        result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        result = TRUE;
        break;
    case WM_VKEYTOITEM:
        result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CHARTOITEM:
        result = CharToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
