// The Options page of the customise sheet (CKitOptionsPage, "Options"):
// the toolbar and personalised-menu options. They live in the toolkit's
// globals (the toolbar parameters and the look's Look 2000 flag); each
// check box changes its global at once, and the workspace saves them with
// the toolbar parameters.
#pragma once

#include "mfc/Mfc.h"

#define IDD_KIT_OPTIONS_PAGE 16137
#define IDC_KIT_OPTIONS_TOOLTIPS 16651
#define IDC_KIT_OPTIONS_SHORTCUT_KEYS 16652
#define IDC_KIT_OPTIONS_LARGE_ICONS 16653
#define IDC_KIT_OPTIONS_LOOK2000 16654
#define IDC_KIT_OPTIONS_VISUALIZATIONS 17001
#define IDC_KIT_OPTIONS_PERSONAL_TITLE 16538
#define IDC_KIT_OPTIONS_PERSONAL_LINE 16539
#define IDC_KIT_OPTIONS_RECENTLY_USED 16655
#define IDC_KIT_OPTIONS_FULL_MENUS_DELAY 16656
#define IDC_KIT_OPTIONS_RESET_USAGE 16657
#define IDS_KIT_RESET_USAGE_DATA 16244

class CKitOptionsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKitOptionsPage)
public:
    explicit CKitOptionsPage(BOOL bIsMenuBarExist);
    ~CKitOptionsPage() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTooltips();
    afx_msg void OnShortcutKeys();
    afx_msg void OnLargeIcons();
    afx_msg void OnLook2000();
    afx_msg void OnRecentlyUsed();
    afx_msg void OnFullMenusDelay();
    afx_msg void OnResetUsageData();
    DECLARE_MESSAGE_MAP()

    BOOL IsChecked(int nID) const;
    void ShowControl(int nID, BOOL bShow);
    void EnableControl(int nID, BOOL bEnable);

    BOOL m_bIsMenuBarExist;
};
