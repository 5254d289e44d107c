// CTableProperties: the property sheet of one table's table-level settings
// (Table page) and its indexes, foreign keys, check constraints and
// triggers, one page each; pages the engine cannot serve, or that need a
// stored table, are left out.
//
// Rules:
// - Deleting on a page acts on the server at once; a page's New object is
//   created when the sheet applies the page, one pending object per page.
// - Every statement a driver ran goes to the server-SQL log, on success and
//   on failure; a failure shows the driver's text and keeps the sheet open.
// - Checks and triggers are created and dropped in the table's own schema.
#pragma once

#include "corvale/Corvale.h"
#include "grid/LatticeCtrl.h"
#include "mfc/Mfc.h"
#include "shell/BannerCtrl.h"

class CTableProperties;

// The pages' shared way to the sheet.
class CTablePage : public CPropertyPage {
public:
    explicit CTablePage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}
    // Every page sits in the tab control's display area, under the banner,
    // wherever the sheet puts it.
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
protected:
    DECLARE_MESSAGE_MAP()
    CTableProperties* Sheet() const;
    CSQLDB* Connection() const;
    CDBTableDef& TableDef() const;
    // The definition a page reads with: database, schema and the table name.
    void PrepareDef(CDBTableDef& def) const;
    void ShowError(const CString& text);
    void LogSQL(const CString& sql);
};

// Table page: name, type, namespace, owner, comment.
class CTableSheet1 : public CTablePage {
public:
    CTableSheet1();
    CString m_strComment;
    CString m_strTableName;
    int m_nOwner = -1;
    int m_nTableType = -1;
    int m_nNamespace = -1;
    CDBTableDef m_New;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnChange();
    DECLARE_MESSAGE_MAP()
};

// Indexes page.
class CTableSheet2 : public CTablePage {
public:
    CTableSheet2();
    ~CTableSheet2() override;
    CString m_strTableName;
    int m_nSelected = -1;
    CString m_strIndexName;
    BOOL m_bUnique = FALSE;
    BOOL m_bPrimary = FALSE;
    BOOL m_bFullText = FALSE;
    BOOL m_bPending = FALSE;
    CLatticeCtrl m_Grid;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void ReloadList();
    void ShowSelected();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
private:
    void EnableDetails(BOOL bEdit);
    void ClearGrid();
};

// Relationships (foreign keys) page.
class CTableSheet3 : public CTablePage {
public:
    CTableSheet3();
    ~CTableSheet3() override;
    CString m_strTableName;
    CString m_strName;
    BOOL m_bPending = FALSE;
    CLatticeCtrl m_Grid;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void ReloadList();
    void ShowSelected();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChange();
    afx_msg void OnPKTableChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
private:
    void EnableDetails(BOOL bEdit);
    void FillPKColumns(const CString& table);
    void ClearGrid();
};

// Check constraints page.
class CTableSheet4 : public CTablePage {
public:
    CTableSheet4();
    CString m_strTableName;
    int m_nSelected = -1;
    CString m_strName;
    CString m_strExpression;
    BOOL m_bPending = FALSE;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void ReloadList();
    void ShowSelected();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

// Triggers page.
class CTableSheet5 : public CTablePage {
public:
    CTableSheet5();
    CString m_strTableName;
    int m_nSelected = -1;
    int m_nFunction = -1;
    CString m_strFunction;
    int m_nActionTime = -1;
    CString m_strName;
    CString m_strParameters;
    CString m_strBody;
    BOOL m_bInsert = FALSE;
    BOOL m_bUpdate = FALSE;
    BOOL m_bDelete = FALSE;
    BOOL m_bPending = FALSE;
    CDBTableDef m_Triggers;

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void Reload();
    void ShowSelected();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
private:
    void LockDetails(BOOL bEditing);
    BOOL CallsFunctions() const;
};

class CTableProperties : public CPropertySheet {
public:
    CTableProperties();
    ~CTableProperties() override;

    // `bView`: a view, or a table not created yet (only the Table page).
    // `nFirstPage` -1: the sheet's default first page.
    void SetTable(CSQLDB* pConnection, CDBTableDef& table, BOOL bView, int nFirstPage);

    CSQLDB* GetConnection() const { return m_pConnection; }
    CDBTableDef& GetTableDef() { return m_Table; }
    BOOL IsView() const { return m_bView; }

    CTableSheet1 m_Page1;
    CTableSheet2 m_Page2;
    CTableSheet3 m_Page3;
    CTableSheet4 m_Page4;
    CTableSheet5 m_Page5;

    BOOL OnInitDialog() override;

private:
    CBannerCtrl m_Banner;
    BOOL m_bView = FALSE;
    CDBTableDef m_Table;
    CSQLDB* m_pConnection = nullptr;
};
