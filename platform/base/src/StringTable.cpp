#include "base/StringTable.h"
#include "base/String.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Table {
    HINSTANCE module;
    const StringTableEntry* entries;
    size_t count;
};

struct Registry {
    std::mutex lock;
    std::vector<Table> tables;
    HINSTANCE resourceModule = nullptr;
};

Registry& registry()
{
    static Registry r;
    return r;
}

const char* find(const Table& t, UINT id)
{
    for (size_t i = 0; i < t.count; ++i)
        if (t.entries[i].id == id)
            return t.entries[i].text;
    return nullptr;
}

const char* lookup(HINSTANCE first, UINT id)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    for (HINSTANCE m : {r.resourceModule, first})
        if (m)
            for (const Table& t : r.tables)
                if (t.module == m)
                    if (const char* s = find(t, id))
                        return s;
    for (const Table& t : r.tables)
        if (const char* s = find(t, id))
            return s;
    return nullptr;
}

} // namespace

void RegisterStringTable(HINSTANCE hModule, const StringTableEntry* entries, size_t count)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.tables.push_back({hModule, entries, count});
}

void UnregisterStringTables(HINSTANCE hModule)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    std::erase_if(r.tables, [&](const Table& t) { return t.module == hModule; });
    if (r.resourceModule == hModule)
        r.resourceModule = nullptr;
}

void SetResourceModule(HINSTANCE hModule)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    r.resourceModule = hModule;
}

HINSTANCE GetResourceModule()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    return r.resourceModule;
}

BOOL LoadStringResource(UINT nID, CString& out)
{
    const char* s = lookup(nullptr, nID);
    out = s ? s : "";
    return s != nullptr;
}

BOOL LoadStringResourceFrom(HINSTANCE hModule, UINT nID, CString& out)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.lock);
    for (const Table& t : r.tables)
        if (t.module == hModule)
            if (const char* s = find(t, nID)) {
                out = s;
                return TRUE;
            }
    out.Empty();
    return FALSE;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int nBufferMax)
{
    const char* s = lookup(hInstance, uID);
    if (!s || !lpBuffer || nBufferMax <= 0)
        return 0;
    int n = std::min(int(strlen(s)), nBufferMax - 1);
    memcpy(lpBuffer, s, size_t(n));
    lpBuffer[n] = 0;
    return n;
}
