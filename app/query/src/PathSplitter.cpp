// Splitting a path into drive, directory, title and extension. Both
// separators count; a drive is a letter and a colon at the start.
#include "query/PathSplitter.h"

#include <cstring>

namespace {

void CopyPart(char* dest, size_t size, const char* from, size_t length)
{
    if (length >= size)
        length = size - 1;
    std::memcpy(dest, from, length);
    dest[length] = '\0';
}

} // namespace

void CPathSplitter::SetPath(LPCTSTR lpszPath)
{
    const char* path = lpszPath ? lpszPath : "";
    const char* rest = path;
    if (((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z')) && rest[1] == ':') {
        CopyPart(m_szDrive, sizeof m_szDrive, rest, 2);
        rest += 2;
    } else {
        m_szDrive[0] = '\0';
    }
    const char* lastSep = nullptr;
    for (const char* p = rest; *p; ++p)
        if (*p == '\\' || *p == '/')
            lastSep = p;
    const char* name = lastSep ? lastSep + 1 : rest;
    CopyPart(m_szDir, sizeof m_szDir, rest, size_t(name - rest));
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        dot = name + std::strlen(name);
    CopyPart(m_szTitle, sizeof m_szTitle, name, size_t(dot - name));
    CopyPart(m_szExt, sizeof m_szExt, dot, std::strlen(dot));

    CString folder;
    folder.Format("%s%s", m_szDrive, m_szDir);
    CopyPart(m_szFolder, sizeof m_szFolder, folder, size_t(folder.GetLength()));
    CString fileName;
    fileName.Format("%s%s", m_szTitle, m_szExt);
    CopyPart(m_szFileName, sizeof m_szFileName, fileName, size_t(fileName.GetLength()));
}
