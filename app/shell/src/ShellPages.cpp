#include "ShellPages.h"

#include "OptionalParts.h"
#include "browser/DBListView.h"
#include "query/EditorView.h"
#include "query/GridView.h"
#include "shell/DDLView.h"
#include "shell/ObjectPageView.h"
#include "shell/OstrelApp.h"
#include "shell/ObjectTreeCtrl.h"

IMPLEMENT_DYNCREATE(CBlankPage, CView)

void CBlankPage::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, RGB(255, 255, 255));
}

namespace {

// The pages' host: the application object's tree, servers and settings.
class CAppPageHost : public IObjectPageHost {
public:
    CTreeCtrl* GetObjectTree() override { return TheApp().GetObjectTree(); }

    bool GetOwningServer(HTREEITEM hItem, DBServerEntry& entry) override
    {
        COstrelApp& app = TheApp();
        HTREEITEM hServer = app.FindAncestorOfKind(hItem, kServer);
        if (!hServer || !app.GetObjectTree())
            return false;
        int index = ServerIndexOfKind(long(app.GetObjectTree()->GetItemData(hServer)));
        if (index < 0 || index >= int(app.GetServers().GetSize()))
            return false;
        entry = app.GetServers()[index];
        return true;
    }

    ObjectPageOptions GetPageOptions() override
    {
        ObjectPageOptions options;
        options.HideSystemObjects = TheApp().Settings().HideSystemObjects;
        options.EnableCount = TheApp().Settings().EnableCount;
        return options;
    }

    CString GetResourceModuleName() override { return TheApp().GetResourceModuleName(); }
    CString GetInstallFolder() override { return TheApp().GetInstallFolder(); }
    void RunServerManager() override { TheApp().OnServerManager(); }
    void ReportError(const CString& message) override { AfxMessageBox(message, MB_ICONEXCLAMATION); }
};

CAppPageHost& AppHost()
{
    static CAppPageHost host;
    return host;
}

} // namespace

namespace ShellPages {

// The object list comes with the browser's list view.
const CRuntimeClass* ObjectListClass() { return RUNTIME_CLASS(CDBListView); }
const CRuntimeClass* DetailsClass() { return RUNTIME_CLASS(COstrelView); }
const CRuntimeClass* MetadataClass() { return RUNTIME_CLASS(CDDLView); }
const CRuntimeClass* GridClass() { return RUNTIME_CLASS(CGridView); }
const CRuntimeClass* EditorClass() { return RUNTIME_CLASS(CEditorView); }

void AttachHost(CView* pView)
{
    if (auto* pPage = DYNAMIC_DOWNCAST(COstrelView, pView))
        pPage->SetHost(&AppHost());
    else if (auto* pDDL = DYNAMIC_DOWNCAST(CDDLView, pView))
        pDDL->SetHost(&AppHost());
}

void RefreshDetails(CView* pView)
{
    if (auto* pPage = DYNAMIC_DOWNCAST(COstrelView, pView))
        pPage->RefreshPage();
}

void RefreshObjectList(CView* pView)
{
    if (auto* pList = DYNAMIC_DOWNCAST(CDBListView, pView))
        pList->RefreshList();
}

void RefreshMetadata(CView* pView)
{
    if (auto* pDDL = DYNAMIC_DOWNCAST(CDDLView, pView))
        pDDL->RefreshDDL();
}

void ShowNode(CView* pView, CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (auto* pList = DYNAMIC_DOWNCAST(CDBListView, pView))
        pList->FillFromTreeItem(pTree, hItem);
    else if (auto* pPage = DYNAMIC_DOWNCAST(COstrelView, pView))
        pPage->ShowNodePage(pTree, hItem);
    else if (auto* pDDL = DYNAMIC_DOWNCAST(CDDLView, pView))
        pDDL->ShowNodeDDL(pTree, hItem);
}

void FillObjectList(CView* pView, CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (auto* pList = DYNAMIC_DOWNCAST(CDBListView, pView))
        pList->FillFromTreeItem(pTree, hItem);
}
BOOL IsObjectList(CView* pView) { return pView && pView->IsKindOf(RUNTIME_CLASS(CDBListView)); }
BOOL IsDetails(CView* pView) { return pView && pView->IsKindOf(RUNTIME_CLASS(COstrelView)); }
BOOL IsGrid(CView* pView) { return pView && pView->IsKindOf(RUNTIME_CLASS(CGridView)); }
BOOL IsEditor(CView* pView) { return pView && pView->IsKindOf(RUNTIME_CLASS(CEditorView)); }

int GridServerId(CView* pView)
{
    auto* pGrid = DYNAMIC_DOWNCAST(CGridView, pView);
    return pGrid ? pGrid->GetConnectedServerId() : -1;
}

void CloseGridQuery(CView* pView)
{
    if (auto* pGrid = DYNAMIC_DOWNCAST(CGridView, pView))
        pGrid->OnCloseQuery();
}

void LinkEditorToGrid(CView* pEditor, CView* pGrid)
{
    auto* pEdit = DYNAMIC_DOWNCAST(CEditorView, pEditor);
    auto* pResults = DYNAMIC_DOWNCAST(CGridView, pGrid);
    if (pEdit && pResults)
        pEdit->SetGridView(pResults);
}

void LoadSavedQuery(CView* pEditor, const CString& name)
{
    if (auto* pEdit = DYNAMIC_DOWNCAST(CEditorView, pEditor))
        pEdit->LoadSavedQuery(name);
}

void RunQuery(CView* pGrid, CDBQuery& query)
{
    if (auto* pResults = DYNAMIC_DOWNCAST(CGridView, pGrid))
        pResults->RunQueryOnServer(&query);
}

} // namespace ShellPages
