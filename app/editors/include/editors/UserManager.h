// CUserManager: the "User & Group Management" sheet that creates users (with
// their server-level privileges) and groups (with members) on one server.
//
// Rules:
// - The sheet has no OK and no Apply: its "Create" button acts on the
//   current page and leaves the sheet open for the next object.
// - Every statement a driver reports goes to the server-SQL log, with
//   password literals masked; every failed call, membership calls
//   included, is reported with the server's message.
#pragma once

#include "corvale/Corvale.h"
#include "mfc/Mfc.h"

class CUserManager;

class CUserPage : public CPropertyPage {
public:
    CUserPage();
    CString m_strUserId;
    CString m_strPassword;
    CString m_strPasswordCheck;
    CString m_strHost;
    CString m_strDatabase;
    CString m_strGroup;
    int m_bEncrypt = 0;
    CCheckListBox m_Privileges;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // TRUE when the user was created.
    BOOL OnCreateUser();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnCreate();
    DECLARE_MESSAGE_MAP()
private:
    CSQLDB* Connection() const;
};

class CGroupPage : public CPropertyPage {
public:
    CGroupPage();
    CString m_strGroupId;
    CCheckListBox m_Users;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // TRUE when the group was created (members may still have failed).
    BOOL OnCreateGroup();
    // Handlers, public so that tests can press them.
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnCreate();
    DECLARE_MESSAGE_MAP()
private:
    CSQLDB* Connection() const;
};

class CUserManager : public CPropertySheet {
public:
    explicit CUserManager(CWnd* pParent = nullptr);
    void SetConnection(CSQLDB* pConnection) { m_pConnection = pConnection; }
    CSQLDB* GetConnection() const { return m_pConnection; }

    CUserPage m_UserPage;
    CGroupPage m_GroupPage;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSQLDB* m_pConnection = nullptr;
    CButton m_CreateButton;
};
