// The module resource registry.
//
// Each module's registered tables are indexed by one key per (type, name)
// pair, so that a lookup is one hash probe whatever the number of resources;
// the languages of a pair are the few entries behind that key. Handles
// (HRSRC) are the addresses of the entries themselves, which live in the
// module's own memory; the registry also maps every registered entry to its
// module, so that a handle can be checked and its owner named.
#include "base/Resources.h"
#include "base/Library.h"
#include "base/Locale.h"
#include "base/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Table {
    const ResourceEntry* entries;
    size_t count;
};

struct ModuleResources {
    std::vector<Table> tables;  // in the order registered
    std::unordered_map<std::string, std::vector<const ResourceEntry*>> byKey;
};

struct Registry {
    std::mutex lock;
    std::map<HMODULE, ModuleResources> modules;
    std::unordered_map<const ResourceEntry*, HMODULE> owners;
};

Registry& registry()
{
    // Never destroyed: modules unregister from their own static destructors,
    // which may run after this library's.
    static Registry* r = new Registry;
    return *r;
}

std::string idSpelling(WORD id)
{
    std::string s(1, '#');
    s += std::to_string(id);
    return s;
}

// A type or a name in one spelling: "#<decimal>" for an id, the upper-case
// string otherwise. Windows reads a string "#123" as the id 123.
std::string normalised(LPCSTR idOrName)
{
    if (IS_INTRESOURCE(idOrName))
        return idSpelling(WORD(reinterpret_cast<ULONG_PTR>(idOrName)));
    std::string s = idOrName;
    if (s.size() > 1 && s[0] == '#' && s.find_first_not_of("0123456789", 1) == std::string::npos)
        return idSpelling(WORD(strtoul(s.c_str() + 1, nullptr, 10)));
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string keyOf(LPCSTR type, LPCSTR name) { return normalised(type) + '\0' + normalised(name); }

void reindex(ModuleResources& m)
{
    m.byKey.clear();
    for (const Table& t : m.tables)
        for (size_t i = 0; i < t.count; ++i)
            m.byKey[keyOf(t.entries[i].type, t.entries[i].name)].push_back(&t.entries[i]);
}

// The language Windows would take from those a resource exists in.
const ResourceEntry* chooseLanguage(const std::vector<const ResourceEntry*>& candidates)
{
    const LANGID thread = LANGIDFROMLCID(GetThreadLocale());
    const LANGID user = GetUserDefaultLangID();
    const LANGID wanted[] = {thread, user, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)};
    for (LANGID lang : wanted)
        for (const ResourceEntry* e : candidates)
            if (e->language == lang)
                return e;
    for (const ResourceEntry* e : candidates)
        if (PRIMARYLANGID(e->language) == PRIMARYLANGID(user) || PRIMARYLANGID(e->language) == LANG_NEUTRAL)
            return e;
    for (const ResourceEntry* e : candidates)
        if (e->language == MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US))
            return e;
    return candidates.empty() ? nullptr : candidates.front();
}

enum class Miss { None, Type, Name, Language };

// Looks in one module; `language` 0 means "choose". Caller holds the lock.
const ResourceEntry* findIn(Registry& r, HMODULE module, LPCSTR type, LPCSTR name, WORD language, Miss& miss)
{
    auto m = r.modules.find(module);
    if (m == r.modules.end()) {
        miss = std::max(miss, Miss::Type);
        return nullptr;
    }
    auto it = m->second.byKey.find(keyOf(type, name));
    if (it == m->second.byKey.end()) {
        // Tell a missing type from a missing name, as the error codes do.
        std::string wantedType = normalised(type) + '\0';
        bool typeKnown = false;
        for (const auto& [key, entries] : m->second.byKey)
            if (key.compare(0, wantedType.size(), wantedType) == 0) {
                typeKnown = true;
                break;
            }
        miss = std::max(miss, typeKnown ? Miss::Name : Miss::Type);
        return nullptr;
    }
    if (language == MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL))
        return chooseLanguage(it->second);
    for (const ResourceEntry* e : it->second)
        if (e->language == language)
            return e;
    miss = std::max(miss, Miss::Language);
    return nullptr;
}

HMODULE programIfNull(HMODULE hModule) { return hModule ? hModule : GetModuleHandle(nullptr); }

struct Found {
    const ResourceEntry* entry = nullptr;
    HMODULE module = nullptr;
};

Found find(HMODULE hModule, LPCSTR type, LPCSTR name, WORD language)
{
    Found found;
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return found;
    }
    HMODULE asked = programIfNull(hModule);
    HMODULE first = GetResourceModule();
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    Miss miss = Miss::None;
    for (HMODULE m : {first, asked}) {
        if (!m)
            continue;
        if (const ResourceEntry* e = findIn(r, m, type, name, language, miss)) {
            found = {e, m};
            return found;
        }
    }
    switch (miss) {
    case Miss::Language: SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND); break;
    case Miss::Name: SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND); break;
    default: SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND); break;
    }
    return found;
}

const ResourceEntry* checked(HRSRC hResInfo)
{
    auto* e = reinterpret_cast<const ResourceEntry*>(hResInfo);
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    if (!e || !r.owners.count(e)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return e;
}

// A name or type as the enumeration callbacks receive it.
struct Spelled {
    std::string text;
    LPSTR pointer(LPCSTR original)
    {
        if (IS_INTRESOURCE(original))
            return const_cast<LPSTR>(original);
        text = normalised(original);
        return text.data();
    }
};

std::vector<const ResourceEntry*> moduleEntries(HMODULE module)
{
    std::vector<const ResourceEntry*> all;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto m = r.modules.find(module);
    if (m != r.modules.end())
        for (const Table& t : m->second.tables)
            for (size_t i = 0; i < t.count; ++i)
                all.push_back(&t.entries[i]);
    return all;
}

} // namespace

void RegisterResources(HMODULE hModule, const ResourceEntry* entries, size_t count)
{
    if (!entries || !count)
        return;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    ModuleResources& m = r.modules[hModule];
    m.tables.push_back({entries, count});
    for (size_t i = 0; i < count; ++i) {
        m.byKey[keyOf(entries[i].type, entries[i].name)].push_back(&entries[i]);
        r.owners[&entries[i]] = hModule;
    }
}

void UnregisterResources(HMODULE hModule, const ResourceEntry* entries)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto m = r.modules.find(hModule);
    if (m == r.modules.end())
        return;
    auto& tables = m->second.tables;
    for (auto t = tables.begin(); t != tables.end();) {
        if (entries && t->entries != entries) {
            ++t;
            continue;
        }
        for (size_t i = 0; i < t->count; ++i)
            r.owners.erase(&t->entries[i]);
        t = tables.erase(t);
    }
    if (tables.empty())
        r.modules.erase(m);
    else
        reindex(m->second);
}

HRSRC FindResource(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    return FindResourceEx(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HRSRC FindResourceEx(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage)
{
    Found f = find(hModule, lpType, lpName, wLanguage);
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(f.entry));
}

HMODULE FindResourceModule(HMODULE hModule, LPCSTR lpName, LPCSTR lpType)
{
    return find(hModule, lpType, lpName, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)).module;
}

HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo)
{
    const ResourceEntry* e = checked(hResInfo);
    return e ? const_cast<void*>(e->data) : nullptr;
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo)
{
    const ResourceEntry* e = checked(hResInfo);
    return e ? e->size : 0;
}

BOOL FreeResource(HGLOBAL hResData) { return FALSE; }

HMODULE GetResourceOwner(HRSRC hResInfo)
{
    auto* e = reinterpret_cast<const ResourceEntry*>(hResInfo);
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.owners.find(e);
    return it == r.owners.end() ? nullptr : it->second;
}

// The enumerations work on a snapshot, so that a callback may itself find
// or load resources (which takes the lock).
BOOL EnumResourceTypes(HMODULE hModule, ENUMRESTYPEPROC lpEnumFunc, LONG_PTR lParam)
{
    HMODULE module = programIfNull(hModule);
    std::vector<std::string> seen;
    bool any = false;
    for (const ResourceEntry* e : moduleEntries(module)) {
        std::string key = normalised(e->type);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        any = true;
        Spelled type;
        if (!lpEnumFunc(module, type.pointer(e->type), lParam)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    if (!any) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL EnumResourceNames(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROC lpEnumFunc, LONG_PTR lParam)
{
    HMODULE module = programIfNull(hModule);
    const std::string type = normalised(lpType);
    std::vector<std::string> seen;
    bool any = false;
    for (const ResourceEntry* e : moduleEntries(module)) {
        if (normalised(e->type) != type)
            continue;
        std::string key = normalised(e->name);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        any = true;
        Spelled name;
        if (!lpEnumFunc(module, lpType, name.pointer(e->name), lParam)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    if (!any) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL EnumResourceLanguages(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, ENUMRESLANGPROC lpEnumFunc,
                           LONG_PTR lParam)
{
    HMODULE module = programIfNull(hModule);
    const std::string key = keyOf(lpType, lpName);
    bool any = false;
    for (const ResourceEntry* e : moduleEntries(module)) {
        if (keyOf(e->type, e->name) != key)
            continue;
        any = true;
        if (!lpEnumFunc(module, lpType, lpName, e->language, lParam)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    if (!any) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}
