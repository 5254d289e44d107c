// CFileWindow: reads a file through a window of its bytes kept in memory.
//
// The table engine reads one record, or one memo block, at a time. A file
// read without buffering would cost a seek and a read of the system for
// each; the window reads 64 KB at once, so that walking a table costs one
// system call per window. Writes go through to the file at once and into
// the window where it covers them, so the window never holds bytes older
// than the file's as far as this process wrote them. Another process (or
// another open of the same file here) that writes the file is not seen until
// the window moves or is invalidated: callers that must see such changes
// (re-reading a record before editing it) call Invalidate first.
#pragma once

#include "base/File.h"

#include <cstring>

#include <vector>

namespace vossel {

class CFileWindow {
public:
    explicit CFileWindow(UINT nSize = 64 * 1024);

    void Attach(CFile* pFile);
    void Invalidate() { m_nValid = 0; }

    // Reads up to nCount bytes at nPosition and answers how many were there
    // (fewer at the end of the file). File errors are thrown as the file
    // throws them (CFileException).
    UINT Read(ULONGLONG nPosition, void* pBuffer, UINT nCount)
    {
        if (nCount == 0)
            return 0;  // an empty memo reads nothing, into a buffer that may not exist
        // Most reads are of a record or a memo inside the window.
        if (nPosition >= m_nStart && nPosition + nCount <= m_nStart + m_nValid && m_nValid > 0) {
            memcpy(pBuffer, m_Bytes.data() + (nPosition - m_nStart), nCount);
            m_nLastRead = nPosition;
            return nCount;
        }
        return ReadThrough(nPosition, pBuffer, nCount);
    }
    // The bytes at nPosition when the window holds all nCount of them
    // (they stay valid until the next read or write), else null.
    const BYTE* Peek(ULONGLONG nPosition, UINT nCount) const
    {
        if (m_nValid > 0 && nPosition >= m_nStart && nPosition + nCount <= m_nStart + m_nValid)
            return m_Bytes.data() + (nPosition - m_nStart);
        return nullptr;
    }
    // Writes nCount bytes at nPosition.
    void Write(ULONGLONG nPosition, const void* pBuffer, UINT nCount);

private:
    UINT ReadThrough(ULONGLONG nPosition, void* pBuffer, UINT nCount);

    CFile* m_pFile = nullptr;
    std::vector<BYTE> m_Bytes;
    ULONGLONG m_nStart = 0;   // file position of m_Bytes[0]
    UINT m_nValid = 0;        // bytes of m_Bytes that hold the file's bytes
    ULONGLONG m_nLastRead = 0;
};

} // namespace vossel
