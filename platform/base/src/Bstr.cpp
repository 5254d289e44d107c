#include "base/Variant.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

// A BSTR points just past a 32-bit byte count, at characters followed by one
// NUL that the count leaves out.
namespace {

constexpr UINT kMaxBstrBytes = 0x7FFFFFF0u;

uint32_t* headerOf(BSTR bstr) { return reinterpret_cast<uint32_t*>(bstr) - 1; }

BSTR allocate(const char* src, UINT len)
{
    if (len > kMaxBstrBytes)
        return nullptr;
    auto* block = static_cast<uint32_t*>(malloc(sizeof(uint32_t) + size_t(len) + 1));
    if (!block)
        return nullptr;
    *block = len;
    char* chars = reinterpret_cast<char*>(block + 1);
    if (src)
        memcpy(chars, src, len);
    else
        memset(chars, 0, len);
    chars[len] = 0;
    return chars;
}

} // namespace

BSTR SysAllocString(const OLECHAR* psz) { return psz ? allocate(psz, UINT(strlen(psz))) : nullptr; }
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) { return allocate(strIn, ui); }
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return allocate(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz)
{
    return SysReAllocStringLen(pbstr, psz, psz ? UINT(strlen(psz)) : 0);
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len)
{
    if (!pbstr)
        return FALSE;
    // The source may lie inside the string being replaced.
    BSTR fresh = allocate(psz, len);
    if (!fresh)
        return FALSE;
    SysFreeString(*pbstr);
    *pbstr = fresh;
    return TRUE;
}

void SysFreeString(BSTR bstrString)
{
    if (bstrString)
        free(headerOf(bstrString));
}

UINT SysStringLen(BSTR pbstr) { return pbstr ? *headerOf(pbstr) : 0; }
UINT SysStringByteLen(BSTR bstr) { return SysStringLen(bstr); }
