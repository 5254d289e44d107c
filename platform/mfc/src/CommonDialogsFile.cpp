// CFileDialog: opening and saving files, one or several at a time.
#include "mfc/CommonDialogs.h"
#include "SafeHandles.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

namespace {

// Large enough for a folder and a good number of names chosen at once.
constexpr size_t kFileBufferSize = 16 * 1024;

} // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_fileBuffer(kFileBufferSize, '\0')
{
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = DWORD(m_fileBuffer.size());
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = dwFlags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_ofn.lpfnHook = HookProc;
    if (lpszDefExt) {
        m_strDefExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_strDefExt;
    }
    if (lpszFileName)
        std::strncpy(m_fileBuffer.data(), lpszFileName, m_fileBuffer.size() - 1);
    // The platform reads the framework's "a|b||" form as it is.
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        m_ofn.lpstrFilter = m_strFilter;
    }
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = afx::Hwnd(GetSafeOwner(m_pParentWnd));
    return RunModal([this] { return m_bOpenFileDialog ? ::GetOpenFileName(&m_ofn) : ::GetSaveFileName(&m_ofn); });
}

CString CFileDialog::GetPathName() const
{
    return m_ofn.lpstrFile;
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    if (m_ofn.nFileOffset > 0 && m_ofn.nFileOffset <= path.GetLength())
        return path.Mid(m_ofn.nFileOffset);
    int slash = path.ReverseFind('/');
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

CString CFileDialog::GetFileExt() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Mid(dot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// Positions are offsets into the file buffer, one past zero: with one file
// chosen the buffer holds its path, with several the folder and then each
// name, NUL-separated.
POSITION CFileDialog::GetStartPosition() const
{
    if (!m_ofn.lpstrFile || !m_ofn.lpstrFile[0])
        return nullptr;
    // Several chosen: the first name starts past the folder's NUL (the
    // buffer may hold an older answer's names past a single path).
    size_t first = 0;
    if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) && m_ofn.nFileOffset > std::strlen(m_ofn.lpstrFile))
        first = m_ofn.nFileOffset;
    return reinterpret_cast<POSITION>(first + 1);
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    size_t at = reinterpret_cast<size_t>(pos) - 1;
    const char* buffer = m_ofn.lpstrFile;
    const char* name = buffer + at;
    size_t length = std::strlen(name);
    if (at == 0) {
        pos = nullptr;
        return name;
    }
    // One of several: the folder in front of it.
    size_t next = at + length + 1;
    pos = buffer[next] ? reinterpret_cast<POSITION>(next + 1) : nullptr;
    CString path = buffer;
    if (path.IsEmpty() || path[path.GetLength() - 1] != '/')
        path += '/';
    return path + name;
}
