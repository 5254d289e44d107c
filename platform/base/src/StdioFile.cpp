#include "base/StdioFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr), m_bText(TRUE) {}

CStdioFile::CStdioFile(FILE* pOpenStream)
    : CFile(pOpenStream ? reinterpret_cast<HANDLE>(INT_PTR(fileno(pOpenStream))) : hFileNull),
      m_pStream(pOpenStream), m_bText(FALSE)
{
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CStdioFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    // The base destructor would close the descriptor under the stream.
    if (m_pStream && m_bCloseOnDelete)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream || m_hFile != hFileNull)
        Abort();
    m_bText = (nOpenFlags & typeBinary) ? FALSE : TRUE;
    if (!OpenDescriptor(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
        return FALSE;
    UINT access = nOpenFlags & 0x3;
    m_pStream = fdopen(Descriptor(), access == modeRead ? "r" : access == modeWrite ? "w" : "r+");
    if (!m_pStream) {
        int error = errno;
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(error);
            pError->m_lOsError = CFileException::ErrnoToOsError(error);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_lastOp = LastOp::none;
    return TRUE;
}

// -- the stream ------------------------------------------------------------------

void CStdioFile::ThrowStreamError() const
{
    int error = errno ? errno : EIO;
    ThrowErrno(error);
}

void CStdioFile::Prepare(LastOp op)
{
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    if (m_lastOp != LastOp::none && m_lastOp != op)
        fseeko(m_pStream, 0, SEEK_CUR);
    m_lastOp = op;
}

int CStdioFile::GetChar()
{
    int c = getc(m_pStream);
    if (c == EOF) {
        if (ferror(m_pStream))
            ThrowStreamError();
        return EOF;
    }
    if (c == '\r' && m_bText) {
        int next = getc(m_pStream);
        if (next == '\n')
            return '\n';
        if (next != EOF)
            ungetc(next, m_pStream);
        else if (ferror(m_pStream))
            ThrowStreamError();
    }
    return c;
}

void CStdioFile::PutBytes(const char* p, size_t n)
{
    errno = 0;
    if (n > 0 && fwrite(p, 1, n, m_pStream) != n)
        ThrowStreamError();
}

// -- reading ---------------------------------------------------------------------------

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    CheckReadable();
    Prepare(LastOp::read);
    auto* out = static_cast<char*>(lpBuf);
    if (!m_bText) {
        errno = 0;
        size_t n = fread(out, 1, nCount, m_pStream);
        if (n < nCount && ferror(m_pStream))
            ThrowStreamError();
        return UINT(n);
    }
    UINT n = 0;
    while (n < nCount) {
        int c = GetChar();
        if (c == EOF)
            break;
        out[n++] = char(c);
    }
    return n;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    CheckReadable();
    Prepare(LastOp::read);
    if (!lpsz || nMax == 0)
        return nullptr;
    UINT n = 0;
    bool any = false;
    while (n + 1 < nMax) {
        int c = GetChar();
        if (c == EOF)
            break;
        any = true;
        lpsz[n++] = char(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = 0;
    return (any || nMax == 1) ? lpsz : nullptr;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    CheckReadable();
    Prepare(LastOp::read);
    std::string line;
    bool any = false;
    for (;;) {
        int c = GetChar();
        if (c == EOF)
            break;
        any = true;
        if (c == '\n')
            break;
        line += char(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();  // a Windows line end in a binary-mode file
    rString = CString(std::string_view(line));
    return any ? TRUE : FALSE;
}

// -- writing ------------------------------------------------------------------------------

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    CheckWritable();
    Prepare(LastOp::write);
    const char* p = static_cast<const char*>(lpBuf);
    if (!m_bText) {
        PutBytes(p, nCount);
        return;
    }
    const char* end = p + nCount;
    while (p < end) {
        const char* nl = static_cast<const char*>(memchr(p, '\n', size_t(end - p)));
        if (!nl) {
            PutBytes(p, size_t(end - p));
            break;
        }
        PutBytes(p, size_t(nl - p));
        PutBytes("\r\n", 2);
        p = nl + 1;
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz)
        AfxThrowInvalidArgException();
    size_t n = strlen(lpsz);
    while (n > 0) {
        UINT chunk = UINT(std::min<size_t>(n, 0x40000000));
        Write(lpsz, chunk);
        lpsz += chunk;
        n -= chunk;
    }
}

// -- positions ------------------------------------------------------------------------------

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    Prepare(LastOp::none);
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    if (fseeko(m_pStream, off_t(lOff), whence) != 0)
        ThrowErrno(errno);
    m_lastOp = LastOp::none;
    return GetPosition();
}

ULONGLONG CStdioFile::GetPosition() const
{
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    off_t pos = ftello(m_pStream);
    if (pos < 0)
        ThrowErrno(errno);
    return ULONGLONG(pos);
}

ULONGLONG CStdioFile::GetLength() const
{
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
    // Buffered writes count: the length is where the stream's end is.
    off_t pos = ftello(m_pStream);
    if (pos < 0 || fseeko(m_pStream, 0, SEEK_END) != 0)
        ThrowErrno(errno);
    off_t length = ftello(m_pStream);
    if (length < 0 || fseeko(m_pStream, pos, SEEK_SET) != 0)
        ThrowErrno(errno);
    return ULONGLONG(length);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    CheckWritable();
    Prepare(LastOp::none);
    if (dwNewLen > ULONGLONG(LLONG_MAX))
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    if (fflush(m_pStream) != 0)
        ThrowStreamError();
    if (ftruncate(fileno(m_pStream), off_t(dwNewLen)) != 0)
        ThrowErrno(errno);
    m_lastOp = LastOp::none;
}

// -- closing ----------------------------------------------------------------------------------

void CStdioFile::Flush()
{
    if (m_pStream && fflush(m_pStream) != 0)
        ThrowStreamError();
}

void CStdioFile::Close()
{
    if (!m_pStream) {
        CFile::Close();
        return;
    }
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_lastOp = LastOp::none;
    // Buffered data reaches the disk here: a full disk shows now.
    errno = 0;
    if (fclose(stream) != 0)
        ThrowStreamError();
}

void CStdioFile::Abort()
{
    if (m_pStream && m_bCloseOnDelete)
        fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_lastOp = LastOp::none;
}

CFile* CStdioFile::Duplicate() const { AfxThrowNotSupportedException(); }
void CStdioFile::LockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
void CStdioFile::UnlockRange(ULONGLONG, ULONGLONG) { AfxThrowNotSupportedException(); }
