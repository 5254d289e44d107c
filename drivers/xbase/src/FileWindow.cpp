#include "FileWindow.h"

#include <algorithm>
#include <cstring>

namespace vossel {

CFileWindow::CFileWindow(UINT nSize) : m_Bytes(nSize) {}

void CFileWindow::Attach(CFile* pFile)
{
    m_pFile = pFile;
    m_nValid = 0;
}

UINT CFileWindow::ReadThrough(ULONGLONG nPosition, void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return 0;
    const UINT nSize = UINT(m_Bytes.size());
    if (nCount > nSize / 2) {
        // Large reads (big memos) go straight to the caller's buffer.
        m_pFile->Seek(LONGLONG(nPosition), CFile::begin);
        return m_pFile->Read(pBuffer, nCount);
    }
    bool bCovered = m_nValid > 0 && nPosition >= m_nStart && nPosition + nCount <= m_nStart + m_nValid;
    if (!bCovered) {
        // Reading backwards (the previous record, say) centres nothing on
        // the position: the window then ends where the read ends, so that
        // the next step back is in it too.
        ULONGLONG nStart = nPosition;
        if (m_nValid > 0 && nPosition < m_nLastRead)
            nStart = (nPosition + nCount > nSize) ? nPosition + nCount - nSize : 0;
        m_nValid = 0;
        m_pFile->Seek(LONGLONG(nStart), CFile::begin);
        m_nValid = m_pFile->Read(m_Bytes.data(), nSize);
        m_nStart = nStart;
    }
    m_nLastRead = nPosition;
    if (nPosition < m_nStart || nPosition >= m_nStart + m_nValid)
        return 0;
    UINT nOffset = UINT(nPosition - m_nStart);
    UINT nGot = std::min(nCount, m_nValid - nOffset);
    memcpy(pBuffer, m_Bytes.data() + nOffset, nGot);
    return nGot;
}

void CFileWindow::Write(ULONGLONG nPosition, const void* pBuffer, UINT nCount)
{
    if (nCount == 0)
        return;
    m_pFile->Seek(LONGLONG(nPosition), CFile::begin);
    m_pFile->Write(pBuffer, nCount);
    // Keep the window's copy of the written bytes current, where it has one.
    ULONGLONG nEnd = nPosition + nCount;
    ULONGLONG nWindowEnd = m_nStart + m_nValid;
    if (m_nValid == 0 || nEnd <= m_nStart || nPosition >= nWindowEnd)
        return;
    ULONGLONG nFrom = std::max(nPosition, m_nStart);
    ULONGLONG nTo = std::min(nEnd, nWindowEnd);
    memcpy(m_Bytes.data() + (nFrom - m_nStart), static_cast<const BYTE*>(pBuffer) + (nFrom - nPosition),
           size_t(nTo - nFrom));
}

} // namespace vossel
