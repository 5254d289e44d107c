#include "kit/OptionsPage.h"

#include "PageSupport.h"
#include "kit/BarServices.h"
#include "kit/CommandManager.h"
#include "kit/ToolBar.h"
#include "kit/VisualManager.h"

IMPLEMENT_DYNAMIC(CKitOptionsPage, CPropertyPage)

namespace {

constexpr UINT kLook2000Option = 0x04;

const int kPersonalisedControls[] = {IDC_KIT_OPTIONS_PERSONAL_TITLE, IDC_KIT_OPTIONS_PERSONAL_LINE,
                                     IDC_KIT_OPTIONS_RECENTLY_USED, IDC_KIT_OPTIONS_FULL_MENUS_DELAY,
                                     IDC_KIT_OPTIONS_RESET_USAGE};

} // namespace

BEGIN_MESSAGE_MAP(CKitOptionsPage, CPropertyPage)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_TOOLTIPS, OnTooltips)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_SHORTCUT_KEYS, OnShortcutKeys)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_LARGE_ICONS, OnLargeIcons)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_LOOK2000, OnLook2000)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_RECENTLY_USED, OnRecentlyUsed)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_FULL_MENUS_DELAY, OnFullMenusDelay)
    ON_BN_CLICKED(IDC_KIT_OPTIONS_RESET_USAGE, OnResetUsageData)
END_MESSAGE_MAP()

CKitOptionsPage::CKitOptionsPage(BOOL bIsMenuBarExist)
    : CPropertyPage(IDD_KIT_OPTIONS_PAGE), m_bIsMenuBarExist(bIsMenuBarExist)
{
    KitUseToolkitTemplate(*this, IDD_KIT_OPTIONS_PAGE);
}

CKitOptionsPage::~CKitOptionsPage() = default;

BOOL CKitOptionsPage::IsChecked(int nID) const { return IsDlgButtonChecked(nID) == BST_CHECKED; }

void CKitOptionsPage::ShowControl(int nID, BOOL bShow)
{
    if (CWnd* pWnd = GetDlgItem(nID)) {
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        pWnd->EnableWindow(bShow);
    }
}

void CKitOptionsPage::EnableControl(int nID, BOOL bEnable)
{
    if (CWnd* pWnd = GetDlgItem(nID))
        pWnd->EnableWindow(bEnable);
}

BOOL CKitOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CheckDlgButton(IDC_KIT_OPTIONS_TOOLTIPS, CKitToolBar::s_bShowTooltips ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KIT_OPTIONS_SHORTCUT_KEYS, CKitToolBar::s_bShowShortcutKeys ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KIT_OPTIONS_LARGE_ICONS, CKitToolBar::IsLargeIcons() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KIT_OPTIONS_LOOK2000,
                   CKitVisualManager::GetActiveManager()->IsLook2000() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KIT_OPTIONS_RECENTLY_USED,
                   CKitToolBar::s_bRecentlyUsedMenus ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_KIT_OPTIONS_FULL_MENUS_DELAY,
                   CKitToolBar::s_bShowAllMenusAfterDelay ? BST_CHECKED : BST_UNCHECKED);

    EnableControl(IDC_KIT_OPTIONS_SHORTCUT_KEYS, CKitToolBar::s_bShowTooltips);
    EnableControl(IDC_KIT_OPTIONS_FULL_MENUS_DELAY, CKitToolBar::s_bRecentlyUsedMenus);
    // Personalised menus need the basic commands and a menu bar to show them.
    if (KitBasicCommands().IsEmpty() || !m_bIsMenuBarExist)
        for (int nID : kPersonalisedControls)
            ShowControl(nID, FALSE);
    if (!(KitSheetOptions(*this) & kLook2000Option))
        ShowControl(IDC_KIT_OPTIONS_LOOK2000, FALSE);
    ShowControl(IDC_KIT_OPTIONS_VISUALIZATIONS, FALSE);
    return TRUE;
}

void CKitOptionsPage::OnTooltips()
{
    CKitToolBar::s_bShowTooltips = IsChecked(IDC_KIT_OPTIONS_TOOLTIPS);
    EnableControl(IDC_KIT_OPTIONS_SHORTCUT_KEYS, CKitToolBar::s_bShowTooltips);
}

void CKitOptionsPage::OnShortcutKeys() { CKitToolBar::s_bShowShortcutKeys = IsChecked(IDC_KIT_OPTIONS_SHORTCUT_KEYS); }

void CKitOptionsPage::OnLargeIcons() { CKitToolBar::SetLargeIcons(IsChecked(IDC_KIT_OPTIONS_LARGE_ICONS)); }

void CKitOptionsPage::OnLook2000()
{
    CKitVisualManager::GetActiveManager()->SetLook2000(IsChecked(IDC_KIT_OPTIONS_LOOK2000));
    if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->GetSafeHwnd())
        pMain->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CKitOptionsPage::OnRecentlyUsed()
{
    CKitToolBar::s_bRecentlyUsedMenus = IsChecked(IDC_KIT_OPTIONS_RECENTLY_USED);
    EnableControl(IDC_KIT_OPTIONS_FULL_MENUS_DELAY, CKitToolBar::s_bRecentlyUsedMenus);
}

void CKitOptionsPage::OnFullMenusDelay()
{
    CKitToolBar::s_bShowAllMenusAfterDelay = IsChecked(IDC_KIT_OPTIONS_FULL_MENUS_DELAY);
}

void CKitOptionsPage::OnResetUsageData()
{
    const CString strQuestion =
        KitLoadText(IDS_KIT_RESET_USAGE_DATA,
                    "This will delete the record of commands you've used in this application and restore the "
                    "default set of visible commands to the menus and toolbars. It will not undo any explicit "
                    "customizations. Are you sure you want to do this?");
    if (KitAskYesNo(strQuestion))
        KitCommandUsage().Reset();
}
