#include "drivers/ResultStream.h"

#include "base/Assert.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace drivers {

// -- CRowBlockStore ----------------------------------------------------------------

void CRowBlockStore::Reset(int nColumns)
{
    m_Blocks.clear();
    m_nColumns = nColumns > 0 ? nColumns : 0;
    m_nRows = 0;
    m_nTextBytes = 0;
    m_nLastBlock = 0;
}

// The block the next row goes to: the last one while it has room for the
// row, else a new one sized like the one before it, so that a block's text
// is seldom moved while it fills and never holds much more than it needs.
CRowBlockStore::Block& CRowBlockStore::OpenBlock(size_t nRowBytes)
{
    if (!m_Blocks.empty()) {
        Block& last = m_Blocks.back();
        if (last.nRows < kBlockRows && (last.nRows == 0 || last.Text.size() + nRowBytes <= kBlockTextLimit))
            return last;
        CloseBlock(last);
    }
    const size_t nExpected = m_Blocks.empty() ? 0 : m_Blocks.back().Text.size();
    Block block;
    block.nFirstRow = m_nRows;
    block.Text.Reserve(std::max(nExpected + nExpected / 16, nRowBytes));
    block.Ends.reserve(kBlockRows * size_t(m_nColumns));
    m_Blocks.push_back(std::move(block));
    return m_Blocks.back();
}

void CRowBlockStore::CloseBlock(Block& block)
{
    if (block.Text.capacity() > block.Text.size() + block.Text.size() / 8)
        block.Text.ShrinkToFit();
    if (block.Ends.capacity() > block.Ends.size())
        block.Ends.shrink_to_fit();
}

bool CRowBlockStore::AppendRow(const RawValue* pValues)
{
    size_t nRowBytes = 0;
    for (int i = 0; i < m_nColumns; ++i) {
        if (pValues[i].pData)
            nRowBytes += pValues[i].nLength + 1;
    }
    if (nRowBytes >= kNullBit)
        return false;
    Block& block = OpenBlock(nRowBytes);
    if (block.Text.size() + nRowBytes >= kNullBit)
        return false;

    size_t nOffset = block.Text.size();
    if (nRowBytes && !block.Text.Extend(nRowBytes))
        return false;
    char* pText = block.Text.data();
    for (int i = 0; i < m_nColumns; ++i) {
        const RawValue& value = pValues[i];
        if (!value.pData) {
            block.Ends.push_back(uint32_t(nOffset) | kNullBit);
            continue;
        }
        std::memcpy(pText + nOffset, value.pData, value.nLength);
        nOffset += value.nLength;
        pText[nOffset++] = '\0';
        block.Ends.push_back(uint32_t(nOffset));
        m_nTextBytes += value.nLength;
    }
    ++block.nRows;
    ++m_nRows;
    return true;
}

const CRowBlockStore::Block& CRowBlockStore::FindBlock(size_t nRow) const
{
    OSTREL_ASSERT(nRow < m_nRows);
    // Blocks are full but where a block reached its text limit early.
    size_t nGuess = nRow / kBlockRows;
    if (nGuess < m_Blocks.size() && m_Blocks[nGuess].nFirstRow <= nRow &&
        nRow < m_Blocks[nGuess].nFirstRow + m_Blocks[nGuess].nRows) {
        m_nLastBlock = nGuess;
        return m_Blocks[nGuess];
    }
    auto it = std::upper_bound(m_Blocks.begin(), m_Blocks.end(), nRow,
                               [](size_t n, const Block& block) { return n < block.nFirstRow; });
    m_nLastBlock = size_t(it - m_Blocks.begin()) - 1;
    return m_Blocks[m_nLastBlock];
}

// -- CRowBlockStore::TextArena -------------------------------------------------------

CRowBlockStore::TextArena::TextArena(TextArena&& other) noexcept
    : m_pText(other.m_pText)
    , m_nSize(other.m_nSize)
    , m_nCapacity(other.m_nCapacity)
{
    other.m_pText = nullptr;
    other.m_nSize = other.m_nCapacity = 0;
}

CRowBlockStore::TextArena& CRowBlockStore::TextArena::operator=(TextArena&& other) noexcept
{
    if (this != &other) {
        std::free(m_pText);
        m_pText = other.m_pText;
        m_nSize = other.m_nSize;
        m_nCapacity = other.m_nCapacity;
        other.m_pText = nullptr;
        other.m_nSize = other.m_nCapacity = 0;
    }
    return *this;
}

CRowBlockStore::TextArena::~TextArena()
{
    std::free(m_pText);
}

void CRowBlockStore::TextArena::Reserve(size_t n)
{
    if (n <= m_nCapacity)
        return;
    char* pText = static_cast<char*>(std::realloc(m_pText, n));
    if (!pText)
        return;
    m_pText = pText;
    m_nCapacity = n;
}

char* CRowBlockStore::TextArena::Extend(size_t n)
{
    if (m_nSize + n > m_nCapacity)
        Reserve(std::max(m_nSize + n, std::max(m_nCapacity * 2, size_t(4096))));
    if (m_nSize + n > m_nCapacity)
        return nullptr;
    char* p = m_pText + m_nSize;
    m_nSize += n;
    return p;
}

void CRowBlockStore::TextArena::ShrinkToFit()
{
    if (m_nSize == m_nCapacity || m_nSize == 0)
        return;
    if (char* pText = static_cast<char*>(std::realloc(m_pText, m_nSize))) {
        m_pText = pText;
        m_nCapacity = m_nSize;
    }
}

// -- CResultStream -----------------------------------------------------------------

bool CResultStream::ReadUntil(size_t nRows)
{
    // Whole blocks at a time: the client library reads ahead anyway.
    const size_t nBlock = CRowBlockStore::kBlockRows;
    if (nRows != SIZE_MAX && nRows < SIZE_MAX - nBlock)
        nRows = (nRows + nBlock - 1) / nBlock * nBlock;
    while (m_State == State::Streaming && m_Store.Rows() < nRows)
        m_State = ReadRows(m_Store, nRows - m_Store.Rows());
    return m_State != State::Failed;
}

void CResultStream::Abandon()
{
    if (m_State != State::Streaming)
        return;
    Discard();
    m_State = State::Complete;
}

} // namespace drivers
