// CTabCtrl: the tab control's messages.
#include "mfc/Controls.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(TabCtrl_GetImageList(m_hWnd));
}

CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(TabCtrl_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr));
}

int CTabCtrl::GetItemCount() const { return TabCtrl_GetItemCount(m_hWnd); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const { return TabCtrl_GetItem(m_hWnd, nItem, pTabCtrlItem); }
BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem) { return TabCtrl_SetItem(m_hWnd, nItem, pTabCtrlItem); }
BOOL CTabCtrl::SetItemExtra(int nBytes) { return TabCtrl_SetItemExtra(m_hWnd, nBytes); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const { return TabCtrl_GetItemRect(m_hWnd, nItem, lpRect); }
int CTabCtrl::GetCurSel() const { return TabCtrl_GetCurSel(m_hWnd); }
int CTabCtrl::SetCurSel(int nItem) { return TabCtrl_SetCurSel(m_hWnd, nItem); }
void CTabCtrl::SetCurFocus(int nItem) { TabCtrl_SetCurFocus(m_hWnd, nItem); }
int CTabCtrl::GetCurFocus() const { return TabCtrl_GetCurFocus(m_hWnd); }

CSize CTabCtrl::SetItemSize(CSize size)
{
    DWORD old = TabCtrl_SetItemSize(m_hWnd, size.cx, size.cy);
    return CSize(LOWORD(old), HIWORD(old));
}

void CTabCtrl::SetPadding(CSize size) { TabCtrl_SetPadding(m_hWnd, size.cx, size.cy); }
int CTabCtrl::GetRowCount() const { return TabCtrl_GetRowCount(m_hWnd); }
HWND CTabCtrl::GetToolTips() const { return TabCtrl_GetToolTips(m_hWnd); }
void CTabCtrl::SetToolTips(HWND hWndTip) { TabCtrl_SetToolTips(m_hWnd, hWndTip); }
int CTabCtrl::SetMinTabWidth(int cx) { return TabCtrl_SetMinTabWidth(m_hWnd, cx); }
DWORD CTabCtrl::GetExtendedStyle() { return TabCtrl_GetExtendedStyle(m_hWnd); }

DWORD CTabCtrl::SetExtendedStyle(DWORD dwNewStyle, DWORD dwExMask)
{
    return DWORD(SendMessage(TCM_SETEXTENDEDSTYLE, dwExMask, LPARAM(dwNewStyle)));
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem) { return TabCtrl_InsertItem(m_hWnd, nItem, pTabCtrlItem); }

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam)
{
    return InsertItem(nMask, nItem, lpszItem, nImage, lParam, 0, 0);
}

LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, int nImage, LPARAM lParam, DWORD dwState,
                          DWORD dwStateMask)
{
    TCITEM item{};
    item.mask = nMask;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    item.iImage = nImage;
    item.lParam = lParam;
    item.dwState = dwState;
    item.dwStateMask = dwStateMask;
    return TabCtrl_InsertItem(m_hWnd, nItem, &item);
}

BOOL CTabCtrl::DeleteItem(int nItem) { return TabCtrl_DeleteItem(m_hWnd, nItem); }
BOOL CTabCtrl::DeleteAllItems() { return TabCtrl_DeleteAllItems(m_hWnd); }
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { TabCtrl_AdjustRect(m_hWnd, bLarger, lpRect); }
void CTabCtrl::RemoveImage(int nImage) { TabCtrl_RemoveImage(m_hWnd, nImage); }
int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const { return TabCtrl_HitTest(m_hWnd, pHitTestInfo); }
void CTabCtrl::DeselectAll(BOOL bExcludeFocus) { TabCtrl_DeselectAll(m_hWnd, bExcludeFocus); }
BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight) { return TabCtrl_HighlightItem(m_hWnd, idItem, fHighlight); }
