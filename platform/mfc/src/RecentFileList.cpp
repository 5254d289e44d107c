// The recent-file list: the last files opened, kept in the application's
// settings and shown as items of the File menu.
#include "ThreadState.h"

#include <cstring>

CRecentFileList::CRecentFileList(UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize,
                                 int nMaxDispLen)
    : m_arrNames(size_t(nSize > 0 ? nSize : 0)),
      m_strSectionName(lpszSection),
      m_strEntryFormat(lpszEntryFormat),
      m_nSize(nSize > 0 ? nSize : 0),
      m_nMaxDisplayLength(nMaxDispLen),
      m_nStart(nStart)
{
}

void CRecentFileList::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nSize)
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
    m_arrNames.emplace_back();
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    if (m_nSize == 0 || !lpszPathName || !*lpszPathName)
        return;
    char full[MAX_PATH];
    if (!AfxFullPath(full, lpszPathName))
        return;
    // Up to the entry that names the same file (or the last), move down.
    int i = 0;
    while (i < m_nSize - 1 && !AfxComparePath(m_arrNames[size_t(i)], full))
        ++i;
    for (; i > 0; --i)
        m_arrNames[size_t(i)] = m_arrNames[size_t(i - 1)];
    m_arrNames[0] = full;
}

namespace {

// "/home/ann/projects/long/name.txt" in at most nMax characters: the first
// folder, "...", and the file's name, or only the name when even that is
// too long (and bAtLeastName).
CString Abbreviate(const CString& path, int nMax, BOOL bAtLeastName)
{
    if (nMax <= 0 || path.GetLength() <= nMax)
        return path;
    int slash = path.ReverseFind('/');
    CString name = slash >= 0 ? path.Mid(slash + 1) : path;
    CString head;
    int second = path.Find('/', path[0] == '/' ? 1 : 0);
    if (second > 0 && second < slash)
        head = path.Left(second + 1);
    CString shortened = head + ".../" + name;
    if (!head.IsEmpty() && shortened.GetLength() <= nMax)
        return shortened;
    shortened = ".../" + name;
    if (shortened.GetLength() <= nMax)
        return shortened;
    return bAtLeastName ? name : path.Left(nMax);
}

} // namespace

BOOL CRecentFileList::GetDisplayName(CString& strName, int nIndex, LPCTSTR lpszCurDir, int nCurDir,
                                     BOOL bAtLeastName) const
{
    if (nIndex < 0 || nIndex >= m_nSize || m_arrNames[size_t(nIndex)].IsEmpty())
        return FALSE;
    const CString& path = m_arrNames[size_t(nIndex)];
    int slash = path.ReverseFind('/');
    int lenDir = slash + 1;
    // In the current folder: the name alone.
    if (lpszCurDir && lenDir == nCurDir && std::strncmp(path, lpszCurDir, size_t(nCurDir)) == 0) {
        strName = path.Mid(lenDir);
        return TRUE;
    }
    strName = Abbreviate(path, m_nMaxDisplayLength, bAtLeastName);
    return TRUE;
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI)
{
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (m_strOriginal.IsEmpty() && pMenu)
        pMenu->GetMenuString(pCmdUI->m_nID, m_strOriginal, MF_BYCOMMAND);
    if (m_nSize == 0 || m_arrNames[0].IsEmpty()) {
        // No file yet: the placeholder item, disabled.
        if (!m_strOriginal.IsEmpty())
            pCmdUI->SetText(m_strOriginal);
        pCmdUI->Enable(FALSE);
        return;
    }
    if (!pMenu)
        return;
    for (int i = 0; i < m_nSize; ++i)
        pMenu->DeleteMenu(pCmdUI->m_nID + UINT(i), MF_BYCOMMAND);

    char cur[MAX_PATH * 4] = {};
    ::GetCurrentDirectory(sizeof cur - 2, cur);
    int nCurDir = int(std::strlen(cur));
    if (nCurDir == 0 || cur[nCurDir - 1] != '/') {
        cur[nCurDir++] = '/';
        cur[nCurDir] = 0;
    }
    CString name;
    for (int i = 0; i < m_nSize; ++i) {
        if (!GetDisplayName(name, i, cur, nCurDir))
            break;
        // An '&' in a name is not a mnemonic.
        name.Replace("&", "&&");
        CString item;
        item.Format("&%d %s", int((UINT(i) + 1 + m_nStart) % 10), name.GetString());
        pMenu->InsertMenu(pCmdUI->m_nIndex++, MF_STRING | MF_BYPOSITION, pCmdUI->m_nID++, item);
    }
    // The menu grew: the update loop goes on after the last item added.
    pCmdUI->m_nIndex--;
    pCmdUI->m_nIndexMax = pMenu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = TRUE;
}

void CRecentFileList::ReadList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        m_arrNames[size_t(i)] = app->GetProfileString(m_strSectionName, entry, "");
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    RegistrySaveBatch batch;
    app->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < m_nSize; ++i) {
        if (m_arrNames[size_t(i)].IsEmpty())
            continue;
        CString entry;
        entry.Format(m_strEntryFormat.GetString(), i + 1);
        app->WriteProfileString(m_strSectionName, entry, m_arrNames[size_t(i)]);
    }
}
