// CMemFile: a file held in memory, for building archives and clipboard data.
//
// A memory file either owns its memory, which grows in steps of nGrowBytes
// (a large file by a quarter of its size, rounded up to such steps, so that
// many small writes stay cheap), or is given a block: with nGrowBytes 0
// the block is the whole file, already nBufferSize bytes long, and writing
// past its end throws CMemoryException; with nGrowBytes above 0 the file
// starts empty in the block and, once it outgrows it, moves to memory of its
// own (the given block is never freed or reallocated by the file).
//
// Detach hands the memory to the caller and leaves the file closed and
// empty. Memory the file allocated itself comes from malloc, so the caller
// then frees it with free().
#pragma once

#include "base/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    // Seeking past the end is allowed; a write there fills the gap with zeros.
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;

    // Memory has no other users to lock out.
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    CFile* Duplicate() const override;

    void Flush() override {}
    // Frees the memory the file owns and empties it; the file can be
    // written again afterwards.
    void Close() override;
    void Abort() override { Close(); }

protected:
    // The memory primitives, for files that keep their bytes elsewhere
    // (shared memory for the clipboard).
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual BYTE* Memcpy(BYTE* lpMemTarget, const BYTE* lpMemSource, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    // Makes room for a file of dwNewLen bytes (throws CMemoryException).
    virtual void GrowFile(SIZE_T dwNewLen);

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;   // the file owns m_lpBuffer
};
