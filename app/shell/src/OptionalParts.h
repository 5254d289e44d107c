// The shell's windows that other parts of the program provide: the splash,
// the Tip of the Day, the Server Manager, the Preferences sheet, the About
// box and the toolkit's context menus, reached through one place so that
// the application object's start-up and commands stay free of their
// headers.
#pragma once

#include "mfc/Mfc.h"

namespace OptionalParts {

void EnableSplash(BOOL bEnable);
BOOL SplashPreTranslate(MSG* pMsg);
void ShowSplash(CWnd* pFrame);

// The Tip of the Day; bStartup: only when the user has not switched it off.
BOOL HasTipOfTheDay();
void ShowTipOfTheDay(BOOL bStartup);

BOOL HasServerManager();
// Runs the Server Manager modally.
void RunServerManager();

BOOL HasPreferences();
// Runs the Preferences sheet; TRUE after OK.
BOOL RunPreferences();

BOOL HasAbout();
void RunAbout();

// Registers the shell's named context menus with the toolkit.
void RegisterContextMenus();

// Shows the first submenu of menu resource menuId at a screen point, as a
// toolkit popup menu when the toolkit has them (else the window system's).
// bOwnMessage: the chosen command goes to pOwner, else to the main frame.
void ShowContextMenu(CWnd* pOwner, UINT menuId, CPoint point, BOOL bOwnMessage);

} // namespace OptionalParts
