#include "OptionalParts.h"

#include "ShellIds.h"
#include "shell/AboutBoxDlg.h"
#include "shell/OstrelApp.h"
#include "shell/ServerManagerDlg.h"
#include "shell/SettingsDlg.h"
#include "shell/SplashWnd.h"
#include "shell/TipOfDayDlg.h"

#ifdef OSTREL_HAVE_CONTEXT_MENUS
#include "kit/ContextMenuManager.h"
#endif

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
#ifdef OSTREL_HAVE_CONTEXT_MENUS
    if (CKitContextMenuManager* pManager = TheApp().GetContextMenuManager()) {
        pManager->AddMenu("My menu", IDR_POPUP_MYMENU);
        pManager->AddMenu("Server", IDR_POPUP_SERVERCTX);
        pManager->AddMenu("Users", IDR_POPUP_USERSCTX);
    }
#endif
}

} // namespace OptionalParts
