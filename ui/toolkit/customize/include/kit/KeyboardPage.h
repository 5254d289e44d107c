// The Keyboard page of the customise sheet (CKitKeyboardPage, "Keyboard"):
// shortcut keys of any catalogued command, for the main frame's default
// accelerator table or a document template's table.
//
// The page edits a copy of the chosen table and hands every change at once
// to the keyboard manager, which installs the new table (and stores it with
// its state). A combination already in the table shows its command and
// cannot be assigned again until it is removed.
#pragma once

#include "kit/ShortcutKeyEdit.h"
#include "mfc/Mfc.h"

#include <vector>

#define IDD_KIT_KEYBOARD_PAGE 16136
#define IDC_KIT_KEYS_CATEGORY 16601
#define IDC_KIT_KEYS_COMMANDS 16641
#define IDC_KIT_KEYS_DESCRIPTION 16514
#define IDC_KIT_KEYS_ACCEL_SET 16642
#define IDC_KIT_KEYS_SET_ICON 16526
#define IDC_KIT_KEYS_CURRENT 16643
#define IDC_KIT_KEYS_NEW_KEY 16644
#define IDC_KIT_KEYS_ASSIGN 16645
#define IDC_KIT_KEYS_REMOVE 16646
#define IDC_KIT_KEYS_RESET_ALL 16647
#define IDC_KIT_KEYS_ASSIGNED_LABEL 16528
#define IDC_KIT_KEYS_ASSIGNED_TO 16527
#define IDS_KIT_UNASSIGNED 16009
#define IDS_KIT_DEFAULT_ACCEL_SET 16114
#define IDS_KIT_RESET_KEYBOARD 16115

class CKitToolbarButton;

class CKitKeyboardPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitKeyboardPage)
public:
    CKitKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CKitKeyboardPage() override;

    void SetAllCategory(LPCTSTR lpszCategory) { m_strAllCommands = lpszCategory; }

    CComboBox& Categories() { return m_wndCategoryList; }
    CListBox& CommandsList() { return m_wndCommandsList; }
    CComboBox& AccelSets() { return m_wndViewTypeList; }
    CListBox& CurrentKeys() { return m_wndCurrentKeysList; }
    CShortcutKeyEdit& KeyEdit() { return m_wndNewKey; }
    // The working copy of the selected table.
    const std::vector<ACCEL>& GetWorkingTable() const { return m_Accels; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeCommandsList();
    afx_msg void OnSelchangeViewType();
    afx_msg void OnSelchangeCurrentKeys();
    afx_msg void OnUpdateNewShortcutKey();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();
    DECLARE_MESSAGE_MAP()

    CFrameWnd* Frame() const;
    void ListAccelSets();
    void AddKeyEntry(int iEntry);
    // Hands the working copy to the keyboard manager; when it refuses, the
    // copy is read again from the table in force.
    BOOL InstallWorkingTable();
    void CopySelectedTable();
    void ShowControl(int nID, BOOL bShow);

    CComboBox m_wndCategoryList;
    CListBox m_wndCommandsList;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CListBox m_wndCurrentKeysList;
    CShortcutKeyEdit m_wndNewKey;
    CButton m_wndAssignButton;
    CButton m_wndRemoveButton;
    CString m_strDescription;
    CString m_strAssignedTo;

    std::vector<ACCEL> m_Accels;
    HACCEL m_hAccelTable = nullptr;
    CMultiDocTemplate* m_pSelTemplate = nullptr;
    CKitToolbarButton* m_pSelButton = nullptr;
    int m_iSelEntry = -1;
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCommands;
};
