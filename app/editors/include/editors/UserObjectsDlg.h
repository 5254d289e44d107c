// CUserObjectsDlg: the programmable objects of the active database
// (functions, user types, sequences, schemas, domains, operators,
// aggregates), one tab per kind the engine has, listed in a grid, created
// through the kind's own dialog and dropped by the current row.
//
// Rules:
// - The grid always shows the server as of the last fill: every successful
//   create or drop refills the tab.
// - Objects are dropped in their own schema; a drop needs a Yes first.
// - Every statement a driver ran goes to the server-SQL log.
#pragma once

#include "corvale/Corvale.h"
#include "grid/LatticeCtrl.h"
#include "mfc/Mfc.h"

enum UserObjectKind : int {
    UOK_FUNCTIONS = 0,
    UOK_TYPES = 1,
    UOK_SEQUENCES = 2,
    UOK_SCHEMAS = 3,
    UOK_DOMAINS = 4,
    UOK_OPERATORS = 5,
    UOK_AGGREGATES = 6,
};

class CUserObjectsDlg : public CDialog {
public:
    explicit CUserObjectsDlg(CWnd* pParent = nullptr);
    ~CUserObjectsDlg() override;

    void SetConnection(CSQLDB* pConnection, int nTabKind);

    void ShowTab(int nIndex);
    int GetCurrentKind() const;
    int GetTabCount() const { return m_nTabs; }
    CLatticeCtrl& GetGrid() { return m_Grid; }

    void NewObject();
    void DeleteObject();

    BOOL OnInitDialog() override;

    // Handlers, public so that tests can press them.
    afx_msg void OnTabChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNew();
    afx_msg void OnDelete();
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnHelp();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void FillFunctions();
    void FillTypes();
    void FillSequences();
    void FillSchemas();
    void FillDomains();
    void FinishGrid();
    void SetHeadings(const UINT* ids, int count);
    BOOL CurrentRowName(int& row);

    CSQLDB* m_pConnection = nullptr;
    int m_nTabKind = -1;
    int m_nCurrentTab = 0;
    int m_TabKinds[10];
    int m_nTabs = 0;
    CTabCtrl m_Tabs;
    CImageList m_Images;
    CLatticeCtrl m_Grid;
    CBrush m_WhiteBrush;
    int m_nBoldFont = -1;
};
