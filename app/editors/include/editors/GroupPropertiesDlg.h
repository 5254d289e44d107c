// CGroupPropertiesDlg: which server users belong to a group, and changes to
// that membership. CPrivilegeManagerDlg: a user's privileges by level
// (server, database, table), granted and revoked through the driver.
//
// Rules:
// - Each list item's data is the membership (or grant) as last confirmed
//   by the server, so a repeated Apply sends only real changes.
// - Every failed call is reported with the server's message and stays
//   pending; every statement goes to the server-SQL log.
// - OK applies what is pending, then closes.
#pragma once

#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

class CGroupPropertiesDlg : public CDialog {
public:
    CGroupPropertiesDlg(CSQLDB* pConnection, CString group, CWnd* pParent = nullptr);

    // One pass: the number of calls that failed (0: all applied or nothing to do).
    int Apply();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strGroup;
    CCheckListBox m_Users;
    CTabCtrl m_Tab;

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnApply();
    DECLARE_MESSAGE_MAP()

private:
    CSQLDB* m_pConnection = nullptr;
};

class CPrivilegeManagerDlg : public CDialog {
public:
    CPrivilegeManagerDlg(CSQLDB* pConnection, CString user, CWnd* pParent = nullptr);
    ~CPrivilegeManagerDlg() override;

    // Fills the privilege list for one level bit (1 server, 4 database, 8 table).
    void ShowPrivileges(int nLevel);
    void LoadUserHosts(CString user);
    // GRANT and REVOKE what the check marks changed; failed calls counted.
    int Apply();

    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strUser;
    CString m_strGroup;
    CComboBox m_UserList;
    CComboBox m_GroupList;
    CComboBox m_HostList;
    CComboBox m_DatabaseList;
    CComboBox m_TableList;
    CCheckListBox m_Privileges;

    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUserChange();
    afx_msg void OnHostChange();
    afx_msg void OnDatabaseChange();
    afx_msg void OnTableChange();
    afx_msg void OnApply();
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The privileges already granted on the chosen object at `level`.
    int GrantedAt(int nLevel);
    CString ObjectText(int nLevel);

    CSQLDB* m_pConnection = nullptr;
    CArray<DEF_PRIVILEGE>* m_pPrivileges = nullptr;
    CDBUserInfo m_UserInfo;
    int m_nLevel = 1;
    CWnd m_Banner;
    CBrush m_WhiteBrush;
};
