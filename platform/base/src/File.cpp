#include "base/File.h"

#include "base/Kernel.h"
#include "base/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

// -- share modes ---------------------------------------------------------------
// Each open of ours marks what it does and what it denies with a shared lock
// on one byte far beyond any real data: one byte for "reads", one for
// "writes", one for "denies reading", one for "denies writing". An open
// conflicts with another when one of its marks meets the opposite mark of
// the other (a reader meets a denier of reading, a denier of writing meets a
// writer). The locks belong to the open file description (OFD locks), so two
// opens in one process see each other, and closing the file drops them.
//
// An open first sets its own marks and only then looks for the others': two
// opens racing each other then both see the conflict and both fail, rather
// than both succeeding.
namespace {

constexpr LONG kErrorNotLocked = 158;

constexpr off_t kShareBase = off_t(0x7FFFFFFF00000000LL);
enum ShareByte : off_t { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

bool setShareMark(int fd, ShareByte which)
{
    struct flock fl = {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareBase + which;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Whether an open other than this one holds the mark.
bool otherHolds(int fd, ShareByte which)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareBase + which;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return false;
    return fl.l_type != F_UNLCK;
}

// FALSE when another open of ours forbids this one. A descriptor that cannot
// carry the marks (written to only, or on a file system without locks) is
// let through: the marks are a courtesy among our processes, not a guard.
BOOL acquireShare(int fd, bool reads, bool writes, UINT nShare)
{
    bool deniesRead = nShare == CFile::shareCompat || nShare == CFile::shareExclusive || nShare == CFile::shareDenyRead;
    bool deniesWrite = nShare == CFile::shareCompat || nShare == CFile::shareExclusive || nShare == CFile::shareDenyWrite;
    if (nShare != CFile::shareDenyNone && !deniesRead && !deniesWrite)
        deniesRead = deniesWrite = true;  // an unknown share mode is read as the strictest
    if ((reads && !setShareMark(fd, kReads)) || (writes && !setShareMark(fd, kWrites)) ||
        (deniesRead && !setShareMark(fd, kDeniesRead)) || (deniesWrite && !setShareMark(fd, kDeniesWrite)))
        return TRUE;
    if ((reads && otherHolds(fd, kDeniesRead)) || (writes && otherHolds(fd, kDeniesWrite)) ||
        (deniesRead && otherHolds(fd, kReads)) || (deniesWrite && otherHolds(fd, kWrites)))
        return FALSE;
    return TRUE;
}

void fillError(CFileException* pError, int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != -1)
        SetLastError(DWORD(lOsError));
    if (!pError)
        return;
    pError->m_cause = cause;
    pError->m_lOsError = lOsError;
    pError->m_strFileName = lpszFileName;
}

// A missing file in a missing folder is a bad path, as on Windows.
int errnoForMissing(const CString& native, int error)
{
    if (error != ENOENT)
        return error;
    CString folder = PathFolder(native);
    struct stat st;
    if (!folder.IsEmpty() && stat(folder, &st) != 0)
        return ENOTDIR;
    return ENOENT;
}

void closeQuietly(int fd)
{
    // close() releases the descriptor even when it reports an error.
    ::close(fd);
}

} // namespace

// -- construction ----------------------------------------------------------------

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE), m_nOpenFlags(0) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE), m_nOpenFlags(0)
{
    int fl = fcntl(Descriptor(), F_GETFL);
    if (fl >= 0)
        m_nOpenFlags = (fl & O_ACCMODE) == O_RDWR ? modeReadWrite : (fl & O_ACCMODE) == O_WRONLY ? modeWrite : modeRead;
}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();  // the framework reopens without complaint
    return OpenDescriptor(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError);
}

BOOL CFile::OpenDescriptor(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    LPCTSTR name = lpszFileName ? lpszFileName : "";
    UINT access = nOpenFlags & 0x3;
    if (!*name || access == 0x3) {
        fillError(pError, CFileException::badPath, ERROR_INVALID_PARAMETER, name);
        return FALSE;
    }
    CString native = NativePath(name);
    bool reads = access != modeWrite;
    bool writes = access != modeRead;

    // A file opened for writing only is still opened for reading when the
    // permissions allow: the share marks are read locks, which need it.
    int flags = O_CLOEXEC | (writes ? O_RDWR : O_RDONLY);
    if (nOpenFlags & modeCreate)
        flags |= O_CREAT;
    int fd = ::open(native, flags, 0666);
    if (fd < 0 && errno == EACCES && access == modeWrite)
        fd = ::open(native, (flags & ~O_RDWR) | O_WRONLY, 0666);
    if (fd < 0) {
        int error = errnoForMissing(native, errno);
        fillError(pError, CFileException::ErrnoToException(error), CFileException::ErrnoToOsError(error), name);
        return FALSE;
    }

    struct stat st;
    const bool statted = fstat(fd, &st) == 0;
    if (statted && S_ISDIR(st.st_mode)) {
        closeQuietly(fd);
        fillError(pError, CFileException::accessDenied, ERROR_ACCESS_DENIED, name);
        return FALSE;
    }
    // Share modes keep windows of ours apart on one file; a device (a
    // terminal, /dev/null, /dev/full) is everybody's and takes no marks.
    const bool regular = statted && S_ISREG(st.st_mode);
    if (regular && !acquireShare(fd, reads, writes, nOpenFlags & 0x70)) {
        closeQuietly(fd);
        fillError(pError, CFileException::sharingViolation, ERROR_SHARING_VIOLATION, name);
        return FALSE;
    }
    // Truncation waits for the share check, so that a refused open destroys
    // nothing another window still has open.
    if ((nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && S_ISREG(st.st_mode) && st.st_size > 0) {
        int rc = writes ? ftruncate(fd, 0) : truncate(native, 0);
        if (rc != 0) {
            int error = errno;
            closeQuietly(fd);
            fillError(pError, CFileException::ErrnoToException(error), CFileException::ErrnoToOsError(error), name);
            return FALSE;
        }
    }

    m_hFile = reinterpret_cast<HANDLE>(INT_PTR(fd));
    m_bCloseOnDelete = TRUE;
    m_nOpenFlags = nOpenFlags;
    m_strFileName = name;
    m_strFilePath = PathAbsolute(native);
    m_lockedRanges.clear();
    return TRUE;
}

// -- checks ------------------------------------------------------------------------

void CFile::ThrowErrno(int nErrno) const { CFileException::ThrowErrno(nErrno, m_strFileName); }

void CFile::CheckOpen() const
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

void CFile::CheckReadable() const
{
    CheckOpen();
    if ((m_nOpenFlags & 0x3) == modeWrite)
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strFileName);
}

void CFile::CheckWritable() const
{
    CheckOpen();
    if ((m_nOpenFlags & 0x3) == modeRead)
        AfxThrowFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, m_strFileName);
}

// -- reading and writing -------------------------------------------------------------

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    CheckReadable();
    auto* p = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::read(Descriptor(), p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += UINT(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    CheckWritable();
    auto* p = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(Descriptor(), p + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)  // nothing written and no error: the medium is full
            AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
        done += UINT(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    CheckOpen();
    int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
    if (whence < 0)
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    off_t pos = lseek(Descriptor(), off_t(lOff), whence);
    if (pos < 0)
        ThrowErrno(errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetPosition() const
{
    CheckOpen();
    off_t pos = lseek(Descriptor(), 0, SEEK_CUR);
    if (pos < 0)
        ThrowErrno(errno);
    return ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    CheckOpen();
    struct stat st;
    if (fstat(Descriptor(), &st) != 0)
        ThrowErrno(errno);
    return ULONGLONG(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    CheckWritable();
    if (dwNewLen > ULONGLONG(LLONG_MAX))
        AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    if (ftruncate(Descriptor(), off_t(dwNewLen)) != 0)
        ThrowErrno(errno);
}

// -- byte-range locks ------------------------------------------------------------------

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    CheckOpen();
    if (dwCount == 0)
        return;
    if (dwPos >= ULONGLONG(kShareBase) || dwCount > ULONGLONG(kShareBase) - dwPos)
        AfxThrowFileException(CFileException::lockViolation, ERROR_LOCK_VIOLATION, m_strFileName);
    // Windows refuses to lock bytes twice, even through the same handle.
    for (const LockedRange& r : m_lockedRanges)
        if (dwPos < r.pos + r.count && r.pos < dwPos + dwCount)
            AfxThrowFileException(CFileException::lockViolation, ERROR_LOCK_VIOLATION, m_strFileName);
    struct flock fl = {};
    // A write lock needs a descriptor open for writing; on one opened for
    // reading only, the lock is shared and keeps out only writers' locks.
    fl.l_type = (m_nOpenFlags & 0x3) == modeRead ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(dwPos);
    fl.l_len = off_t(dwCount);
    if (fcntl(Descriptor(), F_OFD_SETLK, &fl) != 0) {
        int error = errno;
        if (error == EAGAIN || error == EACCES)
            AfxThrowFileException(CFileException::lockViolation, ERROR_LOCK_VIOLATION, m_strFileName);
        ThrowErrno(error);
    }
    m_lockedRanges.push_back({dwPos, dwCount});
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    CheckOpen();
    if (dwCount == 0)
        return;
    auto it = std::find_if(m_lockedRanges.begin(), m_lockedRanges.end(),
                           [&](const LockedRange& r) { return r.pos == dwPos && r.count == dwCount; });
    if (it == m_lockedRanges.end())
        AfxThrowFileException(CFileException::lockViolation, kErrorNotLocked, m_strFileName);
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(dwPos);
    fl.l_len = off_t(dwCount);
    if (fcntl(Descriptor(), F_OFD_SETLK, &fl) != 0)
        ThrowErrno(errno);
    m_lockedRanges.erase(it);
}

// -- closing -----------------------------------------------------------------------------

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    // Pipes, terminals and some devices cannot be synced; that is no error.
    if (fsync(Descriptor()) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (m_hFile == hFileNull)
        return;
    int fd = Descriptor();
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_lockedRanges.clear();
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort()
{
    if (m_hFile == hFileNull)
        return;
    closeQuietly(Descriptor());
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_lockedRanges.clear();
}

CFile* CFile::Duplicate() const
{
    CheckOpen();
    int fd = fcntl(Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        ThrowErrno(errno);
    auto* copy = new CFile;
    copy->m_hFile = reinterpret_cast<HANDLE>(INT_PTR(fd));
    copy->m_bCloseOnDelete = TRUE;
    copy->m_nOpenFlags = m_nOpenFlags;
    copy->m_strFileName = m_strFileName;
    copy->m_strFilePath = m_strFilePath;
    return copy;
}

// -- names ---------------------------------------------------------------------------------

CString CFile::GetFileName() const { return PathFileName(m_strFilePath.IsEmpty() ? m_strFileName : m_strFilePath); }

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFilePath; }

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    m_strFileName = lpszNewName;
    m_strFilePath = PathAbsolute(NativePath(lpszNewName));
}

// -- status ----------------------------------------------------------------------------------

namespace {
void fillStatus(const struct stat& st, const CString& fullPath, CFileStatus& rStatus)
{
    rStatus.m_ctime = CTime(st.st_ctim.tv_sec);
    rStatus.m_mtime = CTime(st.st_mtim.tv_sec);
    rStatus.m_atime = CTime(st.st_atim.tv_sec);
    rStatus.m_size = ULONGLONG(st.st_size);
    BYTE attr = CFile::normal;
    if (S_ISDIR(st.st_mode))
        attr |= CFile::directory;
    if (!(st.st_mode & S_IWUSR))
        attr |= CFile::readOnly;
    CString name = PathFileName(fullPath);
    if (name.GetLength() > 1 && name[0] == '.' && name != "..")
        attr |= CFile::hidden;
    rStatus.m_attribute = attr;
    size_t n = std::min<size_t>(size_t(fullPath.GetLength()), sizeof rStatus.m_szFullName - 1);
    memcpy(rStatus.m_szFullName, fullPath.GetString(), n);
    rStatus.m_szFullName[n] = 0;
}
} // namespace

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    struct stat st;
    if (m_hFile == hFileNull || fstat(Descriptor(), &st) != 0)
        return FALSE;
    fillStatus(st, m_strFilePath, rStatus);
    return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    CString native = NativePath(lpszFileName);
    struct stat st;
    if (native.IsEmpty() || stat(native, &st) != 0) {
        SetLastError(DWORD(CFileException::ErrnoToOsError(native.IsEmpty() ? ENOENT : errno)));
        return FALSE;
    }
    fillStatus(st, PathAbsolute(native), rStatus);
    return TRUE;
}

// -- by name -----------------------------------------------------------------------------------

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (!::MoveFile(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(LONG(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (!::DeleteFile(lpszFileName))
        CFileException::ThrowOsError(LONG(GetLastError()), lpszFileName);
}
