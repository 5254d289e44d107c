// CKitContextMenuManager: the application's right-click menus, registered
// by name and menu resource id, shown as toolkit popup menus, customised in
// the customise sheet and kept in the registry ("KitContextMenuManager").
//
// Rules:
// - The manager owns the registered menu handles; what it shows is the
//   handle's first popup.
// - A new context menu closes the open one first.
// - TrackPopupMenu waits in its own message loop and answers the chosen
//   command without posting it; 0 when the menu closed without a choice
//   (Esc, a click outside).
// - Only customised menus are written to the registry; loading gives each
//   stored menu its customised items in the menu state cache.
#pragma once

#include "mfc/Mfc.h"

#include <map>
#include <string>
#include <vector>

class CKitPopupMenu;

class CKitContextMenuManager : public CObject {
public:
    CKitContextMenuManager();
    ~CKitContextMenuManager() override;
    CKitContextMenuManager(const CKitContextMenuManager&) = delete;
    CKitContextMenuManager& operator=(const CKitContextMenuManager&) = delete;

    // The one instance, or null.
    static CKitContextMenuManager* GetInstance() { return s_pInstance; }

    // Registers the menu resource under a name; FALSE when it cannot be
    // loaded or the id is registered already.
    BOOL AddMenu(LPCTSTR lpszName, UINT uiMenuResId);
    BOOL ShowMenuById(UINT uiMenuResId, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                      BOOL bRightAlign = FALSE);
    virtual CKitPopupMenu* ShowPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bOwnMessage = FALSE,
                                         BOOL bKeepMenu = TRUE, BOOL bRightAlign = FALSE);
    // Shows the popup and waits: the chosen command, 0 for none.
    virtual UINT TrackPopupMenu(HMENU hmenuPopup, int x, int y, CWnd* pWndOwner, BOOL bRightAlign = FALSE);

    void GetMenuNames(CStringList& listOfNames) const;
    HMENU GetMenuByName(LPCTSTR lpszName, UINT* puiOrigResID = nullptr) const;
    HMENU GetMenuById(UINT uiMenuResId) const;

    virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr);
    static LPCTSTR GetSectionName() { return "KitContextMenuManager"; }

    // Set by a tracked popup's bar when its command is chosen.
    void SetChosenCommand(UINT uiCmd) { m_nLastCommandID = uiCmd; }
    UINT GetChosenCommand() const { return m_nLastCommandID; }
    BOOL IsTracking() const { return m_bTrackMode; }

protected:
    static CKitContextMenuManager* s_pInstance;
    std::map<UINT, HMENU> m_Menus;
    std::map<std::string, HMENU> m_MenuNames;
    UINT m_nLastCommandID = 0;
    BOOL m_bTrackMode = FALSE;
};
