// CTreeView and CListView: views whose window is the control itself.
#include "mfc/CommonControls.h"

IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)
IMPLEMENT_DYNCREATE(CListView, CCtrlView)

CTreeView::CTreeView() : CCtrlView(WC_TREEVIEW, WS_CHILD | WS_VISIBLE | WS_BORDER) {}

CTreeView::~CTreeView()
{
    // The wrapper never owns the view's window.
    m_tree.m_hWnd = nullptr;
}

CTreeCtrl& CTreeView::GetTreeCtrl() const
{
    m_tree.m_hWnd = m_hWnd;
    return m_tree;
}

BOOL CTreeView::PreCreateWindow(CREATESTRUCT& cs) { return CCtrlView::PreCreateWindow(cs); }

CListView::CListView() : CCtrlView(WC_LISTVIEW, WS_CHILD | WS_VISIBLE | WS_BORDER) {}

CListView::~CListView() { m_list.m_hWnd = nullptr; }

CListCtrl& CListView::GetListCtrl() const
{
    m_list.m_hWnd = m_hWnd;
    return m_list;
}

BOOL CListView::PreCreateWindow(CREATESTRUCT& cs) { return CCtrlView::PreCreateWindow(cs); }
