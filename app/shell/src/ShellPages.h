// The view classes of the main tab view's pages and of a query tab, which
// other parts of the program provide (the object list, the HTML details
// page, the DDL view, the result grid and the SQL editor). A page whose
// class is not part of this build is a blank view that says so, and the
// commands that need it stay disabled.
#pragma once

#include "mfc/Mfc.h"

class CDBQuery;

namespace ShellPages {

const CRuntimeClass* ObjectListClass();
const CRuntimeClass* DetailsClass();
const CRuntimeClass* MetadataClass();
const CRuntimeClass* GridClass();
const CRuntimeClass* EditorClass();

// Gives a details or metadata page the application as its host.
void AttachHost(CView* pView);
// Runs a query in a result grid.
void RunQuery(CView* pGrid, CDBQuery& query);

// The page refreshes: each does nothing for a view of another class.
void RefreshDetails(CView* pView);
void RefreshObjectList(CView* pView);
void RefreshMetadata(CView* pView);
// Shows the node in the view (the tree's selection changed).
void ShowNode(CView* pView, CTreeCtrl* pTree, HTREEITEM hItem);
void FillObjectList(CView* pView, CTreeCtrl* pTree, HTREEITEM hItem);
BOOL IsObjectList(CView* pView);
BOOL IsDetails(CView* pView);
BOOL IsGrid(CView* pView);
BOOL IsEditor(CView* pView);

// The grid's server id (-1 when it holds no result), closing its query,
// running a query in it.
int GridServerId(CView* pGrid);
void CloseGridQuery(CView* pGrid);
// Links the editor to its grid and loads a saved query into it.
void LinkEditorToGrid(CView* pEditor, CView* pGrid);
void LoadSavedQuery(CView* pEditor, const CString& name);

} // namespace ShellPages

// A white page standing where a view cannot have its window (the editor
// control library is missing).
class CBlankPage : public CView {
    DECLARE_DYNCREATE(CBlankPage)
public:
    CBlankPage() = default;
    void OnDraw(CDC* pDC) override;
};
