// CKitMenuStateCache: the customised button set of every menu handle that
// the menu bar or a context menu has shown, while another menu is on
// screen. Each set is the bar's serialised buttons in its own temporary
// file ("KIT<hex>.TMP" in the temporary folder), open while the entry lives
// and deleted when it is closed.
//
// Rules:
// - SaveMenuBar writes the new file completely before it replaces the
//   menu's previous one: a failed save keeps the previous set.
// - Storing a bar without buttons keeps the previous set.
// - One file per menu; RemoveMenuBar and CleanUp delete the files.
#pragma once

#include "mfc/Mfc.h"

#include <map>
#include <memory>

class CKitToolBar;

class CKitMenuStateCache : public CObject {
public:
    CKitMenuStateCache() = default;
    ~CKitMenuStateCache() override;
    CKitMenuStateCache(const CKitMenuStateCache&) = delete;
    CKitMenuStateCache& operator=(const CKitMenuStateCache&) = delete;

    BOOL SaveMenuBar(HMENU hMenu, CKitToolBar* pBar);
    BOOL LoadMenuBar(HMENU hMenu, CKitToolBar* pBar);
    BOOL RemoveMenuBar(HMENU hMenu);
    BOOL HasMenuBar(HMENU hMenu) const { return m_StoredMenues.count(hMenu) != 0; }
    // The path of a menu's file ("" when none).
    CString GetFilePath(HMENU hMenu) const;
    int GetCount() const { return int(m_StoredMenues.size()); }
    void CleanUp();

private:
    struct Entry {
        std::unique_ptr<CFile> file;
        CString strPath;
    };
    static void Discard(Entry& entry);
    std::map<HMENU, Entry> m_StoredMenues;
};

// The process-wide cache.
extern CKitMenuStateCache g_menuHash;
