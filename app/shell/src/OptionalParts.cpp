#include "OptionalParts.h"

#include "shell/OstrelApp.h"
#include "shell/ServerManagerDlg.h"

namespace OptionalParts {

void EnableSplash(BOOL) {}
BOOL SplashPreTranslate(MSG*) { return FALSE; }
void ShowSplash(CWnd*) {}

BOOL HasTipOfTheDay() { return FALSE; }
void ShowTipOfTheDay(BOOL) {}

BOOL HasServerManager() { return TRUE; }

void RunServerManager()
{
    CServerManagerDlg dialog(TheApp().GetCatalog(), TheApp().Settings(), AfxGetMainWnd());
    dialog.DoModal();
}

BOOL HasPreferences() { return FALSE; }
BOOL RunPreferences() { return FALSE; }

BOOL HasAbout() { return FALSE; }
void RunAbout() {}

void RegisterContextMenus() {}

} // namespace OptionalParts
