// CKitTearOffIdPool: the control-bar ids of menus that may be torn off
// and floated as toolbars. Ids come from a reserved range, lowest free
// first, with a use count each; a tear-off popup's item text carries its id
// as a tag ("\1<id>\1<text>") so that the id survives a trip through an
// HMENU. A popup is a tear-off popup when its item has MF_MENUBARBREAK.
//
// The pool exists only when the application makes it (KitGetTearOffIdPool
// answers null otherwise); every caller skips its pool step then.
#pragma once

#include "mfc/Mfc.h"

#include <vector>

class CKitTearOffIdPool {
public:
    CKitTearOffIdPool(UINT uiFirst, UINT uiLast);
    ~CKitTearOffIdPool();
    CKitTearOffIdPool(const CKitTearOffIdPool&) = delete;
    CKitTearOffIdPool& operator=(const CKitTearOffIdPool&) = delete;

    // The lowest unused id (now used once), or 0.
    UINT GetFreeTearOffId();
    void SetInUse(UINT uiCmdId, BOOL bUse = TRUE);
    int GetUseCount(UINT uiCmdId) const;
    static void Build(UINT uiTearOffBarID, CString& strText);
    static UINT Parse(CString& str);
    void SetupTearOffMenus(HMENU hMenu);
    void Reset(HMENU hMenu);
    UINT GetFirstId() const { return m_uiTearOffMenuFirst; }
    UINT GetLastId() const { return m_uiTearOffMenuLast; }

private:
    UINT m_uiTearOffMenuFirst = 0;
    UINT m_uiTearOffMenuLast = 0;
    std::vector<int> m_UseCounts;
};

// The process-wide pool, or null. KitCreateTearOffIdPool replaces it.
CKitTearOffIdPool* KitGetTearOffIdPool();
CKitTearOffIdPool* KitCreateTearOffIdPool(UINT uiFirst, UINT uiLast);
void KitDeleteTearOffIdPool();
