// The registry's keys and values in memory, and their text form.
//
// Internal to the registry (Registry.cpp is the store and the Win32 calls;
// RegistryText.cpp the file format).
#pragma once

#include "base/Types.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Names compare by their case-folded form: each character in capitals by
// Unicode's simple mapping, bytes that are not UTF-8 kept as they are.
std::string foldName(std::string_view name);

struct Value {
    std::string name;
    std::string folded;
    DWORD type = 0;
    std::string data;
};

struct Key : std::enable_shared_from_this<Key> {
    std::string name;
    std::string folded;
    Key* parent = nullptr;  // null for a root, and for a key taken out of the tree
    int root = 0;           // index in Tree::roots
    bool deleted = false;
    bool isVolatile = false;
    ULONGLONG lastWrite = 0;  // FILETIME units
    std::vector<std::shared_ptr<Key>> subkeys;  // sorted by folded name
    std::vector<Value> values;                  // in the order of creation

    Key* findSubkey(std::string_view name) const;
    Key* findFolded(const std::string& folded) const;
    Value* findValue(std::string_view name);
    // The key's names from below its root down to it.
    std::vector<std::string> path() const;

    // The existing subkey of that name, or a new one.
    Key* createSubkey(std::string_view name, bool* created = nullptr);
    void setValue(std::string_view name, DWORD type, std::string data);
    bool deleteValue(std::string_view name);
    // Takes the subkey out of the tree and marks it and everything below it
    // deleted, so that handles still open on them fail.
    void deleteSubkey(Key* subkey);
    void clear();
    void touch();
};

// The four trees, HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE
// and HKEY_USERS, in the order of their predefined handles.
constexpr int kRootCount = 4;
extern const char* const kRootNames[kRootCount];

struct Tree {
    std::array<std::shared_ptr<Key>, kRootCount> roots;
    Tree();

    Key* find(int root, const std::vector<std::string>& path) const;
    Key* create(int root, const std::vector<std::string>& path, bool isVolatile = false);
};

// Makes `live` hold what `disk` holds, keeping the key objects `live`
// already has for the names both know, so that open handles stay on their
// keys; keys only `live` has are deleted, except volatile ones, which
// belong to this process. `disk` is consumed.
void adoptTree(Tree& live, Tree& disk);

// -- the file format (RegistryText.cpp) --------------------------------------
// The text of the tree, or of one key and what is below it. Volatile keys
// are left out.
std::string writeText(const Tree& tree);
std::string writeText(const Key& key);
// Reads a whole file into `tree`; on failure answers false with a message
// naming the line.
bool readText(std::string_view text, Tree& tree, std::string& error);

// What a string value holds once stored: string types always end in their
// terminator, so that every reader can rely on it.
std::string normalizedData(DWORD type, const BYTE* data, DWORD size);

} // namespace registry
