// What the data wizards share: the sheet in wizard mode, and pages that draw
// black on white and reach the sheet's definition through their parent.
//
#pragma once

#include "mfc/MessageMap.h"
#include "mfc/PropertySheet.h"

#include <memory>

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

class CBannerCtrl;

// The banner (the shell's) sits across the top; the sheet grows by its
// height and the pages and buttons move down below it.
class CWizardSheet : public CPropertySheet {
public:
    CWizardSheet(UINT nIDCaption, CWnd* pParent);
    ~CWizardSheet() override;
    BOOL OnInitDialog() override;

    // Title and text are string-table ids; the icon a resource id (0: none).
    void SetBanner(UINT nTitle, UINT nText, UINT nIcon, int nHeight);
    int GetBannerHeight() const { return m_hBannerWnd ? m_nBannerHeight : 0; }
    CBannerCtrl* GetBanner() const { return m_pBanner.get(); }

private:
    std::unique_ptr<CBannerCtrl> m_pBanner;
    HWND m_hBannerWnd = nullptr;
    UINT m_nBannerTitle = 0, m_nBannerText = 0, m_nBannerIcon = 0;
    int m_nBannerHeight = 0;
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
    afx_msg void OnPaint();
    // Below the sheet's banner, wherever the sheet places the page.
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    // A warning (or another box) with a string-table text; answers the box.
    int Warn(UINT nIDText, UINT nType = MB_ICONEXCLAMATION);
    int WarnText(const CString& strText, UINT nType = MB_ICONEXCLAMATION);
    void SetButtons(DWORD dwFlags);
    CString ItemText(int nID) const;
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH m_hWhite = nullptr;
};
