#include "base/FileFind.h"

#include "base/File.h"
#include "base/Path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

IMPLEMENT_DYNAMIC(CFileFind, CObject)

namespace {
bool isDots(const char* name) { return strcmp(name, ".") == 0 || strcmp(name, "..") == 0; }
} // namespace

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD)
{
    Close();
    CString pattern = (pstrName && *pstrName) ? CString(pstrName) : CString("*.*");
    CString mask = PathFileName(pattern);
    if (mask.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // The whole pattern goes through NativePath so that a drive letter or a
    // root folder keeps its meaning; the mask component itself matches no
    // file and comes back as written.
    CString folder = PathFolder(NativePath(pattern));
    if (folder.IsEmpty())
        folder = ".";

    DIR* dir = opendir(folder);
    if (!dir) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    m_strRoot = PathAbsolute(folder);
    while (dirent* e = readdir(dir)) {
        if (!PathMatchesPattern(e->d_name, mask))
            continue;
        CString path = PathJoin(m_strRoot, e->d_name);
        struct stat st;
        // A link counts as what it points to; a dangling one as itself.
        if (stat(path, &st) != 0 && lstat(path, &st) != 0)
            continue;  // gone since readdir
        Entry entry;
        entry.name = e->d_name;
        entry.size = S_ISDIR(st.st_mode) ? 0 : ULONGLONG(st.st_size);
        entry.attributes = 0;
        if (S_ISDIR(st.st_mode))
            entry.attributes |= FILE_ATTRIBUTE_DIRECTORY;
        if (!(st.st_mode & S_IWUSR))
            entry.attributes |= FILE_ATTRIBUTE_READONLY;
        if (e->d_name[0] == '.' && !isDots(e->d_name))
            entry.attributes |= FILE_ATTRIBUTE_HIDDEN;
        entry.writeTime = st.st_mtim.tv_sec;
        entry.accessTime = st.st_atim.tv_sec;
        entry.changeTime = st.st_ctim.tv_sec;
        m_entries.push_back(entry);
    }
    closedir(dir);

    if (m_entries.empty()) {
        m_strRoot.Empty();
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        int c = PathCompareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : a.name.Compare(b.name) < 0;
    });
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_entries.empty())
        return FALSE;
    if (m_nIndex + 1 < int(m_entries.size()))
        ++m_nIndex;
    return m_nIndex + 1 < int(m_entries.size()) ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_entries.clear();
    m_strRoot.Empty();
    m_nIndex = -1;
}

const CFileFind::Entry* CFileFind::Current() const
{
    if (m_nIndex < 0 || m_nIndex >= int(m_entries.size()))
        return nullptr;
    return &m_entries[size_t(m_nIndex)];
}

ULONGLONG CFileFind::GetLength() const
{
    const Entry* e = Current();
    return e ? e->size : 0;
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Current();
    return e ? PathJoin(m_strRoot, e->name) : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

CString CFileFind::GetFileURL() const
{
    const Entry* e = Current();
    return e ? "file://" + GetFilePath() : CString();
}

CString CFileFind::GetRoot() const { return m_strRoot; }

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    const Entry* e = Current();
    if (!e)
        return FALSE;
    refTime = CTime(e->writeTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    const Entry* e = Current();
    if (!e)
        return FALSE;
    refTime = CTime(e->accessTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    const Entry* e = Current();
    if (!e)
        return FALSE;
    refTime = CTime(e->changeTime);
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    const Entry* e = Current();
    return (e && isDots(e->name)) ? TRUE : FALSE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    const Entry* e = Current();
    return (e && (e->attributes & dwMask)) ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
BOOL CFileFind::IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
BOOL CFileFind::IsCompressed() const { return MatchesMask(FILE_ATTRIBUTE_COMPRESSED); }
BOOL CFileFind::IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
BOOL CFileFind::IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
BOOL CFileFind::IsTemporary() const { return MatchesMask(FILE_ATTRIBUTE_TEMPORARY); }
BOOL CFileFind::IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
BOOL CFileFind::IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
