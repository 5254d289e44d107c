#include "kit/MenuPage.h"

#include "PageSupport.h"
#include "kit/ContextMenuManager.h"
#include "kit/MenuBar.h"
#include "kit/MenuStateCache.h"
#include "kit/PopupMenu.h"
#include "kit/ToolBar.h"

IMPLEMENT_DYNAMIC(CKitMenuPage, CPropertyPage)

CPoint CKitMenuPage::s_ptContextMenuPos(-1, -1);

namespace {

constexpr UINT kShadowsOption = 0x01;
constexpr UINT kAnimationOption = 0x08;
const char* const kAnimationNames[] = {"None", "Unfold", "Slide", "Fade"};

// The first menu bar among the live toolkit bars.
CKitMenuBar* FindMenuBar()
{
    const CObList& bars = CKitToolBar::GetAllToolbars();
    for (POSITION pos = bars.GetHeadPosition(); pos;) {
        auto* pBar = static_cast<CKitToolBar*>(bars.GetNext(pos));
        if (pBar->GetSafeHwnd() && CWnd::FromHandlePermanent(pBar->GetSafeHwnd()))
            if (auto* pMenuBar = DYNAMIC_DOWNCAST(CKitMenuBar, pBar))
                return pMenuBar;
    }
    return nullptr;
}

CString MenuTextOf(UINT nID, LPCTSTR lpszDefault, LPCTSTR lpszName)
{
    CString strText;
    strText.Format(KitLoadText(nID, lpszDefault), lpszName);
    return strText;
}

} // namespace

BEGIN_MESSAGE_MAP(CKitMenuPage, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_KIT_MENU_FRAME_MENUS, OnSelchangeMenuList)
    ON_CBN_SELCHANGE(IDC_KIT_MENU_CONTEXT_MENUS, OnSelchangeContextMenuList)
    ON_BN_CLICKED(IDC_KIT_MENU_RESET_CONTEXT, OnResetContextMenu)
    ON_BN_CLICKED(IDC_KIT_MENU_RESET_FRAME, OnResetFrameMenu)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitMenuPage::CKitMenuPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(IDD_KIT_MENU_PAGE), m_bAutoSet(bAutoSet), m_pParentFrame(pParentFrame)
{
    KitUseToolkitTemplate(*this, IDD_KIT_MENU_PAGE);
    m_iMenuAnimationType = CKitToolBar::s_nMenuAnimation;
    m_bMenuShadows = CKitToolBar::IsMenuShadows();
}

CKitMenuPage::~CKitMenuPage() = default;

void CKitMenuPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KIT_MENU_FRAME_MENUS, m_wndMenuesList);
    DDX_Control(pDX, IDC_KIT_MENU_CONTEXT_MENUS, m_wndContextMenus);
    DDX_Control(pDX, IDC_KIT_MENU_ANIMATION, m_wndMenuAnimations);
    DDX_Control(pDX, IDC_KIT_MENU_ICON, m_wndIcon);
    DDX_Control(pDX, IDC_KIT_MENU_RESET_CONTEXT, m_wndResetContextMenu);
    DDX_Text(pDX, IDC_KIT_MENU_DESCRIPTION, m_strMenuDescr);
}

void CKitMenuPage::ShowControl(int nID, BOOL bShow)
{
    if (CWnd* pWnd = GetDlgItem(nID)) {
        pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        pWnd->EnableWindow(bShow);
    }
}

BOOL CKitMenuPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (const char* pszName : kAnimationNames)
        m_wndMenuAnimations.AddString(pszName);
    m_wndMenuAnimations.SetCurSel(m_iMenuAnimationType);
    CheckDlgButton(IDC_KIT_MENU_SHADOWS, m_bMenuShadows ? BST_CHECKED : BST_UNCHECKED);

    m_pMenuBar = FindMenuBar();
    if (m_pMenuBar) {
        m_pMenuBar->SetMenuPage(this);
        m_hmenuOrig = m_pMenuBar->GetMenu();
        m_hmenuSelected = m_hmenuOrig;
        if (m_hmenuOrig)
            g_menuHash.SaveMenuBar(m_hmenuOrig, m_pMenuBar);
        ListFrameMenus();
        OnSelchangeMenuList();
    } else {
        m_wndMenuesList.EnableWindow(FALSE);
        if (CWnd* pReset = GetDlgItem(IDC_KIT_MENU_RESET_FRAME))
            pReset->EnableWindow(FALSE);
        m_strMenuDescr = KitLoadText(IDS_KIT_CANT_CUSTOMIZE_MENUS, "Can't customize menues!");
        UpdateData(FALSE);
    }
    ListContextMenus();
    ApplySheetOptions();
    return TRUE;
}

void CKitMenuPage::ListFrameMenus()
{
    int iSelected = -1;
    if (m_bAutoSet)
        if (CWinApp* pApp = AfxGetApp())
            for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
                auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
                if (!pTemplate || !pTemplate->m_hMenuShared)
                    continue;
                bool bListed = false;
                for (int i = 0; i < m_wndMenuesList.GetCount() && !bListed; ++i)
                    bListed = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(i))
                                  ->m_nIDResource == pTemplate->m_nIDResource;
                if (bListed)
                    continue;
                CString strName;
                pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
                const int iItem = m_wndMenuesList.AddString(strName);
                m_wndMenuesList.SetItemDataPtr(iItem, pTemplate);
                if (pTemplate->m_hMenuShared == m_pMenuBar->GetMenu())
                    iSelected = iItem;
            }
    const int iDefault = m_wndMenuesList.AddString(KitLoadText(IDS_KIT_DEFAULT_MENU, "Default Menu"));
    m_wndMenuesList.SetItemDataPtr(iDefault, nullptr);
    if (iSelected < 0) {
        iSelected = iDefault;
        m_bIsDefaultMDIMenu = TRUE;
    }
    m_wndMenuesList.SetCurSel(iSelected);
}

void CKitMenuPage::ListContextMenus()
{
    m_wndContextMenus.AddString(KitLoadText(IDS_KIT_NO_CONTEXT_MENU, "------------------------------"));
    m_wndContextMenus.SetCurSel(0);
    m_wndResetContextMenu.EnableWindow(FALSE);
    CKitContextMenuManager* pManager = CKitContextMenuManager::GetInstance();
    if (!pManager) {
        for (int nID : {IDC_KIT_MENU_CONTEXT_LABEL, IDC_KIT_MENU_CONTEXT_MENUS, IDC_KIT_MENU_HINT,
                        IDC_KIT_MENU_CONTEXT_GROUP, IDC_KIT_MENU_RESET_CONTEXT})
            ShowControl(nID, FALSE);
        return;
    }
    CStringList names;
    pManager->GetMenuNames(names);
    for (POSITION pos = names.GetHeadPosition(); pos;)
        m_wndContextMenus.AddString(names.GetNext(pos));
    const BOOL bAny = m_wndContextMenus.GetCount() >= 2;
    m_wndContextMenus.EnableWindow(bAny);
    if (CWnd* pLabel = GetDlgItem(IDC_KIT_MENU_CONTEXT_LABEL))
        pLabel->EnableWindow(bAny);
}

void CKitMenuPage::ApplySheetOptions()
{
    const UINT nOptions = KitSheetOptions(*this);
    if (!(nOptions & kShadowsOption))
        ShowControl(IDC_KIT_MENU_SHADOWS, FALSE);
    if (!(nOptions & kAnimationOption)) {
        ShowControl(IDC_KIT_MENU_ANIMATION_LABEL, FALSE);
        ShowControl(IDC_KIT_MENU_ANIMATION, FALSE);
    }
}

void CKitMenuPage::ShowSelectedMenuInfo(CDocTemplate* pTemplate)
{
    HICON hIcon = nullptr;
    if (pTemplate) {
        pTemplate->GetDocString(m_strMenuDescr, CDocTemplate::regFileTypeName);
        hIcon = KitResourceIcon(static_cast<CMultiDocTemplate*>(pTemplate)->m_nIDResource);
    } else {
        m_strMenuDescr = KitLoadText(IDS_KIT_DEFAULT_MENU_DESCRIPTION,
                                     "Default application menu. Appears when no documents are open.");
        hIcon = KitWindowClassIcon(AfxGetMainWnd());
    }
    m_wndIcon.SetIcon(hIcon);
    UpdateData(FALSE);
}

void CKitMenuPage::OnSelchangeMenuList()
{
    if (!m_pMenuBar)
        return;
    if (m_hmenuSelected)
        g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
    const int iSel = m_wndMenuesList.GetCurSel();
    if (iSel < 0) {
        m_strMenuDescr.Empty();
        m_wndIcon.SetIcon(nullptr);
        m_hmenuSelected = nullptr;
        UpdateData(FALSE);
        return;
    }
    auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel));
    HMENU hMenu = pTemplate ? pTemplate->m_hMenuShared : m_pMenuBar->GetDefaultMenu();
    ShowSelectedMenuInfo(pTemplate);
    m_hmenuSelected = hMenu;
    if (hMenu)
        m_pMenuBar->CreateFromMenu(hMenu, hMenu == m_pMenuBar->GetDefaultMenu(), TRUE);
}

void CKitMenuPage::SelectMenu(HMENU hMenu)
{
    if (!GetSafeHwnd() || !hMenu || hMenu == m_hmenuSelected)
        return;
    for (int i = 0; i < m_wndMenuesList.GetCount(); ++i) {
        auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(i));
        const bool bMatch = pTemplate ? pTemplate->m_hMenuShared == hMenu
                                      : m_pMenuBar && m_pMenuBar->GetDefaultMenu() == hMenu;
        if (bMatch) {
            m_wndMenuesList.SetCurSel(i);
            m_hmenuSelected = hMenu;
            ShowSelectedMenuInfo(pTemplate);
            return;
        }
    }
}

void CKitMenuPage::OnResetFrameMenu()
{
    const int iSel = m_wndMenuesList.GetCurSel();
    if (!m_pMenuBar || iSel < 0)
        return;
    CString strName;
    m_wndMenuesList.GetLBText(iSel, strName);
    if (!KitAskYesNo(MenuTextOf(IDS_KIT_RESET_MENU,
                                "All your changes will be lost! Do you really want to reset the menu '%s'?", strName)))
        return;

    auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndMenuesList.GetItemDataPtr(iSel));
    const UINT uiResId = pTemplate ? pTemplate->m_nIDResource : m_pMenuBar->GetDefaultMenuResId();
    HMENU hOld = pTemplate ? pTemplate->m_hMenuShared : m_pMenuBar->GetDefaultMenu();
    HMENU hNew = uiResId ? ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(uiResId), RT_MENU),
                                      MAKEINTRESOURCE(uiResId))
                         : nullptr;
    if (!hNew) {
        ::MessageBeep(UINT(-1));
        return;
    }
    CFrameWnd* pFrame = m_pParentFrame ? m_pParentFrame : KitPageFrame(*this);
    if (pTemplate) {
        pTemplate->m_hMenuShared = hNew;
        m_pMenuBar->CreateFromMenu(hNew, FALSE, TRUE);
        CKitMenuBar::UpdateMDIChildrenMenus(pTemplate);
    } else {
        m_pMenuBar->CreateFromMenu(hNew, TRUE, TRUE);
        if (pFrame)
            pFrame->m_hMenuDefault = hNew;
    }
    if (pFrame && pFrame->SendMessage(KITTOOLBAR_RESETMENU, uiResId) != 0)
        m_pMenuBar->AdjustLayout();
    g_menuHash.SaveMenuBar(hNew, m_pMenuBar);
    m_hmenuSelected = hNew;
    if (m_hmenuOrig == hOld || (m_bIsDefaultMDIMenu && !pTemplate))
        m_hmenuOrig = hNew;
    g_menuHash.RemoveMenuBar(hOld);
    if (hOld && hOld != hNew)
        ::DestroyMenu(hOld);
    if (m_pMenuBar->GetSafeHwnd())
        m_pMenuBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

// -- the context menu under edit ---------------------------------------------------------------

void CKitMenuPage::SaveContextPopup()
{
    CKitPopupMenu* pPopup = m_pMenuPopup;
    if (!pPopup)
        return;
    m_pMenuPopup = nullptr;  // CloseContextMenu must not handle it again
    if (pPopup->GetSafeHwnd()) {
        CRect rect;
        pPopup->GetWindowRect(rect);
        s_ptContextMenuPos = rect.TopLeft();
        if (HMENU hMenu = pPopup->GetHMenu())
            g_menuHash.SaveMenuBar(hMenu, pPopup->GetMenuBar());
        pPopup->SendMessage(WM_CLOSE);
    }
}

BOOL CKitMenuPage::OpenContextPopup()
{
    CKitContextMenuManager* pManager = CKitContextMenuManager::GetInstance();
    UINT uiResId = 0;
    HMENU hMenu = pManager ? pManager->GetMenuByName(m_strContextMenuName, &uiResId) : nullptr;
    if (!hMenu) {
        ::MessageBeep(UINT(-1));
        return FALSE;
    }
    CWnd* pOwner = m_pParentFrame ? m_pParentFrame : KitPageFrame(*this);
    if (pOwner)
        pOwner = pOwner->GetTopLevelFrame() ? pOwner->GetTopLevelFrame() : pOwner;
    auto* pPopup = new CKitPopupMenu(this, m_strContextMenuName);
    pPopup->SetDestroyMenu(FALSE);  // the manager keeps the menu
    HMENU hPopupMenu = ::GetSubMenu(hMenu, 0);
    if (!pOwner || !hPopupMenu ||
        !pPopup->Create(pOwner, s_ptContextMenuPos.x, s_ptContextMenuPos.y, hPopupMenu, FALSE, TRUE)) {
        delete pPopup;
        AfxMessageBox("Can't create context menu!");
        return FALSE;
    }
    m_pMenuPopup = pPopup;
    m_uiContextMenuResId = uiResId;
    m_wndResetContextMenu.EnableWindow(TRUE);
    return TRUE;
}

void CKitMenuPage::OnSelchangeContextMenuList()
{
    m_wndResetContextMenu.EnableWindow(FALSE);
    SaveContextPopup();
    m_uiContextMenuResId = 0;
    const int iSel = m_wndContextMenus.GetCurSel();
    if (iSel <= 0)
        return;
    m_wndContextMenus.GetLBText(iSel, m_strContextMenuName);
    OpenContextPopup();
}

void CKitMenuPage::CloseContextMenu(CKitPopupMenu* pMenu)
{
    if (!pMenu || pMenu != m_pMenuPopup)
        return;
    m_pMenuPopup = nullptr;
    if (pMenu->GetSafeHwnd()) {
        CRect rect;
        pMenu->GetWindowRect(rect);
        s_ptContextMenuPos = rect.TopLeft();
        if (HMENU hMenu = pMenu->GetHMenu())
            g_menuHash.SaveMenuBar(hMenu, pMenu->GetMenuBar());
    }
    if (GetSafeHwnd()) {
        m_wndContextMenus.SetCurSel(0);
        m_wndResetContextMenu.EnableWindow(FALSE);
    }
    m_uiContextMenuResId = 0;
}

void CKitMenuPage::OnResetContextMenu()
{
    if (!m_pMenuPopup || !m_pMenuPopup->GetSafeHwnd())
        return;
    if (!KitAskYesNo(MenuTextOf(IDS_KIT_RESET_MENU,
                                "All your changes will be lost! Do you really want to reset the menu '%s'?",
                                m_strContextMenuName)))
        return;
    CKitContextMenuManager* pManager = CKitContextMenuManager::GetInstance();
    HMENU hMenu = pManager ? pManager->GetMenuById(m_uiContextMenuResId) : nullptr;
    HMENU hPopupMenu = hMenu ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (!hPopupMenu)
        return;
    CKitPopupMenuBar* pBar = m_pMenuPopup->GetMenuBar();
    pBar->BuildFromMenu(hPopupMenu, TRUE);
    g_menuHash.SaveMenuBar(hPopupMenu, pBar);
    if (CFrameWnd* pFrame = m_pParentFrame ? m_pParentFrame : KitPageFrame(*this))
        pFrame->SendMessage(KITTOOLBAR_RESETCONTEXTMENU, m_uiContextMenuResId, LPARAM(m_pMenuPopup));
    m_pMenuPopup->RecalcLayout();
    m_pMenuPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

void CKitMenuPage::OnDestroy()
{
    CKitToolBar::s_nMenuAnimation = m_wndMenuAnimations.GetCurSel() >= 0 ? m_wndMenuAnimations.GetCurSel() : 0;
    if (m_pMenuBar && m_pMenuBar->GetSafeHwnd()) {
        m_pMenuBar->SetMenuPage(nullptr);
        if (m_hmenuSelected)
            g_menuHash.SaveMenuBar(m_hmenuSelected, m_pMenuBar);
        if (m_hmenuOrig)
            m_pMenuBar->CreateFromMenu(m_hmenuOrig, m_hmenuOrig == m_pMenuBar->GetDefaultMenu(), TRUE);
    }
    SaveContextPopup();
    m_bMenuShadows = IsDlgButtonChecked(IDC_KIT_MENU_SHADOWS) == BST_CHECKED;
    CKitToolBar::SetMenuShadows(m_bMenuShadows);
    CPropertyPage::OnDestroy();
}
