// The wizard selection dialog: the catalog's active wizards of one type,
// by title, with the selected one's description; OK answers its WId.
#pragma once

#include "catalog/CatalogRecords.h"
#include "mfc/Dialog.h"
#include "mfc/MessageMap.h"

#include "base/Array.h"

class CSystemCatalog;

class CWizardSelectDlg : public CDialog {
public:
    // The catalog defaults to the application's.
    CWizardSelectDlg(int nWizardType, CWnd* pParent = nullptr, CSystemCatalog* pCatalog = nullptr);
    ~CWizardSelectDlg() override;

    // The WId chosen with OK; -1 otherwise.
    int GetSelectedWizard() const { return m_nSelected; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSelChange();
    afx_msg void OnHelp();
    afx_msg void OnUpdateOK(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    int m_nType;
    int m_nSelected = -1;
    CSystemCatalog* m_pCatalog;
    CArray<CatalogWizard> m_Wizards;
    HBRUSH m_hWhite = nullptr;
};

// The WIds of the wizards the catalog lists.
enum : int {
    WIZARD_IMPORT = 0,
    WIZARD_EXPORT = 1,
    WIZARD_TEXT_IMPORT = 2,
    WIZARD_DUMP = 4,
    WIZARD_WEB_SCRIPTS = 5,
};
