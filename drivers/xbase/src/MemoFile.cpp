#include "MemoFile.h"

#include "DBFException.h"
#include "DBTMemoFile.h"
#include "FPTMemoFile.h"
#include "SMTMemoFile.h"
#include "XbaseFormat.h"

#include "base/Path.h"
#include "drivers/CaughtException.h"

#include <algorithm>
#include <cstring>

using namespace vossel;

IMPLEMENT_DYNAMIC(CMemoFile, CFile)

namespace {

// A dBASE III memo ends at its first 0x1A; the data is read in steps of
// this size until one turns up.
constexpr UINT kScanStep = 4096;

// A next-free pointer this far past the end of the file is not believed:
// the value then goes to the end of the file instead of into a hole.
constexpr DWORD kNextFreeSlack = 64;

} // namespace

CMemoFile::CMemoFile() = default;

CMemoFile::~CMemoFile()
{
    if (m_hFile != hFileNull)
        Abort();
}

CMemoFile* CMemoFile::New(int nKind)
{
    switch (nKind) {
    case MEMO_DBASE4: return new CDBTMemoFile;
    case MEMO_FOXPRO:
    case MEMO_VISUAL_FOXPRO:
    case MEMO_DATABASE_CONTAINER: return new CFPTMemoFile;
    case MEMO_HIPER_SIX: return new CSMTMemoFile;
    default: return new CMemoFile;
    }
}

void CMemoFile::Close()
{
    if (m_hFile != hFileNull) {
        try {
            CFile::Close();
        } catch (CFileException* e) {
            CaughtException caught(e);
            Abort();
        }
    }
    m_Header.clear();
    m_Window.Attach(nullptr);
    m_bOpen = FALSE;
}

void CMemoFile::Create(LPCTSTR pszPath)
{
    Close();
    CFileException error;
    if (!CFile::Open(pszPath, modeCreate | modeReadWrite | shareExclusive, &error))
        ThrowDBFError(DBF_ERR_CREATE_MEMO, "The memo file %s cannot be created: %s", PathFileName(pszPath),
                      DBFExceptionText(&error));
    m_Window.Attach(this);
    m_nLength = 0;
    try {
        InitializeNewFile();
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        Abort();
        ThrowDBFError(DBF_ERR_CREATE_MEMO, "The memo file %s cannot be created: %s", PathFileName(pszPath), text);
    }
    m_bOpen = TRUE;
}

void CMemoFile::Open(LPCTSTR pszPath, UINT nOpenFlags)
{
    Close();
    CFileException error;
    if (!CFile::Open(pszPath, nOpenFlags & ~UINT(modeCreate | modeNoTruncate), &error))
        ThrowDBFError(DBF_ERR_OPEN_MEMO, "The memo file %s cannot be opened: %s", PathFileName(pszPath),
                      DBFExceptionText(&error));
    m_Window.Attach(this);
    try {
        RefreshLength();
        LoadHeader();
    } catch (CDBFException*) {
        Abort();
        throw;
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        Abort();
        ThrowDBFError(DBF_ERR_READ_MEMO_HEADER, "The header of memo file %s cannot be read: %s",
                      PathFileName(pszPath), text);
    }
    m_bOpen = TRUE;
}

BOOL CMemoFile::IsOpen() const { return m_bOpen; }

int CMemoFile::GetMemoType() const { return MEMO_DBASE3; }

void CMemoFile::ReadBinary(DWORD nBlock, DWORD& nSize, std::vector<BYTE>& data)
{
    data.clear();
    if (!m_bOpen) {
        nSize = 0;
        return;
    }
    try {
        ReadData(nBlock, nSize, data);
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_READ_MEMO, "Memo block %u of %s cannot be read: %s", unsigned(nBlock), Name(), text);
    }
    nSize = DWORD(data.size());
}

bool CMemoFile::PeekData(DWORD, DWORD, const BYTE*&, DWORD&) { return false; }

void CMemoFile::ReadMemo(DWORD nBlock, DWORD& nSize, CString& strText)
{
    std::vector<BYTE> data;
    ReadBinary(nBlock, nSize, data);
    strText = CString(reinterpret_cast<const char*>(data.data()), int(data.size()));
}

DWORD CMemoFile::WriteMemo(DWORD& nBlock, DWORD& nSize, const CString& strText)
{
    return WriteBinary(nBlock, nSize, reinterpret_cast<const BYTE*>(strText.GetString()), DWORD(strText.GetLength()),
                       MEMO_BLOCK_TEXT);
}

DWORD CMemoFile::WriteBinary(DWORD& nBlock, DWORD& nSize, const BYTE* pData, DWORD nLength, int nBlockType)
{
    if (!m_bOpen)
        return nBlock;
    try {
        RefreshLength();
        if (nLength == 0) {
            if (nBlock && IsUsableBlock(nBlock))
                FreeData(nBlock, nSize);
            nBlock = 0;
            nSize = 0;
            return 0;
        }
        DWORD nOldBlock = IsUsableBlock(nBlock) ? nBlock : 0;
        nBlock = StoreData(nOldBlock, nSize, pData, nLength, nBlockType);
        nSize = nLength;
        return nBlock;
    } catch (CFileException* e) {
        CaughtException caught(e);
        CString text = DBFExceptionText(e);
        ThrowDBFError(DBF_ERR_WRITE_MEMO, "The memo file %s cannot be written: %s", Name(), text);
    }
}

// -- the dBASE III format ----------------------------------------------------------
//
// Offset 0 holds the next free block, offset 20 the block size (0: 512).
// A value is its text and 0x1A; blocks are never given back.

void CMemoFile::InitializeNewFile()
{
    m_Header.assign(512, 0);
    WriteLE32(m_Header.data(), 1);
    m_nBlockSize = 512;
    WriteHeaderBytes(512);
}

void CMemoFile::LoadHeader()
{
    ReadHeaderBytes(RequiredHeaderSize());
    WORD nSize = ReadLE16(&m_Header[20]);
    m_nBlockSize = nSize ? nSize : 512;
}

void CMemoFile::ReadData(DWORD nBlock, DWORD, std::vector<BYTE>& data)
{
    CheckBlock(nBlock, 1);
    m_nLastBlockType = MEMO_BLOCK_TEXT;
    ULONGLONG nPosition = BlockPosition(nBlock);
    BYTE chunk[kScanStep];
    for (;;) {
        UINT nGot = ReadAt(nPosition, chunk, kScanStep);
        if (nGot == 0)
            return;  // the file ends without a terminator: the text is what came
        const BYTE* pEnd = static_cast<const BYTE*>(memchr(chunk, kEndOfFile, nGot));
        if (pEnd) {
            data.insert(data.end(), static_cast<const BYTE*>(chunk), pEnd);
            return;
        }
        data.insert(data.end(), chunk, chunk + nGot);
        nPosition += nGot;
    }
}

DWORD CMemoFile::StoreData(DWORD nBlock, DWORD, const BYTE* pData, DWORD nLength, int)
{
    // The terminator ends the value on reading, so a value holding one would
    // come back cut short.
    if (memchr(pData, kEndOfFile, nLength))
        ThrowDBFError(DBF_ERR_BAD_VALUE,
                      "A dBASE III memo cannot hold the byte 0x1A, which ends a memo in %s; store the value in "
                      "a FoxPro or dBASE IV table instead.",
                      Name());
    std::vector<BYTE> bytes(pData, pData + nLength);
    bytes.push_back(kEndOfFile);
    if (nBlock) {
        std::vector<BYTE> old;
        bool bReadable = true;
        try {
            ReadData(nBlock, 0, old);
        } catch (CDBFException* e) {
            CaughtException caught(e);
            bReadable = false;
        }
        if (bReadable && bytes.size() <= ULONGLONG(BlocksFor(old.size() + 1)) * m_nBlockSize) {
            WriteAt(BlockPosition(nBlock), bytes.data(), UINT(bytes.size()));
            return nBlock;
        }
    }
    BYTE next[4];
    ReadExactly(0, next, 4, 0);
    DWORD nNextFree = ReadLE32(next);
    DWORD nEnd = std::max<DWORD>(FileBlocks(), BlocksFor(FirstDataByte()));
    DWORD nStart = (nNextFree >= nEnd && nNextFree - nEnd <= kNextFreeSlack) ? nNextFree : nEnd;
    WriteAt(BlockPosition(nStart), bytes.data(), UINT(bytes.size()));
    WriteLE32(next, nStart + BlocksFor(bytes.size()));
    WriteAt(0, next, 4);
    return nStart;
}

// -- helpers ---------------------------------------------------------------------------

UINT CMemoFile::ReadAt(ULONGLONG nPosition, void* pBuffer, UINT nCount)
{
    return m_Window.Read(nPosition, pBuffer, nCount);
}

void CMemoFile::ReadExactly(ULONGLONG nPosition, void* pBuffer, UINT nCount, DWORD nBlock)
{
    if (ReadAt(nPosition, pBuffer, nCount) != nCount)
        ThrowDBFError(DBF_ERR_READ_MEMO, "Memo block %u of %s runs past the end of the file.", unsigned(nBlock),
                      Name());
}

void CMemoFile::WriteAt(ULONGLONG nPosition, const void* pBuffer, UINT nCount)
{
    m_Window.Write(nPosition, pBuffer, nCount);
    m_nLength = std::max(m_nLength, nPosition + nCount);
}

void CMemoFile::ReadHeaderBytes(UINT nCount)
{
    m_Header.assign(nCount, 0);
    m_Window.Invalidate();
    if (ReadAt(0, m_Header.data(), nCount) != nCount)
        ThrowDBFError(DBF_ERR_READ_MEMO_HEADER, "The header of memo file %s is cut short (%u bytes needed).",
                      Name(), nCount);
}

void CMemoFile::WriteHeaderBytes(UINT nCount) { WriteAt(0, m_Header.data(), nCount); }

ULONGLONG CMemoFile::FileLength() const { return m_nLength; }

void CMemoFile::RefreshLength() { m_nLength = GetLength(); }

DWORD CMemoFile::BlocksFor(ULONGLONG nBytes) const
{
    return DWORD((nBytes + m_nBlockSize - 1) / m_nBlockSize);
}

DWORD CMemoFile::FileBlocks() const { return BlocksFor(FileLength()); }

void CMemoFile::CheckBlock(DWORD nBlock, ULONGLONG nMinBytes)
{
    ULONGLONG nPosition = BlockPosition(nBlock);
    if (nBlock == 0 || nPosition < FirstDataByte())
        ThrowDBFError(DBF_ERR_READ_MEMO, "The memo reference %u points into the header of %s.", unsigned(nBlock),
                      Name());
    // The length is remembered between reads; another program may have
    // added to the file since, so look again before refusing.
    if (nPosition + nMinBytes > m_nLength)
        RefreshLength();
    ULONGLONG nLength = m_nLength;
    if (nPosition + nMinBytes > nLength)
        ThrowDBFError(DBF_ERR_READ_MEMO, "The memo reference %u lies past the end of %s (%llu bytes).",
                      unsigned(nBlock), Name(), static_cast<unsigned long long>(nLength));
}

bool CMemoFile::IsUsableBlock(DWORD nBlock) const
{
    ULONGLONG nPosition = BlockPosition(nBlock);
    return nBlock != 0 && nPosition >= FirstDataByte() && nPosition < FileLength();
}

void CMemoFile::PadToBlock()
{
    ULONGLONG nLength = FileLength();
    ULONGLONG nWhole = ULONGLONG(BlocksFor(nLength)) * m_nBlockSize;
    if (nWhole > nLength) {
        std::vector<BYTE> zeros(size_t(nWhole - nLength), 0);
        WriteAt(nLength, zeros.data(), UINT(zeros.size()));
    }
}

CString CMemoFile::Name() const { return GetFileName(); }
