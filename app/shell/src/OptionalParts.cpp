#include "OptionalParts.h"

namespace OptionalParts {

void EnableSplash(BOOL) {}
BOOL SplashPreTranslate(MSG*) { return FALSE; }
void ShowSplash(CWnd*) {}

BOOL HasTipOfTheDay() { return FALSE; }
void ShowTipOfTheDay(BOOL) {}

BOOL HasServerManager() { return FALSE; }
void RunServerManager() {}

BOOL HasPreferences() { return FALSE; }
BOOL RunPreferences() { return FALSE; }

BOOL HasAbout() { return FALSE; }
void RunAbout() {}

void RegisterContextMenus() {}

} // namespace OptionalParts
