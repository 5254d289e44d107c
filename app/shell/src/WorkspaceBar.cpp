// The Workspace bar with its Servers and Tools tabs, and the Components
// tree of the Tools tab.
#include "shell/WorkspaceBar.h"

#include "ShellIds.h"
#include "ShellPages.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"
#include "shell/TabView.h"

// -- the Components tree ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CComponentsTree, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnReflectSelChanged)
END_MESSAGE_MAP()

void CComponentsTree::InitTree()
{
    if (m_images.Create(IDB_TREE_IMAGES, 16, 1, RGB(255, 0, 255)))
        SetImageList(&m_images, TVSIL_NORMAL);
    HTREEITEM hRoot = InsertItem(LoadResString(IDS_COMPONENTS), 17, 17, TVI_ROOT, TVI_LAST);
    SetItemData(hRoot, kComponentRoot);
    struct Child {
        UINT text;
        int kind;
    };
    const Child children[] = {
        {IDS_QUERIES, kComponentQueries},
        {IDS_DATA_DEFINITIONS, kComponentDataDefinitions},
        {IDS_TEXT_DEFINITIONS, kComponentTextDefinitions},
        {IDS_RELATIONSHIPS, kComponentRelationships},
    };
    for (const Child& c : children) {
        HTREEITEM hItem = InsertItem(LoadResString(c.text), 5, 5, hRoot, TVI_LAST);
        SetItemData(hItem, DWORD_PTR(c.kind));
    }
    Expand(hRoot, TVE_EXPAND);
}

void CComponentsTree::OnReflectSelChanged(NMHDR*, LRESULT* pResult)
{
    OnSelChanged();
    *pResult = 0;
}

void CComponentsTree::OnSelChanged()
{
    HTREEITEM hItem = GetSelectedItem();
    if (!hItem)
        return;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
    if (!pFrame)
        return;
    CView* pView = pFrame->GetActiveView();
    if (auto* pTabs = DYNAMIC_DOWNCAST(CTabView, pView))
        pView = pTabs->GetActiveView();
    if (ShellPages::IsObjectList(pView))
        ShellPages::FillObjectList(pView, this, hItem);
}

// -- the bar ---------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWorkspaceBar, CKitSizingControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(KITM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CWorkspaceBar::CWorkspaceBar() = default;

CWorkspaceBar::~CWorkspaceBar() = default;

int CWorkspaceBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndTabs.Create(CKitTabWnd::STYLE_3D, CRect(0, 0, 0, 0), this, 1, FALSE, FALSE))
        return -1;
    m_wndTabs.SetImageList(IDB_WORKSPACE_TABS, 16, RGB(255, 0, 255));

    const DWORD treeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    if (!m_wndObjectTree.Create(treeStyle, CRect(0, 0, 0, 0), &m_wndTabs, 2))
        return -1;
    m_wndObjectTree.InitTree();
    if (!m_wndComponents.Create(treeStyle, CRect(0, 0, 0, 0), &m_wndTabs, 3))
        return -1;
    m_wndComponents.InitTree();

    m_wndTabs.AddTab(&m_wndObjectTree, LoadResString(IDS_SERVERS), 0);
    m_wndTabs.AddTab(&m_wndComponents, LoadResString(IDS_TOOLS), 1);

    TheApp().SetObjectTree(&m_wndObjectTree);
    TheApp().SetComponentsTree(&m_wndComponents);
    return 0;
}

void CWorkspaceBar::OnDestroy()
{
    // The application keeps no pointer to a tree that is gone.
    if (TheApp().GetObjectTree() == &m_wndObjectTree)
        TheApp().SetObjectTree(nullptr);
    if (TheApp().GetComponentsTree() == &m_wndComponents)
        TheApp().SetComponentsTree(nullptr);
    CKitSizingControlBar::OnDestroy();
}

void CWorkspaceBar::OnSize(UINT nType, int cx, int cy)
{
    CKitSizingControlBar::OnSize(nType, cx, cy);
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWorkspaceBar::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    if (int(wParam) != 0) {
        if (CTabView* pTabs = TheApp().GetTabView(); pTabs && pTabs->GetSafeHwnd())
            pTabs->SetActiveView(0);
        m_wndComponents.OnSelChanged();
    } else {
        m_wndObjectTree.OnSelChanged();
    }
    return 1;
}

int CWorkspaceBar::GetActiveTab() const
{
    return m_wndTabs.GetSafeHwnd() ? m_wndTabs.GetActiveTab() : 0;
}
