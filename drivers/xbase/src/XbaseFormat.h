// The byte layout of DBF tables and their memo files, as the table engine
// reads and writes them.
//
// A DBF file is a 32-byte header, an array of 32-byte field descriptors
// closed by 0x0D (and, in Visual FoxPro tables, 263 bytes of back-link
// area), fixed-length records, and an end-of-file byte 0x1A. Six families of
// programs wrote these files over the years, told apart by the first byte,
// the version byte; the version byte and the table flags also say which kind
// of memo file holds the long values. Integers in DBF files are
// little-endian; FoxPro memo files are big-endian.
#pragma once

#include "base/String.h"
#include "base/Types.h"

#include <cstdint>
#include <cstring>

namespace vossel {

// -- integers as the files store them ---------------------------------------------

inline WORD ReadLE16(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }
inline DWORD ReadLE32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}
inline int64_t ReadLE64(const BYTE* p)
{
    return int64_t(uint64_t(ReadLE32(p)) | (uint64_t(ReadLE32(p + 4)) << 32));
}
inline DWORD ReadBE32(const BYTE* p)
{
    return (DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]);
}
inline WORD ReadBE16(const BYTE* p) { return WORD((p[0] << 8) | p[1]); }

inline void WriteLE16(BYTE* p, WORD v)
{
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}
inline void WriteLE32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}
inline void WriteLE64(BYTE* p, int64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = BYTE(uint64_t(v) >> (8 * i));
}
inline void WriteBE32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * (3 - i)));
}
inline void WriteBE16(BYTE* p, WORD v)
{
    p[0] = BYTE(v >> 8);
    p[1] = BYTE(v);
}

// -- the table file -----------------------------------------------------------------

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr BYTE kDescriptorEnd = 0x0D;
constexpr BYTE kEndOfFile = 0x1A;
// Visual FoxPro keeps the path of the table's database container after the
// descriptors: 263 bytes, zero when the table is free.
constexpr int kBacklinkSize = 263;
constexpr BYTE kLiveRecord = ' ';
constexpr BYTE kDeletedRecord = '*';

// Offsets in the file header.
enum : int {
    HDR_VERSION = 0,
    HDR_YEAR = 1,       // years since 1900
    HDR_MONTH = 2,
    HDR_DAY = 3,
    HDR_RECORDS = 4,    // 32-bit record count
    HDR_HEADER_LENGTH = 8,
    HDR_RECORD_LENGTH = 10,
    HDR_TABLE_FLAGS = 28,
    HDR_LANGUAGE_DRIVER = 29,
};

// Version bytes.
enum : BYTE {
    DBF_FOXBASE = 0x02,
    DBF_DBASE3 = 0x03,
    DBF_DBASE7 = 0x04,           // not read: a layout of its own
    DBF_DBASE7_MEMO = 0x8C,
    DBF_VISUAL_FOXPRO = 0x30,
    DBF_DBASE4_SQL_TABLE = 0x43,
    DBF_DBASE4_SQL_SYSTEM = 0x63,
    DBF_UNKNOWN_MEMO = 0x7B,
    DBF_DBASE3_MEMO = 0x83,
    DBF_DBASE4_MEMO = 0x8B,
    DBF_DBASE4_SQL_TABLE_MEMO = 0xCB,
    DBF_HIPER_SIX = 0xE5,
    DBF_FOXPRO2 = 0xF5,
    DBF_FOXBASE_FB = 0xFB,
};

// Table flags (header byte 28), kept for Visual FoxPro tables only.
enum : BYTE {
    DBF_TABLE_HAS_MEMO = 0x02,
    DBF_TABLE_IS_DATABASE = 0x04,
};

// Field flags (descriptor byte 18), Visual FoxPro only.
enum : BYTE {
    DBF_FIELD_SYSTEM = 0x01,
    DBF_FIELD_NULLABLE = 0x02,
    DBF_FIELD_BINARY = 0x04,   // no code-page conversion, no trimming
};

// Memo kinds, by the numbers the driver has always used for them.
enum MemoKind : int {
    MEMO_NONE = 0,
    MEMO_DBASE3 = 1,
    MEMO_DBASE4 = 3,
    MEMO_FOXPRO = 4,
    MEMO_VISUAL_FOXPRO = 8,
    MEMO_DATABASE_CONTAINER = 12,
    MEMO_HIPER_SIX = 16,
};

// The two texts the driver shows for a version byte: the format's name
// ("dBASE IV") and what the byte says about the file.
const char* FormatName(BYTE nVersion);
// The same, or null for a version byte no format has.
const char* FindFormatName(BYTE nVersion);
const char* FormatDescription(BYTE nVersion);
// The memo file a table with this version byte and these flags was written
// with (before looking at its fields).
MemoKind MemoKindOnOpen(BYTE nVersion, BYTE nTableFlags);
// "DBT", "FPT", "DCT", "SMT"; empty for MEMO_NONE.
const char* MemoExtension(int nKind);
// The path with its extension replaced ("ORDERS.DBF" + "DBT" -> "ORDERS.DBT");
// a path without extension gets one.
CString ReplaceExtension(const CString& strPath, LPCTSTR pszExtension);

// -- field types --------------------------------------------------------------------------

// Whether a field of this type keeps its length in descriptor byte 16 alone
// (byte 17 then holds the decimals); the other types use a 16-bit length.
inline bool HasSingleByteLength(char chType)
{
    return strchr("BDFINTY", chType) != nullptr && chType != 0;
}
inline bool HasDecimals(char chType) { return strchr("BFNY", chType) != nullptr && chType != 0; }

// -- dates ------------------------------------------------------------------------------

// Day numbers of the Julian calendar count used by date-time fields.
constexpr int32_t kJulianDayOfDateZero = 2415019;  // 1899-12-30, DATE 0
constexpr int32_t kLastEmptyJulianDay = 1721425;   // 1721426 is 0001-01-01
constexpr DWORD kMillisecondsPerDay = 86400000;

} // namespace vossel
