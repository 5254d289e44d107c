// The block store of results read in blocks, and the reading rules of a
// stream, over a stream that makes its rows up.
#include "drivers/ResultStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using drivers::CResultStream;
using drivers::CRowBlockStore;
using drivers::RawValue;

namespace {

// Row n: its number as text, NULL on every third row, and bytes with a NUL
// inside that grow with the row.
std::string NumberText(size_t n) { return std::to_string(n); }
std::string Bytes(size_t n) { return std::string("\0\xff", 2) + std::string(n % 7, char('a' + n % 26)); }

void AppendMadeRow(CRowBlockStore& store, size_t n)
{
    const std::string text = NumberText(n), bytes = Bytes(n);
    RawValue values[3];
    values[0] = {text.data(), text.size()};
    if (n % 3 != 0)
        values[1] = {bytes.data(), bytes.size()};
    values[2] = {"", 0};  // empty, not NULL
    ASSERT_TRUE(store.AppendRow(values));
}

void ExpectMadeRow(const CRowBlockStore& store, size_t n)
{
    const RawValue number = store.Value(n, 0);
    ASSERT_NE(nullptr, number.pData) << n;
    EXPECT_EQ(NumberText(n), std::string(number.pData, number.nLength)) << n;
    EXPECT_EQ('\0', number.pData[number.nLength]) << "a value is also a C string";
    const RawValue bytes = store.Value(n, 1);
    if (n % 3 == 0) {
        EXPECT_EQ(nullptr, bytes.pData) << n;
    } else {
        ASSERT_NE(nullptr, bytes.pData) << n;
        EXPECT_EQ(Bytes(n), std::string(bytes.pData, bytes.nLength)) << n;
    }
    const RawValue empty = store.Value(n, 2);
    ASSERT_NE(nullptr, empty.pData) << n;
    EXPECT_EQ(0u, empty.nLength);
}

TEST(RowBlockStore, NullsEmptiesAndBytesKeepAcrossBlocksAndReadBackInAnyOrder)
{
    CRowBlockStore store(3);
    const size_t nRows = 3 * CRowBlockStore::kBlockRows + 17;
    for (size_t n = 0; n < nRows; ++n)
        AppendMadeRow(store, n);
    ASSERT_EQ(nRows, store.Rows());

    // The rows on either side of each block boundary, then back to the start.
    const size_t kBlock = CRowBlockStore::kBlockRows;
    for (size_t n : {kBlock - 1, kBlock, 2 * kBlock - 1, 2 * kBlock, 3 * kBlock, nRows - 1, size_t(0), size_t(1),
                     kBlock + 1, size_t(5)})
        ExpectMadeRow(store, n);
    for (size_t n = nRows; n-- > 0;)
        ExpectMadeRow(store, n);

    size_t nBytes = 0;
    for (size_t n = 0; n < nRows; ++n)
        nBytes += NumberText(n).size() + (n % 3 ? Bytes(n).size() : 0);
    EXPECT_EQ(nBytes, store.TextBytes());

    store.Reset(1);
    EXPECT_EQ(0u, store.Rows());
    EXPECT_EQ(1, store.Columns());
}

// A stream of nRows made rows that fails after nFailAt rows when asked to.
class MadeStream : public CResultStream {
public:
    MadeStream(size_t nRows, size_t nFailAt = SIZE_MAX) : m_nRows(nRows), m_nFailAt(nFailAt)
    {
        MutableStore().Reset(3);
    }
    std::vector<size_t> Asked;  // what each read was asked for
    bool bDiscarded = false;

protected:
    State ReadRows(CRowBlockStore& store, size_t nRows) override
    {
        Asked.push_back(nRows);
        for (size_t i = 0; i < nRows; ++i) {
            if (store.Rows() == m_nFailAt)
                return State::Failed;
            if (store.Rows() == m_nRows)
                return State::Complete;
            AppendMadeRow(store, store.Rows());
        }
        return State::Streaming;
    }
    void Discard() override { bDiscarded = true; }

private:
    size_t m_nRows, m_nFailAt;
};

TEST(ResultStream, ReadsWholeBlocksWhenAskedAndStopsAtTheEnd)
{
    const size_t kBlock = CRowBlockStore::kBlockRows;
    MadeStream stream(2 * kBlock + 10);
    ASSERT_TRUE(stream.ReadUntil(1));
    EXPECT_EQ(kBlock, stream.RowsRead()) << "the first block, not the whole result";
    EXPECT_FALSE(stream.Complete());
    ASSERT_TRUE(stream.ReadUntil(kBlock));
    EXPECT_EQ(1u, stream.Asked.size()) << "rows held are not read again";
    ASSERT_TRUE(stream.ReadAll());
    EXPECT_TRUE(stream.Complete());
    EXPECT_FALSE(stream.Failed());
    EXPECT_EQ(2 * kBlock + 10, stream.RowsRead());
    ExpectMadeRow(stream.Store(), 3);
    stream.Abandon();
    EXPECT_FALSE(stream.bDiscarded) << "a complete stream has nothing to drop";
}

TEST(ResultStream, AnErrorOnTheWayKeepsTheRowsBeforeIt)
{
    MadeStream stream(5000, 1500);
    EXPECT_TRUE(stream.ReadUntil(10));
    EXPECT_FALSE(stream.ReadAll());
    EXPECT_TRUE(stream.Failed());
    EXPECT_TRUE(stream.Complete());
    EXPECT_EQ(1500u, stream.RowsRead());
    ExpectMadeRow(stream.Store(), 1499);
    EXPECT_FALSE(stream.ReadAll()) << "the stream stays failed";
}

TEST(ResultStream, AnAbandonedStreamDropsTheRestAndKeepsItsRows)
{
    MadeStream stream(5000);
    ASSERT_TRUE(stream.ReadUntil(1));
    stream.Abandon();
    EXPECT_TRUE(stream.bDiscarded);
    EXPECT_TRUE(stream.Complete());
    EXPECT_EQ(CRowBlockStore::kBlockRows, stream.RowsRead());
    EXPECT_TRUE(stream.ReadAll());
    EXPECT_EQ(CRowBlockStore::kBlockRows, stream.RowsRead());
}

} // namespace
