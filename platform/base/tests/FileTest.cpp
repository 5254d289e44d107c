#include "base/Archive.h"
#include "base/File.h"
#include "base/FileFind.h"
#include "base/MemFile.h"
#include "base/StdioFile.h"

#include "testsupport/TestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using basetest::readFile;
using basetest::writeFile;

std::string messageOf(const CException& e)
{
    char buf[512];
    e.GetErrorMessage(buf, sizeof buf);
    return buf;
}

struct Thrown {
    int m_cause = -1;
    LONG m_lOsError = 0;
    CString m_strFileName;
};

// What the CFileException an action throws says; fails the test when it
// throws none.
template <class F> Thrown thrownBy(F action)
{
    Thrown result;
    try {
        action();
        ADD_FAILURE() << "no CFileException";
    } catch (CFileException* e) {
        result.m_cause = e->m_cause;
        result.m_lOsError = e->m_lOsError;
        result.m_strFileName = e->m_strFileName;
        e->Delete();
    }
    return result;
}

} // namespace

// -- CFile --------------------------------------------------------------------------

TEST(CFile, OpenFailuresNameTheFileAndTheCause)
{
    testsupport::TempDir dir;
    std::string missing = dir.file("missing.dat");

    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_lOsError, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(e.m_strFileName, missing.c_str());
    EXPECT_NE(messageOf(e).find(missing), std::string::npos) << messageOf(e);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    // The constructor throws the same.
    Thrown thrown = thrownBy([&] { CFile g(missing.c_str(), CFile::modeRead); });
    EXPECT_EQ(thrown.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(thrown.m_strFileName, missing.c_str());

    std::string badFolder = dir.file("no folder\\x.dat");
    EXPECT_EQ(thrownBy([&] { CFile g(badFolder.c_str(), CFile::modeCreate | CFile::modeWrite); }).m_cause,
              CFileException::badPath);
    EXPECT_EQ(thrownBy([&] { CFile g(dir.path().c_str(), CFile::modeRead); }).m_cause, CFileException::accessDenied);
}

TEST(CFile, ReadsWritesSeeksAndRefusesTheWrongAccess)
{
    testsupport::TempDir dir;
    std::string path = dir.file("data.bin");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_EQ(f.Seek(-5, CFile::end), 6u);
        char buf[16] = {};
        EXPECT_EQ(f.Read(buf, sizeof buf), 5u);  // a short read at the end is no error
        EXPECT_STREQ(buf, "world");
        EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
        f.SetLength(5);
        EXPECT_EQ(f.SeekToEnd(), 5u);
        EXPECT_EQ(thrownBy([&] { f.Seek(-10, CFile::begin); }).m_cause, CFileException::badSeek);
        EXPECT_EQ(f.GetFileName(), "data.bin");
        EXPECT_EQ(f.GetFileTitle(), "data");
        EXPECT_EQ(f.GetFilePath(), path.c_str());
    }
    EXPECT_EQ(readFile(path), "hello");

    CFile reader(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(thrownBy([&] { reader.Write("x", 1); }).m_cause, CFileException::accessDenied);
    CFile writer(path.c_str(), CFile::modeWrite | CFile::shareDenyNone);
    char c;
    EXPECT_EQ(thrownBy([&] { writer.Read(&c, 1); }).m_cause, CFileException::accessDenied);
    writer.Close();
    writer.Abort();  // closing twice is harmless
    EXPECT_EQ(writer.m_hFile, CFile::hFileNull);
    EXPECT_EQ(thrownBy([&] { writer.Write("x", 1); }).m_cause, CFileException::invalidFile);
}

TEST(CFile, ModeNoTruncateKeepsTheContents)
{
    testsupport::TempDir dir;
    std::string path = dir.file("log.txt");
    writeFile(path, "old");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        f.SeekToEnd();
        f.Write("+new", 4);
    }
    EXPECT_EQ(readFile(path), "old+new");
    { CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
    EXPECT_EQ(readFile(path), "");
}

TEST(CFile, ShareModesAmongOurOpens)
{
    testsupport::TempDir dir;
    std::string path = dir.file("shared.dat");
    writeFile(path, "precious");

    const UINT readExclusive = CFile::modeRead | CFile::shareExclusive;
    const UINT readDenyWrite = CFile::modeRead | CFile::shareDenyWrite;
    const UINT readDenyNone = CFile::modeRead | CFile::shareDenyNone;
    const UINT writeDenyNone = CFile::modeWrite | CFile::shareDenyNone;
    const UINT readDenyRead = CFile::modeRead | CFile::shareDenyRead;
    struct Case {
        const char* what;
        UINT first, second;
        bool secondOpens;
    } cases[] = {
        {"exclusive, then a reader", readExclusive, readDenyNone, false},
        {"a reader, then exclusive", readDenyNone, CFile::modeReadWrite | CFile::shareExclusive, false},
        {"the default share mode is exclusive", CFile::modeRead, readDenyNone, false},
        {"two readers denying writes", readDenyWrite, readDenyWrite, true},
        {"denying writes, then a writer", readDenyWrite, writeDenyNone, false},
        {"a writer, then denying writes", writeDenyNone, readDenyWrite, false},
        {"a writer, then a reader", writeDenyNone, readDenyNone, true},
        {"denying reads, then a writer", readDenyRead | CFile::modeReadWrite, writeDenyNone, true},
        {"denying reads, then a reader", readDenyRead, readDenyNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFile first(path.c_str(), c.first);
        CFile second;
        CFileException e;
        EXPECT_EQ(second.Open(path.c_str(), c.second, &e), c.secondOpens ? TRUE : FALSE);
        if (!c.secondOpens) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
            EXPECT_EQ(e.m_lOsError, ERROR_SHARING_VIOLATION);
        }
    }

    // A refused open that would truncate destroys nothing; once the first
    // open is closed, the second succeeds.
    CFile holder(path.c_str(), readExclusive);
    EXPECT_EQ(thrownBy([&] { CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite); }).m_cause,
              CFileException::sharingViolation);
    EXPECT_EQ(readFile(path), "precious");
    holder.Close();
    CFile again(path.c_str(), readExclusive);
}

TEST(CFile, ShareModesAcrossProcesses)
{
    testsupport::TempDir dir;
    std::string path = dir.file("shared.dat");
    writeFile(path, "x");
    CFile holder(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);

    auto childOpens = [&](UINT flags) {
        pid_t pid = fork();
        if (pid == 0) {
            CFile f;
            CFileException e;
            BOOL ok = f.Open(path.c_str(), flags, &e);
            _exit(ok ? 0 : e.m_cause == CFileException::sharingViolation ? 1 : 2);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(childOpens(CFile::modeRead | CFile::shareDenyNone), 1);
    holder.Close();
    EXPECT_EQ(childOpens(CFile::modeRead | CFile::shareDenyNone), 0);
}

TEST(CFile, DevicesTakeNoShareMarks)
{
    // A device is shared by every process on the machine: an exclusive open
    // of ours must not keep anybody else's open of it out.
    CFile first("/dev/null", CFile::modeWrite | CFile::shareExclusive);
    CFile second;
    CFileException e;
    EXPECT_TRUE(second.Open("/dev/null", CFile::modeWrite | CFile::shareExclusive, &e)) << e.m_cause;
}

TEST(CFile, DiskFullIsReported)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    CFile full("/dev/full", CFile::modeWrite | CFile::shareDenyNone);
    Thrown e = thrownBy([&] { full.Write("x", 1); });
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
    EXPECT_EQ(e.m_strFileName, "/dev/full");

    // Through an archive, the failure shows when the buffer goes out.
    CArchive ar(&full, CArchive::store);
    ar << CString("buffered");
    EXPECT_EQ(thrownBy([&] { ar.Close(); }).m_cause, CFileException::diskFull);
}

TEST(CFile, LockRangeKeepsOtherOpensOff)
{
    testsupport::TempDir dir;
    std::string path = dir.file("records.dbf");
    writeFile(path, std::string(100, ' '));
    const UINT flags = CFile::modeReadWrite | CFile::shareDenyNone;
    CFile a(path.c_str(), flags), b(path.c_str(), flags);
    a.LockRange(10, 5);
    EXPECT_EQ(thrownBy([&] { b.LockRange(12, 1); }).m_cause, CFileException::lockViolation);
    EXPECT_EQ(thrownBy([&] { a.LockRange(14, 2); }).m_cause, CFileException::lockViolation);  // not twice
    b.LockRange(15, 5);  // the next bytes are free
    EXPECT_EQ(thrownBy([&] { a.UnlockRange(10, 4); }).m_cause, CFileException::lockViolation);  // not as locked
    a.UnlockRange(10, 5);
    b.LockRange(10, 5);
}

TEST(CFile, RenameRemoveAndStatus)
{
    testsupport::TempDir dir;
    std::string from = dir.file("Old.txt"), to = dir.file("new.txt"), other = dir.file("other.txt");
    writeFile(from, "12345");
    writeFile(other, "o");

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus((dir.path() + "\\OLD.TXT").c_str(), status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_STREQ(status.m_szFullName, from.c_str());
    EXPECT_LE(std::abs(LONGLONG((CTime::GetCurrentTime() - status.m_mtime).GetTotalSeconds())), 60);
    EXPECT_FALSE(status.m_attribute & CFile::readOnly);
    chmod(from.c_str(), 0444);
    ASSERT_TRUE(CFile::GetStatus(from.c_str(), status));
    EXPECT_TRUE(status.m_attribute & CFile::readOnly);
    chmod(from.c_str(), 0644);
    EXPECT_FALSE(CFile::GetStatus(dir.file("none").c_str(), status));

    EXPECT_EQ(thrownBy([&] { CFile::Rename(from.c_str(), other.c_str()); }).m_cause, CFileException::accessDenied);
    CFile::Rename(from.c_str(), to.c_str());
    EXPECT_EQ(readFile(to), "12345");
    Thrown e = thrownBy([&] { CFile::Remove(from.c_str()); });
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, from.c_str());
    CFile::Remove(to.c_str());
    EXPECT_NE(access(to.c_str(), F_OK), 0);
}

// -- CMemFile ------------------------------------------------------------------------

TEST(CMemFile, GrowsAndFillsGapsWithZeros)
{
    CMemFile f(16);
    f.Write("abc", 3);
    f.Seek(10, CFile::begin);
    f.Write("z", 1);
    EXPECT_EQ(f.GetLength(), 11u);
    std::string all(11, '?');
    f.SeekToBegin();
    EXPECT_EQ(f.Read(all.data(), 100), 11u);
    EXPECT_EQ(all, std::string("abc\0\0\0\0\0\0\0z", 11));
    f.SetLength(2);
    EXPECT_EQ(f.GetPosition(), 2u);
    EXPECT_EQ(thrownBy([&] { f.Seek(-3, CFile::current); }).m_cause, CFileException::badSeek);

    BYTE* p = f.Detach();  // the caller's now, from malloc
    EXPECT_EQ(memcmp(p, "ab", 2), 0);
    EXPECT_EQ(f.GetLength(), 0u);
    free(p);
}

TEST(CMemFile, GivenMemory)
{
    // Without growth the block is the whole file and cannot be outgrown.
    BYTE fixed[4] = {'w', 'x', 'y', 'z'};
    {
        CMemFile f(fixed, sizeof fixed);
        EXPECT_EQ(f.GetLength(), 4u);
        f.Write("AB", 2);
        try {
            f.Write("CDE", 3);
            ADD_FAILURE() << "wrote past a fixed block";
        } catch (CMemoryException* e) {
            e->Delete();
        }
        EXPECT_EQ(f.Detach(), fixed);
    }
    EXPECT_EQ(memcmp(fixed, "AByz", 4), 0);  // nothing of the write that did not fit

    // With growth the file starts empty and moves out of the block when it
    // outgrows it; the block is left alone.
    BYTE start[4] = {};
    CMemFile g(start, sizeof start, 8);
    EXPECT_EQ(g.GetLength(), 0u);
    g.Write("0123456789", 10);
    EXPECT_EQ(g.GetLength(), 10u);
    EXPECT_EQ(memcmp(start, "\0\0\0\0", 4), 0);
}

// -- CStdioFile ---------------------------------------------------------------------------

TEST(CStdioFile, TextModeWritesAndReadsWindowsLineEnds)
{
    testsupport::TempDir dir;
    std::string path = dir.file("lines.txt");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        f.WriteString("first\nsecond\n");
        f.WriteString("third");
    }
    EXPECT_EQ(readFile(path), "first\r\nsecond\r\nthird");

    writeFile(path, "dos\r\nunix\n\ncarriage\rreturn\n");
    CStdioFile f(path.c_str(), CFile::modeRead);  // text is the default
    CString line;
    std::vector<std::string> lines;
    while (f.ReadString(line))
        lines.push_back(line.str());
    EXPECT_EQ(lines, (std::vector<std::string>{"dos", "unix", "", "carriage\rreturn"}));
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());

    f.SeekToBegin();
    char buf[8];
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "dos\n");  // the line end is kept, as one "\n"
    EXPECT_STREQ(f.ReadString(buf, 4), "uni");            // at most nMax - 1
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "x\n");
    char raw[4] = {};
    EXPECT_EQ(f.Read(raw, 3), 3u);
    EXPECT_EQ(std::string(raw, 3), "\nca");
}

TEST(CStdioFile, BinaryModePassesBytesUnchanged)
{
    testsupport::TempDir dir;
    std::string path = dir.file("raw.txt");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(readFile(path), "a\nb\r\n");
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeBinary);
    char buf[8];
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "a\n");
    EXPECT_STREQ(f.ReadString(buf, sizeof buf), "b\r\n");
    EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
    f.SeekToBegin();
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "b");  // a CString line never keeps its line end
}

TEST(CStdioFile, ReadingThenWritingTheSameFile)
{
    testsupport::TempDir dir;
    std::string path = dir.file("both.txt");
    writeFile(path, "one\r\n");
    {
        CStdioFile f(path.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
        CString line;
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, "one");
        f.WriteString("two\n");  // continues after what was read
        EXPECT_EQ(f.GetLength(), 10u);
    }
    EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
}

// -- CFileFind -------------------------------------------------------------------------------

class CFileFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mkdir(dir.file("Data").c_str(), 0755);
        writeFile(dir.file("Data/Orders.DBF"), "12345");
        writeFile(dir.file("Data/clients.dbf"), "1");
        writeFile(dir.file("Data/notes.txt"), "");
        writeFile(dir.file("Data/README"), "");
        writeFile(dir.file("Data/.hidden"), "");
        mkdir(dir.file("Data/Archive.dbf").c_str(), 0755);  // a folder that matches too
        chmod(dir.file("Data/clients.dbf").c_str(), 0444);
    }

    // The names the framework's loop visits.
    std::vector<std::string> listing(const std::string& pattern)
    {
        std::vector<std::string> names;
        CFileFind finder;
        BOOL working = finder.FindFile(pattern.c_str());
        while (working) {
            working = finder.FindNextFile();
            names.push_back(finder.GetFileName().str());
        }
        return names;
    }

    testsupport::TempDir dir;
};

TEST_F(CFileFindTest, PatternsMatchWithoutCaseInNameOrder)
{
    std::string data = dir.path() + "\\DATA\\";
    EXPECT_EQ(listing(data + "*.DBF"), (std::vector<std::string>{"Archive.dbf", "clients.dbf", "Orders.DBF"}));
    EXPECT_EQ(listing(data + "orders.dbf"), (std::vector<std::string>{"Orders.DBF"}));
    EXPECT_EQ(listing(data + "readme.*"), (std::vector<std::string>{"README"}));
    EXPECT_EQ(listing(data + "*.*"), (std::vector<std::string>{".", "..", ".hidden", "Archive.dbf", "clients.dbf",
                                                                "notes.txt", "Orders.DBF", "README"}));
    EXPECT_TRUE(listing(data + "*.xls").empty());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(listing(dir.path() + "\\NoFolder\\*.*").empty());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST_F(CFileFindTest, FindNextFileAnswersFalseForTheLastEntryWhichStaysReadable)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((dir.path() + "/data/*.dbf").c_str()));
    EXPECT_TRUE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "Archive.dbf");
    EXPECT_TRUE(finder.IsDirectory());
    EXPECT_TRUE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "clients.dbf");
    EXPECT_TRUE(finder.IsReadOnly());
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ(finder.GetFileName(), "Orders.DBF");
    EXPECT_EQ(finder.GetFileTitle(), "Orders");
    EXPECT_EQ(finder.GetLength(), 5u);
    EXPECT_EQ(finder.GetRoot(), (dir.path() + "/Data").c_str());
    EXPECT_EQ(finder.GetFilePath(), (dir.path() + "/Data/Orders.DBF").c_str());
    EXPECT_EQ(finder.GetFileURL(), ("file://" + dir.path() + "/Data/Orders.DBF").c_str());
    EXPECT_FALSE(finder.IsDirectory() || finder.IsReadOnly() || finder.IsHidden() || finder.IsDots());
    EXPECT_FALSE(finder.IsArchived() || finder.IsNormal() || finder.IsSystem());
    CTime written;
    EXPECT_TRUE(finder.GetLastWriteTime(written));
    EXPECT_LE(std::abs(LONGLONG((CTime::GetCurrentTime() - written).GetTotalSeconds())), 60);
    EXPECT_FALSE(finder.FindNextFile());  // past the end it stays on the last one
    EXPECT_EQ(finder.GetFileName(), "Orders.DBF");

    ASSERT_TRUE(finder.FindFile((dir.path() + "/Data/.*").c_str()));
    finder.FindNextFile();
    EXPECT_TRUE(finder.IsDots());
    finder.FindNextFile();
    finder.FindNextFile();
    EXPECT_EQ(finder.GetFileName(), ".hidden");
    EXPECT_TRUE(finder.IsHidden());
    EXPECT_TRUE(finder.MatchesMask(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY));
    finder.Close();
    EXPECT_TRUE(finder.GetFileName().IsEmpty());
}
