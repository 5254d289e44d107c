// CTextBuffer: a growing byte buffer for statements and dump lines that are
// built value by value. It keeps its memory between uses (Clear keeps the
// capacity), so building millions of lines allocates only while the longest
// line grows.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

class CTextBuffer {
public:
    void Clear() { m_nSize = 0; }
    const char* Data() const { return m_pData.get(); }
    size_t Size() const { return m_nSize; }
    bool Empty() const { return m_nSize == 0; }

    void Append(const char* p, size_t n)
    {
        if (n == 0)
            return;
        std::memcpy(Reserve(n), p, n);
        m_nSize += n;
    }
    void Append(const char* psz) { Append(psz, std::strlen(psz)); }
    void Append(char c)
    {
        *Reserve(1) = c;
        ++m_nSize;
    }

    // Room for n more bytes at the end; Commit says how many were written.
    char* Reserve(size_t n)
    {
        if (m_nSize + n > m_nCapacity)
            Grow(m_nSize + n);
        return m_pData.get() + m_nSize;
    }
    void Commit(size_t n) { m_nSize += n; }

private:
    void Grow(size_t nNeeded)
    {
        size_t nCapacity = m_nCapacity ? m_nCapacity : 256;
        while (nCapacity < nNeeded)
            nCapacity *= 2;
        std::unique_ptr<char[]> pData(new char[nCapacity]);
        if (m_nSize)
            std::memcpy(pData.get(), m_pData.get(), m_nSize);
        m_pData = std::move(pData);
        m_nCapacity = nCapacity;
    }

    std::unique_ptr<char[]> m_pData;
    size_t m_nSize = 0;
    size_t m_nCapacity = 0;
};

