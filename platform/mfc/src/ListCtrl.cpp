// CListCtrl: the list view's messages.
#include "mfc/CommonControls.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CListCtrl::~CListCtrl()
{
    // The header wrapper never owns the header window.
    m_header.m_hWnd = nullptr;
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(dwExStyle, WC_LISTVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

COLORREF CListCtrl::GetBkColor() const { return ListView_GetBkColor(m_hWnd); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return ListView_SetBkColor(m_hWnd, cr); }
COLORREF CListCtrl::GetTextColor() const { return ListView_GetTextColor(m_hWnd); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return ListView_SetTextColor(m_hWnd, cr); }
COLORREF CListCtrl::GetTextBkColor() const { return ListView_GetTextBkColor(m_hWnd); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return ListView_SetTextBkColor(m_hWnd, cr); }

CImageList* CListCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(ListView_GetImageList(m_hWnd, nImageList));
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        ListView_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr, nImageListType));
}

int CListCtrl::GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
BOOL CListCtrl::GetItem(LVITEM* pItem) const { return ListView_GetItem(m_hWnd, pItem); }
BOOL CListCtrl::SetItem(const LVITEM* pItem) { return ListView_SetItem(m_hWnd, pItem); }

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return ListView_SetItem(m_hWnd, &item);
}

UINT CListCtrl::GetCallbackMask() const { return static_cast<UINT>(::SendMessage(m_hWnd, LVM_GETCALLBACKMASK, 0, 0)); }
BOOL CListCtrl::SetCallbackMask(UINT nMask) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCALLBACKMASK, nMask, 0)); }
int CListCtrl::GetNextItem(int nItem, int nFlags) const { return ListView_GetNextItem(m_hWnd, nItem, static_cast<UINT>(nFlags)); }

// A position is the selected item's index plus one (null: no more).
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = ListView_GetNextItem(m_hWnd, -1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int item = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int next = ListView_GetNextItem(m_hWnd, item, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return item;
}

int CListCtrl::FindItem(LVFINDINFO* pFindInfo, int nStart) const { return ListView_FindItem(m_hWnd, nStart, pFindInfo); }
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    return ListView_GetItemRect(m_hWnd, nItem, lpRect, static_cast<int>(nCode));
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref)
{
    return ListView_GetSubItemRect(m_hWnd, iItem, iSubItem, nArea, &ref);
}
BOOL CListCtrl::SetItemPosition(int nItem, POINT pt) { return ListView_SetItemPosition(m_hWnd, nItem, pt.x, pt.y); }
BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT lpPoint) const { return ListView_GetItemPosition(m_hWnd, nItem, lpPoint); }

int CListCtrl::GetStringWidth(LPCTSTR lpsz) const
{
    return static_cast<int>(::SendMessage(m_hWnd, LVM_GETSTRINGWIDTH, 0, reinterpret_cast<LPARAM>(lpsz)));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(ListView_GetEditControl(m_hWnd)));
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const { return ListView_GetColumn(m_hWnd, nCol, pColumn); }
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* pColumn) { return ListView_SetColumn(m_hWnd, nCol, pColumn); }
int CListCtrl::GetColumnWidth(int nCol) const { return ListView_GetColumnWidth(m_hWnd, nCol); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) { return ListView_SetColumnWidth(m_hWnd, nCol, cx); }

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount)
{
    if (iCount < 0)
        iCount = GetHeaderCtrl() ? GetHeaderCtrl()->GetItemCount() : 0;
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl()
{
    HWND header = ListView_GetHeader(m_hWnd);
    if (!header)
        return nullptr;
    // A header the program subclassed with its own object answers that one.
    if (auto* own = DYNAMIC_DOWNCAST(CHeaderCtrl, CWnd::FromHandlePermanent(header)))
        return own;
    m_header.m_hWnd = header;
    return &m_header;
}

BOOL CListCtrl::GetViewRect(LPRECT lpRect) const
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_GETVIEWRECT, 0, reinterpret_cast<LPARAM>(lpRect)));
}

int CListCtrl::GetTopIndex() const { return ListView_GetTopIndex(m_hWnd); }
int CListCtrl::GetCountPerPage() const { return ListView_GetCountPerPage(m_hWnd); }
BOOL CListCtrl::GetOrigin(LPPOINT lpPoint) const { return ListView_GetOrigin(m_hWnd, lpPoint); }

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const { return ListView_GetItemState(m_hWnd, nItem, nMask); }

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    char buffer[1024] = {};
    ListView_GetItemText(m_hWnd, nItem, nSubItem, buffer, sizeof buffer);
    return CString(buffer);
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(::SendMessage(m_hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) { return ListView_SetItemText(m_hWnd, nItem, nSubItem, lpszText); }
void CListCtrl::SetItemCount(int nItems) { ListView_SetItemCount(m_hWnd, nItems); }

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    ListView_GetItem(m_hWnd, &item);
    return static_cast<DWORD_PTR>(item.lParam);
}

UINT CListCtrl::GetSelectedCount() const { return ListView_GetSelectedCount(m_hWnd); }
DWORD CListCtrl::GetExtendedStyle() { return ListView_GetExtendedListViewStyle(m_hWnd); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) { return ListView_SetExtendedListViewStyle(m_hWnd, dwNewStyle); }
int CListCtrl::GetHotItem() { return static_cast<int>(::SendMessage(m_hWnd, LVM_GETHOTITEM, 0, 0)); }
int CListCtrl::SetHotItem(int iIndex) { return static_cast<int>(::SendMessage(m_hWnd, LVM_SETHOTITEM, static_cast<WPARAM>(iIndex), 0)); }
int CListCtrl::GetSelectionMark() { return ListView_GetSelectionMark(m_hWnd); }
int CListCtrl::SetSelectionMark(int iIndex) { return ListView_SetSelectionMark(m_hWnd, iIndex); }
BOOL CListCtrl::GetCheck(int nItem) const { return ListView_GetCheckState(m_hWnd, nItem); }

BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck)
{
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::InsertItem(const LVITEM* pItem) { return ListView_InsertItem(m_hWnd, pItem); }
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam)
{
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return ListView_InsertItem(m_hWnd, &item);
}

BOOL CListCtrl::DeleteItem(int nItem) { return ListView_DeleteItem(m_hWnd, nItem); }
BOOL CListCtrl::DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd); }
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn) { return ListView_InsertColumn(m_hWnd, nCol, pColumn); }

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN col{};
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    col.fmt = nFormat;
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return ListView_InsertColumn(m_hWnd, nCol, &col);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return ListView_DeleteColumn(m_hWnd, nCol); }
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const { return ListView_HitTest(m_hWnd, pHitTestInfo); }

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    int item = ListView_HitTest(m_hWnd, &info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) { return ListView_SubItemHitTest(m_hWnd, pInfo); }
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) { return ListView_EnsureVisible(m_hWnd, nItem, bPartialOK); }
BOOL CListCtrl::Scroll(CSize size) { return ListView_Scroll(m_hWnd, size.cx, size.cy); }

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), static_cast<LPARAM>(nLast)));
}

BOOL CListCtrl::Arrange(UINT nCode) { return ListView_Arrange(m_hWnd, nCode); }

CEdit* CListCtrl::EditLabel(int nItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(ListView_EditLabel(m_hWnd, nItem)));
}

CImageList* CListCtrl::CreateDragImage(int nItem, LPPOINT lpPoint)
{
    HIMAGELIST list = ListView_CreateDragImage(m_hWnd, nItem, lpPoint);
    if (!list)
        return nullptr;
    auto* image = new CImageList;
    image->Attach(list);
    return image;
}

BOOL CListCtrl::Update(int nItem) { return static_cast<BOOL>(::SendMessage(m_hWnd, LVM_UPDATE, static_cast<WPARAM>(nItem), 0)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    return ListView_SortItems(m_hWnd, pfnCompare, static_cast<LPARAM>(dwData));
}
