#include "OptionalParts.h"

#include "ShellIds.h"
#include "shell/AboutBoxDlg.h"
#include "shell/OstrelApp.h"
#include "shell/ServerManagerDlg.h"
#include "shell/SettingsDlg.h"
#include "shell/SplashWnd.h"
#include "shell/TipOfDayDlg.h"

#include "kit/ContextMenuManager.h"

#include <map>

namespace OptionalParts {

void EnableSplash(BOOL bEnable)
{
    CSplashWnd::UseSettings(&TheApp().Settings());
    CSplashWnd::EnableSplashScreen(bEnable);
}

BOOL SplashPreTranslate(MSG* pMsg)
{
    return CSplashWnd::PreTranslateAppMessage(pMsg);
}

void ShowSplash(CWnd* pFrame)
{
    CSplashWnd::ShowSplashScreen(pFrame);
}

BOOL HasTipOfTheDay() { return TRUE; }

void ShowTipOfTheDay(BOOL bStartup)
{
    CSystemCatalog& catalog = TheApp().GetCatalog();
    if (bStartup) {
        CTipOfDayDlg::RunAtStartUp(catalog, AfxGetMainWnd());
        return;
    }
    CTipOfDayDlg dialog(catalog, AfxGetMainWnd());
    dialog.DoModal();
}

BOOL HasServerManager() { return TRUE; }

void RunServerManager()
{
    CServerManagerDlg dialog(TheApp().GetCatalog(), TheApp().Settings(), AfxGetMainWnd());
    dialog.DoModal();
}

BOOL HasPreferences() { return TRUE; }

BOOL RunPreferences()
{
    return ::RunPreferences(TheApp().Settings(), AfxGetMainWnd());
}

BOOL HasAbout() { return TRUE; }

void RunAbout()
{
    CAboutBoxDlg dialog(AfxGetMainWnd(), COstrelApp::GetDaoVersion());
    dialog.DoModal();
}

void RegisterContextMenus()
{
    if (CKitContextMenuManager* pManager = TheApp().GetContextMenuManager()) {
        pManager->AddMenu("My menu", IDR_POPUP_MYMENU);
        pManager->AddMenu("Server", IDR_POPUP_SERVERCTX);
        pManager->AddMenu("Users", IDR_POPUP_USERSCTX);
    }
}

void ShowContextMenu(CWnd* pOwner, UINT menuId, CPoint point, BOOL bOwnMessage)
{
    if (!pOwner || !pOwner->GetSafeHwnd())
        return;
    // The menus stay loaded for the process: a popup may read its menu
    // after this call returns.
    static std::map<UINT, HMENU> menus;
    HMENU& hMenu = menus[menuId];
    if (!hMenu)
        hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(menuId));
    HMENU hPopup = hMenu ? ::GetSubMenu(hMenu, 0) : nullptr;
    if (!hPopup)
        return;
    if (CKitContextMenuManager* pManager = TheApp().GetContextMenuManager())
        if (pManager->ShowPopupMenu(hPopup, point.x, point.y, pOwner, bOwnMessage))
            return;
    CWnd* pTarget = bOwnMessage || !AfxGetMainWnd() ? pOwner : AfxGetMainWnd();
    ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, pTarget->GetSafeHwnd(), nullptr);
}

} // namespace OptionalParts
