#include "kit/MenuStateCache.h"

#include "kit/ToolBar.h"

CKitMenuStateCache g_menuHash;

CKitMenuStateCache::~CKitMenuStateCache() { CleanUp(); }

void CKitMenuStateCache::Discard(Entry& entry)
{
    if (entry.file) {
        entry.file->Abort();
        entry.file.reset();
    }
    if (!entry.strPath.IsEmpty())
        ::DeleteFile(entry.strPath);
    entry.strPath.Empty();
}

BOOL CKitMenuStateCache::SaveMenuBar(HMENU hMenu, CKitToolBar* pBar)
{
    if (!pBar || pBar->GetButtonCount() == 0)
        return FALSE;

    // The new set is written completely before it replaces the old one, so
    // a failure keeps the set the menu had.
    char szPath[MAX_PATH] = {};
    char szFile[MAX_PATH] = {};
    if (!::GetTempPath(MAX_PATH, szPath) || !::GetTempFileName(szPath, "KIT", 0, szFile))
        return FALSE;
    Entry entry;
    entry.strPath = szFile;
    entry.file = std::make_unique<CFile>();
    if (!entry.file->Open(szFile, CFile::modeReadWrite | CFile::modeCreate | CFile::shareExclusive)) {
        entry.file.reset();
        Discard(entry);
        return FALSE;
    }
    try {
        CArchive ar(entry.file.get(), CArchive::store, 4096);
        pBar->Serialize(ar);
        ar.Flush();
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        Discard(entry);
        return FALSE;
    } catch (...) {
        Discard(entry);
        return FALSE;
    }

    auto it = m_StoredMenues.find(hMenu);
    if (it != m_StoredMenues.end()) {
        Discard(it->second);
        it->second = std::move(entry);
    } else {
        m_StoredMenues.emplace(hMenu, std::move(entry));
    }
    return TRUE;
}

BOOL CKitMenuStateCache::LoadMenuBar(HMENU hMenu, CKitToolBar* pBar)
{
    auto it = m_StoredMenues.find(hMenu);
    if (!pBar || it == m_StoredMenues.end() || !it->second.file)
        return FALSE;
    CFile* pFile = it->second.file.get();
    try {
        pFile->SeekToBegin();
        CArchive ar(pFile, CArchive::load, 4096);
        pBar->Serialize(ar);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

BOOL CKitMenuStateCache::RemoveMenuBar(HMENU hMenu)
{
    auto it = m_StoredMenues.find(hMenu);
    if (it == m_StoredMenues.end())
        return FALSE;
    Discard(it->second);
    m_StoredMenues.erase(it);
    return TRUE;
}

CString CKitMenuStateCache::GetFilePath(HMENU hMenu) const
{
    auto it = m_StoredMenues.find(hMenu);
    return it == m_StoredMenues.end() ? CString() : it->second.strPath;
}

void CKitMenuStateCache::CleanUp()
{
    for (auto& [hMenu, entry] : m_StoredMenues)
        Discard(entry);
    m_StoredMenues.clear();
}
