// Results read in blocks: what both server drivers keep of a result, and how
// they read it from the client library a block at a time.
//
// CRowBlockStore holds the rows read so far, compactly: each block of rows
// has one text arena (every value's bytes followed by a NUL, so a value is
// also a C string) and one end offset per value; a NULL stores no bytes, its
// offset carries kNullBit. A value costs its bytes plus five, and rows of
// earlier blocks stay reachable by number for as long as the store lives.
//
// CResultStream is a result on its way from the server: the driver reads the
// first block when the statement runs and hands the result out; the rest is
// read when a caller asks for a row not read yet, for the row count, or for
// the whole result. While a stream is open its connection can run nothing
// else, so the driver settles it (reads it to the end) before any other
// statement; a stream that nobody wants any more is abandoned (the driver
// drops the rest as cheaply as its library allows).
//
// An error on the way (a lost server, a failing expression at some row) ends
// the stream: the rows read before it stay, Failed() turns true, and the
// driver reports the error through its error helper when it happens.
//
// Rules: values handed out (RawValue) point into the store and stay valid
// until the store is reset or destroyed; a store never grows a block it has
// closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drivers {

// One value of a row: its bytes, or a null pointer for NULL.
struct RawValue {
    const char* pData = nullptr;
    size_t nLength = 0;
};

class CRowBlockStore {
public:
    // Rows per block: the first block is what a result shows first.
    static constexpr size_t kBlockRows = 1024;

    explicit CRowBlockStore(int nColumns = 0) { Reset(nColumns); }
    CRowBlockStore(const CRowBlockStore&) = delete;
    CRowBlockStore& operator=(const CRowBlockStore&) = delete;

    // Forgets every row; rows from now on have this many values.
    void Reset(int nColumns);

    int Columns() const { return m_nColumns; }
    size_t Rows() const { return m_nRows; }
    // The bytes of the values held, without terminators.
    size_t TextBytes() const { return m_nTextBytes; }

    // Appends a row of Columns() values; false when a value is too large
    // for a block (over 2 GB), the store left as it was.
    bool AppendRow(const RawValue* pValues);
    // One held row, for reading its values one after the other without
    // finding its block again for each.
    struct RowRef {
        const char* pText = nullptr;
        const uint32_t* pEnds = nullptr;
        uint32_t nStart = 0;  // where the row's first value begins
        RawValue operator[](int nColumn) const
        {
            const uint32_t nEnd = pEnds[nColumn];
            if (nEnd & kNullBit)
                return RawValue();
            const uint32_t nFrom = nColumn ? (pEnds[nColumn - 1] & ~kNullBit) : nStart;
            return RawValue{pText + nFrom, size_t(nEnd - nFrom - 1)};
        }
    };
    RowRef Row(size_t nRow) const
    {
        const Block& block = BlockOf(nRow);
        const size_t nIndex = (nRow - block.nFirstRow) * size_t(m_nColumns);
        RowRef row;
        row.pText = block.Text.data();
        row.pEnds = block.Ends.data() + nIndex;
        row.nStart = nIndex ? (block.Ends[nIndex - 1] & ~kNullBit) : 0;
        return row;
    }

    // The value of a held row (nRow < Rows(), nColumn < Columns()).
    RawValue Value(size_t nRow, int nColumn) const
    {
        const Block& block = BlockOf(nRow);
        const size_t nIndex = (nRow - block.nFirstRow) * size_t(m_nColumns) + size_t(nColumn);
        const uint32_t nEnd = block.Ends[nIndex];
        if (nEnd & kNullBit)
            return RawValue();
        const uint32_t nStart = nIndex ? (block.Ends[nIndex - 1] & ~kNullBit) : 0;
        return RawValue{block.Text.data() + nStart, size_t(nEnd - nStart - 1)};
    }

private:
    static constexpr uint32_t kNullBit = 0x80000000u;
    static constexpr size_t kBlockTextLimit = size_t(1) << 30;

    // A block's text: grown without clearing what will be written over.
    class TextArena {
    public:
        TextArena() = default;
        TextArena(TextArena&& other) noexcept;
        TextArena& operator=(TextArena&& other) noexcept;
        ~TextArena();
        char* data() const { return m_pText; }
        size_t size() const { return m_nSize; }
        size_t capacity() const { return m_nCapacity; }
        // Makes room for n more bytes and answers where they go; false when
        // memory runs out.
        char* Extend(size_t n);
        void Reserve(size_t n);
        void ShrinkToFit();

    private:
        char* m_pText = nullptr;
        size_t m_nSize = 0;
        size_t m_nCapacity = 0;
    };
    struct Block {
        size_t nFirstRow = 0;
        size_t nRows = 0;
        TextArena Text;
        std::vector<uint32_t> Ends;  // per value: the offset after its terminator, kNullBit for NULL
    };
    Block& OpenBlock(size_t nRowBytes);
    void CloseBlock(Block& block);
    const Block& BlockOf(size_t nRow) const
    {
        const Block& last = m_Blocks[m_nLastBlock];
        if (nRow - last.nFirstRow < last.nRows)
            return last;
        return FindBlock(nRow);
    }
    const Block& FindBlock(size_t nRow) const;

    std::vector<Block> m_Blocks;
    int m_nColumns = 0;
    size_t m_nRows = 0;
    size_t m_nTextBytes = 0;
    mutable size_t m_nLastBlock = 0;
};

class CResultStream {
public:
    CResultStream() = default;
    CResultStream(const CResultStream&) = delete;
    CResultStream& operator=(const CResultStream&) = delete;
    virtual ~CResultStream() = default;

    const CRowBlockStore& Store() const { return m_Store; }
    size_t RowsRead() const { return m_Store.Rows(); }
    // Whether the result is read to its end (or to an error).
    bool Complete() const { return m_State != State::Streaming; }
    bool Failed() const { return m_State == State::Failed; }

    // Reads until at least nRows rows are held or the result ends; false
    // when an error ended it on the way (the rows before it are kept).
    bool ReadUntil(size_t nRows);
    bool ReadAll() { return ReadUntil(SIZE_MAX); }
    // Drops what is not read yet; the rows held stay.
    void Abandon();

    // Where the driver's next sequential fetch reads.
    size_t m_nPosition = 0;

protected:
    enum class State { Streaming, Complete, Failed };
    // The driver's reading: appends up to nRows rows to the store and
    // answers Streaming while more may follow, Complete at the end, or Failed
    // after it reported an error.
    virtual State ReadRows(CRowBlockStore& store, size_t nRows) = 0;
    // The driver's way to drop the rest of the result on the server.
    virtual void Discard() = 0;

    // For a driver whose result arrives whole: marks it read.
    void MarkComplete() { m_State = State::Complete; }
    CRowBlockStore& MutableStore() { return m_Store; }

private:
    CRowBlockStore m_Store;
    State m_State = State::Streaming;
};

} // namespace drivers
