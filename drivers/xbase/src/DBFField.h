// One field of a DBF table: its 32-byte descriptor as the file holds it, and
// the field information the engine reports.
#pragma once

#include "XbaseFormat.h"

#include "base/String.h"
#include "base/Types.h"

#include <cstring>

struct DBFFieldDescriptor {
    BYTE bytes[vossel::kDescriptorSize] = {};

    // The name's bytes as stored (in the table's code page), up to the first
    // NUL; a name that fills all 11 bytes has none.
    CString RawName() const;
    // Stores up to 10 bytes of name and clears the rest of the name field.
    void SetRawName(const CString& strName);

    char Type() const { return char(bytes[11]); }
    void SetType(char chType) { bytes[11] = BYTE(chType); }

    DWORD Displacement() const { return vossel::ReadLE32(&bytes[12]); }
    void SetDisplacement(DWORD nDisplacement) { vossel::WriteLE32(&bytes[12], nDisplacement); }

    // Length and decimals as the engine reads them: types B, F, N and Y keep
    // the length in byte 16 and the decimals in byte 17; D and T the length
    // in byte 16 and no decimals; every other type a 16-bit length in bytes
    // 16-17 (which lets a character field be longer than 255).
    int Length() const;
    int Decimals() const;
    // Lays the length (and decimals) out as the type wants them: one byte
    // each for B, D, F, I, N, T and Y, a 16-bit length for the rest.
    void SetLength(int nLength, int nDecimals = 0);

    BYTE Flags() const { return bytes[18]; }
    void SetFlags(BYTE nFlags) { bytes[18] = nFlags; }

    bool IsBinary() const { return (Flags() & vossel::DBF_FIELD_BINARY) != 0; }
    bool IsNullable() const { return (Flags() & vossel::DBF_FIELD_NULLABLE) != 0; }
    // Whether the field's value lives in the memo file.
    bool HoldsMemo() const;
};

// A field as GetFieldInfo reports it; the name is UTF-8.
struct DBFFieldInfo {
    CString strName;
    char chType = 'C';
    int nLength = 0;
    int nDecimals = 0;
    BYTE nFlags = 0;
};
