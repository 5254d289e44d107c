// CFile: a file of the operating system, read and written without buffering.
//
// Every name goes through NativePath (base/Path.h), so "DATA\\Catalog.DDB"
// opens data/catalog.ddb. Failures throw CFileException (Open with an
// exception record answers FALSE instead), naming the file as the program
// gave it.
//
// m_hFile carries the file descriptor: (HANDLE)(INT_PTR)fd, and hFileNull
// (INVALID_HANDLE_VALUE, fd -1) when no file is open. Descriptors are not
// inherited by programs this one starts.
//
// The share modes keep our own processes (and our own windows) from writing
// over each other's files, as they do on Windows: an open that asks for
// access another open denies, or denies access another open has, fails with
// sharingViolation. shareCompat counts as shareExclusive, as it does there.
// Programs that are not ours do not look at these locks, and nor does the
// file system: they are advisory.
//
// LockRange locks bytes against other opens of ours in the same way; it does
// not stop reads or writes, it only makes a second LockRange of those bytes
// fail with lockViolation.
#pragma once

#include "base/Exception.h"
#include "base/Object.h"
#include "base/String.h"
#include "base/Time.h"

#include <vector>

// File attributes, with their documented values. Each is guarded so that
// whichever header defines it first wins.
#ifndef FILE_ATTRIBUTE_READONLY
#define FILE_ATTRIBUTE_READONLY 0x00000001
#endif
#ifndef FILE_ATTRIBUTE_HIDDEN
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#endif
#ifndef FILE_ATTRIBUTE_SYSTEM
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#endif
#ifndef FILE_ATTRIBUTE_DIRECTORY
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#endif
#ifndef FILE_ATTRIBUTE_ARCHIVE
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#endif
#ifndef FILE_ATTRIBUTE_DEVICE
#define FILE_ATTRIBUTE_DEVICE 0x00000040
#endif
#ifndef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#endif
#ifndef FILE_ATTRIBUTE_TEMPORARY
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
#endif
#ifndef FILE_ATTRIBUTE_SPARSE_FILE
#define FILE_ATTRIBUTE_SPARSE_FILE 0x00000200
#endif
#ifndef FILE_ATTRIBUTE_REPARSE_POINT
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
#endif
#ifndef FILE_ATTRIBUTE_COMPRESSED
#define FILE_ATTRIBUTE_COMPRESSED 0x00000800
#endif
#ifndef FILE_ATTRIBUTE_OFFLINE
#define FILE_ATTRIBUTE_OFFLINE 0x00001000
#endif
#ifndef FILE_ATTRIBUTE_NOT_CONTENT_INDEXED
#define FILE_ATTRIBUTE_NOT_CONTENT_INDEXED 0x00002000
#endif
#ifndef FILE_ATTRIBUTE_ENCRYPTED
#define FILE_ATTRIBUTE_ENCRYPTED 0x00004000
#endif
#ifndef INVALID_FILE_ATTRIBUTES
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#endif

struct CFileStatus {
    CTime m_ctime;           // creation: Linux keeps none, so the last status change
    CTime m_mtime;           // last write
    CTime m_atime;           // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;    // CFile::Attribute bits
    char m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,     // CStdioFile only
        typeBinary = 0x8000,   // CStdioFile only
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    // Takes over an open descriptor, which Close and the destructor leave open.
    explicit CFile(HANDLE hFile);
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

    operator HANDLE() const { return m_hFile; }

    // FALSE when the file cannot be opened; pError (when given) then
    // receives the cause, the system's error and the name.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);

    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);

    virtual void LockRange(ULONGLONG dwPos, ULONGLONG dwCount);
    virtual void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount);

    virtual void Flush();
    virtual void Close();
    // Closes without throwing, for use after an error.
    virtual void Abort();
    // A second CFile on the same open file (same position, same locks).
    virtual CFile* Duplicate() const;

    // The last component ("orders.dbf"), the same without its extension
    // ("orders") and the full Linux path.
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

    // Both throw CFileException naming the old name. Rename fails when the
    // new name exists, and moves a file to another file system by copying.
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);

    HANDLE m_hFile;

protected:
    int Descriptor() const { return int(reinterpret_cast<INT_PTR>(m_hFile)); }
    // Opens the descriptor, takes the share locks and truncates; fills
    // pError and answers FALSE on failure. CStdioFile builds on it.
    BOOL OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    [[noreturn]] void ThrowErrno(int nErrno) const;
    void CheckOpen() const;
    void CheckReadable() const;
    void CheckWritable() const;

    BOOL m_bCloseOnDelete;
    UINT m_nOpenFlags;
    CString m_strFileName;   // as the program gave it; the messages name it
    CString m_strFilePath;   // the full Linux path

private:
    struct LockedRange {
        ULONGLONG pos;
        ULONGLONG count;
    };
    std::vector<LockedRange> m_lockedRanges;
};
