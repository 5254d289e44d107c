#include "base/Array.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Counts the live exceptions of its kind, so that a test sees who deletes them.
class CCountedException : public CException {
public:
    CCountedException() { ++s_alive; }
    ~CCountedException() override { --s_alive; }
    static int s_alive;
};
int CCountedException::s_alive = 0;

std::string g_reported;
int recordingReporter(LPCTSTR lpszText, UINT)
{
    g_reported = lpszText;
    return 42;
}

} // namespace

TEST(ExceptionMacros, HandlersDeleteTheirExceptionUnlessItIsPassedOn)
{
    int handled = 0;
    TRY {
        THROW(new CCountedException);
    }
    CATCH(CCountedException, e) {
        ++handled;
        EXPECT_EQ(CCountedException::s_alive, 1);
    }
    END_CATCH
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(CCountedException::s_alive, 0);

    // Deleting it in the handler anyway is harmless.
    TRY {
        THROW(new CCountedException);
    }
    CATCH_ALL(e) {
        e->Delete();
    }
    END_CATCH_ALL
    EXPECT_EQ(CCountedException::s_alive, 0);

    // THROW_LAST and THROW(e) pass it to the outer handler, which owns it.
    for (int rethrowByName = 0; rethrowByName < 2; ++rethrowByName) {
        CException* seen = nullptr;
        TRY {
            TRY {
                THROW(new CCountedException);
            }
            CATCH(CCountedException, e) {
                seen = e;
                if (rethrowByName)
                    THROW(e);
                THROW_LAST();
            }
            END_CATCH
        }
        CATCH(CException, e) {
            EXPECT_EQ(e, seen);
            EXPECT_EQ(CCountedException::s_alive, 1);
        }
        END_CATCH
        EXPECT_EQ(CCountedException::s_alive, 0);
    }
}

TEST(ExceptionMacros, AndCatchPicksTheMatchingClass)
{
    const char* caught = "";
    TRY {
        AfxThrowArchiveException(CArchiveException::endOfFile, "a.dat");
    }
    CATCH(CFileException, e) {
        caught = "file";
    }
    AND_CATCH(CArchiveException, e) {
        caught = "archive";
        EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    }
    END_CATCH
    EXPECT_STREQ(caught, "archive");
}

TEST(CException, ReportErrorGoesThroughTheReporter)
{
    AfxExceptionReporter previous = AfxSetExceptionReporter(recordingReporter);
    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "DATA\\orders.dbf");
    EXPECT_EQ(e.ReportError(), 42);
    EXPECT_EQ(g_reported, "'DATA\\orders.dbf' was not found.");

    CCountedException silent;  // no message of its own
    silent.ReportError();
    EXPECT_EQ(g_reported, "No error message is available.");
    AfxSetExceptionReporter(previous);
}

TEST(CException, MessagesAreTruncatedAndTerminated)
{
    CArchiveException e(CArchiveException::badSchema, "");
    char small[8];
    EXPECT_TRUE(e.GetErrorMessage(small, sizeof small));
    EXPECT_STREQ(small, "The arc");
    CNotSupportedException n;
    char buf[100];
    EXPECT_TRUE(n.GetErrorMessage(buf, sizeof buf));
    EXPECT_STRNE(buf, "");
}

TEST(CException, OutOfMemoryIsOneStaticObject)
{
    CMemoryException* first = nullptr;
    for (int i = 0; i < 2; ++i) {
        try {
            AfxThrowMemoryException();
        } catch (CMemoryException* e) {
            if (!first)
                first = e;
            EXPECT_EQ(e, first);
            e->Delete();  // does nothing to the static object
        }
    }
}

TEST(CFileException, CausesOfSystemErrors)
{
    struct Case {
        int nErrno;
        int cause;
        LONG osError;
    } cases[] = {
        {ENOENT, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {EACCES, CFileException::accessDenied, ERROR_ACCESS_DENIED},
        {EMFILE, CFileException::tooManyOpenFiles, ERROR_TOO_MANY_OPEN_FILES},
        {ENOSPC, CFileException::diskFull, ERROR_DISK_FULL},
        {EINVAL, CFileException::badSeek, ERROR_INVALID_PARAMETER},
        {EAGAIN, CFileException::lockViolation, ERROR_LOCK_VIOLATION},
        {ETXTBSY, CFileException::sharingViolation, ERROR_SHARING_VIOLATION},
        {EIO, CFileException::hardIO, 1117},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFileException::ErrnoToException(c.nErrno), c.cause) << c.nErrno;
        EXPECT_EQ(CFileException::ErrnoToOsError(c.nErrno), c.osError) << c.nErrno;
    }
    EXPECT_EQ(CFileException::OsErrorToException(ERROR_HANDLE_EOF), CFileException::endOfFile);
    EXPECT_EQ(CFileException::OsErrorToException(99999), CFileException::genericException);

    try {
        CFileException::ThrowErrno(ENOENT, "x.txt");
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e->m_lOsError, ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(e->m_strFileName, "x.txt");
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
}

TEST(ArchiveElementsNotSerializable, ThrowsNotSupported)
{
    try {
        ArchiveElementsNotSerializable();
    } catch (CNotSupportedException* e) {
        e->Delete();
        return;
    }
    ADD_FAILURE();
}
