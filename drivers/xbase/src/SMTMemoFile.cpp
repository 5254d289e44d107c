#include "SMTMemoFile.h"

#include "DBFException.h"
#include "XbaseFormat.h"

#include <algorithm>
#include <cstring>

using namespace vossel;

IMPLEMENT_DYNAMIC(CSMTMemoFile, CMemoFile)

namespace {

constexpr UINT kSmtHeaderSize = 510;
constexpr DWORD kNewBlockSize = 128;
constexpr DWORD kNewNextFree = 4;  // the first value lands at byte 512
constexpr int kMaxFreeEntries = 81;
constexpr int kFreeCountOffset = 18;
constexpr int kFreeListOffset = 20;
constexpr int kEntrySize = 6;
// A larger block size is no HiPer-SIx file; it would make every value a
// write megabytes away from the last.
constexpr DWORD kMaxBlockSize = 65536;

} // namespace

int CSMTMemoFile::GetMemoType() const { return MEMO_HIPER_SIX; }

void CSMTMemoFile::InitializeNewFile()
{
    m_Header.assign(kSmtHeaderSize, 0);
    WriteLE32(&m_Header[0], kNewNextFree);
    WriteLE32(&m_Header[4], kNewBlockSize);
    memcpy(&m_Header[8], "SIxMemo", 8);  // with its terminating zero
    m_nBlockSize = kNewBlockSize;
    WriteHeaderBytes(kSmtHeaderSize);
}

void CSMTMemoFile::LoadHeader()
{
    ReadHeaderBytes(RequiredHeaderSize());
    DWORD nSize = ReadLE32(&m_Header[4]);
    if (nSize < 1 || nSize > kMaxBlockSize)
        ThrowDBFError(DBF_ERR_MEMO_BLOCK_SIZE, "The memo file %s gives the unusable block size %u.", Name(),
                      unsigned(nSize));
    m_nBlockSize = nSize;
}

void CSMTMemoFile::ReadData(DWORD nBlock, DWORD nSizeIn, std::vector<BYTE>& data)
{
    m_nLastBlockType = MEMO_BLOCK_TEXT;
    if (nSizeIn < 1)
        ThrowDBFError(DBF_ERR_READ_MEMO, "The memo reference %u into %s gives no length.", unsigned(nBlock), Name());
    CheckBlock(nBlock, nSizeIn);
    data.resize(nSizeIn);
    ReadExactly(BlockPosition(nBlock), data.data(), nSizeIn, nBlock);
}

std::vector<CSMTMemoFile::FreeEntry> CSMTMemoFile::ReadFreeList()
{
    ReadHeaderBytes(kSmtHeaderSize);
    int nEntries = ReadLE16(&m_Header[kFreeCountOffset]);
    if (nEntries > kMaxFreeEntries)
        ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free list of %s claims %d entries; the header holds %d.", Name(),
                      nEntries, kMaxFreeEntries);
    std::vector<FreeEntry> list;
    const DWORD nFirstData = BlocksFor(FirstDataByte());
    const DWORD nFileBlocks = FileBlocks();
    for (int i = 0; i < nEntries; ++i) {
        const BYTE* p = &m_Header[kFreeListOffset + i * kEntrySize];
        FreeEntry entry{ReadLE32(p + 2), ReadLE16(p)};
        bool bInFile = entry.nCount > 0 && entry.nBlock >= nFirstData &&
                       ULONGLONG(entry.nBlock) + entry.nCount <= nFileBlocks;
        bool bInOrder = list.empty() || list.back().nBlock + list.back().nCount <= entry.nBlock;
        if (!bInFile || !bInOrder)
            ThrowDBFError(DBF_ERR_MEMO_FREE_LIST,
                          "Entry %d of the free list of %s (%u blocks from block %u) overlaps another or lies "
                          "outside the file.",
                          i + 1, Name(), unsigned(entry.nCount), unsigned(entry.nBlock));
        list.push_back(entry);
    }
    return list;
}

void CSMTMemoFile::WriteFreeList(const std::vector<FreeEntry>& list)
{
    WriteLE16(&m_Header[kFreeCountOffset], WORD(list.size()));
    memset(&m_Header[kFreeListOffset], 0, kMaxFreeEntries * kEntrySize);
    for (size_t i = 0; i < list.size(); ++i) {
        BYTE* p = &m_Header[kFreeListOffset + i * kEntrySize];
        WriteLE16(p, WORD(list[i].nCount));
        WriteLE32(p + 2, list[i].nBlock);
    }
    WriteHeaderBytes(kSmtHeaderSize);
}

void CSMTMemoFile::WriteNextFree(DWORD nBlock)
{
    BYTE word[4];
    WriteLE32(word, nBlock);
    WriteAt(0, word, 4);
}

void CSMTMemoFile::FreeData(DWORD nBlock, DWORD nOldSize)
{
    if (nOldSize < 1 || BlockPosition(nBlock) + nOldSize > FileLength())
        return;  // not a value this file holds: nothing to give back
    const DWORD nFreed = BlocksFor(nOldSize);
    std::vector<FreeEntry> list = ReadFreeList();
    for (FreeEntry& entry : list) {
        if (nBlock < entry.nBlock + entry.nCount && entry.nBlock < nBlock + nFreed)
            return;  // already free: two references to one value
    }
    for (FreeEntry& entry : list) {
        if (entry.nBlock == nBlock + nFreed && entry.nCount + nFreed <= 0xFFFF) {
            entry.nBlock = nBlock;
            entry.nCount += nFreed;
            WriteFreeList(list);
            return;
        }
    }
    if (list.size() >= size_t(kMaxFreeEntries) || nFreed > 0xFFFF)
        return;  // the list is full: the blocks stay unused
    auto it = std::find_if(list.begin(), list.end(), [&](const FreeEntry& e) { return e.nBlock > nBlock; });
    list.insert(it, FreeEntry{nBlock, nFreed});
    WriteFreeList(list);
}

DWORD CSMTMemoFile::StoreData(DWORD nBlock, DWORD nOldSize, const BYTE* pData, DWORD nLength, int)
{
    const DWORD nNeeded = BlocksFor(nLength);
    bool bOldIsSound = nBlock && nOldSize >= 1 && BlockPosition(nBlock) + nOldSize <= FileLength();
    if (bOldIsSound) {
        if (BlocksFor(nOldSize) == nNeeded) {
            WriteAt(BlockPosition(nBlock), pData, nLength);
            return nBlock;
        }
        FreeData(nBlock, nOldSize);
    }
    std::vector<FreeEntry> list = ReadFreeList();
    for (size_t i = 0; i < list.size(); ++i) {
        FreeEntry& entry = list[i];
        if (entry.nCount < nNeeded)
            continue;
        DWORD nAt;
        if (entry.nCount > nNeeded) {
            entry.nCount -= nNeeded;
            nAt = entry.nBlock + entry.nCount;
        } else {
            nAt = entry.nBlock;
            list.erase(list.begin() + ptrdiff_t(i));
        }
        WriteFreeList(list);
        WriteAt(BlockPosition(nAt), pData, nLength);
        return nAt;
    }
    DWORD nAt = std::max<DWORD>(FileBlocks(), BlocksFor(512));
    WriteAt(BlockPosition(nAt), pData, nLength);
    WriteNextFree(FileBlocks());
    return nAt;
}
