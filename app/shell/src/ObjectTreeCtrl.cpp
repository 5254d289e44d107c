// The Servers tree: its selection, its context menus by kind, connecting a
// server on a double-click and copying tables and databases by dragging.
#include "shell/ObjectTreeCtrl.h"

#include "ShellIds.h"
#include "ObjectOperationCalls.h"
#include "OptionalParts.h"
#include "ShellPages.h"
#include "browser/ObjectOperations.h"
#include "shell/MainFrame.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"

BEGIN_MESSAGE_MAP(CObjectTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnReflectSelChanged)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, OnBeginDrag)
    ON_NOTIFY_REFLECT(NM_RCLICK, OnRClick)
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CObjectTreeCtrl::CObjectTreeCtrl() = default;

CObjectTreeCtrl::~CObjectTreeCtrl() = default;

void CObjectTreeCtrl::InitTree()
{
    if (m_images.Create(IDB_TREE_IMAGES, 16, 1, RGB(255, 0, 255)))
        SetImageList(&m_images, TVSIL_NORMAL);
    HTREEITEM hRoot = InsertItem(LoadResString(IDS_DEFAULT_SERVERS), 0, 0, TVI_ROOT, TVI_LAST);
    SetItemData(hRoot, kNone);
}

UINT CObjectTreeCtrl::MenuOfKind(int kind)
{
    switch (ClampNodeKind(kind)) {
    case kDatabasesFolder: return IDR_POPUP_DBS;
    case kDatabase: return IDR_POPUP_DB;
    case kTablesFolder:
    case kTable: return IDR_POPUP_TABLE;
    case kUsersFolder: return IDR_POPUP_USERS;
    case kUser: return IDR_POPUP_USER;
    case kView:
    case kViewsFolder: return IDR_POPUP_VIEW;
    case kGroup: return IDR_POPUP_GROUP;
    case kServer: return IDR_POPUP_SERVER;
    default: return 0;
    }
}

// -- selection ---------------------------------------------------------------------------------

void CObjectTreeCtrl::OnReflectSelChanged(NMHDR*, LRESULT* pResult)
{
    OnSelChanged();
    *pResult = 0;
}

void CObjectTreeCtrl::OnSelChanged()
{
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem)
        return;
    CMainFrame* pFrame = GetMainFrame();
    if (!pFrame)
        return;
    CString caption;
    caption.Format("Ostrel - %s", GetItemText(hItem).GetString());
    pFrame->SetCaptionText(caption);

    CTabView* pTabs = TheApp().GetTabView();
    CView* pActive = pFrame->GetActiveView();
    if (pTabs && pTabs->GetSafeHwnd() && GetItemKind(hItem) == kNone && TheApp().Settings().EnableDetails &&
        !ShellPages::IsDetails(pTabs->GetActiveView()) && pTabs->GetDetailsIndex() >= 0) {
        pTabs->SetActiveView(pTabs->GetDetailsIndex());
        pActive = pFrame->GetActiveView();
    }
    if (auto* pTabView = DYNAMIC_DOWNCAST(CTabView, pActive))
        pActive = pTabView->GetActiveView();

    ShellPages::ShowNode(pActive, this, hItem);
    pFrame->FillActiveDatabaseCombo();

    if (ShellPages::IsGrid(pActive) && TheApp().Settings().EnableAutoData && pTabs &&
        pTabs->GetActiveTab() == pTabs->GetDatasheetIndex()) {
        int kind = GetItemKind(hItem);
        if (kind == kTable || kind == kView) {
            ObjectOperationCalls::OpenTableData(hItem);
        }
    }
}

// -- mouse -------------------------------------------------------------------------------------

void CObjectTreeCtrl::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem || long(GetItemData(hItem)) <= kServer)
        return;
    CObjectOperations ops;
    if (!ops.IsServerConnected(hItem)) {
        ops.Connect(hItem);
        OnSelChanged();
        // The connection expanded the branch: the double-click must not
        // fold it again.
        *pResult = 1;
    }
}

void CObjectTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point)
{
    m_ptRightClick = point;
    CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CObjectTreeCtrl::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    HTREEITEM hItem = HitTest(m_ptRightClick);
    if (!GetSelectedItem() || !hItem)
        return;
    if (hItem != GetSelectedItem())
        SelectItem(hItem);
    UINT menuId = MenuOfKind(int(GetItemData(hItem)));
    if (!menuId)
        return;
    CPoint pt = m_ptRightClick;
    ClientToScreen(&pt);
    // The commands go to the frame, which routes them to the application.
    OptionalParts::ShowContextMenu(this, menuId, pt, FALSE);
}

// -- dragging inside the tree ------------------------------------------------------------------

BOOL CObjectTreeCtrl::CanDrop(HTREEITEM hDragged, HTREEITEM hTarget) const
{
    if (!hDragged || !hTarget || hDragged == hTarget || GetParentItem(hDragged) == hTarget)
        return FALSE;
    for (HTREEITEM h = GetParentItem(hTarget); h; h = GetParentItem(h))
        if (h == hDragged)
            return FALSE;
    int dragged = GetItemKind(hDragged);
    int target = GetItemKind(hTarget);
    return (dragged == kTable && target == kTablesFolder) || (dragged == kDatabase && target == kDatabasesFolder);
}

void CObjectTreeCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pTree = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    m_hDragged = pTree->itemNew.hItem;
    m_hDropTarget = nullptr;
    int kind = GetItemKind(m_hDragged);
    if (kind != kTable && kind != kDatabase)
        return;
    m_bDragging = TRUE;
    m_pDragImage.reset(CreateDragImage(m_hDragged));
    if (m_pDragImage) {
        m_pDragImage->DragShowNolock(TRUE);
        m_pDragImage->BeginDrag(0, CPoint(0, 0));
        m_pDragImage->DragMove(pTree->ptDrag);
        m_pDragImage->DragEnter(this, pTree->ptDrag);
    }
    SetCapture();
}

void CObjectTreeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nHoverTimer) {
        KillTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
    if (m_bDragging) {
        if (m_pDragImage)
            m_pDragImage->DragMove(point);
        m_nHoverTimer = SetTimer(kHoverTimer, kHoverDelay, nullptr);
        m_ptHover = point;
        HTREEITEM hItem = HitTest(point);
        if (hItem) {
            if (m_pDragImage)
                CImageList::DragShowNolock(FALSE);
            SelectDropTarget(hItem);
            m_hDropTarget = hItem;
            if (m_pDragImage)
                CImageList::DragShowNolock(TRUE);
        }
        int kind = GetItemKind(hItem);
        ::SetCursor(::LoadCursor(nullptr, kind == kTablesFolder || kind == kDatabasesFolder ? IDC_ARROW : IDC_NO));
        CRect client;
        GetClientRect(&client);
        if (point.y < client.top + 10 || point.y > client.bottom - 10) {
            if (m_pDragImage)
                CImageList::DragShowNolock(FALSE);
            SendMessage(WM_VSCROLL, point.y < client.top + 10 ? SB_LINEUP : SB_LINEDOWN, 0);
            if (m_pDragImage)
                CImageList::DragShowNolock(TRUE);
        }
    }
    CTreeCtrl::OnMouseMove(nFlags, point);
}

void CObjectTreeCtrl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer) {
        CTreeCtrl::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kHoverTimer);
    m_nHoverTimer = 0;
    if (HTREEITEM hItem = HitTest(m_ptHover)) {
        SelectItem(hItem);
        Expand(hItem, TVE_EXPAND);
    }
}

void CObjectTreeCtrl::EndDrag()
{
    if (m_pDragImage) {
        CImageList::DragLeave(this);
        CImageList::EndDrag();
        m_pDragImage.reset();
    }
    if (m_nHoverTimer) {
        KillTimer(m_nHoverTimer);
        m_nHoverTimer = 0;
    }
    ReleaseCapture();
    SelectDropTarget(nullptr);
    m_bDragging = FALSE;
}

void CObjectTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_bDragging) {
        CTreeCtrl::OnLButtonUp(nFlags, point);
        return;
    }
    HTREEITEM hDragged = m_hDragged;
    HTREEITEM hTarget = m_hDropTarget;
    BOOL accepted = CanDrop(hDragged, hTarget);
    EndDrag();
    if (!accepted) {
        ::MessageBeep(0);
        return;
    }
    if (GetItemKind(hDragged) == kTable)
        ObjectOperationCalls::CopyTablesTo(hDragged, hTarget);
    else
        ObjectOperationCalls::CopyDatabaseTo(hDragged, hTarget);
    CTreeCtrl::OnLButtonUp(nFlags, point);
}
