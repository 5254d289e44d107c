// CDumpFile: the file a dump is written to, shared by every driver's dump.
//
// A dump of a large table is millions of short lines; they are gathered in a
// buffer of the writer's own and handed to the file in large blocks, so a
// dump costs a few thousand writes, with no sync to the disk: the file is
// complete when Close returns. Line ends are written as the engine's dumps
// have always had them: "\n", or "\r\n" as a text-mode file would write them.
//
// Errors: Open answers false with the system's reason; Write, EndLine,
// Flush and Close throw the file's CFileException* when the system refuses
// to write. A dump that does not end with Close (a write failed, a table
// could not be read, the writer went out of scope on an exception) is
// aborted: the file is closed without writing what is left, and a partial
// plain file is removed, so no half dump is left looking like a whole one
// (a dump sent to a device is left alone).
#pragma once

#include "base/File.h"
#include "base/String.h"
#include "drivers/TextBuffer.h"

class CDumpFile {
public:
    enum class LineEnds { Unix, Windows };

    explicit CDumpFile(LineEnds ends = LineEnds::Unix) : m_ends(ends) {}
    ~CDumpFile();
    CDumpFile(const CDumpFile&) = delete;
    CDumpFile& operator=(const CDumpFile&) = delete;

    // Creates or truncates the file; false with the system's reason.
    bool Open(const CString& strPath, CString& strError);

    // Text, its line ends written as the file has them.
    void Write(const char* p, size_t n);
    void Write(const CString& strText) { Write(strText.GetString(), size_t(strText.GetLength())); }
    void Write(const char* psz);

    // For callers that build a line in place (escaped values): text without
    // line ends goes to Line(), and EndLine ends it.
    CTextBuffer& Line() { return m_buffer; }
    void EndLine();
    void FlushIfFull()
    {
        if (m_buffer.Size() >= kBlock)
            Flush();
    }

    void Flush();
    void Close();
    // Closes without writing what is left, removes the partial file and
    // throws nothing.
    void Abort();

private:
    static constexpr size_t kBlock = size_t(1) << 20;

    LineEnds m_ends;
    CFile m_file;
    CString m_strPath;
    CTextBuffer m_buffer;
    bool m_bOpen = false;
};
