#include "kit/ContextMenuManager.h"

#include "kit/Dialog.h"
#include "kit/MenuStateCache.h"
#include "kit/PopupMenu.h"
#include "kit/PopupMenuBar.h"
#include "kit/Registry.h"
#include "kit/TearOffIdPool.h"

CKitContextMenuManager* CKitContextMenuManager::s_pInstance = nullptr;

namespace {

// A dialog must receive its menu's command itself.
BOOL IsDialogOwner(CWnd* pWnd)
{
    return pWnd && (DYNAMIC_DOWNCAST(CKitDialog, pWnd) || pWnd->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
}

} // namespace

CKitContextMenuManager::CKitContextMenuManager() { s_pInstance = this; }

CKitContextMenuManager::~CKitContextMenuManager()
{
    for (auto& [uiId, hMenu] : m_Menus) {
        if (HMENU hPopup = ::GetSubMenu(hMenu, 0))
            g_menuHash.RemoveMenuBar(hPopup);
        ::DestroyMenu(hMenu);
    }
    m_Menus.clear();
    m_MenuNames.clear();
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

BOOL CKitContextMenuManager::AddMenu(LPCTSTR lpszName, UINT uiMenuResId)
{
    if (m_Menus.count(uiMenuResId))
        return FALSE;
    HMENU hMenu = ::LoadMenu(AfxFindResourceHandle(MAKEINTRESOURCE(uiMenuResId), RT_MENU),
                             MAKEINTRESOURCE(uiMenuResId));
    if (!hMenu)
        return FALSE;
    if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool())
        pPool->SetupTearOffMenus(hMenu);
    m_Menus[uiMenuResId] = hMenu;
    m_MenuNames[lpszName ? lpszName : ""] = hMenu;
    return TRUE;
}

HMENU CKitContextMenuManager::GetMenuById(UINT uiMenuResId) const
{
    const auto it = m_Menus.find(uiMenuResId);
    return it == m_Menus.end() ? nullptr : it->second;
}

BOOL CKitContextMenuManager::ShowMenuById(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage,
                                          BOOL bRightAlign)
{
    HMENU hMenu = GetMenuById(uiMenuResId);
    if (!hMenu)
        return FALSE;
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    if (!hPopup)
        return FALSE;
    return ShowPopupMenu(hPopup, x, y, pWndOwner, bOwnMessage, TRUE, bRightAlign) != nullptr;
}

CKitPopupMenu* CKitContextMenuManager::ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner,
                                                      BOOL bOwnMessage, BOOL, BOOL bRightAlign)
{
    if (!hmenuPopup || !pWndOwner || !pWndOwner->GetSafeHwnd())
        return nullptr;
    if (IsDialogOwner(pWndOwner) && !bOwnMessage)
        return nullptr;
    if (CKitTearOffIdPool* pPool = KitGetTearOffIdPool())
        pPool->SetupTearOffMenus(hmenuPopup);
    if (m_bTrackMode) {
        bOwnMessage = TRUE;
    } else if (!bOwnMessage) {
        // The command goes to the top-level window.
        while (pWndOwner->GetStyle() & WS_CHILD) {
            CWnd* pParent = pWndOwner->GetParent();
            if (!pParent)
                break;
            pWndOwner = pParent;
        }
    }
    auto* pPopup = new CKitPopupMenu;
    pPopup->SetDestroyMenu(FALSE);  // the manager keeps the handle
    pPopup->SetRightAlign(bRightAlign);
    pPopup->SetTracked(m_bTrackMode);
    if (CKitPopupMenu* pActive = CKitPopupMenu::GetActivePopupMenu(); pActive && pActive->GetSafeHwnd())
        pActive->SendMessage(WM_CLOSE);
    if (!pPopup->Create(pWndOwner, x, y, hmenuPopup, FALSE, bOwnMessage)) {
        delete pPopup;
        return nullptr;
    }
    return pPopup;
}

UINT CKitContextMenuManager::TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign)
{
    m_nLastCommandID = 0;
    CWinThread* pThread = AfxGetThread();
    if (!pThread)
        return 0;
    m_bTrackMode = TRUE;
    CKitPopupMenu* pPopup = ShowPopupMenu(hmenuPopup, x, y, pWndOwner, FALSE, TRUE, bRightAlign);
    m_bTrackMode = FALSE;
    if (!pPopup)
        return 0;
    CKitDialogHelper* pDialog = nullptr;
    if (pWndOwner && pWndOwner->GetParent())
        if (auto* pDlg = DYNAMIC_DOWNCAST(CKitDialog, pWndOwner->GetParent())) {
            pDialog = &pDlg->Helper();
            pDialog->SetActiveMenu(pPopup);
        }
    const HWND hPopup = pPopup->GetSafeHwnd();
    // The popup object deletes itself with its window: only the handle is
    // asked about.
    while (::IsWindow(hPopup) && !pPopup->IsClosing()) {
        MSG msg;
        while (::IsWindow(hPopup) && ::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!pThread->PumpMessage())
                break;
            pThread->OnIdle(0);
        }
        if (!::IsWindow(hPopup) || pPopup->IsClosing())
            break;
        ::WaitMessage();
    }
    if (::IsWindow(hPopup))
        ::DestroyWindow(hPopup);
    if (pDialog)
        pDialog->SetActiveMenu(nullptr);
    return m_nLastCommandID;
}

void CKitContextMenuManager::GetMenuNames(CStringList& listOfNames) const
{
    listOfNames.RemoveAll();
    for (const auto& [name, hMenu] : m_MenuNames)
        listOfNames.AddTail(CString(name.c_str()));
}

HMENU CKitContextMenuManager::GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID) const
{
    const auto it = m_MenuNames.find(lpszName ? lpszName : "");
    if (it == m_MenuNames.end())
        return nullptr;
    if (puiOrigResID) {
        *puiOrigResID = 0;
        for (const auto& [uiId, hMenu] : m_Menus)
            if (hMenu == it->second)
                *puiOrigResID = uiId;
    }
    return it->second;
}

BOOL CKitContextMenuManager::LoadState(LPCTSTR lpszProfileName)
{
    const CString strPath = KitBuildRegPath(GetSectionName(), lpszProfileName);
    for (const auto& [uiId, hMenu] : m_Menus) {
        HMENU hPopup = ::GetSubMenu(hMenu, 0);
        if (!hPopup)
            continue;
        CKitPopupMenuBar bar;
        if (!bar.BuildFromMenu(hPopup, FALSE))
            return FALSE;
        if (bar.LoadState(strPath, -1, uiId))
            g_menuHash.SaveMenuBar(hPopup, &bar);
    }
    return TRUE;
}

BOOL CKitContextMenuManager::SaveState(LPCTSTR lpszProfileName)
{
    const CString strPath = KitBuildRegPath(GetSectionName(), lpszProfileName);
    for (const auto& [uiId, hMenu] : m_Menus) {
        HMENU hPopup = ::GetSubMenu(hMenu, 0);
        if (!hPopup || !g_menuHash.HasMenuBar(hPopup))
            continue;  // never customised: nothing is written
        CKitPopupMenuBar bar;
        if (!g_menuHash.LoadMenuBar(hPopup, &bar))
            continue;
        if (!bar.SaveState(strPath, -1, uiId))
            return FALSE;
    }
    return TRUE;
}
