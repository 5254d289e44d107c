// What the data wizards share: the sheet in wizard mode, and pages that draw
// black on white and reach the sheet's definition through their parent.
//
#pragma once

#include "mfc/MessageMap.h"
#include "mfc/PropertySheet.h"

class CSQLDB;
class CSystemCatalog;

// Where the wizards find the application's state: the catalog, the server
// of the node selected in the object tree and its connection. The shell
// sets it; tests set their own.
struct TransferContext {
    CSystemCatalog* pCatalog = nullptr;
    CSQLDB* pConnection = nullptr;   // of the selected server; may be null
    int nServerId = -1;              // its registry identifier; -1 for none
    CString strProgramFolder;        // the installation folder
};
TransferContext& TheTransferContext();

class CWizardSheet : public CPropertySheet {
public:
    CWizardSheet(UINT nIDCaption, CWnd* pParent);
};

class CWizardPage : public CPropertyPage {
public:
    explicit CWizardPage(UINT nIDTemplate);
    ~CWizardPage() override;
    BOOL OnInitDialog() override;

protected:
    // Black text on the page's white brush, for every control.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // A warning (or another box) with a string-table text; answers the box.
    int Warn(UINT nIDText, UINT nType = MB_ICONEXCLAMATION);
    int WarnText(const CString& strText, UINT nType = MB_ICONEXCLAMATION);
    void SetButtons(DWORD dwFlags);
    CString ItemText(int nID) const;
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_hWhite = nullptr;
};
