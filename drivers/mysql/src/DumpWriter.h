// CDumpWriter: the text file a dump is written to.
//
// A dump is a text file with Windows line ends, as a text-mode file writes
// it: each "\n" goes to the file as "\r\n". The writer makes that
// translation itself while it gathers the text in a buffer of its own, and
// hands the file large blocks, so a dump of millions of rows costs a few
// thousand writes. Write errors come out of Flush and Write as the file's
// exceptions (CFileException*).
#pragma once

#include "TextBuffer.h"
#include "base/StdioFile.h"
#include "base/String.h"

namespace tambrel {

class CDumpWriter {
public:
    explicit CDumpWriter(CStdioFile& file) : m_file(file) {}

    // Text whose line ends are translated.
    void Write(const char* p, size_t n)
    {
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
        FlushIfFull();
    }
    void Write(const CString& strText) { Write(strText.GetString(), size_t(strText.GetLength())); }
    void Write(const char* psz) { Write(psz, std::strlen(psz)); }

    // The buffer to append text to that holds no line end (escaped values),
    // ended with EndLine.
    CTextBuffer& Line() { return m_buffer; }
    void EndLine()
    {
        m_buffer.Append("\r\n", 2);
        FlushIfFull();
    }

    void Flush()
    {
        if (!m_buffer.Empty())
            m_file.Write(m_buffer.Data(), UINT(m_buffer.Size()));
        m_buffer.Clear();
    }

private:
    static const size_t kBlock = 256 * 1024;

    void FlushIfFull()
    {
        if (m_buffer.Size() >= kBlock)
            Flush();
    }

    CStdioFile& m_file;
    CTextBuffer m_buffer;
};

} // namespace tambrel
