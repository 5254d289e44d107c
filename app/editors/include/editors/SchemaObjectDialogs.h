// The small dialogs the User Defined Objects dialog opens from New:
// CTypeDefinitionDlg creates user types itself, one per Apply;
// CSequenceEditorDlg and CNewSchemaDlg collect and check a definition and
// close with OK, and the caller creates the object.
//
// Rules:
// - Each reads the active database of its connection (not owned).
// - Namespace lists offer the user schemas and the public one, the current
//   schema selected; without schemas the list is disabled and empty.
#pragma once

#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

class CTypeDefinitionDlg : public CDialog {
public:
    explicit CTypeDefinitionDlg(CWnd* pParent = nullptr);
    void SetConnection(CSQLDB* pConnection) { m_pConnection = pConnection; }
    BOOL CanApply();
    BOOL Apply();

    CString m_strName;
    CString m_strNamespace;
    CString m_strDefault;
    int m_nInternalLength = 0;
    int m_bVariable = 0;
    int m_nInput = -1;
    int m_nOutput = -1;

    BOOL OnInitDialog() override;

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnVariable();
    afx_msg void OnApply();
    afx_msg void OnUpdateApply(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CSQLDB* m_pConnection = nullptr;
    CBrush m_WhiteBrush;
};

class CSequenceEditorDlg : public CDialog {
public:
    CSequenceEditorDlg(CSQLDB* pConnection, CWnd* pParent = nullptr);
    BOOL CanApply();

    CString m_strName;
    CString m_strNamespace;
    int m_nMinimum = 1;
    int m_nMaximum = 2147483647;
    int m_nStart = 1;
    int m_nIncrement = 1;
    int m_nCache = 1;
    int m_bCycle = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateApply(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CSQLDB* m_pConnection = nullptr;
    CBrush m_WhiteBrush;
};

class CNewSchemaDlg : public CDialog {
public:
    CNewSchemaDlg(CSQLDB* pConnection, CWnd* pParent = nullptr);

    CString m_strName;
    CString m_strOwner;

    BOOL OnInitDialog() override;

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CSQLDB* m_pConnection = nullptr;
    CBrush m_WhiteBrush;
};

// Fills a namespace list as the type, sequence and function dialogs do;
// FALSE when the schemas could not be read.
BOOL FillNamespaceList(CSQLDB* pConnection, CComboBox& list);
