// CDBTMemoFile: the dBASE IV .DBT memo file.
//
// Header: the first free block at offset 0, the file's title (8 characters)
// at 8, the block size at 20 (512 in new files). A value starts with the
// signature FF FF 08 00 and its total length, those 8 bytes included; the
// engine ends each value with two 0x1F bytes beyond that length, as dBASE IV
// ends its memo text. Blocks that values give up are kept in a chain of
// free runs: each run starts with the number of the next run and its own
// length in blocks; the chain ends at the block just past the end of the
// file (or at a block holding a value, whose signature reads as the end
// marker 0x0008FFFF).
#pragma once

#include "MemoFile.h"

class CDBTMemoFile : public CMemoFile {
    DECLARE_DYNAMIC(CDBTMemoFile)
public:
    int GetMemoType() const override;

protected:
    void InitializeNewFile() override;
    void LoadHeader() override;
    ULONGLONG FirstDataByte() const override { return 512; }
    void ReadData(DWORD nBlock, DWORD nSizeIn, std::vector<BYTE>& data) override;
    DWORD StoreData(DWORD nBlock, DWORD nOldSize, const BYTE* pData, DWORD nLength, int nBlockType) override;
    void FreeData(DWORD nBlock, DWORD nOldSize) override;

private:
    struct FreeRun {
        DWORD nBlock;
        DWORD nNext;
        DWORD nLength;  // in blocks
    };
    // Whether the chain ends at this block number.
    bool IsChainEnd(DWORD nBlock) const;
    // Reads the run at nBlock; DBF_ERR_MEMO_FREE_LIST when it is not one.
    FreeRun ReadRun(DWORD nBlock);
    void WriteRun(const FreeRun& run);
    // The total length word of the value at nBlock (8 header bytes included).
    DWORD ReadValueLength(DWORD nBlock);
    DWORD Allocate(DWORD nBlocks);
    DWORD Append(const BYTE* pData, DWORD nLength);
    void WriteValue(DWORD nBlock, const BYTE* pData, DWORD nLength);
    DWORD ReadFirstFree();
    void WritePointer(ULONGLONG nPosition, DWORD nValue);
};
