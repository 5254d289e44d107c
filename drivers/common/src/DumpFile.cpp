#include "drivers/DumpFile.h"

#include "base/Path.h"
#include "drivers/CaughtException.h"

#include <cstring>
#include <sys/stat.h>

CDumpFile::~CDumpFile()
{
    if (m_bOpen)
        Abort();
}

bool CDumpFile::Open(const CString& strPath, CString& strError)
{
    CFileException error;
    // Binary: the writer makes the line ends itself.
    if (!m_file.Open(strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
        char szReason[512] = {};
        error.GetErrorMessage(szReason, sizeof szReason);
        strError = szReason;
        return false;
    }
    m_strPath = strPath;
    m_bOpen = true;
    return true;
}

void CDumpFile::Write(const char* p, size_t n)
{
    if (m_ends == LineEnds::Unix) {
        m_buffer.Append(p, n);
    } else {
        const char* pEnd = p + n;
        while (p < pEnd) {
            const char* pLine = static_cast<const char*>(std::memchr(p, '\n', size_t(pEnd - p)));
            if (!pLine) {
                m_buffer.Append(p, size_t(pEnd - p));
                break;
            }
            m_buffer.Append(p, size_t(pLine - p));
            m_buffer.Append("\r\n", 2);
            p = pLine + 1;
        }
    }
    FlushIfFull();
}

void CDumpFile::Write(const char* psz)
{
    Write(psz, std::strlen(psz));
}

void CDumpFile::EndLine()
{
    if (m_ends == LineEnds::Unix)
        m_buffer.Append('\n');
    else
        m_buffer.Append("\r\n", 2);
    FlushIfFull();
}

void CDumpFile::Flush()
{
    if (!m_buffer.Empty())
        m_file.Write(m_buffer.Data(), UINT(m_buffer.Size()));
    m_buffer.Clear();
}

void CDumpFile::Close()
{
    Flush();
    m_bOpen = false;
    m_file.Close();
}

void CDumpFile::Abort()
{
    m_buffer.Clear();
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_file.Abort();
    struct stat status;
    if (stat(NativePath(m_strPath), &status) != 0 || !S_ISREG(status.st_mode))
        return;
    try {
        CFile::Remove(m_strPath);
    } catch (CException* pError) {
        CaughtException caught(pError);
    }
}
