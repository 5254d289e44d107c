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
    block.Text.reserve(std::max(nExpected + nExpected / 16, nRowBytes));
    block.Ends.reserve(kBlockRows * size_t(m_nColumns));
    m_Blocks.push_back(std::move(block));
    return m_Blocks.back();
}

void CRowBlockStore::CloseBlock(Block& block)
{
    if (block.Text.capacity() > block.Text.size() + block.Text.size() / 8)
        block.Text.shrink_to_fit();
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
    block.Text.resize(nOffset + nRowBytes);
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

const CRowBlockStore::Block& CRowBlockStore::BlockOf(size_t nRow) const
{
    const Block& last = m_Blocks[m_nLastBlock < m_Blocks.size() ? m_nLastBlock : 0];
    if (nRow >= last.nFirstRow && nRow < last.nFirstRow + last.nRows)
        return last;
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

RawValue CRowBlockStore::Value(size_t nRow, int nColumn) const
{
    OSTREL_ASSERT(nRow < m_nRows && nColumn >= 0 && nColumn < m_nColumns);
    const Block& block = BlockOf(nRow);
    const size_t nIndex = (nRow - block.nFirstRow) * size_t(m_nColumns) + size_t(nColumn);
    const uint32_t nEnd = block.Ends[nIndex];
    if (nEnd & kNullBit)
        return RawValue();
    const uint32_t nStart = nIndex ? (block.Ends[nIndex - 1] & ~kNullBit) : 0;
    RawValue value;
    value.pData = block.Text.data() + nStart;
    value.nLength = size_t(nEnd - nStart - 1);
    return value;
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
