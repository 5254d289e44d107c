// CMemoFile: the file beside a DBF table that holds its memo, general,
// picture and long binary values.
//
// A memo file is addressed in blocks (block n starts at byte n × block
// size); a table's memo field holds the number of the first block of its
// value. Four formats exist, one class each, with the same operations so
// that the table engine treats them alike:
//
//   CMemoFile      dBASE III .DBT: text ended by 0x1A, blocks never reused
//   CDBTMemoFile   dBASE IV .DBT: length-prefixed blocks and a chain of free runs
//   CFPTMemoFile   FoxPro and Visual FoxPro .FPT (and .DCT): big-endian,
//                  typed, length-prefixed blocks
//   CSMTMemoFile   HiPer-SIx .SMT: raw data whose length the table keeps,
//                  and a list of free runs in the header
//
// Every reference is checked before it is followed: a block inside the
// header or past the end of the file, a length that runs past the end, a
// free list that loops or leaves the file, is a CDBFException with a
// sentence naming the file, never a read of bytes that are not there or a
// write over data that is. Failing reads never change the file; a write
// that cannot find a sound place for its data appends it.
#pragma once

#include "FileWindow.h"

#include "base/File.h"
#include "base/String.h"

#include <vector>

// The block types of FoxPro memo files, which the engine keeps for the
// binary values it copies.
enum : int {
    MEMO_BLOCK_PICTURE = 0,
    MEMO_BLOCK_TEXT = 1,
    MEMO_BLOCK_OBJECT = 2,
};

class CMemoFile : public CFile {
    DECLARE_DYNAMIC(CMemoFile)
public:
    CMemoFile();
    ~CMemoFile() override;

    // A new memo object for a memo kind (vossel::MemoKind); kinds the engine
    // does not know get the dBASE III format.
    static CMemoFile* New(int nKind);

    // Closes the file if open and forgets its header.
    void Close() override;

    // Creates the file (create, read-write, exclusive) with the empty layout
    // of its format. DBF_ERR_CREATE_MEMO when it cannot be created.
    virtual void Create(LPCTSTR pszPath);
    // Opens an existing file with the table's open flags and reads its
    // header. DBF_ERR_OPEN_MEMO, DBF_ERR_READ_MEMO_HEADER or
    // DBF_ERR_MEMO_BLOCK_SIZE on failure, with the file closed. It hides the
    // file class's Open on purpose: a memo file is never open without its
    // header read.
    virtual void Open(LPCTSTR pszPath, UINT nOpenFlags);
    virtual BOOL IsOpen() const;
    // 1 dBASE III, 3 dBASE IV, 4 FoxPro (all FPT and DCT kinds), 16 HiPer-SIx.
    virtual int GetMemoType() const;

    // The data of the value starting at nBlock. nSize goes in as the length
    // the table keeps (HiPer-SIx only) and comes out as the data's length.
    virtual void ReadBinary(DWORD nBlock, DWORD& nSize, std::vector<BYTE>& data);
    virtual void ReadMemo(DWORD nBlock, DWORD& nSize, CString& strText);
    // Stores a text in place of the value at nBlock (0: none yet), and
    // answers the block that holds it now (0 for an empty text, which stores
    // nothing). nSize goes in as the old length the table keeps (HiPer-SIx)
    // and comes out as the new one.
    virtual DWORD WriteMemo(DWORD& nBlock, DWORD& nSize, const CString& strText);
    // The same for binary data, with the FoxPro block type to record.
    virtual DWORD WriteBinary(DWORD& nBlock, DWORD& nSize, const BYTE* pData, DWORD nLength, int nBlockType);
    // The value's data where it lies in memory already (the read window),
    // checked as ReadBinary checks it; false when it must be read.
    virtual bool PeekData(DWORD nBlock, DWORD nSizeIn, const BYTE*& pData, DWORD& nLength);

    DWORD GetBlockSize() const { return m_nBlockSize; }
    // The block type of the last value read (MEMO_BLOCK_TEXT but in FoxPro files).
    int GetLastBlockType() const { return m_nLastBlockType; }

protected:
    // The bytes of the header that must be there for the file to be read.
    virtual UINT RequiredHeaderSize() const { return 22; }
    // Writes the empty layout of a new file and sets the block size.
    virtual void InitializeNewFile();
    // Reads the header of an opened file and sets the block size.
    virtual void LoadHeader();
    // The first byte a value may start at: everything before is header.
    virtual ULONGLONG FirstDataByte() const { return m_nBlockSize; }
    virtual void ReadData(DWORD nBlock, DWORD nSizeIn, std::vector<BYTE>& data);
    // Stores the data; nBlock and nSize as for WriteBinary. nLength is
    // never 0 here: empty values are handled before.
    virtual DWORD StoreData(DWORD nBlock, DWORD nOldSize, const BYTE* pData, DWORD nLength, int nBlockType);
    // Gives the value at nBlock back to the free space, where the format
    // keeps one.
    virtual void FreeData(DWORD nBlock, DWORD nOldSize) {}

    // -- helpers for the formats ---------------------------------------------------
    UINT ReadAt(ULONGLONG nPosition, void* pBuffer, UINT nCount);
    void ReadExactly(ULONGLONG nPosition, void* pBuffer, UINT nCount, DWORD nBlock);
    void WriteAt(ULONGLONG nPosition, const void* pBuffer, UINT nCount);
    void ReadHeaderBytes(UINT nCount);
    void WriteHeaderBytes(UINT nCount);
    // The file's length as last seen: after opening, after each write, and
    // before each write starts.
    ULONGLONG FileLength() const;
    void RefreshLength();
    // ceil(nBytes ÷ block size).
    DWORD BlocksFor(ULONGLONG nBytes) const;
    // The file's length in blocks, rounded up.
    DWORD FileBlocks() const;
    ULONGLONG BlockPosition(DWORD nBlock) const { return ULONGLONG(nBlock) * m_nBlockSize; }
    // Throws DBF_ERR_READ_MEMO unless a value of at least nMinBytes can start
    // at nBlock.
    void CheckBlock(DWORD nBlock, ULONGLONG nMinBytes);
    // Whether a value can start at nBlock, for writes that would rather
    // append than follow a bad reference.
    bool IsUsableBlock(DWORD nBlock) const;
    // Extends the file with zeros to a whole number of blocks.
    void PadToBlock();
    CString Name() const;

    BOOL m_bOpen = FALSE;
    DWORD m_nBlockSize = 512;
    std::vector<BYTE> m_Header;
    int m_nLastBlockType = MEMO_BLOCK_TEXT;
    vossel::CFileWindow m_Window;
    ULONGLONG m_nLength = 0;
};
