#include "base/Exception.h"

#include "base/Array.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

// Windows error codes the file calls report beyond those of base/Types.h.
namespace {
constexpr LONG kErrorInvalidAccess = 12;
constexpr LONG kErrorInvalidDrive = 15;
constexpr LONG kErrorCurrentDirectory = 16;
constexpr LONG kErrorNotSameDevice = 17;
constexpr LONG kErrorNoMoreFiles = 18;
constexpr LONG kErrorNotReady = 21;
constexpr LONG kErrorCrc = 23;
constexpr LONG kErrorSeek = 25;
constexpr LONG kErrorWriteFault = 29;
constexpr LONG kErrorReadFault = 30;
constexpr LONG kErrorGenFailure = 31;  // the catch-all: a generic exception
constexpr LONG kErrorNotLocked = 158;
constexpr LONG kErrorNegativeSeek = 131;
constexpr LONG kErrorSeekOnDevice = 132;
constexpr LONG kErrorBusy = 170;
constexpr LONG kErrorFilenameExcedRange = 206;
constexpr LONG kErrorIoDevice = 1117;
constexpr LONG kErrorCantResolveFilename = 1921;

// The frames of the TRY macros open on this thread, innermost first.
thread_local AFX_EXCEPTION_LINK* t_pLinkTop = nullptr;

int defaultReporter(LPCTSTR lpszText, UINT)
{
    fprintf(stderr, "%s\n", lpszText);
    fflush(stderr);
    return IDOK;
}

std::atomic<AfxExceptionReporter> g_reporter{defaultReporter};

BOOL copyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0)
        return FALSE;
    size_t n = std::min<size_t>(size_t(text.GetLength()), nMaxError - 1);
    memcpy(lpszError, text.GetString(), n);
    lpszError[n] = 0;
    return TRUE;
}

// Messages name the file when there is one; "%1" stands for it.
CString withFileName(LPCTSTR pszFormat, const CString& strFileName, LPCTSTR pszUnnamed)
{
    CString name = strFileName.IsEmpty() ? CString(pszUnnamed) : "'" + strFileName + "'";
    CString text(pszFormat);
    text.Replace("%1", name);
    // A message starts with a capital letter even when the name does not.
    if (text.GetLength() > 0 && text[0] >= 'a' && text[0] <= 'z')
        text.SetAt(0, char(text[0] - 'a' + 'A'));
    return text;
}
} // namespace

// -- CException ----------------------------------------------------------------

CException::~CException()
{
    // A handler may delete the exception its TRY frame holds; the frame must
    // then not delete it a second time.
    AfxReleaseException(this);
}

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = 0;
    return FALSE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    return static_cast<const CException*>(this)->GetErrorMessage(lpszError, nMaxError, pnHelpContext);
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char buffer[1024];
    CString text;
    if (GetErrorMessage(buffer, sizeof buffer, nullptr) && buffer[0])
        text = buffer;
    else if (nMessageID == 0 || !text.LoadString(nMessageID))
        text = "No error message is available.";
    AfxExceptionReporter reporter = g_reporter.load();
    return reporter(text, nType);
}

AfxExceptionReporter AfxSetExceptionReporter(AfxExceptionReporter pfnReporter)
{
    return g_reporter.exchange(pfnReporter ? pfnReporter : defaultReporter);
}

// -- the simple exceptions -------------------------------------------------------

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return copyMessage(GetMessageText(), lpszError, nMaxError);
}

LPCTSTR CMemoryException::GetMessageText() const { return "Out of memory."; }
LPCTSTR CNotSupportedException::GetMessageText() const { return "An unsupported operation was attempted."; }
LPCTSTR CResourceException::GetMessageText() const { return "A required resource was unavailable."; }
LPCTSTR CInvalidArgException::GetMessageText() const { return "An invalid argument was encountered."; }
LPCTSTR CUserException::GetMessageText() const { return "The operation was stopped."; }

// -- CFileException --------------------------------------------------------------

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_HANDLE:
    case kErrorNoMoreFiles:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case kErrorInvalidDrive:
    case kErrorNotSameDevice:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case kErrorFilenameExcedRange:
    case kErrorCantResolveFilename:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case kErrorInvalidAccess:
    case ERROR_WRITE_PROTECT:
    case kErrorWriteFault:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_BAD_FORMAT:
        return invalidFile;
    case kErrorCurrentDirectory:
    case ERROR_DIR_NOT_EMPTY:
        return removeCurrentDir;
    case kErrorSeek:
    case kErrorNegativeSeek:
    case kErrorSeekOnDevice:
    case kErrorReadFault:
        return badSeek;
    case kErrorNotReady:
    case kErrorCrc:
    case kErrorIoDevice:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
    case kErrorBusy:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case kErrorNotLocked:
        return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    default:
        return genericException;
    }
}

LONG CFileException::ErrnoToOsError(int nErrno)
{
    switch (nErrno) {
    case 0:
        return NO_ERROR;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case ELOOP:
        return kErrorCantResolveFilename;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EXDEV:
        return kErrorNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case ESPIPE:
        return kErrorSeekOnDevice;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EIO:
        return kErrorIoDevice;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
        return ERROR_LOCK_VIOLATION;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSYS:
    case EOPNOTSUPP:
        return ERROR_NOT_SUPPORTED;
    default:
        return kErrorGenFailure;
    }
}

int CFileException::ErrnoToException(int nErrno)
{
    // EINVAL from a file call is nearly always a seek to a negative offset;
    // as a Windows code it would read as a bad path.
    if (nErrno == EINVAL)
        return badSeek;
    return OsErrorToException(ErrnoToOsError(nErrno));
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
    AfxThrowFileException(genericException, lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), ErrnoToOsError(nErrno), lpszFileName);
    AfxThrowFileException(genericException, -1, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    LPCTSTR format;
    switch (m_cause) {
    case none: format = "No error occurred while accessing %1."; break;
    case fileNotFound: format = "%1 was not found."; break;
    case badPath: format = "All or part of the path of %1 is not valid."; break;
    case tooManyOpenFiles: format = "%1 could not be opened because too many files are open."; break;
    case accessDenied: format = "Access to %1 was denied."; break;
    case invalidFile: format = "%1 is not an open file."; break;
    case removeCurrentDir: format = "%1 could not be removed: it is in use or not empty."; break;
    case directoryFull: format = "%1 could not be created because its folder is full."; break;
    case badSeek: format = "A seek failed on %1."; break;
    case hardIO: format = "A hardware input/output error occurred while accessing %1."; break;
    case sharingViolation: format = "%1 is in use by another program or another window."; break;
    case lockViolation: format = "A part of %1 is locked by another program or another window."; break;
    case diskFull: format = "The disk is full: %1 could not be written."; break;
    case endOfFile: format = "An attempt was made to read past the end of %1."; break;
    default: format = "An unexpected error occurred while accessing %1."; break;
    }
    return copyMessage(withFileName(format, m_strFileName, "an unnamed file"), lpszError, nMaxError);
}

// -- CArchiveException -------------------------------------------------------------

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    LPCTSTR format;
    switch (m_cause) {
    case none: format = "No error occurred in %1."; break;
    case readOnly: format = "An attempt was made to write to %1 while it was being read."; break;
    case endOfFile: format = "%1 ends unexpectedly: it is incomplete or damaged."; break;
    case writeOnly: format = "An attempt was made to read from %1 while it was being written."; break;
    case badIndex: format = "%1 has a format this program does not recognise, or is damaged."; break;
    case badClass: format = "%1 contains an object of an unexpected kind."; break;
    case badSchema: format = "%1 contains data of a version this program cannot read."; break;
    default: format = "An unexpected error occurred while reading or writing %1."; break;
    }
    return copyMessage(withFileName(format, m_strFileName, "the archive"), lpszError, nMaxError);
}

// -- throwing ------------------------------------------------------------------------

void AfxThrowMemoryException()
{
    // Made once, ahead of need: there may be no memory left to make it then.
    static CMemoryException s_outOfMemory(FALSE);
    throw &s_outOfMemory;
}

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowUserException() { throw new CUserException; }

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    if (lOsError != -1)
        SetLastError(DWORD(lOsError));
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void ArchiveElementsNotSerializable() { AfxThrowNotSupportedException(); }

// -- the TRY frames -----------------------------------------------------------------

AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(t_pLinkTop) { t_pLinkTop = this; }

AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    t_pLinkTop = m_pLinkPrev;
    if (m_pException)
        m_pException->Delete();
}

void AfxReleaseException(CException* e)
{
    for (AFX_EXCEPTION_LINK* l = t_pLinkTop; l; l = l->m_pLinkPrev)
        if (l->m_pException == e)
            l->m_pException = nullptr;
}

void AfxThrowLastCleanup()
{
    if (t_pLinkTop)
        t_pLinkTop->m_pException = nullptr;
}
