#include "kit/CommandManager.h"

#include "kit/Registry.h"
#include "kit/UserTools.h"

namespace {

constexpr UINT kHashBuckets = 17;
constexpr int kBlockSize = 10;
constexpr LPCTSTR kComponent = "KitToolBars";
constexpr LPCTSTR kKeyFormat = "%sKitCommandManager";
constexpr LPCTSTR kValueWithoutImages = "CommandsWithoutImages";

bool IsNoCommand(UINT nCmd) { return nCmd == 0 || nCmd == UINT(-1); }

// Command ranges the framework fills in by itself: recent files, system
// commands, object verbs and the window list. Counting them says nothing
// about what the user likes to run.
bool IsFrameworkCommand(UINT nCmd)
{
    constexpr UINT kFirstRecentFile = 0xE110, kLastRecentFile = 0xE11F;
    constexpr UINT kFirstSysCommand = 0xF000, kLastSysCommand = 0xF1EF;
    constexpr UINT kFirstVerb = 0xE210, kLastVerb = 0xE21F;
    constexpr int kFirstWindowListEntry = 0xFF00;
    return (nCmd >= kFirstRecentFile && nCmd <= kLastRecentFile) ||
           (nCmd >= kFirstSysCommand && nCmd <= kLastSysCommand) || (nCmd >= kFirstVerb && nCmd <= kLastVerb) ||
           int(nCmd) >= kFirstWindowListEntry;
}

} // namespace

// -- command manager --------------------------------------------------------

CKitCommandManager::CKitCommandManager() : m_mapStandardImages(kBlockSize), m_mapUserImages(kBlockSize)
{
    m_mapStandardImages.InitHashTable(kHashBuckets);
    m_mapUserImages.InitHashTable(kHashBuckets);
}

int CKitCommandManager::GetCmdImage(UINT nCmd, BOOL bUser) const
{
    int nImage = -1;
    if (!(bUser ? m_mapUserImages : m_mapStandardImages).Lookup(nCmd, nImage))
        return -1;
    return nImage;
}

void CKitCommandManager::SetCmdImage(UINT nCmd, int nImage, BOOL bUser)
{
    if (IsNoCommand(nCmd))
        return;
    int nOther;
    if ((bUser ? m_mapStandardImages : m_mapUserImages).Lookup(nCmd, nOther))
        return;
    (bUser ? m_mapUserImages : m_mapStandardImages)[nCmd] = nImage;
}

void CKitCommandManager::ClearUserCmdImage(UINT nCmd)
{
    m_mapUserImages.RemoveKey(nCmd);
    if (m_mapUserImages.IsEmpty()) {
        m_mapUserImages.RemoveAll();
        m_mapUserImages.InitHashTable(kHashBuckets);
    }
}

void CKitCommandManager::ClearAllCmdImages()
{
    m_mapStandardImages.RemoveAll();
    m_mapUserImages.RemoveAll();
    m_mapStandardImages.InitHashTable(kHashBuckets);
    m_mapUserImages.InitHashTable(kHashBuckets);
    m_lstCommandsWithoutImages.RemoveAll();
}

namespace {
CString CommandManagerKey(LPCTSTR pszProfile)
{
    CString key;
    key.Format(kKeyFormat, static_cast<LPCTSTR>(KitBuildRegPath(kComponent, pszProfile)));
    return key;
}
} // namespace

BOOL CKitCommandManager::LoadState(LPCTSTR pszProfile)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(CommandManagerKey(pszProfile)))
        return FALSE;
    // A damaged value leaves the list as it was.
    CKitCommandList copy;
    if (!reg.Read(kValueWithoutImages, static_cast<CObject&>(copy)))
        return FALSE;
    m_lstCommandsWithoutImages.RemoveAll();
    m_lstCommandsWithoutImages.AddTail(&copy);
    return TRUE;
}

BOOL CKitCommandManager::SaveState(LPCTSTR pszProfile)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(CommandManagerKey(pszProfile)))
        return FALSE;
    return reg.Write(kValueWithoutImages, static_cast<CObject&>(m_lstCommandsWithoutImages));
}

CKitCommandManager* KitGetCommandManager()
{
    static CKitCommandManager manager;
    return &manager;
}

int KitGetCmdImage(UINT nCmd, BOOL bUser) { return KitGetCommandManager()->GetCmdImage(nCmd, bUser); }

// -- command usage ----------------------------------------------------------

IMPLEMENT_SERIAL(CKitCommandUsage, CObject, 1)

UINT CKitCommandUsage::s_nFrequencyPercent = 5;
UINT CKitCommandUsage::s_nMinimumTotal = 20;

CKitCommandUsage::CKitCommandUsage() : m_mapCounts(kBlockSize) { m_mapCounts.InitHashTable(kHashBuckets); }

void CKitCommandUsage::AddCmd(UINT nCmd)
{
    if (KitIsCustomizeMode() || IsNoCommand(nCmd) || KitListHasCommand(KitBasicCommands(), nCmd) ||
        IsFrameworkCommand(nCmd))
        return;
    const CKitUserToolsManager* pTools = KitGetUserToolsManager();
    if (pTools && nCmd == pTools->GetPlaceholderCommand())
        return;
    UINT nCount = 0;
    m_mapCounts.Lookup(nCmd, nCount);
    m_mapCounts[nCmd] = nCount + 1;
    ++m_nTotal;
}

UINT CKitCommandUsage::GetCount(UINT nCmd) const
{
    UINT nCount = 0;
    m_mapCounts.Lookup(nCmd, nCount);
    return nCount;
}

BOOL CKitCommandUsage::IsFrequentlyUsedCmd(UINT nCmd) const
{
    if (m_nTotal == 0)
        return FALSE;
    return GetCount(nCmd) * 100 / m_nTotal > s_nFrequencyPercent;
}

BOOL CKitCommandUsage::HasEnoughData() const { return m_nTotal >= s_nMinimumTotal; }

void CKitCommandUsage::Reset()
{
    m_mapCounts.RemoveAll();
    m_mapCounts.InitHashTable(kHashBuckets);
    m_nTotal = 0;
}

void CKitCommandUsage::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nTotal;
        m_mapCounts.Serialize(ar);
        return;
    }
    UINT nTotal = 0;
    ar >> nTotal;
    CMap<UINT, UINT, UINT, UINT> counts(kBlockSize);
    counts.InitHashTable(kHashBuckets);
    counts.Serialize(ar);
    m_nTotal = nTotal;
    m_mapCounts.RemoveAll();
    m_mapCounts.InitHashTable(kHashBuckets);
    for (POSITION pos = counts.GetStartPosition(); pos;) {
        UINT nCmd, nCount;
        counts.GetNextAssoc(pos, nCmd, nCount);
        m_mapCounts[nCmd] = nCount;
    }
}

CKitCommandUsage& KitCommandUsage()
{
    static CKitCommandUsage usage;
    return usage;
}
