// The dump's output file, written through a buffer of its own.
//
// A dump of a large table is millions of short INSERT lines; they are
// gathered in memory and handed to the file a megabyte at a time, with no
// sync to the disk: the file is complete when Close returns.
#pragma once

#include "base/File.h"
#include "base/String.h"

#include <string>

namespace brennet {

class CDumpWriter {
public:
    CDumpWriter();
    ~CDumpWriter();
    CDumpWriter(const CDumpWriter&) = delete;
    CDumpWriter& operator=(const CDumpWriter&) = delete;

    // Creates or truncates the file; false with the system's reason.
    bool Open(const CString& strPath, CString& strError);

    // These throw the file's CFileException* when the system refuses to write.
    void Write(const char* pch, size_t n);
    void Write(const CString& strText) { Write(strText.GetString(), size_t(strText.GetLength())); }
    // For callers that build a line in place: append to the buffer, then
    // let the writer pass it on when it has grown.
    std::string& Buffer() { return m_buffer; }
    void FlushIfFull()
    {
        if (m_buffer.size() >= kCapacity)
            Flush();
    }
    void Flush();
    void Close();
    // Closes without writing what is left and without throwing.
    void Abort();

private:
    static constexpr size_t kCapacity = size_t(1) << 20;

    CFile m_file;
    std::string m_buffer;
    bool m_bOpen = false;
};

} // namespace brennet
