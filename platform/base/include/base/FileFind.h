// CFileFind: the files of a folder whose names match a pattern.
//
// The pattern is a path whose last component may hold '*' and '?'
// ("DATA\\*.DBF"); the folder goes through NativePath, and names match
// case-insensitively, as on Windows (base/Path.h: PathMatchesPattern). The
// entries come in name order (case-insensitive), so a listing is the same
// every time; "." and ".." are among them when the pattern matches them, as
// on Windows: IsDots() tells them apart.
//
// The calling convention is the framework's: FindFile starts the search,
// and FindNextFile must be called before the first entry can be read. It
// answers FALSE when the entry it moved to is the last one, which is still
// valid:
//
//     CFileFind finder;
//     BOOL bWorking = finder.FindFile("DATA\\*.dbf");
//     while (bWorking) {
//         bWorking = finder.FindNextFile();
//         use(finder.GetFilePath());
//     }
//
// The folder is read once, by FindFile: later changes to it do not show.
// Attributes: a folder is a directory, a file its owner may not write is
// read-only, a name starting with '.' is hidden; the archive, system,
// normal, temporary and compressed attributes are never set.
#pragma once

#include "base/Object.h"
#include "base/String.h"
#include "base/Time.h"

#include <vector>

class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    // FALSE when nothing matches (GetLastError: ERROR_FILE_NOT_FOUND) or the
    // folder does not exist (ERROR_PATH_NOT_FOUND). A null pattern is "*.*".
    virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
    virtual BOOL FindNextFile();
    void Close();

    ULONGLONG GetLength() const;
    virtual CString GetFileName() const;   // "orders.dbf"
    virtual CString GetFilePath() const;   // the full Linux path
    virtual CString GetFileTitle() const;  // "orders"
    virtual CString GetFileURL() const;    // "file:///..."
    virtual CString GetRoot() const;       // the folder searched, full, without a trailing '/'

    virtual BOOL GetLastWriteTime(CTime& refTime) const;
    virtual BOOL GetLastAccessTime(CTime& refTime) const;
    // Linux keeps no creation time: the time of the last status change.
    virtual BOOL GetCreationTime(CTime& refTime) const;

    virtual BOOL IsDots() const;
    virtual BOOL MatchesMask(DWORD dwMask) const;
    BOOL IsReadOnly() const;
    BOOL IsDirectory() const;
    BOOL IsCompressed() const;
    BOOL IsSystem() const;
    BOOL IsHidden() const;
    BOOL IsTemporary() const;
    BOOL IsNormal() const;
    BOOL IsArchived() const;

private:
    struct Entry {
        CString name;
        ULONGLONG size;
        DWORD attributes;
        time_t writeTime;
        time_t accessTime;
        time_t changeTime;
    };
    const Entry* Current() const;

    CString m_strRoot;
    std::vector<Entry> m_entries;
    int m_nIndex = -1;   // the entry FindNextFile moved to; -1 before the first call
};
