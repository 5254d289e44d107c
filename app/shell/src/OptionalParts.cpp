#include "OptionalParts.h"

#include "shell/AboutBoxDlg.h"
#include "shell/OstrelApp.h"
#include "shell/ServerManagerDlg.h"
#include "shell/SettingsDlg.h"
#include "shell/TipOfDayDlg.h"

namespace OptionalParts {

// The start-up splash is connected with the start-up's own tests.
void EnableSplash(BOOL) {}
BOOL SplashPreTranslate(MSG*) { return FALSE; }
void ShowSplash(CWnd*) {}

BOOL HasTipOfTheDay() { return TRUE; }

void ShowTipOfTheDay(BOOL bStartup)
{
    CSystemCatalog& catalog = TheApp().GetCatalog();
    if (bStartup)
        return;  // connected with the start-up's own tests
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

void RegisterContextMenus() {}

} // namespace OptionalParts
