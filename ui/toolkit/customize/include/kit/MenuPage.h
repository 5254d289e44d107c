// The Menu page of the customise sheet (CKitMenuPage, "Menu"): which
// application menu the menu bar shows while customising (the default menu
// or a document template's), resetting a menu to its resource, a context
// menu opened for editing by drag and drop, the menu animation and the menu
// shadows.
//
// Rules:
// - The menu bar shows the chosen menu only while the page exists; when the
//   page goes it shows the menu it showed before.
// - Every menu switched away from, and the context menu under edit when it
//   closes, keeps its buttons in the menu state cache.
// - The animation and shadow choices reach the toolkit's globals when the
//   page goes.
#pragma once

#include "mfc/Mfc.h"

#define IDD_KIT_MENU_PAGE 16134
#define IDC_KIT_MENU_FRAME_MENUS 16621
#define IDC_KIT_MENU_ICON 16507
#define IDC_KIT_MENU_DESCRIPTION 16506
#define IDC_KIT_MENU_CONTEXT_LABEL 16508
#define IDC_KIT_MENU_CONTEXT_MENUS 16622
#define IDC_KIT_MENU_RESET_CONTEXT 16623
#define IDC_KIT_MENU_CONTEXT_GROUP 16520
#define IDC_KIT_MENU_HINT 16519
#define IDC_KIT_MENU_RESET_FRAME 16624
#define IDC_KIT_MENU_ANIMATION_LABEL 16543
#define IDC_KIT_MENU_ANIMATION 16625
#define IDC_KIT_MENU_SHADOWS 16626
#define IDS_KIT_CANT_CUSTOMIZE_MENUS 16007
#define IDS_KIT_DEFAULT_MENU 16106
#define IDS_KIT_DEFAULT_MENU_DESCRIPTION 16107
#define IDS_KIT_NO_CONTEXT_MENU 16108
#define IDS_KIT_RESET_MENU 16113

class CKitMenuBar;
class CKitPopupMenu;

class CKitMenuPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitMenuPage)
public:
    CKitMenuPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CKitMenuPage() override;

    // The context popup under edit closes.
    void CloseContextMenu(CKitPopupMenu* pMenu);
    // The menu bar switched to hMenu by itself: its entry is selected.
    void SelectMenu(HMENU hMenu);

    CKitPopupMenu* GetContextPopup() const { return m_pMenuPopup; }
    CKitMenuBar* GetMenuBar() const { return m_pMenuBar; }
    CComboBox& FrameMenus() { return m_wndMenuesList; }
    CComboBox& ContextMenus() { return m_wndContextMenus; }
    // Where the next context popup opens (screen; -1, -1: at its frame's
    // corner). Kept while the program runs.
    static CPoint s_ptContextMenuPos;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelchangeMenuList();
    afx_msg void OnSelchangeContextMenuList();
    afx_msg void OnResetContextMenu();
    afx_msg void OnResetFrameMenu();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void ListFrameMenus();
    void ListContextMenus();
    void ApplySheetOptions();
    // Saves and closes the popup under edit.
    void SaveContextPopup();
    BOOL OpenContextPopup();
    void ShowControl(int nID, BOOL bShow);
    void ShowSelectedMenuInfo(CDocTemplate* pTemplate);

    CString m_strMenuDescr;
    CString m_strContextMenuName;
    int m_iMenuAnimationType = 0;
    BOOL m_bMenuShadows = TRUE;
    CComboBox m_wndMenuesList;
    CComboBox m_wndContextMenus;
    CComboBox m_wndMenuAnimations;
    CStatic m_wndIcon;
    CButton m_wndResetContextMenu;
    CKitMenuBar* m_pMenuBar = nullptr;
    HMENU m_hmenuOrig = nullptr;
    HMENU m_hmenuSelected = nullptr;
    CKitPopupMenu* m_pMenuPopup = nullptr;
    UINT m_uiContextMenuResId = 0;
    BOOL m_bIsDefaultMDIMenu = FALSE;
    BOOL m_bAutoSet;
    CFrameWnd* m_pParentFrame;
};
