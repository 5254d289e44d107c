// CRelationshipEditorDlg: records a relationship between two tables of one
// database in the program's catalog (never on the server) and previews the
// join as SQL. The server is only read, for databases, tables and columns.
//
// Rules:
// - A stored relationship shows again whenever its two tables are chosen.
// - Save reports a store the catalog refused; saving over an existing
//   relationship of the same two tables asks, and replaces it on Yes.
#pragma once

#include "catalog/SystemCatalog.h"
#include "corvale/Corvale.h"
#include "grid/LatticeCtrl.h"
#include "mfc/Mfc.h"

class CRelationshipEditorDlg : public CDialog {
public:
    // `pCatalog` null: the application's catalog.
    explicit CRelationshipEditorDlg(CWnd* pParent = nullptr, CSystemCatalog* pCatalog = nullptr);
    ~CRelationshipEditorDlg() override;

    void SetRelationship(CSQLDB* pConnection, const char* pszDatabase);

    // The join preview built from the current choices.
    CString BuildPreview();
    // TRUE when something was stored.
    BOOL Save();
    void Delete();
    void ChooseDatabase(const CString& database);
    void ChoosePKTable(const CString& table);
    void ChooseFKTable(const CString& table);

    CLatticeCtrl& GetGrid() { return m_Grid; }
    const CString& GetDatabase() const { return m_strDatabase; }

    BOOL OnInitDialog() override;

    // Handlers, public so that tests can press them.
    afx_msg void OnDatabaseChange();
    afx_msg void OnPKTableChange();
    afx_msg void OnFKTableChange();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnSQLSyntax();
    afx_msg void OnClose();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnPaint();
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void FillTableLists();
    void FillGridColumn(int col, const CString& table);
    void ResetGridColumn(int col);
    void ShowStoredPairs();
    int ServerId() const;

    CBrush m_PanelBrush;
    CSystemCatalog* m_pCatalog = nullptr;
    CFont m_SQLFont;
    HFONT m_hOldFont = nullptr;
    CString m_strFKTable;
    CString m_strPKTable;
    CString m_strDatabase;
    CSQLDB* m_pConnection = nullptr;
    CLatticeCtrl m_Grid;
};
