// CDBListView: the Objects tab of the main tab view. It lists the children
// of the node selected in the object tree or the Components tree, one row
// per child, with the columns that fit the node's kind, and carries the
// commands of its rows: their popup menus, the double-click that walks the
// trees, the rename of a column, the saved-query and definition commands and
// the drops.
//
// Rules:
// - Every row's item data is its ObjectNodeKind; server rows hold
//   kServerBase + the registry index. The parent row ".." is kind 99 (the
//   object tree), 98 (the Components tree) or 97 (back to a table's folders).
// - The list is rebuilt from scratch at every fill; nothing is cached.
// - Object commands go to a CObjectOperations built on the stack with the
//   row's tree node: the child of the tree's selected node whose label is
//   the row's text.
// - Drops remove rows and tree nodes one by one as each succeeds; a failed
//   drop leaves its row and node in place.
// - Names reach SQL only through the driver's records.
#pragma once

#include "mfc/Mfc.h"

class CSQLDB;
class CSystemCatalog;
struct DBServerEntry;

// The kinds of rows that exist only in the list.
enum ObjectListRowKind : int {
    kColumnsFolderRow = 6,
    kColumnRow = 7,
    kIndexesFolderRow = 8,
    kIndexRow = 9,
    kTriggerRow = 14,
    kTriggersFolderRow = 15,
    kFunctionRow = 21,
    kLanguageRow = 23,
    kUserTypeRow = 25,
    kCheckRow = 27,
    kChecksFolderRow = 28,
    kForeignKeyRow = 29,
    kForeignKeysFolderRow = 30,
    kSchemaRow = 31,
    kDomainRow = 33,
    kSequenceRow = 35,
    kAggregateRow = 37,
    kOperatorRow = 41,
    kSavedQueryRow = 50,
    kQueriesFolder = 51,
    kTextDefinitionRow = 52,
    kTextDefinitionsFolder = 53,
    kDataDefinitionRow = 54,
    kDataDefinitionsFolder = 55,
    kRelationshipRow = 60,
    kRelationshipsFolder = 61,
    kComponentsRoot = 90,
    kParentOfTableRow = 97,
    kParentOfComponentRow = 98,
    kParentOfObjectRow = 99,
};

class CDBListView : public CListView {
    DECLARE_DYNCREATE(CDBListView)
public:
    CDBListView();
    ~CDBListView() override;

    // Fills the list for one tree node (the object tree's or the Components
    // tree's); nothing happens for a null tree or node.
    void FillFromTreeItem(CTreeCtrl* pTree, HTREEITEM hItem);
    // Refills from the selected node of the active tree.
    void RefreshList();
    // Index of the first selected row, or -1.
    int GetFirstSelectedItem() const;
    // The direct child of hParent whose label equals text exactly, or null.
    static HTREEITEM FindChildNode(CTreeCtrl* pTree, HTREEITEM hParent, const CString& text);

    // The drop command and the Delete key.
    void DropObjects();

    // The double-click on a row (index -1: nothing).
    void OnRowDoubleClick(int nRow);
    // The popup menu id for a row kind (values above 100 count as 100).
    static UINT PopupMenuForKind(int kind);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnViewMode(UINT nID);
    afx_msg void OnConnect();
    afx_msg void OnUpdateConnect(CCmdUI* pCmdUI);
    afx_msg void OnDisconnect();
    afx_msg void OnUpdateDisconnect(CCmdUI* pCmdUI);
    afx_msg void OnServerManager();
    afx_msg void OnRefresh();
    afx_msg void OnUpdateRefresh(CCmdUI* pCmdUI);
    afx_msg void OnCreateDatabase();
    afx_msg void OnUpdateServerOrObject(CCmdUI* pCmdUI);
    afx_msg void OnUserManager();
    afx_msg void OnDrop();
    afx_msg void OnUpdateDrop(CCmdUI* pCmdUI);
    afx_msg void OnTableEditor();
    afx_msg void OnGetData();
    afx_msg void OnEmptyTable();
    afx_msg void OnChangePassword();
    afx_msg void OnCreateView();
    afx_msg void OnRenameColumn();
    afx_msg void OnUpdateRenameColumn(CCmdUI* pCmdUI);
    afx_msg void OnDump();
    afx_msg void OnExport();
    afx_msg void OnRenameTable();
    afx_msg void OnUpdateRenameTable(CCmdUI* pCmdUI);
    afx_msg void OnCopyTable();
    afx_msg void OnImportSQL();
    afx_msg void OnExportSQL();
    afx_msg void OnNewRelationship();
    afx_msg void OnUpdateNewRelationship(CCmdUI* pCmdUI);
    afx_msg void OnProperties();
    afx_msg void OnUpdateProperties(CCmdUI* pCmdUI);
    afx_msg void OnHelp();
    afx_msg void OnRunTextDefinition();
    afx_msg void OnRunDataDefinition();
    afx_msg void OnRunQuery();
    afx_msg void OnEditQuery();
    afx_msg void OnExportQuery();
    afx_msg void OnLoadDump();
    afx_msg void OnAddColumn();
    afx_msg void OnUpdateAddColumn(CCmdUI* pCmdUI);
    afx_msg void OnPrintStructure();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyViewStyle(UINT nID);
    HTREEITEM RowNode(int nRow) const;
    // Runs fill routines on this list with the application as host.
    template <class Body> void WithFill(Body body);
    // The selected row's kind (values above 100 count as 100), -1 without one.
    int SelectedKind() const;
    // The row's tree node handed to an operation, then the list refilled.
    template <class Operation> void OnRowNode(Operation operation, BOOL bRefill);

    BOOL m_bImagesAttached = FALSE;
    CImageList m_LargeImages;
    CImageList m_SmallImages;
    CTreeCtrl* m_pActiveTree = nullptr;   // the tree that filled the list last
};
