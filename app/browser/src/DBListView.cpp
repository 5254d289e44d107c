// CDBListView: the fill routines by node kind, the view modes and the
// tree walks (browser/DBListView.h).
#include "browser/DBListView.h"

#include "ApplicationListHost.h"
#include "shell/MainFrame.h"

#include "BrowserIds.h"
#include "BrowserStrings.h"
#include "browser/ObjectActions.h"
#include "browser/ObjectOperations.h"
#include "catalog/SystemCatalog.h"
#include "corvale/QueryMetadata.h"
#include "corvale/SQLDB.h"
#include "corvale/ServerMetadata.h"
#include "corvale/TableMetadata.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "transfer/DataDefinition.h"
#include "transfer/TextDefinition.h"

IMPLEMENT_DYNCREATE(CDBListView, CListView)

namespace {
const COLORREF kListBack = RGB(255, 255, 240);
} // namespace



CDBListView::CDBListView() = default;

CDBListView::~CDBListView() = default;

BOOL CDBListView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~LVS_TYPEMASK;
    // The heading strip is a child of the control: the rows never paint over it.
    cs.style |= LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | LVS_NOSORTHEADER | WS_CLIPCHILDREN;
    return CListView::PreCreateWindow(cs);
}

void CDBListView::OnDraw(CDC*) {}

void CDBListView::OnInitialUpdate()
{
    CListView::OnInitialUpdate();
    CListCtrl& list = GetListCtrl();
    if (!m_bImagesAttached) {
        if (m_SmallImages.Create(IDB_OBJECT_IMAGES_SMALL, 16, 1, RGB(255, 0, 255)))
            list.SetImageList(&m_SmallImages, LVSIL_SMALL);
        if (m_LargeImages.Create(IDB_OBJECT_IMAGES_LARGE, 32, 1, RGB(255, 0, 255)))
            list.SetImageList(&m_LargeImages, LVSIL_NORMAL);
        list.SetBkColor(kListBack);
        list.SetTextBkColor(kListBack);
        m_bImagesAttached = TRUE;
    }
    list.DeleteAllItems();
    RefreshList();
}

int CDBListView::GetFirstSelectedItem() const
{
    return GetListCtrl().GetNextItem(-1, LVNI_SELECTED);
}

HTREEITEM CDBListView::RowNode(int nRow) const
{
    CTreeCtrl* pTree = TheApp().GetObjectTree();
    if (!pTree || nRow < 0)
        return nullptr;
    return FindChildNode(pTree, pTree->GetSelectedItem(), GetListCtrl().GetItemText(nRow, 0));
}

void CDBListView::ApplyViewStyle(UINT nID)
{
    CListCtrl& list = GetListCtrl();
    DWORD type = LVS_REPORT;
    switch (nID) {
    case ID_VIEW_SMALLICON: type = LVS_SMALLICON; break;
    case ID_VIEW_LARGEICON: type = LVS_ICON; break;
    case ID_VIEW_LIST: type = LVS_LIST; break;
    case ID_VIEW_DETAILS: type = LVS_REPORT; break;
    case ID_VIEW_LINEUP:
        list.Arrange(LVA_SNAPTOGRID);
        return;
    default:
        return;
    }
    ModifyStyle(LVS_TYPEMASK, type);
}

void CDBListView::OnViewMode(UINT nID)
{
    ApplyViewStyle(nID);
    TheApp().Settings().ViewStyle = int(nID);
}

// -- the entry points ---------------------------------------------------------------------------------

void CDBListView::RefreshList()
{
    // The tree of the workspace's front tab: 1 the Components tree.
    CMainFrame* pFrame = GetMainFrame();
    CTreeCtrl* pTree = pFrame && pFrame->GetWorkspaceActiveTab() == 1 ? TheApp().GetComponentsTree()
                                                                        : static_cast<CTreeCtrl*>(TheApp().GetObjectTree());
    if (!pTree || !pTree->GetSafeHwnd())
        return;
    FillFromTreeItem(pTree, pTree->GetSelectedItem());
}

void CDBListView::FillFromTreeItem(CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (!pTree || !hItem)
        return;
    m_pActiveTree = pTree;
    CApplicationListHost host;
    CObjectListFill fill(GetListCtrl(), host);
    if (fill.FillFromTreeItem(pTree, hItem))
        ApplyViewStyle(UINT(TheApp().Settings().ViewStyle));
}
