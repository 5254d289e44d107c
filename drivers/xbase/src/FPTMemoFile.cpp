#include "FPTMemoFile.h"

#include "DBFException.h"
#include "XbaseFormat.h"
#include "drivers/CaughtException.h"

#include <algorithm>
#include <cstring>

using namespace vossel;

IMPLEMENT_DYNAMIC(CFPTMemoFile, CMemoFile)

namespace {

constexpr DWORD kValueHeader = 8;
constexpr WORD kNewBlockSize = 64;
constexpr DWORD kNewNextFree = 8;
// See CMemoFile: a next-free pointer far past the end is not believed.
constexpr DWORD kNextFreeSlack = 64;

} // namespace

int CFPTMemoFile::GetMemoType() const { return MEMO_FOXPRO; }

void CFPTMemoFile::InitializeNewFile()
{
    m_Header.assign(512, 0);
    WriteBE32(&m_Header[0], kNewNextFree);
    WriteBE16(&m_Header[6], kNewBlockSize);
    m_nBlockSize = kNewBlockSize;
    WriteHeaderBytes(512);
}

void CFPTMemoFile::LoadHeader()
{
    ReadHeaderBytes(RequiredHeaderSize());
    m_nBlockSize = ReadBE16(&m_Header[6]);
    if (m_nBlockSize == 0)
        ThrowDBFError(DBF_ERR_MEMO_BLOCK_SIZE, "The memo file %s gives a block size of 0.", Name());
}

DWORD CFPTMemoFile::ReadValueLength(DWORD nBlock, int* pnType)
{
    CheckBlock(nBlock, kValueHeader);
    BYTE head[kValueHeader];
    ReadExactly(BlockPosition(nBlock), head, kValueHeader, nBlock);
    DWORD nLength = ReadBE32(head + 4);
    // Some programs store an empty memo as a block of length 0 rather than
    // as no block at all: it reads as the empty text it is.
    if (nLength & 0x80000000u)
        ThrowDBFError(DBF_ERR_READ_MEMO, "Memo block %u of %s gives the invalid length %u.", unsigned(nBlock), Name(),
                      unsigned(nLength));
    if (BlockPosition(nBlock) + kValueHeader + nLength > FileLength())
        ThrowDBFError(DBF_ERR_READ_MEMO, "The memo at block %u of %s runs past the end of the file.",
                      unsigned(nBlock), Name());
    if (pnType)
        *pnType = int(ReadBE32(head));
    return nLength;
}

bool CFPTMemoFile::PeekData(DWORD nBlock, DWORD, const BYTE*& pData, DWORD& nLength)
{
    const ULONGLONG nPosition = BlockPosition(nBlock);
    const BYTE* pHead = m_Window.Peek(nPosition, kValueHeader);
    if (!m_bOpen || !pHead || nBlock == 0 || nPosition < FirstDataByte())
        return false;
    nLength = ReadBE32(pHead + 4);
    pData = (nLength & 0x80000000u) ? nullptr : m_Window.Peek(nPosition + kValueHeader, nLength);
    if (!pData)
        return false;  // read the long way, which also says what is wrong
    m_nLastBlockType = int(ReadBE32(pHead));
    return true;
}

void CFPTMemoFile::ReadData(DWORD nBlock, DWORD, std::vector<BYTE>& data)
{
    int nType = MEMO_BLOCK_TEXT;
    DWORD nLength = ReadValueLength(nBlock, &nType);
    m_nLastBlockType = nType;
    data.resize(nLength);
    ReadExactly(BlockPosition(nBlock) + kValueHeader, data.data(), nLength, nBlock);
}

DWORD CFPTMemoFile::StoreData(DWORD nBlock, DWORD, const BYTE* pData, DWORD nLength, int nBlockType)
{
    std::vector<BYTE> bytes(kValueHeader + nLength);
    WriteBE32(bytes.data(), DWORD(nBlockType));
    WriteBE32(bytes.data() + 4, nLength);
    memcpy(bytes.data() + kValueHeader, pData, nLength);
    if (nBlock) {
        DWORD nOldLength = 0;
        bool bOldReadable = true;
        try {
            nOldLength = ReadValueLength(nBlock, nullptr);
        } catch (CDBFException* e) {
            CaughtException caught(e);  // a broken reference: the value goes to the end
            bOldReadable = false;
        }
        ULONGLONG nRoom = ULONGLONG(BlocksFor(ULONGLONG(nOldLength) + kValueHeader)) * m_nBlockSize - kValueHeader;
        if (bOldReadable && nLength <= nRoom) {
            if (nBlockType == MEMO_BLOCK_TEXT)  // a text keeps the block's type word
                WriteAt(BlockPosition(nBlock) + 4, bytes.data() + 4, UINT(bytes.size() - 4));
            else
                WriteAt(BlockPosition(nBlock), bytes.data(), UINT(bytes.size()));
            return nBlock;
        }
    }
    BYTE next[4];
    ReadExactly(0, next, 4, 0);
    DWORD nNextFree = ReadBE32(next);
    DWORD nEnd = std::max<DWORD>(FileBlocks(), BlocksFor(FirstDataByte()));
    DWORD nStart = (nNextFree >= nEnd && nNextFree - nEnd <= kNextFreeSlack) ? nNextFree : nEnd;
    WriteAt(BlockPosition(nStart), bytes.data(), UINT(bytes.size()));
    PadToBlock();
    WriteBE32(next, nStart + BlocksFor(bytes.size()));
    WriteAt(0, next, 4);
    return nStart;
}
