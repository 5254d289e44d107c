// CKitMouseManager: which command a double-click runs in each kind of view.
//
// Views register under a name and an id; the manager maps view ids to
// commands and keeps that map in the registry ("KitMouseManager", binary
// value "Mouse": the entry count, then per entry the view id and the
// command, 32 bits each). It registers itself as the toolkit's instance when
// constructed (KitGetMouseManager) and clears that when it goes.
#pragma once

#include "base/List.h"
#include "base/Map.h"
#include "base/Object.h"

class CKitMouseManager : public CObject {
    DECLARE_SERIAL(CKitMouseManager)
public:
    CKitMouseManager();
    ~CKitMouseManager() override;
    CKitMouseManager(const CKitMouseManager&) = delete;
    CKitMouseManager& operator=(const CKitMouseManager&) = delete;

    // Registers a kind of view; FALSE when the name or the id is taken.
    // The icon (a resource id of the application's, 0 for none) stands for
    // the view on the customise sheet's Mouse page.
    BOOL AddView(int nViewId, LPCTSTR pszViewName, UINT uiIconId = 0);
    UINT GetViewIconId(int nViewId) const;
    // 0 when the view has no double-click command.
    UINT GetViewDblClickCommand(int nViewId) const;
    // Command 0 removes the view's entry.
    void SetCommandForDblClick(int nViewId, UINT nCmd);
    void GetViewNames(CStringList& names) const;
    int GetViewIdByName(LPCTSTR pszName) const;

    BOOL LoadState(LPCTSTR pszProfile = nullptr);
    BOOL SaveState(LPCTSTR pszProfile = nullptr);
    void Serialize(CArchive& ar) override;

private:
    CMap<CString, LPCTSTR, int, int> m_mapViewNames;
    CMap<int, int, UINT, UINT> m_mapDblClickCommands;
    CMap<int, int, int, int> m_mapViewIcons;
};

CKitMouseManager* KitGetMouseManager();
