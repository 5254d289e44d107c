#include "kit/MouseManager.h"

#include "base/Exception.h"
#include "kit/Registry.h"

IMPLEMENT_SERIAL(CKitMouseManager, CObject, 1)

namespace {

constexpr UINT kHashBuckets = 17;
constexpr int kBlockSize = 10;
constexpr LPCTSTR kComponent = "KitMouseManager";
constexpr LPCTSTR kValueName = "Mouse";

CKitMouseManager* g_pManager = nullptr;

} // namespace

CKitMouseManager::CKitMouseManager()
    : m_mapViewNames(kBlockSize), m_mapDblClickCommands(kBlockSize), m_mapViewIcons(kBlockSize)
{
    m_mapViewNames.InitHashTable(kHashBuckets);
    m_mapDblClickCommands.InitHashTable(kHashBuckets);
    m_mapViewIcons.InitHashTable(kHashBuckets);
    g_pManager = this;
}

CKitMouseManager::~CKitMouseManager()
{
    if (g_pManager == this)
        g_pManager = nullptr;
}

CKitMouseManager* KitGetMouseManager() { return g_pManager; }

BOOL CKitMouseManager::AddView(int nViewId, LPCTSTR pszViewName, UINT uiIconId)
{
    int nExisting;
    if (!pszViewName || m_mapViewNames.Lookup(pszViewName, nExisting))
        return FALSE;
    for (POSITION pos = m_mapViewNames.GetStartPosition(); pos;) {
        CString name;
        m_mapViewNames.GetNextAssoc(pos, name, nExisting);
        if (nExisting == nViewId)
            return FALSE;
    }
    m_mapViewNames[pszViewName] = nViewId;
    if (uiIconId != 0)
        m_mapViewIcons[nViewId] = int(uiIconId);
    return TRUE;
}

UINT CKitMouseManager::GetViewIconId(int nViewId) const
{
    int nIcon = 0;
    m_mapViewIcons.Lookup(nViewId, nIcon);
    return UINT(nIcon);
}

UINT CKitMouseManager::GetViewDblClickCommand(int nViewId) const
{
    UINT nCmd = 0;
    m_mapDblClickCommands.Lookup(nViewId, nCmd);
    return nCmd;
}

void CKitMouseManager::SetCommandForDblClick(int nViewId, UINT nCmd)
{
    if (nCmd == 0)
        m_mapDblClickCommands.RemoveKey(nViewId);
    else
        m_mapDblClickCommands[nViewId] = nCmd;
}

void CKitMouseManager::GetViewNames(CStringList& names) const
{
    names.RemoveAll();
    for (POSITION pos = m_mapViewNames.GetStartPosition(); pos;) {
        CString name;
        int nId;
        m_mapViewNames.GetNextAssoc(pos, name, nId);
        names.AddTail(name);
    }
}

int CKitMouseManager::GetViewIdByName(LPCTSTR pszName) const
{
    int nId = -1;
    if (!pszName || !m_mapViewNames.Lookup(pszName, nId))
        return -1;
    return nId;
}

void CKitMouseManager::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int(m_mapDblClickCommands.GetCount());
        for (POSITION pos = m_mapDblClickCommands.GetStartPosition(); pos;) {
            int nView;
            UINT nCmd;
            m_mapDblClickCommands.GetNextAssoc(pos, nView, nCmd);
            ar << nView << nCmd;
        }
        return;
    }
    // Read everything first, so that a value that ends early changes nothing.
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    CMap<int, int, UINT, UINT> commands(kBlockSize);
    commands.InitHashTable(kHashBuckets);
    for (int i = 0; i < nCount; ++i) {
        int nView;
        UINT nCmd;
        ar >> nView >> nCmd;
        commands[nView] = nCmd;
    }
    m_mapDblClickCommands.RemoveAll();
    m_mapDblClickCommands.InitHashTable(kHashBuckets);
    for (POSITION pos = commands.GetStartPosition(); pos;) {
        int nView;
        UINT nCmd;
        commands.GetNextAssoc(pos, nView, nCmd);
        m_mapDblClickCommands[nView] = nCmd;
    }
}

BOOL CKitMouseManager::SaveState(LPCTSTR pszProfile)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, FALSE);
    if (!reg.CreateKey(KitBuildRegPath(kComponent, pszProfile)))
        return FALSE;
    return reg.Write(kValueName, static_cast<CObject&>(*this));
}

BOOL CKitMouseManager::LoadState(LPCTSTR pszProfile)
{
    CKitRegistryHolder holder;
    CKitRegistry& reg = holder.Create(FALSE, TRUE);
    if (!reg.Open(KitBuildRegPath(kComponent, pszProfile)))
        return FALSE;
    return reg.Read(kValueName, static_cast<CObject&>(*this));
}
