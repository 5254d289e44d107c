// Item lists (one SHITEMID holding a path) and the shell's allocator.
#include "win/Shell.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

// The block's size lives in front of it, for GetSize.
struct Header {
    SIZE_T size;
    SIZE_T magic;
};
constexpr SIZE_T kMagic = 0x5348454C4C4D454DULL;  // "SHELLMEM"

Header* HeaderOf(void* pv) { return pv ? static_cast<Header*>(pv) - 1 : nullptr; }

class ShellAllocator : public IMalloc {
public:
    HRESULT QueryInterface(const void*, void** ppvObject) override
    {
        if (ppvObject)
            *ppvObject = this;
        return S_OK;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    void* Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
    void* Realloc(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
    void Free(void* pv) override { CoTaskMemFree(pv); }
    SIZE_T GetSize(void* pv) override { return pv ? HeaderOf(pv)->size : 0; }
    int DidAlloc(void* pv) override { return pv && HeaderOf(pv)->magic == kMagic ? 1 : 0; }
    void HeapMinimize() override {}
};

} // namespace

void* CoTaskMemAlloc(SIZE_T cb)
{
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + cb));
    if (!h)
        return nullptr;
    h->size = cb;
    h->magic = kMagic;
    return h + 1;
}

void* CoTaskMemRealloc(void* pv, SIZE_T cb)
{
    if (!pv)
        return CoTaskMemAlloc(cb);
    auto* h = static_cast<Header*>(std::realloc(HeaderOf(pv), sizeof(Header) + cb));
    if (!h)
        return nullptr;
    h->size = cb;
    return h + 1;
}

void CoTaskMemFree(void* pv)
{
    if (pv)
        std::free(HeaderOf(pv));
}

HRESULT SHGetMalloc(IMalloc** ppMalloc)
{
    static ShellAllocator allocator;
    if (!ppMalloc)
        return E_INVALIDARG;
    *ppMalloc = &allocator;
    return S_OK;
}

PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR pszPath)
{
    struct stat st;
    if (!pszPath || pszPath[0] != '/' || stat(pszPath, &st) != 0)
        return nullptr;
    size_t length = std::strlen(pszPath) + 1;
    if (length + sizeof(USHORT) > 0xFFFF)
        return nullptr;
    size_t itemSize = sizeof(USHORT) + length;
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(itemSize + sizeof(USHORT)));
    if (!bytes)
        return nullptr;
    USHORT cb = static_cast<USHORT>(itemSize);
    std::memcpy(bytes, &cb, sizeof cb);
    std::memcpy(bytes + sizeof cb, pszPath, length);
    USHORT end = 0;
    std::memcpy(bytes + itemSize, &end, sizeof end);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

void ILFree(LPITEMIDLIST pidl) { CoTaskMemFree(pidl); }

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath)
{
    if (!pszPath)
        return FALSE;
    *pszPath = 0;
    if (!pidl)
        return FALSE;
    const auto* bytes = reinterpret_cast<const BYTE*>(pidl);
    USHORT cb;
    std::memcpy(&cb, bytes, sizeof cb);
    if (cb <= sizeof cb)
        return FALSE;
    size_t length = cb - sizeof cb;
    const char* path = reinterpret_cast<const char*>(bytes + sizeof cb);
    if (length > MAX_PATH || path[length - 1] != 0)
        return FALSE;
    std::memcpy(pszPath, path, length);
    return TRUE;
}
