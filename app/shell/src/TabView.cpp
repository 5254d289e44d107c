// The main tab view with its fixed pages and query tabs, and the query tab
// with its editor and result grid.
#include "shell/TabView.h"

#include "ShellIds.h"
#include "codeedit/CodeEdit.h"
#include "ObjectOperationCalls.h"
#include "ShellPages.h"
#include "browser/ObjectOperations.h"
#include "shell/ObjectTreeCtrl.h"
#include "shell/OstrelApp.h"
#include "shell/ShellHelpers.h"

// -- the query tab -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CQueryTab, CKitTabView)

BEGIN_MESSAGE_MAP(CQueryTab, CKitTabView)
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
END_MESSAGE_MAP()

CQueryTab::CQueryTab() = default;

CQueryTab::~CQueryTab() = default;

int CQueryTab::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CKitTabView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The editor is an editor control: without the editor's library the
    // page stays blank.
    WNDCLASS wc;
    const bool haveEditor = ::GetClassInfo(nullptr, CODEEDIT_CLASS, &wc) != FALSE;
    int editor = AddView(haveEditor ? ShellPages::EditorClass() : RUNTIME_CLASS(CBlankPage), LoadResString(IDS_EDITOR));
    int grid = AddView(ShellPages::GridClass(), LoadResString(IDS_RESULTS_BAR));
    if (editor < 0 || grid < 0)
        return -1;
    m_pEditor = DYNAMIC_DOWNCAST(CView, m_wndTabs.GetTabWnd(editor));
    m_pGrid = DYNAMIC_DOWNCAST(CView, m_wndTabs.GetTabWnd(grid));
    ShellPages::LinkEditorToGrid(m_pEditor, m_pGrid);
    m_wndTabs.SetActiveTab(0);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && m_pEditor)
        pFrame->SetActiveView(m_pEditor);
    OnActivateView(m_pEditor);
    return 0;
}

BOOL CQueryTab::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

int CQueryTab::OpenQuery(CString name)
{
    if (name.IsEmpty())
        name = LoadResString(IDS_UNTITLED);
    ShellPages::LoadSavedQuery(m_pEditor, name);
    SetActiveTab(0);
    return 1;
}

int CQueryTab::GetActiveTab() const
{
    return m_wndTabs.GetSafeHwnd() ? m_wndTabs.GetActiveTab() : -1;
}

void CQueryTab::SetActiveTab(int tab)
{
    if (m_wndTabs.SetActiveTab(tab))
        OnChangeActiveTab(WPARAM(tab), 0);
}

void CQueryTab::OnActivateView(CView*) {}

// -- the main tab view -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTabView, CKitTabView)

BEGIN_MESSAGE_MAP(CTabView, CKitTabView)
    ON_WM_ERASEBKGND()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(KITM_ONCHANGE_ACTIVE_TAB, OnChangeActiveTab)
END_MESSAGE_MAP()

CTabView::CTabView() = default;

CTabView::~CTabView() = default;

int CTabView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CKitTabView::OnCreate(lpCreateStruct);
}

void CTabView::OnDestroy()
{
    if (TheApp().GetTabView() == this)
        TheApp().SetTabView(nullptr);
    CKitTabView::OnDestroy();
}

BOOL CTabView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

int CTabView::AddPage(const CRuntimeClass* pClass, UINT labelId)
{
    int index = AddView(pClass, LoadResString(labelId));
    if (index < 0)
        index = AddView(RUNTIME_CLASS(CBlankPage), LoadResString(labelId));
    ShellPages::AttachHost(GetTabView(index));
    return index;
}

void CTabView::OnInitialUpdate()
{
    CKitTabView::OnInitialUpdate();
    if (!m_bInitialized) {
        const AppSettings& settings = TheApp().Settings();
        AddPage(ShellPages::ObjectListClass(), IDS_TAB_OBJECTS);
        if (settings.EnableDetails)
            m_nDetailsTab = AddPage(ShellPages::DetailsClass(), IDS_TAB_DETAILS);
        if (settings.EnableMetadata) {
            // The script page is an editor control: without the editor's
            // library it stays blank.
            WNDCLASS wc;
            const bool editor = ::GetClassInfo(nullptr, CODEEDIT_CLASS, &wc) != FALSE;
            m_nMetadataTab = AddPage(editor ? ShellPages::MetadataClass() : RUNTIME_CLASS(CBlankPage), IDS_TAB_METADATA);
        }
        m_nDatasheetTab = AddPage(ShellPages::GridClass(), IDS_TAB_DATASHEET);
        m_bInitialized = TRUE;
        SetActiveView(m_nDetailsTab >= 0 ? m_nDetailsTab : 0);
    }
    TheApp().SetTabView(this);
}

int CTabView::AddQueryTab(CString title)
{
    if (title.IsEmpty())
        title = LoadResString(IDS_UNTITLED);
    int index = AddView(RUNTIME_CLASS(CQueryTab), title);
    if (index < 0)
        return -1;
    auto* pTab = DYNAMIC_DOWNCAST(CQueryTab, m_wndTabs.GetTabWnd(index));
    if (!pTab)
        return -1;
    pTab->OpenQuery(title);
    SetActiveView(index);
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pTab->GetEditorView())
        pFrame->SetActiveView(pTab->GetEditorView());
    return index;
}

int CTabView::GetTabCount() const
{
    return m_wndTabs.GetSafeHwnd() ? m_wndTabs.GetTabsNum() : 0;
}

CView* CTabView::GetTabView(int i) const
{
    if (i < 0 || i >= GetTabCount())
        return nullptr;
    return DYNAMIC_DOWNCAST(CView, m_wndTabs.GetTabWnd(i));
}

int CTabView::GetActiveTab() const
{
    return m_wndTabs.GetSafeHwnd() ? m_wndTabs.GetActiveTab() : -1;
}

BOOL CTabView::IsQueryTab(int i) const
{
    CView* pView = GetTabView(i);
    return pView && pView->IsKindOf(RUNTIME_CLASS(CQueryTab));
}

int CTabView::GetCurrentQueryTab() const
{
    int tab = GetActiveTab();
    return IsQueryTab(tab) ? tab : -1;
}

BOOL CTabView::CloseQueryTab(int i)
{
    if (!IsQueryTab(i))
        return FALSE;
    auto* pTab = static_cast<CQueryTab*>(GetTabView(i));
    ShellPages::CloseGridQuery(pTab->GetGridView());
    if (GetActiveTab() == i)
        SetActiveView(0);
    return RemoveView(i);
}

void CTabView::CloseAllQueries()
{
    if (m_nDatasheetTab >= 0) {
        SetActiveView(m_nDatasheetTab);
        ShellPages::CloseGridQuery(GetTabView(m_nDatasheetTab));
    }
    for (int i = 0; i < GetTabCount();) {
        if (IsQueryTab(i)) {
            CloseQueryTab(i);
            continue;
        }
        ShellPages::CloseGridQuery(GetTabView(i));
        ++i;
    }
}

void CTabView::CloseServerViews(int serverId)
{
    for (int i = 0; i < GetTabCount();) {
        CView* pView = GetTabView(i);
        if (ShellPages::IsGrid(pView) && ShellPages::GridServerId(pView) == serverId) {
            ShellPages::CloseGridQuery(pView);
        } else if (IsQueryTab(i) &&
                   ShellPages::GridServerId(static_cast<CQueryTab*>(pView)->GetGridView()) == serverId) {
            CloseQueryTab(i);
            continue;
        }
        ++i;
    }
    if (m_nDatasheetTab >= 0) {
        SetActiveView(m_nDatasheetTab);
        CView* pGrid = GetTabView(m_nDatasheetTab);
        if (ShellPages::GridServerId(pGrid) == serverId)
            ShellPages::CloseGridQuery(pGrid);
        SetActiveView(0);
    }
}

LRESULT CTabView::OnChangeActiveTab(WPARAM wParam, LPARAM)
{
    int tab = int(wParam);
    if (tab < 0) {
        OnActivateView(nullptr);
        return 0;
    }
    CView* pView = GetTabView(tab);
    if (auto* pQuery = DYNAMIC_DOWNCAST(CQueryTab, pView)) {
        int inner = pQuery->GetActiveTab();
        if (inner >= 0)
            if (CView* pInner = DYNAMIC_DOWNCAST(CView, pQuery->GetTabControl().GetTabWnd(inner)))
                pView = pInner;
    }
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pView)
        pFrame->SetActiveView(pView);
    OnActivateView(pView);
    return 0;
}

void CTabView::OnActivateView(CView* pView)
{
    if (!pView)
        return;
    if (ShellPages::IsDetails(pView)) {
        ShellPages::RefreshDetails(pView);
    } else if (ShellPages::IsObjectList(pView)) {
        ShellPages::RefreshObjectList(pView);
    } else if (ShellPages::IsGrid(pView)) {
        if (TheApp().Settings().EnableAutoData && GetActiveTab() == m_nDatasheetTab) {
            CObjectTreeCtrl* pTree = TheApp().GetObjectTree();
            HTREEITEM hItem = pTree && pTree->GetSafeHwnd() ? pTree->GetSelectedItem() : nullptr;
            if (hItem) {
                int kind = pTree->GetItemKind(hItem);
                if (kind == kTable || kind == kView) {
                    ObjectOperationCalls::OpenTableData(hItem);
                }
            }
        }
    } else if (auto* pQuery = DYNAMIC_DOWNCAST(CQueryTab, pView)) {
        int inner = pQuery->GetActiveTab();
        if (inner >= 0)
            if (CView* pInner = DYNAMIC_DOWNCAST(CView, pQuery->GetTabControl().GetTabWnd(inner)))
                if (CFrameWnd* pFrame = GetParentFrame())
                    pFrame->SetActiveView(pInner);
    } else {
        ShellPages::RefreshMetadata(pView);
    }
}
