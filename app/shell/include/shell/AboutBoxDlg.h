// CAboutBoxDlg: the About box. A banner with the program's icon, name and
// version over a two-column list of facts about the machine the program
// runs on (system, memory, user, computer and host names, addresses, the
// DAO engine version).
#pragma once

#include "kit/Button.h"
#include "mfc/Mfc.h"
#include "shell/BannerCtrl.h"
#include "shell/ColorLabel.h"

#include <utility>
#include <vector>

class CAboutBoxDlg : public CDialog {
public:
    enum { IDD = 100 };

    // The DAO version text is the application's to give (empty: "Unknown").
    explicit CAboutBoxDlg(CWnd* pParent = nullptr, const CString& strDaoVersion = CString());

    // The rows the list shows: (component, property), in order.
    static std::vector<std::pair<CString, CString>> MachineFacts(const CString& strDaoVersion);
    // The host's name, or "localhost"; its address, or "127.0.0.1".
    static CString HostName();
    static CString HostAddress(const CString& strHost);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CListCtrl m_List;
    CColorLabel m_Label;
    CKitURLLinkButton m_Link;
    CBannerCtrl m_Banner;
    CBrush m_WhiteBrush;
    CString m_strDaoVersion;
};
