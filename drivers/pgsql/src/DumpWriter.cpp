#include "DumpWriter.h"

namespace brennet {

CDumpWriter::CDumpWriter()
{
    m_buffer.reserve(kCapacity + 64 * 1024);
}

// A writer left open (its dump failed half-way) is closed without a word.
CDumpWriter::~CDumpWriter()
{
    if (m_bOpen)
        m_file.Abort();
}

bool CDumpWriter::Open(const CString& strPath, CString& strError)
{
    CFileException error;
    if (!m_file.Open(strPath, CFile::modeCreate | CFile::modeWrite, &error)) {
        char szReason[512] = {};
        error.GetErrorMessage(szReason, sizeof szReason);
        strError = szReason;
        return false;
    }
    m_bOpen = true;
    return true;
}

void CDumpWriter::Write(const char* pch, size_t n)
{
    m_buffer.append(pch, n);
    FlushIfFull();
}

void CDumpWriter::Flush()
{
    if (m_buffer.empty())
        return;
    m_file.Write(m_buffer.data(), UINT(m_buffer.size()));
    m_buffer.clear();
}

void CDumpWriter::Abort()
{
    m_buffer.clear();
    if (m_bOpen)
        m_file.Abort();
    m_bOpen = false;
}

void CDumpWriter::Close()
{
    Flush();
    m_bOpen = false;
    m_file.Close();
}

} // namespace brennet
