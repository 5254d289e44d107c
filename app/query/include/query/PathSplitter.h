// CPathSplitter: splits a file path into drive, folder, file title and
// extension, and gives back the folder (drive and directory, ending with the
// separator the path had) and the file name (title and extension).
//
// SetPath must come before any getter; the getters answer the object's own
// buffers, valid until the next SetPath. Parts longer than a buffer (255
// characters) are cut.
#pragma once

#include "base/String.h"

class CPathSplitter {
public:
    static constexpr int kMaxPart = 256;

    CPathSplitter() = default;
    virtual ~CPathSplitter() = default;

    void SetPath(LPCTSTR lpszPath);
    LPCTSTR GetDrive() const { return m_szDrive; }
    LPCTSTR GetDirectory() const { return m_szDir; }
    LPCTSTR GetFolder() const { return m_szFolder; }
    LPCTSTR GetFileName() const { return m_szFileName; }
    LPCTSTR GetFileTitle() const { return m_szTitle; }
    LPCTSTR GetExtension() const { return m_szExt; }

private:
    char m_szDrive[3] = {};
    char m_szDir[kMaxPart] = {};
    char m_szFolder[kMaxPart] = {};
    char m_szFileName[kMaxPart] = {};
    char m_szTitle[kMaxPart] = {};
    char m_szExt[kMaxPart] = {};
};
