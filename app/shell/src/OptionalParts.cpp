#include "OptionalParts.h"

#include "ShellIds.h"
#include "shell/OstrelApp.h"
#include "shell/ServerManagerDlg.h"

// OSTREL_HAVE_<Part> is defined for every window whose code is part of the
// build (see app/shell/CMakeLists.txt).
#ifdef OSTREL_HAVE_SPLASH
#include "shell/SplashWnd.h"
#endif
#ifdef OSTREL_HAVE_TIPS
#include "shell/TipOfDayDlg.h"
#endif
#ifdef OSTREL_HAVE_ABOUT
#include "shell/AboutBoxDlg.h"
#endif
#ifdef OSTREL_HAVE_PREFERENCES
#include "shell/SettingsDlg.h"
#endif
#ifdef OSTREL_HAVE_CONTEXT_MENUS
#include "kit/ContextMenuManager.h"
#endif

#include <map>

namespace OptionalParts {

void EnableSplash([[maybe_unused]] BOOL bEnable)
{
#ifdef OSTREL_HAVE_SPLASH
    CSplashWnd::UseSettings(&TheApp().Settings());
    CSplashWnd::EnableSplashScreen(bEnable);
#endif
}

BOOL SplashPreTranslate([[maybe_unused]] MSG* pMsg)
{
#ifdef OSTREL_HAVE_SPLASH
    return CSplashWnd::PreTranslateAppMessage(pMsg);
#else
    return FALSE;
#endif
}

void ShowSplash([[maybe_unused]] CWnd* pFrame)
{
#ifdef OSTREL_HAVE_SPLASH
    CSplashWnd::ShowSplashScreen(pFrame);
#endif
}

BOOL HasTipOfTheDay()
{
#ifdef OSTREL_HAVE_TIPS
    return TRUE;
#else
    return FALSE;
#endif
}

void ShowTipOfTheDay([[maybe_unused]] BOOL bStartup)
{
#ifdef OSTREL_HAVE_TIPS
    CTipOfDayDlg dialog(TheApp().GetCatalog(), AfxGetMainWnd());
    if (!bStartup || dialog.ShowAtStartUp())
        dialog.DoModal();
#endif
}

BOOL HasServerManager() { return TRUE; }

void RunServerManager()
{
    CServerManagerDlg dialog(TheApp().GetCatalog(), TheApp().Settings(), AfxGetMainWnd());
    dialog.DoModal();
}

BOOL HasPreferences()
{
#ifdef OSTREL_HAVE_PREFERENCES
    return TRUE;
#else
    return FALSE;
#endif
}

BOOL RunPreferences()
{
#ifdef OSTREL_HAVE_PREFERENCES
    return ::RunPreferences(TheApp().Settings(), AfxGetMainWnd());
#else
    return FALSE;
#endif
}

BOOL HasAbout()
{
#ifdef OSTREL_HAVE_ABOUT
    return TRUE;
#else
    return FALSE;
#endif
}

void RunAbout()
{
#ifdef OSTREL_HAVE_ABOUT
    CAboutBoxDlg dialog(AfxGetMainWnd(), COstrelApp::GetDaoVersion());
    dialog.DoModal();
#endif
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
#ifdef OSTREL_HAVE_CONTEXT_MENUS
    if (CKitContextMenuManager* pManager = TheApp().GetContextMenuManager())
        if (pManager->ShowPopupMenu(hPopup, point.x, point.y, pOwner, bOwnMessage))
            return;
#endif
    CWnd* pTarget = bOwnMessage || !AfxGetMainWnd() ? pOwner : AfxGetMainWnd();
    ::TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, pTarget->GetSafeHwnd(), nullptr);
}

} // namespace OptionalParts
