// CFunctionEditorDlg: creates stored functions on the connection's active
// database, either with a body typed in the code editor (engines with
// function bodies) or as an external object file and link symbol.
//
// Rules:
// - One CreateFunction per Apply; the dialog stays open for the next one.
// - The body reaches the driver with LF line ends, escaped for a literal.
#pragma once

#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

class CFunctionEditorDlg : public CDialog {
public:
    explicit CFunctionEditorDlg(CWnd* pParent = nullptr);
    ~CFunctionEditorDlg() override;

    void SetConnection(CSQLDB* pConnection) { m_pConnection = pConnection; }
    void FillFunctionInfo(DBFunctionInfo& info);
    BOOL CanApply();
    // TRUE when the function was created.
    BOOL Apply();

    CString m_strName;
    CString m_strNamespace;
    CString m_strArgTypes;
    CString m_strReturnType;
    int m_bExternal = 0;
    CString m_strObjectFile;
    CString m_strLinkSymbol;
    int m_nLanguage = -1;
    CString m_strDefinition;

    BOOL OnInitDialog() override;

    // The body the argument list proposes ("DECLARE" with one alias a argument).
    static CString BuildSkeleton(const CString& argTypes);

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnExternal();
    afx_msg void OnApply();
    afx_msg void OnUpdateApply(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void SendEditor(UINT message, WPARAM wParam, LPARAM lParam);

    CSQLDB* m_pConnection = nullptr;
    CBrush m_WhiteBrush;
};
