// CServerManagerDlg: the modal dialog in which the user registers, edits and
// deletes the servers the catalog keeps (sys_servers), fills in per-engine
// defaults, picks a database from a live server and tests a login.
//
// Rules:
// - It works on the catalog and on temporary connections only; the
//   application's live server registry is not touched (the caller offers
//   to reload it afterwards).
// - Three states: browsing (fields disabled, list enabled), adding and
//   editing (fields enabled, list locked).
// - File engines (Xbase, SQLite) have no login: their user and password
//   are empty. The password edit is masked.
// - Port and version numbers are checked before a record is stored or a
//   connection is made: port 0..65535, each version part 0..32767.
// - A password the user types at a prompt is used for that attempt only.
// - It leaves the process-wide look of the bars alone.
#pragma once

#include "kit/Dialog.h"
#include "kit/ToolBar.h"
#include "mfc/Mfc.h"
#include "shell/AppSettings.h"
#include "shell/ServerEntry.h"

class CSystemCatalog;
class CSQLDB;

class CServerManagerDlg : public CKitDialog {
public:
    enum { IDD = 143 };

    CServerManagerDlg(CSystemCatalog& catalog, AppSettings& settings, CWnd* pParent = nullptr);
    ~CServerManagerDlg() override;

    BOOL IsAdding() const { return m_bAdding; }
    // Whether the menu item, toolbar button or key of a command may run now.
    BOOL IsCommandEnabled(UINT nID) const;
    BOOL IsEditing() const { return m_bEditing; }

    // The login record the fields describe; FALSE (with the reason) when a
    // number is out of range or the type is not chosen.
    BOOL BuildServerRecord(SERVERID& server, CString& strProblem);

    // Asks for a password of this attempt (TRUE with the text; FALSE when
    // cancelled). Overridable so that a caller can give its own prompt.
    virtual BOOL PromptPassword(CString& strPassword);
    // Lets the user choose one database of a connected server.
    virtual BOOL ChooseDatabase(CSQLDB& connection, CString& strDatabase);

    // Fields, as the dialog's data exchange keeps them.
    int m_bAutoConnect = 0;
    CString m_strRelease, m_strSubVersion, m_strVersion;
    CString m_strDatabase, m_strHostname, m_strServerName, m_strPassword, m_strPort;
    int m_nServerType = -1;
    CString m_strUserId;
    int m_nServerList = -1;
    CString m_strEncoding;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnEdit();
    afx_msg void OnSave();
    afx_msg void OnExit();
    afx_msg void OnListDatabases();
    afx_msg void OnTestLink();
    afx_msg void OnHelpContents();
    afx_msg void OnSelchangeServerList();
    afx_msg void OnDblclkServerList();
    afx_msg void OnSelchangeServerType();
    afx_msg void OnClose();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CreateToolBar();
    void LoadServerTypes();
    void RefreshServerList();
    void EnableFields(BOOL bEnable);
    void LoadSelectedServer();
    void ApplyEngineDefaults();
    void FillEncodings(int nEngine);
    int SelectedEngine() const;
    BOOL HasSelection() const;
    // The record of the fields with the password of this attempt; FALSE
    // when the user cancelled or a field is wrong (already reported).
    BOOL PrepareLogin(SERVERID& server);
    BOOL ConfirmLeaveEditing();
    void UpdateCommandState();

    CComboBox m_ServerTypes;
    CStatic m_ToolbarPlace;
    CListBox m_ServerList;
    CComboBox m_Encodings;
    CKitToolBar m_ToolBar;
    CArray<DBServerEntry> m_Servers;
    CSystemCatalog& m_Catalog;
    AppSettings& m_Settings;
    HACCEL m_hAccel = nullptr;
    BOOL m_bAdding = FALSE;
    BOOL m_bEditing = FALSE;
    CString m_strDefaultEncoding;  // of the engine the encodings were filled for
};
