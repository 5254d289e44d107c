#include "DBFField.h"

#include <algorithm>

using namespace vossel;

CString DBFFieldDescriptor::RawName() const
{
    const char* pName = reinterpret_cast<const char*>(bytes);
    const void* pNul = memchr(pName, 0, 11);
    int nLength = pNul ? int(static_cast<const char*>(pNul) - pName) : 11;
    return CString(pName, nLength);
}

void DBFFieldDescriptor::SetRawName(const CString& strName)
{
    memset(bytes, 0, 11);
    memcpy(bytes, strName.GetString(), size_t(std::min(strName.GetLength(), 10)));
}

int DBFFieldDescriptor::Length() const
{
    switch (Type()) {
    case 'B':
    case 'F':
    case 'N':
    case 'Y':
    case 'D':
    case 'T': return bytes[16];
    default: return ReadLE16(&bytes[16]);
    }
}

int DBFFieldDescriptor::Decimals() const { return HasDecimals(Type()) ? bytes[17] : 0; }

void DBFFieldDescriptor::SetLength(int nLength, int nDecimals)
{
    if (HasSingleByteLength(Type())) {
        bytes[16] = BYTE(nLength);
        bytes[17] = BYTE(nDecimals);
    } else {
        WriteLE16(&bytes[16], WORD(nLength));
    }
}

bool DBFFieldDescriptor::HoldsMemo() const
{
    switch (Type()) {
    case 'M':
    case 'G':
    case 'P':
    case 'W': return true;
    case 'B': return Length() != 8;
    default: return false;
    }
}
