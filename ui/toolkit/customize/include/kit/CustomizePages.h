// The first two pages of the Customize sheet and their controls.
//
// CKitCustomizePage ("Commands"): the catalogue's categories, the commands
// of the selected one drawn with their images (CCustomizeCommandList), and
// the selected command's prompt. A command dragged from the list onto a bar
// lands there as a new button.
//
// CKitToolbarsPage ("Toolbars"): the frame's toolbars with a check each for
// shown or hidden (CToolbarVisibilityList); Reset, Reset All, and - when the
// sheet allows user-defined toolbars - New, Rename and Delete, which ask the
// frame through "KITTOOLBAR_CREATE" and "KITTOOLBAR_DELETE"; the text-label
// option of the selected bar. A bar that may not be hidden keeps its check.
//
// CToolbarTitleDlg ("Toolbar Name"): OK only while the name is not empty.
#pragma once

#include "mfc/Mfc.h"

#define IDD_KIT_COMMANDS_PAGE 16104
#define IDD_KIT_TOOLBARS_PAGE 16105
#define IDD_KIT_TOOLBAR_NAME 16130
#define IDC_KIT_CATEGORIES 16601
#define IDC_KIT_COMMANDS 16602
#define IDC_KIT_DESCRIPTION 16603
#define IDC_KIT_TOOLBARS 16611
#define IDC_KIT_TEXT_LABELS 16612
#define IDC_KIT_RESET 16613
#define IDC_KIT_RESET_ALL 16614
#define IDC_KIT_NEW_TOOLBAR 16615
#define IDC_KIT_RENAME_TOOLBAR 16616
#define IDC_KIT_DELETE_TOOLBAR 16617
#define IDC_KIT_TOOLBAR_NAME 16516
#define IDS_KIT_UNTITLED 16104
#define IDS_KIT_DELETE_TOOLBAR 16109
#define IDS_KIT_RESET_TOOLBAR 16111
#define IDS_KIT_RESET_ALL 16112

class CKitToolbarButton;
class CKitToolBar;

class CCustomizeCommandList : public CListBox {
public:
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    CKitToolbarButton* GetButton(int iItem) const;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CSize m_sizeItem{0, 0};
};

class CToolbarVisibilityList : public CCheckListBox {
protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CToolbarTitleDlg : public CDialog {
public:
    explicit CToolbarTitleDlg(CWnd* pParent = nullptr, LPCTSTR lpszName = nullptr);
    CString m_strToolbarName;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnNameChanged();
    DECLARE_MESSAGE_MAP()
    void UpdateOK();
};

class CKitCustomizePage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitCustomizePage)
public:
    CKitCustomizePage();
    ~CKitCustomizePage() override;

    void SetAllCategory(LPCTSTR lpszCategory) { m_strAllCommands = lpszCategory; }
    CListBox& Categories() { return m_wndCategories; }
    CCustomizeCommandList& Commands() { return m_wndCommands; }
    const CString& GetDescription() const { return m_strDescription; }
    CKitToolbarButton* GetSelectedButton() const { return m_pSelButton; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeCategory();
    afx_msg void OnSelchangeCommands();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CListBox m_wndCategories;
    CCustomizeCommandList m_wndCommands;
    CString m_strDescription;
    CKitToolbarButton* m_pSelButton = nullptr;
    CString m_strAllCommands;
};

class CKitToolbarsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitToolbarsPage)
public:
    explicit CKitToolbarsPage(CFrameWnd* pParentFrame = nullptr);
    ~CKitToolbarsPage() override;

    void ShowToolBar(CKitToolBar* pToolBar, BOOL bShow);
    void EnableUserDefinedToolbars(BOOL bEnable) { m_bUserDefinedToolbars = bEnable; }
    CToolbarVisibilityList& Toolbars() { return m_wndToolbarList; }
    CKitToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Reset: the selected bar back to its resource, after the user agreed.
    void OnReset() override;
    afx_msg void OnSelchangeToolbarList();
    afx_msg void OnDblclkToolbarList();
    afx_msg void OnResetAll();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnTextLabels();
    afx_msg void OnResetButton() { OnReset(); }
    DECLARE_MESSAGE_MAP()

    void OnCheckChanged();
    // Appends a bar's entry (checked when visible) and answers its index.
    int AddToolbar(CKitToolBar* pBar);
    void SelectItem(int iItem);

    CButton m_btnReset;
    CButton m_btnResetAll;
    CButton m_btnNew;
    CButton m_btnRename;
    CButton m_btnDelete;
    CButton m_wndTextLabels;
    CToolbarVisibilityList m_wndToolbarList;
    BOOL m_bTextLabels = FALSE;
    CKitToolBar* m_pSelectedToolbar = nullptr;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame = nullptr;
};
