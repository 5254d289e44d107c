// CTableEditorDlg: the table designer. A maximised modal dialog with its own
// toolbar and the column grid in which the user designs one table's columns,
// and writes the design to the server: a new table with one CreateTable, an
// existing one as per-column create, update and drop calls.
//
// Rules:
// - The connection is the caller's (not owned); SetTable decides the mode:
//   a table the server knows is edited, any other name starts a new table.
// - Nothing reaches the server before Save. Save of an existing table takes
//   the stored names from one snapshot read before it changes anything (a
//   column placed FIRST or AFTER renumbers the stored columns); without
//   that snapshot nothing is sent and the reason is shown.
// - Every statement a driver ran is written to the server-SQL log; failures
//   are collected and offered in the log history.
#pragma once

#include "corvale/Corvale.h"
#include "kit/ToolBar.h"
#include "mfc/Mfc.h"
#include "query/TableEditorGrid.h"

#include <vector>

class CTableEditorDlg : public CDialog {
public:
    explicit CTableEditorDlg(CWnd* pParent = nullptr);
    ~CTableEditorDlg() override;

    void SetConnection(CSQLDB* pConnection) { m_pConnection = pConnection; }
    // `table` may be "schema.name" on an engine with schemas.
    void SetTable(const char* pszDatabase, const char* pszTable);

    BOOL IsNewTable() const { return m_bNewTable; }
    CDBTableDef& GetTableDef() { return m_Table; }
    CTableEditorGrid& GetGrid() { return m_Grid; }
    CKitToolBar& GetToolBar() { return m_ToolBar; }
    const std::vector<UINT>& GetDroppedColumns() const { return m_DroppedColumns; }

    // The commands, callable on the open dialog.
    void Reload();
    void InsertRow();
    void DropColumnDefinition();
    // TRUE when everything was stored.
    BOOL SaveChanges();
    void ShowTableProperties();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void UpdateCaption();
    // The existing-table save: TRUE when every column call succeeded.
    BOOL SaveColumns(CStringArray& errors);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnReload();
    afx_msg void OnUpdateReload(CCmdUI* pCmdUI);
    afx_msg void OnProperties();
    afx_msg void OnInsertRow();
    afx_msg void OnUpdateRowCommand(CCmdUI* pCmdUI);
    afx_msg void OnDropRow();
    afx_msg void OnSave();
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnSequences();
    afx_msg void OnUpdateSequences(CCmdUI* pCmdUI);
    afx_msg void OnPrint();
    afx_msg void OnHelp();
    afx_msg void OnExit();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    BOOL ConfirmDiscard();
    BOOL HasCurrentRealRow();

    CTableEditorGrid m_Grid;
    std::vector<UINT> m_DroppedColumns;
    CSQLDB* m_pConnection = nullptr;
    CDBTableDef m_Table;
    BOOL m_bNewTable = TRUE;
    CKitToolBar m_ToolBar;
};
