// CTreeCtrl: the tree view's messages.
#include "mfc/CommonControls.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::CreateEx(dwExStyle, WC_TREEVIEW, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

UINT CTreeCtrl::GetCount() const { return TreeView_GetCount(m_hWnd); }
UINT CTreeCtrl::GetIndent() const { return TreeView_GetIndent(m_hWnd); }
void CTreeCtrl::SetIndent(UINT nIndent) { TreeView_SetIndent(m_hWnd, static_cast<int>(nIndent)); }

CImageList* CTreeCtrl::GetImageList(int nImageList) const
{
    return CImageList::FromHandle(TreeView_GetImageList(m_hWnd, nImageList));
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    return CImageList::FromHandle(
        TreeView_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr, nImageListType));
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const { return TreeView_GetNextItem(m_hWnd, hItem, nCode); }

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    return TreeView_GetItem(m_hWnd, &item) && item.cChildren != 0;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return TreeView_GetChild(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return TreeView_GetNextSibling(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return TreeView_GetPrevSibling(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return TreeView_GetParent(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return TreeView_GetFirstVisible(m_hWnd); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return TreeView_GetNextVisible(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return TreeView_GetPrevVisible(m_hWnd, hItem); }
HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return TreeView_GetLastVisible(m_hWnd); }
HTREEITEM CTreeCtrl::GetSelectedItem() const { return TreeView_GetSelection(m_hWnd); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return TreeView_GetDropHilight(m_hWnd); }
HTREEITEM CTreeCtrl::GetRootItem() const { return TreeView_GetRoot(m_hWnd); }
BOOL CTreeCtrl::GetItem(TVITEM* pItem) const { return TreeView_GetItem(m_hWnd, pItem); }
BOOL CTreeCtrl::SetItem(TVITEM* pItem) { return TreeView_SetItem(m_hWnd, pItem); }

BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam)
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = nMask | TVIF_HANDLE;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return TreeView_SetItem(m_hWnd, &item);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    char buffer[1024] = {};
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    TreeView_GetItem(m_hWnd, &item);
    return CString(buffer);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    BOOL ok = TreeView_GetItem(m_hWnd, &item);
    if (ok) {
        nImage = item.iImage;
        nSelectedImage = item.iSelectedImage;
    }
    return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const { return TreeView_GetItemState(m_hWnd, hItem, nStateMask); }

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    TreeView_GetItem(m_hWnd, &item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(dwData));
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    return TreeView_GetItemRect(m_hWnd, hItem, lpRect, bTextOnly);
}

CEdit* CTreeCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(TreeView_GetEditControl(m_hWnd)));
}

UINT CTreeCtrl::GetVisibleCount() const { return TreeView_GetVisibleCount(m_hWnd); }

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    return SetItemState(hItem, (fCheck ? 2u : 1u) << 12, TVIS_STATEIMAGEMASK);
}

SHORT CTreeCtrl::GetItemHeight() const { return static_cast<SHORT>(TreeView_GetItemHeight(m_hWnd)); }
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) { return static_cast<SHORT>(TreeView_SetItemHeight(m_hWnd, cyHeight)); }
COLORREF CTreeCtrl::GetBkColor() const { return TreeView_GetBkColor(m_hWnd); }
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return TreeView_SetBkColor(m_hWnd, clr); }
COLORREF CTreeCtrl::GetTextColor() const { return TreeView_GetTextColor(m_hWnd); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return TreeView_SetTextColor(m_hWnd, clr); }

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT lpInsertStruct) { return TreeView_InsertItem(m_hWnd, lpInsertStruct); }

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCTSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCT is{};
    is.hParent = hParent;
    is.hInsertAfter = hInsertAfter;
    is.item.mask = nMask;
    is.item.pszText = const_cast<LPTSTR>(lpszItem);
    is.item.iImage = nImage;
    is.item.iSelectedImage = nSelectedImage;
    is.item.state = nState;
    is.item.stateMask = nStateMask;
    is.item.lParam = lParam;
    return TreeView_InsertItem(m_hWnd, &is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return TreeView_DeleteItem(m_hWnd, hItem); }
BOOL CTreeCtrl::DeleteAllItems() { return TreeView_DeleteAllItems(m_hWnd); }
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) { return TreeView_Expand(m_hWnd, hItem, nCode); }
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) { return TreeView_Select(m_hWnd, hItem, nCode); }
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return TreeView_SelectItem(m_hWnd, hItem); }
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return TreeView_SelectDropTarget(m_hWnd, hItem); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return TreeView_SelectSetFirstVisible(m_hWnd, hItem); }

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    return static_cast<CEdit*>(CWnd::FromHandle(TreeView_EditLabel(m_hWnd, hItem)));
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL fCancelWithoutSave) { return TreeView_EndEditLabelNow(m_hWnd, fCancelWithoutSave); }

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM item = TreeView_HitTest(m_hWnd, &info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const { return TreeView_HitTest(m_hWnd, pHitTestInfo); }

CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem)
{
    HIMAGELIST list = TreeView_CreateDragImage(m_hWnd, hItem);
    if (!list)
        return nullptr;
    auto* image = new CImageList;
    image->Attach(list);
    return image;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return TreeView_SortChildren(m_hWnd, hItem, FALSE); }
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort) { return TreeView_SortChildrenCB(m_hWnd, pSort, FALSE); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return TreeView_EnsureVisible(m_hWnd, hItem); }
