// CFPTMemoFile: the FoxPro and Visual FoxPro .FPT memo file, and the .DCT
// file of a Visual FoxPro database container, which has the same layout.
//
// Header (big-endian, 512 bytes): the next free block at offset 0, the block
// size at offset 6. A value starts with its block type (0 picture, 1 text,
// 2 object) and its data length, both 32-bit big-endian. Values that outgrow
// their blocks move to the end of the file; blocks are never given back.
#pragma once

#include "MemoFile.h"

class CFPTMemoFile : public CMemoFile {
    DECLARE_DYNAMIC(CFPTMemoFile)
public:
    int GetMemoType() const override;
    bool PeekData(DWORD nBlock, DWORD nSizeIn, const BYTE*& pData, DWORD& nLength) override;

protected:
    UINT RequiredHeaderSize() const override { return 8; }
    void InitializeNewFile() override;
    void LoadHeader() override;
    ULONGLONG FirstDataByte() const override { return 512; }
    void ReadData(DWORD nBlock, DWORD nSizeIn, std::vector<BYTE>& data) override;
    DWORD StoreData(DWORD nBlock, DWORD nOldSize, const BYTE* pData, DWORD nLength, int nBlockType) override;

private:
    // The data length of the value at nBlock, checked against the file.
    DWORD ReadValueLength(DWORD nBlock, int* pnType);
};
