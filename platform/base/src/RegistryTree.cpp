// The registry's tree of keys: names, lookups and the changes every caller
// shares (the Win32 calls, the replay of a process's changes onto a file
// another process saved, and the reading of the file).
#include "RegistryTree.h"
#include "Utf8.h"
#include "base/Time.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>

namespace registry {

const char* const kRootNames[kRootCount] = {
    "HKEY_CLASSES_ROOT",
    "HKEY_CURRENT_USER",
    "HKEY_LOCAL_MACHINE",
    "HKEY_USERS",
};

namespace {

// Case mapping needs a UTF-8 locale whatever the program's own locale is.
locale_t utf8Locale()
{
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

ULONGLONG now()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return (ULONGLONG(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

bool lessFolded(const std::shared_ptr<Key>& key, std::string_view folded) { return key->folded < folded; }

void markDeleted(Key& key)
{
    key.deleted = true;
    key.parent = nullptr;
    for (auto& sub : key.subkeys)
        markDeleted(*sub);
    key.subkeys.clear();
    key.values.clear();
}

std::shared_ptr<Key> newKey(std::string_view name, int root, Key* parent)
{
    auto key = std::make_shared<Key>();
    key->name = std::string(name);
    key->folded = foldName(name);
    key->root = root;
    key->parent = parent;
    key->lastWrite = now();
    return key;
}

void reparent(Key& key, Key* parent, int root)
{
    key.parent = parent;
    key.root = root;
    for (auto& sub : key.subkeys)
        reparent(*sub, &key, root);
}

void adoptKey(Key& live, Key& disk)
{
    if (live.parent)
        live.name = disk.name;  // another process may have recreated it in another case
    live.values = std::move(disk.values);
    live.lastWrite = disk.lastWrite;

    std::vector<std::shared_ptr<Key>> merged;
    for (auto& sub : disk.subkeys) {
        Key* mine = live.findFolded(sub->folded);
        if (!mine) {
            reparent(*sub, &live, live.root);
            merged.push_back(sub);
            continue;
        }
        if (!mine->isVolatile)
            adoptKey(*mine, *sub);
    }
    for (auto& sub : live.subkeys) {
        bool onDisk = std::any_of(disk.subkeys.begin(), disk.subkeys.end(),
                                  [&](const std::shared_ptr<Key>& d) { return d->folded == sub->folded; });
        if (onDisk || sub->isVolatile)
            merged.push_back(sub);
        else
            markDeleted(*sub);
    }
    std::sort(merged.begin(), merged.end(),
              [](const std::shared_ptr<Key>& a, const std::shared_ptr<Key>& b) { return a->folded < b->folded; });
    live.subkeys = std::move(merged);
    disk.subkeys.clear();
}

} // namespace

std::string foldName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    locale_t locale = utf8Locale();
    for (size_t i = 0; i < name.size();) {
        char32_t c = 0;
        int length = base_utf8::decode(name.data() + i, name.size() - i, c);
        if (length == 0) {
            out += name[i++];
            continue;
        }
        if (c < 0x80)
            out += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        else
            base_utf8::append(out, locale ? char32_t(towupper_l(wint_t(c), locale)) : c);
        i += size_t(length);
    }
    return out;
}

Key* Key::findSubkey(std::string_view name) const { return findFolded(foldName(name)); }

Key* Key::findFolded(const std::string& folded) const
{
    auto it = std::lower_bound(subkeys.begin(), subkeys.end(), folded, lessFolded);
    return it != subkeys.end() && (*it)->folded == folded ? it->get() : nullptr;
}

Value* Key::findValue(std::string_view name)
{
    std::string folded = foldName(name);
    for (Value& v : values)
        if (v.folded == folded)
            return &v;
    return nullptr;
}

std::vector<std::string> Key::path() const
{
    std::vector<std::string> names;
    for (const Key* k = this; k->parent; k = k->parent)
        names.push_back(k->name);
    std::reverse(names.begin(), names.end());
    return names;
}

Key* Key::createSubkey(std::string_view name, bool* created)
{
    std::string folded = foldName(name);
    auto it = std::lower_bound(subkeys.begin(), subkeys.end(), folded, lessFolded);
    if (it != subkeys.end() && (*it)->folded == folded) {
        if (created)
            *created = false;
        return it->get();
    }
    auto key = newKey(name, root, this);
    key->isVolatile = isVolatile;  // a volatile key's subkeys go with it
    Key* result = key.get();
    subkeys.insert(it, std::move(key));
    touch();
    if (created)
        *created = true;
    return result;
}

void Key::setValue(std::string_view name, DWORD type, std::string data)
{
    Value* v = findValue(name);
    if (!v) {
        values.push_back(Value{std::string(name), foldName(name), type, {}});
        v = &values.back();
    }
    v->type = type;
    v->data = std::move(data);
    touch();
}

bool Key::deleteValue(std::string_view name)
{
    std::string folded = foldName(name);
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return v.folded == folded; });
    if (it == values.end())
        return false;
    values.erase(it);
    touch();
    return true;
}

void Key::deleteSubkey(Key* subkey)
{
    auto it = std::find_if(subkeys.begin(), subkeys.end(),
                           [&](const std::shared_ptr<Key>& k) { return k.get() == subkey; });
    if (it == subkeys.end())
        return;
    std::shared_ptr<Key> keep = *it;  // the handles' references keep it alive, or this one until the end
    subkeys.erase(it);
    markDeleted(*keep);
    touch();
}

void Key::clear()
{
    for (auto& sub : subkeys)
        markDeleted(*sub);
    subkeys.clear();
    values.clear();
    touch();
}

void Key::touch() { lastWrite = now(); }

Tree::Tree()
{
    for (int i = 0; i < kRootCount; ++i)
        roots[size_t(i)] = newKey(kRootNames[i], i, nullptr);
}

Key* Tree::find(int root, const std::vector<std::string>& path) const
{
    Key* key = roots[size_t(root)].get();
    for (const std::string& name : path) {
        key = key->findSubkey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

Key* Tree::create(int root, const std::vector<std::string>& path, bool isVolatile)
{
    Key* key = roots[size_t(root)].get();
    for (const std::string& name : path) {
        bool created = false;
        key = key->createSubkey(name, &created);
        if (created && isVolatile)
            key->isVolatile = true;
    }
    return key;
}

void adoptTree(Tree& live, Tree& disk)
{
    for (int i = 0; i < kRootCount; ++i)
        adoptKey(*live.roots[size_t(i)], *disk.roots[size_t(i)]);
}

std::string normalizedData(DWORD type, const BYTE* data, DWORD size)
{
    std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
    if (type == 1 /* REG_SZ */ || type == 2 /* REG_EXPAND_SZ */) {
        if (bytes.empty() || bytes.back() != '\0')
            bytes += '\0';
    } else if (type == 7 /* REG_MULTI_SZ */) {
        // A list of terminated strings closed by an empty one; the shortest
        // well-formed list is a lone terminator.
        if (bytes.empty() || bytes.back() != '\0')
            bytes += '\0';
        if (bytes.size() > 1 && bytes[bytes.size() - 2] != '\0')
            bytes += '\0';
    }
    return bytes;
}

} // namespace registry
