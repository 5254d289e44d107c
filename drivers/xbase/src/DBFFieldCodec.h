// CDBFFieldCodec: how the values of one record layout are read from and
// written into the bytes of a record.
//
// A table has one layout while it is open; a restructure has two at once,
// the old one it reads from and the new one it writes into, each with its
// own memo file. The codec binds to one layout (descriptors, names, memo
// file, code page) and converts single field values between their stored
// form and variants:
//
//   C, V        text (VT_BSTR, in the table's code page)  D, T  date (VT_DATE)
//   N, F, B(8)  double (VT_R8)       L  boolean (VT_BOOL)  I  32-bit integer (VT_I4)
//   Y           currency (VT_CY)     M  memo text (VT_BSTR)
//   G, P, W, Q, B (other lengths), 0   bytes (VT_ARRAY | VT_UI1)
//
// An empty date, number, memo or binary value reads as VT_EMPTY, and so does
// a logical value that is unset (a blank or '?'), never as 0 or F; a Visual
// FoxPro field whose null flag is set reads as VT_NULL. VT_EMPTY written to
// a field leaves it blank (a logical one unset). Text is handed over in the
// table's code page: converting it to the program's UTF-8 is the caller's
// business, at the edge (CTableCodePage).
//
// Writing refuses what would lose data or corrupt the file: a number wider
// than its field (DBF_ERR_NUMBER_OVERFLOW), a value that is not of the
// field's kind (DBF_ERR_BAD_VALUE), a memo value in a table without memo
// file (DBF_ERR_NO_MEMO_FILE). Text longer than a character field is cut to
// the field's width at a character boundary, as dBASE always did.
#pragma once

#include "DBFField.h"
#include "TableCodePage.h"

#include "base/Variant.h"

#include <vector>

class CMemoFile;

// The optional conversion callers may hang on character and memo text of
// fields without the binary flag: nDirection 0 from the file to the caller,
// 1 from the caller to the file.
typedef void (*DBFTextConversion)(CString& strText, int nDirection);
enum : int {
    DBF_TEXT_FROM_FILE = 0,
    DBF_TEXT_TO_FILE = 1,
};

class CDBFFieldCodec {
public:
    // None of these is owned; they must outlive the binding.
    void Bind(const std::vector<DBFFieldDescriptor>* pFields, const std::vector<CString>* pNames, CMemoFile* pMemo,
              const vossel::CTableCodePage* pCodePage, const CString& strTable);

    void GetValue(const BYTE* pRecord, int nField, COleVariant& value, DBFTextConversion pfnConvert) const;
    void SetValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert);

    // The empty record: every field blank (spaces, "F", zeros, no memo),
    // no null flags set, the record live.
    void BlankRecord(BYTE* pRecord) const;
    // The stored bytes of a field.
    const BYTE* FieldBytes(const BYTE* pRecord, int nField) const;
    bool IsNull(const BYTE* pRecord, int nField) const;
    // The memo block a field refers to (0 for none), and the value's length
    // where the reference keeps one (HiPer-SIx).
    DWORD MemoReference(const BYTE* pRecord, int nField, DWORD* pnSize = nullptr) const;
    // The bytes of the memo a field refers to, as stored; false when it
    // refers to none.
    bool ReadMemo(const BYTE* pRecord, int nField, std::vector<BYTE>& data) const;
    // The same without a copy where the memo file has the bytes in memory:
    // they stay valid until the memo file is read again.
    bool ReadMemo(const BYTE* pRecord, int nField, std::vector<BYTE>& buffer, const BYTE*& pData,
                  DWORD& nLength) const;
    // Whether any field of the layout can be null.
    bool HasNullFlags() const { return m_nNullFlagsField >= 0; }

private:
    struct FlagBits {
        int nNull = -1;       // bit of _NullFlags telling that the field is null
        int nVarLength = -1;  // bit telling that a V or Q field holds its length in its last byte
    };
    const DBFFieldDescriptor& Field(int nField) const { return (*m_pFields)[size_t(nField)]; }
    CString What(int nField) const;
    bool Bit(const BYTE* pRecord, int nBit) const;
    void SetBit(BYTE* pRecord, int nBit, bool bSet) const;
    void BlankField(BYTE* pRecord, int nField) const;
    void StoreValue(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert);

    void GetText(const BYTE* pField, int nField, COleVariant& value, DBFTextConversion pfnConvert) const;
    void GetMemo(const BYTE* pRecord, int nField, COleVariant& value, DBFTextConversion pfnConvert,
                 bool bBinary) const;
    void SetText(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert);
    void SetNumber(BYTE* pField, int nField, const VARIANT& value);
    COleDateTime DateOf(const VARIANT& value, int nField, const char* pszTakes) const;
    void SetMemo(BYTE* pRecord, int nField, const VARIANT& value, DBFTextConversion pfnConvert, bool bBinary);
    void WriteMemoReference(BYTE* pField, int nField, DWORD nBlock, DWORD nSize) const;
    CMemoFile* RequireMemo(int nField, DWORD nBlock) const;

    const std::vector<DBFFieldDescriptor>* m_pFields = nullptr;
    const std::vector<CString>* m_pNames = nullptr;
    CMemoFile* m_pMemo = nullptr;
    const vossel::CTableCodePage* m_pCodePage = nullptr;
    CString m_strTable;
    std::vector<FlagBits> m_Bits;
    int m_nNullFlagsField = -1;
};

// A logical field's byte that says neither true nor false: dBASE writes '?'
// for a value never set, other programs a blank or a zero byte.
inline bool IsUnsetLogical(BYTE b) { return b == '?' || b == ' ' || b == 0; }

// Text and numbers as the engine reads and writes them, independent of any
// locale: an optional sign, digits, a point and digits, an optional
// exponent; spaces (and the NULs some programs pad with) around it.
// FALSE for anything else; an empty text reads as *pbEmpty.
BOOL ParseDBFNumber(const char* pText, int nLength, double& dValue, bool* pbEmpty = nullptr);
// The value with nDecimals decimals, "-12.50"; no exponent, no grouping.
CString FormatDBFNumber(double dValue, int nDecimals);
