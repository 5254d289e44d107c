// The framework's string and file-name helpers.
#include "ThreadState.h"

#include <cstring>

BOOL AfxExtractSubString(CString& rString, LPCTSTR lpszFullString, int iSubString, TCHAR chSep)
{
    rString.Empty();
    if (!lpszFullString || iSubString < 0)
        return FALSE;
    const char* p = lpszFullString;
    while (iSubString--) {
        p = std::strchr(p, chSep);
        if (!p)
            return FALSE;
        ++p;
    }
    const char* end = std::strchr(p, chSep);
    rString = end ? CString(p, int(end - p)) : CString(p);
    return TRUE;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    AfxFormatString2(rString, nIDS, lpsz1, nullptr);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString format;
    format.LoadString(nIDS);
    rString.Empty();
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            LPCTSTR insert = p[1] == '1' ? lpsz1 : lpsz2;
            if (insert)
                rString += insert;
            ++p;
        } else {
            rString += *p;
        }
    }
}

int AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    CString s;
    if (!s.LoadString(nIDS) || nMaxBuf == 0) {
        if (nMaxBuf)
            lpszBuf[0] = 0;
        return 0;
    }
    UINT n = UINT(s.GetLength()) < nMaxBuf - 1 ? UINT(s.GetLength()) : nMaxBuf - 1;
    std::memcpy(lpszBuf, s.GetString(), n);
    lpszBuf[n] = 0;
    return int(n);
}

namespace {

const char* FileNameOf(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':')
            name = p + 1;
    return name;
}

} // namespace

UINT AfxGetFileName(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax)
{
    const char* name = FileNameOf(lpszPathName);
    UINT len = UINT(std::strlen(name));
    if (!lpszTitle)
        return len + 1;
    if (len + 1 > nMax)
        return len + 1;
    std::memcpy(lpszTitle, name, len + 1);
    return len;
}

UINT AfxGetFileTitle(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax)
{
    return AfxGetFileName(lpszPathName, lpszTitle, nMax);
}

BOOL AfxFullPath(LPTSTR lpszPathOut, LPCTSTR lpszFileIn)
{
    DWORD n = ::GetFullPathName(lpszFileIn, MAX_PATH, lpszPathOut, nullptr);
    if (n == 0 || n >= MAX_PATH) {
        std::strncpy(lpszPathOut, lpszFileIn, MAX_PATH - 1);
        lpszPathOut[MAX_PATH - 1] = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // File names are case-sensitive here.
    return std::strcmp(lpszPath1, lpszPath2) == 0;
}

void AfxSetWindowText(HWND hWndCtrl, LPCTSTR lpszNew)
{
    if (!lpszNew)
        lpszNew = "";
    int len = int(std::strlen(lpszNew));
    int cur = ::GetWindowTextLength(hWndCtrl);
    if (cur == len) {
        std::string old(size_t(len) + 1, '\0');
        ::GetWindowText(hWndCtrl, old.data(), len + 1);
        if (std::strcmp(old.c_str(), lpszNew) == 0)
            return;
    }
    ::SetWindowText(hWndCtrl, lpszNew);
}
