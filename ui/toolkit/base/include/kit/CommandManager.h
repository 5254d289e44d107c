// The command manager and the command usage counter.
//
// CKitCommandManager remembers which image of the toolbars' strips belongs
// to which command, separately for the standard images and for the images
// the user drew, and which commands the user set to show no image (that list
// is kept in the registry). One instance for the program: KitGetCommandManager.
//
// CKitCommandUsage counts how often each command runs, so that menus can
// tell frequently used commands from rarely used ones. The toolbars own one
// and store it with their parameters.
#pragma once

#include "base/List.h"
#include "base/Map.h"
#include "base/Object.h"
#include "kit/BarServices.h"

class CKitCommandManager {
public:
    CKitCommandManager();
    CKitCommandManager(const CKitCommandManager&) = delete;
    CKitCommandManager& operator=(const CKitCommandManager&) = delete;

    // The image from the user map (bUser) or the standard map, or -1.
    int GetCmdImage(UINT nCmd, BOOL bUser) const;
    // A command with an image in the other map keeps it; 0 and -1 are ignored.
    void SetCmdImage(UINT nCmd, int nImage, BOOL bUser);
    void ClearUserCmdImage(UINT nCmd);
    void ClearAllCmdImages();

    BOOL LoadState(LPCTSTR pszProfile);
    BOOL SaveState(LPCTSTR pszProfile);

    const CKitCommandList& GetCommandsWithoutImages() const { return m_lstCommandsWithoutImages; }
    CKitCommandList& GetCommandsWithoutImages() { return m_lstCommandsWithoutImages; }
    BOOL IsCommandWithoutImage(UINT nCmd) const { return KitListHasCommand(m_lstCommandsWithoutImages, nCmd); }

private:
    typedef CMap<UINT, UINT, int, int> CImageMap;
    CImageMap m_mapStandardImages;
    CImageMap m_mapUserImages;
    CKitCommandList m_lstCommandsWithoutImages;
};

CKitCommandManager* KitGetCommandManager();
// The command's image as the command manager knows it, or -1.
int KitGetCmdImage(UINT nCmd, BOOL bUser = FALSE);

class CKitCommandUsage;
// The process-wide usage counter the frames and dialogs feed.
CKitCommandUsage& KitCommandUsage();

class CKitCommandUsage : public CObject {
    DECLARE_SERIAL(CKitCommandUsage)
public:
    CKitCommandUsage();

    void AddCmd(UINT nCmd);
    UINT GetCount(UINT nCmd) const;
    BOOL IsFrequentlyUsedCmd(UINT nCmd) const;
    BOOL HasEnoughData() const;
    void Reset();
    UINT GetTotal() const { return m_nTotal; }
    void Serialize(CArchive& ar) override;

    // A command is used frequently above this share of all uses, in percent.
    static UINT s_nFrequencyPercent;
    // The statistics count once this many uses were seen.
    static UINT s_nMinimumTotal;

private:
    CMap<UINT, UINT, UINT, UINT> m_mapCounts;
    UINT m_nTotal = 0;
};
