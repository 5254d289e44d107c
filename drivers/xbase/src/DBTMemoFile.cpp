#include "DBTMemoFile.h"

#include "DBFException.h"
#include "TableCodePage.h"
#include "XbaseFormat.h"
#include "drivers/CaughtException.h"

#include <algorithm>
#include <cstring>

using namespace vossel;

IMPLEMENT_DYNAMIC(CDBTMemoFile, CMemoFile)

namespace {

constexpr DWORD kSignature = 0x0008FFFF;  // FF FF 08 00 at the start of a value
constexpr DWORD kValueHeader = 8;
// dBASE IV ends its memo text with two 0x1F bytes after the length the
// block gives; readers that take the length for the text's alone (dbfread)
// stop there. They are written, not counted in the length, and never read.
constexpr BYTE kTextEnd[2] = {0x1F, 0x1F};
constexpr DWORD kTrailer = sizeof kTextEnd;
// The block size dBASE IV itself writes; readers of these files (dbfread
// among them) take 512 for granted whatever the header says.
constexpr WORD kNewBlockSize = 512;
constexpr DWORD kNewFirstFree = 1;

} // namespace

int CDBTMemoFile::GetMemoType() const { return MEMO_DBASE4; }

void CDBTMemoFile::InitializeNewFile()
{
    m_Header.assign(512, 0);
    WriteLE32(&m_Header[0], kNewFirstFree);
    CString strTitle = GetFileTitle();
    int nTitle = FitUtf8Width(strTitle, strTitle.GetLength(), 8);
    memcpy(&m_Header[8], strTitle.GetString(), size_t(nTitle));
    WriteLE16(&m_Header[20], kNewBlockSize);
    m_nBlockSize = kNewBlockSize;
    WriteHeaderBytes(512);
}

void CDBTMemoFile::LoadHeader()
{
    ReadHeaderBytes(RequiredHeaderSize());
    m_nBlockSize = ReadLE16(&m_Header[20]);
    if (m_nBlockSize == 0)
        ThrowDBFError(DBF_ERR_MEMO_BLOCK_SIZE, "The memo file %s gives a block size of 0.", Name());
}

DWORD CDBTMemoFile::ReadValueLength(DWORD nBlock)
{
    CheckBlock(nBlock, kValueHeader);
    BYTE head[kValueHeader];
    ReadExactly(BlockPosition(nBlock), head, kValueHeader, nBlock);
    DWORD nTotal = ReadLE32(head + 4);
    // A length of just the 8 header bytes is an empty memo, as some
    // programs store one.
    if (nTotal < kValueHeader)
        ThrowDBFError(DBF_ERR_READ_MEMO, "Memo block %u of %s gives the invalid length %u.", unsigned(nBlock), Name(),
                      unsigned(nTotal));
    if (BlockPosition(nBlock) + nTotal > FileLength())
        ThrowDBFError(DBF_ERR_READ_MEMO, "The memo at block %u of %s runs past the end of the file.",
                      unsigned(nBlock), Name());
    return nTotal;
}

void CDBTMemoFile::ReadData(DWORD nBlock, DWORD, std::vector<BYTE>& data)
{
    m_nLastBlockType = MEMO_BLOCK_TEXT;
    DWORD nTotal = ReadValueLength(nBlock);
    data.resize(nTotal - kValueHeader);
    ReadExactly(BlockPosition(nBlock) + kValueHeader, data.data(), UINT(data.size()), nBlock);
}

// -- the free chain ---------------------------------------------------------------------

bool CDBTMemoFile::IsChainEnd(DWORD nBlock) const
{
    return nBlock == 0 || nBlock == kSignature || nBlock >= FileBlocks();
}

CDBTMemoFile::FreeRun CDBTMemoFile::ReadRun(DWORD nBlock)
{
    if (BlockPosition(nBlock) < FirstDataByte())
        ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free list of %s points into the header (block %u).", Name(),
                      unsigned(nBlock));
    BYTE head[8];
    if (ReadAt(BlockPosition(nBlock), head, 8) != 8)
        ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free list of %s points past the end of the file (block %u).",
                      Name(), unsigned(nBlock));
    FreeRun run{nBlock, ReadLE32(head), ReadLE32(head + 4)};
    if (run.nLength == 0 || ULONGLONG(nBlock) + run.nLength > FileBlocks())
        ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free run at block %u of %s has the impossible length %u.",
                      unsigned(nBlock), Name(), unsigned(run.nLength));
    return run;
}

void CDBTMemoFile::WriteRun(const FreeRun& run)
{
    BYTE head[8];
    WriteLE32(head, run.nNext);
    WriteLE32(head + 4, run.nLength);
    WriteAt(BlockPosition(run.nBlock), head, 8);
}

DWORD CDBTMemoFile::ReadFirstFree()
{
    BYTE word[4];
    ReadExactly(0, word, 4, 0);
    return ReadLE32(word);
}

void CDBTMemoFile::WritePointer(ULONGLONG nPosition, DWORD nValue)
{
    BYTE word[4];
    WriteLE32(word, nValue);
    WriteAt(nPosition, word, 4);
}

// Walks the chain for a run of at least nBlocks: a longer run gives its last
// blocks, a run of exactly that size is unlinked whole. 0 when none fits.
DWORD CDBTMemoFile::Allocate(DWORD nBlocks)
{
    ULONGLONG nPointer = 0;  // where the pointer to the current run is kept
    DWORD nCurrent = ReadFirstFree();
    const DWORD nLimit = FileBlocks();
    for (DWORD nSteps = 0; !IsChainEnd(nCurrent); ++nSteps) {
        if (nSteps > nLimit)
            ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free list of %s runs in a circle.", Name());
        BYTE head[4];
        if (ReadAt(BlockPosition(nCurrent), head, 4) == 4 && ReadLE32(head) == kSignature)
            break;  // a value, not a run: the chain ended with the file's old end
        FreeRun run = ReadRun(nCurrent);
        if (run.nLength > nBlocks) {
            run.nLength -= nBlocks;
            WriteRun(run);
            return run.nBlock + run.nLength;
        }
        if (run.nLength == nBlocks) {
            WritePointer(nPointer, run.nNext);
            return run.nBlock;
        }
        nPointer = BlockPosition(nCurrent);
        nCurrent = run.nNext;
    }
    return 0;
}

void CDBTMemoFile::FreeData(DWORD nBlock, DWORD)
{
    DWORD nTotal;
    try {
        nTotal = ReadValueLength(nBlock);
    } catch (CDBFException* e) {
        CaughtException caught(e);
        // Not a value: giving it to the free list could hand out blocks
        // that hold someone else's data.
        return;
    }
    const DWORD nFreed = BlocksFor(nTotal);
    ULONGLONG nPointer = 0;
    DWORD nCurrent = ReadFirstFree();
    const DWORD nLimit = FileBlocks();
    for (DWORD nSteps = 0; !IsChainEnd(nCurrent); ++nSteps) {
        if (nSteps > nLimit)
            ThrowDBFError(DBF_ERR_MEMO_FREE_LIST, "The free list of %s runs in a circle.", Name());
        BYTE head[4];
        if (ReadAt(BlockPosition(nCurrent), head, 4) == 4 && ReadLE32(head) == kSignature)
            break;
        FreeRun run = ReadRun(nCurrent);
        if (nBlock >= run.nBlock && nBlock < run.nBlock + run.nLength)
            return;  // already free: two references to one value
        if (run.nBlock + run.nLength == nBlock) {
            run.nLength += nFreed;
            WriteRun(run);
            return;
        }
        if (nBlock + nFreed == run.nBlock) {
            WriteRun({nBlock, run.nNext, nFreed + run.nLength});
            WritePointer(nPointer, nBlock);
            return;
        }
        nPointer = BlockPosition(nCurrent);
        nCurrent = run.nNext;
    }
    WritePointer(nPointer, nBlock);
    WriteRun({nBlock, FileBlocks(), nFreed});
}

// -- writing values -------------------------------------------------------------------------

void CDBTMemoFile::WriteValue(DWORD nBlock, const BYTE* pData, DWORD nLength)
{
    std::vector<BYTE> bytes(kValueHeader + nLength + kTrailer);
    WriteLE32(bytes.data(), kSignature);
    WriteLE32(bytes.data() + 4, nLength + kValueHeader);
    memcpy(bytes.data() + kValueHeader, pData, nLength);
    memcpy(bytes.data() + kValueHeader + nLength, kTextEnd, kTrailer);
    WriteAt(BlockPosition(nBlock), bytes.data(), UINT(bytes.size()));
}

DWORD CDBTMemoFile::Append(const BYTE* pData, DWORD nLength)
{
    DWORD nBlock = std::max<DWORD>(FileBlocks(), BlocksFor(FirstDataByte()));
    bool bHeaderNamedIt = ReadFirstFree() == nBlock;
    WriteValue(nBlock, pData, nLength);
    PadToBlock();
    if (bHeaderNamedIt)
        WritePointer(0, FileBlocks());
    return nBlock;
}

DWORD CDBTMemoFile::StoreData(DWORD nBlock, DWORD, const BYTE* pData, DWORD nLength, int)
{
    const DWORD nNeeded = BlocksFor(ULONGLONG(nLength) + kValueHeader + kTrailer);
    if (nBlock) {
        DWORD nOldTotal = 0;
        try {
            nOldTotal = ReadValueLength(nBlock);
        } catch (CDBFException* e) {
            CaughtException caught(e); // a broken reference: the value goes elsewhere
        }
        if (nOldTotal && BlocksFor(nOldTotal) == nNeeded) {
            WriteValue(nBlock, pData, nLength);
            return nBlock;
        }
        if (nOldTotal)
            FreeData(nBlock, 0);
    }
    if (DWORD nFree = Allocate(nNeeded)) {
        WriteValue(nFree, pData, nLength);
        return nFree;
    }
    return Append(pData, nLength);
}
