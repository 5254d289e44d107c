// CSQLDesignerDlg: builds a SELECT statement visually for one database of
// one connection. A tree lists the database's tables (and views when asked);
// chosen tables become boxes on the canvas, where joins are drawn between
// their columns; the column grid holds one row per output or filter column;
// a read-only pane shows the generated statement. Exit generates the
// statement and ends with IDOK; the caller then reads GetSQL. Enter and Esc
// do not close the designer; without an open connection it ends at once
// with IDCANCEL. The connection is the caller's and is not owned. When it
// closes, the window that had the focus before it opened (the editor) has
// the focus again.
#pragma once

#include "query/ChoiceListGrid.h"
#include "query/ContainerCtrl.h"
#include "query/SplitterDialog.h"

#include "kit/ToolBar.h"

#include <vector>

class CSQLDB;
class CDBRelationDef;
struct DBEngineInfo;

class CSQLDesignerDlg : public CSplitterDialog {
public:
    CSQLDesignerDlg(CSQLDB* pConnection, const CString& strDatabase, int bIncludeViews, CWnd* pParent = nullptr);
    ~CSQLDesignerDlg() override;

    CString GetSQL() const { return m_strSQL; }
    void GenerateSQL();

    // The statement for these design rows (the last one, the new-entry row,
    // takes no part) and joins; empty when no row is an output column.
    static CString BuildStatement(const CArray<DesignGridRow>& rows, const std::vector<CDBRelationDef>& joins,
                                  const DBEngineInfo* pEngine);
    // A table or column name quoted for the engine; "schema.name" quoted
    // part by part where the engine qualifies names with schemas.
    static CString QuoteName(const CString& strName, const DBEngineInfo* pEngine);

    CContainerCtrl& Canvas() { return m_Canvas; }
    CChoiceListGrid& Grid() { return m_Grid; }
    CTreeCtrl& Tables() { return m_Tree; }
    CKitToolBar& ToolBar() { return m_ToolBar; }
    BOOL IsSQLPaneShown() const { return m_bSQLPane; }
    BOOL IsTablePaneShown() const { return m_bTablePane; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnExit();
    afx_msg void OnGenerate();
    afx_msg void OnRelationships();
    afx_msg void OnUpdateRelationships(CCmdUI* pCmdUI);
    afx_msg void OnAddTable();
    afx_msg void OnUpdateAddTable(CCmdUI* pCmdUI);
    afx_msg void OnToggleSQLPane();
    afx_msg void OnToggleTablePane();
    afx_msg void OnTreeDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnJoinsChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void FillTree();

    CStatic m_ToolbarPlace;
    CContainerCtrl m_Canvas;
    CTreeCtrl m_Tree;
    CEdit m_SQLPane;
    CImageList m_TreeImages;
    CString m_strDatabase;
    CString m_strSQL;
    CSQLDB* m_pConnection;
    CKitToolBar m_ToolBar;
    int m_bIncludeViews;
    int m_nOrderedRows = 0;
    CFont m_SQLFont;
    CChoiceListGrid m_Grid;
    CSplitterPane* m_pRoot = nullptr;
    CSplitterPane* m_pMiddle = nullptr;
    CSplitterPane* m_pLower = nullptr;
    BOOL m_bSQLPane = TRUE;
    BOOL m_bTablePane = TRUE;
};
