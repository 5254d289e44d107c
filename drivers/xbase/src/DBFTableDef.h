// CDBFTableDef: one DBF table file with its memo file.
//
// It opens and checks the file, reads and writes whole records by number,
// converts single field values (through CDBFFieldCodec), creates new tables
// and changes the structure of existing ones by rewriting the table into a
// temporary file and swapping the files. Every failure is thrown as a
// CDBFException whose text says what is wrong with which file; a table that
// fails to open is left closed, and one whose restructure fails is left as
// it was.
//
// Opening is strict about what it believes: the header must be whole, the
// file's length must be exactly what the header and the record count say
// (plus the end-of-file byte), the descriptors must end with their
// terminator inside the header and place every field inside the record, and
// a table with memo fields must have a memo file that opens. Only then is a
// record read.
//
// Restructuring:
//
//     table.Open(path, CFile::modeReadWrite | CFile::shareExclusive);
//     table.BeginRestructure();
//     table.InsertField(0, descriptor);      // or AddField, DropField, ChangeField, MoveField
//     table.WriteStructure();                // the old files stay as .bak and .tbk
//
// and creating:
//
//     table.Create(path, DBF_DBASE3);
//     table.AddField(descriptor); ...
//     table.WriteStructure();
//     table.Close();
//
// Descriptors handed in need a name, a type and a length (and decimals);
// displacements, flags, the version byte, the table flags and the memo kind
// follow from the fields when the structure is written.
#pragma once

#include "DBFField.h"
#include "DBFFieldCodec.h"
#include "FileWindow.h"
#include "TableCodePage.h"
#include "XbaseFormat.h"

#include "base/File.h"
#include "base/Object.h"
#include "base/String.h"
#include "base/Variant.h"

#include <memory>
#include <vector>

class CMemoFile;

class CDBFTableDef : public CObject {
    DECLARE_DYNAMIC(CDBFTableDef)
public:
    // What Open opens besides the table: its memo file, or nothing (for
    // callers that only want the structure or the record count, so that a
    // missing memo file does not keep them from it).
    enum OpenMode { openWithMemo, openStructureOnly };

    CDBFTableDef();
    ~CDBFTableDef() override;

    // Opens and checks the table; does nothing when it is open already.
    void Open(LPCTSTR pszPath, UINT nOpenFlags, OpenMode mode = openWithMemo);
    void Close();
    BOOL IsOpen() const { return m_bOpen || m_bCreated; }

    // Record n (from 0): DBF_ERR_READ_PAST_END when the file ends before it.
    void ReadRecord(DWORD nRecord, BYTE* pBuffer);
    void WriteRecord(DWORD nRecord, const BYTE* pBuffer);
    // Record n where the records read ahead hold it (valid until the next
    // read or write), else null.
    const BYTE* PeekRecord(DWORD nRecord) const
    {
        return m_Window.Peek(GetHeaderLength() + ULONGLONG(nRecord) * GetRecordLength(), GetRecordLength());
    }
    // Forgets the records read ahead, so that the next read sees what other
    // programs wrote.
    void DiscardReadAhead() { m_Window.Invalidate(); }
    // Re-reads the header from the file (TRUE when all 32 bytes came), and
    // writes the header in memory back.
    BOOL ReadHeader();
    void WriteHeader();

    DWORD GetRecordCount() const { return vossel::ReadLE32(&m_Header[vossel::HDR_RECORDS]); }
    void SetRecordCount(DWORD nCount) { vossel::WriteLE32(&m_Header[vossel::HDR_RECORDS], nCount); }
    int GetFieldCount() const { return int(m_Fields.size()); }
    DBFFieldInfo GetFieldInfo(int nField) const;
    const DBFFieldDescriptor& GetFieldDescriptor(int nField) const { return m_Fields[size_t(nField)]; }
    // The field of that name, compared without regard to case; -1 for none.
    int FindField(LPCTSTR pszName) const;
    CString GetFileName() const { return m_strPath; }
    CString GetMemoFileName() const { return m_strMemoPath; }
    CString GetFormatName() const;
    CString GetFormatDescription() const;
    BYTE GetVersion() const { return m_Header[vossel::HDR_VERSION]; }
    BYTE GetTableFlags() const { return m_Header[vossel::HDR_TABLE_FLAGS]; }
    int GetMemoKind() const { return m_nMemoKind; }
    WORD GetHeaderLength() const { return vossel::ReadLE16(&m_Header[vossel::HDR_HEADER_LENGTH]); }
    WORD GetRecordLength() const { return vossel::ReadLE16(&m_Header[vossel::HDR_RECORD_LENGTH]); }
    const vossel::CTableCodePage& GetCodePage() const { return m_CodePage; }
    // A record-sized buffer, zeroed when the table opened.
    BYTE* GetRecordBuffer() { return m_Record.data(); }

    void GetFieldValue(const BYTE* pRecord, int nField, COleVariant& value,
                       DBFTextConversion pfnConvert = nullptr) const;
    void SetFieldValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert = nullptr);
    const CDBFFieldCodec& GetCodec() const { return m_Codec; }

    // Creates the file (it must not exist yet) for a new table with this
    // version byte; fields follow with AddField, then WriteStructure.
    BOOL Create(LPCTSTR pszPath, BYTE nVersion);
    void BeginRestructure();
    void AddField(const DBFFieldDescriptor& field);
    void InsertField(int nIndex, const DBFFieldDescriptor& field);
    void DropField(int nIndex);
    void ChangeField(int nIndex, const DBFFieldDescriptor& field);
    // Moves a field by swapping it with its neighbour until it stands at nTo.
    void MoveField(int nFrom, int nTo);
    void WriteStructure();

private:
    // What a structure needs, derived from its fields.
    struct Layout {
        BYTE nVersion = 0;
        BYTE nTableFlags = 0;
        int nMemoKind = vossel::MEMO_NONE;
        WORD nHeaderLength = 0;
        WORD nRecordLength = 0;
    };

    void ReadStructure();
    // Refuses the formats that share the extension but not the layout
    // (dBASE II, dBASE 7), by name.
    // "ORDERS.DBF (dBASE IV)", for the messages of a file that does not open.
    CString DescribedName() const;
    void CheckFormat();
    void ReadDescriptors();
    void CheckFields(const CString& strName) const;
    void OpenMemo(OpenMode mode);
    void BindLayout();
    CString ShortName() const;
    CString MemoPathFor(int nKind) const;
    static std::vector<CString> DecodeNames(const std::vector<DBFFieldDescriptor>& fields,
                                            const vossel::CTableCodePage& page, const CString& strTable);

    Layout PlanLayout();
    void CheckNewFields() const;
    void WriteHeaderAndDescriptors(CFile& file, const Layout& layout);
    void CopyRecords(CFile& target, const Layout& layout, CMemoFile* pNewMemo);
    void SwapFiles(const Layout& layout, const CString& strTempTable, const CString& strTempMemo);
    void AbandonRestructure();
    void ResetRestructure();
    void SetToday();

    BYTE m_Header[vossel::kHeaderSize] = {};
    std::vector<DBFFieldDescriptor> m_Fields;
    std::vector<CString> m_FieldNames;  // UTF-8
    std::vector<BYTE> m_Record;
    BOOL m_bOpen = FALSE;
    BOOL m_bCreated = FALSE;
    UINT m_nOpenFlags = 0;
    CString m_strPath;
    CString m_strMemoPath;
    CFile m_File;
    vossel::CFileWindow m_Window;
    std::unique_ptr<CMemoFile> m_pMemo;
    int m_nMemoKind = vossel::MEMO_NONE;
    vossel::CTableCodePage m_CodePage;
    CDBFFieldCodec m_Codec;
    ULONGLONG m_nFileLength = 0;

    // The restructure in progress: 0 none, 1 changing this table, 2 building
    // a new one.
    int m_nRestructureMode = 0;
    BYTE m_OldHeader[vossel::kHeaderSize] = {};
    std::vector<DBFFieldDescriptor> m_OldFields;
    std::vector<CString> m_OldFieldNames;
    std::vector<BYTE> m_OldRecord;
    std::vector<short> m_FieldMap;  // per new field: the old field it came from, or -1
};
