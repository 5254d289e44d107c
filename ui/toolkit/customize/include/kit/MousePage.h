// The Mouse page of the customise sheet (CKitMousePage, "Mouse"): which
// command a double-click runs in each kind of view registered with the
// mouse manager. The page changes the manager's map at once.
//
// Rules:
// - A view without a command shows "No double-click event" with the
//   command list disabled.
// - Choosing "Associate" keeps the view's command when it has one; a view
//   without one gets a command only when one is chosen in the list.
#pragma once

#include "mfc/Mfc.h"

#define IDD_KIT_MOUSE_PAGE 16135
#define IDC_KIT_MOUSE_VIEWS 16631
#define IDC_KIT_MOUSE_NO_DBLCLICK 16632
#define IDC_KIT_MOUSE_ASSOCIATE 16633
#define IDC_KIT_MOUSE_COMMANDS 16634
#define IDC_KIT_MOUSE_DESCRIPTION 16514

class CKitMousePage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitMousePage)
public:
    CKitMousePage();
    ~CKitMousePage() override;

    CListCtrl& Views() { return m_wndListOfViews; }
    CListBox& Commands() { return m_wndListOfCommands; }
    // The id of the selected view, -1 for none.
    int GetSelectedViewId() const { return m_iCurrViewId; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnViewItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNoDblClick();
    afx_msg void OnAssociate();
    afx_msg void OnSelchangeCommands();
    DECLARE_MESSAGE_MAP()

    void ShowViewCommand();
    void EnableCommandList(BOOL bEnable);
    void SelectCommand(UINT nCmd);

    int m_iCurrViewId = -1;
    CImageList m_ViewsImages;
    CListCtrl m_wndListOfViews;
    CButton m_wndNoDblClick;
    CButton m_wndAssociate;
    CListBox m_wndListOfCommands;
    CString m_strCommandDescription;
};
