// The four memo file formats: their empty layouts, where values go, how
// blocks are reused, and what a damaged file does.
#include "XbaseTestSupport.h"

#include "DBFException.h"
#include "DBTMemoFile.h"
#include "FPTMemoFile.h"
#include "MemoFile.h"
#include "SMTMemoFile.h"
#include "XbaseFormat.h"

#include <memory>

using namespace xbasetest;

namespace {

class MemoFileTest : public ::testing::Test {
protected:
    std::unique_ptr<CMemoFile> Create(int nKind, const char* pszName)
    {
        std::unique_ptr<CMemoFile> pMemo(CMemoFile::New(nKind));
        pMemo->Create(m_dir.file(pszName).c_str());
        return pMemo;
    }
    std::unique_ptr<CMemoFile> Open(int nKind, const char* pszName)
    {
        std::unique_ptr<CMemoFile> pMemo(CMemoFile::New(nKind));
        pMemo->Open(m_dir.file(pszName).c_str(), CFile::modeReadWrite | CFile::shareDenyNone);
        return pMemo;
    }
    static DWORD Write(CMemoFile& memo, DWORD& nBlock, DWORD& nSize, const std::string& text)
    {
        return memo.WriteMemo(nBlock, nSize, CString(text.data(), int(text.size())));
    }
    static std::string Read(CMemoFile& memo, DWORD nBlock, DWORD nSize = 0)
    {
        CString text;
        memo.ReadMemo(nBlock, nSize, text);
        return std::string(text.GetString(), size_t(text.GetLength()));
    }
    // The error number a call throws (0 when it throws nothing).
    template <class F> static unsigned ErrorOf(F&& call, std::string* pText = nullptr)
    {
        try {
            call();
        } catch (CException* e) {
            unsigned n = 0;
            std::string text = TakeError(e, &n);
            if (pText)
                *pText = text;
            return n;
        }
        return 0;
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(MemoFileTest, NewFilesHaveTheEmptyLayoutOfTheirFormat)
{
    Create(vossel::MEMO_DBASE3, "a.dbt")->Close();
    Bytes dbase3 = ReadFile(m_dir.file("a.dbt"));
    ASSERT_EQ(dbase3.size(), 512u);
    EXPECT_EQ(std::string(dbase3.begin(), dbase3.begin() + 4), LE32(1));

    Create(vossel::MEMO_DBASE4, "orders.dbt")->Close();
    Bytes dbase4 = ReadFile(m_dir.file("orders.dbt"));
    ASSERT_EQ(dbase4.size(), 512u);
    EXPECT_EQ(std::string(dbase4.begin(), dbase4.begin() + 4), LE32(1));
    EXPECT_EQ(std::string(dbase4.begin() + 8, dbase4.begin() + 14), "orders");
    EXPECT_EQ(std::string(dbase4.begin() + 20, dbase4.begin() + 22), LE16(512));

    Create(vossel::MEMO_FOXPRO, "a.fpt")->Close();
    Bytes fpt = ReadFile(m_dir.file("a.fpt"));
    ASSERT_EQ(fpt.size(), 512u);
    EXPECT_EQ(std::string(fpt.begin(), fpt.begin() + 4), BE32(8));
    EXPECT_EQ(fpt[6], 0);
    EXPECT_EQ(fpt[7], 64);

    Create(vossel::MEMO_HIPER_SIX, "a.smt")->Close();
    Bytes smt = ReadFile(m_dir.file("a.smt"));
    ASSERT_EQ(smt.size(), 510u);
    EXPECT_EQ(std::string(smt.begin(), smt.begin() + 8), LE32(4) + LE32(128));
    EXPECT_EQ(std::string(smt.begin() + 8, smt.begin() + 16), std::string("SIxMemo\0", 8));

    auto pReopened = Open(vossel::MEMO_FOXPRO, "a.fpt");
    EXPECT_EQ(pReopened->GetBlockSize(), 64u);
}

TEST_F(MemoFileTest, Dbase3ValuesAreNeverMovedIntoTheirNeighbours)
{
    auto pMemo = Create(vossel::MEMO_DBASE3, "a.dbt");
    DWORD nBlock = 0, nSize = 0;
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(511, 'a')), 1u);  // text and 0x1A fill one block
    DWORD nNext = 0, nNextSize = 0;
    EXPECT_EQ(Write(*pMemo, nNext, nNextSize, "next"), 2u);
    // 512 characters and the terminator need two blocks: the value moves to
    // the end rather than into block 2.
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(512, 'b')), 3u);
    EXPECT_EQ(Read(*pMemo, 2), "next");
    EXPECT_EQ(Read(*pMemo, 3), std::string(512, 'b'));
    // A shorter text stays where it is.
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, "short"), 3u);
    EXPECT_EQ(Read(*pMemo, 3), "short");

    std::string text;
    EXPECT_EQ(ErrorOf([&] { Write(*pMemo, nBlock, nSize, std::string("a\x1A" "b")); }, &text), 3025u) << text;
    EXPECT_EQ(Read(*pMemo, 3), "short");
}

TEST_F(MemoFileTest, FoxProValuesTakeWholeBlocksAfterTheHeader)
{
    auto pMemo = Create(vossel::MEMO_FOXPRO, "a.fpt");
    DWORD nBlock = 0, nSize = 0;
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(57, 'x')), 8u);  // byte 512
    Bytes bytes = ReadFile(m_dir.file("a.fpt"));
    EXPECT_EQ(std::string(bytes.begin() + 512, bytes.begin() + 520), BE32(1) + BE32(57));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), BE32(10));  // 57 + 8 bytes take two blocks
    DWORD nOther = 0, nOtherSize = 0;
    EXPECT_EQ(Write(*pMemo, nOther, nOtherSize, "y"), 10u);
    // Up to 2 × 64 − 8 bytes the value stays in its blocks.
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(120, 'z')), 8u);
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(121, 'z')), 11u);
    EXPECT_EQ(Read(*pMemo, 10), "y");
    EXPECT_EQ(Read(*pMemo, 11), std::string(121, 'z'));
}

TEST_F(MemoFileTest, Dbase4FreedBlocksJoinTheChainAndAreReused)
{
    auto pMemo = Create(vossel::MEMO_DBASE4, "a.dbt");
    // Five values of one block each (512-byte blocks), at blocks 1 to 5.
    DWORD blocks[5], sizes[5] = {};
    for (int i = 0; i < 5; ++i) {
        blocks[i] = 0;
        EXPECT_EQ(Write(*pMemo, blocks[i], sizes[i], std::string(100, char('a' + i))), DWORD(1 + i));
    }
    // Free blocks 1 and 3, then 2 between them: it joins the run before it.
    Write(*pMemo, blocks[0], sizes[0], "");
    Write(*pMemo, blocks[2], sizes[2], "");
    EXPECT_EQ(blocks[0], 0u);
    Write(*pMemo, blocks[1], sizes[1], "");
    Bytes bytes = ReadFile(m_dir.file("a.dbt"));
    auto word = [&](size_t at) { return vossel::ReadLE32(bytes.data() + at); };
    ASSERT_EQ(word(0), 1u);            // the chain starts at block 1 ...
    EXPECT_EQ(word(512 + 4), 2u);      // ... a run of two blocks (1 and 2)
    EXPECT_EQ(word(512), 3u);          // then the run at block 3
    EXPECT_EQ(word(3 * 512 + 4), 1u);
    // A value of two blocks takes the first run whole; one of a block the
    // other run; the next goes to the end.
    DWORD nNew = 0, nNewSize = 0;
    EXPECT_EQ(Write(*pMemo, nNew, nNewSize, std::string(600, 'n')), 1u);
    DWORD nSmall = 0, nSmallSize = 0;
    EXPECT_EQ(Write(*pMemo, nSmall, nSmallSize, "s"), 3u);
    DWORD nAppended = 0, nAppendedSize = 0;
    EXPECT_EQ(Write(*pMemo, nAppended, nAppendedSize, "end"), 6u);
    EXPECT_EQ(Read(*pMemo, 1), std::string(600, 'n'));
    EXPECT_EQ(Read(*pMemo, 4), std::string(100, 'd'));
    EXPECT_EQ(Read(*pMemo, 5), std::string(100, 'e'));
}

TEST_F(MemoFileTest, HiPerSixGrowingValueFreesItsBlock)
{
    auto pMemo = Create(vossel::MEMO_HIPER_SIX, "a.smt");
    DWORD nBlock = 0, nSize = 0;
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(128, 'a')), 4u);
    EXPECT_EQ(nSize, 128u);
    EXPECT_EQ(Write(*pMemo, nBlock, nSize, std::string(129, 'b')), 5u);
    Bytes bytes = ReadFile(m_dir.file("a.smt"));
    EXPECT_EQ(vossel::ReadLE16(bytes.data() + 18), 1u);                // one free entry ...
    EXPECT_EQ(std::string(bytes.begin() + 20, bytes.begin() + 26), LE16(1) + LE32(4));  // ... block 4
    EXPECT_EQ(Read(*pMemo, 5, 129), std::string(129, 'b'));
    // A value of one block takes the freed one.
    DWORD nOther = 0, nOtherSize = 0;
    EXPECT_EQ(Write(*pMemo, nOther, nOtherSize, "c"), 4u);
    EXPECT_EQ(Read(*pMemo, 4, 1), "c");
}

TEST_F(MemoFileTest, EmptyTextStoresNothingInEveryFormat)
{
    for (int nKind : {vossel::MEMO_DBASE3, vossel::MEMO_DBASE4, vossel::MEMO_FOXPRO, vossel::MEMO_HIPER_SIX}) {
        SCOPED_TRACE(nKind);
        auto pMemo = Create(nKind, "e.memo");
        ULONGLONG nLength = pMemo->GetLength();
        DWORD nBlock = 0, nSize = 0;
        EXPECT_EQ(Write(*pMemo, nBlock, nSize, ""), 0u);
        EXPECT_EQ(nBlock, 0u);
        EXPECT_EQ(pMemo->GetLength(), nLength);
        pMemo->Close();
        remove(m_dir.file("e.memo").c_str());
    }
}

TEST_F(MemoFileTest, ReferencesOutsideTheFileAreRefused)
{
    std::vector<uint32_t> blocks;
    WriteFile(m_dir.file("a.fpt"), FoxProMemo({"hello"}, &blocks));
    auto pMemo = Open(vossel::MEMO_FOXPRO, "a.fpt");
    ASSERT_EQ(Read(*pMemo, blocks[0]), "hello");
    std::string text;
    EXPECT_EQ(ErrorOf([&] { Read(*pMemo, 200); }, &text), 3014u);
    EXPECT_NE(text.find("a.fpt"), std::string::npos) << text;
    EXPECT_EQ(ErrorOf([&] { Read(*pMemo, 1); }), 3014u);  // inside the header

    // A length running past the end, or with its top bit set.
    Bytes bytes = ReadFile(m_dir.file("a.fpt"));
    std::string huge = BE32(0x7FFFFFF0);
    memcpy(bytes.data() + blocks[0] * 64 + 4, huge.data(), 4);
    WriteFile(m_dir.file("b.fpt"), bytes);
    auto pBad = Open(vossel::MEMO_FOXPRO, "b.fpt");
    EXPECT_EQ(ErrorOf([&] { Read(*pBad, blocks[0]); }), 3014u);
    // Writing over the broken value puts the new one at the end instead.
    DWORD nBlock = blocks[0], nSize = 0;
    EXPECT_GT(Write(*pBad, nBlock, nSize, "fresh"), blocks[0]);
    EXPECT_EQ(Read(*pBad, nBlock), "fresh");
}

TEST_F(MemoFileTest, DamagedFreeListsAreRefusedBeforeAnyWrite)
{
    // A dBASE IV chain whose run points back at itself.
    {
        auto pMemo = Create(vossel::MEMO_DBASE4, "loop.dbt");
        DWORD blocks[3] = {}, sizes[3] = {};
        for (int i = 0; i < 3; ++i)
            Write(*pMemo, blocks[i], sizes[i], std::string(10, 'a'));
        pMemo->Close();
        Bytes bytes = ReadFile(m_dir.file("loop.dbt"));
        std::string header = LE32(3);
        memcpy(bytes.data(), header.data(), 4);
        std::string run = LE32(3) + LE32(1);  // block 3: next 3, one block
        memcpy(bytes.data() + 3 * 512, run.data(), run.size());
        WriteFile(m_dir.file("loop.dbt"), bytes);
        auto pLoop = Open(vossel::MEMO_DBASE4, "loop.dbt");
        DWORD nBlock = 0, nSize = 0;
        std::string text;
        EXPECT_EQ(ErrorOf([&] { Write(*pLoop, nBlock, nSize, std::string(1200, 'b')); }, &text), 3027u) << text;
        pLoop->Close();
        EXPECT_EQ(ReadFile(m_dir.file("loop.dbt")), bytes);
    }
    // A HiPer-SIx list claiming more entries than the header holds, and one
    // whose entries overlap.
    for (int nCase = 0; nCase < 2; ++nCase) {
        Bytes bytes(510, 0);
        std::string head = LE32(4) + LE32(128) + std::string("SIxMemo\0", 8);
        memcpy(bytes.data(), head.data(), head.size());
        bytes.resize(512 + 4 * 128, 'v');
        if (nCase == 0) {
            bytes[18] = 82;
        } else {
            std::string entries = LE16(2) + LE32(4) + LE16(2) + LE32(5);
            bytes[18] = 2;
            memcpy(bytes.data() + 20, entries.data(), entries.size());
        }
        WriteFile(m_dir.file("list.smt"), bytes);
        auto pMemo = Open(vossel::MEMO_HIPER_SIX, "list.smt");
        DWORD nBlock = 0, nSize = 0;
        EXPECT_EQ(ErrorOf([&] { Write(*pMemo, nBlock, nSize, "x"); }), 3027u) << nCase;
        pMemo->Close();
        EXPECT_EQ(ReadFile(m_dir.file("list.smt")), bytes);
    }
}

TEST_F(MemoFileTest, UnusableHeadersAreRefusedOnOpen)
{
    WriteFile(m_dir.file("short.fpt"), std::string(5, '\0'));
    EXPECT_EQ(ErrorOf([&] { Open(vossel::MEMO_FOXPRO, "short.fpt"); }), 3012u);
    WriteFile(m_dir.file("zero.fpt"), std::string(512, '\0'));
    EXPECT_EQ(ErrorOf([&] { Open(vossel::MEMO_FOXPRO, "zero.fpt"); }), 3013u);
    WriteFile(m_dir.file("zero.dbt"), std::string(512, '\0'));
    EXPECT_EQ(ErrorOf([&] { Open(vossel::MEMO_DBASE4, "zero.dbt"); }), 3013u);
    EXPECT_EQ(ErrorOf([&] { Open(vossel::MEMO_DBASE3, "zero.dbt"); }), 0u);  // 0 means 512 there
    EXPECT_EQ(ErrorOf([&] { Open(vossel::MEMO_HIPER_SIX, "missing.smt"); }), 3011u);
}
