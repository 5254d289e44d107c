// The Text Export Parameters dialog: fixed width or delimited, the
// separator, the text qualifier, a first row of field names, and the file.
// GetOptions writes the choice into the CTextDefinition the export job
// then writes with.
#pragma once

#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

class CTextDefinition;

class CTextExportDlg : public CDialog {
public:
    explicit CTextExportDlg(CWnd* pParent = nullptr);
    ~CTextExportDlg() override;

    // Options (replaced) and, when a file was chosen, FileName.
    void GetOptions(CTextDefinition& definition) const;

    int m_nSeparator = 1;       // 0 tab, 1 semicolon, 2 comma, 3 space
    BOOL m_bFieldNames = FALSE;
    CString m_strFileName;
    int m_nQualifier = 2;       // 0 double quote, 1 apostrophe, 2 none
    int m_nTextType = 1;        // 0 fixed width, 1 delimited

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTextType();
    afx_msg void OnBrowse();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void EnableDelimiterControls();
    HBRUSH m_hWhite = nullptr;
};
