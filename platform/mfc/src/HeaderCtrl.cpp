// CHeaderCtrl: the header control's messages.
#include "mfc/CommonControls.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CHeaderCtrl::GetItemCount() const { return Header_GetItemCount(m_hWnd); }
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pHeaderItem) const { return Header_GetItem(m_hWnd, nPos, pHeaderItem); }
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* pHeaderItem) { return Header_SetItem(m_hWnd, nPos, pHeaderItem); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* phdi) { return Header_InsertItem(m_hWnd, nPos, phdi); }
BOOL CHeaderCtrl::DeleteItem(int nPos) { return Header_DeleteItem(m_hWnd, nPos); }
BOOL CHeaderCtrl::Layout(HDLAYOUT* pHeaderLayout) { return Header_Layout(m_hWnd, pHeaderLayout); }
int CHeaderCtrl::HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) { return Header_HitTest(m_hWnd, pHeaderHitTestInfo); }
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const { return Header_GetItemRect(m_hWnd, nIndex, lpRect); }
CImageList* CHeaderCtrl::GetImageList() const { return CImageList::FromHandle(Header_GetImageList(m_hWnd)); }

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(Header_SetImageList(m_hWnd, pImageList ? pImageList->GetSafeHandle() : nullptr));
}

int CHeaderCtrl::OrderToIndex(int nOrder) const { return Header_OrderToIndex(m_hWnd, nOrder); }

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount)
{
    return Header_GetOrderArray(m_hWnd, iCount < 0 ? GetItemCount() : iCount, piArray);
}

BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) { return Header_SetOrderArray(m_hWnd, iCount, piArray); }
