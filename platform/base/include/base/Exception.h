// The exception classes of the framework, and the macros written with them.
//
// Exceptions are thrown as pointers to objects made with new, and whoever
// catches one deletes it with Delete(), never with delete:
//
//     try {
//         CFile f(name, CFile::modeRead);
//         ...
//     } catch (CFileException* e) {
//         e->ReportError();
//         e->Delete();
//     }
//
// Delete() leaves alone an exception made with bAutoDelete FALSE: that is how
// AfxThrowMemoryException throws its one static object without allocating
// when memory has run out.
//
// The TRY / CATCH macros delete the exception themselves when the handler
// ends, unless the handler passes it on with THROW_LAST() or THROW(e) (a
// bare `throw;` there would hand on an exception about to be deleted);
// calling Delete() inside such a handler anyway is harmless.
//
// ReportError hands the message to the reporter (AfxSetExceptionReporter).
// The library's own reporter writes to stderr; the user interface installs
// one that shows a message box.
#pragma once

#include "base/Object.h"
#include "base/String.h"

typedef UINT* PUINT;

// Message box styles and answers, as far as ReportError needs them. The user
// interface headers define the rest.
#ifndef MB_OK
#define MB_OK 0x00000000L
#endif
#ifndef MB_ICONEXCLAMATION
#define MB_ICONEXCLAMATION 0x00000030L
#endif
#ifndef IDOK
#define IDOK 1
#endif

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override;

    // Frees the exception if it was made to be freed (see above).
    void Delete();

    // Copies the message, truncated to nMaxError - 1 characters and always
    // terminated. FALSE (and an empty buffer) when there is no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL);

    // Shows the message through the reporter; nMessageID names a string
    // resource for exceptions that have no message of their own. Answers the
    // reporter's answer (IDOK from the default one).
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// The base of the exceptions that carry no detail: their message is fixed.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    explicit CSimpleException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

protected:
    virtual LPCTSTR GetMessageText() const = 0;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetMessageText() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetMessageText() const override;
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetMessageText() const override;
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    explicit CInvalidArgException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetMessageText() const override;
};

// Thrown after the user has been told what went wrong (or chose to stop):
// it unwinds the operation and is not reported again.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CSimpleException(bAutoDelete) {}
protected:
    LPCTSTR GetMessageText() const override;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);

    // The cause for a Windows error code, and for a C library errno.
    static int OsErrorToException(LONG lOsError);
    static int ErrnoToException(int nErrno);
    // The Windows error code that stands for an errno (what m_lOsError and
    // GetLastError carry after a failing file call).
    static LONG ErrnoToOsError(int nErrno);

    [[noreturn]] static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    [[noreturn]] static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    int m_cause;
    LONG m_lOsError;         // Windows error code, -1 when unknown
    CString m_strFileName;   // the name as the program gave it
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,    // a write to an archive that loads
        endOfFile = 3,
        writeOnly = 4,   // a read from an archive that stores
        badIndex = 5,    // the data is not an archive of ours
        badClass = 6,    // an object of another class than asked for, or unknown
        badSchema = 7,   // an object of a version this program cannot read
    };

    explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = NULL);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;
    using CException::GetErrorMessage;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);

// Shows an exception's message; answers like a message box does.
typedef int (*AfxExceptionReporter)(LPCTSTR lpszText, UINT nType);
// Installs a reporter (null: the default one, which writes to stderr) and
// answers the one it replaces.
AfxExceptionReporter AfxSetExceptionReporter(AfxExceptionReporter pfnReporter);

// -- the exception macros ----------------------------------------------------
// Each TRY opens a frame that owns the exception its handler caught; the frame
// deletes it when the statement ends. THROW_LAST() takes it back first.
struct AFX_EXCEPTION_LINK {
    AFX_EXCEPTION_LINK();
    ~AFX_EXCEPTION_LINK();
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;

    AFX_EXCEPTION_LINK* m_pLinkPrev;
    CException* m_pException = nullptr;
};
// Gives up the innermost frame's claim on its exception, before a rethrow.
void AfxThrowLastCleanup();
// Gives up every frame's claim on this exception, so that THROW(e) of the
// exception a handler holds passes it on instead of deleting it.
void AfxReleaseException(CException* e);
template <class T> T* AfxPrepareThrow(T* e)
{
    AfxReleaseException(e);
    return e;
}

#define TRY                                   \
    {                                         \
        AFX_EXCEPTION_LINK _afxExceptionLink; \
        try {
#define CATCH(class_name, e)    \
    }                           \
    catch (class_name * e)      \
    {                           \
        _afxExceptionLink.m_pException = e;
#define AND_CATCH(class_name, e) CATCH(class_name, e)
#define END_CATCH \
    }             \
    }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) CATCH(CException, e)
#define END_CATCH_ALL END_CATCH
#define THROW(e) throw AfxPrepareThrow(e)
#define THROW_LAST() (AfxThrowLastCleanup(), throw)
