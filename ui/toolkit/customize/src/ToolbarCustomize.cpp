#include "kit/ToolbarCustomize.h"

#include "PageSupport.h"

#include "kit/ContextMenuManager.h"
#include "kit/FrameWnd.h"
#include "kit/KeyboardManager.h"
#include "kit/MDIFrameWnd.h"
#include "kit/MenuBar.h"
#include "kit/MouseManager.h"
#include "kit/SizingControlBar.h"
#include "kit/TearOffIdPool.h"
#include "kit/ToolBar.h"
#include "kit/ToolbarMenuButton.h"
#include "kit/ToolkitResources.h"
#include "kit/UserTools.h"
#include "kit/UserToolsPage.h"
#include "kit/VisualManager.h"
#include "kit/Workspace.h"

IMPLEMENT_DYNAMIC(CKitToolbarCustomize, CPropertySheet)

namespace {

CKitToolbarCustomize* g_pOpenSheet = nullptr;

// A bar shown or hidden while the sheet is open ticks its Toolbars entry.
void TickToolbar(CWnd* pBar, BOOL bCheck)
{
    if (g_pOpenSheet)
        g_pOpenSheet->SetToolBarCheck(DYNAMIC_DOWNCAST(CKitToolBar, pBar), bCheck);
}

// The framework's own commands and the ids no command can have.
BOOL IsFrameworkCommand(UINT uiCmd)
{
    return (uiCmd >= 0xE110 && uiCmd <= 0xE11F) || (uiCmd >= 0xF000 && uiCmd <= 0xF1EF) ||
           (uiCmd >= 0xE210 && uiCmd <= 0xE21F) || int(uiCmd) >= 0xFF00;
}

// The window-list commands of a "Window" menu.
BOOL IsWindowCommand(UINT uiCmd)
{
    return uiCmd >= 0xE130 && uiCmd <= 0xE13F;
}

// "File" + "Page Setup..." -> "FilePageSetup...": every letter after a
// space upper case, the spaces gone, nothing from a tab on.
CString MenuPathText(const CString& strPath, const CString& strItem)
{
    const CString strAll = strPath + strItem;
    CString strResult;
    BOOL bAfterSpace = FALSE;
    for (int i = 0; i < strAll.GetLength(); ++i) {
        char ch = strAll[i];
        if (ch == '\t')
            break;
        if (ch == ' ') {
            bAfterSpace = TRUE;
            continue;
        }
        if (bAfterSpace && ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        bAfterSpace = FALSE;
        strResult += ch;
    }
    return strResult;
}

CObject* NewButtonLike(const CKitToolbarButton& button)
{
    CObject* pObject = button.GetRuntimeClass()->CreateObject();
    if (pObject && !pObject->IsKindOf(RUNTIME_CLASS(CKitToolbarButton))) {
        delete pObject;
        return nullptr;
    }
    return pObject;
}

// Whether a category's list holds a button of a real command.
BOOL HasRealCommand(const CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const UINT id = static_cast<CKitToolbarButton*>(list.GetNext(pos))->m_nID;
        if (id != 0 && id != UINT(-1))
            return TRUE;
    }
    return FALSE;
}

template <class CONTROL>
void FillCategories(const CKitToolbarCustomize& sheet, CONTROL& wnd, BOOL bAddEmpty)
{
    auto add = [&](const CString& strName) {
        const CObList* pList = sheet.GetCategoryButtons(strName);
        if (!pList || (!bAddEmpty && !HasRealCommand(*pList) && strName != sheet.GetAllCommandsName()))
            return;
        const int iItem = wnd.AddString(strName);
        if (iItem >= 0)
            wnd.SetItemDataPtr(iItem, const_cast<CObList*>(pList));
    };
    const CStringList& names = sheet.GetCategoryNames();
    for (POSITION pos = names.GetHeadPosition(); pos;)
        add(names.GetNext(pos));
    // "All Commands" goes last even while it is empty.
    const CObList* pAll = sheet.GetCategoryButtons(sheet.GetAllCommandsName());
    const int iItem = wnd.AddString(sheet.GetAllCommandsName());
    if (iItem >= 0)
        wnd.SetItemDataPtr(iItem, const_cast<CObList*>(pAll));
}

} // namespace

CKitToolbarCustomize* KitGetToolbarCustomize()
{
    return g_pOpenSheet;
}

CKitCommandList& CKitToolbarCustomize::ForbiddenCommands()
{
    static CKitCommandList s_list;
    return s_list;
}

// -- construction ------------------------------------------------------------------------------

CKitToolbarCustomize::CKitToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags,
                                           const CKitRuntimeClassList* plistCustomPages)
    : CPropertySheet("", pWndParentFrame),
      m_pParentFrame(pWndParentFrame),
      m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_uiFlags(uiFlags)
{
    if (plistCustomPages) {
        for (POSITION pos = plistCustomPages->GetHeadPosition(); pos;) {
            const CRuntimeClass* pClass = plistCustomPages->GetNext(pos);
            CObject* pObject = pClass ? pClass->CreateObject() : nullptr;
            if (auto* pPage = DYNAMIC_DOWNCAST(CPropertyPage, pObject))
                m_listCustomPages.AddTail(pPage);
            else
                delete pObject;
        }
    }
    if (!CKitVisualManager::GetActiveManager()->IsLook2000Allowed())
        m_uiFlags &= ~KIT_CUSTOMIZE_LOOK2000;
    m_uiFlags &= ~KIT_CUSTOMIZE_RESERVED;

    m_strAllCommands = KitLoadText(IDS_KIT_ALL_COMMANDS, "All Commands");
    CreatePages();
    AddPages();
    SetTitle(KitLoadText(IDS_KIT_CUSTOMIZE, "Customize"));

    if (m_bAutoSetFromMenus)
        CatalogueFrameMenus();

    const CString strNewMenu = KitLoadText(IDS_KIT_NEW_MENU, "New Menu");
    CKitToolbarMenuButton newMenu(0, nullptr, -1, strNewMenu);
    AddCommandButton(strNewMenu, newMenu);
}

CKitToolbarCustomize::~CKitToolbarCustomize()
{
    if (g_pOpenSheet == this) {
        g_pOpenSheet = nullptr;
        KitSetToolbarCheckHook(nullptr);
    }
    for (auto& [name, pList] : m_Categories) {
        for (POSITION pos = pList->GetHeadPosition(); pos;)
            delete pList->GetNext(pos);
        delete pList;
    }
    m_Categories.clear();
    DeletePages();
    for (POSITION pos = m_listCustomPages.GetHeadPosition(); pos;)
        delete m_listCustomPages.GetNext(pos);
}

BOOL CKitToolbarCustomize::FrameHasMenuBar() const
{
    CKitFrameHelper* pHelper = KitGetFrameHelper(m_pParentFrame);
    return pHelper && pHelper->GetMenuBar();
}

// -- the catalogue ----------------------------------------------------------------------------

const CObList* CKitToolbarCustomize::GetCategoryButtons(LPCTSTR lpszCategory) const
{
    auto it = m_Categories.find(CString(lpszCategory));
    return it == m_Categories.end() ? nullptr : it->second;
}

CString CKitToolbarCustomize::GetListText(const CKitToolbarButton& button)
{
    return button.m_strTextCustom.IsEmpty() ? button.m_strText : button.m_strTextCustom;
}

CObList& CKitToolbarCustomize::CategoryList(const CString& strCategory)
{
    auto it = m_Categories.find(strCategory);
    if (it != m_Categories.end())
        return *it->second;
    auto* pList = new CObList(10);
    m_Categories[strCategory] = pList;
    if (strCategory != m_strAllCommands)
        m_lstCategories.AddTail(strCategory);
    return *pList;
}

BOOL CKitToolbarCustomize::AddCommandButton(LPCTSTR lpszCategory, const CKitToolbarButton& button, int iInsertAt)
{
    const UINT uiCmd = button.m_nID;
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    if (IsFrameworkCommand(uiCmd) || (pTools && uiCmd == pTools->GetPlaceholderCommand()) ||
        KitListHasCommand(ForbiddenCommands(), uiCmd))
        return FALSE;

    CString strText = button.m_strText;
    strText.Trim();
    BOOL bUserTool = FALSE;
    if (pTools && uiCmd >= pTools->GetFirstCommand() && uiCmd <= pTools->GetLastCommand()) {
        CKitUserTool* pTool = pTools->FindTool(uiCmd);
        if (!pTool)
            return FALSE;
        strText = pTool->m_strMenuText;
        bUserTool = TRUE;
    }
    if (strText.IsEmpty()) {
        CString strResource;
        if (strResource.LoadString(uiCmd)) {
            const int iBreak = strResource.Find('\n');
            if (iBreak >= 0)
                strText = strResource.Mid(iBreak + 1);
        }
        if (strText.IsEmpty())
            return FALSE;
    } else {
        strText.Remove('&');
        const int iTab = strText.Find('\t');
        if (iTab >= 0)
            strText = strText.Left(iTab);
    }

    const CString strCategory(lpszCategory);
    const BOOL bAdded = AddToCategory(strCategory, button, strText, button.m_strText, bUserTool, iInsertAt);
    if (strCategory != m_strAllCommands)
        AddCommandButton(m_strAllCommands, button, -1);
    return bAdded;
}

BOOL CKitToolbarCustomize::AddToCategory(const CString& strCategory, const CKitToolbarButton& button,
                                         const CString& strText, const CString& strRawText, BOOL bUserTool,
                                         int iInsertAt)
{
    CObList& list = CategoryList(strCategory);
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        auto* pOld = static_cast<CKitToolbarButton*>(list.GetNext(pos));
        const BOOL bSame = button.m_nID != UINT(-1) ? pOld->m_nID == button.m_nID
                                                     : pOld->m_nID == UINT(-1) && pOld->m_strText == strRawText;
        if (bSame) {
            if (pOld->m_strText.IsEmpty())
                pOld->m_strText = strRawText;
            return FALSE;
        }
    }

    auto* pNew = static_cast<CKitToolbarButton*>(NewButtonLike(button));
    if (!pNew)
        return FALSE;
    pNew->CopyFrom(button);
    pNew->m_strText = strText;
    if (bUserTool)
        pNew->m_iImage = 0;

    POSITION posBefore = iInsertAt != -1 ? list.FindIndex(iInsertAt) : nullptr;
    if (posBefore)
        list.InsertBefore(posBefore, pNew);
    else
        list.AddTail(pNew);
    pNew->OnAddToCustomizePage();
    return TRUE;
}

void CKitToolbarCustomize::AddUserTools(LPCTSTR lpszCategory)
{
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    if (!pTools)
        return;
    const CObList& tools = pTools->GetUserTools();
    for (POSITION pos = tools.GetHeadPosition(); pos;) {
        auto* pTool = static_cast<CKitUserTool*>(tools.GetNext(pos));
        CKitToolbarButton button(pTool->m_uiCmdId, 0, pTool->m_strMenuText);
        AddCommandButton(lpszCategory, button);
    }
}

void CKitToolbarCustomize::CatalogueMenu(CMenu& menu, BOOL bPopup, LPCTSTR lpszCategory, LPCTSTR lpszMenuPath)
{
    CKitUserToolsManager* pTools = KitGetUserToolsManager();
    CKitTearOffIdPool* pPool = KitGetTearOffIdPool();
    BOOL bWindowCommands = FALSE;
    const int nCount = int(menu.GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        const UINT uiCmd = menu.GetMenuItemID(i);
        CString strText;
        menu.GetMenuString(UINT(i), strText, MF_BYPOSITION);
        if (uiCmd == 0)
            continue;
        if (uiCmd == UINT(-1)) {
            CMenu* pSubMenu = menu.GetSubMenu(i);
            if (!pSubMenu)
                continue;
            const UINT uiTearOff = pPool ? CKitTearOffIdPool::Parse(strText) : 0;
            strText.Remove('&');
            const CString strCategory = lpszCategory ? CString(lpszCategory) : strText;
            if (m_bAutoSetFromMenus) {
                if (bPopup) {
                    CKitToolbarMenuButton button(UINT(-1), pSubMenu->GetSafeHmenu(), -1, strText);
                    if (uiTearOff)
                        button.SetTearOffId(uiTearOff);
                    AddCommandButton(strCategory, button);
                }
                const CString strPath = CString(lpszMenuPath ? lpszMenuPath : "") + strText;
                CatalogueMenu(*pSubMenu, TRUE, strCategory, strPath);
            } else {
                CatalogueMenu(*pSubMenu, TRUE, nullptr, nullptr);
            }
            continue;
        }
        strText.Remove('&');
        if (bPopup && IsWindowCommand(uiCmd))
            bWindowCommands = TRUE;
        if (lpszCategory && pTools && uiCmd == pTools->GetPlaceholderCommand()) {
            AddUserTools(lpszCategory);
            continue;
        }
        CKitToolbarButton button(uiCmd, -1, strText);
        // An item without text is named by its command's string later; a
        // path alone ("File") would name it wrongly in the lists.
        if (lpszMenuPath && !strText.IsEmpty())
            button.m_strTextCustom = MenuPathText(lpszMenuPath, strText);
        AddCommandButton(lpszCategory ? lpszCategory : LPCTSTR(m_strAllCommands), button);
    }

    auto* pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, m_pParentFrame);
    if (bWindowCommands && lpszCategory && pMDIFrame && pMDIFrame->m_uiWindowsDlgMenuId &&
        pMDIFrame->m_bShowWindowsDlgAlways) {
        CKitToolbarButton button(pMDIFrame->m_uiWindowsDlgMenuId, -1, pMDIFrame->m_strWindowsDlgMenuText);
        AddCommandButton(lpszCategory, button);
    }
}

void CKitToolbarCustomize::CatalogueFrameMenus()
{
    if (CWinApp* pApp = AfxGetApp()) {
        for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos;) {
            auto* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
            if (pTemplate && pTemplate->m_hMenuShared)
                if (CMenu* pMenu = CMenu::FromHandle(pTemplate->m_hMenuShared))
                    CatalogueMenu(*pMenu, FALSE);
        }
    }
    if (!m_pParentFrame)
        return;
    HMENU hMenu = m_pParentFrame->m_hMenuDefault;
    if (!hMenu)
        if (CKitFrameHelper* pHelper = KitGetFrameHelper(m_pParentFrame); pHelper && pHelper->GetMenuBar())
            hMenu = pHelper->GetMenuBar()->GetDefaultMenu();
    if (hMenu)
        if (CMenu* pMenu = CMenu::FromHandle(hMenu))
            CatalogueMenu(*pMenu, FALSE);
}

void CKitToolbarCustomize::ReplaceButton(UINT uiCmd, const CKitToolbarButton& button)
{
    auto replaceIn = [&](CObList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos;) {
            const POSITION posCurrent = pos;
            auto* pOld = static_cast<CKitToolbarButton*>(list.GetNext(pos));
            if (pOld->m_nID != uiCmd)
                continue;
            auto* pNew = static_cast<CKitToolbarButton*>(NewButtonLike(button));
            if (!pNew)
                return;
            pNew->CopyFrom(button);
            if (pNew->m_strText.IsEmpty())
                pNew->m_strText = pOld->m_strText;
            list.SetAt(posCurrent, pNew);
            delete pOld;
        }
    };
    for (POSITION pos = m_lstCategories.GetHeadPosition(); pos;) {
        auto it = m_Categories.find(m_lstCategories.GetNext(pos));
        if (it != m_Categories.end())
            replaceIn(*it->second);
    }
    if (auto it = m_Categories.find(m_strAllCommands); it != m_Categories.end())
        replaceIn(*it->second);
}

LPCTSTR CKitToolbarCustomize::FindCommandText(UINT uiCmd) const
{
    const CObList* pAll = GetCategoryButtons(m_strAllCommands);
    if (!pAll)
        return nullptr;
    for (POSITION pos = pAll->GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(pAll->GetNext(pos));
        if (pButton->m_nID == uiCmd)
            return pButton->m_strText;
    }
    return nullptr;
}

void CKitToolbarCustomize::FillCategoryCombo(CComboBox& wndCategory, BOOL bAddEmpty) const
{
    FillCategories(*this, wndCategory, bAddEmpty);
}

void CKitToolbarCustomize::FillCategoryList(CListBox& wndCategory, BOOL bAddEmpty) const
{
    FillCategories(*this, wndCategory, bAddEmpty);
}

void CKitToolbarCustomize::FillAllCommandsList(CListBox& wndListOfCommands) const
{
    wndListOfCommands.ResetContent();
    const CObList* pAll = GetCategoryButtons(m_strAllCommands);
    if (!pAll)
        return;
    for (POSITION pos = pAll->GetHeadPosition(); pos;) {
        auto* pButton = static_cast<CKitToolbarButton*>(pAll->GetNext(pos));
        const int iItem = wndListOfCommands.AddString(GetListText(*pButton));
        if (iItem >= 0)
            wndListOfCommands.SetItemData(iItem, DWORD_PTR(pButton->m_nID));
    }
}

// -- the window ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitToolbarCustomize, CPropertySheet)
    ON_WM_CREATE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CKitToolbarCustomize::ContextHelpProc CKitToolbarCustomize::s_pfnContextHelp = nullptr;

BOOL CKitToolbarCustomize::Create()
{
    DWORD dwExStyle = 0;
    if (m_pParentFrame && m_pParentFrame->GetSafeHwnd() && (m_pParentFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        dwExStyle |= WS_EX_LAYOUTRTL;
    // A window that goes again while it is being made (no page could be
    // shown) leaves the object to the caller, who deletes it on FALSE.
    m_bCreating = TRUE;
    const BOOL bCreated = CPropertySheet::Create(m_pParentFrame, DWORD(-1), dwExStyle) && GetSafeHwnd();
    m_bCreating = FALSE;
    if (!bCreated) {
        if (GetSafeHwnd())
            DestroyWindow();
        return FALSE;
    }
    SetFrameCustomizeMode(TRUE);
    return TRUE;
}

LRESULT CKitToolbarCustomize::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base sheet turns WM_HELP into its Help button at once.
    if (message == WM_HELP)
        return OnHelp(wParam, lParam);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

int CKitToolbarCustomize::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPropertySheet::OnCreate(lpCreateStruct) == -1)
        return -1;
    g_pOpenSheet = this;
    KitSetToolbarCheckHook(TickToolbar);
    if (m_uiFlags & KIT_CUSTOMIZE_CONTEXTHELP)
        ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    return 0;
}

BOOL CKitToolbarCustomize::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();

    CWnd* pClose = GetDlgItem(IDCANCEL);
    if (!pClose)
        return bResult;
    pClose->ShowWindow(SW_SHOW);
    pClose->EnableWindow(TRUE);

    CRect rectClose;
    pClose->GetWindowRect(&rectClose);
    ScreenToClient(&rectClose);
    const int iFormerTop = rectClose.top;

    CRect rectSheet;
    GetWindowRect(&rectSheet);
    SetWindowPos(nullptr, 0, 0, rectSheet.Width(), rectSheet.Height() + rectClose.Height() + 16,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    CRect rectClient;
    GetClientRect(&rectClient);
    pClose->SetWindowPos(nullptr, rectClient.right - 8 - rectClose.Width(), iFormerTop + 4, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->ModifyStyle(BS_DEFPUSHBUTTON, 0);
    pClose->ModifyStyle(0, BS_DEFPUSHBUTTON);
    SendMessage(DM_SETDEFID, IDCANCEL);
    pClose->SetWindowText(KitLoadText(IDS_KIT_CLOSE, "Close"));

    if (CWnd* pHelp = GetDlgItem(IDHELP)) {
        if (m_uiFlags & KIT_CUSTOMIZE_NOHELP) {
            pHelp->ShowWindow(SW_HIDE);
            pHelp->EnableWindow(FALSE);
        } else {
            if (!m_bmpHelp.GetSafeHandle())
                m_bmpHelp.Attach(::LoadImage(KitGetResourceHandle(), MAKEINTRESOURCE(IDB_KIT_HELP_BUTTON),
                                             IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT));
            BITMAP bmp = {};
            if (m_bmpHelp.GetSafeHandle())
                m_bmpHelp.GetBitmap(&bmp);
            pHelp->ModifyStyle(0, BS_BITMAP);
            pHelp->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, LPARAM(m_bmpHelp.GetSafeHandle()));
            pHelp->SetWindowPos(nullptr, 8, iFormerTop + 4, bmp.bmWidth + 8, bmp.bmHeight + 8,
                                SWP_NOZORDER | SWP_NOACTIVATE);
            pHelp->EnableWindow(TRUE);
            pHelp->ShowWindow(SW_SHOW);
        }
    }
    return bResult;
}

BOOL CKitToolbarCustomize::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDCANCEL:
        OnClose();
        return TRUE;
    case IDHELP:
        OnHelpButton();
        return TRUE;
    default:
        return CPropertySheet::OnCommand(wParam, lParam);
    }
}

void CKitToolbarCustomize::OnClose()
{
    if (CKitUserToolsManager* pTools = KitGetUserToolsManager(); pTools && !ValidateTools(pTools->GetUserTools())) {
        if (m_pToolsPage && GetActivePage() != static_cast<CPropertyPage*>(m_pToolsPage))
            SetActivePage(m_pToolsPage);
        return;
    }
    DestroyWindow();
}

void CKitToolbarCustomize::OnHelpButton()
{
    if (m_pParentFrame && m_pParentFrame->GetSafeHwnd())
        m_pParentFrame->SendMessage(KITTOOLBAR_CUSTOMIZEHELP, WPARAM(GetActiveIndex()), LPARAM(this));
}

LRESULT CKitToolbarCustomize::OnHelp(WPARAM, LPARAM lParam)
{
    const auto* pInfo = reinterpret_cast<const HELPINFO*>(lParam);
    if ((m_uiFlags & KIT_CUSTOMIZE_CONTEXTHELP) && pInfo && pInfo->iContextType == HELPINFO_WINDOW) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->WinHelp(DWORD_PTR(pInfo->iCtrlId) + 0x41000, HELP_CONTEXTPOPUP);
        return TRUE;
    }
    OnHelpButton();
    return TRUE;
}

void CKitToolbarCustomize::OnContextMenu(CWnd* pWnd, CPoint point)
{
    if ((m_uiFlags & KIT_CUSTOMIZE_CONTEXTHELP) && s_pfnContextHelp && pWnd)
        s_pfnContextHelp(pWnd->GetSafeHwnd(), GetHelpIds());
}

const DWORD* CKitToolbarCustomize::GetHelpIds()
{
    // Control id, help id (the control id + 0x41000) for the controls of
    // the Commands, Toolbars, Menu, Mouse, Keyboard and Options pages.
    static const UINT kControls[] = {16601, 16602, 16603, 16611, 16612, 16613, 16614, 16615, 16616,
                                     16617, 16501, 16502, 16503, 16504, 16505, 16506, 16507, 16508,
                                     16509, 16510, 16511, 16512, 16513, 16514, 16515, 16521, 16522,
                                     16523, 16524, 16525, 16526, 16527, 16531, 16532, 16533};
    static DWORD s_ids[2 * (sizeof kControls / sizeof kControls[0]) + 2] = {};
    if (!s_ids[0])
        for (size_t i = 0; i < sizeof kControls / sizeof kControls[0]; ++i) {
            s_ids[2 * i] = kControls[i];
            s_ids[2 * i + 1] = kControls[i] + 0x41000;
        }
    return s_ids;
}

void CKitToolbarCustomize::PostNcDestroy()
{
    CPropertySheet::PostNcDestroy();
    if (g_pOpenSheet == this) {
        g_pOpenSheet = nullptr;
        KitSetToolbarCheckHook(nullptr);
    }
    if (m_bCreating)
        return;
    SetFrameCustomizeMode(FALSE);
    delete this;
}

void CKitToolbarCustomize::SetFrameCustomizeMode(BOOL bCustomize)
{
    if (!m_pParentFrame || !m_pParentFrame->GetSafeHwnd()) {
        CKitToolBar::SetCustomizeModeForAll(bCustomize);
        return;
    }
    for (CWnd* pChild = m_pParentFrame->GetWindow(GW_CHILD); pChild; pChild = pChild->GetNextWindow()) {
        CWnd* pObject = CWnd::FromHandlePermanent(pChild->GetSafeHwnd());
        const BOOL bBar = pObject && (pObject->IsKindOf(RUNTIME_CLASS(CDockBar)) ||
                                      pObject->IsKindOf(RUNTIME_CLASS(CReBar)) ||
                                      pObject->IsKindOf(RUNTIME_CLASS(CKitToolBar)));
        if (!bBar) {
            pChild->EnableWindow(!bCustomize);
            continue;
        }
        if (auto* pDockBar = DYNAMIC_DOWNCAST(CDockBar, pObject))
            for (int i = 0; i < pDockBar->m_arrBars.GetSize(); ++i)
                if (auto* pSizingBar = DYNAMIC_DOWNCAST(CKitSizingControlBar, pDockBar->GetDockedControlBar(i)))
                    pSizingBar->EnableChildren(bCustomize);
    }
    CKitToolBar::SetCustomizeModeForAll(bCustomize);
    // The bars measure differently in customise mode (no chevron): the
    // frame gives them their room again.
    m_pParentFrame->RecalcLayout();
    m_pParentFrame->SendMessage(KITTOOLBAR_CUSTOMIZE, WPARAM(bCustomize), 0);
    if (!bCustomize)
        if (CFrameWnd* pActive = m_pParentFrame->GetActiveFrame())
            pActive->PostMessage(WM_SETFOCUS);
}
