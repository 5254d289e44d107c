// CStdioFile: a buffered file of text lines.
//
// In text mode (typeText, and the default when neither typeText nor
// typeBinary is given) the file keeps Windows line ends: every "\n" written
// goes to the file as "\r\n", and "\r\n" reads back as "\n"; a lone "\r" is
// kept. In binary mode (typeBinary) bytes pass unchanged both ways.
//
// ReadString(CString&) reads one line of any length without its line end
// ("\r\n" or "\n", in either mode) and answers FALSE at the end of the file.
// ReadString(LPTSTR, UINT) reads at most nMax - 1 characters of a line and
// keeps its "\n", as fgets does; it answers null at the end of the file.
// Positions (Seek, GetPosition, GetLength) count the bytes in the file.
//
// A stream handed to the constructor is used as it is (without translation)
// and left open.
#pragma once

#include "base/File.h"

#include <cstdio>

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    explicit CStdioFile(FILE* pOpenStream);
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL) override;

    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual BOOL ReadString(CString& rString);
    virtual void WriteString(LPCTSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG dwNewLen) override;
    // Hands the buffered bytes to the system (no sync to the disk).
    void Flush() override;
    void Close() override;
    void Abort() override;

    // A stream cannot be shared or locked by byte ranges.
    CFile* Duplicate() const override;
    void LockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;
    void UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount) override;

    FILE* m_pStream;

protected:
    // The C library asks for a seek between reading and writing a stream.
    enum class LastOp { none, read, write };
    void Prepare(LastOp op);
    int GetChar();           // one character, line ends translated; EOF at the end
    void PutBytes(const char* p, size_t n);
    [[noreturn]] void ThrowStreamError() const;

    BOOL m_bText;
    LastOp m_lastOp = LastOp::none;
};
