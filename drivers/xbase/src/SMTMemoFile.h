// CSMTMemoFile: the HiPer-SIx .SMT memo file.
//
// Header (510 bytes, little-endian): the next free block at 0, the block
// size at 4, the signature "SIxMemo" at 8, the number of free-list entries at
// 18 and up to 81 entries of six bytes from 20: a 16-bit block count and a
// 32-bit first block, in ascending order of first block. A value is its raw
// data at the start of its first block; its length lives in the table's
// memo field, beside the block number.
#pragma once

#include "MemoFile.h"

class CSMTMemoFile : public CMemoFile {
    DECLARE_DYNAMIC(CSMTMemoFile)
public:
    int GetMemoType() const override;

protected:
    UINT RequiredHeaderSize() const override { return 510; }
    void InitializeNewFile() override;
    void LoadHeader() override;
    ULONGLONG FirstDataByte() const override { return 510; }
    void ReadData(DWORD nBlock, DWORD nSizeIn, std::vector<BYTE>& data) override;
    DWORD StoreData(DWORD nBlock, DWORD nOldSize, const BYTE* pData, DWORD nLength, int nBlockType) override;
    void FreeData(DWORD nBlock, DWORD nOldSize) override;

private:
    struct FreeEntry {
        DWORD nBlock;
        DWORD nCount;
    };
    // The free list as the file holds it now, checked: DBF_ERR_MEMO_FREE_LIST
    // when it is longer than the header allows, out of order, or leaves the
    // file.
    std::vector<FreeEntry> ReadFreeList();
    void WriteFreeList(const std::vector<FreeEntry>& list);
    void WriteNextFree(DWORD nBlock);
};
